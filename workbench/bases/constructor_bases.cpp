/*
 * Picks the builder by set code at each call and passes the held state reference, so the list
 * follows the atom's current state.
 */
#include "constructor_bases.h"

#include "bases.h"

namespace quorvex {

void ConstructorBases::construyeBase(int tipo, std::int16_t& nfb, ListaBase& fb) {
    switch (tipo) {
        case kBaseSZSlater: base_szslater(m_estado, nfb, fb); break;
        case kBaseSZClementi: base_szclementi(m_estado, m_mensajes, nfb, fb); break;
        case kBaseDZRoetti: base_dzroetti(m_estado, m_mensajes, nfb, fb); break;
        default: break;
    }
}

}  // namespace quorvex
