#pragma once
// A label printer as the station meets it: it listens on a TCP port (the raw port of network
// label printers), a pseudo-terminal (a serial printer) or a named pipe at a path (a printer
// device), and keeps every job it receives byte for byte. It can refuse connections, drop or
// close them part-way through a label, or jam (accept and never read), to try the station's
// failures.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

namespace mervo::sim {

class LabelPrinterSimulator : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString storeDir;        // jobs are written here as job-NNNN.zpl
        bool refuse = false;     // TCP: reset every connection at once
        qint64 dropAfter = -1;   // TCP: reset the connection after this many bytes
        qint64 closeAfter = -1;  // TCP: read this many bytes of a connection, then close it
        bool jam = false;        // TCP: accept connections and never read them (a jammed printer)
        int idleMs = 300;        // pty / pipe: silence that ends a job
    };
    explicit LabelPrinterSimulator(Options options, QObject *parent = nullptr);
    ~LabelPrinterSimulator() override;

    // Listens on 127.0.0.1:port (0: any free port); returns the port or 0 with the reason.
    quint16 listenTcp(quint16 port, QString *error);
    // Opens a pseudo-terminal; returns its slave path or "" with the reason.
    QString openPty(QString *error);
    // Makes a named pipe at `path` (replacing a file there) and reads it.
    bool openFifo(const QString &path, QString *error);

    int jobsStored() const { return jobs_; }

signals:
    // A job was stored (its file path, its size); a job cut short is stored too.
    void jobStored(const QString &path, qint64 bytes, bool complete);

private:
    void acceptConnection();
    void readDescriptor();
    void finishJob(QByteArray bytes, bool complete);

    Options options_;
    QTcpServer *server_ = nullptr;
    QList<int> jammed_; // connections of a jammed printer, held and never read
    int fd_ = -1;
    int holder_ = -1; // our own slave or pipe writer
    QString fifoPath_;
    QSocketNotifier *notifier_ = nullptr;
    QByteArray pending_;
    QTimer idle_;
    int jobs_ = 0;
};

} // namespace mervo::sim
