#include "nucleo.h"

#include <QCoreApplication>
#include <QDir>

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

}  // namespace quorvex
