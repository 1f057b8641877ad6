#include "uhf_motor.h"

#include <chrono>

#include "comun.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"
#include "uhf_scf.h"

namespace quorvex::motor::uhf {

namespace {

constexpr int kRes = 4;
constexpr int kDat = 5;
constexpr int kCof = 9;

double reloj() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string Textos::valor(int clave) const {
    return LEERVALOR(intercambio::kIdioma, m_seccion, std::to_string(clave));
}

const std::string& Textos::operator()(int clave) {
    auto it = m_cache.find(clave);
    if (it == m_cache.end()) {
        std::string texto = valor(clave);
        while (!texto.empty() && texto.back() == ' ') texto.pop_back();
        it = m_cache.emplace(clave, std::move(texto)).first;
    }
    return it->second;
}

std::string seccion_idioma() { return LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10); }

void escribe_cof_vacio() {
    abrir(kCof, intercambio::kCof);
    escribir_lista(kCof, {std::int16_t{0}});
    escribir_lista(kCof, {std::int16_t{0}});
    cerrar(kCof);
}

void ejecuta_uhf(EstadoUHF& e, ValoresGuardados& g) {
    abrir(kDat, intercambio::kDat, Estado::Old);
    abrir(kRes, intercambio::kRes);
    Textos t(seccion_idioma());

    LEEDAT(e, g, t);
    lee_base(e, g);

    const double t0 = reloj();
    MONOANA(e);
    e.cuadruples_calculados = e.num_electrones == 1 ? 0 : RANA(e);
    const double t1 = reloj();
    escribe_base(e, t, t1 - t0);

    SCFOPN(e, g, t, 1, e.nivel_convergencia);

    LINEA(1, kRes);
    CARACTER(78, kRes, 6);
    cerrar(kRes);
    cerrar(kDat);
    escribe_cof_vacio();
}

void UHF_ejecutar(ValoresGuardados& g) noexcept {
    ejecutar_motor(
        [&g] {
            EstadoUHF e;
            ejecuta_uhf(e, g);
        },
        [] { escribe_cof_vacio(); });
}

}  // namespace quorvex::motor::uhf
