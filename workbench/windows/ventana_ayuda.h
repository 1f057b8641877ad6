#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "puertos.h"

class QTextBrowser;
class QUrl;

// The workbench's own help viewer: shows the running language's HTML help page
// "<language>.html" of the program folder (table of contents at the top, internal anchors)
// without depending on a browser being installed.
//
// It shows and loads only regular files inside the folder of the page it was given (the
// program folder) and its subfolders: pages, images and style sheets elsewhere, whether
// named by a relative path, a file:// address or a link that leads out, are not read, and
// a link to them does nothing. A link to the web (http, https) is not followed here: it is
// handed on through enlaceWeb, for the desktop's browser; any other address does nothing.
namespace quorvex {

class VentanaAyuda : public QWidget {
    Q_OBJECT
public:
    explicit VentanaAyuda(QWidget* parent = nullptr);
    // Loads the file as HTML whatever its extension and confines the window to its folder;
    // false when it cannot be read.
    bool carga(const QString& ruta);

signals:
    void enlaceWeb(const QUrl& direccion);

private:
    void ponTitulo();
    void sigueEnlace(const QUrl& enlace);

    QTextBrowser* m_navegador;
};

// Opens the help file in one help window, created on first use and reused afterwards; its
// links to the web go to the desktop's browser, and when none can be started the window
// says so in a message box.
class AbridorAyudaVentana : public PuertoAbridorAyuda {
public:
    // Hands a web address to a browser; calls its second argument, at once or later from
    // the event loop, when none could be started.
    using AbreWeb = std::function<void(const QUrl&, std::function<void()>)>;
    // The desktop's browser (abreEnNavegador) unless another is given.
    explicit AbridorAyudaVentana(AbreWeb abreWeb = nullptr);
    ~AbridorAyudaVentana() override;
    bool abre(const QString& ruta) override;
    VentanaAyuda* ventana() const { return m_ventana.get(); }

private:
    AbreWeb m_abreWeb;
    std::unique_ptr<VentanaAyuda> m_ventana;
};

}  // namespace quorvex
