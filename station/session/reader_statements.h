#pragma once

// The statements of the reader-driven entry: hooks, pallets and their boxes, grouped labels,
// the traceability piece checks, the order look-ups of the pre-checks and the two pallet
// routines of the server. Each runs on the calling thread's connection with bound values;
// database errors propagate.

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace mervo {

// Q_VerificaGancheira: the hook's dismounting (nothing when the hook does not exist).
struct Gancheira {
    QVariant DATA_DESMONTAGEM;
    QString USUARIO_DESMONTAGEM;
};
std::optional<Gancheira> verificaGancheira(const QString &idGancheira);
// Q_EtiquetasGancheira: the box numbers on the hook, in the order they were hung.
QStringList etiquetasDaGancheira(const QString &idGancheira);

// One row of Q_Pallet: a box of the pallet not yet deboned.
struct CaixaPallet {
    QString NUMERO_CAIXA;
    qint64 ID_PALLET = 0;
    qint64 ID_LOTE_ENTRADA = 0;
    int BLOQUEADO = 0;
    QString CODIGO_PRODUTO;
    QVariant EXISTE_PRODUTO_RENDIMENTO; // 1, or Null when the product is outside the family
    double PESO_TOTAL = 0;
    double PESO = 0;
    QVariant ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, BANDA; // of a quartered box
};
QList<CaixaPallet> caixasDoPallet(qint64 idPallet, const QVariant &idFamilia);
// Q_ValidaPalletTendal: how many of the pallet's boxes are carcass pieces (product line "T").
qint64 caixasTendalDoPallet(qint64 idPallet);

// One row of Q_PalletAgrupadoPorLote.
struct CaixaAgrupada {
    QString TIPO, NUMERO_CAIXA;
    QDate DATA_PRODUCAO;
    qint64 ID_PALLET = 0, ID_LOTE_ENTRADA = 0;
    QString CODIGO_PRODUTO;
    double PESO = 0, PESO_TOTAL_PALLET = 0, PESO_TOTAL = 0;
};
QList<CaixaAgrupada> caixasAgrupadasPorLote(const QString &tipo, qint64 idChave, qint64 codigoProduto,
                                             qint64 idRastreioOrigem);

// The order look-up of the pallet feeding: the order line of the product on the deboning day
// released for this terminal, by the slaughter record's lot (tendal) or by the planning table.
struct ChaveOrdemPallet {
    std::optional<qint64> idRegistroAbate; // tendal: the record must exist
    std::optional<qint64> idTabelaPcp;     // grouped: the label's planning table
};
QVariant ordemDoPallet(const ChaveOrdemPallet &chave, qint64 sequencialProduto, const QDate &dataDesossa,
                       const QString &terminal, int controlaProducaoTerminal);

// Q_BuscaProdutoQuarteio: the product and lot of a carcass piece's quartering, or of the lot
// stored under the code when it has none.
struct ProdutoQuarteio {
    QString CODIGO_PRODUTO;
    qint64 ID_LOTE_ENTRADA = 0;
};
std::optional<ProdutoQuarteio> buscaProdutoQuarteio(int codigoEmpresa, int banda, qint64 idRegistroAbate, int tipoPeca,
                                                     const QString &numeroCaixa);

// Q_VerificaRegistroAbate: the piece flag `campo` ("A1" to "B3") of the slaughter record is 1.
bool pecaJaLida(qint64 idRegistroAbate, const QString &campo);
// Q_VerificaComposicao: the traceability references of the product's components whose family
// reference differs from `referencia`.
QList<int> referenciasDaComposicao(const QString &codigoProduto, int referencia);
// The slaughter record of a piece, with its age class (nothing when the record is missing).
std::optional<QSqlRecord> registroAbatePeca(qint64 idRegistroAbate);
// A weighing of the order already carries this traceability code.
bool etiquetaPesadaNaOrdem(const QString &codigo, const QVariant &idOrdemProducao);

// OrdemTendalAtiva: the newest active production table of origin "T" of the company.
std::optional<qint64> tabelaTendalAtiva(int codigoEmpresa);
// The returns warehouse of the company with its name and its returns mark.
struct AlmoxarifadoDevolucao {
    int codigo = 0;
    QString DESCRICAO;
    int DEVOLUCAO = 0;
};
AlmoxarifadoDevolucao almoxarifadoDevolucao(int codigoEmpresa);

// LocalizaMateriaPrimaOP: the started order lines of the line on the day for the product.
struct OrdemMateriaPrima {
    QVariant ID_ORDEM_PRODUCAO;
    QString descricao; // "O.P: table - description, Matéria-Prima: product"
};
QList<OrdemMateriaPrima> ordensMateriaPrima(const QVariant &idLinhaProducao, const QDate &data,
                                            qint64 sequencialProduto);
// LocalizaOrdemPorLoteAbate: the slaughter record's date, its lot and the order line of the
// product whose raw-material lots hold it.
struct LoteAbateDoRegistro {
    QVariant DATA_ABATE;
    QVariant NUMERO_LOTE, SEQUENCIA;
    QVariant ID_ORDEM_PRODUCAO; // Null: no order found
};
LoteAbateDoRegistro ordemPorLoteAbate(qint64 idRegistroAbate, qint64 sequencialProduto, const QDate &dataDesossa,
                                      const QString &terminal, int controlaProducaoTerminal);

// The grouped labels of a product still in stock, for the grouped-label picker (the look-up
// window binds :CODIGO_PRODUTO).
QString sqlEtiquetasAgrupadas();

// The server's pallet routines.
struct RegistrosPallet {
    qint64 idPallet = 0;
    QVariant idTabelaPcp, idTipificacaoGado, idEspecieGado, idQualidadeCarcaca, idEndereco;
    QString nomeTerminal;
    double tara = 0;
};
void incluirRegistrosPallet(const RegistrosPallet &registros);
void desmontarPallet(qint64 idPallet);

} // namespace mervo
