/*
 * Finds an engine library among candidate folders and turns each reason for refusing one into a
 * message. The search takes the first regular file with the expected name and reads its ELF
 * headers before handing out its path, so a truncated library becomes an error text instead of a
 * crash during loading. The digest check happens elsewhere, and its outcome is only translated
 * here. No state is kept between calls.
 */
#include "cargador_motores.h"

#include <QtGlobal>
#ifdef Q_OS_LINUX
#include <elf.h>
#include <link.h>
#endif

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fallos_plataforma.h"
#include "nombres_intercambio.h"
#include "textos_idioma.h"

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

// Subtracting from the size, instead of adding offset and length, keeps huge header values from
// wrapping around. With a size of 4300, offset 4096 and length 512, 512 exceeds the remaining 204,
// so the range does not fit.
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
    // A file too short for the magic also counts as "not ELF" here; one that has the magic but
    // ends before the full header is reported as cut short below.
    if (f.read(magia, SELFMAG) != SELFMAG || std::memcmp(magia, ELFMAG, SELFMAG) != 0) return std::nullopt;

    ElfW(Ehdr) cabecera;
    if (!leeEn(f, 0, cabecera)) return fallo::objetoIncompleto(tamano, sizeof(cabecera));
    // Another word size or layout is not this machine's: the loader refuses it with its reason.
    const unsigned char claseNativa = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    // The entry size must match too, because the loop below steps through the table by the size of
    // this struct.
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
        // The test uses the size in the file, not the size in memory: the latter may be larger, as
        // zero-filled data takes no room in the file.
        if (segmento.p_type == PT_LOAD && !cabeEn(segmento.p_offset, segmento.p_filesz, tamano))
            return fallo::objetoIncompleto(tamano, quint64{segmento.p_offset} + segmento.p_filesz);
    }
#else
    Q_UNUSED(ruta);
#endif
    return std::nullopt;
}

QString motivoHuella(const QString& ruta, huellas::Estado estado, int error) {
    const QString registro = QFileInfo(ruta).dir().absoluteFilePath(QString::fromLatin1(intercambio::kRegistroHuellas));
    switch (estado) {
        case huellas::Estado::comprobada: return {};
        case huellas::Estado::distinta: return fallo::huellaDistinta(registro);
        case huellas::Estado::sinHuella: return fallo::sinHuella(registro);
        case huellas::Estado::registroIlegible:
            // An error of 0 means that no system call failed, so the reason given is the record's
            // form or size; other values are system error numbers, with texts of their own for
            // denied access and a missing file.
            return fallo::huellasIlegibles(registro, error == 0
                                                         ? fallo::noEsRegistroPequeno(huellas::kTamanoMaximoRegistro)
                                                     : error == EACCES || error == EPERM ? textos::texto(480)
                                                     : error == ENOENT                   ? textos::texto(482)
                                                                       : textos::texto(481, {QString::number(error)}));
        case huellas::Estado::bibliotecaIlegible: return QString::fromLocal8Bit(std::strerror(error));
        case huellas::Estado::demasiadoGrande: return fallo::noEsRegistroPequeno(huellas::kTamanoMaximoBiblioteca);
    }
    return {};
}

UbicacionBiblioteca localizaBiblioteca(const QStringList& carpetas, const QString& biblioteca) {
    UbicacionBiblioteca u;
    const QString archivo = QStringLiteral("lib%1.so").arg(biblioteca);
    QStringList probadas;
    for (const QString& carpeta : carpetas) {
        const QString candidata = QDir::cleanPath(QDir(carpeta).absoluteFilePath(archivo));
        probadas.append(candidata);
        if (!QFileInfo(candidata).isFile()) continue;
        // The first existing file decides the search: if it is cut short, the error is returned
        // and later folders are not tried, so a damaged copy is not hidden by another one further
        // on.
        if (const auto roto = compruebaObjetoCompleto(candidata))
            u.error = fallo::bibliotecaNoCargada(candidata, *roto);
        else
            u.ruta = candidata;
        return u;
    }
    u.error = fallo::bibliotecaNoEncontrada(probadas);
    return u;
}

}  // namespace quorvex
