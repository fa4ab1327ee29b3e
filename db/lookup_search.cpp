/*
 * Builds and re-runs the look-up statement: abre wraps the caller's SELECT as a subquery followed
 * by the WHERE and ORDER BY marker lines, and localiza and ordena then rewrite the lines between
 * or after those markers in the shared DataQuery's SQL list before opening it again. Every search
 * condition binds its value under the one fixed parameter name, with the condition text built by
 * predicadoPesquisa from the operator table here. localiza only changes the statement once abre
 * has placed the markers. resultado reads a column of the current row, and AbrePesquisaGlobal
 * hands a look-up to whatever PesquisaGlobal is installed in the static slot.
 */
#include "db/lookup_search.h"

#include "db/sort_clause.h"

#include <QCoreApplication>

namespace mervo {

namespace {

// Indexed by the OperadorPesquisa value, so the order must follow the enum. The first three
// entries are only captions and are handled as LIKE patterns in predicadoPesquisa. From index 3
// on, each entry is the SQL symbol itself, so Igual (3) gives "=" and Diferente (8) gives "<>".
const char *const kOperadores[] = {
    QT_TRANSLATE_NOOP("mervo::TF_PesquisaGlobal5", "Iniciado"),
    QT_TRANSLATE_NOOP("mervo::TF_PesquisaGlobal5", "Finalizado"),
    QT_TRANSLATE_NOOP("mervo::TF_PesquisaGlobal5", "Contendo"),
    "=", "<", "<=", ">", ">=", "<>",
};

// The last line holding a marker: the wrapping's own markers follow the caller's statement, so
// markers inside the caller's text are never taken for them.
qsizetype ultimaLinha(const QStringList &linhas, const QString &marca)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
        if (linhas.at(i).trimmed() == marca)
            return i;
    }
    // -1 means no line holds the marker, which callers treat as a missing clause.
    return -1;
}

} // namespace

const QString LookupSearch::nomeValorPesquisa = QStringLiteral("valor_pesquisa_global");

QStringList textosOperadoresPesquisa()
{
    QStringList textos;
    // The three captions are marked for translation but come back untranslated here; the symbols
    // come back as written.
    for (const char *texto : kOperadores)
        textos.append(QString::fromUtf8(texto));
    return textos;
}

Predicado predicadoPesquisa(OperadorPesquisa operador, const QString &texto)
{
    // The text is trimmed first, so " abc " with Contendo binds "%abc%" against "LIKE
    // :valor_pesquisa_global".
    const QString v = texto.trimmed();
    const QString parametro = QLatin1Char(':') + LookupSearch::nomeValorPesquisa;
    switch (operador) {
    case OperadorPesquisa::Contendo: return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v + QLatin1Char('%')};
    case OperadorPesquisa::Iniciado: return {QStringLiteral("LIKE ") + parametro, v + QLatin1Char('%')};
    case OperadorPesquisa::Finalizado: return {QStringLiteral("LIKE ") + parametro, QLatin1Char('%') + v};
    default: break;
    }
    // Each comparison operator reaches this point and its enum value indexes the table. For
    // example, MaiorIgual (7) gives ">= :valor_pesquisa_global" with the trimmed text bound
    // unchanged.
    const QString simbolo = QString::fromLatin1(kOperadores[int(operador)]);
    return {simbolo + QLatin1Char(' ') + parametro, v};
}

LookupSearch::LookupSearch() : query_(QStringLiteral("Query"), nullptr) {}

void LookupSearch::abre(const QString &sql, const QString &orderField, const ParametrosPesquisa &parametros)
{
    query_.Close();
    // The WHERE marker is left empty and directly followed by the ORDER BY marker, at indexes 3
    // and 4, so the first localiza finds them adjacent and inserts its condition between them.
    query_.SQL = QStringList{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") pesquisa"),
                             marcaClausulaWhere, marcaClausulaOrderBy};
    if (!orderField.trimmed().isEmpty())
        query_.SQL.append(QStringLiteral("ORDER BY ") + aspasIdentificador(orderField.trimmed()));
    // The caller's values are bound before Open so that the wrapped statement's own parameters
    // have values; the search parameter is bound only later, by localiza.
    for (const auto &parametro : parametros)
        query_.bind(parametro.first, parametro.second);
    query_.Open();
    query_.setVisibleFields(camposVisiveis());
}

void LookupSearch::fecha() { query_.Close(); }

// The comparison ignores case, so "rowid" and "RowId" are hidden too.
bool LookupSearch::campoOculto(const QString &campo) { return campo.toUpper() == QLatin1String("ROWID"); }

QStringList LookupSearch::camposPesquisa() const
{
    QStringList campos;
    for (const QString &campo : query_.fieldNames()) {
        if (!campoOculto(campo))
            campos.append(campo);
    }
    return campos;
}

QStringList LookupSearch::camposVisiveis() const { return camposPesquisa(); }

int LookupSearch::localiza(const QString &campo, OperadorPesquisa operador, CaixaPesquisa caixa, const QString &texto)
{
    QStringList &linhas = query_.SQL;
    const qsizetype where = ultimaLinha(linhas, marcaClausulaWhere);
    const qsizetype orderBy = ultimaLinha(linhas, marcaClausulaOrderBy);
    // Without both markers in the right order, or without a column, the statement is left as it is
    // and not reopened, and the count of the rows already open is returned.
    if (where < 0 || orderBy < where || campo.isEmpty())
        return query_.RecordCount();
    // Removes the WHERE marker and any earlier condition, up to but not including the ORDER BY
    // marker. The marker is put back just below, so repeated searches replace the condition
    // instead of stacking conditions.
    linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);

    // The column as the server named it, quoted so that its case is kept; compared as text when
    // the case is folded, whatever its type.
    const QString coluna = aspasIdentificador(campo);
    QString expressao = coluna;
    QString valor = texto;
    // Case folding applies to both sides: the column is folded as text by Upper or Lower, and the
    // typed value is folded in the client. For example, Maiusculas with "ana" compares
    // Upper("nome"::text) with "ANA".
    if (caixa == CaixaPesquisa::Maiusculas) {
        expressao = QStringLiteral("Upper(%1::text)").arg(coluna);
        valor = texto.toUpper();
    } else if (caixa == CaixaPesquisa::Minusculas) {
        expressao = QStringLiteral("Lower(%1::text)").arg(coluna);
        valor = texto.toLower();
    }
    // A pattern compares text: a number or a date column is searched as it is shown.
    const bool padrao = operador == OperadorPesquisa::Contendo || operador == OperadorPesquisa::Iniciado
                        || operador == OperadorPesquisa::Finalizado;
    if (padrao && expressao == coluna)
        expressao = QStringLiteral("%1::text").arg(coluna);
    const Predicado predicado = predicadoPesquisa(operador, valor);
    linhas.insert(where, marcaClausulaWhere);
    // After both insertions the condition sits between the WHERE marker and the ORDER BY marker,
    // which has moved down one line, so a later ordena keeps the condition.
    linhas.insert(where + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + predicado.texto);
    query_.bind(nomeValorPesquisa, predicado.valor);
    query_.Open();
    query_.setVisibleFields(camposVisiveis());
    return query_.RecordCount();
}

void LookupSearch::ordena(const QString &campo)
{
    QStringList &linhas = query_.SQL;
    const qsizetype orderBy = ultimaLinha(linhas, marcaClausulaOrderBy);
    // Everything from the last ORDER BY marker to the end is dropped; without a marker nothing is
    // removed and the ordering is simply appended.
    if (orderBy >= 0)
        linhas.erase(linhas.begin() + orderBy, linhas.end());
    linhas.append(marcaClausulaOrderBy);
    linhas.append(QStringLiteral("ORDER BY ") + aspasIdentificador(campo));
    query_.Open();
    query_.setVisibleFields(camposVisiveis());
}

QVariant LookupSearch::resultado(int resultField) const
{
    // With no open query or no current row the result is an invalid QVariant. resultField is
    // 1-based, so 1 reads column 0.
    if (!query_.Active() || query_.RecNo() < 0)
        return QVariant();
    return query_.value(query_.RecNo(), resultField - 1);
}

Replaceable<PesquisaGlobal *> &pesquisaGlobalSlot()
{
    static Replaceable<PesquisaGlobal *> slot;
    return slot;
}

void AbrePesquisaGlobal(const QString &SQL, int ResultField, QVariant &Result, const QString &OrderField, pgStyle Style,
                        int DefaultOperator, int DefaultField, const ParametrosPesquisa &parametros)
{
    // Result is cleared first, so it stays Null when no look-up is installed.
    Result = QVariant();
    if (PesquisaGlobal *pesquisa = pesquisaGlobalSlot().installed())
        pesquisa->Open(SQL, ResultField, Result, OrderField, Style, DefaultOperator, DefaultField, parametros);
}

} // namespace mervo
