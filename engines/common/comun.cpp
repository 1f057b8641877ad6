// Routines every engine carries: language lookup and result-file layout.

#include "comun.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime.h"
#include "textos_fallo.h"
#include "unidades.h"

namespace quorvex::motor {
namespace {

// Records of the language file are read as A100: cut at 100 characters, blank-filled.
constexpr std::size_t kLargoRegistro = 100;

// Length without trailing blanks; a NUL counts as a blank.
std::size_t largo_sin_blancos(std::string_view texto) {
    std::size_t n = texto.size();
    while (n > 0 && (texto[n - 1] == ' ' || texto[n - 1] == '\0')) --n;
    return n;
}

std::string rellena(std::string_view texto, std::size_t largo) {
    std::string resultado(texto.substr(0, std::min(texto.size(), largo)));
    resultado.resize(largo, ' ');
    return resultado;
}

// Closes the language unit on every way out of the reading.
struct UnidadIdiomaAbierta {
    UnidadIdiomaAbierta(std::string_view archivo) { abrir(kUnidadIdioma, archivo, Estado::Old); }
    ~UnidadIdiomaAbierta() {
        try {
            cerrar(kUnidadIdioma);
        } catch (...) {}
    }
    UnidadIdiomaAbierta(const UnidadIdiomaAbierta&) = delete;
    UnidadIdiomaAbierta& operator=(const UnidadIdiomaAbierta&) = delete;
};

// A name as COMPARACADENA compares it: a-z in capitals, NUL as a blank, no trailing blanks.
std::string normalizado(std::string_view texto) {
    std::string t(texto);
    CMAYMIN(t, 1);
    t.resize(largo_sin_blancos(t));
    return t;
}

// The language file read once: its records, and its sections in file order, each holding
// the records up to the next one that begins with "[". A section's keys are indexed on its
// first lookup: each normalised key with its first record.
struct IdiomaLeido {
    struct Seccion {
        std::string nombre;  // normalised
        std::size_t desde = 0, hasta = 0;
        bool indexada = false;
        std::unordered_map<std::string, std::size_t> registro_de;  // normalised key -> record
    };
    std::string archivo;
    std::string registros;  // one after another, kLargoRegistro characters each
    std::size_t num_registros = 0;
    std::vector<Seccion> secciones;
    std::string_view registro(std::size_t k) const {
        return std::string_view(registros).substr(k * kLargoRegistro, kLargoRegistro);
    }
};

IdiomaLeido lee_idioma(std::string_view archivo) {
    IdiomaLeido idioma;
    idioma.archivo = std::string(archivo);
    UnidadIdiomaAbierta unidad(archivo);
    std::string linea;  // read into the same storage record after record
    while (quedan_registros(kUnidadIdioma)) {
        leer(kUnidadIdioma, "(A100)", {&linea});
        linea.resize(kLargoRegistro, ' ');
        const std::size_t k = idioma.num_registros++;
        if (linea[0] == '[') {
            if (!idioma.secciones.empty()) idioma.secciones.back().hasta = k;
            // The name runs from the second character to the one before the last
            // non-blank, so a blank after "]" does not count.
            const std::size_t ultimo = largo_sin_blancos(linea);
            const std::string_view nombre =
                ultimo > 2 ? std::string_view(linea).substr(1, ultimo - 2) : std::string_view();
            idioma.secciones.emplace_back().nombre = normalizado(nombre);
            idioma.secciones.back().desde = k + 1;
        }
        idioma.registros += linea;
    }
    if (!idioma.secciones.empty()) idioma.secciones.back().hasta = idioma.num_registros;
    return idioma;
}

void indexa(const IdiomaLeido& idioma, IdiomaLeido::Seccion& s) {
    s.registro_de.reserve(s.hasta - s.desde);
    for (std::size_t k = s.desde; k < s.hasta; ++k) {
        const std::string_view linea = idioma.registro(k);
        const std::size_t igual = linea.find('=');
        if (igual == std::string_view::npos) continue;
        s.registro_de.try_emplace(normalizado(linea.substr(0, igual)), k);
    }
    s.indexada = true;
}

// A section name or key is compared as read into 100 characters: cut there, and the blanks
// that filled it up are trimmed by the normalisation anyway.
std::string busca(IdiomaLeido& idioma, std::string_view seccion, std::string_view clave) {
    const std::string nombre = normalizado(seccion.substr(0, kLargoRegistro));
    for (IdiomaLeido::Seccion& s : idioma.secciones) {
        if (s.nombre != nombre) continue;
        if (!s.indexada) indexa(idioma, s);
        const auto it = s.registro_de.find(normalizado(clave.substr(0, kLargoRegistro)));
        if (it == s.registro_de.end()) return std::string(kLargoRegistro, ' ');
        const std::string_view linea = idioma.registro(it->second);
        const std::size_t igual = linea.find('=');
        const std::size_t ultimo = largo_sin_blancos(linea);
        const std::string_view valor =
            ultimo > igual + 1 ? linea.substr(igual + 1, ultimo - igual - 1) : std::string_view();
        return rellena(valor, kLargoRegistro);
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

// The fill line of CARACTER, kept from one call to the next.
std::string& linea_relleno() {
    static std::string linea(80, ' ');
    return linea;
}

}  // namespace

// ---- language lookup ----------------------------------------------------------------------

namespace {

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
    const std::string nombre = normalizado(seccion.substr(0, kLargoRegistro));
    return con_idioma(archivo, [&](const IdiomaLeido& idioma) {
        return std::any_of(idioma.secciones.begin(), idioma.secciones.end(),
                           [&](const IdiomaLeido::Seccion& s) { return s.nombre == nombre; });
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

bool COMPARACADENA(std::string& a, std::string& b) {
    CMAYMIN(a, 1);
    CMAYMIN(b, 1);
    const std::size_t largo = largo_sin_blancos(a);
    if (largo != largo_sin_blancos(b)) return false;
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(largo), b.begin());
}

void CMAYMIN(std::string& texto, std::int16_t modo) {
    if (modo != 0 && modo != 1) return;
    for (char& c : texto) {
        if (c == '\0') {
            c = ' ';
        } else if (modo == 1 && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        } else if (modo == 0 && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
}

// ---- result layout ---------------------------------------------------------------------

void CARACTER(int n, int unidad, int codigo) {
    std::string& linea = linea_relleno();
    n = std::clamp(n, 0, static_cast<int>(linea.size()));
    static constexpr char kRelleno[] = {'-', '=', '*', '+', '.'};
    if (codigo >= 1 && codigo <= 5) {
        std::fill(linea.begin(), linea.end(), kRelleno[codigo - 1]);
    } else if (codigo == 6) {
        const int mitad = n / 2;
        std::fill(linea.begin(), linea.begin() + mitad, '<');
        std::fill(linea.begin() + mitad, linea.begin() + n, '>');
    }
    if (unidad != 0) escribir_lista(unidad, {std::string_view(linea).substr(0, static_cast<std::size_t>(n))});
}

void LINEA(int n, int unidad) {
    for (int i = 0; i < n; ++i) escribir_lista(unidad, {std::string_view("  ")});
}

void SEPARADOR(int n, int codigo, int nblancos, int unidad) {
    LINEA(nblancos, unidad);
    CARACTER(n, unidad, codigo);
    LINEA(nblancos, unidad);
}

std::string INTTOSTR(std::int32_t valor) {
    std::string texto = valor > 0 ? std::to_string(valor) : std::string();
    texto.resize(100, ' ');
    return texto;
}

std::string INTTOSTR(std::int16_t valor) { return INTTOSTR(static_cast<std::int32_t>(valor)); }

void MATOUTL(std::int32_t /*ntt*/, std::int16_t n, std::span<const double> a, std::int16_t m, int unidad) {
    if (n <= 0) return;
    if (m <= 0) throw ErrorMotor(fallo::fuera_de_rango("MATOUTL m", m));
    const std::size_t necesarios = static_cast<std::size_t>(INPQ_F(n, n));
    if (a.size() < necesarios) throw ErrorMotor(fallo::fuera_de_rango("MATOUTL n", n));
    // The row number ends in column 9 whatever its number of digits.
    static constexpr const char* kFilas[] = {"(8X,I1,2X,9F10.4)", "(7X,I2,2X,9F10.4)", "(6X,I3,2X,9F10.4)",
                                             "(5X,I4,2X,9F10.4)"};
    const int bloques = n / m + (n % m != 0 ? 1 : 0);
    std::vector<Elemento> items;
    for (int b = 1; b <= bloques; ++b) {
        const std::int32_t primera = 1 + (b - 1) * m;
        const std::int32_t ultima = std::min<std::int32_t>(primera + m - 1, n);
        items.clear();
        for (std::int32_t j = primera; j <= ultima; ++j) items.emplace_back(j);
        escribir(unidad, "(/,12X,9(I7,3X),/)", items);
        for (std::int32_t i = 1; i <= n; ++i) {
            items.clear();
            items.emplace_back(i);
            for (std::int32_t j = primera; j <= ultima; ++j) items.emplace_back(a[pos_par(i, j)]);
            const int cifras = i < 10 ? 0 : i < 100 ? 1 : i < 1000 ? 2 : 3;
            escribir(unidad, kFilas[cifras], items);
        }
    }
}

}  // namespace quorvex::motor
