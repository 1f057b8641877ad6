#include "ventana_principal.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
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
#include "minmax.h"
#include "selectores.h"
#include "tablaperiodica.h"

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

// The atom window as the core drives it.
class PuertoAtomoMDI : public PuertoVentanaAtomo {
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

QString textoReloj(const QTime& hora) { return hora.toString(QStringLiteral("H:mm")); }

QList<QRect> mosaico(const QRect& area, int n, bool vertical) {
    QList<QRect> r;
    if (n <= 0) return r;
    const int total = vertical ? area.width() : area.height();
    const int paso = total / n;
    for (int i = 0; i < n; ++i) {
        const int inicio = i * paso;
        const int largo = i == n - 1 ? total - inicio : paso;
        r.append(vertical ? QRect(area.left() + inicio, area.top(), largo, area.height())
                          : QRect(area.left(), area.top() + inicio, area.width(), largo));
    }
    return r;
}

QString captionArreglo(TipoSubcapa tipo, int electrones, int item) {
    const Arreglo a = arreglo(tipo, electrones, item);
    QStringList orbitales;
    for (int o = 0; o < a.alfa; ++o)
        orbitales.append(o < a.beta ? QStringLiteral("\u00A1!") : QStringLiteral("\u00A1"));
    return orbitales.join(QStringLiteral("  "));
}

MDI::MDI(Nucleo& n, PuertoInterfaz* dialogos)
    : m_n(n), m_dialogos(dialogos), m_eligeImpresora(dialogoImpresora(this)),
      m_puertoAtomo(std::make_unique<PuertoAtomoMDI>(*this)),
      m_dibujos(std::make_unique<FabricaDibujos>(n.estado, *this, *this)) {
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
    connect(&e.arreglos, &MenusArreglo::cambiado, this, &MDI::reflejaArreglo);
    reflejaMenus();
    reflejaMarcas();
    for (int i = 1; i <= RanurasIdioma::kRanuras; ++i) reflejaRanura(i);
}

void MDI::conectaPuertos(PuertosNucleo& p) {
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
    // Windows not in that list go with the area, after this destructor: their handlers must
    // not run on the part of the frame already destroyed.
    for (QMdiSubWindow* w : m_area->findChildren<QMdiSubWindow*>()) disconnect(w, nullptr, this, nullptr);
    // Ports left pointing at this window would outlive it.
    PuertosNucleo& p = m_n.puertos;
    if (p.ui == this) p.ui = nullptr;
    if (p.resultados == this) p.resultados = nullptr;
    if (p.atomo == m_puertoAtomo.get()) p.atomo = nullptr;
    if (p.ventanaPrincipal == this) p.ventanaPrincipal = nullptr;
    if (p.dibujos == m_dibujos.get()) p.dibujos = nullptr;
}

Atomo* MDI::atomo() const { return m_atomo.data(); }

frmIdioma* MDI::editorIdiomas() const { return m_frmIdioma.data(); }

frmTP* MDI::tablaPeriodica() const { return m_frmTP.data(); }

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
        connect(ranura, &QAction::triggered, this, [this, i] { mnuidiomas_Click(i); });
        m_acciones.insert(ranura->objectName(), ranura);
    }
    for (const ItemMarca& m : kMarcas) {
        QAction* a = accion(QString::fromLatin1(m.nombre));
        a->setCheckable(true);
        if (m.marca == MarcaImpresion::mnurestot) {
            connect(a, &QAction::triggered, this, &MDI::mnurestot_Click);
            continue;
        }
        // A matrix item inverts its own mark, nothing else.
        connect(a, &QAction::triggered, this, [this, marca = m.marca] {
            MarcasImpresion& marcas = m_n.estado.marcasImpresion;
            marcas.ponMarca(marca, !marcas.marcada(marca));
            reflejaMarcas();
        });
    }
    connect(menus.value(QStringLiteral("mnuVentana")), &QMenu::aboutToShow, this, &MDI::llenaListaVentanas);
    creaMenusArreglo();
    conectaComandos();
}

void MDI::conectaComandos() {
    const auto al = [this](const char* nombre, auto&& accionar) {
        connect(accion(QString::fromLatin1(nombre)), &QAction::triggered, this,
                std::forward<decltype(accionar)>(accionar));
    };
    al("mnupredefinido", [this] { mnupredefinido_Click(); });
    al("mnuImprimir", [this] { mnuImprimir_Click(); });
    al("mnuAbrirDibujo", [this] { abrir_dibujo(m_n); });
    al("mnuAbrirDibujo1", [this] { abrir_dibujo(m_n); });
    al("mnuExpoDib", [this] { exportar_dibujo(m_n); });
    al("mnuExpoDib1", [this] { exportar_dibujo(m_n); });
    for (const char* guardar : {"mnuGuardarDibComo", "mnuGuardarDibComo1"}) {
        al(guardar, [this] {
            if (Dibujo* d = dibujoActivo()) d->GuardarDibujo();
        });
    }
    al("mnuCopiarDib", [this] {
        if (Dibujo* d = dibujoActivo()) d->copiaDibujo();
    });
    al("mnuCambiaX", [this] { mnuCambiaX_Click(); });
    al("mnuFDRT", [this] { mnuFDRT_Click(); });
    al("mnuFDRO", [this] { mnuFDRO_Click(); });
    al("mnuFOR", [this] { mnuFOR_Click(); });
    al("mnuFDAOT", [this] { mnuFDAOT_Click(); });
    al("mnuFDAOP", [this] { mnuFDAOP_Click(); });
    al("mnuMosaicoH", [this] { mnuMosaicoH_Click(); });
    al("mnuMosaicoV", [this] { mnuMosaicoV_Click(); });
    al("mnuCascada", [this] { mnuCascada_Click(); });
    al("mnuOrganizarIconos", [this] { mnuOrganizarIconos_Click(); });
    al("mnuprogram", [this] { mnuprogram_Click(m_n); });
    al("mnuContenido", [this] { mnuContenido_Click(); });
    al("mnuAcercaDe", [this] { frmAbout::muestra(m_n, this); });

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

void MDI::creaMenusArreglo() {
    struct Tipo {
        const char* nombre;
        TipoSubcapa tipo;
        int maximo;
    };
    for (const Tipo& t :
         {Tipo{"mnus", TipoSubcapa::s, 2}, Tipo{"mnup", TipoSubcapa::p, 6}, Tipo{"mnud", TipoSubcapa::d, 10}}) {
        for (int n = 1; n <= t.maximo; ++n) {
            const QString nombre = QString::fromLatin1(t.nombre) + QString::number(n);
            // Never in the menu bar: the atom window pops it up.
            auto* menu = new QMenu(this);
            menu->setObjectName(QString::fromLatin1(t.nombre) + QStringLiteral("(%1)").arg(n));
            menu->setTitle(QString::fromLatin1(t.nombre + 3));
            m_menusArreglo.insert(nombre, menu);
            const std::optional<GrupoArreglo> grupo = grupoArreglo(t.tipo, n);
            const int items = grupo ? itemsGrupo(*grupo) : 1;
            for (int i = 1; i <= items; ++i) {
                QAction* a = menu->addAction(captionArreglo(t.tipo, n, i));
                a->setObjectName(grupo ? nombre + QStringLiteral("(%1)").arg(i) : nombre);
                a->setCheckable(true);
                // The one arrangement of its count: always the one in force.
                if (!grupo) {
                    a->setChecked(true);
                    connect(a, &QAction::triggered, a, [a] { a->setChecked(true); });
                    continue;
                }
                connect(a, &QAction::triggered, this, [this, g = *grupo, i] { mnuArreglo_Click(g, i); });
            }
            if (grupo) reflejaArreglo(*grupo);
        }
    }
}

QMenu* MDI::menuArreglo(TipoSubcapa tipo, int electrones) const {
    const char* nombre = tipo == TipoSubcapa::s ? "mnus" : tipo == TipoSubcapa::p ? "mnup" : "mnud";
    return m_menusArreglo.value(QString::fromLatin1(nombre) + QString::number(electrones));
}

void MDI::reflejaArreglo(GrupoArreglo grupo) {
    const int indice = static_cast<int>(grupo);
    const bool p = grupo <= GrupoArreglo::mnup4;
    const int electrones =
        p ? indice - static_cast<int>(GrupoArreglo::mnup2) + 2 : indice - static_cast<int>(GrupoArreglo::mnud2) + 2;
    QMenu* menu = menuArreglo(p ? TipoSubcapa::p : TipoSubcapa::d, electrones);
    const int marcado = m_n.estado.arreglos.marcado(grupo);
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i + 1 == marcado);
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
        if (i == 0) {
            // The clock's panel holds the widest time it can show, so that it neither clips
            // nor changes its width from one minute to the next.
            QChar ancha = QLatin1Char('0');
            for (QChar c = QLatin1Char('1'); c <= QLatin1Char('9'); c = QChar(c.unicode() + 1))
                if (p->fontMetrics().horizontalAdvance(c) > p->fontMetrics().horizontalAdvance(ancha)) ancha = c;
            p->setText(QString(2, ancha) + QLatin1Char(':') + QString(2, ancha));
            p->setMinimumWidth(std::max(p->minimumWidth(), p->sizeHint().width()));
            p->clear();
        }
        p->installEventFilter(this);
        barra->addWidget(p, anchos[i] > 0 ? 0 : 1);
        m_paneles[i] = p;
    }
}

void MDI::reflejaMenus() {
    const EstadoMenus& m = m_n.estado.menus;
    for (const ItemHabilitado& h : kHabilitados)
        accion(QString::fromLatin1(h.nombre))->setEnabled(m.habilitado(h.menu));
    accion(QStringLiteral("mnuresultados"))->setVisible(m.resultadosVisible());
    accion(QStringLiteral("mnuscf"))->setVisible(m.scfVisible());
}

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
        if (m.marca != MarcaImpresion::mnurestot) a->setEnabled(!todas);
    }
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
    auto* s = new frmSplash(m_n);
    m_splash = s;
    connect(s, &frmSplash::cerrado, this, &MDI::splashCerrado);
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
    panel2->setProperty("clave", m_n.mensaje(76));
    panel2->setToolTip(m_n.mensaje(77));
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
    auto* w = new frmedit(m_n, m_eligeImpresora);
    connect(w, &frmedit::ventanaCerrada, this, &MDI::aplicaHijaActiva);
    connect(w, &frmedit::ratonMovido, this, &MDI::vaciaPanel4);
    m_area->addSubWindow(w);
    w->adjustSize();
    // No larger than the area, so that its buttons are in reach (a large scale factor).
    w->resize(w->size().boundedTo(m_area->viewport()->size()));
    colocaJuntoAlAtomo(w);
    connect(w, &QObject::destroyed, this, [this] {
        if (!m_cerrando) aplicaHijaActiva();
    });
    resultadosCargado();
    return w;
}

void MDI::colocaJuntoAlAtomo(QMdiSubWindow* w) {
    // The atom window that ran the calculation stays in view beside its results.
    if (!m_atomo || !m_atomo->isVisible() || m_atomo->isMinimized() || m_atomo->isMaximized()) return;
    int anteriores = 0;
    for (QMdiSubWindow* otra : m_area->subWindowList())
        if (auto* f = qobject_cast<frmedit*>(otra); f && f != w && !f->cerrada() && f->isVisible()) ++anteriores;
    const int escalon = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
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
    if (w) m_n.estado.textoResultados = w->texto();
}

void MDI::agregaDibujo(Dibujo* ventana) { m_area->addSubWindow(ventana); }

void MDI::ponPanel4(const QString& texto) { panel(4)->setText(texto); }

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
    ejecuta_tarea(m_n, intercambio::Tarea::calcularCompleto);
}

namespace {

// Shows a modal picker under the cancel protocol: true when it was accepted.
template <class Picker>
bool aceptaSelector(Nucleo& n, QWidget* padre) {
    n.estado.cancelado = true;
    {
        Picker picker(n, padre);
        picker.exec();
    }
    return !n.estado.cancelado;
}

}  // namespace

void MDI::mnuCalcOrbital_Click() {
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
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    if (orbital && !aceptaSelector<SelecOrb>(m_n, this)) return;
    // An accepted orbital followed by a cancelled range runs nothing.
    EstadoWorkbench& e = m_n.estado;
    e.cancelado = true;
    if (!MinMax(e)) return;
    ejecuta_tarea(m_n, tarea);
}

void MDI::dibujoAngular(intercambio::Tarea tarea) {
    if (m_atomo) m_atomo->ejecutaSalidaFoco();
    if (!aceptaSelector<SelecAng>(m_n, this)) return;
    ejecuta_tarea(m_n, tarea);
}

void MDI::mnuFDRT_Click() { dibujoRadial(intercambio::Tarea::dibujarFDRT, false); }
void MDI::mnuFDRO_Click() { dibujoRadial(intercambio::Tarea::dibujarFDRO, true); }
void MDI::mnuFOR_Click() { dibujoRadial(intercambio::Tarea::dibujarFOR, true); }
void MDI::mnuFDAOT_Click() { dibujoAngular(intercambio::Tarea::dibujarFDAOT); }
void MDI::mnuFDAOP_Click() { dibujoAngular(intercambio::Tarea::dibujarFDAOP); }

void MDI::mnuCambiaX_Click() { cambia_intervalo(m_n.estado, *this, dibujoActivo()); }

void MDI::mnuImprimir_Click() {
    if (Dibujo* d = dibujoActivo()) {
        // The picture alone, at the top-left of the page: no headings.
        QPrinter impresora(QPrinter::HighResolution);
        if (!m_eligeImpresora(impresora)) return;
        if (d->imprime(impresora)) avisa(m_n.mensaje(78));
        return;
    }
    if (QPlainTextEdit* t = textoActivo()) {
        imprimeConAviso(m_n, t->toPlainText(), m_eligeImpresora);
        return;
    }
    avisa(m_n.mensaje(78));
}

// ---- Window arrangement ----

Atomo* MDI::atomoParaOrganizar() {
    if (!m_atomo) creaAtomo();
    return m_atomo;
}

void MDI::mosaicoHijas(bool vertical) {
    if (Atomo* a = atomoParaOrganizar()) a->hide();
    QList<QMdiSubWindow*> hijas;
    for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized()) hijas.append(w);
    // The scroll bars that the new places call up narrow the area: place the windows again
    // in what is left.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const QRect vista = m_area->viewport()->rect();
        const QList<QRect> sitios = mosaico(vista, static_cast<int>(hijas.size()), vertical);
        for (qsizetype i = 0; i < hijas.size(); ++i) {
            if (hijas[i]->isMaximized()) hijas[i]->showNormal();
            // A window keeps at least its design size, overlapping the next place if need be
            // but never passing the area's right or bottom edge; one larger than the area
            // starts at its left or top edge, and the area's scroll bars reach the rest.
            QRect r(sitios[i].topLeft(), sitios[i].size().expandedTo(hijas[i]->sizeHint()));
            r.moveLeft(std::max(vista.left(), std::min(r.left(), vista.right() + 1 - r.width())));
            r.moveTop(std::max(vista.top(), std::min(r.top(), vista.bottom() + 1 - r.height())));
            hijas[i]->setGeometry(r);
        }
        QCoreApplication::sendPostedEvents(m_area);
        if (m_area->viewport()->rect() == vista) break;
    }
}

void MDI::mnuMosaicoH_Click() { mosaicoHijas(false); }
void MDI::mnuMosaicoV_Click() { mosaicoHijas(true); }

void MDI::mnuCascada_Click() {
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
        if (x > area.left() && x + t.width() > area.right() + 1) {
            x = area.left();
            ++fila;
        }
        w->move(x, area.bottom() + 1 - (fila + 1) * t.height());
        x += t.width();
    }
}

// ---- Help and language ----

void MDI::mnuContenido_Click() {
    VentanaResultados* w = creaVentanaResultados();
    w->ponCaption(m_n.mensaje(71));
    w->muestra();
    const EstadoWorkbench& e = m_n.estado;
    const auto ruta = archivoDeIdioma(e, e.idiomaActual, QLatin1StringView(".tbl"));
    if (!ruta) {
        avisa(m_n.mensaje(620) + QStringLiteral(": ") + e.idiomaActual);
        return;
    }
    const ResultadoLectura tabla = leeArchivo(*ruta);
    // A language without a table leaves the window empty, and says which file is missing.
    if (!tabla.ok) {
        avisa(tabla.error);
        return;
    }
    w->ponTexto(textoDeResultados(tabla.bytes));
}

void MDI::mnuidiomas_Click(int indice) {
    EstadoWorkbench& e = m_n.estado;
    const RanuraIdioma r = e.ranurasIdioma.ranura(indice);
    // The item's own check mark follows the slot, not the click.
    reflejaRanura(indice);
    if (r.checked) return;
    if (r.papel == PapelRanura::editor) {
        frmIdioma::muestra(m_n, m_frmIdioma, *m_area);
        if (m_frmIdioma) m_frmIdioma->ponEleccionImpresora(m_eligeImpresora);
        return;
    }
    if (r.papel == PapelRanura::idioma && r.idioma >= 1 && r.idioma <= e.nombresIdiomas.size())
        cambia_idioma(e, *this, e.nombresIdiomas[r.idioma - 1]);
}

// ---- Print options and arrangements ----

void MDI::mnurestot_Click() {
    MarcasImpresion& marcas = m_n.estado.marcasImpresion;
    marcas.ponMarca(MarcaImpresion::mnurestot, !marcas.marcada(MarcaImpresion::mnurestot));
    reflejaMarcas();
}

void MDI::mnuArreglo_Click(GrupoArreglo grupo, int item) {
    m_n.estado.arreglos.marca(grupo, item);
    // Clicking the marked item keeps its mark and still runs the check.
    reflejaArreglo(grupo);
    if (m_atomo) m_atomo->chequea_conf(0);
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
        if (m_frmIdioma && !m_frmIdioma->preguntaCierre()) {
            evento->ignore();
            return;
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

// ---- PuertoInterfaz ----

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
        default:
            return botones == BotonesMensaje::siNoCancelar ? RespuestaMensaje::cancelar : RespuestaMensaje::aceptar;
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

std::optional<IntervaloDibujo> MDI::MinMax(EstadoWorkbench& estado) {
    if (m_dialogos) return m_dialogos->MinMax(estado);
    if (!m_minmax) m_minmax = new quorvex::MinMax(estado, *this, this);
    return m_minmax->muestra();
}

HijaActiva MDI::hijaActiva() {
    HijaActiva h;
    h.resultados = resultadosActiva();
    h.dibujo = dibujoActivo();
    return h;
}

}  // namespace quorvex
