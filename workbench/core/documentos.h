#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include "archivo_texto.h"
#include "nucleo.h"

// The document commands: atom documents (the engine input layout), results documents,
// drawing documents and bitmap export. After every command, on every path, the program
// folder is the current directory.
namespace quorvex {

enum class ResultadoGuardado { escrito, cancelado, fallido };

// Reads a document one token or one whole line at a time.
class LectorDocumento {
public:
    explicit LectorDocumento(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // A whole-line record without its leading and trailing blanks; nothing at the end.
    std::optional<QString> leeLinea();
    // When the last token did not end its line, skips to the start of the next line.
    void saltaResto();
    // Skips to the start of the next line.
    void saltaLinea();
    // The line of the last token or record read (1-based), or of the position at the end.
    int linea() const { return m_lineaLeida; }
    // The last token or record read ended its line (or the file).
    bool lineaTerminada() const { return m_lineaTerminada; }

private:
    friend std::optional<QString> lee_palabra(LectorDocumento& lector);
    bool alFinal() const { return m_pos >= m_bytes.size(); }
    void consumeFinDeLinea();

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_linea = 1;
    int m_lineaLeida = 1;
    bool m_lineaTerminada = true;
};

// The next token: only the blank separates; CR LF, a bare LF and a bare CR each end a
// token (a blank before the line end gives one empty token). A token ended by the end of
// the file is returned; only a call that finds no character at all gives nothing.
std::optional<QString> lee_palabra(LectorDocumento& lector);

// An atom document parsed whole before anything is applied.
struct DocumentoAtomo {
    FixedText<3> metodo;
    QString unidades;
    std::int16_t cargaNuclear = 0;
    QString textoZ;
    std::int16_t cargaNeta = 0;
    QString textoCarga;
    QString tarea;
    QString alcance;
    std::array<std::uint8_t, 12> ocupacion{};
    std::array<QString, 12> textosOcupacion;
    std::array<std::uint8_t, 28> ocupacionAlfa{};
    std::array<std::uint8_t, 28> ocupacionBeta{};
    std::int16_t tipobase = 0;
    ListaBase funciones;
    std::int16_t maxIteraciones = 0;
    double nivelConvergencia = 0;
    double factorAmortiguacion = 0;
    std::int16_t inicioAmortiguacion = 0;
    MatrizReal coefAlfa;
    MatrizReal coefBeta;
    std::array<bool, intercambio::kOpcionesImpresion> impresion{};  // in line order
};

// Where a document stops being readable: the line and the text found (nothing at the end);
// `motivo`, when not empty, says why that line is refused as a whole sentence.
struct ErrorDocumento {
    int linea = 0;
    std::optional<QString> texto;
    QString motivo;
};

// Reads every record; a net charge other than Z less the configuration's electrons is
// refused at its record, as the engines would refuse the atom.
std::variant<DocumentoAtomo, ErrorDocumento> leeDocumentoAtomo(const QByteArray& bytes);

// Shows the file dialog of the request. An empty answer counts as cancelled; a name
// chosen to save under without an extension gets the request's extension.
std::optional<QString> pideArchivo(PuertoInterfaz& ui, const PeticionDialogo& p);

// Reads a file the user chose as a document. A file that cannot be read gives the
// system's error; one that cannot be a document (binary content, a line too long, too
// big: over `maximo` bytes) gives message 161, the path and the reason, in the running
// language.
ResultadoLectura leeDocumentoUsuario(const EstadoWorkbench& e, const QString& ruta,
                                     qint64 maximo = kTamanoMaximoDocumento);

void abrir_atomo(Nucleo& n);
ResultadoGuardado guardar_atomo(Nucleo& n);
// Whether the atom would give the same document as when it was last saved or read: then
// closing it loses nothing. False for an atom that has been neither.
bool atomoSinCambios(const Nucleo& n);
ResultadoGuardado guardar_atomo_como(Nucleo& n);

// Saves that window's own text; the active results window when none is given.
ResultadoGuardado guardar_resultados_como(Nucleo& n, VentanaResultados* ventana);
ResultadoGuardado guardar_resultados_como(Nucleo& n);
void abrir_resultados(Nucleo& n);
void abrir_dibujo(Nucleo& n);
void exportar_dibujo(Nucleo& n);

}  // namespace quorvex
