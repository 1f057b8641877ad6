#pragma once

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "arranque.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "editor_idiomas.h"
#include "fakes_nucleo.h"
#include "frmedit.h"
#include "frmsplash.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"
#include "puertos_mdi.h"
#include "ventana_principal.h"
#include "windows1252.h"

namespace quorvex::prueba {

// Pixels back to twips, for checks of a layout given in twips.
inline double aTwips(const QWidget* w, int pixeles) { return pixeles * 1440.0 / w->logicalDpiX(); }

// Where the style draws a frame's title, in the frame's own coordinates; empty for a frame
// without one.
inline QRect tituloDelMarco(const QGroupBox* g) {
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opcion;
    opcion.initFrom(g);
    opcion.text = g->title();
    opcion.textAlignment = g->alignment();
    opcion.lineWidth = 1;
    opcion.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opcion.subControls |= QStyle::SC_GroupBoxCheckBox;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, g);
}

// "<object> covers the title of <frame>" for every shown control under `raiz` drawn over the
// title of the frame it sits in.
inline QStringList titulosTapados(const QWidget* raiz) {
    QStringList faltas;
    for (const QGroupBox* g : raiz->findChildren<const QGroupBox*>()) {
        if (!g->isVisible()) continue;
        const QRect titulo = tituloDelMarco(g);
        if (titulo.isEmpty()) continue;
        for (const QWidget* w : g->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w->geometry().intersects(titulo))
                faltas.append(QStringLiteral("%1 at %2,%3 covers the title of %4 (%5,%6 to %7,%8)")
                                  .arg(w->objectName())
                                  .arg(w->x())
                                  .arg(w->y())
                                  .arg(g->objectName())
                                  .arg(titulo.left())
                                  .arg(titulo.top())
                                  .arg(titulo.right())
                                  .arg(titulo.bottom()));
    }
    return faltas;
}

// A language file whose running section "Esp" reads "T<k>" for key k (1 to 230, 64
// left out, and 300 to 599) and "Eng" reads "E<k>"; the engines' texts are the shipped
// ones of [Español] and [English].
inline QByteArray idiomaVentanas() {
    QByteArray b = "[idioma]\r\nidioma=Esp\r\n[Esp]\r\n";
    // Keys 300 to 351 hold failure texts: their arguments follow the key.
    const auto texto = [](char letra, int k) {
        return letra + QByteArray::number(k) + (k >= 300 && k <= 351 ? " %1 %2 %3 %4 %5" : "");
    };
    const auto clave = [](int k) { return k <= 230 || k >= 300; };
    for (int k = 1; k <= 599; ++k)
        if (clave(k) && k != 64) b += QByteArray::number(k) + "=" + texto('T', k) + "\r\n";
    b += textosMotoresEnviados("Espa\xF1ol");
    b += "[Eng]\r\n";
    for (int k = 1; k <= 599; ++k)
        if (clave(k)) b += QByteArray::number(k) + "=" + texto('E', k) + "\r\n";
    return b + textosMotoresEnviados("English");
}

// The shipped language file with `idioma` (UTF-8 here) as its running language.
inline QByteArray idiomaEnviado(const char* idioma) {
    QByteArray b = leeBytes(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng"));
    const qsizetype inicio = b.indexOf("idioma=");
    b.replace(inicio, b.indexOf("\r\n", inicio) - inicio,
              "idioma=" + codificaWindows1252(QString::fromUtf8(idioma)).bytes);
    return b;
}

// The engines' output, and the calls that reached them.
struct MotoresFalsos {
    static inline QByteArray res = "resultado\r\n";
    static inline int llamadas = 0;
    static void motor() noexcept {
        ++llamadas;
        if (!res.isEmpty()) escribeBytes(QStringLiteral("Res"), res);
    }
};

// The core with its recording fakes, and the real windows on top of it: messages and
// file dialogs reach the fake PuertoInterfaz, engines the fake resolver.
class Ventanas : public ::testing::Test {
protected:
    Ventanas() {
        escribeBytes(en.archivo(QStringLiteral("idioma.lng")), idiomaVentanas());
        en.estado.idiomaActual.clear();
        MotoresFalsos::res = "resultado\r\n";
        MotoresFalsos::llamadas = 0;
        for (const char* m : {"Tovin", "Kavro", "Morvik", "Zelvar", "UHF"})
            en.motores.motores[{QString::fromLatin1(m), QString::fromLatin1(m)}] = &MotoresFalsos::motor;
        montaVentana(&en.ui);
    }
    ~Ventanas() override {
        mdi.reset();
        puertosMdi.reset();
        QDir::setCurrent(m_anterior);
    }

    // A fresh frame with its ports; `dialogos` answers the message boxes, file dialogs and
    // range dialog, Qt's own dialogs show when it is null.
    void montaVentana(PuertoInterfaz* dialogos) {
        mdi.reset();
        puertosMdi.reset();
        mdi = std::make_unique<MDI>(en.nucleo);
        puertosMdi = std::make_unique<PuertosMDI>(*mdi, en.estado, dialogos);
        puertosMdi->conecta(en.nucleo.puertos);
    }

    // Start-up up to the main window on screen, active.
    void arranca() {
        Main(en.nucleo);
        ASSERT_NE(prueba::ventanaEnPantalla<frmSplash>(), nullptr);
        prueba::ventanaEnPantalla<frmSplash>()->fraMainFrame_Click();
        activa();
    }
    void activa() {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    }
    // A fresh atom window through Ctrl+N's command.
    Atomo* nuevoAtomo() {
        mdi->mnuAtomo_Click();
        return mdi->atomo();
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
        ASSERT_NE(mdi->findChild<frmIdioma*>(QStringLiteral("frmIdioma")), nullptr);
        QApplication::processEvents();
    }
    QAction* accion(const char* nombre) const { return mdi->accion(QString::fromLatin1(nombre)); }
    void dispara(const char* nombre) { accion(nombre)->trigger(); }
    // Types into a box the way a user does: focus first (which selects the text), then keys.
    static void teclea(QWidget* caja, const QString& teclas) {
        caja->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(caja, teclas);
    }
    // The results windows, in creation order.
    std::vector<frmedit*> resultados() const {
        std::vector<frmedit*> r;
        for (QMdiSubWindow* w : prueba::hijo<QMdiArea>(mdi, "areaHijas")->subWindowList(QMdiArea::CreationOrder))
            if (auto* f = qobject_cast<frmedit*>(w); f && !f->cerrada()) r.push_back(f);
        return r;
    }
    std::vector<int> mensajesMostrados() const {
        std::vector<int> r;
        // The fixture's texts start "T<key>".
        for (const MensajeMostrado& m : en.ui.mensajes) {
            qsizetype fin = 1;
            while (fin < m.texto.size() && m.texto[fin].isDigit()) ++fin;
            r.push_back(m.texto.mid(1, fin - 1).toInt());
        }
        return r;
    }
    // Runs `f` on the modal dialog that the next call opens.
    static void enModal(std::function<void(QWidget*)> f) {
        QTimer::singleShot(0, [f] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            f(w);
        });
    }

    EntornoNucleo en;
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<PuertosMDI> puertosMdi;

private:
    QString m_anterior = QDir::currentPath();
};

}  // namespace quorvex::prueba
