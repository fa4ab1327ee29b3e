#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace mervo;

class SqlQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new test::TestDatabase(QStringLiteral("db")); }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        db_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS scratch (id int primary key, txt text, peso numeric(12,3))"));
        db_->exec(QStringLiteral("TRUNCATE scratch"));
    }
    static test::TestDatabase *db_;
};
test::TestDatabase *SqlQueryTest::db_ = nullptr;

TEST_F(SqlQueryTest, BindsRepeatedNamesOnceAndEmptyTextAsNull)
{
    SqlQuery insert(QStringLiteral("/*PRG #1*/ INSERT INTO scratch VALUES (:ID, :txt, :peso::numeric + :Peso::numeric)"));
    insert.bind(QStringLiteral("id"), 1).bind(QStringLiteral("TXT"), QString()).bind(QStringLiteral("peso"), 1.25).exec();
    EXPECT_EQ(insert.numRowsAffected(), 1);

    SqlQuery select(QStringLiteral("SELECT txt IS NULL AS vazio, peso FROM scratch WHERE id = :id"));
    select.bind(QStringLiteral("id"), 1).exec();
    ASSERT_TRUE(select.next());
    EXPECT_TRUE(select.value(QStringLiteral("VAZIO")).toBool());
    EXPECT_DOUBLE_EQ(select.value(QStringLiteral("peso")).toDouble(), 2.5);
}

TEST_F(SqlQueryTest, ServerErrorsRaiseWithTheServerText)
{
    try {
        SqlQuery(QStringLiteral("SELECT * FROM tabela_que_nao_existe")).exec();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela_que_nao_existe"))) << e.what();
    }
    EXPECT_FALSE(SqlQuery::scalar(QStringLiteral("SELECT 1 WHERE false")).isValid());
}

TEST_F(SqlQueryTest, IgnoredErrorInsideTransactionLeavesTheTransactionUsable)
{
    {
        Transaction transaction;
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec();
        const bool ok = runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec(); });
        EXPECT_FALSE(ok);
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (2)")).exec();
        transaction.commit();
    }
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 2);

    // Outside a transaction the failing statement simply fails.
    EXPECT_FALSE(runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (1)")).exec(); }));
    EXPECT_TRUE(runIgnoringErrors([] { SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (3)")).exec(); }));
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 3);
}

TEST_F(SqlQueryTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction transaction;
        SqlQuery(QStringLiteral("INSERT INTO scratch (id) VALUES (10)")).exec();
    }
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM scratch")).toInt(), 0);
}
