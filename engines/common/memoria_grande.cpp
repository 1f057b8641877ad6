#include "memoria_grande.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quorvex::motor::detalle {

void* reserva_grande(std::size_t bytes) {
    const std::size_t redondeado = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    void* p = std::aligned_alloc(kPaginaGrande, redondeado);
    if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Before the first write, so that the pages are taken large from the start; a system
    // without them keeps ordinary pages.
    madvise(p, redondeado, MADV_HUGEPAGE);
#endif
    return p;
}

}  // namespace quorvex::motor::detalle
