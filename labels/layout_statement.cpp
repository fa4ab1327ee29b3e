#include "labels/layout_statement.h"

#include "core/errors.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

namespace mervo {

int tempoMaximoComandoLayoutMs()
{
    QSettings settings(QStringLiteral("mervo"), QStringLiteral("labels"));
    const int ms = settings.value(QStringLiteral("Etiquetas/TempoMaximoComandoMs"), 10000).toInt();
    return ms > 0 ? ms : 10000;
}

bool comandoSomenteLeitura(const QString &statement)
{
    static const QRegularExpression inicio(
        QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*\(*\s*(select|with)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return inicio.match(statement).hasMatch();
}

LinhasDoLayout abrirComandoDoLayout(const QSqlDatabase &connection, const QString &statement,
                                    const QList<QPair<QString, QVariant>> &valores)
{
    if (!comandoSomenteLeitura(statement))
        throw OperatorError(QCoreApplication::translate(
            "LayoutStatement", "O comando SQL do layout deve ser uma consulta (SELECT ou WITH)."));
    LinhasDoLayout resultado;
    Transaction leitura(connection);
    SqlQuery(QStringLiteral("SET LOCAL transaction_read_only = on"), connection).exec();
    SqlQuery(QStringLiteral("SET LOCAL statement_timeout = %1").arg(tempoMaximoComandoLayoutMs()), connection).exec();
    {
        SqlQuery query(statement, connection);
        for (const auto &[nome, valor] : valores)
            query.bind(nome, valor);
        query.exec();
        resultado.colunas = query.record();
        while (query.next())
            resultado.linhas.append(query.record());
    }
    // Nothing the statement did is kept, and the caller's unit is read-write again.
    leitura.rollback();
    return resultado;
}

} // namespace mervo
