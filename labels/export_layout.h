#pragma once
// Export layouts: records of fields from which a label's lines are assembled by one statement
// over the layout's data statement.

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>

namespace mervo {

// One field row of an export layout with its record's position and kind.
struct CampoLayout {
    int ordemRegistro = 0;   // r.ordem
    QString tipo;            // "V" value, "U" value in Unicode form, anything else a constant
    QString formato;         // number or date picture of a value
    QVariant tamanho;        // width in a fixed record
    QString conteudo;        // the constant, or the column of a value
    bool fixo = false;       // the record is fixed-width
    bool eliminaEspacoVazio = false;
};

// What a data statement's column holds, for the picture of a value.
enum class TipoColuna { Numero, Data, Texto, Outro };
TipoColuna tipoDaColuna(const QVariant &valorVazio);

// The columns of a layout's data statement as the layout names them, with their kinds.
struct ColunasDoComando {
    QStringList nomes;
    QHash<QString, TipoColuna> tipos;
};
ColunasDoComando colunasDoComando(const QSqlRecord &colunas);

// The select item of one field over the data statement's columns (name -> kind; a value whose
// column is missing raises OperatorError). Empty for a value of any other kind. Numbers come out
// with decimal comma and thousands point whatever the server's settings; the picture of a value
// (FORMATO) is read as the enterprise database reads it (export_layout.cpp lists how).
QString MontarCampoLayout(const CampoLayout &campo, const QHash<QString, TipoColuna> &colunas);

// The label statement: the items over the data statement, whose columns are renamed as the
// enterprise database names them (`colunas`, in order).
QString comandoDaEtiqueta(const QStringList &itens, const QString &comandoDados, const QStringList &colunas);

// Names of the label statement's columns as the lines read them: repeated names of one record
// become "X1", "X1_1", "X1_2", ...
QStringList nomesDasColunasDaEtiqueta(const QSqlRecord &colunas);

// The lines of one row: a column of another record than the previous column's starts a new
// line; every line is trimmed. Each row gives its own complete lines.
QStringList linhasDaEtiqueta(const QStringList &nomes, const QSqlRecord &linha);

// Unicode mode: the values of every column of every row, a column whose name holds "UNICODE"
// read as hexadecimal UTF-16 text.
QString textoUnicodeDaEtiqueta(const QStringList &nomes, const QList<QSqlRecord> &linhas);

} // namespace mervo
