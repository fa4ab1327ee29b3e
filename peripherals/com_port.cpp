/*
 * A serial port that keeps the plant's configured name apart from the device path it opens, and
 * closes itself once when an open line fails. The free functions read or set the configured name
 * on any QSerialPort, using ComPort's own name when the object is one and the mapped device name
 * otherwise.
 */
#include "peripherals/com_port.h"

#include "peripherals/port_routines.h"
#include "peripherals/serial_port_map.h"

namespace mervo {

ComPort::ComPort(QObject *parent) : QSerialPort(parent)
{
    connect(this, &QSerialPort::errorOccurred, this, &ComPort::onError);
}

ComPort::ComPort(const QString &objectName, QObject *parent) : ComPort(parent)
{
    setObjectName(objectName);
}

void ComPort::onError(QSerialPort::SerialPortError error)
{
    // Only read and resource errors on an open port count; closing_ swallows the errors that keep
    // arriving while the queued close is still pending.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !isOpen() || closing_)
        return;
    // Closed from the event loop, not from inside the port's own notification.
    closing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The port may already have been closed by the time the queued call runs, so it is
            // closed, and lineLost emitted, only when it is still open.
            const bool wasOpen = isOpen();
            if (wasOpen)
                FechaPortaPeriferico(this);
            closing_ = false;
            if (wasOpen)
                emit lineLost();
        },
        Qt::QueuedConnection);
}

void ComPort::setPort(const QString &name)
{
    port_ = name;
    setPortName(serialDevicePath(name));
}

QString configuredPortName(const QSerialPort &port)
{
    if (const auto *comPort = qobject_cast<const ComPort *>(&port))
        return comPort->port();
    return port.portName();
}

void setConfiguredPortName(QSerialPort &port, const QString &name)
{
    if (auto *comPort = qobject_cast<ComPort *>(&port))
        comPort->setPort(name);
    else
        port.setPortName(serialDevicePath(name));
}

} // namespace mervo
