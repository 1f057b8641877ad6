/*
 * Carries atom documents between files and the workbench, and opens, saves and exports results and
 * drawings. An atom document goes from bytes to a reader of lines and words, then to a parser that
 * fills a DocumentoAtomo or throws; only a complete one is applied to the state and the atom
 * window. Saving goes through the writer of the engine input, so the parser has to follow that
 * writer's order of records. The text of the last open or save stays in the state, where
 * atomoSinCambios compares the atom with it. The commands run inside protegido, which stops
 * exceptions.
 */
#include "documentos.h"

#include <QFileInfo>

#include "archivo_texto.h"
#include "conductor.h"
#include "configuracion.h"
#include "datos_motor.h"
#include "idiomas.h"
#include "metodos.h"
#include "nombres_intercambio.h"
#include "textos_core.h"
#include "textos_numericos.h"
#include "vocabulario.h"
#include "windows1252.h"

namespace quorvex {

// ---- Reading ----

void LectorDocumento::consumeFinDeLinea() {
    // Needs m_pos on a CR or LF. CR LF, a lone CR and a lone LF each end one line, so files with
    // mixed ends keep a right line count; LF CR counts as two ends.
    if (m_bytes[m_pos] == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n') ++m_pos;
    ++m_pos;
    ++m_linea;
}

std::optional<QString> LectorDocumento::leeLinea() {
    // Kept before the line end is consumed, because m_linea then already counts the next line and
    // a problem has to name this one.
    m_lineaLeida = m_linea;
    if (alFinal()) return std::nullopt;
    const qsizetype inicio = m_pos;
    while (!alFinal() && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n') ++m_pos;
    // The view points into m_bytes and is only narrowed, so nothing is copied before the decoding.
    // Blanks alone are trimmed; a tab stays in the text.
    QByteArrayView linea = QByteArrayView(m_bytes).sliced(inicio, m_pos - inicio);
    if (!alFinal()) consumeFinDeLinea();
    m_lineaTerminada = true;
    while (!linea.isEmpty() && linea.front() == ' ') linea = linea.sliced(1);
    while (!linea.isEmpty() && linea.back() == ' ') linea.chop(1);
    return decodificaWindows1252(linea);
}

void LectorDocumento::saltaLinea() {
    while (!alFinal() && m_bytes[m_pos] != '\r' && m_bytes[m_pos] != '\n') ++m_pos;
    if (!alFinal()) consumeFinDeLinea();
    m_lineaTerminada = true;
}

void LectorDocumento::saltaResto() {
    // A last word that met the line end has already moved to the next line; skipping again there
    // would lose a whole record.
    if (!m_lineaTerminada) saltaLinea();
}

// Gives the text up to the next blank or line end, after skipping leading blanks, and consumes
// that one delimiter. From "1 0" and a line end the first call gives 1 with the line still open,
// the second 0 with the line ended. A further call goes on with the next line, and an empty line
// gives an empty word, so callers that need whole records finish them with saltaResto.
std::optional<QString> lee_palabra(LectorDocumento& l) {
    l.m_lineaLeida = l.m_linea;
    if (l.alFinal()) return std::nullopt;
    while (!l.alFinal() && l.m_bytes[l.m_pos] == ' ') ++l.m_pos;
    l.m_lineaLeida = l.m_linea;
    const qsizetype inicio = l.m_pos;
    // Set before the scan so that a word cut off by the end of the bytes also counts as the end of
    // its line; only a blank sets it back.
    l.m_lineaTerminada = true;
    while (!l.alFinal()) {
        const char c = l.m_bytes[l.m_pos];
        if (c == '\r' || c == '\n') {
            const qsizetype fin = l.m_pos;
            l.consumeFinDeLinea();
            return decodificaWindows1252(QByteArrayView(l.m_bytes).sliced(inicio, fin - inicio));
        }
        if (c == ' ') {
            ++l.m_pos;
            l.m_lineaTerminada = false;
            return decodificaWindows1252(QByteArrayView(l.m_bytes).sliced(inicio, l.m_pos - 1 - inicio));
        }
        ++l.m_pos;
    }
    return decodificaWindows1252(QByteArrayView(l.m_bytes).sliced(inicio, l.m_pos - inicio));
}

namespace {

// Reads the records of an atom document, throwing where one is missing or does not fit.
class Analizador {
public:
    explicit Analizador(const QByteArray& bytes) : m_lector(bytes) {}

    QString linea() { return comprueba(m_lector.leeLinea()); }
    QString palabra() { return comprueba(lee_palabra(m_lector)); }

    std::int16_t entero16(const QString& t) { return valor(leeEntero16(QStringView(t)), t); }
    std::uint8_t byte(const QString& t) {
        const auto v = leeEntero16(QStringView(t));
        // The range is tested before narrowing: 256 would otherwise turn into 0 and pass as a
        // clear flag.
        if (!v || *v < 0 || *v > 255) falla(t);
        return static_cast<std::uint8_t>(*v);
    }
    double real(const QString& t) { return valor(leeDoble(QStringView(t)), t); }

    [[noreturn]] void falla(const std::optional<QString>& texto) { throw ErrorDocumento{m_lector.linea(), texto, {}}; }

    LectorDocumento& lector() { return m_lector; }

private:
    QString comprueba(const std::optional<QString>& t) {
        if (!t) falla(std::nullopt);
        return *t;
    }
    template <typename T>
    T valor(const std::optional<T>& v, const QString& t) {
        if (!v) falla(t);
        return *v;
    }

    LectorDocumento m_lector;
};

// A method of the atom window; the Hartree-Fock line also names its basis after the code.
bool esMetodoDocumento(const QString& linea1) {
    for (const Metodo& m : metodos()) {
        if (m.opcion == 0) continue;
        const QLatin1String codigo(m.codigo);
        if (linea1 == codigo || (m.datos == CuerpoDatos::hartreeFock && linea1.startsWith(codigo))) return true;
    }
    return false;
}

void leeBanderas(Analizador& a, std::array<std::uint8_t, 28>& banderas) {
    for (int k = 1; k <= kOrbitales; ++k) banderas[static_cast<std::size_t>(k)] = a.byte(a.palabra());
    a.lector().saltaResto();
}

void leeFilas(Analizador& a, MatrizReal& m, int filas, int n) {
    m.recrea(filas, n);
    for (int i = 1; i <= filas; ++i) {
        for (int j = 1; j <= n; ++j) m(i, j) = a.real(a.palabra());
        // With N = 0 the row is an empty line and no word is read from it, so the line state still
        // tells of the record before; saltaResto would skip nothing and the rows would be out of
        // step.
        if (n == 0)
            a.lector().saltaLinea();
        else
            a.lector().saltaResto();
    }
}

int unos(const std::array<std::uint8_t, 28>& banderas) {
    int n = 0;
    // Counts flags equal to 1 alone: another nonzero byte adds neither an electron to the charge
    // check nor a row of coefficients.
    for (int k = 1; k <= kOrbitales; ++k) n += banderas[static_cast<std::size_t>(k)] == 1 ? 1 : 0;
    return n;
}

// The net charge must be Z less the electrons of the configuration: the occupations, or
// the spin-orbital flags set to 1 as the atom window counts them.
void compruebaCarga(const DocumentoAtomo& d, int lineaCarga) {
    int electrones = 0;
    if (metodoDe(d.metodo, false).datos == CuerpoDatos::ocupaciones) {
        for (int i = 1; i <= kSubcapas; ++i) electrones += d.ocupacion[static_cast<std::size_t>(i)];
    } else {
        electrones = unos(d.ocupacionAlfa) + unos(d.ocupacionBeta);
    }
    // With Z = 26 and 23 electrons the charge must be 3. lineaCarga is handed in because the
    // reader is far past that record by now.
    if (d.cargaNeta == d.cargaNuclear - electrones) return;
    throw ErrorDocumento{lineaCarga, d.textoCarga,
                         fallo::cargaNetaDistinta(lineaCarga, d.cargaNeta, d.cargaNuclear, electrones)};
}

// Reads the records in the order contenido writes them. A record that is missing or does not fit
// throws out of here, so a returned document is complete and its charge agrees with its electrons.
DocumentoAtomo analiza(Analizador& a) {
    DocumentoAtomo d;
    const QString linea1 = a.linea();
    if (!esMetodoDocumento(linea1)) a.falla(linea1);
    d.metodo = linea1;
    // Four characters are enough for the names that aplicaDocumento compares: Angstrom becomes
    // Angs.
    d.unidades = a.linea().left(4);
    d.textoZ = a.linea();
    d.cargaNuclear = a.entero16(d.textoZ);
    d.textoCarga = a.linea();
    d.cargaNeta = a.entero16(d.textoCarga);
    // Has to be taken right after the charge record, since later reads move the reader's line on.
    const int lineaCarga = a.lector().linea();
    a.linea();  // the excited flag follows from the configuration
    d.tarea = a.linea();
    d.alcance = a.linea();

    const CuerpoDatos cuerpo = metodoDe(d.metodo, false).datos;
    if (cuerpo == CuerpoDatos::ocupaciones) {
        for (int i = 1; i <= kSubcapas; ++i) {
            const auto u = static_cast<std::size_t>(i);
            d.textosOcupacion[u] = a.linea();
            d.ocupacion[u] = a.byte(d.textosOcupacion[u]);
        }
        compruebaCarga(d, lineaCarga);
        return d;
    }

    leeBanderas(a, d.ocupacionAlfa);
    leeBanderas(a, d.ocupacionBeta);
    d.tipobase = a.entero16(a.linea());
    const QString textoN = a.linea();
    const std::int16_t n = a.entero16(textoN);
    // N is bounded before the list takes its size and before it drives the loops; 0 is accepted
    // and gives an empty list.
    if (n < 0 || n > 249) a.falla(textoN);
    d.funciones.redimensiona(n);
    for (int k = 1; k <= n; ++k) {
        FuncionBase& f = d.funciones[k];
        f.pot_r = a.real(a.palabra());
        f.alfa = a.real(a.palabra());
        f.ang = a.entero16(a.palabra());
        a.lector().saltaResto();
    }
    if (cuerpo == CuerpoDatos::hartreeFock) {
        d.maxIteraciones = a.entero16(a.palabra());
        d.nivelConvergencia = a.real(a.palabra());
        d.factorAmortiguacion = a.real(a.palabra());
        d.inicioAmortiguacion = a.entero16(a.palabra());
        a.lector().saltaResto();
    } else {
        // The file gives no row count: 3 alpha flags and N = 5 mean 3 lines of 5 values, so the
        // flags and N must have been read first.
        leeFilas(a, d.coefAlfa, unos(d.ocupacionAlfa), n);
        leeFilas(a, d.coefBeta, unos(d.ocupacionBeta), n);
    }
    // A document written before an option was added has fewer marks: the options past its
    // line's end stay unmarked.
    for (bool& marca : d.impresion) {
        marca = a.palabra() == QLatin1String("1");
        // Tested after the mark is stored, since the last word of the line is a mark as well.
        // Without it the next palabra would go on to the following line or throw at the end of the
        // bytes.
        if (a.lector().lineaTerminada()) break;
    }
    a.lector().saltaResto();
    compruebaCarga(d, lineaCarga);
    return d;
}

// ---- Dialogs ----

struct EntradaDialogo {
    int mensaje;
    const char* literal;  // "  (*.ato)|*.ato": the label's end, then the pattern
};

std::optional<QString> dialogo(Nucleo& n, TipoDialogo tipo, int titulo, std::initializer_list<EntradaDialogo> entradas,
                               const char* extension) {
    PeticionDialogo p;
    p.tipo = tipo;
    p.titulo = n.mensaje(titulo);
    for (const EntradaDialogo& e : entradas) {
        const QString literal = QString::fromLatin1(e.literal);
        // "  (*.ato)|*.ato" splits at the bar into the label's end "  (*.ato)" and the pattern
        // "*.ato", so each literal has to hold a bar.
        const qsizetype barra = literal.indexOf(QLatin1Char('|'));
        p.filtros.append({quitaAcelerador(n.mensaje(e.mensaje)) + literal.left(barra), literal.mid(barra + 1)});
    }
    const QString documentos =
        n.estado.carpetaPrograma + QLatin1Char('/') + QString::fromLatin1(intercambio::kCarpetaDocumentos);
    p.carpetaInicial = QFileInfo(documentos).isDir() ? documentos : n.estado.carpetaPrograma;
    p.extension = QString::fromLatin1(extension);
    p.flags = tipo == TipoDialogo::abrir ? kFlagsAbrir : kFlagsGuardar;
    return pideArchivo(n.ui(), p);
}

std::optional<QString> dialogoGuardarAtomo(Nucleo& n) {
    return dialogo(n, TipoDialogo::guardar, 202, {{201, "  (*.ato)|*.ato"}}, "ato");
}

// Sets each arrangement group to the item that the flags of its first matching subshell
// show, so the next write gives the same flags.
void marcasDesdeBanderas(EstadoWorkbench& e) {
    const DatosAtomo& a = e.atomoActual;
    // Several subshells can share a group, and a group has one mark, so the first subshell that
    // matches settles it and later ones are passed over.
    std::array<bool, kNumGruposArreglo> fijado{};
    for (int i = 1; i <= kSubcapas; ++i) {
        const TipoSubcapa tipo = tipoSubcapa(i);
        const int electrones = a.ocupacion[static_cast<std::size_t>(i)];
        const auto grupo = grupoArreglo(tipo, electrones);
        if (!grupo || fijado[static_cast<std::size_t>(*grupo)]) continue;
        for (int item = 1; item <= itemsGrupo(*grupo); ++item) {
            // An arrangement fills from the first slot of the subshell: with alfa 3 and beta 1
            // over 3 orbitals, alpha must read 1, 1, 1 and beta 1, 0, 0. One slot that differs
            // rules the item out.
            const Arreglo ab = arreglo(tipo, electrones, item);
            bool coincide = true;
            for (int k = 0; k < orbitalesSubcapa(i); ++k) {
                const auto slot = static_cast<std::size_t>(primerOrbital(i) + k);
                coincide = coincide && a.ocupacionAlfa[slot] == (k < ab.alfa ? 1 : 0) &&
                           a.ocupacionBeta[slot] == (k < ab.beta ? 1 : 0);
            }
            // When no item agrees, the group keeps its present mark and stays open for a later
            // subshell.
            if (coincide) {
                e.arreglos.marca(*grupo, item);
                fijado[static_cast<std::size_t>(*grupo)] = true;
                break;
            }
        }
    }
}

void aplicaDocumento(Nucleo& n, const DocumentoAtomo& d, const QString& ruta) {
    EstadoWorkbench& e = n.estado;
    DatosAtomo& a = e.atomoActual;
    PuertoVentanaAtomo& w = n.atomo();
    // The document supplies the list: no rebuild while its records are applied.
    SuspendeReconstrucciones sinReconstruir(n.reconstruccion);
    if (!w.estaAbierta()) w.abre();

    a.metodo = d.metodo;
    const Metodo& metodo = metodoDe(d.metodo, false);
    const bool uhf = metodo.datos == CuerpoDatos::hartreeFock;
    const bool pso = metodo.datos == CuerpoDatos::productoOrbitales;
    w.eligeMetodo(metodo.opcion);
    a.unidades = d.unidades;
    w.eligeUnidad(a.unidades == "Bohr" ? 1 : a.unidades == "Angs" ? 2 : 0);
    a.cargaNuclear = d.cargaNuclear;
    w.ponCajaZ(d.textoZ);
    a.cargaNeta = d.cargaNeta;
    w.ponEtiquetaCarga(d.textoCarga);
    a.tarea = d.tarea;
    a.alcance = d.alcance;

    if (!uhf && !pso) {
        for (int i = 1; i <= kSubcapas; ++i) {
            a.ocupacion[static_cast<std::size_t>(i)] = d.ocupacion[static_cast<std::size_t>(i)];
            w.ponCaja(i, d.textosOcupacion[static_cast<std::size_t>(i)]);
        }
        e.menus.ponResultadosVisible(false);
    } else {
        a.ocupacionAlfa = d.ocupacionAlfa;
        a.ocupacionBeta = d.ocupacionBeta;
        // The document carries flags but no occupations for these methods. cuenta_ocupaciones has
        // to come before the boxes are filled and before marcasDesdeBanderas, which finds each
        // group from the electrons of the subshell.
        cuenta_ocupaciones(e);
        const auto ocupacion = a.ocupacion;
        for (int i = 1; i <= kSubcapas; ++i) w.ponCaja(i, QString::number(ocupacion[static_cast<std::size_t>(i)]));
        marcasDesdeBanderas(e);

        // The code names its set whatever the set's place in the table: the user's list
        // is 4, a predefined set's code and any code below 4 count as a predefined set.
        const std::int16_t usuario = intercambio::codigo(intercambio::TipoBase::usuario);
        BaseMetodo& base = e.base(metodo.datos);
        base.tipobase = d.tipobase;
        base.basepred = intercambio::es_predefinida(d.tipobase) || d.tipobase < usuario;
        base.fb = d.funciones;
        // With 12 functions, code 4 makes an edited list with nfbmod 12 and leaves nfb alone; a
        // predefined code gives nfb 12 and nfbmod 0.
        const auto cuenta = static_cast<std::int16_t>(d.funciones.cuenta());
        base.nfbmod = d.tipobase == usuario ? cuenta : 0;
        if (base.basepred) base.nfb = cuenta;
        if (uhf) {
            e.maxIteraciones = d.maxIteraciones;
            e.nivelConvergencia = d.nivelConvergencia;
            e.factorAmortiguacion = d.factorAmortiguacion;
            e.inicioAmortiguacion = d.inicioAmortiguacion;
        } else {
            // leeFilas gave each matrix one row per flag set to 1, so the rows are the electrons
            // of the spin, which compruebaEntradaMotor later compares with the flags.
            e.nElecAlfa = static_cast<std::int16_t>(d.coefAlfa.filas());
            e.nElecBeta = static_cast<std::int16_t>(d.coefBeta.filas());
            a.coefAlfa = d.coefAlfa;
            a.coefBeta = d.coefBeta;
        }
        for (std::size_t k = 0; k < d.impresion.size(); ++k)
            e.marcasImpresion.ponMarca(marcaDeOpcion(static_cast<intercambio::OpcionImpresion>(k)), d.impresion[k]);
        e.menus.ponResultadosVisible(true);
    }
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
    e.rutaDocumentoAtomo = ruta;
    w.ponCaption(ruta);
}

// The document the atom gives now; empty when it cannot be written.
QByteArray documentoAtomo(const Nucleo& n) {
    // Reads the flags as they stand, without prepara_datos, so asking for the text does not change
    // the atom.
    const ContenidoDatos contenido = contenido_datos(n.estado, leyendaBaseDatos(n));
    return contenido.error ? QByteArray() : contenido.bytes;
}

ResultadoGuardado escribeAtomo(Nucleo& n, const QString& ruta) {
    // Must come before the write: it brings the flags in line with the boxes and marks, and the
    // writer only reads them.
    prepara_datos(n.estado);
    const ResultadoEscritura r = escribe_datos(n.estado, ruta, leyendaBaseDatos(n));
    if (!r.ok) {
        n.ui().avisa(r.error);
        return ResultadoGuardado::fallido;
    }
    // Taken after a successful write only, so that a failed save leaves the earlier text as the
    // one to compare with.
    n.estado.documentoAtomoGuardado = documentoAtomo(n);
    return ResultadoGuardado::escrito;
}

// Runs a command so that no exception leaves it.
template <typename F, typename R = std::invoke_result_t<F>>
R protegido(F&& f, R siFalla) noexcept {
    // Anything thrown becomes siFalla and is not reported. The result type cannot be void because
    // siFalla has that type, so commands without a result have their lambda return 0.
    try {
        return f();
    } catch (...) {
        return siFalla;
    }
}

}  // namespace

std::variant<DocumentoAtomo, ErrorDocumento> leeDocumentoAtomo(const QByteArray& bytes) {
    Analizador a(bytes);
    try {
        return analiza(a);
    } catch (const ErrorDocumento& error) {
        return error;
    }
}

std::optional<QString> pideArchivo(PuertoInterfaz& ui, const PeticionDialogo& p) {
    std::optional<QString> ruta = ui.dialogoArchivo(p);
    if (ruta && ruta->isEmpty()) return std::nullopt;
    // Only a name without a suffix is completed: "hierro" becomes "hierro.ato", while "hierro.txt"
    // and "hierro.2" stay as typed.
    if (ruta && p.tipo == TipoDialogo::guardar && !p.extension.isEmpty() && QFileInfo(*ruta).suffix().isEmpty())
        *ruta += QLatin1Char('.') + p.extension;
    return ruta;
}

ResultadoLectura leeDocumentoUsuario(const EstadoWorkbench& e, const QString& ruta, qint64 maximo) {
    LecturaDocumento leido = leeDocumento(ruta, maximo);
    const ComprobacionTexto& c = leido.comprobacion;
    if (c.defecto == DefectoTexto::ninguno) return leido.lectura;
    QString motivo;
    switch (c.defecto) {
        case DefectoTexto::binario: motivo = mensaje(e, 300).arg(c.linea); break;
        case DefectoTexto::lineaLarga: motivo = mensaje(e, 301).arg(c.linea).arg(kLineaMaximaDocumento); break;
        case DefectoTexto::demasiadoGrande: motivo = mensaje(e, 302).arg(maximo / (1024 * 1024)); break;
        case DefectoTexto::ninguno: break;
    }
    leido.lectura.error = mensaje(e, 161) + QLatin1Char('\n') + ruta + QLatin1Char('\n') + motivo;
    return leido.lectura;
}

void abrir_atomo(Nucleo& n) {
    protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            const auto ruta =
                dialogo(n, TipoDialogo::abrir, 200, {{201, "  (*.ato)|*.ato"}, {160, " (*.*)|*.*"}}, "ato");
            if (!ruta) return 0;
            const ResultadoLectura leido = leeDocumentoUsuario(n.estado, *ruta);
            if (!leido.ok) {
                n.ui().avisa(leido.error);
                return 0;
            }
            const auto documento = leeDocumentoAtomo(leido.bytes);
            if (const auto* error = std::get_if<ErrorDocumento>(&documento)) {
                // A problem with a reason of its own, such as the charge check's, shows it; the
                // others are described by their line and text.
                n.ui().avisa(
                    n.mensaje(161) + QLatin1Char('\n') + *ruta + QLatin1Char('\n') +
                    (error->motivo.isEmpty() ? fallo::lineaDocumento(error->linea, error->texto) : error->motivo));
                return 0;
            }
            aplicaDocumento(n, std::get<DocumentoAtomo>(documento), *ruta);
            // Taken once the window has applied every record and rebuilt what it defers.
            n.estado.documentoAtomoGuardado = documentoAtomo(n);
            return 0;
        },
        0);
}

bool atomoSinCambios(const Nucleo& n) {
    const QByteArray& guardado = n.estado.documentoAtomoGuardado;
    // An empty text stands both for nothing saved and for an atom that cannot be written. Without
    // the first test the two would compare equal and pass as unchanged.
    return !guardado.isEmpty() && documentoAtomo(n) == guardado;
}

ResultadoGuardado guardar_atomo(Nucleo& n) {
    if (n.estado.rutaDocumentoAtomo.isEmpty()) return guardar_atomo_como(n);
    return protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            return escribeAtomo(n, n.estado.rutaDocumentoAtomo);
        },
        ResultadoGuardado::fallido);
}

ResultadoGuardado guardar_atomo_como(Nucleo& n) {
    return protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            const auto ruta = dialogoGuardarAtomo(n);
            if (!ruta) return ResultadoGuardado::cancelado;
            const ResultadoGuardado r = escribeAtomo(n, *ruta);
            // The atom takes its new path and caption only once the file is written; a failed save
            // leaves it tied to the former document.
            if (r == ResultadoGuardado::escrito) {
                n.estado.rutaDocumentoAtomo = *ruta;
                n.atomo().ponCaption(*ruta);
            }
            return r;
        },
        ResultadoGuardado::fallido);
}

ResultadoGuardado guardar_resultados_como(Nucleo& n, VentanaResultados* ventana) {
    return protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            if (!ventana) return ResultadoGuardado::cancelado;
            const auto ruta =
                dialogo(n, TipoDialogo::guardar, 203, {{170, "  (*.res)|*.res"}, {204, "  (*.txt)|*.txt"}}, "res");
            if (!ruta) return ResultadoGuardado::cancelado;
            QString texto = ventana->texto();
            // Line ends are brought to LF before they become CR LF, so a mix of CR LF and lone CR
            // comes out uniform. Starting with the last step would turn each CR LF into CR CR LF.
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            texto += QStringLiteral("\r\n");
            const TextoCodificado codificado = codificaWindows1252(texto);
            const ResultadoEscritura r = guardaArchivoUsuario(*ruta, codificado.bytes, n.estado.carpetaPrograma);
            if (!r.ok) {
                n.ui().avisa(r.error);
                return ResultadoGuardado::fallido;
            }
            ventana->ponCaption(*ruta);
            // Replaced characters are a notice, not a failure: the file is written and the result
            // is still escrito.
            if (codificado.reemplazos > 0) n.ui().avisa(fallo::caracteresReemplazados(codificado.reemplazos, *ruta));
            return ResultadoGuardado::escrito;
        },
        ResultadoGuardado::fallido);
}

ResultadoGuardado guardar_resultados_como(Nucleo& n) {
    // With no results window active this passes null, which comes back as cancelled.
    return guardar_resultados_como(n, n.ui().hijaActiva().resultados);
}

void abrir_resultados(Nucleo& n) {
    protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            const auto ruta = dialogo(n, TipoDialogo::abrir, 205,
                                      {{170, "  (*.res)|*.res"}, {204, "  (*.txt)|*.txt"}, {160, " (*.*)|*.*"}}, "res");
            if (!ruta) return 0;
            const ResultadoLectura leido = leeDocumentoUsuario(n.estado, *ruta, kTamanoMaximoResultados);
            if (!leido.ok) {
                n.ui().avisa(leido.error);
                return 0;
            }
            VentanaResultados* w = n.puertos.resultados->creaVentanaResultados();
            w->ponCaption(*ruta);
            w->muestra();
            w->ponTexto(textoDeResultados(leido.bytes));
            return 0;
        },
        0);
}

void abrir_dibujo(Nucleo& n) {
    protegido(
        [&] {
            EstadoWorkbench& e = n.estado;
            VuelveACarpetaPrograma vuelve(e);
            const auto ruta =
                dialogo(n, TipoDialogo::abrir, 158, {{45, "  (*.dib)|*.dib"}, {160, " (*.*)|*.*"}}, "dib");
            if (!ruta) return 0;
            const ResultadoLectura leido = leeDocumentoUsuario(n.estado, *ruta);
            if (!leido.ok) {
                n.ui().avisa(leido.error);
                return 0;
            }
            // The title and the method code, plain or in quotes.
            const QList<QByteArray> lineas = parteLineas(leido.bytes);
            QString metodo;
            if (lineas.size() >= 2) {
                metodo = decodificaWindows1252(lineas[1]).trimmed();
                // The size test is for a lone quote, which both starts and ends the text without
                // being a pair.
                if (metodo.size() >= 2 && metodo.startsWith(QLatin1Char('"')) && metodo.endsWith(QLatin1Char('"')))
                    metodo = metodo.mid(1, metodo.size() - 2);
            }
            if (!metodoDeCodigo(metodo)) {
                n.ui().avisa(n.mensaje(161));
                return 0;
            }
            // The whole drawing is read before a range is asked for: one that cannot be
            // drawn gives its reason, and no range dialog.
            if (const auto error = n.puertos.dibujos->compruebaDibujo(*ruta, leido.bytes)) {
                n.ui().avisa(*error);
                return 0;
            }
            e.cancelado = true;
            if (!n.ui().MinMax(e)) return 0;
            e.archivodib = *ruta;
            VentanaDibujo* w = n.puertos.dibujos->creaVentanaDibujo(*ruta);
            if (!w) return 0;
            w->ponCaption(*ruta);
            w->muestra();
            w->Dibujar();
            return 0;
        },
        0);
}

void exportar_dibujo(Nucleo& n) {
    protegido(
        [&] {
            VuelveACarpetaPrograma vuelve(n.estado);
            // The window is fixed before the dialog opens, so the export takes the drawing that
            // was active when the command began.
            VentanaDibujo* w = n.ui().hijaActiva().dibujo;
            if (!w) return 0;
            const auto ruta = dialogo(n, TipoDialogo::guardar, 206, {{207, "  (*.bmp)|*.bmp"}}, "bmp");
            if (!ruta) return 0;
            if (const auto error = w->exportaImagen(*ruta)) n.ui().avisa(*error);
            return 0;
        },
        0);
}

}  // namespace quorvex
