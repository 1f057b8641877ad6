/*
 * Fills the integrals of the run state from its Slater basis: MONOANA the one-electron matrices,
 * RANA the two-electron list through integrales_de.
 */
#include "uhf_integrales.h"

#include <algorithm>

#include "comun.h"

namespace quorvex::motor::uhf {

void MONOANA(EstadoUHF& e) {
    const std::vector<FuncionSlater> f = funciones_slater(e.funcion_sto);
    monoelectronicas(f, e.carga_nuclear, OrdenSto::hartree_fock,
                     {e.matriz_solapamiento,
                      e.matriz_cinetica,
                      e.matriz_energias,
                      e.matriz_potencial,
                      {e.matriz_momentos[0], e.matriz_momentos[1], e.matriz_momentos[2]}});
}

IntegralesSto integrales_de(const std::vector<FuncionSTO>& funciones) {
    return IntegralesSto(funciones_slater(funciones), OrdenSto::hartree_fock);
}

std::int64_t RANA(EstadoUHF& e) {
    const auto& f = e.funcion_sto;
    // Sizing comes first: both the zero fill and llena write into the storage laid out here from
    // the functions' angular codes.
    e.integrales_2e.dimensiona(e.num_funciones, [&f](int a) { return f[static_cast<std::size_t>(a)].ang; });
    // The list keeps its full size here, although the count returned is 0.
    if (e.num_electrones == 1) {
        std::fill(e.integrales_2e.data(), e.integrales_2e.data() + e.integrales_2e.size(), 0.0);
        return 0;
    }
    integrales_de(f).llena(e.integrales_2e);
    return static_cast<std::int64_t>(e.integrales_2e.size());
}

}  // namespace quorvex::motor::uhf
