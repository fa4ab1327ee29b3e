#pragma once
// Runs the data statement of a label layout. The statement is written by the plant's
// administrator and runs inside whatever the caller has open (the weighing confirmation prints
// its label inside its transaction), so it runs in a read-only unit of its own with a time limit:
// it can neither change data nor hold the confirmation for long, and whatever it did is undone
// before the rows are used.

#include "labels/label_parameters.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace mervo {

struct LinhasDoLayout {
    QSqlRecord colunas;       // names and types of the columns
    QList<QSqlRecord> linhas; // every row, in order
};

// The longest a layout statement may run (setting Etiquetas/TempoMaximoComandoMs of
// "mervo/labels", 10 000 ms by default).
int tempoMaximoComandoLayoutMs();

// True when the statement is a query: after blanks and comments it starts with SELECT or WITH.
bool comandoSomenteLeitura(const QString &statement);

// A value for one ":name" of a layout statement with the type code of its entry.
struct ValorDoComando {
    QString nome;
    QVariant valor;
    int tipoDados = tdTexto;
};

// Runs the statement with the given values bound by name, in a read-only savepoint (or
// transaction) with a statement time limit, and rolls that unit back after reading every row.
// Where the statement leaves the type of a parameter open (concat(:X, '-', :X)), the parameter
// gets the server type of its type code; where the statement fixes it (a column compared with
// it, a cast), the statement's type holds, so that keys keep their indexes, unless a value does
// not fit it (a fraction where the statement reads a whole number): then every parameter gets
// the type of its entry. Numbers of the server's numeric type arrive as their exact decimal text.
// A statement that is not a query raises OperatorError; a failing one raises DatabaseError.
LinhasDoLayout abrirComandoDoLayout(const QSqlDatabase &connection, const QString &statement,
                                    const QList<ValorDoComando> &valores);

} // namespace mervo
