/*
 * Integration tests for SqlQuery against a live database: binding by name, server error text,
 * Transaction commit and rollback, runIgnoringErrors inside and outside a transaction, and reuse
 * of prepared statements per connection. One TestDatabase serves the whole suite, and SetUp gives
 * each test an empty scratch table, so every test can use fixed ids without clashing.
 */
#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace mervo;

class SqlQueryTest : public ::testing::Test {
protected:
    // The database object lives for all tests in the suite and is deleted once in
    // TearDownTestSuite.
    static void SetUpTestSuite() { db_ = new test::TestDatabase(QStringLiteral("db")); }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        // IF NOT EXISTS lets every test run this line, and the TRUNCATE after it removes rows that
        // earlier tests left behind.
        db_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS scratch (id int primary key, txt text, peso numeric(12,3))"));
        db_->exec(QStringLiteral("TRUNCATE scratch"));
    }
    static test::TestDatabase *db_;
};
test::TestDatabase *SqlQueryTest::db_ = nullptr;

TEST_F(SqlQueryTest, BindsRepeatedNamesOnceAndEmptyTextAsNull)
{
    // :peso and :Peso are one parameter, bound once, so 1.25 + 1.25 stores the 2.5 read back
    // below; :ID is matched by the lowercase "id" bind.
    SqlQuery insert(QStringLiteral("/*PRG #1*/ INSERT INTO scratch VALUES (:ID, :txt, :peso::numeric + :Peso::numeric)"));
    // The default-constructed QString goes in as NULL, which the select checks with "txt IS NULL".
    insert.bind(QStringLiteral("id"), 1).bind(QStringLiteral("TXT"), QString()).bind(QStringLiteral("peso"), 1.25).exec();
    EXPECT_EQ(insert.numRowsAffected(), 1);

    SqlQuery select(QStringLiteral("SELECT txt IS NULL AS vazio, peso FROM scratch WHERE id = :id"));
    select.bind(QStringLiteral("id"), 1).exec();
    ASSERT_TRUE(select.next());
    // Column lookup by name ignores case: the alias is "vazio" but it is read as "VAZIO".
    EXPECT_TRUE(select.value(QStringLiteral("VAZIO")).toBool());
    EXPECT_DOUBLE_EQ(select.value(QStringLiteral("peso")).toDouble(), 2.5);
}

TEST_F(SqlQueryTest, ServerErrorsRaiseWithTheServerText)
{
    try {
        SqlQuery(QStringLiteral("SELECT * FROM tabela_que_nao_existe")).exec();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        // The exception must carry the server's own message, which names the missing table.
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela_que_nao_existe"))) << e.what();
    }
    // A query with no row makes scalar return an invalid QVariant, not throw.
    EXPECT_FALSE(SqlQuery::scalar(QStringLiteral("SELECT 1 WHERE false")).isValid());
}

TEST_F(SqlQueryTest, IgnoredErrorInsideTransactionLeavesTheTransactionUsable)
{
    {
        Transaction transaction;
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec();
        // The duplicate key fails and runIgnoringErrors reports false instead of throwing; the
        // insert of id 2 afterwards only works if that failure did not leave the surrounding
        // transaction unusable.
        const bool ok = runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec(); });
        EXPECT_FALSE(ok);
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (2)")).exec();
        transaction.commit();
    }
    // Ids 1 and 2 are committed, and the failed duplicate adds nothing.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 2);

    // Outside a transaction the failing statement simply fails.
    EXPECT_FALSE(runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec(); }));
    // True when the callable finishes without error; id 3 then makes the count 3.
    EXPECT_TRUE(runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (3)")).exec(); }));
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 3);
}

TEST_F(SqlQueryTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction transaction;
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (10)")).exec();
    }
    // Leaving the block without commit() rolls back, so the insert of id 10 is gone.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 0);
}

TEST_F(SqlQueryTest, AStatementIsPreparedOncePerConnectionAndKeptOnlyWhenItWorked)
{
    const auto preparados = [] {
        return SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).toInt();
    };
    const QString texto = QStringLiteral("SELECT /*reuso*/ txt FROM scratch WHERE id = :id");
    db_->exec(QStringLiteral("INSERT INTO scratch (id, txt) VALUES (1, 'um'), (2, 'dois')"));
    EXPECT_EQ(SqlQuery::scalar(texto, {{QStringLiteral("id"), 1}}).toString(), QStringLiteral("um"));
    // Number of prepared statements on this connection after the first run of the text.
    const int depoisDoPrimeiro = preparados();
    // The same text again, with other values, while another object of it is still open.
    SqlQuery aberto(texto);
    aberto.bind(QStringLiteral("id"), 2).exec();
    EXPECT_EQ(SqlQuery::scalar(texto, {{QStringLiteral("id"), 1}}).toString(), QStringLiteral("um"));
    ASSERT_TRUE(aberto.next());
    EXPECT_EQ(aberto.value(0).toString(), QStringLiteral("dois"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(SqlQuery::scalar(texto, {{QStringLiteral("id"), 2 - i % 2}}).isValid(), true);
    // Eleven more runs of the same text may add at most one prepared statement, the one for the
    // still-open object.
    EXPECT_LE(preparados(), depoisDoPrimeiro + 1); // at most the second object's own

    // A statement that failed is prepared afresh: after the table changes it works again.
    const QString todos = QStringLiteral("SELECT /*reuso*/ * FROM scratch WHERE id = :id");
    EXPECT_TRUE(SqlQuery::scalar(todos, {{QStringLiteral("id"), 1}}).isValid());
    db_->exec(QStringLiteral("ALTER TABLE scratch ADD COLUMN extra int"));
    // After ALTER TABLE, the kept plan of SELECT * no longer matches the table, so this run fails;
    // the next line passes only if the failed statement was dropped and prepared again.
    EXPECT_THROW(SqlQuery::scalar(todos, {{QStringLiteral("id"), 1}}), DatabaseError); // the kept plan's columns
    EXPECT_TRUE(SqlQuery::scalar(todos, {{QStringLiteral("id"), 1}}).isValid());
    // Puts the table back in the shape the other tests expect, since SetUp's CREATE IF NOT EXISTS
    // would not undo an added column.
    db_->exec(QStringLiteral("ALTER TABLE scratch DROP COLUMN extra"));
}
