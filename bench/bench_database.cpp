/*
 * Builds and opens the PostgreSQL databases the benchmarks run against, one per history size.
 * openAll reads the sizes from the environment and calls prepare for each. prepare checks
 * pg_database through a superuser connection: a missing database is created and filled by the demo
 * loader, the history generator and 250 weighings per demo order, and an existing one is migrated
 * and moved to today. openAll then gets a ticket on a short-lived operator login and redeems it on
 * a lasting application connection, registered under the name connectionFor gives, where
 * benchmarks fetch it. Any failure ends the process through fail.
 */
#include "bench/bench_database.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstdlib>

namespace mervo::bench {

// The path is joined by plain concatenation, so callers pass it with a leading slash, as in
// "/platform/database/migrate".
QString sourceFile(const QString &relative) { return QStringLiteral(MERVO_SOURCE_DIR) + relative; }

QString databaseFor(qint64 weighings)
{
    // Whole millions get an "m" name, everything else a "k" name by integer division: 10000 gives
    // "mervo_bench_10k", 10000000 gives "mervo_bench_10m", 2500 gives "mervo_bench_2k".
    return weighings % 1000000 == 0 ? QStringLiteral("mervo_bench_%1m").arg(weighings / 1000000)
                                    : QStringLiteral("mervo_bench_%1k").arg(weighings / 1000);
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "bench: %s\n", qPrintable(text));
    // std::exit does not unwind the stack, so local connections, queries and child processes are
    // not destroyed on this path.
    std::exit(2);
}

void run(const QString &program, const QStringList &args)
{
    QProcess process;
    // The child's output and errors go straight to this process's own channels, so the loaders'
    // progress shows in the benchmark's terminal.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    // Waits with no time limit; a failure to start, a crash or a nonzero exit code all end the
    // benchmark.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed"));
}

QSqlDatabase open(const QString &name, const QString &database, const QString &user, const QString &password)
{
    // Host, port and the superuser come from the PG* variables, as for psql.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setDatabaseName(database);
    // An empty user leaves user and password unset, which the superuser connections in prepare and
    // in the confirmation bench rely on.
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
        // The name is put into the text, not bound; it only ever comes from databaseFor, so it
        // holds letters, digits and underscores.
        query.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(database));
        exists = query.next();
        // A failed lookup also leaves exists false, so creation is then attempted and its error is
        // the one reported.
        if (!exists && !query.exec(QStringLiteral("CREATE DATABASE %1").arg(database)))
            fail(query.lastError().text());
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    if (exists) {
        // A database built by an earlier release gets the newer migrations; then the demo's
        // orders, which belong to the day the demo was loaded, move to today.
        run(sourceFile(QStringLiteral("/platform/database/migrate")), {QStringLiteral("-d"), database});
        run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), database,
                                     QStringLiteral("-f"), sourceFile(QStringLiteral("/platform/database/demo/refresh_today.sql"))});
        return;
    }
    std::fprintf(stderr, "bench: building %s with %lld weighings ...\n", qPrintable(database),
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
                        "FROM mervo_pec.pesagem_desossa), o.id_ordem_producao, n + coalesce((SELECT max(numero) FROM "
                        "mervo_pec.pesagem_desossa m WHERE m.id_ordem_producao = o.id_ordem_producao), 0), "
                        "10 + n % 20, o.sequencial_produto, "
                        "'OPERADOR', localtimestamp, 'B', 'BALANCA01' "
                        "FROM mervo_pcp.ordem_producao o, generate_series(1, 250) n "
                        "WHERE o.id_tabela_pcp BETWEEN 1001 AND 1006; ANALYZE mervo_pec.pesagem_desossa")});
}

// Prefixes the database name, for example "bench-mervo_bench_10k"; openAll appends "-login" for
// its short-lived connection.
QString connectionFor(qint64 weighings) { return QStringLiteral("bench-") + databaseFor(weighings); }

QList<qint64> sizes()
{
    QList<qint64> list;
    const QString setting = qEnvironmentVariable("MERVO_BENCH_WEIGHINGS", QStringLiteral("10000,10000000"));
    // Empty parts are skipped, so "10000,,10000000" gives two sizes; a part that is not a number
    // becomes 0, which databaseFor names "mervo_bench_0m".
    for (const QString &part : setting.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part.trimmed().toLongLong());
    return list;
}


void openAll()
{
    const QString password = qEnvironmentVariable("MERVO_DEMO_PASSWORD", QStringLiteral("desossa"));
    for (qint64 weighings : sizes()) {
        prepare(weighings);
        // The operator's own login proves who works (a one-time ticket) and closes; the working
        // connection is the application login with the role password, bound to the operator.
        QString ticket;
        {
            QSqlDatabase proof = open(connectionFor(weighings) + QStringLiteral("-login"), databaseFor(weighings),
                                      QStringLiteral("operador"), password);
            QSqlQuery issue(proof);
            if (!issue.exec(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")) || !issue.next())
                fail(issue.lastError().text());
            ticket = issue.value(0).toString();
            // The query is released before the connection is closed and removed at the next step,
            // so removeDatabase finds nothing still using it.
            issue = QSqlQuery();
            proof.close();
        }
        QSqlDatabase::removeDatabase(connectionFor(weighings) + QStringLiteral("-login"));
        QSqlDatabase db = open(connectionFor(weighings), databaseFor(weighings), QStringLiteral("mervo_app"),
                               qEnvironmentVariable("MERVO_ROLE_PASSWORD", QStringLiteral("papel-desossa")));
        QSqlQuery setup(db);
        // The ticket from the operator's login is redeemed on the application login, which is how
        // this connection is bound to the operator.
        setup.prepare(QStringLiteral("SELECT pkg_mervo.resgata_bilhete(?)"));
        setup.addBindValue(ticket);
        if (!setup.exec() || !setup.next())
            fail(setup.lastError().text());
        // The connection stays registered under its name after this function returns, which is how
        // the benchmarks reach it with QSqlDatabase::database.
        if (!setup.exec(QStringLiteral("SELECT mervo.set_nls_parameters(), pkg_mervo.set_empresa(1)")))
            fail(setup.lastError().text());
    }
}

} // namespace mervo::bench
