#pragma once

#include <QPointer>

#include "dialogo_progreso.h"
#include "dibujo.h"
#include "nucleo.h"

namespace quorvex {

class MDI;
class MinMax;

// The core's window ports over the main frame: message boxes, file dialogs, the status
// panel, the cursor and the range dialog on the Qt side.
class InterfazMDI : public PuertoInterfaz {
public:
    // Message boxes, file dialogs and the range dialog go to `dialogos` when given (tests
    // script them), else to Qt's dialogs over the frame.
    explicit InterfazMDI(MDI& mdi, PuertoInterfaz* dialogos = nullptr);
    ~InterfazMDI() override;
    InterfazMDI(const InterfazMDI&) = delete;
    InterfazMDI& operator=(const InterfazMDI&) = delete;

    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override;
    void ponPanel3(const QString& texto) override;
    QString panel3() const override;
    void ponCursorOcupado(bool ocupado) override;
    std::optional<QString> dialogoArchivo(const PeticionDialogo& peticion) override;
    std::optional<IntervaloDibujo> MinMax(EstadoWorkbench& estado) override;
    HijaActiva hijaActiva() override;
    QString captionPrincipal() const override;

private:
    MDI& m_mdi;
    PuertoInterfaz* m_dialogos;
    // The range dialog, one for the whole run: the comparison file stays chosen.
    QPointer<quorvex::MinMax> m_minmax;
};

// The results windows, created and connected by the frame.
class ResultadosMDI : public FabricaVentanasResultados {
public:
    explicit ResultadosMDI(MDI& mdi) : m_mdi(mdi) {}
    VentanaResultados* creaVentanaResultados() override;

private:
    MDI& m_mdi;
};

// The atom window as the document reader drives it.
class AtomoMDI : public PuertoVentanaAtomo {
public:
    explicit AtomoMDI(MDI& mdi) : m_mdi(mdi) {}
    bool estaAbierta() const override;
    void abre() override;
    void eligeMetodo(int opcion) override;
    void eligeUnidad(int opcion) override;
    void ponCajaZ(const QString& texto) override;
    void ponCaja(int subcapa, const QString& texto) override;
    void ponEtiquetaCarga(const QString& texto) override;
    void ponCaption(const QString& caption) override;

private:
    MDI& m_mdi;
};

// The frame's part of the start-up.
class CargaMDI : public PuertoCargaPrincipal {
public:
    explicit CargaMDI(MDI& mdi) : m_mdi(mdi) {}
    void muestraSplash() override;
    void cargaVentana() override;

private:
    MDI& m_mdi;
};

// Every window port of the core over one frame, drawing windows included. `conecta` points
// the core's ports at them; the destructor takes back those that still point here.
class PuertosMDI {
public:
    PuertosMDI(MDI& mdi, EstadoWorkbench& estado, PuertoInterfaz* dialogos = nullptr);
    ~PuertosMDI();
    PuertosMDI(const PuertosMDI&) = delete;
    PuertosMDI& operator=(const PuertosMDI&) = delete;

    void conecta(PuertosNucleo& puertos);

private:
    InterfazMDI m_interfaz;
    ResultadosMDI m_resultados;
    AtomoMDI m_atomo;
    CargaMDI m_carga;
    FabricaDibujos m_dibujos;
    ProgresoMDI m_progreso;
    PuertosNucleo* m_conectados = nullptr;
};

}  // namespace quorvex
