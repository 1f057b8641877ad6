/*
 * Builds the workbench's main window and runs its commands. One table describes the fixed menus;
 * their actions are found again by name, and the refleja methods copy into them what the core's
 * state holds, first in the constructor and then on that state's change signals. Child windows
 * report loading, closing and activation through signals, and the menus and status panels follow.
 * Task commands go through the atom window first, then any picker, then start the run. Closing
 * asks the children before it closes one of them, and waits for a run in progress to end.
 */
#include "ventana_principal.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <QPrinter>

#include "acercade.h"
#include "archivo_texto.h"
#include "arranque.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "conductor.h"
#include "configuracion.h"
#include "documentos.h"
#include "editor_idiomas.h"
#include "escala_twips.h"
#include "frmedit.h"
#include "frmsplash.h"
#include "icono.h"
#include "idiomas.h"
#include "selectores.h"
#include "tablaperiodica.h"
#include "vigilancia.h"

namespace quorvex {

namespace {

// The result menu's items with a check mark held by the core.
struct ItemMarca {
    // Has to match the item's name in kMenus letter for letter, because the action is looked up by
    // it.
    const char* nombre;
    MarcaImpresion marca;
};

// creaMenus makes these items checkable and reflejaMarcas copies the core's marks into them, so an
// item left out of this list would show no mark.
constexpr ItemMarca kMarcas[] = {
    {"mnurestot", MarcaImpresion::mnurestot}, {"mnusol", MarcaImpresion::mnusol}, {"mnuh", MarcaImpresion::mnuh},
    {"mnut", MarcaImpresion::mnut},           {"mnuv", MarcaImpresion::mnuv},     {"mnux", MarcaImpresion::mnux},
    {"mnuj", MarcaImpresion::mnuj},           {"mnuscf", MarcaImpresion::mnuscf},
};
// The array has eight rows, so the count of print options must be 7; adding an option without its
// row here stops the build.
static_assert(std::size(kMarcas) == intercambio::kOpcionesImpresion + 1, "an item per print option and \"all\"");

// The top menus whose enabled state the core inverts around a run.
struct ItemHabilitado {
    const char* nombre;
    MenuPrincipal menu;
};

// These four are greyed by reflejaMenus. The results menu is not among them because it is shown
// and hidden instead.
constexpr ItemHabilitado kHabilitados[] = {{"mnuArchivo", MenuPrincipal::mnuArchivo},
                                           {"mnuEdicion", MenuPrincipal::mnuEdicion},
                                           {"mnuDibujo", MenuPrincipal::mnuDibujo},
                                           {"mnuTarea", MenuPrincipal::mnuTarea}};

}  // namespace

// The mark is a template argument so that each instance is a plain member function without
// parameters, which is what the command column of kMenus can hold.
template <MarcaImpresion marca>
void MDI::mnuMarca_Click() {
    MarcasImpresion& marcas = m_n.estado.marcasImpresion;
    marcas.ponMarca(marca, !marcas.marcada(marca));
    // A click has already toggled the item's own check mark. Copying from the state makes the menu
    // show what the core holds, and greys or frees the other items when the "all" mark changes.
    reflejaMarcas();
}

// The columns are: name, parent's name, number of the text message, shortcut, disabled at the
// start, opens a submenu, command. Rows without a parent become top menus, and rows under a parent
// with message 0 become separators. The order of rows is the order on screen. A parent must stand
// before its children, since creaMenus looks it up among the menus already made and would
// otherwise get a null pointer.
const MDI::ItemMenu MDI::kMenus[] = {
    {"mnuArchivo", nullptr, 1, nullptr, false, true, nullptr},
    {"mnuNuevo", "mnuArchivo", 9, nullptr, false, true, nullptr},
    {"mnuAtomo", "mnuNuevo", 223, "Ctrl+N", false, false, &MDI::mnuAtomo_Click},
    {"mnupredefinido", "mnuNuevo", 10, "Ctrl+P", false, false, &MDI::mnupredefinido_Click},
    {"mnuAbrir", "mnuArchivo", 12, "Ctrl+A", false, false, &MDI::mnuAbrir_Click},
    {"mnuGuardar", "mnuArchivo", 13, "Ctrl+G", true, false, &MDI::mnuGuardar_Click},
    {"mnuGuardarComo", "mnuArchivo", 14, nullptr, true, false, &MDI::mnuGuardarComo_Click},
    {"mnublank", "mnuArchivo", 0, nullptr, false, false, nullptr},
    {"mnuAbrirResult", "mnuArchivo", 15, nullptr, false, false, &MDI::mnuAbrirResult_Click},
    {"mnuGuardarResultComo", "mnuArchivo", 16, "Ctrl+R", true, false, &MDI::mnuGuardarResultComo_Click},
    {"mnublank2", "mnuArchivo", 0, nullptr, false, false, nullptr},
    {"mnuAbrirDibujo", "mnuArchivo", 17, nullptr, false, false, &MDI::mnuAbrirDibujo_Click},
    {"mnuGuardarDibComo", "mnuArchivo", 18, "Ctrl+D", true, false, &MDI::mnuGuardarDibComo_Click},
    {"mnuExpoDib", "mnuArchivo", 19, nullptr, true, false, &MDI::mnuExpoDib_Click},
    {"mnublank5", "mnuArchivo", 0, nullptr, false, false, nullptr},
    {"mnuImprimir", "mnuArchivo", 20, nullptr, true, false, &MDI::mnuImprimir_Click},
    {"mnublank3", "mnuArchivo", 0, nullptr, false, false, nullptr},
    {"mnuSalir", "mnuArchivo", 21, "Ctrl+S", false, false, &MDI::mnuSalir_Click},

    {"mnuEdicion", nullptr, 2, nullptr, false, true, nullptr},
    {"mnuCortar", "mnuEdicion", 30, "Ctrl+X", false, false, &MDI::mnuCortar_Click},
    {"mnuCopiar", "mnuEdicion", 31, "Ctrl+C", false, false, &MDI::mnuCopiar_Click},
    {"mnuPegar", "mnuEdicion", 32, "Ctrl+V", false, false, &MDI::mnuPegar_Click},
    {"mnublank4", "mnuEdicion", 0, nullptr, false, false, nullptr},
    {"mnuSelTodo", "mnuEdicion", 33, "Ctrl+E", false, false, &MDI::mnuSelTodo_Click},

    {"mnuDibujo", nullptr, 3, nullptr, false, true, nullptr},
    {"mnuCambiaX", "mnuDibujo", 40, "Ctrl+I", false, false, &MDI::mnuCambiaX_Click},
    {"mnuCopiarDib", "mnuDibujo", 41, nullptr, false, false, &MDI::mnuCopiarDib_Click},
    {"mnublank8", "mnuDibujo", 0, nullptr, false, false, nullptr},
    {"mnuAbrirDibujo1", "mnuDibujo", 17, nullptr, false, false, &MDI::mnuAbrirDibujo_Click},
    {"mnuGuardarDibComo1", "mnuDibujo", 18, nullptr, true, false, &MDI::mnuGuardarDibComo_Click},
    {"mnuExpoDib1", "mnuDibujo", 19, nullptr, true, false, &MDI::mnuExpoDib_Click},

    {"mnuTarea", nullptr, 4, nullptr, false, true, nullptr},
    {"mnuCalculos", "mnuTarea", 42, nullptr, false, true, nullptr},
    {"mnuCalcAtomo", "mnuCalculos", 43, nullptr, false, false, &MDI::mnuCalcAtomo_Click},
    {"mnuCalcOrbital", "mnuCalculos", 44, nullptr, false, false, &MDI::mnuCalcOrbital_Click},
    {"mnuDibujos", "mnuTarea", 45, nullptr, false, true, nullptr},
    {"mnuFDRT", "mnuDibujos", 46, nullptr, false, false, &MDI::mnuFDRT_Click},
    {"mnuFDRO", "mnuDibujos", 47, nullptr, false, false, &MDI::mnuFDRO_Click},
    {"mnuFOR", "mnuDibujos", 48, nullptr, false, false, &MDI::mnuFOR_Click},
    {"mnuFDAOT", "mnuDibujos", 49, nullptr, false, false, &MDI::mnuFDAOT_Click},
    {"mnuFDAOP", "mnuDibujos", 50, nullptr, false, false, &MDI::mnuFDAOP_Click},

    {"mnuresultados", nullptr, 210, nullptr, false, true, nullptr},
    {"mnurestot", "mnuresultados", 211, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnurestot>},
    {"mnublank7", "mnuresultados", 0, nullptr, false, false, nullptr},
    {"mnusol", "mnuresultados", 213, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnusol>},
    {"mnuh", "mnuresultados", 214, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnuh>},
    {"mnut", "mnuresultados", 215, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnut>},
    {"mnuv", "mnuresultados", 216, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnuv>},
    {"mnux", "mnuresultados", 217, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnux>},
    {"mnuj", "mnuresultados", 218, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnuj>},
    {"mnuscf", "mnuresultados", 219, nullptr, false, false, &MDI::mnuMarca_Click<MarcaImpresion::mnuscf>},

    {"mnuidioma", nullptr, 7, nullptr, false, true, nullptr},

    {"mnuVentana", nullptr, 5, nullptr, false, true, nullptr},
    {"mnuMosaicoH", "mnuVentana", 55, nullptr, false, false, &MDI::mnuMosaicoH_Click},
    {"mnuMosaicoV", "mnuVentana", 56, nullptr, false, false, &MDI::mnuMosaicoV_Click},
    {"mnuCascada", "mnuVentana", 57, nullptr, false, false, &MDI::mnuCascada_Click},
    {"mnuOrganizarIconos", "mnuVentana", 58, nullptr, false, false, &MDI::mnuOrganizarIconos_Click},

    {"mnuAyuda", nullptr, 8, nullptr, false, true, nullptr},
    {"mnuprogram", "mnuAyuda", 59, nullptr, false, false, &MDI::mnuprogram_Click},
    {"mnuContenido", "mnuAyuda", 64, nullptr, false, false, &MDI::mnuContenido_Click},
    {"mnublank6", "mnuAyuda", 0, nullptr, false, false, nullptr},
    {"mnuAcercaDe", "mnuAyuda", 65, nullptr, false, false, &MDI::mnuAcercaDe_Click},
};

// The hour has no leading zero but the minutes do: five past nine gives "9:05".
QString textoReloj(const QTime& hora) { return hora.toString(QStringLiteral("H:mm")); }

// Cuts the area into n strips, side by side when vertical and stacked otherwise, which together
// cover it without gaps. With n of zero or less the list is empty.
QList<QRect> mosaico(const QRect& area, int n, bool vertical) {
    QList<QRect> r;
    if (n <= 0) return r;
    const int total = vertical ? area.width() : area.height();
    const int paso = total / n;
    for (int i = 0; i < n; ++i) {
        const int inicio = i * paso;
        // The last strip takes what the integer division leaves over: a width of 100 for 3 windows
        // gives 33, 33 and 34.
        const int largo = i == n - 1 ? total - inicio : paso;
        r.append(vertical ? QRect(area.left() + inicio, area.top(), largo, area.height())
                          : QRect(area.left(), area.top() + inicio, area.width(), largo));
    }
    return r;
}

namespace {

// `n` windows in `lineas` rows (`vertical`: each row side by side) or columns of windows one
// above the other, the first lines holding one window more where they are not even.
QList<QRect> mosaicoEnLineas(const QRect& area, int n, int lineas, bool vertical) {
    QList<QRect> sitios;
    // The lines are cut across the direction in which the windows then share them, hence the
    // negated flag: for windows side by side the area is first cut into stacked rows.
    const QList<QRect> franjas = mosaico(area, lineas, !vertical);
    // The first n % lineas lines take one window more: 5 windows in 2 lines give 3 and 2. The
    // places come out line by line, in the same order as the windows.
    for (int l = 0; l < lineas; ++l) sitios += mosaico(franjas[l], n / lineas + (l < n % lineas ? 1 : 0), vertical);
    return sitios;
}

// Compares by position, so sitios must hold at least as many places as there are minimum sizes.
bool cabenTodas(const QList<QRect>& sitios, const QList<QSize>& minimos) {
    for (qsizetype i = 0; i < minimos.size(); ++i)
        if (sitios[i].width() < minimos[i].width() || sitios[i].height() < minimos[i].height()) return false;
    return true;
}

}  // namespace

// Returns one place per minimum size, in the same order. It first looks for a tiling that fits the
// area exactly, and only if none respects the minimums does it lay out a grid of equal cells that
// may reach beyond the area.
QList<QRect> mosaicoConMinimos(const QRect& area, const QList<QSize>& minimos, bool vertical) {
    const int n = static_cast<int>(minimos.size());
    if (n == 0) return {};
    // Fewer lines are tried first, so the windows are split into several rows or columns only as
    // far as their minimum sizes demand. The limit of n lines keeps at least one window in each
    // line.
    for (int lineas = 1; lineas <= n; ++lineas) {
        QList<QRect> sitios = mosaicoEnLineas(area, n, lineas, vertical);
        if (cabenTodas(sitios, minimos)) return sitios;
    }
    // The cell becomes the largest minimum width by the largest minimum height. Starting from 1 by
    // 1 keeps the divisions below from dividing by zero when the minimums are empty.
    QSize celda(1, 1);
    for (const QSize& m : minimos) celda = celda.expandedTo(m);
    // Counts how many cells fit down a column (vertical) or along a row. The lower bound of 1
    // covers a cell larger than the whole area, and the upper bound avoids cells that no window
    // would fill.
    const int enLinea =
        std::clamp(vertical ? area.height() / celda.height() : area.width() / celda.width(), 1, std::max(n, 1));
    // Division rounded up. Take 5 windows of at least 400 by 300, vertical, in an area of 1000 by
    // 600: no even tiling fits, 600 / 300 puts 2 in a column, and (5 + 1) / 2 makes 3 columns.
    const int lineas = (n + enLinea - 1) / std::max(enLinea, 1);
    const int columnas = vertical ? lineas : enLinea, filas = vertical ? enLinea : lineas;
    // Cells grow to fill the area where there is room but do not drop below the minimum. In the
    // same example 1000 / 3 is 333, so the width stays 400 and the grid is 1200 wide, which the
    // area's scroll bar then reaches.
    celda = celda.expandedTo(QSize(area.width() / columnas, area.height() / filas));
    QList<QRect> sitios;
    for (int i = 0; i < n; ++i) {
        // The vertical layout fills column after column, the other one row after row. The fifth
        // window of the example (i = 4, 2 rows) lands in column 2, row 0, at 800 from the left.
        const int columna = vertical ? i / filas : i % columnas, fila = vertical ? i % filas : i / columnas;
        sitios.append(QRect(area.left() + columna * celda.width(), area.top() + fila * celda.height(), celda.width(),
                            celda.height()));
    }
    return sitios;
}

// Draws one group per orbital, the first a.beta of them with a second sign for the paired
// electron. With alfa 3 and beta 1 the caption is one double sign followed by two single ones,
// separated by two spaces.
QString captionArreglo(TipoSubcapa tipo, int electrones, int item) {
    const Arreglo a = arreglo(tipo, electrones, item);
    QStringList orbitales;
    for (int o = 0; o < a.alfa; ++o)
        orbitales.append(o < a.beta ? QStringLiteral("\u00A1!") : QStringLiteral("\u00A1"));
    return orbitales.join(QStringLiteral("  "));
}

MDI::MDI(Nucleo& n) : m_n(n), m_eligeImpresora(dialogoImpresora(this)) {
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(QString::fromLatin1(kTituloPrincipal));
    // The program's icon for this frame and, through the application, every child window
    // and dialog, which would otherwise show the toolkit's logo.
    QApplication::setWindowIcon(iconoPrograma());
    setWindowIcon(iconoPrograma());
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaHijas"));
    // Closing a child activates the one that was active before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A child larger than the room left for it keeps its size: the area scrolls to it.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, the viewport would report mouse moves only while a button is held, and
    // eventFilter could not clear panel 4 as the pointer passes over the empty area.
    m_area->viewport()->setMouseTracking(true);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    // The menus and panels must exist before the signals are connected and the refleja methods
    // run, because those look up the actions by name.
    creaMenus();
    creaBarraEstado();

    m_reloj = new QTimer(this);
    m_reloj->setObjectName(QStringLiteral("Reloj"));
    // The text changes once a minute, but a tick per second keeps the display within about a
    // second of the real time. The timer is started in cargaVentana.
    m_reloj->setInterval(1000);
    connect(m_reloj, &QTimer::timeout, this, [this] { panel(1)->setText(textoReloj(QTime::currentTime())); });

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // A modal dialog or another program takes the activation away: no menu changes.
        if (!w && !isActiveWindow()) return;
        aplicaHijaActiva();
    });

    EstadoWorkbench& e = m_n.estado;
    connect(&e.menus, &EstadoMenus::cambiado, this, &MDI::reflejaMenus);
    connect(&e.ranurasIdioma, &RanurasIdioma::cambiada, this, &MDI::reflejaRanura);
    connect(&e.marcasImpresion, &MarcasImpresion::cambiada, this, &MDI::reflejaMarcas);
    connect(&e.arreglos, &MenusArreglo::cambiado, this, &MDI::reflejaArreglo);
    // The signals report later changes only, so the state as it stands now is copied once by hand.
    // The arrangement menus were already marked in creaMenusArreglo.
    reflejaMenus();
    reflejaMarcas();
    for (int i = 1; i <= RanurasIdioma::kRanuras; ++i) reflejaRanura(i);
}

MDI::~MDI() {
    // The children go first, while the frame they report to still exists.
    m_cerrando = true;
    delete m_splash;
    // subWindowList returns a list of its own, so deleting windows does not disturb the loop. With
    // m_cerrando set, the destroyed handler of a results window leaves the menus alone.
    for (QMdiSubWindow* w : m_area->subWindowList()) delete w;
    // Windows not in that list go with the area, after this destructor: their handlers must
    // not run on the part of the frame already destroyed.
    for (QMdiSubWindow* w : m_area->findChildren<QMdiSubWindow*>()) disconnect(w, nullptr, this, nullptr);
}

Atomo* MDI::atomo() const { return m_atomo.data(); }

// Turns kMenus into actions with empty texts; cargaVentana puts the texts in later from the
// message number kept on each action. The language slots and the arrangement menus are not in the
// table and are added at the end.
void MDI::creaMenus() {
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& item : kMenus) {
        const QString nombre = QString::fromLatin1(item.nombre);
        // Inside the loop this local variable hides the member function accion(), so a lookup by
        // name is not possible here without this->.
        QAction* accion = nullptr;
        if (!item.padre) {
            QMenu* menu = menuBar()->addMenu(QString());
            menus.insert(nombre, menu);
            // A menu is represented by its own action, so enabling or hiding it by name acts on
            // the whole menu, as for a plain item.
            accion = menu->menuAction();
        } else if (item.submenu) {
            QMenu* menu = menus.value(QString::fromLatin1(item.padre))->addMenu(QString());
            menus.insert(nombre, menu);
            accion = menu->menuAction();
        } else if (item.clave == 0) {
            accion = menus.value(QString::fromLatin1(item.padre))->addSeparator();
        } else {
            accion = menus.value(QString::fromLatin1(item.padre))->addAction(QString());
        }
        accion->setObjectName(nombre);
        // cargaVentana reads this number back to find the text. Separators carry 0 and get none.
        accion->setProperty("clave", item.clave);
        if (item.atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(item.atajo)));
        if (item.deshabilitado) accion->setEnabled(false);
        // The command is copied into the lambda because the loop variable will be gone when the
        // item is clicked.
        if (item.comando) connect(accion, &QAction::triggered, this, [this, c = item.comando] { (this->*c)(); });
        m_acciones.insert(nombre, accion);
    }

    QMenu* idiomas = menus.value(QStringLiteral("mnuidioma"));
    for (int i = 1; i <= RanurasIdioma::kRanuras; ++i) {
        QAction* ranura = idiomas->addAction(QString());
        ranura->setObjectName(QStringLiteral("mnuidiomas%1").arg(i));
        // The slot number is captured by value, so each item calls the handler with its own
        // number, counted from 1 like the slots themselves.
        connect(ranura, &QAction::triggered, this, [this, i] { mnuidiomas_Click(i); });
        m_acciones.insert(ranura->objectName(), ranura);
    }
    for (const ItemMarca& m : kMarcas) accion(QString::fromLatin1(m.nombre))->setCheckable(true);
    // The window list is rebuilt just before the menu opens, so nothing has to track windows as
    // they open, close or change title.
    connect(menus.value(QStringLiteral("mnuVentana")), &QMenu::aboutToShow, this, &MDI::llenaListaVentanas);
    creaMenusArreglo();
}

// Makes one popup menu for each subshell type and electron count: 2 for s, 6 for p and 10 for d,
// 18 in all. Each lists the arrangements of that many electrons, with the one in force checked.
void MDI::creaMenusArreglo() {
    struct Tipo {
        const char* nombre;
        TipoSubcapa tipo;
        int maximo;
    };
    for (const Tipo& t :
         {Tipo{"mnus", TipoSubcapa::s, 2}, Tipo{"mnup", TipoSubcapa::p, 6}, Tipo{"mnud", TipoSubcapa::d, 10}}) {
        for (int n = 1; n <= t.maximo; ++n) {
            // The key, such as "mnup3", is built the same way in menuArreglo; both must change
            // together.
            const QString nombre = QString::fromLatin1(t.nombre) + QString::number(n);
            // Never in the menu bar: the atom window pops it up.
            auto* menu = new QMenu(this);
            menu->setObjectName(QString::fromLatin1(t.nombre) + QStringLiteral("(%1)").arg(n));
            // Skips the three letters "mnu", leaving "s", "p" or "d" as the title.
            menu->setTitle(QString::fromLatin1(t.nombre + 3));
            m_menusArreglo.insert(nombre, menu);
            // No group means that the count has a single arrangement, so there is no choice to
            // store in the core and the menu gets one item.
            const std::optional<GrupoArreglo> grupo = grupoArreglo(t.tipo, n);
            const int items = grupo ? itemsGrupo(*grupo) : 1;
            for (int i = 1; i <= items; ++i) {
                QAction* a = menu->addAction(captionArreglo(t.tipo, n, i));
                a->setObjectName(grupo ? nombre + QStringLiteral("(%1)").arg(i) : nombre);
                a->setCheckable(true);
                // The one arrangement of its count: always the one in force.
                if (!grupo) {
                    a->setChecked(true);
                    // Clicking a checkable item unchecks it, so the handler sets the mark again.
                    connect(a, &QAction::triggered, a, [a] { a->setChecked(true); });
                    continue;
                }
                connect(a, &QAction::triggered, this, [this, g = *grupo, i] { mnuArreglo_Click(g, i); });
            }
            // Has to come after the items are added and the menu is stored under its name, since
            // reflejaArreglo finds the menu by that name and marks its actions.
            if (grupo) reflejaArreglo(*grupo);
        }
    }
}

// Gives null for a count that has no menu, such as 0; the caller in creaAtomo tests for it before
// popping the menu up.
QMenu* MDI::menuArreglo(TipoSubcapa tipo, int electrones) const {
    const char* nombre = tipo == TipoSubcapa::s ? "mnus" : tipo == TipoSubcapa::p ? "mnup" : "mnud";
    return m_menusArreglo.value(QString::fromLatin1(nombre) + QString::number(electrones));
}

void MDI::reflejaArreglo(GrupoArreglo grupo) {
    const int indice = static_cast<int>(grupo);
    const bool p = grupo <= GrupoArreglo::mnup4;
    // Recovers the electron count from the position in the enumeration, so the p groups must come
    // first and the groups of each type must be consecutive, starting at 2 electrons. For example
    // mnup3 stands one after mnup2, and 1 + 2 gives 3.
    const int electrones =
        p ? indice - static_cast<int>(GrupoArreglo::mnup2) + 2 : indice - static_cast<int>(GrupoArreglo::mnud2) + 2;
    QMenu* menu = menuArreglo(p ? TipoSubcapa::p : TipoSubcapa::d, electrones);
    const int marcado = m_n.estado.arreglos.marcado(grupo);
    const QList<QAction*> items = menu->actions();
    // The core numbers arrangements from 1 and the action list starts at 0. setChecked does not
    // emit triggered, so marking here does not call mnuArreglo_Click again.
    for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i + 1 == marcado);
}

void MDI::creaBarraEstado() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(false);
    // Design widths that enPixeles converts for this screen. The 0 marks the third panel, which
    // has no minimum and takes the room left over through its stretch factor of 1 below.
    const int anchos[4] = {450, 650, 0, 1800};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(barra);
        p->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setIndent(enPixeles(this, 45));
        // At least the design width; a longer text widens the panel.
        if (anchos[i] > 0) p->setMinimumWidth(enPixeles(this, anchos[i]));
        if (i == 0) {
            // The clock's panel holds the widest time it can show, so that it neither clips
            // nor changes its width from one minute to the next.
            QChar ancha = QLatin1Char('0');
            for (QChar c = QLatin1Char('1'); c <= QLatin1Char('9'); c = QChar(c.unicode() + 1))
                if (p->fontMetrics().horizontalAdvance(c) > p->fontMetrics().horizontalAdvance(ancha)) ancha = c;
            // Sets a sample time only to measure it: sizeHint then includes the frame and the
            // indent. The text is cleared afterwards, and the first tick of the clock fills the
            // panel.
            p->setText(QString(2, ancha) + QLatin1Char(':') + QString(2, ancha));
            p->setMinimumWidth(std::max(p->minimumWidth(), p->sizeHint().width()));
            p->clear();
        }
        // A QLabel has no click signal; eventFilter catches the button press and passes the
        // panel's number to clicPanel.
        p->installEventFilter(this);
        barra->addWidget(p, anchos[i] > 0 ? 0 : 1);
        m_paneles[i] = p;
    }
}

void MDI::reflejaMenus() {
    const EstadoMenus& m = m_n.estado.menus;
    for (const ItemHabilitado& h : kHabilitados)
        accion(QString::fromLatin1(h.nombre))->setEnabled(m.habilitado(h.menu));
    // These two are hidden rather than greyed, and their visibility comes from the core, so other
    // code changes it through estado.menus and not on the action.
    accion(QStringLiteral("mnuresultados"))->setVisible(m.resultadosVisible());
    accion(QStringLiteral("mnuscf"))->setVisible(m.scfVisible());
}

// Copies a whole slot into its menu item. Besides following the core's signal, it is used by
// mnuidiomas_Click to take back the check mark that a click has toggled.
void MDI::reflejaRanura(int i) {
    const RanuraIdioma& r = m_n.estado.ranurasIdioma.ranura(i);
    QAction* a = accion(QStringLiteral("mnuidiomas%1").arg(i));
    // The separator slot's caption "-" only says what the slot is; the menu draws a line. Only
    // a language can carry the check mark; the editor item is a plain command.
    const bool separador = r.papel == PapelRanura::separador;
    a->setText(separador ? QString() : r.caption);
    a->setSeparator(separador);
    a->setCheckable(r.papel == PapelRanura::idioma);
    a->setChecked(r.checked);
    a->setVisible(r.visible);
    a->setEnabled(r.enabled);
}

void MDI::reflejaMarcas() {
    const MarcasImpresion& marcas = m_n.estado.marcasImpresion;
    // While "all results" is marked the seven items keep their marks, greyed.
    const bool todas = marcas.marcada(MarcaImpresion::mnurestot);
    for (const ItemMarca& m : kMarcas) {
        QAction* a = accion(QString::fromLatin1(m.nombre));
        a->setChecked(marcas.marcada(m.marca));
        // The "all" item itself stays enabled, as greying it would leave no way to clear it from
        // the menu.
        if (m.marca != MarcaImpresion::mnurestot) a->setEnabled(!todas);
    }
}

void MDI::llenaListaVentanas() {
    QMenu* menu = accion(QStringLiteral("mnuVentana"))->menu();
    // removeAction only takes the action out of the menu and does not delete it, so deletion is
    // asked for separately. It is deferred to the event loop.
    for (QAction* a : m_listaVentanas) {
        menu->removeAction(a);
        a->deleteLater();
    }
    m_listaVentanas.clear();
    const QList<QMdiSubWindow*> hijas = m_area->subWindowList();
    if (hijas.isEmpty()) return;
    // The separator goes into the list too, so that the next opening removes it with the window
    // entries and lines do not pile up.
    m_listaVentanas.append(menu->addSeparator());
    int numero = 0;
    for (QMdiSubWindow* w : hijas) {
        // Numbers 1 to 9 are the access keys; from 10 on none, as 10 would share 1. An "&"
        // of the caption is doubled, so that it shows as it stands.
        ++numero;
        QString titulo = w->windowTitle();
        titulo.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString prefijo = numero <= 9 ? QStringLiteral("&") : QString();
        QAction* a = menu->addAction(prefijo + QString::number(numero) + QLatin1Char(' ') + titulo);
        a->setCheckable(true);
        a->setChecked(w == m_area->currentSubWindow());
        // The guarded pointer turns null if the window is destroyed while its entry is still in
        // the menu, and the click then does nothing.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (!w) return;
            w->show();
            m_area->setActiveSubWindow(w);
        });
        m_listaVentanas.append(a);
    }
}

// ---- Start-up ----

void MDI::muestraSplash() {
    auto* s = new frmSplash(m_n);
    m_splash = s;
    connect(s, &frmSplash::cerrado, this, &MDI::splashCerrado);
    // A nonzero code means that start-up must not go on: it is kept in m_codigoSalida and the
    // splash is removed without being shown. Otherwise the main window appears when the splash
    // reports that it has closed.
    m_codigoSalida = s->Form_Load();
    if (m_codigoSalida != 0) {
        delete s;
        return;
    }
    s->show();
}

void MDI::cargaVentana() {
    // Sets only the state and shows nothing; the frame appears in splashCerrado.
    setWindowState(windowState() | Qt::WindowMaximized);
    for (QAction* a : std::as_const(m_acciones)) {
        // The language slots have no such property, so the number reads as 0 and the text given by
        // reflejaRanura is kept.
        const int clave = a->property("clave").toInt();
        if (clave > 0) a->setText(m_n.mensaje(clave));
    }
    // These menus act on child windows, and none is open yet. atomoCargado shows the task and
    // window menus, aplicaHijaActiva the edit menu, and aplicaMenusDibujo the drawing menu.
    for (const char* oculto : {"mnuEdicion", "mnuTarea", "mnuVentana", "mnuDibujo"})
        accion(QString::fromLatin1(oculto))->setVisible(false);
    panel(2)->setVisible(false);
    m_n.ui().ponPanel3(m_n.mensaje(70));
    m_reloj->start();
}

void MDI::splashCerrado() {
    m_splash = nullptr;
    showMaximized();
}

// ---- Child windows ----

void MDI::creaAtomo() {
    // Connections are made before Form_Load, so that a signal sent while the window loads already
    // finds the frame listening.
    auto* a = new Atomo(m_n);
    m_atomo = a;
    connect(a, &Atomo::cargada, this, [this, a] { atomoCargado(a); });
    connect(a, &Atomo::descargada, this, &MDI::atomoDescargado);
    connect(a, &Atomo::comandosOrbitales, this, &MDI::muestraComandosOrbitales);
    connect(a, &Atomo::arregloPedido, this, [this](TipoSubcapa tipo, int electrones) {
        if (QMenu* menu = menuArreglo(tipo, electrones)) menu->popup(QCursor::pos());
    });
    connect(a, &Atomo::ratonMovido, this, &MDI::vaciaPanel4);
    m_area->addSubWindow(a);
    a->adjustSize();
    a->Form_Load();
    a->show();
}

void MDI::atomoCargado(Atomo* a) {
    m_atomo = a;
    QLabel* panel2 = panel(2);
    panel2->setText(quitaAcelerador(m_n.mensaje(76)));
    // Keeps the message as it came, access mark included, because clicPanel recognises the atom
    // panel by comparing this property with message 76.
    panel2->setProperty("clave", m_n.mensaje(76));
    panel2->setToolTip(m_n.mensaje(77));
    accion(QStringLiteral("mnuGuardar"))->setEnabled(true);
    accion(QStringLiteral("mnuGuardarComo"))->setEnabled(true);
    accion(QStringLiteral("mnuVentana"))->setVisible(true);
    accion(QStringLiteral("mnuTarea"))->setVisible(true);
    panel(2)->setVisible(true);
}

// Undoes what atomoCargado switched on. The window menu goes as well, and returns when a results
// window is created or a drawing asks for it.
void MDI::atomoDescargado() {
    m_atomo = nullptr;
    accion(QStringLiteral("mnuTarea"))->setVisible(false);
    accion(QStringLiteral("mnuGuardar"))->setEnabled(false);
    accion(QStringLiteral("mnuGuardarComo"))->setEnabled(false);
    accion(QStringLiteral("mnuVentana"))->setVisible(false);
    panel(2)->setVisible(false);
    // Goes through the core's state instead of hiding the menu directly, so that the state and the
    // menu do not drift apart; the change signal brings it to reflejaMenus.
    m_n.estado.menus.ponResultadosVisible(false);
}

void MDI::muestraComandosOrbitales(bool visibles) {
    for (const char* nombre : {"mnuCalcOrbital", "mnuFDRO", "mnuFOR", "mnuFDAOT", "mnuFDAOP"})
        accion(QString::fromLatin1(nombre))->setVisible(visibles);
}

// Creates a results window, sizes and places it, but leaves showing it to the caller, as
// mnuContenido_Click does with muestra. The area owns the window from addSubWindow on.
frmedit* MDI::creaVentanaResultados() {
    auto* w = new frmedit(m_n, m_eligeImpresora);
    connect(w, &frmedit::ventanaCerrada, this, &MDI::aplicaHijaActiva);
    connect(w, &frmedit::ratonMovido, this, &MDI::vaciaPanel4);
    m_area->addSubWindow(w);
    w->adjustSize();
    // No larger than the area, so that its buttons are in reach (a large scale factor).
    w->resize(w->size().boundedTo(m_area->viewport()->size()));
    colocaJuntoAlAtomo(w);
    // When a results window is destroyed the edit, save and print items must follow the window
    // that is now current. While the frame itself is going down the actions may no longer be
    // usable, hence the test.
    connect(w, &QObject::destroyed, this, [this] {
        if (!m_cerrando) aplicaHijaActiva();
    });
    resultadosCargado();
    return w;
}

void MDI::colocaJuntoAlAtomo(QMdiSubWindow* w) {
    // The atom window that ran the calculation stays in view beside its results and
    // drawings; each new window steps on from those of its kind already shown.
    if (!m_atomo || !m_atomo->isVisible() || m_atomo->isMinimized() || m_atomo->isMaximized()) return;
    int anteriores = 0;
    for (QMdiSubWindow* otra : m_area->subWindowList()) {
        // Comparing the meta-objects asks for exactly the same class, so results windows are
        // counted apart from drawings and each kind has its own staircase.
        if (otra == w || otra->metaObject() != w->metaObject() || !otra->isVisible()) continue;
        // A results window can be closed and still be in the area's list; it must not push the new
        // one a step further.
        if (auto* f = qobject_cast<frmedit*>(otra); f && f->cerrada()) continue;
        ++anteriores;
    }
    // One title bar per step leaves the titles of the earlier windows readable.
    const int escalon = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    // When no place is found the window stays where the area put it.
    if (const auto lugar = lugarSinCubrir(m_area->viewport()->rect(), m_atomo->geometry(), w->size(),
                                          w->minimumSizeHint(), anteriores, escalon))
        w->setGeometry(*lugar);
}

void MDI::resultadosCargado() {
    accion(QStringLiteral("mnuGuardarResultComo"))->setEnabled(true);
    accion(QStringLiteral("mnuAbrirResult"))->setEnabled(true);
    accion(QStringLiteral("mnuVentana"))->setVisible(true);
}

frmedit* MDI::resultadosActiva() const {
    // The current child, unlike the active one, is still known while a dialog or another program
    // holds the activation, so menu commands keep their target.
    auto* w = qobject_cast<frmedit*>(m_area->currentSubWindow());
    return w && !w->cerrada() ? w : nullptr;
}

QPlainTextEdit* MDI::textoActivo() const {
    frmedit* w = resultadosActiva();
    return w ? w->rtxtdatos : nullptr;
}

Dibujo* MDI::dibujoActivo() const { return qobject_cast<Dibujo*>(m_area->currentSubWindow()); }

void MDI::aplicaHijaActiva() {
    frmedit* w = resultadosActiva();
    const bool resultados = w != nullptr;
    // A hidden menu's shortcuts do not fire: the focused box then gets the key.
    accion(QStringLiteral("mnuEdicion"))->setVisible(resultados);
    accion(QStringLiteral("mnuGuardarResultComo"))->setEnabled(resultados);
    // An active drawing window switches the print item itself.
    if (!dibujoActivo()) accion(QStringLiteral("mnuImprimir"))->setEnabled(resultados);
    // The core holds the text of the results window activated last. With none active the earlier
    // text is left as it was.
    if (w) m_n.estado.textoResultados = w->texto();
}

void MDI::agregaDibujo(Dibujo* ventana) {
    m_area->addSubWindow(ventana);
    colocaJuntoAlAtomo(ventana);
}

void MDI::ponPanel4(const QString& texto) { panel(4)->setText(texto); }

// Each field is optional and an empty one means "leave as it is", so a drawing window can change
// one item without knowing the state of the others. Save and export appear in two menus, and both
// copies are switched together.
void MDI::aplicaMenusDibujo(const MenusDibujo& m) {
    if (m.mnuDibujoVisible) accion(QStringLiteral("mnuDibujo"))->setVisible(*m.mnuDibujoVisible);
    for (const char* guardar : {"mnuGuardarDibComo", "mnuGuardarDibComo1"})
        if (m.guardarHabilitado) accion(QString::fromLatin1(guardar))->setEnabled(*m.guardarHabilitado);
    for (const char* exportar : {"mnuExpoDib", "mnuExpoDib1"})
        if (m.exportarHabilitado) accion(QString::fromLatin1(exportar))->setEnabled(*m.exportarHabilitado);
    // A drawing that gives way to a results window leaves that window's print item on.
    if (m.mnuImprimirHabilitado)
        accion(QStringLiteral("mnuImprimir"))->setEnabled(*m.mnuImprimirHabilitado || resultadosActiva());
    if (m.mnuVentanaVisible) accion(QStringLiteral("mnuVentana"))->setVisible(*m.mnuVentanaVisible);
}

void MDI::vaciaPanel4() { panel(4)->clear(); }

// ---- Commands ----

void MDI::mnuAtomo_Click() {
    if (m_atomo) {
        // A refusal keeps the old atom window and its data. The task menu is enabled on both
        // paths, whatever state it was in before.
        if (!m_atomo->preguntaCierre()) {
            m_n.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
            return;
        }
        // The old window is closed before the new one is made, because the frame works with a
        // single atom window. The question has already been answered, so it is not asked twice.
        m_atomo->cierraSinPreguntar();
    }
    creaAtomo();
    m_n.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
}

void MDI::mnuCalcAtomo_Click() {
    // While a run is under way no task starts, and no picker opens for one.
    if (TurnoCorrida::ocupado()) return;
    // Done before the task starts, since choosing a menu command need not take the focus out of
    // the box being edited.
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    ejecuta_tarea(m_n, intercambio::Tarea::calcularCompleto);
}

namespace {

// Shows a modal picker under the cancel protocol: true when it was accepted.
template <class Picker>
bool aceptaSelector(Nucleo& n, QWidget* padre) {
    // The flag is raised first and the picker has to clear it on acceptance, so closing the picker
    // in another way counts as a cancel. The inner block destroys the picker before the flag is
    // read.
    n.estado.cancelado = true;
    {
        Picker picker(n, padre);
        picker.exec();
    }
    return !n.estado.cancelado;
}

}  // namespace

void MDI::mnuCalcOrbital_Click() {
    if (TurnoCorrida::ocupado()) return;
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    if (!aceptaSelector<SelecOrb>(m_n, this)) return;
    ejecuta_tarea(m_n, intercambio::Tarea::calcularOrbital);
}

void MDI::mnupredefinido_Click() {
    mnuAtomo_Click();
    // A Cancel at the save question keeps the old atom window: the table fills that one.
    QWidget* sobre = m_atomo ? static_cast<QWidget*>(m_atomo) : this;
    frmTP::muestra(m_n, m_frmTP, sobre);
}

void MDI::dibujoRadial(intercambio::Tarea tarea, bool orbital) {
    if (TurnoCorrida::ocupado()) return;
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    if (orbital && !aceptaSelector<SelecOrb>(m_n, this)) return;
    // An accepted orbital followed by a cancelled range runs nothing.
    EstadoWorkbench& e = m_n.estado;
    // An accepted orbital picker has left the flag false, so it is raised again before the range
    // is asked for.
    e.cancelado = true;
    if (!m_n.ui().MinMax(e)) return;
    ejecuta_tarea(m_n, tarea);
}

void MDI::dibujoAngular(intercambio::Tarea tarea) {
    // Same sequence as for the radial drawings, but with the angular picker and without asking for
    // a range.
    if (TurnoCorrida::ocupado()) return;
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    if (!aceptaSelector<SelecAng>(m_n, this)) return;
    ejecuta_tarea(m_n, tarea);
}

void MDI::mnuFDRT_Click() { dibujoRadial(intercambio::Tarea::dibujarFDRT, false); }
void MDI::mnuFDRO_Click() { dibujoRadial(intercambio::Tarea::dibujarFDRO, true); }
void MDI::mnuFOR_Click() { dibujoRadial(intercambio::Tarea::dibujarFOR, true); }
void MDI::mnuFDAOT_Click() { dibujoAngular(intercambio::Tarea::dibujarFDAOT); }
void MDI::mnuFDAOP_Click() { dibujoAngular(intercambio::Tarea::dibujarFDAOP); }

void MDI::mnuCambiaX_Click() { cambia_intervalo(m_n.estado, m_n.ui(), dibujoActivo()); }

void MDI::mnuImprimir_Click() {
    // A current drawing is printed as a picture; otherwise the text of the current results window
    // goes to the printer, and with neither the user gets a message. A printer choice that is
    // cancelled ends the command quietly.
    if (Dibujo* d = dibujoActivo()) {
        // The picture alone, at the top-left of the page: no headings.
        QPrinter impresora(QPrinter::HighResolution);
        if (!m_eligeImpresora(impresora)) return;
        if (d->imprime(impresora)) m_n.ui().avisa(m_n.mensaje(78));
        return;
    }
    if (QPlainTextEdit* t = textoActivo()) {
        imprimeConAviso(m_n, t->toPlainText(), m_eligeImpresora);
        return;
    }
    m_n.ui().avisa(m_n.mensaje(78));
}

// ---- Files ----

void MDI::mnuAbrir_Click() { abrir_atomo(m_n); }
void MDI::mnuGuardar_Click() { guardar_atomo(m_n); }
void MDI::mnuGuardarComo_Click() { guardar_atomo_como(m_n); }
void MDI::mnuAbrirResult_Click() { abrir_resultados(m_n); }
void MDI::mnuGuardarResultComo_Click() { guardar_resultados_como(m_n); }
void MDI::mnuAbrirDibujo_Click() { abrir_dibujo(m_n); }
void MDI::mnuExpoDib_Click() { exportar_dibujo(m_n); }
// Goes through closeEvent, so leaving by the menu asks the same questions as closing the frame.
void MDI::mnuSalir_Click() { close(); }

void MDI::mnuGuardarDibComo_Click() {
    if (Dibujo* d = dibujoActivo()) d->GuardarDibujo();
}

void MDI::mnuCopiarDib_Click() {
    if (Dibujo* d = dibujoActivo()) d->copiaDibujo();
}

// ---- Window arrangement ----

Atomo* MDI::atomoParaOrganizar() {
    // The arrangement commands work on the atom window as well, so one is created when none is
    // open.
    if (!m_atomo) creaAtomo();
    return m_atomo;
}

void MDI::mosaicoHijas(bool vertical) {
    // The atom window is hidden so that it takes no share of the tiling: the loop below collects
    // visible windows only. It comes back with the cascade and icon commands or with a click on
    // its panel.
    if (Atomo* a = atomoParaOrganizar()) a->hide();
    QList<QMdiSubWindow*> hijas;
    // Creation order keeps the windows in the same places when the command is repeated, whichever
    // one was activated in between.
    for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized()) hijas.append(w);
    // Maximised windows are restored first, since they could not take the place given to them as
    // one tile among others.
    for (QMdiSubWindow* w : hijas)
        if (w->isMaximized()) w->showNormal();
    // From the scrolled area's start. The scroll bars that the new places call up narrow
    // the area: place the windows again in what is left.
    for (QScrollBar* barra : {m_area->horizontalScrollBar(), m_area->verticalScrollBar()})
        barra->setValue(barra->minimum());
    // The number of rounds is limited because placing the windows can make scroll bars come and
    // go, each change altering the area again.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const QRect vista = m_area->viewport()->rect();
        // Each window takes any place down to its minimum size: a drawing draws itself again
        // at the new size, a results window scrolls its text with its buttons in view.
        QList<QSize> minimos;
        // The larger of the hint and the minimum set on the window is used in each direction,
        // since either alone could be the smaller one.
        for (QMdiSubWindow* w : hijas) minimos.append(w->minimumSizeHint().expandedTo(w->minimumSize()));
        const QList<QRect> sitios = mosaicoConMinimos(vista, minimos, vertical);
        for (qsizetype i = 0; i < hijas.size(); ++i) hijas[i]->setGeometry(sitios[i]);
        // Delivers the area's pending layout events now, so that the comparison below sees the
        // viewport as the scroll bars leave it. If it is unchanged the places are final.
        QCoreApplication::sendPostedEvents(m_area);
        if (m_area->viewport()->rect() == vista) break;
    }
}

void MDI::mnuMosaicoH_Click() { mosaicoHijas(false); }
void MDI::mnuMosaicoV_Click() { mosaicoHijas(true); }

void MDI::mnuCascada_Click() {
    // Shown first, because the tiling may have hidden it and the cascade should include it.
    if (Atomo* a = atomoParaOrganizar()) a->show();
    m_area->cascadeSubWindows();
}

void MDI::mnuOrganizarIconos_Click() {
    if (Atomo* a = atomoParaOrganizar()) a->show();
    // The minimised windows in rows along the bottom edge, from the left.
    const QRect area = m_area->viewport()->rect();
    int x = area.left();
    int fila = 0;
    for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized() || w->isHidden()) continue;
        const QSize t = w->size();
        // QRect::right is the last pixel inside, hence the + 1. In an area 500 wide, windows of
        // 160 stand at 0, 160 and 320, and the fourth, which would end at 640, starts a new row.
        // The first test keeps a window wider than the area from wrapping without end into empty
        // rows.
        if (x > area.left() && x + t.width() > area.right() + 1) {
            x = area.left();
            ++fila;
        }
        // Rows are stacked upwards from the bottom edge: in an area 400 high, windows of 30 stand
        // at 370 in the first row and 340 in the second.
        w->move(x, area.bottom() + 1 - (fila + 1) * t.height());
        x += t.width();
    }
}

// ---- Help and language ----

void MDI::mnuprogram_Click() { quorvex::mnuprogram_Click(m_n); }

void MDI::mnuAcercaDe_Click() { frmAbout::muestra(m_n, this); }

void MDI::mnuContenido_Click() {
    // The window is opened before the file is looked for, so every failure below leaves it open
    // and empty behind the message.
    VentanaResultados* w = creaVentanaResultados();
    w->ponCaption(m_n.mensaje(71));
    w->muestra();
    const EstadoWorkbench& e = m_n.estado;
    const auto ruta = archivoDeIdioma(e, e.idiomaActual, QLatin1StringView(".tbl"));
    if (!ruta) {
        m_n.ui().avisa(m_n.mensaje(620) + QStringLiteral(": ") + e.idiomaActual);
        return;
    }
    const ResultadoLectura tabla = leeArchivo(*ruta);
    // A language without a table leaves the window empty, and says which file is missing.
    if (!tabla.ok) {
        m_n.ui().avisa(tabla.error);
        return;
    }
    w->ponTexto(textoDeResultados(tabla.bytes));
}

void MDI::mnuidiomas_Click(int indice) {
    EstadoWorkbench& e = m_n.estado;
    // Taken as a copy, so the tests and the change below work on the slot as it was when clicked.
    const RanuraIdioma r = e.ranurasIdioma.ranura(indice);
    // The item's own check mark follows the slot, not the click.
    reflejaRanura(indice);
    // The marked slot is the one already in force, so there is nothing to change.
    if (r.checked) return;
    if (r.papel == PapelRanura::editor) {
        frmIdioma::muestra(m_n, m_frmIdioma, *m_area);
        if (m_frmIdioma) m_frmIdioma->ponEleccionImpresora(m_eligeImpresora);
        return;
    }
    // The slot numbers its language from 1 while the list of names starts at 0. The range test
    // covers a slot that has no name in the list.
    if (r.papel == PapelRanura::idioma && r.idioma >= 1 && r.idioma <= e.nombresIdiomas.size())
        cambia_idioma(e, m_n.ui(), e.nombresIdiomas[r.idioma - 1]);
}

// ---- Print options and arrangements ----

void MDI::mnuArreglo_Click(GrupoArreglo grupo, int item) {
    m_n.estado.arreglos.marca(grupo, item);
    // Clicking the marked item keeps its mark and still runs the check.
    reflejaArreglo(grupo);
    if (m_atomo) m_atomo->chequea_conf(0);
}

namespace {
// Qt separates the lines of a selection with its own Unicode paragraph and line separators; other
// programs expect ordinary line ends on the clipboard.
QString seleccion(const QPlainTextEdit* t) {
    QString s = t->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}
}  // namespace

void MDI::mnuCortar_Click() {
    QPlainTextEdit* t = textoActivo();
    if (!t) return;
    // The text must reach the clipboard before it is removed, as the cursor has no selection
    // afterwards.
    QApplication::clipboard()->setText(seleccion(t));
    t->textCursor().removeSelectedText();
}

void MDI::mnuCopiar_Click() {
    if (QPlainTextEdit* t = textoActivo()) QApplication::clipboard()->setText(seleccion(t));
}

void MDI::mnuPegar_Click() {
    QPlainTextEdit* t = textoActivo();
    if (!t) return;
    // textCursor returns a copy: inserting through it changes the document, replacing any selected
    // text, but the visible cursor moves to the end of the pasted text only once the copy is set
    // back.
    QTextCursor c = t->textCursor();
    c.insertText(QApplication::clipboard()->text());
    t->setTextCursor(c);
}

void MDI::mnuSelTodo_Click() {
    if (QPlainTextEdit* t = textoActivo()) t->selectAll();
}

void MDI::clicPanel(int i) {
    const QString clave = panel(i)->property("clave").toString();
    // Only a panel whose stored text is message 76 reacts, which is the one atomoCargado prepared.
    // Clicks on the others, or without an atom window, do nothing.
    if (clave.isEmpty() || clave != m_n.mensaje(76) || !m_atomo) return;
    // Activating is not enough, because the tiling commands hide the atom window.
    m_atomo->show();
    m_area->setActiveSubWindow(m_atomo);
    m_atomo->setFocus();
}

// ---- Closing ----

void MDI::closeEvent(QCloseEvent* evento) {
    // A run waits in its own event loop inside a command: the frame closes only once that
    // has ended, and the run ends only if the user says so.
    if (Vigilancia* vigilancia = Vigilancia::enCurso()) {
        evento->ignore();
        // The user has already agreed to stop the run; further attempts to close are ignored
        // without asking again.
        if (m_saliendoTrasCalculo) return;
        // No is the default: a stray Enter must not throw a long run away. While this
        // workbench only waits for another one's run, the question says so.
        const int pregunta = vigilancia->esperaCarpeta() ? 471 : 470;
        if (m_n.ui().muestraMensaje(m_n.mensaje(pregunta), windowTitle(), IconoMensaje::exclamacion,
                                    BotonesMensaje::siNoPorDefectoNo) != RespuestaMensaje::si)
            return;
        m_saliendoTrasCalculo = true;
        vigilancia->cancela();
        // The wait goes through a timer so that this handler returns and the command inside which
        // the run is waiting can finish. Closing from here would pull the frame away from under
        // it.
        QTimer::singleShot(0, this, &MDI::cierraTrasCalculo);
        return;
    }
    if (!m_cerrando) {
        // Every child is asked first; one refusal keeps every window open.
        for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
            // Children that do not implement this interface have no question to ask and are passed
            // over.
            auto* hija = dynamic_cast<HijaMDI*>(w);
            if (hija && !hija->preguntaCierre()) {
                evento->ignore();
                return;
            }
        }
        // The language editor is kept in its own pointer and is asked separately, before anything
        // is closed.
        if (m_frmIdioma && !m_frmIdioma->preguntaCierre()) {
            evento->ignore();
            return;
        }
        // Set only after everyone has agreed. It lets a repeated close event skip the questions
        // and keeps the handlers of the dying windows from updating the menus.
        m_cerrando = true;
        for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
            if (auto* hija = dynamic_cast<HijaMDI*>(w)) hija->cierraSinPreguntar();
        }
    }
    m_reloj->stop();
    evento->accept();
}

void MDI::cierraTrasCalculo() {
    // Looks again every 20 milliseconds until the run has ended, leaving the event loop free in
    // between.
    if (Vigilancia::enCurso()) {
        QTimer::singleShot(20, this, &MDI::cierraTrasCalculo);
        return;
    }
    // From here it is an ordinary close: unsaved windows still ask, and may keep it open.
    m_saliendoTrasCalculo = false;
    close();
}

bool MDI::eventFilter(QObject* objeto, QEvent* evento) {
    // Panel 4 describes what lies under the pointer in a child window, so it is emptied once the
    // pointer is over the bare area.
    if (objeto == m_area->viewport() && evento->type() == QEvent::MouseMove) vaciaPanel4();
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 4; ++i)
            if (objeto == panel(i)) clicPanel(i);
    }
    // The event is observed and not consumed; the area and the panels still handle it as usual.
    return QMainWindow::eventFilter(objeto, evento);
}

}  // namespace quorvex
