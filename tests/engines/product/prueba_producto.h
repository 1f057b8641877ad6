#pragma once

// Test support for the product engines: a fresh temporary current folder with a small
// language file, an engine-input builder and readers of the files the engines leave.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comun.h"
#include "dat_prueba.h"
#include "motor_prueba.h"
#include "opciones_prueba.h"
#include "producto.h"
#include "sanitizador.h"

namespace quorvex::motor::producto::prueba {

// Key n reads "<n>", except the element names the tests use.
inline std::string idioma_prueba() {
    const std::string s =
        ::quorvex::prueba::idioma_de_prueba("Prueba", ::quorvex::prueba::claves(1000, 1300), [](int k) -> std::string {
            if (k == 1000) return "Hidrogeno";
            if (k == 1001) return "Helio";
            if (k == 1002) return "Abcdefghij";
            return "<" + std::to_string(k) + ">";
        });
    return s + "\r\n[Otra]\r\n1206=otra\r\n";
}

inline void escribir_archivo(const std::string& nombre, const std::string& bytes) {
    ::quorvex::prueba::escribe(nombre, bytes);
}

inline std::string leer_archivo(const std::string& nombre) { return ::quorvex::prueba::lee(nombre); }

// Lines of a CR LF file, without their ends.
inline std::vector<std::string> lineas(const std::string& nombre) {
    const std::string t = leer_archivo(nombre);
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (inicio < t.size()) {
        const std::size_t fin = t.find("\r\n", inicio);
        if (fin == std::string::npos) {
            r.push_back(t.substr(inicio));
            break;
        }
        r.push_back(t.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return r;
}

inline bool contiene_linea(const std::vector<std::string>& ls, const std::string& linea) {
    for (const auto& l : ls)
        if (l == linea) return true;
    return false;
}

// Index of the first line equal to `linea`, or -1.
inline int indice_linea(const std::vector<std::string>& ls, const std::string& linea, int desde = 0) {
    for (int i = desde; i < static_cast<int>(ls.size()); ++i)
        if (ls[i] == linea) return i;
    return -1;
}

inline std::string blancos(int n) { return std::string(n, ' '); }

// A fresh temporary folder made the current directory, holding the test language file.
class CarpetaMotor : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_.emplace("producto");
        escribir_archivo("idioma.lng", idioma_prueba());
    }
    void TearDown() override { carpeta_.reset(); }
    std::optional<::quorvex::prueba::CarpetaActual> carpeta_;
};

// A CarpetaMotor with one engine instance whose runs go through the entry-point guard.
template <class Motor>
class PruebaMotor : public CarpetaMotor {
protected:
    std::vector<std::string> correr(const struct Entrada& e);
    void correr_dat() {
        ejecutar_motor([this] { motor.ejecutar(); });
    }
    const DatosProducto& d() const { return motor.datos; }
    Motor motor;
};

using ::quorvex::prueba::quitaRegistro;
using ::quorvex::prueba::textoDat;

// The engine input of an orbital-product run, written by the workbench's own writer.
struct Entrada {
    std::string unidades = "Bohr";
    std::string z = " 1 ";  // count records as the workbench prints them
    std::string carga;      // empty: Z minus the set flags, as the workbench writes it
    std::string tarea = "CALCULAR ENERGIA";
    std::string alcance = "ATOMO COMPLETO";
    std::array<int, 27> alfa{};
    std::array<int, 27> beta{};
    std::vector<std::string> base;        // "pot_r  alfa  ang"
    std::vector<std::string> filas_alfa;  // coefficient rows
    std::vector<std::string> filas_beta;
    std::string impresion = ::quorvex::prueba::linea_opciones();
    ::quorvex::prueba::Reemplazos reemplazos;  // records the test writes itself

    std::vector<std::string> registros() const {
        namespace dat = ::quorvex::prueba;
        EstadoWorkbench estado;
        dat::ponAtomo(estado, "PSO", unidades, dat::valorRegistroEntero(z), dat::valorRegistroEntero(carga_escrita()),
                      tarea, alcance);
        dat::ponBanderas(estado, {alfa.begin(), alfa.end()}, {beta.begin(), beta.end()});
        const int n = static_cast<int>(base.size());
        estado.baseProductoOrbitales.basepred = false;
        estado.baseProductoOrbitales.tipobase = 4;
        estado.baseProductoOrbitales.nfbmod = static_cast<std::int16_t>(n);
        estado.baseProductoOrbitales.fb = dat::listaBase(base);
        const auto coeficientes = [n](const std::vector<std::string>& filas, MatrizReal& m) {
            m.recrea(static_cast<int>(filas.size()), n);
            for (std::size_t i = 0; i < filas.size(); ++i) {
                const std::vector<double> v = dat::valoresRegistro(filas[i]);
                if (v.size() > static_cast<std::size_t>(n))
                    throw std::invalid_argument("row longer than N: " + filas[i]);
                for (std::size_t j = 0; j < v.size(); ++j) m(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = v[j];
            }
        };
        coeficientes(filas_alfa, estado.atomoActual.coefAlfa);
        coeficientes(filas_beta, estado.atomoActual.coefBeta);
        dat::marcaImpresion(estado, impresion);
        return dat::reemplazaRegistros(dat::registrosDat(estado), reemplazos);
    }
    std::string texto() const { return ::quorvex::prueba::textoDat(registros()); }
    std::string carga_escrita() const {
        if (!carga.empty()) return carga;
        int electrones = 0;
        for (const auto* banderas : {&alfa, &beta})
            for (int b : *banderas) electrones += b != 0 ? 1 : 0;
        int carga_nuclear = 0;
        std::istringstream(z) >> carga_nuclear;
        return " " + std::to_string(carga_nuclear - electrones) + " ";
    }
    // `n` electrons in the 1s function: spin-orbitals 1, 2, ... of alpha and beta in turn,
    // each with the row "1".
    void ocupa(int n) {
        alfa.fill(0);
        beta.fill(0);
        for (int k = 0; k < n; ++k) (k % 2 == 0 ? alfa : beta)[static_cast<std::size_t>(k / 2)] = 1;
        filas_alfa.assign(static_cast<std::size_t>((n + 1) / 2), "1");
        filas_beta.assign(static_cast<std::size_t>(n / 2), "1");
    }
    void escribir() const { escribir_archivo("Dat", texto()); }
};

template <class Motor>
std::vector<std::string> PruebaMotor<Motor>::correr(const Entrada& e) {
    e.escribir();
    correr_dat();
    return lineas("Res");
}

// Hydrogen: one 1s function of exponent 1.
inline Entrada hidrogeno() {
    Entrada e;
    e.alfa[0] = 1;
    e.base = {"0  1  0"};
    e.filas_alfa = {"1"};
    return e;
}

// Hydrogen in (1s + 2pz)/sqrt(2): the exact 1s and 2p functions (exponents 1 and 1/2), the
// 2p one of code 3, with equal coefficients on the one orbital of the 1s slot.
inline Entrada hidrogeno_1s_2pz() {
    Entrada e = hidrogeno();
    e.base = {"0  1  0", "1  0.5  3"};
    e.filas_alfa = {"1  1"};
    return e;
}

// Electrons within r of a hydrogen 1s and of a hydrogen 2p orbital.
inline double carga_1s(double r) { return 1 - std::exp(-2 * r) * (1 + 2 * r + 2 * r * r); }
inline double carga_2p(double r) { return 1 - std::exp(-r) * (1 + r + r * r / 2 + r * r * r / 6 + r * r * r * r / 24); }
inline double carga_1s_2p(double r) { return (carga_1s(r) + carga_2p(r)) / 2; }

// A hydrogen-like distribution and what its analysis must show: its energy, the charge
// within r as a closed form (the whole distribution holds one electron), and its one maximum.
struct CasoRadial {
    const char* nombre;
    Entrada entrada;
    double energia;
    double (*carga)(double);
    double radio_maximo;
};

// The charge radii lie on the grid point at or below the root of carga(r) = f, the one
// maximum where the closed form has it, and the total potential of the neutral atom is
// positive at every radius (its electron is inside a sphere only in part).
inline void comprueba_analisis(const CasoRadial& c, const DatosProducto& d) {
    const AnalisisRadial& a = d.analisis;
    EXPECT_NEAR(d.energia_total, c.energia, 1e-10);
    EXPECT_EQ(a.num_maximos, 1);
    EXPECT_NEAR(a.maximos[0].radio, c.radio_maximo, 5e-4);
    const double h = 50.0 / 19999.0;
    for (std::size_t k = 0; k < kFraccionesCarga.size(); ++k) {
        double bajo = 0, alto = 50;
        for (int i = 0; i < 200; ++i)
            ((c.carga((bajo + alto) / 2) < kFraccionesCarga[k]) ? bajo : alto) = (bajo + alto) / 2;
        EXPECT_LE(a.radios_carga[k], bajo + 1e-5) << kFraccionesCarga[k];
        EXPECT_GE(a.radios_carga[k], bajo - h - 1e-5) << kFraccionesCarga[k];
        EXPECT_GT(a.potencial_total[k], 0.0) << kFraccionesCarga[k];
    }
}

inline std::vector<CasoRadial> casos_radiales() {
    return {
        {"H 1s", hidrogeno(), -0.5, carga_1s, 1.0},
        {"H (1s + 2pz)/sqrt(2)", hidrogeno_1s_2pz(), -0.3125, carga_1s_2p, 1.048},
    };
}

// A large basis: funciones[t] functions of code t, powers l, l + 1, l + 2, l + 3 in turn and
// exponents all different; `orbitales` slots of each spin occupied in slot order among the
// codes that have functions, each orbital with a coefficient on every function of its code,
// as the workbench's grid allows: 0.1, and 1 on its own one (for the m-th orbital of a code,
// its function m s, s a fifth of the code's functions), so that the orbitals of a spin are
// independent.
inline Entrada base_grande(const std::array<int, 9>& funciones, int orbitales) {
    static constexpr std::array<int, 27> kCodigo = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                    0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};
    Entrada e;
    std::vector<int> codigo;
    for (int t = 0; t < 9; ++t) {
        const int l = t == 0 ? 0 : t <= 3 ? 1 : 2;
        for (int i = 0; i < funciones[static_cast<std::size_t>(t)]; ++i) {
            char linea[64];
            std::snprintf(linea, sizeof linea, "%d  %.6f  %d", l + i % 4, 0.2 * std::pow(1.031, i) + 0.013 * t, t);
            e.base.push_back(linea);
            codigo.push_back(t);
        }
    }
    int ocupados = 0;
    std::array<int, 9> del_codigo{};
    for (std::size_t k = 0; k < kCodigo.size() && ocupados < orbitales; ++k) {
        if (funciones[static_cast<std::size_t>(kCodigo[k])] == 0) continue;
        e.alfa[k] = e.beta[k] = 1;
        ++ocupados;
        const int n_codigo = funciones[static_cast<std::size_t>(kCodigo[k])];
        const int propia = del_codigo[static_cast<std::size_t>(kCodigo[k])]++ * std::max(1, n_codigo / 5);
        std::string fila;
        int m = 0;
        for (std::size_t j = 0; j < codigo.size(); ++j) {
            const bool suyo = codigo[j] == kCodigo[k];
            fila += (j ? "  " : "") + std::string(!suyo ? "0" : m++ == propia ? "1" : "0.1");
        }
        e.filas_alfa.push_back(fila);
    }
    e.filas_beta = e.filas_alfa;
    e.z = " " + std::to_string(2 * ocupados) + " ";
    return e;
}

// The peak of a run in a child process: the resident storage it added to what the process
// held before it, and what it left in "Res" and in the engine's estimate.
struct PicoCorrida {
    double bytes = 0;
    bool rechazada = false;
    double estimado = 0;
};

inline long kb_de(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind(campo, 0) == 0) return std::stol(linea.substr(std::string(campo).size()));
    return -1;
}

template <class Correr>
PicoCorrida pico_en_hijo(Correr correr) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        // The peak starts again from what the process holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long antes = kb_de("VmRSS:");
        PicoCorrida p;
        p.estimado = correr();
        p.bytes = 1024.0 * static_cast<double>(kb_de("VmHWM:") - antes);
        const auto res = lineas("Res");
        // A refusal names the input file; a run that computed may end in another note (the one
        // on fields too wide for their format).
        p.rechazada = !res.empty() && res.back().rfind(" *** Dat:", 0) == 0;
        const bool ok = write(tubo[1], &p, sizeof p) == static_cast<ssize_t>(sizeof p);
        _exit(ok ? 0 : 1);
    }
    close(tubo[1]);
    PicoCorrida p;
    const bool leido = read(tubo[0], &p, sizeof p) == static_cast<ssize_t>(sizeof p);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (!leido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) throw std::runtime_error("the child run failed");
    return p;
}

// What the storage check runs: each basis either runs and peaks within its estimate (and
// not far below it), or is refused before its arrays exist.
struct CasoMemoria {
    const char* nombre;
    std::array<int, 9> funciones;
    int orbitales;
    bool rechazada;
};

template <class Motor>
void comprueba_memoria(Motor& motor, const CasoMemoria& c) {
    SCOPED_TRACE(c.nombre);
    base_grande(c.funciones, c.orbitales).escribir();
    const PicoCorrida p = pico_en_hijo([&] {
        ejecutar_motor([&] { motor.ejecutar(); });
        return motor.datos.coste.bytes;
    });
    constexpr double kMB = 1024.0 * 1024.0;
    EXPECT_EQ(p.rechazada, c.rechazada) << p.estimado / kMB << " MB estimated";
    if (c.rechazada) {
        EXPECT_LT(p.bytes, 64 * kMB) << "a refused run allocated";
        return;
    }
#if QUORVEX_CON_ASAN
    // The address sanitizer's red zones and quarantine add to every allocation: the peak then
    // measures the sanitizer, not the run.
    return;
#endif
    EXPECT_LE(p.bytes, p.estimado) << p.bytes / kMB << " MB measured, " << p.estimado / kMB << " MB estimated";
    EXPECT_LE(p.estimado, 1.25 * p.bytes + 64 * kMB)
        << p.bytes / kMB << " MB measured, " << p.estimado / kMB << " MB estimated";
}

// Helium with one 1s function of exponent zeta in both spins.
inline Entrada helio(const std::string& zeta) {
    Entrada e;
    e.z = " 2 ";
    e.alfa[0] = e.beta[0] = 1;
    e.base = {"0  " + zeta + "  0"};
    e.filas_alfa = e.filas_beta = {"1"};
    return e;
}

// Helium 27/16 with n - 1 further p functions that no orbital uses.
inline Entrada helio_ampliado(int n) {
    Entrada e = helio("1.6875");
    std::string fila = "1";
    for (int k = 2; k <= n; ++k) {
        e.base.push_back("1  " + std::to_string(k) + "  1");
        fila += "  0";
    }
    e.filas_alfa = e.filas_beta = {fila};
    return e;
}

// Two alpha 2p electrons (slots 2px, 2py) of Z 3 in functions of codes 1 and 2.
inline Entrada dos_p() {
    Entrada e;
    e.z = " 3 ";
    e.carga = " 1 ";
    e.alfa[2] = e.alfa[3] = 1;
    e.base = {"1  1.5  1", "1  1.5  2"};
    e.filas_alfa = {"1  0", "0  1"};
    return e;
}

// Three alpha and two beta orbitals over five functions of mixed codes and powers, with
// arbitrary coefficients.
inline Entrada cinco_funciones() {
    Entrada e;
    e.z = " 5 ";
    for (int s : {1, 2, 3}) e.alfa[s - 1] = 1;
    for (int s : {1, 4}) e.beta[s - 1] = 1;
    e.base = {"0  4.7  0", "1  1.3  0", "1  1.1  1", "1.5  0.9  2", "2  0.7  0"};
    e.filas_alfa = {"0.9  0.3  0.2  -0.1  0.05", "-0.2  1.1  0.3  0.4  0.6", "0.1  0.2  1.0  0.3  -0.4"};
    e.filas_beta = {"1.0  -0.1  0.2  0.3  0.1", "0.2  0.3  -0.5  1.0  0.7"};
    return e;
}

// The literal four-fold sum  sum_pqrs c1_pa c1_qb c2_re c2_sf (pq|rs)  over the stored list.
inline double suma_literal(const DatosProducto& d, const Matriz& c1, int a, int b, const Matriz& c2, int e, int f) {
    const int n = d.num_funciones;
    double s = 0;
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q)
            for (int r = 1; r <= n; ++r)
                for (int t = 1; t <= n; ++t)
                    s += c1(p, a) * c1(q, b) * c2(r, e) * c2(t, f) * d.integrales_2e[INDK(p, q, r, t) - 1];
    return s;
}

}  // namespace quorvex::motor::producto::prueba
