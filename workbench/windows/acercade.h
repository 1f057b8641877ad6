#pragma once

#include <optional>

#include <QDialog>

#include "nucleo.h"

class QLabel;
class QPushButton;

namespace quorvex {

// How the about box reaches the desktop.
class LanzadorAcercaDe {
public:
    virtual ~LanzadorAcercaDe() = default;
    // The system-information tool's full path, or nothing when none is installed.
    virtual std::optional<QString> buscaInformacionSistema() = 0;
    // Starts a program without waiting for it; false when it could not start.
    virtual bool iniciaPrograma(const QString& ruta) = 0;
    // Opens a web address in the desktop's browser; the outcome is not reported.
    virtual void abreDireccion(const QString& direccion) = 0;
};

// The desktop as it is: the tool found on the program search path, a detached process,
// the desktop's handler for web addresses.
class LanzadorEscritorio : public LanzadorAcercaDe {
public:
    std::optional<QString> buscaInformacionSistema() override;
    bool iniciaPrograma(const QString& ruta) override;
    void abreDireccion(const QString& direccion) override;
};

// The about box `frmAbout`: the program's name, version, description, credits and the
// institution's web address; starts the system-information tool. Modal; it closes when
// another window of the program becomes active.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(Nucleo& n, LanzadorAcercaDe& lanzador, QWidget* padre = nullptr);

    // The main window's about command: a new box, shown modally.
    static void muestra(Nucleo& n, QWidget* padre);

    void Form_Load();
    void cmdOK_Click();
    void Form_Deactivate();
    void cmdSysInfo_Click();
    void Label4_Click();
    void StartSysInfo();

    static const char* const kDireccionWeb;

protected:
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Nucleo& m_n;
    LanzadorAcercaDe& m_lanzador;
    QLabel* m_image1 = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLabel* m_lblDisclaimer = nullptr;
    QLabel* m_label0 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QPushButton* m_cmdSysInfo = nullptr;
    QPushButton* m_cmdOK = nullptr;
    bool m_avisando = false;  // our own message box takes the activation; the box stays
};

}  // namespace quorvex
