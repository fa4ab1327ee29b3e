#pragma once

// The peripheral parameter record of one terminal and scale, loaded from the terminal row
// (mervo_pcp.parametro_balanca), its scale item (parametro_balanca_item) and the scale model
// (balanca).

#include "peripherals/serial_line_settings.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace mervo {

// Each device's serial line (baud, data bits, stop bits, parity, flow control) is one
// SerialLineSettings: SerialBalanca holds BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE and
// CONTROLE_FLUXO of the scale; SerialLeitor, SerialLeitor2 and SerialLeitorPH the same columns
// with the suffixes _LEITOR, _LEITOR_2 and _LEITOR_PH; SerialEquipClas those of the
// classification equipment (EQUIP_CLAS_..., its stop bits read as an integer).
struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    SerialLineSettings SerialBalanca;
    int IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    SerialLineSettings SerialLeitor;
    int EnviarFeedBackLeitorSerial = 0;
    int FormaEnvioPeso = 0;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;
    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    SerialLineSettings SerialLeitor2;
    int EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    SerialLineSettings SerialLeitorPH;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    int TerminalSemPortaSerial = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    SerialLineSettings SerialEquipClas;
    std::int16_t PosicaoInicialToucinho = 0;
    std::int16_t TamanhoToucinho = 0;
    std::int16_t PosicaoInicialLombo = 0;
    std::int16_t TamanhoLombo = 0;
    std::int16_t PosicaoCarneMagra = 0;
    std::int16_t TamanhoCarneMagra = 0;
    std::int16_t ComandoLeituraPrix = 0;
    std::int16_t protocoloBalancaPrix = 0;
    std::int16_t trocarProdBalancaZerada = 0;
    std::int16_t protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    std::uint16_t balancaIpPorta = 0; // unsigned: TCP ports above 32767 are valid
    std::int16_t terminalDIF = 0;
    std::int16_t detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// Loads the parameters of the terminal `nomeEstacao` of company `codigoEmpresa` for the scale
// item `itemBalanca` (0 = the terminal's default scale). No terminal row leaves the defaults
// (Parametrizado false). Database errors raise DatabaseError.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                         qint64 itemBalanca);
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao);

// The statement text (kept here so the station's diagnostics can show it).
QString rotinasBalancaStatement();

} // namespace mervo
