#include "cargador_motores.h"

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

#include <QDir>
#include <QFileInfo>

#include "fallos_plataforma.h"

namespace quorvex {

CargadorMotores::CargadorMotores(QStringList carpetas) : m_carpetas(std::move(carpetas)) {}

CargadorMotores::Resultado CargadorMotores::resuelve(const QString& biblioteca, const QString& puntoEntrada) {
    Resultado r;
    const QString clave = biblioteca + QLatin1Char('/') + puntoEntrada;
    if (auto it = m_entradas.find(clave); it != m_entradas.end()) {
        r.funcion = it->second;
        return r;
    }

    QLibrary* libreria = nullptr;
    if (auto it = m_bibliotecas.find(biblioteca); it != m_bibliotecas.end()) {
        libreria = it->second.get();
    } else {
        const QString archivo = QStringLiteral("lib%1.so").arg(biblioteca);
        QStringList probadas;
        QString ruta;
        for (const QString& carpeta : m_carpetas) {
            const QString candidata = QDir::cleanPath(QDir(carpeta).absoluteFilePath(archivo));
            probadas.append(candidata);
            if (QFileInfo(candidata).isFile()) {
                ruta = candidata;
                break;
            }
        }
        if (ruta.isEmpty()) {
            r.error = fallo::bibliotecaNoEncontrada(probadas);
            return r;
        }
        auto nueva = std::make_unique<QLibrary>(ruta);
        if (!nueva->load()) {
            r.error = fallo::bibliotecaNoCargada(ruta, nueva->errorString());
            return r;
        }
        libreria = nueva.get();
        m_bibliotecas.emplace(biblioteca, std::move(nueva));
    }

#ifdef Q_OS_UNIX
    dlerror();  // clears an older failure, so the one read below is this lookup's
#endif
    auto funcion = reinterpret_cast<PuntoEntrada>(libreria->resolve(puntoEntrada.toLatin1().constData()));
    if (funcion == nullptr) {
        // QLibrary keeps no reason for a failed lookup (its text is "Unknown error"); the
        // dynamic loader's own one is taken where there is one.
        QString motivo = libreria->errorString();
#ifdef Q_OS_UNIX
        if (const char* texto = dlerror()) motivo = QString::fromLocal8Bit(texto);
#endif
        r.error = fallo::puntoEntradaNoEncontrado(libreria->fileName(), puntoEntrada, motivo);
        return r;
    }
    m_entradas.emplace(clave, funcion);
    r.funcion = funcion;
    return r;
}

}  // namespace quorvex
