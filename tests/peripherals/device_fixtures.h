#pragma once

// Real devices for the port tests: pseudo-terminal pairs, a watch on which devices get opened,
// the scale simulator as a separate process, and waiting with a deadline.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace mervo::test {

// A pseudo-terminal pair: the code under test opens slavePath(); the test plays the device on
// the master side. The slave starts in raw mode; nobody holds it open.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    const QString &slavePath() const { return slavePath_; }
    bool write(const QByteArray &bytes) const;
    QByteArray readAvailable() const;
    // The output speed the opener set on the line (a termios speed constant such as B4800).
    unsigned outputSpeed() const;
    // Closes the device side, as when a cable is pulled.
    void closeMaster();

private:
    int master_ = -1;
    QString slavePath_;
};

// Records, in order, which of the watched device paths were opened by anyone.
class DeviceOpenWatch {
public:
    DeviceOpenWatch();
    ~DeviceOpenWatch();
    DeviceOpenWatch(const DeviceOpenWatch &) = delete;
    DeviceOpenWatch &operator=(const DeviceOpenWatch &) = delete;

    void watch(const QString &path);
    // Paths opened since the last call, in the order of the opens (one entry per open).
    QStringList opened();

private:
    int fd_ = -1;
    QHash<int, QString> paths_;
};

// The scale-simulator executable with the given arguments; where() is the first line it prints
// (the pseudo-terminal path or HOST:PORT).
class ScaleProcess {
public:
    explicit ScaleProcess(const QStringList &arguments);
    ~ScaleProcess();
    ScaleProcess(const ScaleProcess &) = delete;
    ScaleProcess &operator=(const ScaleProcess &) = delete;

    bool started() const { return !where_.isEmpty(); }
    const QString &where() const { return where_; }
    quint16 tcpPort() const { return static_cast<quint16>(where_.section(u':', -1).toUInt()); }
    QProcess &process() { return process_; }

private:
    QProcess process_;
    QString where_;
};

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Sets MERVO_PORT_MAP for its lifetime ("COM3" -> path), restoring the previous value.
class PortMapScope {
public:
    explicit PortMapScope(const QHash<QString, QString> &map);
    ~PortMapScope();
    PortMapScope(const PortMapScope &) = delete;
    PortMapScope &operator=(const PortMapScope &) = delete;

private:
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace mervo::test
