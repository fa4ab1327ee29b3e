#include "db/sql_query.h"

#include "db/data_base.h"
#include "db/named_parameters.h"

#include "db/sql_error.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlDriver>
#include <list>
#include <optional>

namespace mervo {

void requireOpen(const QSqlDatabase &connection)
{
    if (!connection.isValid() || !connection.isOpen())
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "A conexão com o banco de dados não está aberta."));
}

namespace {

// The prepared statements kept for reuse on this thread's connections, most recently used
// first. An entry belongs to one connection in one session: the driver object and the
// connection's generation (a reopened session counts one more).
struct PreparedStatement {
    QString connectionName;
    QPointer<QSqlDriver> driver;
    quint64 generation = 0;
    QString text;
    QSqlQuery query;
};
constexpr std::size_t kKeptStatements = 128;
thread_local std::list<PreparedStatement> keptStatements;

bool sameSession(const PreparedStatement &kept, const QSqlDatabase &connection, quint64 generation)
{
    return kept.driver && kept.driver == connection.driver() && kept.connectionName == connection.connectionName()
           && kept.generation == generation;
}

// Takes the kept statement of this text on this connection, if any.
std::optional<QSqlQuery> takePrepared(const QSqlDatabase &connection, const QString &text)
{
    const quint64 generation = connectionGeneration(connection);
    for (auto it = keptStatements.begin(); it != keptStatements.end(); ++it) {
        if (it->text == text && sameSession(*it, connection, generation)) {
            QSqlQuery query = std::move(it->query);
            keptStatements.erase(it);
            return query;
        }
    }
    return std::nullopt;
}

void keepPrepared(const QSqlDatabase &connection, const QString &text, QSqlQuery &&query)
{
    const quint64 generation = connectionGeneration(connection);
    // Statements of a closed connection or of an earlier session are of no further use.
    keptStatements.remove_if([&](const PreparedStatement &kept) {
        return !kept.driver || (kept.connectionName == connection.connectionName() && !sameSession(kept, connection, generation));
    });
    keptStatements.push_front({connection.connectionName(), connection.driver(), generation, text, std::move(query)});
    if (keptStatements.size() > kKeptStatements)
        keptStatements.pop_back();
}

} // namespace

SqlQuery::SqlQuery(const QString &statement) : SqlQuery(statement, Data_Base()) {}

SqlQuery::SqlQuery(const QString &statement, const QSqlDatabase &connection)
    : statement_(statement), connection_(connection)
{
    reopenIfLost(connection_);
    requireOpen(connection_);
    query_ = QSqlQuery(connection_);
}

SqlQuery::~SqlQuery()
{
    if (prepared_.isEmpty() || !connection_.isOpen())
        return;
    query_.finish(); // the rows go, the prepared statement stays
    keepPrepared(connection_, prepared_, std::move(query_));
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    QVariant bound = value;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        bound = QVariant(QMetaType::fromType<QString>());
    for (auto &binding : bindings_) {
        if (binding.first.compare(name, Qt::CaseInsensitive) == 0) {
            binding.second = bound;
            return *this;
        }
    }
    bindings_.append({name, bound});
    return *this;
}

SqlQuery &SqlQuery::exec()
{
    query_.setForwardOnly(false);
    // The driver reports only the first result of a text with several statements, so a failure
    // in a later one would pass unseen: every statement goes alone.
    if (splitStatements(statement_).size() > 1)
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "Um comando SQL por vez: %1").arg(statement_.left(80)));
    const NamedStatement named = toPositional(statement_);
    inTransaction_ = transactionStatus(connection_) != TransactionStatus::Idle;
    if (precision_)
        query_.setNumericalPrecisionPolicy(*precision_);
    if (named.names.isEmpty()) {
        if (!query_.exec(statement_))
            fail();
        return *this;
    }
    if (prepared_ == named.text) {
        // run again: prepared already
    } else if (std::optional<QSqlQuery> kept = takePrepared(connection_, named.text)) {
        query_ = std::move(*kept);
    } else if (!query_.prepare(named.text)) {
        fail();
    }
    prepared_ = named.text;
    if (precision_)
        query_.setNumericalPrecisionPolicy(*precision_);
    int position = 0;
    for (const QString &name : named.names) {
        QVariant value;
        bool found = false;
        for (const auto &binding : bindings_) {
            if (binding.first.compare(name, Qt::CaseInsensitive) == 0) {
                value = binding.second;
                found = true;
                break;
            }
        }
        if (!found)
            throw DatabaseError(QCoreApplication::translate("mervo::Database", "Parâmetro %1 sem valor.").arg(name));
        query_.bindValue(position++, value);
    }
    if (!query_.exec())
        fail();
    return *this;
}

void SqlQuery::fail()
{
    prepared_.clear(); // a failed statement is not kept
    const QString text = serverErrorText(query_.lastError());
    const QString sqlState = query_.lastError().nativeErrorCode();
    // A lost connection is reopened here and reported as such.
    checkConnectionAfterFailure(connection_, inTransaction_);
    throw DatabaseError(text, sqlState);
}

QVariant SqlQuery::value(const QString &column) const
{
    const QSqlRecord rec = query_.record();
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return query_.value(i);
    }
    throw DatabaseError(QCoreApplication::translate("mervo::Database", "Campo %1 não encontrado.").arg(column));
}

QVariant SqlQuery::scalar(const QString &statement, const QList<QPair<QString, QVariant>> &params)
{
    SqlQuery query(statement);
    for (const auto &param : params)
        query.bind(param.first, param.second);
    query.exec();
    if (!query.next())
        return {};
    return query.value(0);
}

} // namespace mervo
