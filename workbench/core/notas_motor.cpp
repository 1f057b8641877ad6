#include "notas_motor.h"

#include <initializer_list>

#include "idiomas.h"
#include "windows1252.h"

namespace quorvex {

namespace {

constexpr QByteArrayView kMarcaNota = " *** ";

// The informative notes' keys other than the SCF's: those known by their beginning, and the
// one known by its end ("COF" written without coefficients).
constexpr std::initializer_list<int> kClavesComienzo = {1304, 1306, 1307, 1311};
constexpr int kClaveFinCof = 1343;

// The text of `clave` in every language of the language file, each once, without the empty ones.
QStringList textosDeClave(const EstadoWorkbench& estado, int clave) {
    QStringList textos;
    const QString c = QString::number(clave);
    for (const QString& idioma : estado.nombresIdiomas) {
        const QString texto = lee_mensaje(estado.rutaIdioma, idioma, c).trimmed();
        if (!texto.isEmpty() && !textos.contains(texto)) textos.append(texto);
    }
    return textos;
}

bool empiezaPorAlguno(const QString& texto, const QStringList& textos) {
    for (const QString& t : textos) {
        const QString b = t.trimmed();
        if (!b.isEmpty() && texto.startsWith(b)) return true;
    }
    return false;
}

bool terminaEnAlguno(const QString& texto, const QStringList& textos) {
    for (const QString& t : textos) {
        const QString b = t.trimmed();
        if (!b.isEmpty() && texto.endsWith(b)) return true;
    }
    return false;
}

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

TextosNotas textosNotas(const EstadoWorkbench& estado) {
    TextosNotas t;
    t.sinConverger = textosDeClave(estado, kClaveScfSinConverger);
    for (const int clave : kClavesComienzo) t.comienzos += textosDeClave(estado, clave);
    t.finales = textosDeClave(estado, kClaveFinCof);
    return t;
}

ClaseNota claseNota(const QString& nota, const TextosNotas& textos) {
    const QString texto = nota.trimmed();
    if (empiezaPorAlguno(texto, textos.sinConverger)) return ClaseNota::sinConverger;
    if (empiezaPorAlguno(texto, textos.comienzos) || terminaEnAlguno(texto, textos.finales))
        return ClaseNota::informativa;
    return ClaseNota::fallo;
}

LecturaNotas leeNotas(QByteArrayView res, const TextosNotas& textos) {
    LecturaNotas l;
    for (const QString& nota : notasDelMotor(res)) {
        const ClaseNota c = claseNota(nota, textos);
        l.fallida = l.fallida || c == ClaseNota::fallo;
        l.sinConverger = l.sinConverger || c == ClaseNota::sinConverger;
    }
    return l;
}

LecturaNotas leeNotas(QByteArrayView res, const EstadoWorkbench& estado) {
    if (notasDelMotor(res).isEmpty()) return {};
    return leeNotas(res, textosNotas(estado));
}

}  // namespace quorvex
