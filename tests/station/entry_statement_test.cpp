// The deboning entry statement against the database stand-in: what each shape of piece leaves in
// the tables inside the caller's transaction, its parameters, the replication settings around
// the consumption, the carcass check before it and the capote registration.

#include "core/errors.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/entry_statement.h"
#include "tests/station/station_fixture.h"

#include <QDateTime>
#include <functional>

namespace mervo::test {
namespace {

// Drives DeboningEntryStatement through each shape of piece and checks the rows it leaves. Each
// case assigns parameters through pecaBase and quarteio, opens a Transaction as the caller, calls
// executa, then reads the tables through texto. Leaving the Transaction's scope rolls everything
// back, so checks made afterwards prove the statement committed nothing on its own. SetUp seeds
// two lots, 71001 and 71002, for the cases to consume, and lot 71003 exists only when a case
// creates it. Further tests cover a refused consumption, an expedited box, a call outside any
// transaction, parameter typing, audit columns under an operator's session, GravaPesagem's carcass
// check and the capote registration.
constexpr qint64 kOrdem = 5001;
constexpr qint64 kLoteOrigem = 71001;    // the raw-material box the piece came from
constexpr qint64 kLoteComposto = 71002;  // a composite third party's box
constexpr qint64 kLoteQuarteado = 71003; // the lot an automatic quartering creates
// Id of the weighing each piece inserts. Many SQL checks below spell out 81001, 71002, 71003 and
// 91001 literally, so changing any of these constants means changing those strings as well.
constexpr qint64 kPesagem = 81001;
constexpr qint64 kQuarteio = 91001;

// Takes the first value of the query and converts it to QString, so every check is a string
// comparison. The queries use concat_ws to fold several columns into one pipe-separated text for a
// single comparison.
QString texto(const QString &sql)
{
    return SqlQuery::scalar(sql).toString();
}

class EntryStatementTest : public StationTest {
protected:
    // The base fixture runs first so the connection and schema exist. Then boxes 71001 and 71002
    // are inserted neither cancelled nor expedited, with a NULL tare, so each case can see
    // cancelado go from 0 to 1 and a tare being written.
    void SetUp() override
    {
        StationTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
            "peso, cancelado, expedido, tara_total) VALUES "
            "(71001, '00071001017', current_date - 1, 3, 20.000, 0, 0, NULL), "
            "(71002, '00071002017', current_date - 1, 4, 12.500, 0, 0, NULL)"));
    }

    // A plain piece of order 5001 from box 71001: what every confirmation assigns.
    static void pecaBase(DeboningEntryStatement &q)
    {
        // Each setter returns the statement, so the calls chain. No FORMA_ENTRADA, tare or
        // slaughter record is assigned here, which is why the plain-piece case sees entry form B,
        // zero tares and nulls.
        q.atribui(QStringLiteral("NUMERO"), 7)
            .atribui(QStringLiteral("PESO"), 18.25)
            .atribui(QStringLiteral("ID_PESAGEM_DESOSSA"), kPesagem)
            .atribui(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem)
            .atribui(QStringLiteral("ID_QUALIDADE_CARCACA"), 1)
            .atribui(QStringLiteral("ID_TIPIFICACAO_GADO"), 1)
            .atribui(QStringLiteral("ID_ESPECIE_GADO"), 1)
            .atribui(QStringLiteral("USUARIO"), QStringLiteral("OPERADOR"))
            .atribui(QStringLiteral("SEQUENCIAL_PRODUTO"), 3)
            .atribui(QStringLiteral("ID_PARAMETRO_LOTE"), 1)
            .atribui(QStringLiteral("DATA_MOVIMENTO"), QDateTime(QDate(2026, 12, 15), QTime(8, 30, 5)))
            .atribui(QStringLiteral("ID_LOCAL_PRODUCAO"), 1)
            .atribui(QStringLiteral("ID_LOTE_ENTRADA"), kLoteOrigem)
            .atribui(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), 101)
            .atribui(QStringLiteral("NOME_TERMINAL"), QStringLiteral("BALANCA01"));
    }

    // The automatically quartered piece: its quartering row and the lot that the same
    // execution creates and consumes.
    static void quarteio(DeboningEntryStatement &q)
    {
        // INSERE_QUARTEIO switches on the quartering branch. The lowercase names fill the
        // quartering row and the new lot 71003, which the same execution consumes instead of the
        // source box. No slaughter address is set here, so cases with it and without it can both
        // build on this helper.
        q.atribui(QStringLiteral("INSERE_QUARTEIO"), 1)
            .atribui(QStringLiteral("id_quarteio"), kQuarteio)
            .atribui(QStringLiteral("id_lote_entrada"), kLoteQuarteado)
            .atribui(QStringLiteral("codigo_almoxarifado"), 20)
            .atribui(QStringLiteral("id_carcaca_pesagem"), 3001)
            .atribui(QStringLiteral("tara"), 1.2)
            .atribui(QStringLiteral("id_linha_producao"), 1)
            .atribui(QStringLiteral("forma_pesagem"), QStringLiteral("L"))
            .atribui(QStringLiteral("tipo_peca"), 1)
            .atribui(QStringLiteral("ID_REGISTRO_ABATE"), 2001)
            .atribui(QStringLiteral("BANDA"), 1)
            .atribui(QStringLiteral("id_tabela_pcp_tendal"), 1001)
            .atribui(QStringLiteral("numero_caixa"), QStringLiteral("00071003017"))
            .atribui(QStringLiteral("especie_movimento"), QStringLiteral("QUA"))
            .atribui(QStringLiteral("tipo_movimento"), 5)
            .atribui(QStringLiteral("quantidade"), 1)
            .atribui(QStringLiteral("tara_total"), 0.4)
            .atribui(QStringLiteral("data_validade"), QDateTime(QDate(2027, 1, 10), QTime(13, 0)))
            .atribui(QStringLiteral("codigo_sif"), QStringLiteral("1234"));
    }

    // True if either setting that the statement switches on around the consumption is still on:
    // the replication mode, or the lot package's expedited/cancelled flag. Every test expects
    // false once executa has returned or thrown.
    bool replicacaoLigada() const
    {
        return SqlQuery::scalar(QStringLiteral("SELECT pkg_rpl.replication_mode() "
                                               "OR pkg_lote_entrada.v_setando_expedido_cancelado() <> 0"))
            .toBool();
    }
};

// One row of the table-driven test: a name for SCOPED_TRACE, the assignments to make, and pairs of
// a single-value query with the text it must return.
struct Caso {
    const char *nome;
    std::function<void(DeboningEntryStatement &)> atribui;
    QList<QPair<QString, QString>> linhas; // a query returning one text, and the text expected
};

TEST_F(EntryStatementTest, EachShapeOfPieceLeavesItsRowsInTheCallersTransaction)
{
    // A consumed lot reads 1|t|t: cancelled, cancelled today, and cancelled by the session user.
    // An untouched lot has cancelado 0 and null date and user, and concat_ws drops the nulls, so
    // it reads just 0, as the quartering case expects of the source box.
    const QString consumido = QStringLiteral(
        "SELECT concat_ws('|', cancelado, data_cancelamento = current_date, usuario_cancelamento = session_user) "
        "FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = %1");
    // %1 is replaced by each case's column list.
    const QString pesagem = QStringLiteral("SELECT concat_ws('|', %1) FROM mervo_pec.pesagem_desossa "
                                           "WHERE id_pesagem_desossa = 81001");
    // The rollback after each case restores what SetUp left, so every case starts from the same
    // rows. The plain-piece entry shows the defaults a piece gets when nothing else is assigned:
    // entry form B, all four tares 0, a null balance tare, a null slaughter record, and no
    // movement on 71002.
    const QList<Caso> casos = {
        {"composite lot consumed with its stock movement",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             // A composite product adds an outgoing movement on 71002 and cancels that lot, and
             // the source box is still consumed. In the expected
             // S|CMP|7|12.500|00071002017|3|1|1|1|20|1|t, the 3 is the piece's SEQUENCIAL_PRODUTO,
             // not the lot's own 4.
             q.atribui(QStringLiteral("PRODUTO_COMPOSTO"), 1)
                 .atribui(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO"), kLoteComposto)
                 .atribui(QStringLiteral("especie_movimento_composicao"), QStringLiteral("CMP"))
                 .atribui(QStringLiteral("numero_caixa_composicao"), QStringLiteral("00071002017"))
                 .atribui(QStringLiteral("tipo_movimento_composicao"), QStringLiteral("7"))
                 .atribui(QStringLiteral("peso_composicao"), 12.5)
                 .atribui(QStringLiteral("id_parametro_lote_composicao"), 1)
                 .atribui(QStringLiteral("quantidade_composicao"), 1)
                 .atribui(QStringLiteral("id_linha_producao_composicao"), 1)
                 .atribui(QStringLiteral("codigo_almoxarifado_composicao"), 20);
         },
         {{QStringLiteral("SELECT cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71002"), "1"},
          {QStringLiteral("SELECT concat_ws('|', operacao, especie_movimento, tipo_movimento, peso, numero_caixa, "
                          "sequencial_produto, codigo_empresa, quantidade, id_linha_producao, codigo_almoxarifado, "
                          "id_parametro_lote, data_movimento::date = current_date) "
                          "FROM mervo_pcp.conta_corrente_lote WHERE id_lote_entrada = 71002"),
           "S|CMP|7|12.500|00071002017|3|1|1|1|20|1|t"},
          {consumido.arg(kLoteOrigem), "1|t|t"}}},
        {"automatic quartering creates and consumes its lot",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             quarteio(q);
             // With quartering, the new lot 71003 is inserted and consumed, the weighing points at
             // it, and box 71001 stays untouched (it reads 0). The slaughter address 102 goes into
             // the quartering row and the new lot, while the weighing keeps 101. The quartering
             // weight 18.250 comes from PESO.
             q.atribui(QStringLiteral("id_endereco_almoxarifado_abate"), 102);
         },
         {{QStringLiteral("SELECT concat_ws('|', id_lote_entrada, id_endereco_almoxarifado, origem, "
                          "usuario_criacao = session_user, quarteio_automatico, id_registro_abate, banda, "
                          "id_carcaca_pesagem, tipo_peca, peso, tara, forma_pesagem, id_tabela_pcp, "
                          "data_movimentacao::date = current_date) FROM mervo_pcp.quarteio WHERE id_quarteio = 91001"),
           "71003|102|D|t|1|2001|1|3001|1|18.250|1.200|L|1001|t"},
          {QStringLiteral("SELECT concat_ws('|', numero_caixa, origem, quarteio, desossa, producao, reimpressao, "
                          "reprocessamento, liberado, id_endereco_almoxarifado, data_validade, tara_total, "
                          "data_producao = current_date, data_impressa = current_date, codigo_sif) "
                          "FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71003"),
           "00071003017|QA|1|1|1|0|0|0|102|2027-01-10|0.400|t|t|1234"},
          {consumido.arg(kLoteQuarteado), "1|t|t"},
          {pesagem.arg(QStringLiteral("id_lote_entrada, id_endereco_almoxarifado")), "71003|101"},
          {consumido.arg(kLoteOrigem), "0"}}},
        {"quartering with the hook tare runs only the quartering",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             quarteio(q);
             // With both flags set, only the quartering runs. The new lot keeps the 0.400 tare
             // that quarteio assigned, not the hook tare of 2.5.
             q.atribui(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), 1).atribui(QStringLiteral("TARA_GANCHEIRA"), 2.5);
         },
         {{QStringLiteral("SELECT tara_total::text FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71003"), "0.400"},
          {QStringLiteral("SELECT count(*) FROM mervo_pcp.quarteio WHERE id_quarteio = 91001"), "1"}}},
        {"hook tare alone goes onto the lot",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             // Without quartering, the hook tare lands on the source lot's tara_total and on the
             // weighing's tara_gancheira, both read as 2.500, and no quartering row appears.
             q.atribui(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), 1).atribui(QStringLiteral("TARA_GANCHEIRA"), 2.5);
         },
         {{QStringLiteral("SELECT tara_total::text FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71001"), "2.500"},
          {pesagem.arg(QStringLiteral("tara_gancheira")), "2.500"},
          {QStringLiteral("SELECT count(*) FROM mervo_pcp.quarteio WHERE id_quarteio = 91001"), "0"}}},
        {"hook tare without a value puts 0",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             // The flag with no value writes 0 over the lot's NULL tare, so the check reads 0.000
             // rather than an empty text.
             q.atribui(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), 1);
         },
         {{QStringLiteral("SELECT tara_total::text FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71001"), "0.000"}}},
        {"plain piece: entry form B, tares 0, the rest as assigned",
         [](DeboningEntryStatement &q) { pecaBase(q); },
         {{pesagem.arg(QStringLiteral(
               "numero, peso, id_ordem_producao, usuario, sequencial_produto, data_movimento, id_local_producao, "
               "forma_entrada, id_lote_entrada, tara_gancheira, tara_carretilha, tara_gancheira_produto, "
               "tara_carretilha_produto, nome_terminal, coalesce(tara_balancim::text, 'null'), "
               "coalesce(id_registro_abate::text, 'null')")),
           "7|18.250|5001|OPERADOR|3|2026-12-15 08:30:05|1|B|71001|0.000|0.000|0.000|0.000|BALANCA01|null|null"},
          {consumido.arg(kLoteOrigem), "1|t|t"},
          {QStringLiteral("SELECT count(*) FROM mervo_pcp.conta_corrente_lote WHERE id_lote_entrada = 71002"), "0"}}},
        {"quartering without a slaughter address takes the record's address in both inserts",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             // This is the quartering case without id_endereco_almoxarifado_abate. Both the
             // quartering row and the new lot then take 101 from ID_ENDERECO_ALMOXARIFADO.
             quarteio(q);
         },
         {{QStringLiteral("SELECT id_endereco_almoxarifado FROM mervo_pcp.quarteio WHERE id_quarteio = 91001"), "101"},
          {QStringLiteral("SELECT id_endereco_almoxarifado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71003"),
           "101"}}},
        {"no source lot consumes nothing",
         [](DeboningEntryStatement &q) {
             pecaBase(q);
             // An invalid QVariant clears the parameter that pecaBase set. With no source lot, no
             // lot is cancelled today and the weighing's lot stays null.
             q.atribui(QStringLiteral("ID_LOTE_ENTRADA"), QVariant());
         },
         {{QStringLiteral("SELECT count(*) FROM mervo_pcp.lote_entrada WHERE data_cancelamento = current_date"), "0"},
          {pesagem.arg(QStringLiteral("coalesce(id_lote_entrada::text, 'null')")), "null"}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh statement for each case, so no assignment from one case leaks into the next.
        DeboningEntryStatement q;
        caso.atribui(q);
        {
            // The test's own transaction plays the caller. executa must run inside it and leave it
            // InTransaction, which is checked below.
            Transaction chamador;
            q.executa();
            for (const auto &linha : caso.linhas)
                EXPECT_EQ(texto(linha.first).toStdString(), linha.second.toStdString()) << linha.first.toStdString();
            // Checked while the transaction is still open, so the statement must switch its
            // settings back on success, not leave that to the caller's end.
            EXPECT_FALSE(replicacaoLigada());
            EXPECT_EQ(transactionStatus(Data_Base()), TransactionStatus::InTransaction);
        } // the caller rolls back: the statement committed nothing
        // Once the scope has closed and the caller has rolled back, no row of the case remains; a
        // surviving row would mean executa committed by itself.
        EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 81001")),
                  QStringLiteral("0"));
        EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM mervo_pcp.conta_corrente_lote WHERE id_lote_entrada = 71002")),
                  QStringLiteral("0"));
    }
}

TEST_F(EntryStatementTest, AFailingConsumptionUndoesThePieceAndLeavesNoSettingBehind)
{
    // A lot trigger that refuses the consumption while replication mode is on.
    exec(QStringLiteral("CREATE FUNCTION mervo_pcp.recusa_consumo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF pkg_rpl.replication_mode() AND pkg_lote_entrada.v_setando_expedido_cancelado() = 1 THEN "
                        "RAISE EXCEPTION 'consumo recusado pelo teste'; END IF; RETURN NEW; END $$"));
    // The trigger runs before every update of a lot row and raises only while both settings are
    // on. The cancellation made during the statement's consumption is therefore refused, and
    // nothing else is.
    exec(QStringLiteral("CREATE TRIGGER recusa_consumo BEFORE UPDATE ON mervo_pcp.lote_entrada FOR EACH ROW "
                        "EXECUTE FUNCTION mervo_pcp.recusa_consumo()"));
    DeboningEntryStatement q;
    pecaBase(q);
    quarteio(q);
    Transaction chamador;
    // The caller's own work, done before the call. The failure must undo only the piece's rows,
    // not the whole transaction.
    SqlQuery(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET placa = 'XYZ' WHERE id_ordem_producao = 5001")).exec();
    try {
        q.executa();
        // Reached only if executa returned normally.
        ADD_FAILURE() << "the refused consumption passed";
    } catch (const DatabaseError &error) {
        // The server's text travels in the DatabaseError's message.
        EXPECT_TRUE(error.message().contains(QStringLiteral("consumo recusado pelo teste"))) << error.what();
    }
    // Inside the caller's transaction: nothing of the piece, the settings off, the caller's own
    // work intact and its transaction still usable.
    EXPECT_FALSE(replicacaoLigada());
    // The weighing, the quartering row and the new lot are counted together, so 0 means none of
    // the three survived.
    EXPECT_EQ(texto(QStringLiteral("SELECT (SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 81001)"
                                   " + (SELECT count(*) FROM mervo_pcp.quarteio WHERE id_quarteio = 91001)"
                                   " + (SELECT count(*) FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71003)")),
              QStringLiteral("0"));
    // The caller's UPDATE is still there and this query still runs, so the failure did not abort
    // the caller's transaction.
    EXPECT_EQ(texto(QStringLiteral("SELECT placa FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = 5001")),
              QStringLiteral("XYZ"));
    chamador.rollback();
    // The settings are still off after the caller's rollback too.
    EXPECT_FALSE(replicacaoLigada());
    // The parameters went with the execution.
    EXPECT_FALSE(q.valor(QStringLiteral("PESO")).isValid());
}

TEST_F(EntryStatementTest, AnExpeditedBoxIsConsumedOnlyUnderTheStatementsFlag)
{
    // Done before the caller's transaction opens.
    exec(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 71001"));
    Transaction chamador;
    // A plain cancellation of the expedited box is refused by the lot trigger.
    EXPECT_FALSE(runIgnoringErrors([] {
        // runIgnoringErrors yields false when the call throws, so this shows the lot trigger
        // refuses a direct cancellation of an expedited box.
        SqlQuery(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 71001")).exec();
    }));
    DeboningEntryStatement q;
    pecaBase(q);
    // The same cancellation made through the statement passes, and the lot reads 1 afterwards.
    q.executa();
    EXPECT_EQ(texto(QStringLiteral("SELECT cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71001")),
              QStringLiteral("1"));
}

TEST_F(EntryStatementTest, RunsOnlyInsideTheCallersTransaction)
{
    DeboningEntryStatement q;
    pecaBase(q);
    // With no Transaction open, executa throws DatabaseError instead of running on its own, and no
    // weighing row is left behind.
    EXPECT_THROW(q.executa(), DatabaseError);
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 81001")),
              QStringLiteral("0"));
}

TEST_F(EntryStatementTest, ParametersMatchWithoutCaseAndEachExecutionStartsFromNulls)
{
    DeboningEntryStatement q;
    // Both spellings reach the same parameter, so the second assignment overwrites the 5, and the
    // mixed-case read finds it.
    q.atribui(QStringLiteral("id_lote_entrada"), 5).atribui(QStringLiteral("ID_LOTE_ENTRADA"), kLoteOrigem);
    EXPECT_EQ(q.valor(QStringLiteral("Id_Lote_Entrada")).toLongLong(), kLoteOrigem);
    q.atribui(QStringLiteral("data_validade"), QDateTime(QDate(2027, 1, 10), QTime(23, 59)));
    // A date-time given to a date parameter keeps only the date, so 23:59 is dropped and the value
    // equals a plain QDate.
    EXPECT_EQ(q.valor(QStringLiteral("DATA_VALIDADE")), QVariant(QDate(2027, 1, 10)));
    // Each of these throws DatabaseError: text for a numeric weight, an unknown name, and a
    // fractional value for an integer id.
    EXPECT_THROW(q.atribui(QStringLiteral("PESO"), QStringLiteral("abc")), DatabaseError);
    EXPECT_THROW(q.atribui(QStringLiteral("NAO_EXISTE"), 1), DatabaseError);
    EXPECT_THROW(q.atribui(QStringLiteral("ID_LOCAL_PRODUCAO"), 1.5), DatabaseError);
    // tipo is static and reports a parameter's declared type by name, here given in lower case.
    EXPECT_EQ(DeboningEntryStatement::tipo(QStringLiteral("data_movimento")), TipoParametro::DataHora);

    Transaction chamador;
    pecaBase(q);
    // Form M and a balance tare are set on the first piece only, to see that the second piece
    // starts without them.
    q.atribui(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("M")).atribui(QStringLiteral("TARA_BALANCIM"), 3);
    q.executa();
    // The second piece assigns only what a plain piece assigns: nothing of the first remains.
    pecaBase(q);
    // A new id and number let both rows exist in the same open transaction. The lot is cleared
    // explicitly because pecaBase assigns one.
    q.atribui(QStringLiteral("ID_PESAGEM_DESOSSA"), kPesagem + 1)
        .atribui(QStringLiteral("NUMERO"), 8)
        .atribui(QStringLiteral("ID_LOTE_ENTRADA"), QVariant());
    q.executa();
    // Rows are ordered by weighing id. The first reads M|3.000|71001 and the second falls back to
    // B, null and null, so executa reset every parameter after its first run.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws('|', forma_entrada, coalesce(tara_balancim::text, 'null'), "
                                   "coalesce(id_lote_entrada::text, 'null')), ',' ORDER BY id_pesagem_desossa) "
                                   "FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa IN (81001, 81002)")),
              QStringLiteral("M|3.000|71001,B|null|null"));
}

// On the module's connection (the application login, bound to the operator by a ticket of the
// operator's own login) every column that records who did it names the operator, whether the
// statement binds it, a column default fills it or a server routine writes it.
TEST_F(EntryStatementTest, EveryAuditColumnNamesTheBoundOperator)
{
    // Creates a login for the operator and opens a named session through it. The first check below
    // shows that its session_user is the application login, not the operator.
    db_->createOperator(QStringLiteral("entrada_operador"), QStringLiteral("Entra#1"));
    const QString nome = QStringLiteral("sessao_entrada_operador");
    QSqlDatabase operador = db_->openOperatorSession(nome, QStringLiteral("entrada_operador"), QStringLiteral("Entra#1"));
    ASSERT_TRUE(operador.isOpen());
    // Sets the company on the new session before any statement runs on it.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(1)"), operador).exec();
    // From here on SqlQuery, texto and the statement use the operator's session, until the
    // fixture's connection is restored below.
    SetDataBase(operador);
    {
        EXPECT_EQ(texto(QStringLiteral("SELECT session_user")), QStringLiteral("mervo_app"));
        DeboningEntryStatement q;
        pecaBase(q);
        quarteio(q);
        // USUARIO is bound to what RetornaUsuario reports on this connection. The other audit
        // columns come from defaults and server routines.
        q.atribui(QStringLiteral("USUARIO"), RetornaUsuario());
        Transaction chamador;
        q.executa();
        // Registers a capote for the same weighing inside the same transaction, so its user is
        // checked together with the others.
        Q_PesagemCapote(kPesagem);
        // The bound user comes back in upper case, and the quartering creation, the lot
        // cancellation and the capote rows in lower case. DISTINCT folds the capote rows, so a
        // single name means they all agree.
        EXPECT_EQ(texto(QStringLiteral(
                      "SELECT concat_ws('|', "
                      " (SELECT usuario FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 81001),"
                      " (SELECT usuario_criacao FROM mervo_pcp.quarteio WHERE id_quarteio = 91001),"
                      " (SELECT usuario_cancelamento FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 71003),"
                      " (SELECT string_agg(DISTINCT usuario, ',') FROM mervo_pec.registro_capote))")),
                  QStringLiteral("ENTRADA_OPERADOR|entrada_operador|entrada_operador|entrada_operador"));
    }
    // Restores the fixture's connection before closing the operator's, so nothing uses a closed
    // connection.
    SetDataBase(db_->connection());
    TestDatabase::closeConnection(nome);
}

TEST_F(EntryStatementTest, GravaPesagemWritesOnlyWhenTheCarcassCheckPasses)
{
    // The same piece is tried once with the check refusing and once with it accepting.
    for (const bool passa : {false, true}) {
        SCOPED_TRACE(passa);
        DeboningEntryStatement q;
        pecaBase(q);
        quarteio(q);
        q.atribui(QStringLiteral("ETIQUETA_RASTREABILIDADE"), QStringLiteral("R000000000200111"));
        QStringList recebido;
        Transaction chamador;
        // GravaPesagem hands the check the traceability label, ID_REGISTRO_ABATE 2001, BANDA 1 and
        // id_carcaca_pesagem 3001 as text. It writes only when the check returns true and returns
        // whether it wrote.
        const bool gravou = GravaPesagem(q, [&](const QString &caixa, const QString &registro, const QString &banda,
                                                const QString &carcaca) {
            recebido = {caixa, registro, banda, carcaca};
            return passa;
        });
        EXPECT_EQ(gravou, passa);
        EXPECT_EQ(recebido, QStringList({QStringLiteral("R000000000200111"), QStringLiteral("2001"), QStringLiteral("1"),
                                         QStringLiteral("3001")}));
        // When the check passes: the weighing, the quartering row and the consumed new lot 71003
        // make 3, with the source box 71001 untouched by quartering. When it is refused, nothing
        // exists and the sum is 0.
        EXPECT_EQ(texto(QStringLiteral("SELECT (SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 81001)"
                                       " + (SELECT count(*) FROM mervo_pcp.quarteio WHERE id_quarteio = 91001)"
                                       " + (SELECT count(*) FROM mervo_pcp.lote_entrada WHERE cancelado = 1 "
                                       "    AND id_lote_entrada IN (71001, 71003))")),
                  passa ? QStringLiteral("3") : QStringLiteral("0"));
        // The parameters are cleared whether or not the check passed.
        EXPECT_FALSE(q.valor(QStringLiteral("PESO")).isValid());
    }
}

TEST_F(EntryStatementTest, TheCapoteRegistrationNamesTheWeighing)
{
    Transaction chamador;
    // Q_PesagemCapote registers the weighing id it is given, recording the session user.
    Q_PesagemCapote(kPesagem);
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws('|', id_pesagem_desossa, usuario = session_user) "
                                   "FROM mervo_pec.registro_capote")),
              QStringLiteral("81001|t"));
}

} // namespace
} // namespace mervo::test
