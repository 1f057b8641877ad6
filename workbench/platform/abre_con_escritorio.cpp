#include "abre_con_escritorio.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace quorvex {

bool abreConEscritorio(const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }

void abreEnNavegador(const QUrl& direccion, std::function<void()> sinNavegador) {
    const auto falla = [sinNavegador] {
        if (sinNavegador) sinNavegador();
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The toolkit starts xdg-open and counts that as success, though xdg-open then fails
    // when it finds no browser; run it here and watch how it ends.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        // Not parented: it lives as long as xdg-open does (while the browser it starts runs,
        // at times), and closing the help window must not end it.
        auto* proceso = new QProcess;
        proceso->setProgram(xdgOpen);
        proceso->setArguments({direccion.toString(QUrl::FullyEncoded)});
        proceso->setStandardInputFile(QProcess::nullDevice());
        proceso->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(proceso, &QProcess::errorOccurred, proceso, [proceso, falla](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart) return;
            falla();
            proceso->deleteLater();
        });
        QObject::connect(proceso, &QProcess::finished, proceso,
                         [proceso, falla](int codigo, QProcess::ExitStatus estado) {
                             if (estado != QProcess::NormalExit || codigo != 0) falla();
                             proceso->deleteLater();
                         });
        proceso->start();
        return;
    }
#endif
    // The toolkit's own search for a browser; a refusal is said from the event loop too.
    if (!QDesktopServices::openUrl(direccion)) QTimer::singleShot(0, falla);
}

}  // namespace quorvex
