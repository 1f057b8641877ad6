#include "datos_dibujo.h"

#include <algorithm>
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

void MatrizCoefDibujo::redimensiona(int funciones, int filas) {
    m_funciones = std::max(funciones, 0);
    m_filas = std::max(filas, 0);
    m_valores.assign((static_cast<std::size_t>(m_funciones) + 1) * ancho(), 0.0f);
}

bool metodoDibujoConocido(QStringView metodo) { return metodoDeCodigo(metodo) != nullptr; }

bool esParteAngular(QStringView titulo) {
    for (const char* parte : kPartesAngulares)
        if (titulo == QLatin1String(parte)) return true;
    return false;
}

namespace {

// A failure of the reader: which item, what was expected, what was found.
struct ErrorLectura {
    QString texto;
};

// The items of the file by what they hold. A failure names its item in the running
// language; the name is looked up only then, as a body holds thousands of items.
enum class Nombre {
    titulo,
    metodo,
    tipo,
    subcapa,
    unidad,
    nbase,
    num_electrones,
    norb_alfa,
    norb_beta,
    coef,
    alfa,
    pot_r,
    ocupacion,
    coef_alfa,
    coef_beta
};

// An item and its indices: the subshell or basis function `k`, the term `t` of a
// hydrogen-like subshell, the orbital `i` of a coefficient.
struct Item {
    Nombre nombre;
    int k = 0;
    int t = 0;
    int i = 0;
};

// A text of the language file, or the item's name in the code when the file has none.
QString textoONombre(int clave, const char* interno, std::initializer_list<QString> argumentos = {}) {
    const QString t = textos::texto(clave, argumentos);
    return t.trimmed().isEmpty() ? QLatin1String(interno) : t;
}

// Key 289 lists "|"-separated the names of a subshell's or a function's values and the
// two spins: coefficient, exponent, power of r, occupation, alpha, beta.
QString deLista(int posicion, const char* interno) {
    const QStringList partes = textos::texto(289).split(QLatin1Char('|'));
    const QString t = posicion < partes.size() ? partes[posicion].trimmed() : QString();
    return t.isEmpty() ? QLatin1String(interno) : t;
}

QString nombreItem(const Item& item) {
    const auto porEspin = [](int clave, const char* interno, bool alfa) {
        return textoONombre(clave, interno, {alfa ? deLista(4, "alfa") : deLista(5, "beta")});
    };
    const auto conIndice = [&](int posicion, const char* interno) {
        const QString nombre = deLista(posicion, interno);
        if (item.t > 0) return textos::texto(339, {nombre, QString::number(item.k), QString::number(item.t)});
        return QStringLiteral("%1(%2)").arg(nombre).arg(item.k);
    };
    const auto coeficiente = [&](bool alfa) {
        return QStringLiteral("%1(%2, %3)")
            .arg(porEspin(288, alfa ? "coef_alfa" : "coef_beta", alfa))
            .arg(item.k)
            .arg(item.i);
    };
    switch (item.nombre) {
        case Nombre::titulo: return textoONombre(280, "titulo");
        case Nombre::metodo: return textoONombre(281, "metodo");
        case Nombre::tipo: return textoONombre(282, "tipo");
        case Nombre::subcapa: return textoONombre(283, "subcapa");
        case Nombre::unidad: return textoONombre(284, "unidad");
        case Nombre::nbase: return textoONombre(285, "nbase");
        case Nombre::num_electrones: return textoONombre(286, "num_electrones");
        case Nombre::norb_alfa: return porEspin(287, "norb_alfa", true);
        case Nombre::norb_beta: return porEspin(287, "norb_beta", false);
        case Nombre::coef: return conIndice(0, "coef");
        case Nombre::alfa: return conIndice(1, "alfa");
        case Nombre::pot_r: return conIndice(2, "pot_r");
        case Nombre::ocupacion: return conIndice(3, "ocupacion");
        case Nombre::coef_alfa: return coeficiente(true);
        case Nombre::coef_beta: return coeficiente(false);
    }
    return {};
}

// Items of the file, one after the other, whatever the lines: a comma or a line end
// separates them, blanks before an item are skipped, a number also ends at a blank, and
// a text is either quoted or runs to the next comma or line end.
class LectorItems {
public:
    explicit LectorItems(QByteArrayView datos) : m_d(datos) {}

    QString texto(const Item& item) {
        ++m_item;
        saltaBlancos();
        if (fin()) falla(item, textos::texto(334));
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

    double numero(const Item& item) {
        ++m_item;
        while (!fin() && (m_d[m_p] == ' ' || m_d[m_p] == '\t' || esFinLinea(m_d[m_p]))) ++m_p;
        if (fin()) falla(item, textos::texto(334));
        const qsizetype inicio = m_p;
        while (!fin() && m_d[m_p] != ',' && m_d[m_p] != ' ' && m_d[m_p] != '\t' && !esFinLinea(m_d[m_p])) ++m_p;
        const QByteArrayView crudo = m_d.sliced(inicio, m_p - inicio);
        saltaBlancos();
        consumeSeparador();
        const auto valor = leeDoble(std::string_view(crudo.data(), static_cast<std::size_t>(crudo.size())));
        if (!valor) falla(item, textos::texto(335, {extracto(decodificaWindows1252(crudo))}));
        return *valor;
    }

    float simple(const Item& item) {
        const double v = numero(item);
        const auto f = static_cast<float>(v);
        if (!std::isfinite(f)) falla(item, fueraDeRango(v));
        return f;
    }

    long entero(const Item& item, long minimo, long maximo) {
        const double v = std::nearbyint(numero(item));
        if (v < static_cast<double>(minimo) || v > static_cast<double>(maximo))
            falla(item, fueraDeRango(v, minimo, maximo));
        return static_cast<long>(v);
    }

    [[noreturn]] void falla(const Item& item, const QString& motivo) const { fallaEn(m_item, item, motivo); }
    // A failure of the item numbered `numero`, read before the current one.
    [[noreturn]] static void fallaEn(int numero, const Item& item, const QString& motivo) {
        throw ErrorLectura{textos::texto(336, {QString::number(numero), nombreItem(item), motivo})};
    }
    // Whether only blanks and line ends are left.
    bool alFinal() {
        while (!fin() && (m_d[m_p] == ' ' || m_d[m_p] == '\t' || esFinLinea(m_d[m_p]))) ++m_p;
        return fin();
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

// The length units a drawing may be given in: those the engines know, as their first four
// characters hold them with the blanks of " nm " taken off.
bool unidadConocida(const QString& unidad) {
    const QString codigo = unidad.left(4).trimmed();
    return codigo == QLatin1String("Bohr") || codigo == QLatin1String("Angs") || codigo == QLatin1String("nm");
}

void leeCabecera(LectorItems& l, CurvaDibujo& c) {
    c.titulo = l.texto({Nombre::titulo});
    c.metodo = l.texto({Nombre::metodo});
    const long tipo = l.entero({Nombre::tipo}, 0, 255);
    c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
    // A number that names no kind would open a window with nothing in it.
    if (!intercambio::es_radial(c.tipo) && c.tipo != intercambio::TipoDibujo::angularTheta &&
        c.tipo != intercambio::TipoDibujo::angularPhi)
        l.fallaEn(3, {Nombre::tipo}, textos::texto(420, {QString::number(tipo)}));
    c.subcapa = static_cast<std::uint8_t>(l.entero({Nombre::subcapa}, 0, 255));
    const QString unidad = l.texto({Nombre::unidad});
    if (!unidadConocida(unidad)) l.fallaEn(5, {Nombre::unidad}, textos::texto(422, {extracto(unidad)}));
    c.unidad = unidad;
    // An angular drawing draws the part its title names; any other title (a radial
    // drawing's scope, when its kind was changed) would draw nothing.
    if (c.angular() && !esParteAngular(c.titulo))
        l.fallaEn(3, {Nombre::tipo}, textos::texto(410, {QString::number(tipo), extracto(c.titulo)}));
}

// The basis functions and the orbital coefficients of the basis-set methods.
void leeCuerpoBase(LectorItems& l, CurvaDibujo& c, bool conElectrones) {
    c.nbase = static_cast<std::int16_t>(l.entero({Nombre::nbase}, 1, kMaxFuncionesDibujo));
    TerminoDibujo& t = c.termino[1];
    t.redimensiona(c.nbase);
    for (int j = 1; j <= c.nbase; ++j) {
        t.coef[j] = l.simple({Nombre::coef, j});
        t.alfa[j] = l.simple({Nombre::alfa, j});
        t.pot_r[j] = l.simple({Nombre::pot_r, j});
    }
    if (conElectrones) c.num_electrones = static_cast<std::int16_t>(l.entero({Nombre::num_electrones}, -32768, 32767));
    const auto leeOrbitales = [&](Nombre cuenta, Nombre matriz, std::int16_t& norb, MatrizCoefDibujo& m) {
        norb = static_cast<std::int16_t>(l.entero({cuenta}, 0, kMaxOrbitalesDibujo));
        m.redimensiona(c.nbase, norb);
        for (int i = 1; i <= norb; ++i)
            for (int j = 1; j <= c.nbase; ++j) m[j][i] = l.simple({matriz, j, 0, i});
    };
    leeOrbitales(Nombre::norb_alfa, Nombre::coef_alfa, c.norb_alfa, c.coef_alfa);
    leeOrbitales(Nombre::norb_beta, Nombre::coef_beta, c.norb_beta, c.coef_beta);
}

void leeCuerpo(LectorItems& l, CurvaDibujo& c) {
    const Metodo* metodo = metodoDeCodigo(c.metodo.texto());
    if (!metodo) return;
    // An angular drawing is drawn from its title alone and is saved as its header; a
    // drawing saved before that carries its method's body, which is read as it stands.
    const bool soloCabecera = c.angular() && l.alFinal();
    if (metodo->dibujo == CuerpoDibujo::hidrogenoide || metodo->dibujo == CuerpoDibujo::slater) {
        const bool ind = metodo->dibujo == CuerpoDibujo::hidrogenoide;
        const int terminos = ind ? 5 : 1;
        for (int t = 1; t <= terminos; ++t) c.termino[t].redimensiona(kSubcapasDibujo);
        // A single-subshell drawing must name a subshell the body has.
        if (intercambio::lleva_subcapa(c.tipo) && (c.subcapa < 1 || c.subcapa > kSubcapasDibujo))
            throw ErrorLectura{textos::texto(340, {QString::number(c.subcapa)})};
        if (soloCabecera) return;
        for (int k = 1; k <= kSubcapasDibujo; ++k) {
            if (ind) {
                for (int t = 1; t <= 5; ++t) c.termino[t].coef[k] = l.simple({Nombre::coef, k, t});
                for (int t = 1; t <= 5; ++t) c.termino[t].alfa[k] = l.simple({Nombre::alfa, k, t});
                for (int t = 1; t <= 5; ++t) c.termino[t].pot_r[k] = l.simple({Nombre::pot_r, k, t});
            } else {
                c.termino[1].coef[k] = l.simple({Nombre::coef, k});
                c.termino[1].alfa[k] = l.simple({Nombre::alfa, k});
                c.termino[1].pot_r[k] = l.simple({Nombre::pot_r, k});
            }
            c.ocupacion[k] = l.simple({Nombre::ocupacion, k});
        }
    } else if (!soloCabecera) {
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
        c.titulo = l.texto({Nombre::titulo});
        c.metodo = l.texto({Nombre::metodo});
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
    w.linea(QString::number(intercambio::numero(c.tipo)));
    w.linea(QString::number(c.subcapa));
    w.linea(entreComillas(c.unidad.texto()));

    const Metodo* metodo = metodoDeCodigo(c.metodo.texto());
    // An angular drawing is drawn from its header alone, and the reader takes no body after it.
    if (!metodo || c.angular()) return w.bytes();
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
                for (int j = 1; j <= c.nbase; ++j)
                    w.linea(textoSimple(j <= m.funciones() && i <= m.filas() ? m[j][i] : 0.0f));
        };
        orbitales(c.norb_alfa, c.coef_alfa);
        orbitales(c.norb_beta, c.coef_beta);
    }
    return w.bytes();
}

}  // namespace quorvex
