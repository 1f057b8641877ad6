#include "curvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "metodos.h"

namespace quorvex {

namespace {

// The angular kinds evaluated: 6 and 7 name an angle, 8 to 11 give a curve of zeros.
constexpr int kUltimoTipoAngular = 11;

float entrada(const std::vector<float>& v, int k) {
    return k >= 0 && k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : 0.0f;
}

// r^p e^(-alfa r) in double precision; r^0 is 1, also at r = 0.
double slater(double r, double p, double alfa) { return std::pow(r, p) * std::exp(-alfa * r); }

float distribucion(float r, float radial) {
    const double rr = static_cast<double>(r) * static_cast<double>(radial);
    return static_cast<float>(rr * rr);
}

// Total radial distribution of a basis-set record: each orbital of either spin holds one
// electron; the coefficients already carry the basis functions' normalisation.
// Each basis function is evaluated once per point and shared by every orbital of both spins.
// The orbitals are summed side by side, function by function, so that each orbital's sum
// still runs over the functions in order, in the same precision as one term at a time.
float totalBase(const CurvaDibujo& c, float r) {
    const TerminoDibujo& t = c.termino[1];
    const int funciones = std::clamp<int>(c.nbase, 0, kMaxFuncionesDibujo);
    std::array<double, kMaxFuncionesDibujo + 1> base;
    for (int j = 1; j <= funciones; ++j) base[j] = slater(r, entrada(t.pot_r, j), entrada(t.alfa, j));
    float y = 0;
    const auto suma = [&](std::int16_t norb, const MatrizCoefDibujo& m) {
        const int orbitales = std::clamp<int>(norb, 0, m.filas());
        std::array<float, kMaxOrbitalesDibujo + 1> phi{};
        for (int j = 1; j <= std::min(funciones, m.funciones()); ++j) {
            const double b = base[j];
            const auto& fila = m[j];
            for (int i = 1; i <= orbitales; ++i) phi[i] = static_cast<float>(phi[i] + b * fila[i]);
        }
        for (int i = 1; i <= orbitales; ++i) y = static_cast<float>(y + static_cast<double>(distribucion(r, phi[i])));
    };
    suma(c.norb_alfa, c.coef_alfa);
    suma(c.norb_beta, c.coef_beta);
    return y;
}

// The value of point r by method and kind; none for an unknown method tag.
std::optional<float> valorRadial(const CurvaDibujo& c, float r) {
    const Metodo* metodo = metodoDeCodigo(c.metodo.texto());
    if (!metodo) return std::nullopt;
    const bool ind = metodo->dibujo == CuerpoDibujo::hidrogenoide;
    if (ind || metodo->dibujo == CuerpoDibujo::slater) {
        const auto radial = [&](int k) { return ind ? radialInd(c, k, r) : radialSto(c, k, r); };
        if (intercambio::es_distribucion_total(c.tipo)) {
            float y = 0;
            for (int k = 1; k <= kSubcapasDibujo; ++k) {
                const float n = c.ocupacion[k];
                if (!ind && n == 0.0f) continue;
                y = static_cast<float>(y + static_cast<double>(n) * distribucion(r, radial(k)));
            }
            return y;
        }
        if (c.tipo == intercambio::TipoDibujo::funcionRadial) return radial(c.subcapa);
        return distribucion(r, radial(c.subcapa));
    }
    return totalBase(c, r);
}

// ymax and ymin over the finite points: a point with no real value (a non-integer power
// of a negative R) is left out of the scale; with none finite both are 0.
template <typename Valores>
void extremos(const Valores& y, float& maximo, float& minimo) {
    bool primero = true;
    maximo = minimo = 0;
    for (int i = 1; i <= kPuntosCurva; ++i) {
        const float v = y[static_cast<std::size_t>(i)];
        if (!std::isfinite(v)) continue;
        if (primero) {
            maximo = minimo = v;
            primero = false;
        }
        if (maximo < v) maximo = v;
        if (minimo > v) minimo = v;
    }
}

struct Angular {
    double F;
    double G;
};

// Magnitude and sign function of an angular part at angle a; none for a title that
// names no part.
std::optional<Angular> angular(intercambio::TipoDibujo tipo, const QString& titulo, double a) {
    const auto es = [&](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            if (titulo == QLatin1String(n)) return true;
        return false;
    };
    const double s = std::sin(a);
    const double co = std::cos(a);
    if (tipo == intercambio::TipoDibujo::angularTheta) {
        if (es({"s"})) return Angular{1, 1};
        if (es({"px", "py"})) return Angular{std::pow(s, 3), s};
        if (es({"pz"})) return Angular{s * std::pow(co, 2), co};
        // d(x2-y2) has the theta dependence of dxy, sin^2(theta).
        if (es({"dxy", "dx2-y2"})) return Angular{std::pow(s, 5), 1};
        if (es({"dxz", "dyz"})) return Angular{std::pow(s, 3) * std::pow(co, 2), s * co};
        // d(z2) goes as 3 cos^2(theta) - 1, squared like the others and weighted by sin(theta).
        if (es({"dz2"})) {
            const double g = 3 * std::pow(co, 2) - 1;
            return Angular{std::pow(g, 2) * s, g};
        }
    } else if (tipo == intercambio::TipoDibujo::angularPhi) {
        const double doble = a + a;
        if (es({"s", "pz", "dz2"})) return Angular{1, 1};
        if (es({"px", "dxz"})) return Angular{std::pow(co, 2), co};
        if (es({"py", "dyz"})) return Angular{std::pow(s, 2), s};
        if (es({"dxy"})) return Angular{std::pow(std::sin(doble), 2), std::sin(doble)};
        // d(x2-y2) goes as cos(2 phi), dxy as sin(2 phi).
        if (es({"dx2-y2"})) return Angular{std::pow(std::cos(doble), 2), std::cos(doble)};
    }
    return std::nullopt;
}

}  // namespace

float radialInd(const CurvaDibujo& c, int k, float rf) {
    const double r = rf;
    const double c1 = entrada(c.termino[1].coef, k), c2 = entrada(c.termino[2].coef, k),
                 c3 = entrada(c.termino[3].coef, k), c4 = entrada(c.termino[4].coef, k),
                 c5 = entrada(c.termino[5].coef, k);
    const double polinomio = ((c3 * r * r + (c2 * r + c1)) + c4 * r * r * r) + c5 * r * r * r * r;
    return static_cast<float>(polinomio * std::exp(-static_cast<double>(entrada(c.termino[1].alfa, k)) * r));
}

float radialSto(const CurvaDibujo& c, int k, float r) {
    const TerminoDibujo& t = c.termino[1];
    return static_cast<float>(entrada(t.coef, k) * slater(r, entrada(t.pot_r, k), entrada(t.alfa, k)));
}

void CalcularCurva(CurvaDibujo& c, RangoAbscisas& rango) {
    if (c.angular() && intercambio::numero(c.tipo) <= kUltimoTipoAngular) return CalcularCurvaAngular(c, rango);
    if (!intercambio::es_radial(c.tipo)) return;
    const float h = static_cast<float>((static_cast<double>(rango.xmaximo) - rango.xminimo) / 199.0);
    if (!valorRadial(c, rango.xminimo)) return;
    float r = rango.xminimo;
    for (int i = 1; i <= kPuntosCurva; ++i) {
        c.Y[i] = *valorRadial(c, r);
        c.X[i] = r;
        r = r + h;
    }
    extremos(c.Y, c.ymax, c.ymin);
}

void CalcularCurvaAngular(CurvaDibujo& c, RangoAbscisas& rango) {
    using enum intercambio::TipoDibujo;
    const double paso = c.tipo == angularTheta ? 3.1415 / 199 : c.tipo == angularPhi ? 6.283 / 199 : 0.0;
    double a = 0;
    Angular fg{0, 0};
    for (int i = 1; i <= kPuntosCurva; ++i) {
        if (const auto v = angular(c.tipo, c.titulo, a)) fg = *v;
        c.S[i] = fg.G < 0 ? 1.0f : 0.0f;
        c.X[i] = static_cast<float>(std::cos(a) * fg.F);
        c.Y[i] = static_cast<float>(std::sin(a) * fg.F);
        a += paso;
    }
    extremos(c.X, rango.xmaximo, rango.xminimo);
    extremos(c.Y, c.ymax, c.ymin);
}

}  // namespace quorvex
