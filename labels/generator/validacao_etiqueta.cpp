/*
 * Checks one label job before the generator books anything, and reads the balance of a traced
 * reception item. ValidarEtiquetaTesteira walks a fixed series of checks over the job's values and
 * the database. Each later check runs only while all earlier ones passed, except the plant-code
 * check and the final return-weight check. A refusal usually shows a message through the caller's
 * MensagemGerador, with a font size of its own, and turns the result false. Most reads run through
 * lendo, as savepoints on Data_Base() whose errors are swallowed, so a failed read often skips its
 * check instead of refusing the label. The generic-order check can also write, closing the order
 * item.
 */
#include "labels/generator/validacao_etiqueta.h"

#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QLocale>

namespace mervo::gerador {

namespace {

// A number in its shortest general form.
QString geral(double valor)
{
    // 'g' with 15 significant digits drops trailing zeros and the decimal point of whole numbers:
    // 12.50 gives "12.5" and 3.0 gives "3".
    return QString::number(valor, 'g', 15);
}

// Renders a value for a message. An unset or null value gives an empty text, and anything that
// converts to a number is shown in the geral form, so a key stored as the text "007" prints as
// "7"; only other values keep their own text.
QString textoDe(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? geral(numero) : valor.toString();
}

QString dataCurta(const QDate &data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// A date-time never set is the enterprise system's day zero.
QDateTime ouDiaZero(const QDateTime &valor)
{
    // An invalid date-time becomes 30/12/1899 at midnight, which is before any server time. An
    // unset expiry therefore always fails the expiry check below, and an unset production date
    // always passes the stock-horizon check.
    return valor.isValid() ? valor : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Runs a read whose errors the check ignores, as a savepoint of the caller's unit.
bool lendo(const std::function<void()> &leitura)
{
    // Callers take the returned flag as "the read ran". Variables the lambda had not yet written
    // when an error struck keep their initial values, and each check decides through those initial
    // values whether a failed read refuses the label or lets it through.
    return runIgnoringErrors(Data_Base(), leitura);
}

bool existe(const QString &tabela, const QString &coluna, const QVariant &chave)
{
    bool achou = false;
    // A row found with a null value counts as missing. So does a read that failed, since achou
    // then keeps false.
    lendo([&] { achou = !BuscaCampo(tabela, coluna, coluna, chave).isNull(); });
    return achou;
}

// The production order's situation as the hours history tells it ("Iniciada", ...).
QString situacaoDaOrdem(const QVariant &idTabelaPcp, bool &lida)
{
    QString situacao;
    // lida is false when the read failed. A read that ran but found no row leaves situacao empty,
    // and the callers then treat the order as not started.
    lida = lendo([&] {
        SqlQuery q(QStringLiteral("SELECT substr(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:id_tabela_pcp::bigint), 1, 30) "
                                  "/*ETQ #2301*/"));
        q.bind(QStringLiteral("id_tabela_pcp"), idTabelaPcp).exec();
        if (q.next())
            situacao = q.value(0).toString();
    });
    return situacao;
}

} // namespace

// Sums the weights of the entry lots traced to one reception item. Lots that came from the
// reception count as received; lots with a production order that came from no reception and belong
// to no returned-lot item count as produced. The inner join on lote_entrada means an item with no
// lots, or one flagged to ignore its reception, gives no row, and encontrado then stays false with
// default values.
TRastreioOrigem BuscaRastreioOrigem(const QVariant &idRecepcaoItemRastreado)
{
    TRastreioOrigem r;
    SqlQuery q(QStringLiteral(
        "SELECT r.id_recepcao_produto AS id_ordemrecebimento, i.id_recepcao_item_rastreado, r.data_recepcao, "
        "       coalesce(sum(l.peso) FILTER (WHERE l.id_item_recepcao_produto IS NOT NULL), 0) AS recepcionado, "
        "       coalesce(sum(l.peso) FILTER (WHERE l.id_item_recepcao_produto IS NULL AND l.id_tabela_pcp IS NOT NULL "
        "                                      AND l.id_item_lote_devolucao IS NULL), 0) AS produzido, "
        "       pr.codigo_unidade_medida "
        "  FROM mervo_pcp.recepcao_item_rastreado i "
        "  JOIN mervo_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto "
        "  JOIN mervo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto "
        "  JOIN mervo_pcp.lote_entrada l ON l.id_rastreio_origem = i.id_recepcao_item_rastreado "
        " WHERE i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado::bigint AND coalesce(i.ignorar_recepcao, 0) = 0 "
        " GROUP BY i.id_recepcao_item_rastreado, pr.codigo_unidade_medida, r.id_recepcao_produto, r.data_recepcao "
        "/*ETQ #2302*/"));
    q.bind(QStringLiteral("id_recepcao_item_rastreado"), idRecepcaoItemRastreado).exec();
    if (q.next()) {
        r.encontrado = true;
        r.idOrdemRecebimento = q.value(0).toDouble();
        r.idRastreioOrigem = q.value(1).toDouble();
        r.dataRecebimento = q.value(2).toDateTime();
        r.pesoRecepcionado = q.value(3).toDouble();
        r.pesoProduzido = q.value(4).toDouble();
        // Example: 500 received and 320 produced leave a saldoProduzir of 180. The unit is
        // returned as stored; only the check below limits itself to kilograms.
        r.saldoProduzir = r.pesoRecepcionado - r.pesoProduzido;
        r.unidadeMedida = q.value(5).toString();
    }
    return r;
}

// Returns true only when every check that ran passed. Messages come in the order of the checks.
// Most checks need valido still true, so usually one message is shown, but the plant-code check
// and the return-weight check can add one after an earlier refusal.
bool ValidarEtiquetaTesteira(const TEtiqueta &e, const MensagemGerador &mostrar)
{
    bool valido = true;
    // Every refusal that shows a message passes here. Only a failed read of the step 1 balance
    // sets valido false without a message.
    const auto falhar = [&](const QString &texto, int fonte) {
        mostrar(texto, fonte);
        valido = false;
    };
    // The server's clock anchors both the stock horizon and the expiry check.
    const QDateTime agora = DataHoraServidor();
    // A label returning raw material is measured by qtdEtiquetas and pesoRetornoMateriaPrima,
    // where other labels use qtdPC, a single box and pesoLiquido.
    const bool retorno = e.etiquetaRetornoMateriaPrima;

    // 1. The traceable piece balance of the order item: the pieces that the heads entered in
    // deboning give, less the pieces already boxed for the product, its group and its
    // compositions.
    if (e.validaPcPrdRastreabilidade) {
        QVariant restante;
        // The balance is the count of deboning weighings on the order's 'D' lines times the item's
        // fator, less the quantity already boxed. The boxed quantity adds this product's own lots
        // and the group's other products, scaled by this item's factor over theirs (a missing or
        // zero factor counts as 1). It also adds the largest per-product total in the composition
        // family's groups and the products whose family points at this group. Example: 40
        // weighings with fator 2 give 80, and 75 pieces boxed leave 5, so a box of 6 is refused.
        const bool lido = lendo([&] {
            SqlQuery q(QStringLiteral(
                "WITH item AS (SELECT i.id_tabela_pcp, i.fator_rastreabilidade_desossa AS fator "
                "                FROM mervo_pcp.item_tabela_pcp i WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp::bigint), "
                "     prod AS (SELECT p.sequencial_produto, p.id_grupo_produto FROM mervo_ven.produto p "
                "               WHERE p.codigo_produto::text = :codigo_produto ORDER BY p.sequencial_produto LIMIT 1), "
                "     cabecas AS (SELECT count(*) AS h FROM mervo_pec.pesagem_desossa pd "
                "                   JOIN mervo_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao "
                "                   JOIN item ON item.id_tabela_pcp = op.id_tabela_pcp "
                "                   JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = item.id_tabela_pcp "
                "                   JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao "
                "                  WHERE l.tipo_processo = 'D'), "
                "     lotes AS (SELECT le.sequencial_produto, le.quantidade, le.id_item_tabela_pcp, p.id_grupo_produto "
                "                 FROM mervo_pcp.lote_entrada le JOIN item ON item.id_tabela_pcp = le.id_tabela_pcp "
                "                 JOIN mervo_ven.produto p ON p.sequencial_produto = le.sequencial_produto), "
                "     deste AS (SELECT coalesce(sum(l.quantidade), 0) AS q FROM lotes l JOIN prod USING (sequencial_produto)), "
                "     grupo AS (SELECT coalesce(round(sum(l.quantidade / CASE WHEN coalesce(i2.fator_rastreabilidade_desossa, 1) = 0 "
                "                                                            THEN 1 ELSE coalesce(i2.fator_rastreabilidade_desossa, 1) END) "
                "                                     * (SELECT fator FROM item), 2), 0) AS q "
                "                 FROM lotes l CROSS JOIN prod "
                "                 LEFT JOIN mervo_pcp.item_tabela_pcp i2 ON i2.id_item_tabela_pcp = l.id_item_tabela_pcp "
                "                WHERE l.id_grupo_produto = prod.id_grupo_produto AND l.sequencial_produto <> prod.sequencial_produto), "
                "     composicao AS (SELECT coalesce(max(s.q), 0) AS q FROM (SELECT sum(l.quantidade) AS q FROM lotes l "
                "                      WHERE l.id_grupo_produto IN (SELECT f.id_grupo_produto FROM mervo_pcp.familia_composicao_produto f "
                "                                                     JOIN prod ON f.sequencial_produto = prod.sequencial_produto) "
                "                      GROUP BY l.sequencial_produto) s), "
                "     componentes AS (SELECT coalesce(sum(l.quantidade), 0) AS q FROM lotes l "
                "                      WHERE l.sequencial_produto IN (SELECT f.sequencial_produto FROM mervo_pcp.familia_composicao_produto f "
                "                                                      JOIN prod ON f.id_grupo_produto = prod.id_grupo_produto)) "
                "SELECT round(cabecas.h * (SELECT fator FROM item) - (deste.q + grupo.q + composicao.q + componentes.q), 2) "
                "       AS quantidade_pc_restante "
                "  FROM cabecas, deste, grupo, composicao, componentes /*ETQ #2308*/"));
            q.bind(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp).bind(QStringLiteral("codigo_produto"), e.codigoProduto.trimmed()).exec();
            if (q.next())
                restante = q.value(0);
        });
        const auto mensagem = [&](double informada) {
            return QCoreApplication::translate("mervo::ValidacaoEtiqueta",
                                               "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (%1) ultrapassou a "
                                               "quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!")
                .arg(geral(informada), textoDe(restante));
        };
        // A failed read refuses the label without a message. A null balance, which a missing item
        // row or a missing factor yields, lets the label through.
        if (!lido) {
            valido = false;
        } else if (!restante.isNull() && restante.isValid()) {
            const double saldo = restante.toDouble();
            // A return label must fit both its label count and its piece count, and the message
            // names whichever check failed first. A count equal to the balance passes.
            if (retorno && saldo < e.qtdEtiquetas)
                falhar(mensagem(e.qtdEtiquetas), 18);
            else if (saldo < e.qtdPC)
                falhar(mensagem(e.qtdPC), 18);
        }
    }

    // 2. The plant code of a line that prints it.
    if (e.origemProcessoLinha == QLatin1String("T")) {
        // Lines of origin "T" get only this check from the block, and it runs even after an
        // earlier refusal. The screen operations "RE" and "RP" skip the block entirely.
        if (e.imprimeCodigoFabricaCodBar && e.codigoFabricaCodBar.isEmpty())
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código => %1")
                       .arg(geral(e.idLinhaProducao)),
                   20);
    } else if (e.operacaoProcessoTela != QLatin1String("RE") && e.operacaoProcessoTela != QLatin1String("RP")) {
        // 3. Order and lot.
        if (valido) {
            // The order is checked before the lot. A failed read counts as missing, so an
            // unreadable order is reported as not given.
            if (!existe(QStringLiteral("MERVO_PCP.TABELA_PCP"), QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp))
                falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Ordem de Produção não informada!\rÉ necessário Informar!"), 24);
            else if (!existe(QStringLiteral("MERVO_PCP.PARAMETRO_LOTE"), QStringLiteral("NUMERO_LOTE"), e.numeroLote))
                falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Informe o Lote!"), 35);
        }
        // 4. to 9. The job's own values. Zero and negative counts and weights are refused alike.
        if (valido && e.codigoProduto.trimmed().isEmpty())
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Informe o Produto!"), 35);
        if (valido && e.qtdPC <= 0)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Informe a Quantidade de Peças!"), 35);
        // The negation also refuses a NaN tare, while a tare of exactly zero passes.
        if (valido && e.validaTara && !(e.tara >= 0))
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Tara inválida, não pode ser negativa!"), 30);
        if (valido && e.validaPeso && e.pesoLiquido <= 0)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Peso inválido!\rPeso 0(zerado)!"), 30);
        if (valido && e.validaQtdMinima && e.qtdPC < e.qtdPcMinima)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: %1 )").arg(e.qtdPcMinima), 20);
        if (valido && e.validaQtdMaxima && e.qtdPC > e.qtdPcMaxima)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )").arg(e.qtdPcMaxima), 20);

        // 10. The order item's state.
        if (valido) {
            QString situacao;
            double produzida = 0;
            bool linha = false;
            try {
                // This read runs in a Transaction of its own instead of through lendo, so its
                // errors are not swallowed. The error's text is shown in font 12 and the label is
                // refused.
                Transaction leitura(Data_Base());
                SqlQuery q(QStringLiteral("SELECT i.situacao, i.quantidade_produzida FROM mervo_pcp.item_tabela_pcp i "
                                          "  JOIN mervo_ven.produto p ON p.sequencial_produto = i.sequencial_produto "
                                          " WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp::bigint "
                                          "   AND p.codigo_produto::text = :codigo_produto /*ETQ #2303*/"));
                q.bind(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp).bind(QStringLiteral("codigo_produto"), e.codigoProduto.trimmed()).exec();
                if (q.next()) {
                    linha = true;
                    situacao = q.value(0).toString();
                    produzida = q.value(1).toDouble();
                }
                leitura.commit();
            } catch (const std::exception &erro) {
                falhar(textoDoErroGerador(erro), 12);
            }
            // A product code that matches no item row skips these state checks. Pause and
            // conclusion are checked before any manual production quantity.
            if (valido && linha) {
                if (situacao == QLatin1String("P"))
                    falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Item em Pausa!"), 35);
                else if (situacao == QLatin1String("C"))
                    falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Item já concluído!"), 35);
                else if (produzida > 0)
                    falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !")
                               .arg(e.codigoProduto, textoDe(e.idTabelaPcp)),
                           18);
            }
        }

        // 11. A generic order closes its item once the planned quantity is reached.
        if (valido && e.OrdemProducaoGenerica) {
            // Example with unit "U": a quantidade_produzir of 100 and a tolerancia of 5 give a
            // programado of 105. With 105 boxes already booked, this label makes 106, which
            // exceeds 105, so the item is marked 'C'. Other units compare the summed lot weight
            // plus this label's weight instead.
            lendo([&] {
                SqlQuery q(QStringLiteral(
                    "SELECT count(l.id_lote_entrada) AS caixas, coalesce(sum(l.peso), 0) AS peso, i.situacao, "
                    "       i.quantidade_produzir + i.quantidade_produzir * coalesce(i.tolerancia, 0) / 100 AS programado "
                    "  FROM mervo_pcp.item_tabela_pcp i "
                    "  JOIN mervo_ven.produto p ON p.sequencial_produto = i.sequencial_produto "
                    "  LEFT JOIN mervo_pcp.lote_entrada l ON l.id_item_tabela_pcp = i.id_item_tabela_pcp "
                    "        AND l.id_tabela_pcp = i.id_tabela_pcp AND l.sequencial_produto = i.sequencial_produto "
                    " WHERE i.id_tabela_pcp = :id_tabela_pcp::bigint AND i.id_item_tabela_pcp = :id_item_tabela_pcp::bigint "
                    "   AND p.codigo_produto::text = :codigo_produto "
                    " GROUP BY i.situacao, i.quantidade_produzir, i.tolerancia /*ETQ #2304*/"));
                q.bind(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp)
                    .bind(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp)
                    .bind(QStringLiteral("codigo_produto"), e.codigoProduto.trimmed())
                    .exec();
                // Only an item in situation "A" is considered. A missing row or any other
                // situation leaves the item untouched.
                if (!q.next() || q.value(2).toString() != QLatin1String("A"))
                    return;
                double produzido = 0;
                if (e.unidadeMedidaProduto != QLatin1String("U"))
                    produzido = q.value(1).toDouble() + (retorno ? e.pesoRetornoMateriaPrima : e.pesoLiquido);
                else
                    produzido = q.value(0).toDouble() + (retorno ? e.qtdEtiquetas : 1);
                // Reaching exactly programado does not close the item; only exceeding it does.
                if (!(q.value(3).toDouble() < produzido))
                    return;
                // The update runs inside the read's savepoint, so a failing update is ignored like
                // a failing read and the label still passes.
                SqlQuery conclui(QStringLiteral("UPDATE mervo_pcp.item_tabela_pcp SET situacao = 'C' "
                                                " WHERE id_item_tabela_pcp = :id_item_tabela_pcp::bigint "
                                                "   AND sequencial_produto = :sequencial_produto::bigint /*ETQ #2304*/"));
                conclui.bind(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp)
                    .bind(QStringLiteral("sequencial_produto"), e.sequencialProduto)
                    .exec();
                // Only a return label is refused when it closes the item. Any other label passes
                // this check after closing it.
                if (retorno)
                    falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35);
            });
        }

        // 12. The product's text in the label's language.
        if (valido && e.validaIdiomaProduto) {
            bool achou = false;
            lendo([&] {
                SqlQuery q(QStringLiteral("SELECT descricao FROM mervo_ven.produto_pcp WHERE sequencial_produto = :sequencial_produto::bigint "
                                          "   AND id_idioma = :id_idioma::bigint LIMIT 1 /*ETQ #2305*/"));
                q.bind(QStringLiteral("sequencial_produto"), e.sequencialProduto).bind(QStringLiteral("id_idioma"), e.idIdioma).exec();
                achou = q.next();
            });
            // Both a missing row and a failed read refuse the label, since achou starts false.
            if (!achou)
                falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Idioma não cadastrado para o produto selecionado!"), 20);
        }

        // 13. The weight range.
        if (valido && e.validaPesoMinimoMaximo && (e.pesoLiquido > e.pesoMaximo || e.pesoLiquido < e.pesoMinimo))
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Peso inválido!\rDeve estar entre %1 Kg e %2 Kg")
                       .arg(QString::number(e.pesoMinimo, 'f', 3), QString::number(e.pesoMaximo, 'f', 3)),
                   23);
    }

    // 15. The stock horizon of the production date.
    if (valido && e.validarDataValidade) {
        QVariant dias;
        lendo([&] {
            SqlQuery q(QStringLiteral("SELECT coalesce(pm.dias_futuros_estoque, 0) FROM mervo_ven.produto p "
                                      "  JOIN mervo_mat.material m ON m.codigo_material = p.codigo_material "
                                      "  JOIN mervo_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado "
                                      "  JOIN mervo_mat.parametro_materiais pm ON pm.codigo_empresa = a.codigo_empresa "
                                      " WHERE p.codigo_produto::text = :codigo_produto LIMIT 1 /*ETQ #2306*/"));
            q.bind(QStringLiteral("codigo_produto"), e.codigoProduto.trimmed()).exec();
            if (q.next())
                dias = q.value(0);
        });
        if (dias.isValid()) {
            // Example: with 3 future days, a production date four days after the server's date
            // fails and one three days after it passes. Only dates are compared, not times. No row
            // leaves dias invalid and skips the check, and 0 days limits production to the
            // server's own date.
            const QDate limite = agora.date().addDays(dias.toInt());
            const QDate producao = ouDiaZero(e.dataProducao).date();
            if (limite < producao)
                falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Data de Produção(%1) inválida!!\rA maior data possível setada nos parâmetros de Materiais "
                          "(parâmetro \"Dias Futuro Estoque\") é %2.\rAltere o parâmetro ou modifique a data de produção na "
                          "Ordem de Produção.")
                           .arg(dataCurta(producao), dataCurta(limite)),
                       20);
        }
    }

    // 16. Expiry, to the second.
    if (valido && ouDiaZero(e.dataValidade) < agora)
        falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Data de Validade(%1) inválida!!").arg(dataCurta(ouDiaZero(e.dataValidade).date())), 20);

    // 17. The order was started by production control.
    const QString naoIniciada = QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Ordem de Produção não Iniciada pelo Controle de Produção!");
    // Only deboning lines ("D") that use yield need the order started, and not for the "RE" screen
    // operation. Check 20 repeats the same read for return labels, so both reads can run for one
    // label.
    if (valido && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D")
        && e.operacaoProcessoTela != QLatin1String("RE")) {
        bool lida = false;
        const QString situacao = situacaoDaOrdem(e.idTabelaPcp, lida);
        // A failed read lets the label through. A read that found no situation refuses it, because
        // the empty text is not "Iniciada".
        if (lida && situacao != QLatin1String("Iniciada"))
            falhar(naoIniciada, 25);
    }

    // 18. The yield parameter: the product reaches a raw material through its group's family.
    if (valido && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D") && e.producao == 1) {
        // achou starts true, so a failed read lets the label through. Only a read that ran and
        // found no path to a raw material refuses it.
        bool achou = true;
        lendo([&] {
            SqlQuery q(QStringLiteral("SELECT 1 FROM mervo_ven.produto p "
                                      "  JOIN mervo_pcp.grupo_produto g ON g.id_grupo_produto = p.id_grupo_produto "
                                      "  JOIN mervo_pcp.familia_materia_prima fm ON fm.id_familia = g.id_familia "
                                      "  JOIN mervo_mat.material m ON m.codigo_material = fm.codigo_material "
                                      "  JOIN mervo_ven.produto mp ON mp.codigo_material = m.codigo_material "
                                      " WHERE p.codigo_produto::text = :codigo_produto LIMIT 1 /*ETQ #2309*/"));
            q.bind(QStringLiteral("codigo_produto"), e.codigoProduto.trimmed()).exec();
            achou = q.next();
        });
        if (!achou)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta",
                                               "Rendimento ativado!!!\rProduto %1 não possui \"parâmetro de rendimento\" cadastrado.\r"
                                               "Processo abortado!")
                       .arg(e.codigoProduto.trimmed()),
                   25);
    }

    // 19. The traced origin's balance (weights in kilograms only).
    if (valido && e.idRastreioOrigem.isValid() && !e.idRastreioOrigem.isNull()) {
        // This read is not wrapped in lendo, so its errors are not swallowed here.
        const TRastreioOrigem origem = BuscaRastreioOrigem(e.idRastreioOrigem);
        // The unit is compared without regard to case. A reception item that was not found leaves
        // the unit empty and skips the check, as do units other than kilograms.
        if (origem.unidadeMedida.toUpper() == QLatin1String("KG")) {
            // Example: a balance of 180 kg refuses a 181 kg box but passes a 180 kg one. A return
            // label is measured by its returned weight instead.
            const bool insuficiente = retorno ? origem.saldoProduzir < e.pesoRetornoMateriaPrima : e.pesoLiquido > origem.saldoProduzir;
            if (insuficiente)
                falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. "
                          "Ordem de Recebimento %3 de %4 ID. Rastreio: %5")
                           .arg(QString::number(origem.pesoRecepcionado, 'f', 2), QString::number(origem.pesoProduzido, 'f', 2),
                                geral(origem.idOrdemRecebimento), dataCurta(origem.dataRecebimento.date()),
                                textoDe(e.idRastreioOrigem)),
                       18);
        }
    }

    // 20. Returned raw material: the order was started.
    if (valido && retorno) {
        bool lida = false;
        const QString situacao = situacaoDaOrdem(e.idTabelaPcp, lida);
        if (lida && situacao != QLatin1String("Iniciada"))
            falhar(naoIniciada, 25);
    }

    // 21. Returned raw material: enough weight entered to return (also after a failure).
    if (retorno) {
        QVariant saldo;
        // The balance is the deboning weight of the order's pieces of the product's return piece
        // type, less what was already returned for that production order. When there are several
        // production orders, the largest balance is used. A missing row or a failed read skips the
        // check.
        lendo([&] {
            SqlQuery q(QStringLiteral(
                "SELECT sum(pd.peso) - coalesce((SELECT sum(edr.peso_retorno) FROM mervo_pec.entrada_desossa_retorno edr "
                "                                 WHERE edr.id_ordem_producao = op.id_ordem_producao), 0) AS saldo_retorno "
                "  FROM mervo_pcp.ordem_producao op "
                "  JOIN mervo_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao "
                "  JOIN mervo_ven.produto p ON p.sequencial_produto = pd.sequencial_produto "
                " WHERE op.id_tabela_pcp = :id_tabela_pcp::bigint "
                "   AND p.tipo_peca = (SELECT ppr.tipo_peca_retorno FROM mervo_pcp.parametros_produto_retorno ppr "
                "                        JOIN mervo_pcp.parametros pa ON pa.id_parametros = ppr.id_parametros "
                "                       WHERE ppr.sequencial_produto = :sequencial_produto::bigint "
                "                         AND pa.codigo_empresa = pkg_mervo.get_empresa() LIMIT 1) "
                " GROUP BY op.id_ordem_producao ORDER BY saldo_retorno DESC LIMIT 1 /*ETQ #2307*/"));
            q.bind(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp).bind(QStringLiteral("sequencial_produto"), e.sequencialProduto).exec();
            if (q.next())
                saldo = q.value(0);
        });
        // Example: a balance of 40 kg against a 45 kg return gives -5, and the message asks for
        // the 5.000 kg missing. The English locale always puts a dot as the decimal separator. An
        // exact match passes.
        if (saldo.isValid() && saldo.toDouble() - e.pesoRetornoMateriaPrima < 0)
            falhar(QCoreApplication::translate("mervo::ValidacaoEtiqueta", "Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao "
                      "menos %1Kg lançados na Entrada da Produção !")
                       .arg(QLocale(QLocale::English).toString(e.pesoRetornoMateriaPrima - saldo.toDouble(), 'f', 3)),
                   25);
    }
    return valido;
}

} // namespace mervo::gerador
