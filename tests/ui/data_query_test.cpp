/*
 * Exercises DataQuery against a test database: cached and immediate writes, the record buffer that
 * RegistroModificado reads, an in-memory dataset shown in a grid, Locate and reading of other
 * rows, reading in blocks, parameters kept across reopens, and title-click sorting through
 * CliqueTitulo. The suite creates the item and bloco tables once. Before each test it refills item
 * with three rows and sets up the shared query with its SQL, the minimo bind and item as update
 * table keyed by id. Each test opens the query itself. table() reads the server's rows on its own,
 * and names() reads the query's buffered rows, so a test can compare cached state with what was
 * written.
 */
#include "db/record_buffer.h"
#include "db/sql_query.h"
#include "tests/support/test_database.h"
#include "db/data_query.h"
#include "ui/common/grid_binding.h"
#include "ui/common/base_forms.h"

#include <QSqlField>
#include <QTableView>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

class DataQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One database object serves the whole suite and TearDownTestSuite deletes it, so the
        // tables made here persist across tests and only their rows are reset.
        db_ = new test::TestDatabase(QStringLiteral("ui_query"));
        db_->exec(QStringLiteral("CREATE TABLE item (id integer PRIMARY KEY, nome varchar(40), foto bytea)"));
        db_->exec(QStringLiteral("CREATE TABLE bloco (id integer PRIMARY KEY)"));
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        // Truncating before each insert restores exactly ids 1 to 3 after any earlier test.
        // Otherwise rows deleted or added by one test would shift another test's counts and row
        // indexes.
        db_->exec(QStringLiteral("TRUNCATE item"));
        db_->exec(QStringLiteral("INSERT INTO item (id, nome) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        // ORDER BY id makes the zero-based row index equal id minus one, which every RecNo
        // expectation below relies on: id 3 is row 2.
        query.setSql(QStringLiteral("SELECT id, nome, foto FROM item WHERE id >= :minimo ORDER BY id"));
        query.bind(QStringLiteral("minimo"), 1);
        // The id key is what lets Post and Delete pick out one server row. It is also why a row
        // deleted on the server makes the write in the second test fail.
        query.setUpdateTable(QStringLiteral("item"), {QStringLiteral("id")});
    }
    static QStringList table()
    {
        // Folding id and nome into one string shows both the key and a cleared name per row, e.g.
        // id 1 with a Null name reads "1:-".
        SqlQuery select(QStringLiteral("SELECT id || ':' || coalesce(nome, '-') FROM item ORDER BY id"));
        select.exec();
        QStringList all;
        while (select.next())
            all.append(select.value(0).toString());
        return all;
    }
    QStringList names()
    {
        QStringList all;
        // Reads the query's own rows by index, so cached edits not yet applied show here but not
        // in table().
        for (int row = 0; row < query.RecordCount(); ++row)
            all.append(query.value(row, query.fieldIndex(QStringLiteral("nome"))).toString());
        return all;
    }
    DataQuery query;
    static test::TestDatabase *db_;
};
test::TestDatabase *DataQueryTest::db_ = nullptr;

TEST_F(DataQueryTest, CachedChangesWaitForApplyAndCancelRestoresEverything)
{
    // With cached updates, Post and Delete change only the query's rows until ApplyUpdates. The
    // two checks after the edits contrast that buffer with the untouched server rows.
    query.CachedUpdates = true;
    query.Open();
    // RecNo is zero-based, so 1 selects id 2. The field name is given in upper case and still
    // matches nome.
    query.setRecNo(1);
    query.setFieldValue(QStringLiteral("NOME"), QStringLiteral("B")); // goes into edit by itself
    query.Post();
    query.First();
    // First then Delete removes id 1, leaving edited id 2, id 3 and the appended id 4: names B, c,
    // d.
    query.Delete();
    query.Append();
    query.setFieldValue(QStringLiteral("id"), 4);
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("d"));
    query.Post();
    EXPECT_TRUE(query.UpdatesPending());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(table(), (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b"), QStringLiteral("3:c")}));

    // Cancelling drops all three pending changes at once, and the buffer shows the server's a, b,
    // c again.
    query.CancelUpdates();
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // After the cancel, row 2 is id 3 again. Deleting it and clearing nome on id 1 should leave
    // "1:-" and "2:b" on the server once applied and committed.
    query.setRecNo(2);
    query.Delete();
    query.First();
    query.setFieldValue(QStringLiteral("nome"), QString());
    query.ApplyUpdates(); // posts the pending edit first
    query.CommitUpdates();
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(table(), (QStringList{QStringLiteral("1:-"), QStringLiteral("2:b")}));
}

TEST_F(DataQueryTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce)
{
    // Without CachedUpdates each Post and Delete reaches the table at once, which table() checks
    // right after each call.
    query.Open();
    query.Last();
    query.Edit();
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("C"));
    query.Post();
    EXPECT_EQ(table().last(), QStringLiteral("3:C"));
    // Delete acts on the current record, id 3, leaving two rows.
    query.Delete();
    EXPECT_EQ(table().size(), 2);

    // A record removed by someone else: the write fails and the record stays being edited.
    db_->exec(QStringLiteral("DELETE FROM item WHERE id = 2"));
    // After that delete the last record is id 2, which the server no longer has. The test expects
    // the write to throw and the record to stay in Edit, so the typed value is not lost.
    query.Last();
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("x"));
    EXPECT_THROW(query.Post(), DatabaseError);
    EXPECT_EQ(query.State(), RecordState::Edit);
}

TEST_F(DataQueryTest, RecordBufferFeedsRegistroModificado)
{
    query.CachedUpdates = true;
    query.Open();
    // recordBuffer returns a RecordBuffer by value, so the test fetches it again after every
    // change before asking RegistroModificado.
    RecordBuffer buffer = query.recordBuffer();
    EXPECT_FALSE(RegistroModificado(&buffer)); // browse

    query.Edit();
    // Row 0 is id 1 whose nome is already "a". Writing the same text must not count as a change.
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("a"));
    buffer = query.recordBuffer();
    EXPECT_FALSE(RegistroModificado(&buffer)); // same text
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("z"));
    buffer = query.recordBuffer();
    EXPECT_TRUE(RegistroModificado(&buffer));
    query.Cancel();

    query.Edit();
    // A byte array written to the bytea column puts the field in blobFields and marks the record
    // modified.
    query.setFieldValue(QStringLiteral("foto"), QByteArray("\x89PNG"));
    buffer = query.recordBuffer();
    EXPECT_TRUE(buffer.blobFields.contains(QStringLiteral("foto")));
    EXPECT_TRUE(RegistroModificado(&buffer));
    query.Cancel();

    // A freshly appended record has every field Null, so it is neither modified nor pending. Only
    // setting id makes it modified.
    query.Append();
    buffer = query.recordBuffer();
    EXPECT_FALSE(RegistroModificado(&buffer)); // every field null
    EXPECT_FALSE(query.UpdatesPending());      // an unposted new record is not pending
    query.setFieldValue(QStringLiteral("id"), 9);
    buffer = query.recordBuffer();
    EXPECT_TRUE(RegistroModificado(&buffer));
}

TEST_F(DataQueryTest, InMemoryTableAndGridModel)
{
    QSqlRecord fields;
    fields.append(QSqlField(QStringLiteral("numero_caixa"), QMetaType(QMetaType::QString)));
    fields.append(QSqlField(QStringLiteral("peso"), QMetaType(QMetaType::Double)));
    DataQuery pallet(QStringLiteral("cdsPalletTendal"), nullptr);
    // The columns come from the QSqlRecord alone, with no SQL, so this dataset holds only what the
    // test appends.
    pallet.CreateDataSet(fields);
    // The label set here becomes the grid's header for column 1, checked below.
    pallet.setDisplayLabel(QStringLiteral("peso"), QStringLiteral("Peso"));
    QTableView grid;
    // The grid is bound before any row exists, so its rows must follow each Append and Post.
    bindGrid(&grid, &pallet);
    for (double peso : {12.5, 13.25}) {
        pallet.Append();
        pallet.setFieldValue(QStringLiteral("numero_caixa"), QStringLiteral("0001"));
        pallet.setFieldValue(QStringLiteral("peso"), peso);
        pallet.Post();
    }
    EXPECT_EQ(pallet.RecordCount(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Peso"));
    // After the loop the grid's current row follows the record posted last, row 1.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // Selecting a cell in the grid moves the dataset's record to row 0. setData on that cell then
    // writes the field through the model.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    EXPECT_EQ(pallet.RecNo(), 0);
    EXPECT_TRUE(grid.model()->setData(grid.model()->index(0, 1), 14.0));
    EXPECT_DOUBLE_EQ(pallet.FieldByName(QStringLiteral("peso")).toDouble(), 14.0);
}

TEST_F(DataQueryTest, LocateAndReadingOtherRecords)
{
    // Before the first opening no field is known: names read Null and nothing is found.
    EXPECT_TRUE(query.FieldByName(QStringLiteral("nome")).isNull());
    // Before the first Open no field is known: FieldByName reads Null and Locate returns false
    // instead of throwing.
    EXPECT_FALSE(query.Locate(QStringLiteral("id"), 2));

    // Giving id 1 a Null nome lets the later checks separate a Null value from an invalid one.
    db_->exec(QStringLiteral("UPDATE item SET nome = NULL WHERE id = 1"));
    query.Open();
    int scrolls = 0;
    // Counts afterScroll emissions, to show that a successful Locate moves the record exactly
    // once.
    QObject::connect(&query, &DataQuery::afterScroll, [&scrolls] { ++scrolls; });

    // Compared as text: a number finds its record whatever its type.
    EXPECT_TRUE(query.Locate(QStringLiteral("ID"), QStringLiteral("3")));
    // Searching with the text "3" on an integer column found id 3 at row 2.
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(query.Locate(QStringLiteral("id"), qint64(2)));
    EXPECT_EQ(query.RecNo(), 1);
    // Not found, or a Null on either side: false and no move.
    EXPECT_FALSE(query.Locate(QStringLiteral("nome"), QStringLiteral("z")));
    // Row 0's nome is Null, yet a Null search value still matches nothing, and the record stays at
    // row 1.
    EXPECT_FALSE(query.Locate(QStringLiteral("nome"), QVariant()));
    EXPECT_EQ(query.RecNo(), 1);
    // An unknown field name throws rather than returning false.
    EXPECT_THROW(query.Locate(QStringLiteral("nao_existe"), 1), DatabaseError);

    // Locating posts the record being edited, which the other records' reading shows.
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("B"));
    // setFieldValue put row 1 into edit. value(row, name) on that row already returns the unposted
    // text.
    EXPECT_EQ(query.value(1, QStringLiteral("NOME")).toString(), QStringLiteral("B"));
    // Locate posts the pending edit before moving. Without cached updates that writes to the
    // server at once, hence "2:B" in table().
    EXPECT_TRUE(query.Locate(QStringLiteral("nome"), QStringLiteral("c")));
    EXPECT_EQ(query.State(), RecordState::Browse);
    EXPECT_EQ(table(), (QStringList{QStringLiteral("1:-"), QStringLiteral("2:B"), QStringLiteral("3:c")}));

    EXPECT_TRUE(query.value(0, QStringLiteral("nome")).isNull());
    // Row 3 is past the three rows and yields an invalid QVariant, unlike the valid Null read from
    // row 0.
    EXPECT_FALSE(query.value(3, QStringLiteral("nome")).isValid());
    EXPECT_FALSE(query.value(0, QStringLiteral("nao_existe")).isValid());

    query.Close();
    // A closed query answers Locate with false, as before the first Open.
    EXPECT_FALSE(query.Locate(QStringLiteral("id"), 1));
}

TEST_F(DataQueryTest, LongListsAreReadInBlocksAsTheyAreNeeded)
{
    // Newest first, ten at a time; each next block starts after the last record read.
    DataQuery list;
    // The test binds only minimo. BLOCK_ROWS here and LAST_ID in the next-block SQL are not bound
    // by the test, so the list itself must supply them.
    list.setSql(QStringLiteral("SELECT id FROM bloco WHERE id >= CAST(:minimo AS integer) ORDER BY id DESC "
                               "LIMIT CAST(:BLOCK_ROWS AS integer)"));
    list.bind(QStringLiteral("minimo"), 1);
    QList<int> after;
    // The callback receives the last record read and returns the SQL for the next block. after
    // records which id each next block started from.
    list.setBlockReading(10, [&after](const QSqlRecord &last) {
        after.append(last.value(QStringLiteral("ID")).toInt());
        return QStringLiteral("SELECT id FROM bloco WHERE id >= CAST(:minimo AS integer) AND id < CAST(:LAST_ID AS integer) "
                              "ORDER BY id DESC LIMIT CAST(:BLOCK_ROWS AS integer)");
    });
    const auto ids = [&list] {
        QList<int> all;
        for (int row = 0; row < list.RecordCount(); ++row)
            all.append(list.value(row, QStringLiteral("id")).toInt());
        return all;
    };
    const auto descending = [](int from, int count) {
        QList<int> all;
        for (int i = 0; i < count; ++i)
            all.append(from - i);
        return all;
    };
    // Each case gives the rows inserted, the rows read by Open, and the ids handed to the
    // callback. For 25 rows: Open reads 25..16, the callback gets 16 and reads 15..6, then gets 6
    // and reads 5..1, and five rows end the list.
    const struct {
        int rows;
        int firstBlock;
        QList<int> after; // the last ids the next blocks started from
    } cases[] = {
        {0, 0, {}},
        {7, 7, {}},
        {10, 10, {1}},  // a full last block: one more read finds nothing and ends the list
        {25, 10, {16, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        db_->exec(QStringLiteral("TRUNCATE bloco"));
        db_->exec(QStringLiteral("INSERT INTO bloco SELECT generate_series(1, %1)").arg(c.rows));
        after.clear();
        list.Open();
        EXPECT_EQ(list.RecordCount(), c.firstBlock);
        // More can be fetched exactly when the first block came back full, that is with 10 or more
        // rows.
        EXPECT_EQ(list.CanFetchMore(), c.rows >= 10);
        list.FetchAll();
        EXPECT_EQ(ids(), descending(c.rows, c.rows));
        EXPECT_EQ(after, c.after);
        EXPECT_FALSE(list.CanFetchMore());
    }

    // Moving past the records read reads on: Next, Locate and Last.
    list.Open();
    // bloco still holds the last case's 25 rows. Open reads ids 25..16, so row 9 is the last one
    // read, and Next must read the next block: 20 rows, RecNo 10.
    list.setRecNo(9);
    list.Next();
    EXPECT_EQ(list.RecNo(), 10);
    EXPECT_EQ(list.RecordCount(), 20);
    // With ids descending from 25, id 2 sits at row 23. Locate has to read further blocks to reach
    // it.
    EXPECT_TRUE(list.Locate(QStringLiteral("id"), 2));
    EXPECT_EQ(list.RecNo(), 23);
    EXPECT_FALSE(list.Locate(QStringLiteral("id"), 99));
    list.Open();
    // Last reads every remaining block, so it ends on row 24, id 1, with all 25 rows read.
    list.Last();
    EXPECT_EQ(list.RecordCount(), 25);
    EXPECT_EQ(list.FieldByName(QStringLiteral("id")).toInt(), 1);
    list.Next();
    EXPECT_TRUE(list.Eof());

    // A grid's view asks for the next blocks as it needs them; the rows arrive as inserted ones,
    // the current record stays where it was.
    list.Open();
    QTableView grid;
    bindGrid(&grid, &list);
    QAbstractItemModel *model = grid.model();
    int inserted = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&inserted](const QModelIndex &, int first, int last) {
        inserted += last - first + 1;
    });
    // The model starts with the first block only. fetchMore adds the next 10 as inserted rows, and
    // the dataset's current record stays at row 0.
    EXPECT_EQ(model->rowCount(), 10);
    ASSERT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 20);
    EXPECT_EQ(inserted, 10);
    EXPECT_EQ(list.RecNo(), 0);
    while (model->canFetchMore({}))
        model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 25);
    EXPECT_EQ(model->data(model->index(24, 0)).toInt(), 1);

    // Without block reading nothing is left to read.
    DataQuery whole;
    // Without setBlockReading the whole result is read on Open and nothing is left to fetch.
    whole.setSql(QStringLiteral("SELECT id FROM bloco ORDER BY id"));
    whole.Open();
    EXPECT_EQ(whole.RecordCount(), 25);
    EXPECT_FALSE(whole.CanFetchMore());
}

TEST_F(DataQueryTest, ParametersAreKeptAcrossReopens)
{
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
    // The name is matched in any case, so "MINIMO" replaces the earlier minimo value. With 3 only
    // id 3 passes the filter after Refresh.
    query.bind(QStringLiteral("MINIMO"), 3);
    query.Refresh();
    EXPECT_EQ(query.RecordCount(), 1);
    query.Close();
    EXPECT_FALSE(query.Active());
    // After Close an unknown name throws, unlike before the first Open, where names read Null.
    EXPECT_THROW(query.FieldByName(QStringLiteral("nao_existe")), DatabaseError);
}

} // namespace

namespace {

TEST_F(DataQueryTest, TitleClickSortsByAFieldNamedInAnyCase)
{
    // Each case pairs a SELECT with the column name as a grid would give it. The two clicks below
    // must sort by nome ascending, then descending, whatever the name's case.
    const struct {
        const char *select;
        const char *field; // as a grid names it
    } cases[] = {
        {"SELECT id, nome FROM item", "NOME"},
        {"SELECT id, nome FROM item", "Nome"},
        {"SELECT id, nome FROM item", "nome"},
        {"SELECT id, nome AS \"NOME_ITEM\" FROM item", "NOME_ITEM"}, // a quoted alias keeps its case
        {"SELECT id, nome AS \"Descrição\" FROM item", "Descrição"},
    };
    for (const auto &c : cases) {
        DataQuery sorted;
        sorted.setSql(QString::fromUtf8(c.select));
        sorted.Open();
        const QString field = QString::fromUtf8(c.field);
        QStringList ascending, descending;
        ASSERT_NO_THROW(CliqueTitulo(sorted, field)) << c.select << " / " << c.field;
        for (int row = 0; row < sorted.RecordCount(); ++row)
            ascending.append(sorted.value(row, 1).toString());
        ASSERT_NO_THROW(CliqueTitulo(sorted, field)) << c.select << " / " << c.field;
        for (int row = 0; row < sorted.RecordCount(); ++row)
            descending.append(sorted.value(row, 1).toString());
        EXPECT_EQ(ascending, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})) << c.field;
        EXPECT_EQ(descending, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")})) << c.field;
    }
    // Not opened yet: a plain name is folded as the server folds it.
    DataQuery fresh;
    fresh.setSql(QStringLiteral("SELECT id, nome FROM item"));
    EXPECT_NO_THROW(CliqueTitulo(fresh, QStringLiteral("ID")));
    EXPECT_EQ(fresh.RecordCount(), 3);
}

} // namespace
