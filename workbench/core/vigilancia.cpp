#include "vigilancia.h"

#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "puertos.h"
#include "textos_idioma.h"

namespace quorvex {

Vigilancia::Vigilancia(PuertoProgreso* puerto, std::function<QString(int)> mensaje)
    : m_puerto(puerto), m_mensaje(std::move(mensaje)), m_anterior(s_enCurso) {
    m_reloj.start();
    s_enCurso = this;
}

Vigilancia::~Vigilancia() {
    cierra();
    s_enCurso = m_anterior;
}

void Vigilancia::cierra() {
    m_dialogo.reset();
    m_bloqueo.reset();
}

void Vigilancia::cancela() {
    m_cancelada = true;
    despierta();
}

void Vigilancia::ponActividad(const QString& texto, std::optional<double> techoSegundos) {
    m_actividad = texto;
    m_techo = techoSegundos;
    if (m_dialogo) actualiza();
}

void Vigilancia::actualiza() {
    QStringList lineas{m_actividad, textos::rellena(m_mensaje(374), {QString::number(m_reloj.elapsed() / 1000)})};
    if (m_techo) lineas.append(textos::rellena(m_mensaje(375), {QString::number(*m_techo / 60.0)}));
    m_dialogo->ponLineas(lineas);
}

bool Vigilancia::pausa(std::chrono::milliseconds pausa) {
    if (m_cancelada) return false;
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(pausa);
        return true;
    }
    // Nothing may start another run or change what this one reads: a click or a key on the
    // windows goes nowhere, neither now nor once the run is over (two quick clicks are one
    // run). Input made before the run began was handled before it.
    if (!m_bloqueoPedido && m_puerto) {
        m_bloqueoPedido = true;
        m_bloqueo = m_puerto->bloqueaEntrada();
    }
    if (!m_dialogo && m_puerto && m_reloj.elapsed() >= kDemora.count()) {
        m_dialogo = m_puerto->abreProgreso(m_mensaje(371), m_mensaje(154));
        if (m_dialogo) actualiza();
    }
    QEventLoop bucle;
    m_bucle = &bucle;
    QTimer::singleShot(pausa, &bucle, &QEventLoop::quit);
    // Without a window to drop it, input waits for the run's end.
    bucle.exec(m_dialogo || m_bloqueo ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_bucle = nullptr;
    if (m_dialogo) {
        if (m_dialogo->cancelado())
            m_cancelada = true;
        else
            actualiza();
    }
    return !m_cancelada;
}

void Vigilancia::despierta() {
    if (m_bucle) m_bucle->quit();
}

}  // namespace quorvex
