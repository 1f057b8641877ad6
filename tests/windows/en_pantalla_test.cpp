// Every top-level window and dialog the workbench shows, in both languages of the shipped
// language file, lies whole on the free area of its screen with room for the caption and
// border a desktop puts around it, and its buttons in view: the main window, the splash,
// the pickers, the range, about, options and progress dialogs, the help window, and Qt's
// message box, file dialog and print dialog (also with its options shown). ctest runs the
// program on the offscreen platform's own screen, on a 1024 x 768 one, and on a 1280 x 720
// and a 1366 x 768 one at a scale factor of 2 (tests/support/pantallas).
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include "acercade.h"
#include "dialogo_progreso.h"
#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "hijos_ventana.h"
#include "impresion_texto.h"
#include "minmax.h"
#include "selectores.h"
#include "tablaperiodica.h"
#include "ventana_ayuda.h"

namespace quorvex {
namespace {

// The caption and border a desktop draws around a window where the offscreen platform
// draws none.
constexpr int kTitulo = 22;
constexpr int kBorde = 3;

class SinEscritorio : public LanzadorAcercaDe {
public:
    std::optional<QString> buscaInformacionSistema() override { return std::nullopt; }
    bool iniciaPrograma(const QString&) override { return false; }
    void abreDireccion(const QString&) override {}
};

// "" when the window's frame, with a caption and border where none is drawn, lies whole on
// the screen's free area and every button of its button rows is shown whole; else what is
// wrong.
std::string faltaEnPantalla(const QWidget* w) {
    const QRect libre = w->screen()->availableGeometry();
    QRect marco = w->frameGeometry();
    const bool sinMarco = w->windowFlags() & Qt::FramelessWindowHint;
    if (marco == w->geometry() && !sinMarco && !w->isMaximized()) marco.adjust(-kBorde, -kTitulo, kBorde, kBorde);
    std::string falta;
    if (!libre.contains(marco))
        falta += "frame " + std::to_string(marco.width()) + "x" + std::to_string(marco.height()) + " at " +
                 std::to_string(marco.x()) + "," + std::to_string(marco.y()) + " on a free area of " +
                 std::to_string(libre.width()) + "x" + std::to_string(libre.height()) + "; ";
    for (const QDialogButtonBox* caja : w->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* b : caja->buttons())
            if (b->isVisible() && !prueba::seVeEntero(b)) falta += "button " + b->text().toStdString() + " is cut; ";
    return falta;
}

// The two languages of the shipped language file, by the test's parameter.
constexpr const char* kIdiomas[] = {"Espa\xC3\xB1ol", "English"};

class EnPantalla : public prueba::Ventanas, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        prueba::escribeBytes(en.archivo(QStringLiteral("idioma.lng")), prueba::idiomaEnviado(idioma()));
    }
    const char* idioma() const { return kIdiomas[GetParam()]; }
    void compruebaVentana(QWidget* w, const char* quien) {
        ASSERT_NE(w, nullptr) << quien;
        QApplication::processEvents();
        EXPECT_EQ(faltaEnPantalla(w), "") << quien << " in " << idioma();
    }
    // Opens `w`, checks it and hides it again.
    void compruebaMostrada(QWidget* w, const char* quien) {
        w->show();
        compruebaVentana(w, quien);
        w->hide();
    }
};

TEST_P(EnPantalla, laVentanaPrincipalYSusDialogosCaben) {
    Main(en.nucleo);
    compruebaVentana(prueba::ventanaEnPantalla<frmSplash>(), "splash");
    prueba::ventanaEnPantalla<frmSplash>()->fraMainFrame_Click();
    activa();
    compruebaVentana(mdi.get(), "main window");
    Atomo* a = nuevoAtomo();
    a->cajaZ()->setText(QStringLiteral("6"));

    SinEscritorio lanzador;
    std::vector<std::unique_ptr<QWidget>> dialogos;
    dialogos.emplace_back(new frmAbout(en.nucleo, lanzador, mdi.get()));
    dialogos.emplace_back(new frmTP(en.nucleo, mdi.get()));
    dialogos.emplace_back(new SelecOrb(en.nucleo, mdi.get()));
    dialogos.emplace_back(new SelecAng(en.nucleo, mdi.get()));
    auto* rango = new MinMax(en.estado, en.ui, mdi.get());
    rango->Form_Load();
    dialogos.emplace_back(rango);
    dialogos.emplace_back(new opciones::frmUHFOpt(en.nucleo, en.bases, mdi.get()));
    dialogos.emplace_back(new opciones::frmPSOOpt(en.nucleo, en.bases, mdi.get()));
    for (const auto& d : dialogos) compruebaMostrada(d.get(), d->metaObject()->className());

    const std::unique_ptr<DialogoProgreso> progreso =
        en.nucleo.puertos.progreso->abreProgreso(QStringLiteral("UHF"), QStringLiteral("Cancelar"));
    compruebaVentana(prueba::ventanaEnPantalla<DialogoProgresoVentana>(), "progress dialog");
}

// The orbital-product options dialog in its edit mode: the tab strip of the coefficients
// stays clear of its frame's title, also at a scale factor of 2.
TEST_P(EnPantalla, lasPestanasNoTapanElTituloDeLosCoeficientes) {
    arranca();
    nuevoAtomo()->cajaZ()->setText(QStringLiteral("6"));
    opciones::frmPSOOpt pso(en.nucleo, en.bases, mdi.get());
    pso.show();
    prueba::hijo<QRadioButton>(&pso, "optPSONo")->click();
    QApplication::processEvents();
    ASSERT_TRUE(prueba::hijo<QWidget>(&pso, "fracoeficientes")->isVisible());
    const QStringList tapados = prueba::titulosTapados(&pso);
    EXPECT_TRUE(tapados.isEmpty()) << idioma() << ": " << tapados.join(QLatin1Char('\n')).toStdString();
}

// The help window opens at its design size, larger than a small screen.
TEST_P(EnPantalla, laVentanaDeAyudaCabe) {
    arranca();
    QByteArray html = "<html><head><title>Ayuda</title></head><body>";
    for (int i = 0; i < 200; ++i) html += "<p>Una l&iacute;nea de la ayuda que es bastante larga para ocupar.</p>";
    prueba::escribeBytes(en.archivo(QStringLiteral("Ayuda.html")), html + "</body></html>");
    AbridorAyudaVentana abridor;
    ASSERT_TRUE(abridor.abre(en.archivo(QStringLiteral("Ayuda.html"))));
    compruebaVentana(abridor.ventana(), "help window");
}

// Qt's own dialogs, as the workbench opens them.
TEST_P(EnPantalla, losDialogosDeArchivoMensajeEImpresionCaben) {
    arranca();
    InterfazMDI dialogosQt(*mdi, nullptr);
    for (const TipoDialogo tipo : {TipoDialogo::abrir, TipoDialogo::guardar}) {
        PeticionDialogo p;
        p.tipo = tipo;
        p.titulo = QStringLiteral("Abrir");
        p.filtros = {{QStringLiteral("Quorvex (*.qvx)"), QStringLiteral("*.qvx")}};
        p.carpetaInicial = en.carpeta();
        p.extension = QStringLiteral("qvx");
        bool visto = false;
        enModal([&](QWidget* w) {
            visto = true;
            EXPECT_NE(qobject_cast<QFileDialog*>(w), nullptr);
            compruebaVentana(w, "file dialog");
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(dialogosQt.dialogoArchivo(p), std::nullopt);
        EXPECT_TRUE(visto);
    }

    enModal([&](QWidget* w) {
        compruebaVentana(w, "message box");
        static_cast<QDialog*>(w)->reject();
    });
    dialogosQt.muestraMensaje(QStringLiteral("Mensaje"), QStringLiteral("Quorvex"), IconoMensaje::informacion,
                              BotonesMensaje::aceptar);

    // The print dialog, and again with its options shown.
    bool expandido = false;
    enModal([&](QWidget* w) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(w), nullptr);
        compruebaVentana(w, "print dialog");
        const QList<QDialogButtonBox*> cajas = w->findChildren<QDialogButtonBox*>();
        ASSERT_EQ(cajas.size(), 1);
        for (QAbstractButton* b : cajas.front()->buttons())
            if (cajas.front()->buttonRole(b) == QDialogButtonBox::ResetRole) {
                b->click();
                expandido = true;
            }
        QTest::qWait(50);
        compruebaVentana(w, "print dialog with its options");
        for (const QDialogButtonBox::StandardButton boton : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
            if (const QPushButton* b = cajas.front()->button(boton)) {
                EXPECT_TRUE(b->isVisible());
                EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
                    << b->text().toStdString();
            }
        static_cast<QDialog*>(w)->reject();
    });
    QPrinter impresora;
    EXPECT_FALSE(dialogoImpresora(mdi.get())(impresora));
    EXPECT_TRUE(expandido);
}

INSTANTIATE_TEST_SUITE_P(Idiomas, EnPantalla, ::testing::Values(0, 1),
                         [](const auto& i) { return std::string(i.param == 0 ? "Espanol" : "English"); });

}  // namespace
}  // namespace quorvex
