/*
 * Runs the label printer simulator as a child process and tracks the jobs it stores. The
 * constructor starts it with a store folder and reads its first output line as the address. It
 * then counts stored jobs from " bytes" lines on the simulator's error channel. job, jobs and
 * waitForJobs wait on that count while the event loop runs through a QSignalSpy, then read
 * job-NNNN.zpl files from the store. SpoolerQueue remembers the highest job id in the spooler's
 * out folder and waits on directory changes for a newer one.
 */
#include "tests/labels/simulated_printer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace mervo::test {

// Checks ready first, so a condition that is already true returns at once, even with ms 0. Each
// wait lasts at most the time left and at least 1 ms, and runs the event loop so the process's
// signals are delivered.
bool waitForSignal(const std::function<bool()> &ready, QSignalSpy &spy, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        spy.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

SimulatedPrinter::SimulatedPrinter(const QStringList &arguments, bool preview)
{
    process_.setProgram(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH));
    QStringList todos = arguments + QStringList{QStringLiteral("--store"), store_.path()};
    if (!preview)
        todos.append(QStringLiteral("--no-preview"));
    process_.setArguments(todos);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // The simulator tells on its error channel every job it stored (its preview drawn first).
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] {
        erros_ += process_.readAllStandardError();
        // Only whole lines are examined; a partial line stays in erros_ until its newline arrives.
        // Each line that contains " bytes" counts as one stored job.
        for (qsizetype fim = erros_.indexOf('\n'); fim >= 0; fim = erros_.indexOf('\n')) {
            if (erros_.left(fim).contains(" bytes"))
                ++stored_;
            erros_.remove(0, fim + 1);
        }
    });
    process_.start();
    const QDeadlineTimer deadline(5000);
    // Waits up to five seconds for the first output line, which is the address the simulator
    // listens on.
    while (process_.waitForStarted(5000) && !process_.canReadLine() && !deadline.hasExpired())
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!process_.canReadLine()) {
        ADD_FAILURE() << "label-printer-simulator did not start: " << (erros_ + process_.readAllStandardError()).toStdString();
        return;
    }
    // where_ stays empty when the start failed.
    where_ = QString::fromUtf8(process_.readLine()).trimmed();
}

bool SimulatedPrinter::waitForJobs(int n, int ms) const
{
    QSignalSpy stored(&process_, &QProcess::readyReadStandardError);
    return waitForSignal([this, n] { return stored_ >= n; }, stored, ms);
}

SimulatedPrinter::~SimulatedPrinter()
{
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

QByteArray SimulatedPrinter::job(int n) const
{
    if (!waitForJobs(n))
        return {};
    // Jobs are stored with four zero-padded digits, so job 3 is job-0003.zpl.
    QFile file(QDir(store_.path()).filePath(QStringLiteral("job-%1.zpl").arg(n, 4, 10, QLatin1Char('0'))));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

int SimulatedPrinter::jobs() const
{
    // Every job stored so far has been told (the event loop runs while the spy waits).
    QSignalSpy stored(&process_, &QProcess::readyReadStandardError);
    // wait(0) runs the event loop once, so pending error-channel output updates stored_ before it
    // is read.
    stored.wait(0);
    return stored_;
}

QList<QByteArray> SimulatedPrinter::jobsDuring(const std::function<void()> &work)
{
    const int before = jobs();
    work();
    // A fence: a connection of its own after the work's. Once the printer has stored it, every
    // job of the work has been stored too.
    QTcpSocket fence;
    const QUrl url(where_);
    fence.connectToHost(url.host(), quint16(url.port()));
    if (!fence.waitForConnected(5000)) {
        ADD_FAILURE() << "the printer did not take the fence connection";
        return {};
    }
    fence.write(kFence);
    fence.flush();
    fence.disconnectFromHost();
    if (fence.state() != QAbstractSocket::UnconnectedState)
        fence.waitForDisconnected(5000);
    QList<QByteArray> received;
    // Reads the jobs after those stored before the work, until the fence's bytes appear. An empty
    // job that never came means the fence was lost.
    for (int n = before + 1;; ++n) {
        const QByteArray bytes = job(n);
        if (bytes.isEmpty() && !waitForJobs(n, 0)) {
            ADD_FAILURE() << "the fence never reached the printer";
            break;
        }
        if (bytes == kFence)
            break;
        received.append(bytes);
    }
    return received;
}

SpoolerQueue::SpoolerQueue(QString queue)
    : queue_(std::move(queue)), folder_(qEnvironmentVariable("MERVO_TEST_CUPS") + QStringLiteral("/out"))
{
    const QList<int> ids = jobIds();
    // Jobs already in the folder are skipped, because last_ starts at the highest existing id.
    last_ = ids.isEmpty() ? 0 : ids.last();
}

QList<int> SpoolerQueue::jobIds() const
{
    QList<int> ids;
    for (const QString &name : QDir(folder_).entryList({queue_ + QStringLiteral(".*")}, QDir::Files)) {
        bool ok = false;
        // The id is the text after "<queue>.", parsed as a number. Names that do not parse are
        // ignored.
        const int id = name.mid(queue_.size() + 1).toInt(&ok);
        if (ok)
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QByteArray SpoolerQueue::next()
{
    // The spooler's backend writes each job as a new file in the folder.
    QFileSystemWatcher watcher({folder_});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    int found = 0;
    const bool came = waitForSignal(
        [&] {
            for (const int id : jobIds()) {
                // Takes the lowest id above last_, since jobIds is sorted in ascending order.
                if (id > last_) {
                    found = id;
                    return true;
                }
            }
            return false;
        },
        changed, 5000);
    if (!came)
        return {};
    last_ = found;
    QFile file(QStringLiteral("%1/%2.%3").arg(folder_, queue_).arg(found));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace mervo::test
