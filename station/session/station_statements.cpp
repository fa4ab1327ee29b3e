/*
 * Opens the station's read-only data sets and reads the single values it needs from the
 * production, sales, materials, HR and livestock schemas. Each abre* function sets the SQL on a
 * query the caller owns, binds company, terminal or order keys and opens it, so the caller's
 * DataQuery holds the rows once it returns. The scalar helpers run one statement through
 * SqlQuery::scalar and turn the result into a number, flag or variant, with a fallback for null.
 * preencheLayoutsEstacao is the only writer: it empties and refills one key of the IN-clause
 * helper table, typically with the layouts layoutsEtiquetasMaterial returned.
 */
#include "station/session/station_statements.h"

#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "production/order_list_statements.h"

namespace mervo {

void abreOrdemProducao(DataQuery &Q_OrdemProducao, const OrdemEstacao &ordem, int empresa, int controlaProducaoTerminal)
{
    // The text is static, so the two pasted expressions are built only on the first call and
    // reused by every later call; whatever they depend on must not vary between calls. Everything
    // that does vary goes in as a bound parameter below.
    static const QString statement =
        QStringLiteral(
            "SELECT /*PRG #5107*/ X.*\n"
            "  FROM (SELECT left(concat('OP: ', T.ID_TABELA_PCP, ' - ',\n"
            "                           CASE WHEN PROD.CODIGO_PRODUTO IS NOT NULL\n"
            "                                THEN concat(PROD.CODIGO_PRODUTO, ' - ', PROD.DESCRICAO)\n"
            "                                ELSE T.DESCRICAO END), 200) AS DESCRICAO_OP,\n"
            "               T.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO, PROD.CODIGO_PRODUTO,\n"
            "               ORDP.ID_RECEPCAO_PRODUTO, coalesce(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') AS CODIGO_UNIDADE_MEDIDA,\n"
            "               PROD.FORMA_MOVIMENTACAO, ORDP.IGNORA_LEITURA_ETIQUETA, ORDP.ID_RECEPCAO_ITEM_RASTREADO,\n"
            "               %1 AS SITUACAO_TABELA_PCP\n"
            "          FROM MERVO_PCP.TABELA_PCP T\n"
            "          JOIN MERVO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "          LEFT JOIN MERVO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
            "         WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
            "           AND T.DATA_PROGRAMACAO = CAST(:DATA_DESOSSA AS date)\n"
            "           AND ORDP.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
            "           AND (CAST(:ID_PROCESSO AS bigint) = 0\n"
            "                OR coalesce(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS bigint))\n"
            "           AND %2) X\n"
            // The station's own order is always there, started or not: it is the current
            // order of every rule until the operator picks another one.
            " WHERE X.SITUACAO_TABELA_PCP = 'Iniciada'\n"
            "    OR X.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_ESTACAO AS bigint)\n"
            " ORDER BY X.ID_ORDEM_PRODUCAO")
            .arg(situacaoTabelaPcpExpression(
                QStringLiteral("left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 30)"),
                QStringLiteral("left(PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1)")),
                 condicaoTerminalExpression(QStringLiteral("ORDP.ID_ORDEM_PRODUCAO")));
    // Only a line that works by production steps filters by process. Otherwise ID_PROCESSO is
    // bound as 0, which the SQL reads as any process. For example, a line without steps and
    // ordem.processo 7 binds 0, so the orders of every process are listed.
    const bool comEtapas = ordem.campoLinha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1;
    Q_OrdemProducao.setSql(statement);
    Q_OrdemProducao.bind(QStringLiteral("ID_LINHA_PRODUCAO"), ordem.campoLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    // The date is bound as yyyy-MM-dd text and cast to date inside the statement.
    Q_OrdemProducao.bind(QStringLiteral("DATA_DESOSSA"), ordem.dataDesossa.toString(Qt::ISODate));
    Q_OrdemProducao.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_OrdemProducao.bind(QStringLiteral("ID_PROCESSO"), comEtapas ? ordem.processo : 0);
    Q_OrdemProducao.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controlaProducaoTerminal);
    Q_OrdemProducao.bind(QStringLiteral("TERMINAL"), ordem.nomeTerminal);
    // This id lets the station's own order through the outer WHERE even when its situation is not
    // 'Iniciada'.
    Q_OrdemProducao.bind(QStringLiteral("ID_ORDEM_ESTACAO"), ordem.campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    Q_OrdemProducao.Open();
}

void abreBalancas(DataQuery &qryBalanca, int empresa, const QString &terminal)
{
    // INDICE is dense_rank over PORTA minus one, so items that share a port share an index. Ports
    // COM1, COM1, COM3 give 0, 0, 1. The rank follows port order, not the final PADRAO DESC order.
    // Items with COMUNICACAO 'I' use their IP and port as text. Other items use their own port,
    // else the parameter's, upper-cased so case does not split a port. The station name is matched
    // without regard to case.
    qryBalanca.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ Q.DESCRICAO_BALANCA, Q.ID_BALANCA, Q.ID_PARAMETRO_BALANCA_ITEM, Q.PORTA,\n"
        "       Q.ID_PARAMETRO_BALANCA, Q.PADRAO,\n"
        "       CAST(dense_rank() OVER (ORDER BY Q.PORTA) - 1 AS integer) AS INDICE\n"
        "  FROM (SELECT coalesce(PBI.DESCRICAO, B.NOME_MODELO_BALANCA, PB.BALANCA) AS DESCRICAO_BALANCA,\n"
        "               PBI.ID_BALANCA, PBI.ID_PARAMETRO_BALANCA_ITEM,\n"
        "               CASE WHEN PBI.COMUNICACAO = 'I' THEN concat(PBI.IP, ':', PBI.IP_PORTA)\n"
        "                    ELSE upper(coalesce(PBI.PORTA, PB.PORTA)) END AS PORTA,\n"
        "               PB.ID_PARAMETRO_BALANCA, coalesce(PBI.PADRAO, 0) AS PADRAO\n"
        "          FROM MERVO_PCP.PARAMETRO_BALANCA PB\n"
        "          JOIN MERVO_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
        "          LEFT JOIN MERVO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA\n"
        "         WHERE PB.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        "           AND upper(PB.ESTACAO) = upper(CAST(:ESTACAO AS varchar))) Q\n"
        " ORDER BY Q.PADRAO DESC, Q.ID_PARAMETRO_BALANCA_ITEM"));
    qryBalanca.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    qryBalanca.bind(QStringLiteral("ESTACAO"), terminal);
    qryBalanca.Open();
}

void abreParametros(DataQuery &Q_Parametros, int empresa)
{
    // HORA_TRANSACAO is the database server's clock at execution, as HH24:MI, not the terminal's.
    // The left join keeps the parameter row when its movement type has no match, leaving
    // ESPECIE_RELACIONADA null. A company without a parameters row gets an empty result.
    Q_Parametros.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ P.HORA_INICIO_DIA, to_char(clock_timestamp(), 'HH24:MI') AS HORA_TRANSACAO,\n"
        "       P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO, P.PECAS_MAXIMA_GANCHEIRA,\n"
        "       P.TIPO_MOV_QUARTEIO_ENTRADA, TM.ESPECIE_RELACIONADA, P.UTILIZA_QUEBRA_FRIO_DESOSSA,\n"
        "       P.DATA_ABATE_MERCADO_DESTINO, P.EXIGE_PRODUTO_MATERIA_PRIMA_OP\n"
        "  FROM MERVO_PCP.PARAMETROS P\n"
        "  LEFT JOIN MERVO_MAT.TIPO_MOVIMENTACAO TM ON TM.TIPO_MOVIMENTO = P.TIPO_MOV_QUARTEIO_ENTRADA\n"
        " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_Parametros.Open();
}

void abreParametrosVendas(DataQuery &Q_ParametrosVendas, int empresa)
{
    // A single column; the result is empty when the company has no sales parameters row.
    Q_ParametrosVendas.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ PV.ALMOXARIFADO_DEVOLUCAO\n"
        "  FROM MERVO_VEN.PARAMETROS PV\n"
        " WHERE PV.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    Q_ParametrosVendas.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_ParametrosVendas.Open();
}

void abreParametroNumeroEtiqueta(DataQuery &Q_ParametroNumeroEtiqueta, int empresa)
{
    // A company without a numbering row still has its SIF; its numbering reads as not printing
    // the company.
    Q_ParametroNumeroEtiqueta.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ E.CODIGO_EMPRESA, coalesce(PNE.IMPRIME_EMPRESA, 0) AS IMPRIME_EMPRESA,\n"
        "       PNE.FORMATO_NUMERO_CAIXA, E.SIF\n"
        "  FROM MERVO_FIS.EMPRESA E\n"
        "  LEFT JOIN MERVO_PCP.PARAMETRO_NUMERO_ETIQUETA PNE ON PNE.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        " WHERE E.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    Q_ParametroNumeroEtiqueta.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_ParametroNumeroEtiqueta.Open();
}

void abreEnderecamento(DataQuery &Q_Enderecamento, const QVariant &codigoAlmoxarifado)
{
    // DESCRICAO reads as search key, dash, description, and rows come in search-key order.
    // codigoAlmoxarifado is bound as given and cast to integer in SQL.
    Q_Enderecamento.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ EA.ID_ENDERECO_ALMOXARIFADO, EA.BUSCA,\n"
        "       concat(EA.BUSCA, ' - ', EA.DESCRICAO) AS DESCRICAO\n"
        "  FROM MERVO_MAT.ENDERECO_ALMOXARIFADO EA\n"
        " WHERE EA.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS integer)\n"
        " ORDER BY EA.BUSCA"));
    Q_Enderecamento.bind(QStringLiteral("CODIGO_ALMOXARIFADO"), codigoAlmoxarifado);
    Q_Enderecamento.Open();
}

void abreFuncionario(DataQuery &Q_Funcionario, const QString &usuario)
{
    // The result is empty when no employee has that user name, so the caller sees no permission
    // flags.
    Q_Funcionario.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ F.PERMITE_PESAGEM_DESOSSA_MANUAL, F.PERMITIR_PESAGEM_DESOSSA_AUT,\n"
        "       F.PESAGEM_DESOSSA_MANUAL, F.PESAGEM_DESOSSA_LEITOR\n"
        "  FROM MERVO_RH.FUNCIONARIO F\n"
        " WHERE upper(F.USERNAME) = upper(CAST(:USUARIO AS varchar))"));
    Q_Funcionario.bind(QStringLiteral("USUARIO"), usuario);
    Q_Funcionario.Open();
}

int parametroProducao(const QString &coluna, int empresa)
{
    QVariant valor;
    // Any error from BuscaCampo is swallowed, which leaves valor null. Its text is then empty, the
    // parse fails and 0 is returned.
    runIgnoringErrors([&] {
        valor = BuscaCampo(QStringLiteral("MERVO_PCP.PARAMETROS"), coluna, QStringLiteral("CODIGO_EMPRESA"), empresa);
    });
    bool ok = false;
    // Surrounding blanks are trimmed before parsing: " 3 " gives 3, but "2.5" or "abc" fail the
    // integer parse and give 0.
    const int numero = valor.toString().trimmed().toInt(&ok);
    return ok ? numero : 0;
}

bool verifica_habilitado_ue(int empresa)
{
    // max over the company's rows with coalesce gives 0 when there is no row, so a missing row
    // means false. Only a value of exactly 1 means true.
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ coalesce(max(P.HABILITADO_UE), 0)\n"
                                           "  FROM MERVO_PEC.PARAMETROS P\n"
                                           " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"),
                            {{QStringLiteral("CODIGO_EMPRESA"), empresa}})
               .toInt()
        == 1;
}

double proximoNumeroCarcaca(const QVariant &idOrdemProducao)
{
    // With weighings numbered 1 to 4 the result is 5. With none, max is null, coalesce makes it 0
    // and the result is 1. The value comes back as a double.
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ coalesce(max(PD.NUMERO), 0) + 1\n"
                                           "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                           " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"),
                            {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao}})
        .toDouble();
}

bool ordemTemPesagens(const QVariant &idOrdemProducao, qint64 localProducao)
{
    // LIMIT 1 inside the subquery stops at the first match, so count is 0 or 1. A location of 0
    // turns off the location filter. A nonzero location never matches rows whose location is null,
    // because they are compared as 0.
    return SqlQuery::scalar(
               QStringLiteral("SELECT /*PRG #5107*/ count(*)\n"
                              "  FROM (SELECT 1 FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                              "         WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                              "           AND (CAST(:ID_LOCAL_PRODUCAO AS bigint) = 0\n"
                              "                OR coalesce(PD.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
                              "         LIMIT 1) UMA"),
               {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao},
                {QStringLiteral("ID_LOCAL_PRODUCAO"), localProducao}})
               .toInt()
        > 0;
}

int decimaisBalanca(const QVariant &idParametroBalancaItem)
{
    // The item's own decimal count wins; the parent scale parameter's is used only when the item's
    // is null.
    const QVariant decimais = SqlQuery::scalar(
        QStringLiteral("SELECT /*PRG #5107*/ coalesce(PBI.NUMERO_DECIMAIS, PB.NUMERO_DECIMAIS)\n"
                       "  FROM MERVO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
                       "  JOIN MERVO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA\n"
                       " WHERE PBI.ID_PARAMETRO_BALANCA_ITEM = CAST(:ID_PARAMETRO_BALANCA_ITEM AS bigint)"),
        {{QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), idParametroBalancaItem}});
    // A null result, where neither level sets decimals, falls back to 2.
    return decimais.isNull() ? 2 : decimais.toInt();
}

QVariant ultimaPesagemDaOrdem(const QVariant &idOrdemProducao)
{
    // The newest weighing is the one with the highest id, not the latest date. The weight is
    // returned as a raw variant.
    return SqlQuery::scalar(QStringLiteral("SELECT /*PRG #5107*/ PD.PESO\n"
                                           "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                           " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
                                           " ORDER BY PD.ID_PESAGEM_DESOSSA DESC\n"
                                           " LIMIT 1"),
                            {{QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao}});
}

QList<QVariant> layoutsEtiquetasMaterial(const QVariant &idOrdemProducao)
{
    // The IN against both the weighing's lot and the order's return lots picks up products from
    // returned lots too. Joining every weighing with every return of the order repeats layouts,
    // which DISTINCT removes. Materials without a layout are left out.
    SqlQuery query(QStringLiteral(
        "SELECT DISTINCT /*PRG #5107*/ M.ID_LAYOUT_EXP\n"
        "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
        "  LEFT JOIN MERVO_PEC.ENTRADA_DESOSSA_RETORNO EDR ON EDR.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
        "  JOIN MERVO_PCP.LOTE_ENTRADA LE\n"
        "    ON LE.ID_LOTE_ENTRADA IN (PD.ID_LOTE_ENTRADA, EDR.ID_LOTE_ENTRADA_RETORNO)\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "  JOIN MERVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
        "   AND M.ID_LAYOUT_EXP IS NOT NULL"));
    query.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // There is no ORDER BY, so the list comes in whatever order the database returns.
    query.exec();
    QList<QVariant> layouts;
    while (query.next())
        layouts.append(query.value(0));
    return layouts;
}

void preencheLayoutsEstacao(double fpLayout, const QList<QVariant> &layoutsMaterial, const QVariant &layoutLinha, int chave)
{
    // The key table's rows belong to this connection's session: another terminal never sees
    // or clears them.
    LimpaClausulaIn(chave);
    // The destination layout is always inserted first, even when it is 0. Values are added as
    // given, so a layout found both in the list and in fpLayout is inserted twice.
    InsereClausulaIn(chave, fpLayout);
    for (const QVariant &layout : layoutsMaterial)
        InsereClausulaIn(chave, layout.toDouble());
    // The line's layout is added only when it is set.
    if (!layoutLinha.isNull())
        InsereClausulaIn(chave, layoutLinha.toDouble());
}

} // namespace mervo
