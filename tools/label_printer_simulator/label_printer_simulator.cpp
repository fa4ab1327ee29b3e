#include "tools/label_printer_simulator/label_printer_simulator.h"

#include "tools/simulator_support/pseudo_terminal.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mervo::sim {

namespace {

// Closes the connection with a reset, as a printer that lost power or its cable does.
void reset(QTcpSocket *socket)
{
    const linger l{1, 0};
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    socket->abort();
    socket->deleteLater();
}

} // namespace

LabelPrinterSimulator::LabelPrinterSimulator(Options options, QObject *parent)
    : QObject(parent), options_(std::move(options))
{
    QDir().mkpath(options_.storeDir);
    idle_.setSingleShot(true);
    idle_.setInterval(options_.idleMs);
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (!pending_.isEmpty())
            finishJob(std::exchange(pending_, {}), true);
    });
}

LabelPrinterSimulator::~LabelPrinterSimulator()
{
    if (!pending_.isEmpty())
        finishJob(std::exchange(pending_, {}), true);
    if (fd_ >= 0)
        ::close(fd_);
    if (holder_ >= 0)
        ::close(holder_);
    for (const int descriptor : std::as_const(jammed_))
        ::close(descriptor);
    if (!fifoPath_.isEmpty())
        QFile::remove(fifoPath_);
}

namespace {

// A server that hands the connection's descriptor to `take` before any socket reads from it.
class RawServer : public QTcpServer {
public:
    RawServer(std::function<bool(qintptr)> take, QObject *parent) : QTcpServer(parent), take_(std::move(take)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!take_(descriptor))
            QTcpServer::incomingConnection(descriptor);
    }

private:
    std::function<bool(qintptr)> take_;
};

} // namespace

quint16 LabelPrinterSimulator::listenTcp(quint16 port, QString *error)
{
    // A jammed printer holds each connection without reading a byte of it.
    server_ = new RawServer(
        [this](qintptr descriptor) {
            if (!options_.jam)
                return false;
            jammed_.append(static_cast<int>(descriptor));
            return true;
        },
        this);
    if (!server_->listen(QHostAddress::LocalHost, port)) {
        *error = server_->errorString();
        return 0;
    }
    if (options_.jam) {
        // A printer's small receive window: what it never reads soon fills it.
        const int tamanho = 4096;
        ::setsockopt(static_cast<int>(server_->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &tamanho, sizeof tamanho);
    }
    connect(server_, &QTcpServer::newConnection, this, &LabelPrinterSimulator::acceptConnection);
    return server_->serverPort();
}

void LabelPrinterSimulator::acceptConnection()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        if (options_.refuse) {
            reset(socket);
            continue;
        }
        auto *job = new QByteArray;
        if (options_.closeAfter >= 0) {
            // Reads no more than it keeps, so that the rest stays unread when it closes.
            socket->setReadBufferSize(std::max<qint64>(1, options_.closeAfter));
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, job] {
            if (options_.closeAfter >= 0) {
                job->append(socket->read(options_.closeAfter - job->size()));
                if (job->size() >= options_.closeAfter) {
                    finishJob(*job, false);
                    job->clear();
                    socket->disconnect(this);
                    socket->abort(); // a plain close, no linger: the system resets what is left unread
                    socket->deleteLater();
                    delete job;
                }
                return;
            }
            QByteArray chunk = socket->readAll();
            if (options_.dropAfter >= 0 && job->size() + chunk.size() > options_.dropAfter) {
                chunk.truncate(options_.dropAfter - job->size());
                job->append(chunk);
                finishJob(*job, false);
                job->clear();
                socket->disconnect(this);
                reset(socket);
                delete job;
                return;
            }
            job->append(chunk);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
            job->append(socket->readAll());
            if (!job->isEmpty())
                finishJob(*job, true);
            delete job;
            socket->deleteLater();
        });
    }
}

QString LabelPrinterSimulator::openPty(QString *error)
{
    QString slave;
    fd_ = openPseudoTerminal(&slave, error);
    if (fd_ < 0)
        return QString();
    // Holding the slave ourselves keeps the master from reporting a hang-up between two jobs.
    holder_ = ::open(QFile::encodeName(slave).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LabelPrinterSimulator::readDescriptor);
    return slave;
}

bool LabelPrinterSimulator::openFifo(const QString &path, QString *error)
{
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    if (::mkfifo(native.constData(), 0600) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    fifoPath_ = path;
    fd_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A writer of our own keeps the pipe from reading as ended between two jobs.
    holder_ = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || holder_ < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LabelPrinterSimulator::readDescriptor);
    return true;
}

void LabelPrinterSimulator::readDescriptor()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            pending_.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or EIO while nobody holds the pseudo-terminal's slave
    }
    if (!pending_.isEmpty())
        idle_.start();
}

void LabelPrinterSimulator::finishJob(QByteArray bytes, bool complete)
{
    ++jobs_;
    const QString path = QDir(options_.storeDir).filePath(QStringLiteral("job-%1.zpl").arg(jobs_, 4, 10, QLatin1Char('0')));
    // Written aside and renamed, so that a reader never sees half a job.
    QFile file(path + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    file.close();
    QFile::rename(file.fileName(), path);
    emit jobStored(path, bytes.size(), complete);
}

} // namespace mervo::sim
