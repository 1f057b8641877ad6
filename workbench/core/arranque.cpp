#include "arranque.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "abre_con_escritorio.h"
#include "idiomas.h"
#include "nombres_intercambio.h"
#include "regional.h"
#include "textos_core.h"

namespace quorvex {

void Main(Nucleo& n) { n.puertos.ventanaPrincipal->muestraSplash(); }

int cargaSplash(Nucleo& n) {
    EstadoWorkbench& e = n.estado;
    e.rutaIdioma = rutaIntercambio(e, intercambio::kIdioma);
    const ResultadoIdioma r = inicia_idiomas(e, [&] { cargaVentanaPrincipal(n); });
    if (!r.ok) {
        n.ui().avisa(fallo::sinArchivoIdioma(e.rutaIdioma, r.error));
        return 1;
    }
    return 0;
}

bool instalaTraduccionesToolkit(const EstadoWorkbench& e) {
    static QTranslator* instalada = nullptr;
    if (instalada) {
        QCoreApplication::removeTranslator(instalada);
        delete instalada;
        instalada = nullptr;
    }
    const QString codigo = mensaje(e, 365).trimmed();
    if (codigo.isEmpty()) return false;
    auto traductor = std::make_unique<QTranslator>();
    if (!traductor->load(QStringLiteral("qtbase_") + codigo, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    instalada = traductor.release();
    QCoreApplication::installTranslator(instalada);
    return true;
}

void cargaVentanaPrincipal(Nucleo& n) {
    EstadoWorkbench& e = n.estado;
    instalaTraduccionesToolkit(e);
    conf_regional();
    QDir::setCurrent(e.carpetaPrograma);
    n.puertos.ventanaPrincipal->cargaVentana();
    // A file named "files" counts as present; a failed creation is not fatal.
    const QString documentos = QString::fromLatin1(intercambio::kCarpetaDocumentos);
    if (!QFileInfo::exists(e.carpetaPrograma + QLatin1Char('/') + documentos))
        QDir(e.carpetaPrograma).mkdir(documentos);
    e.aplicaDefectosHF();
}

void mnuprogram_Click(Nucleo& n) {
    const QString ruta = n.estado.appHelpFile;
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        n.ui().muestraMensaje(n.mensaje(75), n.ui().captionPrincipal(), IconoMensaje::informacion,
                              BotonesMensaje::aceptar);
        return;
    }
    if (!n.puertos.ayuda->abre(ruta)) n.ui().avisa(fallo::ayudaNoAbierta(ruta));
}

void cargaAtomo(Nucleo& n) {
    n.estado.aplicaDefectosAtomo();
    n.estado.rutaDocumentoAtomo.clear();
    n.atomo().ponCaption(n.mensaje(76));
}

bool AbridorAyudaEscritorio::abre(const QString& ruta) { return abreConEscritorio(ruta); }

}  // namespace quorvex
