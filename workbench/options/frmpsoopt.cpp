/*
 * Joins three things for the coefficients of an orbital product: the model m_rejilla, which works
 * on the matrices of the shared state, the table that shows it, and one floating line edit that
 * changes a cell. Typing goes through txtcoc_Change into the model at once, while changes of the
 * function list, a document or an engine run alter the matrices first and then redraw the table
 * from the model. The electron counts set at opening size the matrices and are passed to the
 * checks and the file readers, so they must be in place before a mode is chosen. Closing tests the
 * basis first and the coefficients after it.
 */
#include "frmpsoopt.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

#include "archivo_texto.h"
#include "conductor.h"
#include "configuracion.h"
#include "datos_motor.h"
#include "documentos.h"
#include "escala_twips.h"
#include "metodos.h"
#include "nombres_intercambio.h"
#include "reglas_opciones.h"

namespace quorvex::opciones {

namespace {

// The count is the length of the list orbitalesOcupados gives, so it agrees with that list by
// construction.
int cuentaBanderas(const std::array<std::uint8_t, 28>& banderas) {
    return static_cast<int>(orbitalesOcupados(banderas).size());
}

}  // namespace

frmPSOOpt::frmPSOOpt(Nucleo& n, PuertoConstructorBases& bases, QWidget* parent)
    : DialogoOpciones(n, bases, CuerpoDatos::productoOrbitales, parent), m_rejilla(n.estado) {
    setObjectName(QStringLiteral("frmPSOOpt"));
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar}) b->move(b->x(), enPixeles(this, 4440));

    auto* fra = new QGroupBox(m_lienzo);
    fra->setObjectName(QStringLiteral("fracoeficientes"));
    fra->setGeometry(rectEnPixeles(this, 240, 4920, 3990, kAltoCoeficientes));
    m_fracoeficientes = fra;
    m_tab = new QTabBar(fra);
    m_tab->setObjectName(QStringLiteral("tabalfabeta"));
    m_tab->addTab(QString());
    m_tab->addTab(QString());
    // The strip starts ten pixels higher and is ten pixels taller, so its lower edge stays at 300
    // + 360 = 660 twips, where the grid begins.
    m_tab->setGeometry(enPixeles(this, 240), enPixeles(this, 300) - 10, enPixeles(this, 3555),
                       enPixeles(this, 360) + 10);
    m_grid = new QTableWidget(fra);
    m_grid->setObjectName(QStringLiteral("gridcoc"));
    m_grid->setGeometry(rectEnPixeles(this, 360, 660, 3330, 1455));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // The table never opens an editor of its own; cells change only through m_txtcoc, so that what
    // is typed is checked and stored in the model.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(enPixeles(this, 255) + 2);
    m_grid->horizontalHeader()->setDefaultSectionSize(enPixeles(this, 550));
    // A child of the viewport, not of the table: the rectangles of visualRect are in viewport
    // coordinates and can be used as they are, and the editor is clipped with the cells.
    m_txtcoc = new QLineEdit(m_grid->viewport());
    m_txtcoc->setObjectName(QStringLiteral("txtcoc"));
    m_txtcoc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtcoc->setFrame(false);
    m_txtcoc->hide();
    m_txtcoc->installEventFilter(this);

    m_cmbhf = boton(QStringLiteral("cmbhf"), QStringLiteral("HF"), m_lienzo, 960, 7440, 1095);
    m_cmbleercoef = boton(QStringLiteral("cmbleercoef"), QString(), m_lienzo, 2100, 7440, 975);
    m_cmbguardarcoef = boton(QStringLiteral("cmbguardarcoef"), QString(), m_lienzo, 3120, 7440, 1035);

    // Connected after both tabs exist, because the first tab added to an empty bar becomes current
    // and emits this signal.
    connect(m_tab, &QTabBar::currentChanged, this, &frmPSOOpt::tabalfabeta_Click);
    connect(m_grid, &QTableWidget::cellClicked, this, &frmPSOOpt::gridcoc_Click);
    // The cell editor moves with its cell when the grid scrolls, and keeps what is typed.
    for (QScrollBar* barra : {m_grid->verticalScrollBar(), m_grid->horizontalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, &frmPSOOpt::colocaEditor);
    // textChanged also fires for setText, so code that fills the editor without meaning an edit
    // has to block its signals.
    connect(m_txtcoc, &QLineEdit::textChanged, this, &frmPSOOpt::txtcoc_Change);
    connect(m_cmbhf, &QPushButton::clicked, this, &frmPSOOpt::cmbhf_Click);
    connect(m_cmbleercoef, &QPushButton::clicked, this, &frmPSOOpt::cmbleercoef_Click);
    connect(m_cmbguardarcoef, &QPushButton::clicked, this, &frmPSOOpt::cmbguardarcoef_Click);
    // A new row or another angular type also runs matriz_unidad_no on the matrices; a removed row
    // only has the table prepared again for the smaller list.
    connect(m_editor, &EditorFunciones::filaAnadida, this, [this] { rehaceRejilla(true); });
    connect(m_editor, &EditorFunciones::angularCambiado, this, [this] { rehaceRejilla(true); });
    connect(m_editor, &EditorFunciones::filaQuitada, this, [this] { rehaceRejilla(false); });

    // Opening.
    ponCaptionsComunes(QString::fromLatin1(metodoDeDatos(CuerpoDatos::productoOrbitales).codigo));
    fra->setTitle(m_n.mensaje(129));
    // Must follow setTitle, since the inside of a group box depends on whether it has a title.
    colocaPestanas();
    m_tab->setTabText(0, m_n.mensaje(142));
    m_tab->setTabText(1, m_n.mensaje(143));
    m_cmbleercoef->setText(m_n.mensaje(146));
    m_cmbguardarcoef->setText(m_n.mensaje(450));
    ensanchaFila({m_cmbhf, m_cmbleercoef, m_cmbguardarcoef});
    m_cargando = true;
    // The order matters: the electrons are distributed, the counts are taken from the resulting
    // flags, and only then is a mode chosen, because modoPredefinido sizes the matrices with those
    // counts.
    distribuye_electrones(m_e);
    m_e.nElecAlfa = static_cast<std::int16_t>(cuentaBanderas(m_e.atomoActual.ocupacionAlfa));
    m_e.nElecBeta = static_cast<std::int16_t>(cuentaBanderas(m_e.atomoActual.ocupacionBeta));
    eligeModo(m_base.basepred);
    m_cargando = false;
}

// Leaves the edited list empty, with both function counts at 0, and cuts the matrices down to one
// column. With 3 alpha and 2 beta electrons they become 3 by 1 and 2 by 1; with no beta electrons
// the beta matrix is left as it is.
void frmPSOOpt::modoPredefinido() {
    m_e.atomoActual.coefAlfa.recrea(std::max<int>(0, m_e.nElecAlfa), 1);
    if (m_e.nElecBeta > 0) m_e.atomoActual.coefBeta.recrea(m_e.nElecBeta, 1);
    m_editor->quitaTodas();
    m_base.nfbmod = 0;
    m_base.nfb = 0;
    m_fraExponentes->show();
    m_editor->hide();
    m_fracoeficientes->hide();
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar, m_cmbleercoef, m_cmbguardarcoef, m_cmbhf})
        b->hide();
    m_e.esIon = comprueba_ion(m_e);
    m_e.noFundamental = comprueba_excitado(m_e);
    ofreceConjuntos();
    ponAltura(3200 + kCrecimientoExponentes);
}

// Stacks the window from the top: function list, its buttons, coefficient frame, then the
// coefficient buttons. Offsets are summed in twips and converted once for each control, so
// rounding does not build up down the window.
void frmPSOOpt::modoEdicion() {
    m_fraExponentes->hide();
    m_editor->show();
    m_fracoeficientes->show();
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar, m_cmbleercoef, m_cmbguardarcoef, m_cmbhf})
        b->show();
    const int botones = kArribaMarcos + kAltoFunciones + kSeparacion;
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar}) b->move(b->x(), enPixeles(this, botones));
    const int coeficientes = botones + kAltoBoton + kSeparacion;
    m_fracoeficientes->move(m_fracoeficientes->x(), enPixeles(this, coeficientes));
    m_cmbhf->move(m_cmbhf->x(), enPixeles(this, coeficientes + kAltoCoeficientes + kSeparacion));
    m_editor->reconstruye();
    // Comes after reconstruye, which can add the default row, so that the grid is prepared for the
    // rows the editor really has.
    rehaceRejilla(true);
    ponAltura(8300);
    // Centred across the screen, 500 twips from its top, or higher where that would take
    // its bottom off the screen.
    const QRect pantalla = screen()->availableGeometry();
    // What is left of the screen's height once the window and its frame are placed. With 1040
    // pixels available and 1020 needed the top lies 20 pixels down; with 1100 needed the value is
    // -60 and the clamp gives 0, which keeps the title bar on the screen.
    const int sobra = pantalla.height() - height() - marcoVentana().height();
    move(pantalla.x() + (pantalla.width() - width()) / 2, pantalla.y() + std::clamp(sobra, 0, enPixeles(this, 500)));
}

void frmPSOOpt::colocaPestanas() {
    // The style starts the frame's inside below its title, lower with a larger type, and
    // some styles draw the frame's top line right there: the tab strip starts a little below
    // that, and the grid under the strip gives up those pixels at its top, keeping its
    // bottom and the frame's size.
    const int abajo = m_grid->geometry().bottom();
    // Measured from the strip's present place, so a second call finds 0 and changes nothing. At 15
    // twips to the pixel the strip is at y = 10; if the inside starts at 24, it goes down 24 + 4 -
    // 10 = 18 pixels.
    const int bajada = m_fracoeficientes->contentsRect().top() + enPixeles(this, 60) - m_tab->y();
    if (bajada <= 0) return;
    m_tab->move(m_tab->x(), m_tab->y() + bajada);
    // QRect::bottom() is the last row inside, y + height - 1, so this difference is exactly the
    // height that keeps the old bottom. If that was 140 and the strip now ends at 61, the grid
    // starts at 62 and is 79 high, ending at 140 again.
    m_grid->setGeometry(m_grid->x(), m_tab->geometry().bottom() + 1, m_grid->width(),
                        abajo - m_tab->geometry().bottom());
}

// Brings the grid in line with the function list. The cell editor is hidden first because the cell
// it stands on may no longer exist afterwards.
void frmPSOOpt::rehaceRejilla(bool unidades) {
    m_txtcoc->hide();
    m_rejilla.prepara_tabla();
    if (unidades) m_rejilla.matriz_unidad_no();
    muestraRejilla();
}

// Rebuilds the whole table from the model. Row 0 and column 0 hold the headings, so cell (a, k) of
// the model is item (a, k) of the table and both count from 1. clear() deletes the old items, so
// no item pointer may be kept across this call.
void frmPSOOpt::muestraRejilla() {
    const RejillaCoeficientes& g = m_rejilla;
    const int espin = g.espinMostrado();
    m_grid->clear();
    m_grid->setRowCount(g.filas() + 1);
    m_grid->setColumnCount(g.columnas() + 1);
    const QBrush cabecera = palette().brush(QPalette::Button);
    auto celdaFija = [&](int fila, int columna, const QString& texto) {
        auto* item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(cabecera);
        m_grid->setItem(fila, columna, item);
    };
    celdaFija(0, 0, m_n.mensaje(espin == 1 ? 142 : 143));
    const std::vector<int> ranuras = g.ranuras(espin);
    // Slots count from 1 and the names from 0. With slots 1, 2 and 5 occupied, column 3 reads
    // ranuras[2] = 5 and takes name 4; a column past the occupied slots gets an empty heading.
    for (int k = 1; k <= g.columnas(); ++k)
        celdaFija(0, k,
                  k <= static_cast<int>(ranuras.size())
                      ? nombresOrbitales()[ranuras[static_cast<std::size_t>(k - 1)] - 1]
                      : QString());
    // The headings must be in place by now, as their widths are measured; the coefficients need
    // not be, as a sample text stands for them.
    anchoColumnas();
    for (int a = 1; a <= g.filas(); ++a) {
        celdaFija(a, 0, g.conCabecerasFila() ? QString::number(a) : QString());
        for (int k = 1; k <= g.columnas(); ++k) {
            auto* item = new QTableWidgetItem(g.celda(a, k));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (g.fondo(a, k) != Fondo::ninguno)
                item->setBackground(g.fondo(a, k) == Fondo::blanco ? QColor(255, 255, 255) : QColor(255, 0, 0));
            m_grid->setItem(a, k, item);
        }
    }
}

// Every column at least its design width and wide enough for a coefficient with its sign
// and five decimals (a longer one ends in an ellipsis) and for its heading.
void frmPSOOpt::anchoColumnas() {
    const QFontMetrics fm(m_grid->font());
    // Room on both sides of the text for the margin that Qt's item drawing keeps, plus four pixels
    // to spare.
    const int margen = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 4;
    const int valor = fm.horizontalAdvance(QStringLiteral("-0.00000\u2026")) + margen;
    for (int k = 0; k < m_grid->columnCount(); ++k) {
        const QTableWidgetItem* cabecera = m_grid->item(0, k);
        const int titulo = cabecera ? fm.horizontalAdvance(cabecera->text()) + margen : 0;
        m_grid->setColumnWidth(k, std::max({enPixeles(this, 550), valor, titulo}));
    }
}

void frmPSOOpt::colocaEditor() {
    // isHidden() tells whether the editor itself was hidden, whatever the state of the window, so
    // scrolling with no cell in edit does nothing.
    if (m_txtcoc->isHidden()) return;
    m_txtcoc->setGeometry(m_grid->visualRect(m_grid->model()->index(m_filaEditada, m_columnaEditada)));
}

// Tabs 0 and 1 are spins 1 and 2. The editor goes before the spin changes, since its row and
// column would otherwise point into the other matrix; nothing typed is lost, because each accepted
// change is already stored.
void frmPSOOpt::tabalfabeta_Click(int indice) {
    m_tab->setFocus();
    m_txtcoc->hide();
    m_rejilla.cambiaEspin(indice + 1);
    muestraRejilla();
}

void frmPSOOpt::gridcoc_Click(int fila, int columna) {
    // Headings are table cells too and send clicks with row or column 0; they are dropped here, as
    // is a click while the model has no rows.
    if (m_rejilla.filas() < 1 || fila < 1 || columna < 1 || fila > m_rejilla.filas() || columna > m_rejilla.columnas())
        return;
    // The order of the arguments turns round here: permitida takes the orbital, which is the
    // column, before the function, which is the row.
    if (!m_rejilla.permitida(m_rejilla.espinMostrado(), columna, fila)) return;
    m_filaEditada = fila;
    m_columnaEditada = columna;
    m_textoAnterior = m_rejilla.celda(fila, columna);
    {
        // Opening a cell is not an edit: without the blocker this setText would run txtcoc_Change
        // and write the cell back to the model.
        const QSignalBlocker bloqueo(m_txtcoc);
        m_txtcoc->setText(m_textoAnterior);
    }
    // Scrolling comes before the editor is placed, because it changes the rectangle of the cell.
    m_grid->scrollTo(m_grid->model()->index(fila, columna));
    // Has to precede colocaEditor, which returns at once while the editor is hidden.
    m_txtcoc->show();
    colocaEditor();
    m_txtcoc->setFocus();
    m_txtcoc->selectAll();
}

// Accepts an empty text or a number and stores it in model and table straight away. Anything else
// is replaced by the last accepted text: after "0.5", typing "x" brings back "0.5" with the cursor
// at its end.
void frmPSOOpt::txtcoc_Change() {
    QString texto = m_txtcoc->text();
    if (!texto.isEmpty() && !esNumero(texto)) {
        texto = m_textoAnterior;
        // Putting the old text back would emit textChanged and enter this method again.
        const QSignalBlocker bloqueo(m_txtcoc);
        m_txtcoc->setText(texto);
        m_txtcoc->setCursorPosition(static_cast<int>(texto.size()));
    }
    m_textoAnterior = texto;
    m_rejilla.editaCelda(m_filaEditada, m_columnaEditada, texto);
    if (QTableWidgetItem* item = m_grid->item(m_filaEditada, m_columnaEditada)) item->setText(texto);
}

bool frmPSOOpt::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_txtcoc) {
        // The comma key is consumed here and never reaches the editor.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == QStringLiteral(","))
            return true;
        if (evento->type() == QEvent::FocusOut) m_txtcoc->hide();
        // The selection waits for the event loop: on a focus gained by a mouse click, the click's
        // own handling comes later and would clear it.
        if (evento->type() == QEvent::FocusIn) QTimer::singleShot(0, m_txtcoc, &QLineEdit::selectAll);
    }
    return DialogoOpciones::eventFilter(objeto, evento);
}

// Returns 0 when nothing stands against closing. The coefficients are looked at only for an edited
// list whose basis has already passed, so at most one of the two checks reports.
int frmPSOOpt::compruebaCierre() {
    if (const int numero = compruebaBaseEditada()) return numero;
    return m_optNo->isChecked() ? compruebaCoeficientes() : 0;
}

int frmPSOOpt::compruebaBaseEditada() {
    if (!m_optNo->isChecked()) return 0;
    return compruebaBase(m_e.nElecAlfa, m_e.nElecBeta);
}

// An orbital the engines would refuse for holding no electron, or (antisymmetrized product)
// rows of one spin that are linearly dependent, are named here instead.
int frmPSOOpt::compruebaCoeficientes() {
    const std::vector<FilaTexto> filas = m_editor->textos();
    // Alpha is tested before beta and the first refusal returns, so one message is shown even if
    // both spins have a fault.
    for (const int espin : {1, 2}) {
        const auto rechazado =
            compruebaOrbitales(filas, espin == 1 ? m_e.atomoActual.coefAlfa : m_e.atomoActual.coefBeta,
                               espin == 1 ? m_e.nElecAlfa : m_e.nElecBeta, m_e.antisimetrizadoPSO);
        if (!rechazado) continue;
        const std::vector<int> ranuras = m_rejilla.ranuras(espin);
        QStringList nombres;
        // The refused orbital goes last, after those it was refused with: con = {1, 2} and orbital
        // = 3 give the names of columns 1, 2 and 3, joined by commas.
        std::vector<int> orbitales = rechazado->con;
        orbitales.push_back(rechazado->orbital);
        for (const int k : orbitales) {
            const auto i = static_cast<std::size_t>(k - 1);
            // A column without an occupied slot gives an empty name instead of reading past the
            // list.
            nombres << (i < ranuras.size() ? nombresOrbitales().value(ranuras[i] - 1) : QString());
        }
        const QString nombre = nombres.join(QStringLiteral(", "));
        m_n.ui().muestraMensaje(m_n.mensaje(rechazado->mensaje).arg(nombre, m_n.mensaje(espin == 1 ? 142 : 143)),
                                QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return rechazado->mensaje;
    }
    return 0;
}

// Counts the matrices to be printed: one for each of the four marks in the loop and three for
// mnux. With mnurestot set that is 4 + 3 = 7; with only mnusol and mnux it is 1 + 3 = 4. mnuj is
// passed apart and is not in this number.
Prevision frmPSOOpt::prevision(const std::vector<FilaTexto>& filas) {
    const MarcasImpresion& m = m_e.marcasImpresion;
    const bool todo = m.marcada(MarcaImpresion::mnurestot);
    int matrices = 0;
    for (MarcaImpresion x : {MarcaImpresion::mnusol, MarcaImpresion::mnuh, MarcaImpresion::mnut, MarcaImpresion::mnuv})
        matrices += todo || m.marcada(x) ? 1 : 0;
    if (todo || m.marcada(MarcaImpresion::mnux)) matrices += 3;
    return previsionProducto(filas, m_e.atomoActual.ocupacionAlfa, m_e.atomoActual.ocupacionBeta,
                             todo || m.marcada(MarcaImpresion::mnuj), matrices);
}

void frmPSOOpt::alCerrar() {
    // Runs before basepred is read on the next line, which then decides whether matriz_unidad_si
    // is applied.
    guardaEleccion();
    if (m_base.basepred) m_rejilla.matriz_unidad_si();
}

void frmPSOOpt::cmbguardarcoef_Click() {
    // A guard object: its destructor runs on each way out, a cancelled dialog included.
    const VuelveACarpetaPrograma vuelve(m_e);
    const auto ruta = pideArchivo(m_n.ui(), peticionArchivo(m_n, TipoDialogo::guardar, QStringLiteral("cof")));
    if (!ruta) return;
    const DatosAtomo& a = m_e.atomoActual;
    // The function count and both electron counts go in with the matrices; cmbleercoef_Click hands
    // the same three numbers to its reader.
    const ResultadoEscritura r = guardaArchivoUsuario(
        *ruta, bytesCoeficientes(m_base.nfbmod, m_e.nElecAlfa, a.coefAlfa, m_e.nElecBeta, a.coefBeta),
        m_e.carpetaPrograma);
    if (!r.ok) m_n.ui().avisa(r.error);
}

// Replaces the matrices from a document. Each way out before the assignments leaves them
// untouched: no file chosen, a file that cannot be read, one that does not belong to this basis
// and atom, or one with an error.
void frmPSOOpt::cmbleercoef_Click() {
    const VuelveACarpetaPrograma vuelve(m_e);
    const auto ruta = pideArchivo(m_n.ui(), peticionArchivo(m_n, TipoDialogo::abrir, QStringLiteral("cof")));
    if (!ruta) return;
    const ResultadoLectura archivo = leeDocumentoUsuario(m_e, *ruta);
    if (!archivo.ok) return m_n.ui().avisa(fallo::archivoNoLeido(archivo.error));
    const LecturaCoeficientes r = leeCoeficientes(archivo.bytes, m_base.nfbmod, m_e.nElecAlfa, m_e.nElecBeta);
    if (r.noCorresponde) {
        m_n.ui().muestraMensaje(m_n.mensaje(230), QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return;
    }
    if (r.error) return m_n.ui().avisa(fallo::archivoNoValido(*ruta, *r.error));
    // A spin the reader returned no matrix for keeps its present coefficients.
    if (r.coef.alfa) m_e.atomoActual.coefAlfa = *r.coef.alfa;
    if (r.coef.beta) m_e.atomoActual.coefBeta = *r.coef.beta;
    m_txtcoc->hide();
    // The matrices were changed behind the model's back, so it is refreshed first and the table is
    // drawn from it after.
    m_rejilla.refrescaMostrado();
    muestraRejilla();
}

// Writes the coefficient run's input, runs the Hartree-Fock engine and reads "COF"
// whole; the matrices change only when every count and value is right.
std::optional<QString> frmPSOOpt::corridaHF() {
    const QString rutaCof = rutaIntercambio(m_e, intercambio::kCof);
    const EntradaMotor& motor = m_n.tablaMotores.motor(metodoDeDatos(CuerpoDatos::hartreeFock).opcion);
    PasoMotor paso(m_n);
    PuertoInterfaz& ui = m_n.ui();
    // The status bar follows the run as it does for the Tarea commands' runs.
    const QString antes = ui.panel3();
    {
        // A coefficient file left by an earlier run is never read as this run's.
        CursorOcupado cursor(ui);
        ui.ponPanel3(m_n.mensaje(190));
        if (const auto problema = paso.corre(motor, VarianteDatos::coeficientes, {rutaCof})) {
            // The matrices stay as they were, and the status bar says how the run ended; a
            // problem found before the engine was called leaves it as it was.
            const auto fin = paso.mensajeFin();
            ui.ponPanel3(fin ? m_n.mensaje(*fin) : antes);
            // A cancelled run is no problem to report: it returns nullopt, as a successful one
            // does, and the caller shows no warning.
            if (!paso.cancelado()) return problema;
            return std::nullopt;
        }
    }
    // From here on the engine has finished, so a failure in reading its result also has to replace
    // the running message in the status bar.
    const auto fallida = [this, &ui](QString problema) {
        ui.ponPanel3(m_n.mensaje(303));
        return problema;
    };
    const ResultadoLectura cof = leeArchivo(rutaCof);
    if (!cof.ok) return fallida(cof.error);
    // The engine's file is read against nfb, while the user's coefficient documents go by nfbmod.
    const LecturaCoeficientes r =
        leeCOF(cof.bytes, m_base.nfb, m_e.nElecAlfa, m_e.nElecBeta, rutaIntercambio(m_e, intercambio::kRes));
    if (r.error) return fallida(*r.error);
    m_txtcoc->hide();
    // The results go in through the model, by spin number, and not straight into the shared
    // matrices as those of a document do.
    if (r.coef.alfa) m_rejilla.ponCoeficientesMotor(1, *r.coef.alfa);
    if (r.coef.beta) m_rejilla.ponCoeficientesMotor(2, *r.coef.beta);
    muestraRejilla();
    ui.ponPanel3(m_n.mensaje(192));
    return std::nullopt;
}

void frmPSOOpt::cmbhf_Click() {
    // One run at a time: a click that reaches the button during a run starts nothing.
    if (TurnoCorrida::ocupado()) return;
    // Exceptions end here because Qt does not support throwing out of a slot; they are shown the
    // same way as a problem returned by corridaHF.
    try {
        if (compruebaBaseEditada() != 0) return;
        if (const auto problema = corridaHF()) m_n.ui().avisa(fallo::sinMotor(*problema));
    } catch (const std::exception& e) {
        m_n.ui().avisa(fallo::sinMotor(QString::fromLocal8Bit(e.what())));
    }
}

}  // namespace quorvex::opciones
