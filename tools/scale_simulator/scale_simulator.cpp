/*
 * Drives a simulated scale. It samples the weight profile against a clock that start() begins,
 * builds a frame, and writes it to every output opened beforehand: a pseudo-terminal master, a
 * serial device and any connected TCP clients. With commandCode below 0 the frame timer sends one
 * frame per profile period; otherwise frames go out only when the command byte arrives on one of
 * the inputs. The outputs must be opened before start(), which polls the pseudo-terminal only if
 * its descriptor already exists.
 */
#include "tools/scale_simulator/scale_simulator.h"

#include "tools/simulator_support/pseudo_terminal.h"

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>

#include <poll.h>
#include <unistd.h>

namespace mervo::sim {

ScaleSimulator::ScaleSimulator(Options options, QObject *parent) : QObject(parent), options_(std::move(options))
{
    // A precise timer keeps the gap between frames close to the profile period.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &ScaleSimulator::tick);
    ptyPollTimer_.setInterval(5);
    connect(&ptyPollTimer_, &QTimer::timeout, this, &ScaleSimulator::pollPty);
}

ScaleSimulator::~ScaleSimulator()
{
    stop();
    // The device, the server and the sockets are children of this object; only the raw descriptor
    // is closed by hand.
    if (ptyMaster_ >= 0)
        ::close(ptyMaster_);
}

bool ScaleSimulator::openPty(QString *slavePath, QString *error)
{
    const int master = openPseudoTerminal(slavePath, error);
    if (master < 0)
        return false;
    ptyMaster_ = master;
    return true;
}

bool ScaleSimulator::openDevice(const QString &path, int baudRate, QString *error)
{
    device_ = new QSerialPort(this);
    device_->setPortName(path);
    device_->setBaudRate(baudRate);
    if (!device_->open(QIODevice::ReadWrite)) {
        if (error)
            *error = device_->errorString();
        // device_ is reset here so that writeBytes and flushWrites, which test it, skip a port
        // that failed to open.
        delete device_;
        device_ = nullptr;
        return false;
    }
    // Commands arriving on the serial port pass no client, so the answer goes to every output.
    connect(device_, &QSerialPort::readyRead, this, [this] { handleCommandBytes(device_->readAll(), nullptr); });
    return true;
}

bool ScaleSimulator::listenTcp(const QHostAddress &address, quint16 port, QString *error)
{
    server_ = new QTcpServer(this);
    if (!server_->listen(address, port)) {
        if (error)
            *error = server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = server_->nextPendingConnection()) {
            clients_.append(client);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { handleCommandBytes(client->readAll(), client); });
            // deleteLater nulls the QPointer kept in clients_, and writeBytes then drops the
            // entry.
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    return true;
}

quint16 ScaleSimulator::tcpPort() const { return server_ ? server_->serverPort() : 0; }

void ScaleSimulator::start()
{
    clock_.start();
    if (options_.commandCode < 0) {
        frameTimer_.setInterval(options_.profile.periodMs());
        frameTimer_.start();
    }
    // The poll timer runs in both modes, so bytes the station writes are drained even when they
    // are not commands.
    if (ptyMaster_ >= 0)
        ptyPollTimer_.start();
}

void ScaleSimulator::stop()
{
    frameTimer_.stop();
    ptyPollTimer_.stop();
}

void ScaleSimulator::setProfile(const WeightProfile &profile)
{
    options_.profile = profile;
    // Profile time starts again at 0. A running timer is restarted with the new period, while in
    // command mode it stays off.
    clock_.restart();
    if (frameTimer_.isActive())
        frameTimer_.start(profile.periodMs());
}

bool ScaleSimulator::ptySlaveOpen() const { return pseudoTerminalSlaveOpen(ptyMaster_); }

void ScaleSimulator::pollPty()
{
    // Commands from the station (and anything else it writes, which is dropped).
    pollfd fd{ptyMaster_, POLLIN, 0};
    // A zero timeout keeps the check from blocking. POLLHUP means nobody holds the slave, so there
    // is nothing to read.
    if (::poll(&fd, 1, 0) <= 0 || (fd.revents & POLLHUP) || !(fd.revents & POLLIN))
        return;
    char buffer[512];
    const ssize_t n = ::read(ptyMaster_, buffer, sizeof buffer);
    if (n > 0)
        handleCommandBytes(QByteArray(buffer, n), nullptr);
}

void ScaleSimulator::handleCommandBytes(const QByteArray &bytes, QTcpSocket *client)
{
    if (options_.commandCode < 0)
        return;
    for (char c : bytes) {
        // The byte is compared as unsigned so that codes from 128 to 255 can match, and each
        // matching byte in a burst gets its own frame.
        if (static_cast<unsigned char>(c) == options_.commandCode) {
            emit commandReceived();
            sendFrame(client);
        }
    }
}

void ScaleSimulator::tick() { sendFrame(); }

void ScaleSimulator::sendFrame(QTcpSocket *onlyTo)
{
    const Reading reading = options_.profile.sample(clock_.elapsed());
    QByteArray bytes = buildFrame(options_.protocol, options_.layout, reading);
    if (!options_.garbage.isEmpty())
        bytes.prepend(options_.garbage);
    // A frame that reached no output is neither counted nor reported.
    if (!writeBytes(bytes, onlyTo))
        return;
    ++framesSent_;
    emit frameSent(bytes);
    if (frameLimit_ > 0 && framesSent_ >= frameLimit_) {
        stop();
        flushWrites(); // the last frames reach the line before the process ends
        emit finished();
    }
}

void ScaleSimulator::flushWrites()
{
    if (device_ && device_->isOpen() && device_->bytesToWrite() > 0)
        device_->waitForBytesWritten(1000);
    for (const QPointer<QTcpSocket> &client : std::as_const(clients_)) {
        while (client && client->bytesToWrite() > 0 && client->waitForBytesWritten(1000)) {
        }
    }
}

bool ScaleSimulator::writeBytes(const QByteArray &bytes, QTcpSocket *onlyTo)
{
    bool written = false;
    if (ptyMaster_ >= 0 && ptySlaveOpen())
        written = ::write(ptyMaster_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    if (device_ && device_->isOpen())
        written = device_->write(bytes) == bytes.size() || written;
    // The list is walked from the end so that removeAt does not skip an entry. onlyTo narrows only
    // the TCP clients; the pseudo-terminal and the serial device get every frame, and the result
    // is true if any output took the whole frame.
    for (qsizetype i = clients_.size() - 1; i >= 0; --i) {
        QTcpSocket *client = clients_[i];
        if (!client || client->state() != QAbstractSocket::ConnectedState) {
            clients_.removeAt(i);
            continue;
        }
        if (onlyTo && client != onlyTo)
            continue;
        written = client->write(bytes) == bytes.size() || written;
    }
    return written;
}

} // namespace mervo::sim
