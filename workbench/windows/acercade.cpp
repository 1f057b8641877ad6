/*
 * Builds a modal box of labels and two buttons, fills it with numbered texts from the core, and
 * passes each desktop action to a launcher interface. The constructor creates the widgets and
 * layouts first and loads the texts last. From then on clicks, a mouse release on the address
 * label and changes of window activation drive it. Losing the activation closes the box, except
 * while its own warning is showing; one flag shared by the warning and the deactivation step tells
 * the two cases apart.
 */
#include "acercade.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "informacion_sistema.h"

namespace quorvex {

const char* const frmAbout::kDireccionWeb = "http://www.quorvex.example/";

// The namespace qualifier is needed: without it the name would find this method and call itself
// without end.
std::optional<QString> LanzadorEscritorio::buscaInformacionSistema() { return quorvex::buscaInformacionSistema(); }

// The path is passed as the program itself, not as a command line, so spaces in it need no
// quoting. The started process outlives this one.
bool LanzadorEscritorio::iniciaPrograma(const QString& ruta) { return QProcess::startDetached(ruta, {}); }

void LanzadorEscritorio::abreDireccion(const QString& direccion) { QDesktopServices::openUrl(QUrl(direccion)); }

namespace {

// The parent owns the label and deletes it, so the box needs no cleanup of its own.
QLabel* etiqueta(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    return l;
}

}  // namespace

// The launcher is held by reference and must outlive the box.
frmAbout::frmAbout(Nucleo& n, LanzadorAcercaDe& lanzador, QWidget* padre)
    : QDialog(padre), m_n(n), m_lanzador(lanzador) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    m_image1 = etiqueta(QStringLiteral("Image1"), this);
    const QIcon icono =
        qApp->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : qApp->windowIcon();
    m_image1->setPixmap(icono.pixmap(48, 48));
    m_lblTitle = etiqueta(QStringLiteral("lblTitle"), this);
    QFont titular(QStringLiteral("Rockwell Extra Bold"));
    titular.setPointSize(18);
    titular.setBold(true);
    m_lblTitle->setFont(titular);
    m_lblVersion = etiqueta(QStringLiteral("lblVersion"), this);
    m_lblDescription = etiqueta(QStringLiteral("lblDescription"), this);
    m_lblDisclaimer = etiqueta(QStringLiteral("lblDisclaimer"), this);
    m_label0 = etiqueta(QStringLiteral("Label0"), this);
    m_label1 = etiqueta(QStringLiteral("Label1"), this);
    m_label2 = etiqueta(QStringLiteral("Label2"), this);
    m_label3 = etiqueta(QStringLiteral("Label3"), this);
    m_label4 = etiqueta(QStringLiteral("Label4"), this);
    m_label4->setCursor(Qt::PointingHandCursor);
    m_label4->setStyleSheet(QStringLiteral("color: blue;"));
    // The address is opened by our own handler, not by the label's link handling.
    m_label4->setTextInteractionFlags(Qt::NoTextInteraction);
    // A plain label has no clicked signal, so the mouse release is caught in eventFilter.
    m_label4->installEventFilter(this);
    m_cmdSysInfo = new QPushButton(this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Buttons in a dialog are auto-default: with the focus here, Enter would start the tool
    // instead of pressing cmdOK.
    m_cmdSysInfo->setAutoDefault(false);
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(m_image1, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    for (QLabel* l : {m_lblTitle, m_lblVersion, m_lblDescription}) titulos->addWidget(l);
    cabecera->addLayout(titulos, 1);

    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(m_cmdOK);
    botones->addWidget(m_cmdSysInfo);
    auto* creditos = new QVBoxLayout;
    for (QLabel* l : {m_lblDisclaimer, m_label0, m_label1, m_label2, m_label3, m_label4}) creditos->addWidget(l);
    auto* pie = new QHBoxLayout;
    pie->addLayout(creditos, 1);
    pie->addLayout(botones);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(linea);
    todo->addLayout(pie);
    // The dialog keeps to its layout's size hint, so it fits whatever texts are loaded and the
    // user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // Must come after the widgets exist, since it writes to them through their pointers.
    Form_Load();
}

void frmAbout::muestra(Nucleo& n, QWidget* padre) {
    // Static so that the reference kept by the box stays valid.
    static LanzadorEscritorio escritorio;  // holds no state
    // On the heap because of WA_DeleteOnClose: the box is deleted by the time exec() returns, so
    // the pointer must not be used afterwards.
    auto* caja = new frmAbout(n, escritorio, padre);
    caja->exec();
}

void frmAbout::Form_Load() {
    setWindowTitle(quitaAcelerador(m_n.mensaje(115)));
    m_lblTitle->setText(QStringLiteral("QUORVEX"));
    m_lblVersion->setText(m_n.mensaje(116));
    m_lblDescription->setText(m_n.mensaje(117));
    m_lblDisclaimer->setText(m_n.mensaje(118));
    m_cmdSysInfo->setText(m_n.mensaje(119));
    m_cmdOK->setText(m_n.mensaje(120));
    m_label0->setText(QStringLiteral("Elena Marquina Ruiz"));
    m_label1->setText(QStringLiteral("Tomás Ledesma Prieto  (tledesma@quorvex.example)"));
    m_label2->setText(QStringLiteral("Irene Casals Vidal  (icasals@quorvex.example)"));
    m_label3->setText(m_n.mensaje(364));
    m_label4->setText(QString::fromLatin1(kDireccionWeb));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::Form_Deactivate() {
    if (!m_avisando) close();
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::Label4_Click() { m_lanzador.abreDireccion(QString::fromLatin1(kDireccionWeb)); }

// A tool not found and a tool that fails to start end in the same message; only a successful start
// returns early.
void frmAbout::StartSysInfo() {
    if (const auto ruta = m_lanzador.buscaInformacionSistema()) {
        if (m_lanzador.iniciaPrograma(*ruta)) return;
    }
    // Set before the message appears, because its window takes the activation and Form_Deactivate
    // would otherwise close the box beneath it.
    m_avisando = true;
    m_n.ui().avisa(m_n.mensaje(121));
    m_avisando = false;
}

void frmAbout::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    // ActivationChange arrives on both gain and loss, so isActiveWindow() picks out the loss. The
    // visibility test skips changes that come while the box is hidden.
    if (evento->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) Form_Deactivate();
}

bool frmAbout::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_label4 && evento->type() == QEvent::MouseButtonRelease) Label4_Click();
    // The release is not consumed here; the label still gets it unless the base class filters it.
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace quorvex
