#pragma once

#include <vector>

#include <QDialog>

#include "nucleo.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace quorvex {

// The common part of the two pickers: a prompt, rows of options, Aceptar (default, sets
// cancelado false) and Cancelar (Esc). Each choice writes the scope at once.
class Selector : public QDialog {
    Q_OBJECT
protected:
    Selector(Nucleo& n, QWidget* padre, const char* nombre, int claveTitulo, int claveRotulo);
    // Adds option `indice` in row `fila`, column `columna` of the option grid; a click
    // writes `alcance`.
    QRadioButton* agregaOpcion(const QString& nombreArreglo, int indice, const QString& caption, const QString& alcance,
                               int fila, int columna);
    // Places the options: every column as wide as the widest caption needs (at least the
    // design width), the dialog widened when the columns need more room.
    void colocaOpciones();
    Nucleo& m_n;

private:
    void SelecAceptar_Click();

    struct Opcion {
        QRadioButton* boton;
        int fila;
        int columna;
    };
    std::vector<Opcion> m_opciones;
};

// `SelecOrb`: one subshell for a one-orbital task; only occupied subshells are enabled,
// and 1s starts selected even when it is not.
class SelecOrb : public Selector {
    Q_OBJECT
public:
    SelecOrb(Nucleo& n, QWidget* padre);
};

// `SelecAng`: one of the nine real angular parts; none starts selected, the scope "s".
class SelecAng : public Selector {
    Q_OBJECT
public:
    SelecAng(Nucleo& n, QWidget* padre);
};

}  // namespace quorvex
