#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>
#include <QStringView>

// The number texts of the engine input file and the documents. None depends on the
// user's locale: they format with std::to_chars and parse with std::from_chars.
namespace quorvex {

// A number item on a line of its own: a blank or a minus sign, the digits, one blank
// (6 -> " 6 ", -1 -> "-1 ").
QString textoImpresion(long long valor);

// The digits with a leading minus sign when negative, no blanks.
QString textoEntero(long long valor);

// At most 15 significant digits, "." as separator, no trailing zeros or point, and the
// exponent form (E, sign, at least two digits) when the decimal exponent is below -4 or
// at least 15. -0 is written "0". Non-finite values have no text.
std::optional<QString> textoDoble(double valor);

// Whole-text parsers: one leading "+" is allowed before a digit or ".", nothing may be
// left over, and non-finite or out-of-range values are refused.
std::optional<double> leeDoble(std::string_view texto);
std::optional<double> leeDoble(QStringView texto);
std::optional<std::int16_t> leeEntero16(std::string_view texto);
std::optional<std::int16_t> leeEntero16(QStringView texto);

}  // namespace quorvex
