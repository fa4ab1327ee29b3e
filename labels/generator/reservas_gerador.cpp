/*
 * Books everything a label needs besides its print: the entry lot with its reprocessing,
 * internal-label and automatic-production companions, the slaughter lots, a shelf position and the
 * slaughter-record print marks, plus the cancellation that undoes them. Each booking runs its
 * statements through passo(). The flags loteReservado_, reprocessou_ and posicaoPrateleira_ record
 * which steps completed, so CancelarLoteEntrada() undoes only those, and novaEtiqueta() clears
 * them before each label. A failure becomes a message and a cancellation, and the booking method
 * returns false; a cancellation that itself fails sets cancelamentoFalhou_ and throws.
 */
#include "labels/generator/reservas_gerador.h"

#include "core/errors.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <cmath>

namespace mervo::gerador {

namespace {

// Marked for translation only. The operator's message uses the translated text, while the stored
// cancellation reason keeps this untranslated text.
const char *const kProblemasGerar = QT_TRANSLATE_NOOP("mervo::GeradorEtiqueta", "Problemas ao gerar Etiqueta Testeira! ");

// A key that is 0 or Null books as NULL.
QVariant chaveOuNulo(const QVariant &valor)
{
    // Numeric zero in any form (0, 0.0 or the text "0") books as NULL. Text that is not a number
    // is kept as it is.
    if (!valor.isValid() || valor.isNull())
        return QVariant();
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (ok && numero == 0)
        return QVariant();
    return valor;
}

QVariant numeroOuNulo(double valor)
{
    // Only an exact zero books as NULL: an idProcesso of 0 leaves id_processo empty.
    return valor == 0 ? QVariant() : QVariant(valor);
}

QVariant dataDe(const QVariant &valor)
{
    // A null of date type rather than an untyped null, so the bound value still carries the date
    // type.
    if (!valor.isValid() || valor.isNull())
        return QVariant(QMetaType(QMetaType::QDate));
    return valor.toDate();
}

// The shortest general form of a number (15 significant digits, no exponent below that).
QString textoGeral(double valor)
{
    // The 15 digits absorb binary rounding: a weight of 1.2345 kg times 1000 prints as 1234.5, and
    // 2 kg prints as 2000.
    return QString::number(valor, 'g', 15);
}

} // namespace

QString textoDoErroGerador(const std::exception &erro)
{
    // The two error types carry their own message. Anything else falls back to what(), read as
    // UTF-8.
    if (const auto *operador = dynamic_cast<const OperatorError *>(&erro))
        return operador->message();
    if (const auto *banco = dynamic_cast<const DatabaseError *>(&erro))
        return banco->message();
    return QString::fromUtf8(erro.what());
}

// Holds a reference to the label, which must outlive this object; every booking reads and writes
// the label directly.
ReservasGerador::ReservasGerador(TEtiqueta &etiqueta, QString dataBaseName, MensagemGerador mostrar)
    : etiqueta_(etiqueta), dataBaseName_(std::move(dataBaseName)), mostrar_(std::move(mostrar))
{
}

QSqlDatabase ReservasGerador::conexao() const
{
    // Looked up by name on each call. The name given at construction is kept as it is, even when
    // empty.
    return connectionNamed(dataBaseName_);
}

void ReservasGerador::novaEtiqueta()
{
    // Per-label state: if left over from a previous label, it would let a cancellation delete or
    // release rows of that label.
    loteReservado_ = false;
    reprocessou_ = false;
    posicaoPrateleira_ = QVariant();
    cancelamentoFalhou_ = false;
}

// One step of a booking as a savepoint of the label's unit: a failure undoes the step alone
// and propagates.
void ReservasGerador::passo(const std::function<void()> &trabalho) const
{
    Transaction unidade(conexao());
    trabalho();
    unidade.commit();
}

void ReservasGerador::falhaDeReserva(const QString &prefixo, const std::exception &erro)
{
    // The operator sees the translated text, while the stored reason carries the prefix, the
    // untranslated text and the error. If the cancellation throws, that exception leaves the
    // booking method in place of its false return.
    const QString texto = textoDoErroGerador(erro);
    mostrar_(QCoreApplication::translate("mervo::GeradorEtiqueta", kProblemasGerar) + u'\r' + texto, 12);
    CancelarLoteEntrada(prefixo + QString::fromUtf8(kProblemasGerar) + u'\r' + texto);
}

bool ReservasGerador::GerarLoteEntrada(bool validouEtq)
{
    // An unvalidated label has nothing to book, and that is not a failure.
    if (!validouEtq)
        return true;
    try {
        TEtiqueta &e = etiqueta_;
        // The key is drawn outside the step and kept on the label, where the internal-label links,
        // AtualizarLoteAbate() and the cancellation read it.
        e.idLoteEntradaGerado = ProximoSequencial(QStringLiteral("mervo_pcp.sq_lote_entrada"));
        passo([&] {
            SqlQuery insere(QStringLiteral(
                                "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
                                "peso, tipo_movimento, especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem, "
                                "tara_total, reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma, "
                                "id_item_tabela_pcp, data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo, codigo_sif, "
                                "id_local_producao, id_linha_producao, id_ordem_venda, sequencial_pedido, id_pallet, nome_terminal, "
                                "peso_padrao_real, id_processo, agruparprocesso, utiliza_processo_producao, qtde_vara, "
                                "id_recipiente_industrial, tara_total_vara, peso_recipiente, id_recepcao_origem, id_rastreio_origem) "
                                "VALUES (:id_lote_entrada::bigint, :numero_caixa, :data_producao::date, :sequencial_produto::bigint, "
                                ":peso::numeric, :tipo_movimento::numeric, :especie_movimento, :id_parametro_lote::bigint, "
                                ":data_validade::date, :quantidade::integer, :tipo_embalagem::integer, :tara_total::numeric, "
                                ":reimpressao::smallint, :producao::smallint, :reprocessamento::smallint, :tara_embalagem::numeric, "
                                ":tara_caixa::numeric, :id_tabela_pcp::bigint, :id_idioma::bigint, :id_item_tabela_pcp::bigint, "
                                ":data_impressa::date, :data_abate::date, :id_lote_anterior::bigint, :data_congelamento::date, :sexo, "
                                ":codigo_sif, :id_local_producao::bigint, :id_linha_producao::bigint, :id_ordem_venda::bigint, "
                                ":sequencial_pedido::integer, :id_pallet::bigint, :nome_terminal, :peso_padrao_real::numeric, "
                                ":id_processo::bigint, :agruparprocesso, :utiliza_processo_producao::smallint, :qtde_vara::integer, "
                                ":id_recipiente_industrial::bigint, :tara_total_vara::numeric, :peso_recipiente::numeric, "
                                ":id_recepcao_origem::bigint, :id_rastreio_origem::bigint) /*ETQ #2201*/"),
                            conexao());
            // Dates bind as dates only, so times of day are dropped. Optional keys and zero
            // numbers go through the helpers above, so they book as NULL.
            insere.bind(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado)
                .bind(QStringLiteral("numero_caixa"), e.numeroCaixa)
                .bind(QStringLiteral("data_producao"), e.dataProducao.date())
                .bind(QStringLiteral("sequencial_produto"), e.sequencialProduto)
                .bind(QStringLiteral("peso"), e.pesoLiquido)
                .bind(QStringLiteral("tipo_movimento"), e.tipoMovimento)
                .bind(QStringLiteral("especie_movimento"), e.especieMovimento)
                .bind(QStringLiteral("id_parametro_lote"), e.idParametroLote)
                .bind(QStringLiteral("data_validade"), e.dataValidade.date())
                .bind(QStringLiteral("quantidade"), e.qtdPC)
                .bind(QStringLiteral("tipo_embalagem"), e.tipoEmbalagem)
                .bind(QStringLiteral("tara_total"), e.tara)
                .bind(QStringLiteral("reimpressao"), e.reimpressao)
                .bind(QStringLiteral("producao"), e.producao)
                .bind(QStringLiteral("reprocessamento"), e.reprocessamento)
                .bind(QStringLiteral("tara_embalagem"), e.taraEmbalagem)
                .bind(QStringLiteral("tara_caixa"), e.taraCaixa)
                .bind(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp)
                .bind(QStringLiteral("id_idioma"), e.idIdioma)
                .bind(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp)
                .bind(QStringLiteral("data_impressa"), e.dataImpressa.date())
                .bind(QStringLiteral("data_abate"), dataDe(e.dataAbate))
                .bind(QStringLiteral("id_lote_anterior"), e.idLoteAnteriorRep)
                .bind(QStringLiteral("data_congelamento"), dataDe(e.dataCongelamento))
                .bind(QStringLiteral("sexo"), e.sexo.isNull() ? QString() : e.sexo.toString())
                .bind(QStringLiteral("codigo_sif"), e.codigoSif)
                .bind(QStringLiteral("id_local_producao"), e.idLocalProducao)
                .bind(QStringLiteral("id_linha_producao"), e.idLinhaProducao)
                .bind(QStringLiteral("id_ordem_venda"), e.idOrdemVenda)
                .bind(QStringLiteral("sequencial_pedido"), e.sequencialPedido)
                .bind(QStringLiteral("id_pallet"), e.idPallet)
                .bind(QStringLiteral("nome_terminal"), e.nomeTerminal)
                .bind(QStringLiteral("peso_padrao_real"), numeroOuNulo(e.pesoPadraoReal))
                .bind(QStringLiteral("id_processo"), numeroOuNulo(e.idProcesso))
                .bind(QStringLiteral("agruparprocesso"), e.agruparProcesso)
                .bind(QStringLiteral("utiliza_processo_producao"), e.utilizaProcessoProducao ? 1 : 0)
                .bind(QStringLiteral("qtde_vara"), e.qtdeVara)
                .bind(QStringLiteral("id_recipiente_industrial"), numeroOuNulo(e.idRecipienteIndustrial))
                .bind(QStringLiteral("tara_total_vara"), e.taraTotalVara)
                .bind(QStringLiteral("peso_recipiente"), e.pesoRecipiente)
                .bind(QStringLiteral("id_recepcao_origem"), chaveOuNulo(e.idRecepcaoOrigem))
                .bind(QStringLiteral("id_rastreio_origem"), chaveOuNulo(e.idRastreioOrigem))
                .exec();
        });
        // Set only after the insert's step went through, so a cancellation deletes only a lot that
        // was written.
        loteReservado_ = true;

        if (e.reprocessamento == 1) {
            passo([&] {
                // The previous lot's row stays locked while the label's unit runs, and its store
                // falls back to the product material's store when the lot has none. If the lot
                // does not exist, the step ends without marking anything and reprocessou_ stays
                // false.
                SqlQuery anterior(QStringLiteral(
                                      "SELECT l.id_lote_entrada, l.sequencial_produto, "
                                      "       coalesce(l.codigo_almoxarifado, m.codigo_almoxarifado) AS codigo_almoxarifado, "
                                      "       l.numero_caixa, l.data_producao, l.peso, l.tipo_movimento, l.especie_movimento "
                                      "  FROM mervo_pcp.lote_entrada l "
                                      "  LEFT JOIN mervo_ven.produto p ON p.sequencial_produto = l.sequencial_produto "
                                      "  LEFT JOIN mervo_mat.material m ON m.codigo_material = p.codigo_material "
                                      " WHERE l.id_lote_entrada = :id_lote_anterior::bigint FOR UPDATE OF l /*ETQ #2202*/"),
                                  conexao());
                anterior.bind(QStringLiteral("id_lote_anterior"), e.idLoteAnteriorRep).exec();
                if (!anterior.next())
                    return;
                SqlQuery marca(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET reprocessamento = 1, cancelado = 1 "
                                              " WHERE id_lote_entrada = :id_lote_entrada::bigint /*ETQ #2202*/"),
                               conexao());
                marca.bind(QStringLiteral("id_lote_entrada"), anterior.value(QStringLiteral("id_lote_entrada"))).exec();
                SqlQuery inclui(QStringLiteral(
                                    "SELECT pkg_conta_corrente_lote.incluir(:id_lote_entrada::bigint, NULL, NULL, NULL, NULL, NULL, "
                                    ":sequencial_produto::bigint, :codigo_almoxarifado::integer, :numero_caixa, :data_producao::date, "
                                    ":peso::numeric, :id_lote_entrada::bigint, :tipo_movimento::varchar, :especie_movimento, NULL, 'S', 0) "
                                    "/*ETQ #2202*/"),
                                conexao());
                // Each column of the row binds to the placeholder of the same name, and
                // id_lote_entrada fills both places where it appears in the call.
                for (const QString &campo : {QStringLiteral("id_lote_entrada"), QStringLiteral("sequencial_produto"),
                                             QStringLiteral("codigo_almoxarifado"), QStringLiteral("numero_caixa"),
                                             QStringLiteral("data_producao"), QStringLiteral("peso"),
                                             QStringLiteral("tipo_movimento"), QStringLiteral("especie_movimento")})
                    inclui.bind(campo, anterior.value(campo));
                inclui.exec();
                // Set last, so the cancellation restores the previous lot only when both the
                // marking and the movement went in.
                reprocessou_ = true;
            });
        }

        if (etiquetasInternas) {
            if (const std::optional<QList<QVariant>> internas = etiquetasInternas()) {
                // Every listed internal label gets the new lot's key in one step. The caller's
                // view is reopened only after that step went through, even when the list was
                // empty.
                passo([&] {
                    for (const QVariant &id : *internas) {
                        SqlQuery liga(QStringLiteral("UPDATE mervo_pcp.etiqueta_interna SET id_lote_entrada = :id_lote_entrada::bigint "
                                                     " WHERE id_etiqueta_interna = :id::bigint /*ETQ #2203*/"),
                                      conexao());
                        liga.bind(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado).bind(QStringLiteral("id"), id).exec();
                    }
                });
                if (reabrirEtiquetasInternas)
                    reabrirEtiquetasInternas();
            }
        }

        if (e.geraProducaoAutomatica) {
            passo([&] {
                // The PLC string joins the reading, the piece count rounded and padded to two
                // digits, and the weight in grams, with % between them. Reading X, 7.6 pieces and
                // 1.25 kg give X%08%1250g, while 123 pieces stay 123.
                const QString plc = e.PreEtiquetasLeitura + u'%'
                                    + QStringLiteral("%1").arg(qint64(std::llround(e.PreEtiquetaQtdePecas)), 2, 10, QLatin1Char('0'))
                                    + u'%' + textoGeral(e.pesoLiquido * 1000) + u'g';
                SqlQuery automatica(QStringLiteral(
                                        "INSERT INTO mervo_pcp.producao_automatica (id_producao_automatica, id_linha_producao, "
                                        "id_pre_etiqueta, id_lote_entrada, data_producao, data_criacao, usuario_criacao, string_plc, "
                                        "mensagem_erro, id_tabela_pcp, origem_automatica) "
                                        "VALUES (nextval('mervo_pcp.sq_producao_automatica'), :id_linha_producao::bigint, "
                                        ":id_pre_etiqueta::bigint, :id_lote_entrada::bigint, :data_producao::date, "
                                        "localtimestamp(0), pkg_mervo.get_usuario(), :string_plc, "
                                        "'Gerado Lote Entrada (Saída de Produção)', :id_tabela_pcp::bigint, 0) /*ETQ #2204*/"),
                                    conexao());
                automatica.bind(QStringLiteral("id_linha_producao"), e.idLinhaProducao)
                    .bind(QStringLiteral("id_pre_etiqueta"), e.PreEtiquetaID)
                    .bind(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado)
                    .bind(QStringLiteral("data_producao"), e.dataProducao.date())
                    .bind(QStringLiteral("string_plc"), plc)
                    .bind(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp)
                    .exec();
            });
        }
        // Reached only when every step went through. The lot and its companions stay pending in
        // the label's unit until the worker closes it.
        return true;
    } catch (const std::exception &erro) {
        // Any failure, including the key draw, cancels what the earlier steps booked.
        falhaDeReserva(QStringLiteral("05-"), erro);
        return false;
    }
}

bool ReservasGerador::AtualizarLoteAbate(bool validouEtq)
{
    // An unvalidated label leaves the list in place for a later label.
    if (!validouEtq)
        return true;
    // The list is taken out of the label, so it is booked at most once. Later labels of the job
    // find none unless it is set again.
    std::shared_ptr<TListaLoteAbate> lista = std::move(etiqueta_.listaLoteAbate);
    etiqueta_.listaLoteAbate.reset();
    if (!lista)
        return true;
    try {
        // Each lot is its own step, so a failure undoes only that lot's statements before the
        // cancellation runs.
        for (const TLoteAbate &lote : *lista) {
            passo([&] {
                // The key is drawn for every slaughter lot, also when its row only grows.
                const double chave = ProximoSequencial(QStringLiteral("MERVO_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"));
                // A lot given without a count keeps the count it has.
                SqlQuery soma(QStringLiteral(
                                  "UPDATE mervo_pcp.lote_entrada_lote_abate "
                                  "   SET quantidade_peca = CASE WHEN :quantidade_peca::integer IS NULL THEN quantidade_peca "
                                  "                              ELSE coalesce(quantidade_peca, 0) + :quantidade_peca::integer END "
                                  " WHERE id_lote_entrada = :id_lote_entrada::bigint AND id_lote_abate = :id_lote_abate::bigint "
                                  "/*ETQ #2205*/"),
                              conexao());
                // Adds the given count to the row's: 5 and 3 give 8, and a row with no count yet
                // gets 3. A null count leaves the row as it is.
                soma.bind(QStringLiteral("quantidade_peca"), lote.quantidadePeca)
                    .bind(QStringLiteral("id_lote_entrada"), etiqueta_.idLoteEntradaGerado)
                    .bind(QStringLiteral("id_lote_abate"), lote.idLoteAbate)
                    .exec();
                // An existing row was updated. Otherwise the lot is linked through a new row that
                // carries the drawn key.
                if (soma.numRowsAffected() > 0)
                    return;
                SqlQuery insere(QStringLiteral(
                                    "INSERT INTO mervo_pcp.lote_entrada_lote_abate (quantidade_peca, id_lote_entrada_lote_abate, "
                                    "id_lote_entrada, id_lote_abate) VALUES (:quantidade_peca::integer, :chave::bigint, "
                                    ":id_lote_entrada::bigint, :id_lote_abate::bigint) /*ETQ #2205*/"),
                                conexao());
                insere.bind(QStringLiteral("quantidade_peca"), lote.quantidadePeca)
                    .bind(QStringLiteral("chave"), chave)
                    .bind(QStringLiteral("id_lote_entrada"), etiqueta_.idLoteEntradaGerado)
                    .bind(QStringLiteral("id_lote_abate"), lote.idLoteAbate)
                    .exec();
            });
        }
        return true;
    } catch (const std::exception &erro) {
        falhaDeReserva(QStringLiteral("06-"), erro);
        return false;
    }
}

bool ReservasGerador::AtualizarPrateleira()
{
    const QString tipo = etiqueta_.tipoPrateleira;
    // Only product ('P') and loose ('A') shelves are allocated. Any other type books no position
    // and is not a failure.
    if (tipo != QLatin1String("P") && tipo != QLatin1String("A"))
        return true;
    try {
        passo([&] {
            // The chosen shelves: the product's ("P") or the loose ones ("A").
            const QString escolhidas = QStringLiteral(
                "(CASE WHEN :tipo_prateleira = 'P' THEN p.sequencial_produto = :sequencial_produto::bigint "
                "      ELSE p.sequencial_produto IS NULL END)");
            // Fill gaps once the last position of any shelf number is taken, else append.
            SqlQuery modo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM (SELECT DISTINCT ON (p.numero_prateleira) i.id_lote_entrada "
                                         "  FROM mervo_pcp.prateleira p JOIN mervo_pcp.item_prateleira i ON i.id_prateleira = p.id_prateleira "
                                         " WHERE %1 ORDER BY p.numero_prateleira, i.id_item_prateleira DESC) u "
                                         " WHERE u.id_lote_entrada IS NOT NULL) AS preencher /*ETQ #2206*/")
                              .arg(escolhidas),
                          conexao());
            modo.bind(QStringLiteral("tipo_prateleira"), tipo).bind(QStringLiteral("sequencial_produto"), etiqueta_.sequencialProduto).exec();
            // Suppose shelf numbers 1 and 2 have newest items that are free and taken: that gives
            // fill mode. With both free, or no row at all, the append search runs.
            const bool preencher = modo.next() && modo.value(0).toBool();

            QString posicao;
            if (preencher) {
                // Fill mode takes a free item at the lowest free order of its own shelf number,
                // first by aisle, then shelf number, then item.
                posicao = QStringLiteral(
                    "SELECT i.id_item_prateleira FROM mervo_pcp.prateleira p "
                    "  JOIN mervo_pcp.item_prateleira i ON i.id_prateleira = p.id_prateleira "
                    " WHERE %1 AND i.id_lote_entrada IS NULL "
                    "   AND i.ordem = (SELECT min(i2.ordem) FROM mervo_pcp.prateleira p2 "
                    "                    JOIN mervo_pcp.item_prateleira i2 ON i2.id_prateleira = p2.id_prateleira "
                    "                   WHERE p2.numero_prateleira = p.numero_prateleira AND i2.id_lote_entrada IS NULL "
                    "                     AND (CASE WHEN :tipo_prateleira = 'P' THEN p2.sequencial_produto = :sequencial_produto::bigint "
                    "                               ELSE p2.sequencial_produto IS NULL END)) "
                    " ORDER BY p.corredor, p.numero_prateleira, i.id_item_prateleira "
                    " LIMIT 1 FOR UPDATE OF i SKIP LOCKED /*ETQ #2206*/")
                              .arg(escolhidas);
            } else {
                // Append mode takes a free item whose order is one past the highest taken order
                // across all chosen shelves. With taken orders up to 3 it looks for a free order
                // 4; with nothing taken, order 1.
                posicao = QStringLiteral(
                    "SELECT i.id_item_prateleira FROM mervo_pcp.prateleira p "
                    "  JOIN mervo_pcp.item_prateleira i ON i.id_prateleira = p.id_prateleira "
                    " WHERE %1 AND i.id_lote_entrada IS NULL "
                    "   AND i.ordem = (SELECT coalesce(max(i2.ordem), 0) + 1 FROM mervo_pcp.prateleira p2 "
                    "                    JOIN mervo_pcp.item_prateleira i2 ON i2.id_prateleira = p2.id_prateleira "
                    "                   WHERE i2.id_lote_entrada IS NOT NULL "
                    "                     AND (CASE WHEN :tipo_prateleira = 'P' THEN p2.sequencial_produto = :sequencial_produto::bigint "
                    "                               ELSE p2.sequencial_produto IS NULL END)) "
                    " ORDER BY p.corredor, p.numero_prateleira, i.id_item_prateleira "
                    " LIMIT 1 FOR UPDATE OF i SKIP LOCKED /*ETQ #2206*/")
                              .arg(escolhidas);
            }
            // Items locked by another unit are skipped rather than waited for, so jobs running
            // together take different positions. If no item is free, the label gets no position
            // and the method still returns true.
            SqlQuery livre(posicao, conexao());
            livre.bind(QStringLiteral("tipo_prateleira"), tipo).bind(QStringLiteral("sequencial_produto"), etiqueta_.sequencialProduto).exec();
            if (!livre.next())
                return;
            const QVariant item = livre.value(0);
            // The box's lot: the one this label booked, else the newest lot of the box number.
            SqlQuery ocupa(QStringLiteral(
                               "UPDATE mervo_pcp.item_prateleira SET id_lote_entrada = "
                               "       coalesce(:id_lote_entrada::bigint, (SELECT l.id_lote_entrada FROM mervo_pcp.lote_entrada l "
                               "                                            WHERE l.numero_caixa = :numero_caixa "
                               "                                            ORDER BY l.id_lote_entrada DESC LIMIT 1)) "
                               " WHERE id_item_prateleira = :id_item_prateleira::bigint AND id_lote_entrada IS NULL "
                               "RETURNING id_lote_entrada /*ETQ #2206*/"),
                           conexao());
            // The update takes the item only while it is still free. The lot bound is this label's
            // when it booked one; otherwise null is bound, so the newest lot of the box number is
            // used.
            ocupa.bind(QStringLiteral("id_lote_entrada"), loteReservado_ ? etiqueta_.idLoteEntradaGerado : QVariant())
                .bind(QStringLiteral("numero_caixa"), etiqueta_.numeroCaixa)
                .bind(QStringLiteral("id_item_prateleira"), item)
                .exec();
            // The position is recorded only when a lot was written. An item left free because no
            // lot was found is never released by the cancellation.
            if (ocupa.next() && !ocupa.value(0).isNull())
                posicaoPrateleira_ = item;
        });
        return true;
    } catch (const std::exception &erro) {
        try {
            // Unlike falhaDeReserva(), nothing is shown to the operator, and the reason carries
            // only the prefix and the error.
            CancelarLoteEntrada(QStringLiteral("01-") + textoDoErroGerador(erro));
        } catch (const std::exception &) {
            // cancelamentoFalhou() tells the worker.
        }
        return false;
    }
}

void ReservasGerador::MarcarImpressaoRegistroAbate()
{
    // Each statement binds the badge, the slaughter date and the company, and reports how many
    // rows it changed.
    const auto marcar = [&](const QString &sql) {
        SqlQuery query(sql, conexao());
        query.bind(QStringLiteral("CRACHA"), etiqueta_.cracha)
            .bind(QStringLiteral("DATA_ABATE"), dataDe(etiqueta_.dataAbate))
            .bind(QStringLiteral("CODIGO_EMPRESA"), etiqueta_.codigoEmpresa)
            .exec();
        return query.numRowsAffected();
    };
    // Records match on the first four characters of the badge, so a badge 1234567 matches any
    // record starting with 1234.
    const QString onde = QStringLiteral(" WHERE substr(cracha, 1, 4) = substr(:CRACHA, 1, 4) AND data_abate = :DATA_ABATE::date "
                                        "   AND codigo_empresa = :CODIGO_EMPRESA::integer");
    // For a second copy, records already printed are marked as such along with the current user.
    // When none was printed yet, the print flag is set instead, as for a first print.
    if (etiqueta_.seta2ViaImpressa
        && marcar(QStringLiteral("UPDATE mervo_pec.registro_abate SET segunda_via = 1, usuario_segunda_via = trim(pkg_mervo.get_usuario())")
                  + onde + QStringLiteral(" AND coalesce(imprimiu, 0) = 1 /*ETQ #2207*/"))
               > 0)
        return;
    marcar(QStringLiteral("UPDATE mervo_pec.registro_abate SET imprimiu = 1") + onde + QStringLiteral(" /*ETQ #2207*/"));
}

void ReservasGerador::CancelarLoteEntrada(const QString &motivo)
{
    try {
        passo([&] {
            // Each part is undone only if its booking completed, and its flag is cleared so that a
            // second call does not repeat it.
            if (etiqueta_.atualizaPrateleira && posicaoPrateleira_.isValid()) {
                SqlQuery libera(QStringLiteral("UPDATE mervo_pcp.item_prateleira SET id_lote_entrada = NULL "
                                               " WHERE id_item_prateleira = :id_item_prateleira::bigint /*ETQ #2208*/"),
                                conexao());
                libera.bind(QStringLiteral("id_item_prateleira"), posicaoPrateleira_).exec();
                posicaoPrateleira_ = QVariant();
            }
            if (etiqueta_.geraLoteEntrada && loteReservado_) {
                // The lot package records why the box's lot goes unprinted; its variables are
                // settings of the unit, undone with it when a statement fails.
                SqlQuery marca(QStringLiteral("SELECT pkg_lote_entrada.set_v_cancelando_impressao(1), "
                                              "pkg_lote_entrada.set_v_motivo_nao_impressao(:motivo) /*ETQ #2208*/"),
                               conexao());
                marca.bind(QStringLiteral("motivo"), motivo).exec();
                SqlQuery exclui(QStringLiteral("DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = :id_lote_entrada::bigint "
                                               "/*ETQ #2208*/"),
                                conexao());
                exclui.bind(QStringLiteral("id_lote_entrada"), etiqueta_.idLoteEntradaGerado).exec();
                SqlQuery desmarca(QStringLiteral("SELECT pkg_lote_entrada.set_v_cancelando_impressao(0) /*ETQ #2208*/"), conexao());
                desmarca.exec();
                loteReservado_ = false;
            }
            // Restores the previous lot and deletes its newest movement created on the current
            // date of the database clock.
            if (etiqueta_.reprocessamento == 1 && reprocessou_) {
                SqlQuery restaura(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET reprocessamento = 0, cancelado = 0 "
                                                 " WHERE id_lote_entrada = :id_lote_anterior::bigint /*ETQ #2208*/"),
                                  conexao());
                restaura.bind(QStringLiteral("id_lote_anterior"), etiqueta_.idLoteAnteriorRep).exec();
                SqlQuery movimento(QStringLiteral(
                                       "DELETE FROM mervo_pcp.conta_corrente_lote WHERE id_conta_corrente_lote = "
                                       "  (SELECT max(id_conta_corrente_lote) FROM mervo_pcp.conta_corrente_lote "
                                       "    WHERE id_lote_entrada = :id_lote_anterior::bigint "
                                       "      AND data_criacao >= clock_timestamp()::date "
                                       "      AND data_criacao < clock_timestamp()::date + 1) /*ETQ #2208*/"),
                                   conexao());
                movimento.bind(QStringLiteral("id_lote_anterior"), etiqueta_.idLoteAnteriorRep).exec();
                reprocessou_ = false;
            }
        });
    } catch (...) {
        cancelamentoFalhou_ = true;
        throw;
    }
}

} // namespace mervo::gerador
