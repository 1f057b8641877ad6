#include "frmpsoopt.h"

#include <array>
#include <cmath>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "../core/atomo_prueba.h"
#include "configuracion.h"
#include "dialogo_prueba.h"
#include "escala_twips.h"
#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"
#include "opciones_prueba.h"

namespace quorvex::opciones {
namespace {

// The stand-in of the Hartree-Fock engine: it keeps the input it found and leaves the
// prepared coefficient file in the current directory.
QByteArray g_datLeido;
QByteArray g_cof;
int g_llamadas = 0;
void motorFalso() {
    ++g_llamadas;
    g_datLeido = prueba::leeBytes(QStringLiteral("Dat"));
    prueba::escribeBytes(QStringLiteral("COF"), g_cof);
}

// Carbon (alpha 1s 2s 2py 2px, beta 1s 2s) with an edited basis S, S, Py, Px, Pz.
class DialogoPSO : public ::testing::Test {
protected:
    DialogoPSO() {
        e.aplicaDefectosHF();
        prueba::ponAtomo(e, 6, prueba::kCarbono);
        e.cajas.ponEtiquetaCarga(QStringLiteral("0"));
        e.atomoActual.unidades = "Bohr";
        base({0, 0, 1, 2, 3});
        env.motores.motores[{QStringLiteral("UHF"), QStringLiteral("UHF")}] = &motorFalso;
        g_llamadas = 0;
        g_datLeido.clear();
    }
    void base(std::initializer_list<int> codigos) {
        e.baseProductoOrbitales.basepred = false;
        e.baseProductoOrbitales.tipobase = 4;
        e.baseProductoOrbitales.fb.redimensiona(static_cast<int>(codigos.size()));
        int i = 0;
        for (int c : codigos) {
            // Count first: the power depends on the row, and the order of evaluation on the two sides of
            // an assignment to an overloaded operator[] is not one every compiler mode agrees on.
            ++i;
            e.baseProductoOrbitales.fb[i] = FuncionBase{0, 0, static_cast<std::int16_t>(c), i > 2 ? 1.0 : 0.0, 1.5};
        }
        e.baseProductoOrbitales.nfbmod = static_cast<std::int16_t>(i);
    }
    std::unique_ptr<frmPSOOpt> abre() { return std::make_unique<frmPSOOpt>(env.nucleo, env.bases); }
    // The dialog shown with `fila` as the alpha 2s row, then closed: it closes with no message
    // when `mensaje` is null, else stays open with that one error message.
    std::unique_ptr<frmPSOOpt> cierraConFila(const std::array<double, 5>& fila, const char* mensaje) {
        env.ui.mensajes.clear();
        auto d = abre();
        for (int a = 1; a <= 5; ++a) e.atomoActual.coefAlfa(2, a) = fila[static_cast<std::size_t>(a - 1)];
        d->show();
        d->close();
        if (!mensaje) {
            EXPECT_TRUE(env.ui.mensajes.empty()) << env.ui.mensajes[0].texto.toStdString();
            EXPECT_FALSE(d->isVisible());
            return d;
        }
        EXPECT_EQ(env.ui.mensajes.size(), 1u) << mensaje;
        if (env.ui.mensajes.size() != 1) return d;
        EXPECT_EQ(env.ui.mensajes[0].texto, QString::fromUtf8(mensaje));
        EXPECT_EQ(env.ui.mensajes[0].icono, IconoMensaje::error);
        EXPECT_TRUE(d->isVisible());
        return d;
    }
    static QString celda(const QTableWidget* g, int f, int c) {
        return g->item(f, c) ? g->item(f, c)->text() : QString();
    }
    static QColor fondo(const QTableWidget* g, int f, int c) { return g->item(f, c)->background().color(); }

    prueba::EntornoNucleo env;
    EstadoWorkbench& e = env.estado;
};

TEST_F(DialogoPSO, modoPredefinidoNoOfreceDobleZeta) {
    for (int codigo : {2, 3}) {
        e.baseProductoOrbitales.basepred = true;
        e.baseProductoOrbitales.tipobase = static_cast<std::int16_t>(codigo);
        auto d = abre();
        prueba::compruebaAltura(*d, 3200 + kCrecimientoExponentes, {"cmdAceptar", "fraExponentes"});
        EXPECT_TRUE(d->optExpo(codigo)->isChecked());
        EXPECT_TRUE(d->optExpo(2)->isEnabled());
        EXPECT_FALSE(d->optExpo(3)->isEnabled());
        EXPECT_FALSE(prueba::hijo<QPushButton>(d, "cmbhf")->isVisibleTo(d.get()));
        EXPECT_EQ(e.atomoActual.coefAlfa.columnas(), 1);
        EXPECT_EQ(e.atomoActual.coefAlfa.filas(), 4);
        d->cmdAceptar_Click();
        EXPECT_EQ(e.baseProductoOrbitales.tipobase, codigo);
        // The fake builder makes `codigo` S functions: unit coefficients on the own functions.
        EXPECT_EQ(e.atomoActual.coefAlfa.columnas(), codigo);
        EXPECT_EQ(e.atomoActual.coefAlfa(1, 1), 1.0);
        EXPECT_EQ(e.atomoActual.coefAlfa(2, 2), 1.0);
    }
}

TEST_F(DialogoPSO, unAtomoSinElectronesNoFalla) {
    prueba::ponAtomo(e, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.cajas.ponEtiquetaCarga(QStringLiteral("1"));
    e.baseProductoOrbitales.basepred = true;
    e.baseProductoOrbitales.tipobase = 1;
    auto d = abre();
    EXPECT_EQ(e.nElecAlfa, 0);
    prueba::hijo<QRadioButton>(d, "optPSONo")->setChecked(true);
    EXPECT_EQ(prueba::hijo<QTableWidget>(d, "gridcoc")->columnCount(), 1);
    prueba::hijo<QRadioButton>(d, "optPSOSi")->setChecked(true);
    d->cmdAceptar_Click();
    EXPECT_EQ(e.baseProductoOrbitales.tipobase, 1);
}

TEST_F(DialogoPSO, modoEdicionMuestraLaRejillaDelEspinAlfa) {
    auto d = abre();
    prueba::compruebaAltura(*d, 8300,
                            {"cmdAceptar", "fraFunciones", "cmbPredefinido", "cmbLeer", "cmbGuardar", "fracoeficientes",
                             "cmbhf", "cmbleercoef", "cmbguardarcoef"});
    EXPECT_EQ(d->y(), enPixeles(d.get(), 500));
    EXPECT_EQ(prueba::hijo<QWidget>(d, "fracoeficientes")->y(), enPixeles(d.get(), 4895));
    EXPECT_EQ(prueba::hijo<QPushButton>(d, "cmbhf")->y(), enPixeles(d.get(), 7455));
    EXPECT_EQ(e.nElecAlfa, 4);
    EXPECT_EQ(e.nElecBeta, 2);
    const QTableWidget* g = prueba::hijo<QTableWidget>(d, "gridcoc");
    ASSERT_EQ(g->rowCount(), 6);
    ASSERT_EQ(g->columnCount(), 5);
    EXPECT_EQ(celda(g, 0, 0), QStringLiteral("T142"));
    EXPECT_EQ(celda(g, 0, 3), QStringLiteral("2py"));
    EXPECT_EQ(celda(g, 5, 0), QStringLiteral("5"));
    EXPECT_EQ(celda(g, 1, 1), QStringLiteral("1"));
    EXPECT_EQ(celda(g, 4, 4), QStringLiteral("1"));
    EXPECT_EQ(fondo(g, 3, 1), QColor(255, 0, 0));
    EXPECT_EQ(fondo(g, 3, 3), QColor(255, 255, 255));

    prueba::hijo<QTabBar>(d, "tabalfabeta")->setCurrentIndex(1);
    EXPECT_EQ(g->columnCount(), 3);
    EXPECT_EQ(celda(g, 0, 0), QStringLiteral("T143"));
    EXPECT_EQ(celda(g, 2, 2), QStringLiteral("1"));
    EXPECT_EQ(e.atomoActual.coefBeta(2, 2), 1.0);
}

TEST_F(DialogoPSO, laFilaNuevaYElTipoAngularRehacenLaRejilla) {
    auto d = abre();
    prueba::hijo<UpDown>(prueba::hijo<EditorFunciones>(d, "fraFunciones"), "udfb")->stepBy(1);
    EXPECT_EQ(prueba::hijo<QTableWidget>(d, "gridcoc")->rowCount(), 7);
    EXPECT_EQ(e.atomoActual.coefAlfa.columnas(), 6);
    // 2py's own function 3 becomes S: its cell turns red and empty, the value stays
    // until the alpha grid is next read.
    prueba::hijo<QComboBox>(d, "Cmbang", 3)->setCurrentIndex(0);
    EXPECT_EQ(fondo(prueba::hijo<QTableWidget>(d, "gridcoc"), 3, 3), QColor(255, 0, 0));
    EXPECT_EQ(celda(prueba::hijo<QTableWidget>(d, "gridcoc"), 3, 3), QString());
    EXPECT_EQ(e.atomoActual.coefAlfa(3, 3), 1.0);
    prueba::hijo<UpDown>(prueba::hijo<EditorFunciones>(d, "fraFunciones"), "udfb")->stepBy(-1);
    EXPECT_EQ(prueba::hijo<QTableWidget>(d, "gridcoc")->rowCount(), 6);
    prueba::hijo<QTabBar>(d, "tabalfabeta")->setCurrentIndex(1);
    prueba::hijo<QTabBar>(d, "tabalfabeta")->setCurrentIndex(0);
    EXPECT_EQ(e.atomoActual.coefAlfa(3, 3), 0.0);
}

TEST_F(DialogoPSO, unConjuntoPredefinidoEnElEditorRehaceLaRejilla) {
    auto d = abre();
    prueba::hijo<QMenu>(prueba::hijo<EditorFunciones>(d, "fraFunciones"), "mnupredefinido")
        ->actions()[1]
        ->trigger();  // the fake builder: two S functions
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 2);
    EXPECT_EQ(prueba::hijo<QTableWidget>(d, "gridcoc")->rowCount(), 3);
    EXPECT_EQ(e.atomoActual.coefAlfa.columnas(), 2);
    d->show();
    d->close();  // 2py and 2px have no function of their type
    EXPECT_EQ(env.ui.mensajes.back().texto, QStringLiteral("T166"));
    prueba::hijo<UpDown>(prueba::hijo<EditorFunciones>(d, "fraFunciones"), "udfb")->stepBy(2);
    prueba::hijo<QComboBox>(d, "Cmbang", 3)->setCurrentIndex(1);
    prueba::hijo<QComboBox>(d, "Cmbang", 4)->setCurrentIndex(2);
    d->close();  // p functions need at least r^1
    EXPECT_EQ(env.ui.mensajes.back().texto, QStringLiteral("T305 3 0.00 1.000 Py 1"));
    prueba::hijo<QLineEdit>(d, "txtn", 3)->setText(QStringLiteral("1"));
    prueba::hijo<QLineEdit>(d, "txtn", 4)->setText(QStringLiteral("2"));
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(e.baseProductoOrbitales.tipobase, 4);
    EXPECT_EQ(e.baseProductoOrbitales.nfbmod, 4);
}

TEST_F(DialogoPSO, elEditorDeCeldaAceptaSoloNumeros) {
    auto d = abre();
    d->show();
    d->gridcoc_Click(3, 1);  // red
    EXPECT_FALSE(prueba::hijo<QLineEdit>(d, "txtcoc")->isVisible());
    d->gridcoc_Click(2, 1);
    ASSERT_TRUE(prueba::hijo<QLineEdit>(d, "txtcoc")->isVisible());
    QLineEdit* t = prueba::hijo<QLineEdit>(d, "txtcoc");
    t->clear();
    QTest::keyClicks(t, QStringLiteral(","));
    EXPECT_EQ(t->text(), QString());
    QTest::keyClicks(t, QStringLiteral("-"));
    EXPECT_EQ(t->text(), QString());
    QTest::keyClicks(t, QStringLiteral("5"));
    t->setCursorPosition(0);
    QTest::keyClicks(t, QStringLiteral("-"));
    EXPECT_EQ(t->text(), QStringLiteral("-5"));
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), -5.0);
    t->setCursorPosition(2);
    QTest::keyClicks(t, QStringLiteral("e"));
    EXPECT_EQ(t->text(), QStringLiteral("-5"));
    t->setText(QStringLiteral("1E-3"));
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), 0.001);
    EXPECT_EQ(celda(prueba::hijo<QTableWidget>(d, "gridcoc"), 2, 1), QStringLiteral("1E-3"));
}

TEST_F(DialogoPSO, guardaYLeeLosCoeficientes) {
    const QString ruta = env.archivo(QStringLiteral("c.cof"));
    auto d = abre();
    e.atomoActual.coefAlfa(1, 2) = 0.123456789012345;
    env.ui.respuestasDialogo = {ruta};
    prueba::hijo<QPushButton>(d, "cmbguardarcoef")->click();
    EXPECT_EQ(env.ui.peticiones.back().filtros[0].patron, QStringLiteral("*.cof"));
    const MatrizReal alfa = e.atomoActual.coefAlfa, beta = e.atomoActual.coefBeta;
    e.atomoActual.coefAlfa.recrea(4, 5);
    env.ui.respuestasDialogo = {ruta};
    prueba::hijo<QPushButton>(d, "cmbleercoef")->click();
    EXPECT_EQ(e.atomoActual.coefAlfa, alfa);
    EXPECT_EQ(e.atomoActual.coefBeta, beta);
    EXPECT_EQ(celda(prueba::hijo<QTableWidget>(d, "gridcoc"), 2, 1), QStringLiteral("0.123456789012345"));
    EXPECT_TRUE(env.ui.mensajes.empty());
}

TEST_F(DialogoPSO, unNombreSinExtensionSeGuardaConCof) {
    auto d = abre();
    env.ui.respuestasDialogo = {env.archivo(QStringLiteral("c"))};
    prueba::hijo<QPushButton>(d, "cmbguardarcoef")->click();
    EXPECT_EQ(env.ui.peticiones.back().extension, QStringLiteral("cof"));
    EXPECT_TRUE(QFile::exists(env.archivo(QStringLiteral("c.cof"))));
    EXPECT_FALSE(QFile::exists(env.archivo(QStringLiteral("c"))));
}

// The cell editor stays over its cell when the grid scrolls, and what is typed goes on into
// that cell.
TEST_F(DialogoPSO, elEditorDeCeldaSigueASuCeldaAlDesplazar) {
    base({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto d = abre();
    d->show();
    QTableWidget* g = prueba::hijo<QTableWidget>(d, "gridcoc");
    ASSERT_EQ(g->rowCount(), 13);
    d->gridcoc_Click(12, 1);
    ASSERT_TRUE(prueba::hijo<QLineEdit>(d, "txtcoc")->isVisible());
    QTest::keyClicks(prueba::hijo<QLineEdit>(d, "txtcoc"), QStringLiteral("0.5"));
    g->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(prueba::hijo<QLineEdit>(d, "txtcoc")->isVisible());
    EXPECT_EQ(prueba::hijo<QLineEdit>(d, "txtcoc")->geometry(), g->visualRect(g->model()->index(12, 1)));
    QTest::keyClicks(prueba::hijo<QLineEdit>(d, "txtcoc"), QStringLiteral("5"));
    EXPECT_EQ(celda(g, 12, 1), QStringLiteral("0.55"));
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 12), 0.55);
}

// A coefficient shows its sign and at least four decimals in its column, as the grid
// draws it: elided to the cell less the text margins.
TEST_F(DialogoPSO, lasColumnasMuestranSignoYCuatroDecimales) {
    auto d = abre();
    d->show();
    const QTableWidget* g = prueba::hijo<QTableWidget>(d, "gridcoc");
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    for (auto [texto, visible] : {std::pair{"-0.123456789012345", "-0.1234"}, std::pair{"0.987654321098765", "0.9876"},
                                  std::pair{"-12.3456789", "-12.3456"}, std::pair{"-1.5E-07", "-1.5E-07"}}) {
        d->gridcoc_Click(2, 1);
        prueba::hijo<QLineEdit>(d, "txtcoc")->setText(QString::fromLatin1(texto));
        ASSERT_EQ(celda(g, 2, 1), QString::fromLatin1(texto));
        const QString mostrado =
            g->fontMetrics().elidedText(celda(g, 2, 1), Qt::ElideRight, g->columnWidth(1) - 2 * margen);
        EXPECT_TRUE(mostrado.startsWith(QLatin1String(visible))) << texto << " shows as " << mostrado.toStdString();
    }
}

TEST_F(DialogoPSO, unDocumentoDeOtraBaseNoCambiaNada) {
    const QString ruta = env.archivo(QStringLiteral("c.cof"));
    auto d = abre();
    const MatrizReal alfa = e.atomoActual.coefAlfa;
    for (const char* bytes : {"3\r\n4\r\n", "5\r\n4\r\n1 0 0 0 0\r\n2 0 0 0 0\r\n3 0 0 0 0\r\n4 0 0 0 0\r\n1\r\n"}) {
        env.ui.mensajes.clear();
        prueba::escribeBytes(ruta, QByteArray(bytes));
        env.ui.respuestasDialogo = {ruta};
        prueba::hijo<QPushButton>(d, "cmbleercoef")->click();
        ASSERT_EQ(env.ui.mensajes.size(), 1u);
        EXPECT_EQ(env.ui.mensajes[0].texto, QStringLiteral("T230"));
        EXPECT_EQ(e.atomoActual.coefAlfa, alfa);
    }
}

TEST_F(DialogoPSO, unArchivoBinarioOEnormeSeRechazaSinLeerlo) {
    const QString ruta = env.archivo(QStringLiteral("c.cof"));
    auto d = abre();
    const MatrizReal alfa = e.atomoActual.coefAlfa;
    const struct {
        QByteArray bytes;
        const char* motivo;
    } casos[] = {{QByteArray("\x89PNG\r\n\x1A\n\x00", 9), "T300 3"},
                 {QByteArray(50 * 1024 * 1024, ' '), "T301 1 65536"}};
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        prueba::escribeBytes(ruta, c.bytes);
        env.ui.respuestasDialogo = {ruta};
        prueba::hijo<QPushButton>(d, "cmbleercoef")->click();
        ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.motivo;
        EXPECT_TRUE(env.ui.mensajes[0].texto.endsWith(ruta + "\n" + c.motivo))
            << env.ui.mensajes[0].texto.toStdString();
        EXPECT_EQ(e.atomoActual.coefAlfa, alfa);
    }
}

TEST_F(DialogoPSO, coeficientesDeUnaCorridaHartreeFock) {
    g_cof = QByteArray(
        "           4\r\n  0.9000  0.2000  0.3000  0.4000  0.5000\r\n -0.2000  1.1000  0.0000  0.0000  0.0000\r\n"
        "  0.0000  0.0000  1.0000  0.0000  0.0000\r\n  0.0000  0.0000  0.0000  1.0000  0.0000\r\n           2\r\n"
        "  0.8000  0.3000  0.7000  0.0000  0.0000\r\n -0.1000  1.0000  0.0000  0.0000  0.0000\r\n");
    auto d = abre();
    prueba::hijo<QPushButton>(d, "cmbhf")->click();
    EXPECT_TRUE(env.ui.mensajes.empty()) << env.ui.mensajes[0].texto.toStdString();
    ASSERT_EQ(g_llamadas, 1);
    const QList<QByteArray> lineas = g_datLeido.split('\n');
    EXPECT_EQ(lineas[0], QByteArray("UHF\r"));
    EXPECT_EQ(lineas[5], QByteArray("CALCULAR COEFICIENTES\r"));
    EXPECT_EQ(lineas[9], QByteArray(" 4 \r"));
    EXPECT_EQ(lineas[10], QByteArray(" 5 \r"));
    EXPECT_EQ(lineas[16], QByteArray("100  1E-07  0  0\r"));
    EXPECT_EQ(lineas[17], QByteArray::fromStdString(prueba::linea_opciones() + "\r"));

    const MatrizReal& a = e.atomoActual.coefAlfa;
    EXPECT_EQ(a(1, 1), 0.9);
    EXPECT_EQ(a(1, 3), 0.0);  // forbidden in the shown alpha grid
    EXPECT_EQ(celda(prueba::hijo<QTableWidget>(d, "gridcoc"), 3, 1), QString());
    EXPECT_EQ(celda(prueba::hijo<QTableWidget>(d, "gridcoc"), 2, 2), QStringLiteral("1.1"));
    EXPECT_EQ(e.atomoActual.coefBeta(1, 3), 0.7);  // beta is not shown: kept as read
}

TEST_F(DialogoPSO, unaCorridaFallidaNoCambiaLosCoeficientes) {
    g_cof = QByteArray(" 0\r\n 0\r\n");
    auto d = abre();
    const MatrizReal alfa = e.atomoActual.coefAlfa;
    prueba::hijo<QPushButton>(d, "cmbhf")->click();
    ASSERT_EQ(env.ui.mensajes.size(), 1u);
    EXPECT_TRUE(env.ui.mensajes[0].texto.contains(QStringLiteral("Res")));
    EXPECT_EQ(e.atomoActual.coefAlfa, alfa);

    // A missing engine library is reported too.
    env.motores.motores.clear();
    prueba::hijo<QPushButton>(d, "cmbhf")->click();
    EXPECT_EQ(env.ui.mensajes.size(), 2u);
    EXPECT_EQ(g_llamadas, 1);
}

TEST_F(DialogoPSO, unaBaseQueNoPasaElChequeoNoLlamaAlMotor) {
    base({0, 1, 2, 3, 3});
    auto d = abre();
    QFile::remove(env.archivo(QStringLiteral("Dat")));
    prueba::hijo<QPushButton>(d, "cmbhf")->click();
    ASSERT_EQ(env.ui.mensajes.size(), 1u);
    EXPECT_EQ(env.ui.mensajes[0].texto, QStringLiteral("T176"));
    EXPECT_EQ(g_llamadas, 0);
    EXPECT_FALSE(QFile::exists(env.archivo(QStringLiteral("Dat"))));
    EXPECT_TRUE(env.motores.pedidos.isEmpty());
}

TEST_F(DialogoPSO, soloAdmitePotenciasEnterasDeAlMenosL) {
    const struct {
        double potencia;
        const char* mensaje;
    } casos[] = {{1.5, "T306 5 1.50 1.500 Pz"}, {-1, "T305 5 -1.00 1.500 Pz 1"}, {2, nullptr}};
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        e.baseProductoOrbitales.fb[5].pot_r = c.potencia;
        auto d = abre();
        prueba::hijo<QPushButton>(d, "cmbhf")->click();  // the coefficient run checks first, as closing does
        if (c.mensaje) {
            ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.mensaje;
            EXPECT_EQ(env.ui.mensajes[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(g_llamadas, 0);
        } else {
            EXPECT_EQ(g_llamadas, 1);
        }
    }
}

// A basis beyond the engines' working storage is refused when it is accepted, in the user's
// language, and the dialog stays open; one that only takes some tens of seconds is accepted.
TEST_F(DialogoPSO, unaBaseQueLosMotoresRechazarianNoSeAcepta) {
    const struct {
        int s;
        const char* prefijo;
    } casos[] = {{240, "T290 "}, {160, "T290 "}, {120, nullptr}, {40, nullptr}};
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        std::vector<int> codigos(static_cast<std::size_t>(c.s), 0);
        codigos.insert(codigos.end(), {1, 2, 3});
        base({});
        e.baseProductoOrbitales.fb.redimensiona(static_cast<int>(codigos.size()));
        for (std::size_t i = 0; i < codigos.size(); ++i)
            e.baseProductoOrbitales.fb[static_cast<int>(i) + 1] =
                FuncionBase{0, 0, static_cast<std::int16_t>(codigos[i]), codigos[i] == 0 ? 0.0 : 1.0,
                            0.5 + 0.01 * static_cast<double>(i)};
        e.baseProductoOrbitales.nfbmod = static_cast<std::int16_t>(codigos.size());
        auto d = abre();
        // The 2py and 2px orbitals on their own functions, after the 40 s ones.
        e.atomoActual.coefAlfa(3, c.s + 1) = 1;
        e.atomoActual.coefAlfa(4, c.s + 2) = 1;
        d->show();
        d->close();
        if (c.prefijo) {
            ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.s;
            EXPECT_TRUE(env.ui.mensajes[0].texto.startsWith(QLatin1String(c.prefijo)))
                << env.ui.mensajes[0].texto.toStdString();
            EXPECT_EQ(env.ui.mensajes[0].icono, IconoMensaje::error);
            EXPECT_TRUE(d->isVisible());
        } else {
            EXPECT_TRUE(env.ui.mensajes.empty()) << env.ui.mensajes[0].texto.toStdString();
            EXPECT_FALSE(d->isVisible());
        }
    }
}

// Under "Aceptar" the dialog shows what a run of the edited list usually takes: for carbon
// in 249 functions spread over every code, each code's even-tempered from 0.2 to 50, about
// 8 s (measured on the engines: 8.3 s Morvik, 8.6 s Zelvar, processor time on one core).
TEST_F(DialogoPSO, muestraElTiempoPrevistoDeLaBaseElegida) {
    constexpr int kFunciones = 249;
    base({});
    e.baseProductoOrbitales.fb.redimensiona(kFunciones);
    for (int i = 0; i < kFunciones; ++i) {
        const int codigo = i % 9, l = codigo == 0 ? 0 : codigo <= 3 ? 1 : 2;
        const int delCodigo = (kFunciones - 1 - codigo) / 9 + 1;  // functions of this code
        const double x = static_cast<double>(i / 9) / (delCodigo - 1);
        e.baseProductoOrbitales.fb[i + 1] =
            FuncionBase{0, 0, static_cast<std::int16_t>(codigo), static_cast<double>(l), 0.2 * std::pow(250.0, x)};
    }
    e.baseProductoOrbitales.nfbmod = kFunciones;
    auto d = abre();
    d->show();
    d->actualizaPrevision();
    const QString texto = prueba::hijo<QLabel>(d.get(), "lblPrevision")->text();
    ASSERT_TRUE(texto.startsWith(QLatin1String("T390 "))) << texto.toStdString();
    const int segundos = texto.mid(5).toInt();
    EXPECT_GE(segundos, 4);
    EXPECT_LE(segundos, 16);
}

// An occupied orbital whose coefficients describe no electron (all 0, a norm that overflows,
// or the same function once with +1 and once with -1) is named when the dialog closes, and
// the dialog stays open; the coefficient run, which replaces the coefficients, still runs.
TEST_F(DialogoPSO, unOrbitalSinElectronNoSeAcepta) {
    const struct {
        std::array<double, 5> fila;  // of the alpha 2s orbital; functions 1 and 2 are the same
        const char* mensaje;
    } casos[] = {{{0, 0, 0, 0, 0}, "T400 2s T142"},
                 {{0, 1e300, 0, 0, 0}, "T401 2s T142"},
                 {{1, -1, 0, 0, 0}, "T401 2s T142"},
                 {{0.3, 1, 0, 0, 0}, nullptr}};
    for (const auto& c : casos) {
        auto d = cierraConFila(c.fila, c.mensaje);
        if (!c.mensaje || HasFailure()) continue;
        env.ui.mensajes.clear();
        g_llamadas = 0;
        prueba::hijo<QPushButton>(d, "cmbhf")->click();
        EXPECT_EQ(g_llamadas, 1) << c.mensaje;
    }
}

// For the antisymmetrized product the orbitals of a spin must be independent: rows that are
// dependent or nearly so are named together when the dialog closes, as the engine would
// refuse them, and the simple product takes them. A row of 1E-300 is named as too small, not as
// too large (its norm underflows).
TEST_F(DialogoPSO, orbitalesDependientesOPequenosNoSeAceptan) {
    // function 2 a 2s-like function of its own, power 1
    e.baseProductoOrbitales.fb[2] = FuncionBase{0, 0, 0, 1.0, 1.5};
    const struct {
        bool antisimetrizado;
        std::array<double, 5> fila;  // of the alpha 2s orbital; 1s is on function 1
        const char* mensaje;
    } casos[] = {{true, {0, 1, 0, 0, 0}, nullptr},
                 {true, {1, 1e-4, 0, 0, 0}, "T430 1s, 2s T142"},
                 {false, {1, 1e-4, 0, 0, 0}, nullptr},
                 {true, {-2, 0, 0, 0, 0}, "T430 1s, 2s T142"},
                 {false, {1e-300, 0, 0, 0, 0}, "T431 2s T142"},
                 {true, {0, 1e-150, 0, 0, 0}, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila[0]);
        e.antisimetrizadoPSO = c.antisimetrizado;
        cierraConFila(c.fila, c.mensaje);
    }
}

TEST_F(DialogoPSO, cerrarEnModoEdicionGuardaLaListaYLosCoeficientes) {
    auto d = abre();
    e.atomoActual.coefAlfa(1, 2) = 0.25;
    d->show();
    d->close();
    EXPECT_EQ(e.baseProductoOrbitales.tipobase, 4);
    EXPECT_FALSE(e.baseProductoOrbitales.basepred);
    EXPECT_EQ(e.baseProductoOrbitales.nfbmod, 5);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), 0.25);
}

}  // namespace
}  // namespace quorvex::opciones

namespace quorvex::opciones {
namespace {

// The real Hartree-Fock engine: a p orbital with a single function of its type can only
// be that function, so its row is ±1 there and 0 elsewhere, in slot order and in the
// input order of the basis.
TEST_F(DialogoPSO, conElMotorHartreeFockReal) {
    ResolutorCargador real({QStringLiteral(QUORVEX_UHF_DIR)});
    env.nucleo.puertos.motores = &real;
    base({0, 1, 0, 2, 3});
    e.baseProductoOrbitales.fb[1].alfa = 5.67;
    e.baseProductoOrbitales.fb[2].pot_r = 1;
    e.baseProductoOrbitales.fb[3].alfa = 1.61;
    e.baseProductoOrbitales.fb[3].pot_r = 1;
    auto d = abre();
    prueba::hijo<QPushButton>(d, "cmbhf")->click();
    ASSERT_TRUE(env.ui.mensajes.empty()) << prueba::leeBytes(env.archivo(QStringLiteral("Res"))).toStdString();
    const MatrizReal& a = e.atomoActual.coefAlfa;
    ASSERT_EQ(a.filas(), 4);
    ASSERT_EQ(a.columnas(), 5);
    EXPECT_EQ(std::abs(a(3, 2)), 1.0);  // 2py on the Py function 2
    EXPECT_EQ(std::abs(a(4, 4)), 1.0);  // 2px on the Px function 4
    for (int k : {3, 4})
        for (int f : {1, 3, 5}) EXPECT_EQ(a(k, f), 0.0);
    EXPECT_GT(std::abs(a(1, 1)), 0.5);  // 1s mostly on the tight S function
    EXPECT_EQ(e.atomoActual.coefBeta.filas(), 2);
}

}  // namespace
}  // namespace quorvex::opciones
