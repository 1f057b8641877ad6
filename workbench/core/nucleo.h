#pragma once

#include <array>

#include <QString>

#include "datos_motor.h"
#include "estado_workbench.h"
#include "metodos.h"
#include "puertos.h"
#include "textos_idioma.h"

namespace quorvex {

// Which library and entry point compute a method.
struct EntradaMotor {
    QString biblioteca;
    QString puntoEntrada;
};

// The engine of each atom-window option; a test points one at a probe library.
class TablaMotores {
public:
    // Each option's engine from the method table, the entry point named like its library.
    static TablaMotores estandar();
    // The engine of option 1..kOpcionesMetodo.
    EntradaMotor& motor(int opcion) { return m_motores.at(static_cast<std::size_t>(opcion)); }
    // The engine of the current atom's method.
    const EntradaMotor& para(const EstadoWorkbench& estado) const;

private:
    std::array<EntradaMotor, kOpcionesMetodo + 1> m_motores;
};

struct PuertosNucleo {
    PuertoInterfaz* ui = nullptr;
    FabricaVentanasResultados* resultados = nullptr;
    FabricaVentanasDibujo* dibujos = nullptr;
    PuertoVentanaAtomo* atomo = nullptr;
    PuertoCargaPrincipal* ventanaPrincipal = nullptr;
    ResolutorMotores* motores = nullptr;
    PuertoAbridorAyuda* ayuda = nullptr;
    PuertoProgreso* progreso = nullptr;  // none: no dialog, no Cancel
};

// The shared state and the ports every command of the core works through.
class Nucleo {
public:
    Nucleo(EstadoWorkbench& estado, const PuertosNucleo& puertos, PuertoConstructorBases& bases)
        : estado(estado), puertos(puertos), reconstruccion(estado, bases) {}
    Nucleo(const Nucleo&) = delete;
    Nucleo& operator=(const Nucleo&) = delete;

    PuertoInterfaz& ui() { return *puertos.ui; }
    PuertoVentanaAtomo& atomo() { return *puertos.atomo; }
    QString mensaje(int numero) const;

    EstadoWorkbench& estado;
    PuertosNucleo puertos;
    TablaMotores tablaMotores = TablaMotores::estandar();
    ServicioReconstruccion reconstruccion;

private:
    // The failure texts of the layers below speak the running language while the core lives.
    textos::Instalada m_textos{[this](int clave) { return mensaje(clave); }};
};

// Makes the program folder the current directory again when it goes out of scope: the
// engines and the language lookups open their files there by bare name.
class VuelveACarpetaPrograma {
public:
    explicit VuelveACarpetaPrograma(const EstadoWorkbench& estado) : m_carpeta(estado.carpetaPrograma) {}
    ~VuelveACarpetaPrograma();
    VuelveACarpetaPrograma(const VuelveACarpetaPrograma&) = delete;
    VuelveACarpetaPrograma& operator=(const VuelveACarpetaPrograma&) = delete;

private:
    QString m_carpeta;
};

// The basis-set caption that record 1 of the engine input names after a UHF method, in the
// running language; "" when the record names none (claveLeyendaBase).
QString leyendaBaseDatos(const Nucleo& n, VarianteDatos variante = VarianteDatos::normal);

// The path of an exchange file in the program folder.
QString rutaIntercambio(const EstadoWorkbench& estado, const char* nombre);

// The atom window's configuration check over the texts of its boxes (estado.cajas):
// copies Z, the net charge and the occupations of subshell `orbit` (1..11, or all for 0)
// into the current atom; for the Hartree-Fock and orbital-product methods rebuilds the
// predefined list (or marks the user list and, for the orbital product, recounts the
// spin-orbitals and re-creates the coefficient matrices) and disables Tarea. An empty Z
// box changes nothing; an empty occupation box keeps its subshell's count.
void chequea_conf(Nucleo& n, int orbit);

// The atom window's method choice (option 1..5 of the method table) applied to the shared
// state: the method code, a fresh predefined list for the product and Hartree-Fock
// methods, the results-menu items and Tarea, which only the two analytic methods leave
// enabled.
void aplica_metodo(EstadoWorkbench& e, int opcion);

}  // namespace quorvex
