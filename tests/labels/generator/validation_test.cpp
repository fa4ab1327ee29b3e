// The checks a generator label passes before it is booked: each check's failing input with its
// message and size, the rules that skip checks, and the one write (closing a generic order item).

#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/generator/validacao_etiqueta.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::gerador;
using namespace mervo::test;

namespace {

using mervo::gerador::TEtiqueta;

// One database is shared by the whole suite and seeded once. Each test restores the rows it
// changes before it ends, so later tests start from the seed.
class Validation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDatabase(QStringLiteral("gerador_validacao"));
        // Product 100 (code 1001, KG) has text only in language 1. Item 700 of order 77 plans 10
        // with tolerance 0. dias_futuros_estoque is 5, which sets the production-date horizon.
        // Traced origin 61 received 30 kg and already produced 25 kg (box P1), leaving 5 kg.
        // Origin 62 is product 101, measured in UN.
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um');"
            "INSERT INTO mervo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (9, 1, 'Câmara');"
            "INSERT INTO mervo_mat.parametro_materiais (codigo_empresa, dias_futuros_estoque) VALUES (1, 5);"
            "INSERT INTO mervo_mat.material (codigo_material, codigo_almoxarifado) VALUES (50, 9);"
            "INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida) "
            "VALUES (100, 1001, 'Picanha', 50, 'KG'), (101, 1002, 'Osso', 50, 'UN');"
            "INSERT INTO mervo_ven.produto_pcp (sequencial_produto, id_idioma, descricao) VALUES (100, 1, 'Picanha');"
            "INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa) VALUES (3, 1);"
            "INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, situacao) VALUES (77, 3, 'A');"
            "INSERT INTO mervo_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa) VALUES (40, 5, 1);"
            "INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao, "
            "quantidade_produzida, quantidade_produzir, tolerancia) VALUES (700, 77, 100, 'A', 0, 10, 0);"
            "INSERT INTO mervo_ven.recepcao_produto (id_recepcao_produto, data_recepcao) VALUES (60, '2026-12-01');"
            "INSERT INTO mervo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sequencial_produto) "
            "VALUES (61, 60, 100), (62, 60, 101);"
            "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso, id_item_recepcao_produto, id_rastreio_origem) "
            "VALUES (1, 'R1', 30, 1, 61), (2, 'R2', 30, 1, 62);"
            "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso, id_tabela_pcp, id_rastreio_origem) "
            "VALUES (3, 'P1', 25, 77, 61), (4, 'P2', 29.5, 77, 62);"
            "SELECT pkg_mervo.set_empresa(1)"));
    }
    // The suite's database is deleted once, after the last test.
    static void TearDownTestSuite() { delete db_; }

    // A label that passes every check it runs.
    static TEtiqueta valida()
    {
        TEtiqueta e;
        e.origemProcessoLinha = QStringLiteral("D");
        e.idTabelaPcp = 77;
        e.idItemTabelaPcp = 700;
        e.idLinhaProducao = 3;
        e.numeroLote = 5;
        e.codigoProduto = QStringLiteral("1001");
        e.sequencialProduto = 100;
        e.qtdPC = 2;
        e.qtdEtiquetas = 1;
        e.pesoLiquido = 10;
        e.tara = 1;
        e.dataProducao = QDateTime::currentDateTime();
        e.dataValidade = QDateTime::currentDateTime().addDays(30);
        return e;
    }

    // Runs the checks in a unit of their own, as the generator does; the messages as "size|text".
    static QStringList validar(const TEtiqueta &e, bool *resultado = nullptr)
    {
        QStringList mensagens;
        // The checks run inside their own transaction and are committed, so a write they make,
        // such as closing a generic item, is visible to the queries that follow.
        Transaction unidade;
        // Each message the checks report arrives here with its size, recorded as "size|text" so
        // that one string comparison covers both.
        const bool ok = ValidarEtiquetaTesteira(e, [&](const QString &texto, int fonte) {
            mensagens.append(QStringLiteral("%1|%2").arg(fonte).arg(texto));
        });
        unidade.commit();
        if (resultado)
            *resultado = ok;
        // This ties the return value to the callback: the label passes exactly when no message was
        // reported.
        EXPECT_EQ(ok, mensagens.isEmpty());
        return mensagens;
    }

    static TestDatabase *db_;
};

TestDatabase *Validation::db_ = nullptr;

TEST_F(Validation, EachCheckRefusesWithItsMessage)
{
    // The dates use the dd/MM/yyyy format the messages print. emCinco is today plus the seeded 5
    // future stock days, so a production date 10 days ahead falls beyond it.
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString emDez = QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy"));
    const QString emCinco = QDate::currentDate().addDays(5).toString(QStringLiteral("dd/MM/yyyy"));
    // Each case names itself, changes the valid label, and gives the single message it expects. A
    // case whose valid label is not enough changes the database first.
    const struct {
        const char *caso;
        std::function<void(TEtiqueta &)> muda;
        QString esperada; // empty: passes
        // SQL run before the case, for checks that read the item's state rather than the label.
        QString preparo = {};
    } casos[] = {
        {"a valid label", [](TEtiqueta &) {}, QString()},
        {"plant code missing", [](TEtiqueta &e) { e.origemProcessoLinha = QStringLiteral("T"); e.imprimeCodigoFabricaCodBar = true; },
         QStringLiteral("20|É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código => 3")},
        {"T lines skip the order block", [](TEtiqueta &e) { e.origemProcessoLinha = QStringLiteral("T"); e.qtdPC = 0; e.idTabelaPcp = 999; }, QString()},
        {"order unknown", [](TEtiqueta &e) { e.idTabelaPcp = 999; }, QStringLiteral("24|Ordem de Produção não informada!\rÉ necessário Informar!")},
        {"order missing", [](TEtiqueta &e) { e.idTabelaPcp = QVariant(); }, QStringLiteral("24|Ordem de Produção não informada!\rÉ necessário Informar!")},
        {"lot unknown", [](TEtiqueta &e) { e.numeroLote = 99; }, QStringLiteral("35|Informe o Lote!")},
        {"product missing", [](TEtiqueta &e) { e.codigoProduto = QStringLiteral("  "); }, QStringLiteral("35|Informe o Produto!")},
        {"no pieces", [](TEtiqueta &e) { e.qtdPC = 0; }, QStringLiteral("35|Informe a Quantidade de Peças!")},
        {"negative pieces", [](TEtiqueta &e) { e.qtdPC = -2; }, QStringLiteral("35|Informe a Quantidade de Peças!")},
        {"negative tare", [](TEtiqueta &e) { e.validaTara = true; e.tara = -0.001; }, QStringLiteral("30|Tara inválida, não pode ser negativa!")},
        {"negative tare unchecked", [](TEtiqueta &e) { e.tara = -1; }, QString()},
        {"zero weight", [](TEtiqueta &e) { e.validaPeso = true; e.pesoLiquido = 0; }, QStringLiteral("30|Peso inválido!\rPeso 0(zerado)!")},
        {"negative weight", [](TEtiqueta &e) { e.validaPeso = true; e.pesoLiquido = -3; }, QStringLiteral("30|Peso inválido!\rPeso 0(zerado)!")},
        {"below the minimum count", [](TEtiqueta &e) { e.validaQtdMinima = true; e.qtdPcMinima = 3; },
         QStringLiteral("20|Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 3 )")},
        {"above the maximum count", [](TEtiqueta &e) { e.validaQtdMaxima = true; e.qtdPcMaxima = 1; },
         QStringLiteral("20|Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 1 )")},
        {"item paused", [](TEtiqueta &) {}, QStringLiteral("35|Item em Pausa!"),
         QStringLiteral("UPDATE mervo_pcp.item_tabela_pcp SET situacao = 'P' WHERE id_item_tabela_pcp = 700")},
        {"item concluded", [](TEtiqueta &) {}, QStringLiteral("35|Item já concluído!"),
         QStringLiteral("UPDATE mervo_pcp.item_tabela_pcp SET situacao = 'C' WHERE id_item_tabela_pcp = 700")},
        {"manual production booked", [](TEtiqueta &) {},
         QStringLiteral("18|Operação não permitida! Já existe lançamento de produção manual para este produto 1001 e OP 77 !"),
         QStringLiteral("UPDATE mervo_pcp.item_tabela_pcp SET quantidade_produzida = 1 WHERE id_item_tabela_pcp = 700")},
        {"no text in the label's language", [](TEtiqueta &e) { e.validaIdiomaProduto = true; e.idIdioma = 2; },
         QStringLiteral("20|Idioma não cadastrado para o produto selecionado!")},
        {"text in the label's language", [](TEtiqueta &e) { e.validaIdiomaProduto = true; e.idIdioma = 1; }, QString()},
        {"weight out of range", [](TEtiqueta &e) { e.validaPesoMinimoMaximo = true; e.pesoMinimo = 11; e.pesoMaximo = 20; },
         QStringLiteral("23|Peso inválido!\rDeve estar entre 11.000 Kg e 20.000 Kg")},
        {"RE skips the order block", [](TEtiqueta &e) { e.operacaoProcessoTela = QStringLiteral("RE"); e.qtdPC = 0; e.numeroLote = 99; }, QString()},
        {"RP skips the order block", [](TEtiqueta &e) { e.operacaoProcessoTela = QStringLiteral("RP"); e.codigoProduto.clear(); }, QString()},
        {"production beyond the stock horizon",
         [](TEtiqueta &e) { e.validarDataValidade = true; e.dataProducao = QDateTime::currentDateTime().addDays(10); },
         QStringLiteral("20|Data de Produção(%1) inválida!!\rA maior data possível setada nos parâmetros de Materiais (parâmetro "
                        "\"Dias Futuro Estoque\") é %2.\rAltere o parâmetro ou modifique a data de produção na Ordem de Produção.")
             .arg(emDez, emCinco)},
        {"RE still checks expiry", [](TEtiqueta &e) { e.operacaoProcessoTela = QStringLiteral("RE"); e.dataValidade = QDateTime::currentDateTime().addDays(-1); },
         QStringLiteral("20|Data de Validade(%1) inválida!!").arg(ontem)},
        {"order not started", [](TEtiqueta &e) { e.utilizaRendimento = true; },
         QStringLiteral("25|Ordem de Produção não Iniciada pelo Controle de Produção!")},
        {"RE skips the started check", [](TEtiqueta &e) { e.utilizaRendimento = true; e.operacaoProcessoTela = QStringLiteral("RE"); }, QString()},
        {"traced origin short", [](TEtiqueta &e) { e.idRastreioOrigem = 61; e.pesoLiquido = 5.5; },
         QStringLiteral("18|Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 30.00 Kg, Quantidade Produzida 25.00 Kg. "
                        "Ordem de Recebimento 60 de 01/12/2026 ID. Rastreio: 61")},
        {"traced origin enough", [](TEtiqueta &e) { e.idRastreioOrigem = 61; e.pesoLiquido = 5; }, QString()},
        {"traced origin counted in units never fails", [](TEtiqueta &e) { e.idRastreioOrigem = 62; e.pesoLiquido = 50; }, QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Only the item-state cases carry preparo; the reset at the end of the loop undoes them.
        if (!caso.preparo.isEmpty())
            db_->exec(caso.preparo);
        // Each case starts again from the valid label, so only its own change is tested.
        TEtiqueta e = valida();
        caso.muda(e);
        const QStringList mensagens = validar(e);
        EXPECT_EQ(mensagens, caso.esperada.isEmpty() ? QStringList() : QStringList{caso.esperada});
        // Puts item 700 back to active with nothing produced, so a paused, concluded or
        // manual-production case does not spill into the next case.
        db_->exec(QStringLiteral("UPDATE mervo_pcp.item_tabela_pcp SET situacao = 'A', quantidade_produzida = 0 WHERE id_item_tabela_pcp = 700"));
    }
}

TEST_F(Validation, AGenericOrderItemClosesWhenThisBoxFillsItAndRefusesTheNext)
{
    // A 5 kg box already booked on item 700 against its planned 10 kg.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso, id_tabela_pcp, "
                             "id_item_tabela_pcp, sequencial_produto) VALUES (10, 'G1', 5, 77, 700, 100)"));
    TEtiqueta e = valida();
    e.OrdemProducaoGenerica = true;
    e.unidadeMedidaProduto = QStringLiteral("KG");
    e.pesoLiquido = 4;
    EXPECT_TRUE(validar(e).isEmpty()); // 5 + 4 within 10: still open
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT situacao FROM mervo_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 700")).toString(),
              QStringLiteral("A"));
    e.pesoLiquido = 6;
    // 5 kg booked plus this 6 kg box makes 11, over the planned 10 kg with tolerance 0, so this
    // label passes and the item is set to 'C'.
    EXPECT_TRUE(validar(e).isEmpty()); // this box passes the planned 10 kg: labelled, item closed
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT situacao FROM mervo_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 700")).toString(),
              QStringLiteral("C"));
    // The item is now concluded, so the same label is refused by the item-state check.
    EXPECT_EQ(validar(e), QStringList{QStringLiteral("35|Item já concluído!")});
    // Removes the box and reopens the item, returning to the seed state.
    db_->exec(QStringLiteral("DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 10;"
                             "UPDATE mervo_pcp.item_tabela_pcp SET situacao = 'A' WHERE id_item_tabela_pcp = 700"));
}

TEST_F(Validation, TracedPiecesAreThoseTheEnteredHeadsGiveLessThoseBoxed)
{
    db_->exec(QStringLiteral(
        "UPDATE mervo_pcp.linha_producao SET tipo_processo = 'D' WHERE id_linha_producao = 3;"
        "UPDATE mervo_pcp.item_tabela_pcp SET fator_rastreabilidade_desossa = 2 WHERE id_item_tabela_pcp = 700;"
        "INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES (310, 77);"
        "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto) "
        "VALUES (11, 310, 1, 8, 101), (12, 310, 2, 4, 101), (13, 310, 3, 4, 101);"
        "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, quantidade, id_tabela_pcp, sequencial_produto) "
        "VALUES (20, 'T1', 2, 77, 100)"));
    TEtiqueta e = valida();
    e.validaPcPrdRastreabilidade = true;
    e.qtdPC = 4; // 3 heads x 2 = 6 pieces, 2 boxed: 4 left
    EXPECT_TRUE(validar(e).isEmpty());
    // 5 pieces exceed the 4 left, so the traceability message reports both numbers.
    e.qtdPC = 5;
    EXPECT_EQ(validar(e), QStringList{QStringLiteral("18|Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (5) "
                                                     "ultrapassou a quantidade restante possível(4) em Relação a Matéria Prima que "
                                                     "Entrou na Produção!")});
    // Undoes the weighings, the order, the box and the line type, in that order, for the next
    // tests.
    db_->exec(QStringLiteral(
        "DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 20; DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = 310;"
        "DELETE FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = 310;"
        "UPDATE mervo_pcp.linha_producao SET tipo_processo = NULL WHERE id_linha_producao = 3"));
}

TEST_F(Validation, YieldControlNeedsTheProductsRawMaterial)
{
    TEtiqueta e = valida();
    // With yield on and production set, the product must reach a raw material through its group
    // and family. The seeded product has no group, so the first check fails.
    e.utilizaRendimento = true;
    e.producao = 1;
    e.operacaoProcessoTela = QStringLiteral("RE"); // the order's start is not asked
    EXPECT_EQ(validar(e), QStringList{QStringLiteral("25|Rendimento ativado!!!\rProduto 1001 não possui \"parâmetro de rendimento\" "
                                                     "cadastrado.\rProcesso abortado!")});
    // Links product 100 to group 4 and family 8, whose raw material is material 50, the product's
    // own material. After this the same label passes.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.familia (id_familia, descricao) VALUES (8, 'Traseiro');"
                             "INSERT INTO mervo_pcp.grupo_produto (id_grupo_produto, id_familia) VALUES (4, 8);"
                             "UPDATE mervo_ven.produto SET id_grupo_produto = 4 WHERE sequencial_produto = 100;"
                             "INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (8, 50)"));
    EXPECT_TRUE(validar(e).isEmpty());
    e.producao = 0; // not asked outside production
    // With producao at 0, the product is unlinked again and still passes, so the raw-material
    // check is not run outside production.
    db_->exec(QStringLiteral("UPDATE mervo_ven.produto SET id_grupo_produto = NULL WHERE sequencial_produto = 100"));
    EXPECT_TRUE(validar(e).isEmpty());
}

TEST_F(Validation, ReturnedRawMaterialNeedsAStartedOrderAndEnoughWeightEntered)
{
    // The return parameters for product 100 name piece type 4, the type product 101 is given.
    // Order 300 has weighings of 8 kg and 4 kg and a 2 kg return already entered.
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.parametros (id_parametros, codigo_empresa) VALUES (1, 1);"
        "INSERT INTO mervo_pcp.parametros_produto_retorno (sequencial_produto, tipo_peca_retorno, id_parametros) VALUES (100, 4, 1);"
        "UPDATE mervo_ven.produto SET tipo_peca = 4 WHERE sequencial_produto = 101;"
        "INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES (300, 77);"
        "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto) "
        "VALUES (1, 300, 1, 8, 101), (2, 300, 2, 4, 101);"
        "INSERT INTO mervo_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, peso_retorno) VALUES (1, 300, 2)"));
    TEtiqueta e = valida();
    e.etiquetaRetornoMateriaPrima = true;
    e.operacaoProcessoTela = QStringLiteral("RE");
    // The weighings give 8 + 4 = 12 kg, less the 2 kg returned, leaving 10 kg. Returning 10.5 kg
    // is 0.5 kg short, the amount the message asks for.
    e.pesoRetornoMateriaPrima = 10.5;
    // Not started, and 10 kg left to return: both messages, the balance's after the failure.
    EXPECT_EQ(validar(e), (QStringList{QStringLiteral("25|Ordem de Produção não Iniciada pelo Controle de Produção!"),
                                       QStringLiteral("25|Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é "
                                                      "necessário que exista ao menos 0.500Kg lançados na Entrada da Produção !")}));
    // A history row with situacao 'I' starting now marks order 77 as started, which clears the
    // first message.
    db_->exec(QStringLiteral("INSERT INTO mervo_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, data_inicio, situacao) "
                             "VALUES (1, 77, localtimestamp, 'I')"));
    // 10 kg equals the balance left to return, so nothing is refused.
    e.pesoRetornoMateriaPrima = 10;
    EXPECT_TRUE(validar(e).isEmpty());
}

} // namespace
