#pragma once

// Storage for large tables read at scattered places: allocated on 2 MB boundaries and marked
// for the system's large pages where it has them, so that reading across a table of some
// hundred megabytes does not miss the address-translation cache at nearly every read.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace quorvex::motor {

namespace detalle {
// Below this a table takes the ordinary allocation.
inline constexpr std::size_t kMinGrande = std::size_t{4} << 20;
inline constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
void* reserva_grande(std::size_t bytes);
}  // namespace detalle

template <class T>
class AsignadorGrande {
public:
    using value_type = T;
    AsignadorGrande() = default;
    template <class U>
    AsignadorGrande(const AsignadorGrande<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < detalle::kMinGrande) return std::allocator<T>().allocate(n);
        return static_cast<T*>(detalle::reserva_grande(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < detalle::kMinGrande) {
            std::allocator<T>().deallocate(p, n);
        } else {
            std::free(p);
        }
    }
    template <class U>
    bool operator==(const AsignadorGrande<U>&) const noexcept {
        return true;
    }
};

}  // namespace quorvex::motor
