#pragma once

// The analytic engines' allocation of their orbital tables, and the switch through which
// tests reach its "out of memory" end without exhausting memory. Internal to the engines'
// units (tovin.cpp, kavro.cpp) and their tests; no engine interface carries it.

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "runtime.h"

namespace quorvex::motor::analitico {

// While an instance lives on this thread, reservar_registros fails as a failed allocation
// would; the previous setting comes back when it goes.
class FaltaMemoriaSimulada {
public:
    explicit FaltaMemoriaSimulada(bool activa = true) : m_antes(activa_()) { activa_() = activa; }
    ~FaltaMemoriaSimulada() { activa_() = m_antes; }
    FaltaMemoriaSimulada(const FaltaMemoriaSimulada&) = delete;
    FaltaMemoriaSimulada& operator=(const FaltaMemoriaSimulada&) = delete;

    static bool activa() { return activa_(); }

private:
    static bool& activa_() {
        static thread_local bool activa = false;
        return activa;
    }
    bool m_antes;
};

// Releases the table and allocates `n` cleared records (none when n < 0); a failed (or
// simulated) allocation is "NO HAY MEMORIA SUFICIENTE".
template <class Registro>
void reservar_registros(std::vector<Registro>& tabla, std::int32_t n) {
    tabla.clear();
    tabla.shrink_to_fit();
    try {
        if (FaltaMemoriaSimulada::activa()) throw std::bad_alloc();
        tabla.assign(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)), Registro{});
    } catch (const std::bad_alloc&) {
        throw ErrorMotor("NO HAY MEMORIA SUFICIENTE");
    }
}

}  // namespace quorvex::motor::analitico
