/*
 * Applies the atom window's method and configuration choices to the shared state and finds the
 * engine that runs the current method. Both paths take what a method needs from the method table:
 * aplica_metodo sets the code, the basis flags and the menus, and chequea_conf then copies the box
 * texts into the atom and refreshes the basis list. The rebuilding itself goes through
 * ServicioReconstruccion to the basis port.
 */
#include "nucleo.h"

#include <QCoreApplication>
#include <QDir>

#include "configuracion.h"
#include "idiomas.h"
#include "vocabulario.h"

namespace quorvex {

TablaMotores TablaMotores::estandar() {
    TablaMotores t;
    for (const Metodo& m : metodos()) {
        // Entry 0 stays empty, as options start at 1.
        if (m.opcion == 0 || !m.motor) continue;
        const QString nombre = QString::fromLatin1(m.motor);
        t.m_motores[static_cast<std::size_t>(m.opcion)] = {nombre, nombre};
    }
    return t;
}

const EntradaMotor& TablaMotores::para(const EstadoWorkbench& estado) const {
    // metodoDe does not return a row with option 0, so the index is in 1..5. The flag tells
    // options 3 and 4 apart, which share a code.
    return m_motores[static_cast<std::size_t>(metodoDe(estado.atomoActual.metodo, estado.antisimetrizadoPSO).opcion)];
}

QStringList carpetasMotores(const QString& carpetaPrograma) {
    return {carpetaPrograma, QCoreApplication::applicationDirPath()};
}

QString Nucleo::mensaje(int numero) const { return quorvex::mensaje(estado, numero); }

// Uses the folder name held since construction; an empty one leaves the current directory alone.
VuelveACarpetaPrograma::~VuelveACarpetaPrograma() {
    if (!m_carpeta.isEmpty()) QDir::setCurrent(m_carpeta);
}

QString leyendaBaseDatos(const Nucleo& n, VarianteDatos variante) {
    const std::optional<int> clave = claveLeyendaBase(n.estado, variante);
    return clave ? n.mensaje(*clave) : QString();
}

QString rutaIntercambio(const EstadoWorkbench& estado, const char* nombre) {
    return estado.carpetaPrograma + QLatin1Char('/') + QString::fromLatin1(nombre);
}

void ServicioReconstruccion::reconstruye(const FixedText<3>& metodo) {
    if (suspendido()) return;
    EstadoWorkbench& e = m_estado;
    // The flag can be false here because both orbital-product rows have the same input body.
    const CuerpoDatos datos = metodoDe(metodo, false).datos;
    if (datos == CuerpoDatos::ocupaciones) return;
    BaseMetodo& b = e.base(datos);
    if (b.basepred && intercambio::es_predefinida(b.tipobase)) m_puerto->construyeBase(b.tipobase, b.nfb, b.fb);
}

void aplica_metodo(EstadoWorkbench& e, int opcion) {
    const Metodo* m = metodoDeOpcion(opcion);
    if (!m) return;
    const bool analitico = esAnalitico(*m);
    const bool hartreeFock = m->datos == CuerpoDatos::hartreeFock;
    e.atomoActual.metodo = m->codigo;
    // Set only for the orbital product, so choosing another method keeps the last value.
    if (m->datos == CuerpoDatos::productoOrbitales) e.antisimetrizadoPSO = m->antisimetrizado;
    if (!analitico) {
        e.base(m->datos).basepred = true;
        e.base(m->datos).nfbmod = 0;
    }
    e.menus.ponResultadosVisible(!analitico);
    if (!analitico) e.menus.ponScfVisible(hartreeFock);
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, analitico);
}

// The boxes are copied before the basis is touched, since the electron distribution below works on
// the same state. An orbit of 0 covers subshells 1 to kSubcapas.
void chequea_conf(Nucleo& n, int orbit) {
    EstadoWorkbench& e = n.estado;
    DatosAtomo& a = e.atomoActual;
    if (e.cajas.cajaZ().isEmpty()) return;
    a.cargaNuclear = static_cast<std::int16_t>(valorCaja(e.cajas.cajaZ()).value_or(0));
    calcula_carga(e);
    // Read only after calcula_carga, so that a label text it changes is the one stored. A text
    // that is no integer gives 0.
    a.cargaNeta = static_cast<std::int16_t>(e.cajas.etiquetaCarga().toInt());
    const int desde = orbit == 0 ? 1 : orbit;
    const int hasta = orbit == 0 ? kSubcapas : orbit;
    for (int k = desde; k <= hasta; ++k) {
        if (const auto v = valorCaja(e.cajas.caja(k)))
            a.ocupacion[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(*v);
    }

    const CuerpoDatos datos = metodoDe(a.metodo, false).datos;
    if (datos == CuerpoDatos::ocupaciones) return;
    BaseMetodo& b = e.base(datos);
    if (b.basepred) {
        n.reconstruccion.reconstruye(a.metodo);
    } else {
        b.tipobase = intercambio::codigo(intercambio::TipoBase::usuario);
        if (datos == CuerpoDatos::productoOrbitales) {
            // Must run before the count, which reads the alpha and beta occupations; only entries
            // equal to 1 count.
            distribuye_electrones(e);
            int alfa = 0;
            int beta = 0;
            for (int s = 1; s <= kOrbitales; ++s) {
                alfa += a.ocupacionAlfa[static_cast<std::size_t>(s)] == 1 ? 1 : 0;
                beta += a.ocupacionBeta[static_cast<std::size_t>(s)] == 1 ? 1 : 0;
            }
            e.nElecAlfa = static_cast<std::int16_t>(alfa);
            e.nElecBeta = static_cast<std::int16_t>(beta);
            // An edited orbital-product basis starts from one zero column per orbital.
            a.coefAlfa.recrea(alfa, 1);
            // Without beta electrons the beta matrix is left as it was.
            if (beta > 0) a.coefBeta.recrea(beta, 1);
        }
    }
    b.nfbmod = 0;
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
}

}  // namespace quorvex
