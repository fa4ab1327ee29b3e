#include "db/sql_query.h"

#include "db/data_base.h"
#include "db/named_parameters.h"

#include "db/sql_error.h"

#include <QCoreApplication>

namespace mervo {

void requireOpen(const QSqlDatabase &connection)
{
    if (!connection.isValid() || !connection.isOpen())
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "A conexão com o banco de dados não está aberta."));
}

SqlQuery::SqlQuery(const QString &statement) : SqlQuery(statement, Data_Base()) {}

SqlQuery::SqlQuery(const QString &statement, const QSqlDatabase &connection)
    : statement_(statement), connection_(connection)
{
    reopenIfLost(connection_);
    requireOpen(connection_);
    query_ = QSqlQuery(connection_);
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
    if (named.names.isEmpty()) {
        if (!query_.exec(statement_))
            fail();
        return *this;
    }
    if (!query_.prepare(named.text))
        fail();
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
        query_.addBindValue(value);
    }
    if (!query_.exec())
        fail();
    return *this;
}

void SqlQuery::fail()
{
    const QString text = serverErrorText(query_.lastError());
    // A lost connection is reopened here and reported as such.
    checkConnectionAfterFailure(connection_, inTransaction_);
    throw DatabaseError(text);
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
