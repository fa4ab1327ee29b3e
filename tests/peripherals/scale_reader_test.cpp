// The scale reader on real lines: a pseudo-terminal for a serial scale and a TCP server on an
// ephemeral port for a network scale. However the bytes arrive, the readings are exactly those
// the whole frames give.
#include "peripherals/com_port.h"
#include "peripherals/scale_reader.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/support/scripted_presenter.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace mervo;

namespace {

// STX, the stability character at 2 (E stable), seven weight digits at 3 with three decimals, CR.
TParametrizacaoPeriferico genericScale()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.SerialBalanca = {9600, 8, 1, ppNenhum, cfNenhum};
    p.CaracterInicio = 0x02;
    p.CaracterFim = 0x0d;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

// Each frame is ten bytes: STX at 1, the stability character at 2, digits at 3 to 9 and CR at 10,
// the positions genericScale names. The literal is split after \x02 because a hex escape would
// otherwise swallow the following E and digits, which are hex digits too.
const QByteArray kStable = "\x02" "E0012500\r";   // 12.500 stable
const QByteArray kUnstable = "\x02" "I0012620\r"; // 12.620 unstable
const QByteArray kLight = "\x02" "E0000480\r";    // 0.480 stable

// What the whole frames give when each is parsed by itself, in order.
QList<ScaleReading> readingsOf(const QList<QByteArray> &frames)
{
    // The expected side parses each whole frame with a fresh TBalanca under the same frame
    // settings, so the tests check which bytes reach the parser rather than the parsing rules.
    TBalanca balanca;
    balanca.configura(genericScale());
    QList<ScaleReading> readings;
    for (const QByteArray &frame : frames) {
        balanca.processarString(QString::fromLatin1(frame));
        // Fields go in positionally as gross, stable, processed and frame, the four that
        // expectSame compares; frame is the raw bytes read as Latin-1, so every byte, including
        // the high ones, stays one character.
        readings.append({balanca.FPeso, balanca.FPesoEstavel, balanca.FStringProcessada, QString::fromLatin1(frame)});
    }
    return readings;
}

QList<ScaleReading> readingsIn(const QSignalSpy &spy)
{
    QList<ScaleReading> readings;
    for (const QList<QVariant> &arguments : spy)
        readings.append(arguments.at(0).value<ScaleReading>());
    return readings;
}

void expectSame(const QList<ScaleReading> &actual, const QList<ScaleReading> &expected)
{
    // A fatal assertion only returns from this helper, so on a size mismatch the element checks
    // are skipped and the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        // DOUBLE_EQ allows only a few units in the last place; both sides come from the same
        // parsing, so exact agreement is expected.
        EXPECT_DOUBLE_EQ(actual[i].gross, expected[i].gross);
        EXPECT_EQ(actual[i].stable, expected[i].stable);
        EXPECT_EQ(actual[i].processed, expected[i].processed);
        EXPECT_EQ(actual[i].frame, expected[i].frame);
    }
}

// The scale's end of the line: it writes bytes and can hang up.
class ScalePeer {
public:
    virtual ~ScalePeer() = default;
    virtual TParametrizacaoPeriferico parameters() const = 0;
    // Called once the reader has opened its end.
    virtual bool accept() { return true; }
    virtual bool write(const QByteArray &bytes) = 0;
    virtual void hangUp() = 0;
};

class PtyScale : public ScalePeer {
public:
    // line_ is declared before map_ and so is built first, which makes slavePath() usable here;
    // map_ pairs the name COM7 used in parameters() with that path.
    PtyScale() : map_({{QStringLiteral("COM7"), line_.slavePath()}}) {}
    TParametrizacaoPeriferico parameters() const override
    {
        TParametrizacaoPeriferico p = genericScale();
        p.balancaComunicacao = QStringLiteral("S");
        p.PortaComunicacao = QStringLiteral("COM7");
        return p;
    }
    bool write(const QByteArray &bytes) override { return line_.write(bytes); }
    void hangUp() override { line_.closeMaster(); }

private:
    test::PtyPair line_;
    test::PortMapScope map_;
};

class TcpScale : public ScalePeer {
public:
    // Port 0 makes the system choose a free loopback port, which parameters() reads back through
    // serverPort().
    TcpScale() { server_.listen(QHostAddress::LocalHost, 0); }
    TParametrizacaoPeriferico parameters() const override
    {
        TParametrizacaoPeriferico p = genericScale();
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = server_.serverPort();
        return p;
    }
    bool accept() override
    {
        // The reader's connection may already be queued when accept runs; only when none is does
        // it wait, for up to five seconds.
        if (!server_.hasPendingConnections() && !server_.waitForNewConnection(5000))
            return false;
        // The socket is owned by the server, and QPointer turns null if it is deleted, so write
        // and hangUp test it instead of holding a dangling pointer.
        client_ = server_.nextPendingConnection();
        return client_ != nullptr;
    }
    bool write(const QByteArray &bytes) override
    {
        // A short write counts as failure; otherwise it blocks until the bytes have left, so the
        // caller can wait on the reader right afterwards.
        if (!client_ || client_->write(bytes) != bytes.size())
            return false;
        return client_->waitForBytesWritten(5000);
    }
    void hangUp() override
    {
        // disconnectFromHost first lets queued bytes go out and then closes, which the test
        // closing right after its frames depends on.
        if (client_)
            client_->disconnectFromHost();
    }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
};

enum class Transport { Serial, Network };

std::unique_ptr<ScalePeer> peerFor(Transport transport)
{
    if (transport == Transport::Serial)
        return std::make_unique<PtyScale>();
    return std::make_unique<TcpScale>();
}

QIODevice &lineOf(ScaleReader &reader, Transport transport)
{
    if (transport == Transport::Serial)
        return reader.serialPort();
    return reader.socket();
}

// Each test runs with its own temporary folder (a lost serial line stores PORT.INI there) and a
// scripted presenter (the port routines' warnings).
class ScaleReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        previousTmp_ = qgetenv("TMPDIR");
        // Files put in the temporary location go to this per-test folder, which QTemporaryDir
        // removes when the fixture is destroyed; TearDown puts the old value back.
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", previousTmp_); }

    // Opens the reader on the peer's line.
    void open(ScaleReader &reader, ScalePeer &peer, TParametrizacaoPeriferico p)
    {
        ASSERT_TRUE(reader.open(p)) << ui_->texts().join(u'\n').toStdString();
        // accept has to come after open, because the network reader only connects during open.
        ASSERT_TRUE(peer.accept());
        EXPECT_TRUE(reader.isOpen());
    }

    // Writes each chunk as a write of its own, the reader taking it in before the next.
    static void writeApart(ScalePeer &peer, QIODevice &line, const QList<QByteArray> &chunks)
    {
        // Created before the first write so no readyRead is missed. Only the gaps between chunks
        // are waited on; the last chunk is left for the caller's wait on readings.
        QSignalSpy received(&line, &QIODevice::readyRead);
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            ASSERT_TRUE(peer.write(chunks[i]));
            if (i + 1 < chunks.size()) {
                ASSERT_TRUE(received.wait(5000)) << "chunk " << i << " not read";
            }
        }
    }

    QTemporaryDir temp_;
    QByteArray previousTmp_;
    test::ScriptedPresenterScope ui_;
};

// --- however the stream is cut ----------------------------------------------------------------

struct StreamCase {
    const char *name;
    QList<QByteArray> chunks; // written one after the other, each read before the next
    QList<QByteArray> frames; // the whole frames in the stream
};

struct TransportCase {
    Transport transport;
    StreamCase stream;
};

void PrintTo(const TransportCase &c, std::ostream *os)
{
    *os << (c.transport == Transport::Serial ? "serial " : "network ") << c.stream.name;
}

class ScaleReaderStreams : public ScaleReaderTest, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(ScaleReaderStreams, ReadsExactlyTheWholeFrames)
{
    const TransportCase &c = GetParam();
    auto peer = peerFor(c.transport);
    ScaleReader reader;
    open(reader, *peer, peer->parameters());
    QSignalSpy readings(&reader, &ScaleReader::reading);
    QSignalSpy lost(&reader, &ScaleReader::lineLost);

    writeApart(*peer, lineOf(reader, c.transport), c.stream.chunks);
    // Each pass needs one more emission within five seconds, until there are as many readings as
    // whole frames.
    while (readings.size() < c.stream.frames.size())
        ASSERT_TRUE(readings.wait(5000)) << readings.size() << " readings";

    expectSame(readingsIn(readings), readingsOf(c.stream.frames));
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_TRUE(ui_->empty()) << ui_->texts().join(u'\n').toStdString();
}

// In the last case writeApart sends two noise bytes and STX, then kStable without its STX plus
// kLight's first four bytes, then kLight's other six, so both frames straddle reads. In the noise
// case, CRs with no STX before them and the \xff byte must yield no reading.
const StreamCase kStreams[] = {
    {"FrameSplitOverTwoWrites", {"\x02" "E001", "2500\r"}, {kStable}},
    {"TwoFramesInOneWrite", {kUnstable + kStable}, {kUnstable, kStable}},
    {"NoiseBetweenFrames", {"garbage\r" + kUnstable + "#!\xff\r 0099\n" + kStable + "\r\r"}, {kUnstable, kStable}},
    {"StartCharacterAloneThenTheRestWithTheNextFrame", {"xx\x02", kStable.mid(1) + kLight.left(4), kLight.mid(4)},
     {kStable, kLight}},
};

// Every stream runs on both transports, the serial cases first and then the network ones, eight
// cases in all.
std::vector<TransportCase> allCases()
{
    std::vector<TransportCase> cases;
    for (Transport transport : {Transport::Serial, Transport::Network})
        for (const StreamCase &stream : kStreams)
            cases.push_back({transport, stream});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Transports, ScaleReaderStreams, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TransportCase> &p) {
                             // Gives names such as SerialFrameSplitOverTwoWrites; gtest accepts
                             // only letters, digits and underscores, which the case names keep to.
                             return std::string(p.param.transport == Transport::Serial ? "Serial" : "Network") +
                                    p.param.stream.name;
                         });

// --- a lost line ------------------------------------------------------------------------------

class ScaleReaderLoss : public ScaleReaderTest, public ::testing::WithParamInterface<Transport> {};

TEST_P(ScaleReaderLoss, PeerHangingUpIsToldOnceAfterTheWholeFrames)
{
    auto peer = peerFor(GetParam());
    ScaleReader reader;
    open(reader, *peer, peer->parameters());
    QSignalSpy readings(&reader, &ScaleReader::reading);
    QSignalSpy lost(&reader, &ScaleReader::lineLost);

    // Two whole frames, then four bytes of a third: STX, E and two digits with no CR.
    ASSERT_TRUE(peer->write(kStable + kUnstable + "\x02" "E00"));
    while (readings.size() < 2)
        ASSERT_TRUE(readings.wait(5000));
    // The hang-up waits for both readings, so the loss cannot overtake them.
    peer->hangUp();

    ASSERT_TRUE(lost.wait(5000));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(lost.wait(200)); // once per loss
    EXPECT_EQ(lost.size(), 1);
    expectSame(readingsIn(readings), readingsOf({kStable, kUnstable})); // the half frame gives nothing
}

INSTANTIATE_TEST_SUITE_P(Transports, ScaleReaderLoss, ::testing::Values(Transport::Serial, Transport::Network),
                         [](const ::testing::TestParamInfo<Transport> &p) {
                             return std::string(p.param == Transport::Serial ? "Serial" : "Network");
                         });

TEST_F(ScaleReaderTest, NetworkScaleClosingRightAfterItsFramesStillGivesThemFirst)
{
    TcpScale peer;
    ScaleReader reader;
    open(reader, peer, peer.parameters());
    QStringList events;
    // The lambdas append readings and the loss to one list in the order they are delivered; the
    // spy only serves to wait.
    QObject::connect(&reader, &ScaleReader::reading, [&](const ScaleReading &r) { events.append(r.frame); });
    QObject::connect(&reader, &ScaleReader::lineLost, [&] { events.append(QStringLiteral("lost")); });
    QSignalSpy lost(&reader, &ScaleReader::lineLost);

    ASSERT_TRUE(peer.write(kLight + kStable));
    // The hang-up follows the write at once, with no wait for readings, yet both frames are
    // expected before the loss.
    peer.hangUp();

    ASSERT_TRUE(lost.wait(5000));
    EXPECT_EQ(events, (QStringList{QString::fromLatin1(kLight), QString::fromLatin1(kStable), QStringLiteral("lost")}));
}

TEST_F(ScaleReaderTest, SilentNetworkScaleIsTakenAsGoneAndCanBeOpenedAgain)
{
    TcpScale peer;
    ScaleReader reader;
    // With this timeout and nothing sent after kStable, the loss must come within the five-second
    // wait below, even though the peer stays connected.
    reader.setSilenceTimeout(1000);
    open(reader, peer, peer.parameters());
    QSignalSpy readings(&reader, &ScaleReader::reading);
    QSignalSpy lost(&reader, &ScaleReader::lineLost);

    ASSERT_TRUE(peer.write(kStable));
    ASSERT_TRUE(readings.wait(5000));
    ASSERT_TRUE(lost.wait(5000)); // the peer stays connected but says nothing
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.socket().state(), QAbstractSocket::UnconnectedState);

    // A scale that keeps talking is never taken as gone; the second loss is told again.
    open(reader, peer, peer.parameters());
    // The reader has just been reopened on the same peer, whose accept takes the new connection.
    // Five frames, each followed by a 300 ms wait that must see no loss, span about 1.5 s, longer
    // than the 1000 timeout, so it is the steady data that keeps the line from being taken as
    // gone.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(peer.write(kStable));
        ASSERT_TRUE(readings.wait(5000));
        ASSERT_FALSE(lost.wait(300));
    }
    EXPECT_EQ(lost.size(), 1);
    ASSERT_TRUE(lost.wait(5000));
    EXPECT_EQ(lost.size(), 2);
}

TEST_F(ScaleReaderTest, OnDemandNetworkScaleMayStaySilent)
{
    TcpScale peer;
    ScaleReader reader;
    // A 100 timeout against a 500 ms wait gives five timeouts' worth of silence, and still no loss
    // when the scale sends only on demand.
    reader.setSilenceTimeout(100);
    TParametrizacaoPeriferico p = peer.parameters();
    p.protocoloBalancaPrix = 1; // sends a frame per weighing only
    open(reader, peer, p);
    QSignalSpy lost(&reader, &ScaleReader::lineLost);
    EXPECT_FALSE(lost.wait(500));
    EXPECT_TRUE(reader.isOpen());
}

// --- TempoEspera --------------------------------------------------------------------------------

// A serial scale with a TempoEspera of 250 ms.
class ScaleReaderWait : public ScaleReaderTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so TMPDIR is set before opening; opening here leaves each test
        // with a reader already on the pty.
        ScaleReaderTest::SetUp();
        TParametrizacaoPeriferico p = peer_.parameters();
        p.TempoEspera = 250;
        open(reader_, peer_, p);
    }
    // Writes the bytes and returns once the reader has taken them in.
    void send(const QByteArray &bytes)
    {
        QSignalSpy received(&reader_.serialPort(), &QIODevice::readyRead);
        ASSERT_TRUE(peer_.write(bytes));
        ASSERT_TRUE(received.wait(5000));
    }

    PtyScale peer_;
    ScaleReader reader_;
    // Declared after reader_, so it is built once reader_ exists and destroyed before it.
    QSignalSpy readings_{&reader_, &ScaleReader::reading};
};

TEST_F(ScaleReaderWait, DelaysEachFrameByATimerAndKeepsTheirOrder)
{
    QElapsedTimer clock;
    clock.start();
    send(kUnstable + kStable + kLight);
    EXPECT_TRUE(readings_.isEmpty()); // read, not yet parsed
    bool eventLoopRan = false;
    // A 20 ms timer fires during the waits below; if the delay blocked the thread, the timer would
    // run only after the readings arrived, leaving the flag false.
    QTimer::singleShot(20, [&] { eventLoopRan = readings_.isEmpty(); });
    while (readings_.size() < 3)
        ASSERT_TRUE(readings_.wait(5000));

    // The time from before send to the third reading covers at least the 250 ms TempoEspera.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_TRUE(eventLoopRan); // the wait does not block the thread
    expectSame(readingsIn(readings_), readingsOf({kUnstable, kStable, kLight}));
}

TEST_F(ScaleReaderWait, ClosingDropsFramesStillWaiting)
{
    send(kStable);
    // Closed well inside the 250 ms; the 400 ms wait covers the whole delay, so any reading still
    // pending would have shown up.
    reader_.close(ScaleReader::Closing::KeepSettingsFile);
    EXPECT_FALSE(readings_.wait(400));
    EXPECT_FALSE(reader_.serialPort().isOpen());
}

TEST_F(ScaleReaderTest, UnreachableNetworkScaleIsReportedAndLeftClosed)
{
    quint16 closedPort = 0;
    {
        // Listening on port 0 and then destroying the server leaves a loopback port with no
        // listener, so a connection to it is refused.
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    TParametrizacaoPeriferico p = genericScale();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = closedPort;
    ScaleReader reader;
    QSignalSpy lost(&reader, &ScaleReader::lineLost);

    EXPECT_FALSE(reader.open(p));
    EXPECT_FALSE(reader.isOpen());
    // The warning must name the address as ip:port, for the port just freed.
    EXPECT_TRUE(ui_->texts().join(u'\n').contains(QStringLiteral("127.0.0.1:%1").arg(closedPort)));
    EXPECT_TRUE(lost.isEmpty());
}

} // namespace
