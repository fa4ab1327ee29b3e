// The station's weighing confirmation, from the operator's F5 in manual weighing (the typed
// weight, then B_ConfirmaClick) and from a settled frame of a scale on a real pseudo-terminal
// (scale mode, automatic weighing), through the write of the piece and its commit until the
// station's lower part (AtualizaGrids) is refreshed. Target: p99 at most 25 ms with 10 M weighings
// of history and at most 1.3 times the 10 k figure (the README gives the figures measured).
//
// Two families of cases:
// - Confirmation/<trigger>/plain and /quartered: a plain piece (product 2002 on order 5002) and
//   one the station quarters automatically (product 1001: quartering row, box and entry lot).
//   1000 confirmations each; between two of them, outside the measured time, a superuser
//   connection deletes what the confirmation wrote, so the order keeps the same weighings and
//   repeated runs stay comparable.
// - BusyOrder/<trigger>/<weighings already on the order>: plain pieces on the bench's own order
//   (a copy of 5002 in the same planning table) that holds 0 or 10,000 weighings of the day from
//   another terminal when the case starts; 2000 confirmations and nothing deleted between them
//   (the order grows by 2000). Target: p99 at most 25 ms with 10,000 weighings and at most 1.3
//   times the same case on the empty order; the station's resident memory flat (rss_growth_pct,
//   from the 10th confirmation to the last, at most 5 %). The rows go when the case ends.
//
// Databases and cluster as for order_list_bench (see its head): mervo_bench_10k and
// mervo_bench_10m. The station works as terminal BANCADA01 (a copy of the demo terminal whose
// scale is the pseudo-terminal, created on the first run); every confirmation prints the station's
// destination label (the demo's export layout, given to the order's domestic destinations in the
// bench databases) and line label (line 1's) to a label printer simulator on a real TCP port, and
// the time runs until the printer has taken both labels; sounds and messages go nowhere. The benchmark sets up the orders it confirms on each run (today's date,
// enough planned pieces), so it runs on a database built today or on an earlier day. The counters
// give the median and p99 in milliseconds:
//
//     build/bench/station_confirmation_bench
//     build/bench/station_confirmation_bench --benchmark_filter=BusyOrder

#include "bench/bench_database.h"
#include "bench/scale_line.h"
#include "bench/station_order.h"
#include "core/presenter.h"
#include "core/sound_player.h"
#include "db/data_base.h"
#include "db/data_query.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "labels/printer_port.h"
#include "station/session/station_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mervo;
using namespace mervo::bench;

namespace {

constexpr qint64 kOrdem = 5002; // line 1 of the demo, scale mode, no slaughter date
// The busy-order cases' own order: a copy of 5002 (same planning table, product and line).
constexpr qint64 kOrdemMovimentada = 5902;
// The terminal whose weighings fill the busy order before its cases start.
const QString kOutroTerminal = QStringLiteral("BANCADA02");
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

// The label printer: the simulator on a real TCP port, keeping every job in a folder of its own.
class ImpressoraSimulada {
public:
    ImpressoraSimulada()
    {
        // It tells every job on its error channel: that goes to a file, so that a full pipe
        // never stops it taking labels.
        processo_.setStandardErrorFile(pasta_.filePath(S("simulator.log")));
        processo_.start(S(LABEL_PRINTER_SIMULATOR_PATH), {S("--tcp"), S("0"), S("--no-preview"), S("--store"), pasta_.path()});
        if (!processo_.waitForReadyRead(10000))
            fail(S("the label printer simulator did not start"));
        porta_ = QString::fromLocal8Bit(processo_.readLine()).trimmed();
        // The printer takes a job before the cases start.
        try {
            enviarBytesParaPorta(porta_, QByteArrayLiteral("^XA^XZ"));
        } catch (const std::exception &erro) {
            fail(S("the label printer simulator at %1 took no job: %2").arg(porta_, QString::fromUtf8(erro.what())));
        }
    }
    ~ImpressoraSimulada()
    {
        processo_.terminate();
        processo_.waitForFinished(5000);
    }
    const QString &porta() const { return porta_; }
    // Jobs stored so far, waiting up to a second for `esperados` of them.
    int trabalhos(int esperados = 0)
    {
        QDeadlineTimer prazo(1000);
        int n = 0;
        for (;;) {
            n = int(QDir(pasta_.path()).entryList({S("job-*.zpl")}, QDir::Files).size());
            if (n >= esperados || prazo.hasExpired())
                return n;
            QThread::msleep(20);
        }
    }

private:
    QTemporaryDir pasta_;
    QProcess processo_;
    QString porta_;
};

ImpressoraSimulada *impressoraBancada = nullptr;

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
void preparaBancada(const QSqlDatabase &admin, qint64 weighings)
{
    // The station's labels: the demo's layouts (databases built before the demo had them get
    // them here), the export destination's layout also on the domestic destinations of the
    // orders confirmed here, so that each confirmation prints both labels.
    {
        SqlQuery q(S("SELECT /*bench*/ count(*) FROM mervo_ven.layout_exp WHERE id_layout_exp = 904"), admin);
        q.exec();
        if (q.next() && q.value(0).toInt() == 0)
            run(S("psql"), {S("-X"), S("-q"), S("-v"), S("ON_ERROR_STOP=1"), S("-d"), databaseFor(weighings), S("-f"),
                            sourceFile(S("/platform/database/demo/demo_station_labels.sql"))});
    }
    executa(admin, S("UPDATE /*bench*/ mervo_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = 904\n"
                     " WHERE tipo_destino = 'D' AND mercado_interno = 1\n"
                     "   AND (imprime_etiqueta IS DISTINCT FROM 1 OR layout_etiqueta IS DISTINCT FROM 904)"));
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
    // The busy-order cases' order, a copy of the plain piece's order.
    executa(admin, S("INSERT /*bench*/ INTO mervo_pcp.ordem_producao\n"
                     "SELECT (jsonb_populate_record(CAST(NULL AS mervo_pcp.ordem_producao),\n"
                     "            to_jsonb(o) || jsonb_build_object('id_ordem_producao', CAST(:NOVA AS bigint)))).*\n"
                     "  FROM mervo_pcp.ordem_producao o\n"
                     " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint)\n"
                     "   AND NOT EXISTS (SELECT 1 FROM mervo_pcp.ordem_producao x\n"
                     "                    WHERE x.id_ordem_producao = CAST(:NOVA AS bigint))"),
            {{S("ORDEM"), kOrdem}, {S("NOVA"), kOrdemMovimentada}});
}

// The state the confirmations need, set on every run: the orders' planning table is today's and
// started (a database built on an earlier day has them on that day), and the orders plan far more
// pieces than the weighings a run books, whatever the database holds (the plain piece's product
// weighs 10 kg: 1,000,000 kg are 100,000 pieces per order).
void preparaOrdens(const QSqlDatabase &admin)
{
    const QList<QPair<QString, QVariant>> ordens{{S("ORDEM"), kOrdem}, {S("NOVA"), kOrdemMovimentada}};
    executa(admin, S("UPDATE /*bench*/ mervo_pcp.tabela_pcp t SET data_programacao = current_date\n"
                     "  FROM mervo_pcp.ordem_producao o\n"
                     " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint) AND t.id_tabela_pcp = o.id_tabela_pcp\n"
                     "   AND t.data_programacao IS DISTINCT FROM current_date"),
            {{S("ORDEM"), kOrdem}});
    executa(admin, S("SELECT /*bench*/ pkg_historico_horas_tabela_pcp.ativa_desativa(o.id_tabela_pcp, NULL, NULL)\n"
                     "  FROM mervo_pcp.ordem_producao o\n"
                     " WHERE o.id_ordem_producao = CAST(:ORDEM AS bigint)\n"
                     "   AND coalesce(pkg_historico_horas_tabela_pcp.situacao_historico(o.id_tabela_pcp), '') <> 'A'"),
            {{S("ORDEM"), kOrdem}});
    executa(admin, S("UPDATE /*bench*/ mervo_pcp.ordem_producao\n"
                     "   SET data = current_date, quantidade = 1000000, codigo_unidade_medida = 'KG'\n"
                     " WHERE id_ordem_producao IN (CAST(:ORDEM AS bigint), CAST(:NOVA AS bigint))"),
            ordens);
}

struct Escritos {
    int pesagens = 0;
    int quarteios = 0;
};

// Deletes what the bench terminal's confirmations wrote on the order: the weighings with their
// capote rows, and the boxes (quartering and entry lot) of the quartered pieces, found through
// the weighings and deleted by their keys (the lots are millions).
Escritos apagaEscritos(const QSqlDatabase &admin, qint64 ordem = kOrdem)
{
    const QList<QPair<QString, QVariant>> params{{S("TERMINAL"), kTerminal}, {S("ID_ORDEM_PRODUCAO"), ordem}};
    QList<qint64> lotes;
    {
        SqlQuery q(S("SELECT /*bench*/ pd.id_lote_entrada FROM mervo_pec.pesagem_desossa pd\n"
                     " WHERE pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                     "   AND pd.nome_terminal = CAST(:TERMINAL AS varchar)\n"
                     "   AND pd.id_lote_entrada IS NOT NULL"),
                   admin);
        q.bind(S("ID_ORDEM_PRODUCAO"), ordem).bind(S("TERMINAL"), kTerminal).exec();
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
        q.bind(S("ID_ORDEM_PRODUCAO"), ordem).bind(S("TERMINAL"), kTerminal).exec();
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

// The busy-order cases' order emptied: every weighing of it (with their capote rows) and the boxes
// the bench terminal made for it.
void esvaziaOrdemMovimentada(const QSqlDatabase &admin)
{
    apagaEscritos(admin, kOrdemMovimentada);
    const QList<QPair<QString, QVariant>> ordem{{S("ID_ORDEM_PRODUCAO"), kOrdemMovimentada}};
    executa(admin, S("DELETE /*bench*/ FROM mervo_pec.registro_capote c\n"
                     " USING mervo_pec.pesagem_desossa pd\n"
                     " WHERE c.id_pesagem_desossa = pd.id_pesagem_desossa\n"
                     "   AND pd.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
            ordem);
    executa(admin, S("DELETE /*bench*/ FROM mervo_pec.pesagem_desossa\n"
                     " WHERE id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
            ordem);
}

// The busy order's weighings of the day, booked by another terminal before the case starts.
void encheOrdemMovimentada(const QSqlDatabase &admin, int pesagens)
{
    if (pesagens <= 0)
        return;
    executa(admin, S("INSERT /*bench*/ INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,\n"
                     "       peso, sequencial_produto, id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca,\n"
                     "       usuario, data_movimento, forma_entrada, nome_terminal)\n"
                     "SELECT nextval('mervo_pec.sq_pesagem_desossa'), o.id_ordem_producao, n, 10 + n % 20,\n"
                     "       o.sequencial_produto, 1, 1 + n % 3, 1 + n % 3, 'OPERADOR',\n"
                     "       current_date + time '06:00' + n * interval '2 seconds', 'B', CAST(:TERMINAL AS varchar)\n"
                     "  FROM mervo_pcp.ordem_producao o, generate_series(1, CAST(:PESAGENS AS integer)) n\n"
                     " WHERE o.id_ordem_producao = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
            {{S("ID_ORDEM_PRODUCAO"), kOrdemMovimentada}, {S("PESAGENS"), pesagens}, {S("TERMINAL"), kOutroTerminal}});
}

qint64 pesagensDaOrdem(const QSqlDatabase &admin, qint64 ordem)
{
    SqlQuery q(S("SELECT /*bench*/ count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = CAST(:ID AS bigint)"),
               admin);
    q.bind(S("ID"), ordem).exec();
    return q.next() ? q.value(0).toLongLong() : -1;
}

// --- the station ------------------------------------------------------------------------------

// The order as the order list hands it over to the bench terminal.
OrdemEstacao ordemDaLista(qint64 idOrdem)
{
    QString erro;
    const std::optional<OrdemEstacao> ordem = ordemDoDia(idOrdem, kTerminal, erro);
    if (!ordem)
        fail(erro);
    return *ordem;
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

// The station's resident memory in bytes.
double memoriaResidente()
{
    long total = 0, residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &total, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * double(::sysconf(_SC_PAGESIZE));
}

// A station on the order, in the trigger's mode with the product typed; in scale mode the weighing
// is open with automatic weighing and `gramasEstaveis` is the settled gross of a net 1.250 kg.
class Bancada {
public:
    Bancada(qint64 ordem, const Caso &caso) : caso_(caso)
    {
        qputenv("MERVO_PORT_MAP", (kPortaBalanca + QLatin1Char('=') + linha_.slave).toLocal8Bit());
        sessao_ = std::make_unique<SessaoEstacao>(ordemDaLista(ordem));
        SessaoEstacao &sessao = *sessao_;
        sessao.FormCreate();
        sessao.FormShow();
        // The station prints its two labels to the printer, as in production.
        sessao.portaImpressora = impressoraBancada->porta();
        sessao.instalaImpressaoEtiquetas();
        const int forma = caso.gatilho == Gatilho::F5 ? kFormaManual : kFormaBalanca;
        if (sessao.formaEntrada() != forma)
            sessao.cxRadioGroup1Click(forma);
        presenterBancada->textos.clear();
        // The product typed, as the confirmation tests set it.
        sessao.Edit3Changed(S(caso.produto));
        if (sessao.formaEntrada() != forma || sessao.controles.textoDe(S("Edit3")) != S(caso.produto))
            falhaConfirmacao(S("the station did not take mode %1 and product %2").arg(forma).arg(S(caso.produto)));
        if (caso.gatilho == Gatilho::QuadroEstavel) {
            if (!sessao.balancaAberta())
                falhaConfirmacao(S("the scale did not open"));
            if (!sessao.Pesando)
                sessao.teclaPressionada(Qt::Key_F1, Qt::NoModifier);
            // Where the product may be changed the station opens with automatic weighing off:
            // the operator ticks it.
            if (sessao.controles.visivel(S("CheckBox1")) && !sessao.controles.marcado(S("CheckBox1")))
                sessao.CheckBox1Click(true);
            if (!sessao.Pesando || !sessao.controles.marcado(S("CheckBox1")))
                falhaConfirmacao(S("weighing did not open with automatic weighing (open %1)").arg(sessao.Pesando));
            gramasEstaveis_ = std::llround((1.25 + std::fabs(sessao.somaTaras())) * 1000.0);
        }
    }
    ~Bancada() { sessao_->FormClose(); }

    // Not measured: in scale mode an empty scale arms the next weighing.
    void arma()
    {
        if (caso_.gatilho == Gatilho::QuadroEstavel) {
            linha_.write(quadroGenerico(0, false));
            QDeadlineTimer prazo(5000);
            while (!sessao_->Nova_Pesagem && !prazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (!sessao_->Nova_Pesagem)
                falhaConfirmacao(S("the empty scale did not arm a weighing"));
        }
        sessao_->Timer1.stop(); // started again by a confirmation that wrote
    }

    // One confirmation, from F5 or the settled frame until the lower part is refreshed; its time
    // in milliseconds.
    double confirma()
    {
        QElapsedTimer timer;
        timer.start();
        if (caso_.gatilho == Gatilho::F5) {
            sessao_->Edit2Changed(S("12.345"));
            sessao_->B_ConfirmaClick(OrigemConfirmacao::Operador);
        } else {
            linha_.write(quadroGenerico(gramasEstaveis_, true));
            QDeadlineTimer prazo(5000);
            while (!sessao_->Timer1.isActive() && !prazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!sessao_->Timer1.isActive() || sessao_->v_erro)
            falhaConfirmacao(S("the confirmation did not write"));
        return ms;
    }

private:
    Caso caso_;
    PtyLine linha_;
    std::unique_ptr<SessaoEstacao> sessao_;
    qint64 gramasEstaveis_ = 0;
};

QVariant situacaoDaOrdem(qint64 ordem)
{
    return SqlQuery::scalar(S("SELECT /*bench*/ situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = :id"),
                            {{S("id"), ordem}});
}

void restauraSituacao(const QSqlDatabase &admin, qint64 ordem, const QVariant &situacao)
{
    executa(admin, S("UPDATE /*bench*/ mervo_pcp.ordem_producao SET situacao = :SITUACAO WHERE id_ordem_producao = :id"),
            {{S("SITUACAO"), situacao}, {S("id"), ordem}});
}

void BM_Confirmacao(benchmark::State &state, Caso caso)
{
    const qint64 weighings = state.range(0);
    SetDataBase(QSqlDatabase::database(connectionFor(weighings), false));
    const QSqlDatabase admin = QSqlDatabase::database(conexaoAdministrativa(weighings), false);
    const QVariant situacaoOrdem = situacaoDaOrdem(kOrdem);
    apagaEscritos(admin);

    std::vector<double> ms;
    const int trabalhosAntes = impressoraBancada->trabalhos();
    {
        Bancada bancada(kOrdem, caso);
        for (auto _ : state) {
            bancada.arma();
            ms.push_back(bancada.confirma());
            // Not measured: what the confirmation wrote goes again, and it was one piece.
            const Escritos escritos = apagaEscritos(admin);
            if (escritos.pesagens != 1 || escritos.quarteios != (caso.quarteado ? 1 : 0))
                fail(S("a confirmation wrote %1 weighings and %2 quarterings").arg(escritos.pesagens).arg(escritos.quarteios));
        }
    }
    percentis(state, ms);
    const int etiquetas = impressoraBancada->trabalhos(trabalhosAntes + 2 * int(ms.size())) - trabalhosAntes;
    state.counters["labels_per_confirmation"] = double(etiquetas) / double(ms.size());
    if (etiquetas != 2 * int(ms.size()))
        fail(S("%1 confirmations printed %2 labels").arg(ms.size()).arg(etiquetas));
    restauraSituacao(admin, kOrdem, situacaoOrdem);
}

// Plain pieces on the busy order, which holds `state.range(1)` weighings of the day when the case
// starts; nothing is deleted until the case ends.
void BM_OrdemMovimentada(benchmark::State &state, Gatilho gatilho)
{
    const qint64 weighings = state.range(0);
    const int iniciais = int(state.range(1));
    SetDataBase(QSqlDatabase::database(connectionFor(weighings), false));
    const QSqlDatabase admin = QSqlDatabase::database(conexaoAdministrativa(weighings), false);
    const QVariant situacaoOrdem = situacaoDaOrdem(kOrdemMovimentada);
    esvaziaOrdemMovimentada(admin);
    encheOrdemMovimentada(admin, iniciais);

    std::vector<double> ms;
    double memoriaInicial = 0, memoriaFinal = 0;
    {
        Bancada bancada(kOrdemMovimentada, {gatilho, "2002", false});
        for (auto _ : state) {
            bancada.arma();
            ms.push_back(bancada.confirma());
            if (ms.size() == 10)
                memoriaInicial = memoriaResidente();
        }
        memoriaFinal = memoriaResidente();
    }
    const qint64 naOrdem = pesagensDaOrdem(admin, kOrdemMovimentada);
    if (naOrdem != iniciais + qint64(ms.size()))
        fail(S("the busy order holds %1 weighings after %2 confirmations on %3").arg(naOrdem).arg(ms.size()).arg(iniciais));
    percentis(state, ms);
    state.counters["rss_mb"] = memoriaFinal / 1048576.0;
    state.counters["rss_growth_pct"] = memoriaInicial > 0 ? 100.0 * (memoriaFinal - memoriaInicial) / memoriaInicial : 0;
    state.counters["weighings_on_order"] = double(naOrdem);
    esvaziaOrdemMovimentada(admin);
    restauraSituacao(admin, kOrdemMovimentada, situacaoOrdem);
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
    ImpressoraSimulada impressora;
    impressoraBancada = &impressora;
    for (qint64 weighings : sizes()) {
        const QSqlDatabase admin = open(conexaoAdministrativa(weighings), databaseFor(weighings), QString(), QString());
        preparaBancada(admin, weighings);
        preparaOrdens(admin);
    }

    const struct {
        const char *nome;
        Caso caso;
    } casos[] = {
        {"Confirmation/F5/plain", {Gatilho::F5, "2002", false}},
        {"Confirmation/F5/quartered", {Gatilho::F5, "1001", true}},
        {"Confirmation/ScaleFrame/plain", {Gatilho::QuadroEstavel, "2002", false}},
        {"Confirmation/ScaleFrame/quartered", {Gatilho::QuadroEstavel, "1001", true}},
    };
    const struct {
        const char *nome;
        Gatilho gatilho;
    } movimentadas[] = {{"BusyOrder/F5", Gatilho::F5}, {"BusyOrder/ScaleFrame", Gatilho::QuadroEstavel}};
    for (qint64 weighings : sizes()) {
        for (const auto &c : casos)
            benchmark::RegisterBenchmark(c.nome, BM_Confirmacao, c.caso)
                ->Arg(weighings)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1000);
        for (const auto &c : movimentadas)
            for (const qint64 iniciais : {0, 10000})
                benchmark::RegisterBenchmark(c.nome, BM_OrdemMovimentada, c.gatilho)
                    ->Args({weighings, iniciais})
                    ->ArgNames({"history", "on_order"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(2000);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
