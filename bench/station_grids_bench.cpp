// The station's refresh of its lower part (AtualizaGrids: the totals and the weighings list) for
// an order in the middle of a short and of a long weighing history. Target: p99 at most 25 ms
// with 10 M weighings and at most 1.3 times the 10 k figure, met with indexes (nothing cached).
//
// Databases and cluster as for order_list_bench (see its head): mervo_bench_10k and
// mervo_bench_10m, built on the first run. Each size runs 1000 refreshes; the counters give
// their median and p99 in milliseconds:
//
//     build/bench/station_grids_bench

#include "bench/bench_database.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "station/session/weighings_query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace mervo;
using namespace mervo::bench;

namespace {

// The history order in the middle of the generated ones, as the station would hold it.
struct OrdemMeio {
    QVariant idOrdem, idTabela, codigoProduto;
    QDate dia;
};

OrdemMeio ordemDoMeio()
{
    SqlQuery q(QStringLiteral("SELECT o.id_ordem_producao, o.id_tabela_pcp, p.codigo_produto, t.data_programacao\n"
                              "  FROM mervo_pcp.ordem_producao o\n"
                              "  JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp\n"
                              "  JOIN mervo_ven.produto p ON p.sequencial_produto = o.sequencial_produto\n"
                              " WHERE o.id_ordem_producao >= 1000000\n"
                              " ORDER BY o.id_ordem_producao\n"
                              "OFFSET (SELECT count(*) / 2 FROM mervo_pcp.ordem_producao WHERE id_ordem_producao >= 1000000)\n"
                              " LIMIT 1"));
    q.exec();
    if (!q.next())
        fail(QStringLiteral("no history order"));
    return {q.value(0), q.value(1), q.value(2), q.value(3).toDate()};
}

void BM_AtualizaGrids(benchmark::State &state)
{
    SetDataBase(QSqlDatabase::database(connectionFor(state.range(0)), false));
    const OrdemMeio ordem = ordemDoMeio();
    DataQuery Q_Total, Q_Principal;
    ParametrosTotal parametros;
    parametros.idTabelaPcp = ordem.idTabela;
    parametros.codigoProduto = ordem.codigoProduto;
    parametros.codigoProdutoPrincipal = ordem.codigoProduto;
    parametros.tipoLinha = QStringLiteral("P");
    parametros.dataProducao = ordem.dia;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        abreTotal(Q_Total, parametros);
        abrePrincipal(Q_Principal, ordem.idOrdem, 0);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(Q_Principal.RecordCount());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    state.counters["weighings_listed"] = Q_Principal.RecordCount();
    state.counters["day_pieces"] = Q_Total.FieldByName(QStringLiteral("QTDE_REGISTRADA_DIA")).toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openAll();
    for (qint64 weighings : sizes())
        benchmark::RegisterBenchmark("AtualizaGrids", BM_AtualizaGrids)
            ->Arg(weighings)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
