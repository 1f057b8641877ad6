#pragma once

#include <sys/resource.h>
#include <csignal>

namespace quorvex::prueba {

// Caps the size of any file this process writes while it lives; a write past the cap fails
// with EFBIG instead of raising SIGXFSZ.
class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = m_anterior;
        nuevo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamano() {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit m_anterior{};
    void (*m_senal)(int) = nullptr;
};

}  // namespace quorvex::prueba
