// The windows as a user meets them: every child window and dialog shown (offscreen) in both
// languages of the shipped language file, with the real texts. Each child keeps at least its
// design size when it opens and after Cascade and Tile; no text is wider than its widget;
// every window carries the program's icon.
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

#include "acercade.h"
#include "dibujo.h"
#include "editor_idiomas.h"
#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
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

// "<object> '<text>' needs W x H in w x h" for every shown label, button, option and frame
// title under `raiz` whose text does not fit the room its widget gives it.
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

class VentanasMostradas : public Ventanas, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        QByteArray lng = prueba::leeBytes(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng"));
        ASSERT_FALSE(lng.isEmpty());
        const qsizetype inicio = lng.indexOf("idioma=") + 7;
        lng.replace(inicio, lng.indexOf('\r', inicio) - inicio, GetParam());
        prueba::escribeBytes(en.archivo(QStringLiteral("idioma.lng")), lng);
        arranca();
        mdi->showNormal();
        mdi->setGeometry(0, 0, 1280, 900);
    }

    // Opens one child of each kind: atom, results, drawing, language editor.
    void abreHijas() {
        Atomo* a = nuevoAtomo();
        ASSERT_NE(a, nullptr);
        VentanaResultados* r = mdi->creaVentanaResultados();
        r->ponCaption(QStringLiteral("Resultados"));
        r->muestra();
        VentanaDibujo* d =
            en.nucleo.puertos.dibujos->creaVentanaDibujo(QStringLiteral(QUORVEX_FIXTURES_DIR "/plot/kavro_c_fdrt.dib"));
        ASSERT_NE(d, nullptr);
        d->ponCaption(QStringLiteral("Dibujo"));
        d->muestra();
        d->Dibujar();
        const RanurasIdioma& ranuras = en.estado.ranurasIdioma;
        for (int i = 1; i <= RanurasIdioma::kRanuras; ++i)
            if (ranuras.ranura(i).papel == PapelRanura::editor) mdi->mnuidiomas_Click(i);
        ASSERT_NE(mdi->editorIdiomas(), nullptr);
        QApplication::processEvents();
    }

    // Each shown child at least its design size: its client for the forms, its frame for
    // the drawing window.
    void compruebaTamanos(const char* momento) {
        int vistas = 0;
        for (QMdiSubWindow* w : mdi->area()->subWindowList()) {
            if (!w->isVisible()) continue;
            const QWidget* cliente = w->widget();
            for (const TamanoDiseno& d : kDisenos) {
                const QWidget* medido = d.twips ? cliente : w;
                if (!w->inherits(d.clase) && !(cliente && cliente->inherits(d.clase))) continue;
                ++vistas;
                const QSize diseno = d.twips ? QSize(qRound(d.ancho * medido->logicalDpiX() / 1440.0),
                                                     qRound(d.alto * medido->logicalDpiY() / 1440.0))
                                             : QSize(static_cast<int>(d.ancho), static_cast<int>(d.alto));
                EXPECT_GE(medido->width(), diseno.width()) << d.clase << " " << momento;
                EXPECT_GE(medido->height(), diseno.height()) << d.clase << " " << momento;
            }
        }
        EXPECT_GE(vistas, 3) << momento;
    }

    void compruebaTextos(const QWidget* w) {
        const QStringList faltas = textosQueNoCaben(w);
        EXPECT_TRUE(faltas.isEmpty()) << GetParam() << " " << w->objectName().toStdString() << ":\n  "
                                      << faltas.join(QStringLiteral("\n  ")).toStdString();
    }
    static void compruebaIcono(const QWidget* w) {
        EXPECT_EQ(w->windowIcon().cacheKey(), iconoPrograma().cacheKey()) << w->objectName().toStdString();
    }
};

TEST_P(VentanasMostradas, lasHijasGuardanSuTamanoAlOrganizarlas) {
    abreHijas();
    compruebaTamanos("opened");
    mdi->mnuCascada_Click();
    compruebaTamanos("after Cascade");
    mdi->mnuMosaicoH_Click();
    compruebaTamanos("after Tile horizontally");
    mdi->mnuMosaicoV_Click();
    compruebaTamanos("after Tile vertically");
}

TEST_P(VentanasMostradas, losTextosCabenEnLasHijas) {
    abreHijas();
    compruebaIcono(mdi.get());
    for (QMdiSubWindow* w : mdi->area()->subWindowList()) {
        compruebaTextos(w);
        compruebaIcono(w);
    }
    compruebaTextos(mdi->statusBar());
}

TEST_P(VentanasMostradas, losTextosCabenEnLosDialogos) {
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
        const QRadioButton* a = angular->PartAng(izquierda);
        const QRadioButton* b = angular->PartAng(derecha);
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
        lecturas += textosQueNoCaben(tabla->lblInfo());
    }
    EXPECT_TRUE(lecturas.isEmpty()) << lecturas.join(QStringLiteral("\n  ")).toStdString();
    // The orbital-product dialog in edit mode shows the basis editor and the coefficients.
    psoEdicion->show();
    psoEdicion->optNo()->click();
    QApplication::processEvents();
    compruebaTextos(psoEdicion);
    for (const QPointer<QWidget>& d : dialogos) delete d.data();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, VentanasMostradas, ::testing::Values("Espa\xF1ol", "English"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "Espanol" : "English");
                         });

}  // namespace
}  // namespace quorvex
