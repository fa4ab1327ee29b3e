/*
 * Tests the database helper routines against a test database named helpers: key lookups with
 * BuscaCampo and Nvl, configuration reads, company name and logo, sequences, the server clock, the
 * clausula_in key table, session hand-over, layout stamps, record change detection, text
 * utilities, the workstation name and the temporary folder. The chaves table is created once for
 * the suite. Each test then starts from two chaves rows and from emptied session, configuration
 * and company tables. Parameterised suites run one case per type or rule, and tests that change
 * the connection or environment variables restore them.
 */
#include "db/data_base.h"
#include "core/errors.h"
#include "db/database_routines.h"
#include "db/record_buffer.h"
#include "core/text_utilities.h"
#include "core/workstation.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/test_database.h"

#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QSqlField>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
// Reads the single value of a one-value statement, such as a count(*), as an integer.
int countOf(const QString &statement)
{
    return SqlQuery::scalar(statement).toInt();
}

// Returns the message of the OperatorError that fn throws. When fn returns normally, it returns a
// marker text instead, so an equality check fails with a readable value. Exceptions of other types
// pass through and fail the test.
template <typename Fn>
QString operatorErrorOf(Fn &&fn)
{
    try {
        fn();
    } catch (const OperatorError &e) {
        return e.message();
    }
    return QStringLiteral("<no OperatorError>");
}
} // namespace

class HelperRoutinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("helpers"));
        // peso is numeric(12,3), so a stored 5 reads back as 5.000. codigo is text, so '007' keeps
        // its leading zeros.
        db_->exec(QStringLiteral("CREATE TABLE chaves (id int PRIMARY KEY, peso numeric(12,3), codigo varchar(10), nome varchar(20))"));
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        db_->exec(QStringLiteral("TRUNCATE chaves, mervo.clausula_in_sessao, mervo.mervo_session, mervo.config_mervo"));
        db_->exec(QStringLiteral("DELETE FROM mervo_fis.empresa"));
        // Row 5 has an empty nome and row 6 a null nome, which gives the lookups a case for each
        // of empty and Null.
        db_->exec(QStringLiteral("INSERT INTO chaves VALUES (5, 5, 'A1', ''), (6, 6.5, '007', NULL)"));
    }
    static test::TestDatabase *db_;
};
test::TestDatabase *HelperRoutinesTest::db_ = nullptr;

// --- BuscaCampo, BuscaConfiguracao, Nvl ----------------------------------------------------

TEST_F(HelperRoutinesTest, BuscaCampoTellsNullFromEmptyAndReadsKeysAsTheColumnType)
{
    // No row: Null, neither an empty text nor zero.
    const QVariant none = BuscaCampo(QStringLiteral("chaves"), QStringLiteral("nome"), QStringLiteral("id"), 99);
    // An invalid QVariant marks "no row", which is different from a row whose column is null.
    EXPECT_FALSE(none.isValid());
    // A row with an empty text gives the empty text; a row with a null column gives Null.
    const QVariant empty = BuscaCampo(QStringLiteral("chaves"), QStringLiteral("nome"), QStringLiteral("id"), 5);
    // A valid, non-null value holding an empty string means the row exists and its text is empty.
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_TRUE(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("nome"), QStringLiteral("id"), 6).isNull());

    // Keys of each kind reach the column by value: an integer, a number with decimals stored
    // as 5.000, a text with leading zeros (not a number), a text form of an integer.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("peso"), 5.0).toString(), QStringLiteral("A1"));
    // The key 6.5 is compared against peso as a number and matches the stored 6.500 of row 6.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("peso"), 6.5).toString(), QStringLiteral("007"));
    // The text key matches codigo exactly, leading zeros included.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("id"), QStringLiteral("codigo"), QStringLiteral("007")).toInt(), 6);
    // The integer 7 does not match the text '007', so a text column is not compared as a number.
    EXPECT_FALSE(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("id"), QStringLiteral("codigo"), 7).isValid());
    // The text "6" reaches the integer column id and finds row 6.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("id"), QStringLiteral("6")).toString(), QStringLiteral("007"));
    // A whole number held as a floating-point value (as sequence values are) is no exponent.
    db_->exec(QStringLiteral("INSERT INTO chaves VALUES (1000000, 0, 'M', NULL)"));
    // The key 1000000.0 must reach the server as 1000000, not in an exponent form such as 1e+06,
    // or row 1000000 would not be found.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("id"), 1000000.0).toString(), QStringLiteral("M"));

    // The extra condition narrows the row.
    EXPECT_FALSE(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("id"), 5, QStringLiteral("codigo <> 'A1'")).isValid());
    // The extra condition is added to the key's match. Row 5 is found only when the condition also
    // holds for it.
    EXPECT_EQ(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("codigo"), QStringLiteral("id"), 5, QStringLiteral("codigo = 'A1'")).toString(), QStringLiteral("A1"));

    // A key that is text of a quote stays a value.
    EXPECT_FALSE(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("id"), QStringLiteral("codigo"), QStringLiteral("x' OR '1'='1")).isValid());

    // Nvl replaces an invalid value, here the missing row, with the fallback.
    EXPECT_EQ(Nvl(none, 3).toInt(), 3);
    // A null column is replaced as well.
    EXPECT_EQ(Nvl(BuscaCampo(QStringLiteral("chaves"), QStringLiteral("nome"), QStringLiteral("id"), 6), QStringLiteral("x")).toString(), QStringLiteral("x"));
    // An empty text is a real value and is kept.
    EXPECT_EQ(Nvl(empty, QStringLiteral("x")).toString(), QString());
}

TEST_F(HelperRoutinesTest, BuscaConfiguracaoReadsExpressionsAndIsNullOnAnEmptyTable)
{
    // With no configuration row, even a coalesce expression yields invalid, because there is no
    // row to evaluate it on.
    EXPECT_FALSE(BuscaConfiguracao(QStringLiteral("coalesce(utiliza_rendimento,0)")).isValid());
    db_->exec(QStringLiteral("INSERT INTO mervo.config_mervo (versao_controle_estoque, utiliza_rendimento) VALUES (2, NULL)"));
    // Once a row exists, the expression is evaluated on it: the null utiliza_rendimento becomes 0.
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("coalesce(utiliza_rendimento,0)")).toInt(), 0);
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("versao_controle_estoque")).toInt(), 2);
    // A column left unset in the existing row reads as null, not as invalid.
    EXPECT_TRUE(BuscaConfiguracao(QStringLiteral("arquivo_balanca_desossa")).isNull());
}

// --- company ----------------------------------------------------------------------------------

TEST_F(HelperRoutinesTest, CompanyNameIsUpperCaseAndAllCompaniesNeedNoQuery)
{
    db_->exec(QStringLiteral("INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico São João')"));
    // The company name is upper-cased, accented letters included.
    EXPECT_EQ(RetornaNomeEmpresa(1), QStringLiteral("FRIGORÍFICO SÃO JOÃO"));
    // An unknown company code gives an empty text.
    EXPECT_EQ(RetornaNomeEmpresa(2), QString());

    // Without a connection a query would raise; 0 and negative codes do not ask.
    const QSqlDatabase saved = Data_Base();
    // ResetDataBase leaves no connection, so any query must throw. The codes 0 and -3 return
    // "<Todas>" without asking the server.
    ResetDataBase();
    QString all, negative;
    EXPECT_NO_THROW(all = RetornaNomeEmpresa(0));
    EXPECT_NO_THROW(negative = RetornaNomeEmpresa(-3));
    // Code 1 throwing proves that the reset took effect.
    EXPECT_THROW(RetornaNomeEmpresa(1), DatabaseError);
    // The connection is restored before the value checks, so a failing expectation cannot leave
    // later tests without a database.
    SetDataBase(saved);
    EXPECT_EQ(all, QStringLiteral("<Todas>"));
    EXPECT_EQ(negative, QStringLiteral("<Todas>"));
}

TEST_F(HelperRoutinesTest, CompanyAndItsLogoFollowTheConnectionsCompany)
{
    // Builds a 4 by 3 PNG in memory so that the stored logo bytes can be compared exactly.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Company 1 has a null logo, company 2 has the PNG bytes stored through hex decode, and
    // company 3 has bytes that are not an image.
    db_->exec(QStringLiteral("INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
                             "(1, 'Um', NULL), (2, 'Dois', decode('%1', 'hex')), (3, 'Tres', 'nao e imagem')")
                  .arg(QString::fromLatin1(png.toHex())));

    // RetornaEmpresa and RetornaLogotipoEmpresa follow the company set in the session through
    // pkg_mervo.set_empresa.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), 2).exec();
    EXPECT_EQ(RetornaEmpresa(), 2);
    EXPECT_EQ(RetornaLogotipoEmpresa(), png);

    // Both a null logo (company 1) and a missing company row (company 9) give an empty byte array.
    for (int company : {1, 9}) { // null picture, no row
        SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), company).exec();
        EXPECT_TRUE(RetornaLogotipoEmpresa().isEmpty()) << company;
    }
}

TEST_F(HelperRoutinesTest, LogoFailureInsideATransactionLeavesTheTransactionUsable)
{
    {
        Transaction transaction;
        // A company setting the server cannot read makes the logo's statement fail.
        SqlQuery(QStringLiteral("SELECT set_config('pkg_mervo.empresa', 'xyz', true)")).exec();
        // The failing logo statement yields an empty result instead of throwing. The insert on the
        // next line then still works in the same transaction, so the failure did not abort it.
        EXPECT_TRUE(RetornaLogotipoEmpresa().isEmpty());
        InsereClausulaIn(4, 10);
        transaction.commit();
    }
    // The committed key row shows that the transaction survived the logo failure.
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 4")), 1);
}

// --- sequences, server clock, operator -----------------------------------------------------------

TEST_F(HelperRoutinesTest, ProximoSequencialCountsAndReportsEveryFailureWithOneText)
{
    db_->exec(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS mervo_pcp.sq_teste_helpers"));
    // The name is trimmed and case-folded before use, so the padded upper-case form reaches the
    // same sequence.
    const double first = ProximoSequencial(QStringLiteral(" MERVO_PCP.SQ_TESTE_HELPERS "));
    // Two calls give consecutive values, for example 1 and then 2.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("mervo_pcp.sq_teste_helpers")), first + 1);

    // The message quotes the trimmed name.
    EXPECT_EQ(operatorErrorOf([] { ProximoSequencial(QStringLiteral(" mervo_pcp.sq_nao_existe ")); }),
              QStringLiteral("Sequence mervo_pcp.sq_nao_existe não existe!"));
    // Text that is not a sequence name never reaches the server as SQL.
    const QString injected = QStringLiteral("mervo_pcp.sq_teste_helpers'); DROP TABLE chaves; --");
    // The injected text comes back unchanged in the message, and the count of two chaves rows
    // afterwards shows that no DROP ran.
    EXPECT_EQ(operatorErrorOf([&] { ProximoSequencial(injected); }),
              QStringLiteral("Sequence ") + injected + QStringLiteral(" não existe!"));
    // A three-part name is refused with the same message.
    EXPECT_EQ(operatorErrorOf([] { ProximoSequencial(QStringLiteral("a.b.c")); }), QStringLiteral("Sequence a.b.c não existe!"));
    // An empty name leaves two spaces between the words of the message.
    EXPECT_EQ(operatorErrorOf([] { ProximoSequencial(QString()); }), QStringLiteral("Sequence  não existe!"));
    // A name of another kind of object is no sequence either.
    EXPECT_EQ(operatorErrorOf([] { ProximoSequencial(QStringLiteral("chaves")); }), QStringLiteral("Sequence chaves não existe!"));
    // Both seeded rows are still there after every refused name.
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM chaves")), 2);
}

TEST_F(HelperRoutinesTest, ServerClockIsTheServersWallClock)
{
    // The cluster runs in another time zone than this computer may: the value must be the
    // server's local time, between two readings of the server's own clock.
    const QDateTime before = SqlQuery::scalar(QStringLiteral("SELECT date_trunc('second', clock_timestamp())::timestamp")).toDateTime();
    // The server value is truncated to whole seconds. The earlier reading is truncated the same
    // way, so "before <= server" holds even within one second.
    const QDateTime server = DataHoraServidor();
    const QDateTime after = SqlQuery::scalar(QStringLiteral("SELECT clock_timestamp()::timestamp")).toDateTime();
    EXPECT_LE(before, server);
    EXPECT_LE(server, after);
    EXPECT_EQ(server.time().msec(), 0);
}

TEST_F(HelperRoutinesTest, OperatorIsTheLoginUserInUpperCase)
{
    // The test database logs in as postgres, so the expected operator is its upper-case form.
    EXPECT_EQ(RetornaUsuario(), QStringLiteral("POSTGRES"));
}

// --- key table ------------------------------------------------------------------------------------

struct KeyValueCase {
    const char *name;
    QVariant value;
    const char *column;   // expected value column, or nullptr when the type is refused
    const char *expected; // the stored value as text
};

// Combining the fixture with the parameter interface gives each type case a freshly reset
// database.
class InsereClausulaInTest : public HelperRoutinesTest, public ::testing::WithParamInterface<KeyValueCase> {};

TEST_P(InsereClausulaInTest, ValueGoesToTheColumnOfItsType)
{
    const KeyValueCase &c = GetParam();
    if (!c.column) {
        // A type without a column of its own is refused with this message.
        EXPECT_EQ(operatorErrorOf([&] { InsereClausulaIn(7, c.value); }), QStringLiteral("Tipo de dado inválido!"));
        // Nothing is stored when a value is refused.
        EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.clausula_in")), 0);
        return;
    }
    InsereClausulaIn(7, c.value);
    // numero is read as text so that its exact digits are compared. data is formatted as a day,
    // and num_nonnulls counts how many of the three value columns are filled.
    SqlQuery query(QStringLiteral("SELECT numero::text AS numero, to_char(data, 'DD/MM/YYYY') AS data, caracter, "
                                  "num_nonnulls(numero, data, caracter) AS preenchidas FROM mervo.clausula_in WHERE chave = 7"));
    query.exec();
    ASSERT_TRUE(query.next());
    // Exactly one value column is filled for each key row.
    EXPECT_EQ(query.value(QStringLiteral("preenchidas")).toInt(), 1);
    EXPECT_EQ(query.value(QString::fromLatin1(c.column)).toString(), QString::fromUtf8(c.expected));
    // One insert makes exactly one row.
    EXPECT_FALSE(query.next());
}

// uint 4000000000 lies beyond the int range and is still stored exactly. float 0.1 must arrive as
// 0.1, and the doubles 1e15 and 1e-7 must arrive without an exponent. uchar and char are stored as
// numbers, a date-time keeps only its day, and a quote in the text is stored as part of the value.
// qlonglong, bool, bytes and an invalid value are refused.
INSTANTIATE_TEST_SUITE_P(
    Types, InsereClausulaInTest,
    ::testing::Values(
        KeyValueCase{"short", QVariant::fromValue<short>(-12), "numero", "-12"},
        KeyValueCase{"int", QVariant(123456), "numero", "123456"},
        KeyValueCase{"uint", QVariant(4000000000u), "numero", "4000000000"},
        KeyValueCase{"float", QVariant(0.1f), "numero", "0.1"},
        KeyValueCase{"double", QVariant(1234.567), "numero", "1234.567"},
        KeyValueCase{"double_whole", QVariant(1e15), "numero", "1000000000000000"},
        KeyValueCase{"double_small", QVariant(1e-7), "numero", "0.0000001"},
        KeyValueCase{"uchar", QVariant::fromValue<uchar>(200), "numero", "200"},
        KeyValueCase{"char", QVariant::fromValue<char>(65), "numero", "65"},
        KeyValueCase{"date", QVariant(QDate(2026, 12, 3)), "data", "03/12/2026"},
        KeyValueCase{"datetime", QVariant(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59))), "data", "31/01/2026"},
        KeyValueCase{"text", QVariant(QStringLiteral("Ração 'A'")), "caracter", "Ração 'A'"},
        KeyValueCase{"longlong", QVariant(qlonglong(5)), nullptr, nullptr},
        KeyValueCase{"bool", QVariant(true), nullptr, nullptr},
        KeyValueCase{"bytes", QVariant(QByteArray("x")), nullptr, nullptr},
        KeyValueCase{"null", QVariant(), nullptr, nullptr}),
    [](const ::testing::TestParamInfo<KeyValueCase> &param) { return std::string(param.param.name); });

TEST_F(HelperRoutinesTest, LimpaClausulaInEmptiesOneKeyOnly)
{
    InsereClausulaIn(1, 10);
    InsereClausulaIn(1, 11);
    InsereClausulaIn(2, QStringLiteral("x"));
    // Only the rows of key 1 are removed, including both of its values.
    LimpaClausulaIn(1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 1")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 2")), 1);
}

TEST_F(HelperRoutinesTest, HelpersTakePartInTheCallersTransaction)
{
    // A *BDE* row that ParametrosSessaoBde consumes while reading it.
    db_->exec(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)"));
    {
        Transaction transaction;
        InsereClausulaIn(3, 1);
        // The read removes the session row inside the transaction. The count of 1 after the
        // rollback shows that the removal was undone together with the key insert.
        EXPECT_EQ(ParametrosSessaoBde(), QStringLiteral("LANGUAGE=2"));
        // rolled back here
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.clausula_in")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.mervo_session")), 1);
}

// --- session hand-over, layouts ------------------------------------------------------------------

TEST_F(HelperRoutinesTest, SessionParametersComeInOrderAndAreReadOnce)
{
    // The values are ordered by n_value: SERVER NAME 1, DEFAULT COMPANY 2, X*BDE*Y 3. The
    // lower-case prefix and OUTRA are not session parameters.
    db_->exec(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES "
                             "('*BDE*DEFAULT COMPANY', '3', 2), ('*BDE*SERVER NAME', 'srv', 1), "
                             "('*BDE*X*BDE*Y', NULL, 3), ('*bde*LANGUAGE', '2', 0), ('OUTRA', 'fica', 0)"));
    // Every *BDE* inside a name is removed, so X*BDE*Y gives XY, and its null value gives an empty
    // text after "=".
    EXPECT_EQ(ParametrosSessaoBde(), QStringLiteral("SERVER NAME=srv\nDEFAULT COMPANY=3\nXY="));
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.mervo_session WHERE name LIKE '*BDE*%'")), 0);
    // OUTRA and the lower-case *bde* row remain.
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo.mervo_session")), 2); // other rows stay
    // A second read finds nothing, because the first read removed the rows.
    EXPECT_EQ(ParametrosSessaoBde(), QString());
}

TEST_F(HelperRoutinesTest, LayoutUseIsStampedOnTheNamedConnection)
{
    // ON CONFLICT lets the rows already exist. The update on the next line clears both stamps so
    // that only this test's calls count.
    db_->exec(QStringLiteral("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao) VALUES (41, 'a'), (42, 'b') ON CONFLICT DO NOTHING"));
    db_->exec(QStringLiteral("UPDATE mervo_ven.layout_exp SET data_utilizacao = NULL"));
    // The name "Data_Base" selects the shared connection. The worker stamp below uses a connection
    // registered under its own name.
    AtualizaUtilizacaoLayout(QStringLiteral("Data_Base"), 41);
    {
        // The worker handle stays open in this scope while the stamp is written and is released
        // before the connection is closed by name.
        QSqlDatabase worker = db_->openConnection(QStringLiteral("worker_connection"));
        AtualizaUtilizacaoLayout(QStringLiteral("worker_connection"), 42);
    }
    test::TestDatabase::closeConnection(QStringLiteral("worker_connection"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT count(*) FROM mervo_ven.layout_exp WHERE data_utilizacao IS NOT NULL")), 2);
    // A connection name that is not registered throws DatabaseError.
    EXPECT_THROW(AtualizaUtilizacaoLayout(QStringLiteral("no_such_connection"), 41), DatabaseError);
}

// --- record state ----------------------------------------------------------------------------------

namespace {
// Builds a record with an upper-case double field and a lower-case byte-array field, so that both
// field kinds are compared.
QSqlRecord recordOf(const QVariant &quantidade, const QVariant &foto)
{
    QSqlRecord record;
    QSqlField a(QStringLiteral("QUANTIDADE"), QMetaType(QMetaType::Double));
    a.setValue(quantidade);
    QSqlField b(QStringLiteral("foto"), QMetaType(QMetaType::QByteArray));
    b.setValue(foto);
    record.append(a);
    record.append(b);
    return record;
}
} // namespace

TEST(RegistroModificadoTest, ComparesTextsInEditNonNullInInsertAndBlobsByTheirMark)
{
    // A null buffer counts as unmodified.
    EXPECT_FALSE(RegistroModificado(nullptr));
    RecordBuffer buffer;
    // foto is declared a blob, so its changes count only through the modifiedBlobs marks and never
    // by comparing values.
    buffer.blobFields = {QStringLiteral("foto")};
    buffer.original = recordOf(1.5, QByteArray("a"));
    buffer.current = recordOf(1.5, QByteArray("b")); // blob differs but is not marked modified
    // In Closed, Browse and Edit, a blob that differs without a mark is no change.
    for (RecordState state : {RecordState::Closed, RecordState::Browse, RecordState::Edit}) {
        buffer.state = state;
        buffer.positioned = true;
        EXPECT_FALSE(RegistroModificado(&buffer)) << int(state);
    }
    // Values are compared as text: the string "1.5" equals the double 1.5.
    buffer.current = recordOf(QStringLiteral("1.5"), QByteArray("a")); // same text
    EXPECT_FALSE(RegistroModificado(&buffer));
    // In Edit, 2 against the original 1.5 is a change.
    buffer.current = recordOf(2, QByteArray("a"));
    EXPECT_TRUE(RegistroModificado(&buffer));
    // With no current row, nothing counts as modified.
    buffer.positioned = false; // empty data set
    EXPECT_FALSE(RegistroModificado(&buffer));

    buffer.positioned = true;
    buffer.state = RecordState::Insert;
    buffer.current = recordOf(QVariant(QMetaType(QMetaType::Double)), QVariant());
    // In Insert, a row of nulls counts as unmodified.
    EXPECT_FALSE(RegistroModificado(&buffer));
    buffer.current = recordOf(0, QVariant());
    // In Insert, any non-null value counts as a change, even 0.
    EXPECT_TRUE(RegistroModificado(&buffer));

    buffer.current = recordOf(QVariant(QMetaType(QMetaType::Double)), QVariant());
    buffer.modifiedBlobs = {QStringLiteral("foto")};
    // A marked blob counts as a change in Insert.
    EXPECT_TRUE(RegistroModificado(&buffer));
    buffer.state = RecordState::Browse;
    // The same mark is ignored in Browse.
    EXPECT_FALSE(RegistroModificado(&buffer));
}

// --- text utilities ------------------------------------------------------------------------------

struct ReplaceCase {
    const char *text, *oldText, *newText, *expected;
};
class SubstituiTextoTest : public ::testing::TestWithParam<ReplaceCase> {};
TEST_P(SubstituiTextoTest, ReplacesLeftToRightWithoutOverlap)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText)),
              QString::fromUtf8(c.expected));
}
// "aaa" with "aa" gives "ba": a match is replaced and scanning resumes after it. An empty search
// text leaves the text unchanged. Matching is case-sensitive, and a replacement that contains the
// search text ("a" to "aa") is not scanned again.
INSTANTIATE_TEST_SUITE_P(Cases, SubstituiTextoTest,
                         ::testing::Values(ReplaceCase{"aaa", "aa", "b", "ba"},
                                           ReplaceCase{"abc", "", "x", "abc"},
                                           ReplaceCase{"Aa aA", "a", "o", "Ao oA"},
                                           ReplaceCase{"a=a", "a", "aa", "aa=aa"},
                                           ReplaceCase{"x /* ClausulaIN */ y", "/* ClausulaIN */", "1,2", "x 1,2 y"}));

TEST(TextUtilitiesTest, ListsCharactersDigitsAndHexText)
{
    QStringList lines{QStringLiteral("SELECT 1"), QStringLiteral("WHERE id IN (/* ClausulaIN */)")};
    // The list form replaces in each line, and the string form below replaces across the line
    // break.
    SubstituiItensLista(lines, QStringLiteral("/* ClausulaIN */"), QStringLiteral("3,4"));
    EXPECT_EQ(lines.at(1), QStringLiteral("WHERE id IN (3,4)"));
    QString statement = QStringLiteral("a\nb a");
    SubstituiItensLista(statement, QStringLiteral("a"), QStringLiteral("c"));
    EXPECT_EQ(statement, QStringLiteral("c\nb c"));

    EXPECT_EQ(SubstituiCaractere(QStringLiteral("1,5,0"), u',', u'.'), QStringLiteral("1.5.0"));
    // Only ASCII digits are kept, so the non-ASCII digit is dropped along with the letters and
    // signs.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("12-3a4 ٣")), QStringLiteral("1234"));

    // Each four hex digits give one UTF-16 unit with its low byte first, so 4100 gives A.
    EXPECT_EQ(HexParaTexto(QStringLiteral("4100e3004e00")), QStringLiteral("AãN"));
    EXPECT_EQ(HexParaTexto(QStringLiteral("3D D8 00 DE").remove(u' ')), QString::fromUtf8("\xF0\x9F\x98\x80")); // surrogate pair
    EXPECT_EQ(HexParaTexto(QStringLiteral("410042")), QStringLiteral("A"));   // odd byte left over
    EXPECT_EQ(HexParaTexto(QStringLiteral("410042000")), QStringLiteral("AB")); // odd digit left over
    EXPECT_EQ(HexParaTexto(QStringLiteral("4100zz004200")), QStringLiteral("A")); // stops at a non-hex pair
    // Empty input gives empty text.
    EXPECT_EQ(HexParaTexto(QString()), QString());
}

// --- workstation and temporary folder --------------------------------------------------------------

struct WorkstationCase {
    const char *name;
    bool clientNameSet;
    const char *clientName;
    const char *expected; // nullptr: the computer's name
};
class NomeEstacaoTest : public ::testing::TestWithParam<WorkstationCase> {};
TEST_P(NomeEstacaoTest, ClientNameWhenUsableElseTheComputerName)
{
    const WorkstationCase &c = GetParam();
    // The computer name has 18 characters. The expected fallback is its first 15, upper-cased.
    const QString computer = QStringLiteral("balanca-desossa-07"); // longer than 15
    std::optional<QString> client;
    if (c.clientNameSet)
        client = QString::fromUtf8(c.clientName);
    const QString expected = c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("BALANCA-DESOSSA");
    EXPECT_EQ(workstationNameFrom(client, computer), expected);
}
// The client name is refused when unset, blank, shorter than four characters after trimming,
// "Console" with any surrounding blanks, a font name, or when it holds '?' or ÿ. "console" is
// accepted, so the Console check is case-sensitive. An accepted name is upper-cased with its
// blanks kept and is not cut to 15 characters.
INSTANTIATE_TEST_SUITE_P(
    Rules, NomeEstacaoTest,
    ::testing::Values(WorkstationCase{"unset", false, "", nullptr},
                      WorkstationCase{"empty", true, "", nullptr},
                      WorkstationCase{"blanks", true, "    ", nullptr},
                      WorkstationCase{"two_letters", true, "ab", nullptr},
                      WorkstationCase{"three_with_blanks", true, "  abc  ", nullptr},
                      WorkstationCase{"console", true, "Console", nullptr},
                      WorkstationCase{"console_with_blanks", true, " Console ", nullptr},
                      WorkstationCase{"font_name", true, "MS Sans Serif", nullptr},
                      WorkstationCase{"question_mark", true, "term?nal", nullptr},
                      WorkstationCase{"y_diaeresis", true, "term\xC3\xBFnal", nullptr},
                      WorkstationCase{"seven_lower", true, "tdes07a", "TDES07A"},
                      WorkstationCase{"four_letters", true, "abcd", "ABCD"},
                      WorkstationCase{"blanks_kept", true, " term01 ", " TERM01 "},
                      WorkstationCase{"long_client", true, "estacao-desossa-numero-1", "ESTACAO-DESOSSA-NUMERO-1"},
                      WorkstationCase{"console_lower", true, "console", "CONSOLE"}),
    [](const ::testing::TestParamInfo<WorkstationCase> &param) { return std::string(param.param.name); });

TEST(NomeEstacaoEnvironmentTest, ReadsClientNameFromTheEnvironment)
{
    // The variable's prior state is saved so that the test can put it back at the end.
    const QByteArray saved = qgetenv("ClientName");
    const bool wasSet = qEnvironmentVariableIsSet("ClientName");
    qputenv("ClientName", "rdp-term9");
    EXPECT_EQ(NomeEstacao(), QStringLiteral("RDP-TERM9"));
    qputenv("ClientName", "Console");
    // The computer name expected here is the first label of the host name, cut to 15 characters
    // and upper-cased.
    const QString computer = QSysInfo::machineHostName().section(u'.', 0, 0).left(15).toUpper();
    EXPECT_EQ(NomeEstacao(), computer);
    qunsetenv("ClientName");
    EXPECT_EQ(NomeEstacao(), computer);
    if (wasSet)
        qputenv("ClientName", saved);
}

TEST(DiretorioTemporarioTest, CreatesTheFolderUnderTheTemporaryFolderAndEndsWithASlash)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray saved = qgetenv("TMPDIR");
    // TMPDIR points at a fresh folder, so the created subfolder can be checked and is removed with
    // it.
    qputenv("TMPDIR", root.path().toLocal8Bit());
    const QString folder = DiretorioTemporario();
    // A temporary folder that does not exist cannot be obtained: the fixed fallback is used.
    qputenv("TMPDIR", root.filePath(QStringLiteral("nao/existe")).toLocal8Bit());
    // TMPDIR is restored before the checks, so a failing expectation cannot leave it changed.
    const QString fallback = DiretorioTemporario();
    qputenv("TMPDIR", saved);
    // The folder is built from the canonical form of the temporary path and ends with a slash.
    EXPECT_EQ(folder, QDir(root.path()).canonicalPath() + QStringLiteral("/ORVALENT/"));
    EXPECT_TRUE(QDir(folder).exists());
    // With an unusable TMPDIR, the fixed fallback folder is returned and created.
    EXPECT_EQ(fallback, QStringLiteral("/tmp/MERVO/"));
    EXPECT_TRUE(QDir(fallback).exists());
}
