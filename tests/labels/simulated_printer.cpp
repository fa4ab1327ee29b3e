#include "tests/labels/simulated_printer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace mervo::test {

bool waitUntil(const std::function<bool()> &ready, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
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
    process_.start();
    if (!process_.waitForStarted(5000) || !waitUntil([this] { return process_.canReadLine() || (process_.waitForReadyRead(10) && process_.canReadLine()); })) {
        ADD_FAILURE() << "label-printer-simulator did not start: " << process_.readAllStandardError().toStdString();
        return;
    }
    where_ = QString::fromUtf8(process_.readLine()).trimmed();
}

SimulatedPrinter::~SimulatedPrinter()
{
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

QByteArray SimulatedPrinter::job(int n) const
{
    const QString path = QDir(store_.path()).filePath(QStringLiteral("job-%1.zpl").arg(n, 4, 10, QLatin1Char('0')));
    if (!waitUntil([&path] { return QFile::exists(path); }))
        return {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

int SimulatedPrinter::jobs() const
{
    return static_cast<int>(QDir(store_.path()).entryList({QStringLiteral("job-*.zpl")}).size());
}

SpoolerQueue::SpoolerQueue(QString queue)
    : queue_(std::move(queue)), folder_(qEnvironmentVariable("MERVO_TEST_CUPS") + QStringLiteral("/out"))
{
    const QList<int> ids = jobIds();
    last_ = ids.isEmpty() ? 0 : ids.last();
}

QList<int> SpoolerQueue::jobIds() const
{
    QList<int> ids;
    for (const QString &name : QDir(folder_).entryList({queue_ + QStringLiteral(".*")}, QDir::Files)) {
        bool ok = false;
        const int id = name.mid(queue_.size() + 1).toInt(&ok);
        if (ok)
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QByteArray SpoolerQueue::next()
{
    int found = 0;
    if (!waitUntil([&] {
            for (const int id : jobIds()) {
                if (id > last_) {
                    found = id;
                    return true;
                }
            }
            return false;
        }))
        return {};
    last_ = found;
    QFile file(QStringLiteral("%1/%2.%3").arg(folder_, queue_).arg(found));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace mervo::test
