/*
 * Turns the atom of the workbench state into the engine's input text, record by record. One
 * private routine, contenido, builds the text for the byte view, the file write and the check
 * before a run, so the three agree on its form. It only reads the spin-orbital flags, so
 * prepara_datos has to run before a write, while compruebaEntradaMotor works the flags out on a
 * copy. A problem does not stop the building: the first one is kept beside the bytes, and a caller
 * must look at it before using them.
 */
#include "datos_motor.h"

#include "configuracion.h"
#include "metodos.h"
#include "textos_core.h"
#include "textos_numericos.h"
#include "vocabulario.h"

namespace quorvex {

namespace {

const QString kSep = QStringLiteral("  ");

bool esPSO(const DatosAtomo& a) { return esMetodo(a.metodo, CuerpoDatos::productoOrbitales); }
bool esUHF(const DatosAtomo& a) { return esMetodo(a.metodo, CuerpoDatos::hartreeFock); }

// Counts the nonzero flags of slots desde to hasta, both included; slot 0 of the array holds no
// orbital. With desde 3 and hasta 5 it looks at slots 3, 4 and 5, and a range that ends before it
// starts gives 0.
int banderasPuestas(const std::array<std::uint8_t, 28>& banderas, int desde = 1, int hasta = kOrbitales) {
    int n = 0;
    for (int k = desde; k <= hasta; ++k) n += banderas[static_cast<std::size_t>(k)] != 0 ? 1 : 0;
    return n;
}

// Builds the lines, remembering the first problem met.
class Constructor {
public:
    void linea(const QString& texto) { m_w.linea(texto); }

    QString doble(double valor, const QString& item) {
        const auto t = textoDoble(valor);
        if (!t && !m_error) m_error = fallo::valorNoFinito(item);
        return t.value_or(QString());
    }

    void falla(const QString& texto) {
        if (!m_error) m_error = texto;
    }

    // The bytes come back even when a problem was met; the error decides whether they can be used.
    ContenidoDatos fin() { return {m_w.bytes(), m_error}; }

private:
    EscritorLineas m_w;
    std::optional<QString> m_error;
};

// The print-options line: each option's 1 or 0 in line order; every option is 1 under
// "all results", and with no marks (the coefficient run) every option is 0.
QString lineaImpresion(const MarcasImpresion* m) {
    const bool todas = m && m->marcada(MarcaImpresion::mnurestot);
    QStringList d;
    for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k) {
        const bool marcada = todas || (m && m->marcada(marcaDeOpcion(static_cast<intercambio::OpcionImpresion>(k))));
        d.append(marcada ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return d.join(kSep);
}

// Records 10 and 11 and the N basis lines.
void escribeBase(Constructor& c, std::int16_t tipo, int n, const ListaBase& lista, const QString& nombre) {
    c.linea(textoImpresion(tipo));
    c.linea(textoImpresion(n));
    // This test has to stand on its own: with N = -1 an empty list is not shorter than N and the
    // loop runs no turn, so the count would go unnoticed. The two records already added do no
    // harm, because the problem voids the text.
    if (n < 0) return c.falla(fallo::cuentaNegativa(nombre, n));
    if (lista.cuenta() < n) return c.falla(fallo::listaCorta(nombre, lista.cuenta(), n));
    for (int k = 1; k <= n; ++k) {
        const FuncionBase& f = lista[k];
        const QString item = QStringLiteral("%1(%2)").arg(nombre).arg(k);
        c.linea(c.doble(f.pot_r, item + QStringLiteral(".pot_r")) + kSep +
                c.doble(f.alfa, item + QStringLiteral(".alfa")) + kSep + textoEntero(f.ang));
    }
}

// One line of four values, the same for a UHF run and for the coefficient run; the document reader
// takes them back in this order.
void escribeAjustesHF(Constructor& c, const EstadoWorkbench& e) {
    c.linea(textoEntero(e.maxIteraciones) + kSep + c.doble(e.nivelConvergencia, QStringLiteral("nivelConvergencia")) +
            kSep + c.doble(e.factorAmortiguacion, QStringLiteral("factorAmortiguacion")) + kSep +
            textoEntero(e.inicioAmortiguacion));
}

// One row per set flag of the spin, N values each; 0 where the matrix lacks the position.
void escribeCoeficientes(Constructor& c, const MatrizReal& m, int filas, int n, const QString& nombre) {
    // No rows give no lines, while N = 0 gives one empty line per row, which leeFilas in the
    // document reader has to step over.
    for (int i = 1; i <= filas; ++i) {
        QStringList valores;
        for (int j = 1; j <= n; ++j)
            valores.append(c.doble(m.valorO0(i, j), QStringLiteral("%1(%2, %3)").arg(nombre).arg(i).arg(j)));
        c.linea(valores.join(kSep));
    }
}

// Only a UHF method gets a caption in brackets after its code, which is why the document reader
// accepts that line by its beginning.
QString lineaMetodo(const EstadoWorkbench& e, const QString& leyendaBase) {
    const DatosAtomo& a = e.atomoActual;
    if (!esUHF(a)) return a.metodo.texto();
    return a.metodo.texto() + QStringLiteral(" (") + leyendaBase + QLatin1Char(')');
}

// The list's name in the problems a check reports.
QString nombreLista(CuerpoDatos datos) {
    return QString::fromLatin1("fb") + QString::fromLatin1(metodoDeDatos(datos).codigo);
}

}  // namespace

std::optional<int> claveLeyendaBase(const EstadoWorkbench& e, VarianteDatos variante) {
    if (variante == VarianteDatos::coeficientes || !esUHF(e.atomoActual)) return std::nullopt;
    // The caption of the set; the user's list's for an edited list or a code no set has.
    const BaseMetodo& b = e.base(CuerpoDatos::hartreeFock);
    // The lookup below gets either a predefined code or that of the user's list, not the raw
    // tipobase of an edited list, so the row it points to is used directly.
    const int base = b.basepred && intercambio::es_predefinida(b.tipobase)
                         ? b.tipobase
                         : intercambio::codigo(intercambio::TipoBase::usuario);
    return intercambio::fila_base(base)->clave_caption;
}

QString lineaBanderas(const std::array<std::uint8_t, 28>& banderas) {
    QString t = QStringLiteral(" ");
    // With the flags 1, 0, 1 the line starts as " 1 0 1 ". The blank after the last flag leaves
    // the line open for a reader that goes word by word, so leeBanderas skips the rest of it.
    for (int k = 1; k <= kOrbitales; ++k) t += textoEntero(banderas[static_cast<std::size_t>(k)]) + QLatin1Char(' ');
    return t;
}

void prepara_datos(EstadoWorkbench& e, VarianteDatos variante) {
    comprueba_excitado(e);
    const DatosAtomo& a = e.atomoActual;
    if (variante == VarianteDatos::coeficientes || esPSO(a) || esUHF(a)) distribuye_electrones(e);
}

namespace {

// The input for atom `a`, which is atomoActual or a copy of it with other spin flags.
ContenidoDatos contenido(const EstadoWorkbench& e, const DatosAtomo& a, const QString& leyendaBase,
                         VarianteDatos variante) {
    const bool coeficientes = variante == VarianteDatos::coeficientes;
    Constructor c;
    c.linea(coeficientes ? QString::fromLatin1(metodoDeDatos(CuerpoDatos::hartreeFock).codigo)
                         : lineaMetodo(e, leyendaBase));
    c.linea(a.unidades.texto());
    c.linea(textoImpresion(a.cargaNuclear));
    c.linea(textoImpresion(a.cargaNeta));
    c.linea(evalua_excitado(e).excitado ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    const intercambio::FilaTarea& corridaCoeficientes =
        intercambio::fila_tarea(intercambio::Tarea::calcularCoeficientes);
    c.linea(coeficientes ? QString::fromLatin1(corridaCoeficientes.texto) : a.tarea);
    c.linea(coeficientes ? QString::fromLatin1(intercambio::kAtomoCompleto) : a.alcance);

    if (!coeficientes && !esPSO(a) && !esUHF(a)) {
        for (int i = 1; i <= kSubcapas; ++i) c.linea(textoImpresion(a.ocupacion[static_cast<std::size_t>(i)]));
        return c.fin();
    }

    c.linea(lineaBanderas(a.ocupacionAlfa));
    c.linea(lineaBanderas(a.ocupacionBeta));

    if (coeficientes) {
        // The run is a Hartree-Fock one in its method record, yet it takes the orbital product's
        // basis, because its coefficients are to start that method.
        const BaseMetodo& b = e.base(CuerpoDatos::productoOrbitales);
        escribeBase(c, b.tipobase, b.nfbmod, b.fb, nombreLista(CuerpoDatos::productoOrbitales));
        escribeAjustesHF(c, e);
        c.linea(lineaImpresion(nullptr));
    } else if (esUHF(a)) {
        const BaseMetodo& b = e.base(CuerpoDatos::hartreeFock);
        escribeBase(c, b.tipobase, b.funciones(), b.fb, nombreLista(CuerpoDatos::hartreeFock));
        escribeAjustesHF(c, e);
        c.linea(lineaImpresion(&e.marcasImpresion));
    } else {
        const BaseMetodo& b = e.base(CuerpoDatos::productoOrbitales);
        const int n = b.funciones();
        escribeBase(c, b.tipobase, n, b.fb, nombreLista(CuerpoDatos::productoOrbitales));
        // The number of rows comes from the flags, not from the matrix: 3 alpha flags and N = 5
        // give 3 lines of 5 values. The document reader has no other count to go by.
        escribeCoeficientes(c, a.coefAlfa, banderasPuestas(a.ocupacionAlfa), n, QStringLiteral("coefAlfa"));
        escribeCoeficientes(c, a.coefBeta, banderasPuestas(a.ocupacionBeta), n, QStringLiteral("coefBeta"));
        c.linea(lineaImpresion(&e.marcasImpresion));
    }
    return c.fin();
}

}  // namespace

ContenidoDatos contenido_datos(const EstadoWorkbench& e, const QString& leyendaBase, VarianteDatos variante) {
    return contenido(e, e.atomoActual, leyendaBase, variante);
}

ResultadoEscritura escribe_datos(const EstadoWorkbench& estado, const QString& archivo, const QString& leyendaBase,
                                 VarianteDatos variante) {
    const ContenidoDatos contenido = contenido_datos(estado, leyendaBase, variante);
    if (contenido.error) return {false, *contenido.error};
    return guardaArchivoUsuario(archivo, contenido.bytes, estado.carpetaPrograma);
}

std::optional<QString> compruebaEntradaMotor(const EstadoWorkbench& estado) {
    if (!esPSO(estado.atomoActual) && !esUHF(estado.atomoActual)) return std::nullopt;
    // The flags as the run will set them, on a copy: a check leaves the state as it was.
    const EstadoWorkbench& e = estado;
    DatosAtomo a = estado.atomoActual;
    distribuye_electrones(e, a);

    const bool pso = esPSO(a);
    const CuerpoDatos datos = metodoDe(a.metodo, false).datos;
    const int n = e.base(datos).funciones();
    const ListaBase& lista = e.base(datos).fb;
    // Tested here as well as in escribeBase, so that a wrong list is reported before a mismatch of
    // flags or of coefficients, whose columns are measured against N.
    if (n < 0) return fallo::cuentaNegativa(nombreLista(datos), n);
    if (lista.cuenta() < n) return fallo::listaCorta(nombreLista(datos), lista.cuenta(), n);

    for (int i = 1; i <= kSubcapas; ++i) {
        const int desde = primerOrbital(i);
        // The last slot is included in the count, hence the -1: a subshell of 3 orbitals that
        // starts at slot 3 ends at slot 5. With occupation 4 its flags may be 3 alpha and 1 beta;
        // a sum other than 4 is reported.
        const int hasta = desde + orbitalesSubcapa(i) - 1;
        const int banderas =
            banderasPuestas(a.ocupacionAlfa, desde, hasta) + banderasPuestas(a.ocupacionBeta, desde, hasta);
        if (banderas != a.ocupacion[static_cast<std::size_t>(i)])
            return fallo::subcapaSinArreglo(etiquetaSubcapa(i), banderas, a.ocupacion[static_cast<std::size_t>(i)]);
    }

    if (pso) {
        const struct {
            const char* variable;
            const char* matriz;
            int electrones;
            int banderas;
            const MatrizReal& coef;
        } espines[] = {{"nElecAlfa", "coefAlfa", e.nElecAlfa, banderasPuestas(a.ocupacionAlfa), a.coefAlfa},
                       {"nElecBeta", "coefBeta", e.nElecBeta, banderasPuestas(a.ocupacionBeta), a.coefBeta}};
        for (const auto& s : espines) {
            if (s.electrones != s.banderas)
                return fallo::electronesDistintos(QString::fromLatin1(s.variable), s.electrones, s.banderas);
            // A spin without flags writes no coefficient rows, so the shape of its matrix does not
            // matter.
            if (s.banderas > 0 && (s.coef.filas() != s.banderas || s.coef.columnas() != n))
                return fallo::formaCoeficientes(QString::fromLatin1(s.matriz), s.coef.filas(), s.coef.columnas(),
                                                s.banderas, n);
        }
    }
    // The caption does not bear on any check.
    return contenido(e, a, QString(), VarianteDatos::normal).error;
}

}  // namespace quorvex
