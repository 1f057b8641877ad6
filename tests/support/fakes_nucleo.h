#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "motores_en_proceso.h"
#include "nucleo.h"
#include "puertos_falsos.h"

// Recording fakes of the core's ports, for the core's tests and the windows' tests.
namespace quorvex::prueba {

class UiFalsa : public MensajesRegistrados<PuertoInterfaz> {
public:
    void ponPanel3(const QString& texto) override {
        m_panel3 = texto;
        paneles.append(texto);
    }
    QString panel3() const override { return m_panel3; }
    void ponCursorOcupado(bool o) override {
        ocupado = o;
        cursores.push_back(o);
    }
    std::optional<QString> dialogoArchivo(const PeticionDialogo& p) override;
    std::optional<IntervaloDibujo> MinMax(EstadoWorkbench& estado) override;
    HijaActiva hijaActiva() override { return activa; }
    QString captionPrincipal() const override { return caption; }

    QStringList paneles;
    bool ocupado = false;
    std::vector<bool> cursores;
    std::vector<PeticionDialogo> peticiones;
    std::deque<std::optional<QString>> respuestasDialogo;  // empty: cancelled
    // The range dialog: accepted with these values, or cancelled.
    bool aceptaMinMax = true;
    float rmaximo = 10;
    float rminimo = 0;
    int llamadasMinMax = 0;
    bool canceladoAlEntrarMinMax = false;
    HijaActiva activa;
    QString caption = QStringLiteral("Quorvex V2.0");

private:
    QString m_panel3;
};

class VentanaResultadosFalsa : public VentanaResultados {
public:
    void ponCaption(const QString& c) override { caption = c; }
    void muestra() override { mostrada = true; }
    void ponTexto(const QString& t) override {
        m_modificada = ++m_cambios > 1;
        m_texto = t;
    }
    QString texto() const override { return m_texto; }
    bool modificada() const { return m_modificada; }
    // The user edits the text.
    void edita(const QString& t) { ponTexto(t); }

    QString caption;
    bool mostrada = false;

private:
    QString m_texto;
    int m_cambios = 0;
    bool m_modificada = false;
};

class FabricaResultadosFalsa : public FabricaVentanasResultados {
public:
    VentanaResultados* creaVentanaResultados() override {
        ventanas.push_back(std::make_unique<VentanaResultadosFalsa>());
        return ventanas.back().get();
    }
    std::vector<std::unique_ptr<VentanaResultadosFalsa>> ventanas;
};

class VentanaDibujoFalsa : public VentanaDibujo {
public:
    void ponCaption(const QString& c) override { caption = c; }
    void muestra() override { mostrada = true; }
    void Dibujar() override { ++dibujadas; }
    std::optional<QString> exportaImagen(const QString& ruta) override {
        exportaciones.append(ruta);
        return errorExportacion;
    }

    QString archivoLeido;  // the file the window was created on
    QByteArray bytesLeidos;
    QString caption;
    bool mostrada = false;
    int dibujadas = 0;
    QStringList exportaciones;
    std::optional<QString> errorExportacion;
};

// Reads the file it is given (a bare name in the program folder) when a window is
// created; an unreadable file, or `rechaza` set, gives no window.
class FabricaDibujosFalsa : public FabricaVentanasDibujo {
public:
    explicit FabricaDibujosFalsa(EstadoWorkbench& e) : m_estado(e) {}
    VentanaDibujo* creaVentanaDibujo(const QString& archivo) override;
    // Records the file and answers `invalido`.
    std::optional<QString> compruebaDibujo(const QString& archivo, const QByteArray& bytes) override;
    std::vector<std::unique_ptr<VentanaDibujoFalsa>> ventanas;
    int rechazos = 0;
    bool rechaza = false;
    QStringList comprobados;
    std::optional<QString> invalido;

private:
    EstadoWorkbench& m_estado;
};

// The atom window's handlers as the atom window runs them: box texts stored, the first
// arrangement item marked for an exact count, and the configuration check copying Z,
// charge and occupations, rebuilding predefined lists through the core's service.
class VentanaAtomoFalsa : public PuertoVentanaAtomo {
public:
    explicit VentanaAtomoFalsa(Nucleo& n) : m_n(n) {}
    bool estaAbierta() const override { return abierta; }
    void abre() override;
    void eligeMetodo(int opcion) override;
    void eligeUnidad(int opcion) override;
    void ponCajaZ(const QString& texto) override;
    void ponCaja(int subcapa, const QString& texto) override;
    void ponEtiquetaCarga(const QString& texto) override;
    void ponCaption(const QString& c) override { caption = c; }

    void chequea_conf(int orbit);

    bool abierta = false;
    int aperturas = 0;
    int opcionMetodo = 1;
    QStringList llamadas;  // "metodo 3", "unidad 0", ...
    QString caption;

private:
    void txtConfig_Change(int subcapa);
    Nucleo& m_n;
};

class CargaPrincipalFalsa : public PuertoCargaPrincipal {
public:
    void muestraSplash() override { pasos.append(QStringLiteral("splash")); }
    void cargaVentana() override {
        pasos.append(QStringLiteral("carga"));
        if (alCargar) alCargar();
    }
    QStringList pasos;
    std::function<void()> alCargar;
};

class ResolutorFalso : public ResolutorEnProceso {
public:
    CargadorMotores::Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada) override;
    std::map<std::pair<QString, QString>, CargadorMotores::PuntoEntrada> motores;
    QStringList pedidos;
};

class ConstructorBasesFalso : public PuertoConstructorBases {
public:
    // Builds a list of `tipo` functions, so a rebuild shows in the list.
    void construyeBase(int tipo, std::int16_t& nfb, ListaBase& fb) override {
        ++llamadas;
        nfb = static_cast<std::int16_t>(tipo);
        fb.redimensiona(tipo);
    }
    int llamadas = 0;
};

class AbridorAyudaFalso : public PuertoAbridorAyuda {
public:
    bool abre(const QString& ruta) override {
        abiertas.append(ruta);
        return resultado;
    }
    QStringList abiertas;
    bool resultado = true;
};

// A fresh program folder holding the test language file, a state that reads it, every
// fake, and the core wired to them.
class EntornoNucleo {
public:
    EntornoNucleo();
    QString carpeta() const { return m_carpeta.path(); }
    QString archivo(const QString& nombre) const { return m_carpeta.filePath(nombre); }

private:
    QTemporaryDir m_carpeta;

public:
    EstadoWorkbench estado;
    UiFalsa ui;
    FabricaResultadosFalsa resultados;
    FabricaDibujosFalsa dibujos{estado};
    CargaPrincipalFalsa principal;
    ResolutorFalso motores;
    ConstructorBasesFalso bases;
    AbridorAyudaFalso ayuda;
    Nucleo nucleo;
    VentanaAtomoFalsa atomo{nucleo};
};

}  // namespace quorvex::prueba
