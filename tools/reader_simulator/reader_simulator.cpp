/*
 * Drives the simulated reader with one single-shot timer that calls step again and again. Each
 * step drops what the station wrote back, waits while nobody holds the slave side open, waits the
 * settle time once it is opened, then writes one framed code and schedules the next step after the
 * pause. openPty must succeed before start, since step reads and writes the master descriptor it
 * stores. next_, lineOpen_ and done_ carry progress between steps, and done_ stops any step after
 * finished.
 */
#include "tools/reader_simulator/reader_simulator.h"

#include "tools/simulator_support/pseudo_terminal.h"

#include <poll.h>
#include <unistd.h>

namespace mervo::sim {

namespace {
// Poll interval used while the slave side is closed or after a write fell short.
constexpr int kPollMs = 20;
}

ReaderSimulator::ReaderSimulator(Options options, QObject *parent) : QObject(parent), options_(std::move(options))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ReaderSimulator::step);
}

ReaderSimulator::~ReaderSimulator()
{
    if (master_ >= 0)
        ::close(master_);
}

bool ReaderSimulator::openPty(QString *slavePath, QString *error)
{
    master_ = openPseudoTerminal(slavePath, error);
    return master_ >= 0;
}

void ReaderSimulator::start()
{
    if (options_.codes.isEmpty()) {
        done_ = true;
        // Queued rather than emitted at once, so finished reaches its connections through the
        // running event loop.
        QTimer::singleShot(0, this, &ReaderSimulator::finished);
        return;
    }
    timer_.start(0);
}

QByteArray ReaderSimulator::frame(const QString &code, const QString &startString, const QString &stopString)
{
    return (startString + code + stopString).toLatin1();
}

void ReaderSimulator::step()
{
    if (done_)
        return;
    // Whatever the station writes back (feedback) is read and dropped.
    char buffer[256];
    // Reads until read returns no more bytes, discarding everything.
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
    // The end is checked before the line state, so once the last pause runs out finished fires
    // even if the station has closed the line.
    if (next_ >= options_.codes.size()) {
        done_ = true;
        emit finished();
        return;
    }
    if (!pseudoTerminalSlaveOpen(master_)) {
        // Reset so that a later reopen waits settleMs again before the next code.
        lineOpen_ = false;
        timer_.start(kPollMs);
        return;
    }
    if (!lineOpen_) {
        lineOpen_ = true;
        timer_.start(options_.settleMs);
        return;
    }
    const QString code = options_.codes.at(next_);
    const QByteArray bytes = frame(code, options_.startString, options_.stopString);
    if (::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size()) {
        timer_.start(kPollMs); // the line went away mid-write: send the code again when it is back
        return;
    }
    emit codeSent(code);
    ++next_;
    // With repeat the index wraps to 0, so finished is never reached.
    if (next_ >= options_.codes.size() && options_.repeat)
        next_ = 0;
    timer_.start(options_.pauseMs);
}

QStringList parseCodeList(const QString &text)
{
    QStringList codes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString code = line.trimmed();
        // Lines are trimmed first, so the CR of CRLF files and spaces before a "#" are dropped.
        if (!code.isEmpty() && !code.startsWith(QLatin1Char('#')))
            codes.append(code);
    }
    return codes;
}

QString unescapeDelimiter(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone backslash at the end of the text is copied as is.
        if (c != u'\\' || i + 1 >= text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == u'r') {
            result += u'\r';
        } else if (next == u'n') {
            result += u'\n';
        } else if (next == u't') {
            result += u'\t';
        } else if (next == u'x') {
            const QString digits = text.mid(i + 1, 2);
            bool ok = false;
            const int code = digits.toInt(&ok, 16);
            // Exactly two hex digits are needed: \x0d gives CR, while \x4 at the end or \xzz keeps
            // the text \x and goes on with the characters after it.
            if (ok && digits.size() == 2) {
                result += QChar(code);
                i += 2;
            } else {
                result += QStringLiteral("\\x");
            }
        } else {
            result += next; // "\\" and any other escaped character stand for themselves
        }
    }
    return result;
}

} // namespace mervo::sim
