/*
 * Shows the language file as a grid, keys down the first column and one language in each column
 * after it, and lets the user edit texts, add a language, save and print. The file is read before
 * any window exists; the grid is then filled so that row k, column j holds the text of key k-1 in
 * language j-1, with row 0 for the headers. Typing goes through one floating line edit into the
 * current cell and sets m_tablaModificada, which saving and closing consult. m_nombres lists the
 * languages already saved, so a column beyond them is the new one that m_idiomaNuevo announces.
 */
#include "editor_idiomas.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "ancho_boton.h"
#include "archivo_texto.h"
#include "escala_twips.h"
#include "idiomas.h"
#include "windows1252.h"

namespace quorvex {

namespace {

constexpr double kAnchoVentana = 7470;
constexpr double kAltoVentana = 4545;
constexpr double kAnchoClaves = 1000;  // the key column

}  // namespace

// Reads the table first, so that a file that cannot be read gives a message and a null pointer
// instead of an empty window. Callers must check for null.
frmIdioma* frmIdioma::crea(Nucleo& n, QWidget* padre) {
    const ResultadoTablaIdiomas leida = leeTablaIdiomas(n.estado.rutaIdioma);
    if (!leida.ok) {
        n.ui().muestraMensaje(leida.error, quitaAcelerador(n.mensaje(7)), IconoMensaje::error, BotonesMensaje::aceptar);
        return nullptr;
    }
    return new frmIdioma(n, leida.tabla, padre);
}

// Keeps one editor at a time. `ventana` is a QPointer, so it turns null by itself when the closed
// editor is deleted, and the next call then builds a new one from the file.
void frmIdioma::muestra(Nucleo& n, QPointer<frmIdioma>& ventana, QMdiArea& area) {
    if (ventana) {
        if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) area.setActiveSubWindow(marco);
        return;
    }
    ventana = crea(n);
    if (!ventana) return;
    // The frame closes with the editor, and only when the editor agrees to close.
    area.addSubWindow(ventana)->show();
}

frmIdioma::frmIdioma(Nucleo& n, const TablaIdiomas& tabla, QWidget* padre) : QWidget(padre), m_n(n) {
    setObjectName(QStringLiteral("frmIdioma"));
    // Closing deletes the editor, which is what clears the QPointer that muestra tests.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widget is still hidden, so Qt holds the resize event back until it is shown; by then the
    // grid and buttons that colocaControles uses exist.
    resize(sizeHint());

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSFlexIdiomas"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(m_grid, &QTableWidget::cellClicked, this, &frmIdioma::MSFlexIdiomas_Click);
    // The language columns scroll by pixels under the key column, which a second view of
    // the same cells shows over the grid's left edge.
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_claves = new QTableView(m_grid);
    m_claves->setObjectName(QStringLiteral("columnaClaves"));
    // setModel gives the view a selection model of its own, so the grid's one has to be set after
    // it. With both shared, the two views show the same cells and the same current cell.
    m_claves->setModel(m_grid->model());
    m_claves->setSelectionModel(m_grid->selectionModel());
    m_claves->setFocusPolicy(Qt::NoFocus);
    m_claves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_claves->setWordWrap(false);
    m_claves->setFrameShape(QFrame::NoFrame);
    m_claves->horizontalHeader()->hide();
    m_claves->verticalHeader()->hide();
    m_claves->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_claves->verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
    m_claves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_claves->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The key view must lie above the viewport, or the language columns would be painted over it
    // as they scroll.
    m_grid->viewport()->stackUnder(m_claves);
    // Installed once m_claves exists, because a resize of the viewport makes the filter call
    // colocaClaves.
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid->model(), &QAbstractItemModel::columnsInserted, this, &frmIdioma::colocaClaves);
    // The two vertical bars drive each other. This does not loop, as setValue emits valueChanged
    // only when the value really changes.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_claves->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_claves->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmIdioma::muestraCeldaJuntoAClaves);

    // A child of the viewport, so it is clipped to the cell area and can take the rectangles of
    // visualRect as they are, without converting coordinates.
    m_txtidioma = new QLineEdit(m_grid->viewport());
    m_txtidioma->setObjectName(QStringLiteral("txtidioma"));
    m_txtidioma->hide();
    m_txtidioma->installEventFilter(this);
    connect(m_txtidioma, &QLineEdit::textChanged, this, &frmIdioma::txtidioma_Change);
    connect(m_txtidioma, &QLineEdit::returnPressed, this, &frmIdioma::txtidioma_Enter);
    // The cell editor stands over its cell: when the grid scrolls it moves with the cell and
    // keeps what is being typed.
    for (QScrollBar* barra : {m_grid->horizontalScrollBar(), m_grid->verticalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, &frmIdioma::colocaEditor);

    m_btnuevo = new QPushButton(this);
    m_btnuevo->setObjectName(QStringLiteral("btnuevo"));
    connect(m_btnuevo, &QPushButton::clicked, this, &frmIdioma::btnuevo_Click);
    m_btimprimir = new QPushButton(this);
    m_btimprimir->setObjectName(QStringLiteral("btimprimir"));
    connect(m_btimprimir, &QPushButton::clicked, this, &frmIdioma::btimprimir_Click);
    m_btguardar = new QPushButton(this);
    m_btguardar->setObjectName(QStringLiteral("btguardar"));
    connect(m_btguardar, &QPushButton::clicked, this, [this] { btguardar_Click(); });

    m_eligeImpresora = dialogoImpresora(this);
    // Last, because it sets captions and lays out all the controls created above.
    Form_Load(tabla);
}

QString frmIdioma::titulo() const { return quitaAcelerador(m_n.mensaje(7)); }

QSize frmIdioma::sizeHint() const { return {enPixeles(this, kAnchoVentana), enPixeles(this, kAltoVentana)}; }

// Mirrors the layout of colocaControles, and the two must change together. The fixed part of the
// width is 100 for the left margin plus 7470 - 6360 - 855 = 255 for the right one; each button
// then adds its width and a gap of 105.
QSize frmIdioma::minimumSizeHint() const {
    // The button row whole with its margins, and two rows of the grid with its scroll bar.
    int botones = enPixeles(this, 100 + (kAnchoVentana - 6360 - 855));
    for (const QPushButton* boton : {m_btguardar, m_btimprimir, m_btnuevo})
        botones += std::max(enPixeles(this, 855), anchoParaTexto(boton)) + enPixeles(this, 105);
    const int rejilla = 2 * m_grid->frameWidth() + m_grid->horizontalScrollBar()->sizeHint().height() +
                        2 * m_grid->verticalHeader()->defaultSectionSize();
    // 1000 is what colocaControles takes off the window's height for the grid, so at this minimum
    // the grid gets exactly `rejilla`.
    return {botones, enPixeles(this, 1000) + rejilla};
}

void frmIdioma::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    colocaControles();
}

// The grid fills the window but for the margins and the button row, which keeps its place
// at the bottom right; the language columns share the grid's width.
void frmIdioma::colocaControles() {
    const int ancho = width();
    const int alto = height();
    // The grid starts at 100 and is 300 narrower and 1000 shorter than the window, which leaves
    // 200 free at its right and 900 below it. qMax keeps a very small window from giving a
    // negative size.
    m_grid->setGeometry(enPixeles(this, 100), enPixeles(this, 100), qMax(0, ancho - enPixeles(this, 300)),
                        qMax(0, alto - enPixeles(this, 1000)));
    // The buttons from the right edge leftwards, each at least its design width and as wide
    // as its caption needs.
    const int arriba = alto - enPixeles(this, kAltoVentana - 4200);
    // `derecha` is the right edge of the next button. It starts 255 from the window's edge and
    // moves left by a button's width and a gap on each turn, so a long caption pushes the buttons
    // after it leftwards.
    int derecha = ancho - enPixeles(this, kAnchoVentana - 6360 - 855);
    for (QPushButton* boton : {m_btguardar, m_btimprimir, m_btnuevo}) {
        const int anchoBoton = std::max(enPixeles(this, 855), anchoParaTexto(boton));
        boton->setGeometry(derecha - anchoBoton, arriba, anchoBoton, enPixeles(this, 255));
        derecha -= anchoBoton + enPixeles(this, 105);
    }
    // The order matters: the key view and the cell editor take their places from the column widths
    // set here.
    anchoColumnas();
    colocaClaves();
    colocaEditor();
}

// At most four language columns share the room the grid shows beside the key column,
// leaving space for the vertical scroll bar so that the last column is wholly visible;
// more columns scroll. A language added since the last save takes the width of the others.
void frmIdioma::anchoColumnas() {
    if (m_grid->columnCount() < 2) return;
    const int idiomas = static_cast<int>(m_nombres.size());
    // With 2 languages and 800 pixels free each column gets 400; with 6 the divisor stays 4, so
    // each gets 200 and two are reached by scrolling. The lower bound of 1 avoids a division by
    // zero when the only language column is an unsaved one.
    const int n = std::clamp(idiomas, 1, 4);
    const int visible = m_grid->width() - 2 * m_grid->frameWidth() - m_grid->verticalScrollBar()->sizeHint().width() -
                        m_grid->columnWidth(0);
    // In a narrow window the columns stop shrinking at this width and scroll instead.
    const int ancho = qMax(visible / n, enPixeles(this, 300));
    for (int j = 1; j < m_grid->columnCount(); ++j) m_grid->setColumnWidth(j, ancho);
}

// The key column's view over the grid's left edge, as wide as the key column and as tall
// as the grid's viewport, showing no other column.
void frmIdioma::colocaClaves() {
    // Run again whenever columns are inserted, since a new column of the shared model would
    // otherwise show up in this view too.
    for (int j = 0; j < m_grid->columnCount(); ++j) m_claves->setColumnHidden(j, j != 0);
    m_claves->setColumnWidth(0, m_grid->columnWidth(0));
    const QRect vista = m_grid->viewport()->geometry();
    m_claves->setGeometry(vista.left(), vista.top(), m_grid->columnWidth(0), vista.height());
    m_claves->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
    m_claves->setVisible(m_grid->columnCount() > 0);
}

// A language cell made current is scrolled out from under the key column.
void frmIdioma::muestraCeldaJuntoAClaves(const QModelIndex& celda) {
    if (!celda.isValid() || celda.column() < 1) return;
    // The width of the cell's part that lies under the key column. With a key column of 80 pixels
    // and a cell starting at 50, 30 are covered and the bar goes back by 30; this holds because
    // the grid scrolls by pixels.
    const int tapada = m_grid->columnWidth(0) - m_grid->visualRect(celda).left();
    if (tapada > 0) m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->value() - tapada);
}

// Keeps the open cell editor over the current cell.
void frmIdioma::colocaEditor() {
    // isHidden tells whether the editor itself was hidden, whatever the state of the window around
    // it.
    if (m_txtidioma->isHidden()) return;
    const QModelIndex celda = m_grid->currentIndex();
    if (celda.isValid()) m_txtidioma->setGeometry(m_grid->visualRect(celda));
}

void frmIdioma::Form_Load(const TablaIdiomas& tabla) {
    setWindowTitle(titulo());
    m_btguardar->setText(quitaAcelerador(m_n.mensaje(13)));
    m_btnuevo->setText(quitaAcelerador(m_n.mensaje(9)));
    m_btimprimir->setText(quitaAcelerador(m_n.mensaje(20)));

    // The names keep the order of the file: column j belongs to m_nombres[j - 1] until the editor
    // closes.
    m_nombres.clear();
    for (const SeccionIdioma& s : tabla.idiomas) m_nombres.append(s.nombre);
    const int idiomas = static_cast<int>(m_nombres.size());
    m_grid->setColumnCount(idiomas + 1);
    m_grid->setRowCount(static_cast<int>(tabla.claves.size()) + 1);

    m_grid->setColumnWidth(0, enPixeles(this, kAnchoClaves));
    auto* esquina = new QTableWidgetItem(titulo());
    esquina->setFlags(Qt::ItemIsEnabled);
    esquina->setTextAlignment(Qt::AlignCenter);
    esquina->setBackground(palette().button());
    m_grid->setItem(0, 0, esquina);
    for (int k = 1; k <= tabla.claves.size(); ++k) {
        auto* clave = new QTableWidgetItem(tabla.claves[k - 1]);
        clave->setFlags(Qt::ItemIsEnabled);  // the key column cannot be selected
        clave->setTextAlignment(Qt::AlignCenter);
        clave->setBackground(palette().button());
        m_grid->setItem(k, 0, clave);
    }

    for (int j = 1; j <= idiomas; ++j) {
        // The header of the language in use is set in bold.
        ponCabecera(j, m_nombres[j - 1], m_nombres[j - 1] == m_n.estado.idiomaActual);
        const QStringList& textos = tabla.idiomas[j - 1].textos;
        // A language with fewer texts than there are keys leaves cells without an item, which
        // celda reads as empty.
        for (int k = 1; k <= textos.size(); ++k) ponCelda(k, j, textos[k - 1]);
    }
    colocaControles();
    m_tablaModificada = m_idiomaNuevo = false;
}

void frmIdioma::ponCabecera(int columna, const QString& texto, bool negrita) {
    auto* item = new QTableWidgetItem(texto);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(palette().button());
    QFont f = item->font();
    f.setBold(negrita);
    item->setFont(f);
    m_grid->setItem(0, columna, item);
}

QString frmIdioma::celda(int fila, int columna) const {
    const QTableWidgetItem* item = m_grid->item(fila, columna);
    return item ? item->text() : QString();
}

// Changes an existing item in place, so its alignment, background and font survive; editing a
// header keeps it centred.
void frmIdioma::ponCelda(int fila, int columna, const QString& texto) {
    if (QTableWidgetItem* item = m_grid->item(fila, columna))
        item->setText(texto);
    else
        m_grid->setItem(fila, columna, new QTableWidgetItem(texto));
}

// Opens the cell editor on a cell. Clicks on the key column are turned away, as is a grid with no
// keys; row 0 is accepted, which is how a new language gets its name.
void frmIdioma::MSFlexIdiomas_Click(int fila, int columna) {
    if (m_grid->rowCount() < 2 || columna < 1) return;
    m_txtidioma->hide();
    // The current cell must move before the text is loaded: setText runs txtidioma_Change, which
    // writes to the current cell, so in the other order this cell's text would overwrite the
    // previous one.
    m_grid->setCurrentCell(fila, columna);
    m_txtidioma->setText(celda(fila, columna));
    // The whole cell in view first, so that the grid has no reason to scroll under the editor.
    m_grid->scrollTo(m_grid->currentIndex());
    muestraCeldaJuntoAClaves(m_grid->currentIndex());
    // Shown before it is placed, because colocaEditor does nothing while the editor is hidden.
    m_txtidioma->show();
    colocaEditor();
    m_txtidioma->setFocus();
    m_txtidioma->selectAll();
}

// Each change of the text goes straight into the grid, so closing the editor needs no separate
// commit and loses nothing.
void frmIdioma::txtidioma_Change(const QString& texto) {
    const int fila = m_grid->currentRow();
    const int columna = m_grid->currentColumn();
    if (fila < 0 || columna < 1) return;
    ponCelda(fila, columna, texto);
    m_tablaModificada = true;
}

void frmIdioma::txtidioma_Enter() {
    const int fila = m_grid->currentRow();
    const int columna = m_grid->currentColumn();
    if (fila < 0 || columna < 1) return;
    ponCelda(fila, columna, m_txtidioma->text());
    // Enter goes down the column: in a grid of 10 rows it leads from row 8 to row 9, and in row 9
    // it closes the editor.
    if (fila + 1 < m_grid->rowCount())
        MSFlexIdiomas_Click(fila + 1, columna);
    else
        m_txtidioma->hide();
}

bool frmIdioma::eventFilter(QObject* objeto, QEvent* evento) {
    // The text is already in its cell, so hiding is enough when the focus leaves. The event still
    // goes on to the line edit.
    if (objeto == m_txtidioma && evento->type() == QEvent::FocusOut) m_txtidioma->hide();
    // The viewport shrinks and grows as the scroll bars come and go.
    if (m_grid && objeto == m_grid->viewport() && evento->type() == QEvent::Resize) colocaClaves();
    return QWidget::eventFilter(objeto, evento);
}

void frmIdioma::btnuevo_Click() {
    // One unsaved language at a time: btguardar_Click treats just the last column as new.
    if (m_nombres.size() >= kMaxIdiomas || m_idiomaNuevo) return;
    m_txtidioma->hide();
    const int columna = m_grid->columnCount();
    m_grid->setColumnCount(columna + 1);
    m_grid->setColumnWidth(columna, m_grid->columnWidth(columna - 1));
    ponCabecera(columna, QString(), false);
    for (int k = 1; k < m_grid->rowCount(); ++k) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->setItem(k, columna, item);
    }
    m_grid->setCurrentCell(0, columna);
    // m_tablaModificada is left alone: until something is typed, the new column does not count as
    // a change to save.
    m_idiomaNuevo = true;
}

// Reads back the first `columnas` language columns; 0 gives the keys alone.
TablaIdiomas frmIdioma::tablaDeLaRejilla(int columnas) const {
    TablaIdiomas t;
    for (int k = 1; k < m_grid->rowCount(); ++k) t.claves.append(celda(k, 0));
    for (int j = 1; j <= columnas; ++j) {
        SeccionIdioma s;
        // A saved language takes its name from m_nombres and not from its header cell; a column
        // beyond them is named by what was typed in row 0.
        s.nombre = j <= m_nombres.size() ? m_nombres[j - 1] : celda(0, j);
        for (int k = 1; k < m_grid->rowCount(); ++k) s.textos.append(celda(k, j));
        t.idiomas.append(s);
    }
    return t;
}

ResultadoGuardar frmIdioma::btguardar_Click() {
    if (!m_tablaModificada) return ResultadoGuardar::sinCambios;
    EstadoWorkbench& e = m_n.estado;
    const int conocidas = static_cast<int>(m_nombres.size());
    // With 3 saved languages and a new one the grid has 5 columns, so `conocidas` is 3 and
    // `ultima` is 4; with no new one both are 3.
    const int ultima = m_grid->columnCount() - 1;
    const TablaIdiomas tabla = tablaDeLaRejilla(conocidas);
    std::optional<SeccionIdioma> nuevo;
    // The new language is passed apart from the saved ones. last() has an element to return, as
    // btnuevo_Click has added at least one language column when the flag is set.
    if (m_idiomaNuevo) nuevo = tablaDeLaRejilla(ultima).idiomas.last();
    // With no language at all the last column is the key column, whose header is the title.
    const QString cabeceraUltima = ultima >= 1 ? celda(0, ultima) : titulo();

    const ResultadoGuardadoIdiomas r = guardaTablaIdiomas(e.rutaIdioma, e.idiomaActual, tabla, nuevo, cabeceraUltima);
    // A failed or rejected save returns with both flags still set, so saving can be tried again
    // and closing still asks.
    if (r.estado == EstadoGuardado::fallido) {
        m_n.ui().muestraMensaje(r.error, titulo(), IconoMensaje::error, BotonesMensaje::aceptar);
        return ResultadoGuardar::fallido;
    }
    if (r.estado == EstadoGuardado::rechazado) {
        m_n.ui().muestraMensaje(m_n.mensaje(169), titulo(), IconoMensaje::error, BotonesMensaje::aceptar);
        // Opens the editor on the header of the last column, ready for another name.
        MSFlexIdiomas_Click(0, ultima);
        return ResultadoGuardar::rechazado;
    }
    // The new name joins m_nombres and the shared state after the save has succeeded; from here on
    // its column counts as a saved language and another can be added.
    if (nuevo) m_nombres.append(nuevo->nombre);
    e.nombresIdiomas = m_nombres;
    e.numIdiomas = static_cast<std::int16_t>(m_nombres.size());
    llenaRanurasIdioma(e);
    m_tablaModificada = m_idiomaNuevo = false;
    return ResultadoGuardar::guardado;
}

// Prints the file as it stands on disk, so changes not yet saved do not appear on paper.
void frmIdioma::btimprimir_Click() {
    const ResultadoLectura leido = leeArchivo(m_n.estado.rutaIdioma);
    if (!leido.ok) {
        m_n.ui().avisa(m_n.mensaje(78));
        return;
    }
    imprimeConAviso(m_n, decodificaWindows1252(leido.bytes), m_eligeImpresora);
}

bool frmIdioma::preguntaCierre() {
    if (!m_tablaModificada) return true;
    const QString texto = m_n.mensaje(171) + QLatin1Char(' ') + windowTitle() + QLatin1Char('?');
    switch (m_n.ui().muestraMensaje(texto, titulo(), IconoMensaje::exclamacion, BotonesMensaje::siNoCancelar)) {
        // Yes closes the window only when the save succeeds; after a failed or rejected one it
        // stays open with the edits. Cancel, like any answer but Yes and No, keeps it open too.
        case RespuestaMensaje::si: return btguardar_Click() == ResultadoGuardar::guardado;
        case RespuestaMensaje::no: return true;
        default: return false;
    }
}

// Accepting lets Qt delete the widget, so the question has to be settled before that.
void frmIdioma::closeEvent(QCloseEvent* evento) {
    if (preguntaCierre())
        evento->accept();
    else
        evento->ignore();
}

}  // namespace quorvex
