#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringView>

namespace quorvex {

// A text field of exactly N characters: a shorter text is padded with blanks on the
// right, a longer one keeps its first N characters.
template <int N>
class FixedText {
public:
    FixedText() : m_texto(N, QLatin1Char(' ')) {}
    FixedText(QStringView texto) { *this = texto; }                       // NOLINT: assigned like the text it holds
    FixedText(const char* texto) { *this = QString::fromLatin1(texto); }  // NOLINT

    FixedText& operator=(QStringView texto) {
        m_texto = texto.left(N).toString();
        if (m_texto.size() < N) m_texto += QString(N - m_texto.size(), QLatin1Char(' '));
        return *this;
    }
    FixedText& operator=(const QString& texto) { return *this = QStringView(texto); }
    FixedText& operator=(const char* texto) { return *this = QString::fromLatin1(texto); }

    const QString& texto() const { return m_texto; }
    friend bool operator==(const FixedText& a, const FixedText& b) = default;
    friend bool operator==(const FixedText& a, QStringView b) { return a.m_texto == b; }
    friend bool operator==(const FixedText& a, const char* b) { return a.m_texto == QLatin1String(b); }

private:
    QString m_texto;
};

// A real matrix indexed from 1, copied by value.
class MatrizReal {
public:
    MatrizReal() = default;
    MatrizReal(int filas, int columnas) { recrea(filas, columnas); }

    int filas() const { return m_filas; }
    int columnas() const { return m_columnas; }
    double& operator()(int i, int j) { return m_valores[indice(i, j)]; }
    double operator()(int i, int j) const { return m_valores[indice(i, j)]; }
    // The value at (i, j), or 0 where the matrix has no such row or column.
    double valorO0(int i, int j) const {
        return (i >= 1 && i <= m_filas && j >= 1 && j <= m_columnas) ? (*this)(i, j) : 0.0;
    }

    // A new shape with every value 0.
    void recrea(int filas, int columnas);
    // A new shape keeping every value whose position exists in both shapes; new
    // positions are 0.
    void redimensiona(int filas, int columnas);

    friend bool operator==(const MatrizReal&, const MatrizReal&) = default;

private:
    std::size_t indice(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m_columnas) + static_cast<std::size_t>(j - 1);
    }
    int m_filas = 0;
    int m_columnas = 0;
    std::vector<double> m_valores;
};

// One Slater-type basis function r^pot_r e^(-alfa r) times an angular part.
struct FuncionBase {
    std::int16_t indice = 0;  // position in its list, 1 to n
    double n = 0;             // principal quantum number as the builders set it
    std::int16_t ang = 0;     // angular code 0 to 8
    double pot_r = 0;         // power of r
    double alfa = 0;          // orbital exponent
    friend bool operator==(const FuncionBase&, const FuncionBase&) = default;
};

// A basis list: element 0 carries no data, the functions are elements 1 to cuenta().
class ListaBase {
public:
    int cuenta() const { return m_funciones.empty() ? 0 : static_cast<int>(m_funciones.size()) - 1; }
    // Makes room for exactly n functions, keeping those that stay.
    void redimensiona(int n) { m_funciones.resize(static_cast<std::size_t>(n) + 1); }
    FuncionBase& operator[](int k) { return m_funciones[static_cast<std::size_t>(k)]; }
    const FuncionBase& operator[](int k) const { return m_funciones[static_cast<std::size_t>(k)]; }
    friend bool operator==(const ListaBase&, const ListaBase&) = default;

private:
    std::vector<FuncionBase> m_funciones;
};

// The atom record. Index 0 of the three occupation arrays carries no data.
struct DatosAtomo {
    FixedText<3> metodo;
    FixedText<4> unidades;
    std::int16_t cargaNuclear = 0;
    std::int16_t cargaNeta = 0;
    QString tarea;
    QString alcance;
    std::array<std::uint8_t, 12> ocupacion{};
    std::array<std::uint8_t, 28> ocupacionAlfa{};
    std::array<std::uint8_t, 28> ocupacionBeta{};
    MatrizReal coefAlfa;
    MatrizReal coefBeta;
    friend bool operator==(const DatosAtomo&, const DatosAtomo&) = default;
};

}  // namespace quorvex
