#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvex::prueba {

// Makes a fresh temporary folder the current directory and restores the old one.
class CarpetaTemporalActual {
public:
    CarpetaTemporalActual() : m_anterior(QDir::currentPath()) {
        EXPECT_TRUE(m_carpeta.isValid());
        QDir::setCurrent(m_carpeta.path());
    }
    ~CarpetaTemporalActual() { QDir::setCurrent(m_anterior); }
    CarpetaTemporalActual(const CarpetaTemporalActual&) = delete;
    CarpetaTemporalActual& operator=(const CarpetaTemporalActual&) = delete;

    QString ruta() const { return m_carpeta.path(); }
    QString archivo(const QString& nombre) const { return m_carpeta.filePath(nombre); }

private:
    QString m_anterior;
    QTemporaryDir m_carpeta;
};

}  // namespace quorvex::prueba
