#pragma once

// The statement behind the generic look-up window: the caller's SELECT wrapped in an outer
// select, a search condition on one column and an ordering by one column, each in its own place
// between marker lines, and the rows held by a DataQuery. The window shows it; the rules here
// need no window, so a test drives them directly.

#include "core/replaceable.h"
#include "db/data_query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mervo {

// What the look-up window offers: the grid alone, or the grid and the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The search operators of the window, in the order it lists them.
enum class OperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
// Their captions (source texts of the window's context "mervo::TF_PesquisaGlobal5").
QStringList textosOperadoresPesquisa();

// How letter case is treated: both sides upper case, both lower case, or as typed.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

using ParametrosPesquisa = QList<QPair<QString, QVariant>>;

// The condition text after the column expression, and the value bound to it.
struct Predicado {
    QString texto;  // e.g. "LIKE :valor_pesquisa"
    QVariant valor; // the search value, with the LIKE wildcards where the operator asks for them
};
Predicado predicadoPesquisa(OperadorPesquisa operador, const QString &texto);

class LookupSearch {
public:
    // The parameter name the search value is bound to.
    static const QString nomeValorPesquisa;

    LookupSearch();

    // Wraps the caller's statement, binds the caller's values and opens the rows. With an
    // ordering field the rows come ordered by it.
    void abre(const QString &sql, const QString &orderField, const ParametrosPesquisa &parametros = {});
    void fecha();

    // The field names a search can use, as the server returned them (columns named ROWID left out).
    QStringList camposPesquisa() const;
    // The visible columns of the grid (ROWID hidden).
    QStringList camposVisiveis() const;
    static bool campoOculto(const QString &campo);

    // Replaces the search condition and re-opens; returns the number of rows found.
    int localiza(const QString &campo, OperadorPesquisa operador, CaixaPesquisa caixa, const QString &texto);
    // Replaces the ordering and re-opens (the current condition is kept).
    void ordena(const QString &campo);

    // The value of the 1-based result column of the current row (Null without a row).
    QVariant resultado(int resultField) const;

    DataQuery &query() { return query_; }
    const DataQuery &query() const { return query_; }
    QString sqlText() const { return query_.sqlText(); }

private:
    DataQuery query_;
};

// The look-up window as the rules see it: Open(SQL, ResultField, Result, OrderField, Style,
// DefaultOperator, DefaultField) plus the caller's bound values. Result is Null when the
// operator cancels. Installed by the window floor (the module's one look-up window); without one
// every look-up answers Null.
class PesquisaGlobal {
public:
    virtual ~PesquisaGlobal() = default;
    virtual void Open(const QString &SQL, int ResultField, QVariant &Result, const QString &OrderField, pgStyle Style,
                      int DefaultOperator, int DefaultField, const ParametrosPesquisa &parametros = {}) = 0;
};

Replaceable<PesquisaGlobal *> &pesquisaGlobalSlot();
// The installed look-up (none: Result is Null).
void AbrePesquisaGlobal(const QString &SQL, int ResultField, QVariant &Result, const QString &OrderField, pgStyle Style,
                        int DefaultOperator, int DefaultField, const ParametrosPesquisa &parametros = {});

} // namespace mervo
