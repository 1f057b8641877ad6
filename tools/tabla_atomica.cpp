// Writes the atomic-data table of each shipped language into the program folder:
// one row per element Z 1 to 54 with its symbol, its name as the language file gives it
// (keys 1000 to 1053), the ground-state configuration as the workbench takes it, and the
// effective charge and single-zeta exponent of the outermost subshell by Slater's rules.
// Elements whose observed ground state breaks the filling order are marked and explained
// at the foot: * where the workbench also takes the observed configuration as a ground
// state, ** where it takes the filling-order one and treats the observed one as excited.
// Usage: tabla_atomica <idioma.lng> <output folder>
#include <cstdio>

#include <QString>
#include <QStringList>

#include "archivo_texto.h"
#include "bases.h"
#include "configuracion.h"
#include "idiomas.h"
#include "tabla_periodica.h"

namespace {

using namespace quorvex;

// The fixed texts of one language's table.
struct Textos {
    const char* idioma;  // the section name in the language file and the table's file name
    QString titulo;
    QStringList notas;
    QString z, simbolo, elemento, configuracion, capa, carga, zeta;
    QString tambien;  // introduces the second ground state of an anomalous element
    // The foot of an element whose observed ground state the program treats as excited:
    // %1 symbol, %2 the filling-order configuration, %3 the observed one.
    QString excitada;
};

Textos espanol() {
    return {"Español",
            QStringLiteral("TABLA DE DATOS ATÓMICOS (Z = 1 a 54)"),
            {QStringLiteral("Configuración fundamental: la que el programa toma por estado fundamental, subcapas"),
             QStringLiteral("llenadas en el orden 1s 2s 2p 3s 3p 4s 3d 4p 5s 4d 5p. Las marcadas con * tienen además"),
             QStringLiteral("el estado fundamental anómalo que se indica al pie; en las marcadas con ** el programa"),
             QStringLiteral("trata como excitada la configuración fundamental observada (véase el pie)."),
             QStringLiteral("Z ef. y zeta: carga efectiva y exponente orbital de la subcapa externa por las reglas"),
             QStringLiteral("de Slater (zeta = Z ef. / n*), en bohr^-1.")},
            QStringLiteral("Z"),
            QStringLiteral("Símb."),
            QStringLiteral("Elemento"),
            QStringLiteral("Configuración fundamental"),
            QStringLiteral("Subcapa"),
            QStringLiteral("Z ef."),
            QStringLiteral("zeta"),
            QStringLiteral("también fundamental:"),
            QStringLiteral("%1: el programa toma %2 como estado fundamental y trata %3 como excitado.")};
}

Textos english() {
    return {"English",
            QStringLiteral("ATOMIC DATA TABLE (Z = 1 to 54)"),
            {QStringLiteral("Ground-state configuration: the one the program takes as the ground state, subshells"),
             QStringLiteral("filled in the order 1s 2s 2p 3s 3p 4s 3d 4p 5s 4d 5p. Those marked * also have the"),
             QStringLiteral("anomalous ground state given at the foot; for those marked ** the program treats the"),
             QStringLiteral("observed ground-state configuration as excited (see the foot)."),
             QStringLiteral("Z eff. and zeta: effective charge and orbital exponent of the outermost subshell by"),
             QStringLiteral("Slater's rules (zeta = Z eff. / n*), in bohr^-1.")},
            QStringLiteral("Z"),
            QStringLiteral("Symb."),
            QStringLiteral("Element"),
            QStringLiteral("Ground-state configuration"),
            QStringLiteral("Subshell"),
            QStringLiteral("Z eff."),
            QStringLiteral("zeta"),
            QStringLiteral("also a ground state:"),
            QStringLiteral("%1: the program takes %2 as the ground state and treats %3 as excited.")};
}

// The observed ground states with one ns electron moved into the (n-1)d subshell that the
// workbench does not accept as ground states (the 4d ones it does accept come from
// anomaliaFundamental): the subshell indices and the observed d and s counts.
struct ConfiguracionObservada {
    int z;
    int subcapaD, subcapaS;
    int d, s;
};
constexpr ConfiguracionObservada kObservadasExcitadas[] = {{24, 6, 7, 5, 1}, {29, 6, 7, 10, 1}};

const ConfiguracionObservada* observadaExcitada(int z) {
    for (const ConfiguracionObservada& o : kObservadasExcitadas)
        if (o.z == z) return &o;
    return nullptr;
}

// Column widths; a column's text is padded on the right, numbers on the left.
constexpr int kAnchoZ = 3, kAnchoSimbolo = 6, kAnchoElemento = 14, kAnchoConfiguracion = 28, kAnchoCapa = 9,
              kAnchoNumero = 8;

// The noble-gas core below z: He, Ne, Ar or Kr, 0 for none.
int nucleoGasNoble(int z) {
    int nucleo = 0;
    for (int g : {2, 10, 18, 36})
        if (g < z) nucleo = g;
    return nucleo;
}

// "[Ar] 3d4 4s2": the core in brackets, then the subshells outside it in index order.
QString textoConfiguracion(int z, const Ocupaciones& o) {
    const EstadoWorkbench vacio;
    const int gas = nucleoGasNoble(z);
    const DatosAtomo nucleo = atomo_fundamental(vacio, gas);
    QStringList partes;
    if (gas) partes << QLatin1Char('[') + simboloElemento(gas) + QLatin1Char(']');
    for (int i = 1; i <= kSubcapas; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (o[k] > 0 && nucleo.ocupacion[k] == 0) partes << etiquetaSubcapa(i) + QString::number(o[k]);
    }
    return partes.join(QLatin1Char(' '));
}

QString numero(double v) { return QString::number(v, 'f', 4).rightJustified(kAnchoNumero); }

QString fila(const Textos& t, const QString& rutaIdioma, int z) {
    const EstadoWorkbench vacio;
    const Ocupaciones o = atomo_fundamental(vacio, z).ocupacion;
    int externa = 0;
    for (int i = 1; i <= kSubcapas; ++i)
        if (o[static_cast<std::size_t>(i)] > 0) externa = i;

    // The Slater's-rules set for this configuration: its last function is the outermost
    // subshell's.
    EntradaBase e;
    e.z = z;
    e.ocupacion = o;
    e.fundamental = o;
    for (int i = 1; i <= kSubcapas; ++i)
        e.cajas[static_cast<std::size_t>(i)] = QString::number(o[static_cast<std::size_t>(i)]);
    std::int16_t nfb = 0;
    ListaBase fb;
    base_szslater(e, nfb, fb);

    QString configuracion = textoConfiguracion(z, o);
    if (anomaliaFundamental(z)) configuracion += QStringLiteral(" *");
    if (observadaExcitada(z)) configuracion += QStringLiteral(" **");
    const QString nombre = lee_mensaje(rutaIdioma, QString::fromUtf8(t.idioma), QString::number(999 + z));
    return QString::number(z).rightJustified(kAnchoZ) + QStringLiteral("  ") +
           simboloElemento(z).leftJustified(kAnchoSimbolo) + nombre.leftJustified(kAnchoElemento) +
           configuracion.leftJustified(kAnchoConfiguracion) + etiquetaSubcapa(externa).leftJustified(kAnchoCapa) +
           numero(cargaEfectiva(z, o)[static_cast<std::size_t>(externa)]) + numero(fb[nfb].alfa);
}

QString cabecera(const Textos& t) {
    return t.z.rightJustified(kAnchoZ) + QStringLiteral("  ") + t.simbolo.leftJustified(kAnchoSimbolo) +
           t.elemento.leftJustified(kAnchoElemento) + t.configuracion.leftJustified(kAnchoConfiguracion) +
           t.capa.leftJustified(kAnchoCapa) + t.carga.rightJustified(kAnchoNumero) +
           t.zeta.rightJustified(kAnchoNumero);
}

bool escribeTabla(const Textos& t, const QString& rutaIdioma, const QString& carpeta) {
    EscritorLineas w;
    w.linea(t.titulo);
    w.linea(QString());
    w.lineas(t.notas);
    w.linea(QString());
    const QString titulos = cabecera(t);
    w.linea(titulos);
    w.linea(QString(titulos.size(), QLatin1Char('-')));
    QStringList pie, pieExcitadas;
    EstadoWorkbench vacio;
    for (int z = 1; z <= kZMaximoTabla; ++z) {
        if (lee_mensaje(rutaIdioma, QString::fromUtf8(t.idioma), QString::number(999 + z)).isEmpty()) {
            std::fprintf(stderr, "%s: no name for Z %d in %s\n", t.idioma, z, qPrintable(rutaIdioma));
            return false;
        }
        w.linea(fila(t, rutaIdioma, z));
        if (const auto a = anomaliaFundamental(z)) {
            Ocupaciones o = atomo_fundamental(vacio, z).ocupacion;
            o[9] = static_cast<std::uint8_t>(a->d4);
            o[10] = static_cast<std::uint8_t>(a->s5);
            pie << QStringLiteral("* ") + simboloElemento(z).leftJustified(3) + t.tambien + QLatin1Char(' ') +
                       textoConfiguracion(z, o);
        }
        if (const ConfiguracionObservada* obs = observadaExcitada(z)) {
            // The foot says what the workbench does: check it against the workbench's own test.
            const DatosAtomo fundamental = atomo_fundamental(vacio, z);
            vacio.atomoActual = fundamental;
            vacio.atomoActual.ocupacion[static_cast<std::size_t>(obs->subcapaD)] = static_cast<std::uint8_t>(obs->d);
            vacio.atomoActual.ocupacion[static_cast<std::size_t>(obs->subcapaS)] = static_cast<std::uint8_t>(obs->s);
            if (!evalua_excitado(vacio).excitado) {
                std::fprintf(stderr, "Z %d: the observed configuration is a ground state for the workbench\n", z);
                return false;
            }
            pieExcitadas << QStringLiteral("** ") + t.excitada.arg(simboloElemento(z),
                                                                   textoConfiguracion(z, fundamental.ocupacion),
                                                                   textoConfiguracion(z, vacio.atomoActual.ocupacion));
        }
    }
    w.linea(QString());
    w.lineas(pie);
    w.lineas(pieExcitadas);
    const QString ruta = carpeta + QLatin1Char('/') + QString::fromUtf8(t.idioma) + QStringLiteral(".tbl");
    const ResultadoEscritura r = w.guarda(ruta);
    if (!r.ok || w.reemplazos() != 0) {
        std::fprintf(stderr, "%s\n", r.ok ? "characters outside Windows-1252" : qPrintable(r.error));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tabla_atomica <idioma.lng> <output folder>\n");
        return 2;
    }
    const QString rutaIdioma = QString::fromLocal8Bit(argv[1]);
    const QString carpeta = QString::fromLocal8Bit(argv[2]);
    for (const Textos& t : {espanol(), english()})
        if (!escribeTabla(t, rutaIdioma, carpeta)) return 1;
    return 0;
}
