#pragma once

// The texts of every engine failure, kept together: fixed Spanish ASCII texts (never
// language-file lookups, since the language file may be what is missing). The entry-point
// guard writes them into "Res" after " *** ".

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex::motor::fallo {

inline std::string registro(std::string_view archivo, long registro) {
    return std::string(archivo) + ", registro " + std::to_string(registro);
}

// "Dat, registro 3 (I3): valor '1a ' no valido"
inline std::string valor_no_valido(std::string_view archivo, long reg, std::string_view descriptor,
                                   std::string_view valor) {
    return registro(archivo, reg) + " (" + std::string(descriptor) + "): valor '" + std::string(valor) + "' no valido";
}

inline std::string fin_de_archivo(std::string_view archivo, long reg) {
    return registro(archivo, reg) + ": fin de archivo";
}

inline std::string no_existe(std::string_view archivo) { return std::string(archivo) + ": el archivo no existe"; }

inline std::string no_se_puede_abrir(std::string_view archivo) { return std::string(archivo) + ": no se puede abrir"; }

inline std::string no_es_regular(std::string_view archivo) {
    return std::string(archivo) + ": no es un archivo regular";
}

inline std::string demasiado_grande(std::string_view archivo, std::size_t maximo) {
    return std::string(archivo) + ": el archivo pasa de " + std::to_string(maximo) + " bytes";
}

inline std::string error_de_escritura(std::string_view archivo) {
    return std::string(archivo) + ": error de escritura";
}

inline std::string unidad_cerrada(int unidad) { return "unidad " + std::to_string(unidad) + ": no esta abierta"; }

inline std::string unidad_de_lectura(std::string_view archivo) {
    return std::string(archivo) + ": abierto solo para lectura";
}

inline std::string unidad_de_escritura(std::string_view archivo) {
    return std::string(archivo) + ": abierto solo para escritura";
}

inline std::string formato_no_valido(std::string_view formato) {
    return "formato '" + std::string(formato) + "' no valido";
}

inline std::string formato_sin_datos(std::string_view formato) {
    return "formato '" + std::string(formato) + "' sin descriptor para los datos";
}

// A value that is not a finite number where only a readable number may be written.
inline std::string no_finito(std::string_view descriptor, std::string_view valor) {
    return std::string(descriptor) + ": valor '" + std::string(valor) + "' no es un numero finito";
}
inline std::string no_finito(std::string_view archivo, long reg, std::string_view descriptor, std::string_view valor) {
    return registro(archivo, reg) + " (" + std::string(descriptor) + "): valor '" + std::string(valor) +
           "' no es un numero finito";
}

inline std::string elemento_no_corresponde(std::string_view archivo, long reg, std::string_view descriptor) {
    return registro(archivo, reg) + " (" + std::string(descriptor) + "): el dato no corresponde al descriptor";
}

// A count or index outside the range the calculation admits.
inline std::string fuera_de_rango(std::string_view nombre, long long valor) {
    return std::string(nombre) + ": valor " + std::to_string(valor) + " fuera de rango";
}

inline constexpr std::string_view kSinMemoria = "NO HAY MEMORIA SUFICIENTE";
inline constexpr std::string_view kErrorDesconocido = "error interno del motor";

}  // namespace quorvex::motor::fallo
