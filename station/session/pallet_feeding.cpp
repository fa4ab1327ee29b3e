// Pallet feeding: a pallet of carcass pieces ("P" + id) or the boxes grouped by lot ("OP"/"RP" +
// key + product) loaded into the station's pallet buffers before the pallet's weighing is
// confirmed, with the product and, where one is found, the order line selected.

#include "station/session/station_session.h"

#include "core/presenter.h"
#include "db/database_routines.h"
#include "station/session/confirmation_statements.h"
#include "station/session/reader_statements.h"
#include "station/session/station_statements.h"
#include "traceability/label_kinds.h"

namespace mervo {

namespace {
// Wraps QString::fromUtf8 for the control and column names passed throughout this file.
const QString C(const char *name) { return QString::fromUtf8(name); }
} // namespace

// Takes the pallet id as a double, as the session keeps it, and truncates it to qint64. The
// qualified mervo:: call is needed: inside the member, an unqualified desmontarPallet would find
// this member itself and recurse.
void SessaoEstacao::desmontarPallet(double idPallet)
{
    mervo::desmontarPallet(qint64(idPallet));
}

// Steps 1 to 3 run for any code and any input mode. They set the product field to the first box's
// product, may select the order of that box's carcass, and apply the product through Edit3Exit.
// Only a "P" code read in reader-and-scale mode goes on to fill cdsPalletTendal. The method
// returns true only when every box was loaded with no error, and only then sets Pesando.
bool SessaoEstacao::alimentarPalletTendal()
{
    const QString codigo = CodBarra.trimmed();
    // The pallet id is everything after the first character: "P123" gives 123. toLongLong gives 0
    // when the rest is not a number.
    const qint64 idPallet = codigo.mid(1).toLongLong();
    const int forma = formaEntrada();
    // 1.
    const QList<CaixaPallet> caixas = caixasDoPallet(idPallet, ordem_.campoOrdem(C("ID_FAMILIA")));
    if (!caixas.isEmpty())
        controles.texto(C("Edit3"), caixas.first().CODIGO_PRODUTO);
    // 2. The order of the first box's carcass.
    if (!caixas.isEmpty()) {
        Q_LoteEntrada.open(empresa_, caixas.first().NUMERO_CAIXA);
        bool registro = false;
        // The carcass's slaughter record is taken from mid(1, 13) of the first box number.
        // registro stays false when those characters are not a number, and then no order is looked
        // up.
        const qint64 idRegistro = caixas.first().NUMERO_CAIXA.mid(1, 13).toLongLong(&registro);
        if (!Q_LoteEntrada.isEmpty() && registro) {
            ChaveOrdemPallet chave;
            chave.idRegistroAbate = idRegistro;
            const QVariant ordem = ordemDoPallet(chave, Q_LoteEntrada.FieldByName(C("SEQUENCIAL_PRODUTO")).toLongLong(),
                                                 ordem_.dataDesossa, nomeTerminal,
                                                 parametroProducao(C("CONTROLA_PRODUCAO_TERMINAL"), empresa_));
            // While leituraPallet is validating (ValidandoPallet), the order is only looked up and
            // never switched, so the validation pass leaves the selected order as it was.
            if (!ordem.isNull() && !ValidandoPallet) {
                selecionaOrdem(ordem);
                controles.texto(C("Edit3"), caixas.first().CODIGO_PRODUTO); // the order keeps the pallet's product
            }
        }
    }
    // 3.
    Edit3Exit();
    // 4.
    if (!codigo.startsWith(QLatin1Char('P')) || forma != kFormaLeitorBalanca)
        return false;
    // Cleared before any check, so a refused or foreign pallet leaves no rows from an earlier
    // read.
    cdsPalletTendal.clear();
    if (caixas.isEmpty()) {
        ExibeMensagem(tr("Pallet não Encontrado!"), 20);
        if (tecladoLeitor())
            erroUSB = true;
        TocarSom(1);
        v_erro = true;
        return false;
    }
    // This return leaves v_erro untouched. leituraPallet takes false without an error as "not a
    // tendal pallet" and goes on to its box-by-box reading.
    if (caixas.size() != caixasTendalDoPallet(idPallet))
        return false; // a lot that is no carcass piece: not a pallet of this kind
    for (const CaixaPallet &caixa : caixas) {
        CodBarra = caixa.NUMERO_CAIXA.trimmed();
        // Only traceability boxes ("R") carry a side at character 15. The letters A and B become 1
        // and 2 before ValidaDestinoCarcaca checks the destination, and the carcass ids are reset
        // to 0 first so nothing from the previous box carries over.
        if (CodBarra.startsWith(QLatin1Char('R'))) {
            Q_LoteEntrada.open(empresa_, CodBarra);
            id_registro_abate = id_carcaca_pesagem = 0;
            const QString lado = SubstituiCaractere(SubstituiCaractere(CodBarra.mid(14, 1), u'A', u'1'), u'B', u'2');
            if (!ValidaDestinoCarcaca(lado)) {
                erroUSB = true;
                v_erro = true;
                Pesando = false;
                controles.habilita(C("B_Confirma"), false);
                // The break comes before this box's row is appended. Rows of earlier boxes stay in
                // cdsPalletTendal, and v_erro makes the method return false below.
                break;
            }
        }
        LinhaPallet linha;
        linha.CODIGO_PRODUTO = caixa.CODIGO_PRODUTO;
        linha.CODBAR_ETIQUETA = caixa.NUMERO_CAIXA;
        linha.PESO_LOTE_ENTRADA = caixa.PESO;
        linha.PESO_TOTAL = caixa.PESO_TOTAL;
        linha.ID_ETIQUETA = caixa.ID_LOTE_ENTRADA;
        linha.ID_PALLET = caixa.ID_PALLET;
        cdsPalletTendal.append(linha);
        // Repaints and runs pending non-input events between boxes.
        liberarMemoria();
    }
    // The loop overwrote CodBarra with each box number, so the pallet code that was read is
    // restored here.
    CodBarra = codigo;
    // The message panel is hidden when an error occurred and shown otherwise.
    controles.mostra(C("pnlMensagem"), !v_erro);
    if (v_erro)
        return false;
    Pesando = true;
    return true;
}

// A label counts as grouped only when ReconheceEtiqueta accepts it as an order grouping ("OP") or
// a reception grouping ("RP"). The key is the planning table id for an order grouping and the
// reception product id otherwise. As in the tendal feeding, the product field, the order and the
// tares are set before the input mode is checked. Only reader-and-scale mode fills
// cdsPalletAgrupadoPorLote.
bool SessaoEstacao::alimentarPalletAgrupadoPorLote()
{
    const QString codigo = CodBarra.trimmed();
    const EtiquetaReconhecida etiqueta = ReconheceEtiqueta(codigo);
    const bool agrupada = etiqueta.aceita()
                          && (etiqueta.tipo == TipoEtiqueta::AgrupadaOrdem || etiqueta.tipo == TipoEtiqueta::AgrupadaRecepcao);
    // The first two characters are passed to the box query and kept later in
    // vTipoEtqAgrupadaPorLote.
    const QString tipo = codigo.left(2);
    const qint64 chave = etiqueta.tipo == TipoEtiqueta::AgrupadaOrdem ? etiqueta.ID_TABELA_PCP : etiqueta.ID_RECEPCAO_PRODUTO;
    // 1.
    const QList<CaixaAgrupada> caixas =
        agrupada ? caixasAgrupadasPorLote(tipo, chave, etiqueta.CODIGO_PRODUTO,
                                          Q_OrdemProducao.FieldByName(C("ID_RECEPCAO_ITEM_RASTREADO")).toLongLong())
                 : QList<CaixaAgrupada>();
    if (!caixas.isEmpty()) {
        controles.texto(C("Edit3"), caixas.first().CODIGO_PRODUTO);
        // 2.
        Q_LoteEntrada.open(empresa_, caixas.first().NUMERO_CAIXA);
        if (!Q_LoteEntrada.isEmpty()) {
            ChaveOrdemPallet chaveOrdem;
            // Here the order is keyed by idTabelaPcp, where the tendal feeding keys it by the
            // slaughter record.
            chaveOrdem.idTabelaPcp = chave;
            const QVariant ordem = ordemDoPallet(chaveOrdem, Q_LoteEntrada.FieldByName(C("SEQUENCIAL_PRODUTO")).toLongLong(),
                                                 ordem_.dataDesossa, nomeTerminal,
                                                 parametroProducao(C("CONTROLA_PRODUCAO_TERMINAL"), empresa_));
            if (!ordem.isNull() && !ValidandoPallet) {
                selecionaOrdem(ordem);
                controles.texto(C("Edit3"), caixas.first().CODIGO_PRODUTO); // the order keeps the boxes' product
            }
        }
    }
    // 3.
    Edit3Exit();
    // 4. No trolley or hook tare on grouped boxes.
    vTaraCarretilha = 0;
    // Both tares and their displays are zeroed even when the read is refused further on.
    vTaraGancheira = 0;
    controles.texto(C("NumEdit1"), formataPeso(0));
    controles.texto(C("edtTaraGancheira"), formataPeso(0));
    atualizaDisplayTaras();
    // 5.
    if (!agrupada || formaEntrada() != kFormaLeitorBalanca)
        return false;
    // 6.
    vTipoEtqAgrupadaPorLote = tipo;
    cdsPalletAgrupadoPorLote.clear();
    // Shows the message, marks the error of a keyboard-emulating reader, beeps and sets v_erro. It
    // returns false so each refusal can be returned directly.
    const auto recusa = [this](const QString &texto) {
        ExibeMensagem(texto, 20);
        if (tecladoLeitor())
            erroUSB = true;
        TocarSom(1);
        v_erro = true;
        return false;
    };
    // 7.
    if (caixas.isEmpty())
        return recusa(tr("Pallet não Encontrado!"));
    // 8.
    if (caixas.first().PESO_TOTAL <= 0)
        return recusa(tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!"));
    // 9.
    for (const CaixaAgrupada &caixa : caixas) {
        LinhaPallet linha;
        linha.CODIGO_PRODUTO = caixa.CODIGO_PRODUTO;
        linha.CODBAR_ETIQUETA = caixa.NUMERO_CAIXA;
        linha.PESO_LOTE_ENTRADA = caixa.PESO;
        linha.PESO_TOTAL = caixa.PESO_TOTAL;
        // Unlike tendal rows, grouped rows also carry the pallet's total weight.
        linha.PESO_TOTAL_PALLET = caixa.PESO_TOTAL_PALLET;
        linha.ID_ETIQUETA = caixa.ID_LOTE_ENTRADA;
        linha.ID_PALLET = caixa.ID_PALLET;
        cdsPalletAgrupadoPorLote.append(linha);
    }
    // The rows are loaded, so the scale reading may start.
    Pesando = true;
    return true;
}

} // namespace mervo
