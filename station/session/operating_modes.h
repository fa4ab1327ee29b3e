#pragma once

// The station's operating modes ("Forma Entrada") and the rules that choose and check them:
// the initial mode of a line and order, the operator's permissions, the port checks of a mode
// change, and the key map.

#include "peripherals/peripheral_parameters.h"

#include <QString>
#include <QVariant>
#include <Qt>

namespace mervo {

// Item index of cxRadioGroup1.
enum FormaEntrada : int {
    kFormaBalanca = 0,        // "Balança": weight from the scale; product typed or chosen
    kFormaManual = 1,         // "Manual": weight typed by the operator
    kFormaLeitor = 2,         // "Leitor": entry driven by the barcode reader
    kFormaLeitorBalanca = 3,  // "Leitor e Balança": label read by the reader, weight from the scale
};

// The operator's permissions (Q_Funcionario); 0 when the operator has no row.
struct PermissoesOperador {
    int PERMITE_PESAGEM_DESOSSA_MANUAL = 0;
    int PERMITIR_PESAGEM_DESOSSA_AUT = 0;
    int PESAGEM_DESOSSA_MANUAL = 0;
    int PESAGEM_DESOSSA_LEITOR = 0;

    // Manual mode needs both manual permissions.
    bool manualPermitido() const { return PERMITE_PESAGEM_DESOSSA_MANUAL == 1 && PESAGEM_DESOSSA_MANUAL == 1; }
};

// The mode the station opens in, from the line's FORMA_ENTRADA_PADRAO and whether the order has
// a slaughter date (before the operator's permissions are applied).
int formaEntradaInicial(const QVariant &formaEntradaPadrao, bool ordemComDataAbate);
// The manual mode falls back to the scale for an operator without both manual permissions.
int formaEntradaPermitida(int formaEntrada, const PermissoesOperador &permissoes);

// The port check of a mode change: the error text naming the terminal, or empty when the
// terminal has what the mode needs.
QString erroPortasFormaEntrada(int formaEntrada, const TParametrizacaoPeriferico &parametros, const QString &terminal);

// What a key does at the station. Modifiers are exact: Ctrl+F2 is the Ctrl key alone, Alt+F10
// and Alt+F12 the Alt key alone; with any other modifier the plain function key's action runs.
enum class AcaoTecla {
    Nenhuma,
    AbreFechaPesagem,   // F1  SpeedButton10
    Produto,            // F2  SpeedButton9
    Especie,            // F3  SpeedButton8
    Tipificacao,        // F4  SpeedButton7
    Confirma,           // F5  B_Confirma
    Qualidade,          // F6  SpeedButton6
    Peso,               // F7  SpeedButton5
    Gancheira,          // F8  SpeedButton4
    Tara,               // F9  SpeedButton2
    EstornaUltima,      // F10 SpeedButton11
    EstornaEtiquetas,   // Alt+F10 btnEstornarEtiquetas
    Lote,               // F11 SpeedButton13
    EtiquetaManual,     // F12 CheckBox2
    Parada,             // Alt+F12 b_parar
    FocaLote,           // Ctrl+F2
    FocaProduto,        // Ctrl+F3
    CodigoBarras,       // Ctrl+Shift+E
};
AcaoTecla acaoDaTecla(int key, Qt::KeyboardModifiers modifiers);

} // namespace mervo
