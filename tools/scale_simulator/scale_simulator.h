#pragma once

// The simulated scale: sends a frame of its protocol every period of its weight profile, or, as
// a confirm-on-frame scale, one frame for each read-command character it receives. It talks
// over a pseudo-terminal pair it creates, over a given serial device, or as a TCP server (every
// connected client gets the frames).

#include "tools/scale_simulator/scale_frames.h"
#include "tools/scale_simulator/weight_profile.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QSerialPort;
class QTcpServer;
class QTcpSocket;

namespace mervo::sim {

class ScaleSimulator : public QObject {
    Q_OBJECT
public:
    struct Options {
        FrameProtocol protocol = FrameProtocol::Generic;
        FrameLayout layout = defaultLayout(FrameProtocol::Generic);
        WeightProfile profile = WeightProfile::constant(0);
        int commandCode = -1;     // >= 0: answer one frame per received character of this code
        QByteArray garbage;       // sent between frames (noise on the line), empty for none
    };

    explicit ScaleSimulator(Options options, QObject *parent = nullptr);
    ~ScaleSimulator() override;

    // Creates a pseudo-terminal pair; the station opens `slavePath`. Frames are only written
    // while someone has the slave side open, so no stale frames pile up.
    bool openPty(QString *slavePath, QString *error);
    // Uses an existing serial device (for example one end of a socat pair).
    bool openDevice(const QString &path, int baudRate, QString *error);
    // Listens for TCP clients; port 0 picks a free port (see tcpPort()).
    bool listenTcp(const QHostAddress &address, quint16 port, QString *error);
    quint16 tcpPort() const;

    void start();
    void stop();

    // Replaces the profile; its time starts again.
    void setProfile(const WeightProfile &profile);
    // Stops after this many frames (0 = never) and emits finished().
    void setFrameLimit(qint64 frames) { frameLimit_ = frames; }
    qint64 framesSent() const { return framesSent_; }

signals:
    void frameSent(const QByteArray &frame);
    void commandReceived();
    void finished();

private:
    void tick();
    void pollPty();
    void handleCommandBytes(const QByteArray &bytes, QTcpSocket *client);
    void sendFrame(QTcpSocket *onlyTo = nullptr);
    bool writeBytes(const QByteArray &bytes, QTcpSocket *onlyTo);
    void flushWrites();
    bool ptySlaveOpen() const;

    Options options_;
    QTimer frameTimer_;
    QTimer ptyPollTimer_;
    QElapsedTimer clock_;
    int ptyMaster_ = -1;
    QSerialPort *device_ = nullptr;
    QTcpServer *server_ = nullptr;
    QList<QPointer<QTcpSocket>> clients_;
    qint64 frameLimit_ = 0;
    qint64 framesSent_ = 0;
};

} // namespace mervo::sim
