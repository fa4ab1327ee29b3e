/*
 * Helps a simulator process publish where its device is and stop on a signal. Each signal becomes
 * a byte on a socket pair, which a socket notifier in the event loop turns into quit().
 */
#include "tools/simulator_support/simulator_process.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace mervo::sim {

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // The handler only writes; its result is ignored because a handler has no useful way to react
    // to a failure.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

bool publishDevicePath(const QString &devicePath, const QString &linkPath, const QString &pathFile, QString *error)
{
    if (!linkPath.isEmpty()) {
        // A failed removal is ignored; if the old path still exists, link fails and the error says
        // so.
        QFile::remove(linkPath);
        if (!QFile::link(devicePath, linkPath)) {
            *error = QStringLiteral("cannot make the link ") + linkPath;
            return false;
        }
    }
    if (!pathFile.isEmpty()) {
        QFile file(pathFile);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write ") + pathFile;
            return false;
        }
        file.write(devicePath.toLocal8Bit() + '\n');
    }
    return true;
}

void quitOnTerminationSignals(QCoreApplication &app)
{
    // If the pair cannot be made, no handlers are installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

} // namespace mervo::sim
