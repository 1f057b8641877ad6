#pragma once

#include <optional>

#include <QString>

namespace quorvex {

struct CarpetaPrograma {
    bool ok = false;
    QString carpeta;  // absolute, clean path
    QString error;    // names the folder that does not exist
};

// The program folder: the value of QUORVEX_HOME when it is set and not empty (made
// absolute against the start-up directory, and it must exist), else the folder of the
// executable.
CarpetaPrograma resuelveCarpetaPrograma(const std::optional<QString>& valorVariable, const QString& directorioInicio,
                                        const QString& carpetaEjecutable);

// The same, reading QUORVEX_HOME from the environment.
CarpetaPrograma carpetaProgramaDelEntorno(const QString& directorioInicio, const QString& carpetaEjecutable);

}  // namespace quorvex
