#pragma once

// The products the station accepts for the current order, as one statement: the union of the
// product sets the plant's rules allow (the order's products, the family's raw materials, the
// order's own product, composed products, technical-sheet substitutes). The order's values are
// bound, never written into the text.

#include "db/lookup_search.h"

#include <QString>
#include <QVariant>

namespace mervo {

// What the statement depends on.
struct ContextoProdutosOrdem {
    int versaoControleEstoque = 1;
    int utiliza_rendimento = 0;        // yield control (MERVO.CONFIG_MERVO)
    int exigeMateriaPrimaOP = 0;       // EXIGE_PRODUTO_MATERIA_PRIMA_OP
    int reclasProdutos = 0;            // RECLAS_PRODUTOS_ENTR_DESOSSA
    int permitirSubstituicao = 0;      // the line's permitir_subst_mp_ent_prod
    QVariant idTabelaPcp;              // ID_TABELA_PCP of the current order line
    QVariant sequencialProdutoOrdem;   // SEQUENCIAL_PRODUTO of the current order line
    QVariant idFamilia;                // ID_FAMILIA of the order (Null: none)
};

// A statement with its bound values; empty text when the rules allow no statement.
struct ComandoProdutos {
    QString texto;
    ParametrosPesquisa parametros;
    bool vazio() const { return texto.isEmpty(); }
};

// FiltroPesquisa true: the columns of the search window ("Código", "Descrição"); false: the
// columns of the product check.
ComandoProdutos sqlBuscaProduto(bool FiltroPesquisa, const ContextoProdutosOrdem &contexto);

} // namespace mervo
