#include "cargador_motores.h"

#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif
#ifdef Q_OS_LINUX
#include <elf.h>
#include <link.h>
#endif

#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fallos_plataforma.h"

namespace quorvex {

#ifdef Q_OS_LINUX
namespace {

// Reads a plain struct at `offset`; false when the file ends before its last byte.
template <typename T>
bool leeEn(QFile& f, quint64 offset, T& valor) {
    if (offset > static_cast<quint64>(f.size()) || sizeof(T) > static_cast<quint64>(f.size()) - offset) return false;
    if (!f.seek(static_cast<qint64>(offset))) return false;
    return f.read(reinterpret_cast<char*>(&valor), sizeof(T)) == static_cast<qint64>(sizeof(T));
}

bool cabeEn(quint64 offset, quint64 longitud, quint64 tamano) {
    return offset <= tamano && longitud <= tamano - offset;
}

}  // namespace
#endif

std::optional<QString> compruebaObjetoCompleto(const QString& ruta) {
#ifdef Q_OS_LINUX
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;  // the loader gives its own reason
    const quint64 tamano = static_cast<quint64>(f.size());
    char magia[SELFMAG];
    if (f.read(magia, SELFMAG) != SELFMAG || std::memcmp(magia, ELFMAG, SELFMAG) != 0) return std::nullopt;

    ElfW(Ehdr) cabecera;
    if (!leeEn(f, 0, cabecera)) return fallo::objetoIncompleto(tamano, sizeof(cabecera));
    // Another word size or layout is not this machine's: the loader refuses it with its reason.
    const unsigned char claseNativa = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (cabecera.e_ident[EI_CLASS] != claseNativa || cabecera.e_phentsize != sizeof(ElfW(Phdr))) return std::nullopt;
    const quint64 finTabla = cabecera.e_phoff + quint64{cabecera.e_phnum} * sizeof(ElfW(Phdr));
    if (!cabeEn(cabecera.e_phoff, quint64{cabecera.e_phnum} * sizeof(ElfW(Phdr)), tamano))
        return fallo::objetoIncompleto(tamano, finTabla);
    // The loader maps every loadable segment from the file: a segment past its end is
    // read through a mapping with nothing behind it, which ends the process.
    for (int i = 0; i < cabecera.e_phnum; ++i) {
        ElfW(Phdr) segmento;
        if (!leeEn(f, cabecera.e_phoff + quint64(i) * sizeof(segmento), segmento))
            return fallo::objetoIncompleto(tamano, finTabla);
        if (segmento.p_type == PT_LOAD && !cabeEn(segmento.p_offset, segmento.p_filesz, tamano))
            return fallo::objetoIncompleto(tamano, quint64{segmento.p_offset} + segmento.p_filesz);
    }
#else
    Q_UNUSED(ruta);
#endif
    return std::nullopt;
}

namespace {

// A digest record is a few lines; anything far larger is not one.
constexpr qint64 kTamanoMaximoHuellas = 64 * 1024;

}  // namespace

std::optional<QString> compruebaHuella(const QString& ruta) {
    const QFileInfo biblioteca(ruta);
    const QString registro = biblioteca.dir().absoluteFilePath(QString::fromLatin1(kArchivoHuellas));
    const QFileInfo info(registro);
    if (!info.exists() && !info.isSymLink()) return std::nullopt;
    if (!info.isFile() || info.size() > kTamanoMaximoHuellas)
        return fallo::huellasIlegibles(registro, fallo::noEsRegistroPequeno(kTamanoMaximoHuellas));
    QFile f(registro);
    if (!f.open(QIODevice::ReadOnly)) return fallo::huellasIlegibles(registro, f.errorString());
    const QByteArray datos = f.read(kTamanoMaximoHuellas + 1);
    if (f.error() != QFileDevice::NoError) return fallo::huellasIlegibles(registro, f.errorString());
    if (datos.size() > kTamanoMaximoHuellas)
        return fallo::huellasIlegibles(registro, fallo::noEsRegistroPequeno(kTamanoMaximoHuellas));

    // "<64 hexadecimal digits>  <file name>", as sha256sum writes it; other lines are skipped.
    const QByteArray nombre = QFile::encodeName(biblioteca.fileName());
    QByteArray esperada;
    for (QByteArray linea : datos.split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        if (linea.size() == 64 + 2 + nombre.size() && linea.mid(64, 2) == "  " && linea.sliced(66) == nombre)
            esperada = linea.left(64).toLower();
    }
    if (esperada.isEmpty()) return fallo::sinHuella(registro);

    QFile archivo(ruta);
    QCryptographicHash huella(QCryptographicHash::Sha256);
    if (!archivo.open(QIODevice::ReadOnly) || !huella.addData(&archivo)) return std::nullopt;  // the loader says why
    if (huella.result().toHex() != esperada) return fallo::huellaDistinta(registro);
    return std::nullopt;
}

UbicacionBiblioteca localizaBiblioteca(const QStringList& carpetas, const QString& biblioteca) {
    UbicacionBiblioteca u;
    const QString archivo = QStringLiteral("lib%1.so").arg(biblioteca);
    QStringList probadas;
    for (const QString& carpeta : carpetas) {
        const QString candidata = QDir::cleanPath(QDir(carpeta).absoluteFilePath(archivo));
        probadas.append(candidata);
        if (!QFileInfo(candidata).isFile()) continue;
        if (const auto roto = compruebaObjetoCompleto(candidata))
            u.error = fallo::bibliotecaNoCargada(candidata, *roto);
        else
            u.ruta = candidata;
        return u;
    }
    u.error = fallo::bibliotecaNoEncontrada(probadas);
    return u;
}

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
        const UbicacionBiblioteca ubicada = localizaBiblioteca(m_carpetas, biblioteca);
        if (ubicada.ruta.isEmpty()) {
            r.error = ubicada.error;
            return r;
        }
        const QString& ruta = ubicada.ruta;
        if (const auto distinta = compruebaHuella(ruta)) {
            r.error = fallo::bibliotecaNoCargada(ruta, *distinta);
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
