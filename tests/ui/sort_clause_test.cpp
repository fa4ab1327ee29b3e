/*
 * Tests the SQL rewriting behind a click on a grid column title. clausulaCliqueTitulo and
 * ordenaPorColuna take the query as a list of lines and return it with the WHERE and ORDER BY
 * marker comment lines and an ORDER BY on the quoted field. Clicks on the same field toggle
 * between ascending and DESC. aspasIdentificador doubles embedded double quotes, so a field name
 * cannot close the identifier.
 */
#include "db/sort_clause.h"

#include <gtest/gtest.h>

using namespace mervo;

namespace {

// The expected lists append these marker lines verbatim, so they must match the text the functions
// write.
const QString where = QStringLiteral("/* Clausula WHERE */");
const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");

TEST(CliqueTitulo, WithoutMarkersAppendsBothMarkersAndTheOrdering)
{
    const QStringList sql{QStringLiteral("SELECT * FROM mervo_pcp.ordem_producao o"), QStringLiteral("WHERE o.situacao = :situacao")};
    const QStringList first = clausulaCliqueTitulo(sql, QStringLiteral("numero"));
    EXPECT_EQ(first, (sql + QStringList{where, orderBy, QStringLiteral("ORDER BY \"numero\"")}));

    // A second click on the same title sorts descending, a third ascending again; only the
    // ordering line changes.
    const QStringList second = clausulaCliqueTitulo(first, QStringLiteral("numero"));
    EXPECT_EQ(second, (sql + QStringList{where, orderBy, QStringLiteral("ORDER BY \"numero\" DESC")}));
    EXPECT_EQ(clausulaCliqueTitulo(second, QStringLiteral("numero")), first);

    // Another column starts ascending.
    EXPECT_EQ(clausulaCliqueTitulo(second, QStringLiteral("data")),
              (sql + QStringList{where, orderBy, QStringLiteral("ORDER BY \"data\"")}));
}

TEST(CliqueTitulo, WithMarkersKeepsTheConditionAndReplacesEverythingAfterTheLastOrderMarker)
{
    const QStringList sql{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT a, b FROM t WHERE a > 1 ORDER BY b"),
                          QStringLiteral(")"), where, QStringLiteral("WHERE Upper(\"a\") LIKE :valor"),
                          QStringLiteral("  ") + orderBy + QStringLiteral("  "), QStringLiteral("ORDER BY \"b\""), QStringLiteral("-- tail")};
    // The order marker line is written back without its blanks. The ORDER BY and the trailing
    // comment after it are replaced, while the subquery's own ORDER BY before the markers stays.
    const QStringList expected{sql[0], sql[1], sql[2], sql[3], sql[4], orderBy, QStringLiteral("ORDER BY \"a\"")};
    EXPECT_EQ(clausulaCliqueTitulo(sql, QStringLiteral("a")), expected);
}

TEST(CliqueTitulo, MarkerOnTheFirstLineCountsAsNoMarker)
{
    // A marker at index 0 is not recognised, so both markers are appended as for a query without
    // them.
    const QStringList sql{orderBy, QStringLiteral("SELECT 1 AS x")};
    EXPECT_EQ(ordenaPorColuna(sql, QStringLiteral("x")), (sql + QStringList{where, orderBy, QStringLiteral("ORDER BY \"x\"")}));
}

TEST(CliqueTitulo, FieldNamesAreQuotedIdentifiers)
{
    EXPECT_EQ(aspasIdentificador(QStringLiteral("Descrição")), QStringLiteral("\"Descrição\""));
    EXPECT_EQ(aspasIdentificador(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // The injected text stays inside one quoted identifier because its quote is doubled.
    EXPECT_EQ(ordenaPorColuna({QStringLiteral("SELECT 1")}, QStringLiteral("x\"; DROP TABLE t; --")).last(),
              QStringLiteral("ORDER BY \"x\"\"; DROP TABLE t; --\""));
}

} // namespace
