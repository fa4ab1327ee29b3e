// What a box label books and what its cancellation undoes, against the real database: the entry
// lot and its companions, reprocessing of an earlier box, slaughter-lot pieces, shelf positions,
// the slaughter register's print mark, and the reasons recorded for unprinted boxes.

#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/generator/reservas_gerador.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::gerador;
using namespace mervo::test;

namespace {

using mervo::gerador::TEtiqueta;

// Every query in these tests is built with arg(), so ids go into the SQL as text and the first
// column of the first row comes back as a QVariant.
QVariant valor(const QString &sql)
{
    return SqlQuery::scalar(sql);
}

// The database is created once for the whole suite, while SetUp empties the booking tables and
// rebuilds the label before each test, so each test sees only its own rows.
class Bookings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Product 100 uses material 50, which sits in store 9; the reprocessing test expects that
        // 9 on the movement row of the earlier box.
        db_ = new TestDatabase(QStringLiteral("gerador_reservas"));
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um');"
            "INSERT INTO mervo_mat.material (codigo_material, codigo_almoxarifado) VALUES (50, 9);"
            "INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material) "
            "VALUES (100, 1001, 'Picanha', 50), (200, 2002, 'Fraldinha', 50);"
            "SELECT pkg_mervo.set_empresa(1)"));
    }
    // The suite's database outlives each test and is deleted here, after the last one.
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // Each table a test writes to is emptied, so checks such as count(*) = 0 do not depend on
        // test order; the seed rows from SetUpTestSuite stay. The shelf test calls SetUp again
        // inside its loop, because prateleiras inserts fixed ids that would collide on the second
        // pass.
        db_->exec(QStringLiteral("DELETE FROM mervo_pcp.item_prateleira; DELETE FROM mervo_pcp.prateleira;"
                                 "DELETE FROM mervo_pcp.lote_entrada; DELETE FROM mervo_pcp.conta_corrente_lote;"
                                 "DELETE FROM mervo_pcp.lote_entrada_lote_abate; DELETE FROM mervo_pcp.producao_automatica;"
                                 "DELETE FROM mervo_pcp.lote_entrada_nao_impresso; DELETE FROM mervo_pcp.etiqueta_interna"));
        // This is the baseline label that every test changes only where it probes: an entry lot
        // for box 00000042001 of product 100, 12.5 kg in 3 pieces.
        etiqueta = TEtiqueta();
        etiqueta.geraLoteEntrada = true;
        etiqueta.numeroCaixa = QStringLiteral("00000042001");
        etiqueta.sequencialProduto = 100;
        etiqueta.pesoLiquido = 12.5;
        etiqueta.qtdPC = 3;
        etiqueta.producao = 1;
        etiqueta.dataProducao = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        etiqueta.dataValidade = QDateTime(QDate(2027, 3, 15), QTime(0, 0));
        // The printed date equals the production date.
        etiqueta.dataImpressa = etiqueta.dataProducao;
        etiqueta.idTabelaPcp = 77;
        etiqueta.nomeTerminal = QStringLiteral("ETQ01");
        // Messages are cleared here so each isEmpty check covers only the current test.
        mensagens.clear();
    }

    // Tests change etiqueta after building r and later read idLoteEntradaGerado from it, so they
    // rely on r working on this same label object. The callback records each message as
    // "fonte|texto", for example "12|Problemas ao gerar...".
    ReservasGerador reservas()
    {
        return ReservasGerador(etiqueta, QString(), [this](const QString &texto, int fonte) {
            mensagens.append(QStringLiteral("%1|%2").arg(fonte).arg(texto));
        });
    }

    // Runs one label's bookings as the worker does: a unit that is committed at its end.
    template <typename Work>
    void unidade(Work &&work)
    {
        // An ASSERT inside work leaves only the lambda, so commit still runs and whatever was
        // booked or cancelled before it is kept.
        Transaction t;
        work();
        t.commit();
    }

    // The pointer is shared by all tests and is set in SetUpTestSuite.
    static TestDatabase *db_;
    TEtiqueta etiqueta;
    QStringList mensagens;
};

TestDatabase *Bookings::db_ = nullptr;

TEST_F(Bookings, TheEntryLotCarriesTheJobsValuesAndNullsForKeysThatAreZero)
{
    // A zero or empty origin key, a null tracking id and a zero process are expected to come back
    // as NULL columns, which the checks on columns 7 to 9 test.
    etiqueta.idRecepcaoOrigem = 0;
    etiqueta.idRastreioOrigem = QVariant();
    etiqueta.idProcesso = 0;
    etiqueta.pesoPadraoReal = 12;
    etiqueta.utilizaProcessoProducao = true;
    etiqueta.geraProducaoAutomatica = true;
    etiqueta.PreEtiquetasLeitura = QStringLiteral("PRE9");
    etiqueta.PreEtiquetaQtdePecas = 5;
    etiqueta.PreEtiquetaID = 31;
    etiqueta.idLinhaProducao = 4;
    // Three internal labels exist, but the hook returns only 1 and 3, so the link check expects
    // exactly "1,3" and label 2 stays unlinked.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.etiqueta_interna (id_etiqueta_interna) VALUES (1), (2), (3)"));
    ReservasGerador r = reservas();
    int reaberturas = 0;
    r.etiquetasInternas = [] { return std::optional<QList<QVariant>>(QList<QVariant>{1, 3}); };
    // This counts calls to the reopen hook; the test expects exactly one after a successful
    // booking.
    r.reabrirEtiquetasInternas = [&] { ++reaberturas; };
    // true passes the label as validated; the next test shows that with false the call still
    // returns true but books nothing.
    unidade([&] { EXPECT_TRUE(r.GerarLoteEntrada(true)); });

    // GerarLoteEntrada writes the new lot's id back into the label; an empty string means no lot
    // was booked.
    const QString lote = etiqueta.idLoteEntradaGerado.toString();
    ASSERT_FALSE(lote.isEmpty());
    // The id is bound as text and cast with ::bigint in the SQL.
    SqlQuery q(QStringLiteral("SELECT numero_caixa, peso, quantidade, data_producao, data_validade, producao, id_tabela_pcp, "
                              "id_recepcao_origem, id_rastreio_origem, id_processo, peso_padrao_real, utiliza_processo_producao, "
                              "nome_terminal FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = :id::bigint"));
    q.bind(QStringLiteral("id"), lote).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("00000042001"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);
    EXPECT_EQ(q.value(2).toInt(), 3);
    EXPECT_EQ(q.value(3).toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(q.value(4).toDate(), QDate(2027, 3, 15));
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 77);
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_TRUE(q.value(9).isNull());
    EXPECT_DOUBLE_EQ(q.value(10).toDouble(), 12);
    // The boolean utilizaProcessoProducao is stored as 1.
    EXPECT_EQ(q.value(11).toInt(), 1);
    EXPECT_EQ(q.value(12).toString(), QStringLiteral("ETQ01"));

    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_etiqueta_interna::text, ',' ORDER BY id_etiqueta_interna) FROM mervo_pcp.etiqueta_interna "
                                   "WHERE id_lote_entrada = %1").arg(lote)).toString(),
              QStringLiteral("1,3"));
    EXPECT_EQ(reaberturas, 1);
    // The expected text joins the reading PRE9, the piece count 5 as 05 and the net weight 12.5 as
    // 12500g, followed by pre-label 31, the message and origin 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_plc || '|' || id_pre_etiqueta || '|' || mensagem_erro || '|' || origem_automatica "
                                   "FROM mervo_pcp.producao_automatica WHERE id_lote_entrada = %1").arg(lote)).toString(),
              QStringLiteral("PRE9%05%12500g|31|Gerado Lote Entrada (Saída de Produção)|0"));
    // A successful booking sends no message.
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Bookings, ALabelThatFailsValidationBooksNothing)
{
    // The label is left as SetUp built it; only the false argument differs from the booking tests.
    ReservasGerador r = reservas();
    unidade([&] {
        EXPECT_TRUE(r.GerarLoteEntrada(false));
        // AtualizarLoteAbate(false) also returns true without booking.
        EXPECT_TRUE(r.AtualizarLoteAbate(false));
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
}

TEST_F(Bookings, ABookingThatFailsIsCancelledWithItsReasonAndEndsTheJob)
{
    // The automatic-production row does not fit: the lot was booked, then cancelled.
    etiqueta.geraProducaoAutomatica = true;
    // A reading of 250 characters does not fit its column, so the automatic-production insert
    // fails after the lot row was written.
    etiqueta.PreEtiquetasLeitura = QString(250, u'X');
    ReservasGerador r = reservas();
    bool ok = true;
    // ok starts true, so EXPECT_FALSE shows that the call ran and returned false.
    unidade([&] { ok = r.GerarLoteEntrada(true); });
    EXPECT_FALSE(ok);
    // Exactly one message is expected, sent with fonte 12.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("12|Problemas ao gerar Etiqueta Testeira! \r"))) << mensagens[0].toStdString();
    // The lot row was removed by the cancellation within the same committed unit.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
    // The reason row carries the prefix 05- and the box number, joined with '|' so both can be
    // checked at once.
    const QString motivo = valor(QStringLiteral("SELECT motivo || '|' || numero_caixa FROM mervo_pcp.lote_entrada_nao_impresso")).toString();
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("05-Problemas ao gerar Etiqueta Testeira! \r"))) << motivo.toStdString();
    EXPECT_TRUE(motivo.endsWith(QStringLiteral("|00000042001")));
    // The package's flag does not outlive the cancellation.
    EXPECT_EQ(valor(QStringLiteral("SELECT pkg_lote_entrada.v_cancelando_impressao()")).toInt(), 0);
}

TEST_F(Bookings, ReprocessingCancelsTheEarlierBoxAndItsCancellationRestoresIt)
{
    // Lot 9001 gets a movement dated two days back, so the check after cancellation can tell
    // today's rows from older ones.
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, data_producao, "
        "tipo_movimento, especie_movimento, reprocessamento, cancelado) VALUES (9001, 'ANTIGA', 100, 20, '2026-12-01', 5, 'EP', 0, 0);"
        "INSERT INTO mervo_pcp.conta_corrente_lote (id_lote_entrada, data_criacao, operacao) VALUES (9001, localtimestamp(0) - interval '2 days', 'E')"));
    etiqueta.reprocessamento = 1;
    // This points the new label at box 9001 as the box it reprocesses.
    etiqueta.idLoteAnteriorRep = 9001;
    ReservasGerador r = reservas();
    unidade([&] { EXPECT_TRUE(r.GerarLoteEntrada(true)); });
    // Booking marks the earlier box as reprocessed and cancelled: "1/1".
    EXPECT_EQ(valor(QStringLiteral("SELECT reprocessamento || '/' || cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9001")).toString(),
              QStringLiteral("1/1"));
    // The expected row is today's outbound movement S of the old box: its weight 20, store 9 from
    // material 50 of product 100, and its number ANTIGA.
    EXPECT_EQ(valor(QStringLiteral("SELECT operacao || '/' || peso || '/' || codigo_almoxarifado || '/' || numero_caixa "
                                   "FROM mervo_pcp.conta_corrente_lote WHERE id_lote_entrada = 9001 AND data_criacao::date = current_date")).toString(),
              QStringLiteral("S/20.000/9/ANTIGA"));

    // The cancellation runs in a unit of its own, after the booking was committed.
    unidade([&] { r.CancelarLoteEntrada(QStringLiteral("04-Falha na impressão")); });
    // The cancellation restores the earlier box's flags to 0/0.
    EXPECT_EQ(valor(QStringLiteral("SELECT reprocessamento || '/' || cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9001")).toString(),
              QStringLiteral("0/0"));
    // Today's movement went; the older one stays.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.conta_corrente_lote WHERE id_lote_entrada = 9001")).toInt(), 1);
    // The new box's lot is gone and only 9001 remains.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada WHERE id_lote_entrada <> 9001")).toInt(), 0);
    // The reason passed to CancelarLoteEntrada is stored as given.
    EXPECT_EQ(valor(QStringLiteral("SELECT motivo FROM mervo_pcp.lote_entrada_nao_impresso")).toString(), QStringLiteral("04-Falha na impressão"));
}

TEST_F(Bookings, ACancellationUndoesOnlyWhatItsOwnLabelBooked)
{
    // Unlike the test above, no movement row exists here.
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, reprocessamento, cancelado) "
        "VALUES (9001, 'ANTIGA', 100, 20, 0, 0)"));
    etiqueta.reprocessamento = 1;
    etiqueta.idLoteAnteriorRep = 9001;
    ReservasGerador r = reservas();
    unidade([&] { EXPECT_TRUE(r.GerarLoteEntrada(true)); });
    // This keeps the first label's lot id before the next label starts.
    const QVariant primeiro = etiqueta.idLoteEntradaGerado;

    // The next label of the job fails before booking anything: the first label's lot and the
    // earlier box's flags stay as the first label left them.
    r.novaEtiqueta();
    // After novaEtiqueta nothing has been booked for the new label, so its cancellation removes no
    // lot, leaves 9001 at "1/1" and records no reason row.
    unidade([&] { r.CancelarLoteEntrada(QStringLiteral("03-Erro")); });
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = %1").arg(primeiro.toString())).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT reprocessamento || '/' || cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9001")).toString(),
              QStringLiteral("1/1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada_nao_impresso")).toInt(), 0);
}

TEST_F(Bookings, SlaughterLotPiecesGrowOrStartAndANullCountKeepsTheCount)
{
    ReservasGerador r = reservas();
    // The lot must exist before slaughter-lot pieces can be attached to it.
    unidade([&] { ASSERT_TRUE(r.GerarLoteEntrada(true)); });
    const QString lote = etiqueta.idLoteEntradaGerado.toString();
    // Lot 10 starts with 4 pieces and lot 11 with 6; lot 12 has no row yet.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, "
                             "quantidade_peca) VALUES (-1, %1, 10, 4), (-2, %1, 11, 6)").arg(lote));
    // Returns the sequence's last value, or 0 if it was never called, so the difference before and
    // after counts the keys drawn.
    const auto sequencia = [] {
        return valor(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM mervo_pcp.sq_lote_entrada_lote_abate"))
            .toLongLong();
    };
    const qint64 antes = sequencia();
    // The list adds 2 pieces to lot 10, a null count to lot 11 and 5 pieces to lot 12.
    etiqueta.listaLoteAbate = std::make_shared<TListaLoteAbate>(
        TListaLoteAbate{{10, 2}, {11, QVariant()}, {12, 5}});
    unidade([&] { EXPECT_TRUE(r.AtualizarLoteAbate(true)); });
    // Worked through: 10 grows from 4 to 6, 11 keeps 6 because its count is null, and 12 starts a
    // new row with 5, giving "10:6,11:6,12:5".
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_lote_abate || ':' || quantidade_peca, ',' ORDER BY id_lote_abate) "
                                   "FROM mervo_pcp.lote_entrada_lote_abate WHERE id_lote_entrada = %1").arg(lote)).toString(),
              QStringLiteral("10:6,11:6,12:5"));
    // A key is drawn for every slaughter lot, also for those whose row only grew.
    EXPECT_EQ(sequencia(), antes + 3);
    // After booking, the label no longer holds the list.
    EXPECT_FALSE(etiqueta.listaLoteAbate);
}

TEST_F(Bookings, ASlaughterLotThatCannotBeCountedCancelsTheLabelAndKeepsThePiecesAlreadyAdded)
{
    ReservasGerador r = reservas();
    unidade([&] { ASSERT_TRUE(r.GerarLoteEntrada(true)); });
    const QString lote = etiqueta.idLoteEntradaGerado.toString();
    // The second entry's key "dez" is not a number, so it cannot be counted once lot 10 has
    // already been handled.
    etiqueta.listaLoteAbate = std::make_shared<TListaLoteAbate>(TListaLoteAbate{{10, 2}, {QStringLiteral("dez"), 1}});
    bool ok = true;
    unidade([&] { ok = r.AtualizarLoteAbate(true); });
    EXPECT_FALSE(ok);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("12|Problemas ao gerar Etiqueta Testeira! \r")));
    // The label's lot is cancelled.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada")).toInt(), 0);
    // The reason for this failure is recorded with the prefix 06-.
    EXPECT_TRUE(valor(QStringLiteral("SELECT motivo FROM mervo_pcp.lote_entrada_nao_impresso")).toString().startsWith(QStringLiteral("06-Problemas")));
    // Lot 10 had no row before, so the 2 pieces inserted ahead of the failure stay on a row of the
    // cancelled lot.
    EXPECT_EQ(valor(QStringLiteral("SELECT quantidade_peca FROM mervo_pcp.lote_entrada_lote_abate WHERE id_lote_entrada = %1 "
                                   "AND id_lote_abate = 10").arg(lote)).toInt(),
              2);
}

// Shelves 1 and 2 of product 100 (corridors B and A) and loose shelf 3, three positions each.
void prateleiras(TestDatabase &db, const QString &ocupadas)
{
    // Position ids are shelf * 10 + order, so shelf 2 order 1 is 21; lot 8000 is the box that
    // occupies the positions listed in ocupadas.
    db.exec(QStringLiteral(
        "INSERT INTO mervo_pcp.prateleira (id_prateleira, numero_prateleira, corredor, sequencial_produto) "
        "VALUES (1, 1, 'B', 100), (2, 2, 'A', 100), (3, 3, 'A', NULL);"
        "INSERT INTO mervo_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) "
        "SELECT p * 10 + o, p, o FROM generate_series(1, 3) p, generate_series(1, 3) o;"
        "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa) VALUES (8000, 'OCUPA')"));
    // An empty list skips the UPDATE, whose IN () would not be valid SQL.
    if (!ocupadas.isEmpty())
        db.exec(QStringLiteral("UPDATE mervo_pcp.item_prateleira SET id_lote_entrada = 8000 WHERE id_item_prateleira IN (%1)").arg(ocupadas));
}

TEST_F(Bookings, ShelvesAreFilledByAppendingOrByFillingGaps)
{
    // Case by case: corridor A comes first, so shelf 2 leads. With nothing taken, order 1 gives
    // 21. With 21, 11 and 12 taken, the highest taken order is 2, so order 3 on shelf 2 gives 23.
    // With 13 and 22 taken, order 3 is in use, so the lowest gap gives 21. Loose shelf 3 goes 31
    // to 32, and with all three taken nothing is free. Type X allocates nothing.
    const struct {
        const char *caso;
        QString tipo;
        QString ocupadas; // positions taken before (shelf * 10 + order)
        QString esperada; // position the box gets; empty: none
    } casos[] = {
        {"empty product shelves: order 1 of the first corridor", QStringLiteral("P"), QString(), QStringLiteral("21")},
        {"append after the highest taken order", QStringLiteral("P"), QStringLiteral("21, 11, 12"), QStringLiteral("23")},
        {"a last position taken: fill the lowest gap", QStringLiteral("P"), QStringLiteral("13, 22"), QStringLiteral("21")},
        {"loose shelves", QStringLiteral("A"), QStringLiteral("31"), QStringLiteral("32")},
        {"no free position in the next order", QStringLiteral("A"), QStringLiteral("31, 32, 33"), QString()},
        {"another kind allocates nothing", QStringLiteral("X"), QString(), QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // SetUp empties the tables and rebuilds the label before prateleiras inserts its fixed ids
        // again.
        SetUp();
        prateleiras(*db_, caso.ocupadas);
        // These two fields are set after SetUp, which would otherwise reset them.
        etiqueta.atualizaPrateleira = true;
        etiqueta.tipoPrateleira = caso.tipo;
        ReservasGerador r = reservas();
        unidade([&] {
            // A failing ASSERT leaves only the lambda, and the checks below still run for this
            // case.
            ASSERT_TRUE(r.GerarLoteEntrada(true));
            EXPECT_TRUE(r.AtualizarPrateleira());
        });
        // When no position holds the lot, string_agg yields NULL, which converts to the empty
        // string expected for "none".
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_item_prateleira::text, ',') FROM mervo_pcp.item_prateleira "
                                       "WHERE id_lote_entrada = %1").arg(etiqueta.idLoteEntradaGerado.toString())).toString(),
                  caso.esperada);
        // Allocating a shelf position, or finding none, sends no message.
        EXPECT_TRUE(mensagens.isEmpty());
    }
}

TEST_F(Bookings, ACancelledLabelFreesItsShelfPositionOnly)
{
    // Position 21 already holds box 8000 before the label is booked.
    prateleiras(*db_, QStringLiteral("21"));
    etiqueta.atualizaPrateleira = true;
    etiqueta.tipoPrateleira = QStringLiteral("P");
    ReservasGerador r = reservas();
    unidade([&] {
        ASSERT_TRUE(r.GerarLoteEntrada(true));
        ASSERT_TRUE(r.AtualizarPrateleira());
        // Booking, shelving and cancelling share one unit, so the position is freed before
        // anything is committed.
        r.CancelarLoteEntrada(QStringLiteral("04-Falha na impressão"));
    });
    // Only box 8000's position 21 remains taken.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_item_prateleira || ':' || id_lote_entrada, ',') FROM mervo_pcp.item_prateleira "
                                   "WHERE id_lote_entrada IS NOT NULL")).toString(),
              QStringLiteral("21:8000"));
}

TEST_F(Bookings, TheSlaughterRegisterIsMarkedPrintedOrAsASecondCopy)
{
    // Rows 1 and 2 share the first four badge characters, the date and the company with the label.
    // Row 3 differs in date and row 4 in badge, and the expected results leave both untouched.
    db_->exec(QStringLiteral(
        "DELETE FROM mervo_pec.registro_abate;"
        "INSERT INTO mervo_pec.registro_abate (id_registro_abate, cracha, data_abate, codigo_empresa, imprimiu) VALUES "
        "(1, '1234A', '2026-12-10', 1, NULL), (2, '1234B', '2026-12-10', 1, 1), (3, '1234A', '2026-12-11', 1, NULL), "
        "(4, '9999A', '2026-12-10', 1, NULL)"));
    etiqueta.cracha = QStringLiteral("1234Z");
    etiqueta.dataAbate = QDate(2026, 12, 10);
    etiqueta.codigoEmpresa = 1;
    const auto estado = [] {
        // Each row is encoded as id:imprimiu segunda_via user, with nulls shown as 0 and '-'.
        return valor(QStringLiteral("SELECT string_agg(id_registro_abate || ':' || coalesce(imprimiu, 0) || coalesce(segunda_via, 0) || "
                                    "coalesce(usuario_segunda_via, '-'), ',' ORDER BY id_registro_abate) FROM mervo_pec.registro_abate"))
            .toString();
    };
    ReservasGerador r = reservas();
    etiqueta.seta2ViaImpressa = true;
    // This call runs outside unidade, without a Transaction, and its changes are visible to the
    // next query.
    r.MarcarImpressaoRegistroAbate();
    const QString usuario = valor(QStringLiteral("SELECT trim(pkg_mervo.get_usuario())")).toString();
    // With the second-copy flag, only row 2, which was already printed, is marked as a second copy
    // by the session user; row 1 stays unprinted.
    EXPECT_EQ(estado(), QStringLiteral("1:00-,2:11%1,3:00-,4:00-").arg(usuario));
    etiqueta.seta2ViaImpressa = false;
    // Without the flag, unprinted row 1 gets imprimiu 1 and row 2 keeps its second-copy mark.
    r.MarcarImpressaoRegistroAbate();
    EXPECT_EQ(estado(), QStringLiteral("1:10-,2:11%1,3:00-,4:00-").arg(usuario));
}

} // namespace
