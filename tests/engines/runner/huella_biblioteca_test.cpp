#include "huella_biblioteca.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "nombres_intercambio.h"

namespace quorvex::huellas {
namespace {

namespace fs = std::filesystem;

std::string leeTodo(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void escribe(const fs::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// What descriptor `fd` holds, read from its start.
std::string contenido(int fd) {
    std::string bytes;
    char bufer[65536];
    ssize_t n = 0;
    off_t desde = 0;
    while ((n = ::pread(fd, bufer, sizeof bufer, desde)) > 0) {
        bytes.append(bufer, static_cast<std::size_t>(n));
        desde += n;
    }
    return bytes;
}

// A folder of its own with two engine libraries of the program folder and its record.
class HuellaBiblioteca : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = fs::temp_directory_path() / ("huella_biblioteca_" + std::to_string(::getpid()));
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        const fs::path programa(QUORVEX_PROGRAM_DIR);
        for (const char* nombre : {"libTovin.so", "libKavro.so", intercambio::kRegistroHuellas})
            fs::copy_file(programa / nombre, carpeta / nombre);
    }
    void TearDown() override { fs::remove_all(carpeta); }
    std::string ruta(const char* nombre) const { return (carpeta / nombre).string(); }

    fs::path carpeta;
};

// What is loaded is the very bytes checked: the copy holds them, cannot be changed, and
// stays as it was when the file is replaced or rewritten after the check.
TEST_F(HuellaBiblioteca, loCargadoEsLoComprobado) {
    const std::string tovin = leeTodo(carpeta / "libTovin.so");
    const Biblioteca abierta = abreComprobada(ruta("libTovin.so"));
    ASSERT_EQ(abierta.estado, Estado::comprobada) << abierta.error;
    ASSERT_GE(abierta.fd, 0);

    fs::rename(carpeta / "libKavro.so", carpeta / "libTovin.so");
    EXPECT_EQ(contenido(abierta.fd), tovin);
    EXPECT_EQ(::pwrite(abierta.fd, "x", 1, 0), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_NE(::ftruncate(abierta.fd, 10), 0);

    void* libreria = dlopen(rutaCargable(abierta.fd).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(libreria, nullptr) << dlerror();
    EXPECT_NE(dlsym(libreria, "Tovin"), nullptr);
    EXPECT_EQ(dlsym(libreria, "Kavro"), nullptr);
    ::close(abierta.fd);
}

// A library swapped for another, or changed by a byte, no longer matches the record; one
// far larger than any engine is refused before it is read.
TEST_F(HuellaBiblioteca, unaBibliotecaCambiadaSeRechaza) {
    fs::copy_file(carpeta / "libKavro.so", carpeta / "libTovin.so", fs::copy_options::overwrite_existing);
    EXPECT_EQ(abreComprobada(ruta("libTovin.so")).estado, Estado::distinta);

    std::string kavro = leeTodo(carpeta / "libKavro.so");
    kavro[kavro.size() / 2] = static_cast<char>(~kavro[kavro.size() / 2]);
    escribe(carpeta / "libKavro.so", kavro);
    const Biblioteca r = abreComprobada(ruta("libKavro.so"));
    EXPECT_EQ(r.estado, Estado::distinta);
    EXPECT_EQ(r.fd, -1);

    // Sparse, so it takes no room on the disk; refused for its size alone.
    fs::resize_file(carpeta / "libKavro.so", kTamanoMaximoBiblioteca + 1);
    EXPECT_EQ(abreComprobada(ruta("libKavro.so")).estado, Estado::demasiadoGrande);
}

// The record is taken only as a small regular file, read without following a link or
// waiting on a FIFO; what is wrong with it comes back. A library in a folder with no record,
// or one the record does not list, is refused.
TEST_F(HuellaBiblioteca, elRegistroSeLeeSoloComoArchivoPequeno) {
    const fs::path registro = carpeta / intercambio::kRegistroHuellas;
    const std::string lista = leeTodo(registro);
    const struct {
        const char* caso;
        void (*prepara)(const fs::path& registro, const std::string& lista);
        Estado estado;
        int error = 0;
    } casos[] = {
        {"none", [](const fs::path& r, const std::string&) { fs::remove(r); }, Estado::registroIlegible, ENOENT},
        {"a folder", [](const fs::path& r, const std::string&) { fs::create_directory(r); }, Estado::registroIlegible},
        {"a FIFO", [](const fs::path& r, const std::string&) { ::mkfifo(r.c_str(), 0600); }, Estado::registroIlegible},
        {"a link to the record",
         [](const fs::path& r, const std::string& l) {
             escribe(r.string() + ".real", l);
             fs::create_symlink(r.string() + ".real", r);
         },
         Estado::registroIlegible},
        {"too large", [](const fs::path& r, const std::string& l) { escribe(r, l + std::string(70000, '#')); },
         Estado::registroIlegible},
        {"not listing it",
         [](const fs::path& r, const std::string& l) {
             std::string otra = l;
             for (std::size_t i = otra.find("libTovin.so"); i != std::string::npos; i = otra.find("libTovin.so"))
                 otra.replace(i, 11, "libOtra.so!");
             escribe(r, otra);
         },
         Estado::sinHuella},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        fs::remove_all(registro);
        c.prepara(registro, lista);
        const Biblioteca r = abreComprobada(ruta("libTovin.so"));
        EXPECT_EQ(r.estado, c.estado);
        if (c.estado == Estado::registroIlegible) {
            EXPECT_EQ(r.error, c.error);
        }
        if (r.fd >= 0) ::close(r.fd);
    }
}

// A record given by the caller is checked as the folder's would be.
TEST_F(HuellaBiblioteca, unRegistroDadoSeCompruebaIgual) {
    const std::string registro = leeTodo(carpeta / intercambio::kRegistroHuellas);
    fs::remove(carpeta / intercambio::kRegistroHuellas);
    const Biblioteca tovin = abreComprobadaCon(ruta("libTovin.so"), registro);
    EXPECT_EQ(tovin.estado, Estado::comprobada);
    if (tovin.fd >= 0) ::close(tovin.fd);
    fs::copy_file(carpeta / "libKavro.so", carpeta / "libTovin.so", fs::copy_options::overwrite_existing);
    EXPECT_EQ(abreComprobadaCon(ruta("libTovin.so"), registro).estado, Estado::distinta);
    EXPECT_EQ(abreComprobadaCon(ruta("libTovin.so"), "").estado, Estado::sinHuella);
}

TEST(HuellaRegistrada, tomaLaLineaDelNombreExacto) {
    const std::string a(64, 'a');
    const std::string b(64, 'B');
    EXPECT_EQ(huellaRegistrada(a + "  libX.so\n" + b + "  libX.so.bak\n", "libX.so"), a);
    EXPECT_EQ(huellaRegistrada(b + "  libX.so\r\n", "libX.so"), std::string(64, 'b'));
    EXPECT_EQ(huellaRegistrada(a + " libX.so\n" + a + "  libY.so\n", "libX.so"), "");
}

}  // namespace
}  // namespace quorvex::huellas
