#include "labels/layout_statement.h"

#include "core/errors.h"
#include "db/named_parameters.h"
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

namespace {

// SQLSTATE of "could not determine data type of parameter $n".
const QString kTipoIndeterminado = QStringLiteral("42P18");

// Failures that the parameters' own types may mend: the server could not make sense of the
// statement without them (class 42), or took a parameter as a type its value does not fit (a
// fraction for a whole number, 22P02; a number out of the type's range, 22003).
bool tiposPodemResolver(const QString &sqlState)
{
    return sqlState.startsWith(QStringLiteral("42")) || sqlState == QStringLiteral("22P02")
           || sqlState == QStringLiteral("22003");
}

// The number n of the "$n" a message of the server names, or 0.
int parametroDaMensagem(const QString &mensagem)
{
    static const QRegularExpression posicao(QStringLiteral(R"(\$(\d+))"));
    const QRegularExpressionMatch m = posicao.match(mensagem);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

LinhasDoLayout abrirComandoDoLayout(const QSqlDatabase &connection, const QString &statement,
                                    const QList<ValorDoComando> &valores)
{
    if (!comandoSomenteLeitura(statement))
        throw OperatorError(QCoreApplication::translate(
            "LayoutStatement", "O comando SQL do layout deve ser uma consulta (SELECT ou WITH)."));
    const auto entrada = [&valores](const QString &nome) -> const ValorDoComando * {
        for (const ValorDoComando &valor : valores) {
            if (valor.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return &valor;
        }
        return nullptr;
    };
    LinhasDoLayout resultado;
    Transaction leitura(connection);
    SqlQuery(QStringLiteral("SET LOCAL transaction_read_only = on"), connection).exec();
    SqlQuery(QStringLiteral("SET LOCAL statement_timeout = %1").arg(tempoMaximoComandoLayoutMs()), connection).exec();
    // The server infers each parameter's type from the statement. One it cannot infer gets its
    // entry's type and the statement is prepared again; when the server cannot make sense of
    // the statement for a reason it does not tie to one parameter (an overloaded function over
    // parameters), or inferred a type a value does not fit (":PESO * 1000" read as whole
    // numbers), every parameter gets its entry's type.
    QStringList tipados;
    bool todos = false;
    for (;;) {
        const auto comTipo = [&](const QString &nome) {
            const ValorDoComando *valor = entrada(nome);
            const QString tipo = valor ? tipoDoServidor(valor->tipoDados) : QString();
            if (tipo.isEmpty() || (!todos && !tipados.contains(nome, Qt::CaseInsensitive)))
                return u':' + nome;
            return QStringLiteral("CAST(:%1 AS %2)").arg(nome, tipo);
        };
        const QString texto = todos || !tipados.isEmpty() ? rewriteParameters(statement, comTipo) : statement;
        Transaction tentativa(connection);
        try {
            SqlQuery query(texto, connection);
            query.setNumericalPrecisionPolicy(QSql::HighPrecision);
            for (const ValorDoComando &valor : valores)
                query.bind(valor.nome, valor.valor);
            query.exec();
            resultado.colunas = query.record();
            while (query.next())
                resultado.linhas.append(query.record());
        } catch (const DatabaseError &erro) {
            if (todos || valores.isEmpty() || !tiposPodemResolver(erro.sqlState()))
                throw;
            tentativa.rollback();
            const int n = parametroDaMensagem(erro.message());
            const QStringList nomes = toPositional(texto).names;
            if (erro.sqlState() == kTipoIndeterminado && n >= 1 && n <= nomes.size()
                && !tipados.contains(nomes.at(n - 1), Qt::CaseInsensitive) && entrada(nomes.at(n - 1)))
                tipados.append(nomes.at(n - 1));
            else
                todos = true;
            continue;
        }
        tentativa.commit();
        break;
    }
    // Nothing the statement did is kept, and the caller's unit is read-write again.
    leitura.rollback();
    return resultado;
}

} // namespace mervo
