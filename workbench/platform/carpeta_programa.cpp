#include "carpeta_programa.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include "fallos_plataforma.h"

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

}  // namespace quorvex
