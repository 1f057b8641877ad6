/*
 * Turns a library name and an entry point name into a function of this process and calls it there.
 * A lookup goes from the entries already resolved to the libraries already open, and only a miss
 * in both leads to the disk, where the file is located, its digest checked and the checked
 * descriptor loaded. The two maps are filled on success alone. corre() surrounds the resolved call
 * with a change of working folder.
 */
#include "motores_en_proceso.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fallos_plataforma.h"
#include "nombres_intercambio.h"

namespace quorvex {

QByteArray registrosDeLaConstruccion() {
    QByteArray todos;
    for (const char* carpeta : {QUORVEX_PROGRAM_DIR, QUORVEX_STUB_DIR, QUORVEX_FALLIDOS_DIR}) {
        QFile registro(QDir(QString::fromUtf8(carpeta)).filePath(QString::fromLatin1(intercambio::kRegistroHuellas)));
        // A folder whose record cannot be opened adds nothing. The line break keeps the last line
        // of one record from running into the first of the next.
        if (registro.open(QIODevice::ReadOnly))
            todos += registro.read(static_cast<qint64>(huellas::kTamanoMaximoRegistro)) + '\n';
    }
    return todos;
}

CargadorMotores::CargadorMotores(QStringList carpetas) : m_carpetas(std::move(carpetas)) {}

CargadorMotores::Resultado CargadorMotores::resuelve(const QString& biblioteca, const QString& puntoEntrada) {
    Resultado r;
    // The slash keeps pairs apart that would join into the same text: "ab" with "c" gives "ab/c",
    // "a" with "bc" gives "a/bc".
    const QString clave = biblioteca + QLatin1Char('/') + puntoEntrada;
    if (auto it = m_entradas.find(clave); it != m_entradas.end()) {
        r.funcion = it->second;
        return r;
    }

    auto it = m_bibliotecas.find(biblioteca);
    if (it == m_bibliotecas.end()) {
        const UbicacionBiblioteca ubicada = localizaBiblioteca(m_carpetas, biblioteca);
        if (ubicada.ruta.isEmpty()) {
            r.error = ubicada.error;
            return r;
        }
        const QString& ruta = ubicada.ruta;
        const std::string nombre = QFile::encodeName(ruta).toStdString();
        const bool conRegistro =
            QFileInfo::exists(QFileInfo(ruta).dir().filePath(QString::fromLatin1(intercambio::kRegistroHuellas)));
        const huellas::Biblioteca abierta =
            conRegistro ? huellas::abreComprobada(nombre)
                        : huellas::abreComprobadaCon(nombre, registrosDeLaConstruccion().toStdString());
        if (abierta.estado != huellas::Estado::comprobada) {
            r.error = fallo::bibliotecaNoCargada(ruta, motivoHuella(ruta, abierta.estado, abierta.error));
            return r;
        }
        // RTLD_NOW makes an unresolved symbol fail here, with a reason to report, and not during
        // an engine call.
        void* cargada = dlopen(huellas::rutaCargable(abierta.fd).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (cargada == nullptr) {
            r.error = fallo::bibliotecaNoCargada(ruta, QString::fromLocal8Bit(dlerror()));
            ::close(abierta.fd);
            return r;
        }
        // Stored before the symbol lookup, so a wrong entry point name leaves the library open and
        // the next request for it goes straight to dlsym.
        it = m_bibliotecas.emplace(biblioteca, Cargada{ruta, cargada}).first;
    }

    dlerror();  // clears an older failure, so the one read below is this lookup's
    auto funcion = reinterpret_cast<PuntoEntrada>(dlsym(it->second.libreria, puntoEntrada.toLatin1().constData()));
    if (funcion == nullptr) {
        const char* motivo = dlerror();
        r.error = fallo::puntoEntradaNoEncontrado(it->second.ruta, puntoEntrada,
                                                  motivo ? QString::fromLocal8Bit(motivo) : QString());
        return r;
    }
    m_entradas.emplace(clave, funcion);
    r.funcion = funcion;
    return r;
}

FinMotor ResolutorEnProceso::corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                                   Vigilancia&) {
    const CargadorMotores::Resultado entrada = resuelve(biblioteca, puntoEntrada);
    if (!entrada.funcion) return {FinMotor::Como::problema, entrada.error};
    // The current folder belongs to the whole process, so it is put back once the engine returns.
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(carpeta);
    entrada.funcion();
    QDir::setCurrent(anterior);
    return {};
}

}  // namespace quorvex
