#pragma once

#include <QSerialPort>
#include <QString>

namespace mervo {

// A serial port that keeps the name the plant configured (COM3) apart from the device it
// opens (serialDevicePath). Its objectName names its section in the serial settings file
// (ComPortBalanca, ComPortLeitor, ComPort3; the ports of the scale list have none).
// A read or resource error on an open line closes it once (a vanished device otherwise keeps
// raising errors without end) and emits lineLost().
class ComPort : public QSerialPort {
    Q_OBJECT
public:
    explicit ComPort(QObject *parent = nullptr);
    explicit ComPort(const QString &objectName, QObject *parent = nullptr);

    // The configured name (for example COM3).
    QString port() const { return port_; }
    // Sets the configured name and the device it maps to. The port must be closed.
    void setPort(const QString &name);

signals:
    // The line failed while open (a pulled cable, a vanished device): the port has been closed
    // through FechaPortaPeriferico. The window tells the operator and may re-open it later.
    void lineLost();

private:
    void onError(QSerialPort::SerialPortError error);

    QString port_;
    bool closing_ = false;
};

// The configured name of any serial port: ComPort's own, or the device name of a plain
// QSerialPort.
QString configuredPortName(const QSerialPort &port);
// Sets the configured name on any serial port (a plain QSerialPort gets the mapped device).
void setConfiguredPortName(QSerialPort &port, const QString &name);

} // namespace mervo
