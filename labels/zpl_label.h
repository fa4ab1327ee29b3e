#pragma once
// Template layouts: the printer's own command text with placeholders, filled once per row of
// the layout's data statement.

#include "labels/label_parameters.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace mervo {

// Column names as the enterprise database gives them: a name the server folded to lower case
// (written without quotes) reads in upper case; any other name is kept.
QString nomeDaColuna(const QString &nomeServidor);

// The value of a column of type `tipo` as text on a label ("" for NULL; numbers as exact
// decimal text, never in exponent form; dates "dd/mm/yyyy", with the time when it is not
// midnight).
QString valorDaColunaComoTexto(const QVariant &valor, QMetaType tipo = QMetaType());

// The template filled with one row: for each column N, in column order, "<<N>>" (when the
// text holds it in exactly that case) is replaced in any case by the value, and
// "<<UNICODE N>>" likewise by the value read as hexadecimal UTF-16 text.
QString preencherModelo(const QString &modelo, const QSqlRecord &linha);

// Prints a template layout: one text per data row to the port, then stamps the layout's use.
// Raises OperatorError with the operator's text on a refusal; errors of the statement and of
// the port propagate. `databaseName` names the connection that stamps the use.
bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlFixa,
                         const QString &resolucao, double idLayout, const QSqlDatabase &connection,
                         const QString &databaseName);

// A layout key as the messages write it ("5", "12.5").
QString textoDaChave(double chave);

} // namespace mervo
