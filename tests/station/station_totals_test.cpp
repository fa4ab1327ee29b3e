// The totals strip and the weighings list on the real database: the totals are checked
// against sums this test computes itself from the orders and the weighings it seeds.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "station/session/weighings_query.h"
#include "tests/station/station_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <map>
#include <set>

namespace mervo::test {
namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

// Rounds to three decimals with std::round. For example 10 / 3 = 3.3333… becomes 3333.33…, rounds
// to 3333 and gives 3.333.
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Weighings seeded on the demo's orders: order, weight, location.
struct Seed {
    qint64 order;
    double weight;
    QVariant location;
};
// There are 21 seeds, and SetUp gives them ids 101 to 121 in this order, with numero equal to the
// id. Order 5003's four seeds are therefore 105 to 108.
const Seed kSeeds[] = {
    {5001, 21.5, 1}, {5001, 19.25, 2}, {5001, 20.0, {}}, {5002, 30.125, 1}, {5003, 12.5, 1}, {5003, 13.75, 2},
    {5003, 11.0, 1}, {5003, 14.5, {}}, {5004, 40.0, 1}, {5004, 38.5, 2}, {5005, 9.0, 1}, {5007, 25.0, 1},
    {5007, 24.0, 1}, {5008, 50.0, 1}, {5008, 51.5, 1}, {5008, 49.0, 2}, {5009, 2.5, 1}, {5010, 0.8, 1},
    {5010, 0.9, 1}, {5101, 33.0, 1}, {5006, 15.0, 1},
};

// One order as read by orders(). grossWeight stays 1 for a NULL or zero gross weight, so
// quantities can be divided by it.
struct Order {
    qint64 id = 0, table = 0;
    QString origin;
    QDate day;
    QVariant productCode;
    QString unit;
    double quantity = 0, grossWeight = 1;
    int substitution = 0;
};

// Registered pieces and weight beside what is to be produced. expected() builds one per order and
// sums them per section.
struct Part {
    double pieces = 0, weight = 0, weightToProduce = 0, piecesToProduce = 0;
};

class StationTotalsTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Only the seeded weighings count here (the demo's label section books one of its own).
        exec(S("DELETE FROM mervo_pec.pesagem_desossa"));
        exec(S("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL"));
        int n = 0;
        // n starts at 0 and is pre-incremented, so ids and numbers run 101, 102, … in kSeeds
        // order.
        for (const Seed &seed : kSeeds)
            insertWeighing(++n + 100, seed.order, seed.weight, seed.location);
    }

    void insertWeighing(int id, qint64 order, double weight, const QVariant &location) const
    {
        // INSERT … SELECT copies the order's product into the weighing. For an order id that does
        // not exist the SELECT yields no row and nothing is inserted. Every seed gets
        // localtimestamp and forma_entrada 'M', which the list shows as Manual.
        SqlQuery(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                   "sequencial_produto, id_local_producao, data_movimento, forma_entrada) "
                   "SELECT CAST(:id AS bigint), o.id_ordem_producao, CAST(:numero AS integer), CAST(:peso AS numeric), "
                   "o.sequencial_produto, CAST(:local AS bigint), localtimestamp, 'M' "
                   "FROM mervo_pcp.ordem_producao o WHERE o.id_ordem_producao = CAST(:ordem AS bigint)"))
            .bind(S("id"), id)
            .bind(S("numero"), id)
            .bind(S("ordem"), order)
            .bind(S("peso"), weight)
            .bind(S("local"), location)
            .exec();
    }

    std::unique_ptr<SessaoEstacao> shown(qint64 order, qint64 location = 0) const
    {
        OrdemEstacao o = ordem(order);
        // A location of 0 means no filter, because usandoLocalProducao is set only for a non-zero
        // value.
        o.usandoLocalProducao = location != 0;
        o.localProducao = location;
        auto sessao = std::make_unique<SessaoEstacao>(o);
        sessao->FormCreate();
        sessao->FormShow();
        return sessao;
    }

    // The orders as stored, read row by row (nothing summed by the database).
    static QList<Order> orders()
    {
        // The LEFT JOIN keeps orders without a product row, whose code is then null. Orders whose
        // table or line row is missing are dropped by the inner joins.
        SqlQuery q(S("SELECT o.id_ordem_producao, o.id_tabela_pcp, t.origem, t.data_programacao, p.codigo_produto, "
                     "o.codigo_unidade_medida, o.quantidade, p.peso_bruto, l.permitir_subst_mp_ent_prod "
                     "FROM mervo_pcp.ordem_producao o JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp "
                     "JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao "
                     "LEFT JOIN mervo_ven.produto p ON p.sequencial_produto = o.sequencial_produto"));
        q.exec();
        QList<Order> list;
        while (q.next()) {
            Order o;
            o.id = q.value(0).toLongLong();
            o.table = q.value(1).toLongLong();
            o.origin = q.value(2).toString();
            o.day = q.value(3).toDate();
            o.productCode = q.value(4);
            o.unit = q.value(5).isNull() ? S("UN") : q.value(5).toString();
            o.quantity = q.value(6).toDouble();
            // A NULL or 0 gross weight falls back to 1, so a KG order of 20 counts 20 / 1 = 20
            // pieces.
            o.grossWeight = q.value(7).isNull() || q.value(7).toDouble() == 0 ? 1 : q.value(7).toDouble();
            o.substitution = q.value(8).toInt();
            list << o;
        }
        return list;
    }

    // What Q_Total must hold, computed from the orders and the seeds.
    // `replaced`: orders whose seeds were deleted; `extra`: weighings added afterwards.
    static std::map<QString, QVariant> expected(const SessaoEstacao &s, const QVariant &typedProduct, const QString &origin,
                                                const std::set<qint64> &replaced = {},
                                                const QList<std::pair<qint64, double>> &extra = {})
    {
        // The session's current order fixes the planning table and the main product. A typed
        // product, when given, replaces the main product for orders without substitution.
        const qint64 table = s.Q_OrdemProducao.FieldByName(S("ID_TABELA_PCP")).toLongLong();
        const QVariant mainProduct = s.Q_OrdemProducao.FieldByName(S("CODIGO_PRODUTO"));
        const QVariant productAtHand = typedProduct.isNull() ? mainProduct : typedProduct;
        // Each seed of the order counts as one piece with its weight, unless the order is in
        // replaced, and each extra weighing is added. KG orders take quantity as weight and
        // quantity / gross weight as pieces. Other units take quantity as pieces, so a CX order of
        // 10 with gross weight 2.5 gives 25 in weight and 10 in pieces.
        const auto figures = [&](const Order &o) {
            Part p;
            for (const Seed &seed : kSeeds)
                if (seed.order == o.id && !replaced.count(o.id)) {
                    p.pieces += 1;
                    p.weight += seed.weight;
                }
            for (const auto &[order, weight] : extra)
                if (order == o.id) {
                    p.pieces += 1;
                    p.weight += weight;
                }
            const bool kg = o.unit == QLatin1String("KG");
            p.weightToProduce = kg ? round3(o.quantity) : round3(o.quantity * o.grossWeight);
            p.piecesToProduce = kg ? round3(o.quantity / o.grossWeight) : round3(o.quantity);
            return p;
        };
        const auto add = [](Part &sum, const Part &p) {
            sum.pieces += p.pieces;
            sum.weight += p.weight;
            sum.weightToProduce += p.weightToProduce;
            sum.piecesToProduce += p.piecesToProduce;
        };
        Part op, day;
        std::map<QString, Part> product;
        bool anyOrderOfTable = false;
        for (const Order &o : orders()) {
            const Part f = figures(o);
            if (o.table == table) {
                anyOrderOfTable = true;
                if (o.origin != QLatin1String("I"))
                    add(op, f);
                const auto same = [](const QVariant &a, const QVariant &b) {
                    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
                };
                // With substitution on, any order of the main product matches, and a main product
                // code of 0 makes every order of the table match. Otherwise the order must carry
                // the product at hand, and a null code never matches.
                const bool matches = o.substitution == 1 ? (same(o.productCode, mainProduct) || mainProduct.toLongLong() == 0)
                                                         : same(o.productCode, productAtHand);
                if (matches) {
                    Part pf = f;
                    if (o.origin == QLatin1String("I")) {
                        pf.weightToProduce = o.quantity;
                        pf.piecesToProduce = 0;
                    }
                    // Product sums are grouped by the upper-cased unit, so 'un' and 'UN' fall
                    // together.
                    add(product[o.unit.toUpper()], pf);
                }
            }
            // The day section ignores the table. It sums every origin P order scheduled today,
            // unless the session's own order has origin I.
            if (origin != QLatin1String("I") && o.origin == QLatin1String("P") && o.day == QDate::currentDate())
                add(day, f);
        }
        EXPECT_TRUE(anyOrderOfTable);
        std::set<QString> units;
        Part opShown, dayShown, productShown;
        // A section is shown only when it has something to produce: OP by pieces, and the day and
        // each product unit by weight. The OP and day sections add the unit PC.
        if (op.piecesToProduce > 0) {
            opShown = op;
            units.insert(S("PC"));
        }
        if (day.weightToProduce > 0) {
            dayShown = day;
            units.insert(S("PC"));
        }
        for (const auto &[unit, part] : product)
            if (part.weightToProduce > 0) {
                add(productShown, part);
                units.insert(unit);
            }
        std::map<QString, QVariant> e;
        const bool none = units.empty();
        const auto v = [none](double value) { return none ? QVariant() : QVariant(value); };
        // QString's < compares UTF-16 code units, so of {KG, PC} the unit is PC. All three
        // UNIDADE_REGISTRADA fields expect that unit, and with no section shown every expected
        // field is null.
        const QString unit = none ? QString() : *units.rbegin(); // greatest in binary order
        for (const char *u : {"UNIDADE_REGISTRADA_OP", "UNIDADE_REGISTRADA_PRODUTO", "UNIDADE_REGISTRADA_DIA"})
            e[S(u)] = none ? QVariant() : QVariant(unit);
        const std::pair<const char *, const Part *> parts[] = {{"OP", &opShown}, {"PRODUTO", &productShown}, {"DIA", &dayShown}};
        for (const auto &[suffix, p] : parts) {
            const QString x = QString::fromLatin1(suffix);
            e[S("QTDE_REGISTRADA_") + x] = v(p->pieces);
            e[S("PESO_REGISTRADO_") + x] = v(p->weight);
            e[S("PESO_A_PRODUZIR_") + x] = v(p->weightToProduce);
            e[S("QTDE_A_PRODUZIR_") + x] = v(p->piecesToProduce);
            // Remaining figures are to-produce minus registered; for example 10 pieces to produce
            // with 4 registered leaves 6.
            e[S("QTDE_RESTANTE_") + x] = v(p->piecesToProduce - p->pieces);
            e[S("PESO_RESTANTE_") + x] = v(p->weightToProduce - p->weight);
        }
        // RESTANTES repeats the product section's remaining weight.
        e[S("RESTANTES")] = v(productShown.weightToProduce - productShown.weight);
        return e;
    }

    static void expectTotals(const SessaoEstacao &s, const std::map<QString, QVariant> &e)
    {
        // Q_Total must be open with exactly one row.
        ASSERT_TRUE(s.Q_Total.Active());
        ASSERT_EQ(s.Q_Total.RecordCount(), 1);
        for (const auto &[field, value] : e) {
            const QVariant got = s.Q_Total.FieldByName(field);
            EXPECT_EQ(got.isNull(), value.isNull()) << qPrintable(field);
            // Texts compare exactly and numbers within 1e-6, which absorbs float sums. A null
            // expectation only needs a null field.
            if (value.typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString(), value.toString()) << qPrintable(field);
            } else if (!value.isNull()) {
                EXPECT_NEAR(got.toDouble(), value.toDouble(), 1e-6) << qPrintable(field);
            }
        }
    }
};

TEST_F(StationTotalsTest, TotalsMatchTheSeededWeighings)
{
    // Each case runs between BEGIN and ROLLBACK on db_, so its tweak is undone before the next
    // case. The session lives in the inner block and is destroyed before the rollback.
    const struct {
        const char *what;
        qint64 order;
        const char *product;   // typed in the product field
        const char *tweak;     // change to the plant before the station opens
        bool opShown, dayShown, productCounts;
        const char *productUnitLabel;
    } cases[] = {
        {"origin P, the product typed", 5003, "2004", "", true, true, true, "KG"},
        {"empty product field: the order's product", 5003, "", "", true, true, true, "KG"},
        {"origin I: only the product's weights", 5008, "", "", false, false, false, "KG"},
        {"origin T: no day", 5007, "", "", true, false, true, "KG"},
        {"substitution with product 0 sums the table", 5003, "2004",
         "UPDATE mervo_pcp.linha_producao SET permitir_subst_mp_ent_prod = 1 WHERE id_linha_producao = 1;"
         "UPDATE mervo_ven.produto SET codigo_produto = 0 WHERE sequencial_produto = 5",
         true, true, true, "KG"},
        {"KG without gross weight", 5003, "", "UPDATE mervo_ven.produto SET peso_bruto = NULL WHERE sequencial_produto = 5",
         true, true, true, "KG"},
        {"KG with gross weight 0", 5003, "", "UPDATE mervo_ven.produto SET peso_bruto = 0", true, true, true, "KG"},
        {"pieces of a gross weight", 5004, "",
         "UPDATE mervo_pcp.ordem_producao SET codigo_unidade_medida = 'CX' WHERE id_ordem_producao = 5004;"
         "UPDATE mervo_ven.produto SET peso_bruto = 2.5 WHERE sequencial_produto = 6",
         true, true, true, "KG"},
        {"origin I in pieces", 5008, "",
         "UPDATE mervo_pcp.ordem_producao SET codigo_unidade_medida = 'un' WHERE id_ordem_producao = 5008",
         false, false, false, "UN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db_->exec(S("BEGIN"));
        // A tweak may hold two statements separated by ';' in one exec, and an empty tweak is
        // skipped.
        if (*c.tweak)
            db_->exec(S(c.tweak));
        {
            const auto s = shown(c.order);
            s->controles.texto(S("Edit3"), S(c.product));
            s->AtualizaGrids();
            const QString origin = s->ordem().campoOrdem(S("ORIGEM")).toString();
            // The typed code is passed as a number and an empty field as null, so expected falls
            // back to the order's main product.
            expectTotals(*s, expected(*s, *c.product ? QVariant(QString::fromLatin1(c.product).toLongLong()) : QVariant(), origin));
            EXPECT_TRUE(s->controles.visivel(S("pnlTotalProduto")));
            EXPECT_EQ(s->controles.visivel(S("pnlTotalOP")), c.opShown);
            EXPECT_EQ(s->controles.visivel(S("pnlTotalDIA")), c.dayShown);
            for (const char *t : {"txtQtdeRegistradaProduto", "txtQtdeRestanteProduto", "txtUnidadeRegistradaProduto",
                                  "txtUnidadeRestanteProduto"})
                EXPECT_EQ(s->controles.visivel(S(t)), c.productCounts) << t;
            EXPECT_EQ(s->controles.textoDe(S("lblUnidadeProduto")), S(c.productUnitLabel));
            EXPECT_EQ(s->controles.textoDe(S("lblUnidadeProdutoRestante")), S(c.productUnitLabel));
            EXPECT_EQ(s->controles.textoDe(S("txtOrdemProducao")),
                      s->Q_OrdemProducao.FieldByName(S("ID_TABELA_PCP")).toString());
            // The strip shows the figures in their display formats.
            EXPECT_EQ(s->controles.textoDe(S("txtPesoRegistradoProduto")),
                      formataNumero(s->Q_Total.FieldByName(S("PESO_REGISTRADO_PRODUTO")), S("##,###,##0.00")));
            // Counts use the four-digit format, as weights use the two-decimal one, matching what
            // formatoTotal reports.
            EXPECT_EQ(s->controles.textoDe(S("txtQtdeRestanteProduto")),
                      formataNumero(s->Q_Total.FieldByName(S("QTDE_RESTANTE_PRODUTO")), S("0000")));
        }
        db_->exec(S("ROLLBACK"));
    }
}

TEST_F(StationTotalsTest, TheListShowsTheOrdersWeighingsNewestFirst)
{
    // Order 5003's four seeds are numbered 105 to 108. The list must show them with strictly
    // falling NUMERO and the cursor on row 0, the highest.
    const auto s = shown(5003);
    ASSERT_EQ(s->Q_Principal.RecordCount(), 4);
    EXPECT_EQ(s->Q_Principal.FieldByName(S("ID_ORDEM_PRODUCAO")).toLongLong(), 5003);
    int previous = INT_MAX;
    for (int row = 0; row < s->Q_Principal.RecordCount(); ++row) {
        const int number = s->Q_Principal.value(row, S("NUMERO")).toInt();
        EXPECT_LT(number, previous);
        previous = number;
    }
    EXPECT_EQ(s->Q_Principal.RecNo(), 0);
    EXPECT_EQ(s->Q_Principal.FieldByName(S("FORMA_ENTRADA")).toString(), S("Manual"));
    EXPECT_EQ(s->Q_Principal.FieldByName(S("DESCRICAO_PRODUTO")).toString(), S("Contrafilé"));
    // The column order is checked only at its ends, ESPECIE first and TARA_BALANCIM last.
    EXPECT_EQ(s->Q_Principal.fieldNames().first().toUpper(), S("ESPECIE"));
    EXPECT_EQ(s->Q_Principal.fieldNames().last().toUpper(), S("TARA_BALANCIM"));
    EXPECT_EQ(s->formatoTotal(S("QTDE_REGISTRADA_OP")), S("0000"));
    EXPECT_EQ(s->formatoTotal(S("PESO_RESTANTE_DIA")), S("##,###,##0.00"));
}

TEST_F(StationTotalsTest, AnOrderOutsideTheStartedOnesIsTheStationsCurrentOrder)
{
    // Table 1003 is scheduled, not started: of its orders the selector holds only the station's
    // own, which is the current one.
    const auto s = shown(5006);
    const int indice = s->controles.value(S("cmbOrdemProducao")).indice;
    ASSERT_GE(indice, 0);
    EXPECT_EQ(s->Q_OrdemProducao.value(indice, S("ID_ORDEM_PRODUCAO")).toLongLong(), 5006);
    EXPECT_EQ(s->Q_OrdemProducao.FieldByName(S("ID_ORDEM_PRODUCAO")).toLongLong(), 5006);
    ASSERT_EQ(s->Q_Principal.RecordCount(), 1);
    EXPECT_EQ(s->Q_Principal.FieldByName(S("ID_ORDEM_PRODUCAO")).toLongLong(), 5006);
    EXPECT_EQ(s->controles.textoDe(S("txtOrdemProducao")), S("1003"));
    EXPECT_DOUBLE_EQ(s->Q_Total.FieldByName(S("PESO_REGISTRADO_PRODUTO")).toDouble(), 15.0);
}

TEST_F(StationTotalsTest, ALocationFiltersTheListButNotTheTotals)
{
    const struct {
        qint64 location;
        int rows;
    } cases[] = {{0, 4}, {1, 2}, {2, 1}};
    // Location 0 lists all four of 5003's weighings, location 1 the two at 12.5 and 11.0, and
    // location 2 the one at 13.75. QTDE_REGISTRADA_PRODUTO stays 4 in every case.
    for (const auto &c : cases) {
        const auto s = shown(5003, c.location);
        EXPECT_EQ(s->Q_Principal.RecordCount(), c.rows) << c.location;
        EXPECT_DOUBLE_EQ(s->Q_Total.FieldByName(S("QTDE_REGISTRADA_PRODUTO")).toDouble(), 4) << c.location;
    }
}

TEST_F(StationTotalsTest, AnotherStationsWeighingsShowAtTheNextRefreshAndDriveF10)
{
    // Order 5002 starts with its one seed of 30.125, so SpeedButton11 is enabled. After the delete
    // and a refresh it is disabled and the count is 0.
    const auto s = shown(5002);
    ASSERT_EQ(s->Q_Principal.RecordCount(), 1);
    EXPECT_TRUE(s->controles.habilitado(S("SpeedButton11")));
    exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = 5002"));
    s->AtualizaGrids();
    EXPECT_FALSE(s->controles.habilitado(S("SpeedButton11")));
    EXPECT_DOUBLE_EQ(s->Q_Total.FieldByName(S("QTDE_REGISTRADA_PRODUTO")).toDouble(), 0);

    // Another terminal books a piece on its own connection.
    {
        // The other terminal's insert goes through a connection of its own. The query and database
        // handles are destroyed at the end of the block, before closeConnection runs.
        QSqlDatabase other = db_->openConnection(S("another_station"));
        QSqlQuery insert(other);
        ASSERT_TRUE(insert.exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, "
                                  "peso, sequencial_produto, data_movimento) VALUES (900, 5002, 1, 17.5, 4, localtimestamp)")))
            << qPrintable(insert.lastError().text());
    }
    TestDatabase::closeConnection(S("another_station"));
    EXPECT_FALSE(s->controles.habilitado(S("SpeedButton11"))); // nothing is read before the refresh
    // After the refresh the list and the totals see 17.5. expected drops 5002's seed through
    // replaced and adds the new weighing through extra.
    s->AtualizaGrids();
    EXPECT_EQ(s->Q_Principal.RecordCount(), 1);
    EXPECT_TRUE(s->controles.habilitado(S("SpeedButton11")));
    EXPECT_DOUBLE_EQ(s->Q_Total.FieldByName(S("PESO_REGISTRADO_PRODUTO")).toDouble(), 17.5);
    expectTotals(*s, expected(*s, {}, S("P"), {5002}, {{5002, 17.5}}));
}

TEST_F(StationTotalsTest, AFailedQueryStaysEmptyUntilTheNextRefresh)
{
    const auto s = shown(5003);
    ASSERT_FALSE(s->controles.textoDe(S("txtPesoRegistradoProduto")).isEmpty());
    const struct {
        const char *table;
        const char *renamed;
        bool totalOpen, listOpen;
    } cases[] = {
        {"mervo_pcp.linha_producao", "linha_producao_x", false, true},  // only the totals read it
        {"mervo_pec.qualidade_carcaca", "qualidade_carcaca_x", true, false}, // only the list reads it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // Renaming a table breaks only the query that reads it: AtualizaGrids throws
        // DatabaseError, the failed query stays closed and the other stays open. The strip's
        // weight text is empty exactly when the totals are closed.
        exec(S("ALTER TABLE %1 RENAME TO %2").arg(S(c.table), S(c.renamed)));
        EXPECT_THROW(s->AtualizaGrids(), DatabaseError);
        EXPECT_EQ(s->Q_Total.Active(), c.totalOpen);
        EXPECT_EQ(s->Q_Principal.Active(), c.listOpen);
        EXPECT_EQ(s->controles.textoDe(S("txtPesoRegistradoProduto")).isEmpty(), !c.totalOpen);
        if (!c.listOpen) {
            EXPECT_FALSE(s->controles.habilitado(S("SpeedButton11")));
        }
        // RENAME TO takes a bare name, so the renamed table is addressed with its schema and gets
        // back only the part after the dot. The next refresh must reopen both queries with 5003's
        // four rows.
        const QString schema = S(c.table).section(u'.', 0, 0);
        exec(S("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, S(c.renamed), S(c.table).section(u'.', 1)));
        s->AtualizaGrids();
        EXPECT_TRUE(s->Q_Total.Active());
        EXPECT_EQ(s->Q_Principal.RecordCount(), 4);
        EXPECT_TRUE(s->controles.habilitado(S("SpeedButton11")));
    }
}

TEST_F(StationTotalsTest, TheStopControlLearnsThePlanningTable)
{
    const auto s = shown(5003);
    QList<double> tables;
    // The hook records each table id it is given. One refresh must pass exactly one, 1002, the
    // table of order 5003.
    s->setIdTabelaPCP = [&](double table) { tables << table; };
    s->AtualizaGrids();
    EXPECT_EQ(tables, (QList<double>{1002}));
}

} // namespace
} // namespace mervo::test
