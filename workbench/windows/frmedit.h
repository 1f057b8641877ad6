#pragma once

#include <QMdiSubWindow>

#include "hija_mdi.h"
#include "impresion_texto.h"
#include "nucleo.h"

class QPlainTextEdit;
class QPushButton;

namespace quorvex {

// A results window `frmedit`: one editable text, numbered run results or an opened
// document. It asks before a text changed by the user is closed, and prints on the
// printer that the frame's choice gives.
class frmedit : public QMdiSubWindow, public VentanaResultados, public HijaMDI {
    Q_OBJECT
public:
    frmedit(Nucleo& n, const EleccionImpresora& impresora);

    void ponCaption(const QString& caption) override { setWindowTitle(caption); }
    void muestra() override { show(); }
    void ponTexto(const QString& texto) override;
    QString texto() const override;

    bool preguntaCierre() override;
    // True once the window has accepted its close.
    bool cerrada() const { return m_cerrada; }

    QPlainTextEdit* rtxtdatos = nullptr;
    QPushButton* btdaceptar = nullptr;
    QPushButton* btprint = nullptr;

signals:
    // The window has accepted its close: the frame looks again at the active child.
    void ventanaCerrada();
    // The mouse moves over the text.
    void ratonMovido();

protected:
    QWidget* ventana() override { return this; }
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void rtxtdatos_Change();
    void Form_Resize();

    Nucleo& m_n;
    const EleccionImpresora& m_impresora;
    QWidget* m_interior = nullptr;
    int m_contadorCambios = 0;  // stops counting at 2: only "more than one" matters
    bool m_textoModificado = false;
    bool m_cerrada = false;
};

}  // namespace quorvex
