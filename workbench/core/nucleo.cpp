#include "nucleo.h"

#include <QCoreApplication>
#include <QDir>

#include "configuracion.h"
#include "idiomas.h"
#include "nombres_intercambio.h"

namespace quorvex {

TablaMotores TablaMotores::estandar() {
    auto motor = [](const char* nombre) {
        return EntradaMotor{QString::fromLatin1(nombre), QString::fromLatin1(nombre)};
    };
    return {motor(intercambio::kTovin), motor(intercambio::kKavro), motor(intercambio::kMorvik),
            motor(intercambio::kZelvar), motor(intercambio::kUHF)};
}

const EntradaMotor& TablaMotores::para(const EstadoWorkbench& estado) const {
    const FixedText<3>& m = estado.atomoActual.metodo;
    if (m == "STO") return sto;
    if (m == "PSO") return estado.antisimetrizadoPSO ? psoAntisimetrizado : psoSimple;
    if (m == "UHF") return uhf;
    return ind;
}

QStringList ResolutorCargador::carpetasPorDefecto(const QString& carpetaPrograma) {
    return {carpetaPrograma, QCoreApplication::applicationDirPath()};
}

QString Nucleo::mensaje(int numero) const { return quorvex::mensaje(estado, numero); }

VuelveACarpetaPrograma::~VuelveACarpetaPrograma() {
    if (!m_carpeta.isEmpty()) QDir::setCurrent(m_carpeta);
}

QString rutaIntercambio(const EstadoWorkbench& estado, const char* nombre) {
    return estado.carpetaPrograma + QLatin1Char('/') + QString::fromLatin1(nombre);
}

void BasisRebuildService::rebuild(const FixedText<3>& metodo) {
    if (suspendido()) return;
    EstadoWorkbench& e = m_estado;
    if (metodo == "UHF" && e.basepredUHF && e.tipobaseUHF >= 1 && e.tipobaseUHF <= 3)
        m_puerto->construyeBase(e.tipobaseUHF, e.nfbUHF, e.fbUHF);
    else if (metodo == "PSO" && e.basepredPSO && e.tipobasePSO >= 1 && e.tipobasePSO <= 3)
        m_puerto->construyeBase(e.tipobasePSO, e.nfbPSO, e.fbPSO);
}

void aplica_metodo(EstadoWorkbench& e, int opcion) {
    const bool producto = opcion == 3 || opcion == 4;
    const bool analitico = opcion <= 2;
    e.atomoActual.metodo = opcion == 1 ? "IND" : opcion == 2 ? "STO" : producto ? "PSO" : "UHF";
    if (producto) {
        e.antisimetrizadoPSO = opcion == 4;
        e.basepredPSO = true;
        e.nfbmodPSO = 0;
    }
    if (opcion == 5) {
        e.basepredUHF = true;
        e.nfbmodUHF = 0;
    }
    e.menus.ponResultadosVisible(!analitico);
    if (!analitico) e.menus.ponScfVisible(opcion == 5);
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, analitico);
}

void chequea_conf(Nucleo& n, int orbit) {
    EstadoWorkbench& e = n.estado;
    DatosAtomo& a = e.atomoActual;
    if (e.cajas.cajaZ().isEmpty()) return;
    a.cargaNuclear = static_cast<std::int16_t>(valorCaja(e.cajas.cajaZ()).value_or(0));
    calcula_carga(e);
    a.cargaNeta = static_cast<std::int16_t>(e.cajas.etiquetaCarga().toInt());
    const int desde = orbit == 0 ? 1 : orbit;
    const int hasta = orbit == 0 ? kSubcapas : orbit;
    for (int k = desde; k <= hasta; ++k) {
        if (const auto v = valorCaja(e.cajas.caja(k))) a.ocupacion[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(*v);
    }

    if (a.metodo == "UHF") {
        if (e.basepredUHF)
            n.reconstruccion.rebuild(a.metodo);
        else
            e.tipobaseUHF = 4;
        e.nfbmodUHF = 0;
        e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    } else if (a.metodo == "PSO") {
        if (e.basepredPSO) {
            n.reconstruccion.rebuild(a.metodo);
        } else {
            e.tipobasePSO = 4;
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
            if (beta > 0) a.coefBeta.recrea(beta, 1);
        }
        e.nfbmodPSO = 0;
        e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    }
}

}  // namespace quorvex
