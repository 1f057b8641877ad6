#include "ventana_principal.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

#include "arranque.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "conductor.h"
#include "documentos.h"
#include "frmedit.h"
#include "frmsplash.h"
#include "idiomas.h"
#include "selectores.h"
#include "escala_twips.h"

namespace quorvex {

namespace {

// One item of the menu tree: its parent (nullptr for a top menu), key, shortcut and start
// state. A key of 0 marks a separator.
struct ItemMenu {
    const char* nombre;
    const char* padre;
    int clave;
    const char* atajo;
    bool deshabilitado;
    bool submenu;
};

constexpr ItemMenu kMenus[] = {
    {"mnuArchivo", nullptr, 1, nullptr, false, true},
    {"mnuNuevo", "mnuArchivo", 9, nullptr, false, true},
    {"mnuAtomo", "mnuNuevo", 223, "Ctrl+N", false, false},
    {"mnupredefinido", "mnuNuevo", 10, "Ctrl+P", false, false},
    {"mnuAbrir", "mnuArchivo", 12, "Ctrl+A", false, false},
    {"mnuGuardar", "mnuArchivo", 13, "Ctrl+G", true, false},
    {"mnuGuardarComo", "mnuArchivo", 14, nullptr, true, false},
    {"mnublank", "mnuArchivo", 0, nullptr, false, false},
    {"mnuAbrirResult", "mnuArchivo", 15, nullptr, false, false},
    {"mnuGuardarResultComo", "mnuArchivo", 16, "Ctrl+R", true, false},
    {"mnublank2", "mnuArchivo", 0, nullptr, false, false},
    {"mnuAbrirDibujo", "mnuArchivo", 17, nullptr, false, false},
    {"mnuGuardarDibComo", "mnuArchivo", 18, "Ctrl+D", true, false},
    {"mnuExpoDib", "mnuArchivo", 19, nullptr, true, false},
    {"mnublank5", "mnuArchivo", 0, nullptr, false, false},
    {"mnuImprimir", "mnuArchivo", 20, nullptr, true, false},
    {"mnublank3", "mnuArchivo", 0, nullptr, false, false},
    {"mnuSalir", "mnuArchivo", 21, "Ctrl+S", false, false},

    {"mnuEdicion", nullptr, 2, nullptr, false, true},
    {"mnuCortar", "mnuEdicion", 30, "Ctrl+X", false, false},
    {"mnuCopiar", "mnuEdicion", 31, "Ctrl+C", false, false},
    {"mnuPegar", "mnuEdicion", 32, "Ctrl+V", false, false},
    {"mnublank4", "mnuEdicion", 0, nullptr, false, false},
    {"mnuSelTodo", "mnuEdicion", 33, "Ctrl+E", false, false},

    {"mnuDibujo", nullptr, 3, nullptr, false, true},
    {"mnuCambiaX", "mnuDibujo", 40, "Ctrl+I", false, false},
    {"mnuCopiarDib", "mnuDibujo", 41, nullptr, false, false},
    {"mnublank8", "mnuDibujo", 0, nullptr, false, false},
    {"mnuAbrirDibujo1", "mnuDibujo", 17, nullptr, false, false},
    {"mnuGuardarDibComo1", "mnuDibujo", 18, nullptr, true, false},
    {"mnuExpoDib1", "mnuDibujo", 19, nullptr, true, false},

    {"mnuTarea", nullptr, 4, nullptr, false, true},
    {"mnuCalculos", "mnuTarea", 42, nullptr, false, true},
    {"mnuCalcAtomo", "mnuCalculos", 43, nullptr, false, false},
    {"mnuCalcOrbital", "mnuCalculos", 44, nullptr, false, false},
    {"mnuDibujos", "mnuTarea", 45, nullptr, false, true},
    {"mnuFDRT", "mnuDibujos", 46, nullptr, false, false},
    {"mnuFDRO", "mnuDibujos", 47, nullptr, false, false},
    {"mnuFOR", "mnuDibujos", 48, nullptr, false, false},
    {"mnuFDAOT", "mnuDibujos", 49, nullptr, false, false},
    {"mnuFDAOP", "mnuDibujos", 50, nullptr, false, false},

    {"mnuresultados", nullptr, 210, nullptr, false, true},
    {"mnurestot", "mnuresultados", 211, nullptr, false, false},
    {"mnublank7", "mnuresultados", 0, nullptr, false, false},
    {"mnusol", "mnuresultados", 213, nullptr, false, false},
    {"mnuh", "mnuresultados", 214, nullptr, false, false},
    {"mnut", "mnuresultados", 215, nullptr, false, false},
    {"mnuv", "mnuresultados", 216, nullptr, false, false},
    {"mnux", "mnuresultados", 217, nullptr, false, false},
    {"mnuj", "mnuresultados", 218, nullptr, false, false},
    {"mnuscf", "mnuresultados", 219, nullptr, false, false},

    {"mnuidioma", nullptr, 7, nullptr, false, true},

    {"mnuVentana", nullptr, 5, nullptr, false, true},
    {"mnuMosaicoH", "mnuVentana", 55, nullptr, false, false},
    {"mnuMosaicoV", "mnuVentana", 56, nullptr, false, false},
    {"mnuCascada", "mnuVentana", 57, nullptr, false, false},
    {"mnuOrganizarIconos", "mnuVentana", 58, nullptr, false, false},

    {"mnuAyuda", nullptr, 8, nullptr, false, true},
    {"mnuprogram", "mnuAyuda", 59, nullptr, false, false},
    {"mnuContenido", "mnuAyuda", 64, nullptr, false, false},
    {"mnublank6", "mnuAyuda", 0, nullptr, false, false},
    {"mnuAcercaDe", "mnuAyuda", 65, nullptr, false, false},
};

// The result menu's items with a check mark held by the core.
struct ItemMarca {
    const char* nombre;
    MarcaImpresion marca;
};

constexpr ItemMarca kMarcas[] = {
    {"mnurestot", MarcaImpresion::mnurestot}, {"mnusol", MarcaImpresion::mnusol}, {"mnuh", MarcaImpresion::mnuh},
    {"mnut", MarcaImpresion::mnut},           {"mnuv", MarcaImpresion::mnuv},     {"mnux", MarcaImpresion::mnux},
    {"mnuj", MarcaImpresion::mnuj},           {"mnuscf", MarcaImpresion::mnuscf},
};

// The top menus whose enabled state the core inverts around a run.
struct ItemHabilitado {
    const char* nombre;
    MenuPrincipal menu;
};

constexpr ItemHabilitado kHabilitados[] = {{"mnuArchivo", MenuPrincipal::mnuArchivo},
                                           {"mnuEdicion", MenuPrincipal::mnuEdicion},
                                           {"mnuDibujo", MenuPrincipal::mnuDibujo},
                                           {"mnuTarea", MenuPrincipal::mnuTarea}};

// Drawing windows arrive with the plotting; until then no drawing window opens.
class FabricaDibujosInerte : public FabricaVentanasDibujo {
public:
    VentanaDibujo* creaVentanaDibujo() override { return nullptr; }
};

// The atom window as the core drives it.
class PuertoAtomoMDI : public AtomWindowPort {
public:
    explicit PuertoAtomoMDI(MDI& mdi) : m_mdi(mdi) {}
    bool estaAbierta() const override { return m_mdi.atomo() != nullptr; }
    void abre() override {
        if (!m_mdi.atomo()) m_mdi.mnuAtomo_Click();
    }
    void eligeMetodo(int opcion) override {
        if (Atomo* a = m_mdi.atomo()) a->selectMethod(opcion);
    }
    void eligeUnidad(int opcion) override {
        if (Atomo* a = m_mdi.atomo()) a->selectUnit(opcion);
    }
    void ponCajaZ(const QString& texto) override {
        if (Atomo* a = m_mdi.atomo()) a->cajaZ()->setText(texto);
    }
    void ponCaja(int subcapa, const QString& texto) override {
        if (Atomo* a = m_mdi.atomo()) a->caja(subcapa)->setText(texto);
    }
    void ponEtiquetaCarga(const QString& texto) override {
        if (Atomo* a = m_mdi.atomo()) a->ponEtiquetaCarga(texto);
    }
    void ponCaption(const QString& caption) override {
        if (Atomo* a = m_mdi.atomo()) a->setWindowTitle(caption);
    }

private:
    MDI& m_mdi;
};

}  // namespace

void HijaMDI::cierraSinPreguntar() {
    m_sinPreguntar = true;
    ventana()->close();
}

bool HijaMDI::admiteCierre(QCloseEvent* evento) {
    if (m_sinPreguntar || preguntaCierre()) return true;
    evento->ignore();
    return false;
}

QString textoReloj(const QTime& hora) { return hora.toString(QStringLiteral("H:mm")); }

MDI::MDI(Nucleo& n, UiPort* dialogos)
    : m_n(n), m_dialogos(dialogos), m_puertoAtomo(std::make_unique<PuertoAtomoMDI>(*this)),
      m_dibujos(std::make_unique<FabricaDibujosInerte>()) {
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(QString::fromLatin1(kTituloPrincipal));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaHijas"));
    // Closing a child activates the one that was active before it.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_area->viewport()->setMouseTracking(true);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    creaMenus();
    creaBarraEstado();

    m_reloj = new QTimer(this);
    m_reloj->setObjectName(QStringLiteral("Reloj"));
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
    reflejaMenus();
    reflejaMarcas();
    for (int i = 1; i <= RanurasIdioma::kRanuras; ++i) reflejaRanura(i);

    PuertosNucleo& p = m_n.puertos;
    p.ui = this;
    p.resultados = this;
    p.atomo = m_puertoAtomo.get();
    p.ventanaPrincipal = this;
    p.dibujos = m_dibujos.get();
}

MDI::~MDI() {
    // The children go first, while the frame they report to still exists.
    m_cerrando = true;
    delete m_splash;
    for (QMdiSubWindow* w : m_area->subWindowList()) delete w;
    PuertosNucleo& p = m_n.puertos;
    if (p.ui == this) p.ui = nullptr;
    if (p.resultados == this) p.resultados = nullptr;
    if (p.atomo == m_puertoAtomo.get()) p.atomo = nullptr;
    if (p.ventanaPrincipal == this) p.ventanaPrincipal = nullptr;
    if (p.dibujos == m_dibujos.get()) p.dibujos = nullptr;
}

Atomo* MDI::atomo() const { return m_atomo.data(); }

frmSplash* MDI::splash() const { return m_splash.data(); }

void MDI::creaMenus() {
    QHash<QString, QMenu*> menus;
    for (const ItemMenu& item : kMenus) {
        const QString nombre = QString::fromLatin1(item.nombre);
        QAction* accion = nullptr;
        if (!item.padre) {
            QMenu* menu = menuBar()->addMenu(QString());
            menus.insert(nombre, menu);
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
        accion->setProperty("clave", item.clave);
        if (item.atajo) accion->setShortcut(QKeySequence(QString::fromLatin1(item.atajo)));
        if (item.deshabilitado) accion->setEnabled(false);
        m_acciones.insert(nombre, accion);
    }

    QMenu* idiomas = menus.value(QStringLiteral("mnuidioma"));
    for (int i = 1; i <= RanurasIdioma::kRanuras; ++i) {
        QAction* ranura = idiomas->addAction(QString());
        ranura->setObjectName(QStringLiteral("mnuidiomas%1").arg(i));
        ranura->setCheckable(true);
        // Choosing a language or the editor arrives with the language editor.
        connect(ranura, &QAction::triggered, this, [this, i] { reflejaRanura(i); });
        m_acciones.insert(ranura->objectName(), ranura);
    }
    for (const ItemMarca& m : kMarcas) {
        QAction* a = accion(QString::fromLatin1(m.nombre));
        a->setCheckable(true);
        // The print options are chosen with the print-option menus; until then a click
        // changes nothing.
        connect(a, &QAction::triggered, this, &MDI::reflejaMarcas);
    }
    connect(menus.value(QStringLiteral("mnuVentana")), &QMenu::aboutToShow, this, &MDI::llenaListaVentanas);

    connect(accion(QStringLiteral("mnuAtomo")), &QAction::triggered, this, &MDI::mnuAtomo_Click);
    connect(accion(QStringLiteral("mnuAbrir")), &QAction::triggered, this, [this] { abrir_atomo(m_n); });
    connect(accion(QStringLiteral("mnuGuardar")), &QAction::triggered, this, [this] { guardar_atomo(m_n); });
    connect(accion(QStringLiteral("mnuGuardarComo")), &QAction::triggered, this, [this] { guardar_atomo_como(m_n); });
    connect(accion(QStringLiteral("mnuAbrirResult")), &QAction::triggered, this, [this] { abrir_resultados(m_n); });
    connect(accion(QStringLiteral("mnuGuardarResultComo")), &QAction::triggered, this,
            [this] { guardar_resultados_como(m_n, resultadosActiva()); });
    connect(accion(QStringLiteral("mnuSalir")), &QAction::triggered, this, &QWidget::close);
    connect(accion(QStringLiteral("mnuCortar")), &QAction::triggered, this, &MDI::mnuCortar_Click);
    connect(accion(QStringLiteral("mnuCopiar")), &QAction::triggered, this, &MDI::mnuCopiar_Click);
    connect(accion(QStringLiteral("mnuPegar")), &QAction::triggered, this, &MDI::mnuPegar_Click);
    connect(accion(QStringLiteral("mnuSelTodo")), &QAction::triggered, this, &MDI::mnuSelTodo_Click);
    connect(accion(QStringLiteral("mnuCalcAtomo")), &QAction::triggered, this, &MDI::mnuCalcAtomo_Click);
    connect(accion(QStringLiteral("mnuCalcOrbital")), &QAction::triggered, this, &MDI::mnuCalcOrbital_Click);
}

void MDI::creaBarraEstado() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar"));
    barra->setSizeGripEnabled(false);
    const int anchos[4] = {450, 650, 0, 1800};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(barra);
        p->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setIndent(enPixeles(this, 45));
        // At least the design width; a longer text widens the panel.
        if (anchos[i] > 0) p->setMinimumWidth(enPixeles(this, anchos[i]));
        p->installEventFilter(this);
        barra->addWidget(p, anchos[i] > 0 ? 0 : 1);
        m_paneles[i] = p;
    }
}

void MDI::reflejaMenus() {
    const EstadoMenus& m = m_n.estado.menus;
    for (const ItemHabilitado& h : kHabilitados) accion(QString::fromLatin1(h.nombre))->setEnabled(m.habilitado(h.menu));
    accion(QStringLiteral("mnuresultados"))->setVisible(m.resultadosVisible());
    accion(QStringLiteral("mnuscf"))->setVisible(m.scfVisible());
}

void MDI::reflejaRanura(int i) {
    const RanuraIdioma& r = m_n.estado.ranurasIdioma.ranura(i);
    QAction* a = accion(QStringLiteral("mnuidiomas%1").arg(i));
    a->setText(r.caption);
    a->setSeparator(r.papel == PapelRanura::separador);
    a->setChecked(r.checked);
    a->setVisible(r.visible);
    a->setEnabled(r.enabled);
}

void MDI::reflejaMarcas() {
    for (const ItemMarca& m : kMarcas)
        accion(QString::fromLatin1(m.nombre))->setChecked(m_n.estado.marcasImpresion.marcada(m.marca));
}

void MDI::llenaListaVentanas() {
    QMenu* menu = accion(QStringLiteral("mnuVentana"))->menu();
    for (QAction* a : m_listaVentanas) {
        menu->removeAction(a);
        a->deleteLater();
    }
    m_listaVentanas.clear();
    const QList<QMdiSubWindow*> hijas = m_area->subWindowList();
    if (hijas.isEmpty()) return;
    m_listaVentanas.append(menu->addSeparator());
    int numero = 0;
    for (QMdiSubWindow* w : hijas) {
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++numero).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == m_area->currentSubWindow());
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
    auto* s = new frmSplash(m_n, *this);
    m_splash = s;
    m_codigoSalida = s->Form_Load();
    if (m_codigoSalida != 0) {
        delete s;
        return;
    }
    s->show();
}

void MDI::cargaVentana() {
    setWindowState(windowState() | Qt::WindowMaximized);
    for (QAction* a : std::as_const(m_acciones)) {
        const int clave = a->property("clave").toInt();
        if (clave > 0) a->setText(m_n.mensaje(clave));
    }
    for (const char* oculto : {"mnuEdicion", "mnuTarea", "mnuVentana", "mnuDibujo"})
        accion(QString::fromLatin1(oculto))->setVisible(false);
    panel(2)->setVisible(false);
    ponPanel3(m_n.mensaje(70));
    m_reloj->start();
}

void MDI::splashCerrado() {
    m_splash = nullptr;
    showMaximized();
}

// ---- Child windows ----

void MDI::creaAtomo() {
    auto* a = new Atomo(m_n, *this);
    m_atomo = a;
    m_area->addSubWindow(a);
    a->adjustSize();
    a->Form_Load();
    a->show();
}

void MDI::atomoCargado(Atomo* a) {
    m_atomo = a;
    accion(QStringLiteral("mnuGuardar"))->setEnabled(true);
    accion(QStringLiteral("mnuGuardarComo"))->setEnabled(true);
    accion(QStringLiteral("mnuVentana"))->setVisible(true);
    accion(QStringLiteral("mnuTarea"))->setVisible(true);
    panel(2)->setVisible(true);
}

void MDI::atomoDescargado() {
    m_atomo = nullptr;
    accion(QStringLiteral("mnuTarea"))->setVisible(false);
    accion(QStringLiteral("mnuGuardar"))->setEnabled(false);
    accion(QStringLiteral("mnuGuardarComo"))->setEnabled(false);
    accion(QStringLiteral("mnuVentana"))->setVisible(false);
    panel(2)->setVisible(false);
    m_n.estado.menus.ponResultadosVisible(false);
}

void MDI::muestraComandosOrbitales(bool visibles) {
    for (const char* nombre : {"mnuCalcOrbital", "mnuFDRO", "mnuFOR", "mnuFDAOT", "mnuFDAOP"})
        accion(QString::fromLatin1(nombre))->setVisible(visibles);
}

VentanaResultados* MDI::creaVentanaResultados() {
    auto* w = new frmedit(m_n, *this);
    m_area->addSubWindow(w);
    w->adjustSize();
    connect(w, &QObject::destroyed, this, [this] {
        if (!m_cerrando) aplicaHijaActiva();
    });
    resultadosCargado();
    return w;
}

void MDI::resultadosCargado() {
    accion(QStringLiteral("mnuGuardarResultComo"))->setEnabled(true);
    accion(QStringLiteral("mnuAbrirResult"))->setEnabled(true);
    accion(QStringLiteral("mnuVentana"))->setVisible(true);
}

frmedit* MDI::resultadosActiva() const {
    auto* w = qobject_cast<frmedit*>(m_area->currentSubWindow());
    return w && !w->cerrada() ? w : nullptr;
}

QPlainTextEdit* MDI::textoActivo() const {
    frmedit* w = resultadosActiva();
    return w ? w->rtxtdatos : nullptr;
}

void MDI::aplicaHijaActiva() {
    frmedit* w = resultadosActiva();
    const bool resultados = w != nullptr;
    // A hidden menu's shortcuts do not fire: the focused box then gets the key.
    accion(QStringLiteral("mnuEdicion"))->setVisible(resultados);
    accion(QStringLiteral("mnuGuardarResultComo"))->setEnabled(resultados);
    accion(QStringLiteral("mnuImprimir"))->setEnabled(resultados);
    if (w) m_n.estado.textoResultados = w->texto();
}

void MDI::vaciaPanel4() { panel(4)->clear(); }

// ---- Commands ----

void MDI::mnuAtomo_Click() {
    if (m_atomo) {
        if (!m_atomo->preguntaCierre()) {
            m_n.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
            return;
        }
        m_atomo->cierraSinPreguntar();
    }
    creaAtomo();
    m_n.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
}

void MDI::mnuCalcAtomo_Click() {
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    ejecuta_tarea(m_n, QStringLiteral("Calcular Completo"));
}

void MDI::mnuCalcOrbital_Click() {
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    EstadoWorkbench& e = m_n.estado;
    e.cancelado = true;
    {
        SelecOrb picker(m_n, this);
        picker.exec();
    }
    if (e.cancelado) return;
    ejecuta_tarea(m_n, QStringLiteral("Calcular Orbital"));
}

namespace {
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
    QApplication::clipboard()->setText(seleccion(t));
    t->textCursor().removeSelectedText();
}

void MDI::mnuCopiar_Click() {
    if (QPlainTextEdit* t = textoActivo()) QApplication::clipboard()->setText(seleccion(t));
}

void MDI::mnuPegar_Click() {
    QPlainTextEdit* t = textoActivo();
    if (!t) return;
    QTextCursor c = t->textCursor();
    c.insertText(QApplication::clipboard()->text());
    t->setTextCursor(c);
}

void MDI::mnuSelTodo_Click() {
    if (QPlainTextEdit* t = textoActivo()) t->selectAll();
}

void MDI::clicPanel(int i) {
    const QString clave = panel(i)->property("clave").toString();
    if (clave.isEmpty() || clave != m_n.mensaje(76) || !m_atomo) return;
    m_atomo->show();
    m_area->setActiveSubWindow(m_atomo);
    m_atomo->setFocus();
}

// ---- Closing ----

void MDI::closeEvent(QCloseEvent* evento) {
    if (!m_cerrando) {
        // Every child is asked first; one refusal keeps every window open.
        for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
            auto* hija = dynamic_cast<HijaMDI*>(w);
            if (hija && !hija->preguntaCierre()) {
                evento->ignore();
                return;
            }
        }
        m_cerrando = true;
        for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
            if (auto* hija = dynamic_cast<HijaMDI*>(w)) hija->cierraSinPreguntar();
        }
    }
    m_reloj->stop();
    evento->accept();
}

bool MDI::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_area->viewport() && evento->type() == QEvent::MouseMove) vaciaPanel4();
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 4; ++i)
            if (objeto == panel(i)) clicPanel(i);
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// ---- UiPort ----

RespuestaMensaje MDI::muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                     BotonesMensaje botones) {
    if (m_dialogos) return m_dialogos->muestraMensaje(texto, titulo, icono, botones);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (icono) {
        case IconoMensaje::informacion: icon = QMessageBox::Information; break;
        case IconoMensaje::error: icon = QMessageBox::Critical; break;
        case IconoMensaje::exclamacion: icon = QMessageBox::Warning; break;
        case IconoMensaje::ninguno: break;
    }
    const QMessageBox::StandardButtons b = botones == BotonesMensaje::siNoCancelar
                                               ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                               : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox caja(icon, titulo, texto, b, isVisible() ? this : nullptr);
    switch (caja.exec()) {
        case QMessageBox::Yes: return RespuestaMensaje::si;
        case QMessageBox::No: return RespuestaMensaje::no;
        case QMessageBox::Cancel: return RespuestaMensaje::cancelar;
        default: return botones == BotonesMensaje::siNoCancelar ? RespuestaMensaje::cancelar : RespuestaMensaje::aceptar;
    }
}

void MDI::ponPanel3(const QString& texto) {
    panel(3)->setText(texto);
    // Shown during the blocking run, without processing other events.
    panel(3)->repaint();
}

QString MDI::panel3() const { return panel(3)->text(); }

void MDI::ponCursorOcupado(bool ocupado) {
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::optional<QString> MDI::dialogoArchivo(const PeticionDialogo& p) {
    if (m_dialogos) return m_dialogos->dialogoArchivo(p);
    QFileDialog d(this, p.titulo, p.carpetaInicial);
    QStringList filtros;
    for (const EntradaFiltro& f : p.filtros) {
        // "*.*" would hide files without an extension, such as "Dat".
        QString etiqueta = f.etiqueta;
        etiqueta.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        if (!etiqueta.contains(QLatin1Char('('))) etiqueta += QStringLiteral(" (") + f.patron + QLatin1Char(')');
        filtros.append(etiqueta);
    }
    d.setNameFilters(filtros);
    if (p.tipo == TipoDialogo::abrir) {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDefaultSuffix(p.extension);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().constFirst();
}

void MDI::MinMax(EstadoWorkbench& estado) {
    // The range dialog comes with the drawing window; until then it is never accepted.
    if (m_dialogos) m_dialogos->MinMax(estado);
}

HijaActiva MDI::hijaActiva() {
    HijaActiva h;
    h.resultados = resultadosActiva();
    return h;
}

}  // namespace quorvex
