#pragma once

// The engine input as a run makes it, in one call: the preparing step, then the writer.

#include "datos_motor.h"
#include "idiomas.h"

namespace quorvex {

// The basis-set caption in the state's language, as the core passes it to the writer.
inline QString leyendaBaseEstado(const EstadoWorkbench& estado, VarianteDatos variante) {
    const std::optional<int> clave = claveLeyendaBase(estado, variante);
    return clave ? mensaje(estado, *clave) : QString();
}

// prepara_datos, then escribe_datos.
inline ResultadoEscritura prepara_y_escribe_datos(EstadoWorkbench& estado, const QString& archivo,
                                                  VarianteDatos variante = VarianteDatos::normal) {
    prepara_datos(estado, variante);
    return escribe_datos(estado, archivo, leyendaBaseEstado(estado, variante), variante);
}

// prepara_datos, then contenido_datos.
inline ContenidoDatos prepara_y_contenido_datos(EstadoWorkbench& estado,
                                                VarianteDatos variante = VarianteDatos::normal) {
    prepara_datos(estado, variante);
    return contenido_datos(estado, leyendaBaseEstado(estado, variante), variante);
}

}  // namespace quorvex
