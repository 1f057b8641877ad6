/*
 * Holds the fixed table of calculation methods and answers lookups by option, code or input body.
 * The lookups walk the rows from the top, so row order decides between rows that share a code or a
 * body. The rows handed out belong to the static table and stay valid for the whole run.
 */
#include "metodos.h"

#include "nombres_intercambio.h"
#include "vocabulario.h"

namespace quorvex {

using enum CuerpoDatos;
using enum CuerpoDibujo;

namespace {

constexpr Metodo kMetodos[] = {
    {intercambio::kMetodoIND, 1, 91, intercambio::kTovin, false, DialogoMetodo::ninguno, ocupaciones, hidrogenoide},
    {intercambio::kMetodoSTO, 2, 92, intercambio::kKavro, false, DialogoMetodo::ninguno, ocupaciones, slater},
    {intercambio::kMetodoPSO, 3, 94, intercambio::kMorvik, false, DialogoMetodo::productoOrbitales, productoOrbitales,
     base},
    {intercambio::kMetodoPSO, 4, 79, intercambio::kZelvar, true, DialogoMetodo::productoOrbitales, productoOrbitales,
     base},
    {intercambio::kMetodoUHF, 5, 93, intercambio::kUHF, false, DialogoMetodo::hartreeFock, hartreeFock,
     baseConElectrones},
    {intercambio::kMetodoPAO, 0, 0, nullptr, false, DialogoMetodo::ninguno, productoOrbitales, base},
};

}  // namespace

std::span<const Metodo> metodos() { return kMetodos; }

// Option 0 marks a row that cannot be chosen, so asking for 0 gives nullptr, not that row.
const Metodo* metodoDeOpcion(int opcion) {
    for (const Metodo& m : kMetodos)
        if (m.opcion != 0 && m.opcion == opcion) return &m;
    return nullptr;
}

const Metodo* metodoDeCodigo(QStringView codigo) {
    for (const Metodo& m : kMetodos)
        if (codigo == QLatin1String(m.codigo)) return &m;
    return nullptr;
}

const Metodo& metodoDe(const FixedText<3>& codigo, bool antisimetrizado) {
    const Metodo* primero = nullptr;
    for (const Metodo& m : kMetodos) {
        if (m.opcion == 0 || codigo.texto() != QLatin1String(m.codigo)) continue;
        if (!primero) primero = &m;
        if (m.antisimetrizado == antisimetrizado) return m;
    }
    // With kMetodoUHF and a true flag no row matches both, so its only row, kept in primero, is
    // returned.
    return primero ? *primero : kMetodos[0];
}

// For productoOrbitales this is option 3's row, because the option 0 row with the same body stands
// last.
const Metodo& metodoDeDatos(CuerpoDatos datos) {
    for (const Metodo& m : kMetodos)
        if (m.datos == datos) return m;
    return kMetodos[0];
}

bool esMetodo(const FixedText<3>& codigo, CuerpoDatos datos) {
    return codigo.texto() == QLatin1String(metodoDeDatos(datos).codigo);
}

}  // namespace quorvex
