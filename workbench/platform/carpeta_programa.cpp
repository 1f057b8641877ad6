#include "carpeta_programa.h"

#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QtGlobal>

#include "fallos_plataforma.h"
#include "textos_idioma.h"

namespace quorvex {

CarpetaPrograma resuelveCarpetaPrograma(const std::optional<QString>& valorVariable, const QString& directorioInicio,
                                        const QString& carpetaEjecutable) {
    CarpetaPrograma r;
    if (!valorVariable || valorVariable->isEmpty()) {
        r.ok = true;
        r.carpeta = QDir::cleanPath(QDir(carpetaEjecutable).absolutePath());
        return r;
    }
    const QString carpeta = QDir::cleanPath(QDir(directorioInicio).absoluteFilePath(*valorVariable));
    if (!QFileInfo(carpeta).isDir()) {
        r.error = fallo::carpetaProgramaInexistente(carpeta);
        return r;
    }
    r.ok = true;
    r.carpeta = carpeta;
    return r;
}

CarpetaPrograma carpetaProgramaDelEntorno(const QString& directorioInicio, const QString& carpetaEjecutable) {
    std::optional<QString> valor;
    if (qEnvironmentVariableIsSet("QUORVEX_HOME")) valor = qEnvironmentVariable("QUORVEX_HOME");
    return resuelveCarpetaPrograma(valor, directorioInicio, carpetaEjecutable);
}

CerrojoCarpeta::CerrojoCarpeta(const QString& carpeta)
    : m_carpeta(carpeta),
      m_cerrojo(std::make_unique<QLockFile>(carpeta + QLatin1Char('/') + QString::fromLatin1(kCerrojoCalculo))) {
    // A run may last long: only a holder that no longer runs makes a lock stale.
    m_cerrojo->setStaleLockTime(0);
}

CerrojoCarpeta::~CerrojoCarpeta() = default;  // QLockFile removes its file if it holds it

std::optional<QString> CerrojoCarpeta::toma(const std::function<void()>& alEsperar, Esperas esperas) {
    using namespace std::chrono;
    const QDeadlineTimer aviso(esperas.aviso);
    const QDeadlineTimer limite(esperas.limite);
    bool avisado = false;
    // Short, uneven pauses: a run of the cheap engines takes a few milliseconds, and
    // waiting processes should not wake in step.
    for (;;) {
        if (m_cerrojo->tryLock(0)) return std::nullopt;
        if (m_cerrojo->error() != QLockFile::LockFailedError) {
            const QString ruta = m_carpeta + QLatin1Char('/') + QString::fromLatin1(kCerrojoCalculo);
            return textos::texto(274, {QDir::toNativeSeparators(ruta)});
        }
        if (!avisado && aviso.hasExpired()) {
            avisado = true;
            if (alEsperar) alEsperar();
        }
        if (limite.hasExpired()) {
            const QString ruta = m_carpeta + QLatin1Char('/') + QString::fromLatin1(kCerrojoCalculo);
            return textos::texto(
                273, {QDir::toNativeSeparators(m_carpeta),
                      QString::number(duration_cast<seconds>(esperas.limite).count()), QDir::toNativeSeparators(ruta)});
        }
        std::this_thread::sleep_for(microseconds(200 + QRandomGenerator::global()->bounded(1800)));
    }
}

}  // namespace quorvex
