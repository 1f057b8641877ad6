// The atomic-data tables the build writes into the program folder: Windows-1252 text with
// CR LF line ends, and rows whose exponents are Slater's rules worked by hand.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "windows1252.h"

namespace {

struct Tabla {
    const char* archivo;
    // Rows as "Z symbol name configuration subshell Zeff zeta", blanks collapsed.
    std::vector<const char*> filas;
};

// C 2p: 6 - 3(0.35) - 2(0.85) = 3.25, / 2. Cr and Cu in filling order (3d4 4s2, 3d9 4s2)
// 4s: Z - 0.35 - 0.85 (8 + n3d) - 10, / 3.7. Pd 5s (4d8 5s2): 46 - 0.35 - 0.85(16) - 28,
// / 4.0. Xe 5p: 54 - 0.35(7) - 0.85(18) - 28 = 8.25, / 4.0. Cr and Cu carry the foot that
// says their observed 3d5 4s1 and 3d10 4s1 are treated as excited.
const Tabla kTablas[] = {
    {"English.tbl",
     {"1 H Hydrogen 1s1 1s 1.0000 1.0000", "6 C Carbon [He] 2s2 2p2 2p 3.2500 1.6250",
      "24 Cr Chromium [Ar] 3d4 4s2 ** 4s 3.4500 0.9324", "29 Cu Copper [Ar] 3d9 4s2 ** 4s 4.2000 1.1351",
      "46 Pd Palladium [Kr] 4d8 5s2 * 5s 4.0500 1.0125", "54 Xe Xenon [Kr] 4d10 5s2 5p6 5p 8.2500 2.0625",
      "* Pd also a ground state: [Kr] 4d10",
      "** Cr: the program takes [Ar] 3d4 4s2 as the ground state and treats [Ar] 3d5 4s1 as excited.",
      "** Cu: the program takes [Ar] 3d9 4s2 as the ground state and treats [Ar] 3d10 4s1 as excited."}},
    {"Español.tbl",
     {"1 H Hidrógeno 1s1 1s 1.0000 1.0000", "6 C Carbono [He] 2s2 2p2 2p 3.2500 1.6250",
      "24 Cr Cromo [Ar] 3d4 4s2 ** 4s 3.4500 0.9324", "29 Cu Cobre [Ar] 3d9 4s2 ** 4s 4.2000 1.1351",
      "46 Pd Paladio [Kr] 4d8 5s2 * 5s 4.0500 1.0125", "54 Xe Xenón [Kr] 4d10 5s2 5p6 5p 8.2500 2.0625",
      "* Pd también fundamental: [Kr] 4d10",
      "** Cr: el programa toma [Ar] 3d4 4s2 como estado fundamental y trata [Ar] 3d5 4s1 como excitado.",
      "** Cu: el programa toma [Ar] 3d9 4s2 como estado fundamental y trata [Ar] 3d10 4s1 como excitado."}},
};

TEST(TablaAtomica, FilasCodificacionYFinesDeLinea) {
    for (const Tabla& t : kTablas) {
        const QString nombre = QString::fromUtf8(t.archivo);
        SCOPED_TRACE(t.archivo);
        QFile f(QStringLiteral(QUORVEX_PROGRAM_DIR "/") + nombre);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every LF follows a CR, every CR precedes an LF, and the last line is ended.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
        EXPECT_TRUE(bytes.endsWith("\r\n"));

        const QString texto = quorvex::decodificaWindows1252(bytes);
        EXPECT_EQ(quorvex::codificaWindows1252(texto).reemplazos, 0);
        QStringList filas;
        for (const QString& l : texto.split(QStringLiteral("\r\n"))) filas << l.simplified();
        for (const char* fila : t.filas) EXPECT_TRUE(filas.contains(QString::fromUtf8(fila))) << fila;
        // 54 element rows plus the title, notes, headings and foot.
        EXPECT_EQ(filas.filter(QRegularExpression(QStringLiteral("^\\d+ [A-Z][a-z]? "))).size(), 54);
    }
    // The Spanish names keep their accents as single Windows-1252 bytes.
    QFile es(QStringLiteral(QUORVEX_PROGRAM_DIR "/Español.tbl"));
    ASSERT_TRUE(es.open(QIODevice::ReadOnly));
    EXPECT_TRUE(es.readAll().contains("Hidr\xf3geno"));
}

}  // namespace
