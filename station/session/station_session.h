#pragma once

// The weighing station's state and rules, without widgets: what the station read when it was
// shown, its operating mode, its flags, the weight about to be confirmed, its tares, its
// peripherals and the state of every control. The window "Detalhes Entrada Produção" holds the
// widgets, mirrors `controles` onto them after every change (signal `alterada`) and hands every
// operator action to the handler of the same name here.
//
// Steps that belong to the product, tare, totals, reading and confirmation rules call members
// with their own names (LeTarasFixas, AtualizaTotais, B_ConfirmaClick, ...); the later rules
// fill them in.

#include "core/sound_player.h"
#include "core/text_utilities.h"
#include "labels/export_layout.h"
#include "labels/label_parameters.h"
#include "db/data_query.h"
#include "peripherals/balanca.h"
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/peripheral_parameters.h"
#include "peripherals/scale_reader.h"
#include "production/order_handover.h"
#include "station/session/control_state.h"
#include "station/session/entry_statement.h"
#include "station/session/hook_label_reading.h"
#include "station/session/operation_log.h"
#include "station/session/operating_modes.h"
#include "station/session/product_query.h"
#include "station/session/weighing_reversal.h"
#include "traceability/barcode_parameters.h"
#include "traceability/carcass_destination_validation.h"
#include "traceability/lote_entrada_query.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cmath>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

namespace mervo {

// What set off a confirmation (B_ConfirmaClick's sender).
enum class OrigemConfirmacao { Operador, PesoDigitado, QuantidadeDigitada, PesagemAutomatica, PacoteBalanca, Leitor };

class SessaoEstacao : public QObject {
    Q_OBJECT
public:
    explicit SessaoEstacao(OrdemEstacao ordem, QObject *parent = nullptr);
    ~SessaoEstacao() override;

    // --- the order, as the order list handed it over ---------------------------------------
    const OrdemEstacao &ordem() const { return ordem_; }
    // The order's SITUACAO is "A": the function keys are dead and weighing cannot open.
    bool ordemEncerrada() const;

    // --- controls ---------------------------------------------------------------------------
    ControlesEstacao controles;
    int formaEntrada() const { return controles.value(QStringLiteral("cxRadioGroup1")).indice; }
    // A closed order: every control of the window is disabled but "&Sair".
    bool controlesBloqueados = false;
    // A control the window is asked to focus (empty: none); the window clears it once done.
    QString focoSolicitado;

    // --- state (the station's members) -------------------------------------------------------
    double numero_carcaca = 1;
    double Peso_Gravar = 0, liquido_gravar = 0, PesoGancheira = 0, PesoMinimo = 0, PesoMedioProduto = 0;
    double PesoMinimoBalanca = 0, codigoProdutoOld = 0;
    double tara_carretilha_produto = 0, tara_gancheira_produto = 0, vtaraVara = 0, vTaraTotalVara = 0;
    double vTaraTotalRecipiente = 0, vTaraBalancim = 0, vTaraCarretilha = 0;
    double vTaraGancheira = 0; // the hook-rack tare shown in edtTaraGancheira
    bool tara_fixa = false;
    double id_parametro_lote = 0, id_lote_entrada = 0, id_item_recepcao_produto = 0, id_carcaca_pesagem = 0;
    double id_registro_abate = 0, id_endereco_almoxarifado = 0, id_tabela_pcp_tendal = 0;
    QString banda;
    int tipo_peca = 0;
    bool sobraProducao = false;
    double minimoMesesCronologia = 0, maximoMesesCronologia = 0;
    bool Nova_Pesagem = false, Pesando = false, PermiteGravar = false, verifica_forma_entrada = true;
    bool lendo_gancheira = false, erroEtqGancheira = false, lendo_pallet = false, erroUSB = false;
    bool LeuEtiquetaRastreabilidade = false, LeuProdutoCompostoBalanca = false, v_erro = false;
    bool AtualizouOrdem = false, alterandoGancheira = false, ProcessoEtiqueta = true;
    bool vLendoPalletTendal = false, vLendoPallet = false, vLendoPalletAgrupadoPorLote = false;
    bool vPesandoPalletTendal = false, v_validar_nova_pesagem = false, Cancelou = false;
    bool habilitadoUE = false, leitor_usb = false, ValidandoPallet = false;
    int versaoControleEstoque = 1, utiliza_rendimento = 0, exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    QString arquivo_balanca, v_tipo_classificacao = QStringLiteral("CSO");
    int v_apuracao_quantidade_expedida = 0;
    QString nomeTerminal, Usuario_conectado, PastaTemp;
    double FpLayout = 0;
    int indexFormaEntradaAntigo = 0, modificandoFormaPesagem = 0;
    int pecasMaximaGancheira = 0;
    QString vFormaMovimentacao;
    QString tituloColunaEtiqueta; // the weighings grid's column 9

    // --- the station's queries ---------------------------------------------------------------
    DataQuery Q_OrdemProducao{QStringLiteral("Q_OrdemProducao"), nullptr};
    DataQuery qryBalanca{QStringLiteral("qryBalanca"), nullptr};
    DataQuery Q_Parametros{QStringLiteral("Q_Parametros"), nullptr};
    DataQuery Q_ParametrosVendas{QStringLiteral("Q_ParametrosVendas"), nullptr};
    DataQuery Q_ParametroNumeroEtiqueta{QStringLiteral("Q_ParametroNumeroEtiqueta"), nullptr};
    DataQuery Q_Enderecamento{QStringLiteral("Q_Enderecamento"), nullptr};
    DataQuery Q_Funcionario{QStringLiteral("Q_Funcionario"), nullptr};
    PermissoesOperador permissoes() const;

    // --- the entry lot read and the carcass checks of the order's destinations ---------------
    LoteEntradaQuery Q_LoteEntrada;
    // The checks work on a copy of the station's carcass fields, taken before and given back
    // after every check.
    DadosEstacaoCarcaca dadosCarcaca;
    ValidacaoDestinoCarcaca validacaoCarcaca{dadosCarcaca, Q_LoteEntrada, [this](int tipo) { TocarSom(tipo); }};
    bool ValidaDestinoCarcaca(const QString &banda);
    bool ValidaDestinoCarcacaPallet(const QString &numero_caixa, const QString &id_registro_abate, const QString &banda,
                                    const QString &id_carcaca_pesagem);
    bool ProcedenciaNaoPermitida();

    // --- the deboning entry statement, the capote and the operation log (station_entry.cpp) ----
    DeboningEntryStatement Q_PrincipalGrava;
    // Checks the piece's carcass with ValidaDestinoCarcacaPallet and runs Q_PrincipalGrava only
    // when the check passes; returns whether it wrote.
    bool GravaPesagem();
    void Q_PesagemCapote(const QVariant &idPesagemDesossa) const;
    QString Mensagem; // what the next log row says (at most 250 characters are kept)
    // The weighings list's current ID_PESAGEM_DESOSSA (0 when the list is empty): the weighings
    // list Q_Principal replaces this when it is built.
    std::function<qint64()> idPesagemAtual = [] { return qint64(0); };
    void GravaLog(const QString &usuarioLiberacao = QString());
    // The weighing message window with `texto` at `tamanhoFonte`, "&Continuar" shown or not;
    // Mensagem becomes `mensagem` (the text when empty). Returns Cancelou.
    bool MostraMensagemPesagem(const QString &texto, int tamanhoFonte, bool continuarVisivel = false,
                               const QString &mensagem = QString());

    // --- peripherals ------------------------------------------------------------------------
    TParametrizacaoPeriferico parametroPeriferico;
    ComPort ComPortLeitor{QStringLiteral("ComPortLeitor")};
    FrameSplitter DataPacketLeitor{QStringLiteral("DataPacketLeitor")};
    MediaPlayer PlayerOK, PlayerErro;
    bool PlayerOKHabilitado = false, PlayerErroHabilitado = false;
    QTimer Timer1;                // hides "Peso Confirmado!" 3 000 ms after a confirmation
    QTimer TimerArquivoBalanca;   // the scale-file switch's timer (it has no handler)
    int contador = 0, leu_peso1 = 0, xleu_peso1 = 0, leu_peso2 = 0, xleu_peso2 = 0;
    double nPeso1 = 0, nPeso2 = 0, nPeso3 = 0;
    bool ligou = false;

    // --- weight reading: the terminal's scales and what each frame does ----------------------
    // One reader per distinct port of the terminal (index = INDICE of qryBalanca), each with its
    // port (ComPortBalanca or ssClientBalanca), frame splitter (ComDataPacketBalanca) and parser
    // (objBalanca). Only the selected scale's reader is open.
    std::vector<std::unique_ptr<ScaleReader>> FListaDeBalanca;
    ScaleReader &balancaSelecionada();
    bool balancaAberta() const;
    void MontaListaBalancas();
    void cmbBalancaClick(int indice);
    void AbreBalancaSelecionada();
    void ConfiguraObjBalanca();
    void ComDataPacketBalancaPacket(const ScaleReading &leitura);
    void ssClientBalancaRead(const ScaleReading &leitura);
    void ssClientBalancaError();
    void LeituraGenerica(const ScaleReading &leitura);
    void LeituraFixa(const QString &frame);
    static bool TestaReal(const QString &texto);
    static QString ExtraiEntreDelimitadores(QChar inicio, QChar fim, const QString &texto);
    QString Linha;                // the frame being read by the fixed routine
    int decimaisRotinaFixa = 2;   // decimals of the fixed routine's weights (2 when unset)
    QTimer TimerReconexaoBalanca; // a lost scale is tried again quietly
    // The newest weighing of the order (kilograms), compared with a new net weight after a label
    // read; null without weighings.
    std::function<QVariant()> pesoUltimaPesagem;

    // --- window handlers -----------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void cxRadioGroup1Editing();
    void cxRadioGroup1Click(int formaEntrada);
    void SpeedButton10Click();
    void b_LigaOn();
    void b_LigaOff();
    void ChkPesagemManualClick(bool marcado);
    void CheckBox1Click(bool marcado);
    void CheckBox2Click(bool marcado);
    void Edit2Changed(const QString &texto);   // the operator typed in the weight field
    void Edit2Exit();
    void nEdtQtdManualChanged(double quantidade);
    void Edit6Changed(const QString &texto);          // the operator typed in the label field
    void DBLookupComboBox4Change(int indice);         // the address chosen
    void b_LigaClick(bool ligado);
    void nEdtQtdManualExit();
    void Timer1Timer();
    // The key map; true when the key was the station's. Actions that open windows of their own
    // (the stop, the printer, the reversals) are left to the window: see `acaoJanela`.
    bool teclaPressionada(int key, Qt::KeyboardModifiers modifiers);
    // Closes the reader and the scale around a window that uses them (the returns window), and
    // re-opens them afterwards, also when the window failed.
    void liberaPortasDurante(const std::function<void()> &janela);
    void FormClose();
    void FormCloseQuery();
    void FormDestroy();

    // --- station routines used across the station ---------------------------------------------
    void LimpaDados();
    void TocarSom(int Tipo);
    // The confirmation's entry point.
    void B_ConfirmaClick(OrigemConfirmacao sender);
    // The one entry point of a label read: the serial reader's packets, the label field and the
    // typed barcode (Ctrl+Shift+E).
    void DataPacketLeitorPacket(const QString &packet);

    // --- what the later rules fill in ---------------------------------------------------------
    std::function<void(OrigemConfirmacao)> confirmacao;   // B_ConfirmaClick's work
    std::function<void(const QString &)> leituraEtiqueta; // DataPacketLeitorPacket's work
    std::function<void(AcaoTecla)> acaoJanela;           // keys that open windows
    void AbrePacotesGraficos() {}

    // --- the station's labels (station_labels.cpp) ---------------------------------------------
    // The station's printer port: PORTIMPRESSORA.INI when the station opens (by default the
    // printer window's own choice), then whatever the "&Impressora" window chooses.
    QString portaImpressora;
    void carregaPortaImpressora();
    void portaImpressoraEscolhida(const QString &porta); // kept and written back to the file
    // The destination label and the line label; each a print job of its own on portaImpressora.
    // A missing or inactive layout shows its message and prints nothing; a failing statement
    // or port throws (the confirmation is undone).
    void ImprimeEtiquetaDestino();
    void ImprimeEtiquetaLinha();
    // Appends the select item of one field row (Q_Campos) to TempSQL.
    void MontaCampoEtiqueta(const QSqlRecord &campo, const QHash<QString, TipoColuna> &colunas);
    QString TempSQL; // the label statement under construction, empty between prints
    // Makes the two labels the confirmation's printing (imprimeEtiquetas).
    void instalaImpressaoEtiquetas();
    // "&Carregar GRF": the layouts in use under key 99 of the key table, then the graphic
    // packages window (the window's part).
    static constexpr int kChaveLayoutsEmUso = 99;
    void B_CarregarGRFClick(const std::function<void()> &abreJanelaPacotes);

    // --- product, lot, order and species selection (station_selection.cpp) -------------------
    DataQuery Q_Especie{QStringLiteral("Q_Especie"), nullptr};
    DataQuery Q_Lote{QStringLiteral("Q_Lote"), nullptr};
    DataQuery Q_SiglaTipificacao{QStringLiteral("Q_SiglaTipificacao"), nullptr};
    DataQuery Q_QualidadeCarcaca{QStringLiteral("Q_QualidadeCarcaca"), nullptr};
    DataQuery Q_PesoBruto{QStringLiteral("Q_PesoBruto"), nullptr};
    QString CodBarra; // the last label read
    // Positions the order list on an order and gives its row (nothing when the list has no such
    // order). The window hands the open order list's; without one the session reads the row.
    std::function<std::optional<OrdemEstacao>(const QVariant &idOrdemProducao)> localizaOrdemLista;
    // The products allowed for the current order (empty text: none can be).
    ComandoProdutos sqlBuscaProduto(bool FiltroPesquisa) const;
    void Edit3Changed(const QString &texto);
    void Edit3Exit();
    bool Edit3KeyDown(int key); // true when the key was taken
    void SpeedButton1Click();
    void Edit4Changed(const QString &texto);
    void Edit4Exit();
    bool Edit4KeyDown(int key);
    void SpeedButton12Click();
    void SpeedButton13Click();
    void DBLookupComboBox1Change(int indice);
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox1Exit();
    void DBLookupComboBox2Change(int indice);
    void DBLookupComboBox3Change(int indice);
    void cmbOrdemProducaoClick(int indice);
    void DefineFormaEntrada();
    void AbreSeletoresEspecie();
    void SelecionaEspecieTipificacaoQualidade();

private:
    bool verificaProduto(const QString &codigo);
    void recusaProduto(const QString &mensagem);
    void aplicaTarasProduto(const QSqlRecord &produto);
    bool posicionaOrdem(const QVariant &idOrdemProducao);
    void selecionaOrdemProducao(int indice);
    std::optional<OrdemEstacao> releOrdemLista(const QVariant &idOrdemProducao) const;
    QVariant especieSelecionada() const;
    static double valorCampo(const QString &texto);

    // Opens Q_Lote for a species and a lot (0: any lot) of the operator, company and family.
    void abreLote(const QVariant &especie, const QVariant &idParametroLote);

public:
    // --- end of the selection block --------------------------------------------------------------

    // --- the weighing confirmation (weighing_confirmation.cpp) -------------------------------
    // What the confirmation reads of a hook's labels (the hook-label window fills it).
    struct EtiquetaGancheira {
        QVariant ID_ETIQUETA, SEQUENCIAL_PRODUTO, ID_ORDEM_PRODUCAO, ID_QUALIDADE, ID_TIPIFICACAO, ID_ESPECIE;
        QString CODBAR_ETIQUETA;
        QVariant ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, BANDA, TIPO_PECA;
    };
    QList<EtiquetaGancheira> etiquetasGancheira;
    QString vUltimoCodigoBarraConfirmado;
    int Qtd = 1;
    double PesoPeca = 0;
    bool pesoUtilizavel = true;
    QTimer TimerPrix; // the confirm-on-frame scale's 3 000 ms before the next read
    void ConfirmaPesagem(OrigemConfirmacao sender);
    // The weighings (id, number) the last confirmation wrote; kept until the next one begins.
    const QList<std::pair<qint64, qint64>> &pesagensConfirmadas() const { return pesagensDaConfirmacao_; }
    quint8 ValidaProdutoRecepcao(const QString &codigoProduto, double idOrdemProducao, double idTabelaPcp);
    bool ValidaFamiliaProduto(const QString &codigoProduto);
    bool ValidaDataAbate();
    bool ExigeDataAbateDestino();
    void TestaNumeracaoPecas();
    void AtualizaNumeroCarcaca();
    void TimerPrixTimer();
    // The pallet paths (the confirmation hands them the label field and the weight).
    std::function<void(const QString &, double)> confirmaPalletTendal;
    std::function<void(const QString &, double)> confirmaPalletAgrupadoPorLote;
    // The station's labels, printed inside the confirmation's transaction: the destination's
    // label, the line's label. A print error throws and undoes the whole confirmation.
    std::function<void(bool destino, bool linha)> imprimeEtiquetas;

private:
    struct EtiquetaEstacao {
        QVariant chave;
        int ativo = 0;
        QString nomeMensagem;
        QString semLayout; // the message without a layout
        std::vector<TParametrosEtiqueta> parametros;
    };
    void imprimeEtiquetaEstacao(const EtiquetaEstacao &etiqueta);
    bool tecladoLeitor() const;
    void recusa(const QString &texto, int tamanho, bool som, bool flagTeclado, bool flagGancheira);
    bool verificaConfirmacao(OrigemConfirmacao sender);
    bool calculaPesoEPecas();
    void gravaPecas();
    void gravaCadaPeca();
    void reiniciaParaProximaPesagem(bool pesou = true);
    void passosFinais();
    void aguardaBalancaPrix();
    void marcaErrosTecladoGancheira();
    QVariant campoTotal(const QString &campo) const;
    // The typed weight (Edit2) into Peso_Gravar; false after refusing a text that is no weight.
    bool pesoDigitado();
    // A refusal in the weighing message window: the error tone, and the log text the window's
    // log records (by default " ID_PESAGEM: … NÚMERO: … PESO: … "). Returns Cancelou.
    bool recusaNaJanelaPesagem(const QString &texto, int tamanhoFonte, const QString &mensagemLog = QString());
    bool loteDisponivel(const QVariant &especie);
    bool confirmando_ = false;
    QStringList leiturasPendentes_; // label reads that arrived during a confirmation
    // What the confirmation under way wrote: its weighings (id, number) and quartered boxes.
    QList<std::pair<qint64, qint64>> pesagensDaConfirmacao_;
    QStringList caixasDaConfirmacao_;
    QString etiquetasParaDescartar() const;
    enum class Gravacao { Gravada, NaoGravada, Desconhecida };
    Gravacao apuraGravacao();
    void leLeiturasPendentes();
    bool prixReabrePesagem_ = false;
    double idPesagem_ = 0;

public:
    // --- end of the confirmation block ------------------------------------------------------

    // ==== Tares, the weighings list and the totals strip (station_tares.cpp, station_totals.cpp)
    // The tare members are the one source of the tare sum: vTaraCarretilha is the trolley field
    // (NumEdit1), vTaraGancheira the hook-rack field (edtTaraGancheira), vTaraTotalRecipiente the
    // container with its rods, vTaraBalancim the product's balance beam, counted (and shown in
    // edtTaraBalancim) while chkBalancim is ticked. The fields, the tare display Label19 and the
    // net display Label22 are always written from them; a typed tare reaches its member only
    // when the field is left with a valid value.
    DataQuery Q_RecipienteIndustrial{QStringLiteral("Q_RecipienteIndustrial"), nullptr};
    void LeTarasFixas();
    // For the product in Edit3: its panels, the container suggestion and the container tare.
    void habilitaPaineisTara();
    void habilitaPaineisTara(const QString &vCodigoProduto);
    void SugereRecipienteIndustrial();
    void setTaraRecipiente();
    // One tare column of the company's MERVO_PCP.PARAMETROS; 0 when missing or failing (the
    // read runs as a nested unit, so a hook or pallet transaction stays usable).
    double BuscaTaraParametro(const QString &coluna);
    void NumEdit1Changed(const QString &texto);
    void NumEdit1Exit();
    void edtTaraGancheiraChanged(const QString &texto);
    void edtTaraGancheiraExit();
    void cbGancheiraClick(bool marcado);
    void cbGancheiraClick() { cbGancheiraClick(controles.marcado(QStringLiteral("cbGancheira"))); }
    void SpeedButton4Click(bool peloOperador);                 // "F8-&Gancheira"
    void SpeedButton2Click(bool peloOperador);                 // "F9-&Tara"
    void chkBalancimClick(bool marcado);
    void chkBalancimClick() { chkBalancimClick(controles.marcado(QStringLiteral("chkBalancim"))); }
    void cmbRecipienteIndustrialCloseUp(int indice);
    void edtVarasChanged(const QString &texto);
    void edtVarasExit();
    void SpinGancheiraChange(int valor);
    // Tare display and net display from the members (Label19, Label22).
    void atualizaDisplayTaras();
    // The hook-label reading window (until it comes): whether it is open, how many labels it
    // has read, and what the station does when the labels read reach the piece counter.
    std::function<bool()> leituraGancheiraAberta;
    std::function<int()> etiquetasGancheiraLidas;
    std::function<void()> etiquetasGancheiraCompletas;
    int qtdeEtiquetasGancheira = 1;      // labels expected on the hook rack (the piece counter)
    double vQtdeVaras = 0;               // rods of the container (edtVaras)
    // The container in the tare sum (null id: none) and its own weight.
    QVariant idRecipienteAplicado;
    double pesoRecipienteAplicado = 0;

    // Totals and the weighings list (station_totals.cpp).
    DataQuery Q_Principal{QStringLiteral("Q_Principal"), nullptr};
    DataQuery Q_Total{QStringLiteral("Q_Total"), nullptr};
    void AtualizaGrids();
    void AtualizaTotais() { AtualizaGrids(); }
    void AbrePrincipal();
    void Q_TotalAfterOpen();
    void Q_PrincipalAfterScroll();
    // The display format of a field of Q_Total (set when it opens; empty: none).
    QString formatoTotal(const QString &campo) const { return formatosTotal_.value(campo.toUpper()); }
    // The stop control is told the planning table being worked on (setIdTabelaPCP).
    std::function<void(double)> setIdTabelaPCP;
    // ==== end of tares, weighings list and totals ================================================
    // --- box label check chain (label_validation.cpp) -----------------------------------------
    // A box label read names an entry lot; the chain checks it against the company's stock, the
    // order's SIF, stock rules and piece limit, and loads it into the station. validarEtiqueta is
    // the plain chain (the traceable-label confirmations); LerEtiquetaCaixa is the reader's box
    // step with its own checks and its ending (confirmation or open weighing). Both work on
    // CodBarra; a refusal shows its message, sets v_erro and writes nothing.
    ParametrosCodigoBarras Q_ParametoCodigoBarras{TelaLeitura::Estacao};
    QString v_tipo_recepcao;        // tipo_recepcao of the lot's reception ("R": traced carcasses)
    // The lot came by a traced reception ("R"): its carcass is found through the lot's own
    // quartering, never through a carcass weighing (id_carcaca_pesagem stays 0).
    bool recepcaoRastreada = false;
    void validarEtiqueta();
    void LerEtiquetaCaixa();
    bool MateriaPrimaOPAtiva();
    bool MateriaPrimaSobra();
    bool ExigeDataAbate();

    // --- what a read label does (reader_entry.cpp, piece_reading.cpp, pallet_feeding.cpp) -----
    // DataPacketLeitorPacket (above) is the one entry; ProcessaLeituraEtiqueta dispatches by the
    // label's kind, the input mode and the stock generation. Hooks and pallets are read in one
    // transaction each: while it is open only repaints run, and a read that arrives waits.
    void Edit6Exit();
    void LerCodigoBarraAcumulado(const QString &StringLida);
    void ProcessaLeituraEtiqueta();
    void LerEtiquetaRastreabilidade();
    void LocalizaOrdemPorLoteAbate(qint64 sequencial_produto, const QString &registroAbate);
    void LocalizaMateriaPrimaOP();
    bool OrdemTendalAtiva();
    void btnOpClick();
    // The pallet buffers: the rows the pallet confirmations share the weight over.
    struct LinhaPallet {
        QVariant ID_REGISTRO_ABATE, ID_ETIQUETA, ID_ESPECIE, ID_TIPIFICACAO, ID_QUALIDADE;
        QString CODBAR_ETIQUETA;
        QVariant BANDA, TIPO_PECA, ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO;
        QString CODIGO_PRODUTO;
        QVariant TIPO_MOVIMENTO_ENTRADA, TIPO_MOVIMENTO_SAIDA;
        QString NUMERO_RASTREABILIDADE;
        double PESO_LOTE_ENTRADA = 0, PESO_TOTAL = 0;
        qint64 ID_PALLET = 0;
        double PESO_TOTAL_PALLET = 0;
    };
    QList<LinhaPallet> cdsPalletTendal, cdsPalletAgrupadoPorLote;
    QString vTipoEtqAgrupadaPorLote;
    bool alimentarPalletTendal();
    bool alimentarPalletAgrupadoPorLote();
    void desmontarPallet(double idPallet);
    // Lets the window repaint (no key, click or read starts work meanwhile).
    void liberarMemoria();
    // The progress panel pnlProgresso and its bar ProgressBarProgressoValidacao.
    struct Progresso {
        int minimo = 1, maximo = 1, posicao = 1;
    } progresso;
    // Told after every repaint of a hook or pallet read (benchmarks time the bar with it).
    std::function<void()> aoRepintar;
    // "Etiquetas Lidas": the hook label form, while one exists.
    std::unique_ptr<LeituraEtiquetaGancheira> TF_PesagemDesossaLeituraEtiqueta;
    bool leituraEmTransacao() const { return lendo_gancheira || lendo_pallet; }

private:
    void leituraDoLeitor(const QString &pacote);
    void reiniciaCampoLeitor();
    void leituraCaixaRastreabilidade();
    void leituraGancheira();
    void leituraPallet();
    bool validaCaixaTendal(const QString &numeroCaixa);
    bool preVerificaRastreabilidade();
    void preVerificaOutroCodigo();
    bool produtoQuarteadoAutomatico(const QString &codigoProduto);
    void selecionaOrdem(const QVariant &idOrdemProducao);
    void trocaProduto(const QString &codigo);
    void fechaErroTransacao(const std::exception &erro);
    void iniciaPesagemPeca();
    QVariant idOrdemAtual() const;
    bool recusaLeitura(const QString &texto, int tamanho, bool som = true);
    bool numeroCaixaDireto_ = false; // CodBarra holds a box number, not a label code
    QVariant ordemLembrada_;

public:

private:
    enum class MostraRecusa { Linhas, Painel };
    bool verificaEtiquetaCaixa(bool leitor, bool &rotaDireta);
    bool recusaEtiqueta(const QString &texto, int tamanhoFonte, MostraRecusa modo);
    bool encerraLeituraSemSom(const QString &texto);
    bool sifDoLoteConfere(const QString &sifDoLote);
    void preencheProdutoDoLote(bool comDescricao);
    bool carregaCarcacaDoLote();
    void terminaLeituraCaixa(bool rotaDireta);
    // A refused read arms nothing: its lot, its code and the weight it armed are dropped and F5
    // waits for a good read.
    void descartaLeituraRecusada();

public:
    // --- end of the box label check block --------------------------------------------------------

    // --- taking a weighing back (station_reversal.cpp; the reversal's state is `estorno`) -------
    EstornoPesagem estorno; // estorno.Etiqueta is the station's reversal record
    void SpeedButton11Click();
    // Closes the reader, runs the reversal window (which fills estorno.Etiqueta), reverses what
    // it confirmed and opens the reader again, also after an error.
    void btnEstornarEtiquetasClick(const std::function<void()> &janela);
    EstornoPesagem::Resultado estornarEtiquetas(OrigemEstorno origem);
    // Every box of a hook, each with its own record of the order, each committed. A box without
    // one is skipped, or stops the reversal with its message (false).
    bool estornaGancheira(const QString &idGancheira, bool paraNaCaixaSemPesagem);
    QVariant idOrdemEstorno() const;

    // --- mirroring helpers --------------------------------------------------------------------
    // "-" + the sum of the tares, three decimals, point separator.
    QString textoSomaTaras() const;
    // The one tare rule of every path (display, nets, records): trolley, hook rack, the balance
    // beam while its box is ticked and, unless left out, the container with its rods.
    double somaTaras(bool comRecipiente = true) const;
    double taraBalancimAplicada() const;
    static QString formataPeso(double kg);
    // The scale file may be deleted: a plain file name inside the configured folder.
    static QString caminhoArquivoBalanca(const QString &nomeArquivo);

signals:
    void alterada();

private:
    void mostraOrdem();
    void aplicaFormaEntrada();
    void configuraPaineisFormaEntrada(int forma);
    void abreLeitor(bool descartaNulos);
    void fechaLeitor();
    void fechaPesagem();
    void regraSeletorBalanca(int forma);
    void habilitaConfirmaPorPesagemManual();
    void aplicaPesagemManual(bool marcado);
    bool protocoloPrix() const { return parametroPeriferico.protocoloBalancaPrix == 1; }
    void fechaBalancas();
    // Loads parametroPeriferico for a row of qryBalanca (-1: the terminal's default scale).
    void carregaParametrosBalanca(int linha);
    void reconectaBalanca();
    void entregaPeso(double liquido);
    // A lost or changed scale: the weight it handed over is no longer on it.
    void descartaPesoPendente();
    // The net weight of a confirm-on-frame scale's answer, when the frame is settled.
    std::optional<double> pesoRespostaPrix(const ScaleReading &leitura, bool fixa) const;
    void mostraPesos(double bruto, double liquido, const QString &corLiquido);
    void reiniciaPares();
    // A reading's net weight, to the gram: the gross less the tare sum shown (Label19), or less
    // the tares without the container while weighing is closed.
    double liquido(double bruto, bool comRecipiente = true) const { return liquidoEmGramas(bruto, somaTaras(comRecipiente)); }
    ScaleReader semBalanca_; // stands for the selected scale on a terminal without scale rows
    void avisa();
    void entregaDadosCarcaca();
    void recebeDadosCarcaca();

    // Tares, weighings list and totals.
    QVariant campoOrdemAtual(const QString &campo) const;
    bool containerVisivel() const;
    double pesoBrutoExibido() const;
    void mostraTotais();
    void aplicaTaraGancheira();
    // A typed tare: refused with its message when negative, else taken into its member.
    bool aceitaTaraDigitada(const QString &campo, const QString &mensagem, double &membro);
    QHash<QString, QString> formatosTotal_;

    OrdemEstacao ordem_;
    int empresa_ = 0;
};

} // namespace mervo
