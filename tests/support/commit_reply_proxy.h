#pragma once

// A TCP proxy in front of the test cluster's Unix socket that can lose the server's answer to a
// COMMIT: the COMMIT reaches the server (which commits), then the proxy closes both sides before
// the answer gets back, as a network that drops at the worst moment. It can also play a server
// that goes down and comes back. It runs on a thread of its own, since the client under test
// blocks on its statement.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mervo::test {

class CommitReplyProxy {
public:
    CommitReplyProxy();
    ~CommitReplyProxy();

    CommitReplyProxy(const CommitReplyProxy &) = delete;
    CommitReplyProxy &operator=(const CommitReplyProxy &) = delete;

    // The loopback port clients connect to.
    int port() const { return port_; }
    // The next COMMIT a client sends is committed by the server and its answer is lost.
    void loseNextCommitReply() { loseNext_ = true; }
    // With the next lost answer the server goes down too (a primary lost at its commit), until
    // comeBack().
    void goDownAfterNextLostReply() { downAfterLoss_ = true; }
    // How many COMMIT answers were lost so far.
    int lostReplies() const { return lost_; }
    // A server going down: every connection is cut and new ones are refused until restored.
    void goDown()
    {
        allCut_ = false;
        down_ = true;
    }
    void comeBack() { down_ = false; }
    // Down, with every connection it carried closed.
    bool allCut() const { return allCut_; }
    // Connections refused while down (a client trying to reach the server).
    int refusedConnections() const { return refused_; }
    // Waits until `done` holds, checked at each thing the proxy does (a lost answer, connections
    // cut, a connection refused); false when `limit` passed first.
    bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit);

private:
    void run();
    void notify();

    int listenFd_ = -1;
    int wakeFd_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> loseNext_{false};
    std::atomic<int> lost_{0};
    std::atomic<bool> down_{false};
    std::atomic<bool> downAfterLoss_{false};
    std::atomic<bool> allCut_{false};
    std::atomic<int> refused_{0};
    std::mutex eventsMutex_;
    std::condition_variable events_;
    std::thread thread_;
};

} // namespace mervo::test
