/*
 * Turns a workbench state into the engines' input records and lets a test alter them before they
 * reach the disk. Some functions fill the state, registrosDat has the workbench's writer lay it
 * out and cuts the bytes into records, and the editing functions return changed copies. textoDat
 * joins the records again for escribeDat. The nuclear charge must be set before ponBanderas runs,
 * because the ground state is looked up by it.
 */
#include "dat_prueba.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "configuracion.h"
#include "datos_motor.h"
#include "textos_numericos.h"

namespace quorvex::prueba {

void ponAtomo(EstadoWorkbench& estado, const std::string& metodo, const std::string& unidades, int z, int carga,
              const std::string& tarea, const std::string& alcance) {
    DatosAtomo& a = estado.atomoActual;
    a.metodo = QString::fromStdString(metodo);
    a.unidades = QString::fromStdString(unidades);
    a.cargaNuclear = static_cast<std::int16_t>(z);
    a.cargaNeta = static_cast<std::int16_t>(carga);
    a.tarea = QString::fromStdString(tarea);
    a.alcance = QString::fromStdString(alcance);
}

void ponBanderas(EstadoWorkbench& estado, const std::vector<int>& alfa, const std::vector<int>& beta) {
    DatosAtomo& a = estado.atomoActual;
    a.ocupacion = atomo_fundamental(estado, a.cargaNuclear).ocupacion;
    // Input index k goes to slot k + 1: alfa = {1, 1} sets slots 1 and 2 and clears slots 3 to 27.
    // Entries past the 27th are ignored, and slot 0 is not touched.
    for (std::size_t k = 0; k < 27; ++k) {
        a.ocupacionAlfa[k + 1] = static_cast<std::uint8_t>(k < alfa.size() ? alfa[k] : 0);
        a.ocupacionBeta[k + 1] = static_cast<std::uint8_t>(k < beta.size() ? beta[k] : 0);
    }
}

ListaBase listaBase(const std::vector<std::string>& funciones) {
    ListaBase lista;
    lista.redimensiona(static_cast<int>(funciones.size()));
    for (std::size_t k = 0; k < funciones.size(); ++k) {
        const std::vector<double> v = valoresRegistro(funciones[k]);
        if (v.size() != 3) throw std::invalid_argument("not a basis function: [" + funciones[k] + "]");
        // The list counts from 1 and the texts from 0, so "1 0.5 2" as the first text gives
        // lista[1] pot_r 1, alfa 0.5 and ang 2.
        FuncionBase& f = lista[static_cast<int>(k) + 1];
        f.pot_r = v[0];
        f.alfa = v[1];
        f.ang = static_cast<std::int16_t>(v[2]);
    }
    return lista;
}

std::vector<std::string> registrosDat(EstadoWorkbench& estado,
                                      const std::vector<std::pair<int, std::string>>& mensajes) {
    QString leyenda;
    if (const std::optional<int> clave = claveLeyendaBase(estado)) {
        // The loop does not stop at a match, so the last text wins when a key is repeated.
        for (const auto& [numero, texto] : mensajes)
            if (numero == *clave) leyenda = QString::fromStdString(texto);
    }
    const ContenidoDatos contenido = contenido_datos(estado, leyenda);
    if (contenido.error) throw std::runtime_error(contenido.error->toStdString());
    const std::string bytes = contenido.bytes.toStdString();
    std::vector<std::string> r;
    std::size_t inicio = 0;
    // "a\r\nb\r\n" cuts at 1 and 4 and gives "a" and "b". Only text closed by CR LF becomes a
    // record, and two line ends in a row give an empty one.
    for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        r.push_back(bytes.substr(inicio, fin - inicio));
    return r;
}

std::vector<std::string> reemplazaRegistro(std::vector<std::string> registros, std::size_t n,
                                           const std::string& texto) {
    // at() throws std::out_of_range for a record that does not exist; n = 0 wraps to a huge index
    // and throws too.
    registros.at(n - 1) = texto;
    return registros;
}

std::vector<std::string> reemplazaRegistros(std::vector<std::string> registros, const Reemplazos& reemplazos) {
    // Replacing never shifts the numbering, so each n refers to the original record; if an n is
    // repeated, the last text stays.
    for (const auto& [n, texto] : reemplazos) registros = reemplazaRegistro(std::move(registros), n, texto);
    return registros;
}

std::vector<std::string> quitaRegistro(std::vector<std::string> registros, std::size_t n) {
    // n must lie between 1 and the number of records, since erase does not check it. Later records
    // move down by one.
    registros.erase(registros.begin() + static_cast<std::ptrdiff_t>(n - 1));
    return registros;
}

int valorRegistroEntero(const std::string& registro) {
    std::istringstream s(registro);
    long long valor = 0;
    std::string resto;
    // The second read must fail: "6 7" leaves "7" and "6.5" leaves ".5", so both throw.
    if (s >> valor && !(s >> resto)) return static_cast<int>(valor);
    throw std::invalid_argument("not a count record: [" + registro + "]");
}

std::vector<double> valoresRegistro(const std::string& registro) {
    std::istringstream s(registro);
    std::vector<double> r;
    for (std::string palabra; s >> palabra;) {
        const auto valor = leeDoble(palabra);
        if (!valor) throw std::invalid_argument("not a number: [" + palabra + "] in [" + registro + "]");
        r.push_back(*valor);
    }
    return r;
}

void marcaImpresion(EstadoWorkbench& estado, const std::string& registro) {
    const std::vector<double> v = valoresRegistro(registro);
    if (v.size() != intercambio::kOpcionesImpresion)
        throw std::invalid_argument("not one value per print option: [" + registro + "]");
    // Marks are set as the values are checked, so a bad third value throws with the first two
    // already stored.
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (v[k] != 0 && v[k] != 1) throw std::invalid_argument("a print option is 0 or 1: [" + registro + "]");
        estado.marcasImpresion.ponMarca(marcaDeOpcion(static_cast<intercambio::OpcionImpresion>(k)), v[k] == 1);
    }
}

std::string textoDat(const std::vector<std::string>& registros, const std::string& fin) {
    std::string texto;
    for (const std::string& r : registros) texto += r + fin;
    return texto;
}

void escribeDat(const std::vector<std::string>& registros) {
    // Binary mode keeps the line ends as given, and the temporary stream closes the file at the
    // end of this statement.
    std::ofstream(std::string("Dat"), std::ios::binary) << textoDat(registros);
}

}  // namespace quorvex::prueba
