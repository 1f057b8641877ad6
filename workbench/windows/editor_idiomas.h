#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "impresion_texto.h"
#include "nucleo.h"
#include "tabla_idiomas.h"

class QLineEdit;
class QMdiArea;
class QPushButton;
class QTableView;
class QTableWidget;

namespace quorvex {

enum class ResultadoGuardar { sinCambios, guardado, rechazado, fallido };

// The language-table editor `frmIdioma`: the language file as one grid, a row per key and
// a column per language; texts are edited in place, one new language can be added per
// save, and the whole file is saved back and printed. A child window of the main window.
class frmIdioma : public QWidget {
    Q_OBJECT
public:
    // The editor on the file at estado.rutaIdioma, or none when the file cannot be shown
    // (reported in a message box naming the file and what is wrong).
    static frmIdioma* crea(Nucleo& n, QWidget* padre = nullptr);
    // The language menu's editor item: the one editor window as a child window of `area`,
    // loaded from the file when `ventana` holds none, else brought to the front.
    static void muestra(Nucleo& n, QPointer<frmIdioma>& ventana, QMdiArea& area);

    void MSFlexIdiomas_Click(int fila, int columna);
    void btnuevo_Click();
    ResultadoGuardar btguardar_Click();
    void btimprimir_Click();
    // The close prompt when the table was modified; true when the window may close.
    bool preguntaCierre();

    // How the print button chooses its printer (the print dialog by default).
    void ponEleccionImpresora(EleccionImpresora elige) { m_eligeImpresora = std::move(elige); }

    // The design size.
    QSize sizeHint() const override;
    // The smallest size a tiling may give the editor: its buttons and a little of the grid.
    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    frmIdioma(Nucleo& n, const TablaIdiomas& tabla, QWidget* padre);
    void Form_Load(const TablaIdiomas& tabla);
    void txtidioma_Change(const QString& texto);
    void txtidioma_Enter();
    void colocaControles();
    void anchoColumnas();
    void colocaEditor();
    void colocaClaves();
    void muestraCeldaJuntoAClaves(const QModelIndex& celda);
    void ponCabecera(int columna, const QString& texto, bool negrita);
    QString celda(int fila, int columna) const;
    void ponCelda(int fila, int columna, const QString& texto);
    TablaIdiomas tablaDeLaRejilla(int columnas) const;
    QString titulo() const;

    Nucleo& m_n;
    QStringList m_nombres;  // the languages in the file, in file order
    QTableWidget* m_grid = nullptr;
    // The key column, kept in view over the grid's left edge while the grid scrolls.
    QTableView* m_claves = nullptr;
    QLineEdit* m_txtidioma = nullptr;
    QPushButton* m_btnuevo = nullptr;
    QPushButton* m_btimprimir = nullptr;
    QPushButton* m_btguardar = nullptr;
    bool m_tablaModificada = false;
    bool m_idiomaNuevo = false;
    EleccionImpresora m_eligeImpresora;
};

}  // namespace quorvex
