#pragma once

// Whole runs of the static engine library in a temporary folder, and the inputs the
// tests share.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "entorno_uhf.h"
#include "runtime.h"
#include "tabla_dz.h"
#include "uhf_motor.h"

namespace quorvex::motor::uhf::prueba {

struct Corrida {
    EstadoUHF e;
    std::vector<std::string> res;
    // Lines of "Res" that begin with "     ITER.".
    std::vector<std::string> iteraciones() const {
        std::vector<std::string> r;
        for (const auto& l : res)
            if (l.rfind("     ITER.", 0) == 0) r.push_back(l);
        return r;
    }
    bool hay_nota() const {
        for (const auto& l : res)
            if (l.rfind(" *** ", 0) == 0) return true;
        return false;
    }
    std::string texto, cof, dib;
};

// ejecuta_uhf called outside the entry point's guard: the units a run that throws leaves
// open are closed on the way out, as the guard closes them, so the next run starts clean.
inline void ejecuta_y_cierra(EstadoUHF& e, Arrastre& g) {
    struct Cierre {
        ~Cierre() { cerrar_todas(); }
    } cierre;
    ejecuta_uhf(e, g);
}

// A run of the static library in a fresh folder; `g` carries the kept values.
inline Corrida corre(const EntradaUHF& entrada, Arrastre& g) {
    CarpetaTemporal carpeta;
    entrada.escribe_dat();
    Corrida c;
    ejecuta_y_cierra(c.e, g);
    c.texto = lee("Res");
    c.res = lineas(c.texto);
    c.cof = lee("COF");
    if (std::filesystem::exists("Dib")) c.dib = lee("Dib");
    return c;
}
inline Corrida corre(const EntradaUHF& entrada) {
    Arrastre g;
    return corre(entrada, g);
}

inline EntradaUHF atomo(int z, std::vector<int> alfa, std::vector<int> beta, std::vector<std::string> base,
                        std::string ajustes = "100  1E-07  0  0") {
    EntradaUHF d;
    d.z = z;
    d.alfa = std::move(alfa);
    d.beta = std::move(beta);
    d.base = std::move(base);
    d.ajustes = std::move(ajustes);
    return d;
}

inline EntradaUHF capa_cerrada(int z, int subcapas, std::vector<std::string> base,
                               std::string ajustes = "100  1E-07  0  0") {
    return atomo(z, capas_llenas(subcapas), capas_llenas(subcapas), std::move(base), std::move(ajustes));
}

// Exponents per subshell of the published double-zeta (first, second) and 1963
// single-zeta sets.
inline const std::vector<std::vector<double>> kNeDZ = {{11.4216, 3.56883, 4.68773}, {8.50182, 2.19285, 2.05684}};
inline const std::vector<std::vector<double>> kNaDZ = {{12.5843, 3.85928, 5.47723, 1.25277},
                                                       {9.43884, 2.39434, 2.56267, 0.74608}};
inline const std::vector<std::vector<double>> kKrDZ = {
    {37.0533, 17.2528, 23.7797, 8.84771, 7.93594, 10.3652, 3.57716, 3.12737},
    {25.7537, 14.6715, 14.7924, 6.38152, 5.37145, 5.19958, 2.19214, 1.74596}};
inline const std::vector<std::vector<double>> kXeDZ = {
    {55.1978, 27.4149, 34.7735, 15.3977, 12.4732, 19.761, 7.42968, 7.6011, 6.85814, 3.48079, 3.09473},
    {36.8343, 23.1023, 23.2704, 12.3472, 10.971, 11.5918, 5.41398, 5.22922, 4.14854, 2.14824, 1.78077}};
inline const std::vector<double> kNeSZ = {9.6421, 2.8792, 2.8792};
inline const std::vector<double> kKrSZ = {35.2316, 13.199, 16.0235, 7.0109, 6.8114, 6.8753, 2.8289, 2.4423};
inline const std::vector<double> kXeSZ = {52.9215, 19.9015, 24.9173, 11.8588, 11.8892, 13.3156,
                                          6.5432,  6.2393,  5.4733,  2.8436,  2.4849};
inline const std::vector<std::string> kHeDZ = {"0  2.91093  0", "0  1.45363  0"};
inline const std::vector<std::string> kBeDZ = {"0  5.59108  0", "1  1.01122  0", "0  3.35538  0", "1  0.61  0"};

}  // namespace quorvex::motor::uhf::prueba
