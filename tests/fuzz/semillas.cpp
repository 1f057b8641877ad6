// Writes the seed corpora of the fuzz harnesses into <folder>/<harness>/, every file made
// by the workbench's own writers or by the real engines run through the run driver:
//     semillas_fuzz <folder>
#include <cstdio>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "archivo_texto.h"
#include "archivos_opciones.h"
#include "conductor.h"
#include "constructor_bases.h"
#include "corridas_reales.h"
#include "datos_dibujo.h"
#include "documentos.h"
#include "fakes_nucleo.h"
#include "tabla_idiomas.h"

namespace quorvex {
namespace {

using prueba::OcupacionesReales;

struct Atomo {
    const char* nombre;
    int z;
    OcupacionesReales ocupaciones;
};

// The occupations of c and fe add up to their z: 2+2+2 is 6, and 2+2+6+2+6+6+2 is 26.
const Atomo kAtomos[] = {
    {"h", 1, prueba::kHidrogeno},
    {"c", 6, {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"fe", 26, {2, 2, 6, 2, 6, 6, 2, 0, 0, 0, 0}},
    {"xe", 54, prueba::kXenon},
};

// Keeps one environment for all atoms: `atomo` sets an atom and a method in it, runs the tasks and
// passes the files they leave to `guarda`, which sorts them into a folder for each harness.
class Semillas {
public:
    explicit Semillas(const QString& carpeta) : m_destino(carpeta) {
        // The core is given the address of a member, so the object must stay where it was built.
        m_en.nucleo.puertos.motores = &m_reales;
        m_en.nucleo.reconstruccion.ponPuerto(m_bases);
        prueba::ponIdiomaEnviado(m_en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng"));
    }

    void guarda(const QString& arnes, const QString& nombre, const QByteArray& bytes) {
        // A file that is missing or empty ends here, so callers can pass on what `lee` gives
        // without a test.
        if (bytes.isEmpty()) return;
        m_destino.mkpath(arnes);
        const ResultadoEscritura r = escribeArchivo(m_destino.filePath(arnes + QLatin1Char('/') + nombre), bytes);
        if (!r.ok) std::fprintf(stderr, "%s\n", qPrintable(r.error));
        ++m_escritas;
    }

    // One atom with one method (1 IND, 2 STO, 3 simple product, 4 antisymmetrised product,
    // 5 Hartree-Fock), every engine task on it.
    void atomo(const Atomo& a, int opcion) {
        EstadoWorkbench& e = m_en.estado;
        if (opcion == 3 || opcion == 4) {
            // The product engines get hydrogen's one function only.
            if (a.z != 1) return;
            prueba::ponHidrogenoProducto(e, m_bases, opcion);
        } else {
            prueba::ponAtomoReal(e, m_bases, a.z, a.ocupaciones, opcion);
        }
        if (opcion == 5)
            guarda(QStringLiteral("exp"), QStringLiteral("%1_dz.exp").arg(QLatin1String(a.nombre)),
                   exp(e.baseHartreeFock.fb, e.baseHartreeFock.nfb));
        const QString base = QStringLiteral("%1_%2").arg(QLatin1String(a.nombre)).arg(opcion);
        // Asked after the atom is in place, because the state decides the engine; the name becomes
        // part of the harness folder.
        const QString motor = m_en.nucleo.tablaMotores.para(e).biblioteca.toLower();
        using enum intercambio::Tarea;
        struct Tarea {
            const char* nombre;
            intercambio::Tarea tarea;
            const char* alcance;
        };
        for (const Tarea t :
             {Tarea{"Calcular Completo", calcularCompleto, nullptr},
              Tarea{"Calcular Orbital", calcularOrbital, "ORBITAL 1s"}, Tarea{"Dibujar FDRT", dibujarFDRT, nullptr},
              Tarea{"Dibujar FDRO", dibujarFDRO, "ORBITAL 1s"}, Tarea{"Dibujar FOR", dibujarFOR, "ORBITAL 1s"}}) {
            // A task with a null `alcance` does not reset it here: Dibujar FDRT comes after
            // Calcular Orbital, which set ORBITAL 1s.
            if (t.alcance) e.atomoActual.alcance = QString::fromLatin1(t.alcance);
            const QString nombre =
                base + QLatin1Char('_') + QString::fromLatin1(t.nombre).replace(QLatin1Char(' '), QLatin1Char('_'));
            // The previous task's files go first; a task that writes none would otherwise have the
            // old ones saved under its name.
            for (const char* archivo : {"Dat", "Res", "Dib", "COF"})
                QFile::remove(m_en.archivo(QString::fromLatin1(archivo)));
            ejecuta_tarea(m_en.nucleo, t.tarea);
            guarda(QStringLiteral("motor_") + motor, nombre, lee("Dat"));
            guarda(QStringLiteral("resultados"), nombre + QStringLiteral(".res"), lee("Res"));
            dibujo(nombre, lee("Dib"));
            cof(nombre, lee("COF"), e.baseHartreeFock.nfb);
        }
        // The answer to the save dialog has to be queued before the save asks for it.
        m_en.ui.respuestasDialogo = {m_en.archivo(QStringLiteral("documento.atm"))};
        if (guardar_atomo_como(m_en.nucleo) == ResultadoGuardado::escrito)
            guarda(QStringLiteral("documento"), base + QStringLiteral(".atm"), lee("documento.atm"));
        if (opcion == 3 || opcion == 4) {
            const auto& c = e.atomoActual;
            // The three counts go first because the harness takes its first bytes as functions,
            // alpha and beta orbitals, and the rest as the file.
            QByteArray bytes = cuentas(e.baseProductoOrbitales.nfb, e.nElecAlfa, e.nElecBeta);
            bytes += opciones::bytesCoeficientes(e.baseProductoOrbitales.nfb, e.nElecAlfa, c.coefAlfa, e.nElecBeta,
                                                 c.coefBeta);
            guarda(QStringLiteral("cof"), base + QStringLiteral(".cof"), bytes);
        }
    }

    void idiomas() {
        const QString enviado = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
        guarda(QStringLiteral("idioma"), QStringLiteral("enviado.lng"), leeArchivo(enviado).bytes);
        guarda(QStringLiteral("idioma"), QStringLiteral("pruebas.lng"),
               leeArchivo(QStringLiteral(QUORVEX_SOURCE_DIR "/tests/fixtures/core/idioma.lng")).bytes);
        // The language-table editor's save of the shipped file.
        const ResultadoTablaIdiomas t = leeTablaIdiomas(enviado);
        // The editor saves to a copy in the environment's folder, so the shipped file stays as it
        // is; the copy is read only if the save went through.
        const QString copia = m_en.archivo(QStringLiteral("editado.lng"));
        if (t.ok && !t.tabla.idiomas.isEmpty() &&
            guardaTablaIdiomas(copia, QStringLiteral("English"), t.tabla, std::nullopt, t.tabla.idiomas.last().nombre)
                    .estado == EstadoGuardado::guardado)
            guarda(QStringLiteral("idioma"), QStringLiteral("editado.lng"), leeArchivo(copia).bytes);
    }

    int escritas() const { return m_escritas; }

private:
    QByteArray lee(const char* nombre) const {
        const ResultadoLectura r = leeArchivo(m_en.archivo(QString::fromLatin1(nombre)));
        return r.ok ? r.bytes : QByteArray();
    }

    static QByteArray exp(const ListaBase& lista, int n) {
        std::vector<opciones::FilaTexto> filas;
        // The list counts from 1, so n itself is included.
        for (int k = 1; k <= n; ++k)
            filas.push_back({QString::number(lista[k].pot_r), QString::number(lista[k].alfa), lista[k].ang});
        return opciones::bytesArchivoBase(filas);
    }

    static QByteArray cuentas(int funciones, int nAlfa, int nBeta) {
        QByteArray b;
        // Each count gets one byte, so only 0 to 255 survive the cast; the harness reads it back
        // unsigned. A count of 54 becomes the byte 0x36.
        for (int v : {funciones, nAlfa, nBeta}) b.append(static_cast<char>(v));
        return b;
    }

    // The engine's drawing data, and the same drawing as the workbench saves it.
    void dibujo(const QString& nombre, const QByteArray& dib) {
        guarda(QStringLiteral("dibujo"), nombre + QStringLiteral(".dib"), dib);
        CurvaDibujo curva;
        // `leeDatosDib` gives a true value on failure, so the negation lets through the drawings
        // that read.
        if (!dib.isEmpty() && !leeDatosDib(dib, curva))
            guarda(QStringLiteral("dibujo"), nombre + QStringLiteral("_guardado.dib"), escribeDatosDib(curva));
    }

    // The engine's coefficient file, after the counts it matches.
    void cof(const QString& nombre, const QByteArray& bytes, int funciones) {
        if (bytes.isEmpty()) return;
        // The orbital counts are not passed in, so pairs are tried until one reads: 0,0 then 0,1
        // and so on up to 27,27. The bound covers xenon, whose 54 electrons make 27 pairs. A file
        // that fits no pair gives no seed.
        for (int a = 0; a <= 27; ++a)
            for (int b = 0; b <= 27; ++b)
                if (opciones::leeCOF(bytes, funciones, a, b, QStringLiteral("Res")).ok()) {
                    guarda(QStringLiteral("cof"), nombre + QStringLiteral(".COF"), cuentas(funciones, a, b) + bytes);
                    return;
                }
    }

    QDir m_destino;
    prueba::EntornoNucleo m_en;
    ResolutorCargador m_reales{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    // Built from parts of `m_en`, which must therefore be declared above it.
    ConstructorBases m_bases{m_en.estado, m_en.ui};
    int m_escritas = 0;
};

}  // namespace
}  // namespace quorvex

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: semillas_fuzz <folder>\n");
        return 2;
    }
    // Made absolute so that a later change of the current directory does not move the output.
    quorvex::Semillas s(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // Of these twenty calls, the product methods 3 and 4 return at once for c, fe and xe, so
    // fourteen go on to run their five tasks.
    for (const auto& a : quorvex::kAtomos)
        for (int opcion = 1; opcion <= 5; ++opcion) s.atomo(a, opcion);
    s.idiomas();
    std::printf("%d seed files\n", s.escritas());
    // An exit code of 1 means that there was nothing to save, and 2 a wrong command line.
    return s.escritas() > 0 ? 0 : 1;
}
