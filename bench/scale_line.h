#pragma once

// A scale's serial line for the benchmarks: a real pseudo-terminal whose slave the station opens
// (through the port map) and whose master the benchmark writes frames to, and the demo generic
// scale's frame.

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace mervo::bench {

struct PtyLine {
    int master = -1;
    QString slave;
    PtyLine()
    {
        int s = -1;
        char name[256] = {};
        if (::openpty(&master, &s, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios t{};
        ::tcgetattr(s, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(s, TCSANOW, &t);
        ::close(s);
        slave = QString::fromLocal8Bit(name);
    }
    ~PtyLine() { ::close(master); }
    PtyLine(const PtyLine &) = delete;
    PtyLine &operator=(const PtyLine &) = delete;
    void write(const QByteArray &b) const
    {
        if (::write(master, b.constData(), size_t(b.size())) != b.size())
            qFatal("pty write failed");
    }
};

// The demo's generic scale: STX, stability letter, seven digits (three decimals), CR.
inline QByteArray quadroGenerico(qint64 gramas, bool estavel)
{
    return QByteArray("\x02") + (estavel ? 'E' : 'I') + QByteArray::number(gramas).rightJustified(7, '0') + '\r';
}

} // namespace mervo::bench
