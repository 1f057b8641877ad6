#pragma once

// The engines' language lookup in idioma.lng: a value by section and key, the running
// language, and the texts of messages by number.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::motor {

// The value of `clave` in the first section named `seccion` of the language file `archivo`,
// filled with blanks to 100 characters (a longer value whole); blanks when there is none. A
// record that begins with "[" opens a section, named by what lies between it and the last
// non-blank character of the record's first 100, and a record whose first 100 characters hold
// "=" gives the key before it the value after it, up to the record's last non-blank character,
// the first such record counting. Section names and keys are compared in capitals a-z, without trailing blanks.
// Within an engine call (see IdiomaPorLlamada) the file is read once, on the first lookup,
// and a section's records are gone through once, on its first lookup.
std::string LEERVALOR(std::string_view archivo, std::string_view seccion, std::string_view clave);
// Whether the language file holds a section named `seccion` (compared as LEERVALOR compares it).
bool existe_seccion(std::string_view archivo, std::string_view seccion);
// While one lives, LEERVALOR reads the language file once; the entry-point guard keeps one
// for the whole engine call.
class IdiomaPorLlamada {
public:
    IdiomaPorLlamada();
    ~IdiomaPorLlamada();
    IdiomaPorLlamada(const IdiomaPorLlamada&) = delete;
    IdiomaPorLlamada& operator=(const IdiomaPorLlamada&) = delete;
};

// The running language: the first 10 characters of the key "Idioma" of the section
// "Idioma" of idioma.lng. A file that names no language (an empty one among them), that
// has no section for the language it names, or whose section lacks a label of the opening
// lines every engine writes (keys 1200 and 1202 to 1208), is refused: every label of the
// run would be blank.
std::string leer_seccion_idioma();

// The text of message `clave` in section `seccion` of idioma.lng without its trailing
// blanks (empty for a missing key).
std::string texto_mensaje(std::string_view seccion, std::int32_t clave);
// The same, or `si_falta` when the section holds no text for the key: a language file made
// before the key existed still gives a readable note.
std::string texto_mensaje(std::string_view seccion, std::int32_t clave, std::string_view si_falta);

// Message `clave` of the running language for a note, or `si_falta` when there is none:
// unlike leer_seccion_idioma it never refuses the language file, so a note always comes out.
std::string texto_nota(std::int32_t clave, std::string_view si_falta);

}  // namespace quorvex::motor
