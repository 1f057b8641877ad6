// Run time of the engines: formatted records, list-directed reads and numbered units.

#include "runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "formato.h"
#include "lectura_numeros.h"
#include "textos_fallo.h"

namespace quorvex::motor {
namespace {

using detalle::Descriptor;
using detalle::Paso;

struct Unidad {
    std::string nombre;
    bool lectura = false;
    std::FILE* archivo = nullptr;  // writing units
    // Writing units write here and rename it to `nombre` on a clean close, so a failed write
    // never leaves a cut file under the real name.
    std::string ruta_temporal;
    bool escritura_fallida = false;
    bool campo_desbordado = false;  // a data field was written as asterisks
    std::string_view fin_registro = kFinRegistro;
    long registros = 0;  // records written, or records read so far
    // Reading units hold the whole file.
    std::string contenido;
    std::size_t posicion = 0;
    // The open record of non-advancing output, with the blanks of X still pending.
    bool registro_abierto = false;
    std::string linea;
    int blancos_pendientes = 0;
};

std::map<int, Unidad>& unidades() {
    static std::map<int, Unidad> tabla;
    return tabla;
}

Unidad& salida_estandar() {
    static Unidad unidad = [] {
        Unidad u;
        u.nombre = "salida estandar";
        u.archivo = stdout;
        u.fin_registro = "\n";
        return u;
    }();
    return unidad;
}

// Whether a write to a file failed since the engine run began.
bool& fallo_de_escritura() {
    static bool fallo = false;
    return fallo;
}

// Names of the files opened for writing since the engine run began.
std::set<std::string, std::less<>>& abiertos_en_ejecucion() {
    static std::set<std::string, std::less<>> nombres;
    return nombres;
}

// Names of the files written since the engine run began that hold a field of asterisks.
std::set<std::string, std::less<>>& desbordados_en_ejecucion() {
    static std::set<std::string, std::less<>> nombres;
    return nombres;
}

Unidad& para_escribir(int unidad) {
    auto& tabla = unidades();
    if (const auto it = tabla.find(unidad); it != tabla.end()) {
        if (it->second.lectura) throw ErrorMotor(fallo::unidad_de_lectura(it->second.nombre));
        return it->second;
    }
    if (unidad == kSalidaEstandar) return salida_estandar();
    throw ErrorMotor(fallo::unidad_cerrada(unidad));
}

Unidad& para_leer(int unidad) {
    auto& tabla = unidades();
    const auto it = tabla.find(unidad);
    if (it == tabla.end()) throw ErrorMotor(fallo::unidad_cerrada(unidad));
    if (!it->second.lectura) throw ErrorMotor(fallo::unidad_de_escritura(it->second.nombre));
    return it->second;
}

void termina_registro(Unidad& u) {
    const bool completo =
        std::fwrite(u.linea.data(), 1, u.linea.size(), u.archivo) == u.linea.size() &&
        std::fwrite(u.fin_registro.data(), 1, u.fin_registro.size(), u.archivo) == u.fin_registro.size();
    u.linea.clear();
    u.blancos_pendientes = 0;
    u.registro_abierto = false;
    ++u.registros;
    if (!completo || std::ferror(u.archivo)) {
        u.escritura_fallida = true;
        if (!u.ruta_temporal.empty()) fallo_de_escritura() = true;
        throw ErrorMotor(fallo::error_de_escritura(u.nombre));
    }
}

// An advancing output statement ends its record; a non-advancing one leaves it open.
void termina_sentencia(Unidad& u, Avance avance) {
    if (avance == Avance::Si) {
        termina_registro(u);
    } else {
        u.registro_abierto = true;
    }
}

// Writes the blanks of pending X: something follows them in the same record.
void escribe_pendientes(Unidad& u) {
    u.linea.append(static_cast<std::size_t>(u.blancos_pendientes), ' ');
    u.blancos_pendientes = 0;
}

// Ends an open record and releases the file; the unit leaves the table even when the
// last write fails.
void libera(int unidad) {
    auto& tabla = unidades();
    const auto it = tabla.find(unidad);
    if (it == tabla.end()) return;
    Unidad u = std::move(it->second);
    tabla.erase(it);
    bool ok = true;
    std::string texto;
    if (u.archivo) {
        try {
            if (u.registro_abierto) termina_registro(u);
        } catch (const ErrorMotor& e) {
            ok = false;
            texto = e.what();
        }
        if (std::fclose(u.archivo) != 0) u.escritura_fallida = true;
        if (!u.ruta_temporal.empty()) {
            // A file whose every write succeeded takes its real name; any other is removed,
            // together with what the real name held.
            if (!u.escritura_fallida && std::rename(u.ruta_temporal.c_str(), u.nombre.c_str()) != 0)
                u.escritura_fallida = true;
            if (u.escritura_fallida) {
                std::remove(u.ruta_temporal.c_str());
                std::remove(u.nombre.c_str());
                fallo_de_escritura() = true;
            }
        }
        if (u.campo_desbordado && !u.escritura_fallida) desbordados_en_ejecucion().insert(u.nombre);
        if (u.escritura_fallida && ok) {
            ok = false;
            texto = fallo::error_de_escritura(u.nombre);
        }
    }
    if (!ok) throw ErrorMotor(texto);
}

// The record that starts at `posicion`, which moves to the start of the next one.
std::string_view corta_registro(std::string_view c, std::size_t& posicion) {
    std::size_t fin = posicion;
    while (fin < c.size() && c[fin] != '\r' && c[fin] != '\n') ++fin;
    const std::string_view registro = c.substr(posicion, fin - posicion);
    // CR LF, CR CR LF, a bare LF and a bare CR each end one record.
    if (fin < c.size()) {
        if (c[fin] == '\n') {
            fin += 1;
        } else if (fin + 1 < c.size() && c[fin + 1] == '\n') {
            fin += 2;
        } else if (fin + 2 < c.size() && c[fin + 1] == '\r' && c[fin + 2] == '\n') {
            fin += 3;
        } else {
            fin += 1;
        }
    }
    posicion = fin;
    return registro;
}

std::string siguiente_registro(Unidad& u) {
    if (u.posicion >= u.contenido.size()) throw ErrorMotor(fallo::fin_de_archivo(u.nombre, u.registros + 1));
    std::string registro(corta_registro(u.contenido, u.posicion));
    ++u.registros;
    return registro;
}

// ---- output of one item -------------------------------------------------------------

template <class T>
constexpr bool es_entero =
    std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>;

// The text of one data field; a field of asterisks is marked on its unit.
std::string campo_de(Unidad& u, const Descriptor& d, const Elemento& item, int escala) {
    const auto no_corresponde = [&] {
        return ErrorMotor(fallo::elemento_no_corresponde(u.nombre, u.registros + 1, d.nombre));
    };
    Campo campo = std::visit(
        [&](const auto& v) -> Campo {
            using T = std::decay_t<decltype(v)>;
            switch (d.paso) {
                case Paso::A:
                    if constexpr (std::is_same_v<T, std::string_view>) return campoA(v, d.ancho);
                    break;
                case Paso::I:
                    if constexpr (es_entero<T>) return campoI(v, d.ancho, d.decimales);
                    break;
                case Paso::F:
                    if constexpr (std::is_same_v<T, double>) return campoF(v, d.ancho, d.decimales);
                    if constexpr (std::is_same_v<T, RealF>) {
                        if (v.estricto && !std::isfinite(v.valor))
                            throw ErrorMotor(fallo::no_finito(u.nombre, u.registros + 1, d.nombre,
                                                              std::isnan(v.valor) ? "NaN" : "Inf"));
                        return campoF(v, d.ancho, d.decimales);
                    }
                    break;
                case Paso::E:
                    if constexpr (std::is_same_v<T, double>) return campoE(v, d.ancho, d.decimales, d.letra, escala);
                    if constexpr (std::is_same_v<T, RealF>)
                        return campoE(v.valor, d.ancho, d.decimales, d.letra, escala);
                    break;
                default: break;
            }
            throw no_corresponde();
        },
        item);
    if (!campo.cabe) u.campo_desbordado = true;
    return std::move(campo.texto);
}

// An F or E field of a real written straight into the record when the fixed-field path
// takes it (see anade_campoF); false, with the unit untouched, otherwise.
bool anade_fijo(Unidad& u, const Descriptor& d, const Elemento& item, int escala) {
    if (d.paso != Paso::F && !(d.paso == Paso::E && escala == 0)) return false;
    const double* valor = std::get_if<double>(&item);
    if (valor == nullptr) {
        const RealF* real = std::get_if<RealF>(&item);
        if (real == nullptr) return false;
        valor = &real->valor;
    }
    if (!std::isfinite(*valor)) return false;
    const std::size_t antes = u.linea.size();
    const int pendientes = u.blancos_pendientes;
    escribe_pendientes(u);
    if (d.paso == Paso::F ? anade_campoF(u.linea, *valor, d.ancho, d.decimales)
                          : anade_campoE(u.linea, *valor, d.ancho, d.decimales, d.letra))
        return true;
    u.linea.resize(antes);
    u.blancos_pendientes = pendientes;
    return false;
}

std::string lista_de(const Unidad& u, const Elemento& item) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_same_v<T, std::int8_t>) {
                return campoI(v, 4).texto;
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
                return campoI(v, 6).texto;
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return campoI(v, 11).texto;
            } else {
                // A real: its shortest exact text after one blank; never "nan" or "inf".
                double x;
                if constexpr (std::is_same_v<T, RealF>)
                    x = v.valor;
                else
                    x = v;
                if (!std::isfinite(x))
                    throw ErrorMotor(fallo::no_finito(u.nombre, u.registros + 1, "*", std::isnan(x) ? "NaN" : "Inf"));
                char buffer[64];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
                return " " + std::string(buffer, r.ptr);
            }
        },
        item);
}

// ---- input of one field ---------------------------------------------------------------

const char* nombre_de_tipo(const Destino& destino) {
    switch (destino.index()) {
        case 0: return "entero de 8 bits";
        case 1: return "entero de 16 bits";
        case 2: return "entero de 32 bits";
        case 3: return "real";
        default: return "texto";
    }
}

// Stores an integer into an integer destination; false when it does not fit.
bool guarda_entero(const Destino& destino, long long valor) {
    return std::visit(
        [&](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (es_entero<T>) {
                if (valor < std::numeric_limits<T>::min() || valor > std::numeric_limits<T>::max()) return false;
                *p = static_cast<T>(valor);
                return true;
            } else {
                return false;
            }
        },
        destino);
}

// One value of a list-directed read from its token.
bool guarda_token(const Destino& destino, std::string_view token) {
    if (auto* texto = std::get_if<std::string*>(&destino)) {
        **texto = std::string(token);
        return true;
    }
    if (auto* real = std::get_if<double*>(&destino)) return detalle::lee_real(token, 0, **real);
    long long valor = 0;
    return detalle::lee_entero(token, valor) && guarda_entero(destino, valor);
}

// One field of a formatted read.
void guarda_campo(const Unidad& u, const Descriptor& d, const Destino& destino, const std::string& campo) {
    const auto invalido = [&] { return ErrorMotor(fallo::valor_no_valido(u.nombre, u.registros, d.nombre, campo)); };
    switch (d.paso) {
        case Paso::A:
            if (auto* texto = std::get_if<std::string*>(&destino)) {
                **texto = campo;
                return;
            }
            break;
        case Paso::I: {
            if (std::holds_alternative<double*>(destino) || std::holds_alternative<std::string*>(destino)) break;
            std::string sin_blancos;
            for (char c : campo)
                if (c != ' ') sin_blancos += c;
            long long valor = 0;
            if (!sin_blancos.empty() && !detalle::lee_entero(sin_blancos, valor)) throw invalido();
            if (!guarda_entero(destino, valor)) throw invalido();
            return;
        }
        case Paso::F:
        case Paso::E:
            if (auto* real = std::get_if<double*>(&destino)) {
                std::string sin_blancos;
                for (char c : campo)
                    if (c != ' ') sin_blancos += c;
                double valor = 0;
                if (!sin_blancos.empty() && !detalle::lee_real(sin_blancos, d.decimales, valor)) throw invalido();
                **real = valor;
                return;
            }
            break;
        default: break;
    }
    throw ErrorMotor(fallo::elemento_no_corresponde(u.nombre, u.registros, d.nombre));
}

}  // namespace

// ---- units ----------------------------------------------------------------------------

void abrir(int unidad, std::string_view nombre, Estado estado) {
    cerrar(unidad);
    Unidad u;
    u.nombre = std::string(nombre);
    if (estado == Estado::Old) {
        u.contenido = leer_archivo_regular(u.nombre);
        u.lectura = true;
    } else {
        u.ruta_temporal = u.nombre + std::string(kSufijoTemporal);
        const int descriptor = crear_exclusivo(u.ruta_temporal);
        if (descriptor < 0 || !(u.archivo = ::fdopen(descriptor, "wb"))) {
            if (descriptor >= 0) ::close(descriptor);
            throw ErrorMotor(fallo::no_se_puede_abrir(nombre));
        }
        // Opening empties the file: until the unit is closed the real name holds nothing.
        // A link of that name goes, not what it points at.
        ::unlink(u.nombre.c_str());
        abiertos_en_ejecucion().insert(u.nombre);
    }
    unidades().emplace(unidad, std::move(u));
}

int crear_exclusivo(const std::string& nombre) {
    if (::unlink(nombre.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

std::string leer_archivo_regular(const std::string& nombre) {
    // O_NONBLOCK: opening a fifo for reading does not wait for a writer; it is then refused
    // as a file that is not regular.
    const int descriptor = ::open(nombre.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) throw ErrorMotor(fallo::no_existe(nombre));
        throw ErrorMotor(fallo::no_se_puede_abrir(nombre));
    }
    struct Cierre {
        int d;
        ~Cierre() { ::close(d); }
    } cierre{descriptor};
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0) throw ErrorMotor(fallo::no_se_puede_abrir(nombre));
    if (!S_ISREG(datos.st_mode)) throw ErrorMotor(fallo::no_es_regular(nombre));
    if (datos.st_size > static_cast<off_t>(kMaxBytesLectura))
        throw ErrorMotor(fallo::demasiado_grande(nombre, kMaxBytesLectura));
    // The size is read again as the bytes come: a file that grows while it is read stops at
    // the bound all the same.
    std::string contenido;
    contenido.reserve(static_cast<std::size_t>(datos.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErrorMotor(fallo::no_se_puede_abrir(nombre));
        }
        contenido.append(buffer, static_cast<std::size_t>(n));
        if (contenido.size() > kMaxBytesLectura) throw ErrorMotor(fallo::demasiado_grande(nombre, kMaxBytesLectura));
    }
    return contenido;
}

void cerrar(int unidad) {
    if (unidad == kSalidaEstandar && !unidades().contains(unidad)) {
        Unidad& u = salida_estandar();
        if (u.registro_abierto) termina_registro(u);
        std::fflush(stdout);
        return;
    }
    libera(unidad);
}

bool abierta(int unidad) { return unidades().contains(unidad); }

bool quedan_registros(int unidad) {
    const auto& tabla = unidades();
    const auto it = tabla.find(unidad);
    return it != tabla.end() && it->second.lectura && it->second.posicion < it->second.contenido.size();
}

long registros_por_leer(int unidad) {
    const auto& tabla = unidades();
    const auto it = tabla.find(unidad);
    if (it == tabla.end() || !it->second.lectura) return 0;
    const std::string_view c = it->second.contenido;
    std::size_t posicion = it->second.posicion;
    long registros = 0;
    long hasta_el_ultimo_escrito = 0;
    while (posicion < c.size()) {
        ++registros;
        if (corta_registro(c, posicion).find_first_not_of(" \t") != std::string_view::npos)
            hasta_el_ultimo_escrito = registros;
    }
    return hasta_el_ultimo_escrito;
}

void cerrar_todas() noexcept {
    while (!unidades().empty()) {
        try {
            libera(unidades().begin()->first);
        } catch (...) {}
    }
    try {
        cerrar(kSalidaEstandar);
    } catch (...) {}
}

void iniciar_ejecucion() {
    abiertos_en_ejecucion().clear();
    desbordados_en_ejecucion().clear();
    fallo_de_escritura() = false;
}

bool escritura_fallida_en_ejecucion() { return fallo_de_escritura(); }

bool abierto_en_ejecucion(std::string_view nombre) { return abiertos_en_ejecucion().contains(nombre); }

bool desbordado_en_ejecucion(std::string_view nombre) { return desbordados_en_ejecucion().contains(nombre); }

// ---- output ---------------------------------------------------------------------------

namespace {

// A statement that fails part-way leaves the unit as it found it, or (when it had ended
// records already) with no open record, so no half-built text reaches a later record.
class SentenciaDeSalida {
public:
    explicit SentenciaDeSalida(Unidad& u)
        : m_u(u), m_linea(u.linea), m_pendientes(u.blancos_pendientes), m_abierto(u.registro_abierto),
          m_registros(u.registros), m_excepciones(std::uncaught_exceptions()) {}
    ~SentenciaDeSalida() {
        if (std::uncaught_exceptions() == m_excepciones) return;
        const bool intacta = m_u.registros == m_registros;
        m_u.linea = intacta ? std::move(m_linea) : std::string();
        m_u.blancos_pendientes = intacta ? m_pendientes : 0;
        m_u.registro_abierto = intacta && m_abierto;
    }
    SentenciaDeSalida(const SentenciaDeSalida&) = delete;
    SentenciaDeSalida& operator=(const SentenciaDeSalida&) = delete;

private:
    Unidad& m_u;
    std::string m_linea;
    int m_pendientes;
    bool m_abierto;
    long m_registros;
    int m_excepciones;
};

}  // namespace

void escribir(int unidad, std::string_view texto, std::span<const Elemento> items, Avance avance) {
    Unidad& u = para_escribir(unidad);
    SentenciaDeSalida sentencia(u);
    const detalle::Formato& f = detalle::formato(texto);
    std::size_t i = 0;
    int escala = 0;
    for (std::size_t p = 0;; ++p) {
        if (p == f.pasos.size()) {
            if (i == items.size()) break;
            if (!f.tiene_datos) throw ErrorMotor(fallo::formato_sin_datos(texto));
            termina_registro(u);
            p = f.reinicio - 1;  // the loop's ++p lands on the restart step
            continue;
        }
        const Descriptor& d = f.pasos[p];
        if (d.paso == Paso::Literal) {
            escribe_pendientes(u);
            u.linea += d.texto;
        } else if (d.paso == Paso::X) {
            u.blancos_pendientes += d.ancho;
        } else if (d.paso == Paso::Barra) {
            termina_registro(u);
        } else if (d.paso == Paso::Escala) {
            escala = d.ancho;
        } else {
            // Output stops at the first data descriptor with no item left.
            if (i == items.size()) break;
            if (anade_fijo(u, d, items[i], escala)) {
                ++i;
                continue;
            }
            // An empty text moves nothing: the skipped blanks wait for what follows it.
            std::string campo = campo_de(u, d, items[i++], escala);
            if (campo.empty()) continue;
            escribe_pendientes(u);
            u.linea += campo;
        }
    }
    termina_sentencia(u, avance);
}

void escribir_lista(int unidad, std::span<const Elemento> items, Avance avance) {
    Unidad& u = para_escribir(unidad);
    SentenciaDeSalida sentencia(u);
    std::string texto = " ";
    for (const Elemento& item : items) texto += lista_de(u, item);
    escribe_pendientes(u);
    u.linea += texto;
    termina_sentencia(u, avance);
}

// ---- input ----------------------------------------------------------------------------

void leer(int unidad, std::string_view texto, std::span<const Destino> destinos) {
    Unidad& u = para_leer(unidad);
    const detalle::Formato& f = detalle::formato(texto);
    std::string registro = siguiente_registro(u);
    std::size_t columna = 0;
    std::size_t i = 0;
    for (std::size_t p = 0;; ++p) {
        if (p == f.pasos.size()) {
            if (i == destinos.size()) break;
            if (!f.tiene_datos) throw ErrorMotor(fallo::formato_sin_datos(texto));
            registro = siguiente_registro(u);
            columna = 0;
            p = f.reinicio - 1;
            continue;
        }
        const Descriptor& d = f.pasos[p];
        if (d.paso == Paso::Literal) {
            columna += d.texto.size();
        } else if (d.paso == Paso::X) {
            columna += static_cast<std::size_t>(d.ancho);
        } else if (d.paso == Paso::Barra) {
            registro = siguiente_registro(u);
            columna = 0;
        } else if (d.paso != Paso::Escala) {
            if (i == destinos.size()) break;
            // The field: w characters, the part past the end of the record read as blanks;
            // A without a width takes the rest of the record.
            const std::size_t ancho = d.ancho > 0 ? static_cast<std::size_t>(d.ancho)
                                                  : (columna < registro.size() ? registro.size() - columna : 0);
            std::string campo = columna < registro.size() ? registro.substr(columna, ancho) : std::string();
            campo.resize(ancho, ' ');
            columna += ancho;
            guarda_campo(u, d, destinos[i++], campo);
        }
    }
}

void leer_lista(int unidad, std::span<const Destino> destinos) {
    Unidad& u = para_leer(unidad);
    std::string registro = siguiente_registro(u);
    std::size_t columna = 0;
    const auto blanco = [&](std::size_t c) { return registro[c] == ' ' || registro[c] == '\t'; };
    for (const Destino& destino : destinos) {
        for (;;) {
            while (columna < registro.size() && blanco(columna)) ++columna;
            if (columna < registro.size()) break;
            registro = siguiente_registro(u);  // line ends continue the read
            columna = 0;
        }
        std::size_t fin = columna;
        // A comma here has no value before it: a null value, which this run time rejects.
        if (registro[fin] == ',') ++fin;
        while (fin < registro.size() && !blanco(fin) && registro[fin] != ',') ++fin;
        const std::string token = registro.substr(columna, fin - columna);
        if (token == "," || !guarda_token(destino, token))
            throw ErrorMotor(fallo::valor_no_valido(u.nombre, u.registros, nombre_de_tipo(destino), token));
        columna = fin;
        while (columna < registro.size() && blanco(columna)) ++columna;
        if (columna < registro.size() && registro[columna] == ',') ++columna;
    }
}

}  // namespace quorvex::motor
