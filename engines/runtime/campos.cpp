// One output field by its edit descriptor. Numbers are produced with std::to_chars, which
// rounds the binary value exactly (ties to even) and never looks at the locale.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime.h"
#include "textos_fallo.h"

namespace quorvex::motor {
namespace {

Campo asteriscos(int ancho) { return {std::string(static_cast<std::size_t>(ancho > 0 ? ancho : 0), '*'), false}; }

Campo justificado(const std::string& texto, int ancho) {
    if (static_cast<int>(texto.size()) > ancho) return asteriscos(ancho);
    return {std::string(static_cast<std::size_t>(ancho) - texto.size(), ' ') + texto, true};
}

// The text of |valor| with `decimales` decimals, e.g. "0.500"; the sign apart.
std::string fijo_sin_signo(double valor, int decimales) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed, decimales);
    return std::string(buffer, r.ptr);
}

// The shortest text of Fw.d for a finite value: sign, digits, point, decimals, the leading
// "0" of a value below one dropped when `sin_cero` asks for it.
std::string texto_F(double valor, int decimales, bool sin_cero) {
    std::string cuerpo = fijo_sin_signo(valor, decimales);
    if (decimales == 0) cuerpo += '.';
    if (sin_cero && decimales > 0 && cuerpo[0] == '0') cuerpo.erase(0, 1);
    return (valor < 0 ? "-" : "") + cuerpo;  // an exact zero, also -0.0, has no sign
}

// The readable width of a finite value in F?.d: the leading zero is kept only when there
// is room, so the narrowest text drops it.
int ancho_necesario_F(double valor, int decimales) { return static_cast<int>(texto_F(valor, decimales, true).size()); }

}  // namespace

Campo campoI(long long valor, int ancho, int minimo_digitos) {
    std::string digitos =
        std::to_string(valor < 0 ? -static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor));
    if (minimo_digitos > 0 && static_cast<int>(digitos.size()) < minimo_digitos)
        digitos.insert(0, static_cast<std::size_t>(minimo_digitos) - digitos.size(), '0');
    return justificado((valor < 0 ? "-" : "") + digitos, ancho);
}

Campo campoF(double valor, int ancho, int decimales) {
    if (!std::isfinite(valor)) return asteriscos(ancho);
    std::string texto = texto_F(valor, decimales, false);
    if (static_cast<int>(texto.size()) > ancho) texto = texto_F(valor, decimales, true);
    return justificado(texto, ancho);
}

Campo campoF(const RealF& valor, int ancho, int decimales) {
    if (!std::isfinite(valor.valor)) {
        if (valor.estricto)
            throw ErrorMotor(fallo::no_finito("F" + std::to_string(ancho) + "." + std::to_string(decimales),
                                              std::isnan(valor.valor) ? "NaN" : "Inf"));
        return asteriscos(ancho);
    }
    Campo campo = campoF(valor.valor, ancho, decimales);
    if (campo.cabe || !valor.ensanchar) return campo;
    const int necesario = ancho_necesario_F(valor.valor, decimales);
    if (valor.ancho_maximo > 0 && necesario > valor.ancho_maximo) return asteriscos(valor.ancho_maximo);
    return campoF(valor.valor, necesario, decimales);
}

double sin_cero_negativo(double valor, int decimales) {
    if (!(valor < 0) || !std::isfinite(valor)) return valor;
    const std::string cuerpo = fijo_sin_signo(valor, decimales);
    return cuerpo.find_first_not_of("0.") == std::string::npos ? 0.0 : valor;
}

Campo campoE(double valor, int ancho, int decimales, char letra, int escala) {
    if (!std::isfinite(valor)) return asteriscos(ancho);
    // Significant digits: d with no scale factor (0.ddd), d+1 with kP for k > 0 (k digits
    // before the point), d+k for k <= 0 (-k zeros after the point).
    const int significativas = escala > 0 ? decimales + 1 : decimales + escala;
    if (significativas <= 0 || (escala > 0 && escala > decimales + 1)) return asteriscos(ancho);
    std::string digitos;
    int exponente = 0;  // of the form 0.ddd x 10^exponente
    if (valor == 0) {
        digitos.assign(static_cast<std::size_t>(significativas), '0');
    } else {
        char buffer[64];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::scientific,
                                     significativas - 1);
        const std::string texto(buffer, r.ptr);  // d.ddde+xx
        const auto e = texto.find('e');
        for (std::size_t i = 0; i < e; ++i)
            if (texto[i] != '.') digitos += texto[i];
        exponente = std::atoi(texto.c_str() + e + 1) + 1;
    }
    std::string mantisa;
    if (escala > 0) {
        mantisa = digitos.substr(0, static_cast<std::size_t>(escala)) + "." +
                  digitos.substr(static_cast<std::size_t>(escala));
    } else {
        mantisa = "0." + std::string(static_cast<std::size_t>(-escala), '0') + digitos;
    }
    if (valor != 0) exponente -= escala;
    const int magnitud = std::abs(exponente);
    std::string exp;
    if (magnitud <= 99) {
        exp =
            std::string(1, letra) + (exponente < 0 ? "-" : "+") + (magnitud < 10 ? "0" : "") + std::to_string(magnitud);
    } else if (magnitud <= 999) {
        exp = (exponente < 0 ? "-" : "+") + std::to_string(magnitud);
    } else {
        return asteriscos(ancho);
    }
    const std::string signo = valor < 0 ? "-" : "";  // an exact zero, also -0.0, has no sign
    std::string texto = signo + mantisa + exp;
    if (static_cast<int>(texto.size()) > ancho && escala <= 0) texto = signo + mantisa.substr(1) + exp;
    return justificado(texto, ancho);
}

bool anade_campoF(std::string& linea, double valor, int ancho, int decimales) {
    if (!std::isfinite(valor) || ancho <= 0 || decimales < 0) return false;
    char buffer[400];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(valor), std::chars_format::fixed, decimales);
    if (r.ec != std::errc()) return false;
    const char* cuerpo = buffer;
    auto largo = static_cast<std::size_t>(r.ptr - buffer);
    if (decimales == 0) buffer[largo++] = '.';
    const std::size_t signo = valor < 0 ? 1 : 0;
    const auto ancho_campo = static_cast<std::size_t>(ancho);
    if (signo + largo > ancho_campo && decimales > 0 && cuerpo[0] == '0') {
        ++cuerpo;
        --largo;
    }
    if (signo + largo > ancho_campo) return false;
    linea.append(ancho_campo - signo - largo, ' ');
    if (signo != 0) linea += '-';
    linea.append(cuerpo, largo);
    return true;
}

bool anade_campoE(std::string& linea, double valor, int ancho, int decimales, char letra) {
    if (!std::isfinite(valor) || ancho <= 0 || decimales <= 0 || decimales > 60) return false;
    // 0.ddd followed by the exponent: digits from the scientific text d.ddde+xx.
    char cifras[64];
    int exponente = 0;
    if (valor == 0) {
        std::fill(cifras, cifras + decimales, '0');
    } else {
        char buffer[96];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::scientific,
                                     decimales - 1);
        if (r.ec != std::errc()) return false;
        const char* e = std::find(buffer, r.ptr, 'e');
        int n = 0;
        for (const char* c = buffer; c < e; ++c)
            if (*c != '.') cifras[n++] = *c;
        // The exponent's sign and digits end at r.ptr (no terminating NUL).
        int x = 0;
        for (const char* c = e + 2; c < r.ptr; ++c) x = 10 * x + (*c - '0');
        exponente = (e[1] == '-' ? -x : x) + 1;
    }
    const int magnitud = std::abs(exponente);
    if (magnitud > 999) return false;
    char texto[96];
    std::size_t n = 0;
    if (valor < 0) texto[n++] = '-';
    const std::size_t cero = n;
    texto[n++] = '0';
    texto[n++] = '.';
    std::copy(cifras, cifras + decimales, texto + n);
    n += static_cast<std::size_t>(decimales);
    if (magnitud <= 99) texto[n++] = letra;
    texto[n++] = exponente < 0 ? '-' : '+';
    if (magnitud > 99) texto[n++] = static_cast<char>('0' + magnitud / 100);
    texto[n++] = static_cast<char>('0' + magnitud / 10 % 10);
    texto[n++] = static_cast<char>('0' + magnitud % 10);
    const char* inicio = texto;
    const auto ancho_campo = static_cast<std::size_t>(ancho);
    if (n > ancho_campo) {
        // Without the mantissa's leading 0.
        std::copy_backward(texto, texto + cero, texto + cero + 1);
        ++inicio;
        --n;
    }
    if (n > ancho_campo) return false;
    linea.append(ancho_campo - n, ' ');
    linea.append(inicio, n);
    return true;
}

Campo campoA(std::string_view texto, int ancho) {
    if (ancho <= 0 || static_cast<int>(texto.size()) == ancho) return {std::string(texto), true};
    if (static_cast<int>(texto.size()) > ancho)
        return {std::string(texto.substr(0, static_cast<std::size_t>(ancho))), true};
    return {std::string(static_cast<std::size_t>(ancho) - texto.size(), ' ') + std::string(texto), true};
}

}  // namespace quorvex::motor
