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

#include "db/data_base.h"
#include "db/sql_query.h"
#include "production/order_list_statements.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace mervo;

namespace {

QString sourceFile(const QString &relative) { return QStringLiteral(MERVO_SOURCE_DIR) + relative; }

QString databaseFor(qint64 weighings)
{
    return weighings % 1000000 == 0 ? QStringLiteral("mervo_bench_%1m").arg(weighings / 1000000)
                                    : QStringLiteral("mervo_bench_%1k").arg(weighings / 1000);
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "order_list_bench: %s\n", qPrintable(text));
    std::exit(2);
}

void run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed"));
}

QSqlDatabase open(const QString &name, const QString &database, const QString &user, const QString &password)
{
    // Host, port and the superuser come from the PG* variables, as for psql.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setDatabaseName(database);
    if (!user.isEmpty()) {
        db.setUserName(user);
        db.setPassword(password);
    }
    if (!db.open())
        fail(QStringLiteral("cannot open %1: %2").arg(database, db.lastError().text()));
    return db;
}

// Builds a benchmark database unless it is already there.
void prepare(qint64 weighings)
{
    const QString database = databaseFor(weighings);
    bool exists = false;
    {
        QSqlDatabase admin = open(QStringLiteral("admin"), QStringLiteral("postgres"), QString(), QString());
        QSqlQuery query(admin);
        query.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(database));
        exists = query.next();
        if (!exists && !query.exec(QStringLiteral("CREATE DATABASE %1").arg(database)))
            fail(query.lastError().text());
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    if (exists) {
        // The demo's orders belong to the day the demo was loaded: move them to today.
        run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), database,
                                     QStringLiteral("-f"), sourceFile(QStringLiteral("/platform/database/demo/refresh_today.sql"))});
        return;
    }
    std::fprintf(stderr, "order_list_bench: building %s with %lld weighings ...\n", qPrintable(database),
                 static_cast<long long>(weighings));
    run(sourceFile(QStringLiteral("/platform/database/demo/load-demo")), {QStringLiteral("-d"), database});
    run(sourceFile(QStringLiteral("/platform/database/history/generate-history")),
        {QStringLiteral("--weighings"), QString::number(weighings), QStringLiteral("-d"), database});
    // Today's demo orders get the same 250 weighings each in every database, so only the
    // history differs between them.
    run(QStringLiteral("psql"),
        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
         QStringLiteral("-d"), database, QStringLiteral("-c"),
         QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                        "sequencial_produto, usuario, data_movimento, forma_entrada, nome_terminal) "
                        "SELECT nextval('mervo_pec.sq_pesagem_desossa') + (SELECT max(id_pesagem_desossa) "
                        "FROM mervo_pec.pesagem_desossa), o.id_ordem_producao, n, 10 + n % 20, o.sequencial_produto, "
                        "'OPERADOR', localtimestamp, 'B', 'BALANCA01' "
                        "FROM mervo_pcp.ordem_producao o, generate_series(1, 250) n "
                        "WHERE o.id_tabela_pcp BETWEEN 1001 AND 1006; ANALYZE mervo_pec.pesagem_desossa")});
}

QString connectionFor(qint64 weighings) { return QStringLiteral("bench-") + databaseFor(weighings); }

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

QList<qint64> sizes()
{
    QList<qint64> list;
    const QString setting = qEnvironmentVariable("MERVO_BENCH_WEIGHINGS", QStringLiteral("10000,10000000"));
    for (const QString &part : setting.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part.trimmed().toLongLong());
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString password = qEnvironmentVariable("MERVO_DEMO_PASSWORD", QStringLiteral("desossa"));
    for (qint64 weighings : sizes()) {
        prepare(weighings);
        QSqlDatabase db = open(connectionFor(weighings), databaseFor(weighings), QStringLiteral("operador"), password);
        QSqlQuery setup(db);
        setup.exec(QStringLiteral("SELECT mervo.set_nls_parameters(), pkg_mervo.set_empresa(1)"));
        for (auto *bm : {benchmark::RegisterBenchmark("RefreshToday", BM_RefreshToday),
                         benchmark::RegisterBenchmark("RefreshHistoricDay", BM_RefreshHistoricDay)})
            bm->Arg(weighings)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetDataBase();
    return 0;
}
