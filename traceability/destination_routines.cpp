/*
 * Runs each look-up as one parameterised statement through SqlQuery::scalar and reads only the
 * first value of the first row. Ids that mean "none" when zero go through idOuNulo, so they reach
 * SQL as NULL, and a NULL compared with = matches no row. The yes/no checks rest on temLinha, and
 * the text results turn a missing row into an empty string.
 */
#include "traceability/destination_routines.h"

#include "db/sql_query.h"

namespace mervo {

namespace {

// Ids of 0 stand for "none" in the station's fields: they are bound as NULL.
QVariant idOuNulo(qint64 id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

// True when the statement returns a row.
bool temLinha(const QString &statement, const QList<QPair<QString, QVariant>> &params)
{
    // Only whether a value came back is tested, not the value itself; the statements passed here
    // select the constant 1, so a returned row never reads as NULL.
    return SqlQuery::scalar(statement, params).isValid();
}

} // namespace

QString DesclassificaDestinoAbate(qint64 id_lote_abate, qint64 id_ordem_producao)
{
    return SqlQuery::scalar(
               QStringLiteral("SELECT mervo_pec.desclassifica_destino_abate(CAST(:id_lote_abate AS bigint),\n"
                              "           CAST(:id_ordem_producao AS bigint)) AS desclassifica_lote"),
               {{QStringLiteral("id_lote_abate"), idOuNulo(id_lote_abate)},
                {QStringLiteral("id_ordem_producao"), idOuNulo(id_ordem_producao)}})
        .toString();
}

bool EtiquetaSemQuarteio(const QString &numero_caixa)
{
    // LIMIT 1 stops at the first match. A box number that names no lot at all also gives true.
    return !temLinha(QStringLiteral("SELECT 1\n"
                                    "  FROM mervo_pcp.quarteio q\n"
                                    "  JOIN mervo_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
                                    " WHERE l.numero_caixa = :numero_caixa\n"
                                    "   AND q.id_registro_abate IS NOT NULL\n"
                                    " LIMIT 1"),
                     {{QStringLiteral("numero_caixa"), numero_caixa}});
}

bool ValidacaoProcedenciaAtiva(qint64 id_linha_producao)
{
    // A missing line or a NULL flag gives a value whose toInt() is 0, so the check counts as off.
    return SqlQuery::scalar(QStringLiteral("SELECT ativar_validacao_procedencia FROM mervo_pcp.linha_producao\n"
                                           " WHERE id_linha_producao = :id_linha_producao"),
                            {{QStringLiteral("id_linha_producao"), id_linha_producao}})
               .toInt()
        == 1;
}

bool ProcedenciaPermitidaOP(qint64 id_ordem_producao, qint64 id_destino_abate)
{
    // The order id is bound as it is, but an origin of 0 becomes NULL and finds no row, so it is
    // never allowed.
    return temLinha(QStringLiteral("SELECT 1 FROM mervo_pcp.ordem_producao_procedencia\n"
                                   " WHERE id_ordem_producao = :id_ordem_producao\n"
                                   "   AND id_destino_abate = :id_destino_abate"),
                    {{QStringLiteral("id_ordem_producao"), id_ordem_producao},
                     {QStringLiteral("id_destino_abate"), idOuNulo(id_destino_abate)}});
}

QString ListaProcedenciasOP(qint64 id_ordem_producao)
{
    // With no allowed origin the aggregate still returns one NULL row, which reads as an empty
    // string; acronyms " B" and "A " give "A,B".
    return SqlQuery::scalar(QStringLiteral("SELECT string_agg(trim(d.sigla), ',' ORDER BY trim(d.sigla))\n"
                                           "  FROM mervo_pcp.ordem_producao_procedencia op\n"
                                           "  JOIN mervo_pec.destino_abate d ON d.id_destino_abate = op.id_destino_abate\n"
                                           " WHERE op.id_ordem_producao = :id_ordem_producao"),
                            {{QStringLiteral("id_ordem_producao"), id_ordem_producao}})
        .toString();
}

QString SiglaDestino(qint64 id_destino_abate)
{
    return SqlQuery::scalar(QStringLiteral("SELECT trim(sigla) FROM mervo_pec.destino_abate\n"
                                           " WHERE id_destino_abate = :id_destino_abate"),
                            {{QStringLiteral("id_destino_abate"), idOuNulo(id_destino_abate)}})
        .toString();
}

} // namespace mervo
