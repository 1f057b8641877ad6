/*
 * Writes and reads the text forms of the basis list and of the coefficient matrices. The two
 * free-form readers cut the text into tokens and pull them in order through entero and doble,
 * which record the line of the first token that does not fit; leeCOF goes line by line instead,
 * because its fields may touch. Counts are checked before the rows they govern, since they fix how
 * many values follow. Results and errors travel in the returned structs, so a caller must look at
 * the error before using the data.
 */
#include "archivos_opciones.h"

#include <charconv>
#include <cmath>

#include <QRegularExpression>

#include "archivo_texto.h"
#include "reglas_opciones.h"
#include "textos_core.h"
#include "textos_idioma.h"
#include "textos_numericos.h"
#include "windows1252.h"

namespace quorvex::opciones {

namespace {

// Tokens splits on runs of blanks and tabs, so this separator reads back as one gap.
const QString kSep = QStringLiteral("  ");

struct Token {
    QString texto;
    int linea = 0;
};

// Blank-separated tokens with their line numbers; CR LF, LF and CR end a line.
class Tokens {
public:
    // All the text is split up front. A line without tokens still advances the numbering, so
    // errors name the line as an editor shows it.
    explicit Tokens(const QByteArray& bytes) {
        const QList<QByteArray> lineas = parteLineas(bytes);
        for (int i = 0; i < lineas.size(); ++i) {
            const QString linea = decodificaWindows1252(lineas[i]);
            m_lineas.append(linea);
            for (const QString& t : linea.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts))
                m_tokens.push_back({t, i + 1});
        }
    }
    // The next token, or nothing at the end (its line is then the last one plus one).
    std::optional<Token> siguiente() {
        if (m_pos >= m_tokens.size()) return std::nullopt;
        return m_tokens[m_pos++];
    }
    // The next token, left to be read.
    std::optional<Token> proximo() const {
        if (m_pos >= m_tokens.size()) return std::nullopt;
        return m_tokens[m_pos];
    }
    // The line named when the text ends too early: 4 for a text of 3 lines.
    int lineaFinal() const { return static_cast<int>(m_lineas.size()) + 1; }

private:
    QStringList m_lineas;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
};

QString detalleLinea(int linea, const std::optional<QString>& texto) {
    return quorvex::fallo::lineaDocumento(linea, texto);
}

// Reads one token as a double or an integer, naming its line when it is not one.
std::optional<double> doble(Tokens& t, QString& error) {
    // error is written just on failure, so a caller can pass one string through a whole series of
    // reads.
    const auto tok = t.siguiente();
    if (!tok) {
        error = detalleLinea(t.lineaFinal(), std::nullopt);
        return std::nullopt;
    }
    const auto v = leeDoble(tok->texto);
    if (!v) error = detalleLinea(tok->linea, tok->texto);
    return v;
}

// Both limits are inclusive, and a number outside them is reported like text that is no number:
// with limits 0 and 8, "9" is refused with its line.
std::optional<int> entero(Tokens& t, QString& error, int minimo, int maximo) {
    const auto tok = t.siguiente();
    if (!tok) {
        error = detalleLinea(t.lineaFinal(), std::nullopt);
        return std::nullopt;
    }
    const auto v = leeEntero16(tok->texto);
    if (!v || *v < minimo || *v > maximo) {
        error = detalleLinea(tok->linea, tok->texto);
        return std::nullopt;
    }
    return *v;
}

// Row k is an orbital and column a a basis function. Values are taken in token order, so a row may
// run over several lines; one bad value discards the whole matrix.
std::optional<MatrizReal> leeFilas(Tokens& t, QString& error, int filas, int columnas) {
    MatrizReal m(filas, columnas);
    for (int k = 1; k <= filas; ++k)
        for (int a = 1; a <= columnas; ++a) {
            const auto v = doble(t, error);
            if (!v) return std::nullopt;
            m(k, a) = *v;
        }
    return m;
}

// A coefficient as the document keeps it: the grid's text of at most 15 significant
// digits when that reads back as the same number, else the shortest text that does.
QString textoCoeficiente(double valor) {
    const QString texto = textoNumero(valor);
    // Infinities and NaN are let through first: NaN equals nothing, itself included, so the
    // comparison could not accept it.
    if (!std::isfinite(valor) || valorInicial(texto) == valor) return texto;
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back exactly. 0.1 + 0.2
    // fails the test above, as 15 digits make it 0.3, and becomes 3.0000000000000004E-01. The
    // buffer exceeds the longest such text of a double, so r.ec is not consulted.
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    return QString::fromLatin1(buf, r.ptr - buf).toUpper();
}

// Whether `texto` is a whole number above `maximo`, however many digits it has.
bool enteroMayorQue(const QString& texto, int maximo) {
    // The sign and leading zeros stay outside the captured group: "+000250" gives "250", and "000"
    // gives "0".
    static const QRegularExpression entero(QStringLiteral("^\\+?0*([0-9]+)$"));
    const QRegularExpressionMatch m = entero.match(texto);
    if (!m.hasMatch()) return false;
    const QString cifras = m.captured(1);
    // The length is tested first because toInt cannot hold arbitrarily long numbers; nine digits
    // still fit an int.
    return cifras.size() > 9 || cifras.toInt() > maximo;
}

}  // namespace

namespace fallo {
QString archivoNoValido(const QString& ruta, const QString& detalle) { return textos::texto(329, {ruta, detalle}); }
QString archivoNoLeido(const QString& detalle) { return textos::texto(330, {detalle}); }
QString sinMotor(const QString& detalle) { return textos::texto(331, {detalle}); }
}  // namespace fallo

QByteArray bytesArchivoBase(const std::vector<FilaTexto>& filas) {
    // An empty field would leave its row one token short and shift what follows: with no power,
    // the reader would take the exponent as the power.
    auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0") : t; };
    EscritorLineas w;
    w.linea(textoEntero(static_cast<long long>(filas.size())));
    for (const FilaTexto& f : filas) w.linea(texto(f.potencia) + kSep + texto(f.exponente) + kSep + textoEntero(f.ang));
    return w.bytes();
}

LecturaBase leeArchivoBase(const QByteArray& bytes) {
    LecturaBase r;
    Tokens t(bytes);
    QString error;
    // Peeked before entero consumes it, so that a refused count can still be compared with the
    // limit.
    const auto primero = t.proximo();
    const auto cuenta = entero(t, error, 0, kMaxFunciones);
    if (!cuenta) {
        // A count past the editor's limit names the limit, as the count box does.
        if (primero && enteroMayorQue(primero->texto, kMaxFunciones))
            error += QStringLiteral(". ") + textos::texto(145) + QLatin1Char(' ') + textoEntero(kMaxFunciones) +
                     QLatin1Char('.');
        return {ListaBase(), error};
    }
    r.lista.redimensiona(*cuenta);
    for (int i = 1; i <= *cuenta; ++i) {
        // Each read depends on the one before, so error keeps the first bad token and testing ang
        // covers all three. In the row "1 x 2" the exponent fails, the code is not read and the
        // error names "x".
        const auto pot = doble(t, error);
        const auto alfa = pot ? doble(t, error) : std::nullopt;
        const auto ang = alfa ? entero(t, error, 0, 8) : std::nullopt;
        if (!ang) return {ListaBase(), error};
        r.lista[i].pot_r = *pot;
        r.lista[i].alfa = *alfa;
        r.lista[i].ang = static_cast<std::int16_t>(*ang);
    }
    return r;
}

// Two functions, one alpha orbital and no beta give four lines: 2, 1, a row of two values, and 0.
QByteArray bytesCoeficientes(int funciones, int nAlfa, const MatrizReal& alfa, int nBeta, const MatrizReal& beta) {
    EscritorLineas w;
    auto filas = [&](int n, const MatrizReal& m) {
        w.linea(textoEntero(n));
        for (int k = 1; k <= n; ++k) {
            QStringList valores;
            // valorO0 lets a matrix smaller than the counts be written, with 0 for the positions
            // it lacks.
            for (int a = 1; a <= funciones; ++a) valores.append(textoCoeficiente(m.valorO0(k, a)));
            w.linea(valores.join(kSep));
        }
    };
    w.linea(textoEntero(funciones));
    filas(nAlfa, alfa);
    filas(nBeta, beta);
    return w.bytes();
}

// Separates a malformed text (error) from a well-formed one made for other counts (noCorresponde).
// A failure in the beta part leaves coef.alfa filled, so ok() has to be tested before coef is
// used.
LecturaCoeficientes leeCoeficientes(const QByteArray& bytes, int funciones, int nAlfa, int nBeta) {
    LecturaCoeficientes r;
    Tokens t(bytes);
    QString error;
    auto falla = [&] {
        r.error = error;
        return r;
    };
    auto noCorresponde = [&] {
        r.noCorresponde = true;
        return r;
    };
    // The wide range lets a plausible but different count reach the comparison: with 5 functions
    // expected, 7 sets noCorresponde while "x" sets error.
    const auto n = entero(t, error, 0, 32767);
    if (!n) return falla();
    if (*n != funciones) return noCorresponde();
    const auto a = entero(t, error, 0, 32767);
    if (!a) return falla();
    if (*a != nAlfa) return noCorresponde();
    // With no orbital the matrix stays absent, but the count line itself is still required.
    if (nAlfa > 0) {
        r.coef.alfa = leeFilas(t, error, nAlfa, funciones);
        if (!r.coef.alfa) return falla();
    }
    const auto b = entero(t, error, 0, 32767);
    if (!b) return falla();
    if (*b != nBeta) return noCorresponde();
    if (nBeta > 0) {
        r.coef.beta = leeFilas(t, error, nBeta, funciones);
        if (!r.coef.beta) return falla();
    }
    return r;
}

// Unlike leeCoeficientes, a differing count is reported as an error text that names both counts,
// and coef is filled after both spins have been read.
LecturaCoeficientes leeCOF(const QByteArray& bytes, int funciones, int nAlfa, int nBeta, const QString& rutaRes) {
    LecturaCoeficientes r;
    const QList<QByteArray> lineas = parteLineas(bytes);
    // Index of the next line, and so also the 1-based number of the line just read. When no line
    // is left, the missing one is i + 1.
    int i = 0;
    auto falla = [&](const QString& detalle) {
        r.error = detalle;
        return r;
    };
    auto siguiente = [&]() -> std::optional<QString> {
        if (i >= lineas.size()) return std::nullopt;
        return decodificaWindows1252(lineas[i++]);
    };
    // `clave`: the message naming the alpha (332) or beta (333) orbitals.
    auto espin = [&](int esperado, int clave) -> std::optional<MatrizReal> {
        const auto linea = siguiente();
        const auto cuenta = linea ? leeEntero16(linea->trimmed()) : std::nullopt;
        if (!cuenta) {
            falla(detalleLinea(linea ? i : i + 1, linea));
            return std::nullopt;
        }
        if (*cuenta != esperado) {
            falla(textos::texto(clave, {QString::number(*cuenta), QString::number(esperado), rutaRes}));
            return std::nullopt;
        }
        MatrizReal m(esperado, funciones);
        for (int k = 1; k <= esperado; ++k) {
            const auto fila = siguiente();
            if (!fila) {
                falla(detalleLinea(i + 1, std::nullopt));
                return std::nullopt;
            }
            QStringList campos;
            // A row of exactly 8 characters per function is cut by column, because touching fields
            // have no blank to split on: "-0.12345-1.23456" holds two values. Rows of other
            // lengths are split at blanks.
            if (fila->size() == 8 * funciones) {
                for (int a = 0; a < funciones; ++a) campos.append(fila->mid(8 * a, 8).trimmed());
            } else {
                campos = fila->split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            if (campos.size() != funciones) {
                falla(detalleLinea(i, fila));
                return std::nullopt;
            }
            for (int a = 1; a <= funciones; ++a) {
                const auto v = leeDoble(campos[a - 1]);
                if (!v) {
                    falla(detalleLinea(i, fila));
                    return std::nullopt;
                }
                m(k, a) = *v;
            }
        }
        return m;
    };
    // Alpha must come before beta, since both calls advance the same line index. The failing call
    // has already put its text in r.error.
    const auto alfa = espin(nAlfa, 332);
    if (!alfa) return r;
    const auto beta = espin(nBeta, 333);
    if (!beta) return r;
    if (nAlfa > 0) r.coef.alfa = alfa;
    if (nBeta > 0) r.coef.beta = beta;
    return r;
}

}  // namespace quorvex::opciones
