#include "notas_motor.h"

#include "idiomas.h"
#include "windows1252.h"

namespace quorvex {

namespace {
constexpr QByteArrayView kMarcaNota = " *** ";
}  // namespace

QStringList notasDelMotor(QByteArrayView res) {
    // CR LF, LF and CR each end a line; the results are walked once, without copying them.
    QStringList notas;
    qsizetype inicio = 0;
    while (inicio < res.size()) {
        qsizetype fin = inicio;
        while (fin < res.size() && res[fin] != '\r' && res[fin] != '\n') ++fin;
        const QByteArrayView linea = res.sliced(inicio, fin - inicio);
        if (linea.startsWith(kMarcaNota)) notas.append(decodificaWindows1252(linea.sliced(kMarcaNota.size())));
        inicio = fin + 1;
    }
    return notas;
}

QStringList textosScfSinConverger(const EstadoWorkbench& estado) {
    QStringList textos;
    const QString clave = QString::number(kClaveScfSinConverger);
    for (const QString& idioma : estado.nombresIdiomas) {
        const QString texto = lee_mensaje(estado.rutaIdioma, idioma, clave).trimmed();
        if (!texto.isEmpty() && !textos.contains(texto)) textos.append(texto);
    }
    return textos;
}

bool scfSinConverger(QByteArrayView res, const QStringList& textos) {
    for (const QString& nota : notasDelMotor(res)) {
        const QString texto = nota.trimmed();
        for (const QString& buscado : textos) {
            const QString b = buscado.trimmed();
            if (!b.isEmpty() && texto.startsWith(b)) return true;
        }
    }
    return false;
}

}  // namespace quorvex
