#pragma once

// The benchmark databases: the demo plant with a weighing history of a given size, built on the
// first run in the cluster the PG* variables name (as a superuser) and reused afterwards, and the
// operator's connection to them.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace mervo::bench {

QString sourceFile(const QString &relative);
QString databaseFor(qint64 weighings);
[[noreturn]] void fail(const QString &text);
void run(const QString &program, const QStringList &args);
QSqlDatabase open(const QString &name, const QString &database, const QString &user, const QString &password);
// Builds a benchmark database unless it is already there (then applies the newer migrations and
// moves the demo to today).
void prepare(qint64 weighings);
QString connectionFor(qint64 weighings);
// The history sizes: MERVO_BENCH_WEIGHINGS, default "10000,10000000".
QList<qint64> sizes();
// Prepares every size and opens the demo operator's connection to each, company 1.
void openAll();

} // namespace mervo::bench
