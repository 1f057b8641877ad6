/*
 * Turns the text of a format into a flat list of steps by recursive descent and keeps each result
 * until the program ends. formato looks the text up and, on a miss, runs Analizador::analiza,
 * where lista and elemento call each other once per nested group while dato and literal read
 * single descriptors. They all advance one shared position through the text. Malformed text ends
 * in an ErrorMotor before anything reaches the cache.
 */
#include "formato.h"

#include <cctype>
#include <functional>
#include <unordered_map>

#include "runtime.h"
#include "textos_fallo.h"

namespace quorvex::motor::detalle {
namespace {

// Good for a single pass: m_pos only moves forward, and m_texto is a view, so the text must
// outlive the object.
class Analizador {
public:
    explicit Analizador(std::string_view texto) : m_texto(texto) {}

    Formato analiza() {
        Formato resultado;
        resultado.texto = std::string(m_texto);
        salta_blancos();
        if (!consume('(')) falla();
        std::size_t ultimo_grupo = 0;
        bool hay_grupo = false;
        lista(resultado.pasos, true, ultimo_grupo, hay_grupo);
        salta_blancos();
        if (m_pos != m_texto.size()) falla();
        // The index refers to the expanded list: (I3,2(F5.1,1X)) becomes I3, F5.1, 1X, F5.1, 1X
        // and restarts at 1, so both repeats of the group run again.
        resultado.reinicio = hay_grupo ? ultimo_grupo : 0;
        // Steps before the restart do not count: (I3,(1X)) restarts at 1, where only the X
        // remains, and going round it would never use up an item.
        for (std::size_t i = resultado.reinicio; i < resultado.pasos.size(); ++i)
            resultado.tiene_datos = resultado.tiene_datos || resultado.pasos[i].es_dato();
        return resultado;
    }

private:
    [[noreturn]] void falla() const { throw ErrorMotor(fallo::formato_no_valido(m_texto)); }

    void salta_blancos() {
        while (m_pos < m_texto.size() && (m_texto[m_pos] == ' ' || m_texto[m_pos] == '\t')) ++m_pos;
    }
    bool consume(char c) {
        salta_blancos();
        if (m_pos < m_texto.size() && m_texto[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Letters come back in upper case, so lower-case descriptors are accepted too; '\0' marks the
    // end of the text.
    char mira() {
        salta_blancos();
        return m_pos < m_texto.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(m_texto[m_pos])))
                                      : '\0';
    }
    bool hay_digito() {
        salta_blancos();
        return m_pos < m_texto.size() && std::isdigit(static_cast<unsigned char>(m_texto[m_pos]));
    }
    int numero() {
        if (!hay_digito()) falla();
        int valor = 0;
        while (m_pos < m_texto.size() && std::isdigit(static_cast<unsigned char>(m_texto[m_pos]))) {
            valor = valor * 10 + (m_texto[m_pos++] - '0');
            // Tested after each digit, so valor never passes 1000009 and cannot overflow an int;
            // 100000 itself is accepted.
            if (valor > 100000) falla();
        }
        return valor;
    }

    // The items of a group up to its closing parenthesis, appended to `pasos`.
    void lista(std::vector<Descriptor>& pasos, bool superior, std::size_t& ultimo_grupo, bool& hay_grupo) {
        for (;;) {
            const char c = mira();
            if (c == '\0') falla();
            if (c == ')') {
                ++m_pos;
                return;
            }
            // Commas are skipped wherever an item could start and are not required, so 1PE12.4
            // reads as a scale followed by E12.4.
            if (c == ',') {
                ++m_pos;
                continue;
            }
            elemento(pasos, superior, ultimo_grupo, hay_grupo);
        }
    }

    void elemento(std::vector<Descriptor>& pasos, bool superior, std::size_t& ultimo_grupo, bool& hay_grupo) {
        char c = mira();
        if (c == '\'' || c == '"') {
            pasos.push_back(literal(c));
            return;
        }
        bool negativo = false;
        if (c == '-' || c == '+') {
            negativo = c == '-';
            ++m_pos;
            if (!hay_digito()) falla();
        }
        int repeticion = 1;
        bool con_repeticion = false;
        if (hay_digito()) {
            repeticion = numero();
            con_repeticion = true;
        }
        c = mira();
        if (c == 'P') {
            ++m_pos;
            if (!con_repeticion) falla();
            Descriptor d;
            d.paso = Paso::Escala;
            d.ancho = negativo ? -repeticion : repeticion;
            pasos.push_back(d);
            return;
        }
        // Comes after the P case because a scale may be zero or negative, while a repeat count may
        // be neither.
        if (negativo || (con_repeticion && repeticion == 0)) falla();
        if (c == '(') {
            ++m_pos;
            std::vector<Descriptor> grupo;
            // Nested groups report into these throwaway variables, so only a top-level group can
            // set the restart step.
            std::size_t interno = 0;
            bool interno_hay = false;
            lista(grupo, false, interno, interno_hay);
            if (superior) {
                // Taken before the copies are inserted, so it points at the first of them; a later
                // top-level group overwrites it.
                ultimo_grupo = pasos.size();
                hay_grupo = true;
            }
            for (int r = 0; r < repeticion; ++r) pasos.insert(pasos.end(), grupo.begin(), grupo.end());
            return;
        }
        if (c == 'X') {
            ++m_pos;
            Descriptor d;
            d.paso = Paso::X;
            // The count becomes the width of one step, so 12X is a single step where 12/ expands
            // to twelve.
            d.ancho = repeticion;
            pasos.push_back(d);
            return;
        }
        if (c == '/') {
            ++m_pos;
            Descriptor d;
            d.paso = Paso::Barra;
            for (int r = 0; r < repeticion; ++r) pasos.push_back(d);
            return;
        }
        const Descriptor d = dato();
        for (int r = 0; r < repeticion; ++r) pasos.push_back(d);
    }

    // Reads m_texto directly instead of through mira, which keeps blanks and case. A doubled quote
    // stands for one, so 'it''s' gives it's; a literal still open at the end of the text fails.
    Descriptor literal(char comilla) {
        ++m_pos;
        Descriptor d;
        d.paso = Paso::Literal;
        for (;;) {
            if (m_pos >= m_texto.size()) falla();
            const char c = m_texto[m_pos++];
            if (c == comilla) {
                if (m_pos < m_texto.size() && m_texto[m_pos] == comilla) {
                    d.texto += comilla;
                    ++m_pos;
                    continue;
                }
                return d;
            }
            d.texto += c;
        }
    }

    Descriptor dato() {
        const char c = mira();
        ++m_pos;
        Descriptor d;
        // The name is rebuilt from the parsed parts, so f 10.4 is reported as F10.4.
        d.nombre = std::string(1, c);
        switch (c) {
            case 'A':
                d.paso = Paso::A;
                if (hay_digito()) {
                    d.ancho = numero();
                    // A bare A keeps ancho at 0 to mean the whole item, so a written zero width is
                    // refused.
                    if (d.ancho == 0) falla();
                    d.nombre += std::to_string(d.ancho);
                }
                return d;
            case 'I':
                d.paso = Paso::I;
                d.ancho = numero();
                d.nombre += std::to_string(d.ancho);
                if (consume('.')) {
                    d.decimales = numero();
                    d.nombre += "." + std::to_string(d.decimales);
                }
                break;
            case 'F':
            case 'E':
            case 'D':
                d.paso = c == 'F' ? Paso::F : Paso::E;
                d.letra = c;
                d.ancho = numero();
                if (!consume('.')) falla();
                d.decimales = numero();
                d.nombre += std::to_string(d.ancho) + "." + std::to_string(d.decimales);
                break;
            default: falla();
        }
        if (d.ancho == 0) falla();
        return d;
    }

    std::string_view m_texto;
    std::size_t m_pos = 0;
};

}  // namespace

// The reference stays valid as the cache grows: unordered_map does not move its elements on a
// rehash, and nothing here erases one.
const Formato& formato(std::string_view texto) {
    // Each distinct format text is parsed once; the cache belongs to the library that links
    // this code.
    struct Hash {
        using is_transparent = void;
        // string and string_view hash alike for equal text, so find can take the view without
        // building a string.
        std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    static std::unordered_map<std::string, Formato, Hash, std::equal_to<>> cache;
    if (const auto it = cache.find(texto); it != cache.end()) return it->second;
    return cache.emplace(std::string(texto), Analizador(texto).analiza()).first->second;
}

}  // namespace quorvex::motor::detalle
