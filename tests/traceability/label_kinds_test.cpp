// Recognition of label kinds and their fixed layouts, and the code inside a reader packet.
#include "traceability/label_kinds.h"

#include <gtest/gtest.h>

using namespace mervo;

namespace {

// One row of the recognition table. Rows use aggregate initialisation, so they give only the
// leading members they need, and the defaulted ones then demand the empty or zero value from the
// recognised label.
struct Caso {
    const char *nome;
    QString codigo;
    TipoEtiqueta tipo;
    bool aceita;
    // Left empty, the test expects the input trimmed instead, so only rows whose code is rewritten
    // or has blanks around it set this.
    QString codigoLido = {};   // expected normalised code (when accepted)
    QString idGancheira = {};
    qint64 idPallet = 0;
    // Compared with ID_TABELA_PCP for AgrupadaOrdem and with ID_RECEPCAO_PRODUTO for every other
    // kind.
    qint64 idTabelaOuRecepcao = 0;
    qint64 codigoProduto = 0;
    qint64 idRegistroAbate = 0;
    int banda = 0;
    int tipoPeca = 0;
};

// gtest prints parameters in failure messages through this overload, so a failing row shows only
// its name.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class ReconheceEtiquetaTest : public ::testing::TestWithParam<Caso> {};

// Runs ReconheceEtiqueta on each row and checks the kind first, then either the refusal or every
// parsed field.
TEST_P(ReconheceEtiquetaTest, KindAndFields)
{
    const Caso &c = GetParam();
    const EtiquetaReconhecida e = ReconheceEtiqueta(c.codigo);
    EXPECT_EQ(e.tipo, c.tipo);
    // On a mismatch the streamed rejection text shows why the label was refused.
    EXPECT_EQ(e.aceita(), c.aceita) << e.rejeicao.toStdString();
    if (!c.aceita) {
        // Empty input only pins the kind; any other refused label must carry this exact message.
        if (c.tipo != TipoEtiqueta::Vazia) {
            EXPECT_EQ(e.rejeicao, QStringLiteral("Etiqueta Inválida!"));
        }
        return;
    }
    // For "TraceBlanksAround" the blanks and the CR LF go, giving "R000000012345611"; for "Box"
    // the row sets nothing and the input is already trimmed.
    EXPECT_EQ(e.codigo, c.codigoLido.isEmpty() ? c.codigo.trimmed() : c.codigoLido);
    EXPECT_EQ(e.ID_GANCHEIRA, c.idGancheira);
    EXPECT_EQ(e.ID_PALLET, c.idPallet);
    // Group kinds put their first number in a different field by kind, so one expected value
    // covers both: ID_TABELA_PCP for AgrupadaOrdem and ID_RECEPCAO_PRODUTO for every other
    // accepted kind, where it stays 0 unless the row is AgrupadaRecepcao.
    EXPECT_EQ(e.tipo == TipoEtiqueta::AgrupadaOrdem ? e.ID_TABELA_PCP : e.ID_RECEPCAO_PRODUTO, c.idTabelaOuRecepcao);
    EXPECT_EQ(e.CODIGO_PRODUTO, c.codigoProduto);
    EXPECT_EQ(e.ID_REGISTRO_ABATE, c.idRegistroAbate);
    EXPECT_EQ(e.BANDA, c.banda);
    EXPECT_EQ(e.TIPO_PECA, c.tipoPeca);
}

// Worked layouts: "OP00000100100000003" is "OP", nine digits 000001001 (1001) and eight digits
// 00000003 (3); "R000000012345611" is "R", thirteen digits (123456), side 1 and piece 1, and an A
// or B side is rewritten as 1 or 2 in the code read.
const Caso kCasos[] = {
    {"Empty", QString(), TipoEtiqueta::Vazia, false},
    {"OnlyBlanks", QStringLiteral("  \t "), TipoEtiqueta::Vazia, false},
    // Hook: 2 to 16 characters; the identifier is characters 2 to 16, trimmed.
    {"HookAlone", QStringLiteral("G"), TipoEtiqueta::Gancheira, false},
    {"HookShortest", QStringLiteral("G7"), TipoEtiqueta::Gancheira, true, {}, QStringLiteral("7")},
    {"HookOf16", QStringLiteral("G123456789012345"), TipoEtiqueta::Gancheira, true, {}, QStringLiteral("123456789012345")},
    {"HookBlanksInside", QStringLiteral("G  42"), TipoEtiqueta::Gancheira, true, {}, QStringLiteral("42")},
    {"HookOf17Refused", QStringLiteral("G1234567890123456"), TipoEtiqueta::Gancheira, false},
    // Pallet: a whole number after the "P".
    {"Pallet", QStringLiteral("P123"), TipoEtiqueta::Pallet, true, {}, {}, 123},
    {"PalletLetters", QStringLiteral("PX"), TipoEtiqueta::Pallet, false},
    {"PalletLetterAtEnd", QStringLiteral("P12A"), TipoEtiqueta::Pallet, false},
    {"PalletAlone", QStringLiteral("P"), TipoEtiqueta::Pallet, false},
    {"PalletSign", QStringLiteral("P-12"), TipoEtiqueta::Pallet, false},
    {"PalletTooLong", QStringLiteral("P1234567890123456789"), TipoEtiqueta::Pallet, false},
    {"PalletPA", QStringLiteral("PA"), TipoEtiqueta::Pallet, false},
    // Grouped labels: exactly 19 characters, digits in both fields.
    {"GroupedOrder", QStringLiteral("OP00000100100000003"), TipoEtiqueta::AgrupadaOrdem, true, {}, {}, 0, 1001, 3},
    {"GroupedOrderOf18", QStringLiteral("OP0000010010000003"), TipoEtiqueta::AgrupadaOrdem, false},
    {"GroupedOrderOf20", QStringLiteral("OP000001001000000031"), TipoEtiqueta::AgrupadaOrdem, false},
    {"GroupedOrderLetter", QStringLiteral("OP0000010010000000X"), TipoEtiqueta::AgrupadaOrdem, false},
    {"GroupedReception", QStringLiteral("RP00000050100000005"), TipoEtiqueta::AgrupadaRecepcao, true, {}, {}, 0, 501, 5},
    {"GroupedReceptionOf18", QStringLiteral("RP0000005010000005"), TipoEtiqueta::AgrupadaRecepcao, false},
    // Traceability: 16 characters, side 1/2/A/B, piece 1 to 3; side 0 is a box label.
    {"TraceSide1", QStringLiteral("R000000012345611"), TipoEtiqueta::Rastreabilidade, true, {}, {}, 0, 0, 0, 123456, 1, 1},
    {"TraceSide2", QStringLiteral("R000000012345623"), TipoEtiqueta::Rastreabilidade, true, {}, {}, 0, 0, 0, 123456, 2, 3},
    {"TraceSideA", QStringLiteral("R0000000123456A2"), TipoEtiqueta::Rastreabilidade, true,
     QStringLiteral("R000000012345612"), {}, 0, 0, 0, 123456, 1, 2},
    {"TraceSideB", QStringLiteral("R9999999999999B1"), TipoEtiqueta::Rastreabilidade, true,
     QStringLiteral("R999999999999921"), {}, 0, 0, 0, 9999999999999, 2, 1},
    {"TraceSide0IsBox", QStringLiteral("R000000012345601"), TipoEtiqueta::Caixa, true},
    {"TraceSideC", QStringLiteral("R0000000123456C1"), TipoEtiqueta::Rastreabilidade, false},
    {"TracePiece4", QStringLiteral("R000000012345614"), TipoEtiqueta::Rastreabilidade, false},
    {"TraceOf15", QStringLiteral("R00000001234561"), TipoEtiqueta::Rastreabilidade, false},
    {"TraceOf17", QStringLiteral("R0000000123456111"), TipoEtiqueta::Rastreabilidade, false},
    // A letter among the slaughter digits would otherwise become a side after the A/B swap.
    {"TraceLetterInRecord", QStringLiteral("R0000000A23456B1"), TipoEtiqueta::Rastreabilidade, false},
    {"TraceBlanksAround", QStringLiteral("  R000000012345611\r\n"), TipoEtiqueta::Rastreabilidade, true,
     QStringLiteral("R000000012345611"), {}, 0, 0, 0, 123456, 1, 1},
    // Anything else is a box label.
    {"Box", QStringLiteral("99100001234017"), TipoEtiqueta::Caixa, true},
    {"BoxBlanksAround", QStringLiteral(" 99100001234017 "), TipoEtiqueta::Caixa, true, QStringLiteral("99100001234017")},
    {"BoxStartingWithA", QStringLiteral("A000000000000123"), TipoEtiqueta::Caixa, true},
    {"LowerCaseIsBox", QStringLiteral("g123"), TipoEtiqueta::Caixa, true},
};

// The name generator turns each row's nome into the test name, so every nome must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ReconheceEtiquetaTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &caso) { return std::string(caso.param.nome); });

// The readers' start string is taken off the front and the terminator off the end, then blanks are
// trimmed; an empty start string is simply not looked for.
TEST(CodigoDoPacote, StripsTheReadersStringsAndBlanks)
{
    const QString stx = QStringLiteral("\x02");
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(codigoDoPacote(QStringLiteral("\x02" "99100001234017\r\n"), stx, crlf), QStringLiteral("99100001234017"));
    EXPECT_EQ(codigoDoPacote(QStringLiteral(" P1001 \r\n"), QString(), crlf), QStringLiteral("P1001"));
    // Missing delimiters leave the text alone apart from the trimming.
    EXPECT_EQ(codigoDoPacote(QStringLiteral("G42"), stx, crlf), QStringLiteral("G42"));
    // A packet that is only delimiters yields an empty code.
    EXPECT_EQ(codigoDoPacote(QStringLiteral("\x02\r\n"), stx, crlf), QString());
}

} // namespace
