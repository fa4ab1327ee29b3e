/*
 * Builds and opens the order list's SQL statements and runs its two writes. Three helpers return
 * SQL fragments (the two situation rules and the terminal rule). QString::arg splices them into
 * the order list statement and into the current-situation check, so the list and the check
 * classify a table the same way. Each abre* function sets the SQL on a DataQuery, binds its named
 * parameters and opens it. The two writes each run inside one Transaction: they lock a row with
 * FOR UPDATE, re-check the state read from the server and commit only when they change something.
 */
#include "production/order_list_statements.h"

#include "db/sql_query.h"
#include "db/transaction.h"

namespace mervo {

// Yields an SQL CASE over two SQL expressions given as text; %1 appears twice and both places get
// tableSituation. Example: situation 'Iniciada' with a NULL history letter gives 'Programada',
// 'Iniciada' with letter 'A' stays 'Iniciada', and any other situation passes through unchanged.
QString situacaoTabelaPcpExpression(const QString &tableSituation, const QString &historyLetter)
{
    // The letter is coalesced to a blank because NULL NOT IN (...) is unknown in SQL, which would
    // send a missing history to the ELSE branch instead of 'Programada'.
    return QStringLiteral("CASE WHEN %1 = 'Iniciada' AND coalesce(%2, ' ') NOT IN ('A', 'E') "
                          "THEN 'Programada' ELSE %1 END")
        .arg(tableSituation, historyLetter);
}

// The WHEN branches are tried in order, so a 'Programada' table keeps that label only while its
// letter is missing or outside A, E and S. Examples: 'Programada' with 'A' gives 'Ativa',
// 'Programada' with 'S' gives 'Desativada', and 'Iniciada' with 'E' gives 'Ativa'.
QString situacaoOpExpression(const QString &tableSituation, const QString &historyLetter)
{
    // A missing history is neither active nor "anything else": the table's own situation shows.
    return QStringLiteral("CASE WHEN %1 = 'Programada' AND coalesce(%2, ' ') NOT IN ('A', 'E', 'S') THEN 'Programada' "
                          "WHEN %2 IN ('A', 'E') THEN 'Ativa' "
                          "WHEN %2 IS NOT NULL THEN 'Desativada' "
                          "ELSE %1 END")
        .arg(tableSituation, historyLetter);
}

// orderId is spliced as SQL text, so it must be an expression such as a column of the enclosing
// query, not a value. The fragment carries :CONTROLA_PRODUCAO_TERMINAL and :TERMINAL, which every
// statement embedding it must bind. Any control value other than 1 lets every order through. With
// 1, an order passes only if one of its terminal assignments points at a scale parameter whose
// station equals :TERMINAL ignoring case.
QString condicaoTerminalExpression(const QString &orderId)
{
    return QStringLiteral("(CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) <> 1\n"
                          "        OR EXISTS (SELECT 1\n"
                          "                     FROM MERVO_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
                          "                     JOIN MERVO_PCP.PARAMETRO_BALANCA PB\n"
                          "                       ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
                          "                    WHERE OPT.ID_ORDEM_PRODUCAO = %1\n"
                          "                      AND upper(PB.ESTACAO) = upper(CAST(:TERMINAL AS varchar))))")
        .arg(orderId);
}

void abreLinhas(DataQuery &Q_Linha, const QVariant &versaoControleEstoque)
{
    Q_Linha.setSql(QStringLiteral(
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.CODIGO_ALMOXARIFADO_PRODUCAO,\n"
        "       L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO, L.CODIGO_FABRICA,\n"
        "       L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES, TM.ESPECIE_RELACIONADA,\n"
        "       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,\n"
        "       LE.DESCRICAO AS DESCRICAO_ETIQUETA, LE.ATIVO AS ETIQUETA_ATIVA, L.GERA_MATERIA_PRIMA_PRODUTO,\n"
        "       L.EXIBIR_QNTD_PROG_ENT_PROD, L.PERMITIR_SUBST_MP_ENT_PROD, L.TIPO_PROCESSO,\n"
        "       L.BLOQUEIA_MATERIA_PRIMA_VENCIDA, L.ATIVAR_VALIDACAO_PROCEDENCIA\n"
        "  FROM MERVO_PCP.LINHA_PRODUCAO L\n"
        "  JOIN MERVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
        "  JOIN MERVO_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
        "  LEFT JOIN MERVO_MAT.TIPO_MOVIMENTACAO TM ON TM.TIPO_MOVIMENTO = L.TP_MOV_ENTRADA_RETORNO_DES\n"
        "  LEFT JOIN MERVO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA\n"
        " WHERE MERVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "   AND upper(U.USUARIO) = upper(TRIM(pkg_mervo.get_usuario()))\n"
        "   AND L.ATIVA = 1\n"
        "   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')\n"
        "   AND NOT (coalesce(CAST(:VERSAO_CONTROLE_ESTOQUE AS integer), 0) = 2\n"
        "            AND coalesce(L.FORMA_ENTRADA_PADRAO, ' ') = 'M')\n"
        " ORDER BY L.DESCRICAO"));
    // A null version stays SQL NULL; any other value goes through toInt, so a non-numeric one
    // binds as 0.
    Q_Linha.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"),
                 versaoControleEstoque.isNull() ? QVariant() : QVariant(versaoControleEstoque.toInt()));
    Q_Linha.Open();
}

// Gives at most one row: the lowest-id line of process type 'D' of the company. It gives none when
// the company is not permitted to the user or has no such line.
void abreLinhaPadrao(DataQuery &Q_LinhaPadrao, int empresa)
{
    Q_LinhaPadrao.setSql(QStringLiteral(
        "SELECT L.ID_LINHA_PRODUCAO, L.DESCRICAO\n"
        "  FROM MERVO_PCP.LINHA_PRODUCAO L\n"
        " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        "   AND L.TIPO_PROCESSO = 'D'\n"
        "   AND MERVO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1\n"
        " ORDER BY L.ID_LINHA_PRODUCAO\n"
        " LIMIT 1"));
    Q_LinhaPadrao.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_LinhaPadrao.Open();
}

// Flags that may be NULL are read as 0; with several parameter rows for a company, the lowest
// ID_PARAMETROS comes first.
void abreParametros(DataQuery &Q_Parametros, const QVariant &empresa)
{
    Q_Parametros.setSql(QStringLiteral(
        "SELECT /*PRG# 4814*/ coalesce(P.CONTROLA_PRODUCAO_TERMINAL, 0) AS CONTROLA_PRODUCAO_TERMINAL,\n"
        "       P.RECLAS_PRODUTOS_ENTR_DESOSSA, P.LOCALIZA_MATERIA_PRIMA_DESOSSA,\n"
        "       coalesce(P.UTILIZA_CONTROLE_PARADAS, 0) AS UTILIZA_CONTROLE_PARADAS\n"
        "  FROM MERVO_PCP.PARAMETROS P\n"
        " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        " ORDER BY P.ID_PARAMETROS"));
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametros.Open();
}

// Lists the processes of a line in their sequence on it. A weighing mode of 'A' shows as
// 'Automática' and any other value, NULL included, as 'Manual'.
void abreProcessos(DataQuery &Q_Processo, const QVariant &idLinhaProducao)
{
    Q_Processo.setSql(QStringLiteral(
        "SELECT P.ID_PROCESSO, P.DESCRICAO, LP.SEQUENCIA,\n"
        "       CASE WHEN P.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END AS PESAGEM_ENTRADA,\n"
        "       CASE WHEN P.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END AS PESAGEM_SAIDA,\n"
        "       P.AGRUPAR, P.IMPRIMIR_ETIQUETA\n"
        "  FROM MERVO_PCP.LINHA_PRODUCAO_PROCESSO LP\n"
        "  JOIN MERVO_PCP.PROCESSO P ON P.ID_PROCESSO = LP.ID_PROCESSO\n"
        " WHERE LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
        " ORDER BY LP.SEQUENCIA"));
    Q_Processo.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao);
    Q_Processo.Open();
}

// The item join keeps only default items, with a NULL PADRAO counting as default. Being a LEFT
// JOIN, it still returns a parameter that has none, with NULL item columns and ROTINA 'F'. A
// parameter with several default items yields one row each.
void abreParametroBalanca(DataQuery &Q_Parametro_Balanca, const QVariant &empresa, const QString &terminal)
{
    Q_Parametro_Balanca.setSql(QStringLiteral(
        "SELECT /*PRG# 4814*/ PB.ID_PARAMETRO_BALANCA, PB.CODIGO_EMPRESA, PB.ESTACAO, PB.NOME_ALIAS,\n"
        "       PB.BALANCA, PB.NUMERO_DECIMAIS, PB.PORTA, PB.RESOLUCAO_IMPRESSORA_ZEBRA,\n"
        "       PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.ID_BALANCA, B.NOME_MODELO_BALANCA,\n"
        "       coalesce(B.ROTINA, 'F') AS ROTINA\n"
        "  FROM MERVO_PCP.PARAMETRO_BALANCA PB\n"
        "  LEFT JOIN MERVO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
        "         ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA AND coalesce(PBI.PADRAO, 1) = 1\n"
        "  LEFT JOIN MERVO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA\n"
        " WHERE PB.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        "   AND upper(PB.ESTACAO) = upper(CAST(:ESTACAO AS varchar))\n"
        " ORDER BY PB.ID_PARAMETRO_BALANCA, PBI.ID_PARAMETRO_BALANCA_ITEM"));
    Q_Parametro_Balanca.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametro_Balanca.bind(QStringLiteral("ESTACAO"), terminal);
    Q_Parametro_Balanca.Open();
}

// Lines of type T list only tables with operation 'R', and type M only 'R' or 'C'. An idProcesso
// of 0 lists every order, otherwise only orders of that process. A NULL from VISUALIZAOPTURNO
// counts as visible. Rows come by priority, then table, then product code compared as a number.
void abrePesagemDesossa(DataQuery &Q_PesagemDesossa, const OrderListFilter &filter)
{
    // One row per order. The weighed quantity is summed per order (LATERAL) over the order's
    // own weighings, so the cost follows the day's orders and not the size of the history.
    static const QString statement =
        QStringLiteral(
            "SELECT /*PRG #4814*/ Q.*\n"
            "  FROM (SELECT X.*,\n"
            "               %1 AS SITUACAO_TABELA_PCP,\n"
            "               %2 AS SITUACAO_OP\n"
            "          FROM (SELECT ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.DATA,\n"
            "                       ORDP.DATA_ABATE, ORDP.QUANTIDADE, ORDP.SITUACAO, ORDP.PLACA,\n"
            "                       coalesce(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') AS CODIGO_UNIDADE_MEDIDA,\n"
            "                       ORDP.OBSERVACAO_ORDEM_PRODUCAO,\n"
            "                       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA,\n"
            "                       CASE WHEN PAR.PRODUCAO_POR_LOCAL = 1\n"
            "                            THEN (SELECT concat(LP.ID_LOCAL_PRODUCAO, ' - ', LP.DESCRICAO)\n"
            "                                    FROM MERVO_PCP.LOCAL_PRODUCAO LP\n"
            "                                   WHERE LP.ID_LOCAL_PRODUCAO = CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
            "                            ELSE PROC.DESCRICAO END AS DESCRICAO_LOCAL,\n"
            "                       T.ID_TABELA_PCP, T.ID_FAMILIA, F.DESCRICAO AS DESC_FAMILIA,\n"
            "                       T.DESCRICAO AS DESCRICAO_TABELA_PCP, T.OPERACAO, T.ORIGEM,\n"
            "                       T.LOTE_ABATE_ETIQUETA, T.PRIORIDADE,\n"
            "                       PROD.CODIGO_PRODUTO, PROD.DESCRICAO AS DESCRICAO_PRODUTO,\n"
            "                       PROD.FORMA_MOVIMENTACAO,\n"
            "                       PL.NUMERO_LOTE, PL.DESCRICAO AS DESCRICAO_LOTE, ORDP.ID_PARAMETRO_LOTE,\n"
            "                       CAST(:ID_LOCAL_PRODUCAO AS bigint) AS ID_LOCAL_PRODUCAO,\n"
            "                       PES.PESADAS,\n"
            "                       left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 30)\n"
            "                           AS D_SITUACAO_TABELA_PCP,\n"
            "                       left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1)\n"
            "                           AS SITUACAO_HISTORICO,\n"
            "                       (SELECT count(*) FROM MERVO_PCP.ITEM_TABELA_PCP I\n"
            "                         WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "                           AND I.ID_ORDEM_VENDA IS NOT NULL) AS OP_EXPORTACAO,\n"
            "                       concat(T.ID_TABELA_PCP, ' - ', T.DESCRICAO) AS DESC_QUEBRA,\n"
            "                       CAST(NULL AS bigint) AS LOTE_ABATE\n"
            "                  FROM MERVO_PCP.TABELA_PCP T\n"
            "                  JOIN MERVO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
            "                  JOIN MERVO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "                  JOIN MERVO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA\n"
            "                  JOIN MERVO_PCP.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA\n"
            "                  LEFT JOIN MERVO_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA\n"
            "                  LEFT JOIN MERVO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
            "                  LEFT JOIN MERVO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE\n"
            "                  LEFT JOIN MERVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = ORDP.ID_LOTE_ABATE\n"
            "                  LEFT JOIN LATERAL (\n"
            "                       SELECT CASE WHEN coalesce(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
            "                                   THEN coalesce(sum(PD.PESO), 0)\n"
            "                                   ELSE count(PD.ID_PESAGEM_DESOSSA) END AS PESADAS\n"
            "                         FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
            "                        WHERE PD.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO\n"
            "                          AND coalesce(PD.ID_LOCAL_PRODUCAO, CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
            "                              = CAST(:ID_LOCAL_PRODUCAO AS bigint)) PES ON true\n"
            "                 WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
            "                   AND T.DATA_PROGRAMACAO = CAST(:DATA_DESOSSA AS date)\n"
            "                   AND (L.TIPO_PROCESSO NOT IN ('T', 'M')\n"
            "                        OR (L.TIPO_PROCESSO = 'T' AND T.OPERACAO = 'R')\n"
            "                        OR (L.TIPO_PROCESSO = 'M' AND T.OPERACAO IN ('R', 'C')))\n"
            "                   AND (CAST(:ID_PROCESSO AS bigint) = 0\n"
            "                        OR coalesce(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS bigint))\n"
            "                   AND coalesce(PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP,\n"
            "                                                                T.ID_LINHA_PRODUCAO, 'M'), 1) = 1\n"
            "                   AND %3) X) Q\n"
            " WHERE (CAST(:FILTRA_SITUACAO AS integer) = 0\n"
            "        OR Q.SITUACAO_OP IN (:PROGRAMADA, :ATIVA, :DESATIVADA))\n"
            " ORDER BY Q.PRIORIDADE, Q.ID_TABELA_PCP, CAST(Q.CODIGO_PRODUTO AS numeric)")
            .arg(situacaoTabelaPcpExpression(QStringLiteral("X.D_SITUACAO_TABELA_PCP"),
                                             QStringLiteral("X.SITUACAO_HISTORICO")),
                 situacaoOpExpression(QStringLiteral("X.D_SITUACAO_TABELA_PCP"),
                                      QStringLiteral("X.SITUACAO_HISTORICO")),
                 condicaoTerminalExpression(QStringLiteral("ORDP.ID_ORDEM_PRODUCAO")));
    // The statement is a function-local static built once, since its fragments do not depend on
    // the filter. Layer X gathers the order columns, the middle layer applies the two situation
    // rules, and Q filters on SITUACAO_OP, which the WHERE of the SELECT defining it could not
    // name.
    Q_PesagemDesossa.setSql(statement);
    Q_PesagemDesossa.bind(QStringLiteral("ID_LINHA_PRODUCAO"), filter.idLinhaProducao);
    // The day goes in as ISO year-month-day text, which the SQL casts to date.
    Q_PesagemDesossa.bind(QStringLiteral("DATA_DESOSSA"), filter.dataDesossa.toString(Qt::ISODate));
    // The location is shown as the row's ID_LOCAL_PRODUCAO and looked up for DESCRICAO_LOCAL. It
    // is also matched against weighings, where one without a location counts for any location.
    // Example: with location 3, weighings at 3, NULL and 5 give PESADAS 2, or the sum of the first
    // two weights for a KG order.
    Q_PesagemDesossa.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), filter.idLocalProducao);
    Q_PesagemDesossa.bind(QStringLiteral("TERMINAL"), filter.terminal);
    // Bound together with TERMINAL because the terminal fragment references both.
    Q_PesagemDesossa.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), filter.controlaProducaoTerminal);
    Q_PesagemDesossa.bind(QStringLiteral("ID_PROCESSO"), filter.idProcesso);
    // Sent as 1 or 0 because the SQL casts it to integer; with 0 the three situation values are
    // ignored, otherwise each is compared with SITUACAO_OP as a whole string.
    Q_PesagemDesossa.bind(QStringLiteral("FILTRA_SITUACAO"), filter.filtraSituacao ? 1 : 0);
    Q_PesagemDesossa.bind(QStringLiteral("PROGRAMADA"), filter.programada);
    Q_PesagemDesossa.bind(QStringLiteral("ATIVA"), filter.ativa);
    Q_PesagemDesossa.bind(QStringLiteral("DESATIVADA"), filter.desativada);
    Q_PesagemDesossa.Open();
}

// Both look-ups run through runIgnoringErrors, so a failed one leaves its QVariant null.
ProductionLocation buscaLocalProducao(const QVariant &empresa)
{
    ProductionLocation location;
    QVariant porLocal;
    runIgnoringErrors([&] {
        porLocal = SqlQuery::scalar(QStringLiteral("SELECT coalesce(P.PRODUCAO_POR_LOCAL, 0) AS PRODUCAO_POR_LOCAL\n"
                                                   "  FROM MERVO_PCP.PARAMETROS P\n"
                                                   " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                                                   " ORDER BY P.ID_PARAMETROS LIMIT 1"),
                                    {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    });
    // toInt of a null QVariant is 0, so a failed or empty first look-up turns the feature off and
    // returns before the second query; only 1 turns it on.
    location.usandoLocalProducao = porLocal.toInt() == 1;
    if (!location.usandoLocalProducao)
        return location;
    QVariant local;
    runIgnoringErrors([&] {
        local = SqlQuery::scalar(QStringLiteral("SELECT LPU.ID_LOCAL_PRODUCAO\n"
                                                "  FROM MERVO_PCP.LOCAL_PRODUCAO_USUARIO LPU\n"
                                                "  JOIN MERVO_PCP.PARAMETROS P ON P.ID_PARAMETROS = LPU.ID_PARAMETROS\n"
                                                " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                                                "   AND upper(LPU.USUARIO) = upper(TRIM(pkg_mervo.get_usuario()))\n"
                                                " ORDER BY LPU.ID_LOCAL_PRODUCAO LIMIT 1"),
                                 {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    });
    // Of several locations assigned to the user the query takes the lowest id; no row or a failure
    // gives -1.
    location.localProducao = local.isNull() ? -1 : local.toLongLong();
    return location;
}

// Evaluates both package functions once in the derived table S and feeds them to the same rule as
// the list's SITUACAO_TABELA_PCP column, so the result compares directly with the list's row. A
// NULL result becomes an empty string through toString.
QString situacaoTabelaPcpAtual(const QVariant &idTabelaPcp)
{
    return SqlQuery::scalar(
               QStringLiteral("SELECT %1 AS SITUACAO_TABELA_PCP\n"
                              "  FROM (SELECT left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(\n"
                              "                        CAST(:ID_TABELA_PCP AS bigint)), 30) AS D,\n"
                              "               left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(\n"
                              "                        CAST(:ID_TABELA_PCP AS bigint)), 1) AS H) S")
                   .arg(situacaoTabelaPcpExpression(QStringLiteral("S.D"), QStringLiteral("S.H"))),
               {{QStringLiteral("ID_TABELA_PCP"), idTabelaPcp}})
        .toString();
}

// The result ends with a blank; an empty previous situation leaves two blanks after the colon.
QString descricaoEncerramentoManual(const QString &situacaoAnterior)
{
    return QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacaoAnterior + QStringLiteral(" ");
}

bool gravaEncerramentoManual(const QVariant &idOrdemProducao, const QString &usuario,
                             const QString &usuarioLiberacao, const QDateTime &quando)
{
    Transaction transaction;
    // FOR UPDATE holds the order's row until the transaction ends, so a second closing of the same
    // order waits for this one before reading the situation.
    SqlQuery situacao(QStringLiteral("SELECT coalesce(SITUACAO, ' ') AS SITUACAO\n"
                                     "  FROM MERVO_PCP.ORDEM_PRODUCAO\n"
                                     " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                                     "   FOR UPDATE"));
    situacao.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    // No such order: false, with nothing written and the commit skipped.
    if (!situacao.next())
        return false;
    // A NULL situation comes back as a blank, which trimming turns into an empty previous
    // situation; trimming also lets a padded 'A' match.
    const QString anterior = situacao.value(0).toString().trimmed();
    if (anterior == QLatin1String("A"))
        return false;
    // The log row goes in before the situation changes, in the same transaction. DATA is written
    // to whole seconds, and an empty usuarioLiberacao is stored as NULL.
    SqlQuery(QStringLiteral(
                 "INSERT INTO MERVO_PEC.PESAGEM_DESOSSA_LOG\n"
                 "       (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO,\n"
                 "        ID_ORDEM_PRODUCAO, USUARIO_LIBERACAO)\n"
                 "VALUES (nextval('mervo_pec.sq_pesagem_desossa_log'), 0, CAST(:DATA AS timestamp), :USERNAME,\n"
                 "        :DESCRICAO, 0, CAST(:ID_ORDEM_PRODUCAO AS bigint), :USUARIO_LIBERACAO)"))
        .bind(QStringLiteral("DATA"), quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("USERNAME"), usuario)
        .bind(QStringLiteral("DESCRICAO"), descricaoEncerramentoManual(anterior))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .bind(QStringLiteral("USUARIO_LIBERACAO"), usuarioLiberacao.isEmpty() ? QVariant() : QVariant(usuarioLiberacao))
        .exec();
    SqlQuery(QStringLiteral("UPDATE MERVO_PCP.ORDEM_PRODUCAO\n"
                            "   SET SITUACAO = 'A'\n"
                            " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao)
        .exec();
    transaction.commit();
    return true;
}

bool desativaEntradaProducao(const QVariant &idTabelaPcp)
{
    Transaction transaction;
    // The table's row serialises two terminals finishing the same table.
    SqlQuery(QStringLiteral("SELECT 1 FROM MERVO_PCP.TABELA_PCP\n"
                            " WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
                            "   FOR UPDATE"))
        .bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp)
        .exec();
    // The letter is read after the lock, so a terminal that waited behind another reads it after
    // the other's change. It then returns false instead of stopping the hours twice.
    const QString historico = SqlQuery::scalar(QStringLiteral("SELECT left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(\n"
                                                              "           CAST(:ID_TABELA_PCP AS bigint)), 1)"),
                                               {{QStringLiteral("ID_TABELA_PCP"), idTabelaPcp}})
                                  .toString();
    if (historico != QLatin1String("A"))
        return false; // finished (or stopped) already: nothing runs to be stopped
    SqlQuery(QStringLiteral("SELECT /*PRG# 7994*/ PKG_HISTORICO_HORAS_TABELA_PCP.ATIVA_DESATIVA(\n"
                            "           CAST(:P_ID_TABELA_PCP AS bigint), CAST(:P_MOTIVO_PARADA AS varchar), 'E')"))
        .bind(QStringLiteral("P_ID_TABELA_PCP"), idTabelaPcp)
        .bind(QStringLiteral("P_MOTIVO_PARADA"), QStringLiteral("Produção Finalizada"))
        .exec();
    transaction.commit();
    return true;
}

} // namespace mervo
