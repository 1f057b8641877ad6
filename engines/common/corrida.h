#pragma once

// The skeleton every engine shares: the values a loaded engine carries from one call to the
// next, the messages of the run's language, and the runner its entry point hands the run to.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "comun.h"
#include "idioma_motor.h"

namespace quorvex::motor {

// What a loaded engine keeps from one call to the next. Every engine keeps the task code
// and subshell, which a run that names no known task leaves as the previous run set them;
// the other members belong to the engines named beside them.
struct Arrastre {
    std::int16_t codigo_tarea = 0;
    std::int16_t subcapa = 0;
    // Tovin and Kavro: the formula heading's unit text, kept when a run names no known unit.
    std::string texto_unidad = std::string(27, ' ');
    // UHF: the basis name of the drawing data (six characters), kept when a run names no
    // predefined basis, and the iteration-print counter of long runs.
    std::string nombre_base = "      ";
    std::int32_t contador_impresion = 0;
};

// The messages of one run: section `seccion` of idioma.lng. Within an engine call the
// language file is read once (see IdiomaPorLlamada), so a lookup is answered from memory.
class Textos {
public:
    Textos() = default;
    explicit Textos(std::string seccion) : m_seccion(std::move(seccion)) {}
    // The text of message `clave` without trailing blanks; empty for a missing key.
    std::string operator()(std::int32_t clave) const { return texto_mensaje(m_seccion, clave); }
    // The same, or `si_falta` when the section holds no text for the key.
    std::string operator()(std::int32_t clave, std::string_view si_falta) const {
        return texto_mensaje(m_seccion, clave, si_falta);
    }
    const std::string& seccion() const { return m_seccion; }

private:
    std::string m_seccion;
};

// The entry point of an engine library. `Motor` holds the engine's module data and its
// `Arrastre`; its `ejecutar()` is one run ("Dat" in, "Res" and the other files out) and
// throws on any failure, its `liberar()` is what a failed run leaves behind (arrays
// released, files emptied), and its `libera_trabajo()` gives back, after every call, the
// working storage the run left in the instance. The instance is made inside the guard on
// the first call and kept while the library stays loaded, holding between calls its
// carry-over alone: what a run needs does not depend on what ran before it, and an idle
// engine holds no run's arrays.
template <class Motor>
void correr_motor() noexcept {
    static Motor* motor = nullptr;
    ejecutar_motor(
        [] {
            static Motor instancia;
            motor = &instancia;
            motor->ejecutar();
            motor->libera_trabajo();
        },
        [] {
            if (motor == nullptr) return;
            motor->liberar();
            motor->libera_trabajo();
        });
}

// The same run of a given instance, inside the same guard (tests keep their own instance).
template <class Motor>
void correr_motor(Motor& motor) noexcept {
    ejecutar_motor(
        [&motor] {
            motor.ejecutar();
            motor.libera_trabajo();
        },
        [&motor] {
            motor.liberar();
            motor.libera_trabajo();
        });
}

}  // namespace quorvex::motor
