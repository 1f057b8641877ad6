/*
 * Brings the workbench up in a fixed order and holds the small commands around it. Main just shows
 * the splash; the splash load starts the language, which calls the main window's load back, since
 * that load already needs message texts. The warnings come last because they do not stop the
 * start.
 */
#include "arranque.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryFile>
#include <QTranslator>

#include "abre_con_escritorio.h"
#include "idiomas.h"
#include "nombres_intercambio.h"
#include "regional.h"
#include "textos_core.h"
#include "textos_idioma.h"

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
    const auto aviso = [&n](const QString& texto) {
        n.ui().muestraMensaje(texto, n.ui().captionPrincipal(), IconoMensaje::exclamacion, BotonesMensaje::aceptar);
    };
    if (const QStringList fuera = idiomasSinRanura(e); !fuera.isEmpty())
        aviso(textos::rellena(n.mensaje(243), {QString::number(kIdiomasEnMenu), fuera.join(QStringLiteral(", "))}));
    // Found now rather than at the first calculation or language change.
    if (const auto motivo = carpetaSinEscritura(e.carpetaPrograma))
        aviso(textos::rellena(n.mensaje(242), {QDir::toNativeSeparators(e.carpetaPrograma), *motivo}) +
              QStringLiteral("\n\n") +
              ordenesCopiaEscribible(e.carpetaPrograma, QCoreApplication::applicationFilePath()));
    return 0;
}

QString ordenesCopiaEscribible(const QString& carpeta, const QString& programa) {
    const auto entreComillas = [](QString t) {
        // Single quotes allow no escape inside them, so each quote closes the string, adds an
        // escaped quote and reopens it: a'b becomes 'a'\''b'.
        t.replace(QLatin1Char('\''), QLatin1String("'\\''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    };
    // One arg() call fills both places at once, so a path that itself contains %2 stays intact.
    // The ~ is left unquoted, or the shell would not expand it.
    return QStringLiteral("cp -r %1 ~/quorvex && chmod -R u+w ~/quorvex\nQUORVEX_HOME=~/quorvex %2")
        .arg(entreComillas(carpeta), entreComillas(programa));
}

std::optional<QString> carpetaSinEscritura(const QString& carpeta) {
    // A file is really created, as permission bits alone would miss a read-only file system;
    // QTemporaryFile removes it on leaving scope.
    QTemporaryFile prueba(carpeta + QStringLiteral("/.escritura-XXXXXX"));
    if (prueba.open()) return std::nullopt;
    return prueba.errorString();
}

bool instalaTraduccionesToolkit(const EstadoWorkbench& e) {
    static QTranslator* instalada = nullptr;
    // The old translator goes before any early return, so a language without a translation does
    // not keep the previous language's buttons.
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
    // installTranslator takes no ownership, so the static pointer keeps the object until the next
    // call replaces it.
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
    const QString ruta = archivo_ayuda(n.estado, 1);
    // isFile also turns away a folder at that path. Message 75 covers a missing file; a file that
    // exists but does not open is reported separately below.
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
    n.estado.documentoAtomoGuardado.clear();
    n.atomo().ponCaption(n.mensaje(76));
}

bool AbridorAyudaEscritorio::abre(const QString& ruta) { return abreConEscritorio(ruta); }

}  // namespace quorvex
