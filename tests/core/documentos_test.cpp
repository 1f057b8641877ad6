/*
 * Tests opening and saving of atom, results and drawing documents against a fake core environment,
 * EntornoNucleo, whose queued dialog answers stand in for the user and whose recorded requests,
 * messages and windows are then checked. Most atom tests build a state with a helper such as
 * carbonoUHF, save it through guardaDocumento, edit the bytes or lines, and reopen them with abre
 * or abreBytes in a fresh environment. A Foto taken before opening is compared with one taken
 * afterwards to show that a refused document changed nothing. The answer must be queued before the
 * command runs, because the command reads it when it asks for a path. Messages are compared by the
 * codes of the test language, such as T161.
 */
#include "documentos.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "arranque.h"
#include "atomo_prueba.h"
#include "conductor.h"
#include "configuracion.h"
#include "datos_motor.h"
#include "datos_preparados.h"
#include "fakes_nucleo.h"
#include "idioma_prueba.h"
#include "idiomas.h"
#include "impresion_qt.h"
#include "opciones_prueba.h"

namespace quorvex {
namespace {

using prueba::EntornoNucleo;
using prueba::kCarbono;
using prueba::leeBytes;
using prueba::ponAtomo;

// ---- Token reader ----

TEST(LeePalabra, soloElBlancoSeparaYCadaFinDeLineaTerminaUnaPalabra) {
    // A line end finishes the word before it, so "1\r\n7" gives "1" and "7" with nothing between
    // them. When a blank has already finished the word, the line end finishes an empty one: " 1 0
    // \r\nX" gives "1", "0", "" and "X". A tab is part of a word, and CR alone, LF alone and CRLF
    // count as one line end each.
    const struct {
        QByteArray entrada;
        QStringList palabras;
    } casos[] = {
        {"  2.5  0.8  1\r\n7", {"2.5", "0.8", "1", "7"}},
        {" 1 0 \r\nX", {"1", "0", "", "X"}},
        {"a\tb c\r\n", {"a\tb", "c"}},
        {"\r\nX", {"", "X"}},
        {"2.5 0.8\nX", {"2.5", "0.8", "X"}},
        {"2.5\rX", {"2.5", "X"}},
        {"5", {"5"}},
    };
    for (const auto& c : casos) {
        LectorDocumento l(c.entrada);
        // The words are gathered until the reader has none left, so an extra empty word at the end
        // of the input would fail the comparison too.
        QStringList leidas;
        while (const auto p = lee_palabra(l)) leidas.append(*p);
        EXPECT_EQ(leidas, c.palabras) << c.entrada.toStdString();
    }
}

// ---- Atom documents ----

void carbonoUHF(EstadoWorkbench& e, int tipo, int n) {
    // Basis codes below 4 are predefined sets and keep their function count in nfb, while code 4
    // is the user's list and keeps it in nfbmod. The function list is resized to the same n, since
    // the count and the list must agree for the document to be written and read back.
    ponAtomo(e, 6, kCarbono);
    e.atomoActual.metodo = "UHF";
    e.baseHartreeFock.tipobase = static_cast<std::int16_t>(tipo);
    e.baseHartreeFock.basepred = tipo < 4;
    (tipo < 4 ? e.baseHartreeFock.nfb : e.baseHartreeFock.nfbmod) = static_cast<std::int16_t>(n);
    e.baseHartreeFock.fb.redimensiona(n);
    for (int k = 1; k <= n; ++k) {
        // The values differ from one function to the next so that a swapped or dropped line shows
        // up. For n = 3 the rows are (0, 5.67, 0), (1, 2.835, 0) and (1, 1.89, 1) as power of r,
        // exponent and angular number.
        e.baseHartreeFock.fb[k].pot_r = k > 1 ? 1 : 0;
        e.baseHartreeFock.fb[k].alfa = 5.67 / k;
        e.baseHartreeFock.fb[k].ang = static_cast<std::int16_t>(k > 2 ? k - 2 : 0);
    }
    e.maxIteraciones = 50;
    e.nivelConvergencia = 1e-06;
    e.factorAmortiguacion = 0.25;
    e.inicioAmortiguacion = 3;
    // One print option is marked so that the marks record is not all zeros; several later tests
    // rely on mnuh being the marked one.
    e.marcasImpresion.ponMarca(MarcaImpresion::mnuh, true);
}

// Lithium with two alpha electrons and one beta. With n = 0 it takes code 4 and no predefined set,
// which gives a document with an empty basis; any other n takes code 1 with n predefined
// functions.
void litioPSO(EstadoWorkbench& e, bool antisimetrizado, int n) {
    ponAtomo(e, 3, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.atomoActual.metodo = "PSO";
    e.antisimetrizadoPSO = antisimetrizado;
    e.baseProductoOrbitales.tipobase = n == 0 ? 4 : 1;
    e.baseProductoOrbitales.basepred = n != 0;
    e.baseProductoOrbitales.nfb = static_cast<std::int16_t>(n);
    e.baseProductoOrbitales.fb.redimensiona(n);
    for (int k = 1; k <= n; ++k) e.baseProductoOrbitales.fb[k].alfa = 2.7 / k;
    e.nElecAlfa = 2;
    e.nElecBeta = 1;
    // One row for each occupied spin orbital and one column for each basis function, so the sizes
    // have to follow nElecAlfa, nElecBeta and n. For n = 2 the alpha rows are 0.5, 1.0 and -0.25,
    // -0.5, and the beta row is 0.125, 0.25. These fractions are exact in binary, so writing them
    // as text and reading them back loses nothing.
    e.atomoActual.coefAlfa.recrea(2, n);
    e.atomoActual.coefBeta.recrea(1, n);
    for (int j = 1; j <= n; ++j) {
        e.atomoActual.coefAlfa(1, j) = 0.5 * j;
        e.atomoActual.coefAlfa(2, j) = -0.25 * j;
        e.atomoActual.coefBeta(1, j) = 0.125 * j;
    }
}

// One state to be saved and reopened. The setup is a plain function pointer, so the lambdas in the
// table may not capture anything.
struct CasoIdaYVuelta {
    const char* nombre;
    void (*prepara)(EstadoWorkbench&);
    int mnup2 = 0;  // the item the document reopens with, when it has a 2p2 subshell
};

// Covers the three shapes of atom record (occupations, PSO coefficients, UHF flags), both kinds of
// basis code, an empty basis, and a 2p2 arrangement that has to be recovered from the flags.
const CasoIdaYVuelta kIdaYVuelta[] = {
    {"IND carbon", [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); }},
    {"STO in Angs",
     [](EstadoWorkbench& e) {
         ponAtomo(e, 8, {2, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0});
         e.atomoActual.metodo = "STO";
         e.atomoActual.unidades = "Angs";
     }},
    {"PSO simple", [](EstadoWorkbench& e) { litioPSO(e, false, 2); }},
    {"PSO antisymmetrized", [](EstadoWorkbench& e) { litioPSO(e, true, 2); }},
    {"UHF code 2, N 5", [](EstadoWorkbench& e) { carbonoUHF(e, 2, 5); }},
    {"UHF code 4, N 3", [](EstadoWorkbench& e) { carbonoUHF(e, 4, 3); }},
    {"PSO N 0", [](EstadoWorkbench& e) { litioPSO(e, false, 0); }},
    {"UHF 2p2 second arrangement",
     [](EstadoWorkbench& e) {
         carbonoUHF(e, 4, 3);
         e.arreglos.marca(GrupoArreglo::mnup2, 2);
     },
     2},
};

// Writes a document from `prepara` through save-as and returns its path.
QString guardaDocumento(EntornoNucleo& en, void (*prepara)(EstadoWorkbench&), const QString& nombre = "doc.ato") {
    // The defaults go in first and `prepara` overrides them, so whatever a case does not set is
    // the same in every document. Note that this replaces the atom already in `en`, and that
    // saving also moves the document path of `en` to the new file.
    en.estado.aplicaDefectosAtomo();
    en.estado.aplicaDefectosHF();
    prepara(en.estado);
    const QString ruta = en.archivo(nombre);
    en.ui.respuestasDialogo.push_back(ruta);
    // The check is an EXPECT, so a failed save is reported here but the path is still returned and
    // the test goes on.
    EXPECT_EQ(guardar_atomo_como(en.nucleo), ResultadoGuardado::escrito);
    return ruta;
}

// Queues the path as the dialog answer and runs the open command. Nothing is checked here, because
// many callers expect the document to be refused.
void abre(EntornoNucleo& en, const QString& ruta) {
    en.ui.respuestasDialogo.push_back(ruta);
    abrir_atomo(en.nucleo);
}

// Saves each case, opens it in a clean environment and writes it again, comparing bytes. Anything
// the reader loses and the writer needs shows up as a difference, without a list of fields to keep
// up to date.
TEST(DocumentoAtomo, idaYVueltaDaLosMismosBytes) {
    for (const CasoIdaYVuelta& c : kIdaYVuelta) {
        EntornoNucleo origen;
        const QString ruta = guardaDocumento(origen, c.prepara);
        const QByteArray bytes = leeBytes(ruta);

        EntornoNucleo destino;
        abre(destino, ruta);
        // GoogleTest evaluates the streamed text only when the check fails, so mensajes[0] is not
        // touched while the list is empty.
        EXPECT_TRUE(destino.ui.mensajes.empty()) << c.nombre << ": " << destino.ui.mensajes[0].texto.toStdString();
        // The basis comes from the document itself, so opening must not ask the basis source to
        // build one, which would replace the functions just read.
        EXPECT_EQ(destino.bases.llamadas, 0) << c.nombre;
        // A UTF-8 byte-order mark that an editor put at the start changes nothing.
        EntornoNucleo conMarca;
        prueba::escribeBytes(conMarca.archivo("marca.ato"), "\xEF\xBB\xBF" + bytes);
        abre(conMarca, conMarca.archivo("marca.ato"));
        EXPECT_TRUE(conMarca.ui.mensajes.empty()) << c.nombre;
        EXPECT_EQ(prepara_y_contenido_datos(conMarca.estado).bytes, bytes) << c.nombre;
        // The case saved with this flag set also reopens with it false, and is still written again
        // byte for byte.
        EXPECT_FALSE(destino.estado.antisimetrizadoPSO) << c.nombre;
        EXPECT_EQ(destino.estado.rutaDocumentoAtomo, ruta);
        EXPECT_EQ(destino.atomo.caption, ruta);
        const ContenidoDatos otra = prepara_y_contenido_datos(destino.estado);
        ASSERT_FALSE(otra.error) << c.nombre;
        EXPECT_EQ(otra.bytes, bytes) << c.nombre;
        // 0 stands for a case without a 2p2 subshell, where no arrangement is expected.
        if (c.mnup2 != 0) {
            EXPECT_EQ(destino.estado.arreglos.marcado(GrupoArreglo::mnup2), c.mnup2) << c.nombre;
        }
    }
}

// Line ends converted to LF must give the same atom and basis as CRLF, and saving that atom puts
// CRLF back. The second half shows that the basis is left alone on opening but rebuilt once when
// the Z box is written, even with the value 6 that the document already held.
TEST(DocumentoAtomo, finalesLFDanElMismoEstadoYUnCambioDeZReconstruyeUnaVez) {
    EntornoNucleo origen;
    const QString ruta = guardaDocumento(origen, [](EstadoWorkbench& e) { carbonoUHF(e, 2, 5); });
    QByteArray lf = leeBytes(ruta);
    lf.replace("\r\n", "\n");
    prueba::escribeBytes(origen.archivo("lf.ato"), lf);

    EntornoNucleo crlf, soloLf;
    abre(crlf, ruta);
    abre(soloLf, origen.archivo("lf.ato"));
    EXPECT_EQ(soloLf.estado.atomoActual, crlf.estado.atomoActual);
    EXPECT_EQ(soloLf.estado.baseHartreeFock.fb, crlf.estado.baseHartreeFock.fb);
    EXPECT_EQ(prepara_y_contenido_datos(soloLf.estado).bytes, leeBytes(ruta));

    EXPECT_EQ(crlf.bases.llamadas, 0);
    crlf.atomo.ponCajaZ(QStringLiteral("6"));
    EXPECT_EQ(crlf.bases.llamadas, 1);
}

// The carbon "UHF" user-list document, line by line.
QStringList lineasCarbonoUHF() {
    // Records are addressed by index in the tests and counted from 1 in the messages, so l[2], the
    // Z record, is reported as record 3. In this document l[3] is the net charge, l[7] and l[8]
    // are the alpha and beta flags, l[10] is the number of basis functions, l[11] to l[13] are the
    // functions, and the last line holds the print marks.
    EntornoNucleo en;
    const QString ruta = guardaDocumento(en, [](EstadoWorkbench& e) { carbonoUHF(e, 4, 3); });
    QStringList l = QString::fromLatin1(leeBytes(ruta)).split(QStringLiteral("\r\n"));
    // The document ends in a line end, so the split leaves an empty string after the last record;
    // it goes so that last() is the marks line.
    l.removeLast();
    return l;
}

// The reverse of lineasCarbonoUHF: it joins with CRLF and puts back the final one that the split
// had turned into an empty string.
QByteArray unidas(const QStringList& l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

// What a refused document must leave alone: the atom as it would be written, the boxes,
// the menus and the document path.
struct Foto {
    QByteArray datos;
    QStringList cajas;
    // Slots 0 to 3 hold whether the first four main menus are enabled, slot 4 whether the results
    // menu is visible, and slot 5 whether the SCF menu is.
    std::array<bool, 6> menus{};
    QString ruta;
    // Compares all four fields, so a single box or menu that moved makes two photos differ.
    bool operator==(const Foto&) const = default;
};

// The atom is captured as the bytes it would be written as, which covers its method, basis and
// settings at once. Boxes and menus are added because those bytes do not show them.
Foto foto(EstadoWorkbench& e) {
    Foto f{prepara_y_contenido_datos(e).bytes, {e.cajas.cajaZ(), e.cajas.etiquetaCarga()}, {}, e.rutaDocumentoAtomo};
    // Subshell boxes are numbered from 1 to kSubcapas, both included.
    for (int k = 1; k <= kSubcapas; ++k) f.cajas.append(e.cajas.caja(k));
    for (int m = 0; m < 4; ++m)
        f.menus[static_cast<std::size_t>(m)] = e.menus.habilitado(static_cast<MenuPrincipal>(m));
    f.menus[4] = e.menus.resultadosVisible();
    f.menus[5] = e.menus.scfVisible();
    return f;
}

// Opens `bytes` in a fresh environment whose atom was set by `antes`; `previa`, when given,
// receives the state just before the document is opened.
std::unique_ptr<EntornoNucleo> abreBytes(const QByteArray& bytes, void (*antes)(EstadoWorkbench&) = nullptr,
                                         Foto* previa = nullptr) {
    // The order matters: `antes` runs over the defaults, the photo is taken after it, and the
    // document is opened last, so `previa` holds exactly what a refusal has to preserve. The file
    // stays in the returned environment as x.ato, which lets a test open it again.
    auto en = std::make_unique<EntornoNucleo>();
    en->estado.aplicaDefectosHF();
    if (antes) antes(en->estado);
    if (previa) *previa = foto(en->estado);
    prueba::escribeBytes(en->archivo("x.ato"), bytes);
    abre(*en, en->archivo("x.ato"));
    return en;
}

// Lithium with menus and boxes away from what a successful open would leave.
void litioConMenus(EstadoWorkbench& e) {
    // An open UHF or PSO document would turn the mnuTarea menu back on and move the document path,
    // so these odd values make an early change visible in the photo.
    litioPSO(e, true, 2);
    e.rutaDocumentoAtomo = QStringLiteral("/antes/li.ato");
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    e.menus.ponHabilitado(MenuPrincipal::mnuDibujo, true);
    e.menus.ponResultadosVisible(true);
    e.menus.ponScfVisible(true);
}

// The first line may carry more text after the method, as in "UHF (x)", but the method has to be a
// whole word in capitals that an atom document knows. "PAO" is refused here although a drawing
// header accepts it.
TEST(DocumentoAtomo, primeraLineaAceptadaORechazada) {
    QStringList l = lineasCarbonoUHF();
    l[0] = QStringLiteral("UHF (x)");
    auto en = abreBytes(unidas(l));
    EXPECT_TRUE(en->ui.mensajes.empty());
    EXPECT_EQ(en->estado.atomoActual.metodo, "UHF");
    EXPECT_EQ(en->atomo.opcionMetodo, 5);

    for (const char* primera : {"INDX", "ind", "PAO", ""}) {
        QStringList m = lineasCarbonoUHF();
        m[0] = QString::fromLatin1(primera);
        Foto previa;
        auto r = abreBytes(unidas(m), litioConMenus, &previa);
        ASSERT_EQ(r->ui.mensajes.size(), 1u) << primera;
        EXPECT_TRUE(r->ui.mensajes[0].texto.startsWith("T161")) << primera;
        EXPECT_FALSE(r->atomo.abierta) << primera;
        // 3 is the lithium that litioConMenus put there; carbon would read 6.
        EXPECT_EQ(r->estado.atomoActual.cargaNuclear, 3) << primera;
        EXPECT_TRUE(foto(r->estado) == previa) << primera;
        EXPECT_EQ(r->bases.llamadas, 0);
    }
}

// Each case breaks one record of a good document and expects a single message that names that
// record, counted from 1. The atom, its basis and the window must be as they were, so nothing may
// be stored until the whole document has been read.
TEST(DocumentoAtomo, documentosMalFormadosNoCambianNada) {
    const QStringList base = lineasCarbonoUHF();
    const struct {
        const char* nombre;
        QStringList lineas;
        // The record the message must name. For the cases that edit a line it is the edited index
        // plus one: l[10] is reported as 11.
        int linea;
    } casos[] = {
        {"ends after record 9", base.mid(0, 9), 10},
        {"Z x",
         [&] {
             QStringList l = base;
             l[2] = "x";
             return l;
         }(),
         3},
        {"N -1",
         [&] {
             QStringList l = base;
             l[10] = "-1";
             return l;
         }(),
         11},
        {"N 250",
         [&] {
             QStringList l = base;
             l[10] = " 250 ";
             return l;
         }(),
         11},
        {"3 basis lines announced, 2 present",
         [&] {
             QStringList l = base;
             // Takes out the third function while the count still says 3. The line that follows
             // moves up into record 14 and is read as a function, which is where the fault is
             // reported.
             l.removeAt(13);
             return l;
         }(),
         14},
    };
    // The state starts as lithium with two PSO functions, so method "PSO" and a count of 2
    // afterwards show that the carbon document left no trace.
    for (const auto& c : casos) {
        auto en = abreBytes(unidas(c.lineas), [](EstadoWorkbench& e) { litioPSO(e, true, 2); });
        ASSERT_EQ(en->ui.mensajes.size(), 1u) << c.nombre;
        const QString& texto = en->ui.mensajes[0].texto;
        EXPECT_TRUE(texto.startsWith("T161")) << c.nombre;
        // Two wordings are allowed: T326 gives the record and then the text found there, and T325
        // ends with the record. The blank after the number in the first keeps record 1 from
        // matching 10 or 11.
        EXPECT_TRUE(texto.contains(QStringLiteral("T326 %1 ").arg(c.linea)) ||
                    texto.endsWith(QStringLiteral("T325 %1").arg(c.linea)))
            << c.nombre << ": " << texto.toStdString();
        EXPECT_EQ(en->estado.atomoActual.metodo, "PSO") << c.nombre;
        EXPECT_EQ(en->estado.baseProductoOrbitales.fb.cuenta(), 2) << c.nombre;
        EXPECT_FALSE(en->atomo.abierta) << c.nombre;
        EXPECT_EQ(en->bases.llamadas, 0) << c.nombre;
    }

    EntornoNucleo ind;
    const QString ruta = guardaDocumento(ind, [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); });
    QByteArray trescientos = leeBytes(ruta);
    // Looks for the run of eight empty subshells that follows 2p and puts 300 in the first of
    // them. In an "IND" document the occupations start at record 8, so 1s, 2s and 2p are records 8
    // to 10 and the 300 lands in record 11, as the message says.
    trescientos.replace("\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n",
                        "\r\n300\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    Foto previa;
    auto en = abreBytes(trescientos, litioConMenus, &previa);
    ASSERT_EQ(en->ui.mensajes.size(), 1u);
    EXPECT_TRUE(en->ui.mensajes[0].texto.endsWith("T326 11 300")) << en->ui.mensajes[0].texto.toStdString();
    EXPECT_TRUE(foto(en->estado) == previa);
    EXPECT_FALSE(en->atomo.abierta);
    EXPECT_EQ(en->bases.llamadas, 0);
}

// A net charge that is not Z less the configuration's electrons (Z edited, say) is refused at
// its record, for occupations and for spin-orbital flags alike, and changes nothing.
TEST(DocumentoAtomo, unaCargaNetaQueNoCuadraSeRechazaEnSuRegistro) {
    // The refusal quotes the record, the net charge, Z and the electrons counted. With Z changed
    // to 7 the reading is 7 - 6 = 1 against a recorded 0, which gives "T423 4 0 7 6"; with the
    // charge changed to -1 it is 6 - 6 = 0, which gives "T423 4 -1 6 6".
    EntornoNucleo ind;
    QStringList carbonoInd = QString::fromLatin1(leeBytes(guardaDocumento(ind, [](EstadoWorkbench& e) {
                                 ponAtomo(e, 6, kCarbono);
                             }))).split(QStringLiteral("\r\n"));
    carbonoInd.removeLast();
    // Takes the list by value and returns the edited copy, so the good document can be reused and
    // calls can be nested to change two records. `linea` is an index from 0, one less than the
    // record in the message.
    const auto con = [](QStringList l, int linea, const char* texto) {
        l[linea] = QString::fromLatin1(texto);
        return l;
    };
    const struct {
        const char* nombre;
        QStringList lineas;
        const char* motivo;
    } casos[] = {
        {"IND, Z 7", con(carbonoInd, 2, " 7 "), "T423 4 0 7 6"},
        {"IND, net charge -1", con(carbonoInd, 3, "-1"), "T423 4 -1 6 6"},
        {"UHF, Z 11", con(lineasCarbonoUHF(), 2, "11"), "T423 4 0 11 6"},
    };
    for (const auto& c : casos) {
        Foto previa;
        auto en = abreBytes(unidas(c.lineas), litioConMenus, &previa);
        ASSERT_EQ(en->ui.mensajes.size(), 1u) << c.nombre;
        EXPECT_EQ(en->ui.mensajes[0].texto, "T161\n" + en->archivo("x.ato") + "\n" + c.motivo) << c.nombre;
        EXPECT_TRUE(foto(en->estado) == previa) << c.nombre;
        EXPECT_FALSE(en->atomo.abierta) << c.nombre;
    }
    // A charged atom whose record says so opens.
    auto en = abreBytes(unidas(con(con(carbonoInd, 3, " -1 "), 9, " 3 ")));  // 2p3
    EXPECT_TRUE(en->ui.mensajes.empty()) << en->ui.mensajes[0].texto.toStdString();
    EXPECT_EQ(en->estado.atomoActual.cargaNeta, -1);
}

// A unit the program does not list is kept as text and selects unit option 0. Marks are read as
// numbers, so "01" and "1.0" stand beside a plain 1.
TEST(DocumentoAtomo, unidadCargaEImpresion) {
    QStringList l = lineasCarbonoUHF();
    l[1] = QStringLiteral("Xyzw");
    l[3] = QStringLiteral(" 0 ");
    l.last() = QStringLiteral("1 0 01 1.0 1 1 ");
    // The document is opened twice: abreBytes opens it once, then mnurestot is set and the same
    // x.ato is opened again. That option must come out with the value it went in with, whichever
    // it was, while the others follow the marks line.
    for (bool total : {false, true}) {
        auto en = abreBytes(unidas(l), [](EstadoWorkbench&) {});
        en->estado.marcasImpresion.ponMarca(MarcaImpresion::mnurestot, total);
        abre(*en, en->archivo("x.ato"));
        const EstadoWorkbench& e = en->estado;
        EXPECT_EQ(e.atomoActual.unidades, "Xyzw");
        EXPECT_TRUE(en->atomo.llamadas.contains("unidad 0"));
        EXPECT_EQ(e.atomoActual.cargaNeta, 0);
        const MarcasImpresion& m = e.marcasImpresion;
        EXPECT_TRUE(m.marcada(MarcaImpresion::mnusol) && m.marcada(MarcaImpresion::mnux) &&
                    m.marcada(MarcaImpresion::mnuj));
        EXPECT_FALSE(m.marcada(MarcaImpresion::mnuh) || m.marcada(MarcaImpresion::mnut) ||
                     m.marcada(MarcaImpresion::mnuv) || m.marcada(MarcaImpresion::mnuscf));
        EXPECT_EQ(m.marcada(MarcaImpresion::mnurestot), total);
    }
}

// Code 4 puts the count in nfbmod and code 2 puts it in nfb. The two documents are opened one
// after the other in the same environment to show that the second leaves nothing of the first,
// such as the 3 in nfbmod.
TEST(DocumentoAtomo, cuentasDeLaBaseSegunElCodigo) {
    EntornoNucleo a;
    const QString usuario = guardaDocumento(
        a, [](EstadoWorkbench& e) { carbonoUHF(e, 4, 3); }, "u.ato");
    const QString predefinida = guardaDocumento(
        a, [](EstadoWorkbench& e) { carbonoUHF(e, 2, 5); }, "p.ato");

    EntornoNucleo en;
    // Nine functions are there beforehand, so a count of 3 after opening proves that the list was
    // replaced and not merely overwritten at its start.
    en.estado.baseHartreeFock.fb.redimensiona(9);
    abre(en, usuario);
    EXPECT_EQ(en.estado.baseHartreeFock.nfbmod, 3);
    EXPECT_FALSE(en.estado.baseHartreeFock.basepred);
    ASSERT_EQ(en.estado.baseHartreeFock.fb.cuenta(), 3);
    // The fields indice and n come back as 0, while the exponent returns exactly: 5.67 / 2
    // survives being written as text and read again.
    EXPECT_EQ(en.estado.baseHartreeFock.fb[2].indice, 0);
    EXPECT_EQ(en.estado.baseHartreeFock.fb[2].n, 0);
    EXPECT_EQ(en.estado.baseHartreeFock.fb[2].alfa, 5.67 / 2);
    abre(en, predefinida);
    EXPECT_EQ(en.estado.baseHartreeFock.nfb, 5);
    EXPECT_EQ(en.estado.baseHartreeFock.nfbmod, 0);
    EXPECT_TRUE(en.estado.baseHartreeFock.basepred);
    EXPECT_EQ(en.estado.baseHartreeFock.fb.cuenta(), 5);
}

// Documents written before the tables last grew: each reopens with the set its code named
// and the marks it held, an option added since unmarked, and is written again record for
// record (the caption line speaks the test's language, so it is left out).
TEST(DocumentoAtomo, losDocumentosGrabadosConservanSuBaseYSusMarcas) {
    const struct {
        const char* archivo;
        std::int16_t tipobase;
        bool predefinida;
        int funciones;
        std::vector<MarcaImpresion> marcas;
    } casos[] = {
        {"carbono_usuario.ato", 4, false, 6, {MarcaImpresion::mnuh, MarcaImpresion::mnuscf}},
        {"carbono_dz.ato", 3, true, 10, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QString ruta = QStringLiteral(QUORVEX_FIXTURES_DIR "/core/documentos/") + QLatin1String(c.archivo);
        EntornoNucleo en;
        en.estado.aplicaDefectosHF();
        // Marks every option first, so an option found unmarked afterwards was cleared by opening
        // the document and was not simply never set.
        for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k)
            en.estado.marcasImpresion.ponMarca(marcaDeOpcion(intercambio::opcion_impresion(k)), true);
        abre(en, ruta);
        ASSERT_TRUE(en.ui.mensajes.empty()) << en.ui.mensajes[0].texto.toStdString();
        const BaseMetodo& b = en.estado.baseHartreeFock;
        EXPECT_EQ(b.tipobase, c.tipobase);
        EXPECT_EQ(b.basepred, c.predefinida);
        EXPECT_EQ(c.predefinida ? b.nfb : b.nfbmod, c.funciones);
        EXPECT_EQ(b.fb.cuenta(), c.funciones);
        EXPECT_EQ(en.bases.llamadas, 0);
        for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k) {
            const MarcaImpresion m = marcaDeOpcion(intercambio::opcion_impresion(k));
            // An option must be marked exactly when the case lists it; both a missing mark and an
            // extra one fail.
            EXPECT_EQ(en.estado.marcasImpresion.marcada(m),
                      std::find(c.marcas.begin(), c.marcas.end(), m) != c.marcas.end())
                << k;
        }
        // Splitting at LF leaves the CR on both sides, so line ends are compared as well. The
        // recorded bytes pass through completa_opciones first, because the fresh ones carry the
        // options added since. The first line is then dropped from both.
        QList<QByteArray> escrito = prepara_y_contenido_datos(en.estado).bytes.split('\n');
        QList<QByteArray> grabado =
            QByteArray::fromStdString(prueba::completa_opciones(leeBytes(ruta).toStdString())).split('\n');
        escrito.removeFirst();
        grabado.removeFirst();
        EXPECT_EQ(escrito, grabado);
    }
}

// A marks line shorter than today's options, as a document written before the last option
// was added has: the options it names keep their marks and the others are unmarked, with
// or without the line's end.
TEST(DocumentoAtomo, unaLineaDeMarcasMasCortaDejaSinMarcaLasQueFaltan) {
    QStringList l = lineasCarbonoUHF();  // marks the core Hamiltonian only
    // Marks are separated by two blanks, and taking the fields up to the one before last drops the
    // final mark: "1  0  0" would become "1  0".
    l.last() = l.last().section(QStringLiteral("  "), 0, -2);
    // The second form also loses its final CRLF, so the input ends right after the last mark
    // present.
    for (const QByteArray& bytes : {unidas(l), unidas(l).chopped(2)}) {
        // Starting with all options marked shows that the missing last one is cleared and does not
        // keep its earlier mark.
        auto en = abreBytes(bytes, [](EstadoWorkbench& e) {
            for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k)
                e.marcasImpresion.ponMarca(marcaDeOpcion(intercambio::opcion_impresion(k)), true);
        });
        ASSERT_TRUE(en->ui.mensajes.empty()) << en->ui.mensajes[0].texto.toStdString();
        const MarcasImpresion& m = en->estado.marcasImpresion;
        EXPECT_TRUE(m.marcada(MarcaImpresion::mnuh));
        EXPECT_FALSE(m.marcada(MarcaImpresion::mnusol));
        EXPECT_FALSE(m.marcada(marcaDeOpcion(intercambio::kUltimaOpcionImpresion)));
    }
}

// Opening a document replaces the data of its own method and leaves the rest. "IND" keeps the
// Hartree-Fock settings, both bases and the marks; "UHF" replaces the settings, its basis and the
// marks; "PSO" replaces its basis and coefficients and the marks.
TEST(DocumentoAtomo, cadaMetodoDejaLoQueNoEsSuyo) {
    EntornoNucleo docs;
    const QString ind = guardaDocumento(
        docs, [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); }, "i.ato");
    const QString uhf = guardaDocumento(
        docs, [](EstadoWorkbench& e) { carbonoUHF(e, 4, 3); }, "u.ato");
    const QString pso = guardaDocumento(
        docs, [](EstadoWorkbench& e) { litioPSO(e, false, 2); }, "p.ato");

    const struct {
        QString ruta;
        // The first four fields say what must be equal to the state before opening; the last is
        // the visibility of the results menu afterwards.
        bool hfIgual, uhfIgual, psoIgual, marcasIguales, resultadosVisible;
    } casos[] = {
        {ind, true, true, true, true, false},
        {uhf, false, false, true, false, true},
        {pso, true, true, false, false, true},
    };
    for (const auto& c : casos) {
        EntornoNucleo en;
        // The starting sizes, 7 UHF functions and 4 PSO functions, differ from the 3 and 2 in the
        // documents, so a replaced list cannot pass for a kept one. litioPSO goes second and
        // leaves the atom as lithium with the PSO method.
        carbonoUHF(en.estado, 2, 7);
        litioPSO(en.estado, true, 4);
        en.estado.nivelConvergencia = 0.5;
        en.estado.marcasImpresion.ponMarca(MarcaImpresion::mnut, true);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
        // Starts from the opposite of the expected value, so the check passes only if opening
        // really sets the menu.
        en.estado.menus.ponResultadosVisible(!c.resultadosVisible);
        const ListaBase fbUHF = en.estado.baseHartreeFock.fb;
        const ListaBase fbPSO = en.estado.baseProductoOrbitales.fb;
        const MatrizReal coef = en.estado.atomoActual.coefAlfa;
        abre(en, c.ruta);
        const EstadoWorkbench& e = en.estado;
        EXPECT_EQ(e.nivelConvergencia == 0.5, c.hfIgual) << c.ruta.toStdString();
        EXPECT_EQ(e.baseHartreeFock.fb == fbUHF, c.uhfIgual) << c.ruta.toStdString();
        // The three comparisons are joined: "kept" needs the list, the coefficients and the count
        // of 4 to be unchanged together.
        EXPECT_EQ(
            e.baseProductoOrbitales.fb == fbPSO && e.atomoActual.coefAlfa == coef && e.baseProductoOrbitales.nfb == 4,
            c.psoIgual)
            << c.ruta.toStdString();
        EXPECT_EQ(e.marcasImpresion.marcada(MarcaImpresion::mnut), c.marcasIguales) << c.ruta.toStdString();
        EXPECT_TRUE(e.menus.habilitado(MenuPrincipal::mnuTarea));
        EXPECT_EQ(e.menus.resultadosVisible(), c.resultadosVisible);
        EXPECT_EQ(e.rutaDocumentoAtomo, c.ruta);
        EXPECT_EQ(en.atomo.caption, c.ruta);
    }
}

// A flag line is normally written with a blank at its end, and the word reader then yields an
// extra empty word at the line end. Without that blank there is none, so the reader has to accept
// both or the later records would shift by one; the basis count, the iterations and the marks are
// checked because they come after or beside the flags.
TEST(DocumentoAtomo, lineaDeBanderasSinBlancoFinal) {
    QStringList l = lineasCarbonoUHF();
    l[7].chop(1);
    l[8].chop(1);
    auto en = abreBytes(unidas(l));
    EXPECT_TRUE(en->ui.mensajes.empty());
    EXPECT_EQ(en->estado.baseHartreeFock.nfbmod, 3);
    EXPECT_EQ(en->estado.maxIteraciones, 50);
    EXPECT_TRUE(en->estado.marcasImpresion.marcada(MarcaImpresion::mnuh));
}

// The flags read are turned into an arrangement mark, and saving writes the flags of that mark and
// not the ones read. Here three alpha and three beta electrons go in, arrangement 1 is marked, and
// four alpha and two beta come out. The total stays at six, in line with the net charge.
TEST(DocumentoAtomo, lasMarcasDeArregloSalenDeLasBanderas) {
    QStringList l = lineasCarbonoUHF();
    // There are 27 flags to a line: five written out and 22 zeros. The lines expected below add up
    // to the same, 4 + 23 and 2 + 25.
    l[7] = QStringLiteral(" 1 1 0 1 0 ") + QStringLiteral("0 ").repeated(22);
    l[8] = QStringLiteral(" 1 1 0 0 1 ") + QStringLiteral("0 ").repeated(22);
    auto en = abreBytes(unidas(l));
    EXPECT_TRUE(en->ui.mensajes.empty());
    EXPECT_EQ(en->estado.arreglos.marcado(GrupoArreglo::mnup2), 1);
    const QStringList escritas = QString::fromLatin1(prepara_y_contenido_datos(en->estado).bytes).split("\r\n");
    EXPECT_EQ(escritas[7], QStringLiteral(" 1 1 1 1 ") + QStringLiteral("0 ").repeated(23));
    EXPECT_EQ(escritas[8], QStringLiteral(" 1 1 ") + QStringLiteral("0 ").repeated(25));
}

// Without a document path, guardar_atomo asks for one, adds the .ato extension and remembers the
// result; from then on it writes there without asking. The second part shows that opening a
// document sets the path in the same way.
TEST(GuardarAtomo, sinTituloPreguntaYLuegoEscribeAhi) {
    EntornoNucleo en;
    // The dialog starts in "files" when that folder exists, so it is created before saving.
    QDir(en.carpeta()).mkdir("files");
    ponAtomo(en.estado, 6, kCarbono);
    en.estado.atomoActual.metodo = "IND";
    en.estado.atomoActual.unidades = "Bohr";
    en.ui.respuestasDialogo.push_back(en.archivo("files/c"));
    EXPECT_EQ(guardar_atomo(en.nucleo), ResultadoGuardado::escrito);
    ASSERT_EQ(en.ui.peticiones.size(), 1u);
    const PeticionDialogo& p = en.ui.peticiones[0];
    EXPECT_EQ(p.tipo, TipoDialogo::guardar);
    EXPECT_EQ(p.titulo, "T202");
    EXPECT_EQ(p.filtros, (QList<EntradaFiltro>{{"T201  (*.ato)", "*.ato"}}));
    EXPECT_EQ(p.extension, "ato");
    EXPECT_EQ(p.carpetaInicial, en.archivo("files"));
    EXPECT_EQ(p.flags, kFlagsGuardar);
    EXPECT_TRUE(QFileInfo(en.archivo("files/c.ato")).isFile());
    EXPECT_EQ(en.estado.rutaDocumentoAtomo, en.archivo("files/c.ato"));

    EXPECT_EQ(guardar_atomo(en.nucleo), ResultadoGuardado::escrito);
    EXPECT_EQ(en.ui.peticiones.size(), 1u);

    // Saving another atom moves the path to o.ato. That file is then removed and c.ato opened, so
    // the final save can reach c.ato only through the path set by opening.
    const QString otro = guardaDocumento(
        en,
        [](EstadoWorkbench& e) {
            ponAtomo(e, 7, {2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0});
        },
        "o.ato");
    QFile::remove(otro);
    abre(en, en.archivo("files/c.ato"));
    const PeticionDialogo& apertura = en.ui.peticiones.back();
    EXPECT_EQ(apertura.tipo, TipoDialogo::abrir);
    EXPECT_EQ(apertura.titulo, "T200");
    EXPECT_EQ(apertura.filtros, (QList<EntradaFiltro>{{"T201  (*.ato)", "*.ato"}, {"T160 (*.*)", "*.*"}}));
    EXPECT_EQ(apertura.extension, "ato");
    EXPECT_EQ(apertura.flags, kFlagsAbrir);
    // Changes the atom to nitrogen after opening, so that finding Z 7 in c.ato proves the file was
    // written again and not just left there.
    ponAtomo(en.estado, 7, {2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::size_t dialogos = en.ui.peticiones.size();
    EXPECT_EQ(guardar_atomo(en.nucleo), ResultadoGuardado::escrito);
    EXPECT_EQ(en.ui.peticiones.size(), dialogos);
    EXPECT_TRUE(leeBytes(en.archivo("files/c.ato")).contains("\r\n 7 \r\n"));
}

// Loading a new atom forgets the document path and shows message 76 as the caption. With no
// answers queued each save is cancelled, and the growing number of requests, 2 and then 3, shows
// that the question was asked.
TEST(GuardarAtomo, despuesDeUnAtomoNuevoPreguntaOtraVez) {
    EntornoNucleo en;
    guardaDocumento(en, [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); });
    cargaAtomo(en.nucleo);
    EXPECT_EQ(en.atomo.caption, "T76");
    en.ui.respuestasDialogo.clear();
    EXPECT_EQ(guardar_atomo(en.nucleo), ResultadoGuardado::cancelado);
    EXPECT_EQ(en.ui.peticiones.size(), 2u);

    // The variable decides, not a comparison of the caption with message 76.
    ASSERT_TRUE(escribe_clave(en.estado.rutaIdioma, QStringLiteral("Español"), "76", "Otro").ok);
    EXPECT_EQ(guardar_atomo(en.nucleo), ResultadoGuardado::cancelado);
    EXPECT_EQ(en.ui.peticiones.size(), 3u);
}

// The path, the caption and the old file must survive both a failed save and a cancelled one. The
// path may therefore change only after the write has succeeded.
TEST(GuardarAtomo, unFalloOUnaCancelacionNoCambianLaRuta) {
    EntornoNucleo en;
    const QString ruta = guardaDocumento(en, [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); });
    const QByteArray antes = leeBytes(ruta);
    // A folder with the chosen name makes the write fail whatever the user's permissions are.
    QDir(en.carpeta()).mkdir("dir.ato");
    en.ui.respuestasDialogo.push_back(en.archivo("dir.ato"));
    ponAtomo(en.estado, 7, {2, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(guardar_atomo_como(en.nucleo), ResultadoGuardado::fallido);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.contains("dir.ato"));
    EXPECT_EQ(en.estado.rutaDocumentoAtomo, ruta);
    EXPECT_EQ(en.atomo.caption, ruta);
    EXPECT_EQ(leeBytes(ruta), antes);

    // The answer queue is empty by now, which the fake dialog treats as a cancellation.
    EXPECT_EQ(guardar_atomo_como(en.nucleo), ResultadoGuardado::cancelado);
    EXPECT_EQ(en.estado.rutaDocumentoAtomo, ruta);
    EXPECT_EQ(leeBytes(ruta), antes);
}

// In the program folder's "files", which every user of a shared install writes to, a link
// planted under the chosen name is replaced by the save: what it led to keeps its bytes.
TEST(GuardarAtomo, enFilesNoEscribeAtravesDeUnEnlace) {
    EntornoNucleo en;
    QDir(en.carpeta()).mkdir("files");
    QTemporaryDir otro;
    const QString victima = otro.filePath("suyo");
    prueba::VentanaResultadosFalsa w;
    w.ponTexto("resultados");
    const struct {
        const char* nombre;
        // These functions capture the environment and the window, so a plain pointer, as used in
        // the other tables, would not do.
        std::function<void(const QString&)> guarda;
    } ordenes[] = {
        {"c.ato",
         [&](const QString& ruta) {
             guardaDocumento(
                 en, [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); }, ruta);
         }},
        {"r.res",
         [&](const QString& ruta) {
             en.ui.respuestasDialogo.push_back(en.archivo(ruta));
             EXPECT_EQ(guardar_resultados_como(en.nucleo, &w), ResultadoGuardado::escrito);
         }},
    };
    for (const auto& o : ordenes) {
        const QString ruta = QStringLiteral("files/") + QLatin1String(o.nombre);
        // The target is written again in each round so that the second command is judged on its
        // own.
        prueba::escribeBytes(victima, "de otro");
        ASSERT_TRUE(QFile::link(victima, en.archivo(ruta)));
        o.guarda(ruta);
        // The chosen name must now be a file of its own with the new content, while the link's
        // target still holds "de otro". Writing through the link would fail both this check and
        // the last one.
        EXPECT_FALSE(QFileInfo(en.archivo(ruta)).isSymLink()) << o.nombre;
        EXPECT_FALSE(leeBytes(en.archivo(ruta)).isEmpty()) << o.nombre;
        EXPECT_EQ(leeBytes(victima), "de otro") << o.nombre;
    }
}

// ---- Results and drawing documents ----

TEST(Resultados, guardarEscribeElTextoDeEsaVentana) {
    EntornoNucleo en;
    prueba::VentanaResultadosFalsa w;
    w.ponTexto(textoDeResultados("A\r\nB\r\n"));
    prueba::VentanaResultadosFalsa otra;
    otra.ponTexto("otra");
    en.estado.textoResultados = "otra";
    en.ui.respuestasDialogo.push_back(en.archivo("r"));
    EXPECT_EQ(guardar_resultados_como(en.nucleo, &w), ResultadoGuardado::escrito);
    EXPECT_EQ(leeBytes(en.archivo("r.res")), "A\r\nB\r\n\r\n");
    EXPECT_EQ(w.caption, en.archivo("r.res"));
    const PeticionDialogo& p = en.ui.peticiones[0];
    EXPECT_EQ(p.titulo, "T203");
    EXPECT_EQ(p.filtros, (QList<EntradaFiltro>{{"T170  (*.res)", "*.res"}, {"T204  (*.txt)", "*.txt"}}));
    EXPECT_EQ(p.extension, "res");
    EXPECT_EQ(p.carpetaInicial, en.carpeta());  // no "files" folder yet

    en.ui.respuestasDialogo.push_back(en.archivo("r.res"));
    abrir_resultados(en.nucleo);
    ASSERT_EQ(en.resultados.ventanas.size(), 1u);
    auto& abierta = *en.resultados.ventanas[0];
    EXPECT_EQ(abierta.caption, en.archivo("r.res"));
    EXPECT_FALSE(abierta.modificada());
    // Opening a saved file creates a window captioned with its path but does not advance the
    // counter of results windows.
    EXPECT_EQ(en.estado.numResultados, 0);
    EXPECT_EQ(en.ui.peticiones[1].filtros.size(), 3);
    EXPECT_EQ(en.ui.peticiones[1].titulo, "T205");
    EXPECT_EQ(en.ui.peticiones[1].flags, kFlagsAbrir);
    en.ui.respuestasDialogo.push_back(en.archivo("s.res"));
    EXPECT_EQ(guardar_resultados_como(en.nucleo, &abierta), ResultadoGuardado::escrito);
    EXPECT_EQ(leeBytes(en.archivo("s.res")), "A\r\nB\r\n\r\n\r\n");
}

// A window keeps its caption and its modified state when saving fails or is cancelled. The failure
// gives one message and the cancellation none, which the counts further down depend on.
TEST(Resultados, unFalloOUnaCancelacionNoRenombran) {
    EntornoNucleo en;
    prueba::VentanaResultadosFalsa w;
    w.ponTexto("x");
    w.edita("y");
    w.caption = "Resultados 1";
    QDir(en.carpeta()).mkdir("d.res");
    en.ui.respuestasDialogo.push_back(en.archivo("d.res"));
    EXPECT_EQ(guardar_resultados_como(en.nucleo, &w), ResultadoGuardado::fallido);
    EXPECT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(w.caption, "Resultados 1");
    EXPECT_TRUE(w.modificada());
    EXPECT_EQ(guardar_resultados_como(en.nucleo, &w), ResultadoGuardado::cancelado);
    EXPECT_EQ(w.caption, "Resultados 1");

    // Characters outside Windows-1252 are written as "?" and counted.
    w.edita(QStringLiteral("a\u2192b\u2192"));
    en.ui.respuestasDialogo.push_back(en.archivo("f.res"));
    EXPECT_EQ(guardar_resultados_como(en.nucleo, &w), ResultadoGuardado::escrito);
    EXPECT_EQ(leeBytes(en.archivo("f.res")), "a?b?\r\n");
    ASSERT_EQ(en.ui.mensajes.size(), 2u);
    EXPECT_TRUE(en.ui.mensajes[1].texto.startsWith("T327 2 ")) << en.ui.mensajes[1].texto.toStdString();
    // Takes off the warning just checked, leaving the one from the failed save, so the next
    // message is again at index 1.
    en.ui.mensajes.pop_back();

    en.ui.respuestasDialogo.push_back(en.archivo("no-existe.res"));
    abrir_resultados(en.nucleo);
    ASSERT_EQ(en.ui.mensajes.size(), 2u);
    EXPECT_TRUE(en.ui.mensajes[1].texto.contains("no-existe.res"));
    EXPECT_TRUE(en.resultados.ventanas.empty());
}

// The second line must be a known method in capitals, with or without quotes around it. The range
// dialog is refused here, so an accepted header shows as one request for a range and no message,
// and a rejected one as a message and no request.
TEST(Dibujos, cabecerasAceptadasYRechazadas) {
    const struct {
        QByteArray bytes;
        bool aceptada;
    } casos[] = {
        {"\"x\"\r\n\"STO\"\r\n6\r\n", true},
        {"x\r\nIND\r\n", true},
        {"\"t\"\r\n\"PAO\"\r\n", true},
        {"x\r\nind\r\n", false},
        {"x\r\nINDX\r\n", false},
        {"x\r\n5\r\n", false},
        {"", false},
    };
    for (const auto& c : casos) {
        EntornoNucleo en;
        prueba::escribeBytes(en.archivo("d.dib"), c.bytes);
        en.ui.respuestasDialogo.push_back(en.archivo("d.dib"));
        en.ui.aceptaMinMax = false;
        abrir_dibujo(en.nucleo);
        EXPECT_EQ(en.ui.llamadasMinMax, c.aceptada ? 1 : 0) << c.bytes.toStdString();
        // For an accepted header the cancelled state is already set when the range dialog opens.
        EXPECT_EQ(en.ui.canceladoAlEntrarMinMax, c.aceptada) << c.bytes.toStdString();
        EXPECT_EQ(en.ui.mensajes.size(), c.aceptada ? 0u : 1u) << c.bytes.toStdString();
        if (!c.aceptada) {
            EXPECT_EQ(en.ui.mensajes[0].texto, "T161");
        }
        // No window and no stored path in either case: a refused range must leave as little behind
        // as a refused header.
        EXPECT_TRUE(en.dibujos.ventanas.empty());
        EXPECT_TRUE(en.estado.archivodib.isEmpty());
    }
}

// The file is checked, the range accepted, and one window is created that reads the file, takes
// its path as caption and draws once. As with results, opening does not advance the counter of
// drawings.
TEST(Dibujos, abrirTrasAceptarElRango) {
    EntornoNucleo en;
    prueba::escribeBytes(en.archivo("d.dib"), "x\r\nIND\r\n");
    en.ui.respuestasDialogo.push_back(en.archivo("d.dib"));
    abrir_dibujo(en.nucleo);
    ASSERT_EQ(en.dibujos.ventanas.size(), 1u);
    const auto& w = *en.dibujos.ventanas[0];
    EXPECT_EQ(en.dibujos.comprobados, QStringList{en.archivo("d.dib")});
    EXPECT_EQ(w.archivoLeido, en.archivo("d.dib"));
    EXPECT_EQ(w.caption, en.archivo("d.dib"));
    EXPECT_EQ(w.dibujadas, 1);
    EXPECT_EQ(en.estado.numDibujos, 0);
    EXPECT_EQ(en.estado.rmaximo, 10);
    const PeticionDialogo& p = en.ui.peticiones[0];
    EXPECT_EQ(p.titulo, "T158");
    EXPECT_EQ(p.filtros, (QList<EntradaFiltro>{{"T45  (*.dib)", "*.dib"}, {"T160 (*.*)", "*.*"}}));
    EXPECT_EQ(p.extension, "dib");

    // The filter label is built from menu text 45, and the "&" that marks its shortcut key is
    // removed. No answer is queued for this second call, so it ends at the dialog with the request
    // recorded.
    ASSERT_TRUE(escribe_clave(en.estado.rutaIdioma, QStringLiteral("Español"), "45", "&Dibujos").ok);
    abrir_dibujo(en.nucleo);
    EXPECT_EQ(en.ui.peticiones[1].filtros[0].etiqueta, "Dibujos  (*.dib)");
}

// A drawing whose header passes but whose body cannot be drawn is refused with the
// reader's reason before any range is asked for.
TEST(Dibujos, unDibujoQueNoSePuedeDibujarNoPideIntervalo) {
    EntornoNucleo en;
    prueba::escribeBytes(en.archivo("d.dib"), "x\r\nSTO\r\n5\r\n300\r\n");
    en.ui.respuestasDialogo.push_back(en.archivo("d.dib"));
    // The fake window manager is told to report this reason, so the test checks that the command
    // passes it on unchanged and stops there; reading the body is not tested here.
    en.dibujos.invalido = QStringLiteral("dato 4 (subcapa)");
    abrir_dibujo(en.nucleo);
    EXPECT_EQ(en.dibujos.comprobados, QStringList{en.archivo("d.dib")});
    EXPECT_EQ(en.ui.llamadasMinMax, 0);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "dato 4 (subcapa)");
    EXPECT_TRUE(en.dibujos.ventanas.empty());
    EXPECT_TRUE(en.estado.archivodib.isEmpty());
}

// Exporting works on the active drawing window; with a results window active it does nothing, not
// even ask for a path. A failure reported by the window is shown as it stands.
TEST(Dibujos, exportar) {
    EntornoNucleo en;
    prueba::VentanaDibujoFalsa w;
    prueba::VentanaResultadosFalsa r;
    en.ui.activa.resultados = &r;
    exportar_dibujo(en.nucleo);
    EXPECT_TRUE(en.ui.peticiones.empty());

    en.ui.activa = {nullptr, &w};
    en.ui.respuestasDialogo.push_back(en.archivo("e"));
    exportar_dibujo(en.nucleo);
    EXPECT_EQ(w.exportaciones, QStringList{en.archivo("e.bmp")});
    EXPECT_TRUE(en.ui.mensajes.empty());
    EXPECT_EQ(en.ui.peticiones[0].titulo, "T206");
    EXPECT_EQ(en.ui.peticiones[0].filtros, (QList<EntradaFiltro>{{"T207  (*.bmp)", "*.bmp"}}));

    w.errorExportacion = QStringLiteral("sin espacio en e.bmp");
    en.ui.respuestasDialogo.push_back(en.archivo("e.bmp"));
    exportar_dibujo(en.nucleo);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "sin espacio en e.bmp");
}

// Runs each command with a cancelled dialog and compares the request it made: kind, flags, title,
// filters, extension and starting folder.
TEST(Documentos, cadaDialogoEmpiezaEnFilesConSusBanderas) {
    EntornoNucleo en;
    QDir(en.carpeta()).mkdir("files");
    prueba::VentanaResultadosFalsa r;
    r.ponTexto("x");
    prueba::VentanaDibujoFalsa w;
    // Both a results window and a drawing window are active, so the commands that work on the
    // active window get as far as their dialog.
    en.ui.activa = {&r, &w};
    const QList<EntradaFiltro> res{{"T170  (*.res)", "*.res"}, {"T204  (*.txt)", "*.txt"}};
    const EntradaFiltro todos{"T160 (*.*)", "*.*"};
    const struct {
        const char* orden;
        std::function<void()> ejecuta;
        TipoDialogo tipo;
        const char* titulo;
        QList<EntradaFiltro> filtros;
        const char* extension;
    } casos[] = {
        {"open atom",
         [&] { abrir_atomo(en.nucleo); },
         TipoDialogo::abrir,
         "T200",
         {{"T201  (*.ato)", "*.ato"}, todos},
         "ato"},
        {"save atom",
         [&] { guardar_atomo_como(en.nucleo); },
         TipoDialogo::guardar,
         "T202",
         {{"T201  (*.ato)", "*.ato"}},
         "ato"},
        {"save results", [&] { guardar_resultados_como(en.nucleo); }, TipoDialogo::guardar, "T203", res, "res"},
        {"open results", [&] { abrir_resultados(en.nucleo); }, TipoDialogo::abrir, "T205", res + QList{todos}, "res"},
        {"open drawing",
         [&] { abrir_dibujo(en.nucleo); },
         TipoDialogo::abrir,
         "T158",
         {{"T45  (*.dib)", "*.dib"}, todos},
         "dib"},
        {"export",
         [&] { exportar_dibujo(en.nucleo); },
         TipoDialogo::guardar,
         "T206",
         {{"T207  (*.bmp)", "*.bmp"}},
         "bmp"},
    };
    for (const auto& c : casos) {
        // Requests are cleared before each command, so the single one found belongs to it.
        en.ui.peticiones.clear();
        en.ui.respuestasDialogo.clear();  // cancelled
        c.ejecuta();
        ASSERT_EQ(en.ui.peticiones.size(), 1u) << c.orden;
        const PeticionDialogo& p = en.ui.peticiones[0];
        EXPECT_EQ(p.tipo, c.tipo) << c.orden;
        EXPECT_EQ(p.flags, c.tipo == TipoDialogo::abrir ? kFlagsAbrir : kFlagsGuardar) << c.orden;
        EXPECT_EQ(p.carpetaInicial, en.archivo("files")) << c.orden;
        EXPECT_EQ(p.titulo, c.titulo) << c.orden;
        EXPECT_EQ(p.filtros, c.filtros) << c.orden;
        EXPECT_EQ(p.extension, c.extension) << c.orden;
    }
}

// Files the user may pick by mistake: a 50 MB line and a binary file (all 256 byte values).
QByteArray lineaEnorme() { return QByteArray(50 * 1024 * 1024, 'x'); }
// 64 rounds of the 256 byte values, 16384 bytes in all. It starts with a zero byte, and the first
// line feed comes ten bytes later, so the unreadable content is already in its first line.
QByteArray binario() {
    QByteArray b;
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 256; ++c) b.append(static_cast<char>(c));
    return b;
}

TEST(Documentos, unArchivoBinarioOUnaLineaEnormeSeRechazaConUnMensajeCorto) {
    const struct {
        const char* nombre;
        QByteArray bytes;
        const char* motivo;
        const char* motivoResultados;  // a results file has a smaller size bound
    } archivos[] = {
        {"one 50 MB line", lineaEnorme(), "T301 1 65536", "T302 16"},
        {"binary", binario(), "T300 1", "T300 1"},
        {"binary after a good line", "UHF\r\n" + binario(), "T300 2", "T300 2"},
    };
    const struct {
        const char* orden;
        // Plain function pointers, so that the loop can compare them and pick the reason that
        // applies to results.
        void (*ejecuta)(Nucleo&);
    } ordenes[] = {
        {"open atom", abrir_atomo},
        {"open results", abrir_resultados},
        {"open drawing", abrir_dibujo},
    };
    for (const auto& a : archivos) {
        for (const auto& o : ordenes) {
            SCOPED_TRACE(std::string(a.nombre) + ", " + o.orden);
            // A new environment in each round keeps the messages and the state of one refusal out
            // of the next.
            auto en = std::make_unique<EntornoNucleo>();
            litioConMenus(en->estado);
            const Foto previa = foto(en->estado);
            const QString ruta = en->archivo("x.ato");
            prueba::escribeBytes(ruta, a.bytes);
            en->ui.respuestasDialogo = {ruta};
            o.ejecuta(en->nucleo);
            ASSERT_EQ(en->ui.mensajes.size(), 1u);
            const char* motivo = o.ejecuta == abrir_resultados ? a.motivoResultados : a.motivo;
            EXPECT_EQ(en->ui.mensajes[0].texto, "T161\n" + ruta + "\n" + motivo);
            EXPECT_TRUE(foto(en->estado) == previa);
            EXPECT_FALSE(en->atomo.abierta);
            EXPECT_TRUE(en->resultados.ventanas.empty());
            EXPECT_EQ(en->ui.llamadasMinMax, 0);
        }
    }
}

// A pipe or a folder chosen as a document is refused at once, without waiting on it; a
// results file far larger than an engine writes is refused before it is read whole.
TEST(Documentos, loQueNoEsUnArchivoCorrienteOUnosResultadosEnormesSeRechazan) {
    EntornoNucleo en;
    const QString tuberia = en.archivo("tuberia.res");
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here. If a command tried to read it the test would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    for (auto* orden : {abrir_atomo, abrir_resultados, abrir_dibujo}) {
        for (const QString& ruta : {tuberia, en.carpeta()}) {
            en.ui.mensajes.clear();
            en.ui.respuestasDialogo = {ruta};
            orden(en.nucleo);
            ASSERT_EQ(en.ui.mensajes.size(), 1u);
            EXPECT_EQ(en.ui.mensajes[0].texto, "T270 " + ruta);
        }
    }
    const QString enorme = en.archivo("enorme.res");
    // One byte over the limit is the smallest file that must be refused. It is also a single very
    // long line, and the reason given is still the size, T302, so the size is checked before the
    // lines.
    prueba::escribeBytes(enorme, QByteArray(kTamanoMaximoResultados + 1, ' '));
    en.ui.mensajes.clear();
    en.ui.respuestasDialogo = {enorme};
    abrir_resultados(en.nucleo);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "T161\n" + enorme + "\nT302 16");
    EXPECT_TRUE(en.resultados.ventanas.empty());
}

// The same missing file gives T310 or E310 according to the language in use, so the text must be
// looked up when the error happens. The message goes on after the path, and that part is not
// compared.
TEST(Documentos, losFallosDeLeerHablanElIdiomaEnCurso) {
    const struct {
        const char* idioma;
        const char* texto;
    } casos[] = {{"Español", "T310 "}, {"English", "E310 "}};
    for (const auto& c : casos) {
        EntornoNucleo en;
        en.estado.idiomaActual = QString::fromUtf8(c.idioma);
        const QString ruta = en.archivo("falta.ato");
        en.ui.respuestasDialogo = {ruta};
        abrir_atomo(en.nucleo);
        ASSERT_EQ(en.ui.mensajes.size(), 1u);
        EXPECT_TRUE(en.ui.mensajes[0].texto.startsWith(c.texto + ruta + " ")) << en.ui.mensajes[0].texto.toStdString();
    }
}

// An excerpt holds at most 80 characters. With 79 sevens and the "x" the record has exactly 80 and
// is shown whole; with 80 sevens it has 81 and becomes 79 sevens and an ellipsis. The 60000 case
// stays under the line limit of 65536, so it is refused for its Z and not for its length.
TEST(DocumentoAtomo, elMensajeMuestraSoloElPrincipioDeUnaLineaLarga) {
    for (const int largo : {79, 80, 81, 60000}) {
        QStringList l = lineasCarbonoUHF();
        l[2] = QString(largo, QLatin1Char('7')) + QLatin1Char('x');  // Z
        auto en = abreBytes(unidas(l));
        ASSERT_EQ(en->ui.mensajes.size(), 1u) << largo;
        const QString& texto = en->ui.mensajes[0].texto;
        // "T326 3 " has seven characters, so the excerpt starts seven places after the match.
        const QString excerpt = texto.mid(texto.indexOf(QStringLiteral("T326 3 ")) + 7);
        if (largo + 1 <= 80) {
            EXPECT_EQ(excerpt, l[2]);
        } else {
            EXPECT_EQ(excerpt, QString(79, QLatin1Char('7')) + QChar(0x2026)) << largo;
        }
    }
}

// Whatever the outcome, each command must leave the program folder as the current one, since
// relative paths depend on it.
TEST(Documentos, cadaOrdenVuelveALaCarpetaDelPrograma) {
    EntornoNucleo en;
    QTemporaryDir otra;
    // The current folder belongs to the whole process, so it is saved here and put back at the
    // end. That also takes the process out of the temporary folders before they are deleted.
    const QString anterior = QDir::currentPath();
    prueba::escribeBytes(en.archivo("ok.dib"), "x\r\nIND\r\n");
    prueba::escribeBytes(en.archivo("no.dib"), "x\r\nind\r\n");
    prueba::VentanaResultadosFalsa r;
    r.ponTexto("x");
    prueba::VentanaDibujoFalsa w;
    en.ui.activa = {&r, &w};
    const QString carpetaMala = en.archivo("dir");
    QDir(en.carpeta()).mkdir("dir");

    const std::function<void()> ordenes[] = {
        [&] { abrir_atomo(en.nucleo); },        [&] { guardar_atomo(en.nucleo); },
        [&] { guardar_atomo_como(en.nucleo); }, [&] { guardar_resultados_como(en.nucleo); },
        [&] { abrir_resultados(en.nucleo); },   [&] { abrir_dibujo(en.nucleo); },
        [&] { exportar_dibujo(en.nucleo); },
    };
    // Cancelled, refused or failed, and done.
    const std::optional<QString> respuestas[] = {std::nullopt, en.archivo("no.dib"), carpetaMala, en.archivo("ok.dib")};
    for (const auto& respuesta : respuestas) {
        for (const auto& orden : ordenes) {
            // Moves away before each command; otherwise the folder restored by the previous one
            // would make the check pass without the command doing anything.
            QDir::setCurrent(otra.path());
            en.ui.respuestasDialogo = {respuesta};
            orden();
            // Canonical paths are compared because the temporary folder may be reached through a
            // link, which would make two names of the same folder look different.
            EXPECT_EQ(QDir::current().canonicalPath(), QDir(en.carpeta()).canonicalPath());
        }
    }
    QDir::setCurrent(anterior);
}

}  // namespace
}  // namespace quorvex
