/*
 * Looks up message templates by key through the most recently installed lookup and fills in their
 * arguments. Installations share one list, where each object adds itself on construction and
 * removes itself on destruction.
 */
#include "textos_idioma.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QStringList>

namespace quorvex::textos {

namespace {

// The installed lookups, the newest last; each installation is known by its address.
std::vector<std::pair<const Instalada*, Busqueda>>& instaladas() {
    // Being local to the function, the list is built on first use, so an Instalada created during
    // static initialisation finds it ready.
    static std::vector<std::pair<const Instalada*, Busqueda>> lista;
    return lista;
}

}  // namespace

Instalada::Instalada(Busqueda busqueda) { instaladas().emplace_back(this, std::move(busqueda)); }

Instalada::~Instalada() {
    auto& lista = instaladas();
    // Removal goes by address, not from the end, so an older installation can end first without
    // disturbing the newest.
    lista.erase(std::remove_if(lista.begin(), lista.end(), [this](const auto& e) { return e.first == this; }),
                lista.end());
}

QString rellena(const QString& plantilla, std::initializer_list<QString> argumentos) {
    const std::vector<QString> args(argumentos);
    QString r;
    r.reserve(plantilla.size());
    for (qsizetype i = 0; i < plantilla.size(); ++i) {
        const QChar c = plantilla[i];
        if (c == QLatin1Char('%') && i + 1 < plantilla.size() && plantilla[i + 1] >= QLatin1Char('1') &&
            plantilla[i + 1] <= QLatin1Char('9')) {
            // Only one digit is read: "%12" is the first argument followed by "2".
            const auto n = static_cast<std::size_t>(plantilla[i + 1].unicode() - '1');
            if (n < args.size()) r += args[n];
            ++i;
            continue;
        }
        r += c;
    }
    return r;
}

QString texto(int clave, std::initializer_list<QString> argumentos) {
    // A lookup reads the language file; a failure there must not look a text up again.
    static thread_local bool buscando = false;
    const auto& lista = instaladas();
    QString plantilla;
    if (!lista.empty() && !buscando) {
        buscando = true;
        plantilla = lista.back().second(clave);
        buscando = false;
    }
    // An empty template counts as a missing text, so the key and arguments still show, as in
    // "[310] a.dat motivo".
    if (!plantilla.isEmpty()) return rellena(plantilla, argumentos);
    QStringList partes{QLatin1Char('[') + QString::number(clave) + QLatin1Char(']')};
    for (const QString& a : argumentos) partes.append(a);
    return partes.join(QLatin1Char(' '));
}

}  // namespace quorvex::textos
