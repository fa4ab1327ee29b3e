/*
 * Keeps the state of a weighing station's window as plain values in `controles` (texts,
 * visibility, enabled and ticked flags, colours, indices, focus requests) and emits alterada
 * through avisa so a window can mirror them. FormCreate sets defaults, then FormShow loads the
 * order, company parameters, operator permissions, scales and reader, and applies the initial
 * entry mode. aplicaFormaEntrada and configuraPaineisFormaEntrada rearrange panels and open or
 * close ports whenever the mode changes. SpeedButton10Click, b_LigaOn, b_LigaOff and fechaPesagem
 * keep Pesando, the open button's caption and its colour in step. Reader packets that arrive
 * during a confirmation or a hook or pallet read wait in leiturasPendentes_ until
 * leLeiturasPendentes replays them.
 */
#include "station/session/station_session.h"

#include "core/exception_guard.h"
#include "core/presenter.h"
#include "core/workstation.h"
#include "db/database_routines.h"
#include "db/transaction.h"
#include "peripherals/port_routines.h"
#include "station/session/station_statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <QSettings>

namespace mervo {

namespace {

// Captions are kept as their source texts; the window translates them when it mirrors them.
const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");
// Together with kAbrir, this caption is also state: SpeedButton10Click compares the button's
// stored text with C(kAbrir) to choose between opening and closing, so the stored text must stay
// the untranslated source.
const char *const kEncerrar = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-E&ncerrar");
// FormShow picks one of these two for tituloColunaEtiqueta: an order whose OPERACAO is "R" gets
// the reprocess caption, and any other value gets the traceability one.
const char *const kEtiquetaRastreabilidade = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Etiqueta Rastreabilidade");
const char *const kEtiquetaReprocesso = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Etiqueta Reprocesso");

// Green marks SpeedButton10 as ready to open and red as weighing. Red also marks Label22 once
// b_LigaOff has reset it.
const QString kVerde = QStringLiteral("green");
const QString kVermelho = QStringLiteral("red");
// White marks a field the operator can edit: the scale selector when it is enabled, and Edit6
// while manual label entry is ticked.
const QString kBranco = QStringLiteral("white");
const QString kCinza = QStringLiteral("#d4d0c8"); // a greyed, read-only field

// Converts a UTF-8 control name or caption to QString. Every key into `controles` goes through it,
// so names must match the window's control names exactly.
const QString C(const char *name) { return QString::fromUtf8(name); }

} // namespace

// Sets up the two one-shot timers and the std::function hooks that other parts call. The lambdas
// capture this, so they are only valid while this session lives.
SessaoEstacao::SessaoEstacao(OrdemEstacao ordem, QObject *parent) : QObject(parent), ordem_(std::move(ordem))
{
    // Single-shot at 3000 ms: each start gives one timeout about three seconds later. Timer1Timer
    // then hides Label28.
    Timer1.setSingleShot(true);
    Timer1.setInterval(3000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    TimerPrix.setSingleShot(true);
    TimerPrix.setInterval(3000);
    connect(&TimerPrix, &QTimer::timeout, this, [this] { TimerPrixTimer(); });
    // A label read may reach the database: its errors go to the error window, not the event loop.
    connectGuarded(&DataPacketLeitor, &FrameSplitter::packet, this, [this](const QString &packet) {
        DataPacketLeitorPacket(packet);
    });
    // DataPacketLeitorPacket hands each packet it does not queue to this hook. The hook defaults
    // to leituraDoLeitor.
    leituraEtiqueta = [this](const QString &pacote) { leituraDoLeitor(pacote); };
    // The hook label form, as the piece counter sees it.
    leituraGancheiraAberta = [this] { return bool(TF_PesagemDesossaLeituraEtiqueta); };
    // Reports how many hook labels have been read so far, and etiquetasGancheiraCompletas then
    // starts the piece weighing through iniciaPesagemPeca.
    etiquetasGancheiraLidas = [this] { return int(etiquetasGancheira.size()); };
    etiquetasGancheiraCompletas = [this] { iniciaPesagemPeca(); };
    // The log names the weighing the list's current row shows.
    idPesagemAtual = [this] {
        // 0 stands for no weighing. A closed or empty Q_Principal yields it instead of reading a
        // field from a missing row.
        return Q_Principal.Active() && !Q_Principal.IsEmpty()
                   ? Q_Principal.FieldByName(QStringLiteral("ID_PESAGEM_DESOSSA")).toLongLong()
                   : qint64(0);
    };
    // Looked up afresh on each call from the station order's ID_ORDEM_PRODUCAO, so a weighing
    // booked since the last call is included.
    pesoUltimaPesagem = [this] { return ultimaPesagemDaOrdem(ordem_.campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO"))); };
}

SessaoEstacao::~SessaoEstacao()
{
    // Shares FormDestroy's teardown, so the timers stop and the reader and scale ports close
    // before the object goes away.
    FormDestroy();
}

bool SessaoEstacao::ordemEncerrada() const
{
    // Only a SITUACAO of exactly "A" counts. A null field or any other letter leaves the order
    // usable.
    return ordem_.campoOrdem(C("SITUACAO")).toString() == QLatin1String("A");
}

// Reads the four flags from Q_Funcionario's current row on every call, so no permission is cached.
// FormShow opens that row for the connected user in step 5.
PermissoesOperador SessaoEstacao::permissoes() const
{
    PermissoesOperador p;
    // A null field becomes 0 through toInt. Every check in this file compares these flags with 1,
    // so a missing permission reads as denied.
    p.PERMITE_PESAGEM_DESOSSA_MANUAL = Q_Funcionario.FieldByName(C("PERMITE_PESAGEM_DESOSSA_MANUAL")).toInt();
    p.PERMITIR_PESAGEM_DESOSSA_AUT = Q_Funcionario.FieldByName(C("PERMITIR_PESAGEM_DESOSSA_AUT")).toInt();
    p.PESAGEM_DESOSSA_MANUAL = Q_Funcionario.FieldByName(C("PESAGEM_DESOSSA_MANUAL")).toInt();
    p.PESAGEM_DESOSSA_LEITOR = Q_Funcionario.FieldByName(C("PESAGEM_DESOSSA_LEITOR")).toInt();
    return p;
}

// --- numbers on the screen --------------------------------------------------------------------

QString SessaoEstacao::formataPeso(double kg)
{
    // Weights always use the point, whatever the process-wide locale the host set.
    return QLocale::c().toString(kg, 'f', 3);
}

// Counts toward the tare sum only while chkBalancim is ticked. An unticked box leaves
// vTaraBalancim stored but adds 0.
double SessaoEstacao::taraBalancimAplicada() const
{
    // The balance beam counts while its box is ticked (its field shows it then).
    return controles.marcado(QStringLiteral("chkBalancim")) ? vTaraBalancim : 0;
}

double SessaoEstacao::somaTaras(bool comRecipiente) const
{
    // The container tare vTaraTotalRecipiente is added only when comRecipiente is true. Carretilha
    // and gancheira are always part of the sum.
    return vTaraCarretilha + vTaraGancheira + taraBalancimAplicada() + (comRecipiente ? vTaraTotalRecipiente : 0);
}

QString SessaoEstacao::textoSomaTaras() const
{
    // Example: carretilha 3.3, gancheira 0, chkBalancim unticked and no container give a sum of
    // 3.3, which formataPeso writes as "3.300", so the text is "-3.300".
    return QLatin1Char('-') + formataPeso(somaTaras());
}

QString SessaoEstacao::caminhoArquivoBalanca(const QString &nomeArquivo)
{
    // Only a plain file name is taken, inside the folder the plant configured for it: a
    // configuration value never names an arbitrary file to delete.
    const QString nome = nomeArquivo.trimmed();
    // Examples: "peso.txt" passes and maps into the folder. "../peso.txt" fails because
    // QFileInfo's file name is "peso.txt", which differs. "a\b" fails on the backslash even where
    // QFileInfo does not treat it as a separator. Failing names yield an empty path, which callers
    // treat as no file.
    if (nome.isEmpty() || nome != QFileInfo(nome).fileName() || nome == QLatin1String(".")
        || nome == QLatin1String("..") || nome.contains(QLatin1Char('\\')))
        return QString();
    QSettings settings;
    // The folder comes from the default QSettings under Balanca/PastaArquivoBalanca and falls back
    // to DiretorioTemporario when the key is unset.
    const QString pasta = settings.value(QStringLiteral("Balanca/PastaArquivoBalanca"), DiretorioTemporario()).toString();
    return QDir(pasta).filePath(nome);
}

// Handlers end with this call so the window re-reads `controles`. A state change made without it
// stays unseen until the next call.
void SessaoEstacao::avisa() { emit alterada(); }

// --- creation and show -------------------------------------------------------------------------

void SessaoEstacao::FormCreate()
{
    // Defaults before FormShow: weight "0", the open caption (weighing closed), the scale mode as
    // a provisional index, and a manual quantity of 1. FormShow later replaces the mode with the
    // permitted one.
    PastaTemp = DiretorioTemporario();
    id_tabela_pcp_tendal = 0;
    controles.texto(C("Edit2"), QStringLiteral("0"));
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles.mostra(C("Label28"), false);
    controles.mostra(C("pnlMensagem"), false);
    controles[C("cxRadioGroup1")].indice = kFormaBalanca;
    controles[C("nEdtQtdManual")].texto = QStringLiteral("1");
    controles.mostra(C("pnlRecipienteIndustrial"), false);
    // Manual weighing is offered only once the operator's permission is known to allow it.
    controles.mostra(C("ChkPesagemManual"), false);
    controles.marca(C("ChkPesagemManual"), false);
    avisa();
}

// The numbered steps depend on their order. The scales are opened before regraSeletorBalanca
// counts them. Q_Funcionario is opened before permissoes reads it. The order is located before the
// product and lot rules read Q_OrdemProducao. The mode is chosen before aplicaFormaEntrada applies
// it.
void SessaoEstacao::FormShow()
{
    // 1. Pallet state and the order button.
    ValidandoPallet = false;
    vLendoPallet = vLendoPalletTendal = vLendoPalletAgrupadoPorLote = vPesandoPalletTendal = false;
    controles.mostra(C("btnOp"), false);

    // 2. The started orders of the line and day.
    empresa_ = ordem_.campoLinha(C("CODIGO_EMPRESA")).isNull() ? RetornaEmpresa()
                                                                : ordem_.campoLinha(C("CODIGO_EMPRESA")).toInt();
    // A null CODIGO_EMPRESA on the line falls back to RetornaEmpresa. The resulting empresa_ keys
    // every parameter lookup below.
    const int controlaProducaoTerminal = parametroProducao(C("CONTROLA_PRODUCAO_TERMINAL"), empresa_);
    abreOrdemProducao(Q_OrdemProducao, ordem_, empresa_, controlaProducaoTerminal);
    // The station's order is the current row from the start: the product and lot rules of the
    // steps below read it.
    Q_OrdemProducao.Locate(C("ID_ORDEM_PRODUCAO"), ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")));
    // The terminal alias label shows only when CONTROLA_PRODUCAO_TERMINAL is 1 for the company.
    controles.mostra(C("lblAliasTerminal"), controlaProducaoTerminal == 1);
    controles.texto(C("lblAliasTerminal"), ordem_.aliasTerminal);

    // 3. Configuration.
    const QVariant versao = BuscaConfiguracao(C("versao_controle_estoque"));
    // A missing versao_controle_estoque setting means version 1. Only version 2 triggers the locks
    // of step 17.
    versaoControleEstoque = versao.isNull() ? 1 : versao.toInt();
    utiliza_rendimento = BuscaConfiguracao(C("coalesce(utiliza_rendimento, 0)")).toInt();
    exigeMateriaPrimaOP = parametroProducao(C("EXIGE_PRODUTO_MATERIA_PRIMA_OP"), empresa_);
    utiliza_controle_producao = parametroProducao(C("UTILIZA_CONTROLE_PRODUCAO"), empresa_);

    // 4. The scales, the first one's parameters and the serial reader.
    nomeTerminal = NomeEstacao();
    abreBalancas(qryBalanca, empresa_, nomeTerminal);
    // Index -1 means no scale is selected on a terminal without scales. carregaParametrosBalanca
    // receives the same index so the two agree.
    controles[C("cmbBalanca")].indice = qryBalanca.IsEmpty() ? -1 : 0;
    regraSeletorBalanca(kFormaBalanca);
    carregaParametrosBalanca(qryBalanca.IsEmpty() ? -1 : 0);
    // The serial reader opens only on terminals that have serial ports, and abreLeitor also
    // returns early for a keyboard-wedge reader.
    if (parametroPeriferico.TerminalSemPortaSerial != 1)
        abreLeitor(false);
    MontaListaBalancas();

    // 5. The company's parameters and the operator's permissions.
    abreParametros(Q_Parametros, empresa_);
    abreParametrosVendas(Q_ParametrosVendas, empresa_);
    abreParametroNumeroEtiqueta(Q_ParametroNumeroEtiqueta, empresa_);
    const QVariant imprimeQuarteio = BuscaConfiguracao(C("imprimir_etq_quarteio"));
    // A missing imprimir_etq_quarteio setting counts as enabled. Only an explicit 0 turns
    // ProcessoEtiqueta off.
    ProcessoEtiqueta = imprimeQuarteio.isNull() || imprimeQuarteio.toInt() != 0;
    abreEnderecamento(Q_Enderecamento, ordem_.campoLinha(C("CODIGO_ALMOXARIFADO_PRODUCAO")));
    Usuario_conectado = RetornaUsuario();
    abreFuncionario(Q_Funcionario, Usuario_conectado);
    // Read after abreFuncionario so the flags belong to the connected user rather than to whatever
    // row Q_Funcionario held before.
    const PermissoesOperador perm = permissoes();

    // 6-7. The initial mode, within the operator's permissions.
    const bool comDataAbate = !ordem_.campoOrdem(C("DATA_ABATE")).isNull();
    // The line's default mode and whether the order has a DATA_ABATE give a starting mode, which
    // formaEntradaPermitida then narrows to what perm allows. The manual item is enabled only when
    // manualPermitido holds.
    const int forma = formaEntradaPermitida(formaEntradaInicial(ordem_.campoLinha(C("FORMA_ENTRADA_PADRAO")), comDataAbate), perm);
    controles[C("cxRadioGroup1")].indice = forma;
    controles.habilita(C("cxRadioGroup1Item1"), perm.manualPermitido());

    // 8. Automatic weighing.
    const bool automatica = perm.PERMITIR_PESAGEM_DESOSSA_AUT == 1 && !protocoloPrix();
    // Automatic weighing is shown and ticked together, and only when PERMITIR_PESAGEM_DESOSSA_AUT
    // is 1 and the scale is not on the Prix protocol.
    controles.mostra(C("CheckBox1"), automatica);
    controles.marca(C("CheckBox1"), automatica);

    // 9.
    pecasMaximaGancheira = Q_Parametros.FieldByName(C("PECAS_MAXIMA_GANCHEIRA")).toInt();
    id_endereco_almoxarifado = ordem_.campoLinha(C("ID_ENDERECO_ALMOXARIFADO")).toDouble();
    // The selector's index is the line's storage address row in Q_Enderecamento, or -1 when Locate
    // finds no such address.
    controles[C("DBLookupComboBox4")].indice = Q_Enderecamento.Locate(C("ID_ENDERECO_ALMOXARIFADO"),
                                                                      ordem_.campoLinha(C("ID_ENDERECO_ALMOXARIFADO")))
                                                   ? Q_Enderecamento.RecNo()
                                                   : -1;
    AtualizouOrdem = false;
    controles.habilita(C("SpeedButton10"), false);

    // 10. Tares.
    if (!controles.visivel(C("pnlRecipienteIndustrial")))
        vTaraCarretilha = 3.3;
    // vTaraCarretilha is set to 3.3 only while the industrial container panel is hidden, which
    // FormCreate leaves it. The hook tare starts at 0, and LeTarasFixas runs after both defaults.
    vTaraGancheira = 0;
    LeTarasFixas();
    // Tare fields show one decimal place, while the sums in Label19 and Label22 use formataPeso's
    // three.
    controles.texto(C("NumEdit1"), QLocale::c().toString(vTaraCarretilha, 'f', 1));
    controles.texto(C("edtTaraGancheira"), QLocale::c().toString(vTaraGancheira, 'f', 1));
    controles.texto(C("Label19"), textoSomaTaras());
    controles.texto(C("Label22"), textoSomaTaras());
    controles.habilita(C("B_Confirma"), false);

    // 11.
    arquivo_balanca = BuscaConfiguracao(C("arquivo_balanca_desossa")).toString();
    // Edit1 shows the next carcass number for the station's order. LimpaDados recomputes it after
    // each booking.
    numero_carcaca = proximoNumeroCarcaca(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")));
    controles.texto(C("Edit1"), QString::number(qint64(numero_carcaca)));
    SpeedButton4Click(false);

    // 12. Species, typing and quality.
    AbreSeletoresEspecie();

    // 13. Sounds: each player only when its file is there.
    PlayerOK.FileName = arquivoSomOkEstacao();
    PlayerErro.FileName = arquivoSomErroEstacao();
    // Each player is enabled only when its sound file exists. TocarSom beeps instead when its
    // player is disabled.
    PlayerOKHabilitado = arquivoSomExiste(PlayerOK.FileName);
    PlayerErroHabilitado = arquivoSomExiste(PlayerErro.FileName);

    // 14. The order's weighings.
    AbrePrincipal();
    // SpeedButton11 is enabled only when the order already has weighings. The check is limited to
    // the production location when the order uses one, and otherwise 0 is passed.
    controles.habilita(C("SpeedButton11"),
                       ordemTemPesagens(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")),
                                        ordem_.usandoLocalProducao ? ordem_.localProducao : 0));
    for (const char *seletor : {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3"})
        controles.habilita(C(seletor), true);

    // 15. Yield control: the lot.
    const bool rendimento = utiliza_rendimento == 1;
    // The lot field and its two buttons follow utiliza_rendimento, and the first focus goes to the
    // lot when yield control is on and to the product otherwise.
    for (const char *lote : {"Edit4", "SpeedButton12", "SpeedButton13"})
        controles.habilita(C(lote), rendimento);
    focoSolicitado = rendimento ? C("Edit4") : C("Edit3");
    // The lot is copied from the order only when it has a NUMERO_LOTE. Otherwise Edit4, Label16
    // and id_parametro_lote keep their current values.
    if (!ordem_.campoOrdem(C("NUMERO_LOTE")).isNull()) {
        controles.texto(C("Edit4"), ordem_.campoOrdem(C("NUMERO_LOTE")).toString());
        controles.texto(C("Label16"), ordem_.campoOrdem(C("DESCRICAO_LOTE")).toString());
        id_parametro_lote = ordem_.campoOrdem(C("ID_PARAMETRO_LOTE")).toDouble();
    }

    // 16.
    carregaPortaImpressora();
    habilitadoUE = verifica_habilitado_ue(empresa_);
    AtualizaTotais();
    SpeedButton4Click(false);
    // Applies the mode chosen in steps 6-7: panels, ports, the open button and B_Confirma all
    // follow from here.
    aplicaFormaEntrada();

    // 17. Stock-control version 2.
    const QString operacao = ordem_.campoOrdem(C("OPERACAO")).toString();
    // Kept in a member because configuraPaineisFormaEntrada and LimpaDados read it later.
    vFormaMovimentacao = ordem_.campoOrdem(C("FORMA_MOVIMENTACAO")).toString();
    // The product lock belongs to the second generation: the first keeps the product editable.
    if (versaoControleEstoque == 2) {
        controles.mostra(C("cxRadioGroup1"), false);
        controles.mostra(C("lblFormaEntrada"), false);
        // Under version 2 the lot is read-only and greyed, and its search button is disabled.
        controles[C("Edit4")].somenteLeitura = true;
        controles[C("Edit4")].fundo = kCinza;
        controles.habilita(C("SpeedButton12"), false);
        // Example: any OPERACAO other than "R" with FORMA_MOVIMENTACAO "L" and
        // RECLAS_PRODUTOS_ENTR_DESOSSA 0 locks the product. An OPERACAO of "R", a movement of "S"
        // or the parameter at 1 leaves Edit3 editable and its search button enabled.
        const bool produtoFixo = operacao != QLatin1String("R") && vFormaMovimentacao != QLatin1String("S")
                                 && parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_) != 1;
        controles[C("Edit3")].somenteLeitura = produtoFixo;
        controles[C("Edit3")].fundo = produtoFixo ? kCinza : QString();
        controles.habilita(C("SpeedButton1"), !produtoFixo);
        // With an editable product, automatic weighing stays offered when it is visible, but it
        // starts unticked.
        if (!produtoFixo && controles.visivel(C("CheckBox1"))) {
            controles.habilita(C("CheckBox1"), true);
            controles.marca(C("CheckBox1"), false);
        }
    }

    // 18.
    controles.mostra(C("pnlMensagem"), false);
    tituloColunaEtiqueta = C(operacao == QLatin1String("R") ? kEtiquetaReprocesso : kEtiquetaRastreabilidade);
    // Located again so the order selector's index matches the station's order. An order absent
    // from the started list leaves the selector at -1.
    const bool ordemNaLista = Q_OrdemProducao.Locate(C("ID_ORDEM_PRODUCAO"), ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")));
    controles[C("cmbOrdemProducao")].indice = ordemNaLista ? Q_OrdemProducao.RecNo() : -1;
    controles.texto(C("txtOrdemProducao"), ordem_.campoOrdem(C("ID_TABELA_PCP")).toString());
    nomeTerminal = NomeEstacao();

    // 19.
    AtualizaTotais();
    // The raw-material return button is shown and enabled only when the line's
    // UTILIZA_RETORNO_MATERIA_PRIMA is 1.
    const bool retorno = ordem_.campoLinha(C("UTILIZA_RETORNO_MATERIA_PRIMA")).toInt() == 1;
    controles.mostra(C("btnRetornarMateriaPrima"), retorno);
    controles.habilita(C("btnRetornarMateriaPrima"), retorno);
    controles.mostra(C("pnlParada"), ordem_.usandoControleParadas);
    // The species panel is hidden only for an order whose ORIGEM is "I".
    controles.mostra(C("pnlDadosEspecie"), ordem_.campoOrdem(C("ORIGEM")).toString() != QLatin1String("I"));

    // 20. Tares of the product.
    habilitaPaineisTara();

    // 21. The station's label layouts under key 33, then the graphic packages.
    validacaoCarcaca.AbreVerificaDestino(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")).toLongLong());
    // Read from the destination row that AbreVerificaDestino has just opened for this order, so it
    // must follow that call.
    FpLayout = validacaoCarcaca.Q_VerificaDestino.FieldByName(C("LAYOUT")).toDouble();
    preencheLayoutsEstacao(FpLayout, layoutsEtiquetasMaterial(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO"))),
                           ordem_.campoLinha(C("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")));
    AbrePacotesGraficos();

    // 22.
    chkBalancimClick();
    avisa();
}

// --- modes ------------------------------------------------------------------------------------

void SessaoEstacao::regraSeletorBalanca(int forma)
{
    // The selector is visible only in the two scale modes. It is enabled with a white background
    // when the terminal has zero or several scales, and fixed when exactly one exists.
    const bool comBalanca = forma == kFormaBalanca || forma == kFormaLeitorBalanca;
    controles.mostra(C("cmbBalanca"), comBalanca);
    controles.mostra(C("lblBalanca"), comBalanca);
    const bool varias = qryBalanca.RecordCount() != 1;
    controles.habilita(C("cmbBalanca"), varias);
    controles[C("cmbBalanca")].fundo = varias ? kBranco : QString();
}

// Stores the mode in force before the radio group is edited in indexFormaEntradaAntigo.
void SessaoEstacao::cxRadioGroup1Editing() { indexFormaEntradaAntigo = formaEntrada(); }

void SessaoEstacao::cxRadioGroup1Click(int forma)
{
    // Stored first because aplicaFormaEntrada reads the mode back through formaEntrada.
    controles[C("cxRadioGroup1")].indice = forma;
    aplicaFormaEntrada();
    avisa();
}

void SessaoEstacao::aplicaFormaEntrada()
{
    const int forma = formaEntrada();
    const PermissoesOperador perm = permissoes();

    // 1. The scale selector.
    regraSeletorBalanca(forma);

    // 2. "Pesagem Manual".
    if (perm.PERMITE_PESAGEM_DESOSSA_MANUAL == 1) {
        // Manual mode leaves the box as it is. In reader-and-scale mode the box is shown when
        // PESAGEM_DESOSSA_LEITOR is 1 and stock version is 1, and is hidden and unticked when
        // PESAGEM_DESOSSA_LEITOR is 0.
        if (forma == kFormaManual || forma == kFormaLeitorBalanca) {
            if (perm.PESAGEM_DESOSSA_LEITOR == 1 && forma == kFormaLeitorBalanca && versaoControleEstoque == 1)
                controles.mostra(C("ChkPesagemManual"), true);
            if (forma == kFormaLeitorBalanca && perm.PESAGEM_DESOSSA_LEITOR == 0) {
                controles.mostra(C("ChkPesagemManual"), false);
                controles.marca(C("ChkPesagemManual"), false);
            }
        } else {
            controles.mostra(C("ChkPesagemManual"), false);
            controles.marca(C("ChkPesagemManual"), false);
        }
    } else {
        // Without the permission there is no manual weighing in any mode.
        controles.mostra(C("ChkPesagemManual"), false);
        controles.marca(C("ChkPesagemManual"), false);
    }

    // 3. The ports the mode needs: the error names the terminal, the mode stays without them.
    const QString erro = erroPortasFormaEntrada(forma, parametroPeriferico, NomeEstacao());
    // When ports are missing, only the message shows. configuraPaineisFormaEntrada is skipped, so
    // panels and ports keep their previous arrangement while the index holds the new mode.
    if (!erro.isEmpty()) {
        presenter().messageBox(BoxKind::Error, tr("Erro"), erro, {DialogButton::Ok});
    } else {
        configuraPaineisFormaEntrada(forma);
    }

    // 5. The product's tare panels.
    habilitaPaineisTara();
}

void SessaoEstacao::configuraPaineisFormaEntrada(int forma)
{
    const PermissoesOperador perm = permissoes();
    const bool comBalanca = forma == kFormaBalanca || forma == kFormaLeitorBalanca;
    controles.mostra(C("Panel_Etiqueta"), false);
    controles.marca(C("CheckBox2"), false);
    // True for every mode except manual.
    verifica_forma_entrada = forma != kFormaManual;
    // The manual quantity panel appears only in manual mode and only with the manual permission.
    controles.mostra(C("pnlQtdManual"), forma == kFormaManual && perm.PERMITE_PESAGEM_DESOSSA_MANUAL == 1);
    controles.habilita(C("Panel3"), comBalanca);
    controles.habilita(C("cbGancheira"), comBalanca);
    if (!comBalanca)
        cbGancheiraClick(false); // unticking runs the box handler: the rack leaves the tare

    // Every mode except reader-only: the scale modes and manual mode.
    if (forma != kFormaLeitor) {
        controles.mostra(C("pnlEndereco"), forma != kFormaLeitorBalanca);
        if (forma == kFormaBalanca || forma == kFormaManual) {
            // Scale-only and manual modes read no labels, so the reader port is closed.
            DataPacketLeitor.setDiscardNull(true);
            fechaLeitor();
        }
        if (comBalanca) {
            // With a scale file configured, the b_Liga switch is offered. Without one, the first
            // scale is reselected, its parameters reloaded and its port opened, unless the
            // terminal has no serial ports.
            if (!arquivo_balanca.trimmed().isEmpty()) {
                controles.mostra(C("b_Liga"), true);
            } else {
                controles.mostra(C("b_Liga"), false);
                controles[C("cmbBalanca")].indice = qryBalanca.IsEmpty() ? -1 : 0;
                carregaParametrosBalanca(qryBalanca.IsEmpty() ? -1 : 0);
                if (parametroPeriferico.TerminalSemPortaSerial != 1)
                    AbreBalancaSelecionada();
            }
            Pesando = false;
        }
        if (forma == kFormaLeitorBalanca)
            controles.mostra(C("Panel_Etiqueta"), true);
        else
            controles.mostra(C("btnOp"), false);
        // For movement "L", the product comes from the order, Edit3Exit runs as if the operator
        // had left the field, and the order button appears.
        if (vFormaMovimentacao == QLatin1String("L") || ordem_.campoOrdem(C("FORMA_MOVIMENTACAO")).toString() == QLatin1String("L")) {
            controles.texto(C("Edit3"), ordem_.campoOrdem(C("CODIGO_PRODUTO")).toString());
            Edit3Exit();
            controles.mostra(C("btnOp"), true);
            controles[C("CheckBox2")].fundo = QString(); // moved right of the order button
        }
        controles.habilita(C("SpeedButton10"), forma == kFormaBalanca);
        // In manual mode the open caption sends SpeedButton10Click to its step 3, which unlocks
        // Edit2 and B_Confirma. In the scale modes the close caption also leads to step 3, so any
        // open weighing is closed first.
        if (forma == kFormaManual) {
            controles.mostra(C("Panel9"), false);
            controles.texto(C("SpeedButton10"), C(kAbrir));
            SpeedButton10Click();
            cbGancheiraClick(false); // unticking runs the box handler: the rack leaves the tare
        } else {
            controles.mostra(C("Panel9"), true);
            controles.texto(C("SpeedButton10"), C(kEncerrar));
            SpeedButton10Click();
            controles[C("Edit2")].somenteLeitura = true;
            habilitaConfirmaPorPesagemManual();
        }
        // Tares can be typed only in the scale modes and only when tara_fixa is not set.
        const bool taraDigitavel = comBalanca && !tara_fixa;
        for (const char *tara : {"lblTaraCarretilha", "NumEdit1", "lblTaraGancho", "edtTaraGancheira"})
            controles.habilita(C(tara), taraDigitavel);
    } else {
        // Reader-only mode: the scale ports close, the open button and b_Liga are disabled, and
        // the reader opens keeping nulls.
        controles.mostra(C("pnlEndereco"), false);
        controles.mostra(C("Panel_Etiqueta"), true);
        controles.habilita(C("CheckBox1"), false);
        controles.habilita(C("SpeedButton10"), false);
        Pesando = false;
        controles[C("Edit2")].somenteLeitura = true;
        controles.mostra(C("Panel9"), false);
        controles.habilita(C("b_Liga"), false);
        controles.marca(C("b_Liga"), false);
        fechaBalancas();
        DataPacketLeitor.setDiscardNull(false);
        abreLeitor(false);
    }

    // A keyboard-wedge reader ("L") types into Edit6. Ticking the hidden CheckBox2 through its
    // handler enables that field and requests focus for it.
    if ((forma == kFormaLeitor || forma == kFormaLeitorBalanca) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        controles.marca(C("CheckBox2"), true);
        controles.mostra(C("CheckBox2"), false);
        controles.mostra(C("Panel_Etiqueta"), true);
        CheckBox2Click(true);
    }

    // Manual mode can always confirm. The other modes confirm only under the manual-weighing or
    // Prix rule.
    if (forma == kFormaManual)
        controles.habilita(C("B_Confirma"), true);
    else
        habilitaConfirmaPorPesagemManual();
    Nova_Pesagem = true;
}

void SessaoEstacao::habilitaConfirmaPorPesagemManual()
{
    // Enabled while manual weighing is ticked or the scale uses the Prix protocol, and disabled
    // otherwise.
    controles.habilita(C("B_Confirma"), controles.marcado(C("ChkPesagemManual")) || protocoloPrix());
}

// --- weighing open and closed --------------------------------------------------------------------

void SessaoEstacao::SpeedButton10Click()
{
    const int forma = formaEntrada();
    const PermissoesOperador perm = permissoes();
    // 1. A closed order cannot be weighed.
    if (forma != kFormaManual && utiliza_controle_producao.toInt() != 1 && ordemEncerrada()) {
        // Opening is refused on a closed order unless the mode is manual or the company's
        // UTILIZA_CONTROLE_PRODUCAO is 1. controlesBloqueados is set and the method returns before
        // any caption or port changes.
        presenter().messageBox(BoxKind::Warning, tr("Aviso"),
                               tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "), {DialogButton::Ok});
        controlesBloqueados = true; // every control of the window but "&Sair"
        avisa();
        return;
    }
    // 2. Opening in a mode with a scale.
    if (controles.textoDe(C("SpeedButton10")) == C(kAbrir)
        && (forma == kFormaBalanca || forma == kFormaLeitorBalanca)) {
        // Opening in a scale mode: b_Liga is switched on, the caption turns into the close text on
        // red, and Pesando marks the weighing as open.
        controles.marca(C("b_Liga"), true);
        b_LigaOn();
        controles.texto(C("SpeedButton10"), C(kEncerrar));
        controles[C("SpeedButton10")].cor = kVermelho;
        Pesando = true;
        avisa();
        return;
    }
    // 3. Closing, or opening in the manual and reader modes.
    controles.marca(C("b_Liga"), false);
    // The same closing steps run for a real close and for an "open" in manual or reader mode, so
    // both end with the open caption, green, and Pesando false.
    b_LigaOff();
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles[C("SpeedButton10")].cor = kVerde;
    Pesando = false;
    const bool gancheira = forma == kFormaBalanca || forma == kFormaLeitorBalanca
                           || (forma == kFormaManual && perm.PERMITE_PESAGEM_DESOSSA_MANUAL == 1);
    // The hook controls are enabled in the scale modes, and in manual mode only with the manual
    // permission.
    controles.habilita(C("cbGancheira"), gancheira);
    controles.habilita(C("SpinGancheira"), gancheira);
    // With typed weights, Edit2 becomes editable, B_Confirma is enabled, and the open button is
    // disabled until the mode is applied again.
    if (forma == kFormaManual || controles.marcado(C("ChkPesagemManual"))) {
        controles[C("Edit2")].somenteLeitura = false;
        controles.habilita(C("B_Confirma"), true);
        controles.habilita(C("SpeedButton10"), false);
        focoSolicitado = C("Edit2");
        cbGancheiraClick(false); // unticking runs the box handler: the rack leaves the tare
    }
    avisa();
}

void SessaoEstacao::fechaPesagem()
{
    // Does nothing when no weighing is open. The key handlers call it before moving focus, so
    // leaving the weight field closes the weighing.
    if (!Pesando)
        return;
    controles.marca(C("b_Liga"), false);
    b_LigaOff();
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles[C("SpeedButton10")].cor = kVerde;
    Pesando = false;
}

void SessaoEstacao::b_LigaOff()
{
    // Stops polling the scale file. Edit2 and Label22 show the negative tare sum, and Label8 shows
    // no weight.
    TimerArquivoBalanca.stop();
    controles.texto(C("Edit2"), textoSomaTaras());
    controles.texto(C("Label8"), QStringLiteral("0.000"));
    controles.texto(C("Label22"), textoSomaTaras());
    controles[C("Label22")].cor = kVermelho;
    habilitaConfirmaPorPesagemManual();
    // Nova_Pesagem stays false until configuraPaineisFormaEntrada sets it again.
    Nova_Pesagem = false;
}

void SessaoEstacao::b_LigaOn()
{
    // Polling and the read counters start only when a scale file is configured. Each start resets
    // all five counters to 0.
    if (!arquivo_balanca.trimmed().isEmpty()) {
        TimerArquivoBalanca.start();
        contador = leu_peso1 = xleu_peso1 = leu_peso2 = xleu_peso2 = 0;
    }
    focoSolicitado = C("Edit2");
    habilitaConfirmaPorPesagemManual();
    const QString arquivo = caminhoArquivoBalanca(arquivo_balanca);
    // The file is deleted at every start, so the polling only finds a file written after this
    // point. A rejected or empty name deletes nothing.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        QFile::remove(arquivo);
}

void SessaoEstacao::aplicaPesagemManual(bool marcado)
{
    // Ticked: the typed weight is used, Edit2 becomes editable, the scale turns off and Panel9
    // hides. Unticked reverses every one of these and turns the scale back on.
    controles.marca(C("ChkPesagemManual"), marcado);
    controles[C("Edit2")].somenteLeitura = !marcado;
    controles.habilita(C("B_Confirma"), marcado);
    controles.mostra(C("Panel9"), !marcado);
    controles.marca(C("b_Liga"), !marcado);
    Pesando = !marcado;
    if (marcado) {
        b_LigaOff();
        controles.habilita(C("B_Confirma"), true);
    } else {
        b_LigaOn();
        controles.habilita(C("B_Confirma"), false);
    }
}

void SessaoEstacao::ChkPesagemManualClick(bool marcado)
{
    // Without the manual permission, a tick is undone and the box is hidden.
    if (marcado && permissoes().PERMITE_PESAGEM_DESOSSA_MANUAL != 1) {
        controles.marca(C("ChkPesagemManual"), false);
        controles.mostra(C("ChkPesagemManual"), false);
        avisa();
        return;
    }
    // Without PESAGEM_DESOSSA_LEITOR, only the tick is stored and the scale and fields are left
    // unchanged.
    if (permissoes().PESAGEM_DESOSSA_LEITOR != 1) {
        controles.marca(C("ChkPesagemManual"), marcado);
        avisa();
        return;
    }
    aplicaPesagemManual(marcado);
    avisa();
}

void SessaoEstacao::CheckBox1Click(bool marcado)
{
    controles.marca(C("CheckBox1"), marcado);
    avisa();
}

void SessaoEstacao::CheckBox2Click(bool marcado)
{
    // Ticking enables Edit6 for typed labels. Unticking clears and greys the field only when it
    // was enabled.
    controles.marca(C("CheckBox2"), marcado);
    if (marcado) {
        controles.habilita(C("Edit6"), true);
        controles[C("Edit6")].fundo = kBranco;
        focoSolicitado = C("Edit6");
    } else if (controles.habilitado(C("Edit6"))) {
        controles.texto(C("Edit6"), QString());
        controles.habilita(C("Edit6"), false);
        controles[C("Edit6")].fundo = kCinza;
    }
    avisa();
}

// Mirrors each keystroke into `controles` without avisa, since the window already shows the text.
void SessaoEstacao::Edit2Changed(const QString &texto) { controles.texto(C("Edit2"), texto); }

void SessaoEstacao::Edit6Changed(const QString &texto) { controles.texto(C("Edit6"), texto); }

void SessaoEstacao::DBLookupComboBox4Change(int indice)
{
    controles[C("DBLookupComboBox4")].indice = indice;
    avisa();
}

void SessaoEstacao::b_LigaClick(bool ligado)
{
    controles.marca(C("b_Liga"), ligado);
    if (ligado)
        b_LigaOn();
    else
        b_LigaOff();
    avisa();
}

void SessaoEstacao::Edit2Exit()
{
    // numeroDigitado yields no value for text it cannot parse, so an empty or invalid weight never
    // confirms.
    const std::optional<double> peso = numeroDigitado(controles.textoDe(C("Edit2")));
    if (controles.marcado(C("ChkPesagemManual")) && peso && *peso > 0) {
        B_ConfirmaClick(OrigemConfirmacao::PesoDigitado);
        // After a refused confirmation, Edit2 is reset to Label19's tare-sum text.
        if (!PermiteGravar)
            controles.texto(C("Edit2"), controles.textoDe(C("Label19")));
        // A USB reader then gets Edit6 enabled and focused for the next label.
        if (leitor_usb) {
            controles.habilita(C("Edit6"), true);
            focoSolicitado = C("Edit6");
        }
    }
    // With PESAGEM_DESOSSA_LEITOR at 1, the typed-weight layout is reapplied after each exit.
    if (permissoes().PESAGEM_DESOSSA_LEITOR == 1 && controles.marcado(C("ChkPesagemManual")))
        aplicaPesagemManual(true);
    avisa();
}

// Truncation goes toward zero for negatives too: -1.5 becomes -1.
void SessaoEstacao::nEdtQtdManualChanged(double quantidade)
{
    // Pieces are whole: 2.9 is 2 pieces, never rounded up to 3.
    controles.texto(C("nEdtQtdManual"), QString::number(qint64(std::trunc(quantidade))));
}

void SessaoEstacao::nEdtQtdManualExit()
{
    // Unparsable texts count as 0, so confirmation needs manual mode and both values above zero.
    // Example: weight "12.5" with quantity "0" does nothing.
    const double peso = numeroDigitado(controles.textoDe(C("Edit2"))).value_or(0);
    const double quantidade = numeroDigitado(controles.textoDe(C("nEdtQtdManual"))).value_or(0);
    if (formaEntrada() == kFormaManual && peso > 0 && quantidade > 0)
        B_ConfirmaClick(OrigemConfirmacao::QuantidadeDigitada);
    avisa();
}

void SessaoEstacao::Timer1Timer()
{
    // Hides Label28 when Timer1 fires, after the 3000 ms set in the constructor.
    controles.mostra(C("Label28"), false);
    Timer1.stop();
    avisa();
}

// --- keys ------------------------------------------------------------------------------------

bool SessaoEstacao::teclaPressionada(int key, Qt::KeyboardModifiers modifiers)
{
    // Returns whether the key was consumed. Keys that map to no action go back to the caller
    // untouched.
    const AcaoTecla acao = acaoDaTecla(key, modifiers);
    if (acao == AcaoTecla::Nenhuma)
        return false;
    // On a closed order every mapped key is consumed except the barcode key, which returns false
    // and passes on.
    if (ordemEncerrada())
        return acao != AcaoTecla::CodigoBarras; // function keys are dead on a closed order
    // Checked before the mode switch, so no key acts during a hook or pallet read.
    if (leituraEmTransacao())
        return true; // a hook or pallet being read takes no key
    const int forma = formaEntrada();
    switch (acao) {
    case AcaoTecla::AbreFechaPesagem:
        if (controles.habilitado(C("SpeedButton10")))
            SpeedButton10Click();
        break;
    // Each field key closes an open weighing before requesting focus for its field.
    case AcaoTecla::Produto: fechaPesagem(); focoSolicitado = C("Edit3"); break;
    case AcaoTecla::Especie: fechaPesagem(); focoSolicitado = C("DBLookupComboBox1"); break;
    case AcaoTecla::Tipificacao: fechaPesagem(); focoSolicitado = C("DBLookupComboBox2"); break;
    case AcaoTecla::Qualidade: fechaPesagem(); focoSolicitado = C("DBLookupComboBox3"); break;
    case AcaoTecla::Confirma:
        if (controles.habilitado(C("B_Confirma")))
            B_ConfirmaClick(OrigemConfirmacao::Operador);
        break;
    case AcaoTecla::Peso: focoSolicitado = C("Edit2"); break;
    case AcaoTecla::Gancheira: SpeedButton4Click(true); break;
    case AcaoTecla::Tara: SpeedButton2Click(true); break;
    case AcaoTecla::EtiquetaManual:
        if (controles.visivel(C("CheckBox2")) && controles.habilitado(C("CheckBox2")))
            CheckBox2Click(!controles.marcado(C("CheckBox2")));
        break;
    case AcaoTecla::FocaLote: focoSolicitado = C("Edit4"); break;
    case AcaoTecla::FocaProduto: focoSolicitado = C("Edit3"); break;
    // Typed barcodes go through DataPacketLeitorPacket, so they are queued by the same rules as
    // reader packets.
    case AcaoTecla::CodigoBarras:
        if (forma == kFormaLeitor || forma == kFormaLeitorBalanca) {
            const std::optional<QString> codigo = presenter().inputQuery(
                tr("Entrada da Desossa - Código de Barras"), tr("Código de Barras:"), QString());
            if (codigo && !codigo->trimmed().isEmpty())
                DataPacketLeitorPacket(*codigo);
        }
        break;
    // Actions not handled here go to acaoJanela when that hook is set.
    default:
        if (acaoJanela)
            acaoJanela(acao);
        break;
    }
    avisa();
    return true;
}

// --- peripherals -----------------------------------------------------------------------------

void SessaoEstacao::abreLeitor(bool descartaNulos)
{
    // A keyboard-wedge reader types into the label field, and a terminal without serial ports
    // has no serial reader: there is no port to open.
    if (parametroPeriferico.TipoLeitor == QLatin1String("L") || parametroPeriferico.TerminalSemPortaSerial == 1)
        return;
    // The null-discarding flag is set on the splitter before the port opens, so the first packet
    // already follows it.
    DataPacketLeitor.setDiscardNull(descartaNulos);
    AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, parametroPeriferico);
}

void SessaoEstacao::fechaLeitor()
{
    FechaPortaPeriferico(&ComPortLeitor);
}


// Releases the reader and scale ports while janela runs and reopens them afterwards, also when
// janela throws, in which case the exception is rethrown. The scale reopens only in the scale
// modes.
void SessaoEstacao::liberaPortasDurante(const std::function<void()> &janela)
{
    fechaLeitor();
    fechaBalancas();
    try {
        janela();
    } catch (...) {
        abreLeitor(false);
        if (formaEntrada() == kFormaBalanca || formaEntrada() == kFormaLeitorBalanca)
            AbreBalancaSelecionada();
        throw;
    }
    abreLeitor(false);
    if (formaEntrada() == kFormaBalanca || formaEntrada() == kFormaLeitorBalanca)
        AbreBalancaSelecionada();
}

// Closing the window releases only the reader. The scales stay as they are until FormDestroy.
void SessaoEstacao::FormClose() { fechaLeitor(); }

// Clears the weighing flag before closing.
void SessaoEstacao::FormCloseQuery() { Pesando = false; }

void SessaoEstacao::FormDestroy()
{
    Timer1.stop();
    TimerArquivoBalanca.stop();
    fechaLeitor();
    // The splitter's device is cleared after the port closes, so it keeps no pointer to it.
    DataPacketLeitor.setDevice(nullptr);
    fechaBalancas();
}

// --- carcass checks ------------------------------------------------------------------------

void SessaoEstacao::entregaDadosCarcaca()
{
    // Copies the fields validacaoCarcaca reads into dadosCarcaca. recebeDadosCarcaca copies back
    // the ones it may change, so each check calls the pair around it.
    DadosEstacaoCarcaca &d = dadosCarcaca;
    d.codigoEmpresa = empresa_;
    d.idLinhaProducao = ordem_.campoLinha(C("ID_LINHA_PRODUCAO")).toLongLong();
    // Uses the order at Q_OrdemProducao's current row, falling back to the station's own order
    // when that row's field is null.
    d.idOrdemProducao = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).isNull()
                            ? ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")).toLongLong()
                            : Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toLongLong();
    d.operacao = ordem_.campoOrdem(C("OPERACAO")).toString();
    d.dataAbate = ordem_.campoOrdem(C("DATA_ABATE")).toDate();
    d.vFormaMovimentacao = vFormaMovimentacao;
    d.formaEntrada = formaEntrada();
    d.lendo_gancheira = lendo_gancheira;
    d.habilitadoUE = habilitadoUE;
    d.CheckBox2 = controles.marcado(C("CheckBox2"));
    d.tipoLeitor = parametroPeriferico.TipoLeitor;
    // The session stores these ids as double, and the conversion to qint64 drops any fraction.
    d.id_registro_abate = qint64(id_registro_abate);
    d.id_carcaca_pesagem = qint64(id_carcaca_pesagem);
    d.minimoMesesCronologia = int(minimoMesesCronologia);
    d.maximoMesesCronologia = int(maximoMesesCronologia);
    d.v_erro = v_erro;
    d.erroUSB = erroUSB;
}

void SessaoEstacao::recebeDadosCarcaca()
{
    const DadosEstacaoCarcaca &d = dadosCarcaca;
    // Only these six fields come back: identifiers, the chronology range and the two error values.
    id_registro_abate = double(d.id_registro_abate);
    id_carcaca_pesagem = double(d.id_carcaca_pesagem);
    minimoMesesCronologia = d.minimoMesesCronologia;
    maximoMesesCronologia = d.maximoMesesCronologia;
    v_erro = d.v_erro;
    erroUSB = d.erroUSB;
}

// Example of the pair: fields go out, the check reads and may change them, and the changed values
// come back before the result is returned.
bool SessaoEstacao::ValidaDestinoCarcaca(const QString &bandaLida)
{
    entregaDadosCarcaca();
    const bool valida = validacaoCarcaca.ValidaDestinoCarcaca(bandaLida);
    recebeDadosCarcaca();
    return valida;
}

bool SessaoEstacao::ValidaDestinoCarcacaPallet(const QString &numero_caixa, const QString &id_registro_abate_,
                                               const QString &banda_, const QString &id_carcaca_pesagem_)
{
    entregaDadosCarcaca();
    const bool valida = validacaoCarcaca.ValidaDestinoCarcacaPallet(numero_caixa, id_registro_abate_, banda_,
                                                                    id_carcaca_pesagem_);
    recebeDadosCarcaca();
    return valida;
}

bool SessaoEstacao::ProcedenciaNaoPermitida()
{
    entregaDadosCarcaca();
    const bool naoPermitida = validacaoCarcaca.ProcedenciaNaoPermitida();
    recebeDadosCarcaca();
    return naoPermitida;
}

// --- station routines ----------------------------------------------------------------------

void SessaoEstacao::LimpaDados()
{
    const int forma = formaEntrada();
    // Clears the weight displays after a booking, and in the reader modes (except reprocess or
    // movement "S") also resets the weighing flags.
    controles.texto(C("Label8"), QStringLiteral("0.0"));
    controles.texto(C("Label22"), QStringLiteral("0.0"));
    if ((forma == kFormaLeitor || forma == kFormaLeitorBalanca)
        && ordem_.campoOrdem(C("OPERACAO")).toString() != QLatin1String("R") && vFormaMovimentacao != QLatin1String("S")) {
        Nova_Pesagem = false;
        PermiteGravar = false;
        Pesando = false;
    }
    // Reopens the weighing list before computing the next carcass number, which then reflects the
    // booking just made.
    AbrePrincipal();
    numero_carcaca = proximoNumeroCarcaca(ordem_.campoOrdem(C("ID_ORDEM_PRODUCAO")));
    controles.texto(C("Edit1"), QString::number(qint64(numero_carcaca)));
    // Stock version 1 keeps the typed weight and quantity, while other versions reset them to 0
    // and 1.
    if (versaoControleEstoque != 1) {
        controles.texto(C("Edit2"), QStringLiteral("0"));
        controles.texto(C("nEdtQtdManual"), QStringLiteral("1"));
    }
    SelecionaEspecieTipificacaoQualidade();
    avisa();
}

void SessaoEstacao::TocarSom(int Tipo)
{
    try {
        // Tipo 0 selects the OK sound. Any other value selects the error sound.
        const bool ok = Tipo == 0;
        const MediaPlayer &player = ok ? PlayerOK : PlayerErro;
        if (ok ? PlayerOKHabilitado : PlayerErroHabilitado)
            soundPlayer().playFile(caminhoLocalSom(player.FileName));
        else
            soundPlayer().beep();
    } catch (...) {
        // A sound never stops the station.
    }
}

void SessaoEstacao::DataPacketLeitorPacket(const QString &packet)
{
    // A label read while a confirmation runs (its message windows are open), or while a hook or
    // a pallet is read in its transaction, waits for it to end: it is never read into the middle
    // of a booking, and never dropped.
    if (confirmando_ || leituraEmTransacao()) {
        leiturasPendentes_.append(packet);
        return;
    }
    // Queued or not, each packet reaches the reader only through this hook, and nothing is read
    // when the hook is empty.
    if (leituraEtiqueta)
        leituraEtiqueta(packet);
}

void SessaoEstacao::leLeiturasPendentes()
{
    // The conditions are checked again before each packet, since a replayed packet can start a
    // confirmation or a read transaction. Any remaining packets then wait for the next call.
    while (!confirmando_ && !leituraEmTransacao() && !leiturasPendentes_.isEmpty()) {
        // takeFirst keeps the arrival order, and each packet runs inside guarded with this
        // session.
        const QString packet = leiturasPendentes_.takeFirst();
        guarded([&] { DataPacketLeitorPacket(packet); }, this);
    }
}

} // namespace mervo
