// The box-label check chain: a box read at the station becomes raw material of the order only
// when its lot is in the company's stock, was never deboned, belongs to the order's SIF and
// reception, is neither expired nor blocked, and fits the order's stock rules and piece limit.
// One implementation serves the plain chain (validarEtiqueta) and the reader's box step
// (LerEtiquetaCaixa), which adds the reader's own checks and its ending.

#include "station/session/station_session.h"

#include "core/presenter.h"
#include "db/database_routines.h"
#include "station/session/station_statements.h"
#include "traceability/box_label_queries.h"
#include "traceability/label_kinds.h"

#include <QCoreApplication>

namespace mervo {

namespace {

const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");

QString C(const char *name) { return QString::fromUtf8(name); }

qint64 inteiro(const QVariant &valor) { return valor.isNull() ? 0 : valor.toLongLong(); }

QString data(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// A whole number as typed in the product field, or Null.
QVariant codigoDigitado(const QString &texto)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(numero) : QVariant();
}

} // namespace

// --- refusals ---------------------------------------------------------------------------------

bool SessaoEstacao::recusaEtiqueta(const QString &texto, int tamanhoFonte, MostraRecusa modo)
{
    if (modo == MostraRecusa::Painel)
        presenter().mensagemPainel(texto, tamanhoFonte, PanelButtons{}, false);
    else
        ExibeMensagem(texto, tamanhoFonte);
    TocarSom(1);
    const int forma = formaEntrada();
    const bool etiquetaManual = controles.marcado(C("CheckBox2"));
    if (etiquetaManual && (forma == kFormaLeitor || forma == kFormaLeitorBalanca)
        && parametroPeriferico.TipoLeitor == QLatin1String("L"))
        erroUSB = true;
    if (lendo_gancheira)
        erroEtqGancheira = true;
    if (etiquetaManual) {
        controles.habilita(C("Edit6"), true);
        controles.texto(C("Edit6"), QString());
        CodBarra.clear();
        focoSolicitado = C("Edit6");
    }
    v_erro = true;
    return false;
}

// The label read is dropped: the message (the big window, no error sound of the station), the
// label field emptied and re-armed, the entry area cleared, a fixed product field emptied.
bool SessaoEstacao::encerraLeituraSemSom(const QString &texto)
{
    ExibeMensagem(texto, 20);
    reiniciaCampoLeitor();
    return false;
}

// A lot of another SIF than the order's may not be deboned on it (an empty SIF on either side
// counts as none): the message, the error tone, the keyboard reader's error flag.
bool SessaoEstacao::sifDoLoteConfere(const QString &sifDoLote)
{
    const QString sifOrdem = SifOrdemProducao(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")),
                                              ordem_.campoOrdem(C("ID_TABELA_PCP")));
    const QString sifLote = sifDoLote.trimmed();
    if (sifOrdem.isEmpty() || sifLote.isEmpty() || sifOrdem == sifLote)
        return true;
    ExibeMensagem(tr("Não é permitido gravar o SIF %1!\rO lote de Matéria-Prima %2, da Ordem de Produção %3 "
                     "pertence ao SIF %4!")
                      .arg(sifLote, ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")).toString(),
                           ordem_.campoOrdem(C("ID_TABELA_PCP")).toString(), sifOrdem),
                  25);
    erroUSB = true;
    TocarSom(1);
    v_erro = true;
    return false;
}

// --- the plant's rules read by the chain ---------------------------------------------------------

bool SessaoEstacao::MateriaPrimaOPAtiva()
{
    return ProdutoMateriaPrimaOPAtiva(codigoDigitado(controles.textoDe(C("Edit3"))),
                                      ordem_.campoLinha(C("ID_LINHA_PRODUCAO")),
                                      ordem_.campoOrdem(C("DATA")).toDate());
}

bool SessaoEstacao::MateriaPrimaSobra()
{
    return ProdutoMateriaPrimaSobra(ordem_.campoOrdem(C("ID_TABELA_PCP")), codigoDigitado(controles.textoDe(C("Edit3"))));
}

bool SessaoEstacao::ExigeDataAbate()
{
    entregaDadosCarcaca();
    validacaoCarcaca.AbreVerificaDestino(dadosCarcaca.idOrdemProducao);
    if (Q_Parametros.FieldByName(C("DATA_ABATE_MERCADO_DESTINO")).toInt() != 1)
        return true;
    if (validacaoCarcaca.Q_VerificaDestino.FieldByName(C("ORDEM_EXPORTACAO")).toInt() != 0)
        return validacaoCarcaca.Q_VerificaDestino.FieldByName(C("DATA_ABATE")).toInt() == 1;
    const std::optional<int> mercadoInterno = DataAbateMercadoInterno();
    return !mercadoInterno || *mercadoInterno == 1;
}

// --- the chain ------------------------------------------------------------------------------

void SessaoEstacao::validarEtiqueta()
{
    bool rotaDireta = false;
    if (!verificaEtiquetaCaixa(false, rotaDireta))
        descartaLeituraRecusada();
    avisa();
}

void SessaoEstacao::LerEtiquetaCaixa()
{
    bool rotaDireta = false;
    if (verificaEtiquetaCaixa(true, rotaDireta))
        terminaLeituraCaixa(rotaDireta);
    else
        descartaLeituraRecusada();
    // Leaving the box step in the reader-and-scale mode with a good read: the weighing opens for
    // the scale.
    if (formaEntrada() == kFormaLeitorBalanca && !controles.marcado(C("ChkPesagemManual")) && !v_erro) {
        Edit3Exit();
        controles.habilita(C("SpeedButton10"), true);
        controles.texto(C("SpeedButton10"), C(kAbrir));
        SpeedButton10Click();
    }
    avisa();
}

void SessaoEstacao::preencheProdutoDoLote(bool comDescricao)
{
    const QString produtoAtual = controles.textoDe(C("Edit3")).trimmed();
    const bool mantemProduto = parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_) != 0
                               && !produtoAtual.isEmpty() && produtoAtual != QLatin1String("0");
    if (mantemProduto)
        return;
    // A lot without a product leaves the field empty (a null code reads as no product, not "0").
    const QVariant codigo = Q_LoteEntrada.FieldByName(C("CODIGO_PRODUTO"));
    controles.texto(C("Edit3"), codigo.isNull() ? QString() : codigo.toString());
    if (comDescricao)
        controles.texto(C("Label13"), Q_LoteEntrada.FieldByName(C("DESC_PRODUTO")).toString());
}

bool SessaoEstacao::verificaEtiquetaCaixa(bool leitor, bool &rotaDireta)
{
    rotaDireta = false;
    v_erro = false;
    const int forma = formaEntrada();
    const bool modoLeitor = forma == kFormaLeitor || forma == kFormaLeitorBalanca;

    // 1. The box number, with the factory code.
    v_tipo_recepcao.clear();
    recepcaoRastreada = false;
    const QString codigo = CodBarra.trimmed();
    // The boxes of a hook or a pallet come by their own box numbers, not as label codes.
    NumeroCaixaExtraido caixa;
    // So does a traceability code: it is the box number of the box quartering made of its piece.
    if (lendo_gancheira || lendo_pallet || numeroCaixaDireto_
        || (codigo.startsWith(QLatin1Char('R')) && !codigo.startsWith(QLatin1String("RP")) && codigo.size() == 16))
        caixa.numeroCaixa = codigo;
    else
        caixa = ExtraiNumeroCaixa(Q_ParametoCodigoBarras, codigo, empresa_);

    // 2. The piece origin of a traceability code.
    tipo_peca = modoLeitor && codigo.startsWith(QLatin1Char('R')) && codigo.size() >= 16 ? codigo.mid(15, 1).toInt() : 0;

    // 4 before 3: a cut of the wrong length names no box, and looking a hook up by it could
    // find another box's.
    if (!caixa.aceito())
        return recusaEtiqueta(QCoreApplication::translate(kContextoEtiqueta, kCodigoBarrasInvalido), 24,
                              MostraRecusa::Painel);

    // 3. A box hung on a hook is read with its hook.
    if (leitor && !lendo_gancheira) {
        const QString gancheira = GancheiraDaCaixa(caixa.numeroCaixa);
        if (!gancheira.isEmpty())
            return recusaEtiqueta(tr("Operação não permitida.\r A Etiqueta lida pertence à Gancheira %1 !").arg(gancheira),
                                  24, MostraRecusa::Linhas);
    }

    // 5.
    Q_LoteEntrada.open(empresa_, caixa.numeroCaixa);
    const bool temLote = !Q_LoteEntrada.isEmpty();
    const auto lote = [this](const char *coluna) { return Q_LoteEntrada.FieldByName(C(coluna)); };

    // 6. A return still open.
    if (temLote && lote("ESPECIE_MOVIMENTO").toString() == QLatin1String("DEV") && lote("LIBERADO").toInt() == 0)
        return encerraLeituraSemSom(tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma "
                                       "encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida "
                                       "desta etiqueta!"));

    // 7. The order follows a traced reception item: the lot must come from it. A lot without
    // any trace is told so, rather than reported as another trace.
    const qint64 rastreioOrdem = inteiro(Q_OrdemProducao.FieldByName(C("ID_RECEPCAO_ITEM_RASTREADO")));
    if (leitor && temLote && rastreioOrdem != 0) {
        const qint64 rastreioLote = inteiro(lote("ID_RASTREIO_ORIGEM"));
        if (rastreioLote == 0)
            return encerraLeituraSemSom(tr("Operação não permitida! Etiqueta lida não possui o Rastreio informado !"));
        if (rastreioLote != rastreioOrdem)
            return encerraLeituraSemSom(tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do "
                                           "rastreio da etiqueta Lida ( %1 ) !")
                                            .arg(rastreioLote));
    }

    // 8. Cold-loss deboning reads quartered boxes with the scale.
    if (Q_Parametros.FieldByName(C("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt() == 1 && forma == kFormaLeitor
        && !lote("ID_QUARTEIO").isNull() && versaoControleEstoque == 1)
        return recusaEtiqueta(tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18,
                              MostraRecusa::Painel);

    // 9. The order's SIF (an empty SIF counts as none).
    if (!sifDoLoteConfere(lote("CODIGO_SIF").toString()))
        return false;

    // 10.
    v_apuracao_quantidade_expedida = lote("APURACAO_QUANTIDADE_EXPEDIDA").toInt();
    v_tipo_classificacao = lote("TIPO_CLASSIFICACAO").toString();
    LeuProdutoCompostoBalanca = lote("PRODUTO_COMPOSTO").toInt() == 1;

    // 11. Cancelled, shipped, sold or of another company: not in stock.
    if (!temLote)
        return recusaEtiqueta(tr("Etiqueta Inexistente!"), 24, MostraRecusa::Painel);

    // 12.
    const qint64 idLote = inteiro(lote("ID_LOTE_ENTRADA"));
    if (LoteJaPesadoNaDesossa(idLote))
        return recusaEtiqueta(tr("Etiqueta já lida na Desossa!"), 24, MostraRecusa::Painel);

    if (leitor) {
        // 13. Expired raw material, where the line refuses it.
        const QVariant validade = lote("DATA_VALIDADE");
        if (!validade.isNull() && ordem_.campoLinha(C("BLOQUEIA_MATERIA_PRIMA_VENCIDA")).toInt() == 1
            && validade.toDate() < DataHoraServidor().date())
            return recusaEtiqueta(vLendoPallet ? tr("Operação não permitida! Produto com data validade vencida (%1) "
                                                    "dentro deste Pallet! Verifique!")
                                                     .arg(data(validade))
                                               : tr("Operação não permitida! Produto com data validade vencida (%1)! "
                                                    "Verifique!")
                                                     .arg(data(validade)),
                                  20, MostraRecusa::Linhas);

        // 14. Blocked lots, with the block history's own words when it has them.
        if (lote("BLOQUEADO").toInt() == 1) {
            const std::optional<BloqueioLoteEntrada> bloqueio = HistoricoBloqueioLoteEntrada(idLote);
            const QString texto = !bloqueio ? tr("Operação não permitida! Esse produto foi bloqueado pelo processo de "
                                                 "Bloqueio Produção dentro deste Pallet! Verifique!")
                                  : vLendoPallet ? bloqueio->MENSAGEM_ERRO_PALLET
                                                 : bloqueio->MENSAGEM_ERRO;
            return recusaEtiqueta(texto, 20, MostraRecusa::Linhas);
        }

        // 15. The order's physical reception.
        const qint64 recepcaoOrdem = inteiro(Q_OrdemProducao.FieldByName(C("ID_RECEPCAO_PRODUTO")));
        const qint64 recepcaoLote = inteiro(lote("ID_RECEPCAO_PRODUTO"));
        if (recepcaoOrdem != 0 && recepcaoLote != recepcaoOrdem)
            return recusaEtiqueta(recepcaoLote != 0
                                      ? tr("Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima "
                                           "Informada está com à ( %2) ")
                                            .arg(recepcaoLote)
                                            .arg(recepcaoOrdem)
                                      : tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está "
                                           "com a Recepção ( %1) ")
                                            .arg(recepcaoOrdem),
                                  12, MostraRecusa::Painel);
    }

    // A new lot brings its own carcass or none: what an earlier box left must not reach this
    // one's checks and records.
    id_registro_abate = id_carcaca_pesagem = 0;
    banda.clear();
    minimoMesesCronologia = maximoMesesCronologia = 0;

    const bool pesoColuna = forma != kFormaLeitorBalanca; // the scale gives the weight in mode 3
    const double peso = lote("PESO").toDouble();
    const qint64 quantidade = inteiro(lote("QUANTIDADE"));
    const auto pecasDaGancheira = [this, quantidade] {
        controles.texto(C("SpinGancheira"), QString::number(quantidade));
        controles.marca(C("cbGancheira"), quantidade > 1);
    };

    // 16. Direct route: reprocessing, pallet-moved products, and boxes of a table item that
    // came by a reception item carry no carcass to check.
    const bool itemTabela = inteiro(lote("ID_ITEM_TABELA_PCP")) != 0;
    const bool itemRecepcao = inteiro(lote("ID_ITEM_RECEPCAO_PRODUTO")) != 0;
    if (ordem_.campoOrdem(C("OPERACAO")).toString() == QLatin1String("R") || vFormaMovimentacao == QLatin1String("S")
        || (itemTabela && itemRecepcao)) {
        id_lote_entrada = double(idLote);
        id_endereco_almoxarifado = lote("ID_ENDERECO_ALMOXARIFADO").toDouble();
        preencheProdutoDoLote(true);
        if (pesoColuna)
            controles.texto(C("Edit2"), formataPeso(peso));
        if (leitor)
            pecasDaGancheira();
        rotaDireta = true;
        return true;
    }

    // 17. Detailed route: the box's quartering.
    const std::optional<QuarteioCaixa> quarteio = QuarteioDaCaixa(caixa.numeroCaixa);
    if (!quarteio)
        return recusaEtiqueta(tr("A Etiqueta lida não foi localizada no sistema!"), 24, MostraRecusa::Painel);

    // 18.
    id_lote_entrada = double(idLote);
    id_endereco_almoxarifado = lote("ID_ENDERECO_ALMOXARIFADO").toDouble();
    id_carcaca_pesagem = double(quarteio->id_carcaca_pesagem);
    preencheProdutoDoLote(false);
    banda = quarteio->banda;
    controles.texto(C("Label13"), lote("DESC_PRODUTO").toString());
    sobraProducao = quarteio->sobra_producao == 1;

    // 19.
    if (peso <= 0) {
        ExibeMensagem(tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20);
        v_erro = true;
        return false;
    }
    if (pesoColuna)
        controles.texto(C("Edit2"), formataPeso(peso));

    // 20. Stock rules of the second stock-control generation.
    if (versaoControleEstoque == 2) {
        if (!MateriaPrimaOPAtiva())
            return recusaEtiqueta(tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! "
                                     "Verifique!"),
                                  20, MostraRecusa::Linhas);
        const bool ordemPedeSobra = MateriaPrimaSobra();
        const QString tabela = ordem_.campoOrdem(C("ID_TABELA_PCP")).toString();
        const QString produto = controles.textoDe(C("Edit3")) + controles.textoDe(C("Label13"));
        if (ordemPedeSobra && !sobraProducao)
            return recusaEtiqueta(tr("Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser "
                                     "do tipo sobra de produção!")
                                      .arg(tabela, produto),
                                  20, MostraRecusa::Linhas);
        if (sobraProducao && !ordemPedeSobra)
            return recusaEtiqueta(tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi "
                                     "indicado que a Materia-Prima %2 deve ser de produção normal!")
                                      .arg(tabela, produto),
                                  20, MostraRecusa::Linhas);
        DefineFormaEntrada();
    }

    // 21. The piece limit of a hook (a company without one sets no limit).
    const QVariant pecasMaxima = Q_Parametros.FieldByName(C("PECAS_MAXIMA_GANCHEIRA"));
    if (!pecasMaxima.isNull() && quantidade > pecasMaxima.toLongLong())
        return recusaEtiqueta(tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
                                 "Máxima Configurada nos Parâmetros da Produção."),
                              20, MostraRecusa::Linhas);
    if (leitor)
        pecasDaGancheira();

    // 22.
    if (controles.textoDe(C("Edit3")).trimmed().isEmpty()) {
        presenter().messageBox(BoxKind::Information, tr("Informação"), tr("É necessário informar o produto!"),
                               {DialogButton::Ok});
        focoSolicitado = C("Edit3");
        v_erro = true;
        return false;
    }

    // 23. A traced reception of carcasses reaches its carcass through the lot.
    v_tipo_recepcao = TipoRecepcaoLote(idLote);
    recepcaoRastreada = v_tipo_recepcao == QLatin1String("R");
    if (recepcaoRastreada)
        id_carcaca_pesagem = 0;

    // 24.
    return carregaCarcacaDoLote();
}

bool SessaoEstacao::carregaCarcacaDoLote()
{
    if (id_carcaca_pesagem == 0 && !recepcaoRastreada)
        return true;
    validacaoCarcaca.AbreRegistroAbate(recepcaoRastreada ? 0 : qint64(id_carcaca_pesagem),
                                       recepcaoRastreada ? qint64(id_lote_entrada) : 0,
                                       ValidacaoDestinoCarcaca::LetraBanda(banda));
    const DataQuery &registro = validacaoCarcaca.Q_RegistroAbate;
    if (registro.IsEmpty())
        return true;

    // 24.1 The carcass's species, typing and quality, fixed.
    const auto fixa = [this](const char *seletor, DataQuery &query, const char *chave, const QVariant &valor) {
        controles[C(seletor)].indice = query.Locate(C(chave), valor) ? query.RecNo() : -1;
        controles.habilita(C(seletor), false);
    };
    fixa("DBLookupComboBox1", Q_Especie, "ID_ESPECIE_GADO", registro.FieldByName(C("ID_ESPECIE")));
    fixa("DBLookupComboBox2", Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO", registro.FieldByName(C("ID_TIPIFICACAO")));
    fixa("DBLookupComboBox3", Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA", registro.FieldByName(C("ID_QUALIDADE")));

    // 24.2
    id_registro_abate = registro.FieldByName(C("ID_REGISTRO_ABATE")).toDouble();
    minimoMesesCronologia = registro.FieldByName(C("IDADE_MINIMA")).toDouble();
    maximoMesesCronologia = registro.FieldByName(C("IDADE_MAXIMA")).toDouble();

    // 24.3 The slaughter date the order names.
    const QVariant abateOrdem = ordem_.campoOrdem(C("DATA_ABATE"));
    const QVariant abateRegistro = registro.FieldByName(C("DATA_ABATE"));
    if (!abateOrdem.isNull() && !abateRegistro.isNull() && ExigeDataAbate()
        && abateOrdem.toDate() != abateRegistro.toDate())
        return recusaEtiqueta(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(abateRegistro)),
                              15, MostraRecusa::Painel);
    return true;
}

void SessaoEstacao::terminaLeituraCaixa(bool rotaDireta)
{
    const int forma = formaEntrada();
    if (forma == kFormaLeitorBalanca) {
        Edit3Exit();
        controles.habilita(C("SpeedButton10"), true);
        if (rotaDireta && controles.textoDe(C("SpeedButton10")) == C(kAbrir))
            SpeedButton10Click();
    }
    if (forma == kFormaLeitorBalanca || vLendoPallet) {
        controles.mostra(C("pnlMensagem"), true);
    } else {
        controles.habilita(C("B_Confirma"), true);
        B_ConfirmaClick(OrigemConfirmacao::Leitor);
    }
}

void SessaoEstacao::descartaLeituraRecusada()
{
    id_lote_entrada = 0;
    Q_LoteEntrada.close();
    CodBarra.clear();
    controles.texto(C("Edit6"), QString());
    Peso_Gravar = 0;
    Nova_Pesagem = false;
    controles.habilita(C("B_Confirma"), false);
}

} // namespace mervo
