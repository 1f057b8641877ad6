// Routines every engine carries: text comparison and result-file layout.

#include "comun.h"

#include <algorithm>
#include <vector>

#include "runtime.h"
#include "textos_fallo.h"
#include "unidades.h"

namespace quorvex::motor {
namespace {

// Length without trailing blanks; a NUL counts as a blank.
std::size_t largo_sin_blancos(std::string_view texto) {
    std::size_t n = texto.size();
    while (n > 0 && (texto[n - 1] == ' ' || texto[n - 1] == '\0')) --n;
    return n;
}

// The fill line of CARACTER, kept from one call to the next.
std::string& linea_relleno() {
    // Starts as 80 blanks, and its length is the widest line CARACTER can write.
    static std::string linea(80, ' ');
    return linea;
}

}  // namespace

// ---- text comparison -------------------------------------------------------------------

bool COMPARACADENA(std::string& a, std::string& b) {
    CMAYMIN(a, 1);
    CMAYMIN(b, 1);
    const std::size_t largo = largo_sin_blancos(a);
    // Equal lengths are required before the characters are compared; this also keeps std::equal
    // inside `b`. "abc " and "ABC" both have length 3 and match.
    if (largo != largo_sin_blancos(b)) return false;
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(largo), b.begin());
}

void CMAYMIN(std::string& texto, std::int16_t modo) {
    // Any other mode leaves the text untouched, NULs included.
    if (modo != 0 && modo != 1) return;
    for (char& c : texto) {
        if (c == '\0') {
            c = ' ';
        } else if (modo == 1 && c >= 'a' && c <= 'z') {
            // 32 is the distance between the two cases in ASCII; accented letters fall outside the
            // tested ranges and stay as they are.
            c = static_cast<char>(c - 32);
        } else if (modo == 0 && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
}

// ---- result layout ---------------------------------------------------------------------

void CARACTER(int n, int unidad, int codigo) {
    std::string& linea = linea_relleno();
    // Must come before the fills below, which use n as an offset into the line.
    n = std::clamp(n, 0, static_cast<int>(linea.size()));
    static constexpr char kRelleno[] = {'-', '=', '*', '+', '.'};
    if (codigo >= 1 && codigo <= 5) {
        // Fills all 80 characters, not just n, so a later call that reuses the fill can be wider.
        std::fill(linea.begin(), linea.end(), kRelleno[codigo - 1]);
    } else if (codigo == 6) {
        // For n = 7 this gives three '<' and four '>'; what lies beyond n keeps its earlier fill.
        const int mitad = n / 2;
        std::fill(linea.begin(), linea.begin() + mitad, '<');
        std::fill(linea.begin() + mitad, linea.begin() + n, '>');
    }
    // Unit 0 only sets the fill. A code outside 1 to 6 writes the fill left by an earlier call.
    if (unidad != 0) escribir_lista(unidad, {std::string_view(linea).substr(0, static_cast<std::size_t>(n))});
}

void LINEA(int n, int unidad) {
    // A count of zero or less writes nothing.
    for (int i = 0; i < n; ++i) escribir_lista(unidad, {std::string_view("  ")});
}

void SEPARADOR(int n, int codigo, int nblancos, int unidad) {
    LINEA(nblancos, unidad);
    CARACTER(n, unidad, codigo);
    LINEA(nblancos, unidad);
}

std::string INTTOSTR(std::int32_t valor) {
    std::string texto = valor > 0 ? std::to_string(valor) : std::string();
    texto.resize(100, ' ');
    return texto;
}

// The cast picks the 32-bit overload; without it the function would call itself forever.
std::string INTTOSTR(std::int16_t valor) { return INTTOSTR(static_cast<std::int32_t>(valor)); }

void MATOUTL(std::int32_t /*ntt*/, std::int16_t n, std::span<const double> a, std::int16_t m, int unidad) {
    if (n <= 0) return;
    if (m <= 0) throw ErrorMotor(fallo::fuera_de_rango("MATOUTL m", m));
    // The last diagonal element has the highest packed index: n = 3 needs 6 values. Checking it
    // once covers the unchecked pos_par reads below.
    const std::size_t necesarios = static_cast<std::size_t>(INPQ_F(n, n));
    if (a.size() < necesarios) throw ErrorMotor(fallo::fuera_de_rango("MATOUTL n", n));
    // The row number ends in column 9 whatever its number of digits.
    static constexpr const char* kFilas[] = {"(8X,I1,2X,9F10.4)", "(7X,I2,2X,9F10.4)", "(6X,I3,2X,9F10.4)",
                                             "(5X,I4,2X,9F10.4)"};
    // Rounds up: n = 20 with m = 9 gives three blocks, the last holding columns 19 and 20. The
    // check on m above keeps the division from being by zero.
    const int bloques = n / m + (n % m != 0 ? 1 : 0);
    std::vector<Elemento> items;
    for (int b = 1; b <= bloques; ++b) {
        const std::int32_t primera = 1 + (b - 1) * m;
        const std::int32_t ultima = std::min<std::int32_t>(primera + m - 1, n);
        items.clear();
        for (std::int32_t j = primera; j <= ultima; ++j) items.emplace_back(j);
        escribir(unidad, "(/,12X,9(I7,3X),/)", items);
        for (std::int32_t i = 1; i <= n; ++i) {
            items.clear();
            items.emplace_back(i);
            // Both triangles are printed from the single stored one: (2,3) and (3,2) each read
            // a[4].
            for (std::int32_t j = primera; j <= ultima; ++j) items.emplace_back(a[pos_par(i, j)]);
            // Digits of the row number less one, the index into kFilas: row 12 gives 1, whose
            // format is 7 blanks and I2.
            const int cifras = i < 10 ? 0 : i < 100 ? 1 : i < 1000 ? 2 : 3;
            escribir(unidad, kFilas[cifras], items);
        }
    }
}

}  // namespace quorvex::motor
