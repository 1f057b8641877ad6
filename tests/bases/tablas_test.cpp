/*
 * Checks the exponent tables compiled into the program in three independent ways: against the
 * tab-separated data files, against the ground-state configurations, and against published rows
 * typed in below. The file comparison walks cells and lines in step, so the tables must keep the
 * order of the files. Values are compared for exact equality, which works because both sides are
 * the nearest double to the same decimal text. The remaining tests cover ranges, the alternative
 * rows and the layout of a double-zeta row.
 */
#include "tablas_exponentes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bases.h"
#include "entrada_prueba.h"

namespace quorvex {
namespace {

using prueba::fundamentalDe;
using tablas::celdasDZ1974;
using tablas::celdasSZ1963;
using tablas::celdasSZ1963Alternativa;

// The data lines of a repository data file: fields split at tabs, comments and the column
// line skipped; numbers parsed with from_chars.
std::vector<std::vector<std::string>> lineasDatos(const char* nombre) {
    std::ifstream in(std::string(QUORVEX_SOURCE_DIR "/resources/bases/") + nombre);
    EXPECT_TRUE(in) << nombre;
    std::vector<std::vector<std::string>> lineas;
    std::string linea;
    // The first line that is neither empty nor a comment holds the column names. It is dropped
    // once, wherever the comments before it end.
    bool cabecera = true;
    while (std::getline(in, linea)) {
        // getline removes only the line feed, so a file with CRLF endings would leave a carriage
        // return in the last field and make numero fail.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea[0] == '#') continue;
        if (cabecera) {
            cabecera = false;
            continue;
        }
        std::vector<std::string> campos;
        std::size_t inicio = 0;
        // Each tab closes one field and the rest of the line is added after the loop, so n tabs
        // give n + 1 fields and a trailing tab gives an empty last one.
        for (std::size_t fin; (fin = linea.find('\t', inicio)) != std::string::npos; inicio = fin + 1)
            campos.push_back(linea.substr(inicio, fin - inicio));
        campos.push_back(linea.substr(inicio));
        lineas.push_back(campos);
    }
    return lineas;
}

// from_chars ignores the locale, so the decimal point is read alike everywhere. The pointer check
// demands that the whole text be used: "1.5x" fails instead of passing as 1.5.
double numero(const std::string& texto) {
    double v = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == texto.data() + texto.size()) << texto;
    return v;
}

// Returns 0 for an unknown label after recording the failure. Real subshells start at 1, so 0
// cannot be mistaken for one.
int subcapaDe(const std::string& etiqueta) {
    for (int i = 1; i <= kSubcapas; ++i)
        if (etiquetaSubcapa(i).toStdString() == etiqueta) return i;
    ADD_FAILURE() << etiqueta;
    return 0;
}

// Compares table and file row by row: Z and subshell here, the exponents in compara, whose form
// depends on the cell type. Each line needs at least its first two fields, which are read before
// compara checks the field count.
template <typename Celda, typename Compara>
void comparaConArchivo(std::span<const Celda> celdas, const char* archivo, Compara compara) {
    const auto lineas = lineasDatos(archivo);
    // Must be an ASSERT: the loop indexes celdas by the line number, and a shorter table would be
    // read past its end.
    ASSERT_EQ(celdas.size(), lineas.size()) << archivo;
    for (std::size_t k = 0; k < lineas.size(); ++k) {
        SCOPED_TRACE(std::string(archivo) + " line " + lineas[k][0] + " " + lineas[k][1]);
        EXPECT_EQ(celdas[k].z, std::stoi(lineas[k][0]));
        EXPECT_EQ(celdas[k].subcapa, subcapaDe(lineas[k][1]));
        compara(celdas[k], lineas[k]);
    }
}

TEST(TablasExponentes, igualanLosArchivosDeDatos) {
    // The ASSERT on the field count leaves only the lambda, so one bad line does not stop the
    // comparison of the following ones.
    comparaConArchivo(celdasSZ1963(), "sz1963.tsv", [](const tablas::CeldaSimple& c, const auto& campos) {
        ASSERT_EQ(campos.size(), 3u);
        EXPECT_EQ(c.exponente, numero(campos[2]));
    });
    comparaConArchivo(celdasSZ1963Alternativa(), "sz1963_alt.tsv",
                      [](const tablas::CeldaSimple& c, const auto& campos) {
                          ASSERT_EQ(campos.size(), 3u);
                          EXPECT_EQ(c.exponente, numero(campos[2]));
                      });
    comparaConArchivo(celdasDZ1974(), "dz1974.tsv", [](const tablas::CeldaDoble& c, const auto& campos) {
        ASSERT_EQ(campos.size(), 4u);
        EXPECT_EQ(c.primero, numero(campos[2]));
        EXPECT_EQ(c.segundo, numero(campos[3]));
    });
}

// The subshells with a cell, per Z.
template <typename Celda>
std::map<int, Ocupaciones> subcapasConCelda(std::span<const Celda> celdas) {
    std::map<int, Ocupaciones> porZ;
    // The map starts each new Z with zeros. Counting instead of setting 1 exposes duplicates: a
    // repeated cell gives 2, which never equals the 1 from marcas.
    for (const Celda& c : celdas) ++porZ[c.z][static_cast<std::size_t>(c.subcapa)];
    return porZ;
}

// 1 for every subshell the configuration occupies.
Ocupaciones marcas(const Ocupaciones& configuracion) {
    Ocupaciones m{};
    for (int i = 1; i <= kSubcapas; ++i)
        m[static_cast<std::size_t>(i)] = configuracion[static_cast<std::size_t>(i)] != 0;
    return m;
}

TEST(TablasExponentes, cadaZTieneLasCeldasDeSuEstadoFundamental) {
    // The 59 alternative cells are five rows of ten subshells plus nine for Z = 46, whose
    // alternative row has no 5s.
    EXPECT_EQ(celdasSZ1963().size(), 376u);
    EXPECT_EQ(celdasSZ1963Alternativa().size(), 59u);
    EXPECT_EQ(celdasDZ1974().size(), 376u);

    const auto sz = subcapasConCelda(celdasSZ1963());
    const auto dz = subcapasConCelda(celdasDZ1974());
    const auto alt = subcapasConCelda(celdasSZ1963Alternativa());
    // at() throws for a missing key, so 54 entries plus a successful lookup for each Z from 1 to
    // 54 prove that the keys are exactly that range.
    ASSERT_EQ(sz.size(), 54u);
    ASSERT_EQ(dz.size(), 54u);
    for (int z = 1; z <= 54; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(sz.at(z), marcas(fundamentalDe(z)));
        EXPECT_EQ(dz.at(z), marcas(fundamentalDe(z)));
    }
    std::vector<int> conAlternativa;
    for (const auto& [z, celdas] : alt) {
        conAlternativa.push_back(z);
        // The alternative cells must match the alternative configuration, not the ground state;
        // for Z = 46 the two differ in the 5s cell.
        EXPECT_EQ(celdas, marcas(configuracionAlternativa(z, fundamentalDe(z)))) << z;
    }
    // A map iterates in ascending key order, so the vector can be compared without sorting.
    EXPECT_EQ(conAlternativa, (std::vector<int>{41, 42, 44, 45, 46, 47}));
}

TEST(TablasExponentes, valoresDentroDeSusIntervalos) {
    std::vector<double> sz;
    for (const auto& c : celdasSZ1963()) sz.push_back(c.exponente);
    for (const auto& c : celdasSZ1963Alternativa()) sz.push_back(c.exponente);
    // The lowest value is the 2s exponent of Z = 3 and the highest the 1s exponent of Z = 54.
    EXPECT_EQ(*std::min_element(sz.begin(), sz.end()), 0.6396);
    EXPECT_EQ(*std::max_element(sz.begin(), sz.end()), 52.9215);

    std::vector<double> dz;
    for (const auto& c : celdasDZ1974()) {
        dz.push_back(c.primero);
        dz.push_back(c.segundo);
        // Hydrogen is the one row stored in ascending order, 1.0 then 2.0. Elsewhere the larger
        // exponent comes first, as in 2.91093 and 1.45363 for Z = 2. Code that takes primero as
        // the tighter function must allow for this.
        if (c.z == 1)
            EXPECT_LT(c.primero, c.segundo);
        else
            EXPECT_GT(c.primero, c.segundo) << c.z << " " << c.subcapa;
    }
    EXPECT_EQ(*std::min_element(dz.begin(), dz.end()), 0.61);
    EXPECT_EQ(*std::max_element(dz.begin(), dz.end()), 55.1978);

    // The 1s exponent must grow strictly with Z: 1.0, 1.6875, 2.6906 and so on. The loop starts at
    // 2 because each step looks at the element before.
    for (int z = 2; z <= 54; ++z) EXPECT_GT(*tablas::exponenteSZ(z, 1), *tablas::exponenteSZ(z - 1, 1)) << z;
}

TEST(TablasExponentes, filasAlternativasRepitenLasInterioresSalvoRodio) {
    for (int z : {41, 42, 44, 45, 46, 47}) {
        for (int i = 1; i <= 4; ++i) {
            // Subshells 1 to 4 are 1s, 2s, 2p and 3s. For Z = 45 the 2s goes from 16.5656 to
            // 16.5773 and the 3s from 9.4704 to 9.4795; its 1s and 2p are unchanged.
            const bool distinta = z == 45 && (i == 2 || i == 4);
            EXPECT_EQ(*tablas::exponenteSZAlternativo(z, i) != *tablas::exponenteSZ(z, i), distinta) << z << " " << i;
        }
    }
}

// Published values, one per subshell 1s..5p; 0 where the row has no cell.
struct FilaPublicada {
    int z;
    // Subshell i sits at index i - 1. Shorter initialisers are filled with zeros, so unoccupied
    // outer subshells need not be written.
    std::array<double, 11> valores;
};

const FilaPublicada kSZPublicadas[] = {
    {1, {1.0}},
    {2, {1.6875}},
    {3, {2.6906, 0.6396}},
    {6, {5.6727, 1.6083, 1.5679}},
    {10, {9.6421, 2.8792, 2.8792}},
    {11, {10.6259, 3.2857, 3.4009, 0.8358}},
    {26, {25.381, 9.2995, 11.0444, 4.5587, 4.2593, 3.7266, 1.3585}},
    {36, {35.2316, 13.199, 16.0235, 7.0109, 6.8114, 6.8753, 2.8289, 2.4423}},
    {54, {52.9215, 19.9015, 24.9173, 11.8588, 11.8892, 13.3156, 6.5432, 6.2393, 5.4733, 2.8436, 2.4849}},
    {41, {40.1423, 15.0626, 18.4911, 8.3905, 8.2184, 8.7847, 3.909, 3.5652, 3.0796, 1.3392}},
    {42, {41.1256, 15.4384, 18.9859, 8.6605, 8.503, 9.1097, 4.1037, 3.7622, 3.111, 1.3952}},
    {44, {43.0923, 16.1899, 19.9754, 9.2004, 9.0844, 9.7981, 4.4876, 4.1291, 3.347, 1.4905}},
    {45, {44.0756, 16.5656, 20.4702, 9.4704, 9.3724, 10.1478, 4.6571, 4.3236, 3.4937, 1.5286}},
    {46, {45.0589, 16.9414, 20.965, 9.7404, 9.6616, 10.4989, 4.8568, 4.501, 3.6476, 1.5675}},
    {47, {46.0423, 17.3171, 21.4597, 10.0104, 9.9476, 10.8503, 5.0398, 4.6777, 3.8064, 1.6057}},
};

// The row for 46 stops at 4d, so its 5s is 0 and the lookup must find nothing there.
const FilaPublicada kSZAlternativasPublicadas[] = {
    {41, {40.1423, 15.0626, 18.4911, 8.3905, 8.2052, 8.749, 3.8207, 3.5211, 2.8094, 1.1842}},
    {42, {41.1256, 15.4384, 18.9859, 8.6605, 8.4912, 9.0761, 4.0241, 3.7442, 2.8481, 1.2212}},
    {44, {43.0923, 16.1899, 19.9754, 9.2004, 9.0737, 9.7863, 4.414, 4.1087, 3.2032, 1.2969}},
    {45, {44.0756, 16.5773, 20.4702, 9.4795, 9.3848, 10.135, 4.6454, 4.2849, 3.3606, 1.3279}},
    {46, {45.0589, 16.9414, 20.965, 9.7404, 9.6732, 10.4837, 4.7465, 4.4308, 3.4044}},
    {47, {46.0423, 17.3171, 21.4597, 10.0104, 9.9362, 10.8466, 4.9662, 4.6406, 3.6907, 1.3511}},
};

// Published pairs: the row of first exponents, then the row of second ones.
struct ParPublicado {
    int z;
    std::array<double, 11> primeros;
    std::array<double, 11> segundos;
};

// For Z = 19 the 3d place needs an explicit 0, because 4s comes after it in this order and is
// occupied.
const ParPublicado kDZPublicadas[] = {
    {1, {1.0}, {2.0}},
    {2, {2.91093}, {1.45363}},
    {3, {4.61679, 1.96299}, {2.46167, 0.67198}},
    {6, {7.52232, 1.83068, 2.73045}, {5.12306, 1.15282, 1.25656}},
    {10, {11.4216, 3.56883, 4.68773}, {8.50182, 2.19285, 2.05684}},
    {11, {12.5843, 3.85928, 5.47723, 1.25277}, {9.43884, 2.39434, 2.56267, 0.74608}},
    {19,
     {20.0155, 8.50264, 11.895, 3.47996, 3.29528, 0, 1.20531},
     {14.5725, 6.74543, 6.61653, 2.32676, 1.99426, 0, 0.72769}},
    {26,
     {27.0335, 13.517, 16.9032, 5.2166, 5.13914, 6.06828, 1.92517},
     {19.0104, 10.1305, 9.98637, 3.47616, 3.15454, 2.61836, 1.07742}},
    {36,
     {37.0533, 17.2528, 23.7797, 8.84771, 7.93594, 10.3652, 3.57716, 3.12737},
     {25.7537, 14.6715, 14.7924, 6.38152, 5.37145, 5.19958, 2.19214, 1.74596}},
    {46,
     {47.197, 21.2274, 30.1121, 14.2446, 10.824, 15.7989, 5.65155, 5.45747, 4.77173, 2.22301},
     {32.7503, 20.3279, 19.5447, 9.78253, 8.57409, 8.88823, 3.83055, 3.43123, 2.47121, 1.2378}},
    {54,
     {55.1978, 27.4149, 34.7735, 15.3977, 12.4732, 19.761, 7.42968, 7.6011, 6.85814, 3.48079, 3.09473},
     {36.8343, 23.1023, 23.2704, 12.3472, 10.971, 11.5918, 5.41398, 5.22922, 4.14854, 2.14824, 1.78077}},
};

// Takes any callable that maps Z and subshell to an optional exponent, so one loop serves all the
// tables.
template <typename Busca>
void comparaFila(int z, const std::array<double, 11>& publicada, Busca busca) {
    for (int i = 1; i <= kSubcapas; ++i) {
        const double p = publicada[static_cast<std::size_t>(i - 1)];
        const std::optional<double> v = busca(z, i);
        // A published 0 demands an empty optional, not a stored zero. In the other branch an empty
        // optional differs from every number, so a missing cell fails too.
        if (p == 0)
            EXPECT_FALSE(v) << z << " " << etiquetaSubcapa(i).toStdString();
        else
            EXPECT_EQ(v, p) << z << " " << etiquetaSubcapa(i).toStdString();
    }
}

TEST(TablasExponentes, igualanLosValoresPublicados) {
    for (const auto& f : kSZPublicadas) comparaFila(f.z, f.valores, tablas::exponenteSZ);
    for (const auto& f : kSZAlternativasPublicadas) comparaFila(f.z, f.valores, tablas::exponenteSZAlternativo);
    EXPECT_EQ(tablas::exponenteSZ(19, 7), 0.8738);
    for (const auto& f : kDZPublicadas) {
        // exponentesDZ returns both exponents in one optional; each lambda picks one and passes
        // emptiness on, to fit the form comparaFila expects.
        comparaFila(f.z, f.primeros, [](int z, int i) {
            const auto c = tablas::exponentesDZ(z, i);
            return c ? std::optional<double>(c->primero) : std::nullopt;
        });
        comparaFila(f.z, f.segundos, [](int z, int i) {
            const auto c = tablas::exponentesDZ(z, i);
            return c ? std::optional<double>(c->segundo) : std::nullopt;
        });
    }
}

TEST(TablasExponentes, filaDelCarbonoPorPosicion) {
    // The row has one entry per function, not per subshell: position 0 is unused, 1 to 5 hold the
    // first exponents with 2p repeated three times, and 6 to 10 the second ones in the same order.
    const std::vector<double> fila = filaDZ(6, fundamentalDe(6));
    const std::vector<double> publicada{0,       7.52232, 1.83068, 2.73045, 2.73045, 2.73045,
                                        5.12306, 1.15282, 1.25656, 1.25656, 1.25656};
    EXPECT_EQ(fila, publicada);
}

}  // namespace
}  // namespace quorvex
