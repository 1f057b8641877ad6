#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "reglas_opciones.h"
#include "tipos.h"

// The files of the options dialogs: the basis file "*.exp", the coefficient document
// "*.cof" and the Hartree-Fock engine's coefficient file "COF". Readers take the whole
// text and give either everything they read or the reason they refuse it; nothing is
// applied from a file that does not read completely.
namespace quorvex::opciones {

// The largest number of functions the editor holds.
inline constexpr int kMaxFunciones = 249;

// The count, then one line per row: power, two blanks, exponent, two blanks, code. An
// emptied box, which stores 0, is written as "0".
QByteArray bytesArchivoBase(const std::vector<FilaTexto>& filas);

struct LecturaBase {
    ListaBase lista;               // functions 1..n; indice and n stay 0
    std::optional<QString> error;  // what is wrong, with the line
};
// The count (0 to kMaxFunciones) on a line of its own, then power, exponent and code
// (0 to 8) of each function as blank-separated tokens across lines.
LecturaBase leeArchivoBase(const QByteArray& bytes);

// Both coefficient matrices of the orbital-product dialog.
struct Coeficientes {
    std::optional<MatrizReal> alfa;  // absent: that spin has no occupied orbital and keeps its matrix
    std::optional<MatrizReal> beta;
};

// The number of functions, the alpha count, its rows, the beta count, its rows; values
// as shortest number text separated by two blanks.
QByteArray bytesCoeficientes(int funciones, int nAlfa, const MatrizReal& alfa, int nBeta, const MatrizReal& beta);

struct LecturaCoeficientes {
    Coeficientes coef;
    bool noCorresponde = false;    // counts that differ from the dialog's (message 230)
    std::optional<QString> error;  // a malformed document
    bool ok() const { return !noCorresponde && !error; }
};
LecturaCoeficientes leeCoeficientes(const QByteArray& bytes, int funciones, int nAlfa, int nBeta);

// "COF" as the engine writes it: each count on its own line, each orbital's values on
// one line of 8-column fields (fields may touch), or blank-separated. The counts must be
// the dialog's, and every field a number.
LecturaCoeficientes leeCOF(const QByteArray& bytes, int funciones, int nAlfa, int nBeta, const QString& rutaRes);

// Failure texts of the dialogs that the language file does not hold.
namespace fallo {
QString archivoNoValido(const QString& ruta, const QString& detalle);
QString archivoNoLeido(const QString& detalle);
QString sinMotor(const QString& detalle);
}  // namespace fallo

}  // namespace quorvex::opciones
