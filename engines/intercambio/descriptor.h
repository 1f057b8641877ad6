#pragma once

#include <unistd.h>

#include <utility>

namespace quorvex {

// An open file descriptor, closed when it goes out of scope unless handed on.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    // Gives the descriptor up to the caller, who closes it.
    int entrega() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

}  // namespace quorvex
