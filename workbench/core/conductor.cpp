#include "conductor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "archivo_texto.h"
#include "datos_motor.h"
#include "metodos.h"
#include "nombres_intercambio.h"
#include "notas_motor.h"
#include "textos_core.h"
#include "textos_idioma.h"
#include "vigilancia.h"
#include "vocabulario.h"
#include "windows1252.h"

namespace quorvex {

namespace {

// What the run driver does for one task of the menus, read from the exchange table.
struct TareaMenu {
    const intercambio::FilaTarea& fila;
    bool atomoCompleto() const { return fila.alcance == intercambio::Alcance::atomoCompleto; }
    bool dibujo() const { return fila.dibujo.has_value(); }
    // The angular drawings: the driver writes the header itself, no engine runs.
    bool angular() const { return fila.dibujo && intercambio::es_angular(*fila.dibujo); }
};

// Puts panel 3 back as it was unless the run opened its window.
class Panel3 {
public:
    explicit Panel3(PuertoInterfaz& ui) : m_ui(ui), m_antes(ui.panel3()) {}
    ~Panel3() {
        if (!m_exito) m_ui.ponPanel3(m_antes);
    }
    Panel3(const Panel3&) = delete;
    Panel3& operator=(const Panel3&) = delete;
    void exito() { m_exito = true; }

private:
    PuertoInterfaz& m_ui;
    QString m_antes;
    bool m_exito = false;
};

QString entreComillas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// The five-line header of an angular drawing.
QByteArray cabeceraAngular(const DatosAtomo& a, intercambio::TipoDibujo tipo) {
    EscritorLineas w;
    w.linea(entreComillas(a.alcance));
    w.linea(entreComillas(a.metodo.texto()));
    w.linea(QString::number(intercambio::numero(tipo)));
    w.linea(QStringLiteral("0"));
    w.linea(entreComillas(a.unidades.texto()));
    return w.bytes();
}

// "Res" or "Dib" as the engine left it: its bytes, empty when missing; the error when it
// is there but cannot be read (not a regular file, too large).
ResultadoLectura dejado(const QString& ruta, qint64 maximo) {
    ResultadoLectura r = leeArchivo(ruta, maximo);
    if (!r.ok && !QFileInfo::exists(ruta)) return {true, {}, {}};
    return r;
}

bool muestraDibujoOk(Nucleo& n, Panel3& panel) {
    n.ui().ponPanel3(n.mensaje(193));
    if (!muestra_dibujo(n)) return false;
    panel.exito();
    return true;
}

void ejecutaAngular(Nucleo& n, const TareaMenu& t, Panel3& panel) {
    EstadoWorkbench& e = n.estado;
    const TurnoCorrida turno;
    if (!turno.tomado()) return;
    // "Dib" is shared with the runs of other processes until the window has read it.
    std::optional<CerrojoCarpeta> cerrojo;
    Vigilancia vigilancia(n.puertos.progreso, [&n](int clave) { return n.mensaje(clave); });
    if (const auto problema = tomaCarpeta(n, cerrojo, {}, &vigilancia)) {
        vigilancia.cierra();
        if (!vigilancia.cancelada()) return n.ui().avisa(*problema);
        n.ui().ponPanel3(n.mensaje(370));
        return panel.exito();
    }
    MenusInvertidos menus(e);
    const ResultadoEscritura r =
        reemplazaArchivo(rutaIntercambio(e, intercambio::kDib), cabeceraAngular(e.atomoActual, *t.fila.dibujo));
    if (!r.ok) return n.ui().avisa(r.error);
    muestraDibujoOk(n, panel);
}

void ejecutaMotor(Nucleo& n, const TareaMenu& t, Panel3& panel) {
    EstadoWorkbench& e = n.estado;
    if (llevaBanderasEspin(metodoDe(e.atomoActual.metodo, e.antisimetrizadoPSO))) {
        if (const auto problema = compruebaEntradaMotor(e)) return n.ui().avisa(*problema);
    }
    const EntradaMotor motor = n.tablaMotores.para(e);
    // Never show a previous run's files as this run's results.
    const QString rutaRes = rutaIntercambio(e, intercambio::kRes);
    const QString rutaDib = rutaIntercambio(e, intercambio::kDib);
    PasoMotor paso(n);
    const QStringList salidas = t.dibujo() ? QStringList{rutaRes, rutaDib} : QStringList{rutaRes};
    // Once the engine has been called, a run that opens no window says how it ended in the
    // status bar, before any message, so that the previous run's text does not stay there.
    const auto sinVentana = [&n, &panel](int clave, const std::optional<QString>& problema) {
        n.ui().ponPanel3(n.mensaje(clave));
        panel.exito();
        if (problema) n.ui().avisa(*problema);
    };
    if (const auto problema = paso.corre(motor, VarianteDatos::normal, salidas)) {
        // A problem found before the engine was called leaves the panel as it was.
        const auto fin = paso.mensajeFin();
        if (!fin) return n.ui().avisa(*problema);
        // A cancel is no failure to report.
        return sinVentana(*fin, paso.cancelado() ? std::nullopt : problema);
    }

    const ResultadoLectura leidoRes = dejado(rutaRes, kTamanoMaximoResultados);
    if (!leidoRes.ok) return sinVentana(303, leidoRes.error);
    const QByteArray& res = leidoRes.bytes;
    // An SCF stopped at its iteration limit is said in the status bar, not only in the report;
    // a run is failed only by a note that says so, wherever it stands.
    const LecturaNotas notas = leeNotas(res, e);
    const bool sinConverger = notas.sinConverger;
    if (t.dibujo()) {
        const ResultadoLectura dib = dejado(rutaDib, kTamanoMaximoDocumento);
        if (!dib.ok) return sinVentana(303, dib.error);
        if (!dib.bytes.isEmpty()) {
            if (muestraDibujoOk(n, panel) && sinConverger) n.ui().ponPanel3(n.mensaje(241));
            return;
        }
    }
    // An engine that could not write its files (a full disk) leaves no "Res": the engines
    // write it under another name and give it its own only when every write succeeded.
    if (res.isEmpty()) {
        return sinVentana(303,
                          fallo::resultadosNoEscritos(QDir::toNativeSeparators(QFileInfo(rutaRes).absolutePath())));
    }
    // A drawing task whose engine wrote only "Res" shows the engine's note, not a drawing.
    const bool fallida = notas.fallida;
    if (fallida || !t.dibujo()) n.ui().ponPanel3(n.mensaje(fallida ? 303 : sinConverger ? 240 : 192));
    muestra_resultados(n, textoDeResultados(res));
    if (fallida || !t.dibujo()) panel.exito();
}

}  // namespace

MenusInvertidos::MenusInvertidos(EstadoWorkbench& e) : m_estado(e) { cambia_menus(m_estado); }

MenusInvertidos::~MenusInvertidos() { cambia_menus(m_estado); }

std::optional<QString> tomaCarpeta(Nucleo& n, std::optional<CerrojoCarpeta>& cerrojo, CerrojoCarpeta::Esperas esperas,
                                   Vigilancia* vigilancia) {
    cerrojo.emplace(n.estado.carpetaPrograma);
    std::optional<QString> antes;
    CerrojoCarpeta::Pausa pausa;
    if (vigilancia) {
        pausa = [&n, &cerrojo, vigilancia](std::chrono::milliseconds pausa) {
            const auto& titular = cerrojo->titular();
            vigilancia->ponActividad(
                titular ? textos::rellena(n.mensaje(373), {QString::number(titular->proceso), titular->maquina})
                        : n.mensaje(272));
            return vigilancia->pausa(pausa);
        };
    }
    // A wait is part of the run: the four menus are off for it, as they are for the run.
    std::optional<MenusInvertidos> menus;
    const auto problema = cerrojo->toma(
        [&] {
            antes = n.ui().panel3();
            n.ui().ponPanel3(n.mensaje(272));
            menus.emplace(n.estado);
        },
        esperas, pausa);
    menus.reset();
    if (antes) n.ui().ponPanel3(*antes);
    if (problema) {
        cerrojo.reset();
        return problema;
    }
    limpiaTemporales(n.estado);
    return std::nullopt;
}

void limpiaTemporales(const EstadoWorkbench& estado) {
    // The workbench writes "<name>.<random base-36 number>", the engines "<name>.tmp".
    static const QRegularExpression temporal(QStringLiteral("^(Dat|Res|Dib|COF)\\.(tmp|[0-9a-z]{8,13})$"));
    const QDir carpeta(estado.carpetaPrograma);
    for (const QString& nombre : carpeta.entryList(
             {QStringLiteral("Dat.*"), QStringLiteral("Res.*"), QStringLiteral("Dib.*"), QStringLiteral("COF.*")},
             QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (temporal.match(nombre).hasMatch()) QFile::remove(carpeta.filePath(nombre));
    }
}

PasoMotor::PasoMotor(Nucleo& n)
    : m_n(n),
      m_vigilancia(std::make_unique<Vigilancia>(n.puertos.progreso, [&n](int clave) { return n.mensaje(clave); })) {}

PasoMotor::~PasoMotor() = default;

bool PasoMotor::cancelado() const { return m_vigilancia->cancelada(); }

std::optional<int> PasoMotor::mensajeFin() const {
    if (cancelado()) return 370;
    if (m_motorFallido) return 303;
    return std::nullopt;
}

std::optional<QString> PasoMotor::corre(const EntradaMotor& motor, VarianteDatos variante, const QStringList& salidas) {
    EstadoWorkbench& e = m_n.estado;
    // A second run would wait for the folder this process holds, under the first run's
    // wait: it is refused before it touches anything.
    if (!m_turno) {
        m_turno.emplace();
        if (!m_turno->tomado()) {
            m_turno.reset();
            return m_n.mensaje(371);
        }
    }
    prepara_datos(e, variante);
    const ContenidoDatos contenido = contenido_datos(e, leyendaBaseDatos(m_n, variante), variante);
    if (contenido.error) return contenido.error;
    // A step that ends without results gives the folder and the menus back at once, so
    // that neither stays taken while the user reads why.
    const auto sinResultados = [this](QString problema) {
        m_vigilancia->cierra();
        m_menus.reset();
        m_cerrojo.reset();
        return problema;
    };
    if (const auto problema = tomaCarpeta(m_n, m_cerrojo, esperas, m_vigilancia.get())) return sinResultados(*problema);
    const ResultadoEscritura dat = reemplazaArchivo(rutaIntercambio(e, intercambio::kDat), contenido.bytes);
    if (!dat.ok) return sinResultados(dat.error);
    m_menus.emplace(e);
    for (const QString& ruta : salidas) {
        const ResultadoEscritura vacio = reemplazaArchivo(ruta, QByteArray());
        if (!vacio.ok) return sinResultados(vacio.error);
    }
    const FinMotor fin =
        m_n.puertos.motores->corre(motor.biblioteca, motor.puntoEntrada, e.carpetaPrograma, *m_vigilancia);
    // The run is over: its dialog does not stay over the results or the message.
    m_vigilancia->cierra();
    if (fin.como == FinMotor::Como::terminado) return std::nullopt;
    m_motorFallido = true;
    // Whatever the engine had half-written is no result: its outputs are emptied again.
    limpiaTemporales(e);
    for (const QString& ruta : salidas) reemplazaArchivo(ruta, QByteArray());
    return sinResultados(fin.como == FinMotor::Como::cancelado ? m_n.mensaje(370) : fin.texto);
}

void cambia_menus(EstadoWorkbench& estado) {
    for (MenuPrincipal m :
         {MenuPrincipal::mnuArchivo, MenuPrincipal::mnuEdicion, MenuPrincipal::mnuDibujo, MenuPrincipal::mnuTarea})
        estado.menus.ponHabilitado(m, !estado.menus.habilitado(m));
}

QString textoDeResultados(QByteArrayView bytes) {
    QString texto = decodificaWindows1252(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

void muestra_resultados(Nucleo& n, const QString& texto) {
    EstadoWorkbench& e = n.estado;
    VentanaResultados* w = n.puertos.resultados->creaVentanaResultados();
    ++e.numResultados;
    w->ponCaption(quitaAcelerador(n.mensaje(170)) + QLatin1Char(' ') + QString::number(e.numResultados));
    w->muestra();
    w->ponTexto(texto);
}

bool muestra_dibujo(Nucleo& n) {
    EstadoWorkbench& e = n.estado;
    e.archivodib = QString::fromLatin1(intercambio::kDib);
    VentanaDibujo* w = n.puertos.dibujos->creaVentanaDibujo(e.archivodib);
    if (!w) return false;
    ++e.numDibujos;
    w->ponCaption(quitaAcelerador(n.mensaje(3)) + QLatin1Char(' ') + QString::number(e.numDibujos));
    w->muestra();
    w->Dibujar();
    return true;
}

void ejecuta_tarea(Nucleo& n, intercambio::Tarea tarea) noexcept {
    try {
        const TareaMenu t{intercambio::fila_tarea(tarea)};
        if (!t.fila.menu || TurnoCorrida::ocupado()) return;
        EstadoWorkbench& e = n.estado;
        CursorOcupado cursor(n.ui());
        Panel3 panel(n.ui());
        e.atomoActual.tarea = QString::fromLatin1(t.fila.texto);
        if (t.atomoCompleto()) e.atomoActual.alcance = QString::fromLatin1(intercambio::kAtomoCompleto);
        n.ui().ponPanel3(n.mensaje(t.dibujo() ? 191 : 190));
        if (t.angular())
            ejecutaAngular(n, t, panel);
        else
            ejecutaMotor(n, t, panel);
    } catch (...) {
        // Nothing may leave a menu command; the guards have restored pointer, menus and panel.
    }
}

}  // namespace quorvex
