#include "datos_dibujo.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "archivo_texto.h"
#include "metodos.h"
#include "textos_idioma.h"
#include "textos_numericos.h"
#include "windows1252.h"

namespace quorvex {

void TerminoDibujo::redimensiona(int n) {
    const auto tam = static_cast<std::size_t>(n) + 1;
    coef.assign(tam, 0.0f);
    alfa.assign(tam, 0.0f);
    pot_r.assign(tam, 0.0f);
}

bool metodoDibujoConocido(QStringView metodo) { return metodoDeCodigo(metodo) != nullptr; }

namespace {

// A failure of the reader: which item, what was expected, what was found.
struct ErrorLectura {
    QString texto;
};

// Items of the file, one after the other, whatever the lines: a comma or a line end
// separates them, blanks before an item are skipped, a number also ends at a blank, and
// a text is either quoted or runs to the next comma or line end.
class LectorItems {
public:
    explicit LectorItems(QByteArrayView datos) : m_d(datos) {}

    QString texto(const QString& nombre) {
        ++m_item;
        saltaBlancos();
        if (fin()) falla(nombre, textos::texto(334));
        QByteArrayView crudo;
        if (m_d[m_p] == '"') {
            const qsizetype inicio = ++m_p;
            while (!fin() && m_d[m_p] != '"') ++m_p;
            crudo = m_d.sliced(inicio, m_p - inicio);
            if (!fin()) ++m_p;
            saltaHastaSeparador();
        } else {
            const qsizetype inicio = m_p;
            while (!fin() && m_d[m_p] != ',' && !esFinLinea(m_d[m_p])) ++m_p;
            crudo = m_d.sliced(inicio, m_p - inicio);
            while (!crudo.isEmpty() && (crudo.back() == ' ' || crudo.back() == '\t')) crudo.chop(1);
            consumeSeparador();
        }
        return decodificaWindows1252(crudo);
    }

    double numero(const QString& nombre) {
        ++m_item;
        while (!fin() && (m_d[m_p] == ' ' || m_d[m_p] == '\t' || esFinLinea(m_d[m_p]))) ++m_p;
        if (fin()) falla(nombre, textos::texto(334));
        const qsizetype inicio = m_p;
        while (!fin() && m_d[m_p] != ',' && m_d[m_p] != ' ' && m_d[m_p] != '\t' && !esFinLinea(m_d[m_p])) ++m_p;
        const QByteArrayView crudo = m_d.sliced(inicio, m_p - inicio);
        saltaBlancos();
        consumeSeparador();
        const auto valor = leeDoble(std::string_view(crudo.data(), static_cast<std::size_t>(crudo.size())));
        if (!valor) falla(nombre, textos::texto(335, {extracto(decodificaWindows1252(crudo))}));
        return *valor;
    }

    float simple(const QString& nombre) {
        const double v = numero(nombre);
        const auto f = static_cast<float>(v);
        if (!std::isfinite(f)) falla(nombre, fueraDeRango(v));
        return f;
    }

    long entero(const QString& nombre, long minimo, long maximo) {
        const double v = std::nearbyint(numero(nombre));
        if (v < static_cast<double>(minimo) || v > static_cast<double>(maximo))
            falla(nombre, fueraDeRango(v, minimo, maximo));
        return static_cast<long>(v);
    }

    [[noreturn]] void falla(const QString& nombre, const QString& motivo) const {
        throw ErrorLectura{textos::texto(336, {QString::number(m_item), nombre, motivo})};
    }

private:
    static bool esFinLinea(char c) { return c == '\r' || c == '\n'; }
    bool fin() const { return m_p >= m_d.size(); }
    void saltaBlancos() {
        while (!fin() && (m_d[m_p] == ' ' || m_d[m_p] == '\t')) ++m_p;
    }
    void consumeSeparador() {
        if (fin()) return;
        if (m_d[m_p] == ',') {
            ++m_p;
        } else if (m_d[m_p] == '\r') {
            ++m_p;
            if (!fin() && m_d[m_p] == '\n') ++m_p;
        } else if (m_d[m_p] == '\n') {
            ++m_p;
        }
    }
    void saltaHastaSeparador() {
        while (!fin() && m_d[m_p] != ',' && !esFinLinea(m_d[m_p])) ++m_p;
        consumeSeparador();
    }
    static QString fueraDeRango(double v) { return textos::texto(337, {QString::number(v)}); }
    static QString fueraDeRango(double v, long minimo, long maximo) {
        return textos::texto(338, {QString::number(v), QString::number(minimo), QString::number(maximo)});
    }

    QByteArrayView m_d;
    qsizetype m_p = 0;
    int m_item = 0;
};

QString indice(const char* campo, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(campo)).arg(k); }

QString indiceTermino(const char* campo, int t, int k) {
    return textos::texto(339, {QLatin1String(campo), QString::number(k), QString::number(t)});
}

void leeCabecera(LectorItems& l, CurvaDibujo& c) {
    c.titulo = l.texto(QStringLiteral("titulo"));
    c.metodo = l.texto(QStringLiteral("metodo"));
    c.tipo = static_cast<std::uint8_t>(l.entero(QStringLiteral("tipo"), 0, 255));
    c.subcapa = static_cast<std::uint8_t>(l.entero(QStringLiteral("subcapa"), 0, 255));
    c.unidad = l.texto(QStringLiteral("unidad"));
}

// The basis functions and the orbital coefficients of the basis-set methods.
void leeCuerpoBase(LectorItems& l, CurvaDibujo& c, bool conElectrones) {
    c.nbase = static_cast<std::int16_t>(l.entero(QStringLiteral("nbase"), 1, kMaxFuncionesDibujo));
    TerminoDibujo& t = c.termino[1];
    t.redimensiona(c.nbase);
    for (int j = 1; j <= c.nbase; ++j) {
        t.coef[j] = l.simple(indice("coef", j));
        t.alfa[j] = l.simple(indice("alfa", j));
        t.pot_r[j] = l.simple(indice("pot_r", j));
    }
    if (conElectrones)
        c.num_electrones = static_cast<std::int16_t>(l.entero(QStringLiteral("num_electrones"), -32768, 32767));
    const auto leeOrbitales = [&](const char* cuenta, const char* matriz, std::int16_t& norb, MatrizCoefDibujo& m) {
        norb = static_cast<std::int16_t>(l.entero(QLatin1String(cuenta), 0, kMaxOrbitalesDibujo));
        for (int i = 1; i <= norb; ++i)
            for (int j = 1; j <= c.nbase; ++j)
                m[j][i] = l.simple(QStringLiteral("%1(%2, %3)").arg(QLatin1String(matriz)).arg(j).arg(i));
    };
    leeOrbitales("norb_alfa", "coef_alfa", c.norb_alfa, c.coef_alfa);
    leeOrbitales("norb_beta", "coef_beta", c.norb_beta, c.coef_beta);
}

void leeCuerpo(LectorItems& l, CurvaDibujo& c) {
    const Metodo* metodo = metodoDeCodigo(c.metodo.texto());
    if (!metodo) return;
    const bool radial = c.tipo < 6;
    if (metodo->dibujo == CuerpoDibujo::hidrogenoide || metodo->dibujo == CuerpoDibujo::slater) {
        const bool ind = metodo->dibujo == CuerpoDibujo::hidrogenoide;
        const int terminos = ind ? 5 : 1;
        for (int t = 1; t <= terminos; ++t) c.termino[t].redimensiona(kSubcapasDibujo);
        // A single-subshell drawing must name a subshell the body has.
        if (radial && c.tipo >= 2 && c.tipo <= 4 && (c.subcapa < 1 || c.subcapa > kSubcapasDibujo))
            throw ErrorLectura{textos::texto(340, {QString::number(c.subcapa)})};
        if (!radial) return;
        for (int k = 1; k <= kSubcapasDibujo; ++k) {
            if (ind) {
                for (int t = 1; t <= 5; ++t) c.termino[t].coef[k] = l.simple(indiceTermino("coef", t, k));
                for (int t = 1; t <= 5; ++t) c.termino[t].alfa[k] = l.simple(indiceTermino("alfa", t, k));
                for (int t = 1; t <= 5; ++t) c.termino[t].pot_r[k] = l.simple(indiceTermino("pot_r", t, k));
            } else {
                c.termino[1].coef[k] = l.simple(indice("coef", k));
                c.termino[1].alfa[k] = l.simple(indice("alfa", k));
                c.termino[1].pot_r[k] = l.simple(indice("pot_r", k));
            }
            c.ocupacion[k] = l.simple(indice("ocupacion", k));
        }
    } else {
        leeCuerpoBase(l, c, metodo->dibujo == CuerpoDibujo::baseConElectrones);
    }
}

}  // namespace

std::optional<QString> leeDatosDib(QByteArrayView bytes, CurvaDibujo& curva) {
    CurvaDibujo leida = curva;
    LectorItems l(bytes);
    try {
        leeCabecera(l, leida);
        leeCuerpo(l, leida);
    } catch (const ErrorLectura& e) {
        return e.texto;
    }
    curva = std::move(leida);
    return std::nullopt;
}

std::optional<CabeceraDib> leeCabeceraDib(QByteArrayView bytes) {
    LectorItems l(bytes);
    try {
        CabeceraDib c;
        c.titulo = l.texto(QStringLiteral("titulo"));
        c.metodo = l.texto(QStringLiteral("metodo"));
        return c;
    } catch (const ErrorLectura&) {
        return std::nullopt;
    }
}

QString textoSimple(float valor) {
    if (valor == 0.0f || !std::isfinite(valor)) return QStringLiteral("0");
    // The shortest digits that read back as this float, then placed by their exponent.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const auto e = sci.find('e');
    std::string mantisa = sci.substr(0, e);
    const int exponente = std::stoi(sci.substr(e + 1));
    const bool negativo = mantisa.front() == '-';
    if (negativo) mantisa.erase(0, 1);
    std::string digitos;
    for (char ch : mantisa)
        if (ch != '.') digitos.push_back(ch);
    std::string t;
    if (exponente < -4 || exponente >= 7) {
        t = digitos.substr(0, 1);
        if (digitos.size() > 1) t += '.' + digitos.substr(1);
        const int a = std::abs(exponente);
        t += std::string(exponente < 0 ? "E-" : "E+") + (a < 10 ? "0" : "") + std::to_string(a);
    } else if (exponente < 0) {
        t = "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + digitos;
    } else {
        const auto enteros = static_cast<std::size_t>(exponente) + 1;
        if (digitos.size() <= enteros) {
            t = digitos + std::string(enteros - digitos.size(), '0');
        } else {
            t = digitos.substr(0, enteros) + '.' + digitos.substr(enteros);
        }
    }
    return QString::fromStdString((negativo ? "-" : "") + t);
}

QByteArray escribeDatosDib(const CurvaDibujo& c) {
    EscritorLineas w;
    const auto entreComillas = [](QString t) {
        // A quote inside the text would end the item early when read back.
        t.replace(QLatin1Char('"'), QLatin1Char('\''));
        return QLatin1Char('"') + t + QLatin1Char('"');
    };
    const auto lista = [](std::initializer_list<float> valores) {
        QStringList partes;
        for (float v : valores) partes.append(textoSimple(v));
        return partes.join(QLatin1Char(','));
    };
    w.linea(entreComillas(c.titulo));
    w.linea(entreComillas(c.metodo.texto()));
    w.linea(QString::number(c.tipo));
    w.linea(QString::number(c.subcapa));
    w.linea(entreComillas(c.unidad.texto()));

    const Metodo* metodo = metodoDeCodigo(c.metodo.texto());
    if (!metodo) return w.bytes();
    const auto valor = [](const std::vector<float>& v, int k) {
        return k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : 0.0f;
    };
    if (metodo->dibujo == CuerpoDibujo::hidrogenoide) {
        for (int k = 1; k <= kSubcapasDibujo; ++k) {
            for (auto campo : {&TerminoDibujo::coef, &TerminoDibujo::alfa, &TerminoDibujo::pot_r}) {
                QStringList partes;
                for (int t = 1; t <= 5; ++t) partes.append(textoSimple(valor(c.termino[t].*campo, k)));
                w.linea(partes.join(QLatin1Char(',')));
            }
            w.linea(textoSimple(c.ocupacion[k]));
        }
    } else if (metodo->dibujo == CuerpoDibujo::slater) {
        const TerminoDibujo& t = c.termino[1];
        for (int k = 1; k <= kSubcapasDibujo; ++k) {
            w.linea(textoSimple(valor(t.coef, k)));
            w.linea(textoSimple(valor(t.alfa, k)));
            w.linea(textoSimple(valor(t.pot_r, k)));
            w.linea(textoSimple(c.ocupacion[k]));
        }
    } else {
        const bool uhf = metodo->dibujo == CuerpoDibujo::baseConElectrones;
        const TerminoDibujo& t = c.termino[1];
        w.linea(QString::number(c.nbase));
        for (int j = 1; j <= c.nbase; ++j) {
            if (uhf) {
                w.linea(lista({valor(t.coef, j), valor(t.alfa, j), valor(t.pot_r, j)}));
            } else {
                w.linea(textoSimple(valor(t.coef, j)));
                w.linea(textoSimple(valor(t.alfa, j)));
                w.linea(textoSimple(valor(t.pot_r, j)));
            }
        }
        if (uhf) w.linea(QString::number(c.num_electrones));
        const auto orbitales = [&](std::int16_t norb, const MatrizCoefDibujo& m) {
            w.linea(QString::number(norb));
            for (int i = 1; i <= norb; ++i)
                for (int j = 1; j <= c.nbase; ++j) w.linea(textoSimple(m[j][i]));
        };
        orbitales(c.norb_alfa, c.coef_alfa);
        orbitales(c.norb_beta, c.coef_beta);
    }
    return w.bytes();
}

}  // namespace quorvex
