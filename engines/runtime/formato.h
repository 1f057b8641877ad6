#pragma once

// Parsed edit-descriptor formats: a format such as "(/,12X,9(I7,3X),/)" becomes a flat
// list of steps with its repeat counts expanded, plus the step where the format starts
// again when the items outlast it (the last top-level group, or the start).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::motor::detalle {

enum class Paso {
    Literal,  // text written as it stands
    X,        // n blanks (moves the position only)
    Barra,    // ends the record
    Escala,   // scale factor kP
    A,        // Aw (w = 0: the item whole)
    I,        // Iw.m
    F,        // Fw.d
    E,        // Ew.d (letra 'E') or Dw.d (letra 'D')
};

struct Descriptor {
    Paso paso = Paso::Literal;
    int ancho = 0;      // w; n for X; k for Escala
    int decimales = 0;  // d; m for I
    char letra = 'E';
    std::string texto;   // the literal
    std::string nombre;  // the descriptor as written, for failure texts ("I3", "F10.4")

    bool es_dato() const { return paso == Paso::A || paso == Paso::I || paso == Paso::F || paso == Paso::E; }
};

struct Formato {
    std::string texto;
    std::vector<Descriptor> pasos;
    std::size_t reinicio = 0;  // where the format starts again
    bool tiene_datos = false;  // a data descriptor from `reinicio` on: items left over can be written
};

// Parses (once: the result is kept by the text of the format) or throws ErrorMotor.
const Formato& formato(std::string_view texto);

}  // namespace quorvex::motor::detalle
