// The simulated reader: codes wait until the line is opened, then go out in order, each
// wrapped in the start and stop strings; the list file and delimiter escapes.
#include "tools/reader_simulator/reader_simulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace mervo::sim;

namespace {

// Polls the non-blocking descriptor until `expected` bytes have arrived or the time runs out. It
// pumps the event loop on each turn, because the simulator's timers run in this same thread. A
// read that finds nothing returns -1 and is ignored. One read can pass `expected`, and the
// equality check then shows the extra bytes.
QByteArray readFor(int fd, int milliseconds, qsizetype expected)
{
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && bytes.size() < expected) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
    }
    return bytes;
}

TEST(ReaderSimulator, SendsTheCodesOnceTheLineIsOpenWrappedInTheReadersStrings)
{
    ReaderSimulator::Options options;
    options.startString = QStringLiteral("\x02");
    options.stopString = QStringLiteral("\r\n");
    options.codes = {QStringLiteral("99100001234017"), QStringLiteral("P1001")};
    options.pauseMs = 20;
    options.settleMs = 20;
    ReaderSimulator simulator(options);
    QString path, error;
    ASSERT_TRUE(simulator.openPty(&path, &error)) << error.toStdString();
    QSignalSpy sent(&simulator, &ReaderSimulator::codeSent);
    QSignalSpy finished(&simulator, &ReaderSimulator::finished);
    simulator.start();

    // Nobody holds the line: nothing goes out.
    QElapsedTimer clock;
    // For 200 ms nobody has the pty open, so the simulator must hold back both codes.
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(sent.count(), 0);

    // O_NOCTTY keeps the pty from becoming this process's controlling terminal. O_NONBLOCK keeps
    // `readFor` from stalling the event loop that sends the codes.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Each code is framed as start, code, stop: 1+14+2 = 17 bytes, then 1+5+2 = 8 bytes, 25 in
    // all.
    const QByteArray expected("\x02" "99100001234017\r\n\x02" "P1001\r\n");
    EXPECT_EQ(readFor(fd, 5000, expected.size()), expected);
    // `finished` may already have fired while `readFor` was running, so its count is checked
    // before waiting.
    EXPECT_TRUE(finished.count() > 0 || finished.wait(5000));
    EXPECT_EQ(sent.count(), 2);
    ::close(fd);
}

TEST(ReaderSimulator, ListFileAndDelimiterEscapes)
{
    // Lines starting with # are dropped, and so is "#G1". Each code is trimmed, blank lines are
    // skipped, and a CRLF ending counts as a line end.
    EXPECT_EQ(parseCodeList(QStringLiteral("# comment\n 99100001234017 \n\nP1001\r\n#G1\n")),
              (QStringList{QStringLiteral("99100001234017"), QStringLiteral("P1001")}));
    EXPECT_EQ(unescapeDelimiter(QStringLiteral("\\x02")), QStringLiteral("\x02"));
    EXPECT_EQ(unescapeDelimiter(QStringLiteral("\\r\\n")), QStringLiteral("\r\n"));
    // A doubled backslash becomes one. A `\x` not followed by hex digits is left untouched.
    EXPECT_EQ(unescapeDelimiter(QStringLiteral("<\\\\>")), QStringLiteral("<\\>"));
    EXPECT_EQ(unescapeDelimiter(QStringLiteral("\\xZ")), QStringLiteral("\\xZ"));
    EXPECT_EQ(unescapeDelimiter(QStringLiteral("END")), QStringLiteral("END"));
}

} // namespace
