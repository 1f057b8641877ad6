#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The system-information tool the about box starts. This desktop has no registry naming
// one, so the tool is looked for by name on the program search path.
namespace quorvex {

// The names tried, in order.
QStringList herramientasInformacionSistema();

// The full path of the first tool found in `carpetas` (the PATH when empty), or nothing.
std::optional<QString> buscaInformacionSistema(const QStringList& carpetas = {});

}  // namespace quorvex
