#pragma once
// The label job: one box label to print, with the values its layout's data statement may ask
// for. Plain values only, copied into the worker that prints it.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace mervo {

struct TEtiqueta {
    // What to print and where.
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    QString portaImpressora;
    QString sqlFixaImpressao;
    bool usaSpoolImpressora = false;

    // The box.
    QVariant idLoteEntrada;
    QString numeroCaixa;
    QVariant idIdioma;
    QDateTime dataImpressa;
    QDateTime dataProducao;
    QDateTime dataValidade;
    QVariant dataAbate;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    double taraCaixa = 0;
    double taraEmbalagem = 0;
    double numeroLote = 0;
    int qtdPC = 0;
    QString codigoProduto;
    double sequencialProduto = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QVariant codigoCliente;
    QString codigoFabricaCodBar;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idCarcacaPesagem;
    QString cracha;
    QVariant idPallet;
    QVariant idGancheira;
    int banda = 0;
    QString rastreabilidade;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;

    // Second copies and the slaughter register.
    bool seta2ViaImpressa = false;
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;

    // Internal-label mode.
    bool etiquetaInterna = false;
    int quantidadeEtiquetasInternas = 0;
    QString codigoBarrasEtiquetaInterna;
    // The rows of the extra layout parameters (column "parametro", column "valor"); empty when
    // the job has none.
    QList<QPair<QString, QString>> Q_ParametrosAdicionais;

    // Connection the worker's statements run on; empty = "data_base".
    QString dataBaseName;
};

} // namespace mervo
