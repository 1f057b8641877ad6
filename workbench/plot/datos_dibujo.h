#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "limites_entrada.h"
#include "tipos.h"
#include "vocabulario.h"

// The drawing-data file ("Dib" and saved "*.dib" drawings) and the curve record a drawing
// window fills from it. The file holds the wave function, not points.
namespace quorvex {

inline constexpr int kPuntosCurva = 200;
// A body holds any basis an engine accepts, and the orbital rows an engine writes for it.
inline constexpr int kMaxFuncionesDibujo = limites::kFuncionesBaseMaximas;
inline constexpr int kMaxOrbitalesDibujo = limites::kFilasDibujoMaximas;
inline constexpr int kSubcapasDibujo = 11;

// Index 0 of every list below carries no data.
struct TerminoDibujo {
    std::vector<float> coef;
    std::vector<float> alfa;
    std::vector<float> pot_r;
    // n entries 1..n, all 0.
    void redimensiona(int n);
};

// The orbital coefficients of one spin: m[j][i] for basis function j = 1..funciones() and
// orbital row i = 1..filas(), sized to what the file holds.
class MatrizCoefDibujo {
public:
    // A new shape, every value 0.
    void redimensiona(int funciones, int filas);
    int funciones() const { return m_funciones; }
    int filas() const { return m_filas; }
    float* operator[](int j) { return m_valores.data() + static_cast<std::size_t>(j) * ancho(); }
    const float* operator[](int j) const { return m_valores.data() + static_cast<std::size_t>(j) * ancho(); }
    friend bool operator==(const MatrizCoefDibujo&, const MatrizCoefDibujo&) = default;

private:
    std::size_t ancho() const { return static_cast<std::size_t>(m_filas) + 1; }
    int m_funciones = 0;
    int m_filas = 0;
    std::vector<float> m_valores;  // (funciones + 1) x (filas + 1), index 0 unused
};

struct CurvaDibujo {
    std::array<float, kPuntosCurva + 1> X{};
    std::array<float, kPuntosCurva + 1> Y{};
    std::array<float, kPuntosCurva + 1> S{};  // 1 where the angular function is negative
    QString titulo;
    FixedText<3> metodo;
    FixedText<4> unidad;
    intercambio::TipoDibujo tipo{};  // as the file says: any number 0..255
    std::uint8_t subcapa = 0;
    std::array<TerminoDibujo, 6> termino;  // terms 1..5
    std::array<float, kSubcapasDibujo + 1> ocupacion{};
    std::int16_t num_electrones = 0;
    std::int16_t nbase = 0;
    std::int16_t norb_alfa = 0;
    std::int16_t norb_beta = 0;
    MatrizCoefDibujo coef_alfa;  // [basis function j][orbital row i]
    MatrizCoefDibujo coef_beta;
    float ymax = 0;
    float ymin = 0;
    QString archivo;

    bool angular() const { return intercambio::es_angular(tipo); }
};

// The method tags whose body the reader knows.
bool metodoDibujoConocido(QStringView metodo);

// The angular parts an angular drawing's title names, exactly as written.
inline constexpr std::array<const char*, 9> kPartesAngulares{"s",   "px",  "py",     "pz", "dxy",
                                                             "dxz", "dyz", "dx2-y2", "dz2"};
bool esParteAngular(QStringView titulo);

// Reads a drawing-data file's items into `curva`. On success every field the file
// supplies is replaced; X, Y, S, ymax, ymin and archivo are never touched. On failure
// the text names the item and the value, and `curva` is left exactly as it was.
std::optional<QString> leeDatosDib(QByteArrayView bytes, CurvaDibujo& curva);

// The title and the method tag, the first two items; none when they cannot be read.
struct CabeceraDib {
    QString titulo;
    QString metodo;
};
std::optional<CabeceraDib> leeCabeceraDib(QByteArrayView bytes);

// The saved drawing: header lines, then the body of its method tag, Windows-1252 with
// CR LF. Every number reads back to the same single-precision value.
QByteArray escribeDatosDib(const CurvaDibujo& curva);

// The shortest text that reads back as the same float: "." as separator, the exponent
// form ("1.5E-07") below 1e-4 and from 1e7 up.
QString textoSimple(float valor);

}  // namespace quorvex
