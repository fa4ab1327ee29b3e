/*
 * Looks up deboning weighing records and their lots for a station, and reverses one weighing
 * inside a single database transaction. The lookups return a TEtiqueta built by
 * etiquetaDoRegistro, a hook summary, a hook's box list or the latest weighing of an order.
 * estornarEtiquetas takes a confirmed TEtiqueta and asks planeja which optional steps apply. It
 * then runs its numbered steps in order: lock the record, re-credit a consumed composite lot,
 * trace and delete the record with every record of its lot and their stock rows, undo automatic
 * quartering, and return the lot to stock. The member Etiqueta is cleared on every exit, and the
 * product-selection and grid-refresh callbacks run only after the commit.
 */
#include "station/session/weighing_reversal.h"

#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/confirmation_statements.h"

#include <QSqlRecord>
#include <cmath>

namespace mervo::estacao {

// Resets every field to its default but keeps the reversal type and the production date, so the
// next label at the station starts empty with those two choices carried over.
void LimparEtiqueta(TEtiqueta &etiqueta)
{
    TEtiqueta vazia;
    vazia.tipoEstorno = etiqueta.tipoEstorno;
    vazia.dataProducao = etiqueta.dataProducao;
    etiqueta = vazia;
}

} // namespace mervo::estacao

namespace mervo {

using estacao::TEtiqueta;

namespace {

// Turns a Latin-1 literal into a QString; every bind name and column name below goes through it.
QString N(const char *name) { return QString::fromLatin1(name); }

// A whole number (an id) or null when 0: a record without a lot matches no other lot-less one.
QVariant idOuNulo(double valor)
{
    // Ids arrive as doubles, and rounding to the nearest whole number absorbs float noise:
    // 4711.9999999 becomes 4712, while anything under 0.5 in magnitude becomes 0 and so null.
    const qint64 id = qint64(std::llround(valor));
    return id == 0 ? QVariant() : QVariant(id);
}

// The columns of a deboning record and its lot that fill a reversal record.
const QString kColunasEtiqueta = QStringLiteral(
    "SELECT /*PRG #5107*/ L.NUMERO_CAIXA, PD.ETIQUETA_RASTREABILIDADE,\n"
    "       CASE WHEN IR.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END AS PRODUTO_COMPOSTO,\n"
    "       PD.ID_LOTE_ENTRADA, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO, L.PESO, L.ID_PARAMETRO_LOTE, L.QUANTIDADE,\n"
    "       L.ID_LINHA_PRODUCAO, coalesce(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) AS CODIGO_ALMOXARIFADO,\n"
    "       coalesce(L.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO)\n"
    "           AS SEQUENCIAL_PRODUTO,\n"
    "       coalesce(L.DESOSSA, 0) AS DESOSSA,\n"
    "       (SELECT min(Q.ID_QUARTEIO) FROM MERVO_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA)\n"
    "           AS ID_QUARTEIO,\n"
    "       PD.ID_PESAGEM_DESOSSA, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, PL.NUMERO_LOTE,\n"
    "       L.DATA_PRODUCAO, L.DATA_VALIDADE, coalesce(L.PESO, 0) + coalesce(L.TARA_TOTAL, 0) AS PESO_BRUTO,\n"
    "       coalesce(L.TARA_TOTAL, 0) AS TARA_TOTAL, L.ID_GANCHEIRA\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n");

// F10 and the hook's boxes: the record and its own lot, whatever the lot's state.
const QString kEtiquetaDaPesagem = kColunasEtiqueta
                                   + QStringLiteral(
                                       "  LEFT JOIN MERVO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                                       "  LEFT JOIN MERVO_VEN.PRODUTO P\n"
                                       "         ON P.SEQUENCIAL_PRODUTO = coalesce(L.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO)\n"
                                       "  LEFT JOIN MERVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                       "  LEFT JOIN MERVO_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
                                       "         ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
                                       "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
                                       " WHERE PD.ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)");

// The reversal window: the booking of a label on the order, its lot still in the plant.
const QString kEtiquetaDaOrdem = kColunasEtiqueta
                                 + QStringLiteral(
                                     "  JOIN MERVO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                                     "  LEFT JOIN MERVO_VEN.PRODUTO P\n"
                                     "         ON P.SEQUENCIAL_PRODUTO = coalesce(L.SEQUENCIAL_PRODUTO, PD.SEQUENCIAL_PRODUTO)\n"
                                     "  LEFT JOIN MERVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                     "  LEFT JOIN MERVO_VEN.ITEM_RECEPCAO_PRODUTO IR\n"
                                     "         ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
                                     "  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
                                     " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                                     "   AND coalesce(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
                                     "   AND ((CAST(:TIPO_ETIQUETA AS varchar) = 'R' AND PD.ETIQUETA_RASTREABILIDADE = CAST(:ETIQUETA AS varchar))\n"
                                     "     OR (CAST(:TIPO_ETIQUETA AS varchar) = 'C' AND L.NUMERO_CAIXA = CAST(:ETIQUETA AS varchar)))\n"
                                     " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC LIMIT 1");

} // namespace

// Finds the newest booking of a label on an order. A type of 'R' matches by traceability label,
// 'C' matches by box number, and any other type matches nothing. The inner lot join and its
// filters leave out records without a lot, shipped lots and lots tied to an order item. The label
// is trimmed before binding, and no row yields nullopt.
std::optional<TEtiqueta> Q_Etiqueta(const QString &tipoEtiqueta, const QString &etiqueta, const QVariant &idOrdemProducao)
{
    SqlQuery query(kEtiquetaDaOrdem);
    query.bind(N("TIPO_ETIQUETA"), tipoEtiqueta)
        .bind(N("ETIQUETA"), etiqueta.trimmed())
        .bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    if (!query.next())
        return std::nullopt;
    return etiquetaDoRegistro(query.record());
}

// Sums quantity, weight and tare over the hook's lots that are neither shipped nor tied to an
// order item. The lot join is inner, so a hook with no such lot returns no row and so nullopt.
// Null sums of weight and tare read as 0, and gross is net plus tare.
std::optional<EtiquetaGancheira> Q_EtiquetaGancheira(const QString &etiquetaGancheira)
{
    // The hook id shown in four groups: 2.3.3-3 digits from characters 1-2, 3-5, 6-8 and 10-11.
    SqlQuery query(QStringLiteral(
        "SELECT /*PRG #5107*/ G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_CRIACAO,\n"
        "       sum(L.QUANTIDADE) AS QUANTIDADE,\n"
        "       concat(lpad(substr(G.ID_GANCHEIRA, 1, 2), 2, '0'), '.', lpad(substr(G.ID_GANCHEIRA, 3, 3), 3, '0'), '.',\n"
        "              lpad(substr(G.ID_GANCHEIRA, 6, 3), 3, '0'), '-', lpad(substr(G.ID_GANCHEIRA, 10, 2), 3, '0'))\n"
        "           AS NUMERO_CAIXA,\n"
        "       coalesce(sum(L.PESO), 0) + coalesce(sum(L.TARA_TOTAL), 0) AS PESO_BRUTO,\n"
        "       coalesce(sum(L.TARA_TOTAL), 0) AS TARA_TOTAL, coalesce(sum(L.PESO), 0) AS PESO_LIQUIDO,\n"
        "       G.USUARIO_CRIACAO, G.ID_IDIOMA\n"
        "  FROM MERVO_PCP.GANCHEIRA G\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA L ON L.ID_GANCHEIRA = G.ID_GANCHEIRA\n"
        "   AND coalesce(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
        " WHERE G.ID_GANCHEIRA = :ETIQUETA_GANCHEIRA\n"
        " GROUP BY G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_CRIACAO, G.USUARIO_CRIACAO, G.ID_IDIOMA"));
    query.bind(N("ETIQUETA_GANCHEIRA"), etiquetaGancheira.trimmed()).exec();
    if (!query.next())
        return std::nullopt;
    EtiquetaGancheira g;
    g.idGancheira = query.value(N("ID_GANCHEIRA")).toString();
    g.codigoProduto = query.value(N("CODIGO_PRODUTO")).toString();
    g.descricao = query.value(N("DESCRICAO")).toString();
    g.dataCriacao = query.value(N("DATA_CRIACAO")).toDateTime();
    g.quantidade = query.value(N("QUANTIDADE")).toDouble();
    g.numeroCaixa = query.value(N("NUMERO_CAIXA")).toString();
    g.pesoBruto = query.value(N("PESO_BRUTO")).toDouble();
    g.taraTotal = query.value(N("TARA_TOTAL")).toDouble();
    g.pesoLiquido = query.value(N("PESO_LIQUIDO")).toDouble();
    g.usuarioCriacao = query.value(N("USUARIO_CRIACAO")).toString();
    return g;
}

// Returns the latest weighing of an order at one production place, latest by NUMERO with the id
// breaking ties. Both sides of the place test are coalesced to 0, so a null place matches records
// that have no place. The lot join is outer, so a record without a lot still comes back, with
// idLoteEntrada 0 and an empty box number.
std::optional<UltimoPeso> Q_UltimoPeso(const QVariant &idOrdemProducao, const QVariant &idLocalProducao)
{
    SqlQuery query(QStringLiteral(
        "SELECT /*PRG #5107*/ PD.ID_PESAGEM_DESOSSA, PD.ETIQUETA_RASTREABILIDADE, PD.ID_LOTE_ENTRADA, L.NUMERO_CAIXA\n"
        "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
        "  LEFT JOIN MERVO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
        " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
        "   AND coalesce(PD.ID_LOCAL_PRODUCAO, 0) = coalesce(CAST(:ID_LOCAL_PRODUCAO AS bigint), 0)\n"
        " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC\n"
        " LIMIT 1"));
    query.bind(N("ID_ORDEM_PRODUCAO"), idOrdemProducao).bind(N("ID_LOCAL_PRODUCAO"), idLocalProducao).exec();
    if (!query.next())
        return std::nullopt;
    UltimoPeso ultimo;
    ultimo.idPesagemDesossa = query.value(N("ID_PESAGEM_DESOSSA")).toLongLong();
    ultimo.etiquetaRastreabilidade = query.value(N("ETIQUETA_RASTREABILIDADE")).toString();
    ultimo.idLoteEntrada = query.value(N("ID_LOTE_ENTRADA")).toLongLong();
    ultimo.numeroCaixa = query.value(N("NUMERO_CAIXA")).toString();
    return ultimo;
}

// For a box number, gives the hook id of the newest lot, by lot id, that carries this box and sits
// on a hook. A blank box number returns an empty string without running a query.
QString Q_VerificaEtqGancheira(const QString &numeroCaixa)
{
    if (numeroCaixa.trimmed().isEmpty())
        return {};
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ L.ID_GANCHEIRA FROM MERVO_PCP.LOTE_ENTRADA L\n"
                                           " WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND L.ID_GANCHEIRA IS NOT NULL\n"
                                           " ORDER BY L.ID_LOTE_ENTRADA DESC LIMIT 1"),
                            {{N("NUMERO_CAIXA"), numeroCaixa.trimmed()}})
        .toString();
}

// Lists a hook's box numbers in lot-id order, taking every lot whatever its shipping state. A box
// seen twice is kept once, at its first place: lots giving A, B, A return A, B.
QStringList Q_EtiquetasGancheira(const QString &idGancheira)
{
    SqlQuery query(QStringLiteral("SELECT /*PRG #5107*/ L.NUMERO_CAIXA FROM MERVO_PCP.LOTE_ENTRADA L\n"
                                  " WHERE L.ID_GANCHEIRA = :ID_GANCHEIRA\n"
                                  " ORDER BY L.ID_LOTE_ENTRADA"));
    query.bind(N("ID_GANCHEIRA"), idGancheira.trimmed()).exec();
    QStringList caixas;
    while (query.next()) {
        const QString caixa = query.value(0).toString();
        if (!caixas.contains(caixa))
            caixas.append(caixa);
    }
    return caixas;
}

// Maps a row of either label query to a TEtiqueta by column name. Numeric columns are read as
// doubles, so a null id or weight becomes 0, which idOuNulo turns back into null when binding. The
// two flags come through as the 1 or 0 the query computes.
TEtiqueta etiquetaDoRegistro(const QSqlRecord &r)
{
    const auto numero = [&r](const char *campo) { return r.value(N(campo)).toDouble(); };
    const auto texto = [&r](const char *campo) { return r.value(N(campo)).toString(); };
    TEtiqueta e;
    e.CodigoBarras = texto("ETIQUETA_RASTREABILIDADE");
    e.flagProdutoComposto = r.value(N("PRODUTO_COMPOSTO")).toInt();
    e.idLoteEntrada = numero("ID_LOTE_ENTRADA");
    e.especieMovimento = texto("ESPECIE_MOVIMENTO");
    e.numeroCaixa = texto("NUMERO_CAIXA");
    e.tipoMovimento = texto("TIPO_MOVIMENTO");
    e.peso = numero("PESO");
    e.idParametroLote = numero("ID_PARAMETRO_LOTE");
    e.quantidade = numero("QUANTIDADE");
    e.idLinhaProducao = numero("ID_LINHA_PRODUCAO");
    // The query has already fallen back from the lot's warehouse code to the material's.
    e.codigoAlmoxarifado = numero("CODIGO_ALMOXARIFADO");
    e.sequencialProduto = numero("SEQUENCIAL_PRODUTO");
    e.flagDesossa = r.value(N("DESOSSA")).toInt();
    e.idQuarteio = numero("ID_QUARTEIO");
    e.idPesagemDesossa = numero("ID_PESAGEM_DESOSSA");
    e.codigoProduto = texto("CODIGO_PRODUTO");
    e.descricaoProduto = texto("DESCRICAO_PRODUTO");
    e.numeroLote = texto("NUMERO_LOTE");
    e.dataProducao = r.value(N("DATA_PRODUCAO")).toDate();
    e.pesoBruto = numero("PESO_BRUTO");
    e.taraTotal = numero("TARA_TOTAL");
    return e;
}

// Loads the label of one weighing record by its id. Unlike Q_Etiqueta, the lot is outer-joined and
// unfiltered, so a record whose lot is missing, shipped or on an order still loads, with its lot
// fields read as 0 or empty.
std::optional<TEtiqueta> etiquetaDaPesagem(qint64 idPesagemDesossa)
{
    SqlQuery query(kEtiquetaDaPesagem);
    query.bind(N("ID_PESAGEM_DESOSSA"), idPesagemDesossa).exec();
    if (!query.next())
        return std::nullopt;
    return etiquetaDoRegistro(query.record());
}

// Gives the id of the newest weighing on the order whose lot carries this trimmed box number,
// newest by NUMERO and then by id. The value goes through toLongLong, so a null result reads as 0.
qint64 pesagemDaCaixa(const QString &numeroCaixa, const QVariant &idOrdemProducao)
{
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ PD.ID_PESAGEM_DESOSSA\n"
                                           "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                           "  JOIN MERVO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
                                           " WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA\n"
                                           "   AND PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                                           " ORDER BY PD.NUMERO DESC, PD.ID_PESAGEM_DESOSSA DESC LIMIT 1"),
                            {{N("NUMERO_CAIXA"), numeroCaixa.trimmed()}, {N("ID_ORDEM_PRODUCAO"), idOrdemProducao}})
        .toLongLong();
}

// Takes the 13 characters after the first one of the trimmed barcode as the slaughter record. For
// example, "X00000000012345" gives "0000000001234", which is 1234. Text that is too short or not
// numeric fails the parse and yields a null QVariant.
QVariant registroAbateDaEtiqueta(const QString &codigoBarras)
{
    bool ok = false;
    const qint64 registro = codigoBarras.trimmed().mid(1, 13).toLongLong(&ok);
    return ok ? QVariant(registro) : QVariant();
}

// The one character at index 14 of the trimmed barcode is the band; in the example
// "X00000000012345" it is 5. A code of 14 characters or fewer gives an empty string, so the parse
// fails and null is returned.
QVariant bandaDaEtiqueta(const QString &codigoBarras)
{
    bool ok = false;
    const int banda = codigoBarras.trimmed().mid(14, 1).toInt(&ok);
    return ok ? QVariant(banda) : QVariant();
}

// --- the reversal ------------------------------------------------------------------------------

namespace {

// Step 0: the record still stands (locked until the end), so nothing is reversed twice.
const QString kTravaPesagem = QStringLiteral(
    "SELECT /*PRG #5107*/ PD.ID_PESAGEM_DESOSSA FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
    " WHERE PD.ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)\n"
    "   FOR UPDATE");

// Step 1: the composite lot, still consumed, is re-credited.
const QString kReabreComposto = QStringLiteral(
    "UPDATE /*PRG #5107*/ MERVO_PCP.LOTE_ENTRADA SET CANCELADO = 0\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint) AND coalesce(CANCELADO, 0) = 1");
// The stock credit booked when step 1 reopens a composite lot. The booking time is the current
// moment cut to whole seconds, and the company comes from the session. The fixed zeros, the 'E'
// and the null text are passed to the package as they stand.
const QString kContaCorrenteEntrada = QStringLiteral(
    "SELECT /*PRG #5107*/ pkg_lote_entrada.incluir_conta_corrente(\n"
    "           CAST(clock_timestamp() AS timestamp(0)), CAST(:ESPECIE_MOVIMENTO AS varchar),\n"
    "           CAST(:ID_LOTE_ENTRADA AS bigint), CAST(:PESO AS numeric), CAST(:SEQUENCIAL_PRODUTO AS bigint),\n"
    "           CAST(:TIPO_MOVIMENTO AS varchar), CAST(:NUMERO_CAIXA AS varchar), 0, 0, 0, pkg_mervo.get_empresa(),\n"
    "           CAST(:ID_PARAMETRO_LOTE AS bigint), CAST(:QUANTIDADE AS numeric), CAST(:ID_LINHA_PRODUCAO AS bigint),\n"
    "           CAST(:CODIGO_ALMOXARIFADO AS integer), 0, 0, 'E', CAST(NULL AS varchar))");

// Step 2 (Q_pesagemDesossaLotes): the records to clear - the record and every record of its lot
// (a record without a lot: itself alone), locked.
const QString kPesagemDesossaLotes = QStringLiteral(
    "SELECT /*PRG #5107*/ PD.ID_PESAGEM_DESOSSA FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
    " WHERE PD.ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)\n"
    "    OR PD.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
    " ORDER BY PD.ID_PESAGEM_DESOSSA\n"
    "   FOR UPDATE");

// The trace: every record about to go, as it is, with who, where, when and from where.
const QString kHistorico = QStringLiteral(
    "INSERT /*PRG #5107*/ INTO MERVO_PEC.PESAGEM_DESOSSA_ESTORNO\n"
    "       (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, NUMERO, PESO, SEQUENCIAL_PRODUTO, ID_ESPECIE_GADO,\n"
    "        ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, ID_PARAMETRO_LOTE, USUARIO, DATA_MOVIMENTO, ID_LOCAL_PRODUCAO,\n"
    "        FORMA_ENTRADA, ID_LOTE_ENTRADA, ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE,\n"
    "        BANDA, TARA_GANCHEIRA, TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, TARA_BALANCIM,\n"
    "        ID_RECIPIENTE_INDUSTRIAL, PESO_RECIPIENTE, QTDE_VARA, TARA_TOTAL_VARA, NOME_TERMINAL,\n"
    "        SQ_CONTA_CORRENTE_ENTRADA, SQ_CONTA_CORRENTE_SAIDA, PESAGEM_GERADA_PROCESSO_AUTOM,\n"
    "        DATA_ESTORNO, USUARIO_ESTORNO, NOME_TERMINAL_ESTORNO, ORIGEM_ESTORNO)\n"
    "SELECT ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, NUMERO, PESO, SEQUENCIAL_PRODUTO, ID_ESPECIE_GADO,\n"
    "       ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, ID_PARAMETRO_LOTE, USUARIO, DATA_MOVIMENTO, ID_LOCAL_PRODUCAO,\n"
    "       FORMA_ENTRADA, ID_LOTE_ENTRADA, ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE,\n"
    "       BANDA, TARA_GANCHEIRA, TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO, TARA_BALANCIM,\n"
    "       ID_RECIPIENTE_INDUSTRIAL, PESO_RECIPIENTE, QTDE_VARA, TARA_TOTAL_VARA, NOME_TERMINAL,\n"
    "       SQ_CONTA_CORRENTE_ENTRADA, SQ_CONTA_CORRENTE_SAIDA, PESAGEM_GERADA_PROCESSO_AUTOM,\n"
    "       clock_timestamp(), trim(pkg_mervo.get_usuario()), CAST(:NOME_TERMINAL AS varchar), CAST(:ORIGEM AS varchar)\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_PESAGEM_DESOSSA = ANY (CAST(:IDS AS bigint[]))");

// Step 3: the stock links.
const QString kDesligaContaCorrente = QStringLiteral(
    "UPDATE /*PRG #5107*/ MERVO_PEC.PESAGEM_DESOSSA\n"
    "   SET SQ_CONTA_CORRENTE_ENTRADA = NULL, SQ_CONTA_CORRENTE_SAIDA = NULL\n"
    " WHERE ID_PESAGEM_DESOSSA = ANY (CAST(:IDS AS bigint[]))\n"
    "   AND (SQ_CONTA_CORRENTE_ENTRADA IS NOT NULL OR SQ_CONTA_CORRENTE_SAIDA IS NOT NULL)");
// Step 4: the stock-account rows, the outgoing ones first.
const QString kApagaContaCorrente = QStringLiteral(
    "DELETE /*PRG #5107*/ FROM MERVO_VEN.CONTA_CORRENTE_PRODUTO\n"
    " WHERE ID_PESAGEM_DESOSSA = ANY (CAST(:IDS AS bigint[])) AND OPERACAO = :OPERACAO");
// Step 5: the records.
const QString kApagaPesagens = QStringLiteral(
    "DELETE /*PRG #5107*/ FROM MERVO_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = ANY (CAST(:IDS AS bigint[]))");

// Step 6: the automatic quartering.
const QString kMarcaQuarteio = QStringLiteral(
    "UPDATE /*PRG #5107*/ MERVO_PCP.QUARTEIO\n"
    "   SET DATA_ESTORNO = CAST(clock_timestamp() AS timestamp(0)), USUARIO_ESTORNO = trim(pkg_mervo.get_usuario())\n"
    " WHERE ID_QUARTEIO = CAST(:ID_QUARTEIO AS bigint)\n"
    "   AND coalesce(ORIGEM, ' ') NOT IN ('H', 'A', 'P')");
// Undoes the automatic quartering through the package, keyed by the slaughter record and band read
// from the barcode. Both are bound as null when the barcode does not parse.
const QString kEstornaQuarteio = QStringLiteral(
    "SELECT /*PRG #5107*/ pkg_quarteio.estornar_quarteio_automatico(CAST(:ID_REGISTRO_ABATE AS bigint),\n"
    "                                                              CAST(:BANDA AS numeric))");

// Step 7: the lot back in stock.
const QString kDevolveLote = QStringLiteral(
    "UPDATE /*PRG #5107*/ MERVO_PCP.LOTE_ENTRADA\n"
    "   SET CANCELADO = 0, DATA_CANCELAMENTO = NULL, USUARIO_CANCELAMENTO = NULL\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)");

// Maps the entry point of a reversal to the one-letter ORIGEM_ESTORNO value written to the trace.
QString origemTexto(OrigemEstorno origem)
{
    switch (origem) {
    case OrigemEstorno::UltimaPesagem: return N("U");
    case OrigemEstorno::Janela: return N("E");
    case OrigemEstorno::Gancheira: return N("G");
    }
    // Reached only for a value outside the three cases, which is then logged with the reversal
    // window's letter.
    return N("E");
}

// Builds a PostgreSQL array literal for the ANY(CAST(:IDS AS bigint[])) filters: ids 12 and 15
// give "{12,15}", and an empty list gives "{}", which matches no row.
QString listaIds(const QList<qint64> &ids)
{
    QStringList textos;
    for (const qint64 id : ids)
        textos.append(QString::number(id));
    return QLatin1Char('{') + textos.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

// Decides the optional steps from the label alone, before the transaction opens. A barcode
// starting with 'R' counts as traceability. The composite lot is re-credited only for a
// non-traceability composite label that has a lot. Quartering is undone only when the
// stock-control version is 1, the product is flagged and the label is traceability, composite or
// deboning. For example, a traceability label of a flagged product under version 1 gives
// estornaQuarteio true and recreditaComposto false.
EstornoPesagem::Plano EstornoPesagem::planeja(const TEtiqueta &e) const
{
    Plano plano;
    const bool rastreabilidade = e.CodigoBarras.trimmed().startsWith(QLatin1Char('R'));
    plano.recreditaComposto = !rastreabilidade && e.flagProdutoComposto == 1 && idOuNulo(e.idLoteEntrada).isValid();
    // A blank product code skips the lookup and leaves produtoQuarteioAutomatico as Plano
    // initialises it. A missing product record, or a flag other than 1, leaves the product
    // unflagged.
    if (!e.codigoProduto.trimmed().isEmpty()) {
        const std::optional<QSqlRecord> produto = verificaQuarteioAutomatico(e.codigoProduto.trimmed());
        plano.produtoQuarteioAutomatico = produto && produto->value(N("QUARTEIO_AUTOMATICO")).toInt() == 1;
    }
    plano.estornaQuarteio = versaoControleEstoque == 1 && plano.produtoQuarteioAutomatico
                            && (rastreabilidade || e.flagProdutoComposto == 1 || e.flagDesossa == 1);
    return plano;
}

// Reverses one weighing and returns how it ended. The steps run between the opening of transacao
// and its commit, in the order shown. The trace must be written before the records are deleted,
// and the stock rows that refer to the records are removed before the records themselves.
EstornoPesagem::Resultado EstornoPesagem::estornarEtiquetas(TEtiqueta e, OrigemEstorno origem)
{
    // The station's record is used once, whatever happens below.
    struct Esvazia {
        // Refers to the member Etiqueta, not to e. Since e is a copy taken by value, clearing
        // Etiqueta on exit leaves the values used below intact.
        TEtiqueta &etiqueta;
        // Runs on every return, the unconfirmed and already-reversed ones included, and during
        // stack unwinding if an exception leaves the function.
        ~Esvazia() { estacao::LimparEtiqueta(etiqueta); }
    } esvazia{Etiqueta};

    // Unconfirmed labels return before any query or transaction opens, yet the station's label is
    // still cleared.
    if (!e.ConfimadoEstorno)
        return Resultado::NaoConfirmado;

    // A zero id binds as null. A null record makes the lock find no row, so the reversal ends as
    // already reversed. A null lot makes step 2 select the record alone and skips step 7.
    const QVariant idPesagem = idOuNulo(e.idPesagemDesossa);
    const QVariant idLote = idOuNulo(e.idLoteEntrada);
    const Plano plano = planeja(e);

    Transaction transacao;
    // 0. A record reversed already (here or at another station) is not reversed again, and a box
    // weighed again since is not touched through the old record.
    {
        // FOR UPDATE holds the row until commit or rollback, so a second station reversing the
        // same record waits and then finds it deleted.
        SqlQuery trava(kTravaPesagem);
        trava.bind(N("ID_PESAGEM_DESOSSA"), idPesagem).exec();
        if (!trava.next()) {
            // Nothing has been changed yet, so this only ends the transaction.
            transacao.rollback();
            return Resultado::JaEstornado;
        }
    }
    // 1. The composite lot.
    if (plano.recreditaComposto) {
        SqlQuery reabre(kReabreComposto);
        reabre.bind(N("ID_LOTE_ENTRADA"), idLote).exec();
        // The UPDATE touches only a lot still marked cancelled, so a row count above zero means
        // this call reopened it. Booking the credit only then keeps a lot from being credited
        // twice.
        if (reabre.numRowsAffected() > 0) {
            // Ids pass through idOuNulo, so a 0 read from a null column goes back as null; weight
            // and quantity go as read, 0 included.
            SqlQuery(kContaCorrenteEntrada)
                .bind(N("ESPECIE_MOVIMENTO"), e.especieMovimento)
                .bind(N("ID_LOTE_ENTRADA"), idLote)
                .bind(N("PESO"), e.peso)
                .bind(N("SEQUENCIAL_PRODUTO"), idOuNulo(e.sequencialProduto))
                .bind(N("TIPO_MOVIMENTO"), e.tipoMovimento)
                .bind(N("NUMERO_CAIXA"), e.numeroCaixa)
                .bind(N("ID_PARAMETRO_LOTE"), idOuNulo(e.idParametroLote))
                .bind(N("QUANTIDADE"), e.quantidade)
                .bind(N("ID_LINHA_PRODUCAO"), idOuNulo(e.idLinhaProducao))
                .bind(N("CODIGO_ALMOXARIFADO"), idOuNulo(e.codigoAlmoxarifado))
                .exec();
        }
    }
    // 2. The records to clear, and their trace.
    QList<qint64> ids;
    {
        // Locks the record and every record that shares its lot, ordered by id. With a null lot
        // the OR compares with NULL, so the record alone comes back.
        SqlQuery Q_pesagemDesossaLotes(kPesagemDesossaLotes);
        Q_pesagemDesossaLotes.bind(N("ID_PESAGEM_DESOSSA"), idPesagem).bind(N("ID_LOTE_ENTRADA"), idLote).exec();
        while (Q_pesagemDesossaLotes.next())
            ids.append(Q_pesagemDesossaLotes.value(0).toLongLong());
    }
    // One array literal drives the trace, the unlinking, both stock deletions and the record
    // deletion, so all of them act on exactly the locked set.
    const QString lista = listaIds(ids);
    // Copies each record as it stands and adds the time, the session user, this terminal and the
    // origin letter. It must run before step 5 deletes the rows it reads.
    SqlQuery(kHistorico)
        .bind(N("NOME_TERMINAL"), nomeTerminal)
        .bind(N("ORIGEM"), origemTexto(origem))
        .bind(N("IDS"), lista)
        .exec();
    // 3. and 4. Every record that goes loses its stock links and stock rows first.
    SqlQuery(kDesligaContaCorrente).bind(N("IDS"), lista).exec();
    // Two statements, one per OPERACAO value, 'S' then 'E'; stock rows with any other operation
    // for these records are left in place.
    SqlQuery(kApagaContaCorrente).bind(N("IDS"), lista).bind(N("OPERACAO"), N("S")).exec();
    SqlQuery(kApagaContaCorrente).bind(N("IDS"), lista).bind(N("OPERACAO"), N("E")).exec();
    // 5.
    SqlQuery(kApagaPesagens).bind(N("IDS"), lista).exec();
    // 6.
    if (plano.estornaQuarteio) {
        // Stamps the quartering row with the reversal time and user unless its ORIGEM is H, A or
        // P; a null quartering id stamps nothing. The package call below runs whether or not a row
        // was stamped.
        SqlQuery(kMarcaQuarteio).bind(N("ID_QUARTEIO"), idOuNulo(e.idQuarteio)).exec();
        SqlQuery(kEstornaQuarteio)
            .bind(N("ID_REGISTRO_ABATE"), registroAbateDaEtiqueta(e.CodigoBarras))
            .bind(N("BANDA"), bandaDaEtiqueta(e.CodigoBarras))
            .exec();
    }
    // 7.
    if (idLote.isValid())
        SqlQuery(kDevolveLote).bind(N("ID_LOTE_ENTRADA"), idLote).exec();
    // 8.
    transacao.commit();

    // The product is reselected only when it is flagged for automatic quartering and the callback
    // is set. Both callbacks are tested before use, so either one can be left unset.
    if (plano.produtoQuarteioAutomatico && selecionaProduto)
        selecionaProduto(e.codigoProduto.trimmed());
    if (AtualizaGrids)
        AtualizaGrids();
    return Resultado::Estornado;
}

} // namespace mervo
