#pragma once

#include <string>
#include <vector>

// The engine tests' one way to write "Dat". A builder gives the records in the order the
// workbench writes them; counts and flag lines come from the workbench's own record
// writers, so a test input is laid out exactly as the workbench lays it out. A test may
// still hand in, as text, a record the workbench would never write.
namespace quorvex::prueba {

// A count on a record of its own, as the workbench prints it (6 -> " 6 ", -1 -> "-1 ").
std::string registroEntero(int valor);

// A spin-orbital flag record from the flags of slots 1..27 (missing slots are 0).
std::string registroBanderas(const std::vector<int>& banderas);

// The file's bytes: each record followed by CR LF, or by `fin` for tests of other line ends.
std::string textoDat(const std::vector<std::string>& registros, const std::string& fin = "\r\n");

// Writes textoDat(registros) to "Dat" in the current folder.
void escribeDat(const std::vector<std::string>& registros);

}  // namespace quorvex::prueba
