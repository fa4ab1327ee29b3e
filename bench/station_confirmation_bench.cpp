// The station's weighing confirmation, from the operator's F5 in manual weighing (the typed
// weight, then B_ConfirmaClick) and from a settled frame of a scale on a real pseudo-terminal
// (scale mode, automatic weighing), through the write of the piece and its commit until the
// station's lower part (AtualizaGrids) is refreshed. Two pieces: a plain one (product 2002 on
// order 5002) and one the station quarters automatically (product 1001: quartering row, box and
// entry lot). Target: p99 at most 25 ms with 10 M weighings of history and at most 1.3 times the
// 10 k figure (the README gives the figures measured).
//
// Databases and cluster as for order_list_bench (see its head): mervo_bench_10k and
// mervo_bench_10m. The station works as terminal BANCADA01 (a copy of the demo terminal whose
// scale is the pseudo-terminal, created on the first run), labels are not printed, sounds and
// messages go nowhere. Each case runs 1000 confirmations; between two of them, outside the
// measured time, a superuser connection deletes what the confirmation wrote, so the order keeps
// the same weighings and repeated runs stay comparable. The counters give the median and p99 in
// milliseconds:
//
//     build/bench/station_confirmation_bench

#include "bench/bench_database.h"
#include "bench/scale_line.h"
#include "core/presenter.h"
#include "core/sound_player.h"
#include "db/data_base.h"
#include "db/data_query.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "production/order_list_statements.h"
#include "station/session/station_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace mervo;
using namespace mervo::bench;

namespace {

constexpr qint64 kOrdem = 5002; // line 1 of the demo, scale mode, no slaughter date
const QString kTerminal = QStringLiteral("BANCADA01");
const QString kPortaBalanca = QStringLiteral("COM7");

QString S(const char *text) { return QString::fromUtf8(text); }

// Boxes are answered at once (their first button) and kept, to explain a refusal.
class PresenterSemJanelas final : public Presenter {
public:
    void exibeMensagem(const QString &text, int) override { textos.append(text); }
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        textos.append(text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { textos.append(text); }
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &buttons) override
    {
        textos.append(text);
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }
    QStringList textos;
};

class SomMudo final : public SoundPlayer {
public:
    void playFile(const QString &) override {}
    void beep() override {}
};

PresenterSemJanelas *presenterBancada = nullptr;

[[noreturn]] void falhaConfirmacao(const QString &onde)
{
    fail(onde + S(": ") + (presenterBancada ? presenterBancada->textos.join(S(" | ")) : QString()));
}

// --- the benchmark's own rows, through a superuser connection ----------------------------------

QString conexaoAdministrativa(qint64 weighings) { return S("admin-") + databaseFor(weighings); }

void executa(const QSqlDatabase &admin, const QString &statement, const QList<QPair<QString, QVariant>> &params = {})
{
    SqlQuery query(statement, admin);
    for (const auto &[name, value] : params)
        query.bind(name, value);
    query.exec();
}

// The bench terminal (a copy of the demo terminal whose scale is serial), the quartering rule and
// the plain piece's product among the order family's raw materials; kept for the next runs.
void preparaBancada(const QSqlDatabase &admin)
{
    executa(admin, S("INSERT /*bench*/ INTO mervo_pcp.parametro_balanca\n"
                     "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.parametro_balanca),\n"
                     "            to_jsonb(p) || jsonb_build_object(\n"
                     "                'id_parametro_balanca', (SELECT max(id_parametro_balanca) + 1 FROM mervo_pcp.parametro_balanca),\n"
                     "                'estacao', CAST(:TERMINAL AS varchar), 'terminal_sem_porta_serial', 0,\n"
                     "                'tipo_leitor', 'L'))).*\n"
                     "  FROM mervo_pcp.parametro_balanca p\n"
                     " WHERE p.estacao = 'BALANCA01'\n"
                     "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.parametro_balanca b WHERE b.estacao = CAST(:TERMINAL AS varchar))"),
            {{S("TERMINAL"), kTerminal}});
    executa(admin, S("INSERT /*bench*/ INTO mervo_pcp.parametro_balanca_item\n"
                     "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.parametro_balanca_item),\n"
                     "            to_jsonb(i) || jsonb_build_object(\n"
                     "                'id_parametro_balanca_item', (SELECT max(id_parametro_balanca_item) + 1\n"
                     "                                                FROM mervo_pcp.parametro_balanca_item),\n"
                     "                'id_parametro_balanca', b.id_parametro_balanca, 'comunicacao', 'S',\n"
                     "                'porta', CAST(:PORTA AS varchar), 'descricao', 'Bancada (serial)'))).*\n"
                     "  FROM mervo_pcp.parametro_balanca_item i\n"
                     "  JOIN mervo_pcp.parametro_balanca d ON d.id_parametro_balanca = i.id_parametro_balanca\n"
                     "  JOIN mervo_pcp.parametro_balanca b ON b.estacao = CAST(:TERMINAL AS varchar)\n"
                     " WHERE d.estacao = 'BALANCA01'\n"
                     "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.parametro_balanca_item x\n"
                     "                    WHERE x.id_parametro_balanca = b.id_parametro_balanca)"),
            {{S("TERMINAL"), kTerminal}, {S("PORTA"), kPortaBalanca}});
    // The demo's automatic quartering of the front quarter (databases built before the demo had
    // it get it here).
    executa(admin, S("UPDATE /*bench*/ mervo.config_mervo SET gerar_estoque_abate = 'X'"));
    executa(admin, S("INSERT /*bench*/ INTO mervo_pcp.regra_quarteio_automatico (sequencial_produto)\n"
                     "SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.regra_quarteio_automatico WHERE sequencial_produto = 1)"));
    executa(admin, S("INSERT /*bench*/ INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material)\n"
                     "SELECT 1, 2002 WHERE NOT EXISTS (SELECT 1 FROM mervo_pcp.familia_materia_prima\n"
                     "                                  WHERE id_familia = 1 AND codigo_material = 2002)"));
}

struct Escritos {
    int pesagens = 0;
    int quarteios = 0;
};

// Deletes what the bench terminal's confirmations wrote on the order: the weighings with their
// capote rows, and the boxes (quartering and entry lot) of the quartered pieces, found through
// the weighings and deleted by their keys (the lots are millions).
Escritos apagaEscritos(const QSqlDatabase &admin)
{
    const QList<QPair<QString, QVariant>> params{{S("TERMINAL"), kTerminal}, {S("ID_ORDEM_PRODUCAO"), kOrdem}};
    QList<qint64> lotes;
    {
        SqlQuery q(S("SELECT /*bench*/ pd.id_lote_entrada FROM mervo_pec.pesagem_desossa pd\n"
                     " WHERE pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                     "   AND pd.nome_terminal = CAST(:TERMINAL AS varchar)\n"
                     "   AND pd.id_lote_entrada IS NOT NULL"),
                   admin);
        q.bind(S("ID_ORDEM_PRODUCAO"), kOrdem).bind(S("TERMINAL"), kTerminal).exec();
        while (q.next())
            lotes.append(q.value(0).toLongLong());
    }
    executa(admin, S("DELETE /*bench*/ FROM mervo_pec.registro_capote c\n"
                     " USING mervo_pec.pesagem_desossa pd\n"
                     " WHERE c.id_pesagem_desossa = pd.id_pesagem_desossa\n"
                     "   AND pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                     "   AND pd.nome_terminal = CAST(:TERMINAL AS varchar)"),
            params);
    Escritos escritos;
    {
        SqlQuery q(S("DELETE /*bench*/ FROM mervo_pec.pesagem_desossa\n"
                     " WHERE id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                     "   AND nome_terminal = CAST(:TERMINAL AS varchar)"),
                   admin);
        q.bind(S("ID_ORDEM_PRODUCAO"), kOrdem).bind(S("TERMINAL"), kTerminal).exec();
        escritos.pesagens = q.numRowsAffected();
    }
    for (const qint64 lote : lotes) {
        const QList<QPair<QString, QVariant>> chave{{S("ID_LOTE_ENTRADA"), lote}, {S("TERMINAL"), kTerminal}};
        // Only the boxes this terminal made: a plain piece names the consumed box, which stays.
        SqlQuery q(S("DELETE /*bench*/ FROM mervo_pcp.quarteio q\n"
                     " USING mervo_pcp.lote_entrada l\n"
                     " WHERE q.id_lote_entrada = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
                     "   AND l.id_lote_entrada = q.id_lote_entrada\n"
                     "   AND upper(l.nome_terminal) = upper(CAST(:TERMINAL AS varchar))"),
                   admin);
        for (const auto &p : chave)
            q.bind(p.first, p.second);
        q.exec();
        escritos.quarteios += q.numRowsAffected();
        executa(admin, S("DELETE /*bench*/ FROM mervo_pcp.lote_entrada\n"
                         " WHERE id_lote_entrada = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
                         "   AND upper(nome_terminal) = upper(CAST(:TERMINAL AS varchar))"),
                chave);
    }
    return escritos;
}

// --- the station ------------------------------------------------------------------------------

// The order as the order list hands it over to the bench terminal.
OrdemEstacao ordemDaLista()
{
    const QVariant linha = SqlQuery::scalar(S("SELECT /*bench*/ t.id_linha_producao FROM mervo_pcp.ordem_producao o\n"
                                              "  JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp\n"
                                              " WHERE o.id_ordem_producao = :id"),
                                            {{S("id"), kOrdem}});
    DataQuery Q_Linha;
    abreLinhas(Q_Linha, BuscaConfiguracao(S("versao_controle_estoque")));
    if (!Q_Linha.Locate(S("ID_LINHA_PRODUCAO"), linha))
        fail(S("the order's line is not in the list"));
    OrderListFilter filter;
    filter.idLinhaProducao = linha;
    filter.dataDesossa = QDate::currentDate();
    filter.terminal = kTerminal;
    DataQuery Q_PesagemDesossa;
    abrePesagemDesossa(Q_PesagemDesossa, filter);
    if (!Q_PesagemDesossa.Locate(S("ID_ORDEM_PRODUCAO"), kOrdem))
        fail(S("order %1 is not in today's list").arg(kOrdem));
    OrdemEstacao ordem;
    ordem.ordem = Q_PesagemDesossa.recordBuffer().current;
    ordem.linha = Q_Linha.recordBuffer().current;
    ordem.dataDesossa = filter.dataDesossa;
    ordem.nomeTerminal = filter.terminal;
    return ordem;
}

enum class Gatilho { F5, QuadroEstavel };

struct Caso {
    Gatilho gatilho;
    const char *produto;
    bool quarteado;
};

void percentis(benchmark::State &state, std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    state.counters["max_ms"] = ms.back();
}

void BM_Confirmacao(benchmark::State &state, Caso caso)
{
    const qint64 weighings = state.range(0);
    SetDataBase(QSqlDatabase::database(connectionFor(weighings), false));
    const QSqlDatabase admin = QSqlDatabase::database(conexaoAdministrativa(weighings), false);
    const QVariant situacaoOrdem =
        SqlQuery::scalar(S("SELECT /*bench*/ situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = :id"),
                         {{S("id"), kOrdem}});
    apagaEscritos(admin);

    PtyLine linha;
    qputenv("MERVO_PORT_MAP", (kPortaBalanca + QLatin1Char('=') + linha.slave).toLocal8Bit());
    SessaoEstacao sessao(ordemDaLista());
    sessao.FormCreate();
    sessao.FormShow();
    const int forma = caso.gatilho == Gatilho::F5 ? kFormaManual : kFormaBalanca;
    if (sessao.formaEntrada() != forma)
        sessao.cxRadioGroup1Click(forma);
    presenterBancada->textos.clear();
    // The product typed, as the confirmation tests set it.
    sessao.Edit3Changed(S(caso.produto));
    if (sessao.formaEntrada() != forma || sessao.controles.textoDe(S("Edit3")) != S(caso.produto))
        falhaConfirmacao(S("the station did not take mode %1 and product %2").arg(forma).arg(S(caso.produto)));

    // Scale mode: weighing open, automatic weighing, a net 1.250 kg (within the product's limits).
    qint64 gramasEstaveis = 0;
    if (caso.gatilho == Gatilho::QuadroEstavel) {
        if (!sessao.balancaAberta())
            falhaConfirmacao(S("the scale did not open"));
        if (!sessao.Pesando)
            sessao.teclaPressionada(Qt::Key_F1, Qt::NoModifier);
        if (!sessao.Pesando || !sessao.controles.marcado(S("CheckBox1")))
            falhaConfirmacao(S("weighing did not open with automatic weighing (open %1)").arg(sessao.Pesando));
        gramasEstaveis = std::llround((1.25 + std::fabs(sessao.somaTaras())) * 1000.0);
    }

    std::vector<double> ms;
    for (auto _ : state) {
        if (caso.gatilho == Gatilho::QuadroEstavel) {
            // An empty scale arms the next weighing (not measured).
            linha.write(quadroGenerico(0, false));
            QDeadlineTimer prazo(5000);
            while (!sessao.Nova_Pesagem && !prazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (!sessao.Nova_Pesagem)
                falhaConfirmacao(S("the empty scale did not arm a weighing"));
        }
        sessao.Timer1.stop(); // started again by a confirmation that wrote
        QElapsedTimer timer;
        timer.start();
        if (caso.gatilho == Gatilho::F5) {
            sessao.Edit2Changed(S("12.345"));
            sessao.B_ConfirmaClick(OrigemConfirmacao::Operador);
        } else {
            linha.write(quadroGenerico(gramasEstaveis, true));
            QDeadlineTimer prazo(5000);
            while (!sessao.Timer1.isActive() && !prazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!sessao.Timer1.isActive() || sessao.v_erro)
            falhaConfirmacao(S("the confirmation did not write"));
        // Not measured: what the confirmation wrote goes again, and it was one piece.
        const Escritos escritos = apagaEscritos(admin);
        if (escritos.pesagens != 1 || escritos.quarteios != (caso.quarteado ? 1 : 0))
            fail(S("a confirmation wrote %1 weighings and %2 quarterings").arg(escritos.pesagens).arg(escritos.quarteios));
    }
    percentis(state, ms);
    sessao.FormClose();
    executa(admin, S("UPDATE /*bench*/ mervo_pcp.ordem_producao SET situacao = :SITUACAO WHERE id_ordem_producao = :id"),
            {{S("SITUACAO"), situacaoOrdem}, {S("id"), kOrdem}});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openAll();
    qputenv("ClientName", kTerminal.toLocal8Bit());
    auto presenter = std::make_unique<PresenterSemJanelas>();
    presenterBancada = presenter.get();
    setPresenter(std::move(presenter));
    setSoundPlayer(std::make_unique<SomMudo>());
    for (qint64 weighings : sizes())
        preparaBancada(open(conexaoAdministrativa(weighings), databaseFor(weighings), QString(), QString()));

    const struct {
        const char *nome;
        Caso caso;
    } casos[] = {
        {"Confirmation/F5/plain", {Gatilho::F5, "2002", false}},
        {"Confirmation/F5/quartered", {Gatilho::F5, "1001", true}},
        {"Confirmation/ScaleFrame/plain", {Gatilho::QuadroEstavel, "2002", false}},
        {"Confirmation/ScaleFrame/quartered", {Gatilho::QuadroEstavel, "1001", true}},
    };
    for (qint64 weighings : sizes())
        for (const auto &c : casos)
            benchmark::RegisterBenchmark(c.nome, BM_Confirmacao, c.caso)
                ->Arg(weighings)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
