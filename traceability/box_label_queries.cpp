/*
 * Holds the station's box-label lookups: each function builds one statement, binds named values,
 * runs it once and reads at most its first row, with nothing cached. A missing row becomes an
 * empty string, false or std::nullopt. The optional returns are the only ones that separate not
 * found from found with empty values. Every bind is cast inside the SQL, so QVariant arguments,
 * including null ones, compare as bigint, varchar or date; a null compares equal to nothing and so
 * yields the not-found result.
 */
#include "traceability/box_label_queries.h"

#include "db/sql_query.h"

namespace mervo {

namespace {

// Turns a Latin-1 literal into the QString that bind expects for a parameter name.
QString N(const char *name) { return QString::fromLatin1(name); }

} // namespace

QString GancheiraDaCaixa(const QString &numeroCaixa)
{
    // Rows without a gancheira are skipped; among several lots with this box, the one with the
    // highest ID_LOTE_ENTRADA gives the trimmed result, and no match gives an empty string.
    SqlQuery Q_VerificaEtqGancheira(QStringLiteral(
        "SELECT /*PRG #5107*/ L.ID_GANCHEIRA\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA L\n"
        " WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)\n"
        "   AND L.ID_GANCHEIRA IS NOT NULL\n"
        " ORDER BY L.ID_LOTE_ENTRADA DESC\n"
        " LIMIT 1"));
    Q_VerificaEtqGancheira.bind(N("NUMERO_CAIXA"), numeroCaixa);
    Q_VerificaEtqGancheira.exec();
    return Q_VerificaEtqGancheira.next() ? Q_VerificaEtqGancheira.value(0).toString().trimmed() : QString();
}

bool LoteJaPesadoNaDesossa(qint64 idLoteEntrada)
{
    // True as soon as one deboning weighing refers to the lot; LIMIT 1 stops the search there.
    SqlQuery Q_VerificaPesagem(QStringLiteral(
        "SELECT /*PRG #5107*/ 1\n"
        "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
        " WHERE PD.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
        " LIMIT 1"));
    Q_VerificaPesagem.bind(N("ID_LOTE_ENTRADA"), idLoteEntrada);
    Q_VerificaPesagem.exec();
    return Q_VerificaPesagem.next();
}

std::optional<BloqueioLoteEntrada> HistoricoBloqueioLoteEntrada(qint64 idLoteEntrada)
{
    // Newest block first by date, with the history ID breaking ties; only that row is read. A null
    // message column becomes an empty string.
    SqlQuery Q_HistoricoBloqueioLoteEntrada(QStringLiteral(
        "SELECT /*PRG #5107*/ V.MENSAGEM_ERRO, V.MENSAGEM_ERRO_PALLET\n"
        "  FROM MERVO_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA V\n"
        " WHERE V.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
        " ORDER BY V.DATA_BLOQUEIO DESC, V.ID_HISTORICO_BLOQUEIO DESC"));
    Q_HistoricoBloqueioLoteEntrada.bind(N("ID_LOTE_ENTRADA"), idLoteEntrada);
    Q_HistoricoBloqueioLoteEntrada.exec();
    if (!Q_HistoricoBloqueioLoteEntrada.next())
        return std::nullopt;
    return BloqueioLoteEntrada{Q_HistoricoBloqueioLoteEntrada.value(0).toString(),
                               Q_HistoricoBloqueioLoteEntrada.value(1).toString()};
}

QString SifOrdemProducao(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp)
{
    // Both IDs must match and the order must belong to that table; otherwise the result is an
    // empty string.
    SqlQuery sif(QStringLiteral(
        "SELECT /*PRG #5107*/ OP.SIF AS CODIGO_SIF\n"
        "  FROM MERVO_PCP.ORDEM_PRODUCAO OP\n"
        "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP\n"
        " WHERE OP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
        "   AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"));
    sif.bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    sif.bind(N("ID_TABELA_PCP"), idTabelaPcp);
    sif.exec();
    return sif.next() ? sif.value(0).toString().trimmed() : QString();
}

std::optional<QuarteioCaixa> QuarteioDaCaixa(const QString &numeroCaixa)
{
    // The first branch gives one row per quarter of each lot carrying this box. The second gives
    // carcass 0 and a null band for each such lot, but only when no lot of the box has any
    // quarter. ORDER BY 1 DESC returns a row of the highest lot ID. For example, with the box in
    // lots 10 and 12 and quarters only in lot 10, only lot 10's rows come back, so lot 10 is
    // returned; which quarter of one lot comes first is not ordered.
    SqlQuery caixa(QStringLiteral(
        "WITH CAIXA AS (SELECT CAST(:NUMERO_CAIXA AS varchar) AS NUMERO_CAIXA)\n"
        "SELECT /*PRG #5107*/ L.ID_LOTE_ENTRADA, coalesce(Q.ID_CARCACA_PESAGEM, 0) AS ID_CARCACA_PESAGEM,\n"
        "       Q.BANDA, coalesce(PL.SOBRA_PRODUCAO, 0) AS SOBRA_PRODUCAO\n"
        "  FROM CAIXA C\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA L ON L.NUMERO_CAIXA = C.NUMERO_CAIXA\n"
        "  JOIN MERVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
        "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
        "UNION ALL\n"
        "SELECT L.ID_LOTE_ENTRADA, 0, NULL, coalesce(PL.SOBRA_PRODUCAO, 0)\n"
        "  FROM CAIXA C\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA L ON L.NUMERO_CAIXA = C.NUMERO_CAIXA\n"
        "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
        " WHERE NOT EXISTS (SELECT 1\n"
        "                     FROM MERVO_PCP.LOTE_ENTRADA L2\n"
        "                     JOIN MERVO_PCP.QUARTEIO Q2 ON Q2.ID_LOTE_ENTRADA = L2.ID_LOTE_ENTRADA\n"
        "                    WHERE L2.NUMERO_CAIXA = C.NUMERO_CAIXA)\n"
        " ORDER BY 1 DESC"));
    caixa.bind(N("NUMERO_CAIXA"), numeroCaixa);
    caixa.exec();
    if (!caixa.next())
        return std::nullopt;
    QuarteioCaixa q;
    q.id_lote_entrada = caixa.value(0).toLongLong();
    q.id_carcaca_pesagem = caixa.value(1).toLongLong();
    // A null band becomes an empty QString.
    q.banda = caixa.value(2).isNull() ? QString() : caixa.value(2).toString();
    // coalesce makes a lot without a lot parameter read as 0.
    q.sobra_producao = caixa.value(3).toInt();
    return q;
}

QString TipoRecepcaoLote(qint64 idLoteEntrada)
{
    // The reception type is returned only when the reception also has a traced-item row; otherwise
    // the result is empty, as for an unknown lot.
    SqlQuery tipo(QStringLiteral(
        "SELECT /*PRG #5107*/ RP.TIPO_RECEPCAO\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA L\n"
        "  JOIN MERVO_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
        "  JOIN MERVO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO\n"
        " WHERE L.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
        "   AND EXISTS (SELECT 1 FROM MERVO_PCP.RECEPCAO_ITEM_RASTREADO RIT\n"
        "                WHERE RIT.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO)"));
    tipo.bind(N("ID_LOTE_ENTRADA"), idLoteEntrada);
    tipo.exec();
    return tipo.next() ? tipo.value(0).toString().trimmed() : QString();
}

bool ProdutoMateriaPrimaOPAtiva(const QVariant &codigoProduto, const QVariant &idLinhaProducao, const QDate &data)
{
    // Matches active tables ('A') of the line that have an order for the product on that day. When
    // the company's UTILIZA_CONTROLE_PRODUCAO is set, the table must also be 'Iniciada' with a
    // history state of 'A' or 'E'. The LEFT JOIN makes a company without a parameters row count as
    // 0.
    SqlQuery ativa(QStringLiteral(
        "SELECT /*PRG #5107*/ 1\n"
        "  FROM MERVO_PCP.TABELA_PCP T\n"
        "  JOIN MERVO_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "  JOIN MERVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
        "  JOIN MERVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN MERVO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
        " WHERE PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)\n"
        "   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
        "   AND T.SITUACAO = 'A'\n"
        "   AND OP.DATA = CAST(:DATA AS date)\n"
        "   AND (coalesce(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
        "        OR (PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "            AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'E')))\n"
        " LIMIT 1"));
    ativa.bind(N("CODIGO_PRODUTO"), codigoProduto);
    ativa.bind(N("ID_LINHA_PRODUCAO"), idLinhaProducao);
    // An invalid date binds as null, which matches no OP.DATA, so the function returns false.
    ativa.bind(N("DATA"), data.isValid() ? QVariant(data) : QVariant());
    ativa.exec();
    return ativa.next();
}

bool ProdutoMateriaPrimaSobra(const QVariant &idTabelaPcp, const QVariant &codigoProduto)
{
    // True when the table has at least one order of this product flagged with SOBRA 1.
    SqlQuery sobra(QStringLiteral(
        "SELECT /*PRG #5107*/ 1\n"
        "  FROM MERVO_PCP.ORDEM_PRODUCAO OP\n"
        "  JOIN MERVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
        " WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
        "   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)\n"
        "   AND OP.SOBRA = 1\n"
        " LIMIT 1"));
    sobra.bind(N("ID_TABELA_PCP"), idTabelaPcp);
    sobra.bind(N("CODIGO_PRODUTO"), codigoProduto);
    sobra.exec();
    return sobra.next();
}

std::optional<int> DataAbateMercadoInterno()
{
    // Takes the internal-market destination of type 'D' with the lowest ID. A null DATA_ABATE
    // reads as 0, so std::nullopt means only that no such destination exists.
    SqlQuery destino(QStringLiteral(
        "SELECT /*PRG #5107*/ coalesce(D.DATA_ABATE, 0)\n"
        "  FROM MERVO_PEC.DESTINO_ABATE D\n"
        " WHERE D.MERCADO_INTERNO = 1\n"
        "   AND D.TIPO_DESTINO = 'D'\n"
        " ORDER BY D.ID_DESTINO_ABATE\n"
        " LIMIT 1"));
    destino.exec();
    if (!destino.next())
        return std::nullopt;
    return destino.value(0).toInt();
}

} // namespace mervo
