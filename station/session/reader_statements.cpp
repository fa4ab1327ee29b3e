/*
 * Free functions for a station reading session: each runs one or two parameterised SQL statements
 * through SqlQuery and turns the rows into optionals, small structs or lists that callers use to
 * decide what a scanned box, rack, pallet or carcass piece is. Every input reaches SQL through a
 * named bind and an explicit CAST, so the driver never has to guess the type. No state is shared
 * between calls except the terminal-release fragment, which ordemDoPallet and ordemPorLoteAbate
 * append after their own filters. sqlEtiquetasAgrupadas returns text for the caller to run; the
 * last two functions hand writes to database packages.
 */
#include "station/session/reader_statements.h"

#include "db/sql_query.h"

namespace mervo {

namespace {
// Turns a Latin-1 placeholder name into the QString that bind expects; names must match the
// placeholder in the statement exactly, case included (for example "TERMINAL" vs ":TERMINAL").
const QString N(const char *name) { return QString::fromLatin1(name); }


// The order line is released for this terminal, or the company does not tie lines to terminals.
const char *const kLiberadaTerminal =
    "   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0\n"
    "        OR EXISTS (SELECT 1 FROM MERVO_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
    "                     JOIN MERVO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
    "                    WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO\n"
    "                      AND upper(PB.ESTACAO) = upper(CAST(:TERMINAL AS varchar))))\n";
} // namespace

// Returns nullopt when no rack has that id. Otherwise the disassembly date is kept as a raw
// QVariant, so a null date (never disassembled) stays distinguishable from a real one.
std::optional<Gancheira> verificaGancheira(const QString &idGancheira)
{
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ G.DATA_DESMONTAGEM, G.USUARIO_DESMONTAGEM\n"
                              "  FROM MERVO_PCP.GANCHEIRA G\n"
                              " WHERE G.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS varchar)"));
    q.bind(N("ID_GANCHEIRA"), idGancheira).exec();
    if (!q.next())
        return std::nullopt;
    return Gancheira{q.value(0), q.value(1).toString()};
}

// Lists the box numbers of the lots hung on the rack, oldest lot first by id; an unknown rack
// gives an empty list, not an error.
QStringList etiquetasDaGancheira(const QString &idGancheira)
{
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ LE.NUMERO_CAIXA\n"
                              "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
                              " WHERE LE.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS varchar)\n"
                              " ORDER BY LE.ID_LOTE_ENTRADA"));
    q.bind(N("ID_GANCHEIRA"), idGancheira).exec();
    QStringList caixas;
    while (q.next())
        caixas.append(q.value(0).toString());
    return caixas;
}

// The CTE's first branch takes boxes with no live quartering; its second branch adds carcass,
// weighing and band data from the newest live quartering (highest ID_QUARTEIO) whose lot has the
// same box number. Both branches drop cancelled or shipped lots and lots already weighed in
// deboning, so a box appears in exactly one branch. Window sums and max are taken over all rows:
// boxes weighing 12.5 and 7.5 both report PESO_TOTAL 20.0, and one blocked box makes BLOQUEADO 1
// on every row.
QList<CaixaPallet> caixasDoPallet(qint64 idPallet, const QVariant &idFamilia)
{
    // Two groups: boxes without a quartering, and boxes whose number a quartered lot carries.
    SqlQuery q(QStringLiteral(
        "WITH CAIXAS AS (\n"
        "  SELECT /*PRG #5107*/ LE.NUMERO_CAIXA, LE.ID_PALLET, LE.ID_LOTE_ENTRADA, coalesce(LE.BLOQUEADO, 0) AS BLOQUEADO,\n"
        "         P.CODIGO_PRODUTO, P.CODIGO_MATERIAL, LE.PESO,\n"
        "         CAST(NULL AS bigint) AS ID_REGISTRO_ABATE, CAST(NULL AS bigint) AS ID_CARCACA_PESAGEM,\n"
        "         CAST(NULL AS smallint) AS BANDA\n"
        "    FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "    JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "   WHERE LE.ID_PALLET = CAST(:ID_PALLET AS bigint)\n"
        "     AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "     AND NOT EXISTS (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        "     AND NOT EXISTS (SELECT 1 FROM MERVO_PCP.QUARTEIO Q JOIN MERVO_PCP.LOTE_ENTRADA LQ\n"
        "                        ON LQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
        "                     WHERE LQ.NUMERO_CAIXA = LE.NUMERO_CAIXA AND Q.DATA_ESTORNO IS NULL)\n"
        "  UNION ALL\n"
        "  SELECT LE.NUMERO_CAIXA, LE.ID_PALLET, LE.ID_LOTE_ENTRADA, coalesce(LE.BLOQUEADO, 0),\n"
        "         P.CODIGO_PRODUTO, P.CODIGO_MATERIAL, LE.PESO, Q.ID_REGISTRO_ABATE, Q.ID_CARCACA_PESAGEM, Q.BANDA\n"
        "    FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "    JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "    JOIN LATERAL (SELECT Q.ID_REGISTRO_ABATE, Q.ID_CARCACA_PESAGEM, Q.BANDA\n"
        "                    FROM MERVO_PCP.QUARTEIO Q JOIN MERVO_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
        "                   WHERE LQ.NUMERO_CAIXA = LE.NUMERO_CAIXA AND Q.DATA_ESTORNO IS NULL\n"
        "                   ORDER BY Q.ID_QUARTEIO DESC LIMIT 1) Q ON TRUE\n"
        "   WHERE LE.ID_PALLET = CAST(:ID_PALLET AS bigint)\n"
        "     AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "     AND NOT EXISTS (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA))\n"
        "SELECT C.NUMERO_CAIXA, C.ID_PALLET, C.ID_LOTE_ENTRADA, max(C.BLOQUEADO) OVER () AS BLOQUEADO, C.CODIGO_PRODUTO,\n"
        "       CASE WHEN coalesce((SELECT CM.UTILIZA_RENDIMENTO FROM MERVO.CONFIG_MERVO CM LIMIT 1), 0) = 0 THEN 1\n"
        "            WHEN EXISTS (SELECT 1 FROM MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP\n"
        "                          WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"
        "                            AND FMP.CODIGO_MATERIAL = C.CODIGO_MATERIAL) THEN 1 END AS EXISTE_PRODUTO_RENDIMENTO,\n"
        "       sum(C.PESO) OVER () AS PESO_TOTAL, C.PESO, C.ID_REGISTRO_ABATE, C.ID_CARCACA_PESAGEM, C.BANDA\n"
        "  FROM CAIXAS C\n"
        " ORDER BY C.CODIGO_PRODUTO, C.ID_LOTE_ENTRADA"));
    // idFamilia is bound as a QVariant, so a null family makes the family test false; the yield
    // flag is then 1 only when the company config does not use yield.
    q.bind(N("ID_PALLET"), idPallet).bind(N("ID_FAMILIA"), idFamilia).exec();
    QList<CaixaPallet> caixas;
    while (q.next()) {
        CaixaPallet c;
        c.NUMERO_CAIXA = q.value(0).toString();
        c.ID_PALLET = q.value(1).toLongLong();
        c.ID_LOTE_ENTRADA = q.value(2).toLongLong();
        c.BLOQUEADO = q.value(3).toInt();
        c.CODIGO_PRODUTO = q.value(4).toString();
        // Left as a QVariant because the CASE yields NULL, not 0, when yield is in use and the
        // material is outside the family; callers can test isNull.
        c.EXISTE_PRODUTO_RENDIMENTO = q.value(5);
        c.PESO_TOTAL = q.value(6).toDouble();
        c.PESO = q.value(7).toDouble();
        // These three are NULL for boxes from the unquartered branch and are kept as QVariants so
        // that absence survives.
        c.ID_REGISTRO_ABATE = q.value(8);
        c.ID_CARCACA_PESAGEM = q.value(9);
        c.BANDA = q.value(10);
        caixas.append(c);
    }
    return caixas;
}

// Counts the pallet's open boxes whose product line has origin 'T', using the same exclusions as
// caixasDoPallet (cancelled, shipped, already weighed in deboning). An unknown pallet counts 0.
qint64 caixasTendalDoPallet(qint64 idPallet)
{
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ count(*) AS QTDE\n"
                                           "  FROM MERVO_PCP.PALLET PA\n"
                                           "  JOIN MERVO_PCP.LOTE_ENTRADA LE ON LE.ID_PALLET = PA.ID_PALLET\n"
                                           "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
                                           "  JOIN MERVO_VEN.LINHA L ON L.ID_LINHA = P.ID_LINHA\n"
                                           " WHERE PA.ID_PALLET = CAST(:id_pallet AS bigint)\n"
                                           "   AND L.ORIGEM = 'T'\n"
                                           "   AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
                                           "   AND NOT EXISTS (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                           "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)"),
                            {{N("id_pallet"), idPallet}})
        .toLongLong();
}

// tipo selects the key: 'OP' compares idChave with the lot's ID_TABELA_PCP, 'RP' with the
// reception id; any other value matches no row. An idRastreioOrigem of 0 turns the origin filter
// off.
QList<CaixaAgrupada> caixasAgrupadasPorLote(const QString &tipo, qint64 idChave, qint64 codigoProduto,
                                             qint64 idRastreioOrigem)
{
    // For 'RP' the ID_PALLET column holds the reception id, so PESO_TOTAL_PALLET is then a sum per
    // reception. Example: weights 10 and 15 on pallet 1 and 5 on pallet 2 give 25, 25 and 5 per
    // pallet, and 30 as PESO_TOTAL on each row.
    SqlQuery q(QStringLiteral(
        "WITH CAIXAS AS (\n"
        "  SELECT /*PRG #5107*/ CAST(:TIPO AS varchar) AS TIPO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO,\n"
        "         CASE WHEN CAST(:TIPO AS varchar) = 'RP' THEN IRP.ID_RECEPCAO_PRODUTO ELSE LE.ID_PALLET END AS ID_PALLET,\n"
        "         LE.ID_LOTE_ENTRADA, P.CODIGO_PRODUTO, LE.PESO\n"
        "    FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "    JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "    LEFT JOIN MERVO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
        "   WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
        "     AND ((CAST(:TIPO AS varchar) = 'OP' AND LE.ID_TABELA_PCP = CAST(:ID_CHAVE AS bigint))\n"
        "          OR (CAST(:TIPO AS varchar) = 'RP' AND IRP.ID_RECEPCAO_PRODUTO = CAST(:ID_CHAVE AS bigint)))\n"
        "     AND coalesce(LE.EXPEDIDO, 0) = 0 AND coalesce(LE.CANCELADO, 0) = 0\n"
        "     AND (CAST(:ID_RASTREIO_ORIGEM AS bigint) = 0 OR LE.ID_RASTREIO_ORIGEM = CAST(:ID_RASTREIO_ORIGEM AS bigint)))\n"
        "SELECT C.TIPO, C.NUMERO_CAIXA, C.DATA_PRODUCAO, C.ID_PALLET, C.ID_LOTE_ENTRADA, C.CODIGO_PRODUTO, C.PESO,\n"
        "       sum(C.PESO) OVER (PARTITION BY C.ID_PALLET) AS PESO_TOTAL_PALLET, sum(C.PESO) OVER () AS PESO_TOTAL\n"
        "  FROM CAIXAS C\n"
        " ORDER BY C.DATA_PRODUCAO, C.ID_PALLET, C.ID_LOTE_ENTRADA"));
    q.bind(N("TIPO"), tipo)
        .bind(N("ID_CHAVE"), idChave)
        .bind(N("CODIGO_PRODUTO"), codigoProduto)
        .bind(N("ID_RASTREIO_ORIGEM"), idRastreioOrigem)
        .exec();
    QList<CaixaAgrupada> caixas;
    while (q.next()) {
        CaixaAgrupada c;
        c.TIPO = q.value(0).toString();
        c.NUMERO_CAIXA = q.value(1).toString();
        // Rows come ordered by production date, then pallet, then lot, so boxes of one pallet and
        // day sit next to each other.
        c.DATA_PRODUCAO = q.value(2).toDate();
        c.ID_PALLET = q.value(3).toLongLong();
        c.ID_LOTE_ENTRADA = q.value(4).toLongLong();
        c.CODIGO_PRODUTO = q.value(5).toString();
        c.PESO = q.value(6).toDouble();
        c.PESO_TOTAL_PALLET = q.value(7).toDouble();
        c.PESO_TOTAL = q.value(8).toDouble();
        caixas.append(c);
    }
    return caixas;
}

// Looks up the lowest-id production order for the product and deboning date, narrowed by whichever
// parts of the label key are present and by the terminal release rule. Returns a null QVariant
// when nothing matches.
QVariant ordemDoPallet(const ChaveOrdemPallet &chave, qint64 sequencialProduto, const QDate &dataDesossa,
                       const QString &terminal, int controlaProducaoTerminal)
{
    // The statement is built for the key the label gives; every value is bound.
    QString sql = QStringLiteral("SELECT /*PRG #5107*/ ORDP.ID_ORDEM_PRODUCAO\n"
                                 "  FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n");
    // The REGISTRO_ABATE join does not refer to ORDP; it only keeps rows when that kill record
    // exists, so a wrong id yields no order at all.
    if (chave.idRegistroAbate)
        sql += QStringLiteral("  JOIN MERVO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)\n");
    sql += QStringLiteral(" WHERE ORDP.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS bigint)\n"
                          "   AND ORDP.DATA = CAST(:data_desossa AS date)\n");
    if (chave.idTabelaPcp)
        sql += QStringLiteral("   AND ORDP.ID_TABELA_PCP = CAST(:id_tabela_pcp AS bigint)\n");
    // The fragment begins with AND and refers to ORDP, so it must follow the WHERE clause and come
    // before ORDER BY.
    sql += QString::fromLatin1(kLiberadaTerminal);
    sql += QStringLiteral(" ORDER BY ORDP.ID_ORDEM_PRODUCAO LIMIT 1");
    SqlQuery q(sql);
    // Optional placeholders are bound only when their clause was appended, matching the text built
    // above.
    if (chave.idRegistroAbate)
        q.bind(N("id_registro_abate"), *chave.idRegistroAbate);
    if (chave.idTabelaPcp)
        q.bind(N("id_tabela_pcp"), *chave.idTabelaPcp);
    q.bind(N("sequencial_produto"), sequencialProduto)
        .bind(N("data_desossa"), dataDesossa)
        .bind(N("TERMINAL"), terminal)
        .bind(N("CONTROLA_PRODUCAO_TERMINAL"), controlaProducaoTerminal)
        .exec();
    return q.next() ? q.value(0) : QVariant();
}

// The first branch finds a live quartered lot for the carcass, band and piece type. The second
// finds a lot with that box number that was never quartered. LIMIT 1 applies to the whole UNION
// ALL, so at most one row is returned, and the struct is built from it.
std::optional<ProdutoQuarteio> buscaProdutoQuarteio(int codigoEmpresa, int banda, qint64 idRegistroAbate, int tipoPeca,
                                                     const QString &numeroCaixa)
{
    SqlQuery q(QStringLiteral(
        "SELECT /*PRG #5107*/ P.CODIGO_PRODUTO, LE.ID_LOTE_ENTRADA\n"
        "  FROM MERVO_PCP.QUARTEIO Q\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
        "  JOIN MERVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        " WHERE A.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)\n"
        "   AND Q.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)\n"
        "   AND Q.BANDA = CAST(:banda AS integer) AND Q.TIPO_PECA = CAST(:tipo_peca AS integer)\n"
        "   AND Q.DATA_ESTORNO IS NULL\n"
        "   AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "UNION ALL\n"
        "SELECT P.CODIGO_PRODUTO, LE.ID_LOTE_ENTRADA\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "  JOIN MERVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        " WHERE A.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)\n"
        "   AND LE.NUMERO_CAIXA = CAST(:numero_caixa AS varchar)\n"
        "   AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM MERVO_PCP.QUARTEIO Q2 WHERE Q2.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        " LIMIT 1"));
    // Every placeholder in both branches is bound, even though each branch uses only some of them.
    q.bind(N("codigo_empresa"), codigoEmpresa)
        .bind(N("id_registro_abate"), idRegistroAbate)
        .bind(N("banda"), banda)
        .bind(N("tipo_peca"), tipoPeca)
        .bind(N("numero_caixa"), numeroCaixa)
        .exec();
    if (!q.next())
        return std::nullopt;
    return ProdutoQuarteio{q.value(0).toString(), q.value(1).toLongLong()};
}

// Returns true only when the scalar is non-null, that is when the record exists and the chosen
// piece flag equals 1. campo is upper-cased first, so "a1" behaves like "A1". A name outside the
// six makes the CASE NULL, and the result is false.
bool pecaJaLida(qint64 idRegistroAbate, const QString &campo)
{
    // The flag is chosen by the bound name among the six the record has; no name is pasted.
    return !SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM MERVO_PEC.REGISTRO_ABATE RA\n"
                                            " WHERE RA.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)\n"
                                            "   AND CASE CAST(:campo AS varchar) WHEN 'A1' THEN RA.A1 WHEN 'A2' THEN RA.A2\n"
                                            "            WHEN 'A3' THEN RA.A3 WHEN 'B1' THEN RA.B1 WHEN 'B2' THEN RA.B2\n"
                                            "            WHEN 'B3' THEN RA.B3 END = 1"),
                             {{N("id_registro_abate"), idRegistroAbate}, {N("campo"), campo.toUpper()}})
                .isNull();
}

// Returns the distinct traceability references of the families whose materials make up the
// product's composition, leaving out the caller's own reference and NULLs.
QList<int> referenciasDaComposicao(const QString &codigoProduto, int referencia)
{
    bool ok = false;
    // A code with surrounding spaces such as " 1234 " still parses. A code that is empty or not
    // numeric returns an empty list without querying.
    const qint64 codigo = codigoProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    SqlQuery q(QStringLiteral(
        "SELECT /*PRG #5107*/ DISTINCT F.REFERENCIA_RASTREABILIDADE\n"
        "  FROM MERVO_VEN.PRODUTO PAI\n"
        "  JOIN MERVO_VEN.COMPOSICAO_RASTREABILIDADE CR ON CR.SEQUENCIAL_PRODUTO = PAI.SEQUENCIAL_PRODUTO\n"
        "  JOIN MERVO_VEN.PRODUTO COMP ON COMP.SEQUENCIAL_PRODUTO = CR.SEQUENCIAL_PRODUTO_COMPONENTE\n"
        "  JOIN MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP ON FMP.CODIGO_MATERIAL = COMP.CODIGO_MATERIAL\n"
        "  JOIN MERVO_PCP.FAMILIA F ON F.ID_FAMILIA = FMP.ID_FAMILIA\n"
        " WHERE PAI.CODIGO_PRODUTO = CAST(:codigo_produto AS integer)\n"
        "   AND F.REFERENCIA_RASTREABILIDADE IS NOT NULL\n"
        "   AND F.REFERENCIA_RASTREABILIDADE <> CAST(:referencia AS integer)"));
    q.bind(N("codigo_produto"), codigo).bind(N("referencia"), referencia).exec();
    QList<int> referencias;
    while (q.next())
        referencias.append(q.value(0).toInt());
    return referencias;
}

// The whole row is returned as a QSqlRecord so callers read columns by name. The coalesces make a
// missing carcass weighing read 0, a missing classification read 'AA' and a kill with no age
// bracket read ages 0 to 0. nullopt means no such record.
std::optional<QSqlRecord> registroAbatePeca(qint64 idRegistroAbate)
{
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ coalesce(RA.ID_CARCACA_PESAGEM, 0) AS ID_CARCACA_PESAGEM,\n"
                              "       RA.ID_ENDERECO_ALMOXARIFADO, RA.DATA_ABATE, RA.ID_ESPECIE, RA.ID_TIPIFICACAO,\n"
                              "       RA.ID_QUALIDADE, coalesce(RA.RESULTADO_CLASSIFICACAO, 'AA') AS RESULTADO_CLASSIFICACAO,\n"
                              "       coalesce(I.IDADE_MINIMA, 0) AS IDADE_MINIMA, coalesce(I.IDADE_MAXIMA, 0) AS IDADE_MAXIMA\n"
                              "  FROM MERVO_PEC.REGISTRO_ABATE RA\n"
                              "  LEFT JOIN MERVO_PEC.IDADE I ON I.ID_IDADE = RA.ID_IDADE\n"
                              " WHERE RA.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)"));
    q.bind(N("id_registro_abate"), idRegistroAbate).exec();
    if (!q.next())
        return std::nullopt;
    return q.record();
}

// True when a deboning weighing already carries this label for this order. A null order id casts
// to NULL, matches nothing and returns false.
bool etiquetaPesadaNaOrdem(const QString &codigo, const QVariant &idOrdemProducao)
{
    return !SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                            " WHERE PD.ETIQUETA_RASTREABILIDADE = CAST(:codigo AS varchar)\n"
                                            "   AND PD.ID_ORDEM_PRODUCAO = CAST(:id_ordem_producao AS bigint)\n"
                                            " LIMIT 1"),
                             {{N("codigo"), codigo}, {N("id_ordem_producao"), idOrdemProducao}})
                .isNull();
}

// Picks the newest open, active hour-history row of a 'T'-origin production table on the company's
// lines. No such row gives nullopt instead of id 0.
std::optional<qint64> tabelaTendalAtiva(int codigoEmpresa)
{
    const QVariant id = SqlQuery::scalar(
        QStringLiteral("SELECT /*PRG #5107*/ T.ID_TABELA_PCP\n"
                       "  FROM MERVO_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
                       "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
                       "  JOIN MERVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
                       " WHERE LP.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)\n"
                       "   AND T.ORIGEM = 'T' AND H.SITUACAO = 'A' AND H.DATA_FIM IS NULL\n"
                       " ORDER BY H.ID_HISTORICO_HORAS_TABELA_PCP DESC LIMIT 1"),
        {{N("codigo_empresa"), codigoEmpresa}});
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

// With no parameters row for the company, a default-constructed result is returned. The
// almoxarifado join is LEFT, so an unset or unknown warehouse still returns its code with an empty
// name and a flag of 0.
AlmoxarifadoDevolucao almoxarifadoDevolucao(int codigoEmpresa)
{
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ PV.ALMOXARIFADO_DEVOLUCAO, A.NOME AS DESCRICAO, A.DEVOLUCAO\n"
                              "  FROM MERVO_VEN.PARAMETROS PV\n"
                              "  LEFT JOIN MERVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = PV.ALMOXARIFADO_DEVOLUCAO\n"
                              " WHERE PV.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)"));
    q.bind(N("codigo_empresa"), codigoEmpresa).exec();
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
}

// Returns only orders whose table is in the 'Iniciada' state according to the database package
// function. On lines whose process type is 'T' only operation 'R' qualifies, and a NULL process
// type is coalesced to ' ', so it counts as not 'T'.
QList<OrdemMateriaPrima> ordensMateriaPrima(const QVariant &idLinhaProducao, const QDate &data,
                                            qint64 sequencialProduto)
{
    SqlQuery q(QStringLiteral(
        "SELECT /*PRG #5107*/ ORDP.ID_ORDEM_PRODUCAO,\n"
        "       concat('O.P: ', T.ID_TABELA_PCP, ' - ', T.DESCRICAO, ', Matéria-Prima: ', P.DESCRICAO) AS DESCRICAO\n"
        "  FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n"
        "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
        "  JOIN MERVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
        " WHERE T.ID_LINHA_PRODUCAO = CAST(:id_linha_producao AS bigint)\n"
        "   AND ORDP.DATA = CAST(:data AS date)\n"
        "   AND ORDP.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS bigint)\n"
        "   AND PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "   AND (coalesce(LP.TIPO_PROCESSO, ' ') <> 'T' OR T.OPERACAO = 'R')\n"
        " ORDER BY ORDP.ID_ORDEM_PRODUCAO"));
    q.bind(N("id_linha_producao"), idLinhaProducao).bind(N("data"), data).bind(N("sequencial_produto"), sequencialProduto).exec();
    QList<OrdemMateriaPrima> ordens;
    while (q.next())
        ordens.append({q.value(0), q.value(1).toString()});
    return ordens;
}

// Two steps: read the kill record and its slaughter lot, then find the lowest-id released order
// linked to that lot for the product and date. An unknown record returns r with every field null.
// A found record without an order fills everything except ID_ORDEM_PRODUCAO.
LoteAbateDoRegistro ordemPorLoteAbate(qint64 idRegistroAbate, qint64 sequencialProduto, const QDate &dataDesossa,
                                      const QString &terminal, int controlaProducaoTerminal)
{
    LoteAbateDoRegistro r;
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ RA.DATA_ABATE, LA.NUMERO_LOTE, LA.SEQUENCIA, RA.ID_LOTE_ABATE\n"
                              "  FROM MERVO_PEC.REGISTRO_ABATE RA\n"
                              "  LEFT JOIN MERVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
                              " WHERE RA.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)"));
    q.bind(N("id_registro_abate"), idRegistroAbate).exec();
    // q must stay positioned on its row until o is bound, because the lot id is read from it
    // below.
    if (!q.next())
        return r;
    r.DATA_ABATE = q.value(0);
    r.NUMERO_LOTE = q.value(1);
    r.SEQUENCIA = q.value(2);
    SqlQuery o(QStringLiteral("SELECT /*PRG #5107*/ ORDP.ID_ORDEM_PRODUCAO\n"
                              "  FROM MERVO_PCP.ORDEM_PRODUCAO ORDP\n"
                              "  JOIN MERVO_PCP.ORDEM_PRODUCAO_LOTE OPL ON OPL.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO\n"
                              " WHERE OPL.ID_LOTE_ABATE = CAST(:id_lote_abate AS bigint)\n"
                              "   AND ORDP.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS bigint)\n"
                              "   AND ORDP.DATA = CAST(:data_desossa AS date)\n")
               + QString::fromLatin1(kLiberadaTerminal) + QStringLiteral(" ORDER BY ORDP.ID_ORDEM_PRODUCAO LIMIT 1"));
    // The lot id comes from a LEFT JOIN, so it may be null; a null bind matches no OPL row and
    // leaves the order id null.
    o.bind(N("id_lote_abate"), q.value(3))
        .bind(N("sequencial_produto"), sequencialProduto)
        .bind(N("data_desossa"), dataDesossa)
        .bind(N("TERMINAL"), terminal)
        .bind(N("CONTROLA_PRODUCAO_TERMINAL"), controlaProducaoTerminal)
        .exec();
    if (o.next())
        r.ID_ORDEM_PRODUCAO = o.value(0);
    return r;
}

// Returns statement text only; the caller binds :CODIGO_PRODUTO and runs it. Open, unweighed lots
// not tied to an order item are grouped by order or reception and production date, and the whole
// union is sorted by those two columns.
QString sqlEtiquetasAgrupadas()
{
    return QStringLiteral(
        "SELECT /*PRG #5107*/ LE.ID_TABELA_PCP AS \"OP/RP\", LE.DATA_PRODUCAO AS \"Data Produção\",\n"
        "       to_char(sum(LE.PESO), 'FM999G999D000') AS \"Peso\",\n"
        "       concat('OP', lpad(LE.ID_TABELA_PCP::text, 9, '0'), lpad(P.CODIGO_PRODUTO::text, 8, '0')) AS \"Etiqueta\"\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer) AND P.FORMA_MOVIMENTACAO = 'L'\n"
        "   AND LE.ID_TABELA_PCP IS NOT NULL AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
        "   AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        " GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
        "UNION ALL\n"
        "SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, to_char(sum(LE.PESO), 'FM999G999D000'),\n"
        "       concat('RP', lpad(IRP.ID_RECEPCAO_PRODUTO::text, 9, '0'), lpad(P.CODIGO_PRODUTO::text, 8, '0'))\n"
        "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "  JOIN MERVO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
        " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer) AND P.FORMA_MOVIMENTACAO = 'L'\n"
        "   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
        "   AND coalesce(LE.CANCELADO, 0) = 0 AND coalesce(LE.EXPEDIDO, 0) = 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
        " GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
        " ORDER BY 1, 2");
}

// Hands the pallet's rows to the database function in one call. Its return value is discarded, so
// failures surface only as far as exec reports them.
void incluirRegistrosPallet(const RegistrosPallet &r)
{
    SqlQuery(QStringLiteral("SELECT /*PRG #5107*/ pkg_pesagem_desossa.incluir_registros_pallet(\n"
                            "    CAST(:p_id_pallet AS bigint), CAST(:p_id_tabela_pcp AS bigint),\n"
                            "    CAST(:p_id_tipificacao_gado AS bigint), CAST(:p_id_especie_gado AS bigint),\n"
                            "    CAST(:p_id_qualidade_carcaca AS bigint), CAST(:p_id_endereco AS bigint),\n"
                            "    CAST(:p_nome_terminal AS varchar), CAST(:p_tara AS numeric))"))
        .bind(N("p_id_pallet"), r.idPallet)
        .bind(N("p_id_tabela_pcp"), r.idTabelaPcp)
        .bind(N("p_id_tipificacao_gado"), r.idTipificacaoGado)
        .bind(N("p_id_especie_gado"), r.idEspecieGado)
        .bind(N("p_id_qualidade_carcaca"), r.idQualidadeCarcaca)
        .bind(N("p_id_endereco"), r.idEndereco)
        .bind(N("p_nome_terminal"), r.nomeTerminal)
        .bind(N("p_tara"), r.tara)
        .exec();
}

// Calls the database routine with the pallet id and a constant second argument of 1. Nothing is
// read back.
void desmontarPallet(qint64 idPallet)
{
    SqlQuery(QStringLiteral("SELECT /*PRG #5107*/ pkg_pallet.desmontar_pallet(CAST(:id_pallet AS bigint), 1)"))
        .bind(N("id_pallet"), idPallet)
        .exec();
}

} // namespace mervo
