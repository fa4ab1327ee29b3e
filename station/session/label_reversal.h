#pragma once

// The label reversal window's state and rules, without widgets: the window "Informe o Número da
// Etiqueta...." reads a label from its own serial reader port or from the typed field, finds the
// weighing of the station's order that booked it, shows its details and, on OK, hands the
// station's reversal record back confirmed - or, for a hook, reverses its boxes one by one.
// The window mirrors this object after every change (signal `alterada`) and hands each operator
// action to the handler of the same name here.

#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/peripheral_parameters.h"
#include "station/session/weighing_reversal.h"
#include "traceability/barcode_parameters.h"

#include <QObject>
#include <QString>
#include <optional>

namespace mervo {

class SessaoEstacao;

// The details group "Detalhes da Etiqueta", as the labels show it.
struct DetalhesEtiqueta {
    QString produto;         // Label4
    QString lote;            // Label18
    QString dataProducao;    // Label6, DD/MM/YYYY
    QString quantidade;      // Label8, 0000
    QString numeroSerie;     // Label10
    QString pesoBruto;       // Label14, 0.000
    QString tara;            // Label15
    QString pesoLiquido;     // Label16
    QString usuario;         // Label20
    QString etiqueta;        // Label22
    static DetalhesEtiqueta vazios(); // every text empty, the three weights "0.0"
    friend bool operator==(const DetalhesEtiqueta &, const DetalhesEtiqueta &) = default;
};

class EstornoEtiquetaLida : public QObject {
    Q_OBJECT
public:
    // Works on the station's reversal record and reverses a hook through the station.
    explicit EstornoEtiquetaLida(SessaoEstacao &estacao, QObject *parent = nullptr);
    ~EstornoEtiquetaLida() override;

    // --- state the window mirrors -----------------------------------------------------------
    QString DadosEntrada;       // the code being processed
    QString etiqueta_gancheira; // the hook of a hook label found, empty otherwise
    TParametrizacaoPeriferico parametroPeriferico;
    ComPort ComPort3{QStringLiteral("ComPort3")};
    FrameSplitter ComDataPacket1{QStringLiteral("ComDataPacket1")};
    ParametrosCodigoBarras Q_ParametoCodigoBarras{TelaLeitura::EstornoPesagem};

    bool leitorSerial() const; // the terminal reads labels on a serial port
    bool ComLed3() const { return ComPort3.isOpen(); } // the port lamp: green when open
    bool chkLeitor = false, chkManual = false; // the entry choice
    bool chkLeitorHabilitado = true;
    bool SpeedButton3Visivel = false; // "<F8> Configurar"
    bool SpeedButton2Habilitado = false; // "<F5> &OK"
    QString edtEtiqueta;
    bool edtEtiquetaSomenteLeitura = true;
    QString focoSolicitado; // a control the window is asked to focus, cleared by the window
    DetalhesEtiqueta detalhes = DetalhesEtiqueta::vazios();

    // How the window ended: nothing yet, OK or Cancel.
    enum class Fechamento { Aberta, Ok, Cancelada };
    Fechamento fechamento = Fechamento::Aberta;

    // --- handlers -----------------------------------------------------------------------------
    void FormShow();
    void chkLeitorClick();
    void chkManualClick();
    void edtEtiquetaChanged(const QString &texto); // the operator typed in the label field
    void edtEtiquetaExit();
    void ComDataPacket1Packet(const QString &pacote);
    void SpeedButton2Click(); // OK (F5 only while enabled)
    void SpeedButton1Click(); // Cancel (F4)
    // The port settings were changed in the settings dialog (F8): stored and the port reopened.
    void portaConfigurada();
    void FormClose();

signals:
    void alterada();

private:
    void limpaDetalhes();
    void processaCodigo(const QString &codigo);
    void identificaEtiqueta();
    void mostraEtiqueta(const estacao::TEtiqueta &e);
    void recusa(const QString &texto);
    void fechaPorta();
    void abrePorta();

    SessaoEstacao &estacao_;
};

} // namespace mervo
