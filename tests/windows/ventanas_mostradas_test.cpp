// The windows as a user meets them: every child window and dialog shown (offscreen) in both
// languages of the shipped language file, with the real texts. Each child keeps at least its
// design size when it opens and after Cascade, and its minimum size after Tile; up to four
// tiled children are all in view; no text is wider than its widget, and no control covers
// the title of its frame; every window carries the program's icon. Each check runs with the
// machine's type and again with a wide type under each of the toolkit's styles.
#include <functional>
#include <map>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

#include "acercade.h"
#include "dibujo.h"
#include "editor_idiomas.h"
#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "hijos_ventana.h"
#include "icono.h"
#include "minmax.h"
#include "selectores.h"
#include "tablaperiodica.h"

namespace quorvex {
namespace {

using prueba::Ventanas;

// The about box's desktop, with nothing to start.
class SinEscritorio : public LanzadorAcercaDe {
public:
    std::optional<QString> buscaInformacionSistema() override { return std::nullopt; }
    bool iniciaPrograma(const QString&) override { return false; }
    void abreDireccion(const QString&) override {}
};

QString sinAcelerador(QString texto) {
    texto.replace(QLatin1String("&&"), QLatin1String("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// The widget between `w` and `raiz` that cuts part of `w` off (a window that did not grow
// with its frames, a frame with a control past its edge); none when `w` is shown whole or
// lies inside a scrolled view, which brings any part of it into view.
const QWidget* cortadoPor(const QWidget* w, const QWidget* raiz) {
    QRect r(QPoint(0, 0), w->size());
    for (const QWidget* p = w; p != raiz && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* padre = p->parentWidget();
        if (!padre) break;
        const auto* vista = qobject_cast<const QAbstractScrollArea*>(padre->parentWidget());
        if (vista && vista->viewport() == padre) return nullptr;
        r.translate(p->pos());
        if (!QRect(QPoint(0, 0), padre->size()).contains(r)) return padre;
    }
    return nullptr;
}

// "<object> '<text>' needs W x H in w x h" for every shown label, button, option and frame
// title under `raiz` whose text does not fit the room its widget gives it, and "<object> is
// cut by <ancestor>" for one that a widget around it does not show whole.
QStringList textosQueNoCaben(const QWidget* raiz) {
    QStringList faltas;
    const auto falta = [&](const QWidget* w, const QString& texto, QSize necesita, QSize hay) {
        if (necesita.width() <= hay.width() && necesita.height() <= hay.height()) return;
        faltas.append(QStringLiteral("%1 '%2' needs %3x%4 in %5x%6")
                          .arg(w->objectName(), texto)
                          .arg(necesita.width())
                          .arg(necesita.height())
                          .arg(hay.width())
                          .arg(hay.height()));
    };
    QList<const QWidget*> widgets = raiz->findChildren<const QWidget*>();
    widgets.prepend(raiz);
    for (const QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        // A frame shows nothing of a control past its edge.
        if (const QWidget* marco = qobject_cast<const QGroupBox*>(w->parentWidget());
            marco && w != raiz && !marco->rect().contains(w->geometry()))
            faltas.append(QStringLiteral("%1 reaches %2,%3 outside its frame %4 of %5x%6")
                              .arg(w->objectName())
                              .arg(w->geometry().right())
                              .arg(w->geometry().bottom())
                              .arg(marco->objectName())
                              .arg(marco->width())
                              .arg(marco->height()));
        const bool conTexto = qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                              qobject_cast<const QGroupBox*>(w);
        if (const QWidget* corta = conTexto && w != raiz ? cortadoPor(w, raiz) : nullptr)
            faltas.append(QStringLiteral("%1 is cut by %2 of %3x%4")
                              .arg(w->objectName(), corta->objectName().isEmpty()
                                                        ? QString::fromLatin1(corta->metaObject()->className())
                                                        : corta->objectName())
                              .arg(corta->width())
                              .arg(corta->height()));
        const QFontMetrics fm = w->fontMetrics();
        const QStyle* estilo = w->style();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) continue;
            const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const int banderas = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect ocupa = fm.boundingRect(cr, banderas, l->text());
            falta(l, l->text(), ocupa.size(), cr.size());
        } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
            const QString texto = sinAcelerador(b->text());
            if (texto.isEmpty()) continue;
            // The style draws the caption inside the frame (and the default-button ring).
            const int margen =
                2 * (estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) +
                     (b->autoDefault() ? estilo->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, b) : 0));
            falta(b, texto, QSize(fm.horizontalAdvance(texto) + margen, fm.height()), b->size());
        } else if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
            const auto* b = static_cast<const QAbstractButton*>(w);
            if (b->text().isEmpty()) continue;
            const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
            const int indicador =
                estilo->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                                    b) +
                estilo->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                    nullptr, b);
            const QString texto = sinAcelerador(b->text());
            falta(b, texto, QSize(indicador + fm.horizontalAdvance(texto), fm.height()), b->size());
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            const QString texto = sinAcelerador(g->title());
            if (texto.isEmpty()) continue;
            // The title sits between the frame's corners.
            falta(g, texto, QSize(fm.horizontalAdvance(texto) + 2 * fm.averageCharWidth(), fm.height()), g->size());
        }
    }
    return faltas;
}

// A child window's design size: the inner size in twips for the forms, the outer size in
// pixels for the drawing window.
struct TamanoDiseno {
    const char* clase;
    double ancho;
    double alto;
    bool twips;
};
constexpr TamanoDiseno kDisenos[] = {
    {"quorvex::Atomo", 6015, 3900, true},
    {"quorvex::frmedit", 11220, 6810, true},
    {"quorvex::frmIdioma", 7470, 4545, true},
    {"quorvex::Dibujo", kAnchoDibujo, kAltoDibujo, false},
};

// The type and style the windows are shown with: the machine's own, or a wide type loaded
// from its file (Debian's fonts-dejavu-core, which the setup script installs) at 10 points,
// sans-serif under each of the toolkit's styles and monospaced (a machine whose only type is
// a monospaced one). Windows that name a type of their own ("Arial", "Courier") get the
// loaded one too where the machine has no such type. ctest runs the program again on a
// screen of 144 dpi (tests/support/pantallas).
struct Apariencia {
    const char* nombre;
    const char* estilo;  // none: the default
    const char* letra;   // none: the machine's
};
constexpr const char* kLetraAncha = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLetraMonoespaciada = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr Apariencia kApariencias[] = {{"Maquina", nullptr, nullptr},
                                       {"AnchaFusion", "Fusion", kLetraAncha},
                                       {"AnchaWindows", "Windows", kLetraAncha},
                                       {"Monoespaciada", "Fusion", kLetraMonoespaciada}};
constexpr const char* kTiposConNombre[] = {"Arial", "Courier"};

using CasoMostrado = std::tuple<const char*, Apariencia>;

// Applies the case's type and style before any window of the test exists.
class ConApariencia : public ::testing::WithParamInterface<CasoMostrado> {
protected:
    ConApariencia() : m_letra(QApplication::font()), m_estilo(QApplication::style()->name()) {
        const Apariencia& a = std::get<1>(GetParam());
        if (a.estilo) QApplication::setStyle(QString::fromLatin1(a.estilo));
        if (!a.letra) return;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(a.letra));
        m_familia = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
        if (m_familia.isEmpty()) return;
        QFont ancha(m_familia);
        ancha.setPointSize(10);
        QApplication::setFont(ancha);
        for (const char* tipo : kTiposConNombre) QFont::insertSubstitution(QString::fromLatin1(tipo), m_familia);
    }
    ~ConApariencia() override {
        for (const char* tipo : kTiposConNombre) QFont::removeSubstitutions(QString::fromLatin1(tipo));
        QApplication::setFont(m_letra);
        QApplication::setStyle(m_estilo);
    }
    const char* idioma() const { return std::get<0>(GetParam()); }
    bool tipoAnchoFalta() const { return std::get<1>(GetParam()).letra && m_familia.isEmpty(); }

private:
    QFont m_letra;
    QString m_estilo;
    QString m_familia;
};

class VentanasMostradas : public ConApariencia, public Ventanas {
protected:
    void SetUp() override {
        ASSERT_FALSE(tipoAnchoFalta()) << "the type " << std::get<1>(GetParam()).letra
                                       << " cannot be loaded: scripts/setup.sh installs fonts-dejavu-core";
        QByteArray lng = prueba::leeBytes(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng"));
        ASSERT_FALSE(lng.isEmpty());
        const qsizetype inicio = lng.indexOf("idioma=") + 7;
        lng.replace(inicio, lng.indexOf('\r', inicio) - inicio, idioma());
        prueba::escribeBytes(en.archivo(QStringLiteral("idioma.lng")), lng);
    }

    // Start-up to the main window, not maximised, at `tamano`.
    void muestraPrincipal(QSize tamano = {1280, 900}) {
        arranca();
        mdi->showNormal();
        mdi->setGeometry(QRect(QPoint(0, 0), tamano));
        QApplication::processEvents();
    }

    // Each shown child at least its design size: its client for the forms, its frame for
    // the drawing window; after a tiling, which may shrink any child, its minimum size.
    void compruebaTamanos(const char* momento, bool mosaico = false) {
        int vistas = 0;
        for (QMdiSubWindow* w : prueba::hijo<QMdiArea>(mdi, "areaHijas")->subWindowList()) {
            if (!w->isVisible()) continue;
            const QWidget* cliente = w->widget();
            for (const TamanoDiseno& d : kDisenos) {
                const QWidget* medido = d.twips && !mosaico ? cliente : w;
                if (!w->inherits(d.clase) && !(cliente && cliente->inherits(d.clase))) continue;
                ++vistas;
                QSize diseno = d.twips ? QSize(qRound(d.ancho * medido->logicalDpiX() / 1440.0),
                                               qRound(d.alto * medido->logicalDpiY() / 1440.0))
                                       : QSize(static_cast<int>(d.ancho), static_cast<int>(d.alto));
                if (mosaico) diseno = w->minimumSizeHint().expandedTo(w->minimumSize());
                EXPECT_GE(medido->width(), diseno.width()) << d.clase << " " << momento;
                EXPECT_GE(medido->height(), diseno.height()) << d.clase << " " << momento;
            }
        }
        EXPECT_GE(vistas, 3) << momento;
    }

    void compruebaTextos(const QWidget* w) {
        const QStringList faltas = textosQueNoCaben(w) + prueba::titulosTapados(w);
        EXPECT_TRUE(faltas.isEmpty()) << idioma() << " " << w->objectName().toStdString() << ":\n  "
                                      << faltas.join(QStringLiteral("\n  ")).toStdString();
    }
    static void compruebaIcono(const QWidget* w) {
        EXPECT_EQ(w->windowIcon().cacheKey(), iconoPrograma().cacheKey()) << w->objectName().toStdString();
    }

    // After a tiling: no two shown children overlap, each starts inside the area, and the
    // area's scroll bars reach whatever passes its right or bottom edge.
    void compruebaMosaico(const std::string& momento) {
        QApplication::processEvents();
        const QMdiArea* area = prueba::hijo<QMdiArea>(mdi, "areaHijas");
        const QRect vista = area->viewport()->rect();
        QList<QMdiSubWindow*> hijas;
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->isVisible() && !w->isMinimized()) hijas.append(w);
        for (qsizetype i = 0; i < hijas.size(); ++i) {
            const QRect g = hijas[i]->geometry();
            const std::string quien = hijas[i]->windowTitle().toStdString() + " " + momento;
            EXPECT_GE(g.left(), vista.left()) << quien;
            EXPECT_GE(g.top(), vista.top()) << quien;
            EXPECT_TRUE(g.right() <= vista.right() || area->horizontalScrollBar()->isVisible()) << quien;
            EXPECT_TRUE(g.bottom() <= vista.bottom() || area->verticalScrollBar()->isVisible()) << quien;
            for (qsizetype j = i + 1; j < hijas.size(); ++j)
                EXPECT_FALSE(g.intersects(hijas[j]->geometry()))
                    << quien << " overlaps " << hijas[j]->windowTitle().toStdString();
        }
    }
    // Children to tile: the atom window (hidden by the tiling), the drawing, the language
    // editor and results windows up to `cuantas` shown.
    void abreParaMosaico(int cuantas = 5) {
        abreHijas();
        masResultados(cuantas - 3);
    }
    void masResultados(int cuantas) {
        for (int i = 0; i < cuantas; ++i) {
            VentanaResultados* r = mdi->creaVentanaResultados();
            r->ponCaption(QStringLiteral("Resultados %1").arg(resultados().size()));
            r->muestra();
        }
        QApplication::processEvents();
    }
};

TEST_P(VentanasMostradas, lasHijasGuardanSuTamanoAlOrganizarlas) {
    muestraPrincipal();
    abreParaMosaico();
    compruebaTamanos("opened");
    mdi->mnuCascada_Click();
    compruebaTamanos("after Cascade");
    mdi->mnuMosaicoH_Click();
    compruebaTamanos("after Tile horizontally", true);
    mdi->mnuMosaicoV_Click();
    compruebaTamanos("after Tile vertically", true);
}

// Five and seven children tiled either way, on a 1600 x 1000 screen, and at a scale factor
// of 2 on it and on a 1366 x 768 one (the frame gets half the pixels): each child has a
// place of its own, and a drawing shrinks into its place as far as its minimum size.
TEST_P(VentanasMostradas, alOrganizarEnMosaicoNingunaHijaTapaOtra) {
    muestraPrincipal();
    abreParaMosaico(5);
    for (int cuantas : {5, 7}) {
        if (cuantas == 7) masResultados(2);
        for (const QSize pantalla : {QSize(1600, 1000), QSize(800, 500), QSize(683, 384)}) {
            mdi->setGeometry(QRect(QPoint(0, 0), pantalla));
            QApplication::processEvents();
            const std::string caso = std::to_string(cuantas) + " children in " + std::to_string(pantalla.width()) +
                                     "x" + std::to_string(pantalla.height());
            mdi->mnuMosaicoH_Click();
            compruebaMosaico(caso + " after Tile horizontally");
            mdi->mnuMosaicoV_Click();
            compruebaMosaico(caso + " after Tile vertically");
        }
    }
}

// One to four children, a results window, a drawing, the language editor and another
// results window, tiled either way in a frame of 1024 x 768 and of 683 x 384 (1366 x 768 at a
// scale factor of 2): every child is whole in the area's view, none over another, nothing
// to scroll; a results window shows some of its text with both buttons whole. The two
// commands place them differently: Tile horizontally one above the other first, Tile
// vertically side by side first.
TEST_P(VentanasMostradas, alOrganizarHastaCuatroHijasSeVenTodas) {
    muestraPrincipal();
    nuevoAtomo();
    const QMdiArea* area = prueba::hijo<QMdiArea>(mdi, "areaHijas");
    const std::vector<std::function<void()>> abre = {
        [&] { masResultados(1); },
        [&] {
            VentanaDibujo* d = en.nucleo.puertos.dibujos->creaVentanaDibujo(
                QStringLiteral(QUORVEX_FIXTURES_DIR "/plot/kavro_c_fdrt.dib"));
            ASSERT_NE(d, nullptr);
            d->ponCaption(QStringLiteral("Dibujo"));
            d->muestra();
            d->Dibujar();
        },
        [&] {
            const RanurasIdioma& ranuras = en.estado.ranurasIdioma;
            for (int i = 1; i <= RanurasIdioma::kRanuras; ++i)
                if (ranuras.ranura(i).papel == PapelRanura::editor) mdi->mnuidiomas_Click(i);
        },
        [&] { masResultados(1); }};
    for (std::size_t cuantas = 1; cuantas <= abre.size(); ++cuantas) {
        abre[cuantas - 1]();
        for (const QSize marco : {QSize(1024, 768), QSize(683, 384)}) {
            mdi->setGeometry(QRect(QPoint(0, 0), marco));
            QApplication::processEvents();
            std::map<std::string, QList<QRect>> sitios;
            for (const bool vertical : {false, true}) {
                const std::string caso = std::to_string(cuantas) + " children in " + std::to_string(marco.width()) +
                                         "x" + std::to_string(marco.height()) +
                                         (vertical ? " after Tile vertically" : " after Tile horizontally");
                vertical ? mdi->mnuMosaicoV_Click() : mdi->mnuMosaicoH_Click();
                QApplication::processEvents();
                const QRect vista = area->viewport()->rect();
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << caso;
                EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << caso;
                QList<QMdiSubWindow*> hijas;
                for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
                    if (w->isVisible()) hijas.append(w);
                ASSERT_EQ(hijas.size(), static_cast<qsizetype>(cuantas)) << caso;
                for (QMdiSubWindow* w : hijas) {
                    const std::string quien = w->windowTitle().toStdString() + ", " + caso;
                    EXPECT_TRUE(vista.contains(w->geometry()))
                        << quien << ": " << w->width() << "x" << w->height() << " at " << w->x() << "," << w->y()
                        << " in " << vista.width() << "x" << vista.height();
                    for (QMdiSubWindow* otra : hijas)
                        EXPECT_TRUE(otra == w || !w->geometry().intersects(otra->geometry())) << quien;
                    sitios[vertical ? "V" : "H"].append(w->geometry());
                    if (auto* r = qobject_cast<frmedit*>(w)) {
                        EXPECT_GE(r->rtxtdatos->viewport()->height(), r->rtxtdatos->fontMetrics().lineSpacing())
                            << quien;
                        for (const QPushButton* b : {r->btdaceptar, r->btprint}) {
                            EXPECT_TRUE(QRect(QPoint(0, 0), r->widget()->size())
                                            .contains(QRect(b->mapTo(r->widget(), QPoint(0, 0)), b->size())))
                                << b->objectName().toStdString() << " of " << quien;
                        }
                    }
                }
                if (cuantas == 2) {
                    const QRect a = hijas[0]->geometry(), b = hijas[1]->geometry();
                    EXPECT_EQ(b.topLeft(), vertical ? QPoint(a.right() + 1, a.top()) : QPoint(a.left(), a.bottom() + 1))
                        << caso;
                }
            }
            if (cuantas >= 2) {
                EXPECT_NE(sitios["H"], sitios["V"]) << cuantas << " children";
            }
        }
    }
}

// A 1600 x 1000 screen at a scale factor of 2 gives the frame 800 x 500 logical pixels: a
// new results window fits the area with its buttons in view.
TEST_P(VentanasMostradas, enUnaPantallaPequenaLasHijasSeAlcanzan) {
    muestraPrincipal({800, 500});
    VentanaResultados* v = mdi->creaVentanaResultados();
    v->ponCaption(QStringLiteral("Resultados"));
    v->muestra();
    QApplication::processEvents();
    auto* r = resultados().back();
    const QWidget* vista = prueba::hijo<QMdiArea>(mdi, "areaHijas")->viewport();
    EXPECT_TRUE(vista->rect().contains(r->geometry()))
        << r->width() << "x" << r->height() << " in " << vista->width() << "x" << vista->height();
    for (const QPushButton* b : {r->btdaceptar, r->btprint}) {
        const QRect enVista(b->mapTo(vista, QPoint(0, 0)), b->size());
        EXPECT_TRUE(vista->rect().contains(enVista)) << b->objectName().toStdString();
        EXPECT_TRUE(b->isVisible());
    }
}

TEST_P(VentanasMostradas, losTextosCabenEnElSplash) {
    Main(en.nucleo);
    frmSplash* splash = prueba::ventanaEnPantalla<frmSplash>();
    ASSERT_NE(splash, nullptr);
    QApplication::processEvents();
    compruebaTextos(splash);
    // Still centred on the screen, and whole on it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        EXPECT_LE(std::abs(splash->geometry().center().x() - pantalla->availableGeometry().center().x()), 1);
        EXPECT_TRUE(pantalla->availableGeometry().contains(splash->geometry()));
    }
    splash->fraMainFrame_Click();
}

TEST_P(VentanasMostradas, losTextosCabenEnLasHijas) {
    muestraPrincipal();
    abreHijas();
    // The clock shows the time from its first tick on.
    QMetaObject::invokeMethod(prueba::hijo<QTimer>(mdi, "Reloj"), "timeout");
    ASSERT_FALSE(mdi->panel(1)->text().isEmpty());
    compruebaIcono(mdi.get());
    for (QMdiSubWindow* w : prueba::hijo<QMdiArea>(mdi, "areaHijas")->subWindowList()) {
        compruebaTextos(w);
        compruebaIcono(w);
    }
    compruebaTextos(mdi->statusBar());

    // In the atom window a subshell's button ends well before the next subshell's label,
    // after a wide d box too ("4d" before "5s").
    const Atomo* a = mdi->atomo();
    ASSERT_NE(a, nullptr);
    for (int k = 1; k < kSubcapas; ++k) {
        if (k == 6) continue;  // 3d ends the first row
        const QWidget* boton = a->findChild<QWidget*>(QStringLiteral("btconfig%1").arg(k));
        const QWidget* siguiente = a->findChild<QWidget*>(QStringLiteral("lblOrbital%1").arg(k + 1));
        ASSERT_TRUE(boton && siguiente);
        EXPECT_GE(siguiente->x() - (boton->geometry().right() + 1), 4)
            << "the button of subshell " << k << " runs into the next label";
    }
}

TEST_P(VentanasMostradas, losTextosCabenEnLosDialogos) {
    muestraPrincipal();
    Atomo* a = nuevoAtomo();
    a->cajaZ()->setText(QStringLiteral("6"));
    for (int k = 1; k <= 3; ++k) a->caja(k)->setText(QStringLiteral("2"));

    // Some of them close (and go) when another window becomes active.
    std::vector<QPointer<QWidget>> dialogos;
    auto* tabla = new frmTP(en.nucleo, mdi.get());
    dialogos.emplace_back(tabla);
    dialogos.emplace_back(new SelecOrb(en.nucleo, mdi.get()));
    dialogos.emplace_back(new SelecAng(en.nucleo, mdi.get()));
    auto* rango = new MinMax(en.estado, en.ui, mdi.get());
    rango->Form_Load();
    dialogos.emplace_back(rango);
    SinEscritorio lanzador;
    dialogos.emplace_back(new frmAbout(en.nucleo, lanzador, mdi.get()));
    dialogos.emplace_back(new opciones::frmUHFOpt(en.nucleo, en.bases, mdi.get()));
    auto* psoEdicion = new opciones::frmPSOOpt(en.nucleo, en.bases, mdi.get());
    dialogos.emplace_back(psoEdicion);
    for (const QPointer<QWidget>& d : dialogos) {
        d->show();
        QApplication::processEvents();
        if (!d) continue;
        compruebaTextos(d);
        compruebaIcono(d);
        d->hide();
    }
    // In the angular-part picker an option's caption ends well before the next option of
    // its row starts ("dx2-y2" before "dz2").
    auto* angular = static_cast<SelecAng*>(dialogos[2].data());
    ASSERT_TRUE(angular);
    angular->show();
    for (auto [izquierda, derecha] : {std::pair{0, 1}, std::pair{4, 5}, std::pair{5, 6}, std::pair{7, 8}}) {
        const QRadioButton* a = prueba::hijo<QRadioButton>(angular, "PartAng", izquierda);
        const QRadioButton* b = prueba::hijo<QRadioButton>(angular, "PartAng", derecha);
        const QStyle* st = a->style();
        const int finTexto = a->x() + st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, a) +
                             st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, a) +
                             a->fontMetrics().horizontalAdvance(a->text());
        EXPECT_GE(b->x() - finTexto, 4) << a->text().toStdString() << " runs into " << b->text().toStdString();
    }

    // The periodic table's read-out of every element.
    ASSERT_TRUE(dialogos[0]);
    tabla->show();
    QStringList lecturas;
    for (int z = 1; z <= kZMaximoTabla; ++z) {
        tabla->cmdElemento_MouseMove(z);
        lecturas += textosQueNoCaben(prueba::hijo<QLabel>(tabla, "lblInfo"));
    }
    EXPECT_TRUE(lecturas.isEmpty()) << lecturas.join(QStringLiteral("\n  ")).toStdString();
    // The read-out covers none of the element buttons.
    for (int z = 1; z <= kZMaximoTabla; ++z)
        EXPECT_FALSE(prueba::hijo<QLabel>(tabla, "lblInfo")
                         ->geometry()
                         .intersects(prueba::hijo<QPushButton>(tabla, "cmdElemento", z)->geometry()))
            << "Z " << z;
    // Both options dialogs in edit mode: the basis editor, the settings and the coefficients.
    psoEdicion->show();
    prueba::hijo<QRadioButton>(psoEdicion, "optPSONo")->click();
    QApplication::processEvents();
    compruebaTextos(psoEdicion);
    auto* uhf = static_cast<QDialog*>(dialogos[5].data());
    ASSERT_TRUE(uhf);
    uhf->show();
    prueba::hijo<QRadioButton>(uhf, "optUHFNo")->click();
    QApplication::processEvents();
    compruebaTextos(uhf);
    for (const QPointer<QWidget>& d : dialogos) delete d.data();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, VentanasMostradas,
                         ::testing::Combine(::testing::Values("Espa\xF1ol", "English"),
                                            ::testing::ValuesIn(kApariencias)),
                         [](const ::testing::TestParamInfo<CasoMostrado>& i) {
                             const bool espanol = std::string(std::get<0>(i.param)) != "English";
                             return std::string(espanol ? "Espanol" : "English") + "_" + std::get<1>(i.param).nombre;
                         });

}  // namespace
}  // namespace quorvex
