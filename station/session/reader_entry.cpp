// What a read label does at the station: the one entry of every code (serial packets, the label
// field, the hook form's typed codes and the typed barcode), the checks on the raw code, the
// dispatch by the label's kind and the input mode, and the reading of a whole hook or pallet in
// one transaction.
//
// What a read leads to (kind, mode; the stock generation is versaoControleEstoque):
//   box label            modes 0/1: gen. 1 box chain, gen. 2 refused by the piece rule unless the
//                        order's OPERACAO is "R"; mode 2: box chain and confirm; mode 3: box
//                        chain, the weighing opens for the scale
//   traceability 1/2     modes 0/1: refused; mode 2: gen. 1 piece reading, gen. 2 box chain;
//                        mode 3: piece reading
//   traceability "0"     a box label
//   hook "G"             mode 2: every box of the hook in one transaction; else refused
//   pallet "P"           tendal pallets fed in mode 3; mode 2 every box in one transaction
//   grouped "OP"/"RP"    mode 3: grouped pallet feeding; else refused

#include "station/session/station_session.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "core/exception_guard.h"
#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/lookup_search.h"
#include "db/transaction.h"
#include "station/session/confirmation_statements.h"
#include "station/session/reader_statements.h"
#include "station/session/station_statements.h"
#include "traceability/box_label_queries.h"
#include "traceability/label_kinds.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace mervo {

// qCInfo notes of reads ended without a message are logged under "mervo.station.reader".
Q_LOGGING_CATEGORY(lcLeitor, "mervo.station.reader")

namespace {
const QString C(const char *name) { return QString::fromUtf8(name); }
// Formats as dd/MM/yyyy. A null or invalid date gives an empty string.
QString data(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// --- shared pieces ------------------------------------------------------------------------------

void SessaoEstacao::reiniciaCampoLeitor()
{
    // Clears the typed and read code, re-enables the field and clears the form data. A read-only
    // product field is also emptied. v_erro is always set, so every caller ends the read as
    // failed.
    controles.texto(C("Edit6"), QString());
    CodBarra.clear();
    controles.habilita(C("Edit6"), true);
    LimpaDados();
    if (controles.value(C("Edit3")).somenteLeitura)
        controles.texto(C("Edit3"), QString());
    v_erro = true;
}

// The common refusal: an optional beep, the message, the hook-error flag and the field reset. It
// returns false so the boolean pre-checks can return it directly.
bool SessaoEstacao::recusaLeitura(const QString &texto, int tamanho, bool som)
{
    if (som)
        TocarSom(1);
    ExibeMensagem(texto, tamanho);
    // Inside leituraGancheira this flag stops the box loop and rolls the whole hook back.
    if (lendo_gancheira)
        erroEtqGancheira = true;
    reiniciaCampoLeitor();
    return false;
}

QVariant SessaoEstacao::idOrdemAtual() const
{
    // Prefers the selected order line's id and falls back to the order's own field when the line
    // gives Null.
    const QVariant id = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    return id.isNull() ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")) : id;
}

void SessaoEstacao::trocaProduto(const QString &codigo)
{
    // The lot's product replaces the field unless products may be reclassified and one is typed.
    const QString atual = controles.textoDe(C("Edit3")).trimmed();
    // For example, with reclassification on and Edit3 holding "1234", the typed product stays.
    // With Edit3 blank or "0", or with reclassification off, the lot's product replaces it.
    if (parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_) != 0 && !atual.isEmpty()
        && atual != QLatin1String("0"))
        return;
    controles.texto(C("Edit3"), codigo);
}

void SessaoEstacao::selecionaOrdem(const QVariant &idOrdemProducao)
{
    // A Null id, or one not in Q_OrdemProducao, leaves the current selection unchanged.
    if (idOrdemProducao.isNull() || !Q_OrdemProducao.Locate(C("ID_ORDEM_PRODUCAO"), idOrdemProducao))
        return;
    // The click handler runs for the found record first, then the combo index and order text are
    // set to match it.
    cmbOrdemProducaoClick(Q_OrdemProducao.RecNo());
    controles[C("cmbOrdemProducao")].indice = Q_OrdemProducao.RecNo();
    controles.texto(C("txtOrdemProducao"), Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toString());
}

bool SessaoEstacao::produtoQuarteadoAutomatico(const QString &codigoProduto)
{
    // A blank code returns false without a query. True requires a rule whose QUARTEIO_AUTOMATICO
    // is 1.
    if (codigoProduto.trimmed().isEmpty())
        return false;
    const std::optional<QSqlRecord> regra = verificaQuarteioAutomatico(codigoProduto);
    return regra && regra->value(C("QUARTEIO_AUTOMATICO")).toInt() == 1;
}

void SessaoEstacao::liberarMemoria()
{
    // The working set is the operating system's business here: only the repaint stays. User
    // input is held back, and a read that arrives meanwhile waits (DataPacketLeitorPacket).
    avisa();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Called only when a repaint callback has been set.
    if (aoRepintar)
        aoRepintar();
}

// --- the entries ----------------------------------------------------------------------------------

void SessaoEstacao::leituraDoLeitor(const QString &pacote)
{
    // The packet becomes a code and is pre-checked by its shape, then dispatched. Afterwards the
    // focus and the field are set by input mode, and in the scale modes Pesando follows the read's
    // success.
    const int forma = formaEntrada();
    const bool manual = controles.marcado(C("CheckBox2"));
    // 1.
    CodBarra = codigoDoPacote(pacote, parametroPeriferico.StringInicioLeitor, parametroPeriferico.StringFimLeitor);
    controles.texto(C("Edit6"), CodBarra);
    // A new weighing is flagged whenever Panel9 is hidden.
    Nova_Pesagem = !controles.visivel(C("Panel9"));
    v_erro = false;
    // 2.
    if (!CodBarra.isEmpty()) {
        // With a serial reader open, the packet's discard-null setting is switched on only while
        // the read is processed and switched off again afterward.
        const bool serial = ComPortLeitor.isOpen();
        if (serial)
            DataPacketLeitor.setDiscardNull(true);
        // A failure of the read (the server, a code that cannot be a number) goes to the error
        // window; the read is dropped.
        const bool semFalha = guarded(
            [this] {
                bool segue = true;
                // "R" codes other than "RP" go through the traceability pre-check, which can stop
                // the read. Other codes, except grouped OP/RP, get the lot pre-check only while
                // Edit3 is enabled, visible and editable. That pre-check reports through v_erro
                // alone.
                if (CodBarra.startsWith(QLatin1Char('R')) && !CodBarra.startsWith(QLatin1String("RP")))
                    segue = preVerificaRastreabilidade();
                else if (!CodBarra.startsWith(QLatin1String("OP")) && !CodBarra.startsWith(QLatin1String("RP"))
                         && controles.habilitado(C("Edit3")) && controles.visivel(C("Edit3"))
                         && !controles.value(C("Edit3")).somenteLeitura)
                    preVerificaOutroCodigo();
                // The dispatch runs only when the pre-check let the read go on and set no error.
                if (segue && !v_erro)
                    ProcessaLeituraEtiqueta();
            },
            this);
        // guarded returns false when the lambda threw, and the read is then dropped with the field
        // reset.
        if (!semFalha)
            reiniciaCampoLeitor();
        if (!manual && forma != kFormaLeitor)
            focoSolicitado = C("Edit2");
        if (serial)
            DataPacketLeitor.setDiscardNull(false);
        // In reader mode without the manual box, the field is emptied and re-enabled for the next
        // code.
        if (!manual && forma == kFormaLeitor) {
            controles.habilita(C("Edit6"), true);
            controles.texto(C("Edit6"), QString());
        }
        CodBarra.clear();
    }
    // 3.
    if (manual && forma == kFormaLeitor && controles.visivel(C("CheckBox2")))
        CheckBox2Click(false);
    // 4.
    if (forma == kFormaBalanca || forma == kFormaLeitorBalanca) {
        // In the scale modes weighing is armed only when the read ended without an error.
        Pesando = !v_erro;
        v_validar_nova_pesagem = true;
    }
    avisa();
}

void SessaoEstacao::Edit6Exit()
{
    const QString texto = controles.textoDe(C("Edit6"));
    const int forma = formaEntrada();
    if (texto.trimmed().isEmpty())
        controles.habilita(C("Edit6"), true);
    // For reader type "L", with the manual box checked in a reader mode, both USB flags are
    // cleared before the typed code is processed. An error is then judged on this read alone.
    if (controles.marcado(C("CheckBox2")) && (forma == kFormaLeitor || forma == kFormaLeitorBalanca)
        && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        leitor_usb = false;
        erroUSB = false;
    }
    // Typed codes take the same entry as serial packets.
    if (!texto.trimmed().isEmpty())
        DataPacketLeitorPacket(texto);
    // A reader error raised while the code was processed empties the field and the code.
    if (erroUSB) {
        controles.texto(C("Edit6"), QString());
        controles.habilita(C("Edit6"), true);
        CodBarra.clear();
    }
    // CheckBox2Click(true) runs for a USB reader and also after an error.
    if (leitor_usb || erroUSB)
        CheckBox2Click(true);
    avisa();
}

void SessaoEstacao::LerCodigoBarraAcumulado(const QString &StringLida)
{
    DataPacketLeitorPacket(StringLida);
}

// --- the pre-checks on the raw code ------------------------------------------------------------

bool SessaoEstacao::preVerificaRastreabilidade()
{
    const int forma = formaEntrada();
    // The lot is opened by the full code. A false return (through recusaLeitura or v_erro) stops
    // the read, and true lets ProcessaLeituraEtiqueta run.
    Q_LoteEntrada.open(empresa_, CodBarra);
    const bool temLote = !Q_LoteEntrada.isEmpty();
    const auto lote = [this](const char *coluna) { return Q_LoteEntrada.FieldByName(C(coluna)); };
    // 2.2.1 A product moved by label only, in production.
    if (temLote && lote("FORMA_MOVIMENTACAO").toString() == QLatin1String("S")
        && lote("MOVIMENTACAO_PRODUCAO").toString() == QLatin1String("M")) {
        // The product field is set and applied even though the read is refused next, without a
        // beep.
        controles.texto(C("Edit3"), lote("CODIGO_PRODUTO").toString());
        Edit3Exit();
        return recusaLeitura(tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção "
                                "com Etiqueta!"),
                             20, false);
    }
    // 2.2.2 A return still open.
    if (temLote && lote("ESPECIE_MOVIMENTO").toString() == QLatin1String("DEV") && lote("LIBERADO").toInt() == 0)
        return recusaLeitura(tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se "
                                "em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!"),
                             20, false);
    // 2.2.3 The order's traced reception.
    const qint64 rastreioOrdem = Q_OrdemProducao.FieldByName(C("ID_RECEPCAO_ITEM_RASTREADO")).toLongLong();
    // Checked only when the order line has a traced reception. The lot must carry the same
    // ID_RASTREIO_ORIGEM, and a lot with 0 there gets its own message.
    if (temLote && rastreioOrdem != 0) {
        const qint64 rastreioLote = lote("ID_RASTREIO_ORIGEM").toLongLong();
        if (rastreioLote == 0)
            return recusaLeitura(tr("Operação não permitida! Etiqueta lida não possui o Rastreio informado !"), 20, false);
        if (rastreioLote != rastreioOrdem)
            return recusaLeitura(tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio "
                                    "da etiqueta Lida ( %1 ) !")
                                     .arg(rastreioLote),
                                 20, false);
    }
    // 2.2.4 The order line's product is quartered automatically.
    const QString produtoOrdem = Q_OrdemProducao.FieldByName(C("CODIGO_PRODUTO")).toString();
    const bool automatico = produtoQuarteadoAutomatico(produtoOrdem);
    // With automatic quartering, Edit3 is forced to the order line's product, and a tendal order
    // must be active. OrdemTendalAtiva shows its own refusal.
    if (automatico) {
        controles.texto(C("Edit3"), produtoOrdem);
        Edit3Exit();
        if (!OrdemTendalAtiva())
            return false;
    }
    // 2.2.5
    const bool modoLeitor = forma == kFormaLeitor || forma == kFormaLeitorBalanca;
    // A code with no lot goes on only in a reader mode with automatic quartering. For example,
    // scale-only mode with no lot is refused even when quartering is automatic.
    if (!temLote && !(modoLeitor && automatico))
        return recusaLeitura(tr("Etiqueta não localizada no estoque!"), 20);
    // 2.2.6
    const qint64 sequencial = temLote ? lote("SEQUENCIAL_PRODUTO").toLongLong()
                                      : Q_OrdemProducao.FieldByName(C("SEQUENCIAL_PRODUTO")).toLongLong();
    LocalizaOrdemPorLoteAbate(sequencial, CodBarra.mid(1, 13));
    if (v_erro)
        return false;
    // 2.2.7 An origin the destinations do not allow ends the read without a message.
    if (!controles.textoDe(C("Edit6")).trimmed().isEmpty() && ProcedenciaNaoPermitida()) {
        qCInfo(lcLeitor) << "read ended: origin not allowed for the order's destinations" << CodBarra;
        controles.texto(C("Edit6"), QString());
        return false;
    }
    // 2.2.8
    LocalizaMateriaPrimaOP();
    return !v_erro;
}

void SessaoEstacao::preVerificaOutroCodigo()
{
    Q_LoteEntrada.open(empresa_, CodBarra);
    // A code with no lot is left to the dispatch.
    if (Q_LoteEntrada.isEmpty())
        return;
    if (Q_LoteEntrada.FieldByName(C("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S")
        && Q_LoteEntrada.FieldByName(C("MOVIMENTACAO_PRODUCAO")).toString() == QLatin1String("M")) {
        controles.texto(C("Edit3"), Q_LoteEntrada.FieldByName(C("CODIGO_PRODUTO")).toString());
        Edit3Exit();
        recusaLeitura(tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com "
                         "Etiqueta!"),
                      20, false);
        return;
    }
    LocalizaMateriaPrimaOP();
    if (v_erro)
        return;
    if (!controles.textoDe(C("Edit6")).trimmed().isEmpty() && ProcedenciaNaoPermitida()) {
        qCInfo(lcLeitor) << "read ended: origin not allowed for the order's destinations" << CodBarra;
        controles.texto(C("Edit6"), QString());
        v_erro = true;
        return;
    }
    // On success the lot's product is written to Edit3, focus moves to it, and it is applied.
    controles.texto(C("Edit3"), Q_LoteEntrada.FieldByName(C("CODIGO_PRODUTO")).toString());
    focoSolicitado = C("Edit3");
    Edit3Exit();
}

void SessaoEstacao::LocalizaOrdemPorLoteAbate(qint64 sequencial_produto, const QString &registroAbate)
{
    // Runs only when the order asks for LOTE_ABATE_ETIQUETA and ExigeDataAbate holds. A record
    // text that is not a number is ignored without a message.
    if (ordem_.campoOrdem(C("LOTE_ABATE_ETIQUETA")).toInt() == 0 || !ExigeDataAbate())
        return;
    bool ok = false;
    const qint64 registro = registroAbate.toLongLong(&ok);
    if (!ok)
        return;
    const LoteAbateDoRegistro lote =
        ordemPorLoteAbate(registro, sequencial_produto, ordem_.dataDesossa, nomeTerminal,
                          parametroProducao(C("CONTROLA_PRODUCAO_TERMINAL"), empresa_));
    const QVariant abateOrdem = ordem_.campoOrdem(C("DATA_ABATE"));
    // 1.
    if (!lote.DATA_ABATE.isNull() && lote.DATA_ABATE.toDate() != abateOrdem.toDate()) {
        recusaEtiqueta(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(lote.DATA_ABATE)),
                       15, MostraRecusa::Painel);
        reiniciaCampoLeitor();
        return;
    }
    // 2.
    if (!lote.ID_ORDEM_PRODUCAO.isNull()) {
        // While leituraPallet validates, the found order is not selected, so the order stays as it
        // is.
        if (!ValidandoPallet) {
            selecionaOrdem(lote.ID_ORDEM_PRODUCAO);
            trocaProduto(Q_OrdemProducao.FieldByName(C("CODIGO_PRODUTO")).toString());
            Edit3Exit();
        }
    } else if (versaoControleEstoque == 2 && !erroUSB) {
        recusaLeitura(tr("O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! "
                         "Verifique!")
                          .arg(lote.NUMERO_LOTE.toString(), lote.SEQUENCIA.toString(),
                               ordem_.campoOrdem(C("ID_TABELA_PCP")).toString()),
                      20, false);
    }
}

void SessaoEstacao::LocalizaMateriaPrimaOP()
{
    // Enabled only by LOCALIZA_MATERIA_PRIMA_DESOSSA = 1 and a non-empty lot. Exactly one active
    // order for the lot's product is selected, and its product is applied. Several are refused
    // with their descriptions listed, and none changes nothing.
    if (parametroProducao(C("LOCALIZA_MATERIA_PRIMA_DESOSSA"), empresa_) != 1 || Q_LoteEntrada.isEmpty())
        return;
    const QList<OrdemMateriaPrima> ordens =
        ordensMateriaPrima(ordem_.campoLinha(C("ID_LINHA_PRODUCAO")), ordem_.dataDesossa,
                           Q_LoteEntrada.FieldByName(C("SEQUENCIAL_PRODUTO")).toLongLong());
    if (ordens.size() == 1) {
        selecionaOrdem(ordens.first().ID_ORDEM_PRODUCAO);
        trocaProduto(Q_LoteEntrada.FieldByName(C("CODIGO_PRODUTO")).toString());
        Edit3Exit();
    } else if (ordens.size() > 1 && !erroUSB) {
        QStringList descricoes;
        for (const OrdemMateriaPrima &o : ordens)
            descricoes.append(o.descricao);
        recusaLeitura(tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1")
                          .arg(descricoes.join(QStringLiteral(",\r"))),
                      20, false);
    }
}

bool SessaoEstacao::OrdemTendalAtiva()
{
    if (const std::optional<qint64> tabela = tabelaTendalAtiva(empresa_)) {
        // The active tendal table id is kept as a double. When there is none it is zeroed, and the
        // read is refused with a beep and v_erro.
        id_tabela_pcp_tendal = double(*tabela);
        return true;
    }
    id_tabela_pcp_tendal = 0;
    TocarSom(1);
    ExibeMensagem(tr("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  para a "
                     "empresa %1 !")
                      .arg(empresa_),
                  27);
    v_erro = true;
    return false;
}

// --- the dispatch ----------------------------------------------------------------------------------

void SessaoEstacao::ProcessaLeituraEtiqueta()
{
    // 1. A hook form the operator cancelled is freed.
    if (TF_PesagemDesossaLeituraEtiqueta
        && TF_PesagemDesossaLeituraEtiqueta->resultado == LeituraEtiquetaGancheira::Resultado::Cancelado) {
        // Freeing the cancelled form also drops its collected labels, so the next hook label
        // starts a fresh form.
        TF_PesagemDesossaLeituraEtiqueta.reset();
        etiquetasGancheira.clear();
    }
    banda.clear();
    const int forma = formaEntrada();
    // Runs on every exit from step 2 onward. When the scale is stable and the code equals the last
    // confirmed one, Nova_Pesagem is cleared.
    const auto passo7 = [this] {
        if (!v_erro && balancaSelecionada().balanca().FPesoEstavel && !CodBarra.isEmpty()
            && CodBarra == vUltimoCodigoBarraConfirmado)
            Nova_Pesagem = false; // the same label is not weighed twice in a row
    };
    // 2.
    if (CodBarra.isEmpty()) {
        passo7();
        return;
    }
    // 3.
    if (Q_OrdemProducao.FieldByName(C("IGNORA_LEITURA_ETIQUETA")).toInt() == 1) {
        presenter().mensagemPainel(tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta Matéria-Prima!")
                                       .arg(Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toString()),
                                   14, PanelButtons{}, false);
        TocarSom(1);
        if (controles.habilitado(C("edtTaraGancheira")))
            focoSolicitado = C("edtTaraGancheira");
        v_erro = true;
        passo7();
        return;
    }
    // 4.
    v_erro = false;
    lendo_pallet = false;
    // A closed order blocks the read only without yield control, and it also locks the controls.
    if (utiliza_rendimento != 1 && ordemEncerrada()) {
        warningBox(tr("Atenção"), tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        controlesBloqueados = true;
        v_erro = true;
        passo7();
        return;
    }
    // 5.
    id_lote_entrada = id_carcaca_pesagem = id_registro_abate = id_endereco_almoxarifado = 0;
    minimoMesesCronologia = maximoMesesCronologia = 0;
    vLendoPallet = false;
    Q_LoteEntrada.close();
    // For "P" codes the current order is remembered, so leituraPallet can restore it after a
    // family refusal.
    if (CodBarra.startsWith(QLatin1Char('P'))) {
        ordemLembrada_ = idOrdemAtual();
        vLendoPallet = true;
    }
    // 6.
    const EtiquetaReconhecida etiqueta = ReconheceEtiqueta(CodBarra);
    // Any kind not named here goes to the box and traceability reading.
    switch (etiqueta.tipo) {
    case TipoEtiqueta::Gancheira:
        if (forma != kFormaLeitor) {
            recusaLeitura(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "), 20);
            focoSolicitado = C("Edit6");
        } else if (!etiqueta.aceita()) {
            recusaLeitura(QCoreApplication::translate(kContextoEtiqueta, kEtiquetaInvalida), 16);
        } else {
            leituraGancheira();
        }
        break;
    case TipoEtiqueta::Pallet:
        if (!etiqueta.aceita())
            recusaLeitura(QCoreApplication::translate(kContextoEtiqueta, kEtiquetaInvalida), 16);
        else
            leituraPallet();
        break;
    case TipoEtiqueta::AgrupadaOrdem:
    case TipoEtiqueta::AgrupadaRecepcao:
        // Stores true only when the grouped rows were loaded.
        if (forma == kFormaLeitorBalanca)
            vLendoPalletAgrupadoPorLote = alimentarPalletAgrupadoPorLote();
        else
            recusaLeitura(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos "
                             "Agrupados por Lote! "),
                          20);
        break;
    default:
        leituraCaixaRastreabilidade();
        break;
    }
    // 7.
    passo7();
}

// --- box and traceability reading ------------------------------------------------------------------

void SessaoEstacao::leituraCaixaRastreabilidade()
{
    // The lot is looked up in order: by the whole "R" code, then by the box number cut with the
    // factory code, then without it. Each later attempt runs only while the lot is still closed or
    // empty. The stock generation then decides between the box and piece readings and the product
    // checks.
    const int forma = formaEntrada();
    const QString codigo = CodBarra.trimmed();
    const bool rastreio = codigo.startsWith(QLatin1Char('R'));
    // 1. The lot, by the box number as the label parameters cut it (with the factory code when
    // the lots keep it, else without).
    // A traceability code is itself the box number of the box quartering made of its piece.
    if (rastreio)
        Q_LoteEntrada.open(empresa_, codigo);
    const NumeroCaixaExtraido comFabrica = ExtraiNumeroCaixa(Q_ParametoCodigoBarras, codigo, empresa_);
    if ((!Q_LoteEntrada.isOpen() || Q_LoteEntrada.isEmpty()) && comFabrica.aceito())
        Q_LoteEntrada.open(empresa_, comFabrica.numeroCaixa);
    if (!Q_LoteEntrada.isOpen() || Q_LoteEntrada.isEmpty()) {
        const NumeroCaixaExtraido semFabrica = ExtraiNumeroCaixaSemFabrica(Q_ParametoCodigoBarras, codigo);
        if (semFabrica.aceito())
            Q_LoteEntrada.open(empresa_, semFabrica.numeroCaixa);
    }
    const bool temLote = Q_LoteEntrada.isOpen() && !Q_LoteEntrada.isEmpty();
    const auto lote = [this](const char *coluna) { return Q_LoteEntrada.FieldByName(C(coluna)); };
    const QString produtoOrdem = Q_OrdemProducao.FieldByName(C("CODIGO_PRODUTO")).toString();
    const bool automatico = produtoQuarteadoAutomatico(produtoOrdem);
    if (automatico) {
        controles.texto(C("Edit3"), produtoOrdem);
        Edit3Exit();
        if (!OrdemTendalAtiva())
            return;
    }
    // 2.
    const bool modoLeitor = forma == kFormaLeitor || forma == kFormaLeitorBalanca;
    // Without a lot, only the reader modes refuse, and only when quartering is not automatic.
    // Other modes go on without a lot.
    if (!temLote && modoLeitor && !automatico) {
        recusaLeitura(tr("Etiqueta não localizada no estoque!"), 27);
        return;
    }
    if (temLote) {
        // 3. Expired raw material and blocked lots.
        const QVariant validade = lote("DATA_VALIDADE");
        // Applies only when the line has BLOQUEIA_MATERIA_PRIMA_VENCIDA = 1. The comparison with
        // the server date is strict, so a lot expiring today passes.
        if (!validade.isNull() && ordem_.campoLinha(C("BLOQUEIA_MATERIA_PRIMA_VENCIDA")).toInt() == 1
            && validade.toDate() < DataHoraServidor().date()) {
            recusaEtiqueta(vLendoPallet ? tr("Operação não permitida! Produto com data validade vencida (%1) dentro deste "
                                             "Pallet! Verifique!")
                                              .arg(data(validade))
                                        : tr("Operação não permitida! Produto com data validade vencida (%1)! Verifique!")
                                              .arg(data(validade)),
                           20, MostraRecusa::Linhas);
            reiniciaCampoLeitor();
            return;
        }
        if (lote("BLOQUEADO").toInt() == 1) {
            // With no block history the generic pallet text is used. Otherwise the history's
            // pallet or single-read message is chosen by vLendoPallet.
            const std::optional<BloqueioLoteEntrada> bloqueio = HistoricoBloqueioLoteEntrada(lote("ID_LOTE_ENTRADA").toLongLong());
            recusaEtiqueta(!bloqueio ? tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
                                          "Produção dentro deste Pallet! Verifique!")
                           : vLendoPallet ? bloqueio->MENSAGEM_ERRO_PALLET
                                          : bloqueio->MENSAGEM_ERRO,
                           20, MostraRecusa::Linhas);
            reiniciaCampoLeitor();
            return;
        }
        // 4. The returns warehouse.
        const AlmoxarifadoDevolucao devolucao = almoxarifadoDevolucao(empresa_);
        const int almoxarifado = lote("CODIGO_ALMOXARIFADO").toInt();
        // Refused only when both warehouse codes are non-zero and equal, and the returns warehouse
        // is flagged DEVOLUCAO.
        if (almoxarifado != 0 && devolucao.codigo != 0 && almoxarifado == devolucao.codigo && devolucao.DEVOLUCAO == 1) {
            recusaLeitura(tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"%1\".")
                                  .arg(devolucao.DESCRICAO)
                              + QLatin1Char('\r')
                              + tr(" É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
                                   "Almoxarifado de Produção!"),
                          18);
            return;
        }
        // 5. A pallet dismounted as soon as one of its boxes is read.
        if (lote("DESMONTAR_AUTOMATICO").toInt() == 1 && !lote("ID_PALLET").isNull())
            desmontarPallet(lote("ID_PALLET").toDouble());
    }
    const QString produtoLote = lote("CODIGO_PRODUTO").toString();
    const bool reclassifica = parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_) != 0;
    // Refuses with the lot's product and description, resets the field, stops weighing and logs
    // both products.
    const auto produtoDeOutraEtiqueta = [&] {
        recusaEtiqueta(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2")
                           .arg(produtoLote, lote("DESC_PRODUTO").toString()),
                       18, MostraRecusa::Linhas);
        reiniciaCampoLeitor();
        Pesando = false;
        qCInfo(lcLeitor) << "read ended: the label is of product" << produtoLote << "not of" << controles.textoDe(C("Edit3"));
    };
    // 6. The first stock generation.
    if (versaoControleEstoque == 1) {
        const QString produtoCampo = controles.textoDe(C("Edit3")).trimmed();
        // In generation 1 a lot of another product is refused before reading unless
        // reclassification is on. A blank Edit3 accepts any lot.
        if (temLote && !produtoCampo.isEmpty() && produtoLote != produtoCampo && !reclassifica) {
            produtoDeOutraEtiqueta();
            return;
        }
        if (!rastreio) {
            LerEtiquetaCaixa();
            return;
        }
        // A letter in position 15 names no side here: the number conversion fails.
        const QChar lado = codigo.size() >= 15 ? codigo.at(14) : QChar();
        // Side 1 or 2 leads to the piece reading. A letter throws OperatorError, which in the
        // reader entry ends in guarded and drops the read. Anything else, such as "0" or a short
        // code, is read as a box.
        if (lado == u'1' || lado == u'2')
            LerEtiquetaRastreabilidade();
        else if (lado.isLetter())
            throw OperatorError(tr("'%1' não é um valor inteiro válido.").arg(codigo.mid(14, 1)));
        else
            LerEtiquetaCaixa();
        return;
    }
    // 7. The second stock generation.
    if (temLote) {
        // In generation 2 the lot's product is applied first, and an error from Edit3Exit stops
        // the read.
        trocaProduto(produtoLote);
        Edit3Exit();
        id_lote_entrada = lote("ID_LOTE_ENTRADA").toDouble();
        if (v_erro)
            return;
    }
    if (rastreio) {
        if (codigo.size() == 16) {
            const QChar lado = codigo.at(14);
            // A and B become 1 and 2, and a digit gives its value. For example "A" gives 1, and
            // any other letter gives -1 from digitValue.
            const int bandaLida = lado == u'A' ? 1 : lado == u'B' ? 2 : lado.digitValue();
            const std::optional<ProdutoQuarteio> quarteio =
                buscaProdutoQuarteio(empresa_, bandaLida, codigo.mid(1, 13).toLongLong(), codigo.mid(15, 1).toInt(), codigo);
            // When a quartering box is found, its product is applied, Edit6 is set back to the
            // read code, and its lot id becomes id_lote_entrada.
            if (quarteio) {
                trocaProduto(quarteio->CODIGO_PRODUTO);
                Edit3Exit();
                controles.texto(C("Edit6"), codigo);
                id_lote_entrada = double(quarteio->ID_LOTE_ENTRADA);
            }
        } else {
            recusaLeitura(QCoreApplication::translate(kContextoEtiqueta, kEtiquetaInvalida), 16);
            return;
        }
    }
    // Reader mode, or an order with OPERACAO "R", reads a box. Reader-and-scale mode reads a box
    // for non-"R" codes or side "0", and the piece otherwise. Any other mode reads the piece.
    if (forma == kFormaLeitor || ordem_.campoOrdem(C("OPERACAO")).toString() == QLatin1String("R"))
        LerEtiquetaCaixa();
    else if (forma == kFormaLeitorBalanca)
        (!rastreio || (codigo.size() >= 15 && codigo.at(14) == u'0')) ? LerEtiquetaCaixa() : LerEtiquetaRastreabilidade();
    else
        LerEtiquetaRastreabilidade();
    // After the read, a lot of another product than Edit3 is still refused unless reclassification
    // or automatic quartering applies.
    if (temLote && !v_erro && produtoLote != controles.textoDe(C("Edit3")).trimmed() && !reclassifica && !automatico)
        produtoDeOutraEtiqueta();
}

// --- hook reading ------------------------------------------------------------------------------------

void SessaoEstacao::fechaErroTransacao(const std::exception &erro)
{
    TocarSom(1);
    // The error box shows the exception text followed by the cancellation notice.
    presenter().messageBox(BoxKind::Error, tr(".:: Erro ::."),
                           QString::fromUtf8(erro.what()) + QLatin1Char('\r')
                               + tr("Problemas ao confirmar processo. Processo cancelado!"),
                           {DialogButton::Ok});
    v_erro = true;
}

void SessaoEstacao::leituraGancheira()
{
    // The hook id is mid(1, 15) of the code, trimmed.
    const QString idGancheira = CodBarra.mid(1, 15).trimmed();
    // 1.
    const std::optional<Gancheira> gancheira = verificaGancheira(idGancheira);
    if (!gancheira) {
        recusaLeitura(tr("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20);
        return;
    }
    if (!gancheira->DATA_DESMONTAGEM.isNull()) {
        recusaLeitura(tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
                          .arg(data(gancheira->DATA_DESMONTAGEM), gancheira->USUARIO_DESMONTAGEM),
                      18);
        return;
    }
    // 2.
    const QStringList caixas = etiquetasDaGancheira(idGancheira);
    Transaction transacao; // a savepoint inside a transaction already open
    // While set, recusaLeitura raises erroEtqGancheira and iniciaPesagemPeca confirms from the
    // reader.
    lendo_gancheira = true;
    erroEtqGancheira = false;
    // The destructor clears lendo_gancheira on every exit, exceptions included. Reads queued
    // meanwhile are scheduled with singleShot(0), so they run only after control returns to the
    // event loop.
    struct Fim {
        SessaoEstacao *s;
        ~Fim()
        {
            s->lendo_gancheira = false;
            if (!s->leiturasPendentes_.isEmpty())
                QTimer::singleShot(0, s, [sessao = s] { sessao->leLeiturasPendentes(); });
        }
    } fim{this};
    try {
        // 3.
        for (const QString &caixa : caixas) {
            CodBarra = caixa;
            controles.texto(C("Edit6"), caixa);
            v_erro = false;
            LerEtiquetaCaixa();
            liberarMemoria();
            // The first failing box ends the loop.
            if (erroEtqGancheira || v_erro)
                break;
        }
        // 4.
        if (erroEtqGancheira || v_erro) {
            // One failing box undoes every box of the hook.
            transacao.rollback();
            v_erro = true;
            AtualizaGrids();
            LimpaDados();
        } else {
            transacao.commit();
        }
    } catch (const std::exception &erro) {
        // Rolls back only while the transaction is still active.
        if (transacao.active())
            transacao.rollback();
        fechaErroTransacao(erro);
        AtualizaGrids();
        LimpaDados();
    }
}

// --- pallet reading ----------------------------------------------------------------------------------

bool SessaoEstacao::validaCaixaTendal(const QString &numeroCaixa)
{
    // The carcass ids are reset and the box's lot is opened. The side is mapped A to 1 and B to 2,
    // and the destination is checked; a refusal sets v_erro.
    id_registro_abate = id_carcaca_pesagem = 0;
    Q_LoteEntrada.open(empresa_, numeroCaixa);
    const QString lado = SubstituiCaractere(SubstituiCaractere(numeroCaixa.mid(14, 1), u'A', u'1'), u'B', u'2');
    if (!ValidaDestinoCarcaca(lado)) {
        v_erro = true;
        return false;
    }
    return true;
}

void SessaoEstacao::leituraPallet()
{
    // Three phases run in turn. First comes the tendal feeding; then a validation pass over every
    // box, which may apply products and refuse; then a feeding pass inside one transaction that
    // reads each box and books the pallet.
    const int forma = formaEntrada();
    const qint64 idPallet = CodBarra.mid(1).toLongLong();
    // 1.
    ValidandoPallet = true;
    // ValidandoPallet keeps the order lookups in the tendal feeding from switching the order.
    vLendoPalletTendal = alimentarPalletTendal();
    vLendoPallet = false;
    // False with v_erro stops the read. False without it means a pallet that is not tendal, or a
    // mode that is not reader-and-scale, and the box reading continues. True means the tendal rows
    // were loaded.
    if (!vLendoPalletTendal && v_erro) {
        ValidandoPallet = false;
        return;
    }
    vLendoPallet = true;
    if (vLendoPalletTendal) {
        ValidandoPallet = false;
        return;
    }
    // 2.
    if (!(forma == kFormaLeitor || versaoControleEstoque != 1)) {
        ValidandoPallet = false;
        recusaLeitura(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "), 20);
        return;
    }
    // 3.
    const QList<CaixaPallet> caixas = caixasDoPallet(idPallet, ordem_.campoOrdem(C("ID_FAMILIA")));
    if (caixas.isEmpty()) {
        ValidandoPallet = false;
        recusaLeitura(tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi desmontado!").arg(idPallet), 16);
        return;
    }
    progresso = {1, int(caixas.size()), 1};
    controles.mostra(C("pnlProgresso"), true);
    // Every return from here on hides the progress panel, clears both flags and schedules queued
    // reads.
    struct EscondeProgresso {
        SessaoEstacao *s;
        ~EscondeProgresso()
        {
            s->controles.mostra(QStringLiteral("pnlProgresso"), false);
            s->ValidandoPallet = false;
            s->lendo_pallet = false;
            if (!s->leiturasPendentes_.isEmpty())
                QTimer::singleShot(0, s, [sessao = s] { sessao->leLeiturasPendentes(); });
        }
    } esconde{this};
    liberarMemoria();
    // 4. Validation pass.
    QStringList foraDaFamilia;
    QString produtoAnterior;
    for (const CaixaPallet &caixa : caixas) {
        // A product is applied only when it changes from the previous box, so boxes of products A,
        // A, B give two applications.
        if (caixa.CODIGO_PRODUTO != produtoAnterior) {
            controles.texto(C("Edit3"), caixa.CODIGO_PRODUTO);
            Edit3Exit();
            produtoAnterior = caixa.CODIGO_PRODUTO;
        }
        // Inside the loop, generation 2 outside reader mode is refused at the first box.
        if (forma != kFormaLeitor && versaoControleEstoque == 2) {
            recusaLeitura(tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! "), 20);
            return;
        }
        // Products with no yield entry (null or 0) are gathered once each for one combined
        // message.
        if (caixa.EXISTE_PRODUTO_RENDIMENTO.isNull() || caixa.EXISTE_PRODUTO_RENDIMENTO.toInt() == 0) {
            if (!foraDaFamilia.contains(caixa.CODIGO_PRODUTO))
                foraDaFamilia.append(caixa.CODIGO_PRODUTO);
        }
        if (caixa.NUMERO_CAIXA.startsWith(QLatin1Char('R'))) {
            if (!validaCaixaTendal(caixa.NUMERO_CAIXA)
                || !ValidaDestinoCarcacaPallet(caixa.NUMERO_CAIXA, caixa.ID_REGISTRO_ABATE.toString(),
                                               caixa.BANDA.toString(), caixa.ID_CARCACA_PESAGEM.toString())) {
                v_erro = true;
                reiniciaCampoLeitor();
                return;
            }
        }
        ++progresso.posicao;
        liberarMemoria();
    }
    // 5.
    if (!foraDaFamilia.isEmpty()) {
        TocarSom(1);
        ExibeMensagem(tr("O(s) Produto(s) %1 não pertence à Família %2")
                          .arg(foraDaFamilia.join(QStringLiteral(", ")), ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                      27);
        controles.texto(C("Edit6"), QString());
        CodBarra.clear();
        // Restores the order remembered when the "P" code was dispatched.
        selecionaOrdem(ordemLembrada_);
        v_erro = true;
        return;
    }
    // 6.
    ValidandoPallet = false;
    progresso.posicao = 1;
    Transaction transacao; // a savepoint inside a transaction already open
    lendo_pallet = true;
    try {
        // 7. Feeding pass.
        for (const CaixaPallet &caixa : caixas) {
            CodBarra = caixa.NUMERO_CAIXA;
            controles.texto(C("Edit6"), caixa.NUMERO_CAIXA);
            id_lote_entrada = double(caixa.ID_LOTE_ENTRADA);
            // Each "R" box is checked again right before it is read.
            if (caixa.NUMERO_CAIXA.startsWith(QLatin1Char('R'))
                && (!validaCaixaTendal(caixa.NUMERO_CAIXA)
                    || !ValidaDestinoCarcacaPallet(caixa.NUMERO_CAIXA, caixa.ID_REGISTRO_ABATE.toString(),
                                                   caixa.BANDA.toString(), caixa.ID_CARCACA_PESAGEM.toString())))
                v_erro = true;
            if (!v_erro)
                LerEtiquetaCaixa();
            if (v_erro)
                break;
            CodBarra.clear();
            controles.texto(C("Edit6"), QString());
            ++progresso.posicao;
            liberarMemoria();
        }
        // 8. The booking.
        if (!v_erro) {
            // The booking takes the four combo selections, the terminal and the trolley tare. The
            // pallet is then dismounted inside the same transaction.
            RegistrosPallet registros;
            registros.idPallet = idPallet;
            registros.idTabelaPcp = Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP"));
            registros.idTipificacaoGado = Q_SiglaTipificacao.value(controles.value(C("DBLookupComboBox2")).indice, C("ID_TIPIFICACAO_GADO"));
            registros.idEspecieGado = Q_Especie.value(controles.value(C("DBLookupComboBox1")).indice, C("ID_ESPECIE_GADO"));
            registros.idQualidadeCarcaca = Q_QualidadeCarcaca.value(controles.value(C("DBLookupComboBox3")).indice, C("ID_QUALIDADE_CARCACA"));
            registros.idEndereco = Q_Enderecamento.value(controles.value(C("DBLookupComboBox4")).indice, C("ID_ENDERECO_ALMOXARIFADO"));
            registros.nomeTerminal = nomeTerminal;
            registros.tara = vTaraCarretilha;
            incluirRegistrosPallet(registros);
            controles.mostra(C("pnlProgresso"), false);
            desmontarPallet(double(idPallet));
            // Focus goes back to Edit6 unless the reader type is "S".
            if (parametroPeriferico.TipoLeitor != QLatin1String("S")) {
                controles.habilita(C("Edit6"), true);
                focoSolicitado = C("Edit6");
            }
        }
        // 9.
        if (v_erro) {
            transacao.rollback();
            AtualizaGrids();
            LimpaDados();
        } else {
            transacao.commit();
            AtualizaGrids();
            TocarSom(0);
        }
    } catch (const std::exception &erro) {
        if (transacao.active())
            transacao.rollback();
        // Cleared here as well, before the error box, and again by EscondeProgresso.
        lendo_pallet = false;
        controles.mostra(C("pnlProgresso"), false);
        fechaErroTransacao(erro);
        AtualizaGrids();
        LimpaDados();
    }
}

// --- the grouped-label picker ----------------------------------------------------------------------

void SessaoEstacao::btnOpClick()
{
    const QString produto = controles.textoDe(C("Edit3")).trimmed();
    bool ok = false;
    const qint64 codigo = produto.toLongLong(&ok);
    // Needs a numeric product code in Edit3. The picker is filtered by that CODIGO_PRODUTO.
    if (produto.isEmpty() || !ok) {
        warningBox(tr("Atenção"), tr("Atenção! É necessário informar o produto. "));
        avisa();
        return;
    }
    QVariant escolhida;
    AbrePesquisaGlobal(sqlEtiquetasAgrupadas(), 4, escolhida, QString(), pgWordSearch, 3, 4,
                       {{C("CODIGO_PRODUTO"), codigo}});
    // A cancelled or blank choice does nothing.
    if (escolhida.isNull() || escolhida.toString().trimmed().isEmpty()) {
        avisa();
        return;
    }
    controles.texto(C("Edit6"), escolhida.toString());
    // The chosen label is processed exactly as a read code.
    DataPacketLeitorPacket(escolhida.toString());
}

} // namespace mervo
