#include "abre_con_escritorio.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvex {

bool abreConEscritorio(const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }

}  // namespace quorvex
