#pragma once

// The two read-only views of the station's lower part over the order's deboning weighings:
// the weighings list (Q_Principal) and the one-row totals (Q_Total), their statements, the
// columns the grid shows and the display formats of their numbers.

#include "db/data_query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace mervo {

// Q_Principal: the order's weighings, newest box first (a box number shared by several
// weighings: newest key first). Location 0 lists every location; another value only the
// weighings whose location (null read as 0) equals it. The list is read in blocks of 100 rows:
// a refresh reads the first block, and the grid reads the next ones as the operator scrolls
// down (DataQuery::FetchMore), so a refresh costs the same on a busy order as on an empty one.
void abrePrincipal(DataQuery &Q_Principal, const QVariant &idOrdemProducao, qint64 idLocalProducao);

// What Q_Total is bound to on a refresh.
struct ParametrosTotal {
    QVariant idTabelaPcp;
    QVariant codigoProduto;          // the product at hand (Null: none)
    QVariant codigoProdutoPrincipal; // the order's own product
    QString tipoLinha;               // the planning table's origin ("P", "I", "T", ...)
    QDate dataProducao;              // the order list's day
};
// Q_Total: always exactly one row; sets its statement on first use and rebinds it afterwards.
void abreTotal(DataQuery &Q_Total, const ParametrosTotal &parametros);

// A grid column of the weighings list: field, caption (source text), display format.
struct ColunaGrade {
    const char *campo;
    const char *titulo;
    const char *formato;   // empty: the value as it is
    bool centralizado;
    bool destacado;        // the weight column's cell colour
    const char *significado; // the title's disambiguation for translation (nullptr: none)
};
const QList<ColunaGrade> &colunasDBGrid1();
// The weight column's cell colour, #C1F3F9 (stored as 16380865 in blue-green-red order).
QString corColunaPeso();

// A number in a display format of the "0000", "0000.000", "##,###,##0.00" kind: as many
// decimals as after the point, zeros to the left as the integer part's "0"s ask, thousands
// grouped with "," when the format has one. Null reads as an empty text.
QString formataNumero(const QVariant &valor, const QString &formato);

// The text a grid cell of the weighings list shows (formats applied; the entry form
// translated, as it is one of the station's own captions).
QString textoCelulaPrincipal(const QString &campo, const QVariant &valor);

} // namespace mervo
