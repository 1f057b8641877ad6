// One whole engine call, for instruction counts: the engine's library is loaded from the
// program folder and its entry point called once per input, in a temporary folder with
// the shipped language file. Measure with
//   valgrind --tool=callgrind --toggle-collect=<Engine> build/bench/llamada_motor <Engine> <input>...
// where an input is a recorded case name (tests/fixtures/dorados/<case>/Dat), a path to a
// Dat file, or "fundamentales-dz" for the 54 ground states H..Xe in double zeta (UHF). A
// recorded input written before a print option was added reads with that option unmarked.
// QUORVEX_BENCH_PROGRAMA names another program folder to load the engine from.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "corrida_motor.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <Engine> <case | Dat file | fundamentales-dz>...\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path programa(quorvex::bench::carpeta_programa()), fuentes(QUORVEX_SOURCE_DIR);
        const auto motor = quorvex::bench::entrada_motor(programa, argv[1]);
        std::vector<std::string> entradas;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "fundamentales-dz") {
                for (int z = 1; z <= 54; ++z) entradas.push_back(quorvex::bench::dat_uhf_fundamental_dz(fuentes, z));
            } else if (std::filesystem::is_regular_file(a)) {
                entradas.push_back(quorvex::bench::dat_al_dia(quorvex::bench::lee_archivo(a)));
            } else {
                entradas.push_back(quorvex::bench::dat_grabado(fuentes, a));
            }
        }
        quorvex::bench::CarpetaCorrida carpeta(programa);
        for (const std::string& dat : entradas) {
            quorvex::prueba::escribe("Dat", dat);
            motor();
        }
        if (std::getenv("LLAMADA_MOTOR_RES") != nullptr) std::fputs(quorvex::bench::lee_archivo("Res").c_str(), stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
