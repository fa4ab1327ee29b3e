// The generic scale routine: the fixed-position weight, the three ways a reading becomes stable,
// and the last good reading standing in for any frame that cannot be read.
#include "peripherals/balanca.h"
#include "peripherals/peripheral_parameters.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using mervo::TBalanca;

namespace {

// Settings in the order the cases list them positionally: stability-character position, that
// character, weight start, weight length, implied decimals, stabilisation mode, repeat count, prt1
// flag.
struct Ajustes {
    qint16 posicaoEstab = 0;
    const char *caracterEstab = "";
    qint16 posicaoPeso = 1;
    qint16 tamanhoPeso = 6;
    qint16 decimais = 0;
    // Mode 0 judges stability by repeated equal weights and 1 by the character; the cases expect 2
    // never to give stability.
    qint16 utilizaEstab = 0;
    // Equal readings after the first needed for stability in mode 0; with 0 the cases expect no
    // stability from repeats.
    qint16 verificacoes = 0;
    bool prt1 = false;
};

// Expected state after one frame; when processada is false the weight and verdict are the ones
// left by the previous frame.
struct Leitura {
    std::string quadro;
    double peso;
    bool estavel;
    bool processada;
};

// Each case starts from fresh scales and feeds its frames in order, so repeat counts and the
// carried reading pass from frame to frame.
struct Caso {
    const char *nome;
    Ajustes ajustes;
    std::vector<Leitura> leituras;
};

// Writes the public fields directly, without configura, so a case sets exactly these eight
// settings.
void ajusta(TBalanca &balanca, const Ajustes &a)
{
    balanca.FPosicaoCaracterEstabilizacao = a.posicaoEstab;
    balanca.FCaracterPesoEstavel = QString::fromLatin1(a.caracterEstab);
    balanca.FPosicaoInicioPeso = a.posicaoPeso;
    balanca.FTamanhoPeso = a.tamanhoPeso;
    balanca.FCasasDecimaisPeso = a.decimais;
    balanca.FUtilizaEstabilizacaoBalanca = a.utilizaEstab;
    balanca.FQuantidadeVerificacoesPeso = a.verificacoes;
    balanca.FUtilizaProtocoloPrt1 = a.prt1;
}

// 400 nines for a 400-character field: about 10^400, far past the largest double near 1.8e308, so
// the case expects an unreadable frame, not infinity.
const std::string veryLong(400, '9');

// Stability by repeats (N = 1) unless a case says otherwise, so "estavel" also shows whether a
// frame counted as a repeat.
constexpr Ajustes porRepeticao{0, "", 1, 6, 0, 0, 1, false};

// Worked traces: in "1.234.5" with two decimals the first dot is dropped and the second kept, so
// 1234.5 / 100 = 12.345, while "1,234.5" has one dot, dropped with the comma, so 12345 / 100 =
// 123.45. With a repeat count of 2, frames 10, 10, unreadable, 10 become stable only at the
// fourth, because the bad frame neither counts nor resets. In the line-end case position 3 counts
// \r\n, but the weight from position 2 is read in "S001234" as 12.34.
const Caso casos[] = {
    {"BlanksBeforeDigitsWithOneDecimal", {0, "", 1, 6, 1, 0, 1, false},
     {{"  1234", 123.4, false, true}, {"  1234", 123.4, true, true}}},
    {"ImpliedDecimalsDivideTheDigits", {0, "", 1, 6, 2, 0, 1, false}, {{"001234", 12.34, false, true}}},
    {"FirstDotIsDroppedSecondIsTheDecimalPoint", {0, "", 1, 7, 2, 0, 1, false},
     {{"0012.34", 12.34, false, true}, {"1.234.5", 12.345, false, true}, {"1,234.5", 123.45, false, true}}},
    {"BlanksAroundTheNumberAfterDroppedMarks", porRepeticao,
     {{" ,1234", 1234, false, true}, {"12 ,  ", 12, false, true}, {"  .12 ", 12, true, true}}},
    {"SignBeforeDigitsRepeatsPreviousReading", porRepeticao,
     {{"001000", 1000, false, true}, {"001000", 1000, true, true}, {" -1234", 1000, true, false},
      {"-01234", 1000, true, false}, {"+01234", 1000, true, false}}},
    {"LetterAmongDigitsRepeatsPreviousReading", porRepeticao,
     {{"001000", 1000, false, true}, {"0012A4", 1000, false, false}, {"12e3  ", 1000, false, false}}},
    {"OtherMalformedFieldsRepeatPreviousReading", porRepeticao,
     {{"000500", 500, false, true},
      {"12 345", 500, false, false},  // blank splits the number
      {"1.2.3.", 500, false, false},  // three dots
      {"1,2,34", 500, false, false},  // two commas
      {"      ", 500, false, false},  // no digit
      {"  .   ", 500, false, false},
      {"12\t345", 500, false, false}, // tab is not a blank
      {"123", 500, false, false},     // field cut short by the end of the frame
      {"", 500, false, false}}},
    {"UnreadableFrameDoesNotCountAsRepeat", {0, "", 1, 6, 0, 0, 2, false},
     {{"000010", 10, false, true}, {"000010", 10, false, true}, {"00x010", 10, false, false},
      {"000010", 10, true, true}}},
    {"ThreeRepeatsMakeTheWeightStable", {0, "", 1, 6, 1, 0, 3, false},
     {{"000100", 10.0, false, true}, {"000100", 10.0, false, true}, {"000100", 10.0, false, true},
      {"000100", 10.0, true, true}, {"000100", 10.0, true, true}, {"000101", 10.1, false, true},
      {"000101", 10.1, false, true}}},
    {"NoRepeatCountAndNoCharacterNeverStable", {0, "", 1, 6, 1, 0, 0, false},
     {{"000100", 10.0, false, true}, {"000100", 10.0, false, true}, {"000100", 10.0, false, true}}},
    {"OnDemandProtocolStableAtOnce", {0, "", 1, 6, 1, 0, 0, true},
     {{"000100", 10.0, true, true}, {"000250", 25.0, true, true}}},
    {"OnDemandProtocolOverridesMissingCharacter", {1, "S", 2, 6, 1, 1, 0, true},
     {{"M000100", 10.0, true, true}}},
    {"StabilityCharacterAtPositionOneStableAtOnce", {1, "S", 2, 6, 1, 1, 5, false},
     {{"S000100", 10.0, true, true}, {"M000100", 10.0, false, true}, {"S000120", 12.0, true, true}}},
    {"MissingStabilityCharacterNeverStableEvenWhenRepeated", {1, "S", 2, 6, 1, 1, 1, false},
     {{"M000100", 10.0, false, true}, {"M000100", 10.0, false, true}, {"M000100", 10.0, false, true}}},
    {"StabilityCharacterBeyondTheFrameIsMissing", {20, "S", 1, 6, 0, 1, 1, false},
     {{"000100", 100, false, true}}},
    {"UnknownStabilisationSettingNeverStable", {1, "S", 2, 6, 0, 2, 1, false},
     {{"S000100", 100, false, true}, {"S000100", 100, false, true}}},
    {"UnreadableFrameKeepsPreviousVerdictNotItsOwnCharacter", {1, "S", 2, 6, 0, 1, 0, false},
     {{"M000100", 100, false, true}, {"S00x100", 100, false, false}, {"S000100", 100, true, true},
      {"M-00100", 100, true, false}}},
    {"LineEndsCountForStabilityPositionButNotForWeight", {3, "S", 2, 6, 2, 1, 0, false},
     {{"\r\nS001234", 12.34, true, true},      // S is the 3rd character as received
      {"S00\r\n1234", 12.34, false, true},     // weight still found, S now at position 1
      {"\r\nM00\n1234\r\n", 12.34, false, true}}},
    {"HugeFieldIsUnreadableNotInfinite", {0, "", 1, 400, 0, 0, 1, false},
     {{"000...", 0, false, false}, {veryLong, 0, false, false}}},
    {"LongFieldWithManyDecimalsStillReads", {0, "", 1, 25, 20, 0, 1, false},
     {{"0000123456789012345678901", 1.2345678901234567, false, true}}},
    {"NegativeDecimalsMultiply", {0, "", 1, 3, -2, 0, 1, false}, {{"012", 1200, false, true}}},
    {"PositionBelowOneReadsFromTheStart", {0, "", 0, 4, 0, 0, 1, false}, {{"0042xx", 42, false, true}}},
    {"ZeroLengthFieldIsUnreadable", {0, "", 1, 0, 0, 0, 1, false}, {{"000100", 0, false, false}}},
};

// Lets gtest print a parameter as its case name instead of dumping the struct's bytes.
void PrintTo(const Caso &caso, std::ostream *os) { *os << caso.nome; }

class ProcessaQuadro : public ::testing::TestWithParam<Caso> {};

// Runs every frame through both input overloads and requires the byte path to match the text path
// exactly, not just within rounding.
TEST_P(ProcessaQuadro, GivesTheWeightAndVerdictOfEachFrame)
{
    const Caso &caso = GetParam();
    TBalanca texto;   // frames handed over as text
    TBalanca bytes;   // the same frames as the bytes a port delivers
    ajusta(texto, caso.ajustes);
    ajusta(bytes, caso.ajustes);
    int n = 0;
    for (const Leitura &leitura : caso.leituras) {
        SCOPED_TRACE("frame " + std::to_string(++n) + " \"" + leitura.quadro + "\"");
        // Size passed explicitly so the empty frame and every byte are kept; Latin-1 maps each
        // byte to one character, so positions count the same as on the byte path.
        texto.processarString(QString::fromLatin1(leitura.quadro.data(), qsizetype(leitura.quadro.size())));
        bytes.processarString(QByteArrayView(leitura.quadro.data(), qsizetype(leitura.quadro.size())));
        EXPECT_DOUBLE_EQ(texto.FPeso, leitura.peso);
        EXPECT_EQ(texto.FPesoEstavel, leitura.estavel);
        EXPECT_EQ(texto.FStringProcessada, leitura.processada);
        // The huge-field case depends on this: an overflowing field must not leave an infinite
        // weight.
        EXPECT_TRUE(std::isfinite(texto.FPeso));
        EXPECT_EQ(bytes.FPeso, texto.FPeso);
        EXPECT_EQ(bytes.FPesoEstavel, texto.FPesoEstavel);
        EXPECT_EQ(bytes.FStringProcessada, texto.FStringProcessada);
    }
}

// Test names come from nome, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Balanca, ProcessaQuadro, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso> &p) { return std::string(p.param.nome); });

TEST(Balanca, WeightIsTheCorrectlyRoundedDecimal)
{
    // A weight read as 12.34 must compare equal to the number 12.34 typed or stored elsewhere.
    TBalanca balanca;
    // An 8-character field from position 1 with 3 implied decimals: "99999999" becomes 99999999 /
    // 1000 = 99999.999, and "0001.234" drops its single dot to give 1234 / 1000.
    ajusta(balanca, {0, "", 1, 8, 3, 0, 1, false});
    const std::pair<const char *, const char *> pares[] = {
        {"00012340", "12.340"}, {"  12.340", "12.340"}, {"0001.234", "1.234"},
        {"99999999", "99999.999"}, {"00000001", "0.001"}, {"00001003", "1.003"}};
    for (const auto &[quadro, decimal] : pares) {
        balanca.processarString(quadro);
        // Exact ==, so the weight must be the very double that parsing the decimal text gives.
        EXPECT_EQ(balanca.FPeso, QString::fromLatin1(decimal).toDouble()) << quadro;
    }
}

TEST(Balanca, ReconfiguringKeepsTheCarriedReading)
{
    // Settings go through configura here, so the test also checks how parameter fields map onto
    // the scale's fields.
    mervo::TParametrizacaoPeriferico parametros;
    parametros.PosicoesInicioEstab = 1;
    parametros.CaracterEstab = QStringLiteral("S");
    parametros.PosicoesInicioPeso = 2;
    parametros.TamanhoString = 6;
    parametros.NumeroDecimais = 3;
    parametros.UtilizaEstabilizacaoBalanca = 0;
    // Mode 0 with two repeats: stability needs three equal readings.
    parametros.QuantidadeVerificacaoPeso = 2;

    TBalanca balanca;
    balanca.configura(parametros);
    balanca.processarString("S012500");
    balanca.processarString("S012500");
    // Two equal frames are only one repeat, so the weight is read but not yet stable.
    EXPECT_DOUBLE_EQ(balanca.FPeso, 12.5);
    EXPECT_FALSE(balanca.FPesoEstavel);

    // Another scale of the terminal: new settings, same parser; the repeat count carries on.
    parametros.PosicoesInicioPeso = 3;
    // Weight now from position 3 for 5 characters: "SX12500" gives 12500 / 1000 = 12.5, equal to
    // the carried reading.
    parametros.TamanhoString = 5;
    parametros.protocoloBalancaPrix = 0;
    balanca.configura(parametros);
    EXPECT_EQ(balanca.FPosicaoInicioPeso, 3);
    EXPECT_EQ(balanca.FCaracterPesoEstavel, QStringLiteral("S"));
    balanca.processarString("SX12500");
    EXPECT_DOUBLE_EQ(balanca.FPeso, 12.5);
    EXPECT_TRUE(balanca.FPesoEstavel); // third equal reading, second repeat

    // Setting protocoloBalancaPrix to 1 is expected to turn the prt1 flag on.
    parametros.protocoloBalancaPrix = 1;
    balanca.configura(parametros);
    EXPECT_TRUE(balanca.FUtilizaProtocoloPrt1);
}

} // namespace
