#pragma once

// The small library of free routines that every window uses: server time, sequences, single
// values, company, operator and workstation, the scratch key table, and text and control
// utilities. Each database routine runs one short-lived statement on `Data_Base` and frees it
// on every path; none starts or ends a transaction, so inside a caller's transaction it takes
// part in it.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace mervo {

// --- database routines -------------------------------------------------------------------
// The server's wall clock (its local time), to the second. The only business clock.
QDateTime DataHoraServidor();
// Next value of a sequence ("schema.name"); every failure, an invalid name included, raises
// OperatorError "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequenceName);
// One column of the first row whose key column equals the key (bound as its text form; the
// server converts it to the key column's type). Null (an invalid QVariant) when no row exists.
// Table, column, key column and extra condition are program constants, pasted as written.
QVariant BuscaCampo(const QString &table, const QString &column, const QString &keyColumn,
                    const QVariant &keyValue, const QString &extraCondition = QString());
// A column or expression (program constant) of mervo.config_mervo; Null when the table is empty.
QVariant BuscaConfiguracao(const QString &columnExpression);
// The current company of the connection (0 when none is set).
int RetornaEmpresa();
// Company name in upper case; "<Todas>" for a code <= 0 (without a query); empty when unknown.
QString RetornaNomeEmpresa(double companyCode);
// Logo of the current company; nothing when there is no row, no picture or any error.
std::optional<QImage> RetornaLogotipoEmpresa();
// The operator: the login user of the connection (session_user, not the enabled role), in
// upper case as the enterprise system stores user names.
QString RetornaUsuario();
void LimpaClausulaIn(int key);
// Inserts one value into mervo.clausula_in; a value of another type than short, int, uint,
// float, double, char, uchar, QDate, QDateTime or QString raises OperatorError
// "Tipo de dado inválido!" before touching the table.
void InsereClausulaIn(int key, const QVariant &value);
// Stamps the last use of a label layout. `databaseName` names the connection: empty or
// "Data_Base" is the shared one, any other name a connection of the calling thread.
void AtualizaUtilizacaoLayout(const QString &databaseName, double layoutId);
// Reads and deletes the session parameters the host left ("*BDE*" rows): "name=value" lines
// in n_value order, joined by "\n".
QString ParametrosSessaoBde();

// The editing state of one record of a data set, as the record-editing windows keep it.
enum class RecordState { Closed, Browse, Edit, Insert };
struct RecordBuffer {
    RecordState state = RecordState::Closed;
    bool positioned = false;        // the data set is on a record
    QSqlRecord original;            // values as read (edit state)
    QSqlRecord current;             // values as edited
    QSet<QString> modifiedBlobs;    // blob fields marked modified (lower-case names)
    QSet<QString> blobFields;       // which fields are blobs (lower-case names)
};
bool RegistroModificado(const RecordBuffer *query);

// --- text utilities (HabilitaControles, which walks widgets, is in ui/common) --------------
QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText);
void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText);
// The same over a statement held as one text: each of its lines in place.
void SubstituiItensLista(QString &statement, const QString &oldText, const QString &newText);
QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar);
QString SomenteNumeros(const QString &text);
QVariant Nvl(const QVariant &value, const QVariant &fallback);
QString HexParaTexto(const QString &hexDigits);
// The workstation name (upper case): the remote-desktop client's name from the environment
// variable "ClientName" when usable, else this computer's name (at most 15 characters).
QString NomeEstacao();
// The rule of NomeEstacao over given inputs (no client name: std::nullopt).
QString workstationNameFrom(const std::optional<QString> &clientName, const QString &computerName);
// The temporary folder of the module, "<temp>/ORVALENT/", created when missing.
QString DiretorioTemporario();

} // namespace mervo
