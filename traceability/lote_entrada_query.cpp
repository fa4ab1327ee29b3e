/*
 * Wraps one named DataQuery whose statement is set once, in the constructor. open stores the
 * company and box number, binds them and runs the query. reopen runs it again with the values
 * still bound on the query. FieldByName returns Null instead of reading a column when the query is
 * closed or has no row.
 */
#include "traceability/lote_entrada_query.h"

namespace mervo {

// Static, so the text can be read without an instance. The inner join to almoxarifado drops a lot
// whose warehouse code has no row there. A lot whose product is missing gets quantidade 1, because
// the product flag is then null, not 1. id_quarteio is the smallest matching id, or null when
// there is none. Rows end in descending id_lote_entrada order, so after open the current row is
// the lot with the highest id.
QString LoteEntradaQuery::statement()
{
    // The lot's own columns are listed one by one because bloqueado and quantidade are read
    // through a rule. A lot without a cancelled or shipped mark counts as neither.
    return QStringLiteral(R"(SELECT l.id_lote_entrada, l.numero_caixa, l.data_producao, l.sequencial_produto, l.peso,
       l.tipo_movimento, l.especie_movimento, l.id_parametro_lote, l.data_validade, l.tipo_embalagem,
       l.tara_total, l.tara_embalagem, l.tara_caixa, l.reimpressao, l.producao, l.reprocessamento,
       l.data_impressa, l.codigo_sif, l.codigo_almoxarifado, l.id_endereco_almoxarifado, l.quarteio,
       l.desossa, l.origem, l.data_etiqueta, l.nome_terminal, l.id_tabela_pcp, l.liberado, l.cancelado,
       l.data_cancelamento, l.usuario_cancelamento, l.expedido, l.id_item_pedido_lote, l.id_gancheira,
       l.id_pallet, l.id_item_tabela_pcp, l.id_item_recepcao_produto, l.id_rastreio_origem,
       l.id_recepcao_origem, l.id_item_lote_devolucao, l.procedencia, l.segunda_via, l.usuario_criacao,
       l.id_idioma, l.data_abate, l.id_lote_anterior, l.data_congelamento, l.sexo, l.id_local_producao,
       l.id_linha_producao, l.id_ordem_venda, l.sequencial_pedido, l.peso_padrao_real, l.id_processo,
       l.agruparprocesso, l.utiliza_processo_producao, l.qtde_vara, l.id_recipiente_industrial,
       l.tara_total_vara, l.peso_recipiente, l.exclui_estoque,
       coalesce(l.bloqueado, 0) AS bloqueado,
       CASE WHEN p.apuracao_quantidade_expedida = 1 THEN l.quantidade ELSE 1 END AS quantidade,
       p.tipo_classificacao, p.codigo_produto, p.descricao AS desc_produto, p.forma_movimentacao,
       p.movimentacao_producao, p.apuracao_quantidade_expedida,
       CASE WHEN ir.sequencial_produto_origem IS NOT NULL THEN 1 ELSE 0 END AS produto_composto,
       (SELECT min(q.id_quarteio) FROM mervo_pcp.quarteio q
         WHERE q.id_lote_entrada = l.id_lote_entrada) AS id_quarteio,
       coalesce(pa.desmontar_automatico, 0) AS desmontar_automatico,
       ir.id_recepcao_produto
  FROM mervo_pcp.lote_entrada l
  JOIN mervo_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado
  LEFT JOIN mervo_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN mervo_ven.item_recepcao_produto ir ON ir.id_item_recepcao_produto = l.id_item_recepcao_produto
  LEFT JOIN mervo_pcp.pallet pa ON pa.id_pallet = l.id_pallet
 WHERE l.numero_caixa = :numero_caixa
   AND a.codigo_empresa = :codigo_empresa
   AND coalesce(l.cancelado, 0) = 0
   AND coalesce(l.expedido, 0) = 0
   AND l.id_item_pedido_lote IS NULL
 ORDER BY coalesce(l.expedido, 0), l.id_lote_entrada DESC)");
}

// The statement is never changed after this, so later opens only rebind the two parameters.
LoteEntradaQuery::LoteEntradaQuery() : query_(QStringLiteral("Q_LoteEntrada"), nullptr)
{
    query_.setSql(statement());
}

void LoteEntradaQuery::open(int codigoEmpresa, const QString &numeroCaixa)
{
    codigoEmpresa_ = codigoEmpresa;
    numeroCaixa_ = numeroCaixa;
    // Set before the query runs, so even a failing Open leaves reopen enabled with these
    // parameters.
    everOpened_ = true;
    query_.bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
    query_.bind(QStringLiteral("numero_caixa"), numeroCaixa);
    query_.Open();
}

void LoteEntradaQuery::reopen()
{
    // Relies on the parameters bound by the last open still being on query_, since nothing is
    // rebound here.
    if (everOpened_)
        query_.Open();
}

void LoteEntradaQuery::close()
{
    query_.Close();
}

QVariant LoteEntradaQuery::FieldByName(const QString &column) const
{
    // Checked first, so callers may read a column on a closed or empty query and get a Null
    // QVariant instead of a lookup on no row.
    if (!query_.Active() || query_.IsEmpty())
        return {};
    return query_.FieldByName(column);
}

} // namespace mervo
