#include "db/helper_routines.h"

#include "db/data_base.h"
#include "db/database_error.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QLocale>
#include <QSysInfo>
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

QSqlDatabase connectionNamed(const QString &databaseName)
{
    if (databaseName.isEmpty() || databaseName.compare(QStringLiteral("Data_Base"), Qt::CaseInsensitive) == 0)
        return Data_Base();
    return QSqlDatabase::database(databaseName, false);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

// --- database routines -------------------------------------------------------------------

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

std::optional<QImage> RetornaLogotipoEmpresa()
{
    std::optional<QImage> logo;
    // Never raises; inside a caller's transaction a failure is undone alone.
    runIgnoringErrors([&logo] {
        const QVariant picture = SqlQuery::scalar(QStringLiteral(
            "SELECT logotipo FROM mervo_fis.empresa WHERE codigo_empresa = pkg_mervo.get_empresa()"));
        if (!picture.isValid() || picture.isNull())
            return;
        QImage image;
        if (image.loadFromData(picture.toByteArray()))
            logo = image;
    });
    return logo;
}

QString RetornaUsuario()
{
    // session_user stays the login role after SET ROLE mervo_user (current_user does not).
    return SqlQuery::scalar(QStringLiteral("SELECT upper(session_user) AS \"USER\"")).toString();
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
    // nor read twice.
    SqlQuery query(QStringLiteral(
        "WITH lidas AS (DELETE FROM mervo.mervo_session WHERE name LIKE '*BDE*%' "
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

bool RegistroModificado(const RecordBuffer *query)
{
    if (!query || !query->positioned)
        return false;
    if (query->state != RecordState::Edit && query->state != RecordState::Insert)
        return false;
    const QSqlRecord &current = query->current;
    for (int i = 0; i < current.count(); ++i) {
        const QString name = current.fieldName(i).toLower();
        if (query->blobFields.contains(name)) {
            if (query->modifiedBlobs.contains(name))
                return true;
            continue;
        }
        const QVariant value = current.value(i);
        if (query->state == RecordState::Insert) {
            if (value.isValid() && !value.isNull())
                return true;
        } else if (value.toString() != query->original.value(current.fieldName(i)).toString()) {
            return true;
        }
    }
    return false;
}

// --- text utilities ----------------------------------------------------------------------

QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText)
{
    for (QString &line : statementLines)
        line = SubstituiTexto(line, oldText, newText);
}

void SubstituiItensLista(QString &statement, const QString &oldText, const QString &newText)
{
    QStringList lines = statement.split(u'\n');
    SubstituiItensLista(lines, oldText, newText);
    statement = lines.join(u'\n');
}

QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar)
{
    QString result = text;
    return result.replace(oldChar, newChar);
}

QString SomenteNumeros(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QVariant Nvl(const QVariant &value, const QVariant &fallback)
{
    return (!value.isValid() || value.isNull()) ? fallback : value;
}

QString HexParaTexto(const QString &hexDigits)
{
    // Pairs of digits become bytes (conversion stops at the first pair that is not
    // hexadecimal); pairs of bytes become UTF-16 little-endian characters.
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hexDigits.size(); i += 2) {
        const int high = hexValue(hexDigits.at(i));
        const int low = hexValue(hexDigits.at(i + 1));
        if (high < 0 || low < 0)
            break;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes.at(i));
        const auto high = static_cast<unsigned char>(bytes.at(i + 1));
        text += QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

QString workstationNameFrom(const std::optional<QString> &clientName, const QString &computerName)
{
    if (clientName) {
        const QString &value = *clientName;
        const QString trimmed = value.trimmed();
        // "?", "ÿ" and the replacement character are what an unreadable name turns into.
        const bool usable = !trimmed.isEmpty() && trimmed != QStringLiteral("Console") &&
                            trimmed != QStringLiteral("MS Sans Serif") && trimmed.size() >= 4 &&
                            !value.contains(u'?') && !value.contains(QChar(0x00FF)) &&
                            !value.contains(QChar(QChar::ReplacementCharacter));
        if (usable)
            return value.toUpper();
    }
    return computerName.left(15).toUpper();
}

QString NomeEstacao()
{
    std::optional<QString> clientName;
    if (qEnvironmentVariableIsSet("ClientName"))
        clientName = qEnvironmentVariable("ClientName");
    // The computer's own name without a domain, as short names are what terminals are known by.
    const QString computerName = QSysInfo::machineHostName().section(u'.', 0, 0);
    return workstationNameFrom(clientName, computerName);
}

QString DiretorioTemporario()
{
    const QString temp = QDir::tempPath();
    const QString folder = temp.isEmpty() ? QStringLiteral("/tmp/MERVO/")
                                          : QDir(temp).filePath(QStringLiteral("ORVALENT")) + u'/';
    QDir().mkpath(folder);
    return folder;
}

} // namespace mervo
