#pragma once

// The database routines every window uses: server time, sequences, single values, company,
// operator, the scratch key table and the session hand-over. Each runs one short-lived
// statement on `Data_Base` (the calling thread's connection) and frees it on every path; none
// starts or ends a transaction of its own, so inside a caller's transaction it takes part in it.

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace mervo {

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
// Logo of the current company as stored (the window makes the picture); empty when there is
// no row, no picture or any error.
QByteArray RetornaLogotipoEmpresa();
// The operator: the one bound to the connection by a ticket (pkg_mervo.get_usuario; the login
// user when none is bound), in upper case as the enterprise system stores user names.
QString RetornaUsuario();
void LimpaClausulaIn(int key);
// Inserts one value into mervo.clausula_in; a value of another type than short, int, uint,
// float, double, char, uchar, QDate, QDateTime or QString raises OperatorError
// "Tipo de dado inválido!" before touching the table.
void InsereClausulaIn(int key, const QVariant &value);
// The connection a routine names: empty or "Data_Base" (any case) is the calling thread's
// `Data_Base`, any other name a connection of the calling thread.
QSqlDatabase connectionNamed(const QString &databaseName);

// Stamps the last use of a label layout. `databaseName` names the connection: empty or
// "Data_Base" is the shared one, any other name a connection of the calling thread.
void AtualizaUtilizacaoLayout(const QString &databaseName, double layoutId);
// Reads and deletes the session parameters the host left ("*BDE*" rows): "name=value" lines
// in n_value order, joined by "\n".
QString ParametrosSessaoBde();

} // namespace mervo
