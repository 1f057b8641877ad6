#pragma once

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace quorvex::prueba {

// Switches the C locale to one whose decimal separator is a comma for the test's
// length; the test is skipped where the machine lacks that locale.
class LocaleComa {
public:
    LocaleComa() : m_anterior(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleComa() { std::setlocale(LC_ALL, m_anterior.c_str()); }
    bool activa() { return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }

private:
    std::string m_anterior;
};

}  // namespace quorvex::prueba
