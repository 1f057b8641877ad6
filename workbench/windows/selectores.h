#pragma once

#include <array>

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
    // Adds option `indice` at the given design position; a click writes `alcance`.
    QRadioButton* agregaOpcion(const QString& nombreArreglo, int indice, const QString& caption, const QString& alcance,
                               double izquierda, double arriba);
    Nucleo& m_n;

private:
    void SelecAceptar_Click();
};

// `SelecOrb`: one subshell for a one-orbital task; only occupied subshells are enabled,
// and 1s starts selected even when it is not.
class SelecOrb : public Selector {
    Q_OBJECT
public:
    SelecOrb(Nucleo& n, QWidget* padre);
    QRadioButton* Orbital(int j) const { return m_orbital[static_cast<std::size_t>(j)]; }

private:
    std::array<QRadioButton*, 11> m_orbital{};
};

// `SelecAng`: one of the nine real angular parts; none starts selected, the scope "s".
class SelecAng : public Selector {
    Q_OBJECT
public:
    SelecAng(Nucleo& n, QWidget* padre);
    QRadioButton* PartAng(int j) const { return m_partAng[static_cast<std::size_t>(j)]; }

private:
    std::array<QRadioButton*, 9> m_partAng{};
};

}  // namespace quorvex
