#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "estado_workbench.h"

// The engine tests' one way to write "Dat". A builder describes the atom and the method
// settings in a workbench state and the workbench's own writer lays the file out, so the
// record order lives in one place. A test that needs a record the workbench would never
// write replaces that record of the real file, by number, with its own text.
namespace quorvex::prueba {

// The records a test writes itself in place of the workbench's: (record counted from 1, text).
using Reemplazos = std::vector<std::pair<std::size_t, std::string>>;

// Sets the atom fields every input starts with.
void ponAtomo(EstadoWorkbench& estado, const std::string& metodo, const std::string& unidades, int z, int carga,
              const std::string& tarea, const std::string& alcance);

// Sets the spin-orbital flags of slots 1..27 (missing slots are 0). The subshell counts
// become the element's ground state, so the excited flag the writer derives reads 0
// whatever the flags; a test wanting 1 writes record 5 itself.
void ponBanderas(EstadoWorkbench& estado, const std::vector<int>& alfa, const std::vector<int>& beta);

// A basis list from "pot_r  alfa  ang" texts, one function per text.
ListaBase listaBase(const std::vector<std::string>& funciones);

// The records the workbench writes for `estado`, without their line ends. The basis-set
// caption passed to the writer is its key's text in `mensajes` (key, text), "" when absent.
// A state the writer refuses throws std::runtime_error with the writer's text.
std::vector<std::string> registrosDat(EstadoWorkbench& estado,
                                      const std::vector<std::pair<int, std::string>>& mensajes = {});

// `registros` with record n (counted from 1) replaced by `texto`.
std::vector<std::string> reemplazaRegistro(std::vector<std::string> registros, std::size_t n, const std::string& texto);
// `registros` with every record of `reemplazos` replaced.
std::vector<std::string> reemplazaRegistros(std::vector<std::string> registros, const Reemplazos& reemplazos);
// `registros` without record n (counted from 1).
std::vector<std::string> quitaRegistro(std::vector<std::string> registros, std::size_t n);

// The value of a count record (" 6 ", "-1 "): one whole number between blanks; any
// other text throws std::invalid_argument.
int valorRegistroEntero(const std::string& registro);

// The numbers of a record of blank-separated numbers ("0  1.5  2"); a word that is not a
// number throws std::invalid_argument.
std::vector<double> valoresRegistro(const std::string& registro);

// Sets the print marks from a print-options record of one 0 or 1 per option, in the order
// of the marks after the "all" mark ("1  0  0  0  0  0  1"); any other text throws
// std::invalid_argument.
void marcaImpresion(EstadoWorkbench& estado, const std::string& registro);

// The file's bytes: each record followed by CR LF, or by `fin` for tests of other line ends.
std::string textoDat(const std::vector<std::string>& registros, const std::string& fin = "\r\n");

// Writes textoDat(registros) to "Dat" in the current folder.
void escribeDat(const std::vector<std::string>& registros);

}  // namespace quorvex::prueba
