#pragma once

#include <cstdint>

#include "estado_workbench.h"
#include "puerto_mensajes.h"
#include "puertos.h"

namespace quorvex {

// The core's basis builder: the code of a predefined set (1, 2, 3) builds that set for the
// current atom of `estado` into the list and count given (a shared list, or a dialog's own
// count); any other code leaves them as they are. Message 165 goes through `mensajes`.
class ConstructorBases : public PuertoConstructorBases {
public:
    ConstructorBases(const EstadoWorkbench& estado, PuertoMensajes& mensajes)
        : m_estado(estado), m_mensajes(mensajes) {}
    void construyeBase(int tipo, std::int16_t& nfb, ListaBase& fb) override;

private:
    const EstadoWorkbench& m_estado;
    PuertoMensajes& m_mensajes;
};

}  // namespace quorvex
