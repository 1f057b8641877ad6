#pragma once

#include <functional>
#include <initializer_list>

#include <QString>

// The texts of failure messages raised below the windows (file reading and writing, the
// engine loader, the readers of documents), looked up by key in the running language.
// The workbench's core installs the lookup while it lives. With none installed, as in a
// test of one layer alone, a text is "[key]" followed by its arguments, so that no such
// message is ever shown in a language fixed in the code.
namespace quorvex::textos {

using Busqueda = std::function<QString(int clave)>;

// Installs a lookup for as long as the object lives; the one installed before comes back
// when it ends, whatever the order in which installations end.
class Instalada {
public:
    explicit Instalada(Busqueda busqueda);
    ~Instalada();
    Instalada(const Instalada&) = delete;
    Instalada& operator=(const Instalada&) = delete;
};

// Puts the arguments in place of %1 ... %9, in one pass: a "%n" inside an argument stays
// as it is, and a placeholder without its argument is dropped.
QString rellena(const QString& plantilla, std::initializer_list<QString> argumentos);

// The text of `clave` in the running language, filled with the arguments.
QString texto(int clave, std::initializer_list<QString> argumentos = {});

}  // namespace quorvex::textos
