/*
 * Stands in for the user, the windows and the engine loader around the core: calls are recorded
 * and the answers come from fields the test fills beforehand. The atom window fake goes further
 * and passes box changes to the core's own rules, so the shared state changes as a result.
 * EntornoNucleo ties the fakes, one state and the core together over a temporary folder.
 */
#include "fakes_nucleo.h"

#include <QDir>
#include <QFile>

#include "archivo_texto.h"
#include "arranque.h"
#include "configuracion.h"
#include "idiomas.h"
#include "reglas_atomo.h"

namespace quorvex::prueba {

std::optional<QString> UiFalsa::dialogoArchivo(const PeticionDialogo& p) {
    peticiones.push_back(p);
    // An empty queue and a queued nullopt both cancel, but only the latter uses up an entry. The
    // answer is copied out before pop_front destroys it.
    if (respuestasDialogo.empty()) return std::nullopt;
    const bool elegido = respuestasDialogo.front().has_value();
    const QString ruta = respuestasDialogo.front().value_or(QString());
    respuestasDialogo.pop_front();
    if (!elegido) return std::nullopt;
    return ruta;
}

std::optional<IntervaloDibujo> UiFalsa::MinMax(EstadoWorkbench& estado) {
    ++llamadasMinMax;
    canceladoAlEntrarMinMax = estado.cancelado;
    // Cancelling returns before the state is touched, so estado.cancelado keeps the value it had
    // on entry.
    if (!aceptaMinMax) return std::nullopt;
    estado.rmaximo = rmaximo;
    estado.rminimo = rminimo;
    estado.cancelado = false;
    return IntervaloDibujo{rminimo, rmaximo};
}

VentanaDibujo* FabricaDibujosFalsa::creaVentanaDibujo(const QString& archivo) {
    // A bare name is the program folder's, as the drawing window takes it.
    const ResultadoLectura leido = leeArchivo(QDir(m_estado.carpetaPrograma).filePath(archivo));
    if (rechaza || !leido.ok) {
        ++rechazos;
        return nullptr;
    }
    auto w = std::make_unique<VentanaDibujoFalsa>();
    w->archivoLeido = archivo;
    w->bytesLeidos = leido.bytes;
    ventanas.push_back(std::move(w));
    // The factory keeps ownership; the pointer stays valid as the vector grows because each window
    // has its own allocation.
    return ventanas.back().get();
}

std::optional<QString> FabricaDibujosFalsa::compruebaDibujo(const QString& archivo, const QByteArray&) {
    comprobados.append(archivo);
    return invalido;
}

void VentanaAtomoFalsa::abre() {
    abierta = true;
    ++aperturas;
    opcionMetodo = 1;
    llamadas.append(QStringLiteral("abre"));
    cargaAtomo(m_n);
    CajasAtomo& c = m_n.estado.cajas;
    c.ponCajaZ(QStringLiteral("1"));
    // Hydrogen's texts are stored directly, without going through txtConfig_Change, so the
    // occupation handler does not run here.
    for (int i = 1; i <= kSubcapas; ++i) c.ponCaja(i, i == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

void VentanaAtomoFalsa::eligeMetodo(int opcion) {
    llamadas.append(QStringLiteral("metodo %1").arg(opcion));
    opcionMetodo = opcion;
    // Each box's present text goes through the change handler before the method is applied.
    for (int i = 1; i <= kSubcapas; ++i) txtConfig_Change(i);
    aplica_metodo(m_n.estado, opcion);
}

void VentanaAtomoFalsa::eligeUnidad(int opcion) {
    llamadas.append(QStringLiteral("unidad %1").arg(opcion));
    // Any other option, such as 0, is logged but leaves the units as they were.
    if (opcion == 1) m_n.estado.atomoActual.unidades = "Bohr";
    if (opcion == 2) m_n.estado.atomoActual.unidades = "Angs";
}

void VentanaAtomoFalsa::ponCajaZ(const QString& texto) { cambiaCajaZ(m_n, texto); }

void VentanaAtomoFalsa::ponCaja(int subcapa, const QString& texto) {
    // Store first: txtConfig_Change reads the text back from the state.
    m_n.estado.cajas.ponCaja(subcapa, texto);
    txtConfig_Change(subcapa);
}

void VentanaAtomoFalsa::ponEtiquetaCarga(const QString& texto) { m_n.estado.cajas.ponEtiquetaCarga(texto); }

void VentanaAtomoFalsa::txtConfig_Change(int subcapa) {
    cambiaCajaOcupacion(m_n, subcapa, m_n.estado.cajas.caja(subcapa));
}

// The qualified name reaches the free function; unqualified lookup would stop at this one-argument
// member.
void VentanaAtomoFalsa::chequea_conf(int orbit) { quorvex::chequea_conf(m_n, orbit); }

CargadorMotores::Resultado ResolutorFalso::resuelve(const QString& biblioteca, const QString& puntoEntrada) {
    pedidos.append(biblioteca + QLatin1Char('/') + puntoEntrada);
    CargadorMotores::Resultado r;
    // Both names must match a registered pair; otherwise the result carries only the error text.
    const auto it = motores.find({biblioteca, puntoEntrada});
    if (it != motores.end()) {
        r.funcion = it->second;
        return r;
    }
    r.error = QStringLiteral("No se encuentra %1 en lib%2.so").arg(puntoEntrada, biblioteca);
    return r;
}

EntornoNucleo::EntornoNucleo()
    : nucleo(estado, PuertosNucleo{&ui, &resultados, &dibujos, &atomo, &principal, &motores, &ayuda}, bases) {
    // Members are built in declaration order, nucleo before atomo, which holds a reference to it.
    // By this point atomo exists and its port can be set.
    nucleo.puertos.atomo = &atomo;
    estado.carpetaPrograma = m_carpeta.path();
    estado.rutaIdioma = m_carpeta.filePath(QStringLiteral("idioma.lng"));
    QFile::copy(QStringLiteral(QUORVEX_FIXTURES_DIR "/core/idioma.lng"), estado.rutaIdioma);
    // QFile::copy carries over the source's permissions, so a read-only fixture would otherwise
    // give a read-only copy.
    QFile::setPermissions(estado.rutaIdioma, QFile::ReadOwner | QFile::WriteOwner);
    estado.idiomaActual = QStringLiteral("Español");
}

}  // namespace quorvex::prueba
