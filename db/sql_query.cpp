#include "db/sql_query.h"

#include "db/data_base.h"
#include "db/named_parameters.h"

#include <QCoreApplication>
#include <QSqlError>

namespace mervo {

namespace {
QString errorText(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}
} // namespace

void requireOpen(const QSqlDatabase &connection)
{
    if (!connection.isValid() || !connection.isOpen())
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "A conexão com o banco de dados não está aberta."));
}

SqlQuery::SqlQuery(const QString &statement) : SqlQuery(statement, Data_Base()) {}

SqlQuery::SqlQuery(const QString &statement, const QSqlDatabase &connection)
    : statement_(statement), query_(connection)
{
    requireOpen(connection);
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
    if (named.names.isEmpty()) {
        if (!query_.exec(statement_))
            throw DatabaseError(errorText(query_.lastError()));
        return *this;
    }
    if (!query_.prepare(named.text))
        throw DatabaseError(errorText(query_.lastError()));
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
        throw DatabaseError(errorText(query_.lastError()));
    return *this;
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
