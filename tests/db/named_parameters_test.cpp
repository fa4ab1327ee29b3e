/*
 * Table-driven tests for toPositional, which turns ":name" parameters into numbered "$n"
 * placeholders and returns the distinct names, with one more test for splitStatements, which cuts
 * a script at semicolons that stand outside quotes, dollar-quoted bodies and comments.
 */
#include "db/named_parameters.h"

#include <gtest/gtest.h>

using mervo::toPositional;

// One case: the input, the rewritten text it must give, and the names in order, where entry i
// belongs to placeholder $(i+1).
struct RewriteCase {
    const char *statement;
    const char *expected;
    QStringList names;
};

class NamedParameterRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(NamedParameterRewrite, TurnsNamesIntoNumberedPlaceholders)
{
    // For example, "where x = :Peso or y = :PESO" must give $1 twice and only the first spelling,
    // "Peso", in the names.
    const auto &c = GetParam();
    const auto result = toPositional(QString::fromUtf8(c.statement));
    EXPECT_EQ(result.text.toStdString(), c.expected);
    EXPECT_EQ(result.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParameterRewrite,
    ::testing::Values(
        RewriteCase{"select :a, :b", "select $1, $2", {"a", "b"}},
        // one value per name, names without regard to case
        RewriteCase{"where x = :Peso or y = :PESO", "where x = $1 or y = $1", {"Peso"}},
        // casts, quoted texts, identifiers and comments are left alone
        RewriteCase{"select :p::numeric", "select $1::numeric", {"p"}},
        RewriteCase{"select ':x', \"a:b\" /*PRG #5107 :y*/ -- :z\n, :w", "select ':x', \"a:b\" /*PRG #5107 :y*/ -- :z\n, $1", {"w"}},
        RewriteCase{"select 'it''s :x', :y", "select 'it''s :x', $1", {"y"}},
        // a parameter named by a number, as the look-up routine does
        RewriteCase{"where k = :1", "where k = $1", {"1"}},
        RewriteCase{"select $$ :x $$, $f$ a:b $f$, :y", "select $$ :x $$, $f$ a:b $f$, $1", {"y"}},
        RewriteCase{"select 1", "select 1", {}}));

TEST(SplitStatements, CutsAtSemicolonsOutsideQuotesBodiesAndComments)
{
    // Semicolons inside the quoted literal, the line comment, the dollar-quoted body, the block
    // comment and the quoted identifier must not cut; the double ";  ;" at the end leaves an empty
    // piece.
    const QString script = QStringLiteral(
        "insert into t values ('a;b'); -- x;y\n"
        "create function f() returns void language sql as $$ select 1; select 2 $$;"
        "/* ; */ select \"c;d\" ;  ;");
    const QStringList statements = mervo::splitStatements(script);
    // Three pieces, not four: the empty piece is dropped, and no trailing semicolon is kept, as
    // statements[0] shows.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0], QStringLiteral("insert into t values ('a;b')"));
    // The later two are checked with endsWith because the text before them, comments included, may
    // stay at their start.
    EXPECT_TRUE(statements[1].endsWith(QStringLiteral("select 1; select 2 $$")));
    EXPECT_TRUE(statements[2].endsWith(QStringLiteral("select \"c;d\"")));
}
