// A label job of 200 labels through the label generator's worker, with validation, entry-lot
// booking and shelf allocation, printed to the label printer simulator on a real TCP port, over
// the 10 k and 10 M weighing histories (databases and cluster as for order_list_bench). Target:
// at least 20 labels a second end to end, at most 1.3 times slower at 10 M, and the
// user-interface thread's event latency at most 50 ms p99 while the job runs. Counters:
// labels_per_s, ui_p99_ms (how late a 5 ms timer of the user-interface thread fired), and the
// labels that failed (none expected).
//
//     build/bench/label_job_bench

#include "bench/bench_database.h"
#include "core/presenter.h"
#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "labels/generator/gera_etiqueta_testeira.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace mervo;
using namespace mervo::bench;

namespace {

constexpr int kEtiquetas = 200;

class PresenterContador : public Presenter {
public:
    int mensagens = 0;
    QString ultima;
    void exibeMensagem(const QString &text, int) override { conta(text); }
    DialogButton mensagemPainel(const QString &text, int, PanelButtons, bool) override
    {
        conta(text);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int, bool) override { conta(text); }
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &) override
    {
        conta(text);
        return DialogButton::Ok;
    }

private:
    void conta(const QString &text)
    {
        ++mensagens;
        ultima = text;
    }
};

// The label printer simulator on a free TCP port.
struct Simulador {
    QTemporaryDir pasta;
    QProcess processo;
    QString porta;
    Simulador()
    {
        processo.start(QStringLiteral(LABEL_PRINTER_SIMULATOR_PATH),
                       {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--store"), pasta.path(), QStringLiteral("--no-preview")});
        if (!processo.waitForStarted(5000) || !processo.waitForReadyRead(5000))
            fail(QStringLiteral("label-printer-simulator did not start"));
        porta = QString::fromUtf8(processo.readLine()).trimmed();
    }
    ~Simulador()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
};

// The job: today's deboning order 1002, its first item, shelves of its product.
gerador::TEtiqueta job(const QString &porta)
{
    SqlQuery q(QStringLiteral("SELECT i.id_item_tabela_pcp, i.sequencial_produto, p.codigo_produto, t.id_linha_producao, "
                              "       (SELECT numero_lote FROM mervo_pcp.parametro_lote ORDER BY id_parametro_lote LIMIT 1), "
                              "       (SELECT id_parametro_lote FROM mervo_pcp.parametro_lote ORDER BY id_parametro_lote LIMIT 1) "
                              "  FROM mervo_pcp.item_tabela_pcp i JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp "
                              "  JOIN mervo_ven.produto p ON p.sequencial_produto = i.sequencial_produto "
                              " WHERE i.id_tabela_pcp = 1002 ORDER BY i.id_item_tabela_pcp LIMIT 1"));
    q.exec();
    if (!q.next())
        fail(QStringLiteral("the demo order 1002 has no item"));
    gerador::TEtiqueta e;
    e.qtdEtiquetas = kEtiquetas;
    e.imprimeTesteira = true;
    e.validaTesteira = true;
    e.validaPeso = true;
    e.validaTara = true;
    e.geraLoteEntrada = true;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    e.portaImpressora = porta;
    e.idLayoutImpressao = 901;
    e.origemProcessoLinha = QStringLiteral("D");
    e.idTabelaPcp = 1002;
    e.idItemTabelaPcp = q.value(0);
    e.sequencialProduto = q.value(1).toDouble();
    e.codigoProduto = q.value(2).toString();
    e.idLinhaProducao = q.value(3).toDouble();
    e.numeroLote = q.value(4).toDouble();
    e.idParametroLote = q.value(5).toDouble();
    e.pesoLiquido = 18.745;
    e.tara = 0.67;
    e.qtdPC = 6;
    e.nomeTerminal = QStringLiteral("BENCH");
    e.dataProducao = QDateTime::currentDateTime();
    e.dataImpressa = e.dataProducao;
    e.dataValidade = e.dataProducao.addDays(90);
    return e;
}

// Shelves of the product with room for every label of the run, emptied before each run.
void prateleiras(double produto)
{
    SqlQuery(QStringLiteral("INSERT INTO mervo_pcp.prateleira (id_prateleira, numero_prateleira, corredor, sequencial_produto) "
                            "SELECT 900000 + n, n, 'B', :produto::bigint FROM generate_series(1, 10) n ON CONFLICT DO NOTHING"))
        .bind(QStringLiteral("produto"), produto)
        .exec();
    SqlQuery(QStringLiteral("INSERT INTO mervo_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) "
                            "SELECT 9000000 + p * 100 + o, 900000 + p, o FROM generate_series(1, 10) p, generate_series(1, 30) o "
                            "ON CONFLICT DO NOTHING"))
        .exec();
    SqlQuery(QStringLiteral("UPDATE mervo_pcp.item_prateleira SET id_lote_entrada = NULL WHERE id_item_prateleira >= 9000000"))
        .exec();
}

void BM_LabelJob(benchmark::State &state)
{
    QSqlDatabase conexao = QSqlDatabase::database(connectionFor(state.range(0)), false);
    SetDataBase(conexao);
    ConnectionProfile perfil = profileOf(conexao);
    perfil.ticket = issueTicket(conexao, ProfileTicketMinutes);
    perfil.company = 1;
    setConnectionProfile(perfil);
    auto *presenter = new PresenterContador;
    setPresenter(std::unique_ptr<Presenter>(presenter));
    Simulador simulador;
    const gerador::TEtiqueta base = job(simulador.porta);

    std::vector<double> atrasos;
    double etiquetasPorSegundo = 0;
    int rodadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prateleiras(base.sequencialProduto);
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        // How late the user-interface thread serves a 5 ms timer while the job runs.
        QTimer batida;
        QElapsedTimer desde;
        desde.start();
        QObject::connect(&batida, &QTimer::timeout, [&] {
            atrasos.push_back(std::max(0.0, double(desde.nsecsElapsed()) / 1e6 - 5.0));
            desde.restart();
        });
        batida.start(5);
        QPointer<gerador::TGeraEtiquetaTesteira> worker = gerador::TGeraEtiquetaTesteira::CriarEtq(base, false);
        while (!worker.isNull())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        batida.stop();
        etiquetasPorSegundo += kEtiquetas / (double(relogio.nsecsElapsed()) / 1e9);
        ++rodadas;
    }
    std::sort(atrasos.begin(), atrasos.end());
    state.counters["labels_per_s"] = etiquetasPorSegundo / std::max(1, rodadas);
    state.counters["ui_p99_ms"] = atrasos.empty() ? 0 : atrasos[std::min(atrasos.size() - 1, size_t(double(atrasos.size()) * 0.99))];
    state.counters["messages"] = presenter->mensagens;
    if (presenter->mensagens > 0)
        state.SetLabel(presenter->ultima.toStdString());
    setPresenter(nullptr);
    clearConnectionProfile();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openAll();
    for (qint64 weighings : sizes())
        benchmark::RegisterBenchmark("LabelJob200", BM_LabelJob)->Arg(weighings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
