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
QDateTime DataHoraServidor();
double ProximoSequencial(const QString &sequenceName);
QVariant BuscaCampo(const QString &table, const QString &column, const QString &keyColumn,
                    const QVariant &keyValue, const QString &extraCondition = QString());
QVariant BuscaConfiguracao(const QString &columnExpression);
int RetornaEmpresa();
QString RetornaNomeEmpresa(double companyCode);
std::optional<QImage> RetornaLogotipoEmpresa();
QString RetornaUsuario();
void LimpaClausulaIn(int key);
void InsereClausulaIn(int key, const QVariant &value);
void AtualizaUtilizacaoLayout(const QString &databaseName, double layoutId);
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

// --- text utilities (HabilitaControles, which walks widgets, lives in ui/common) ------------------------------------------------------------
QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText);
void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText);
QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar);
QString SomenteNumeros(const QString &text);
QVariant Nvl(const QVariant &value, const QVariant &fallback);
QString HexParaTexto(const QString &hexDigits);
QString NomeEstacao();
QString DiretorioTemporario();

} // namespace mervo
