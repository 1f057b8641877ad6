/*
 * Converts the text of a number to a value and returns false unless the whole text is a number.
 * Both readers check the shape with digitos before std::from_chars converts, and lee_real reads
 * its exponent through lee_entero. Blanks are not skipped, so callers must remove them first.
 */
#include "lectura_numeros.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace quorvex::motor::detalle {
namespace {

bool es_digito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t digitos(std::string_view t, std::size_t i) {
    while (i < t.size() && es_digito(t[i])) ++i;
    return i;
}

}  // namespace

bool lee_entero(std::string_view texto, long long& valor) {
    std::size_t i = 0;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
    // Refuses an empty text and a lone sign, which also guarantees that texto[0] exists below.
    if (i == texto.size() || digitos(texto, i) != texto.size()) return false;
    // from_chars takes no leading '+'.
    const char* inicio = texto.data() + (texto[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(inicio, texto.data() + texto.size(), valor);
    // Digits beyond the range of long long fail here.
    return r.ec == std::errc() && r.ptr == texto.data() + texto.size();
}

bool lee_real(std::string_view texto, int implicitos, double& valor) {
    // Check the form, then hand a normalised copy ("-1.5e+00") to from_chars, which would
    // also take "inf", "nan" and hexadecimal forms.
    std::size_t i = 0;
    std::string normal;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-') normal += '-';
        ++i;
    }
    const std::size_t entera = digitos(texto, i);
    std::size_t n_digitos = entera - i;
    normal.append(texto.substr(i, entera - i));
    i = entera;
    bool punto = false;
    if (i < texto.size() && texto[i] == '.') {
        punto = true;
        const std::size_t fraccion = digitos(texto, i + 1);
        n_digitos += fraccion - i - 1;
        normal.append(texto.substr(i, fraccion - i));
        i = fraccion;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." does not.
    if (n_digitos == 0) return false;
    long long exponente = 0;
    if (i < texto.size()) {
        const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[i])));
        if (e != 'E' && e != 'D') return false;
        if (!lee_entero(texto.substr(i + 1), exponente)) return false;
    }
    // With implicitos at 2, "1234" becomes 1234e-2, that is 12.34. A written exponent is combined
    // with it, so "12E1" becomes 12e-1.
    if (!punto) exponente -= implicitos;
    normal += 'e' + std::to_string(exponente);
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
    if (r.ec == std::errc::result_out_of_range) return false;
    return r.ec == std::errc() && r.ptr == normal.data() + normal.size() && std::isfinite(valor);
}

}  // namespace quorvex::motor::detalle
