/*
 * Turns the bytes of one scale line into reading signals and reports a line that goes away. The
 * splitter's packets go to frameReceived, which parses a frame at once or queues it with a
 * deadline that waitTimer_ drains in order through parseDueFrames. parse feeds TBalanca and emits
 * one reading per frame. The flags open_ and reconnecting_ are shared by the socket handlers,
 * loseLine and closeLine. closeLine clears them with the queue and the timers, and loseLine acts
 * only on an open line before emitting lineLost.
 */
#include "peripherals/scale_reader.h"

#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_routines.h"

#include <QPointer>
#include <QTcpSocket>

namespace mervo {

ScaleReader::ScaleReader(QObject *parent)
    : QObject(parent),
      serial_(new ComPort(QStringLiteral("ComPortBalanca"), this)),
      socket_(new QTcpSocket(this)),
      splitter_(new FrameSplitter(QStringLiteral("ComDataPacketBalanca"), this))
{
    // Registering lets ScaleReading travel through queued signal connections.
    qRegisterMetaType<ScaleReading>();
    socket_->setObjectName(QStringLiteral("ssClientBalanca"));

    waitTimer_.setSingleShot(true);
    waitTimer_.setTimerType(Qt::PreciseTimer);
    connect(&waitTimer_, &QTimer::timeout, this, &ScaleReader::parseDueFrames);
    silenceTimer_.setSingleShot(true);
    // Expiry of the silence timer is handled as a lost line.
    connect(&silenceTimer_, &QTimer::timeout, this, &ScaleReader::loseLine);

    connect(splitter_, &FrameSplitter::packet, this, &ScaleReader::frameReceived);
    connect(serial_, &ComPort::lineLost, this, &ScaleReader::loseLine);
    connect(socket_, &QIODevice::readyRead, this, [this] {
        // Each arrival restarts the single-shot timer, so it fires only after silenceTimeout_ ms
        // without data.
        if (open_ && watchSilence_ && silenceTimeout_ > 0)
            silenceTimer_.start(silenceTimeout_);
    });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        // A connection made during open() is ignored here; only reconnect() sets reconnecting_.
        if (!reconnecting_)
            return;
        reconnecting_ = false;
        open_ = true;
        if (watchSilence_ && silenceTimeout_ > 0)
            silenceTimer_.start(silenceTimeout_);
        emit reconnected();
    });
    const auto socketGone = [this] {
        if (reconnecting_) {
            reconnecting_ = false; // the attempt failed: the reader stays closed
            return;
        }
        // A socket signal raised while closing is ignored, because closeLine clears open_ before
        // aborting.
        if (!open_ || !network_)
            return;
        // What the scale sent before it went is still read.
        splitter_->feed(socket_->readAll());
        loseLine();
    };
    connect(socket_, &QTcpSocket::disconnected, this, socketGone);
    connect(socket_, &QAbstractSocket::errorOccurred, this, socketGone);
}

ScaleReader::~ScaleReader()
{
    // The owner closes the line (and stores the serial settings) when it is done with it; going
    // away only lets the line go.
    closeLine(Closing::KeepSettingsFile);
}

void ScaleReader::configure(const TParametrizacaoPeriferico &parametros)
{
    balanca_.configura(parametros);
    // A negative TempoEspera counts as 0, so frames are parsed at once.
    waitMs_ = qMax(0, parametros.TempoEspera);
    network_ = parametros.balancaComunicacao.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    // protocoloBalancaPrix 1 is never timed out for silence; a serial scale never is either.
    watchSilence_ = network_ && parametros.protocoloBalancaPrix != 1;
    splitter_->setStartCode(parametros.CaracterInicio);
    splitter_->setStopCode(parametros.CaracterFim);
}

void ScaleReader::reconnect(const TParametrizacaoPeriferico &parametros)
{
    const bool network = parametros.balancaComunicacao.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    if (!network) {
        open(parametros);
        return;
    }
    closeLine(Closing::KeepSettingsFile);
    configure(parametros);
    splitter_->setDevice(socket_);
    // Set before connectToHost, so the connected or failure handler that follows finds it. open_
    // stays false until the connection is made.
    reconnecting_ = true;
    socket_->connectToHost(parametros.balancaIP, parametros.balancaIpPorta);
}

bool ScaleReader::open(const TParametrizacaoPeriferico &parametros)
{
    // The previous serial line's settings are stored before this open reconfigures.
    closeLine(Closing::StoreSettings);
    configure(parametros);

    if (network_) {
        splitter_->setDevice(socket_);
        AbrePortaPeriferico(socket_, parametros); // false for a socket: the confirmation decides
        if (!ConfirmaConexaoBalancaIP(socket_)) {
            closeLine(Closing::KeepSettingsFile);
            return false;
        }
        open_ = true;
        if (watchSilence_ && silenceTimeout_ > 0)
            silenceTimer_.start(silenceTimeout_);
        return true;
    }

    // The splitter is attached before the port opens and detached on failure, so it is never bound
    // to a closed line.
    splitter_->setDevice(serial_);
    if (!AbrePortaPeriferico(serial_, parametros)) {
        splitter_->setDevice(nullptr);
        return false;
    }
    open_ = true;
    return true;
}

void ScaleReader::close(Closing closing) { closeLine(closing); }

bool ScaleReader::isOpen() const
{
    // The port itself may have been closed behind the reader (a scale detection that found
    // nothing closes it).
    if (!open_)
        return false;
    return network_ ? socket_->state() == QAbstractSocket::ConnectedState : serial_->isOpen();
}

void ScaleReader::closeLine(Closing closing)
{
    // The flags go first, so a disconnected or error signal raised by abort finds the reader
    // closed and is ignored.
    open_ = false;
    reconnecting_ = false;
    waitTimer_.stop();
    silenceTimer_.stop();
    pending_.clear();
    splitter_->setDevice(nullptr);
    if (serial_->isOpen()) {
        if (closing == Closing::StoreSettings)
            FechaPortaPeriferico(serial_);
        else
            serial_->close();
    }
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->abort();
}

void ScaleReader::frameReceived(const QString &frame)
{
    // A frame skips the queue only when there is no wait and nothing is queued, so it never
    // overtakes a waiting frame.
    if (waitMs_ == 0 && pending_.isEmpty()) {
        parse(frame);
        return;
    }
    // With waitMs_ 200, frames arriving at 0 and 50 ms are due at 200 and 250 ms. The timer is
    // armed only for the head.
    pending_.enqueue({frame, QDeadlineTimer(waitMs_, Qt::PreciseTimer)});
    if (!waitTimer_.isActive())
        waitTimer_.start(static_cast<int>(qMax<qint64>(0, pending_.head().due.remainingTime())));
}

void ScaleReader::parseDueFrames()
{
    // The timer ran for the first frame; the others follow as they come due.
    const QPointer<ScaleReader> alive(this);
    bool first = true;
    // The head is parsed even if its deadline still shows a few ms left; later frames are parsed
    // only once expired. alive stops the loop if a reading slot deletes the reader.
    while (alive && !pending_.isEmpty() && (first || pending_.head().due.hasExpired())) {
        first = false;
        parse(pending_.dequeue().frame);
    }
    if (alive && !pending_.isEmpty() && !waitTimer_.isActive())
        waitTimer_.start(static_cast<int>(qMax<qint64>(0, pending_.head().due.remainingTime())));
}

void ScaleReader::parse(const QString &frame)
{
    balanca_.processarString(frame);
    emit reading(ScaleReading{balanca_.FPeso, balanca_.FPesoEstavel, balanca_.FStringProcessada, frame});
}

void ScaleReader::loseLine()
{
    if (!open_)
        return;
    // Cleared before the queue is drained, so a re-entrant call returns at once.
    open_ = false;
    silenceTimer_.stop();
    waitTimer_.stop();
    // Frames that arrived whole before the loss are read before the loss is told.
    const QPointer<ScaleReader> alive(this);
    // The loop stops if a reading slot reopens the reader, and then no loss is signalled.
    while (alive && !open_ && !pending_.isEmpty())
        parse(pending_.dequeue().frame);
    if (!alive || open_)
        return;
    // A serial port has closed itself (ComPort); a socket is dropped here.
    closeLine(Closing::KeepSettingsFile);
    emit lineLost();
}

} // namespace mervo
