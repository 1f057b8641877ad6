/*
 * Converts numbers to text and back without the user's locale. Writing a double rounds it once to
 * 15 digits to learn its exponent, then picks the plain or exponent form. The readers pass through
 * sinMas and std::from_chars and accept a text only if all of it was used; the QStringView forms
 * narrow to ASCII first.
 */
#include "textos_numericos.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace quorvex {

namespace {

// Drops one "+" when a digit or "." follows, as from_chars refuses it.
std::string_view sinMas(std::string_view t) {
    // "+5" becomes "5", while "+-5" and a lone "+" keep their sign and are then refused by
    // from_chars.
    if (t.size() >= 2 && t[0] == '+' && (std::isdigit(static_cast<unsigned char>(t[1])) || t[1] == '.')) {
        t.remove_prefix(1);
    }
    return t;
}

template <typename Entero>
std::optional<Entero> leeEntero(std::string_view texto) {
    texto = sinMas(texto);
    Entero valor{};
    const char* fin = texto.data() + texto.size();
    const auto [ptr, ec] = std::from_chars(texto.data(), fin, valor);
    // A value too large for the type sets `ec` (40000 for 16 bits), and trailing characters leave
    // `ptr` short of the end ("12a").
    if (ec != std::errc{} || ptr != fin || texto.empty()) return std::nullopt;
    return valor;
}

// Only ASCII can be part of a number; anything else makes the text unreadable.
std::optional<std::string> ascii(QStringView texto) {
    std::string s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        // Without this test the cast below could turn another character into a digit: U+0131 would
        // become "1".
        if (c.unicode() > 0x7F) return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    return s;
}

}  // namespace

QString textoImpresion(long long valor) {
    return (valor < 0 ? QString() : QStringLiteral(" ")) + textoEntero(valor) + QLatin1Char(' ');
}

QString textoEntero(long long valor) {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return QString::fromLatin1(buf, r.ptr - buf);
}

std::optional<QString> textoDoble(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    if (valor == 0.0) return QStringLiteral("0");
    // Scientific with 15 significant digits fixes the rounded mantissa and its exponent;
    // the plain or exponent form is then chosen from that exponent, as %.15G does.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    std::string cientifico(buf, r.ptr);
    const auto posE = cientifico.find('e');
    // The exponent is read after rounding, so 999999999999999.9 counts as 1E+15 and not as a
    // number of 15 digits.
    const int exponente = std::stoi(cientifico.substr(posE + 1));

    std::string texto;
    if (exponente < -4 || exponente >= 15) {
        std::string mantisa = cientifico.substr(0, posE);
        if (mantisa.find('.') != std::string::npos) {
            while (mantisa.back() == '0') mantisa.pop_back();
            if (mantisa.back() == '.') mantisa.pop_back();
        }
        const int magnitud = std::abs(exponente);
        texto = mantisa + 'E' + (exponente < 0 ? '-' : '+') + (magnitud < 10 ? "0" : "") + std::to_string(magnitud);
    } else {
        // 14 - exponente decimals keep 15 significant digits: 123.5 has exponent 2, so 12
        // decimals, then trimmed to "123.5". At exponent 14 there is no point, and the zeros of
        // 100000000000000 must stay.
        r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 14 - exponente);
        texto.assign(buf, r.ptr);
        if (texto.find('.') != std::string::npos) {
            while (texto.back() == '0') texto.pop_back();
            if (texto.back() == '.') texto.pop_back();
        }
        if (texto == "-0") texto = "0";
    }
    return QString::fromLatin1(texto.data(), static_cast<qsizetype>(texto.size()));
}

std::optional<double> leeDoble(std::string_view texto) {
    texto = sinMas(texto);
    if (texto.empty()) return std::nullopt;
    // from_chars takes "nan" and "inf"; a number starts with a digit, a sign or a point.
    const char c = texto[0] == '-' && texto.size() > 1 ? texto[1] : texto[0];
    // The character after a minus sign is the one tested, so "-inf" is refused as "inf" is, and so
    // is a lone "-".
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    double valor = 0;
    const char* fin = texto.data() + texto.size();
    const auto [ptr, ec] = std::from_chars(texto.data(), fin, valor);
    if (ec != std::errc{} || ptr != fin || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

std::optional<double> leeDoble(QStringView texto) {
    const auto s = ascii(texto);
    return s ? leeDoble(std::string_view(*s)) : std::nullopt;
}

std::optional<std::int16_t> leeEntero16(std::string_view texto) { return leeEntero<std::int16_t>(texto); }

std::optional<std::int16_t> leeEntero16(QStringView texto) {
    const auto s = ascii(texto);
    return s ? leeEntero16(std::string_view(*s)) : std::nullopt;
}

}  // namespace quorvex
