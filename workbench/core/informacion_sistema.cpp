/*
 * Looks for a system-information program by trying a fixed list of executable names. The order of
 * names outranks that of folders: an earlier name wins even when found in a later folder.
 */
#include "informacion_sistema.h"

#include <QStandardPaths>

namespace quorvex {

QStringList herramientasInformacionSistema() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("xfce4-taskmanager")};
}

std::optional<QString> buscaInformacionSistema(const QStringList& carpetas) {
    for (const QString& nombre : herramientasInformacionSistema()) {
        const QString ruta = QStandardPaths::findExecutable(nombre, carpetas);
        if (!ruta.isEmpty()) return ruta;
    }
    return std::nullopt;
}

}  // namespace quorvex
