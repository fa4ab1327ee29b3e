/*
 * Checks how the frame splitter cuts a byte stream into frames by start and stop delimiters. A
 * table of streams is fed read by read along with the frames each must yield, and further tests
 * cover the frame-length limit and delimiter codes. Two more runs go against a pseudo-terminal,
 * where a serial port supplies the bytes. In the table, flush() stands in for a pause in the
 * stream; on the line, a real idle timeout does.
 */
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "tests/peripherals/device_fixtures.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

struct SplitCase {
    const char *name;
    QByteArray start;
    QByteArray stop;
    QList<QByteArray> reads;   // bytes as they arrive, read by read
    bool pauseAtEnd;           // the stream pauses after the last read
    QStringList frames;
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class FrameSplitterCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FrameSplitterCases, CutsTheStreamIntoFrames)
{
    const SplitCase &c = GetParam();
    FrameSplitter splitter;
    // Delimiters go in as Latin-1 text, so each byte maps to one character, as the
    // Latin1BytesPassThrough case needs for 0xC9.
    splitter.setStartString(QString::fromLatin1(c.start));
    splitter.setStopString(QString::fromLatin1(c.stop));
    QStringList frames;
    QObject::connect(&splitter, &FrameSplitter::packet, [&](const QString &frame) { frames.append(frame); });
    for (const QByteArray &read : c.reads)
        splitter.feed(read);
    if (c.pauseAtEnd)
        splitter.flush();
    EXPECT_EQ(frames, c.frames);
}

const QString STX = QStringLiteral("\x02");
const QString CR = QStringLiteral("\r");

// Among the expectations: a stop with no start yields nothing, and a second start inside a frame
// stays in it. An empty stop ends a frame at the next start or at the pause, an empty start ends
// one at each stop, and with neither a frame is everything up to the pause.
INSTANTIATE_TEST_SUITE_P(
    Streams, FrameSplitterCases,
    ::testing::Values(
        SplitCase{"WholeFramesKeepTheirDelimiters", "\x02", "\r", {"\x02" "E0012500\r\x02" "I0012600\r"}, false,
                  {STX + "E0012500" + CR, STX + "I0012600" + CR}},
        SplitCase{"FrameSplitAcrossReads", "\x02", "\r", {"\x02" "E00", "125", "00\r\x02" "E0", "012500\r"}, false,
                  {STX + "E0012500" + CR, STX + "E0012500" + CR}},
        SplitCase{"GarbageBetweenFramesIsDropped", "\x02", "\r",
                  {"noise\r\x02" "E0001000\r@#!\xff\r", "\x02" "E0002000\r"}, false,
                  {STX + "E0001000" + CR, STX + "E0002000" + CR}},
        SplitCase{"IncompleteFrameAtTheEndIsHeldBack", "\x02", "\r", {"\x02" "E0001000\r\x02" "E00"}, true,
                  {STX + "E0001000" + CR}},
        SplitCase{"StopWithoutStartIsNotAFrame", "\x02", "\r", {"E0001000\r"}, true, {}},
        SplitCase{"SecondStartBeforeStopStaysInTheFrame", "\x02", "\r", {"\x02" "E00\x02" "E0001000\r"}, false,
                  {STX + "E00" + STX + "E0001000" + CR}},
        SplitCase{"MultiCharacterStartSplitAcrossReads", "<<", ">>", {"xx<", "<123>", ">"}, false, {"<<123>>"}},
        SplitCase{"NoStartDelimiterFramesEndAtEachStop", "", "\r\n", {"  12.500 kg\r\n 12.6", "00 kg\r\n"}, false,
                  {"  12.500 kg\r\n", " 12.600 kg\r\n"}},
        SplitCase{"NoStopDelimiterFramesRunToTheNextStart", "\x02", "",
                  {"junk\x02" "E0001000\x02" "E00", "02000"}, true, {STX + "E0001000", STX + "E0002000"}},
        SplitCase{"NoStopDelimiterWaitsForThePause", "\x02", "", {"\x02" "E00", "01000"}, false, {}},
        SplitCase{"NoDelimitersABurstIsAFrame", "", "", {"789012", "3456"}, true, {"7890123456"}},
        SplitCase{"Latin1BytesPassThrough", "\x02", "\x03", {"\x02\xc9\x03"}, false,
                  {STX + QString(QChar(0xc9)) + QStringLiteral("\x03")}}),
    [](const ::testing::TestParamInfo<SplitCase> &p) { return std::string(p.param.name); });

TEST(FrameSplitter, DropsAFrameThatNeverEnds)
{
    FrameSplitter splitter;
    // Codes are character values: 2 is STX and 13 is CR, as the next test confirms for 13.
    splitter.setStartCode(2);
    splitter.setStopCode(13);
    // With a limit of 64, the 201 bytes after the start exceed it, so that frame is discarded and
    // the later "\r" is not taken as its end; only the next complete frame comes out.
    splitter.setMaxFrameLength(64);
    QStringList frames;
    QObject::connect(&splitter, &FrameSplitter::packet, [&](const QString &frame) { frames.append(frame); });
    splitter.feed("\x02" + QByteArray(200, 'x'));
    splitter.feed("\r\x02" "E0001000\r");
    EXPECT_EQ(frames, QStringList{STX + "E0001000" + CR});
}

TEST(FrameSplitter, CodeZeroMeansNoDelimiter)
{
    FrameSplitter splitter;
    splitter.setStartCode(0);
    splitter.setStopCode(13);
    // Code 0 is expected to leave the start string empty rather than hold a NUL character.
    EXPECT_TRUE(splitter.startString().isEmpty());
    EXPECT_EQ(splitter.stopString(), CR);
}

TEST(FrameSplitter, ReadsFramesFromASerialLine)
{
    test::PtyPair line;
    ComPort port(QStringLiteral("ComPortBalanca"));
    port.setPort(line.slavePath());
    FrameSplitter splitter;
    splitter.setStartCode(2);
    splitter.setStopCode(13);
    splitter.setDevice(&port);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    QSignalSpy frames(&splitter, &FrameSplitter::packet);

    QSignalSpy reads(&port, &QSerialPort::readyRead);
    ASSERT_TRUE(line.write("garbage\x02" "E00"));
    // Waiting for readyRead makes sure the half frame arrives as a read of its own before the rest
    // is written.
    ASSERT_TRUE(reads.wait(3000)); // the first half is read on its own
    EXPECT_TRUE(frames.isEmpty());
    ASSERT_TRUE(line.write("12500\r"));
    ASSERT_TRUE(frames.wait(3000));
    EXPECT_EQ(frames.first().first().toString(), STX + "E0012500" + CR);

    // Detached, the splitter no longer reads the line.
    splitter.setDevice(nullptr);
    ASSERT_TRUE(line.write("\x02" "E0099999\r"));
    // Unread bytes piling up in the port show the frame reached it, so the unchanged frame count
    // means the splitter did not see it.
    EXPECT_TRUE(test::waitUntil([&] { return port.bytesAvailable() > 0; }, 3000));
    EXPECT_EQ(frames.size(), 1);
}

TEST(FrameSplitter, APauseEndsAFrameWithoutStopDelimiter)
{
    test::PtyPair line;
    ComPort port;
    port.setPort(line.slavePath());
    FrameSplitter splitter;
    splitter.setStartString(QStringLiteral("#"));
    // No stop string: a 30 ms gap after the burst is what closes the frame.
    splitter.setIdleTimeout(30);
    splitter.setDevice(&port);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    QSignalSpy frames(&splitter, &FrameSplitter::packet);
    ASSERT_TRUE(line.write("#7891234567890"));
    ASSERT_TRUE(frames.wait(3000));
    EXPECT_EQ(frames.first().first().toString(), QStringLiteral("#7891234567890"));
}

} // namespace
