/*
 * Relays bytes between loopback TCP clients and the test cluster's Unix socket on a background
 * thread that polls a wake pipe, the listener and both ends of every client/server pair. When
 * asked to lose a COMMIT answer, the client's COMMIT is forwarded so the server commits, and the
 * server's next chunk on that pair is counted, dropped and both sides closed. While down, every
 * pair is closed and new clients are accepted only to be closed and counted as refused. Every such
 * event calls notify so waitUntil callers recheck their condition.
 */
#include "tests/support/commit_reply_proxy.h"

#include "tests/support/test_database.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mervo::test {

namespace {

// A simple-query message carrying exactly "COMMIT": 'Q', length 11, the text and its zero.
const QByteArray kCommit = QByteArray("Q\0\0\0\x0b" "COMMIT\0", 12);

// The socket path is the socket directory plus ".s.PGSQL.<port>"; the zeroed address and the copy
// limit of one less than the buffer keep the path terminated. Returns -1 when the connect fails.
int connectToCluster()
{
    const QByteArray path =
        (TestCluster::socketDir() + QStringLiteral("/.s.PGSQL.%1").arg(TestCluster::port())).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Loops because send may take only part of the data; MSG_NOSIGNAL makes a closed peer return an
// error instead of raising SIGPIPE, and a zero or failed send gives false.
bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// One proxied connection; -1 in both descriptors marks it closed, and closed pairs are erased at
// the end of each poll round.
struct Pair {
    int client = -1;
    int server = -1;
    bool awaitingCommitReply = false;
};

} // namespace

// Binding port 0 lets the kernel choose a free loopback port, which getsockname reads back into
// port_. The thread starts last, so run sees every descriptor already set.
CommitReplyProxy::CommitReplyProxy()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    ::listen(listenFd_, 8);
    socklen_t length = sizeof(address);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe(wakeFd_) != 0)
        wakeFd_[0] = wakeFd_[1] = -1;
    thread_ = std::thread([this] { run(); });
}

// The byte on the pipe wakes poll and ends run; joining before the descriptors are closed keeps
// the thread from polling closed ones.
CommitReplyProxy::~CommitReplyProxy()
{
    const char stop = 'x';
    if (::write(wakeFd_[1], &stop, 1) < 0) {
        // The thread also ends when the pipe is closed below.
    }
    thread_.join();
    ::close(wakeFd_[0]);
    ::close(wakeFd_[1]);
    ::close(listenFd_);
}

// Taking and releasing the mutex first means a waiter that has checked its condition under the
// lock is already waiting, so this notification cannot fall between its check and its wait.
void CommitReplyProxy::notify()
{
    { const std::lock_guard<std::mutex> lock(eventsMutex_); }
    events_.notify_all();
}

// The predicate form rechecks done after every notification and spurious wakeup; the result is
// done's last value, false when the limit passed first.
bool CommitReplyProxy::waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(eventsMutex_);
    return events_.wait_for(lock, limit, done);
}

void CommitReplyProxy::run()
{
    std::vector<Pair> pairs;
    const auto closePair = [](Pair &pair) {
        ::close(pair.client);
        ::close(pair.server);
        pair.client = pair.server = -1;
    };
    char buffer[65536];
    for (;;) {
        // Rebuilt every round: index 0 is the wake pipe, 1 the listener, and pair i sits at 2 + 2i
        // (client) and 3 + 2i (server).
        std::vector<pollfd> fds{{wakeFd_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Pair &pair : pairs) {
            fds.push_back({pair.client, POLLIN, 0});
            fds.push_back({pair.server, POLLIN, 0});
        }
        // The 20 ms timeout lets a down_ set from another thread take effect even with no traffic;
        // a failed poll is simply retried.
        if (::poll(fds.data(), fds.size(), 20) < 0)
            continue;
        // Checked every round, so connections are cut again for as long as the proxy stays down;
        // the exchange notifies only on the first cut after going down.
        if (down_) {
            for (Pair &pair : pairs)
                closePair(pair);
            pairs.clear();
            if (!allCut_.exchange(true))
                notify();
        }
        // Any event on the read end, including a hangup, ends the loop.
        if (fds[0].revents != 0)
            break;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            // While down no server connection is made, so the client is closed and counted as
            // refused.
            const int server = down_ ? -1 : connectToCluster();
            if (client >= 0 && server >= 0) {
                pairs.push_back({client, server, false});
            } else {
                ::close(client);
                ::close(server);
                if (client >= 0 && down_) {
                    ++refused_;
                    notify();
                }
            }
            continue; // the descriptors polled no longer match the pairs
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair &pair = pairs[i];
            const pollfd &fromClient = fds[2 + 2 * i];
            const pollfd &fromServer = fds[3 + 2 * i];
            if (pair.client < 0)
                continue;
            // Hangup and error are read too: recv then returns zero or an error and the pair is
            // closed.
            if (fromClient.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(pair.client, buffer, sizeof(buffer), 0);
                if (n <= 0 || !sendAll(pair.server, buffer, n)) {
                    closePair(pair);
                    continue;
                }
                // The chunk was already forwarded, so the server still receives and commits; only
                // the answer that follows is lost.
                if (loseNext_ && QByteArray::fromRawData(buffer, n).contains(kCommit)) {
                    loseNext_ = false;
                    pair.awaitingCommitReply = true;
                }
            }
            if (fromServer.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(pair.server, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    closePair(pair);
                    continue;
                }
                if (pair.awaitingCommitReply) {
                    // The server answered the COMMIT: it committed. The answer goes nowhere.
                    ++lost_;
                    // The exchange clears the request, so only this one loss also takes the proxy
                    // down.
                    if (downAfterLoss_.exchange(false)) {
                        allCut_ = false;
                        down_ = true;
                    }
                    closePair(pair);
                    notify();
                    continue;
                }
                if (!sendAll(pair.client, buffer, n))
                    closePair(pair);
            }
        }
        // Removing closed pairs keeps the next round's descriptor indices in step with pairs.
        std::erase_if(pairs, [](const Pair &pair) { return pair.client < 0; });
    }
    for (Pair &pair : pairs)
        closePair(pair);
}

} // namespace mervo::test
