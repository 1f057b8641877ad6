// Integrals over normalised Slater-type functions  N r^p e^(-alfa r) S_lm(angle), in the
// product engines' arithmetic order (see integrales_sto.h): the one-electron matrices and
// the two-electron list (pq|rs).

#include "bielectronicas.h"
#include "comun.h"
#include "integrales_sto.h"
#include "producto.h"

namespace quorvex::motor::producto {

void integrales(DatosProducto& d) {
    const int n = d.num_funciones;
    const std::vector<FuncionSlater> f = funciones_slater(d.funcion_sto);
    monoelectronicas(f, d.carga_nuclear, OrdenSto::producto,
                     {d.matriz_solapamiento,
                      d.matriz_cinetica,
                      d.matriz_energias,
                      d.matriz_potencial,
                      {d.matriz_momentos[0], d.matriz_momentos[1], d.matriz_momentos[2]}});

    // Only the integrals the pairing rule allows are computed and kept, group by group.
    d.integrales_2e.dimensiona(n, [&f](int a) { return f[static_cast<std::size_t>(a)].ang; });
    IntegralesSto(f, OrdenSto::producto).llena(d.integrales_2e);
}

}  // namespace quorvex::motor::producto
