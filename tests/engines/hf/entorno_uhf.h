#pragma once

// Test set-up of the Hartree-Fock engine over the engine tests' kit: its folder with this
// engine's language file, and "Dat" written as the workbench writes it.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dat_prueba.h"
#include "motor_prueba.h"
#include "opciones_prueba.h"

namespace quorvex::motor::uhf::prueba {

using ::quorvex::prueba::escribe;
using ::quorvex::prueba::lee;

// Lines of a text with CR LF ends (the last line ends too).
inline std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = texto.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        r.push_back(texto.substr(inicio, fin - inicio));
    if (inicio < texto.size()) r.push_back(texto.substr(inicio) + "<sin fin de linea>");
    return r;
}

// The language file of the tests: key k has the text "T" followed by k.
inline std::string idioma_de_prueba() {
    std::vector<int> claves = ::quorvex::prueba::claves(1000, 1053);
    claves.push_back(1110);
    for (const int k : ::quorvex::prueba::claves(1200, 1292)) claves.push_back(k);
    return ::quorvex::prueba::idioma_de_prueba("Prueba", claves, [](int k) { return "T" + std::to_string(k); });
}

// A fresh temporary folder made the current directory, holding the test language file.
class CarpetaTemporal : public ::quorvex::prueba::CarpetaActual {
public:
    CarpetaTemporal() : CarpetaActual("uhf") { escribe("idioma.lng", idioma_de_prueba()); }
};

// Slot flags: the 27 flags with the given slots (1..27) set.
inline std::vector<int> ranuras(std::initializer_list<int> ocupados) {
    std::vector<int> f(27, 0);
    for (int k : ocupados) f[k - 1] = 1;
    return f;
}

// The input of one run, written by the workbench's own writer.
struct EntradaUHF {
    std::string unidades = "Bohr";
    int z = 1;
    std::string neta = " 0 ";  // the charge record as the workbench prints it
    std::string tarea = "CALCULAR ENERGIA";
    std::string alcance = "ATOMO COMPLETO";
    std::vector<int> alfa = ranuras({1});
    std::vector<int> beta = ranuras({});
    int tipo_base = 4;
    bool predefinida = false;                     // the list counts as the predefined set of `tipo_base`
    std::vector<std::string> base = {"0  1  0"};  // "pot_r  alfa  ang" per function
    std::string ajustes = "100  1E-07  0  0";     // iterations, convergence, damping factor, damping start
    std::string opciones = ::quorvex::prueba::linea_opciones();
    bool resultados_totales = false;           // the result menu's "all results" mark
    ::quorvex::prueba::Reemplazos reemplazos;  // records the test writes itself

    std::vector<std::string> registros() const {
        namespace dat = ::quorvex::prueba;
        EstadoWorkbench estado;
        dat::ponAtomo(estado, "UHF", unidades, z, dat::valorRegistroEntero(neta), tarea, alcance);
        dat::ponBanderas(estado, alfa, beta);
        estado.baseHartreeFock.basepred = predefinida;
        estado.baseHartreeFock.tipobase = static_cast<std::int16_t>(tipo_base);
        estado.baseHartreeFock.nfb = static_cast<std::int16_t>(base.size());
        estado.baseHartreeFock.nfbmod = static_cast<std::int16_t>(base.size());
        estado.baseHartreeFock.fb = dat::listaBase(base);
        const std::vector<double> hf = dat::valoresRegistro(ajustes);
        estado.maxIteraciones = static_cast<std::int16_t>(hf.at(0));
        estado.nivelConvergencia = hf.at(1);
        estado.factorAmortiguacion = hf.at(2);
        estado.inicioAmortiguacion = static_cast<std::int16_t>(hf.at(3));
        dat::marcaImpresion(estado, opciones);
        estado.marcasImpresion.ponMarca(MarcaImpresion::mnurestot, resultados_totales);
        // The title names the basis set by its caption: "T" and the key.
        std::vector<std::pair<int, std::string>> captions;
        for (const intercambio::FilaBase& f : intercambio::kTiposBase)
            captions.emplace_back(f.clave_caption, "T" + std::to_string(f.clave_caption));
        return dat::reemplazaRegistros(dat::registrosDat(estado, captions), reemplazos);
    }
    std::string texto(const char* fin = "\r\n") const { return ::quorvex::prueba::textoDat(registros(), fin); }
    void escribe_dat() const { escribe("Dat", texto()); }
};

// Flags of filled subshells in slot order: 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p, counted from 1s.
inline std::vector<int> capas_llenas(int subcapas) {
    static const int fin[] = {1, 2, 5, 6, 9, 14, 15, 18, 23, 24, 27};
    std::vector<int> f(27, 0);
    for (int k = 0; k < fin[subcapas - 1]; ++k) f[k] = 1;
    return f;
}

// Basis lines of a list laid out like the workbench's predefined sets: one function per
// orbital of each subshell in the order 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p, powers
// 0,1,1,2,2,2,3,3,3,4,4, with the given exponent per subshell (then a second list for a
// double zeta).
inline std::vector<std::string> base_por_subcapas(const std::vector<std::vector<double>>& listas,
                                                  std::vector<double> potencias = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4}) {
    static const int funciones[] = {1, 1, 3, 1, 3, 5, 1, 3, 5, 1, 3};
    static const int primer_codigo[] = {0, 0, 1, 0, 1, 4, 0, 1, 4, 0, 1};
    std::vector<std::string> lineas;
    for (const auto& exponentes : listas)
        for (std::size_t s = 0; s < exponentes.size(); ++s)
            for (int m = 0; m < funciones[s]; ++m) {
                char buf[100];
                snprintf(buf, sizeof buf, "%.15g  %.15g  %d", potencias[s], exponentes[s], primer_codigo[s] + m);
                lineas.push_back(buf);
            }
    return lineas;
}

// Replaces the time values of "Res" by a mark.
inline std::string sin_tiempos(std::string res) {
    static const std::regex tiempo("(T1254:|T1256:).*");
    return std::regex_replace(res, tiempo, "$1 (tiempo)");
}

}  // namespace quorvex::motor::uhf::prueba
