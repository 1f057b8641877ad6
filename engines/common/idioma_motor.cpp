#include "idioma_motor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "nombres_intercambio.h"
#include "runtime.h"
#include "texto_fijo.h"

namespace quorvex::motor {
namespace {

// Section names and keys are read from records taken as A100: cut at 100 characters,
// blank-filled. A value runs to its record's end, so a note longer than that comes out whole;
// it is blank-filled to 100 characters like any other.
constexpr std::size_t kLargoRegistro = 100;

// The labels of the opening lines, which every engine writes on every run: a section
// without them holds no engine texts at all (a language file made for the workbench alone,
// or emptied by hand), and every label of the run would come out blank.
constexpr std::array<std::int32_t, 8> kClavesCabecera = {1200, 1202, 1203, 1204, 1205, 1206, 1207, 1208};

// Length without trailing blanks; a NUL counts as a blank.
std::size_t largo_sin_blancos(std::string_view texto) {
    std::size_t n = texto.size();
    while (n > 0 && (texto[n - 1] == ' ' || texto[n - 1] == '\0')) --n;
    return n;
}

// A character as names and keys are compared: a-z in capitals, NUL as a blank.
constexpr char comparable(char c) {
    if (c == '\0') return ' ';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// A name or key without its trailing blanks, as it is compared.
std::string_view recortado(std::string_view texto) { return texto.substr(0, largo_sin_blancos(texto)); }

// Whether two names or keys without trailing blanks are equal as compared.
bool iguales(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (comparable(a[i]) != comparable(b[i])) return false;
    return true;
}

std::uint32_t dispersion(std::string_view clave) {
    std::uint32_t h = 2166136261u;
    for (const char c : clave) h = (h ^ static_cast<unsigned char>(comparable(c))) * 16777619u;
    return h;
}

// Where the record that starts at `desde` ends (its first CR or LF, or the end of the text)
// and where the next one starts: CR LF, CR CR LF, a bare LF and a bare CR each end one record.
struct Corte {
    std::size_t fin, siguiente;
};
Corte corta(std::string_view c, std::size_t desde) {
    std::size_t fin = desde;
    while (fin < c.size() && c[fin] != '\r' && c[fin] != '\n') ++fin;
    std::size_t siguiente = fin;
    if (fin < c.size()) {
        if (c[fin] == '\n') {
            siguiente = fin + 1;
        } else if (fin + 1 < c.size() && c[fin + 1] == '\n') {
            siguiente = fin + 2;
        } else if (fin + 2 < c.size() && c[fin + 1] == '\r' && c[fin + 2] == '\n') {
            siguiente = fin + 3;
        } else {
            siguiente = fin + 1;
        }
    }
    return {fin, siguiente};
}

// The language file read once: its bytes and its sections in file order, each the records
// from the one after its "[" record up to the next "[" record. A section's keys are indexed
// on its first lookup, in one pass over its records: an open-addressing table of the first
// record of each key (positions in the bytes, which stay put however the whole is moved).
struct IdiomaLeido {
    struct Entrada {
        std::uint32_t clave = 0, largo_clave = 0;  // the key, without trailing blanks
        std::uint32_t valor = 0, largo_valor = 0;  // the value, without trailing blanks
        std::uint32_t dispersion = 0;
        bool ocupada = false;
    };
    struct Seccion {
        std::size_t nombre = 0, largo_nombre = 0;
        std::size_t desde = 0, hasta = 0;  // bytes of its records
        bool indexada = false;
        std::vector<Entrada> tabla;  // a power of two long, at most half full
    };
    std::string archivo;
    std::string bytes;
    std::vector<Seccion> secciones;

    std::string_view texto(std::size_t desde, std::size_t largo) const {
        return std::string_view(bytes).substr(desde, largo);
    }
    std::string_view nombre(const Seccion& s) const { return texto(s.nombre, s.largo_nombre); }
};

// The sections: every "[" that begins a record (the first byte, or one after a CR or LF).
IdiomaLeido lee_idioma(std::string_view archivo) {
    IdiomaLeido idioma;
    idioma.archivo = std::string(archivo);
    idioma.bytes = leer_archivo_regular(idioma.archivo);
    const std::string_view c = idioma.bytes;
    const char* const inicio = c.data();
    for (const char* p = inicio; (p = static_cast<const char*>(std::memchr(p, '[', c.size() - (p - inicio)))); ++p) {
        const auto k = static_cast<std::size_t>(p - inicio);
        if (k > 0 && c[k - 1] != '\r' && c[k - 1] != '\n') continue;
        const Corte corte = corta(c, k);
        if (!idioma.secciones.empty()) idioma.secciones.back().hasta = k;
        // The name runs from the second character to the one before the last non-blank of
        // the record's 100, so a blank after "]" does not count.
        const std::size_t ultimo = largo_sin_blancos(c.substr(k, std::min(corte.fin - k, kLargoRegistro)));
        IdiomaLeido::Seccion& s = idioma.secciones.emplace_back();
        s.nombre = k + 1;
        s.largo_nombre = ultimo > 2 ? largo_sin_blancos(c.substr(k + 1, ultimo - 2)) : 0;
        s.desde = corte.siguiente;
        s.hasta = c.size();
    }
    return idioma;
}

void indexa(const IdiomaLeido& idioma, IdiomaLeido::Seccion& s) {
    const std::string_view c = idioma.bytes;
    std::vector<IdiomaLeido::Entrada> entradas;
    for (std::size_t k = s.desde; k < s.hasta;) {
        const Corte corte = corta(c, k);
        const std::string_view registro = c.substr(k, std::min(corte.fin - k, kLargoRegistro));
        const std::size_t igual = registro.find('=');
        if (igual != std::string_view::npos) {
            const std::string_view clave = recortado(registro.substr(0, igual));
            const std::size_t ultimo = largo_sin_blancos(c.substr(k, corte.fin - k));
            IdiomaLeido::Entrada e;
            e.clave = static_cast<std::uint32_t>(k);
            e.largo_clave = static_cast<std::uint32_t>(clave.size());
            e.valor = static_cast<std::uint32_t>(k + igual + 1);
            e.largo_valor = static_cast<std::uint32_t>(ultimo > igual + 1 ? ultimo - igual - 1 : 0);
            e.dispersion = dispersion(clave);
            e.ocupada = true;
            entradas.push_back(e);
        }
        k = corte.siguiente;
    }
    std::size_t capacidad = 16;
    while (capacidad < 2 * entradas.size()) capacidad *= 2;
    s.tabla.assign(capacidad, {});
    for (const IdiomaLeido::Entrada& e : entradas) {
        const std::string_view clave = idioma.texto(e.clave, e.largo_clave);
        const std::size_t mascara = capacidad - 1;
        for (std::size_t i = e.dispersion & mascara;; i = (i + 1) & mascara) {
            IdiomaLeido::Entrada& t = s.tabla[i];
            if (!t.ocupada) {
                t = e;
                break;
            }
            // A key already met keeps its first record.
            if (t.dispersion == e.dispersion && iguales(idioma.texto(t.clave, t.largo_clave), clave)) break;
        }
    }
    s.indexada = true;
}

// A section name or key is compared as read into 100 characters: cut there, and the blanks
// that filled it up are trimmed anyway.
std::string busca(IdiomaLeido& idioma, std::string_view seccion, std::string_view clave) {
    const std::string_view nombre = recortado(seccion.substr(0, std::min(seccion.size(), kLargoRegistro)));
    for (IdiomaLeido::Seccion& s : idioma.secciones) {
        if (!iguales(idioma.nombre(s), nombre)) continue;
        if (!s.indexada) indexa(idioma, s);
        const std::string_view buscada = recortado(clave.substr(0, std::min(clave.size(), kLargoRegistro)));
        const std::uint32_t h = dispersion(buscada);
        const std::size_t mascara = s.tabla.size() - 1;
        for (std::size_t i = h & mascara; s.tabla[i].ocupada; i = (i + 1) & mascara) {
            const IdiomaLeido::Entrada& e = s.tabla[i];
            if (e.dispersion == h && iguales(idioma.texto(e.clave, e.largo_clave), buscada))
                return ajustado(idioma.texto(e.valor, e.largo_valor),
                                std::max<std::size_t>(e.largo_valor, kLargoRegistro));
        }
        return std::string(kLargoRegistro, ' ');
    }
    return std::string(kLargoRegistro, ' ');
}

// The language file of the engine call in progress (read on its first lookup), or none
// outside a call: a call never sees the file change under it, and the next call reads
// it again, since the workbench may rewrite it between calls.
struct IdiomaDeLaLlamada {
    bool en_llamada = false;
    std::optional<IdiomaLeido> leido;
};
IdiomaDeLaLlamada& idioma_de_la_llamada() {
    static IdiomaDeLaLlamada i;
    return i;
}

// The language file as read for the call in progress, or read now outside a call.
template <class F>
auto con_idioma(std::string_view archivo, F&& f) {
    IdiomaDeLaLlamada& llamada = idioma_de_la_llamada();
    if (!llamada.en_llamada) {
        IdiomaLeido idioma = lee_idioma(archivo);
        return f(idioma);
    }
    if (!llamada.leido || llamada.leido->archivo != archivo) llamada.leido = lee_idioma(archivo);
    return f(*llamada.leido);
}

}  // namespace

std::string LEERVALOR(std::string_view archivo, std::string_view seccion, std::string_view clave) {
    return con_idioma(archivo, [&](IdiomaLeido& idioma) { return busca(idioma, seccion, clave); });
}

bool existe_seccion(std::string_view archivo, std::string_view seccion) {
    const std::string_view nombre = recortado(seccion.substr(0, std::min(seccion.size(), kLargoRegistro)));
    return con_idioma(archivo, [&](const IdiomaLeido& idioma) {
        return std::any_of(idioma.secciones.begin(), idioma.secciones.end(),
                           [&](const IdiomaLeido::Seccion& s) { return iguales(idioma.nombre(s), nombre); });
    });
}

IdiomaPorLlamada::IdiomaPorLlamada() {
    idioma_de_la_llamada().en_llamada = true;
    idioma_de_la_llamada().leido.reset();
}

IdiomaPorLlamada::~IdiomaPorLlamada() {
    idioma_de_la_llamada().en_llamada = false;
    idioma_de_la_llamada().leido.reset();
}

std::string leer_seccion_idioma() {
    std::string seccion = LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10);
    const std::string nombre = sin_blancos_finales(seccion);
    if (nombre.empty())
        throw ErrorMotor(std::string(intercambio::kIdioma) +
                         ": no nombra el idioma (clave Idioma de la seccion [Idioma])");
    if (!existe_seccion(intercambio::kIdioma, seccion))
        throw ErrorMotor(std::string(intercambio::kIdioma) + ": no tiene la seccion [" + nombre + "] del idioma");
    for (const std::int32_t clave : kClavesCabecera)
        if (texto_mensaje(seccion, clave).empty())
            throw ErrorMotor(std::string(intercambio::kIdioma) + ": la seccion [" + nombre +
                             "] no tiene los textos de los motores (falta la clave " + std::to_string(clave) + ")");
    return seccion;
}

std::string texto_mensaje(std::string_view seccion, std::int32_t clave) {
    return sin_blancos_finales(LEERVALOR(intercambio::kIdioma, seccion, std::to_string(clave)));
}

std::string texto_mensaje(std::string_view seccion, std::int32_t clave, std::string_view si_falta) {
    std::string texto = texto_mensaje(seccion, clave);
    return texto.empty() ? std::string(si_falta) : texto;
}

std::string texto_nota(std::int32_t clave, std::string_view si_falta) {
    std::string seccion;
    try {
        seccion = LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10);
        return texto_mensaje(seccion, clave, si_falta);
    } catch (const ErrorMotor&) {
        return std::string(si_falta);
    }
}

}  // namespace quorvex::motor
