#pragma once

#include <QDialog>
#include <QString>

#include "estado_workbench.h"
#include "puertos.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvex {

// The default text of the maximum box: 3 for an atom in Angstrom, else 5.
QString maximoPorDefecto(const FixedText<4>& unidades);

// A key the range boxes take: digits, "." and every control character.
bool teclaAdmitida(QChar c);

// A box's text when it loses the focus: an empty, unreadable or negative text becomes
// `defecto`.
QString corrigeCaja(const QString& texto, const QString& defecto);

// What accepting the range dialog does with its entries.
struct DecisionMinMax {
    enum class Tipo {
        nada,     // a box is empty: the dialog stays open, silently
        mensaje,  // message `mensaje` (157 or 156); the dialog stays open
        corrige,  // a box holds no number of 0 or more: it is reset, the dialog stays open
        acepta,   // store the range and close
    };
    Tipo tipo = Tipo::nada;
    int mensaje = 0;
    float minimo = 0;
    float maximo = 0;
};
DecisionMinMax decideAceptar(const QString& minimo, const QString& maximo, bool comparar, bool otrodib_elegido);

// The modal range and comparison dialog `MinMax`. Create one and keep it for the whole
// run: the comparison file it accepted stays chosen for every later showing.
class MinMax : public QDialog {
    Q_OBJECT
public:
    MinMax(EstadoWorkbench& estado, PuertoInterfaz& ui, QWidget* padre = nullptr);

    // The caller's protocol: cancelado is set true, the dialog shown modally, and only an
    // accepted dialog leaves it false. Gives the accepted range, nothing when cancelled.
    std::optional<IntervaloDibujo> muestra();

    // The load of every showing: captions, comparar false, default texts.
    void Form_Load();
    void MinMaxAceptar_Click();
    void MinMaxCancelar_Click();
    void MinMaxOtroDib_Click();
    void chkOtroDib_Click();

    QLabel* lblMinimo = nullptr;
    QLineEdit* txtMinimo = nullptr;
    QLineEdit* txtMaximo = nullptr;
    QLabel* lblMaximo = nullptr;
    QCheckBox* chkOtroDib = nullptr;
    QPushButton* MinMaxAceptar = nullptr;
    QPushButton* MinMaxOtroDib = nullptr;
    QPushButton* MinMaxCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    QString mensaje(int numero) const;
    QString defecto(const QLineEdit* caja) const;
    void ajustaATextos();

    EstadoWorkbench& m_estado;
    PuertoInterfaz& m_ui;
    bool m_otrodib_elegido = false;
    std::optional<IntervaloDibujo> m_aceptado;
};

}  // namespace quorvex
