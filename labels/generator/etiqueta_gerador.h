#pragma once
// The label generator's job: one record with every switch and value of a box-label job, copied
// into the worker that runs it. References to the caller's components (gauge, status bar,
// queries, panel, timer) are guarded pointers the worker only uses through calls run on the
// user-interface thread; the slaughter-lot list is handed over to the worker, which frees it.

#include "db/data_query.h"
#include "labels/label_job.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

namespace mervo::gerador {

// Pieces of one slaughter lot that went into the box.
class TLoteAbate {
public:
    TLoteAbate() = default;
    TLoteAbate(QVariant lote, QVariant pecas) : idLoteAbate(std::move(lote)), quantidadePeca(std::move(pecas)) {}
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};
using TListaLoteAbate = QList<TLoteAbate>;

// The caller's components. A gauge is any object with the properties "maximum" and "value"
// (a progress bar); a status bar any object with the slots clearMessage() and
// showMessage(QString); a panel any object with the property "visible" and the slot repaint().
using Componente = QPointer<QObject>;
using Consulta = QPointer<DataQuery>;

struct TEtiqueta {
    Componente BarraProgressao;                      // 1
    Componente BarraStatus;                          // 2
    Consulta Q_Rastreabilidade;                      // 3
    Consulta Q_Resumo;                               // 4
    Consulta Q_BuscaPallet;                          // 5
    Consulta Q_SaldoProducao;                        // 6
    int iteracaoEtiquetas = 0;                       // 7  out
    bool geraLoteEntrada = false;                    // 8
    bool geraProducaoAutomatica = false;             // 9
    bool validaTesteira = false;                     // 10
    bool seta2ViaImpressa = false;                   // 11
    QVariant idMotivoSegundaVia;                     // 12
    bool validaPcPrdRastreabilidade = false;         // 13
    bool atualizaPrateleira = false;                 // 14
    bool usaSpoolImpressora = false;                 // 15
    bool imprimeTesteira = false;                    // 16
    bool utilizaRendimento = false;                  // 17
    bool OrdemProducaoGenerica = false;              // 18
    bool retornoValidacaoTesteira = false;           // 19 out
    int qtdEtiquetas = 0;                            // 20
    bool validaQtdMinima = false;                    // 21
    int qtdPcMinima = 0;                             // 22
    bool validaQtdMaxima = false;                    // 23
    int qtdPcMaxima = 0;                             // 24
    bool validaPesoMinimoMaximo = false;             // 25
    double pesoMinimo = 0;                           // 26
    double pesoMaximo = 0;                           // 27
    bool ImprimePallet = false;                      // 28
    double PreEtiquetaID = 0;                        // 29
    double PreEtiquetaQtdePecas = 0;                 // 30
    QString PreEtiquetasLeitura;                     // 31
    QVariant idLoteEntradaGerado;                    // 32 out
    QString origemProcessoLinha;                     // 33
    QString operacaoProcessoTela;                    // 34
    double sequencialProduto = 0;                    // 35
    QString codigoProduto;                           // 36
    QString unidadeMedidaProduto;                    // 37
    QString tipoPrateleira;                          // 38
    QString portaImpressora;                         // 39
    int qtdPC = 0;                                   // 40
    bool validaTara = false;                         // 41
    double tara = 0;                                 // 42
    double taraEmbalagem = 0;                        // 43
    double taraCaixa = 0;                            // 44
    bool validaPeso = false;                         // 45
    double pesoLiquido = 0;                          // 46
    double pesoBruto = 0;                            // 47
    QDateTime dataProducao;                          // 48
    QDateTime dataImpressa;                          // 49
    bool validarDataValidade = false;                // 50
    QDateTime dataValidade;                          // 51
    QVariant dataAbate;                              // 52
    QVariant dataCongelamento;                       // 53
    QVariant sexo;                                   // 54
    int producao = 0;                                // 55
    int reimpressao = 0;                             // 56
    int reprocessamento = 0;                         // 57
    int reclassificacao = 0;                         // 58
    double tipoMovimento = 0;                        // 59
    QString especieMovimento;                        // 60
    QString numeroCaixa;                             // 61 in and out
    QString codigoSif;                               // 62
    double numeroLote = 0;                           // 63
    double idParametroLote = 0;                      // 64
    QVariant idLocalProducao;                        // 65
    QVariant tipoEmbalagem;                          // 66
    QVariant idOrdemVenda;                           // 67
    QVariant sequencialPedido;                       // 68
    QVariant idTabelaPcp;                            // 69
    QVariant idItemTabelaPcp;                        // 70
    QVariant idLoteAnteriorRep;                      // 71
    QString cracha;                                  // 72
    QVariant idCarcacaPesagem;                       // 73
    QVariant idLoteEntrada;                          // 74
    int banda = 0;                                   // 75
    double idLinhaProducao = 0;                      // 76
    QVariant codigoEmpresa;                          // 77
    bool validaIdiomaProduto = false;                // 78
    QVariant idIdioma;                               // 79
    double idLayoutImpressao = 0;                    // 80
    double idLayoutImpressaoSecundaria = 0;          // 81
    bool imprimeCodigoFabricaCodBar = false;         // 82
    QString codigoFabricaCodBar;                     // 83
    QString sqlFixaImpressao;                        // 84
    QVariant codigoCliente;                          // 85
    QVariant codigoProdutoSimilar;                   // 86
    QVariant sequencialProdutoSimilar;               // 87
    QVariant idPallet;                               // 88
    QVariant idGancheira;                            // 89
    qint16 atualizaLoteAbate = 0;                    // 90
    QString nomeTerminal;                            // 91
    std::shared_ptr<TListaLoteAbate> listaLoteAbate; // 92 handed over to the worker
    double pesoPadraoReal = 0;                       // 93
    bool utilizaProcessoProducao = false;            // 94
    double idProcesso = 0;                           // 95
    QString agruparProcesso;                         // 96
    Componente pnlConfirmaPesagem;                   // 97
    Componente TimerConfirmaPesagem;                 // 98
    double qtdeVara = 0;                             // 99
    double idRecipienteIndustrial = 0;               // 100
    double taraTotalVara = 0;                        // 101
    double pesoRecipiente = 0;                       // 102
    Consulta Q_EtiquetaInterna;                      // 103
    QString rastreabilidade;                         // 104
    Consulta Q_ParametrosAdicionais;                 // 105
    bool etiquetaInterna = false;                    // 106
    bool atualizarQuantidadeEtiquetasInternasImpressas = false; // 107
    QString dataBaseName;                            // 108
    bool setaImpressaoClassificacaoFinalRastreabilidade = false; // 109
    QString codigoBarrasEtiquetaInterna;             // 110
    QVariant idRecepcaoOrigem;                       // 111
    QVariant idRastreioOrigem;                       // 112
    bool etiquetaRetornoMateriaPrima = false;        // 113
    double pesoRetornoMateriaPrima = 0;              // 114
    double qtdeEtiquetaRetorno = 0;                  // 115
};

// The values of the job that a layout prints (the layout printer's own job record); the rows of
// the extra layout parameters are given by the caller, who reads them where their query lives.
mervo::TEtiqueta etiquetaDoLayout(const TEtiqueta &etiqueta, int quantidadeEtiquetasInternas,
                                  const QList<QPair<QString, QString>> &parametrosAdicionais);

} // namespace mervo::gerador
