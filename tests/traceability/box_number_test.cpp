// The box-number builder: the company's picture, the three-digit suffix, and the sequence.
#include "core/errors.h"
#include "tests/support/test_database.h"
#include "traceability/barcode_parameters.h"
#include "traceability/box_number.h"

#include <gtest/gtest.h>

using namespace mervo;

namespace {

// One row of the picture table: instance name, sequence value, picture, whether the three-digit
// suffix is appended, the suffix and the exact text expected back.
struct CasoMontagem {
    const char *nome;
    qint64 sequencial;
    QString formato;
    bool imprimeEmpresa;
    int sufixo;
    QString esperado;
};

void PrintTo(const CasoMontagem &c, std::ostream *os) { *os << c.nome; }

class MontaNumeroCaixaTest : public ::testing::TestWithParam<CasoMontagem> {};

TEST_P(MontaNumeroCaixaTest, Builds)
{
    const CasoMontagem &c = GetParam();
    // The builder gets all four inputs as arguments, so these rows need no database.
    EXPECT_EQ(MontaNumeroCaixa(c.sequencial, c.formato, c.imprimeEmpresa, c.sufixo), c.esperado);
}

// Worked: "ShorterPicture" writes 1234 into six zero places, 001234, then appends 5 padded to
// three digits, 005. An empty picture falls back to eight zero places, so
// "EmptyPictureWithFactoryCode" gives 00001234 plus 017. A wider value is never cut, only the
// section before ';' is used, and a picture without placeholders gets the number after its text.
const CasoMontagem kMontagem[] = {
    {"EmptyPictureWithFactoryCode", 1234, QString(), true, 17, QStringLiteral("00001234017")},
    {"NoSuffixEightDigits", 1234, QStringLiteral("00000000"), false, 17, QStringLiteral("00001234")},
    {"ShorterPicture", 1234, QStringLiteral("000000"), true, 5, QStringLiteral("001234005")},
    {"MoreDigitsThanPlaces", 123456789, QStringLiteral("00000000"), false, 0, QStringLiteral("123456789")},
    {"LiteralBetweenPlaces", 1234, QStringLiteral("0000-0000"), false, 0, QStringLiteral("0000-1234")},
    {"QuotedLiteral", 1234, QStringLiteral("\"CX\"000000"), true, 0, QStringLiteral("CX001234000")},
    {"OptionalDigits", 1234, QStringLiteral("######"), false, 0, QStringLiteral("1234")},
    {"ZeroAfterOptional", 7, QStringLiteral("##0000"), false, 0, QStringLiteral("0007")},
    {"Thousands", 1234567, QStringLiteral("#,##0"), false, 0, QStringLiteral("1,234,567")},
    {"Decimals", 5, QStringLiteral("000.00"), false, 0, QStringLiteral("005.00")},
    {"SecondSectionIgnored", 42, QStringLiteral("0000;(0000)"), false, 0, QStringLiteral("0042")},
    {"NoPlaceholderStillNumbers", 1234, QStringLiteral("CX"), false, 0, QStringLiteral("CX1234")},
    {"LargestSuffix", 1, QString(), true, 999, QStringLiteral("00000001999")},
};

// Instances are named after nome, so names must stay unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Pictures, MontaNumeroCaixaTest, ::testing::ValuesIn(kMontagem),
                         [](const ::testing::TestParamInfo<CasoMontagem> &caso) { return std::string(caso.param.nome); });

TEST(MontaNumeroCaixa, SuffixThatDoesNotFitThreeDigitsIsRefused)
{
    // A four-digit suffix would be read back cut to three digits: another box.
    EXPECT_THROW(MontaNumeroCaixa(1234, QString(), true, 1000), OperatorError);
    EXPECT_THROW(MontaNumeroCaixa(1234, QString(), true, -1), OperatorError);
    // When the suffix is not printed its range is not checked, so 1000 passes and only eight
    // digits come back.
    EXPECT_EQ(MontaNumeroCaixa(1234, QString(), false, 1000), QStringLiteral("00001234"));
}

class GeraNumeroCaixaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One database for the suite and no per-test transaction. Company 1 appends the suffix
        // with no picture, company 2 has a quoted-literal picture without suffix, company 3 has no
        // numbering row.
        db_ = new test::TestDatabase(QStringLiteral("box_number"));
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B'), (3, 'C');"
            "INSERT INTO mervo_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa) "
            "VALUES (1, 1, NULL), (2, 0, '\"CX\"000000')"));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    static test::TestDatabase *db_;
};

test::TestDatabase *GeraNumeroCaixaTest::db_ = nullptr;

TEST_F(GeraNumeroCaixaTest, DrawsTheSequenceAndFollowsTheCompanysNumbering)
{
    // After setval to 1233 the next draw is 1234; the three calls draw 1234, 1235 and 1236, so one
    // sequence serves every company.
    db_->exec(QStringLiteral("SELECT setval('mervo_pcp.sq_numero_caixa', 1233)"));
    EXPECT_EQ(GeraNumeroCaixa(1, 17), QStringLiteral("00001234017"));
    EXPECT_EQ(GeraNumeroCaixa(2, 17), QStringLiteral("CX001235"));
    // A company without a numbering row: eight digits, no suffix.
    EXPECT_EQ(GeraNumeroCaixa(3, 17), QStringLiteral("00001236"));
}

TEST_F(GeraNumeroCaixaTest, NumberingChangesCountAtTheNextNumber)
{
    db_->exec(QStringLiteral("SELECT setval('mervo_pcp.sq_numero_caixa', 99)"));
    EXPECT_EQ(GeraNumeroCaixa(2, 5), QStringLiteral("CX000100"));
    // The changed flag takes effect on the very next call.
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_numero_etiqueta SET imprime_empresa = 1 WHERE codigo_empresa = 2"));
    EXPECT_EQ(GeraNumeroCaixa(2, 5), QStringLiteral("CX000101005"));
    // Restores company 2's flag, since nothing rolls this suite back and later tests read the same
    // row.
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_numero_etiqueta SET imprime_empresa = 0 WHERE codigo_empresa = 2"));
}

} // namespace
