/*
 * Test fixtures backed by real kernel objects. One is a pseudo-terminal whose master side the test
 * drives while the code under test opens the slave path. Others are an inotify watch reporting
 * which device paths get opened, a child process running the scale simulator, an event-loop wait
 * with a deadline, and a scoped override of MERVO_PORT_MAP. Each owns its descriptor, process or
 * variable and releases it in its destructor.
 */
#include "tests/peripherals/device_fixtures.h"

#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace mervo::test {

PtyPair::PtyPair()
{
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
        qFatal("openpty failed");
    // The slave is put in raw mode and then closed, so the only handle on it afterwards is the one
    // the code under test opens. The master is made non-blocking so readAvailable never stalls.
    termios settings{};
    ::tcgetattr(slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
    ::close(slave);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    slavePath_ = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair() { closeMaster(); }

bool PtyPair::write(const QByteArray &bytes) const
{
    return master_ >= 0 && ::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}

QByteArray PtyPair::readAvailable() const
{
    QByteArray result;
    char buffer[1024];
    for (;;) {
        // Loops until read returns 0 or -1; with the master non-blocking, an empty line ends the
        // loop at once instead of waiting.
        const ssize_t n = master_ >= 0 ? ::read(master_, buffer, sizeof buffer) : -1;
        if (n <= 0)
            break;
        result.append(buffer, n);
    }
    return result;
}

unsigned PtyPair::outputSpeed() const
{
    termios settings{};
    ::tcgetattr(master_, &settings);
    return ::cfgetospeed(&settings);
}

void PtyPair::closeMaster()
{
    if (master_ >= 0)
        ::close(master_);
    // Set to -1 so write, readAvailable and the destructor skip a closed master instead of reusing
    // the number.
    master_ = -1;
}

DeviceOpenWatch::DeviceOpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DeviceOpenWatch::~DeviceOpenWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void DeviceOpenWatch::watch(const QString &path)
{
    const int wd = ::inotify_add_watch(fd_, path.toLocal8Bit().constData(), IN_OPEN);
    // A path that cannot be watched is skipped and never shows up in opened().
    if (wd >= 0)
        paths_.insert(wd, path);
}

QStringList DeviceOpenWatch::opened()
{
    QStringList result;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            if (event->mask & IN_OPEN)
                result.append(paths_.value(event->wd));
            // Events vary in length: each is the fixed header followed by len bytes of name, so
            // the next one starts right after them.
            p += sizeof(inotify_event) + event->len;
        }
    }
    return result;
}

ScaleProcess::ScaleProcess(const QStringList &arguments)
{
    process_.setProgram(QStringLiteral(MERVO_SCALE_SIMULATOR));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    QDeadlineTimer deadline(10000);
    // Waits up to 10 s for a whole first line, stopping early if the simulator exits; at least 1
    // ms is passed because -1 would make Qt wait without limit.
    while (!process_.canReadLine() && !deadline.hasExpired() && process_.state() != QProcess::NotRunning)
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    // Without a line where_ stays empty and started() reports false.
    if (process_.canReadLine())
        where_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

ScaleProcess::~ScaleProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // Sends terminate first and falls back to kill if the process has not ended within 5 s.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer check;
    // Polls every 5 ms inside a local event loop, so signals and port reads keep flowing while
    // waiting; the condition is checked once more after the loop ends.
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    check.start();
    loop.exec();
    return condition();
}

// Whether the variable was set is stored apart from its value, so a previously empty value is
// restored as empty rather than removed.
PortMapScope::PortMapScope(const QHash<QString, QString> &map)
    : previous_(qgetenv("MERVO_PORT_MAP")), hadPrevious_(qEnvironmentVariableIsSet("MERVO_PORT_MAP"))
{
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(it.key() + u'=' + it.value());
    // Entries are joined as key=value separated by ';', in QHash iteration order, which is
    // unspecified.
    qputenv("MERVO_PORT_MAP", entries.join(u';').toLocal8Bit());
}

PortMapScope::~PortMapScope()
{
    if (hadPrevious_)
        qputenv("MERVO_PORT_MAP", previous_);
    else
        qunsetenv("MERVO_PORT_MAP");
}

} // namespace mervo::test
