/*
 * Decides whether the box or pallet being read may enter the current production order, given what
 * the order's sale destinations demand. One aggregated row (Q_VerificaDestino) sums up the demands
 * of all the order's destinations. It is opened first because every later check reads it. The
 * slaughter record of the carcass, found either from the station's carcass or from the lot's
 * quartering, then feeds the origin, slaughter-date, pH, maturation, disqualification and age
 * checks, which run in a fixed order and stop at the first failure. Each failure goes through
 * rejeita, which shows the message and sets the station's error flags. ProcedenciaNaoPermitida is
 * a separate origin check that reports through a message box instead.
 */
#include "traceability/carcass_destination_validation.h"

#include "core/presenter.h"
#include "db/sql_query.h"
#include "traceability/destination_routines.h"
#include "traceability/lote_entrada_query.h"

#include <QStringList>
#include <cmath>

namespace mervo {

namespace {

// Date format used in every message here.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QVariant idOuNulo(qint64 id)
{
    // A zero id is bound as NULL, so an equality on it in SQL matches no row.
    return id == 0 ? QVariant() : QVariant(id);
}

QString data(const QVariant &valor)
{
    // A null date is written as an empty string in the message.
    return valor.isNull() ? QString() : valor.toDate().toString(kFormatoData);
}

// Numbers in messages as the station writes them: no trailing zeros, "." as the decimal point.
QString numero(const QVariant &valor)
{
    // With 'g' and 15 significant digits, 5.80 prints as "5.8" and 6.0 as "6". QString::number
    // does not use the locale, so the point is always ".".
    return QString::number(valor.toDouble(), 'g', 15);
}

// pH values compared in hundredths, as they are recorded.
qint64 centesimos(const QVariant &valor)
{
    // Comparing rounded integers keeps a reading stored as 5.7999999 equal to a limit of 5.8: both
    // become 580.
    return std::llround(valor.toDouble() * 100.0);
}

bool presente(const QVariant &valor)
{
    // Null and zero both count as absent.
    return !valor.isNull() && valor.toLongLong() != 0;
}

// The columns of a slaughter record, the day number and the record's origin are the same on
// both branches of Q_RegistroAbate; only where the origin falls back to differs.
QString colunasRegistroAbate(const QString &ultimaOrigem)
{
    // The origin falls back in this order: the lot's own procedencia, then the side's final origin
    // (side B when :banda is 'B', otherwise side A), then the slaughter lot's destination, then
    // whatever ultimaOrigem appends. lote_etiqueta pads the sequence to four digits, so 7 becomes
    // "0007". dia falls back to the ear tag.
    return QStringLiteral(R"(ra.id_registro_abate, ra.id_lote_abate, ra.id_carcaca_pesagem, ra.data_abate,
       ra.sequencia_abate, ra.id_especie, ra.id_tipificacao, ra.id_qualidade, ra.id_endereco_almoxarifado,
       ra.resultado_classificacao, ra.classificacao_chile_a, ra.classificacao_chile_b, ra.procedencia_final,
       ra.procedencia_final_b, ra.a1, ra.a2, ra.a3, ra.b1, ra.b2, ra.b3, ra.cracha, ra.codigo_empresa,
       ra.imprimiu, ra.segunda_via, ra.usuario_segunda_via, ra.brinco, ra.id_idade,
       la.numero_lote, la.sequencia,
       to_char(ra.sequencia_abate, 'FM0000') AS lote_etiqueta,
       coalesce(CAST(ra.dia AS varchar), ra.brinco) AS dia,
       coalesce(i.idade_minima, 0) AS idade_minima,
       coalesce(i.idade_maxima, 0) AS idade_maxima,
       coalesce(l.procedencia,
                CASE WHEN CAST(:banda AS varchar) = 'B' THEN ra.procedencia_final_b ELSE ra.procedencia_final END,
                la.id_destino_abate%1) AS id_destino_procedencia)")
        .arg(ultimaOrigem);
}

} // namespace

QString ValidacaoDestinoCarcaca::sqlVerificaDestino()
{
    // The aggregates without GROUP BY always return exactly one row, zeros when the order has no
    // destinations. Flags use max, so one demanding destination is enough. Range limits use max of
    // minima and min of maxima, giving the tightest range. For example, pH ranges 5.4–5.8 and
    // 5.5–6.0 give 5.5–5.8. A destination without the flag contributes 0 and 99, so it never
    // narrows the range. The traceability model maps S, B and N to 3, 2 and 1.
    return QStringLiteral(R"(SELECT coalesce(max(d.data_abate), 0) AS data_abate,
       coalesce(max(d.ph), 0) AS ph,
       coalesce(max(d.tempo_maturacao), 0) AS tempo_maturacao,
       coalesce(max(d.classificado_abate), 0) AS classificado_abate,
       coalesce(max(d.imprime_etiqueta), 0) AS imprime_etiqueta,
       coalesce(max(d.layout_etiqueta), 0) AS layout,
       coalesce((SELECT op.data_abate FROM mervo_pcp.ordem_producao op
                  WHERE op.id_ordem_producao = CAST(:id_ordem_producao AS bigint)),
                DATE '1900-01-01') AS data_abate_op,
       coalesce(max(le.ativo), 0) AS ativo,
       coalesce(max(CASE WHEN d.tempo_maturacao = 1 THEN d.qtde_tempo_maturacao END), 0) AS qtde_tempo_maturacao,
       coalesce(max(CASE d.modelo_rastreabilidade WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END), 0)
           AS modelo_rastreabilidade,
       coalesce(max(d.exigencia_cronologia), 0) AS exigencia_cronologia,
       coalesce(max(CASE WHEN d.exigencia_cronologia = 1 THEN coalesce(d.mes_minino_cronologia, 0) ELSE 0 END), 0)
           AS mes_minino_cronologia,
       coalesce(min(CASE WHEN d.exigencia_cronologia = 1 THEN coalesce(d.mes_maximo_cronologia, 99) ELSE 99 END), 0)
           AS mes_maximo_cronologia,
       coalesce(max(CASE WHEN d.ph = 1 THEN coalesce(d.minimo_ph_maturado, 0) ELSE 0 END), 0) AS minimo_ph_maturado,
       coalesce(min(CASE WHEN d.ph = 1 THEN coalesce(d.maximo_ph_maturado, 99) ELSE 99 END), 0) AS maximo_ph_maturado,
       coalesce(max(CASE WHEN d.ph = 1 THEN coalesce(d.minimo_ph, 0) ELSE 0 END), 0) AS minimo_ph,
       coalesce(min(CASE WHEN d.ph = 1 THEN coalesce(d.maximo_ph, 99) ELSE 99 END), 0) AS maximo_ph,
       coalesce(max(o.ordem_exportacao), 0) AS ordem_exportacao
  FROM mervo_pec.destinos_ordem_producao(CAST(:id_ordem_producao AS bigint)) o
  JOIN mervo_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate
  LEFT JOIN mervo_ven.layout_exp le ON le.id_layout_exp = d.layout_etiqueta)");
}

QString ValidacaoDestinoCarcaca::sqlRegistroAbate()
{
    // First the record of the carcass weighing, then the one the lot's quartering names; the
    // lot's reception gives the origin when the record has none.
    return QStringLiteral("SELECT 1 AS ramo, ") + colunasRegistroAbate(QString()) + QStringLiteral(R"(
  FROM mervo_pec.registro_abate ra
  LEFT JOIN mervo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
  LEFT JOIN mervo_pec.idade i ON i.id_idade = ra.id_idade
  LEFT JOIN mervo_pcp.lote_entrada l ON l.id_lote_entrada = CAST(:id_lote_entrada AS bigint)
 WHERE ra.id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS bigint)
UNION
SELECT 2 AS ramo, )") + colunasRegistroAbate(QStringLiteral(", rp.id_destino_abate, rr.id_destino_abate"))
        + QStringLiteral(R"(
  FROM mervo_pcp.lote_entrada l
  JOIN mervo_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada
  JOIN mervo_pec.registro_abate ra ON ra.id_registro_abate = q.id_registro_abate
  LEFT JOIN mervo_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
  LEFT JOIN mervo_pec.idade i ON i.id_idade = ra.id_idade
  LEFT JOIN mervo_ven.item_recepcao_produto ir ON ir.id_item_recepcao_produto = l.id_item_recepcao_produto
  LEFT JOIN mervo_ven.recepcao_produto rp ON rp.id_recepcao_produto = ir.id_recepcao_produto
  LEFT JOIN mervo_pcp.recepcao_item_rastreado rit ON rit.id_recepcao_item_rastreado = l.id_rastreio_origem
  LEFT JOIN mervo_ven.recepcao_produto rr ON rr.id_recepcao_produto = rit.id_recepcao_produto
 WHERE l.id_lote_entrada = CAST(:id_lote_entrada AS bigint)
 ORDER BY ramo, id_registro_abate)");
}

QString ValidacaoDestinoCarcaca::sqlVerificaPH()
{
    // Chamber readings in the order the chamber was opened, then the readings of a traced
    // reception that the carcass's quartering came through.
    return QStringLiteral(R"(SELECT 1 AS ramo, concat(c.numero, ' - ', c.descricao) AS camara, h.data_abate,
       h.resultado_classificacao,
       mervo.horas(mervo.diferenca_data_hora(h.data_fechamento, h.data_abertura)) AS horas,
       h.maturacao, h.valor_ph, h.data_abertura, h.id_historico_abertura_camara AS id_leitura
  FROM mervo_pec.historico_abertura_camara h
  LEFT JOIN mervo_mat.camara c ON c.codigo_camara = h.codigo_camara
 WHERE h.id_registro_abate = CAST(:id_registro_abate AS bigint)
UNION
SELECT 2, NULL, ra.data_abate, ra.resultado_classificacao, rit.maturacao_sanitaria,
       CASE WHEN rit.maturacao_sanitaria IS NOT NULL THEN 1 ELSE 0 END, rit.valor_ph,
       CAST(NULL AS timestamp), rit.id_recepcao_item_rastreado
  FROM mervo_pcp.quarteio q
  JOIN mervo_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada
  JOIN mervo_pcp.recepcao_item_rastreado rit ON rit.id_recepcao_item_rastreado = l.id_rastreio_origem
  JOIN mervo_pec.registro_abate ra ON ra.id_registro_abate = q.id_registro_abate
 WHERE q.id_registro_abate = CAST(:id_registro_abate AS bigint)
 ORDER BY ramo, data_abertura, id_leitura)");
}

QString ValidacaoDestinoCarcaca::sqlClassificacaoChile()
{
    // The permitted list is split on ";" and each entry trimmed, with empty entries dropped. A row
    // comes back only when the given classification is listed: "A; B;C" with "B" returns one row.
    return QStringLiteral(R"(SELECT c.classificacao
  FROM mervo_pec.destino_abate_procedencia dp
 CROSS JOIN LATERAL (SELECT trim(x) AS classificacao
                       FROM regexp_split_to_table(coalesce(dp.classificacoes_permitidas, ''), ';') AS x) c
 WHERE dp.id_destino_procedencia = CAST(:id_destino_procedencia AS bigint)
   AND dp.id_destino_abate = CAST(:id_destino_abate AS bigint)
   AND c.classificacao <> ''
   AND c.classificacao = trim(CAST(:classificacao AS varchar)))");
}

QString ValidacaoDestinoCarcaca::sqlVerificaDesclassificacao()
{
    // Only reasons marked as disqualifying for one of the order's destinations count, and only
    // when the record's anomaly history has them for both sides ("AB") or for the given side.
    return QStringLiteral(R"(SELECT DISTINCT d.sigla AS sigla_mercado, dm.motivo_desclassificacao,
       coalesce(m.descricao, CAST(dm.motivo_desclassificacao AS varchar)) AS descricao_motivo
  FROM mervo_pec.destino_abate_motivo dm
  JOIN mervo_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate
  LEFT JOIN mervo_pec.motivo_desclassificacao m ON m.motivo_desclassificacao = dm.motivo_desclassificacao
 WHERE dm.desclassifica = 1
   AND dm.id_destino_abate IN (SELECT o.id_destino_abate
                                 FROM mervo_pec.destinos_ordem_producao(CAST(:id_ordem_producao AS bigint)) o)
   AND dm.motivo_desclassificacao IN (SELECT ha.motivo_desclassificacao
                                        FROM mervo_pec.historico_anomalia ha
                                       WHERE ha.id_registro_abate = CAST(:id_registro_abate AS bigint)
                                         AND ha.banda IN ('AB', CAST(:banda AS varchar)))
 ORDER BY sigla_mercado, dm.motivo_desclassificacao)");
}

namespace {

// The pairs of destination and origin for the carcass's origin among the order's destinations.
const QString kDestinoProcedencia = QStringLiteral(R"(SELECT po.sigla AS sigla_procedencia, de.sigla AS sigla_destino,
       dp.permitir, de.descricao AS descricao_destino, po.descricao AS descricao_procedencia,
       dp.exige_classificacao_chile, dp.id_destino_procedencia, dp.id_destino_abate
  FROM mervo_pec.destino_abate_procedencia dp
  JOIN mervo_pec.destino_abate po ON po.id_destino_abate = dp.id_destino_procedencia
  JOIN mervo_pec.destino_abate de ON de.id_destino_abate = dp.id_destino_abate
 WHERE dp.id_destino_procedencia = CAST(:id_destino_procedencia AS bigint)
   AND dp.id_destino_abate IN (SELECT o.id_destino_abate
                                 FROM mervo_pec.destinos_ordem_producao(CAST(:id_ordem_producao AS bigint)) o)
 ORDER BY de.sigla, dp.id_destino_abate)");

// The carcass of the first quartering of a box.
const QString kCarcacaQuarteio = QStringLiteral(R"(SELECT q.id_registro_abate, r.id_carcaca_pesagem
  FROM mervo_pcp.lote_entrada l
  JOIN mervo_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada
  JOIN mervo_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
 WHERE l.numero_caixa = :numero_caixa
 ORDER BY q.id_quarteio)");

} // namespace

// The named queries get their SQL once here. Later calls only bind parameters and reopen them.
ValidacaoDestinoCarcaca::ValidacaoDestinoCarcaca(DadosEstacaoCarcaca &estacao, LoteEntradaQuery &Q_LoteEntrada,
                                                 TocarSomFn TocarSom)
    : Q_VerificaDestino(QStringLiteral("Q_VerificaDestino"), nullptr),
      Q_RegistroAbate(QStringLiteral("Q_RegistroAbate"), nullptr),
      Q_VerificaPH(QStringLiteral("Q_VerificaPH"), nullptr),
      Q_ClassificacaoChile(QStringLiteral("Q_ClassificacaoChile"), nullptr),
      Q_VerificaDesclassificacao(QStringLiteral("Q_VerificaDesclassificacao"), nullptr),
      estacao_(estacao), Q_LoteEntrada_(Q_LoteEntrada), TocarSom_(std::move(TocarSom))
{
    Q_VerificaDestino.setSql(sqlVerificaDestino());
    Q_RegistroAbate.setSql(sqlRegistroAbate());
    Q_VerificaPH.setSql(sqlVerificaPH());
    Q_ClassificacaoChile.setSql(sqlClassificacaoChile());
    Q_VerificaDesclassificacao.setSql(sqlVerificaDesclassificacao());
}

QString ValidacaoDestinoCarcaca::LetraBanda(const QString &banda)
{
    // "1" or an empty side becomes "A" and "2" becomes "B". Any other text, such as "B", is
    // returned trimmed as it is.
    const QString lado = banda.trimmed();
    if (lado == QLatin1String("1") || lado.isEmpty())
        return QStringLiteral("A");
    if (lado == QLatin1String("2"))
        return QStringLiteral("B");
    return lado;
}

void ValidacaoDestinoCarcaca::AbreVerificaDestino(qint64 id_ordem_producao)
{
    Q_VerificaDestino.bind(QStringLiteral("id_ordem_producao"), id_ordem_producao);
    Q_VerificaDestino.Open();
}

void ValidacaoDestinoCarcaca::AbreRegistroAbate(qint64 id_carcaca_pesagem, qint64 id_lote_entrada, const QString &banda)
{
    Q_RegistroAbate.bind(QStringLiteral("id_carcaca_pesagem"), idOuNulo(id_carcaca_pesagem));
    Q_RegistroAbate.bind(QStringLiteral("id_lote_entrada"), idOuNulo(id_lote_entrada));
    Q_RegistroAbate.bind(QStringLiteral("banda"), banda);
    Q_RegistroAbate.Open();
}

int ValidacaoDestinoCarcaca::destino(const char *coluna) const
{
    return Q_VerificaDestino.FieldByName(QLatin1String(coluna)).toInt();
}

qint64 ValidacaoDestinoCarcaca::idLoteEntrada() const
{
    return Q_LoteEntrada_.FieldByName(QStringLiteral("id_lote_entrada")).toLongLong();
}

// Every rejection shows its message with the given size, and plays sound 1 only when asked and a
// callback exists. The USB error is flagged only with CheckBox2, entry form 2 or 3 and reader "L".
// The result is always false, so callers can write "return rejeita(...)".
bool ValidacaoDestinoCarcaca::rejeita(const QString &texto, int tamanho, bool comSom)
{
    presenter().exibeMensagem(texto, tamanho);
    if (comSom && TocarSom_)
        TocarSom_(1);
    if (estacao_.CheckBox2 && (estacao_.formaEntrada == 2 || estacao_.formaEntrada == 3)
        && estacao_.tipoLeitor == QLatin1String("L"))
        estacao_.erroUSB = true;
    estacao_.v_erro = true;
    return false;
}

bool ValidacaoDestinoCarcaca::ValidaDestinoCarcaca(const QString &banda)
{
    // The station's carcass ids go in, and whatever valida fills in from the quartering is written
    // back, so the station keeps the carcass that was found.
    Carcaca carcaca;
    carcaca.id_registro_abate = estacao_.id_registro_abate;
    carcaca.id_carcaca_pesagem = estacao_.id_carcaca_pesagem;
    const bool ok = valida(banda, carcaca);
    estacao_.id_registro_abate = carcaca.id_registro_abate;
    estacao_.id_carcaca_pesagem = carcaca.id_carcaca_pesagem;
    return ok;
}

bool ValidacaoDestinoCarcaca::ValidaDestinoCarcacaPallet(const QString &numero_caixa, const QString &id_registro_abate,
                                                         const QString &banda, const QString &id_carcaca_pesagem)
{
    // The lot query is opened on the pallet's box for the station's company before valida reads
    // it. Text ids that are not numbers become 0, which Qt's toLongLong returns on failure. These
    // ids are not written back to the station.
    Q_LoteEntrada_.open(estacao_.codigoEmpresa, numero_caixa);
    Carcaca carcaca;
    carcaca.id_registro_abate = id_registro_abate.trimmed().toLongLong();
    carcaca.id_carcaca_pesagem = id_carcaca_pesagem.trimmed().toLongLong();
    // Turning this off makes the age check use the record's ages rather than the station's months.
    carcaca.idadeDaEstacao = false;
    return valida(banda, carcaca);
}

bool ValidacaoDestinoCarcaca::lotePassaSemCarcaca() const
{
    // A closed or empty lot query never lets the box pass this way.
    if (!Q_LoteEntrada_.isOpen() || Q_LoteEntrada_.isEmpty())
        return false;
    const bool deItem = presente(Q_LoteEntrada_.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")))
        || presente(Q_LoteEntrada_.FieldByName(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")));
    const bool rastreavel =
        Q_LoteEntrada_.FieldByName(QStringLiteral("NUMERO_CAIXA")).toString().trimmed().startsWith(QLatin1Char('R'));
    const bool quarteado = !Q_LoteEntrada_.FieldByName(QStringLiteral("id_quarteio")).isNull();
    // A lot made from a planning item or a product reception passes without a carcass only if its
    // box number does not start with "R" and it has no quartering.
    return deItem && !rastreavel && !quarteado;
}

void ValidacaoDestinoCarcaca::carcacaDoQuarteio(Carcaca &carcaca) const
{
    // This reads the lot's first quartering by id_quarteio. When the box has none, the carcass is
    // left as it came, so the caller's zero test still fails.
    SqlQuery query(kCarcacaQuarteio);
    query.bind(QStringLiteral("numero_caixa"), Q_LoteEntrada_.FieldByName(QStringLiteral("NUMERO_CAIXA")).toString());
    query.exec();
    if (query.next()) {
        carcaca.id_registro_abate = query.value(0).toLongLong();
        carcaca.id_carcaca_pesagem = query.value(1).toLongLong();
    }
}

bool ValidacaoDestinoCarcaca::valida(const QString &banda, Carcaca &carcaca)
{
    const QString letra = LetraBanda(banda);

    // The summary row is opened before anything else. The lot is reopened unless the entry form is
    // 2 and no hook is being read.
    AbreVerificaDestino(estacao_.idOrdemProducao);
    if (!(estacao_.formaEntrada == 2 && !estacao_.lendo_gancheira))
        Q_LoteEntrada_.reopen();

    // Operation "R" and movement "S" pass without any destination check.
    if (estacao_.operacao == QLatin1String("R") || estacao_.vFormaMovimentacao == QLatin1String("S"))
        return true;

    if (lotePassaSemCarcaca())
        return true;

    // Only these four demands need slaughter data. Without a record id the carcass is looked up
    // through the quartering, and if that finds nothing either, the box is refused.
    const bool precisaCarcaca = destino("DATA_ABATE") == 1 || destino("PH") == 1 || destino("TEMPO_MATURACAO") == 1
        || destino("EXIGENCIA_CRONOLOGIA") == 1;
    if (precisaCarcaca && carcaca.id_registro_abate == 0) {
        carcacaDoQuarteio(carcaca);
        if (carcaca.id_registro_abate == 0)
            return rejeita(tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados "
                              "necessários para validação de exigências do destino informado nos Itens da Ordem de "
                              "Venda desta O.P. !\rEsta etiqueta não pode ser lida nesta O.P.!"),
                           16, true);
    }

    // The side letter decides which final origin the record's origin column falls back to.
    AbreRegistroAbate(carcaca.id_carcaca_pesagem, idLoteEntrada(), letra);
    const bool temRegistro = !Q_RegistroAbate.IsEmpty();
    // The readings and anomalies are those of the carcass the station names; without one, of
    // the record found.
    const qint64 idRegistro = carcaca.id_registro_abate != 0
        ? carcaca.id_registro_abate
        : Q_RegistroAbate.FieldByName(QStringLiteral("id_registro_abate")).toLongLong();

    // The disqualified-lot and origin checks need the record's slaughter lot and origin, so they
    // run only when a record was found.
    if (temRegistro) {
        const QString desclassificado = DesclassificaDestinoAbate(
            Q_RegistroAbate.FieldByName(QStringLiteral("id_lote_abate")).toLongLong(), estacao_.idOrdemProducao);
        if (!desclassificado.isEmpty())
            return rejeita(tr("Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o "
                              "Mercado de Destino %1!")
                               .arg(desclassificado),
                           18, false);
        if (!validaProcedencias(letra))
            return false;
    }

    // The remaining checks run in this order, and the first one that fails stops the rest, so only
    // one message is shown.
    if (destino("DATA_ABATE") == 1 && !validaDataAbate())
        return false;
    if ((destino("PH") == 1 || destino("TEMPO_MATURACAO") == 1) && !validaPH(idRegistro))
        return false;
    if ((destino("CLASSIFICADO_ABATE") == 1 || estacao_.habilitadoUE) && !validaDesclassificacao(idRegistro, letra))
        return false;
    if (destino("EXIGENCIA_CRONOLOGIA") == 1 && !validaCronologia(carcaca))
        return false;
    return true;
}

bool ValidacaoDestinoCarcaca::validaProcedencias(const QString &letra)
{
    SqlQuery pares(kDestinoProcedencia);
    pares.bind(QStringLiteral("id_destino_procedencia"), Q_RegistroAbate.FieldByName(QStringLiteral("id_destino_procedencia")));
    pares.bind(QStringLiteral("id_ordem_producao"), estacao_.idOrdemProducao);
    pares.exec();
    bool algum = false;
    // Every origin-and-destination pair must pass. With EU enabling, a pair with permitir 0
    // refuses the carcass. A pair that demands the Chile classification checks the side's
    // classification, column A for side "A" and column B otherwise.
    while (pares.next()) {
        algum = true;
        if (pares.value(QStringLiteral("permitir")).toInt() == 0 && estacao_.habilitadoUE)
            return rejeita(tr("O Mercado Destino \"%1\" - %2 da O.V. não permite carcaças habilitada para \"%3\" - %4")
                               .arg(pares.value(QStringLiteral("sigla_destino")).toString(),
                                    pares.value(QStringLiteral("descricao_destino")).toString(),
                                    pares.value(QStringLiteral("sigla_procedencia")).toString(),
                                    pares.value(QStringLiteral("descricao_procedencia")).toString()),
                           18, false);
        if (pares.value(QStringLiteral("exige_classificacao_chile")).toInt() == 1) {
            const QString classificacao =
                Q_RegistroAbate
                    .FieldByName(letra == QLatin1String("A") ? QStringLiteral("CLASSIFICACAO_CHILE_A")
                                                             : QStringLiteral("CLASSIFICACAO_CHILE_B"))
                    .toString();
            Q_ClassificacaoChile.bind(QStringLiteral("id_destino_procedencia"),
                                      pares.value(QStringLiteral("ID_DESTINO_PROCEDENCIA")));
            Q_ClassificacaoChile.bind(QStringLiteral("id_destino_abate"), pares.value(QStringLiteral("ID_DESTINO_ABATE")));
            Q_ClassificacaoChile.bind(QStringLiteral("classificacao"), classificacao);
            Q_ClassificacaoChile.Open();
            if (Q_ClassificacaoChile.IsEmpty())
                return rejeita(tr("O Mercado Destino \"%1\" da O.V. não permite a Classificação Chile \"%2\"")
                                   .arg(pares.value(QStringLiteral("descricao_destino")).toString(), classificacao),
                               18, false);
        }
    }
    // Without EU enabling, an origin with no pairs passes. With it, the lack of pairs is itself a
    // refusal.
    if (!algum && estacao_.habilitadoUE)
        return rejeita(tr("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem "
                          "de Produção.\rAcesse o cadastro de \"Destino Abate\" e informe as procedências "
                          "permitidas!!!"),
                       18, false);
    return true;
}

bool ValidacaoDestinoCarcaca::validaDataAbate()
{
    // Without a slaughter date on the order, every carcass is refused here.
    if (estacao_.dataAbate.isNull())
        return rejeita(tr("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba "
                          "\"Lote Matéria-Prima\"."),
                       20, true);
    const QVariant dataCarcaca = Q_RegistroAbate.FieldByName(QStringLiteral("DATA_ABATE"));
    // The carcass passes only when a record exists with a non-null date equal to the order's date.
    // The message's reason depends on whether any destination is an export order.
    if (!Q_RegistroAbate.IsEmpty() && !dataCarcaca.isNull() && dataCarcaca.toDate() == estacao_.dataAbate)
        return true;
    const QString motivo = destino("ORDEM_EXPORTACAO") == 1
        ? tr("E o destino informado na Ordem de Venda exige que essas datas sejam iguais!")
        : tr("E o destino M.I. exige que essas datas sejam iguais!");
    return rejeita(tr("A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). \r%3")
                       .arg(estacao_.dataAbate.toString(kFormatoData), data(dataCarcaca), motivo),
                   20, true);
}

bool ValidacaoDestinoCarcaca::validaPH(qint64 id_registro_abate)
{
    Q_VerificaPH.bind(QStringLiteral("id_registro_abate"), idOuNulo(id_registro_abate));
    Q_VerificaPH.Open();
    // Having no reading at all is a refusal whether pH or maturation was the demand.
    if (Q_VerificaPH.IsEmpty())
        return rejeita(tr("PH não informado para esta Carcaça!\rData Abate: %1\rSequência: %2")
                           .arg(data(Q_RegistroAbate.FieldByName(QStringLiteral("data_abate"))),
                                Q_RegistroAbate.FieldByName(QStringLiteral("sequencia_abate")).toString()),
                       22, true);

    // Whether the carcass is matured is read from the first reading only. It picks both the
    // matured pH range and the maturation check below.
    const bool maturada = Q_VerificaPH.value(0, QStringLiteral("maturacao")).toInt() == 1;
    // With EU enabling, every reading must lie inside the range. With a range of 5.40–5.80, a
    // reading of 5.81 is 581 > 580 and is refused. Without EU enabling only the first reading's
    // result is checked.
    if (destino("PH") == 1 && estacao_.habilitadoUE) {
        const QVariant minimo = Q_VerificaDestino.FieldByName(maturada ? QStringLiteral("minimo_ph_maturado")
                                                                       : QStringLiteral("minimo_ph"));
        const QVariant maximo = Q_VerificaDestino.FieldByName(maturada ? QStringLiteral("maximo_ph_maturado")
                                                                       : QStringLiteral("maximo_ph"));
        for (int linha = 0; linha < Q_VerificaPH.RecordCount(); ++linha) {
            const QVariant ph = Q_VerificaPH.value(linha, QStringLiteral("valor_ph"));
            if (centesimos(ph) < centesimos(minimo) || centesimos(ph) > centesimos(maximo))
                return rejeita(tr("Esta carcaça não está classificada por PH!\rPH Carcaça = %1\rPH Mercado Destino = "
                                  "%2 a %3")
                                   .arg(numero(ph), numero(minimo), numero(maximo)),
                               22, true);
        }
    } else if (destino("PH") == 1) {
        const QString resultado = Q_VerificaPH.value(0, QStringLiteral("RESULTADO_CLASSIFICACAO")).toString().trimmed();
        const int modelo = destino("MODELO_RASTREABILIDADE");
        // Models S and B (2 and 3) demand "EX". Model N (1) refuses only "NE". A destination with
        // no model (0) checks nothing here.
        if (modelo >= 2 && resultado != QLatin1String("EX"))
            return rejeita(tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \rE o "
                              "destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                           20, true);
        if (modelo == 1 && resultado == QLatin1String("NE"))
            return rejeita(tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável "
                              "na Digitação de PH. \rE o destino informado na Ordem de Venda exige que o PH seja "
                              "verificado.!!"),
                           20, true);
    }

    // Hours come from the first reading. For example, 36 hours between closing and opening against
    // 48 required is refused.
    if (destino("TEMPO_MATURACAO") == 1) {
        if (!maturada)
            return rejeita(tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!"),
                           22, true);
        const QVariant horas = Q_VerificaPH.value(0, QStringLiteral("HORAS"));
        const int exigidas = destino("QTDE_TEMPO_MATURACAO");
        if (horas.toDouble() < exigidas)
            return rejeita(tr("A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o "
                              "fechamento e a abertura da câmara (%2) - %3 hora(s) -. \rE o destino informado na Ordem "
                              "de Venda exige que seja maior ou igual.!!")
                               .arg(QString::number(exigidas), Q_VerificaPH.value(0, QStringLiteral("CAMARA")).toString(),
                                    numero(horas)),
                           20, true);
    }
    return true;
}

bool ValidacaoDestinoCarcaca::validaDesclassificacao(qint64 id_registro_abate, const QString &letra)
{
    Q_VerificaDesclassificacao.bind(QStringLiteral("id_registro_abate"), idOuNulo(id_registro_abate));
    Q_VerificaDesclassificacao.bind(QStringLiteral("id_ordem_producao"), estacao_.idOrdemProducao);
    Q_VerificaDesclassificacao.bind(QStringLiteral("banda"), letra);
    Q_VerificaDesclassificacao.Open();
    if (Q_VerificaDesclassificacao.IsEmpty())
        return true;
    // Reasons are listed once each, in query order, joined by " , ". The market named is the one
    // on the first row.
    QStringList motivos;
    for (int linha = 0; linha < Q_VerificaDesclassificacao.RecordCount(); ++linha) {
        const QString motivo = Q_VerificaDesclassificacao.value(linha, QStringLiteral("descricao_motivo")).toString();
        if (!motivos.contains(motivo))
            motivos.append(motivo);
    }
    const QString v_mensagens_motivos = motivos.join(QStringLiteral(" , "));
    return rejeita(tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1\rMotivo(s) :%2")
                       .arg(Q_VerificaDesclassificacao.value(0, QStringLiteral("sigla_mercado")).toString(),
                            v_mensagens_motivos),
                   18, false);
}

bool ValidacaoDestinoCarcaca::validaCronologia(const Carcaca &carcaca)
{
    int minimo = estacao_.minimoMesesCronologia;
    int maximo = estacao_.maximoMesesCronologia;
    // The station's months are kept only when no record was found and the carcass came from the
    // station. Otherwise the record's age class gives the range.
    if (!Q_RegistroAbate.IsEmpty() || !carcaca.idadeDaEstacao) {
        minimo = Q_RegistroAbate.FieldByName(QStringLiteral("idade_minima")).toInt();
        maximo = Q_RegistroAbate.FieldByName(QStringLiteral("idade_maxima")).toInt();
    }
    const int minimoDestino = destino("MES_MININO_CRONOLOGIA");
    const int maximoDestino = destino("MES_MAXIMO_CRONOLOGIA");
    // The carcass range must lie inside the destination's range. Destination 12–30 accepts a
    // carcass of 18–24, but refuses one of 10–24 because 12 > 10.
    if (minimoDestino <= minimo && maximoDestino >= maximo)
        return true;
    return rejeita(tr("Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que "
                      "prevê Cronologia de \"%3 à %4\". \rO destino informado na Ordem de Venda exige que a Cronologia "
                      "seja válida!!")
                       .arg(minimo)
                       .arg(maximo)
                       .arg(minimoDestino)
                       .arg(maximoDestino),
                   18, true);
}

bool ValidacaoDestinoCarcaca::ProcedenciaNaoPermitida()
{
    // The empty side is not 'B', so the origin falls back to side A's final origin.
    AbreRegistroAbate(estacao_.id_carcaca_pesagem, idLoteEntrada(), QString());
    // Nothing to check without a slaughter record: the label read is not a carcass's.
    if (Q_RegistroAbate.IsEmpty() || !ValidacaoProcedenciaAtiva(estacao_.idLinhaProducao))
        return false;
    const qint64 origem = Q_RegistroAbate.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).toLongLong();
    // True here means the entry is blocked, which is the opposite sense to the valida checks. It
    // returns false when there is no record, the check is off for the line, or the origin is
    // allowed.
    if (ProcedenciaPermitidaOP(estacao_.idOrdemProducao, origem))
        return false;
    QString permitidas = ListaProcedenciasOP(estacao_.idOrdemProducao);
    // With no allowed origins, the list in the message is replaced by a sentence saying so.
    if (permitidas.isEmpty())
        permitidas = tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.");
    presenter().messageBox(BoxKind::Error, tr("Erro"),
                           tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está "
                              "permitida para esta Ordem de Produção! Procedências permitidas: (%2)!")
                               .arg(SiglaDestino(origem), permitidas),
                           {DialogButton::Ok});
    return true;
}

} // namespace mervo
