// Box number extraction through the barcode parameter sets, its variants, the returns forms'
// normalisation, and the screens' parameter queries.
#include "db/sql_query.h"
#include "tests/support/test_database.h"
#include "traceability/barcode_parameters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// The suite's database holds the companies, numbering rows and barcode sets that the comment below
// describes. The cases show campo_chave as the code length that picks a set: a 14-character code
// uses set 1 and a 13-character code uses set 2.
class BarcodeParametersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("barcode_parameters"));
        // Company 1 prints the factory code, company 2 does not, company 3 has no numbering row.
        // Sets: 14 (box at 4, 8 digits; factory code 3), 13 (box at 3, 8; factory 3 placed at 1,
        // a position that is not used: the factory code follows the box number), 12 (box at
        // 1, 8; no factory item), 20 (box at 15, 8: runs past the end), 11 (box at 1, 11 digits),
        // 15 (box at 6, 8, factory 3: fits only without the factory code).
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B'), (3, 'C');"
            "INSERT INTO mervo_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa) "
            "VALUES (1, 1, '00000000'), (2, 0, '00000000');"
            "INSERT INTO mervo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) "
            "VALUES (1, 14), (2, 13), (3, 12), (4, 20), (5, 11), (6, 15);"
            "INSERT INTO mervo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) "
            "VALUES (1, 'NUMERO_CAIXA', 4, 8), (1, 'CODIGO_FABRICA', 12, 3), (2, 'NUMERO_CAIXA', 3, 8), "
            "(2, 'CODIGO_FABRICA', 1, 3), (3, 'NUMERO_CAIXA', 1, 8), (4, 'NUMERO_CAIXA', 15, 8), "
            "(5, 'NUMERO_CAIXA', 1, 11), (6, 'NUMERO_CAIXA', 6, 8), (6, 'CODIGO_FABRICA', 14, 3)"));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    static test::TestDatabase *db_;
};

test::TestDatabase *BarcodeParametersTest::db_ = nullptr;

// Which function a case goes through: the station's extraction, the reader's extraction without
// the factory code, or the weighing reversal's.
enum class Variante { Padrao, Leitor, Estorno };

struct CasoExtracao {
    const char *nome;
    Variante variante;
    QString codigo;
    int empresa;
    QString numeroCaixa; // expected when accepted
    // Whether the code must be accepted.
    bool aceito;
};

// Makes gtest print a case by its name.
void PrintTo(const CasoExtracao &c, std::ostream *os) { *os << c.nome; }

class ExtraiNumeroCaixaTest : public BarcodeParametersTest, public ::testing::WithParamInterface<CasoExtracao> {};

TEST_P(ExtraiNumeroCaixaTest, Extracts)
{
    const CasoExtracao &c = GetParam();
    // Reversal cases query for the reversal screen; the others query for the station.
    ParametrosCodigoBarras consulta(c.variante == Variante::Estorno ? TelaLeitura::EstornoPesagem : TelaLeitura::Estacao);
    switch (c.variante) {
    case Variante::Padrao: {
        const NumeroCaixaExtraido n = ExtraiNumeroCaixa(consulta, c.codigo, c.empresa);
        ASSERT_EQ(n.aceito(), c.aceito) << n.numeroCaixa.toStdString();
        // An accepted code must give the expected number, and a rejected one the fixed rejection
        // text.
        EXPECT_EQ(c.aceito ? n.numeroCaixa : n.rejeicao, c.aceito ? c.numeroCaixa : QStringLiteral("Código de Barras Inválido!"));
        break;
    }
    case Variante::Leitor: {
        const NumeroCaixaExtraido n = ExtraiNumeroCaixaSemFabrica(consulta, c.codigo);
        // The reader variant is expected to accept every code in the table.
        ASSERT_TRUE(n.aceito());
        EXPECT_EQ(n.numeroCaixa, c.numeroCaixa);
        break;
    }
    case Variante::Estorno: {
        const NumeroCaixaEstorno n = ExtraiNumeroCaixaEstorno(consulta, c.codigo, c.empresa);
        ASSERT_EQ(n.aceito, c.aceito);
        EXPECT_TRUE(n.mensagem.isEmpty()); // a wrong length ends the read without a message
        if (c.aceito) {
            EXPECT_EQ(n.numeroCaixa, c.numeroCaixa);
        }
        break;
    }
    }
}

// Set 1 (key 14) takes the box number from position 4, 8 digits, and the factory code from
// position 12, 3 digits. "99100001234017" gives 00001234 and 017, so company 1, which prints the
// factory code, gets 00001234017, and companies 2 and 3 get 00001234. The 13-character code takes
// 10000123 from position 3, then 401. Set 4 needs 22 characters, so the 20-character code is
// rejected, while the reader keeps the six characters there, 567890. With the factory code, set 6
// needs 16 characters, so the 15-character code fails only for company 1.
const CasoExtracao kExtracao[] = {
    {"WithFactoryCode", Variante::Padrao, QStringLiteral("99100001234017"), 1, QStringLiteral("00001234017"), true},
    {"WithoutFactoryCode", Variante::Padrao, QStringLiteral("99100001234017"), 2, QStringLiteral("00001234"), true},
    {"CompanyWithoutNumberingRow", Variante::Padrao, QStringLiteral("99100001234017"), 3, QStringLiteral("00001234"), true},
    {"ThirteenSelectsItsOwnSet", Variante::Padrao, QStringLiteral("9910000123401"), 1, QStringLiteral("10000123401"), true},
    {"SetWithoutFactoryItem", Variante::Padrao, QStringLiteral("123456789012"), 1, QStringLiteral("12345678"), true},
    {"TooShortForTheSet", Variante::Padrao, QStringLiteral("12345678901234567890"), 1, {}, false},
    {"TooShortOnlyWithFactoryCode", Variante::Padrao, QStringLiteral("999991234567801"), 1, {}, false},
    {"FitsWithoutFactoryCode", Variante::Padrao, QStringLiteral("999991234567801"), 2, QStringLiteral("12345678"), true},
    {"NoSetGivesEmptyNumber", Variante::Padrao, QStringLiteral("1234567890"), 1, QString(), true},
    {"TrimmedBeforePositions", Variante::Padrao, QStringLiteral("  99100001234017 \r\n"), 1, QStringLiteral("00001234017"), true},
    {"BlanksChangeNothingOfTheLength", Variante::Padrao, QStringLiteral(" 9910000123401 "), 2, QStringLiteral("10000123"), true},
    {"ReaderLeavesFactoryCodeOut", Variante::Leitor, QStringLiteral("99100001234017"), 1, QStringLiteral("00001234"), true},
    {"ReaderDoesNotCheckTheLength", Variante::Leitor, QStringLiteral("12345678901234567890"), 1, QStringLiteral("567890"), true},
    {"ReaderWithoutSet", Variante::Leitor, QStringLiteral("1234567890"), 1, QString(), true},
    {"ReversalWithFactoryCode", Variante::Estorno, QStringLiteral("99100001234017"), 1, QStringLiteral("00001234017"), true},
    {"ReversalWrongLengthIsSilent", Variante::Estorno, QStringLiteral("12345678901234567890"), 1, {}, false},
};

// Each case is named after its nome field.
INSTANTIATE_TEST_SUITE_P(Codes, ExtraiNumeroCaixaTest, ::testing::ValuesIn(kExtracao),
                         [](const ::testing::TestParamInfo<CasoExtracao> &caso) { return std::string(caso.param.nome); });

TEST_F(BarcodeParametersTest, LocalizaParametrosReadsTheFirstItemOrZero)
{
    ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
    // The second argument is the set's key, 14, not its id.
    const ItemCodigoBarras &fabrica = consulta.LocalizaParametros(QStringLiteral("CODIGO_FABRICA"), 14);
    EXPECT_TRUE(fabrica.encontrado);
    EXPECT_EQ(fabrica.posicao, 12);
    EXPECT_EQ(fabrica.qtd_digitos, 3);
    EXPECT_TRUE(fabrica.registro.contains(QStringLiteral("id_parametro_codigo_barras"))); // every item column
    // An empty name selects every item of the set.
    EXPECT_TRUE(consulta.LocalizaParametros(QString(), 12).encontrado);
    // No set, or no such item: 0 and 0.
    const ItemCodigoBarras &nenhum = consulta.LocalizaParametros(QStringLiteral("CODIGO_FABRICA"), 12);
    EXPECT_FALSE(nenhum.encontrado);
    EXPECT_EQ(nenhum.qtd_digitos, 0);
    EXPECT_EQ(nenhum.posicao, 0);
    // A key with no set gives the same not-found item.
    EXPECT_FALSE(consulta.LocalizaParametros(QString(), 99).encontrado);
}

TEST_F(BarcodeParametersTest, AnEmptyBoxNumberMatchesNoLot)
{
    // A lot with a NULL box number, which the empty extracted number must not find.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa) VALUES (-1, NULL)"));
    ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
    const NumeroCaixaExtraido n = ExtraiNumeroCaixa(consulta, QStringLiteral("1234567890"), 1);
    ASSERT_TRUE(n.aceito());
    ASSERT_TRUE(n.numeroCaixa.isEmpty());
    // Whether the empty number binds as empty text or as NULL, = against a NULL column is never
    // true, so no row comes back.
    EXPECT_FALSE(SqlQuery::scalar(QStringLiteral("SELECT id_lote_entrada FROM mervo_pcp.lote_entrada WHERE numero_caixa = :numero_caixa"),
                                  {{QStringLiteral("numero_caixa"), n.numeroCaixa}})
                     .isValid());
    // Nor can a lot be stored under an empty box number.
    EXPECT_THROW(SqlQuery(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa) VALUES (-2, '')")).exec(),
                 DatabaseError);
    // Removes the row so later tests don't see it.
    db_->exec(QStringLiteral("DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = -1"));
}

TEST_F(BarcodeParametersTest, EachScreenHasItsOwnStatementAndMarker)
{
    QSet<QString> textos;
    for (TelaLeitura tela : {TelaLeitura::Estacao, TelaLeitura::EstornoPesagem, TelaLeitura::Retorno}) {
        const QString texto = statementParametrosCodigoBarras(tela);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("/*"))) << texto.toStdString();
        textos.insert(texto.section(QStringLiteral("*/"), 1)); // the statement without its marker
        // Every screen's query finds the same 8-digit box item of set 14.
        EXPECT_EQ(ParametrosCodigoBarras(tela).LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), 14).qtd_digitos, 8);
    }
    EXPECT_EQ(textos.size(), 1); // equal apart from the markers
    // The markers themselves differ between screens.
    EXPECT_NE(statementParametrosCodigoBarras(TelaLeitura::Estacao), statementParametrosCodigoBarras(TelaLeitura::Retorno));
    EXPECT_NE(statementParametrosCodigoBarras(TelaLeitura::EstornoPesagem), statementParametrosCodigoBarras(TelaLeitura::Retorno));
}

TEST_F(BarcodeParametersTest, AParameterChangeCountsAtTheNextRead)
{
    // One query object serves every read, and each read sees the update made just before it.
    ParametrosCodigoBarras consulta(TelaLeitura::Estacao);
    EXPECT_EQ(ExtraiNumeroCaixa(consulta, QStringLiteral("99100001234017"), 2).numeroCaixa, QStringLiteral("00001234"));
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_numero_etiqueta SET imprime_empresa = 1 WHERE codigo_empresa = 2"));
    EXPECT_EQ(ExtraiNumeroCaixa(consulta, QStringLiteral("99100001234017"), 2).numeroCaixa, QStringLiteral("00001234017"));
    // Moves set 1's box item to position 5 for 7 digits: 0001234, followed by the factory code
    // 017, gives 0001234017.
    db_->exec(QStringLiteral("UPDATE mervo_pcp.item_parametro_codigo_barras SET posicao = 5, qtd_digitos = 7 "
                             "WHERE id_parametro_codigo_barras = 1 AND coluna_relacionada = 'NUMERO_CAIXA'"));
    EXPECT_EQ(ExtraiNumeroCaixa(consulta, QStringLiteral("99100001234017"), 2).numeroCaixa, QStringLiteral("0001234017"));
    // Puts company 2 and set 1 back as SetUpTestSuite left them, for the tests that follow.
    db_->exec(QStringLiteral(
        "UPDATE mervo_pcp.parametro_numero_etiqueta SET imprime_empresa = 0 WHERE codigo_empresa = 2;"
        "UPDATE mervo_pcp.item_parametro_codigo_barras SET posicao = 4, qtd_digitos = 8 "
        "WHERE id_parametro_codigo_barras = 1 AND coluna_relacionada = 'NUMERO_CAIXA'"));
}

TEST_F(BarcodeParametersTest, ReversalFormTellsAFailedReadWithItsOwnMessage)
{
    ParametrosCodigoBarras consulta(TelaLeitura::EstornoPesagem);
    // Renaming the item table makes the parameter read fail. The name is restored right after the
    // call, before any check, so later tests find the table.
    db_->exec(QStringLiteral("ALTER TABLE mervo_pcp.item_parametro_codigo_barras RENAME TO item_parametro_codigo_barras_x"));
    const NumeroCaixaEstorno n = ExtraiNumeroCaixaEstorno(consulta, QStringLiteral("99100001234017"), 1);
    db_->exec(QStringLiteral("ALTER TABLE mervo_pcp.item_parametro_codigo_barras_x RENAME TO item_parametro_codigo_barras"));
    EXPECT_FALSE(n.aceito);
    EXPECT_EQ(n.mensagem, QStringLiteral("Código de barra inválido !"));
    // The reversal screen's failure carries its own message and a font size of 27.
    EXPECT_EQ(n.tamanhoFonte, 27);
    EXPECT_TRUE(n.numeroCaixa.isEmpty());
}

struct CasoNormalizacao {
    const char *nome;
    QString digitado;
    bool opcaoManual;
    QString esperado;
};

void PrintTo(const CasoNormalizacao &c, std::ostream *os) { *os << c.nome; }

class NormalizaEtiquetaManualTest : public BarcodeParametersTest,
                                    public ::testing::WithParamInterface<CasoNormalizacao> {};

TEST_P(NormalizaEtiquetaManualTest, Normalises)
{
    const CasoNormalizacao &c = GetParam();
    // Normalisation uses the returns screen's query.
    ParametrosCodigoBarras consulta(TelaLeitura::Retorno);
    EXPECT_EQ(NormalizaEtiquetaManual(consulta, c.digitado, c.opcaoManual), c.esperado);
}

// "R1234" keeps its prefix and is padded with zeros to 16 characters, giving R000000000001234.
// Plain digits get R in front, so 12345678 becomes R000000012345678. Texts of 16 or more
// characters and PA come back unchanged, and with the option off only the blanks are trimmed.
const CasoNormalizacao kNormalizacao[] = {
    {"DigitsWithoutSet", QStringLiteral("12345678"), true, QStringLiteral("R000000012345678")},
    {"TraceabilityPrefixKept", QStringLiteral("R1234"), true, QStringLiteral("R000000000001234")},
    {"APrefixKept", QStringLiteral("A123"), true, QStringLiteral("A000000000000123")},
    {"Fifteen", QStringLiteral("123456789012345"), true, QStringLiteral("R123456789012345")},
    {"TrimmedFirst", QStringLiteral("  R1234 "), true, QStringLiteral("R000000000001234")},
    {"PA", QStringLiteral("PA"), true, QStringLiteral("PA")},
    {"SixteenUnchanged", QStringLiteral("1234567890123456"), true, QStringLiteral("1234567890123456")},
    {"SeventeenUnchanged", QStringLiteral("12345678901234567"), true, QStringLiteral("12345678901234567")},
    // Set 11 has an eleven-digit box number: a text of that length is a whole box number.
    {"LengthEqualToConfiguredCount", QStringLiteral("00001234017"), true, QStringLiteral("00001234017")},
    // Set 12 has an eight-digit box number: a twelve-character text is widened.
    {"LengthOfASetWithAnotherCount", QStringLiteral("123456789012"), true, QStringLiteral("R000123456789012")},
    {"OptionOff", QStringLiteral(" 12345678 "), false, QStringLiteral("12345678")},
    {"Empty", QStringLiteral("   "), true, QString()},
};

INSTANTIATE_TEST_SUITE_P(Texts, NormalizaEtiquetaManualTest, ::testing::ValuesIn(kNormalizacao),
                         [](const ::testing::TestParamInfo<CasoNormalizacao> &caso) { return std::string(caso.param.nome); });

} // namespace
