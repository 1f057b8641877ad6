#include "dialogo_opciones.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "escala_twips.h"
#include "limites_entrada.h"
#include "reglas_opciones.h"
#include "vocabulario.h"

namespace quorvex::opciones {

namespace {

// The border and caption a dialog's height includes, in twips.
constexpr int kMarcoVentana = 405;

QRadioButton* opcion(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho, int alto) {
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(nombre);
    o->setGeometry(rectEnPixeles(padre, x, y, ancho, alto));
    return o;
}

}  // namespace

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho, int alto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(rectEnPixeles(padre, x, y, ancho, alto));
    b->setAutoDefault(false);
    return b;
}

DialogoOpciones::DialogoOpciones(Nucleo& n, PuertoConstructorBases& bases, bool pso, QWidget* parent)
    : QDialog(parent), m_n(n), m_e(n.estado), m_bases(bases), m_potenciasEnteras(pso) {
    setModal(true);
    // The designed sizes were made for a narrow 8-point font; a common desktop font needs
    // 7 points to fit them.
    QFont letra = font();
    letra.setPointSize(7);
    setFont(letra);
    m_optSi = opcion(QString::fromLatin1(pso ? "optPSOSi" : "optUHFSi"), QString(), this, 360, 120, 2055, 255);
    m_optNo = opcion(QString::fromLatin1(pso ? "optPSONo" : "optUHFNo"), QString(), this, 360, 480, 2175, 375);
    m_cmdAceptar = boton(QStringLiteral("cmdAceptar"), QString(), this, 2640, 240, 1335, 375);
    // Enter presses "Aceptar"; the other buttons are never the default one.
    m_cmdAceptar->setDefault(true);

    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraExponentes"));
    fra->setGeometry(rectEnPixeles(this, 240, kArribaMarcos, 3975, kAltoExponentes));
    m_fraExponentes = fra;
    // One option per predefined set, by code.
    constexpr std::array<int, intercambio::kBasesPredefinidas + 1> anchos{0, 2535, 3015, 2895};
    static_assert(anchos.back() != 0, "every predefined set needs its option's width");
    for (int i = 1; i <= intercambio::kBasesPredefinidas; ++i)
        m_optExpo[static_cast<std::size_t>(i)] =
            opcion(QStringLiteral("optExpo%1").arg(i), QString(), fra, 360, 360 + 480 * (i - 1), anchos[i], 255);

    EditorFunciones::Lista lista = pso ? EditorFunciones::Lista{m_e.fbPSO, m_e.nfbPSO, m_e.nfbmodPSO}
                                       : EditorFunciones::Lista{m_e.fbUHF, m_e.nfbUHF, m_e.nfbmodUHF};
    m_editor = new EditorFunciones(
        n, bases, lista, [this] { modoEdicion(); }, this);
    m_editor->setGeometry(rectEnPixeles(this, 240, kArribaMarcos, 3990, kAltoFunciones));
    m_editor->hide();

    const int izquierda = pso ? 900 : 960;
    m_cmbPredefinido = boton(QStringLiteral("cmbPredefinido"), QString(), this, izquierda, 5975, 1095, 315);
    m_cmbLeer = boton(QStringLiteral("cmbLeer"), QString(), this, izquierda + 1140, 5975, 975, 315);
    m_cmbGuardar = boton(QStringLiteral("cmbGuardar"), QString(), this, izquierda + 2160, 5975, 1035, 315);

    connect(m_cmdAceptar, &QPushButton::clicked, this, &DialogoOpciones::cmdAceptar_Click);
    connect(m_optSi, &QRadioButton::toggled, this, [this](bool si) {
        if (si) modoPredefinido();
    });
    connect(m_optNo, &QRadioButton::toggled, this, [this](bool si) {
        if (si) modoEdicion();
    });
    connect(m_cmbPredefinido, &QPushButton::clicked, m_editor, &EditorFunciones::cmbPredefinido_Click);
    connect(m_cmbLeer, &QPushButton::clicked, m_editor, &EditorFunciones::cmbLeer_Click);
    connect(m_cmbGuardar, &QPushButton::clicked, m_editor, &EditorFunciones::cmbGuardar_Click);
}

void DialogoOpciones::ponCaptionsComunes(const QString& sufijo) {
    setWindowTitle(m_n.mensaje(162) + QLatin1Char(' ') + sufijo);
    m_optSi->setText(m_n.mensaje(131));
    m_optNo->setText(m_n.mensaje(132));
    m_cmdAceptar->setText(m_n.mensaje(120));
    static_cast<QGroupBox*>(m_fraExponentes)->setTitle(m_n.mensaje(133));
    for (int i = 1; i <= intercambio::kBasesPredefinidas; ++i)
        optExpo(i)->setText(m_n.mensaje(intercambio::fila_base(i)->clave_caption));
    m_editor->ponCaptions();
    m_cmbPredefinido->setText(m_n.mensaje(11) + QStringLiteral("..."));
    m_cmbLeer->setText(m_n.mensaje(146));
    m_cmbGuardar->setText(m_n.mensaje(13));
}

void DialogoOpciones::eligeModo(bool predefinida) { (predefinida ? m_optSi : m_optNo)->setChecked(true); }

void DialogoOpciones::ponAltura(int twips) {
    setFixedSize(enPixeles(this, 4470), enPixeles(this, twips - kMarcoVentana));
}

void DialogoOpciones::ofreceConjuntos(std::int16_t& tipobase, bool productoOrbitales) {
    const OfertaConjuntos oferta = ofertaConjuntos(m_e, tipobase, productoOrbitales);
    for (int i = 1; i <= intercambio::kBasesPredefinidas; ++i)
        optExpo(i)->setEnabled(oferta.ofrecido[static_cast<std::size_t>(i)]);
    optExpo(oferta.marcado)->setChecked(true);
}

void DialogoOpciones::guardaEleccion(bool& basepred, std::int16_t& tipobase, std::int16_t& nfb, ListaBase& fb,
                                     std::int16_t& nfbmod) {
    basepred = m_optSi->isChecked();
    if (!basepred) {
        tipobase = intercambio::codigo(intercambio::TipoBase::usuario);
        return;
    }
    for (int i = 1; i <= intercambio::kBasesPredefinidas; ++i) {
        if (!optExpo(i)->isChecked()) continue;
        tipobase = static_cast<std::int16_t>(i);
        m_bases.construyeBase(i, nfb, fb);
        nfbmod = 0;
        return;
    }
}

int DialogoOpciones::compruebaBase(int alfa, int beta) {
    std::vector<int> codigos = m_editor->codigos();
    const std::int16_t n = enteroPar(valorInicial(m_editor->textoCuenta()));
    if (n >= 0 && static_cast<std::size_t>(n) < codigos.size()) codigos.resize(static_cast<std::size_t>(n));
    const int numero = opciones::compruebaBase(valorInicial(m_editor->textoCuenta()), codigos, alfa, beta,
                                               m_e.atomoActual.ocupacionAlfa, m_e.atomoActual.ocupacionBeta);
    if (numero != 0) {
        m_n.ui().muestraMensaje(m_n.mensaje(numero), QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return numero;
    }
    std::vector<FilaTexto> filas = m_editor->textos();
    if (n >= 0 && static_cast<std::size_t>(n) < filas.size()) filas.resize(static_cast<std::size_t>(n));
    const auto rechazada = compruebaFunciones(filas, m_potenciasEnteras);
    if (rechazada) {
        const FilaTexto& f = filas[static_cast<std::size_t>(rechazada->fila - 1)];
        QString texto = m_n.mensaje(rechazada->mensaje)
                            .arg(rechazada->fila)
                            .arg(f.potencia, f.exponente, etiquetasAngulares().value(f.ang));
        if (rechazada->mensaje == 305) texto = texto.arg(momentoAngular(f.ang));
        if (rechazada->mensaje == 292)
            texto = texto.arg(textoNumero(limites::kExponenteMinimo), textoNumero(limites::kExponenteMaximo));
        m_n.ui().muestraMensaje(texto, QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return rechazada->mensaje;
    }
    const auto limite = compruebaCoste(filas);
    if (!limite) return 0;
    m_n.ui().muestraMensaje(textoLimite(*limite, [this](int numero) { return m_n.mensaje(numero); }), QString(),
                            IconoMensaje::error, BotonesMensaje::aceptar);
    return limite->mensaje;
}

void DialogoOpciones::cmdAceptar_Click() {
    m_e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
    done(QDialog::Accepted);
}

void DialogoOpciones::done(int resultado) {
    if (compruebaCierre() != 0) return;
    alCerrar();
    QDialog::done(resultado);
}

}  // namespace quorvex::opciones
