/*
 * Builds the SELECT behind the station's product list for the current order. It joins, with UNION,
 * up to three sub-selects of SEQUENCIAL_PRODUTO, chosen by the stock generation and the plant
 * flags in ContextoProdutosOrdem. The sets are nested as text with QString::arg. Every order value
 * stays a named placeholder (:ID_TABELA_PCP, :ID_FAMILIA, :SEQUENCIAL_PRODUTO_ORDEM).
 * sqlBuscaProduto then scans the finished text and binds only the placeholders that appear in it,
 * and returns an empty command when no rule applies.
 */
#include "station/session/product_query.h"

#include <QStringList>

namespace mervo {

namespace {

// Each set gives the SEQUENCIAL_PRODUTO of its products.
const QString kProdutosDaTabela = QStringLiteral(
    "SELECT OP.SEQUENCIAL_PRODUTO FROM MERVO_PCP.ORDEM_PRODUCAO OP\n"
    "         WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)");

// The materials of the order's family. Set B uses them, and so does set E when narrowed to the
// family.
const QString kMateriaisDaFamilia = QStringLiteral(
    "SELECT FMP.CODIGO_MATERIAL FROM MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP\n"
    "         WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)");

// A: the products of the orders of the planning table.
QString conjuntoOrdens() { return kProdutosDaTabela; }

// B: the products whose material belongs to the order's family.
QString conjuntoFamilia()
{
    // arg inserts sub-select text, not a value, so the :ID_FAMILIA placeholder inside it is still
    // there to be bound.
    return QStringLiteral("SELECT PB.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO PB\n"
                          "         WHERE PB.CODIGO_MATERIAL IN (%1)")
        .arg(kMateriaisDaFamilia);
}

// C: the order's own product, when it is the product of an order of the planning table.
QString conjuntoProdutoOrdem()
{
    // Yields at most one row, the order's own product, and nothing when that product is not an
    // order product of the planning table.
    return QStringLiteral("SELECT PC.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO PC\n"
                          "         WHERE PC.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO_ORDEM AS bigint)\n"
                          "           AND PC.SEQUENCIAL_PRODUTO IN (%1)")
        .arg(kProdutosDaTabela);
}

// B restricted to C.
QString conjuntoFamiliaProdutoOrdem()
{
    // The two IN filters form the intersection of B and C. The same placeholder names can appear
    // more than once in the resulting text.
    return QStringLiteral("SELECT PBC.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO PBC\n"
                          "         WHERE PBC.SEQUENCIAL_PRODUTO IN (%1)\n"
                          "           AND PBC.SEQUENCIAL_PRODUTO IN (%2)")
        .arg(conjuntoFamilia(), conjuntoProdutoOrdem());
}

// D: composed products whose one component is the product of an order of the planning table.
QString conjuntoCompostos()
{
    // A product qualifies only when ROMANEIO_COMPOSICAO is 0 and it has exactly one COMPOSICAO
    // row. The count(*) = 1 condition enforces the single row, and EXISTS requires that component
    // to be one of the planning table's order products.
    return QStringLiteral(
               "SELECT PD.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO PD\n"
               "         WHERE PD.ROMANEIO_COMPOSICAO = 0\n"
               "           AND (SELECT count(*) FROM MERVO_VEN.COMPOSICAO CD\n"
               "                 WHERE CD.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO) = 1\n"
               "           AND EXISTS (SELECT 1 FROM MERVO_VEN.COMPOSICAO CD\n"
               "                        WHERE CD.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
               "                          AND CD.SEQUENCIAL_PRODUTO_COMPONENTE IN (%1))")
        .arg(kProdutosDaTabela);
}

// E: substitutes, in the technical sheets of the planning table's items, of the sheet items
// (changeable in production) whose material is the order's product's.
QString conjuntoSubstitutos(bool soDaFamilia)
{
    // Takes the materials listed as substitutes for technical-sheet items flagged
    // ALTERACAO_PRODUCAO = 1, on sheets of the planning table's items. The sheet item's material
    // must be the order product's material, and that order product must itself be an order product
    // of the table; otherwise the inner set is empty.
    QString conjunto =
        QStringLiteral(
            "SELECT PE.SEQUENCIAL_PRODUTO FROM MERVO_VEN.PRODUTO PE\n"
            "         WHERE PE.CODIGO_MATERIAL IN (\n"
            "               SELECT FTS.CODIGO_MATERIAL\n"
            "                 FROM MERVO_PCP.FICHA_TECNICA_ITEM_SUB FTS\n"
            "                 JOIN MERVO_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = FTS.ID_FICHA_TECNICA_ITEM\n"
            "                WHERE FTI.ALTERACAO_PRODUCAO = 1\n"
            "                  AND FTI.SEQUENCIAL_PRODUTO IN (SELECT ITP.SEQUENCIAL_PRODUTO\n"
            "                                                   FROM MERVO_PCP.ITEM_TABELA_PCP ITP\n"
            "                                                  WHERE ITP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))\n"
            "                  AND FTI.CODIGO_MATERIAL IN (SELECT PO.CODIGO_MATERIAL FROM MERVO_VEN.PRODUTO PO\n"
            "                                               WHERE PO.SEQUENCIAL_PRODUTO\n"
            "                                                     = CAST(:SEQUENCIAL_PRODUTO_ORDEM AS bigint)\n"
            "                                                 AND PO.SEQUENCIAL_PRODUTO IN (%1)))")
            .arg(kProdutosDaTabela);
    // The family narrowing is appended to the outer WHERE on PE.
    if (soDaFamilia)
        conjunto += QStringLiteral("\n           AND PE.CODIGO_MATERIAL IN (%1)").arg(kMateriaisDaFamilia);
    return conjunto;
}

} // namespace

ComandoProdutos sqlBuscaProduto(bool FiltroPesquisa, const ContextoProdutosOrdem &c)
{
    // A family counts only when ID_FAMILIA is non-null and its text is not blank.
    const bool comFamilia = !c.idFamilia.isNull() && c.idFamilia.toString().trimmed() != QString();
    const bool reclas = c.reclasProdutos == 1;
    QStringList conjuntos;
    // The branches are exclusive and the first match wins, so generation 2 ignores the family and
    // raw-material flags. A generation-1 context with utiliza_rendimento 0 (or no family) and
    // exigeMateriaPrimaOP 0 gets no sets and an empty command.
    if (c.versaoControleEstoque == 2) {
        conjuntos << conjuntoOrdens();
        if (reclas)
            conjuntos << conjuntoCompostos();
    } else if (c.utiliza_rendimento == 1 && comFamilia) {
        // When raw material is required, the family set is narrowed to the order's own product.
        conjuntos << (c.exigeMateriaPrimaOP == 1 ? conjuntoFamiliaProdutoOrdem() : conjuntoFamilia());
        if (reclas)
            conjuntos << conjuntoCompostos();
        if (c.exigeMateriaPrimaOP == 1 && c.permitirSubstituicao == 1)
            conjuntos << conjuntoSubstitutos(false);
    } else if (c.exigeMateriaPrimaOP == 1) {
        conjuntos << conjuntoProdutoOrdem();
        if (reclas)
            conjuntos << conjuntoCompostos();
        // Without a family the substitutes are not narrowed: there is no family to narrow them to.
        if (c.permitirSubstituicao == 1)
            conjuntos << conjuntoSubstitutos(comFamilia);
    }
    ComandoProdutos comando;
    if (conjuntos.isEmpty())
        return comando;

    // The search window gets the two columns with quoted captions. The product check gets the
    // movement, tare and quantity columns it reads.
    const QString colunas = FiltroPesquisa
                                ? QStringLiteral("P.CODIGO_PRODUTO AS \"Código\", P.DESCRICAO AS \"Descrição\"")
                                : QStringLiteral("P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO,\n"
                                                 "       P.TARA_CARRETILHA, P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA,\n"
                                                 "       P.TARA_BALANCIM");
    // The sets become alternatives of one IN list, joined by UNION. DISTINCT keeps a product once
    // per row shape.
    comando.texto = QStringLiteral("SELECT DISTINCT %1\n"
                                   "  FROM MERVO_VEN.PRODUTO P\n"
                                   " WHERE P.SEQUENCIAL_PRODUTO IN (\n       %2)")
                        .arg(colunas, conjuntos.join(QStringLiteral("\n       UNION\n       ")));
    // A value is bound only when its placeholder occurs in the text. For example, generation 2
    // without reclassification uses only conjuntoOrdens, so only :ID_TABELA_PCP is bound.
    const auto usa = [&](const char *nome) { return comando.texto.contains(QLatin1Char(':') + QLatin1String(nome)); };
    if (usa("ID_TABELA_PCP"))
        comando.parametros.append({QStringLiteral("ID_TABELA_PCP"), c.idTabelaPcp});
    if (usa("ID_FAMILIA"))
        comando.parametros.append({QStringLiteral("ID_FAMILIA"), c.idFamilia});
    if (usa("SEQUENCIAL_PRODUTO_ORDEM"))
        comando.parametros.append({QStringLiteral("SEQUENCIAL_PRODUTO_ORDEM"), c.sequencialProdutoOrdem});
    return comando;
}

} // namespace mervo
