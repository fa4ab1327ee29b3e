// The weighing confirmation: the checks that refuse a weighing, the weight and the pieces, the
// write of one deboning record per piece in one transaction with its label, and the reset for
// the next weighing.

#include "station/session/station_session.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/transaction.h"
#include "production/activity_signal.h"
#include "station/session/confirmation_statements.h"
#include "traceability/box_number.h"
#include "traceability/destination_routines.h"

#include <QCoreApplication>
#include <QLocale>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace mervo {

namespace {

// Converts a UTF-8 control, field or parameter name into a QString. Every control, query field and
// parameter lookup in this file goes through it.
const QString C(const char *name) { return QString::fromUtf8(name); }
// SpeedButton10 shows this caption while the weighing is not open. Check 1 compares the button
// text with it and refuses a Prix confirmation when they match.
const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");
// reiniciaParaProximaPesagem sets this caption on SpeedButton10 for the Leitor/Balança form, just
// before it runs SpeedButton10Click.
const char *const kEncerrar = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-E&ncerrar");

// Numbers of the log texts: the shortest decimal form.
QString curto(double value) { return QLocale::c().toString(value, 'g', 15); }
// "##,##0.00".
QString duasCasas(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

// The limits of a piece in whole grams: a minimum rounds up and a maximum down only past the
// floating-point noise of the percentage, so that exactly the limit is inside.
qint64 gramasMinimo(double kg) { return qint64(std::ceil(kg * 1000.0 - 1e-6)); }
// Example: a maximum that the percentage arithmetic puts at 299.9999999999 g floors to 300,
// because of the 1e-6 margin. A minimum of 300.0000000001 g ceils to 300, not 301.
qint64 gramasMaximo(double kg) { return qint64(std::floor(kg * 1000.0 + 1e-6)); }

const char *const kValorFormaEntrada[] = {"B", "M", "L", "A"};

// How long a confirmation whose commit answer was lost waits for the server to come back before
// it tells the operator that it cannot say whether the weighing was kept: long enough for a
// restart or a standby's promotion.
constexpr int kEsperaApuracaoMs = 15000;

} // namespace

// --- entry ---------------------------------------------------------------------------------------

void SessaoEstacao::B_ConfirmaClick(OrigemConfirmacao sender)
{
    // When a confirmation callback is installed, it receives the trigger instead. In that case the
    // checks, the weight calculation and the write below do not run at all.
    if (confirmacao) {
        confirmacao(sender);
        return;
    }
    ConfirmaPesagem(sender);
}

// True only when three things hold: CheckBox2 is ticked, the entry form is Leitor or
// Leitor/Balança, and the peripheral's reader type is "L". It decides whether a refusal also
// raises erroUSB.
bool SessaoEstacao::tecladoLeitor() const
{
    const int forma = formaEntrada();
    return controles.marcado(C("CheckBox2")) && (forma == kFormaLeitor || forma == kFormaLeitorBalanca)
           && parametroPeriferico.TipoLeitor == QLatin1String("L");
}

// Shared refusal: an optional error tone, then the message at the given font size. The USB and
// hook-label error flags are raised only when the reader keyboard or a hook read is active. v_erro
// is always set, so passosFinais and the reset see the failure.
void SessaoEstacao::recusa(const QString &texto, int tamanho, bool som, bool flagTeclado, bool flagGancheira)
{
    if (som)
        TocarSom(1);
    ExibeMensagem(texto, tamanho);
    if (flagTeclado && tecladoLeitor())
        erroUSB = true;
    if (flagGancheira && lendo_gancheira)
        erroEtqGancheira = true;
    v_erro = true;
}

// Runs the checks, then the weight and piece calculation, then the write. Each of the first two
// can end the confirmation by returning false.
void SessaoEstacao::ConfirmaPesagem(OrigemConfirmacao sender)
{
    // A second trigger (F5, a frame, a read) waits for the first confirmation to end.
    if (confirmando_)
        return;
    // While a hook or a pallet is read in its transaction only its own boxes confirm.
    if (leituraEmTransacao() && sender != OrigemConfirmacao::Leitor)
        return;
    // The flag is set before the guard object is built. Because of that, every return below clears
    // it again through the guard.
    confirmando_ = true;
    // Guard whose destructor runs however ConfirmaPesagem leaves, even while an exception unwinds.
    // It clears the busy flag first. The pending reads are queued with a zero-delay timer, so they
    // run from the event loop after this call has returned, and see confirmando_ already false.
    struct Fim {
        SessaoEstacao *s;
        ~Fim()
        {
            s->confirmando_ = false;
            s->passosFinais();
            s->avisa();
            // Reads that arrived meanwhile, in their order, once the confirmation has returned.
            if (!s->leiturasPendentes_.isEmpty())
                QTimer::singleShot(0, s, [sessao = s] { sessao->leLeiturasPendentes(); });
        }
    } fim{this};
    v_erro = false;
    idPesagem_ = 0; // no weighing id until this confirmation draws one
    // Emptied here so that etiquetasParaDescartar and apuraGravacao only ever see weighings of
    // this confirmation.
    pesagensDaConfirmacao_.clear();
    // A server restarted since the last weighing: the connection comes back before the checks,
    // not as a failure in the middle of them.
    reviveIdleConnection(Data_Base());
    // On any refusal, the guard's destructor still runs passosFinais and avisa.
    if (!verificaConfirmacao(sender))
        return;
    if (!calculaPesoEPecas())
        return;
    gravaPecas();
}

// --- checks 1 to 13 ----------------------------------------------------------------------------

bool SessaoEstacao::verificaConfirmacao(OrigemConfirmacao sender)
{
    // 1. The stop control's activity signal, then the confirm-on-frame gate.
    if (controles.visivel(C("pnlParada")))
        postaMensagemAtividade(this);
    // Under the Prix protocol, only a scale packet confirms. Any other trigger on an open weighing
    // arms a new weighing and sends the read command to the scale. The packet that answers comes
    // back as a new confirmation. This branch always returns false.
    if (protocoloPrix() && sender != OrigemConfirmacao::PacoteBalanca) {
        if (controles.textoDe(C("SpeedButton10")) != C(kAbrir)) {
            Nova_Pesagem = true;
            Pesando = false;
            ScaleReader &reader = balancaSelecionada();
            // Only a local serial scale that is open gets the one command byte. A network scale is
            // armed without it.
            if (reader.isOpen() && !reader.isNetwork()) {
                const char comando = char(parametroPeriferico.ComandoLeituraPrix);
                reader.serialPort().write(&comando, 1);
                reader.serialPort().flush();
            }
        } else {
            recusa(tr("É Necessário abrir a pesagem! "), 27, true, true, true);
        }
        return false;
    }
    // The waiting label is hidden once the packet has arrived. TimerPrixTimer shows it again after
    // the pause given to the scale.
    if (protocoloPrix())
        controles.mostra(C("lblAguardandoPesagem"), false);

    const QString produto = controles.textoDe(C("Edit3"));
    // 2. The order's reception.
    if (ValidaProdutoRecepcao(produto, Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toDouble(),
                              Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toDouble())
        != 1) {
        // ValidaProdutoRecepcao has already shown its message. Here the current barcode is only
        // stored as the last confirmed one, with no tone and no v_erro.
        vUltimoCodigoBarraConfirmado = CodBarra;
        return false;
    }
    // 3.
    PermiteGravar = true;
    // ValidaFamiliaProduto shows its own message, so only the flags are set here, without a tone.
    if (!ValidaFamiliaProduto(produto)) {
        if (tecladoLeitor())
            erroUSB = true;
        v_erro = true;
        return false;
    }
    // 4. A concluded planning table.
    const QVariant idTabela = ordem_.campoOrdem(C("ID_TABELA_PCP"));
    // An order with no planning table skips this check.
    if (!idTabela.isNull() && situacaoTabelaPcp(idTabela) == QLatin1String("C")) {
        recusa(tr("Operação não Permitida! Ordem de Produção já conclúida! "), 27, true, true, true);
        return false;
    }
    // 5. The label must be read first.
    const bool edit6Focavel = controles.habilitado(C("Edit6")) && controles.visivel(C("Panel_Etiqueta"));
    // Refuses when the label panel is visible and the label field is empty. This holds if either
    // the field can take focus or the USB reader is not active.
    if ((edit6Focavel || !leitor_usb) && controles.textoDe(C("Edit6")).trimmed().isEmpty()
        && controles.visivel(C("Panel_Etiqueta"))) {
        recusa(tr("Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! "), 27, true, true,
               true);
        return false;
    }
    // 6. A pallet of carcass labels goes its own way.
    if (vLendoPalletTendal) {
        // The pallet callback is optional. Either way the confirmation stops here, so the normal
        // piece write never runs for a carcass pallet.
        if (confirmaPalletTendal)
            confirmaPalletTendal(controles.textoDe(C("Edit6")), Peso_Gravar);
        return false;
    }
    const int forma = formaEntrada();
    // 7.
    if (!LeuEtiquetaRastreabilidade && !LeuProdutoCompostoBalanca && !vLendoPalletAgrupadoPorLote
        && forma == kFormaLeitorBalanca && Q_Parametros.FieldByName(C("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt() == 0) {
        recusa(tr("É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!"), 27,
               true, true, false);
        return false;
    }
    // 8.
    if (LeuProdutoCompostoBalanca && forma != kFormaLeitorBalanca) {
        recusa(tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto "
                  "composto!"),
               27, true, true, true);
        return false;
    }
    // 9.
    if (produto.trimmed().isEmpty()) {
        recusa(tr("É necessário informar o produto!"), 27, true, true, false);
        return false;
    }
    // 10.
    if (!controles.habilitado(C("B_Confirma"))) {
        vUltimoCodigoBarraConfirmado = CodBarra;
        return false;
    }
    // 11.
    if (forma < 0 || forma > 3) {
        TocarSom(1);
        ExibeMensagem(tr("Informe a \"Forma de Entrada\" para continuar !"), 20);
        v_erro = true;
        return false;
    }
    // 12. The carcass for the order's destinations.
    if ((forma == kFormaLeitor || forma == kFormaLeitorBalanca) && !ValidaDestinoCarcaca(banda.isEmpty() ? QStringLiteral("0") : banda)) {
        v_erro = true;
        return false;
    }
    // 13.
    if ((forma == kFormaLeitor || forma == kFormaLeitorBalanca) && !ValidaDataAbate()) {
        v_erro = true;
        return false;
    }
    return true;
}

// Returns 1 in two cases: the order's lot has no receptions, or the product was received in one of
// them. Otherwise it lists the reception ids, as in "[12, 15]", in a message and returns 0. \r
// breaks the message line.
quint8 SessaoEstacao::ValidaProdutoRecepcao(const QString &codigoProduto, double idOrdemProducao, double idTabelaPcp)
{
    const QList<qint64> recepcoes = recepcoesDaOrdem(qint64(idOrdemProducao), qint64(idTabelaPcp));
    if (recepcoes.isEmpty())
        return 1;
    if (produtoRecepcionado(codigoProduto))
        return 1;
    QStringList ids;
    for (const qint64 id : recepcoes)
        ids.append(QString::number(id));
    ExibeMensagem(tr("Produto não permitido!\rO lote de matéria prima %1 da Ordem de Produção %2 está relacionado à "
                     "recepção [%3] e este produto não foi recepcionado!")
                      .arg(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")).toString(),
                           ordem_.campoOrdem(C("ID_TABELA_PCP")).toString(), ids.join(QStringLiteral(", "))),
                  18);
    return 0;
}

// The family test runs only under stock control version 1. It also needs either yield control with
// a family on the order, or materiaPrimaSobra being false for the product. A null family then
// passes anyway.
bool SessaoEstacao::ValidaFamiliaProduto(const QString &codigoProduto)
{
    const QVariant familia = ordem_.campoOrdem(C("ID_FAMILIA"));
    const bool verifica = versaoControleEstoque == 1
                          && ((utiliza_rendimento == 1 && !familia.isNull())
                              || !materiaPrimaSobra(ordem_.campoOrdem(C("ID_TABELA_PCP")), codigoProduto));
    // Without a family on the order there is nothing to compare the product with.
    if (!verifica || familia.isNull())
        return true;
    if (produtoDaFamilia(codigoProduto, familia))
        return true;
    ExibeMensagem(tr("O Produto %1 não pertence à Família %2")
                      .arg(codigoProduto.trimmed(), ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                  27);
    return false;
}

// When DATA_ABATE_MERCADO_DESTINO is not 1, the date is always required. Otherwise an export order
// follows its destination's DATA_ABATE flag, and any other order asks
// destinoInternoExigeDataAbate.
bool SessaoEstacao::ExigeDataAbateDestino()
{
    if (Q_Parametros.FieldByName(C("DATA_ABATE_MERCADO_DESTINO")).toInt() != 1)
        return true;
    validacaoCarcaca.AbreVerificaDestino(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toLongLong());
    if (validacaoCarcaca.Q_VerificaDestino.FieldByName(C("ORDEM_EXPORTACAO")).toInt() != 0)
        return validacaoCarcaca.Q_VerificaDestino.FieldByName(C("DATA_ABATE")).toInt() == 1;
    return destinoInternoExigeDataAbate();
}

// Passes in several cases: either date is missing, EtiquetaSemQuarteio is false for the lot's box,
// the destination does not require the date, or the lot and order dates match. Only a required,
// mismatching date is refused.
bool SessaoEstacao::ValidaDataAbate()
{
    const QDate dataOrdem = ordem_.campoOrdem(C("DATA_ABATE")).toDate();
    if (!dataOrdem.isValid())
        return true;
    const QDate dataLote = Q_LoteEntrada.FieldByName(C("DATA_ABATE")).toDate();
    if (!dataLote.isValid())
        return true;
    if (!EtiquetaSemQuarteio(Q_LoteEntrada.FieldByName(C("NUMERO_CAIXA")).toString()))
        return true;
    if (!ExigeDataAbateDestino() || dataLote == dataOrdem)
        return true;
    TocarSom(1);
    if (tecladoLeitor())
        erroUSB = true;
    if (lendo_gancheira)
        erroEtqGancheira = true;
    ExibeMensagem(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                      .arg(dataLote.toString(QStringLiteral("dd/MM/yyyy"))),
                  15);
    // With typed labels, the label field and CodBarra are emptied and focus goes back to Edit6, so
    // the next label can be read again.
    if (controles.marcado(C("CheckBox2"))) {
        controles.habilita(C("Edit6"), true);
        controles.texto(C("Edit6"), QString());
        CodBarra.clear();
        focoSolicitado = C("Edit6");
    }
    return false;
}

// --- weight and pieces, 14 to 23 ----------------------------------------------------------------

bool SessaoEstacao::calculaPesoEPecas()
{
    const int forma = formaEntrada();
    const bool manual = controles.marcado(C("ChkPesagemManual"));
    // 14.
    Mensagem.clear();
    // The typed forms and manual weighing take Peso_Gravar from Edit2. Every other case keeps the
    // weight the scale left in Peso_Gravar.
    if ((forma == kFormaManual || forma == kFormaLeitor || manual) && !pesoDigitado())
        return false;
    // 15.
    Qtd = 1;
    if (controles.marcado(C("cbGancheira"))) {
        // A hook holds 1 to 12 pieces. A spin text of "15" gives 12, and "0" or text that is not a
        // number (toInt gives 0) gives 1.
        Qtd = qBound(1, controles.textoDe(C("SpinGancheira")).toInt(), 12);
    } else if (forma == kFormaManual && controles.visivel(C("pnlQtdManual"))) {
        const double quantidade = numeroDigitado(controles.textoDe(C("nEdtQtdManual"))).value_or(0);
        // The typed quantity is truncated: 2.7 gives 2 pieces, and an empty, unreadable or below-1
        // value gives 1.
        Qtd = quantidade < 1 ? 1 : int(std::trunc(quantidade));
    }
    // 16. No pieces left on the order.
    const bool origemI = ordem_.campoOrdem(C("ORIGEM")).toString() == QLatin1String("I");
    // Orders of origin "I" count as exhausted when RESTANTES reaches 0. Other orders count as
    // exhausted when fewer pieces remain than this weighing holds; for example, 3 left with Qtd 4
    // refuses.
    const bool esgotada = origemI ? campoTotal(C("RESTANTES")).toDouble() <= 0
                                  : campoTotal(C("QTDE_RESTANTE_PRODUTO")).toDouble() < Qtd;
    // Exhaustion refuses only when EXIGE_PRODUTO_MATERIA_PRIMA_OP is 1 or stock control is version
    // 2.
    const bool controlaEsgotamento = Q_Parametros.FieldByName(C("EXIGE_PRODUTO_MATERIA_PRIMA_OP")).toInt() == 1
                                     || versaoControleEstoque == 2;
    // Without a totals row nothing is left to produce either.
    if (controlaEsgotamento && esgotada) {
        ExibeMensagem(tr("Operação não Permitida! Quantidade de peças esgotada! "), 27);
        // During a hook read, the hook label is also cleared so it can be read again.
        if (lendo_gancheira) {
            erroEtqGancheira = true;
            controles.habilita(C("Edit6"), true);
            controles.texto(C("Edit6"), QString());
            CodBarra.clear();
            focoSolicitado = C("Edit6");
        }
        Pesando = false;
        erroUSB = true;
        v_erro = true;
        return false;
    }
    // 17. A pallet grouped by lot goes its own way.
    if (vLendoPalletAgrupadoPorLote) {
        // A manual pallet still needs a valid typed weight before the callback gets Peso_Gravar.
        if (manual && !pesoDigitado())
            return false;
        if (confirmaPalletAgrupadoPorLote)
            confirmaPalletAgrupadoPorLote(controles.textoDe(C("Edit6")), Peso_Gravar);
        controles.texto(C("Edit6"), QString());
        // After the pallet callback, the label field is emptied. The USB reader is rearmed for
        // Leitor/Balança. This branch also returns false, so no deboning record is written here.
        if (tecladoLeitor() && forma == kFormaLeitorBalanca)
            leitor_usb = true;
        if (controles.visivel(C("Panel_Etiqueta")))
            focoSolicitado = C("Edit6");
        return false;
    }
    // 18. Whole grams per piece, never rounded up.
    PesoPeca = std::trunc(Peso_Gravar / Qtd * 1000.0 + 1e-9) / 1000.0;
    pesoUtilizavel = true;
    // Without a scale file, the three extra weights are zeroed.
    if (arquivo_balanca.trimmed().isEmpty())
        nPeso1 = nPeso2 = nPeso3 = 0;
    // 19. The lot under yield control.
    if (utiliza_rendimento == 1 && ordem_.campoOrdem(C("ORIGEM")).toString() != QLatin1String("T")) {
        if (controles.textoDe(C("Edit4")).trimmed().isEmpty()) {
            // The lot field is empty: SpeedButton10Click runs, focus goes to the lot field, and
            // the weight is marked unusable.
            SpeedButton10Click();
            focoSolicitado = C("Edit4");
            marcaErrosTecladoGancheira();
            recusaNaJanelaPesagem(tr("É necessário informar o Lote!!!"), 20);
            pesoUtilizavel = false;
            v_erro = true;
            return false;
        }
        if (!loteDisponivel(especieSelecionada())) {
            SpeedButton10Click();
            focoSolicitado = C("Edit4");
            marcaErrosTecladoGancheira();
            recusaNaJanelaPesagem(tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar "
                                     "Cadastro de Lote!!!"),
                                  12);
            pesoUtilizavel = false;
            v_erro = true;
            return false;
        }
        // The lot query is reopened for every form except Leitor.
        if (forma != kFormaLeitor)
            Q_LoteEntrada.reopen();
    }
    // 20. The product's limits.
    const QString produto = controles.textoDe(C("Edit3"));
    PesoMedioProduto = pesoBrutoProduto(produto);
    // The minimum is a percentage of the product's average weight. The maximum is the average plus
    // a percentage. Example: average 10 kg, minimum 80 and maximum 20 give a range of 8 kg to 12
    // kg.
    PesoMinimo = Q_Parametros.FieldByName(C("LIMITE_PESO_MINIMO")).toDouble() * PesoMedioProduto / 100.0;
    PesoMinimoBalanca = PesoMinimo;
    const double maximo = PesoMedioProduto + Q_Parametros.FieldByName(C("LIMITE_PESO_MAXIMO")).toDouble() * PesoMedioProduto / 100.0;
    // The id is drawn before the range check, so a refused weight's log can name it. A sequence
    // value is taken even when nothing is written.
    idPesagem_ = ProximoSequencial(QStringLiteral("MERVO_PEC.SQ_PESAGEM_DESOSSA"));
    // 21. The weight range.
    const bool gancheiraDeVarias = controles.marcado(C("cbGancheira")) && controles.textoDe(C("SpinGancheira")).toInt() != 1;
    // Typed weights, the Leitor form and hooks whose spin is not 1 skip the range check.
    if (forma == kFormaManual || forma == kFormaLeitor || gancheiraDeVarias) {
        PermiteGravar = true;
    } else if (gramas(PesoPeca) < gramasMinimo(PesoMinimo) || gramas(PesoPeca) > gramasMaximo(maximo)) {
        SpeedButton10Click();
        QString texto = tr("Peso Inválido !!!");
        if (gramas(PesoPeca) < gramasMinimo(PesoMinimo))
            texto = tr("Peso Inválido !!! %1 abaixo do peso mínimo %2").arg(duasCasas(PesoPeca), duasCasas(PesoMinimo));
        else
            texto = tr("Peso Inválido !!! %1 acima do peso máximo %2").arg(duasCasas(PesoPeca), duasCasas(maximo));
        v_erro = true;
        if (tecladoLeitor())
            erroUSB = true;
        // The operator's answer decides the write. Cancelling forbids it; otherwise the
        // out-of-range weight is still allowed. The log text names the weighing id, the number and
        // the piece weight.
        const bool cancelou = recusaNaJanelaPesagem(
            texto, 16,
            QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
                .arg(curto(idPesagem_), curto(numero_carcaca), curto(PesoPeca)));
        PermiteGravar = !cancelou;
    } else {
        PermiteGravar = true;
    }
    // 22. Armed and allowed, or 23. the no-record path.
    if ((!Nova_Pesagem && !controles.marcado(C("ChkPesagemManual"))) || !PermiteGravar || !pesoUtilizavel || PesoPeca <= 0) {
        AtualizaNumeroCarcaca();
        // A refused weight was told with the error tone: no confirmation tone after it.
        reiniciaParaProximaPesagem(!v_erro);
        return false;
    }
    return true;
}

// Error tone, then the message in the weighing window. Without its own log text, the id, number
// and piece weight are logged. The result is MostraMensagemPesagem's answer, which the range check
// reads as a cancel.
bool SessaoEstacao::recusaNaJanelaPesagem(const QString &texto, int tamanhoFonte, const QString &mensagemLog)
{
    TocarSom(1);
    return MostraMensagemPesagem(texto, tamanhoFonte, false,
                                 mensagemLog.isEmpty() ? QStringLiteral(" ID_PESAGEM: %1 NÚMERO: %2 PESO: %3 ")
                                                             .arg(curto(idPesagem_), curto(numero_carcaca), curto(PesoPeca))
                                                       : mensagemLog);
}

// numeroDigitado accepts a comma or a point as the decimal mark. An unreadable text is refused
// with focus on Edit2 and leaves Peso_Gravar unchanged.
bool SessaoEstacao::pesoDigitado()
{
    const QString texto = controles.textoDe(C("Edit2"));
    const std::optional<double> peso = numeroDigitado(texto);
    if (!peso) {
        recusa(tr("Peso digitado inválido: \"%1\"! Informe o peso em quilos, com vírgula ou ponto decimal.")
                   .arg(texto.trimmed()),
               20, true, true, false);
        focoSolicitado = C("Edit2");
        return false;
    }
    Peso_Gravar = *peso;
    return true;
}

// Sets the same two flags as recusa, for refusals that show their message in the weighing window
// instead.
void SessaoEstacao::marcaErrosTecladoGancheira()
{
    if (tecladoLeitor())
        erroUSB = true;
    if (lendo_gancheira)
        erroEtqGancheira = true;
}

// Asks proximoNumeroPesagem for the next number of the order. It uses Q_OrdemProducao's id and
// falls back to ordem_'s when that field is null. gravaCadaPeca and TestaNumeracaoPecas choose the
// order id the same way.
void SessaoEstacao::AtualizaNumeroCarcaca()
{
    numero_carcaca = proximoNumeroPesagem(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                                              ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))
                                              : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")));
}

// --- the write phase, 24 to 29 ---------------------------------------------------------------

namespace {
// An abandon of the write phase: its message has been shown.
struct Abandono {};
} // namespace

void SessaoEstacao::gravaPecas()
{
    // During a hook or pallet read, the caller holds the transaction. Nothing is begun, committed
    // or rolled back here; those pieces close with the caller's transaction.
    const bool chamadorTemTransacao = lendo_gancheira || lendo_pallet;
    // 24.
    std::optional<Transaction> transacao;
    if (!chamadorTemTransacao)
        transacao.emplace();
    Nova_Pesagem = false;
    // Only manual weighing and Prix keep the confirm button enabled during the write. For other
    // forms it stays disabled until reiniciaParaProximaPesagem enables it.
    controles.habilita(C("B_Confirma"), controles.marcado(C("ChkPesagemManual")) || protocoloPrix());
    avisa(); // the window repaints; it takes no input until the confirmation ends

    // An abandon sets neither flag. At the end, neither reset branch runs for it, because its
    // refusal has already been shown.
    bool sucesso = false;
    bool falha = false;
    pesagensDaConfirmacao_.clear();
    caixasDaConfirmacao_.clear();
    bool etiquetasImpressas = false;
    // A failed write is no weighing: the error, and no "Peso Confirmado!". Labels printed for
    // it are named, so that nobody sticks them on a box.
    const auto falhou = [&](const QString &erro) {
        falha = true;
        sucesso = false;
        controles.mostra(C("Label28"), false);
        TocarSom(1);
        QString texto = erro + QLatin1Char('\r') + tr("Problemas ao confirmar processo. Processo cancelado!");
        if (etiquetasImpressas)
            texto += QLatin1Char('\r') + tr("Descarte as etiquetas impressas desta pesagem: %1.").arg(etiquetasParaDescartar());
        presenter().messageBox(BoxKind::Error, tr(".:: Erro ::."), texto, {DialogButton::Ok});
        v_erro = true;
    };
    try {
        // gravaCadaPeca throws Abandono after showing its own message. Any std::exception it lets
        // out counts as a failed write.
        gravaCadaPeca();
        // 27. After the last piece: the labels, inside the transaction.
        controles.mostra(C("Label28"), true);
        controles.mostra(C("pnlMensagem"), false);
        validacaoCarcaca.AbreVerificaDestino(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toLongLong());
        const bool destino = validacaoCarcaca.Q_VerificaDestino.FieldByName(C("IMPRIME_ETIQUETA")).toInt() == 1;
        const bool linha = ordem_.campoLinha(C("LOCALIZA_OP_SAID_PROD_CODBARRA")).toInt() == 1;
        if (imprimeEtiquetas) {
            // Set before printing, so a failure inside imprimeEtiquetas still lists the labels to
            // throw away.
            etiquetasImpressas = destino || linha; // a label may be out even when printing fails half-way
            imprimeEtiquetas(destino, linha);
        }
        // Timer1 starts only after every piece and the labels went through.
        Timer1.start();
        sucesso = true;
    } catch (const Abandono &) {
        v_erro = true;
    } catch (const std::exception &erro) {
        // With the caller's transaction there is nothing to roll back here. The caller's
        // transaction is left as it is.
        if (transacao)
            transacao->rollback();
        // Emptying the optional also skips the commit below.
        transacao.reset();
        falhou(QString::fromUtf8(erro.what()));
    }
    // 28. Closing: what was written stays written on success and on an abandon.
    if (transacao && !falha) {
        try {
            transacao->commit();
        } catch (const CommitOutcomeUnknown &erro) {
            // The answer to COMMIT was lost: the server alone knows whether it kept the pieces.
            switch (apuraGravacao()) {
            // The server kept the pieces, so the printed labels are valid. The operator still gets
            // the weighing numbers and is told not to repeat.
            case Gravacao::Gravada:
                etiquetasImpressas = false;
                presenter().messageBox(BoxKind::Information, tr("Informação"),
                                       tr("A conexão com o banco de dados caiu durante a gravação, mas a pesagem foi "
                                          "gravada (%1). Não repita a pesagem.")
                                           .arg(etiquetasParaDescartar()),
                                       {DialogButton::Ok});
                break;
            // The server has none of the ids, so this is a failed write. The printed labels are
            // named for discarding.
            case Gravacao::NaoGravada:
                falhou(tr("A conexão com o banco de dados caiu durante a gravação e a pesagem não foi gravada."));
                break;
            // The server could not be asked in time. The operator must check the list of weighings
            // before repeating.
            case Gravacao::Desconhecida:
                falhou(QString::fromUtf8(erro.what()) + QLatin1Char('\r')
                       + tr("Não foi possível saber se a pesagem (%1) foi gravada: confira a lista de pesagens "
                            "antes de repetir.")
                             .arg(etiquetasParaDescartar()));
                break;
            }
        } catch (const std::exception &erro) {
            falhou(QString::fromUtf8(erro.what()));
        }
    }
    // The transaction object is released before the screen refresh, which runs outside it.
    transacao.reset();
    if (controles.marcado(C("ChkPesagemManual")) && leitor_usb) {
        controles.habilita(C("Edit6"), true);
        focoSolicitado = C("Edit6");
    }
    etiquetasGancheira.clear();
    TF_PesagemDesossaLeituraEtiqueta.reset(); // the hook label form is done with
    controles.texto(C("Edit6"), QString());
    // CodBarra is emptied for the refresh. Only a successful write restores it, so the reset
    // records it as the last confirmed code; it is then emptied again.
    const QString codigoLido = CodBarra;
    CodBarra.clear();
    // The refresh needs the server; with the server gone it fails, and the reset still runs.
    // One failure shows one box: the write's box already told the operator.
    try {
        // Both need the server. A failure here after a failed write adds no second box.
        LimpaDados();
        TestaNumeracaoPecas();
    } catch (const std::exception &erro) {
        if (!falha)
            presenter().messageBox(BoxKind::Error, tr(".:: Erro ::."), QString::fromUtf8(erro.what()), {DialogButton::Ok});
    }
    // Under Prix, the confirm button waits with the scale's pause after every write, whatever the
    // outcome.
    if (protocoloPrix())
        aguardaBalancaPrix();
    // An abandon reaches neither branch. Only the guard's final steps run for it.
    if (sucesso) {
        CodBarra = codigoLido;
        reiniciaParaProximaPesagem();
        CodBarra.clear();
    } else if (falha) {
        // A failed write is no weighing: the reset without the success sound, and the label
        // read is not taken as confirmed.
        reiniciaParaProximaPesagem(false);
    }
}

// Boxes come first, then weighing numbers, as in "caixa X, pesagem nº 45, pesagem nº 46". Empty
// lists give an empty string.
QString SessaoEstacao::etiquetasParaDescartar() const
{
    QStringList itens;
    for (const QString &caixa : caixasDaConfirmacao_)
        itens.append(tr("caixa %1").arg(caixa));
    for (const auto &[id, numero] : pesagensDaConfirmacao_)
        itens.append(tr("pesagem nº %1").arg(numero));
    return itens.join(QStringLiteral(", "));
}

SessaoEstacao::Gravacao SessaoEstacao::apuraGravacao()
{
    QList<qint64> ids;
    for (const auto &[id, numero] : pesagensDaConfirmacao_)
        ids.append(id);
    // With no piece recorded, nothing of this confirmation reached the server, so no question is
    // asked.
    if (ids.isEmpty())
        return Gravacao::NaoGravada;
    // The connection comes back (a server restarting, or a standby being promoted in its
    // place, takes some seconds); then the server says which of this confirmation's weighings it
    // kept: all of them or none, one transaction.
    const QDeadlineTimer prazo(kEsperaApuracaoMs);
    // The remaining time is clamped at zero. If the connection does not come back within the 15 s,
    // the result is unknown. The wait and the 250 ms pauses block the calling thread.
    while (awaitConnection(Data_Base(), int(std::max<qint64>(0, prazo.remainingTime())))) {
        try {
            // One transaction holds every piece, so finding any of the ids means all of them were
            // kept.
            return pesagensGravadas(ids).isEmpty() ? Gravacao::NaoGravada : Gravacao::Gravada;
        } catch (const std::exception &) {
            // A failed query is retried after 250 ms until the deadline expires.
            if (prazo.hasExpired())
                break;
            QThread::msleep(250);
        }
    }
    return Gravacao::Desconhecida;
}

void SessaoEstacao::gravaCadaPeca()
{
    const int forma = formaEntrada();
    const QString produto = controles.textoDe(C("Edit3")).trimmed();
    // 25.
    const qint64 sequencial = sequencialProduto(produto);
    const QVariant idOrdem = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                                 ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))
                                 : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    // The hook path needs Leitor/Balança, a spin above 1 and collected hook labels. Piece i takes
    // label i-1. Pieces beyond the collected labels fall back to the station's own fields.
    const bool caminhoGancheira = forma == kFormaLeitorBalanca && controles.textoDe(C("SpinGancheira")).toInt() > 1
                                  && !etiquetasGancheira.isEmpty();
    // Pieces of one order are numbered one station at a time.
    travaOrdemProducao(idOrdem);
    // The lot read is still raw material: another station may have booked it since the read.
    const bool leituraLote = forma == kFormaLeitor || forma == kFormaLeitorBalanca;
    if (leituraLote && !caminhoGancheira) {
        // The lot to check is id_lote_entrada when set, else the open, non-empty lot query's lot.
        // Otherwise it is 0 and no check is made.
        const qint64 loteLido = id_lote_entrada != 0 ? qint64(id_lote_entrada)
                                : Q_LoteEntrada.isOpen() && !Q_LoteEntrada.isEmpty()
                                    ? Q_LoteEntrada.FieldByName(C("ID_LOTE_ENTRADA")).toLongLong()
                                    : 0;
        // This refusal comes before any piece is written, so no record of this confirmation is
        // kept.
        if (loteLido != 0 && loteConsumidoNaDesossa(loteLido)) {
            recusa(tr("Etiqueta já lida na Desossa!"), 24, true, true, true);
            throw Abandono{};
        }
    }
    std::optional<QSqlRecord> regraQuarteio = verificaQuarteioAutomatico(produto);
    // Without a quartering rule for the product, no automatic quartering is done.
    const bool quarteioAutomatico = regraQuarteio && regraQuarteio->value(C("QUARTEIO_AUTOMATICO")).toInt() == 1;
    double somaPecas = 0;
    // Pieces are numbered from 1. i == Qtd marks the last piece, which takes the remaining grams.
    for (int i = 1; i <= Qtd; ++i) {
        DeboningEntryStatement &q = Q_PrincipalGrava;
        // Each piece starts from nothing: an abandoned or failed piece leaves no value behind.
        q.limpa();
        // Points into etiquetasGancheira, which the loop never changes.
        const EtiquetaGancheira *etiqueta = caminhoGancheira && i <= etiquetasGancheira.size()
                                                ? &etiquetasGancheira[i - 1]
                                                : nullptr;
        // 1. The quartered piece's live lots.
        const QList<RegistroQuarteio> quarteio =
            etiqueta ? registroQuarteio(etiqueta->ID_REGISTRO_ABATE, tipo_peca, etiqueta->BANDA, etiqueta->CODBAR_ETIQUETA)
                     : registroQuarteio(qint64(id_registro_abate), tipo_peca, banda.toInt(), CodBarra);
        // 3.
        if (id_lote_entrada == 0)
            id_lote_entrada = !quarteio.isEmpty() ? double(quarteio.first().idLoteEntrada)
                                                  : Q_LoteEntrada.FieldByName(C("ID_LOTE_ENTRADA")).toDouble();
        // 4. Automatic quartering.
        qint64 novoLote = 0;
        // The piece's live quartering records are read first. When id_lote_entrada is unset, it is
        // taken from their first lot, else from the lot query; it keeps that value for the
        // following pieces.
        QString numeroCaixaQuarteada;
        // A new quartered box is made only when the piece has no live quartering record, the rule
        // is on, and the movement form is not "S".
        const bool quarteiaAgora = quarteio.isEmpty() && quarteioAutomatico && vFormaMovimentacao != QLatin1String("S");
        if (quarteiaAgora) {
            const int linha = ordem_.campoLinha(C("ID_LINHA_PRODUCAO")).toInt();
            // The box number is built from SQ_NUMERO_CAIXA, the label parameters' format, the
            // company flag and the order's production line.
            const QString numeroCaixa =
                MontaNumeroCaixa(qint64(ProximoSequencial(QStringLiteral("MERVO_PCP.SQ_NUMERO_CAIXA"))),
                                 Q_ParametroNumeroEtiqueta.FieldByName(C("FORMATO_NUMERO_CAIXA")).toString(),
                                 Q_ParametroNumeroEtiqueta.FieldByName(C("IMPRIME_EMPRESA")).toInt() == 1, linha);
            // A third-party composite label: the read lot's movement fields go into the
            // composition columns of the quartered box.
            if (LeuProdutoCompostoBalanca) {
                q.atribui(C("PRODUTO_COMPOSTO"), 1);
                q.atribui(C("ID_LOTE_ENTRADA_COMPOSTO"), Q_LoteEntrada.FieldByName(C("ID_LOTE_ENTRADA")));
                q.atribui(C("ESPECIE_MOVIMENTO_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("ESPECIE_MOVIMENTO")));
                q.atribui(C("NUMERO_CAIXA_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("NUMERO_CAIXA")));
                q.atribui(C("TIPO_MOVIMENTO_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("TIPO_MOVIMENTO")));
                q.atribui(C("PESO_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("PESO")));
                q.atribui(C("ID_PARAMETRO_LOTE_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("ID_PARAMETRO_LOTE")));
                q.atribui(C("QUANTIDADE_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("QUANTIDADE")));
                q.atribui(C("ID_LINHA_PRODUCAO_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("ID_LINHA_PRODUCAO")));
                q.atribui(C("CODIGO_ALMOXARIFADO_COMPOSICAO"), Q_LoteEntrada.FieldByName(C("CODIGO_ALMOXARIFADO")));
            }
            // Automatic quartering draws a new quartering id and a new lot id. The new lot is
            // written as ID_LOTE_ENTRADA only when no read lot takes precedence below.
            q.atribui(C("ID_QUARTEIO"), ProximoSequencial(QStringLiteral("MERVO_PCP.SQ_QUARTEIO")));
            novoLote = qint64(ProximoSequencial(QStringLiteral("MERVO_PCP.SQ_LOTE_ENTRADA")));
            q.atribui(C("INSERE_QUARTEIO"), 1);
            q.atribui(C("CODIGO_ALMOXARIFADO"), ordem_.campoLinha(C("CODIGO_ALMOXARIFADO_PRODUCAO")));
            q.atribui(C("ID_CARCACA_PESAGEM"), etiqueta ? QVariant(etiqueta->ID_CARCACA_PESAGEM)
                                                          : (id_carcaca_pesagem != 0 ? QVariant(id_carcaca_pesagem) : QVariant()));
            q.atribui(C("TARA"), std::fabs(somaTaras()));
            q.atribui(C("ID_LINHA_PRODUCAO"), linha);
            q.atribui(C("FORMA_PESAGEM"), QStringLiteral("Q"));
            q.atribui(C("TIPO_PECA"), tipo_peca);
            q.atribui(C("NUMERO_CAIXA"), numeroCaixa);
            numeroCaixaQuarteada = numeroCaixa;
            q.atribui(C("TIPO_MOVIMENTO"), Q_Parametros.FieldByName(C("TIPO_MOV_QUARTEIO_ENTRADA")));
            q.atribui(C("ESPECIE_MOVIMENTO"), Q_Parametros.FieldByName(C("ESPECIE_RELACIONADA")));
            // Validity is the deboning date plus the product's days: 30 days after the 5th gives
            // the 4th or 5th of the next month. A product without days fails the write through
            // OperatorError.
            const QVariant dias = diasValidade(sequencial);
            if (dias.isNull())
                throw OperatorError(tr("O produto %1 não tem dias de validade no cadastro: a validade da caixa "
                                       "quarteada não pode ser calculada.")
                                        .arg(produto));
            q.atribui(C("DATA_VALIDADE"), ordem_.dataDesossa.addDays(dias.toInt()));
            q.atribui(C("QUANTIDADE"), 1);
            q.atribui(C("TIPO_EMBALAGEM"), 1);
            const QSqlRecord tara = taraProduto(sequencial);
            // A negative total tare in the product registry abandons the write with the error
            // tone.
            if (tara.value(C("TARA_TOTAL")).toDouble() < 0) {
                TocarSom(1);
                ExibeMensagem(tr("Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto "
                                 "as embalagens cadastradas, embalagem individual e coletiva!"),
                              20);
                throw Abandono{};
            }
            // Example: individual packaging 0.05 kg, 3 pieces and collective packaging 0.4 kg give
            // 0.55 kg. Each piece's record carries this same figure.
            q.atribui(C("TARA_EMBALAGEM"), tara.value(C("EMBALAGEM_INDIVIDUAL")).toDouble() * Qtd
                                                + tara.value(C("EMBALAGEM_COLETIVA")).toDouble());
            q.atribui(C("TARA_TOTAL"), tara.value(C("TARA_TOTAL")));
            q.atribui(C("TARA_CAIXA"), tara.value(C("PESO_EMBALAGEM")));
            q.atribui(C("CODIGO_SIF"), Q_ParametroNumeroEtiqueta.FieldByName(C("SIF")));
        } else {
            q.atribui(C("INSERE_QUARTEIO"), 0);
        }
        // 5.
        AtualizaNumeroCarcaca();
        // The number is refreshed before every piece, so each record gets its own next number
        // while the order is locked.
        q.atribui(C("SEQUENCIAL_PRODUTO"), sequencial);
        q.atribui(C("NUMERO"), numero_carcaca);
        q.atribui(C("ID_PESAGEM_DESOSSA"), idPesagem_);
        q.atribui(C("ID_ORDEM_PRODUCAO"), idOrdem);
        q.atribui(C("USUARIO"), Usuario_conectado);
        // The letter for the entry form comes from kValorFormaEntrada at the checked index.
        q.atribui(C("FORMA_ENTRADA"), QString::fromLatin1(kValorFormaEntrada[forma]));
        // Starts empty. Hook labels and the reader forms fill it below.
        q.atribui(C("ETIQUETA_RASTREABILIDADE"), QVariant());
        // 6. Tares: the ones subtracted from the weight, never their rounded field texts.
        const double taraGancheira = vTaraGancheira;
        const double taraCarretilha = vTaraCarretilha;
        // The tares are copied once from the values subtracted from the weight. A negative one
        // abandons the write and puts focus on its field.
        if (taraGancheira < 0) {
            TocarSom(1);
            ExibeMensagem(tr("Valor da tara gancheira não pode ser menor que zero!"), 20);
            focoSolicitado = C("edtTaraGancheira");
            throw Abandono{};
        }
        if (taraCarretilha < 0) {
            TocarSom(1);
            ExibeMensagem(tr("Valor da tara carretilha não pode ser menor que zero!"), 20);
            focoSolicitado = C("NumEdit1");
            throw Abandono{};
        }
        q.atribui(C("TARA_CARRETILHA"), taraCarretilha);
        q.atribui(C("TARA_BALANCIM"), taraBalancimAplicada());
        // A single piece carries the whole hook tare. On the hook path this value is replaced by
        // an even share.
        if (Qtd == 1)
            q.atribui(C("TARA_GANCHEIRA"), taraGancheira);
        q.atribui(C("TARA_CARRETILHA_PRODUTO"), tara_carretilha_produto);
        q.atribui(C("TARA_GANCHEIRA_PRODUTO"), tara_gancheira_produto);
        const bool leitura = forma == kFormaLeitor || forma == kFormaLeitorBalanca;
        q.atribui(C("ID_REGISTRO_ABATE"), leitura && id_registro_abate != 0 ? QVariant(id_registro_abate) : QVariant());
        // The pieces add up to the weight exactly: the last takes the rest.
        const double gramasTotais = std::trunc(Peso_Gravar * 1000.0 + 1e-6);
        // Example: 10 kg in 3 pieces. After two pieces of 3.333 kg, somaPecas is 6.666, so 6666 g.
        // The last piece gets (10000 − 6666) / 1000 = 3.334. Rounding the sum removes the drift of
        // adding doubles.
        const double peso = i < Qtd ? PesoPeca : (gramasTotais - std::round(somaPecas * 1000.0)) / 1000.0;
        somaPecas += peso;
        q.atribui(C("PESO"), peso);
        // Only bands "1" and "2" are written. Any other text leaves the field unset.
        if (banda == QLatin1String("1") || banda == QLatin1String("2"))
            q.atribui(C("BANDA"), banda.toInt());
        // 7. The hook's label, or the chosen species.
        if (etiqueta) {
            // The hook label overrides the sequential and order id written above with its own
            // values.
            q.atribui(C("SEQUENCIAL_PRODUTO"), etiqueta->SEQUENCIAL_PRODUTO);
            q.atribui(C("ID_ORDEM_PRODUCAO"), etiqueta->ID_ORDEM_PRODUCAO);
            if (controles.visivel(C("pnlDadosEspecie"))) {
                q.atribui(C("ID_QUALIDADE_CARCACA"), etiqueta->ID_QUALIDADE);
                q.atribui(C("ID_TIPIFICACAO_GADO"), etiqueta->ID_TIPIFICACAO);
                q.atribui(C("ID_ESPECIE_GADO"), etiqueta->ID_ESPECIE);
            }
            q.atribui(C("ETIQUETA_RASTREABILIDADE"), etiqueta->CODBAR_ETIQUETA);
            q.atribui(C("ID_CARCACA_PESAGEM"), etiqueta->ID_CARCACA_PESAGEM);
            q.atribui(C("ID_ENDERECO_ALMOXARIFADO"), etiqueta->ID_ENDERECO_ALMOXARIFADO);
            q.atribui(C("ID_REGISTRO_ABATE"), etiqueta->ID_REGISTRO_ABATE.toLongLong() != 0 ? etiqueta->ID_REGISTRO_ABATE : QVariant());
            q.atribui(C("BANDA"), etiqueta->BANDA);
            q.atribui(C("ATUALIZA_TARA_GANCHEIRA"), 1);
            // The hook tare is split evenly: 1.2 kg over 3 pieces gives 0.4 kg each.
            q.atribui(C("TARA_GANCHEIRA"), taraGancheira / Qtd);
            // The label's own quartering record decides id_lote_entrada for this piece and the
            // ones after it.
            const QList<RegistroQuarteio> daEtiqueta =
                registroQuarteio(etiqueta->ID_REGISTRO_ABATE, tipo_peca, etiqueta->BANDA, etiqueta->CODBAR_ETIQUETA);
            if (!daEtiqueta.isEmpty())
                id_lote_entrada = double(daEtiqueta.first().idLoteEntrada);
            // A species not allowed for the lot is shown, and then OperatorError is thrown rather
            // than Abandono.
            if (utiliza_rendimento == 1 && !loteDisponivel(etiqueta->ID_ESPECIE)) {
                TocarSom(1);
                ExibeMensagem(tr("Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar "
                                 "Cadastro de permissões do Lote e Espécies de Gado!!!")
                                  .arg(etiqueta->ID_ESPECIE.toString()),
                              20);
                throw OperatorError(tr("Lote Informado não permitido para o usuário ou Espécie de Gado código %1.")
                                        .arg(etiqueta->ID_ESPECIE.toString()));
            }
        } else {
            // Without a hook label, quality, grading and species come from the selected lookups,
            // and only while their panel is visible.
            if (controles.visivel(C("pnlDadosEspecie"))) {
                q.atribui(C("ID_QUALIDADE_CARCACA"), Q_QualidadeCarcaca.FieldByName(C("ID_QUALIDADE_CARCACA")));
                q.atribui(C("ID_TIPIFICACAO_GADO"), Q_SiglaTipificacao.FieldByName(C("ID_TIPIFICACAO_GADO")));
                q.atribui(C("ID_ESPECIE_GADO"), Q_Especie.FieldByName(C("ID_ESPECIE_GADO")));
            }
            if (leitura)
                q.atribui(C("ETIQUETA_RASTREABILIDADE"), controles.textoDe(C("Edit6")));
        }
        // 8. Address, lot and place.
        if (forma == kFormaBalanca)
            id_lote_entrada = 0;
        // The Balança form has just cleared the lot, so only a new quartered lot can fill
        // ID_LOTE_ENTRADA for it.
        const QVariant enderecoEscolhido = Q_Enderecamento.value(controles.value(C("DBLookupComboBox4")).indice,
                                                                 C("ID_ENDERECO_ALMOXARIFADO"));
        // The hook path has already written its label's address. For the reader forms, a read
        // address replaces the chosen one.
        if (!etiqueta) {
            QVariant endereco = enderecoEscolhido;
            if (leitura && id_endereco_almoxarifado != 0)
                endereco = id_endereco_almoxarifado;
            q.atribui(C("ID_ENDERECO_ALMOXARIFADO"), endereco);
        }
        // The lot is chosen in this order: a read lot for the reader forms, then the new quartered
        // lot, then a remembered lot. When none applies, it stays null.
        QVariant lote;
        if (leitura && id_lote_entrada != 0)
            lote = id_lote_entrada;
        else if (novoLote != 0)
            lote = novoLote;
        else if (id_lote_entrada != 0)
            lote = id_lote_entrada;
        q.atribui(C("ID_LOTE_ENTRADA"), lote);
        q.atribui(C("ID_LOCAL_PRODUCAO"), ordem_.usandoLocalProducao ? QVariant(ordem_.localProducao) : QVariant());
        // 9. Yield rules and the movement date.
        const QDateTime agora = DataHoraServidor();
        QDateTime dataMovimento = agora;
        if (utiliza_rendimento == 1) {
            // Under yield control with Leitor/Balança and a piece type, the product must belong to
            // that type's reference. Types other than 1 to 3 give an empty message.
            if (forma == kFormaLeitorBalanca && tipo_peca != 0) {
                if (!produtoDaReferencia(produto, tipo_peca)) {
                    const QString descricao = controles.textoDe(C("Label13"));
                    QString texto;
                    if (tipo_peca == 1)
                        texto = tr("O produto %1 - %2 não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!");
                    else if (tipo_peca == 2)
                        texto = tr("O produto %1 - %2 não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
                    else if (tipo_peca == 3)
                        texto = tr("O produto %1 - %2 não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!");
                    if (tecladoLeitor()) {
                        erroUSB = true;
                        controles.habilita(C("Edit6"), true);
                        focoSolicitado = C("Edit6");
                    }
                    recusaNaJanelaPesagem(texto.isEmpty() ? texto : texto.arg(produto, descricao), 14);
                    pesoUtilizavel = false;
                    throw Abandono{};
                }
            } else if (!ordem_.campoOrdem(C("ID_FAMILIA")).isNull()
                       && ordem_.campoOrdem(C("OPERACAO")).toString() != QLatin1String("R")
                       && vFormaMovimentacao != QLatin1String("S")
                       && Q_LoteEntrada.FieldByName(C("ID_ITEM_TABELA_PCP")).isNull()
                       && !familiaDoProduto(produto, ordem_.campoOrdem(C("ID_FAMILIA")))) {
                // A product outside the order's family abandons the write. This applies only when
                // the order has a family, its operation is not "R", the movement form is not "S",
                // and the lot has no planning item.
                SpeedButton10Click();
                focoSolicitado = C("Edit4");
                marcaErrosTecladoGancheira();
                recusaNaJanelaPesagem(tr("Produto não permitido porque não pertence à Família %1!")
                                          .arg(ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                                      12);
                pesoUtilizavel = false;
                throw Abandono{};
            }
            const QString inicioDia = Q_Parametros.FieldByName(C("HORA_INICIO_DIA")).toString();
            // The "HH:mm" strings compare in clock order because both are zero-padded. With a day
            // start of "05:00", a movement at 03:40 is dated the day before.
            if (!inicioDia.isEmpty() && agora.toString(QStringLiteral("HH:mm")) < inicioDia)
                dataMovimento = agora.addDays(-1);
            q.atribui(C("ID_PARAMETRO_LOTE"), id_parametro_lote);
        }
        q.atribui(C("DATA_MOVIMENTO"), dataMovimento);
        // 10.
        q.atribui(C("NOME_TERMINAL"), nomeTerminal);
        // 11. A label already shipped.
        if (id_registro_abate != 0) {
            // The read lot's id goes into the shipped check only for the reader forms with an open
            // lot query. Otherwise it is 0.
            const qint64 loteLido = leitura && Q_LoteEntrada.isOpen() ? Q_LoteEntrada.FieldByName(C("ID_LOTE_ENTRADA")).toLongLong() : 0;
            // An empty band is passed as null.
            if (etiquetaExpedida(qint64(id_registro_abate), banda.isEmpty() ? QVariant() : QVariant(banda.toInt()), tipo_peca,
                                 empresa_, loteLido)) {
                TocarSom(1);
                marcaErrosTecladoGancheira();
                if (controles.marcado(C("CheckBox2"))) {
                    controles.habilita(C("Edit6"), true);
                    controles.texto(C("Edit6"), QString());
                    CodBarra.clear();
                    focoSolicitado = C("Edit6");
                }
                ExibeMensagem(tr("Esta etiqueta ja foi expedida no sistema!!"), 20);
                throw Abandono{};
            }
        }
        // 13. The industrial container and the rods: the ones in the tare sum.
        q.atribui(C("ID_RECIPIENTE_INDUSTRIAL"), idRecipienteAplicado);
        q.atribui(C("PESO_RECIPIENTE"), idRecipienteAplicado.isNull() ? QVariant() : QVariant(pesoRecipienteAplicado));
        q.atribui(C("QTDE_VARA"), qint64(vQtdeVaras));
        q.atribui(C("TARA_TOTAL_VARA"), vTaraTotalVara);
        // 14.
        if (quarteioAutomatico)
            q.atribui(C("ID_ENDERECO_ALMOXARIFADO"), ordem_.campoLinha(C("ID_ENDERECO_ALMOXARIFADO")));
        // 15.
        q.atribui(C("ID_TABELA_PCP_TENDAL"), id_tabela_pcp_tendal != 0 ? QVariant(id_tabela_pcp_tendal) : QVariant());
        // 16. The write, with the carcass check of the piece; a refused piece is an abandon.
        const double numeroPeca = numero_carcaca;
        // GravaPesagem also checks the piece's carcass. A refused piece abandons after the error
        // tone; pieces written before it stay in the transaction.
        if (!GravaPesagem()) {
            TocarSom(1);
            throw Abandono{};
        }
        // Records the id and the number this piece was written with, which were captured before
        // the renumbering below. etiquetasParaDescartar and apuraGravacao read this list.
        pesagensDaConfirmacao_.append({qint64(idPesagem_), qint64(numeroPeca)});
        if (quarteiaAgora)
            caixasDaConfirmacao_.append(numeroCaixaQuarteada);
        Q_PesagemCapote(idPesagem_);
        AtualizaNumeroCarcaca();
        // 17.
        if (i < Qtd)
            idPesagem_ = ProximoSequencial(QStringLiteral("MERVO_PEC.SQ_PESAGEM_DESOSSA"));
    }
}

void SessaoEstacao::reiniciaParaProximaPesagem(bool pesou)
{
    // 29.
    if (pesou)
        TocarSom(0);
    // The weight is zeroed, so the next confirmation starts from a new reading.
    Peso_Gravar = 0;
    const int forma = formaEntrada();
    // The typed forms re-enable confirm and arm the next weighing. Leitor/Balança instead sets the
    // Encerrar caption, runs SpeedButton10Click and disables that button.
    if (forma == kFormaManual || forma == kFormaLeitor) {
        // With labels typed (F12), the next code goes into the label field, not the weight.
        const bool etiquetaDigitada = forma == kFormaLeitor && controles.marcado(C("CheckBox2"));
        if (etiquetaDigitada)
            controles.habilita(C("Edit6"), true);
        focoSolicitado = etiquetaDigitada ? C("Edit6") : C("Edit2");
        controles.habilita(C("B_Confirma"), true);
        Nova_Pesagem = true;
    } else if (forma == kFormaLeitorBalanca) {
        controles.texto(C("SpeedButton10"), C(kEncerrar));
        SpeedButton10Click();
        controles.habilita(C("SpeedButton10"), false);
    }
    if (tecladoLeitor())
        leitor_usb = true;
    LeuEtiquetaRastreabilidade = false;
    // Only a real weighing records the barcode as the last confirmed one.
    if (pesou)
        vUltimoCodigoBarraConfirmado = CodBarra;
}

void SessaoEstacao::TestaNumeracaoPecas()
{
    // The grids are refreshed first. An order with exactly 0 pieces left stops here; a missing
    // total does not.
    AtualizaGrids();
    if (!campoTotal(C("RESTANTES")).isNull() && campoTotal(C("RESTANTES")).toDouble() == 0)
        return;
    // The order is marked in production only once per session, guarded by AtualizouOrdem.
    if (!AtualizouOrdem) {
        marcaOrdemEmProducao(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                                 ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))
                                 : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")));
        AtualizouOrdem = true;
    }
    // The three lookup selectors are enabled again.
    for (const char *seletor : {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3"})
        controles.habilita(C(seletor), true);
}

void SessaoEstacao::aguardaBalancaPrix()
{
    // The scale gets 3 000 ms before the next read command; the confirm button waits with it.
    controles.habilita(C("B_Confirma"), false);
    // TimerPrixTimer re-enables the button when the timer fires.
    TimerPrix.start();
}

void SessaoEstacao::passosFinais()
{
    // 30.
    if (protocoloPrix() && (v_erro || erroUSB)) {
        prixReabrePesagem_ = true;
        aguardaBalancaPrix();
    }
    const int forma = formaEntrada();
    // For the reader forms with reader type "L", every confirmation, accepted or not, ends with
    // erroUSB set and focus on the label field.
    if ((forma == kFormaLeitor || forma == kFormaLeitorBalanca) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        erroUSB = true;
        controles.habilita(C("Edit6"), true);
        focoSolicitado = C("Edit6");
    }
}

// Opens the lot query for the species and the lot parameter. A non-empty result means the lot is
// available.
bool SessaoEstacao::loteDisponivel(const QVariant &especie)
{
    abreLote(especie, id_parametro_lote);
    return !Q_Lote.IsEmpty();
}


QVariant SessaoEstacao::campoTotal(const QString &campo) const
{
    return Q_Total.FieldByName(campo);
}

// Ends the scale's pause: confirm is enabled and the waiting label is shown. Pesando is set only
// when a refusal asked for the reopen, and that request is used up here.
void SessaoEstacao::TimerPrixTimer()
{
    controles.habilita(C("B_Confirma"), true);
    controles.mostra(C("lblAguardandoPesagem"), true);
    if (prixReabrePesagem_)
        Pesando = true;
    prixReabrePesagem_ = false;
    avisa();
}

} // namespace mervo
