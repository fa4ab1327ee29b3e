#pragma once

// One scale, from its line to its readings: the serial port (ComPortBalanca) or the network
// socket (ssClientBalanca), the frame splitter that cuts either stream into frames
// (ComDataPacketBalanca) and the generic frame parser (TBalanca). Every frame the splitter cuts
// becomes one reading; frames keep their start and stop characters, so the field positions of
// the parameters count from the start character for a serial and a network scale alike.
//
//     ScaleReader reader;
//     connect(&reader, &ScaleReader::reading, window, [](const ScaleReading &r) { ... });
//     connect(&reader, &ScaleReader::lineLost, window, [] { ... tell the operator once ... });
//     reader.open(parametroPeriferico);
//
// The port is opened with the port routines (AbrePortaPeriferico, ConfirmaConexaoBalancaIP), so
// the plant's port names, the serial settings file and the routines' warnings stay as they are.
// TempoEspera delays each frame's parsing by a timer; frames keep their order.
// User-interface thread only.

#include "peripherals/balanca.h"
#include "peripherals/peripheral_parameters.h"

#include <QDeadlineTimer>
#include <QMetaType>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace mervo {

class ComPort;
class FrameSplitter;

// What one frame gave.
struct ScaleReading {
    double gross = 0.0;      // gross weight in kilograms (FPeso)
    bool stable = false;     // the weight is stable (FPesoEstavel)
    bool processed = false;  // the frame produced a new reading (FStringProcessada)
    QString frame;           // the frame as received, start and stop characters included
};

class ScaleReader : public QObject {
    Q_OBJECT
public:
    // How closing treats the serial settings file.
    enum class Closing { StoreSettings, KeepSettingsFile };

    explicit ScaleReader(QObject *parent = nullptr);
    ~ScaleReader() override;

    // Configures the parser, the frame delimiters and the wait from the parameters, then opens
    // the serial port (balancaComunicacao other than "I") or connects the socket ("I") and
    // confirms the connection. False when the line could not be opened (the port routines have
    // warned the operator).
    bool open(const TParametrizacaoPeriferico &parametros);
    // Closes the line; frames still waiting for TempoEspera are dropped. The station stores
    // the serial settings on close, as every port of the terminal does; a tool that only
    // watches the scale leaves the file alone.
    void close(Closing closing = Closing::StoreSettings);
    // Connects a lost network scale again without asking anything of the operator and without
    // waiting: the reader is open again when `reconnected` is signalled; a failed attempt
    // leaves it closed (the caller tries again later). A serial scale is opened as by open().
    void reconnect(const TParametrizacaoPeriferico &parametros);
    // The line is open and has not been lost. After open(), the station may run the scale
    // detection on serialPort() (DetectaPortaBalanca); the splitter stays attached to the port.
    bool isOpen() const;
    bool isNetwork() const { return network_; }

    // A network scale that sends nothing for this long is taken as gone (milliseconds; 0 =
    // never). Default 5000; on-demand scales (protocoloBalancaPrix = 1) are never timed out.
    void setSilenceTimeout(int milliseconds) { silenceTimeout_ = milliseconds; }
    int silenceTimeout() const { return silenceTimeout_; }

    // The parser with its carried state (previous weight, repeat count).
    TBalanca &balanca() { return balanca_; }
    const TBalanca &balanca() const { return balanca_; }
    ComPort &serialPort() { return *serial_; }
    QTcpSocket &socket() { return *socket_; }
    FrameSplitter &splitter() { return *splitter_; }

signals:
    // One frame parsed.
    void reading(const mervo::ScaleReading &reading);
    // The line went away while open: a pulled cable or vanished device, a network scale that
    // closed the connection, failed or fell silent. Emitted once per loss; the line is closed
    // and stays closed until open() is called again.
    void lineLost();
    // A reconnection succeeded.
    void reconnected();

private:
    void frameReceived(const QString &frame);
    void parseDueFrames();
    void parse(const QString &frame);
    void loseLine();
    void closeLine(Closing closing);
    void configure(const TParametrizacaoPeriferico &parametros);

    TBalanca balanca_;
    ComPort *serial_;
    QTcpSocket *socket_;
    FrameSplitter *splitter_;
    QTimer waitTimer_;    // TempoEspera
    QTimer silenceTimer_; // a network scale that fell silent
    struct PendingFrame {
        QString frame;
        QDeadlineTimer due;
    };
    QQueue<PendingFrame> pending_;
    int waitMs_ = 0;
    int silenceTimeout_ = 5000;
    bool watchSilence_ = false;
    bool network_ = false;
    bool open_ = false;
    bool reconnecting_ = false;
};

} // namespace mervo

Q_DECLARE_METATYPE(mervo::ScaleReading)
