/*
 * Checks the frames the scale simulator builds. Each table case takes a protocol's default layout,
 * lets an optional function change it, and compares the bytes `buildFrame` makes for one reading.
 * Protocol names must survive the trip through `protocolName` and `protocolFromName`. Generic
 * frames are also fed back through the station's own `TBalanca` parser, so the simulator and the
 * parser have to agree on the frame's positions.
 */
#include "peripherals/balanca.h"
#include "tools/scale_simulator/scale_frames.h"

#include <gtest/gtest.h>

using namespace mervo::sim;

namespace {

// `adjust` is a plain function pointer so that capture-free lambdas in the table convert to it,
// and `asIs` stands for "keep the default layout".
struct FrameCase {
    const char *name;
    FrameProtocol protocol;
    void (*adjust)(FrameLayout &);
    Reading reading;
    QByteArray frame;
};

// gtest calls this overload, so a failing case prints its name instead of dumping the struct's raw
// bytes.
void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }

void asIs(FrameLayout &) {}

class ScaleFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ScaleFrames, FrameBytes)
{
    // The layout is a fresh copy for each case, so one case's `adjust` never leaks into another.
    FrameLayout layout = defaultLayout(GetParam().protocol);
    GetParam().adjust(layout);
    EXPECT_EQ(buildFrame(GetParam().protocol, layout, GetParam().reading), GetParam().frame);
}

// With the default generic layout, 12.5 at three decimals becomes the seven digits 0012500.
// 12.5004 rounds to the same digits. -1.25 keeps its sign inside the seven places as -001250.
// 12345.678 would need eight digits, so the frame shows 9999999. The last lambda names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Protocols, ScaleFrames,
    ::testing::Values(
        FrameCase{"GenericStable", FrameProtocol::Generic, asIs, {12.5, true}, "\x02" "E0012500\r"},
        FrameCase{"GenericUnstable", FrameProtocol::Generic, asIs, {12.5004, false}, "\x02" "I0012500\r"},
        FrameCase{"GenericNegative", FrameProtocol::Generic, asIs, {-1.25, false}, "\x02" "I-001250\r"},
        FrameCase{"GenericTooHeavyShowsNines", FrameProtocol::Generic, asIs, {12345.678, true}, "\x02" "E9999999\r"},
        FrameCase{"GenericWithoutDelimitersOrStability", FrameProtocol::Generic,
                  [](FrameLayout &l) { l.startCode = 0; l.stopCode = 0; l.stabilityPosition = 0; l.weightPosition = 1;
                                       // With the start, stop and stability bytes all set to 0,
                                       // only the weight is left: 3.1 at two decimals in six
                                       // places gives 000310.
                                       l.weightLength = 6; l.decimals = 2; },
                  {3.1, true}, "000310"},
        FrameCase{"GenericStabilityAfterTheWeight", FrameProtocol::Generic,
                  [](FrameLayout &l) { l.weightPosition = 2; l.stabilityPosition = 10; l.stableChar = 'S'; },
                  {0.75, true}, "\x02" "0000750 S\r"},
        FrameCase{"ToledoStable", FrameProtocol::Toledo, asIs, {12.5, true}, "\x02" ",0 001250000000\r"},
        FrameCase{"ToledoInMotion", FrameProtocol::Toledo, asIs, {0.8, false}, "\x02" ",8 000080000000\r"},
        FrameCase{"ToledoNegativeSetsTheSignBit", FrameProtocol::Toledo, asIs, {-2, true}, "\x02" ",2 000200000000\r"},
        FrameCase{"LiderStable", FrameProtocol::Lider, asIs, {12.5, true}, "\x02" "001250E\x03"},
        FrameCase{"LiderUnstable", FrameProtocol::Lider, asIs, {7, false}, "\x02" "000700I\x03"},
        FrameCase{"DigitronStable", FrameProtocol::Digitron, asIs, {7.35, true}, "\x02" "E000735\r"},
        FrameCase{"DigitronWithoutStart", FrameProtocol::Digitron,
                  [](FrameLayout &l) { l.startCode = 0; l.stabilityPosition = 1; l.weightPosition = 2; },
                  {7.35, false}, "I000735\r"}),
    [](const ::testing::TestParamInfo<FrameCase> &p) { return std::string(p.param.name); });

TEST(ScaleFrames, ProtocolNames)
{
    // Names are looked up in upper case, so the lookup must not depend on case. An unknown name
    // such as "prix" gives an empty optional, not a default protocol.
    for (FrameProtocol protocol : {FrameProtocol::Generic, FrameProtocol::Toledo, FrameProtocol::Lider, FrameProtocol::Digitron})
        EXPECT_EQ(protocolFromName(protocolName(protocol).toUpper()), protocol);
    EXPECT_FALSE(protocolFromName(QStringLiteral("prix")).has_value());
}

// The generic frame, read by the station's own parser with positions that count the start.
TEST(ScaleFrames, GenericFramesReadBackThroughTheParser)
{
    // These settings match the generic default layout: the stability character is at 2 and the
    // seven weight digits start at 3.
    mervo::TBalanca parser;
    parser.FPosicaoCaracterEstabilizacao = 2;
    parser.FCaracterPesoEstavel = QStringLiteral("E");
    parser.FPosicaoInicioPeso = 3;
    parser.FTamanhoPeso = 7;
    parser.FCasasDecimaisPeso = 3;
    parser.FUtilizaEstabilizacaoBalanca = 1;
    const FrameLayout layout = defaultLayout(FrameProtocol::Generic);
    // For example, {0.348, false} is built as STX, I, 0000348, CR, and must read back as exactly
    // 0.348 and unstable.
    for (const Reading reading : {Reading{12.5, true}, Reading{0.348, false}, Reading{0, true}, Reading{250.125, true}}) {
        // `constData` is NUL-terminated, which lets the frame be passed as a C string.
        parser.processarString(buildFrame(FrameProtocol::Generic, layout, reading).constData());
        EXPECT_DOUBLE_EQ(parser.FPeso, reading.weight);
        EXPECT_EQ(parser.FPesoEstavel, reading.stable);
    }
}

} // namespace
