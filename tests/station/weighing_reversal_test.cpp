// Taking a weighing back: after a reversal the stock and the deboning records are what they were
// before the booking, with the trace row as the only new row; the last-weighing key's questions,
// hooks box by box, records already reversed, records without a lot and a failing reversal.

#include "core/errors.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/entry_statement.h"
#include "station/session/station_session.h"
#include "station/session/weighing_reversal.h"
#include "station/window/station_window.h"
#include "tests/station/station_fixture.h"

#include <QDateTime>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace mervo::test {
namespace {

// Converts UTF-8 literals to QString, so accented expected messages compare byte for byte with
// what the station shows.
const QString S(const char *text) { return QString::fromUtf8(text); }

// Every booking goes to this order; the NUMERO query in grava names 5001 directly, so the two have
// to change together.
constexpr qint64 kOrdem = 5001;
constexpr qint64 kLote = 71001;      // a raw-material box
// The lot that the quartered booking creates through its id_lote_entrada field; the quartering
// test deletes it before each case so the insert can run again.
constexpr qint64 kLoteQuarteado = 71003;
// The quartering row the quartered booking inserts; its fixed id lets the quartering test set its
// origin and read it back.
constexpr qint64 kQuarteio = 91001;
const char *const kEtiquetaR = "R000000000200111"; // slaughter register 2001, side 1

// What the reversal must give back: every table it or the booking touches, row by row.
const char *const kTabelas[] = {"mervo_pec.pesagem_desossa", "mervo_pcp.lote_entrada", "mervo_pcp.quarteio",
                                "mervo_ven.conta_corrente_produto", "mervo_pcp.conta_corrente_lote"};

// Dumps a whole table as its rows' text, sorted and joined by newlines, so two snapshots compare
// regardless of row order; an empty table gives an empty string through coalesce.
QString conteudo(const char *tabela)
{
    return SqlQuery::scalar(S("SELECT coalesce(string_agg(t::text, E'\\n' ORDER BY t::text), '') FROM %1 t").arg(S(tabela)))
        .toString();
}

// Stock per lot: entries less exits of the lot account.
QString saldoLotes()
{
    // Only lots whose balance is not zero are listed, so a lot that gets an E of 12.5 and an S of
    // 12.5 nets to zero and leaves the string as it was.
    return SqlQuery::scalar(S("SELECT coalesce(string_agg(concat(id_lote_entrada, ':', s), ' ' ORDER BY id_lote_entrada), '') "
                              "FROM (SELECT id_lote_entrada, sum(CASE operacao WHEN 'E' THEN peso ELSE -peso END) AS s "
                              "FROM mervo_pcp.conta_corrente_lote GROUP BY id_lote_entrada) x WHERE s <> 0"))
        .toString();
}

// numero and texto read the first value of a one-value query as a number or as text.
qint64 numero(const QString &sql) { return SqlQuery::scalar(sql).toLongLong(); }
QString texto(const QString &sql) { return SqlQuery::scalar(sql).toString(); }

// Books records with grava, reverses them with estorna and compares fotografia snapshots taken
// before the booking and after the reversal.
class WeighingReversalTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Adds reception item 61001 and two lots made the day before: 71001, a PRD box of 20 kg,
        // and 71002, a CMP box of 12.5 kg.
        exec(S("INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, sequencial_produto, "
               "sequencial_produto_origem) VALUES (61001, 3, 4)"));
        exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
               "peso, quantidade, especie_movimento, tipo_movimento, id_parametro_lote, codigo_almoxarifado, "
               "id_linha_producao, cancelado, expedido, desossa) VALUES "
               "(71001, '00071001017', current_date - 1, 3, 20.000, 1, 'PRD', 3, 1, 20, 1, 0, 0, 0), "
               "(71002, '00071002017', current_date - 1, 3, 12.500, 1, 'CMP', 7, 1, 20, 1, 0, 0, 0)"));
        // Only lot 71002 is tied to reception item 61001; lot 71001 is left without one.
        exec(S("UPDATE mervo_pcp.lote_entrada SET id_item_recepcao_produto = 61001 WHERE id_lote_entrada = 71002"));
        // Weighing ids start 1000 above the highest id already stored, so the records booked here
        // never reuse one; grava takes and advances this counter.
        proximaPesagem_ = numero(S("SELECT coalesce(max(id_pesagem_desossa), 0) + 1000 FROM mervo_pec.pesagem_desossa"));
    }

    // Books one piece with the entry statement and commits, as a confirmation does.
    qint64 grava(qint64 idLote, const std::function<void(DeboningEntryStatement &)> &extra = {},
                 const QString &forma = S("L"))
    {
        // Each call takes the next id, so a second booking of the same lot gets id + 1.
        const qint64 id = proximaPesagem_++;
        DeboningEntryStatement q;
        // NUMERO is the next free number of order 5001, computed before the insert, so successive
        // bookings get consecutive numbers.
        q.atribui(S("NUMERO"), numero(S("SELECT coalesce(max(numero), 0) + 1 FROM mervo_pec.pesagem_desossa "
                                        "WHERE id_ordem_producao = 5001")))
            .atribui(S("PESO"), 18.25)
            .atribui(S("ID_PESAGEM_DESOSSA"), id)
            .atribui(S("ID_ORDEM_PRODUCAO"), kOrdem)
            .atribui(S("USUARIO"), S("OPERADOR"))
            .atribui(S("SEQUENCIAL_PRODUTO"), 3)
            .atribui(S("DATA_MOVIMENTO"), QDateTime::currentDateTime())
            .atribui(S("FORMA_ENTRADA"), forma)
            .atribui(S("NOME_TERMINAL"), S("BALANCA01"))
            .atribui(S("ETIQUETA_RASTREABILIDADE"), S("99100071001017"));
        // A zero lot leaves ID_LOTE_ENTRADA unset, which gives a record without a lot, as the
        // quartered and manual cases need.
        if (idLote)
            q.atribui(S("ID_LOTE_ENTRADA"), idLote);
        // extra runs after the defaults, so the fields it assigns again, such as
        // ETIQUETA_RASTREABILIDADE or SEQUENCIAL_PRODUTO, override them.
        if (extra)
            extra(q);
        // The commit is reached only when executa returns, and only then does the session see the
        // record.
        Transaction t;
        q.executa();
        t.commit();
        return id;
    }

    // Marks the booking as a composite product of lot 71002; its composition fields (CMP, box
    // 00071002017, type 7, 12.5 kg, stock location 20) match the row SetUp inserts.
    static void composto(DeboningEntryStatement &q)
    {
        q.atribui(S("ETIQUETA_RASTREABILIDADE"), S("99100071002017"))
            .atribui(S("PRODUTO_COMPOSTO"), 1)
            .atribui(S("ID_LOTE_ENTRADA_COMPOSTO"), 71002)
            .atribui(S("especie_movimento_composicao"), S("CMP"))
            .atribui(S("numero_caixa_composicao"), S("00071002017"))
            .atribui(S("tipo_movimento_composicao"), S("7"))
            .atribui(S("peso_composicao"), 12.5)
            .atribui(S("id_parametro_lote_composicao"), 1)
            .atribui(S("quantidade_composicao"), 1)
            .atribui(S("id_linha_producao_composicao"), 1)
            .atribui(S("codigo_almoxarifado_composicao"), 20);
    }

    // An automatically quartered front quarter (product 1001) of carcass 2001, side 1.
    static void quarteado(DeboningEntryStatement &q)
    {
        // Switches the product to 1 and asks the statement to insert quartering row kQuarteio and
        // lot kLoteQuarteado itself, which is why grava is called with lot 0.
        q.atribui(S("ETIQUETA_RASTREABILIDADE"), S(kEtiquetaR))
            .atribui(S("SEQUENCIAL_PRODUTO"), 1)
            .atribui(S("INSERE_QUARTEIO"), 1)
            .atribui(S("id_quarteio"), kQuarteio)
            .atribui(S("id_lote_entrada"), kLoteQuarteado)
            .atribui(S("codigo_almoxarifado"), 20)
            .atribui(S("tara"), 1.2)
            .atribui(S("id_linha_producao"), 1)
            .atribui(S("forma_pesagem"), S("Q"))
            .atribui(S("tipo_peca"), 1)
            .atribui(S("ID_REGISTRO_ABATE"), 2001)
            .atribui(S("BANDA"), 1)
            .atribui(S("numero_caixa"), S("00071003017"))
            .atribui(S("especie_movimento"), S("QUA"))
            .atribui(S("tipo_movimento"), 5)
            .atribui(S("quantidade"), 1)
            .atribui(S("codigo_sif"), S("1234"));
    }

    // The five table dumps come in kTabelas order, and the lot balance is appended as element 5;
    // the first test relies on those indexes.
    QStringList fotografia() const
    {
        QStringList result;
        for (const char *tabela : kTabelas)
            result.append(conteudo(tabela));
        result.append(saldoLotes());
        return result;
    }

    // The reversal window's way: the record as it was found, confirmed.
    EstornoPesagem::Resultado estorna(SessaoEstacao &s, qint64 idPesagem, OrigemEstorno origem = OrigemEstorno::Janela)
    {
        // The record is read back as the station would find it; estorna returns early when the
        // record no longer exists.
        std::optional<estacao::TEtiqueta> e = etiquetaDaPesagem(idPesagem);
        if (!e)
            return s.estornarEtiquetas(origem); // the record is gone: whatever the station holds
        // Without this flag the session only empties its record and answers NaoConfirmado, as
        // AnUnconfirmedRecordIsOnlyEmptied shows.
        e->ConfimadoEstorno = true;
        s.estorno.Etiqueta = *e;
        return s.estornarEtiquetas(origem);
    }

    // Opens a session on order 5001 and runs its create and show steps. It enables both sound
    // players, then clears the messages and sounds left by start-up so each test sees only what
    // its own steps produce.
    std::unique_ptr<SessaoEstacao> sessao()
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->FormCreate();
        s->FormShow();
        s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
        ui_->clear();
        (*sounds_)->played.clear();
        return s;
    }

    // Counts the trace rows; each reversed record adds one.
    qint64 historico() const { return numero(S("SELECT count(*) FROM mervo_pec.pesagem_desossa_estorno")); }

    // The next weighing id grava hands out, set in SetUp.
    qint64 proximaPesagem_ = 0;
};

TEST_F(WeighingReversalTest, AReversalGivesBackExactlyWhatTheBookingTook)
{
    const struct Caso {
        const char *nome;
        qint64 lote;
        std::function<void(DeboningEntryStatement &)> extra;
        int vezes;                  // bookings of the same lot (a lot weighed twice by reader)
        const char *movimentosNovos; // rows the lot account keeps (its balance is unchanged)
    } casos[] = {
        {"a box read by the reader", kLote, {}, 1, ""},
        {"a lot weighed twice by reader", kLote, {}, 2, ""},
        {"a composite box re-credited with E", 71002, &composto, 1, "E|71002|12.500;S|71002|12.500"},
        {"an automatically quartered piece", 0, &quarteado, 1, ""},
    };
    // The database is not reset between cases; each case takes its own snapshots, so rows left by
    // earlier cases appear in both before and after.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = sessao();
        const QStringList antes = fotografia();
        const qint64 historicoAntes = historico();
        // The highest lot-account movement id before booking; the check after the reversal reads
        // only the movements added after it.
        const qint64 movimentosAntes = numero(S("SELECT coalesce(max(id_conta_corrente_lote), 0) FROM mervo_pcp.conta_corrente_lote"));
        qint64 id = 0;
        for (int i = 0; i < c.vezes; ++i) {
            // id ends as the last booking, which is the one reversed; with two bookings the first
            // is id - 1.
            id = grava(c.lote, c.extra);
            if (i == 0 && c.vezes > 1) // the first booking consumed the lot; the second reads it again
                exec(S("UPDATE mervo_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = %1").arg(c.lote));
        }
        // The plant's stock account books the record's movements and links them.
        exec(S("INSERT INTO mervo_ven.conta_corrente_produto (operacao, id_lote_entrada, quantidade, id_pesagem_desossa) "
               "SELECT o, id_lote_entrada, peso, id_pesagem_desossa FROM mervo_pec.pesagem_desossa, "
               "(VALUES ('S'), ('E')) v(o) WHERE id_pesagem_desossa >= %1").arg(id - c.vezes + 1));
        // Links every record of this case to stock-account movements 1 and 2: with two bookings
        // and a last id of 1001, the update covers ids 1000 and up.
        exec(S("UPDATE mervo_pec.pesagem_desossa SET sq_conta_corrente_entrada = 1, sq_conta_corrente_saida = 2 "
               "WHERE id_pesagem_desossa >= %1").arg(id - c.vezes + 1));
        // If the booking had changed nothing, equal snapshots after the reversal would prove
        // nothing.
        ASSERT_NE(fotografia(), antes);

        // Only the last id is reversed, yet for the lot weighed twice the tables return to their
        // state before both bookings and two trace rows appear, so the earlier record of that lot
        // goes with it.
        EXPECT_EQ(estorna(*s, id), EstornoPesagem::Resultado::Estornado);

        const QStringList depois = fotografia();
        // Index 4, the lot account, is skipped because the reversal may add rows there (the
        // composite case adds an E and an S); its net effect is checked through the balance at
        // index 5 instead.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(depois.at(t), antes.at(t)) << kTabelas[t];
        EXPECT_EQ(depois.at(5), antes.at(5)) << "lot balance";
        // New movements are ordered by operacao, so E comes before S:
        // "E|71002|12.500;S|71002|12.500" for the composite box.
        EXPECT_EQ(texto(S("SELECT coalesce(string_agg(concat_ws('|', operacao, id_lote_entrada, peso), ';' ORDER BY operacao), '') "
                          "FROM mervo_pcp.conta_corrente_lote WHERE id_conta_corrente_lote > %1").arg(movimentosAntes)),
                  S(c.movimentosNovos));
        // One trace row per reversed record, with who, where, when and from where.
        EXPECT_EQ(historico() - historicoAntes, c.vezes);
        // The expected value reads: user equals session_user (t), terminal BALANCA01, origin E for
        // the default window origin, a stamp within the last minute (t), the 18.25 kg weight, and
        // exit movement 2 as set above.
        EXPECT_EQ(texto(S("SELECT concat_ws('|', usuario_estorno = trim(session_user), nome_terminal_estorno, origem_estorno, "
                          "data_estorno > localtimestamp - interval '1 minute', peso, sq_conta_corrente_saida) "
                          "FROM mervo_pec.pesagem_desossa_estorno WHERE id_pesagem_desossa = %1").arg(id)),
                  S("t|BALANCA01|E|t|18.250|2"));
        // The station's record is used once.
        EXPECT_EQ(s->estorno.Etiqueta.idPesagemDesossa, 0);
        // The confirmation is cleared with the record, so a replay of the same record would need a
        // new confirmation.
        EXPECT_FALSE(s->estorno.Etiqueta.ConfimadoEstorno);
    }
}

TEST_F(WeighingReversalTest, TheQuarteringPartFollowsItsRule)
{
    const struct {
        const char *nome;
        const char *origem;    // the quartering row's origin
        int versao;            // the station's stock control version
        const char *quarteio;  // what is left of the quartering row ("" when removed)
        const char *lote;      // the quartered lot afterwards ("" when removed)
    } casos[] = {
        {"origin D is reversed", "D", 1, "", ""},
        {"origin H keeps its data, the lot goes back to stock", "H", 1, "H", "0"},
        {"stock control 2 never touches the quartering", "D", 2, "D", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The quartered booking inserts rows with fixed ids, so the previous case's rows are
        // removed first.
        exec(S("DELETE FROM mervo_pcp.quarteio WHERE id_quarteio = %1").arg(kQuarteio));
        exec(S("DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = %1").arg(kLoteQuarteado));
        const auto s = sessao();
        // The stock control version is set before the booking and the reversal, so both run under
        // the case's version.
        s->versaoControleEstoque = c.versao;
        const qint64 id = grava(0, &quarteado);
        // The origin is forced after the booking, so each case decides it whatever the statement
        // wrote.
        exec(S("UPDATE mervo_pcp.quarteio SET origem = '%1' WHERE id_quarteio = %2").arg(S(c.origem)).arg(kQuarteio));
        EXPECT_EQ(estorna(*s, id), EstornoPesagem::Resultado::Estornado);
        // concat_ws skips nulls, so "H" alone means the row kept its origin with no reversal date
        // or user.
        EXPECT_EQ(texto(S("SELECT concat_ws('|', origem, data_estorno, usuario_estorno) FROM mervo_pcp.quarteio "
                          "WHERE id_quarteio = %1").arg(kQuarteio)),
                  S(c.quarteio));
        // "0" means the quartered lot is back in stock, not cancelled.
        EXPECT_EQ(texto(S("SELECT cancelado FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = %1").arg(kLoteQuarteado)),
                  S(c.lote));
        // An automatically quartered product is selected again at the station.
        EXPECT_EQ(s->controles.textoDe(S("Edit3")), S("1001"));
    }
}

TEST_F(WeighingReversalTest, NothingIsReversedTwice)
{
    const auto s = sessao();
    const qint64 id = grava(71002, &composto);
    // The record is read before the first reversal, so the same label can be replayed after it is
    // gone.
    std::optional<estacao::TEtiqueta> e = etiquetaDaPesagem(id);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->flagProdutoComposto, 1);
    e->ConfimadoEstorno = true;

    s->estorno.Etiqueta = *e;
    EXPECT_EQ(s->estornarEtiquetas(OrigemEstorno::Janela), EstornoPesagem::Resultado::Estornado);
    // The box is weighed again; the old record, shown before, comes back confirmed.
    const qint64 outra = grava(71002, &composto);
    exec(S("UPDATE mervo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 71002"));
    // Baselines for the replay: neither the trace nor the lot balance may move.
    const qint64 historicoAntes = historico();
    const QString movimentos = saldoLotes();
    ui_->clear();
    (*sounds_)->played.clear();
    s->estorno.Etiqueta = *e;
    // The replayed record is refused, not matched against the new booking of the same box.
    EXPECT_EQ(s->estornarEtiquetas(OrigemEstorno::Janela), EstornoPesagem::Resultado::JaEstornado);
    EXPECT_EQ(historico(), historicoAntes);
    EXPECT_EQ(saldoLotes(), movimentos); // no second re-credit
    EXPECT_EQ(numero(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(outra)), 1);
    // Exactly one message, at font size 27, and one error tone.
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->items().first().text, S("Esta pesagem já foi estornada!"));
    EXPECT_EQ(ui_->items().first().fontSize, 27);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    // The station's record is emptied even when the reversal is refused.
    EXPECT_EQ(s->estorno.Etiqueta.idPesagemDesossa, 0);
}

TEST_F(WeighingReversalTest, AnUnconfirmedRecordIsOnlyEmptied)
{
    const auto s = sessao();
    const qint64 id = grava(kLote);
    std::optional<estacao::TEtiqueta> e = etiquetaDaPesagem(id);
    ASSERT_TRUE(e);
    // The kind is set here to check that it survives the emptying.
    e->tipoEstorno = estacao::TTipoEstorno::ULTIMA_PESAGEM;
    s->estorno.Etiqueta = *e; // ConfimadoEstorno false: the window was cancelled
    const QStringList antes = fotografia();
    EXPECT_EQ(s->estornarEtiquetas(OrigemEstorno::Janela), EstornoPesagem::Resultado::NaoConfirmado);
    // Nothing in the tables or the trace changes.
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(historico(), 0);
    // Emptied but for its kind and production date.
    const estacao::TEtiqueta &r = s->estorno.Etiqueta;
    EXPECT_EQ(r.tipoEstorno, estacao::TTipoEstorno::ULTIMA_PESAGEM);
    EXPECT_EQ(r.dataProducao, e->dataProducao);
    EXPECT_TRUE(r.CodigoBarras.isEmpty());
    EXPECT_TRUE(r.numeroCaixa.isEmpty());
    EXPECT_EQ(r.idLoteEntrada, 0);
    EXPECT_EQ(r.peso, 0);
}

TEST_F(WeighingReversalTest, ARecordWithoutLotTakesNoOtherRecordWithIt)
{
    const auto s = sessao();
    // Two manual records, both without a lot; nothing ties one to the other.
    const qint64 primeira = grava(0, {}, S("M"));
    const qint64 segunda = grava(0, {}, S("M"));
    EXPECT_EQ(estorna(*s, primeira), EstornoPesagem::Resultado::Estornado);
    // Only the second id may remain after the first is reversed.
    EXPECT_EQ(texto(S("SELECT string_agg(id_pesagem_desossa::text, ',') FROM mervo_pec.pesagem_desossa "
                      "WHERE id_pesagem_desossa IN (%1, %2)").arg(primeira).arg(segunda)),
              QString::number(segunda));
}

TEST_F(WeighingReversalTest, ADatabaseErrorKeepsNothingOfThatReversal)
{
    const auto s = sessao();
    const qint64 id = grava(kLote);
    // The function lives in the session's temporary schema, so it disappears with the connection.
    exec(S("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
           "$$BEGIN RAISE EXCEPTION 'lote bloqueado para estorno'; END$$"));
    // The trigger fires only when a lot's cancelado is set back to 0, which is the step where the
    // reversal returns the lot to stock, so the failure comes midway through the reversal.
    exec(S("CREATE TRIGGER recusa BEFORE UPDATE OF cancelado ON mervo_pcp.lote_entrada FOR EACH ROW "
           "WHEN (NEW.cancelado = 0) EXECUTE FUNCTION pg_temp.recusa()"));
    const QStringList antes = fotografia();
    EXPECT_THROW(estorna(*s, id), DatabaseError);
    // Equal snapshots and no trace row mean the earlier steps of that reversal were undone too.
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(historico(), 0);
    // The station's record is emptied even though the reversal failed.
    EXPECT_EQ(s->estorno.Etiqueta.idPesagemDesossa, 0);
    // The station goes on: once the lot may be returned, the same record is reversed.
    exec(S("DROP TRIGGER recusa ON mervo_pcp.lote_entrada"));
    // estorna reads the record again from the database, so the emptied station record does not
    // stop the retry.
    EXPECT_EQ(estorna(*s, id), EstornoPesagem::Resultado::Estornado);
    EXPECT_EQ(historico(), 1);
}

// --- hooks ---------------------------------------------------------------------------------------

class HookReversalTest : public WeighingReversalTest {
protected:
    void SetUp() override
    {
        WeighingReversalTest::SetUp();
        // One hook with three boxes, 72001 to 72003, each booked below with the hook's tare update
        // set.
        exec(S("INSERT INTO mervo_pcp.gancheira (id_gancheira, data_criacao, usuario_criacao) "
               "VALUES ('010020030040050', localtimestamp, 'OPERADOR')"));
        exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
               "peso, quantidade, codigo_almoxarifado, cancelado, expedido, id_gancheira) VALUES "
               "(72001, '00072001017', current_date, 3, 10.000, 1, 20, 0, 0, '010020030040050'), "
               "(72002, '00072002017', current_date, 3, 11.000, 1, 20, 0, 0, '010020030040050'), "
               "(72003, '00072003017', current_date, 3, 12.000, 1, 20, 0, 0, '010020030040050')"));
        for (const qint64 lote : {72001, 72002, 72003})
            ids_.append(grava(lote, [lote](DeboningEntryStatement &q) {
                // The label is "000" + lot + "017", for example 00072001017 for lot 72001, the
                // same text as the box number.
                q.atribui(S("ETIQUETA_RASTREABILIDADE"), S("000%1017").arg(lote))
                    .atribui(S("ATUALIZA_TARA_GANCHEIRA"), 1);
            }));
    }
    // Lots of the hook whose weighing record still exists, in id order; empty when all were
    // reversed.
    QString restantes() const
    {
        return texto(S("SELECT coalesce(string_agg(id_lote_entrada::text, ',' ORDER BY id_lote_entrada), '') "
                       "FROM mervo_pec.pesagem_desossa WHERE id_lote_entrada BETWEEN 72001 AND 72003"));
    }
    // Record ids in booking order, one per box.
    QList<qint64> ids_;
};

TEST_F(HookReversalTest, EveryBoxIsReversedWithItsOwnRecord)
{
    const auto s = sessao();
    // The label of any single box resolves to its hook.
    EXPECT_EQ(Q_VerificaEtqGancheira(S("00072002017")), S("010020030040050"));
    EXPECT_TRUE(s->estornaGancheira(S("010020030040050"), true));
    EXPECT_EQ(restantes(), QString());
    // Each box leaves its own trace row with origin G, in booking order.
    EXPECT_EQ(texto(S("SELECT string_agg(concat(id_pesagem_desossa, origem_estorno), ',' ORDER BY id_pesagem_desossa) "
                      "FROM mervo_pec.pesagem_desossa_estorno")),
              S("%1G,%2G,%3G").arg(ids_[0]).arg(ids_[1]).arg(ids_[2]));
    // All three lots are back in stock.
    EXPECT_EQ(texto(S("SELECT string_agg(cancelado::text, ',' ORDER BY id_lote_entrada) FROM mervo_pcp.lote_entrada "
                      "WHERE id_lote_entrada BETWEEN 72001 AND 72003")),
              S("0,0,0"));
}

TEST_F(HookReversalTest, AnErrorHalfWayKeepsTheBoxesBeforeAndNamesTheRest)
{
    const auto s = sessao();
    exec(S("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
           "$$BEGIN RAISE EXCEPTION 'caixa presa'; END$$"));
    // Only box 72002 refuses, so 72001, reversed first, stays reversed.
    exec(S("CREATE TRIGGER recusa BEFORE UPDATE OF cancelado ON mervo_pcp.lote_entrada FOR EACH ROW "
           "WHEN (NEW.id_lote_entrada = 72002 AND NEW.cancelado = 0) EXECUTE FUNCTION pg_temp.recusa()"));
    try {
        s->estornaGancheira(S("010020030040050"), true);
        // Reached only if estornaGancheira returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &erro) {
        // The error ends by naming the hook, the count reversed and the boxes left in order.
        EXPECT_TRUE(QString::fromUtf8(erro.what())
                        .endsWith(S("Gancheira 010020030040050: etiquetas estornadas: 1; não estornadas: "
                                    "00072002017, 00072003017.")))
            << erro.what();
    }
    // 72002 and its successor keep their records; the one trace row belongs to 72001.
    EXPECT_EQ(restantes(), S("72002,72003"));
    EXPECT_EQ(historico(), 1);
}

TEST_F(HookReversalTest, ABoxNotWeighedOnTheOrderStopsTheWindowsHookReversal)
{
    const auto s = sessao();
    // Moving the middle box's record to order 5002 means the session on 5001 can't find it.
    exec(S("UPDATE mervo_pec.pesagem_desossa SET id_ordem_producao = 5002 WHERE id_lote_entrada = 72002"));
    // The window's reversal answers false instead of throwing; 72001, before it, is already
    // reversed.
    EXPECT_FALSE(s->estornaGancheira(S("010020030040050"), true));
    EXPECT_EQ(restantes(), S("72002,72003"));
    ASSERT_EQ(ui_->items().size(), 1);
    // The not-found text and the summary are joined with "\r" into one message.
    EXPECT_EQ(ui_->items().first().text, S("Etiqueta de Gancheira não encontrada nessa Pesagem !\rEtiquetas da gancheira "
                                           "estornadas: 1; não estornadas: 00072002017, 00072003017."));
    EXPECT_EQ(ui_->items().first().fontSize, 27);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
}

// --- the last-weighing key ---------------------------------------------------------------------

class LastWeighingTest : public WeighingReversalTest {
protected:
    void SetUp() override
    {
        WeighingReversalTest::SetUp();
        // The demo box's product (acém) is among the raw materials of the order's family.
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2001)"));
    }
    // Refreshes the grids, then lists the total row as name=value pairs, so totals compare as a
    // whole.
    QStringList totais(SessaoEstacao &s) const
    {
        s.AtualizaGrids();
        QStringList result;
        const QSqlRecord r = s.Q_Total.recordBuffer().current;
        for (int i = 0; i < r.count(); ++i)
            result.append(r.fieldName(i) + QLatin1Char('=') + r.value(i).toString());
        return result;
    }
};

TEST_F(LastWeighingTest, F10TakesBackTheReadBoxAndTheTotalsReturn)
{
    const auto s = sessao();
    const QStringList antes = fotografia();
    const QStringList totaisAntes = totais(*s);
    // The reader packet carries a demo box label; the trace row checked below shows it belongs to
    // lot 9301.
    s->DataPacketLeitorPacket(S("\x02" "99100009301017\r\n"));
    // The test stops if the reader's booking failed, printing what the station showed.
    ASSERT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    ASSERT_NE(totais(*s), totaisAntes);
    ui_->clear();
    // The answer is queued before the click, so the question receives Yes.
    ui_->answer(DialogButton::Yes);
    s->SpeedButton11Click();
    EXPECT_EQ(ui_->texts(), QStringList{S("Deseja estornar a ultima pesagem?")});
    const QStringList depois = fotografia();
    // All five tables, the lot account included, match: this reversal leaves no new lot movements.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(depois.at(t), antes.at(t)) << kTabelas[t];
    EXPECT_EQ(totais(*s), totaisAntes);
    // Origin U marks the last-weighing key.
    EXPECT_EQ(texto(S("SELECT concat_ws('|', etiqueta_rastreabilidade, id_lote_entrada, origem_estorno) "
                      "FROM mervo_pec.pesagem_desossa_estorno")),
              S("99100009301017|9301|U"));
    // The weighing is left closed: the key shows Open and the b_Liga switch is unchecked.
    EXPECT_EQ(s->controles.textoDe(S("SpeedButton10")), S("F1-&Abrir"));
    EXPECT_FALSE(s->controles.marcado(S("b_Liga")));
}

TEST_F(LastWeighingTest, F10Questions)
{
    const struct {
        const char *nome;
        bool gancheira;                 // the last record's box is on a hook
        QList<DialogButton> respostas;
        int perguntas;
        bool estornada;
        bool numeroRecalculado;
    } casos[] = {
        {"F10 answered No", false, {DialogButton::No}, 1, false, false},
        {"F10 answered Yes", false, {DialogButton::Yes}, 1, true, true},
        {"a hook, second question No", true, {DialogButton::Yes, DialogButton::No}, 2, false, true},
        {"a hook, both Yes", true, {DialogButton::Yes, DialogButton::Yes}, 2, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no record of lot 71001 and the lot off any hook.
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_lote_entrada = %1").arg(kLote));
        exec(S("UPDATE mervo_pcp.lote_entrada SET id_gancheira = NULL WHERE id_lote_entrada = %1").arg(kLote));
        if (c.gancheira) {
            // ON CONFLICT lets the second hook case reuse the hook the first one created.
            exec(S("INSERT INTO mervo_pcp.gancheira (id_gancheira) VALUES ('090000000000001') ON CONFLICT DO NOTHING"));
            exec(S("UPDATE mervo_pcp.lote_entrada SET id_gancheira = '090000000000001' WHERE id_lote_entrada = %1").arg(kLote));
        }
        const auto s = sessao();
        // This record, numbered 99999, is the one the final assertions expect F10 to remove when
        // the answers allow.
        const qint64 id = grava(kLote, [](DeboningEntryStatement &q) { q.atribui(S("NUMERO"), 99999); });
        // -1 marks "not recalculated"; any other value afterwards means the carcass number was
        // computed again, which, as the case table shows, happens even when the hook's second
        // question gets No.
        s->numero_carcaca = -1;
        // Answers are given in the order the questions come.
        for (const DialogButton resposta : c.respostas)
            ui_->answer(resposta);
        s->SpeedButton11Click();
        EXPECT_EQ(ui_->texts().size(), c.perguntas);
        if (c.gancheira) {
            // The second question names the hook and warns that all its labels will be reversed.
            EXPECT_EQ(ui_->texts().value(1), S("Esta etiqueta está na gancheira 090000000000001. Serão estornadas todas as "
                                               "etiquetas desta gancheira.\rDeseja continuar?"));
        }
        EXPECT_EQ(numero(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(id)),
                  c.estornada ? 0 : 1);
        EXPECT_EQ(s->numero_carcaca != -1, c.numeroRecalculado);
        EXPECT_EQ(s->controles.textoDe(S("SpeedButton10")), S("F1-&Abrir")); // the weighing stays closed
    }
}

TEST_F(LastWeighingTest, F10ReturnsTheRecordsOwnLotWhateverItsState)
{
    // The lot was consumed by the weighing itself (and then expedited): it is still found by id.
    const auto s = sessao();
    grava(kLote, [](DeboningEntryStatement &q) { q.atribui(S("NUMERO"), 99999); });
    // The lot is marked as expedited after the booking, so F10 must find it by id despite its
    // state.
    exec(S("UPDATE mervo_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = %1").arg(kLote));
    ui_->answer(DialogButton::Yes);
    s->SpeedButton11Click();
    // Only "0" is expected: the lot is back in stock, with no cancellation date or user left.
    EXPECT_EQ(texto(S("SELECT concat_ws('|', cancelado, data_cancelamento, usuario_cancelamento) FROM mervo_pcp.lote_entrada "
                      "WHERE id_lote_entrada = %1").arg(kLote)),
              S("0"));
}

TEST_F(LastWeighingTest, F10AtTheWindowTakesBackTheLastWeighing)
{
    // The order is left without a slaughter date before the window opens.
    exec(S("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 5001"));
    const qint64 id = grava(kLote, [](DeboningEntryStatement &q) { q.atribui(S("NUMERO"), 99999); });
    // The real window is used here, so the key press goes through the window rather than a direct
    // call.
    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ui_->clear();
    ui_->answer(DialogButton::Yes);
    // F10 asks the same question as the session's key and, with Yes, removes the record.
    press(window, Qt::Key_F10);
    EXPECT_EQ(ui_->texts(), QStringList{S("Deseja estornar a ultima pesagem?")});
    EXPECT_EQ(numero(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(id)), 0);
}

} // namespace
} // namespace mervo::test
