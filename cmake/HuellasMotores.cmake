# Writes the SHA-256 digest of each engine library, one line "<digest>  <file name>" per
# library (the layout sha256sum -c reads), into the file SALIDA of the program folder.
# BIBLIOTECAS holds the libraries' paths separated by "|". The file is written under
# another name and renamed into place, so a reader never sees half of it.
string(REPLACE "|" ";" bibliotecas "${BIBLIOTECAS}")
set(texto "")
foreach(biblioteca IN LISTS bibliotecas)
  file(SHA256 "${biblioteca}" huella)
  get_filename_component(nombre "${biblioteca}" NAME)
  string(APPEND texto "${huella}  ${nombre}\n")
endforeach()
file(WRITE "${SALIDA}.nuevo" "${texto}")
file(RENAME "${SALIDA}.nuevo" "${SALIDA}")
