#pragma once

// The one spelling of every file and name the workbench and the engines share.
// On a case-sensitive file system both sides must open the same name, so nothing
// else in the code spells these.
namespace quorvex::intercambio {

inline constexpr const char* kDat = "Dat";
inline constexpr const char* kRes = "Res";
inline constexpr const char* kDib = "Dib";
inline constexpr const char* kCof = "COF";
inline constexpr const char* kIdioma = "idioma.lng";
inline constexpr const char* kIdiomaTemporal = "idioma.tmp";
inline constexpr const char* kCarpetaDocumentos = "files";
// The record of the engine libraries' SHA-256 digests, which the build writes beside them,
// one line "<digest>  <file name>" per library, as sha256sum writes it.
inline constexpr const char* kRegistroHuellas = "motores.sha256";

inline constexpr const char* kTovin = "Tovin";
inline constexpr const char* kKavro = "Kavro";
inline constexpr const char* kMorvik = "Morvik";
inline constexpr const char* kZelvar = "Zelvar";
inline constexpr const char* kUHF = "UHF";

}  // namespace quorvex::intercambio
