#pragma once

#include <memory>

#include <QMainWindow>

namespace quorvex {

// The fixed title of the main window.
inline constexpr const char* kTituloPrincipal = "Quorvex V2.0";

// The main frame window, not yet shown.
std::unique_ptr<QMainWindow> creaVentanaPrincipal();

}  // namespace quorvex
