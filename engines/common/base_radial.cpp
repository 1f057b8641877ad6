#include "base_radial.h"

namespace quorvex::motor {

void BaseRadial::agrega(double norma, double pot_r, double alfa) {
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        const Grupo& x = m_grupos[g];
        if (x.norma == norma && x.pot_r == pot_r && x.alfa == alfa) {
            m_grupo.push_back(static_cast<int>(g));
            return;
        }
    }
    m_grupo.push_back(static_cast<int>(m_grupos.size()));
    m_grupos.push_back({norma, pot_r, alfa, potencia_entera(pot_r)});
    m_valor_grupo.resize(m_grupos.size());
}

void BaseRadial::evalua(double r, double* valores) const {
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        const Grupo& x = m_grupos[g];
        m_valor_grupo[g] = x.norma * potencia_radial(r, x.pot_r, x.entera) * exp_acotada(-x.alfa * r);
    }
    for (std::size_t k = 0; k < m_grupo.size(); ++k) valores[k] = m_valor_grupo[static_cast<std::size_t>(m_grupo[k])];
}

}  // namespace quorvex::motor
