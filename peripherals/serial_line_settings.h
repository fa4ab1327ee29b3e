#pragma once

// How a serial line is spoken: baud, data bits, stop bits, parity and flow control, as the
// terminal's parameter row holds them for each device (scale, readers, pH meter,
// classification equipment), with every conversion of these settings in one place: from the
// configured texts, onto a QSerialPort, back from it, and to and from the serial settings file.

#include <QList>
#include <QString>

class QSerialPort;

namespace mervo {

class IniFile;

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// Parity from its configured text (upper-cased first): "NENHUM", "PAR", "ÍMPAR", "MARCA";
// anything else (an empty text and "IMPAR" without the accent included) gives ppEspaco.
TParidadePeriferico ParidadeDoTexto(const QString &text);
// Flow control from its configured text: "NENHUM", "HARDWARE", "SOFTWARE"; anything else
// gives cfNenhum.
TControleFluxo ControleFluxoDoTexto(const QString &text);

// Baud rates applied to a scale port and to a reader port; others leave the port's rate. The
// scale's list is also the list of rates the serial settings file names (others are Custom).
const QList<int> &baudRatesBalanca();
const QList<int> &baudRatesLeitor();

struct SerialLineSettings {
    int BitsSegundos = 0;    // baud
    int BitsDados = 0;       // 5 to 8
    double BitsParada = 0;   // 1, 1.5 or 2
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;

    // The settings a port has now (stop bits 1, 1.5 or 2).
    static SerialLineSettings fromPort(const QSerialPort &port);

    // Sets them on a port: the baud only when it is in `baudRates` (an empty list takes any
    // positive rate), data bits only from 5 to 8; stop bits one for 1, one and a half for 1.5,
    // two for anything else; parity and flow control as they are.
    void applyTo(QSerialPort &port, const QList<int> &baudRates) const;

    // The keys of the serial settings file in `section`: BaudRate (CustomBaudRate for a rate
    // off the scale's list), StopBits, DataBits, Parity, FlowControl.
    void writeIni(IniFile &ini, const QString &section) const;
    // Reads those keys over the settings held; a missing or unreadable key leaves its setting.
    void readIni(const IniFile &ini, const QString &section);

    friend bool operator==(const SerialLineSettings &, const SerialLineSettings &) = default;
};

} // namespace mervo
