#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

// A folder in which this process cannot make files while the object lives: its write
// permissions are taken away and, in a process running as root, the capability that
// overrides them is set aside (in this thread's effective set only). Both come back at
// the end.
namespace quorvex::prueba {

class CarpetaSoloLectura {
public:
    explicit CarpetaSoloLectura(QString carpeta) : m_carpeta(std::move(carpeta)) {
        m_permisos = QFile::permissions(m_carpeta);
        QFile::setPermissions(m_carpeta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::ExeOther);
        m_apartada = cambiaCapacidad(false);
    }
    ~CarpetaSoloLectura() {
        if (m_apartada) cambiaCapacidad(true);
        QFile::setPermissions(m_carpeta, m_permisos);
    }
    CarpetaSoloLectura(const CarpetaSoloLectura&) = delete;
    CarpetaSoloLectura& operator=(const CarpetaSoloLectura&) = delete;

private:
    // Raises or lowers CAP_DAC_OVERRIDE in the effective set; true when lowered from raised
    // or raised again.
    static bool cambiaCapacidad(bool efectiva) {
        __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct datos[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &cabecera, datos) != 0) return false;
        constexpr __u32 bit = 1u << CAP_DAC_OVERRIDE;
        if (((datos[0].effective & bit) != 0) == efectiva) return false;
        datos[0].effective = efectiva ? datos[0].effective | bit : datos[0].effective & ~bit;
        return syscall(SYS_capset, &cabecera, datos) == 0;
    }

    QString m_carpeta;
    QFile::Permissions m_permisos;
    bool m_apartada = false;
};

}  // namespace quorvex::prueba
