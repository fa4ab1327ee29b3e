#include "db/database_routines.h"

#include "core/errors.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QLocale>
#include <charconv>
#include <cmath>

namespace mervo {

namespace {

// Shortest text that reads back as the same number, never in exponent form ("1000000", not
// "1e+06", which an integer column refuses), a float by its own precision ("0.1").
template <typename Number>
QString numberText(Number number)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(static_cast<double>(number), 'g', QLocale::FloatingPointShortest);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The text form of a value as the enterprise system binds it: dates in the process's short
// date format, numbers in their shortest exact form.
QString textForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(value.toInt());
    case QMetaType::Float:
        return numberText(value.toFloat());
    case QMetaType::Double:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

// A sequence name the server can only read as a name: "name" or "schema.name", letters,
// digits, "_" and "$", not starting with a digit or "$".
bool isQualifiedIdentifier(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}(\\.[A-Za-z_][A-Za-z0-9_$]{0,62})?$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QSqlDatabase connectionNamed(const QString &databaseName)
{
    if (databaseName.isEmpty() || databaseName.compare(QStringLiteral("Data_Base"), Qt::CaseInsensitive) == 0)
        return Data_Base();
    return QSqlDatabase::database(databaseName, false);
}

QDateTime DataHoraServidor()
{
    // clock_timestamp() is the moment of the call (now() would be the transaction's start);
    // as timestamp it is the server's wall clock in the session's time zone.
    return SqlQuery::scalar(QStringLiteral("SELECT date_trunc('second', clock_timestamp())::timestamp AS \"Data\""))
        .toDateTime();
}

double ProximoSequencial(const QString &sequenceName)
{
    const QString name = sequenceName.trimmed();
    const OperatorError missing(QCoreApplication::translate("mervo::Database", "Sequence %1 não existe!").arg(name));
    // The name reaches the server only as a validated identifier, bound as a value.
    if (!isQualifiedIdentifier(name))
        throw missing;
    try {
        const QVariant value = SqlQuery::scalar(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) AS sequencial"),
                                                {{QStringLiteral("sequencia"), name}});
        if (!value.isValid())
            throw missing;
        return value.toDouble();
    } catch (const std::exception &) {
        throw missing;
    }
}

QVariant BuscaCampo(const QString &table, const QString &column, const QString &keyColumn,
                    const QVariant &keyValue, const QString &extraCondition)
{
    // The key travels as text; the server reads it as the key column's type, as the
    // enterprise database converted it.
    QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(column, table, keyColumn);
    if (!extraCondition.isEmpty())
        statement += QStringLiteral("\nAND (") + extraCondition + QStringLiteral(")");
    SqlQuery query(statement);
    query.bind(QStringLiteral("1"), textForm(keyValue));
    query.exec();
    if (!query.next())
        return {};
    return query.value(0);
}

QVariant BuscaConfiguracao(const QString &columnExpression)
{
    // The server names an expression's column after its function ("coalesce"), so the value is
    // read by position.
    return SqlQuery::scalar(QStringLiteral("SELECT %1 FROM mervo.config_mervo").arg(columnExpression));
}

int RetornaEmpresa()
{
    return SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_empresa() AS empresa")).toInt();
}

QString RetornaNomeEmpresa(double companyCode)
{
    if (companyCode <= 0)
        return QStringLiteral("<Todas>");
    return SqlQuery::scalar(QStringLiteral("SELECT razao_social FROM mervo_fis.empresa "
                                           "WHERE codigo_empresa = CAST(:codigo AS numeric)"),
                            {{QStringLiteral("codigo"), companyCode}})
        .toString()
        .toUpper();
}

QByteArray RetornaLogotipoEmpresa()
{
    QByteArray logo;
    // Never raises; inside a caller's transaction a failure is undone alone.
    runIgnoringErrors([&logo] {
        const QVariant picture = SqlQuery::scalar(QStringLiteral(
            "SELECT logotipo FROM mervo_fis.empresa WHERE codigo_empresa = pkg_mervo.get_empresa()"));
        if (picture.isValid() && !picture.isNull())
            logo = picture.toByteArray();
    });
    return logo;
}

QString RetornaUsuario()
{
    // The connection's login is the application's; the server knows the operator bound to it.
    return SqlQuery::scalar(QStringLiteral("SELECT upper(pkg_mervo.get_usuario()) AS \"USER\"")).toString();
}

void LimpaClausulaIn(int key)
{
    SqlQuery(QStringLiteral("DELETE FROM mervo.clausula_in WHERE chave = :chave"))
        .bind(QStringLiteral("chave"), key)
        .exec();
}

void InsereClausulaIn(int key, const QVariant &value)
{
    QString statement;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        statement = QStringLiteral("INSERT INTO mervo.clausula_in (chave, numero) VALUES (:chave, CAST(:valor AS numeric))");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        statement = QStringLiteral("INSERT INTO mervo.clausula_in (chave, data) VALUES (:chave, to_date(:valor, 'DD/MM/YYYY'))");
        break;
    case QMetaType::QString:
        statement = QStringLiteral("INSERT INTO mervo.clausula_in (chave, caracter) VALUES (:chave, :valor)");
        break;
    default:
        throw OperatorError(QCoreApplication::translate("mervo::Database", "Tipo de dado inválido!"));
    }
    SqlQuery(statement).bind(QStringLiteral("chave"), key).bind(QStringLiteral("valor"), textForm(value)).exec();
}

void AtualizaUtilizacaoLayout(const QString &databaseName, double layoutId)
{
    SqlQuery(QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"), connectionNamed(databaseName))
        .bind(QStringLiteral("id_layout_exp"), static_cast<qlonglong>(std::llround(layoutId)))
        .exec();
}

QString ParametrosSessaoBde()
{
    // Read and delete in one statement, so that a row the host adds meanwhile is neither lost
    // nor read twice. Only this session's rows: the host wrote them on the connection the module
    // shares, and another host handing over at the same time keeps its own. Rows left by
    // sessions that no longer exist (a host that ended before its hand-over) go as well.
    SqlQuery query(QStringLiteral(
        "WITH orfas AS (DELETE FROM mervo.mervo_session s WHERE s.name LIKE '*BDE*%' "
        "AND s.sessao <> pg_backend_pid() "
        "AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = s.sessao)), "
        "lidas AS (DELETE FROM mervo.mervo_session WHERE name LIKE '*BDE*%' AND sessao = pg_backend_pid() "
        "RETURNING id_mervo_session, name, c_value, n_value) "
        "SELECT name, c_value FROM lidas ORDER BY n_value, id_mervo_session"));
    query.exec();
    QStringList lines;
    while (query.next()) {
        QString name = query.value(0).toString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines.append(name + u'=' + query.value(1).toString());
    }
    return lines.join(u'\n');
}

} // namespace mervo
