#pragma once

#include "core/errors.h"
#include "db/data_base.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace mervo {

// A short-lived statement on a connection (by default the calling thread's `Data_Base`). The statement
// text keeps its named ":parameters" and ticket markers; values are always bound. Every failure
// raises DatabaseError with the server's text; a lost connection is reopened with its session
// state and the loss reported instead.
//
// A statement with parameters is prepared on the server once per connection and kept for the
// next object of the same text on the same thread (the server then skips parsing and, after a
// few runs, planning: a weighing runs the same few dozen statements every time). Its rows are
// freed with the object; a failed statement is not kept, and a reopened session starts afresh.
class SqlQuery {
public:
    explicit SqlQuery(const QString &statement);
    SqlQuery(const QString &statement, const QSqlDatabase &connection);
    ~SqlQuery();

    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    // Binds a value to every occurrence of ":name" (names match without regard to case).
    // An empty text is bound as NULL, as the enterprise database reads an empty text.
    SqlQuery &bind(const QString &name, const QVariant &value);

    // How numbers of the server's numeric type arrive: by default as double; HighPrecision
    // keeps their exact decimal text.
    SqlQuery &setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy)
    {
        precision_ = policy;
        return *this;
    }

    // Runs the statement; throws DatabaseError on failure.
    SqlQuery &exec();

    bool next() { return query_.next(); }
    bool first() { return query_.first(); }
    // Field of the current row by column name (case-insensitive) or position.
    QVariant value(const QString &column) const;
    QVariant value(int column) const { return query_.value(column); }
    QSqlRecord record() const { return query_.record(); }
    int numRowsAffected() const { return query_.numRowsAffected(); }
    QString statement() const { return statement_; }
    QSqlQuery &raw() { return query_; }

    // Runs a statement that returns one value and gives the first column of the first row, or
    // an invalid (Null) QVariant when there is no row.
    static QVariant scalar(const QString &statement, const QList<QPair<QString, QVariant>> &params = {});

private:
    [[noreturn]] void fail();

    QString statement_;
    QSqlDatabase connection_;
    QSqlQuery query_;
    bool inTransaction_ = false;
    QList<QPair<QString, QVariant>> bindings_;
    QString prepared_; // the server text prepared on query_, kept for reuse at destruction
    std::optional<QSql::NumericalPrecisionPolicy> precision_;
};

// Raises DatabaseError when the connection is not open.
void requireOpen(const QSqlDatabase &connection);

} // namespace mervo
