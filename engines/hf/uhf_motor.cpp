#include "uhf_motor.h"

#include <algorithm>
#include <chrono>

#include "comun.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "uhf_analisis.h"
#include "uhf_archivos.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"
#include "uhf_resultados.h"
#include "uhf_scf.h"

namespace quorvex::motor::uhf {

namespace {

constexpr int kRes = 4;
constexpr int kDat = 5;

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

void escribe_cof_vacio() { escribe_cof({}, {}); }

void termina_corrida(const EstadoUHF& e) {
    // Every value bound for "COF" is checked while "Res" is still open.
    const auto alfa = filas_cof(e, false);
    const auto beta = filas_cof(e, true);
    const std::string nota = comprueba_cof(alfa, beta);
    if (!nota.empty()) escribir(kRes, "(A)", {std::string_view(nota)});
    LINEA(1, kRes);
    CARACTER(78, kRes, 6);
    cerrar(kRes);
    cerrar(kDat);
    if (nota.empty()) {
        escribe_cof(alfa, beta);
    } else {
        escribe_cof_vacio();
    }
}

void ejecuta_uhf(EstadoUHF& e, ValoresGuardados& g) {
    abrir(kDat, intercambio::kDat, Estado::Old);
    abrir(kRes, intercambio::kRes);
    Textos t(seccion_idioma());

    LEEDAT(e, g, t);
    lee_base(e, g);

    const double t0 = reloj();
    MONOANA(e);
    if (e.num_electrones == 1) {
        std::fill(e.integrales_2e.begin(), e.integrales_2e.end(), 0.0);
        e.cuadruples_calculados = 0;
    } else {
        e.cuadruples_calculados = RANA(e);
    }
    const double t1 = reloj();
    escribe_base(e, t, t1 - t0);

    SCFOPN(e, g, t, 1, e.nivel_convergencia);
    const double t2 = reloj();
    escribe_resumen_y_matrices(e, t, t2 - t1);

    propiedades_radiales(e);
    escribe_tablas_orbitales(e, t);
    escribe_totales(e, t);
    if (g.codigo_tarea < 3) {
        escribe_analisis(e, t, ANADEFUN(e, g));
    } else {
        escribe_dib(e, g, t);
    }

    termina_corrida(e);
}

void UHF_ejecutar(ValoresGuardados& g) noexcept {
    // The two-electron list keeps its storage between calls, as the run's arrays did:
    // filling it again costs no fresh pages.
    static std::vector<double> lista;
    ejecutar_motor(
        [&g] {
            EstadoUHF e;
            e.integrales_2e.swap(lista);
            try {
                ejecuta_uhf(e, g);
            } catch (...) {
                lista.swap(e.integrales_2e);
                throw;
            }
            lista.swap(e.integrales_2e);
        },
        [] { escribe_cof_vacio(); });
}

}  // namespace quorvex::motor::uhf
