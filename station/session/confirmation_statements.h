#pragma once

// The statements of the weighing confirmation: what it reads about the order, the product and
// the raw material, and the order-row lock under which a piece takes its number.

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace mervo {

// ValidaProdutoRecepcao's look-up: the receptions the order is linked to (empty: none), and
// whether the product was received by one of them. The reception ids go through the session's
// key 3 rows.
QList<qint64> recepcoesDaOrdem(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp);
bool produtoRecepcionado(const QString &codigoProduto);
// The product belongs to the family's raw materials (MERVO_PCP.FAMILIA_MATERIA_PRIMA).
bool produtoDaFamilia(const QString &codigoProduto, const QVariant &idFamilia);
// The product is a leftover product of the planning table (MateriaPrimaSobra).
bool materiaPrimaSobra(const QVariant &idTabelaPcp, const QString &codigoProduto);
// Q_TabelaPcp: the planning table's situation.
QString situacaoTabelaPcp(const QVariant &idTabelaPcp);
// Q_PesoBruto: the product's standard weight (0 when none).
double pesoBrutoProduto(const QString &codigoProduto);
// The product's sequencial_produto (0 when none).
qint64 sequencialProduto(const QString &codigoProduto);
// Q_NumeroPesagem: the order's highest NUMERO + 1 (1 without weighings).
double proximoNumeroPesagem(const QVariant &idOrdemProducao);
// Locks the order's row until the transaction ends, so that two stations on one order number
// their pieces one after the other.
void travaOrdemProducao(const QVariant &idOrdemProducao);
// Locks the entry lot's row until the transaction ends and tells whether a deboning record
// already consumed it (booked by another station since it was read).
bool loteConsumidoNaDesossa(qint64 idLoteEntrada);
// Which of the given weighing ids are booked (after a commit whose answer was lost).
QList<qint64> pesagensGravadas(const QList<qint64> &idsPesagem);
// Q_RegistroQuarteio: the live entry lots of the quartered piece, or of the box given.
struct RegistroQuarteio {
    QString codBarra;
    qint64 idLoteEntrada = 0;
};
QList<RegistroQuarteio> registroQuarteio(const QVariant &idRegistroAbate, int tipoPeca, const QVariant &banda,
                                         const QString &numeroCaixa);
// Q_VerificaQuarteioAutomatico: quarteio_automatico of the product (only while the
// configuration generates stock at slaughter, "X"); nothing when the product is unknown.
std::optional<QSqlRecord> verificaQuarteioAutomatico(const QString &codigoProduto);
// Q_Tara: the packaging tares of one piece in one box.
QSqlRecord taraProduto(qint64 sequencialProduto);
// Q_ParametroRendimento: the product's material is in a family whose traceability reference is
// the piece kind (9 counts as 2).
bool produtoDaReferencia(const QString &codigoProduto, int tipoPeca);
// Q_Familia: the product's material is among the family's raw materials.
bool familiaDoProduto(const QString &codigoProduto, const QVariant &idFamilia);
// An expedited, live entry lot of this quartered piece in a warehouse of the company (lot 0: any).
bool etiquetaExpedida(const QVariant &idRegistroAbate, const QVariant &banda, int tipoPeca, int empresa,
                      qint64 idLoteEntrada);
// Q_AtualizaOrdemProducao: the order is being produced.
void marcaOrdemEmProducao(const QVariant &idOrdemProducao);
// The domestic destinations demand the slaughter date (their first row's data_abate = 1; true
// when there is none).
bool destinoInternoExigeDataAbate();
// Days of validity of a product (null when unset).
QVariant diasValidade(qint64 sequencialProduto);

} // namespace mervo
