/*
 * Builds the layout printer's job record from the generator's job by copying, one field at a time,
 * the values a layout prints.
 */
#include "labels/generator/etiqueta_gerador.h"

namespace mervo::gerador {

mervo::TEtiqueta etiquetaDoLayout(const TEtiqueta &e, int quantidadeEtiquetasInternas,
                                  const QList<QPair<QString, QString>> &parametrosAdicionais)
{
    // Fields of mervo::TEtiqueta not assigned below keep their defaults. The job's components,
    // queries and validation switches are not copied.
    mervo::TEtiqueta l;
    l.idLayoutImpressao = e.idLayoutImpressao;
    l.idLayoutImpressaoSecundaria = e.idLayoutImpressaoSecundaria;
    l.portaImpressora = e.portaImpressora;
    l.sqlFixaImpressao = e.sqlFixaImpressao;
    l.usaSpoolImpressora = e.usaSpoolImpressora;
    l.idLoteEntrada = e.idLoteEntrada;
    l.numeroCaixa = e.numeroCaixa;
    l.idIdioma = e.idIdioma;
    l.dataImpressa = e.dataImpressa;
    l.dataProducao = e.dataProducao;
    l.dataValidade = e.dataValidade;
    l.dataAbate = e.dataAbate;
    l.pesoLiquido = e.pesoLiquido;
    l.pesoBruto = e.pesoBruto;
    l.taraCaixa = e.taraCaixa;
    l.taraEmbalagem = e.taraEmbalagem;
    l.numeroLote = e.numeroLote;
    l.qtdPC = e.qtdPC;
    l.codigoProduto = e.codigoProduto;
    l.sequencialProduto = e.sequencialProduto;
    l.idLinhaProducao = e.idLinhaProducao;
    l.codigoEmpresa = e.codigoEmpresa;
    l.codigoCliente = e.codigoCliente;
    l.codigoFabricaCodBar = e.codigoFabricaCodBar;
    l.codigoProdutoSimilar = e.codigoProdutoSimilar;
    l.sequencialProdutoSimilar = e.sequencialProdutoSimilar;
    l.idCarcacaPesagem = e.idCarcacaPesagem;
    l.cracha = e.cracha;
    l.idPallet = e.idPallet;
    l.idGancheira = e.idGancheira;
    l.banda = e.banda;
    l.rastreabilidade = e.rastreabilidade;
    l.idTabelaPcp = e.idTabelaPcp;
    l.idItemTabelaPcp = e.idItemTabelaPcp;
    l.seta2ViaImpressa = e.seta2ViaImpressa;
    l.setaImpressaoClassificacaoFinalRastreabilidade = e.setaImpressaoClassificacaoFinalRastreabilidade;
    l.etiquetaInterna = e.etiquetaInterna;
    // The count of internal labels comes from the caller, not from the job.
    l.quantidadeEtiquetasInternas = quantidadeEtiquetasInternas;
    l.codigoBarrasEtiquetaInterna = e.codigoBarrasEtiquetaInterna;
    // The parameter rows the caller read replace the job's Q_ParametrosAdicionais query pointer,
    // so the layout record holds values rather than a query.
    l.Q_ParametrosAdicionais = parametrosAdicionais;
    l.dataBaseName = e.dataBaseName;
    return l;
}

} // namespace mervo::gerador
