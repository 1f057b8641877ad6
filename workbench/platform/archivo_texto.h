#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvex {

// Splits text into lines. A line ends at CR LF, at a bare LF or at a bare CR (a CR not
// followed by LF, so CR CR LF is a CR-only line and then an empty line). The end bytes
// are dropped. A last line without an end is kept; nothing follows a final line end.
QList<QByteArray> parteLineas(QByteArrayView datos);

// As parteLineas, but every line keeps its own end bytes as found (CR LF, LF, CR, or
// none for a last line without one), for code that copies lines unchanged.
QList<QByteArray> parteLineasCrudas(QByteArrayView datos);

struct ResultadoLectura {
    bool ok = false;
    QByteArray bytes;
    QString error;  // names the file and the system's reason when !ok
};

// Limits of a document the user opens. A document of this system is far smaller: the
// limits only turn a wrong file away before any parsing or display work starts.
inline constexpr qint64 kTamanoMaximoDocumento = 64LL * 1024 * 1024;
inline constexpr qsizetype kLineaMaximaDocumento = 65536;
// A results file, from a run or opened by the user: Xe in Hartree-Fock on the double-zeta
// basis (54 functions) with every print option gives 2.9 MB, and the print grows with the
// square of the basis size.
inline constexpr qint64 kTamanoMaximoResultados = 16LL * 1024 * 1024;
// The language file: the shipped one holds two languages in about 21 kB.
inline constexpr qint64 kTamanoMaximoIdioma = 4LL * 1024 * 1024;

// Reads a whole file that must be a regular file (a folder, a device or a pipe is
// refused at once, without waiting on it) of at most `maximo` bytes (a larger one is
// refused without being read whole). A UTF-8 byte-order mark at the start is dropped.
ResultadoLectura leeArchivo(const QString& ruta, qint64 maximo = kTamanoMaximoDocumento);

// What makes bytes unfit to be read as a text document of this system.
enum class DefectoTexto { ninguno, binario, lineaLarga, demasiadoGrande };

struct ComprobacionTexto {
    DefectoTexto defecto = DefectoTexto::ninguno;
    int linea = 0;  // 1-based line of the defect (binario, lineaLarga)
};

// One pass over the bytes: a control byte other than TAB, LF, FF, CR and SUB marks binary
// content; a line of more than kLineaMaximaDocumento bytes is too long.
ComprobacionTexto compruebaTexto(QByteArrayView bytes);

struct LecturaDocumento {
    ResultadoLectura lectura;  // !lectura.ok with an error when the file cannot be read
    ComprobacionTexto comprobacion;
};

// Reads a file the user chose as a document, as leeArchivo does: a file that is not a
// regular file gives its error; a file over `maximo` is refused before it is read whole,
// and the bytes read are checked with compruebaTexto. A refused file gives lectura.ok
// false, an empty error and the defect.
LecturaDocumento leeDocumento(const QString& ruta, qint64 maximo = kTamanoMaximoDocumento);

// The text as one line for a message: line ends and tabs become blanks, and a text of
// more than `maximo` characters keeps its first maximo - 1 followed by "…". Control
// characters, and every byte above 127 of a text that holds UTF-8 sequences (read as
// Windows-1252 they would show other letters), are written as \xNN.
QString extracto(QStringView texto, qsizetype maximo = 80);

struct ResultadoEscritura {
    bool ok = false;
    QString error;  // names the file and the system's reason when !ok
};

// Writes the bytes through a temporary file and a rename: on any failure the old file
// stays as it was.
ResultadoEscritura escribeArchivo(const QString& ruta, QByteArrayView bytes);

// Writes a file the workbench and the engines exchange: the bytes go to a temporary
// created exclusively beside the name, which is then renamed over the name. A symbolic
// link of that name is replaced, never written through; on any failure the old file
// (or link) stays as it was and no temporary remains.
ResultadoEscritura reemplazaArchivo(const QString& ruta, QByteArrayView bytes);

// Writes a file the user saves under a name of their choosing. Inside the folder
// `compartida` or a subfolder of it (once the links of the name's folder are resolved), a
// folder other users may write to as well, a symbolic link of that name is replaced as
// reemplazaArchivo does, never written through, so that no one can send another's save
// elsewhere; a read-only file there is refused as escribeArchivo refuses it. Anywhere else
// it writes as escribeArchivo does, to the file a link leads to, as editors do.
ResultadoEscritura guardaArchivoUsuario(const QString& ruta, QByteArrayView bytes, const QString& compartida);

// A write past the process's file-size limit then fails with its error, which the
// writers report, instead of raising the signal that ends the process. Called at start.
void ignoraSenalTamanoArchivo();

// Builds a Windows-1252 text with CR LF after every line, the last one too.
class EscritorLineas {
public:
    void linea(QStringView texto);
    void lineas(const QStringList& textos);
    // A line that holds only a carriage return: the bytes CR CR LF.
    void lineaSoloCr();
    // Bytes copied as they stand, end bytes included (lines from parteLineasCrudas).
    void crudo(QByteArrayView bytes);

    const QByteArray& bytes() const { return m_bytes; }
    int reemplazos() const { return m_reemplazos; }

    ResultadoEscritura guarda(const QString& ruta) const { return escribeArchivo(ruta, m_bytes); }

private:
    QByteArray m_bytes;
    int m_reemplazos = 0;
};

}  // namespace quorvex
