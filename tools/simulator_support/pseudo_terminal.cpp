/*
 * Creates the pseudo-terminal behind a simulated serial line, and tells whether the station holds
 * its slave side by polling the master.
 */
#include "tools/simulator_support/pseudo_terminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace mervo::sim {

int openPseudoTerminal(QString *slavePath, QString *error)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    // Raw line on the station's side until it sets its own; the master never blocks.
    termios settings{};
    // Because the slave is closed once it is set raw, the master reports a hang-up until the
    // station opens the path.
    if (::tcgetattr(slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    ::close(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    if (slavePath)
        *slavePath = QString::fromLocal8Bit(name);
    return master;
}

bool pseudoTerminalSlaveOpen(int master)
{
    pollfd fd{master, POLLOUT, 0};
    // A failed poll, or a hang-up or error on the master, reads as nobody holding the slave.
    return ::poll(&fd, 1, 0) >= 0 && !(fd.revents & (POLLHUP | POLLERR));
}

} // namespace mervo::sim
