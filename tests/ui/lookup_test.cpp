// The look-up window: its statement rewriting on a real database (searches, orderings, case
// options, operators), and the window driven through the scripted dialog runner.

#include "db/lookup_search.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "ui/common/pesquisa_global.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// The caller's statement has its own WHERE and ORDER BY, a bound value and a ROWID column.
const QString kStatement = QStringLiteral(
    "SELECT ctid::text AS rowid, codigo AS \"Código\", nome AS \"Descrição\", peso\n"
    "  FROM item WHERE codigo >= :minimo ORDER BY codigo DESC");
// Binds :minimo to 10, so the caller's WHERE always drops code 5 ('Fora') and six rows, 10 to 20,
// remain.
const ParametrosPesquisa kParametros{{QStringLiteral("minimo"), 10}};

class LookupTest : public ::testing::Test {
protected:
    // Builds the database and table once for the suite; the names mix case, accents and an
    // apostrophe ('Acém' beside 'acém moído', 'Pá d''Ouro') for the case and quoting checks.
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("ui_lookup"));
        db_->exec(QStringLiteral("CREATE TABLE item (codigo integer PRIMARY KEY, nome varchar(40), peso numeric(9,3))"));
        db_->exec(QStringLiteral("INSERT INTO item VALUES (5, 'Fora', 1), (10, 'Alcatra', 2.5), (11, 'Acém', 3),"
                                 " (12, 'Picanha', 1.2), (13, 'Contra-filé', 4), (14, 'Pá d''Ouro', 2),"
                                 " (20, 'acém moído', 7)"));
    }
    static void TearDownTestSuite() { delete db_; }

    // Reads one field from every row of the current result, in row order, as text, so tests
    // compare both membership and order.
    static QStringList column(const LookupSearch &search, const QString &field)
    {
        QStringList all;
        for (int row = 0; row < search.query().RecordCount(); ++row)
            all.append(search.query().value(row, field).toString());
        return all;
    }

    static test::TestDatabase *db_;
};
// Null until SetUpTestSuite creates the suite's database.
test::TestDatabase *LookupTest::db_ = nullptr;

TEST_F(LookupTest, WrapsTheCallersStatementAndKeepsItsWhereAndOrder)
{
    LookupSearch search;
    // An empty order field keeps the caller's ORDER BY codigo DESC, hence 20 down to 10.
    search.abre(kStatement, QString(), kParametros);
    EXPECT_EQ(column(search, QStringLiteral("Código")), (QStringList{"20", "14", "13", "12", "11", "10"}));
    // ROWID never reaches the search columns nor the grid.
    EXPECT_EQ(search.camposPesquisa(), (QStringList{"Código", "Descrição", "peso"}));
    EXPECT_EQ(search.query().visibleFields(), search.camposPesquisa());

    // With an order field, even one padded with spaces, the rows come ascending by Código, so the
    // caller's DESC order no longer applies.
    search.abre(kStatement, QStringLiteral(" Código "), kParametros);
    EXPECT_EQ(column(search, QStringLiteral("Código")), (QStringList{"10", "11", "12", "13", "14", "20"}));
}

TEST_F(LookupTest, OperatorsAndCaseOptionsAsATable)
{
    // Example: Iniciado with Maiusculas and "ac" matches both 'Acém' (11) and 'acém moído' (20),
    // while Identico with "Ac" keeps only 11; " CA " is trimmed and matches Alcatra (10) and
    // Picanha (12).
    const struct {
        const char *field;
        OperadorPesquisa operador;
        CaixaPesquisa caixa;
        const char *text;
        QStringList codes;
    } cases[] = {
        {"Descrição", OperadorPesquisa::Iniciado, CaixaPesquisa::Maiusculas, "ac", {"11", "20"}},
        {"Descrição", OperadorPesquisa::Iniciado, CaixaPesquisa::Identico, "Ac", {"11"}},
        {"Descrição", OperadorPesquisa::Iniciado, CaixaPesquisa::Minusculas, "ACÉM", {"11", "20"}},
        {"Descrição", OperadorPesquisa::Finalizado, CaixaPesquisa::Maiusculas, "filé", {"13"}},
        {"Descrição", OperadorPesquisa::Contendo, CaixaPesquisa::Maiusculas, " CA ", {"10", "12"}},
        {"Descrição", OperadorPesquisa::Contendo, CaixaPesquisa::Maiusculas, "d'o", {"14"}},
        {"Descrição", OperadorPesquisa::Igual, CaixaPesquisa::Identico, "Pá d'Ouro", {"14"}},
        {"Código", OperadorPesquisa::Igual, CaixaPesquisa::Maiusculas, "12", {"12"}},
        {"Código", OperadorPesquisa::Menor, CaixaPesquisa::Identico, "12", {"10", "11"}},
        {"Código", OperadorPesquisa::MenorIgual, CaixaPesquisa::Identico, "12", {"10", "11", "12"}},
        {"Código", OperadorPesquisa::Maior, CaixaPesquisa::Identico, "13", {"14", "20"}},
        {"Código", OperadorPesquisa::MaiorIgual, CaixaPesquisa::Identico, "14", {"14", "20"}},
        {"Código", OperadorPesquisa::Diferente, CaixaPesquisa::Identico, "10", {"11", "12", "13", "14", "20"}},
        {"peso", OperadorPesquisa::Iniciado, CaixaPesquisa::Maiusculas, "2.", {"10", "14"}},
        // A pattern on a number column with the case kept: searched as the number is shown.
        {"peso", OperadorPesquisa::Iniciado, CaixaPesquisa::Identico, "2.", {"10", "14"}},
        {"Código", OperadorPesquisa::Contendo, CaixaPesquisa::Identico, "2", {"12", "20"}},
    };
    LookupSearch search;
    // Ordering by Código makes every expected list in the table ascending.
    search.abre(kStatement, QStringLiteral("Código"), kParametros);
    for (const auto &c : cases) {
        // Each localiza replaces the previous filter, so the cases do not narrow one another.
        search.localiza(QString::fromUtf8(c.field), c.operador, c.caixa, QString::fromUtf8(c.text));
        EXPECT_EQ(column(search, QStringLiteral("Código")), c.codes) << c.field << " " << c.text;
    }
}

TEST_F(LookupTest, ASecondSearchOrSortReplacesTheFirstAndASearchKeepsTheOrder)
{
    LookupSearch search;
    search.abre(kStatement, QString(), kParametros);
    search.ordena(QStringLiteral("peso"));
    search.localiza(QStringLiteral("Descrição"), OperadorPesquisa::Contendo, CaixaPesquisa::Maiusculas, QStringLiteral("a"));
    search.localiza(QStringLiteral("Descrição"), OperadorPesquisa::Contendo, CaixaPesquisa::Maiusculas, QStringLiteral("c"));
    // The 'c' filter replaced the 'a' filter and the peso order was kept: Picanha 1.2, Alcatra
    // 2.5, Acém 3, Contra-filé 4, acém moído 7.
    EXPECT_EQ(column(search, QStringLiteral("Código")), (QStringList{"12", "10", "11", "13", "20"}));
    search.ordena(QStringLiteral("Descrição"));
    search.ordena(QStringLiteral("Código"));
    EXPECT_EQ(column(search, QStringLiteral("Código")), (QStringList{"10", "11", "12", "13", "20"}));
    const QString text = search.sqlText();
    // Repeated calls leave one search predicate and one quoted ORDER BY; the caller's own ORDER BY
    // codigo has no quote and is not counted.
    EXPECT_EQ(text.count(QStringLiteral("WHERE Upper")), 1) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("ORDER BY \"")), 1) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"Código\""))) << qPrintable(text);
    // The search text never enters the statement: it is bound.
    search.localiza(QStringLiteral("Descrição"), OperadorPesquisa::Contendo, CaixaPesquisa::Identico, QStringLiteral("'; x"));
    // The quote and semicolon are bound as a value, so they neither appear in the text nor break
    // the statement, and no row matches.
    EXPECT_FALSE(search.sqlText().contains(QStringLiteral("'; x")));
    EXPECT_EQ(search.query().RecordCount(), 0);
}

class LookupWindowTest : public LookupTest {
protected:
    TF_PesquisaGlobal5 window;
    test::ScriptedPresenterScope ui;
};

TEST_F(LookupWindowTest, ReturnsThePickedRowsColumnOrNullOnCancel)
{
    ui->onDialog([](QDialog &d) {
        auto &w = dynamic_cast<TF_PesquisaGlobal5 &>(d);
        EXPECT_FALSE(w.Panel1->isVisibleTo(&w));
        // Opened ordered by Código ascending, row 2 is code 12.
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(2, 0));
        // F3 does nothing without the search panel.
        QTest::keyClick(&w, Qt::Key_F3);
        // F3 left all six rows in place.
        EXPECT_EQ(w.pesquisa().query().RecordCount(), 6);
        for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
            EXPECT_NE(w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().toUpper(), QStringLiteral("ROWID"));
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        return w.result();
    });
    QVariant result;
    // Column 3 counts ROWID, so with rowid, Código and Descrição it returns Descrição of the
    // picked row, code 12, which is "Picanha".
    AbrePesquisaGlobal(kStatement, 3, result, QStringLiteral("Código"), pgSingle, 1, 1, kParametros);
    EXPECT_EQ(result.toString(), QStringLiteral("Picanha"));
    EXPECT_FALSE(window.pesquisa().query().Active());

    ui->onDialog([](QDialog &d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    AbrePesquisaGlobal(kStatement, 3, result, QStringLiteral("Código"), pgSingle, 1, 1, kParametros);
    // Escape cancels, and the result that held "Picanha" is reset to null.
    EXPECT_TRUE(result.isNull());
}

TEST_F(LookupWindowTest, ASearchLeavingOneRowPicksItAtOnce)
{
    ui->onDialog([](QDialog &d) {
        auto &w = dynamic_cast<TF_PesquisaGlobal5 &>(d);
        EXPECT_TRUE(w.Panel1->isVisibleTo(&w));
        EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Descrição")); // default field 3 counts ROWID
        EXPECT_EQ(w.ComboBox1->count(), 3);
        EXPECT_EQ(w.ComboBox2->currentIndex(), 2);                        // "Contendo"
        EXPECT_FALSE(w.B_Localiza->isEnabled());
        w.Word_Search->setText(QStringLiteral("c"));
        EXPECT_TRUE(w.B_Localiza->isEnabled());
        QTest::keyClick(w.Word_Search, Qt::Key_Return); // several rows: the window stays
        EXPECT_NE(w.result(), QDialog::Accepted);
        // Five names contain 'c' in any case, so no single row is picked.
        EXPECT_EQ(w.pesquisa().query().RecordCount(), 5);
        w.DBGrid1TitleClick(0); // by "Código"
        w.Word_Search->setText(QStringLiteral("D'O"));
        // Only 'Pá d''Ouro' contains "D'O"; one row remains, the window accepts at once, and
        // column 2 (Código, counting ROWID) gives 14.
        QTest::keyClick(&w, Qt::Key_F3);
        return w.result();
    });
    QVariant result;
    AbrePesquisaGlobal(kStatement, 2, result, QString(), pgWordSearch, 3, 3, kParametros);
    EXPECT_EQ(result.toInt(), 14);
}

} // namespace
