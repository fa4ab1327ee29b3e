// The order list's refresh (the statements of B_LocalizaClick) over a plant with a short and a
// long weighing history: it must stay fast as history grows (target: at most 50 ms with 10 M
// weighings, and at most 1.3 times the figure with 10 k).
//
// Needs a PostgreSQL cluster reachable through the usual PG* variables as a superuser, for
// example the project's private one kept in a persistent folder:
//
//     scripts/pg-cluster start /tmp/mervo-bench --persistent /var/tmp/mervo-bench-data
//     . /tmp/mervo-bench/cluster.env
//     build/bench/order_list_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//     scripts/pg-cluster stop /tmp/mervo-bench            (the data folder is kept)
//
// The first run builds the databases mervo_bench_10k and mervo_bench_10m (demo plant, history
// generator, the same weighings of today's orders in both; the 10 M one takes a few minutes)
// and later runs reuse them. MERVO_BENCH_WEIGHINGS (default "10000,10000000") chooses the
// history sizes. Times are wall-clock (the work is the server's); compare the medians of
// RefreshToday, which lists the same orders in every database. The operator connects as the demo's "operador" (MERVO_DEMO_PASSWORD, default
// "desossa").

#include "bench/bench_database.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "production/order_list_statements.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <benchmark/benchmark.h>

using namespace mervo;

namespace {

using namespace mervo::bench;

// The statements one refresh of the list runs, as the window binds them.
void refresh(const QDate &day, benchmark::State &state)
{
    DataQuery parametros, lista, balanca;
    abreParametros(parametros, 1);
    OrderListFilter filter;
    filter.idLinhaProducao = 1;
    filter.dataDesossa = day;
    filter.terminal = QStringLiteral("BALANCA01");
    filter.controlaProducaoTerminal = parametros.FieldByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    abrePesagemDesossa(lista, filter);
    abreParametroBalanca(balanca, 1, filter.terminal);
    state.counters["orders"] = lista.RecordCount();
    benchmark::DoNotOptimize(lista.RecordCount());
}

void BM_RefreshToday(benchmark::State &state)
{
    SetDataBase(QSqlDatabase::database(connectionFor(state.range(0)), false));
    for (auto _ : state)
        refresh(QDate::currentDate(), state);
}

void BM_RefreshHistoricDay(benchmark::State &state)
{
    // A day inside the history: its orders and weighings grow with the history's density.
    SetDataBase(QSqlDatabase::database(connectionFor(state.range(0)), false));
    for (auto _ : state)
        refresh(QDate::currentDate().addDays(-30), state);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openAll();
    for (qint64 weighings : sizes()) {
        for (auto *bm : {benchmark::RegisterBenchmark("RefreshToday", BM_RefreshToday),
                         benchmark::RegisterBenchmark("RefreshHistoricDay", BM_RefreshHistoricDay)})
            bm->Arg(weighings)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
