#pragma once

// "Configuração da Porta Serial": the operator sets a serial port's name and line (speed, data
// bits, parity, stop bits, flow control). OK closes the port and applies the settings; the
// caller stores them and opens the port again.

#include "peripherals/serial_line_settings.h"
#include "ui/common/base_forms.h"

class QComboBox;
class QLabel;
class QSerialPort;

namespace mervo {

class TF_ConfiguracaoPortaSerial : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPortaSerial(QSerialPort &porta, QWidget *parent = nullptr);

    QComboBox *cbPorta, *cbVelocidade, *cbBitsDados, *cbParidade, *cbBitsParada, *cbControleFluxo;

    void B_OkClick() override;
    void retranslate() override;

    // The choice as the operator makes it.
    QString nomePorta;
    SerialLineSettings linha;

private:
    QSerialPort &porta_;
    QLabel *rotulos_[6];
};

} // namespace mervo
