#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "puertos.h"

class QTextBrowser;

// The workbench's own help viewer: shows the running language's HTML help page
// "<language>.html" of the program folder (table of contents at the top, internal anchors)
// without depending on a browser being installed.
namespace quorvex {

class VentanaAyuda : public QWidget {
    Q_OBJECT
public:
    explicit VentanaAyuda(QWidget* parent = nullptr);
    // Loads the file as HTML whatever its extension; false when it cannot be read.
    bool carga(const QString& ruta);
    QTextBrowser* navegador() const { return m_navegador; }

private:
    void ponTitulo();

    QTextBrowser* m_navegador;
};

// Opens the help file in one help window, created on first use and reused afterwards.
class AbridorAyudaVentana : public HelpOpenerPort {
public:
    AbridorAyudaVentana();
    ~AbridorAyudaVentana() override;
    bool abre(const QString& ruta) override;
    VentanaAyuda* ventana() const { return m_ventana.get(); }

private:
    std::unique_ptr<VentanaAyuda> m_ventana;
};

}  // namespace quorvex
