/*
 * Runs the single statements that the weighing confirmation uses to read the order, the product
 * and the raw material, and the row locks it takes. Each function builds one SqlQuery, binds named
 * parameters, and reads a scalar, one record or a list of ids. Product codes always pass through
 * codigo first. recepcoesDaOrdem and produtoRecepcionado share state through the session's
 * CLAUSULA_IN rows under key 3, so the first must run before the second on the same connection.
 * travaOrdemProducao and loteConsumidoNaDesossa lock rows with FOR UPDATE, so they belong inside
 * the caller's open transaction, ahead of the reads they protect.
 */
#include "station/session/confirmation_statements.h"

#include "db/database_routines.h"
#include "db/sql_query.h"
#include "traceability/box_label_queries.h"

namespace mervo {

namespace {
// Must stay equal to the CHAVE = 3 literal in produtoRecepcionado's statement, which reads back
// the rows written under this key.
constexpr int kChaveRecepcoes = 3; // the receptions of the order being confirmed
const QString N(const char *name) { return QString::fromLatin1(name); }

// A product code as typed: a number, or no product (an empty or garbled field matches nothing
// instead of failing the statement).
QVariant codigo(const QString &codigoProduto)
{
    bool ok = false;
    // Surrounding spaces are dropped before parsing, so " 123 " binds 123, while "12a" or an empty
    // field fails to parse.
    const qint64 value = codigoProduto.trimmed().toLongLong(&ok);
    // A failed parse binds a null typed LongLong like the parsed value. The CODIGO_PRODUTO =
    // comparisons never match null, so lookups answer false, 0 or no row instead of raising an
    // error.
    return ok ? QVariant(value) : QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

// Lists the receptions linked to the order, but only when the order also belongs to the given
// planning table, because of the join and the T.ID_TABELA_PCP filter. Orders without a reception
// are dropped by IS NOT NULL. Example: order 10 in table 4 with reception 77 gives {77}, while the
// same order asked with table 5 gives an empty list.
QList<qint64> recepcoesDaOrdem(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp)
{
    SqlQuery query(QStringLiteral("SELECT /*PRG #5107*/ ORDP.ID_RECEPCAO_PRODUTO\n"
                                  "  FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n"
                                  "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
                                  " WHERE ORDP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                                  "   AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
                                  "   AND ORDP.ID_RECEPCAO_PRODUTO IS NOT NULL"));
    query.bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao).bind(N("ID_TABELA_PCP"), idTabelaPcp).exec();
    QList<qint64> ids;
    while (query.next())
        ids.append(query.value(0).toLongLong());
    // The key rows are touched only when at least one reception was found; otherwise they stay as
    // they were.
    if (!ids.isEmpty()) {
        // The key table's rows belong to this connection's session only.
        LimpaClausulaIn(kChaveRecepcoes);
        for (const qint64 id : ids)
            InsereClausulaIn(kChaveRecepcoes, double(id));
    }
    return ids;
}

// True when the product's material appears in a material reception item, or the product itself in
// a product reception item, of any reception stored under key 3. An unknown or unreadable code
// gives false.
bool produtoRecepcionado(const QString &codigoProduto)
{
    return !SqlQuery::scalar(QStringLiteral(
                                 "SELECT /*PRG #5107*/ 1\n"
                                 "  FROM MERVO_VEN.PRODUTO P\n"
                                 " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                                 "   AND (EXISTS (SELECT 1 FROM MERVO_VEN.ITEM_RECEPCAO_MATERIAL IRM\n"
                                 "                 WHERE IRM.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                 "                   AND IRM.ID_RECEPCAO_PRODUTO IN (SELECT C.NUMERO FROM MERVO.CLAUSULA_IN C\n"
                                 "                                                   WHERE C.CHAVE = 3))\n"
                                 "        OR EXISTS (SELECT 1 FROM MERVO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
                                 "                    WHERE IRP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                                 "                      AND IRP.ID_RECEPCAO_PRODUTO IN (SELECT C.NUMERO FROM MERVO.CLAUSULA_IN C\n"
                                 "                                                      WHERE C.CHAVE = 3)))\n"
                                 " LIMIT 1"),
                             {{N("CODIGO_PRODUTO"), codigo(codigoProduto)}})
                .isNull();
}

// An unknown product, an unknown family or a null idFamilia all answer false, since the statement
// then returns no row.
bool produtoDaFamilia(const QString &codigoProduto, const QVariant &idFamilia)
{
    return !SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ P.SEQUENCIAL_PRODUTO\n"
                                            "  FROM MERVO_VEN.PRODUTO P\n"
                                            " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                                            "   AND P.CODIGO_MATERIAL IN (SELECT FMP.CODIGO_MATERIAL\n"
                                            "                               FROM MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP\n"
                                            "                              WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint))"),
                             {{N("CODIGO_PRODUTO"), codigo(codigoProduto)}, {N("ID_FAMILIA"), idFamilia}})
                .isNull();
}

// True only when an order of this planning table is marked SOBRA = 1 for the product; orders of
// other tables never count.
bool materiaPrimaSobra(const QVariant &idTabelaPcp, const QString &codigoProduto)
{
    return !SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ 1\n"
                                            "  FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n"
                                            "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
                                            " WHERE ORDP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
                                            "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                                            "   AND ORDP.SOBRA = 1\n"
                                            " LIMIT 1"),
                             {{N("ID_TABELA_PCP"), idTabelaPcp}, {N("CODIGO_PRODUTO"), codigo(codigoProduto)}})
                .isNull();
}

QString situacaoTabelaPcp(const QVariant &idTabelaPcp)
{
    // An unknown table id yields no row, read here as an empty string.
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ T.SITUACAO FROM MERVO_PCP.TABELA_PCP T\n"
                                           " WHERE T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"),
                            {{N("ID_TABELA_PCP"), idTabelaPcp}})
        .toString();
}

double pesoBrutoProduto(const QString &codigoProduto)
{
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ coalesce(P.PESO_BRUTO, 0) FROM MERVO_VEN.PRODUTO P\n"
                                           " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)"),
                            {{N("CODIGO_PRODUTO"), codigo(codigoProduto)}})
        .toDouble();
}

// An unknown code ends as 0, so 0 is the "no product" answer that callers have to test for.
qint64 sequencialProduto(const QString &codigoProduto)
{
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ P.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO P\n"
                                           " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)"),
                            {{N("CODIGO_PRODUTO"), codigo(codigoProduto)}})
        .toLongLong();
}

// Example: weighings numbered 1, 2 and 5 give 6, and an order with none gives 0 + 1 = 1. Gaps in
// the numbering are never reused.
double proximoNumeroPesagem(const QVariant &idOrdemProducao)
{
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ coalesce(max(PD.NUMERO), 0) + 1\n"
                                           "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                           " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
                            {{N("ID_ORDEM_PRODUCAO"), idOrdemProducao}})
        .toDouble();
}

void travaOrdemProducao(const QVariant &idOrdemProducao)
{
    // The selected value is discarded; the statement matters only for the lock it leaves. An
    // unknown order id locks nothing and does not fail.
    SqlQuery(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n"
                            " WHERE ORDP.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                            "   FOR UPDATE"))
        .bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
}

bool loteConsumidoNaDesossa(qint64 idLoteEntrada)
{
    // The lot row is locked before LoteJaPesadoNaDesossa is asked, so the answer is read under the
    // lock rather than before it.
    SqlQuery(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM MERVO_PCP.LOTE_ENTRADA LE\n"
                            " WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
                            "   FOR UPDATE"))
        .bind(N("ID_LOTE_ENTRADA"), idLoteEntrada)
        .exec();
    return LoteJaPesadoNaDesossa(idLoteEntrada);
}

QList<qint64> pesagensGravadas(const QList<qint64> &idsPesagem)
{
    // Builds an array literal from the ids: {4, 9} becomes "{4,9}", and an empty list becomes
    // "{}", which matches no row. The booked ids come back in ascending order, whatever order they
    // were given in.
    QStringList ids;
    for (const qint64 id : idsPesagem)
        ids.append(QString::number(id));
    SqlQuery query(QStringLiteral("SELECT /*PRG #5107*/ PD.ID_PESAGEM_DESOSSA\n"
                                  "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                  " WHERE PD.ID_PESAGEM_DESOSSA = ANY (CAST(:IDS AS bigint[]))\n"
                                  " ORDER BY PD.ID_PESAGEM_DESOSSA"));
    query.bind(N("IDS"), QStringLiteral("{%1}").arg(ids.join(u','))).exec();
    QList<qint64> gravadas;
    while (query.next())
        gravadas.append(query.value(0).toLongLong());
    return gravadas;
}

QList<RegistroQuarteio> registroQuarteio(const QVariant &idRegistroAbate, int tipoPeca, const QVariant &banda,
                                         const QString &numeroCaixa)
{
    // Unites two searches and drops duplicate pairs. The first finds the live lots sharing a box
    // number with the lot of a non-reversed quartering of this slaughter record, piece kind and
    // side. The second finds the live lots of the given box whose quartering has no piece kind.
    // Live means EXPEDIDO and CANCELADO are 0 or null. The first branch compares BANDA with =, so
    // a null banda finds nothing there.
    SqlQuery query(QStringLiteral(
        "SELECT /*PRG #5107*/ LE.NUMERO_CAIXA AS CODBARRA, LE.ID_LOTE_ENTRADA\n"
        "  FROM MERVO_PCP.QUARTEIO Q\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA QL ON QL.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA LE ON LE.NUMERO_CAIXA = QL.NUMERO_CAIXA\n"
        " WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
        "   AND Q.TIPO_PECA = CAST(:TIPO_PECA AS integer)\n"
        "   AND Q.BANDA = CAST(:BANDA AS integer)\n"
        "   AND Q.DATA_ESTORNO IS NULL\n"
        "   AND coalesce(LE.EXPEDIDO, 0) = 0 AND coalesce(LE.CANCELADO, 0) = 0\n"
        "UNION\n"
        "SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "  JOIN MERVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
        " WHERE LE.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)\n"
        "   AND Q.TIPO_PECA IS NULL\n"
        "   AND coalesce(LE.EXPEDIDO, 0) = 0 AND coalesce(LE.CANCELADO, 0) = 0"));
    query.bind(N("ID_REGISTRO_ABATE"), idRegistroAbate)
        .bind(N("TIPO_PECA"), tipoPeca)
        .bind(N("BANDA"), banda)
        .bind(N("NUMERO_CAIXA"), numeroCaixa)
        .exec();
    QList<RegistroQuarteio> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toLongLong()});
    return rows;
}

std::optional<QSqlRecord> verificaQuarteioAutomatico(const QString &codigoProduto)
{
    // The record carries QUARTEIO_AUTOMATICO, SEQUENCIAL_PRODUTO and CODIGO_PRODUTO. There is no
    // row when the code is unknown or unreadable, or when no configuration row has
    // GERAR_ESTOQUE_ABATE = 'X'.
    SqlQuery query(QStringLiteral(
        "SELECT /*PRG #5107*/ PKG_REGRA_QUARTEIO_AUTOMATICO.PRODUTO_QUARTEIO_AUTOMATICO(P.SEQUENCIAL_PRODUTO)\n"
        "           AS QUARTEIO_AUTOMATICO,\n"
        "       P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO\n"
        "  FROM MERVO_VEN.PRODUTO P\n"
        " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
        "   AND EXISTS (SELECT 1 FROM MERVO.CONFIG_MERVO C WHERE C.GERAR_ESTOQUE_ABATE = 'X')"));
    query.bind(N("CODIGO_PRODUTO"), codigo(codigoProduto)).exec();
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QSqlRecord taraProduto(qint64 sequencialProduto)
{
    SqlQuery query(QStringLiteral(
        "SELECT /*PRG #5107*/ P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,\n"
        "       coalesce(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL,\n"
        "       coalesce(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA,\n"
        "       MERVO_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, CAST(:P_QTD_PC AS numeric),\n"
        "                                    CAST(:P_QTD_CX AS numeric)) AS TARA_TOTAL,\n"
        "       coalesce((SELECT E.PESO FROM MERVO_VEN.EMBALAGEM E WHERE E.ID_EMBALAGEM = P.ID_EMBALAGEM), 0)\n"
        "           AS PESO_EMBALAGEM\n"
        "  FROM MERVO_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)"));
    // Quantities of one piece and one box are bound for PESO_BRUTO_PRODUTO, so TARA_TOTAL is the
    // tare of that single unit. Missing packaging values read as 0.
    query.bind(N("SEQUENCIAL_PRODUTO"), sequencialProduto).bind(N("P_QTD_PC"), 1).bind(N("P_QTD_CX"), 1).exec();
    // An unknown product gives an empty QSqlRecord, so callers must check it before reading
    // fields.
    return query.next() ? query.record() : QSqlRecord();
}

bool produtoDaReferencia(const QString &codigoProduto, int tipoPeca)
{
    // The piece kind is the traceability reference searched for, except kind 9: tipoPeca 3
    // searches reference 3, while tipoPeca 9 searches reference 2.
    return !SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ 1\n"
                                            "  FROM MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP\n"
                                            "  JOIN MERVO_PCP.FAMILIA F ON F.ID_FAMILIA = FMP.ID_FAMILIA\n"
                                            "  JOIN MERVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = FMP.CODIGO_MATERIAL\n"
                                            " WHERE F.REFERENCIA_RASTREABILIDADE = CAST(:REFERENCIA AS integer)\n"
                                            "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                                            " LIMIT 1"),
                             {{N("REFERENCIA"), tipoPeca == 9 ? 2 : tipoPeca}, {N("CODIGO_PRODUTO"), codigo(codigoProduto)}})
                .isNull();
}

bool familiaDoProduto(const QString &codigoProduto, const QVariant &idFamilia)
{
    // Gives the same answer as produtoDaFamilia, called with unchanged arguments.
    return produtoDaFamilia(codigoProduto, idFamilia);
}

bool etiquetaExpedida(const QVariant &idRegistroAbate, const QVariant &banda, int tipoPeca, int empresa,
                      qint64 idLoteEntrada)
{
    // BANDA uses IS NOT DISTINCT FROM, so a null banda matches quarterings with no side. An
    // idLoteEntrada of 0 accepts any lot, and any other value requires that exact lot. Reversed
    // quarterings are excluded by both the date and the user of reversal being null.
    return !SqlQuery::scalar(QStringLiteral(
                                 "SELECT /*PRG #5107*/ 1\n"
                                 "  FROM MERVO_PCP.QUARTEIO Q\n"
                                 "  JOIN MERVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
                                 "  JOIN MERVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO\n"
                                 " WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
                                 "   AND Q.BANDA IS NOT DISTINCT FROM CAST(:BANDA AS integer)\n"
                                 "   AND Q.TIPO_PECA = CAST(:TIPO_PECA AS integer)\n"
                                 "   AND Q.DATA_ESTORNO IS NULL AND Q.USUARIO_ESTORNO IS NULL\n"
                                 "   AND LE.EXPEDIDO = 1 AND coalesce(LE.CANCELADO, 0) = 0\n"
                                 "   AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                                 "   AND (CAST(:ID_LOTE_ENTRADA AS bigint) = 0\n"
                                 "        OR LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint))\n"
                                 " LIMIT 1"),
                             {{N("ID_REGISTRO_ABATE"), idRegistroAbate},
                              {N("BANDA"), banda},
                              {N("TIPO_PECA"), tipoPeca},
                              {N("CODIGO_EMPRESA"), empresa},
                              {N("ID_LOTE_ENTRADA"), idLoteEntrada}})
                .isNull();
}

void marcaOrdemEmProducao(const QVariant &idOrdemProducao)
{
    // Sets situation 'P' whatever the current one is. An unknown id updates no row and raises
    // nothing.
    SqlQuery(QStringLiteral("UPDATE /*PRG #5107*/ MERVO_PCP.ORDEM_PRODUCAO SET SITUACAO = 'P'\n"
                            " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"))
        .bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
}

bool destinoInternoExigeDataAbate()
{
    // Reads the domestic destination of type 'D' with the lowest id.
    const QVariant exige = SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ D.DATA_ABATE FROM MERVO_PEC.DESTINO_ABATE D\n"
                                                           " WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'\n"
                                                           " ORDER BY D.ID_DESTINO_ABATE LIMIT 1"));
    // No such row, or a null DATA_ABATE, answers true, and so does 1. Any other value, such as 0,
    // answers false.
    return exige.isNull() || exige.toInt() == 1;
}

QVariant diasValidade(qint64 sequencialProduto)
{
    return BuscaCampo(QStringLiteral("MERVO_VEN.PRODUTO"), QStringLiteral("DIAS_VALIDADE"),
                      QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
}

} // namespace mervo
