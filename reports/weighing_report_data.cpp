/*
 * Loads the report's data for one production order and date. The main query returns one row per
 * species, product and, with the break, quality, ordered so that each group's rows are adjacent.
 * load() walks these rows and opens a species or product group whenever the key changes. In the
 * analytic form, further queries fetch each row's weights and the group and order totals. In the
 * synthetic form the main query's counts and sums are used, and group totals are added up
 * afterwards.
 */
#include "reports/weighing_report_data.h"

#include "db/sql_query.h"

#include <QLocale>
#include <QVariant>

namespace mervo {

namespace {

// Weighings without a species or without a quality are matched by "IS NOT DISTINCT FROM": they
// form their own group and row, so every booked weight is listed and counted in the totals.
const QString kRelatorio = QStringLiteral(
    "SELECT ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,\n"
    "       ORDP.NUMERO_CERTIFICADO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO AS DESCRICAO_PRODUTO,\n"
    "       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA, ESP.DESCRICAO AS DESCRICAO_ESPECIE_GADO,\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN PD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN QUAL.DESCRICAO ELSE '' END AS DESCRICAO_QUALIDADE_CARCACA,\n"
    "       PD.ID_ESPECIE_GADO, PD.SEQUENCIAL_PRODUTO, CAST(:DATA_DESOSSA AS date) AS DATA,\n"
    "       count(*) AS TOTAL_PECAS, coalesce(sum(PD.PESO), 0) AS TOTAL_PESO\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN MERVO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    "  JOIN MERVO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    "  JOIN MERVO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA\n"
    "  LEFT JOIN MERVO_PEC.ESPECIE_GADO ESP ON ESP.ID_ESPECIE_GADO = PD.ID_ESPECIE_GADO\n"
    "  LEFT JOIN MERVO_PEC.QUALIDADE_CARCACA QUAL ON QUAL.ID_QUALIDADE_CARCACA = PD.ID_QUALIDADE_CARCACA\n"
    " WHERE ORDP.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"
    "   AND ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND ORDP.DATA = :DATA_DESOSSA\n"
    " GROUP BY ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,\n"
    "          ORDP.NUMERO_CERTIFICADO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO, PROC.DESCRICAO, ESP.DESCRICAO,\n"
    "          11, 12, PD.ID_ESPECIE_GADO, PD.SEQUENCIAL_PRODUTO\n"
    " ORDER BY PD.ID_ESPECIE_GADO NULLS LAST, PROD.CODIGO_PRODUTO, PD.SEQUENCIAL_PRODUTO, 11 NULLS LAST");

// Lists a row's weights in booking order. With the break off (0) the quality test is skipped, so
// every weight of the species and product is listed. The bigint casts let a NULL species or
// quality match the rows where it is NULL.
const QString kPeso = QStringLiteral(
    "SELECT PESO FROM MERVO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"
    "   AND ID_ESPECIE_GADO IS NOT DISTINCT FROM CAST(:ID_ESPECIE_GADO AS bigint)\n"
    "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
    "   AND (CAST(:QUEBRA_QUALIDADE AS integer) = 0\n"
    "        OR ID_QUALIDADE_CARCACA IS NOT DISTINCT FROM CAST(:ID_QUALIDADE_CARCACA AS bigint))\n"
    " ORDER BY NUMERO, ID_PESAGEM_DESOSSA");

// Gives the product totals and mean tare: each weighing's three tares, NULL taken as 0, summed
// over the product and divided by the count. nullif makes that division NULL when there are no
// rows, and the outer coalesce turns it into 0. E.g. tares 1.2+0.3 and 1.0+0.5 over 2 weighings
// give 1.500. Quality is not filtered here.
const QString kSomaProduto = QStringLiteral(
    "SELECT count(*) AS PECAS, coalesce(sum(PESO), 0) AS PESO,\n"
    "       round(coalesce(sum(coalesce(TARA_GANCHEIRA, 0) + coalesce(TARA_CARRETILHA, 0)\n"
    "                          + coalesce(TARA_BALANCIM, 0)) / nullif(count(*), 0), 0), 3) AS TARA_MEDIA\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"
    "   AND ID_ESPECIE_GADO IS NOT DISTINCT FROM CAST(:ID_ESPECIE_GADO AS bigint)\n"
    "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");

const QString kSomaEspecie = QStringLiteral(
    "SELECT count(*) AS PECAS, coalesce(sum(PESO), 0) AS PESO\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"
    "   AND ID_ESPECIE_GADO IS NOT DISTINCT FROM CAST(:ID_ESPECIE_GADO AS bigint)");

const QString kSomaTotal = QStringLiteral(
    "SELECT count(*) AS PECAS, coalesce(sum(PESO), 0) AS PESO\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO");

// A NULL id becomes a NULL typed as qlonglong, and any other value becomes a qlonglong, so the
// parameter carries an integer type either way.
QVariant nullableId(const QVariant &value)
{
    return value.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(value.toLongLong());
}

// Runs the query and copies the first row's sums; with no row, both outputs keep the values they
// had.
void readSums(SqlQuery &query, double &pecas, double &peso)
{
    query.exec();
    if (query.next()) {
        pecas = query.value(QStringLiteral("PECAS")).toDouble();
        peso = query.value(QStringLiteral("PESO")).toDouble();
    }
}

} // namespace

std::optional<WeighingReportData> WeighingReportLoader::load(const WeighingReportRequest &request)
{
    SqlQuery Q_Relatorio(kRelatorio);
    Q_Relatorio.bind(QStringLiteral("CODIGO_EMPRESA"), request.codigoEmpresa)
        .bind(QStringLiteral("ORDEM_PRODUCAO"), request.ordemProducao)
        .bind(QStringLiteral("DATA_DESOSSA"), request.dataDesossa)
        .bind(QStringLiteral("QUEBRA_QUALIDADE"), request.quebraQualidade ? 1 : 0)
        .exec();

    WeighingReportData data;
    data.sintetico = request.sintetico;
    data.quebraQualidade = request.quebraQualidade;
    QVariant especieAtual, produtoAtual;
    bool first = true;
    while (Q_Relatorio.next()) {
        const QVariant especie = Q_Relatorio.value(QStringLiteral("ID_ESPECIE_GADO"));
        const QVariant produto = Q_Relatorio.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
        // Header fields are read from the first row only; the query selects a single order, so
        // they repeat on every row.
        if (first) {
            data.ordemProducao = Q_Relatorio.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong();
            data.procedencia = Q_Relatorio.value(QStringLiteral("DESCRICAO_PROCEDENCIA")).toString();
            data.data = request.dataDesossa;
            data.placa = Q_Relatorio.value(QStringLiteral("PLACA")).toString();
            data.quantidade = Q_Relatorio.value(QStringLiteral("QUANTIDADE")).toDouble();
            data.numeroCertificado = Q_Relatorio.value(QStringLiteral("NUMERO_CERTIFICADO")).toString();
        }
        // A new species starts on the first row or when the id changes. Nullness is compared
        // first, so a NULL species never equals species 0. This relies on the main query's ORDER
        // BY keeping each species' rows together, with NULL last.
        const bool novaEspecie = first || especie.isNull() != especieAtual.isNull()
                                 || especie.toLongLong() != especieAtual.toLongLong();
        if (novaEspecie) {
            WeighingSpeciesGroup group;
            group.descricaoEspecie = especie.isNull() ? tr("(sem espécie)")
                                                      : Q_Relatorio.value(QStringLiteral("DESCRICAO_ESPECIE_GADO")).toString();
            if (!request.sintetico) {
                SqlQuery Q_SomaEspecie(kSomaEspecie);
                Q_SomaEspecie.bind(QStringLiteral("ORDEM_PRODUCAO"), request.ordemProducao)
                    .bind(QStringLiteral("ID_ESPECIE_GADO"), nullableId(especie));
                readSums(Q_SomaEspecie, group.pecas, group.peso);
            }
            data.species.append(group);
        }
        WeighingSpeciesGroup &speciesGroup = data.species.last();
        // A product group opens on a new species or a changed product sequence. On the first row
        // novaEspecie is already true, so the empty produtoAtual is never compared alone.
        if (novaEspecie || produto.toLongLong() != produtoAtual.toLongLong()) {
            WeighingProductGroup group;
            group.codigoProduto = Q_Relatorio.value(QStringLiteral("CODIGO_PRODUTO")).toString();
            group.descricaoProduto = Q_Relatorio.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
            if (!request.sintetico) {
                SqlQuery Q_SomaProduto(kSomaProduto);
                Q_SomaProduto.bind(QStringLiteral("ORDEM_PRODUCAO"), request.ordemProducao)
                    .bind(QStringLiteral("ID_ESPECIE_GADO"), nullableId(especie))
                    .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), produto.toLongLong());
                readSums(Q_SomaProduto, group.pecas, group.peso);
                // readSums has left the query on its row, so the mean tare is read from that same
                // row.
                group.taraMedia = Q_SomaProduto.value(QStringLiteral("TARA_MEDIA")).toDouble();
            }
            speciesGroup.products.append(group);
        }
        WeighingProductGroup &productGroup = speciesGroup.products.last();
        // The current keys are updated only after both groups are resolved, so the comparisons
        // above always see the previous row.
        first = false;
        especieAtual = especie;
        produtoAtual = produto;

        const QVariant qualidade = Q_Relatorio.value(QStringLiteral("ID_QUALIDADE_CARCACA"));
        WeighingQualityRow row;
        // Only with the break does a NULL quality get the placeholder; without it, the main query
        // returns 0 and an empty description on every row.
        row.descricaoQualidade = request.quebraQualidade && qualidade.isNull()
                                     ? tr("(sem qualidade)")
                                     : Q_Relatorio.value(QStringLiteral("DESCRICAO_QUALIDADE_CARCACA")).toString();
        if (request.sintetico) {
            row.pecas = Q_Relatorio.value(QStringLiteral("TOTAL_PECAS")).toDouble();
            row.peso = Q_Relatorio.value(QStringLiteral("TOTAL_PESO")).toDouble();
        } else {
            SqlQuery Q_Peso(kPeso);
            Q_Peso.bind(QStringLiteral("ORDEM_PRODUCAO"), request.ordemProducao)
                .bind(QStringLiteral("ID_ESPECIE_GADO"), nullableId(especie))
                .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), produto.toLongLong())
                .bind(QStringLiteral("QUEBRA_QUALIDADE"), request.quebraQualidade ? 1 : 0)
                .bind(QStringLiteral("ID_QUALIDADE_CARCACA"), nullableId(qualidade))
                .exec();
            while (Q_Peso.next()) {
                const double peso = Q_Peso.value(0).toDouble();
                row.pesos.append(peso);
                row.peso += peso;
            }
            // In the analytic form, pieces are the number of listed weights and the row weight is
            // their sum.
            row.pecas = row.pesos.size();
        }
        productGroup.rows.append(row);
    }
    // No row from the main query means nothing was weighed for that order and date.
    if (first)
        return std::nullopt;

    if (request.sintetico) {
        // The synthetic footers are the sums of their group's rows.
        for (WeighingSpeciesGroup &speciesGroup : data.species) {
            for (WeighingProductGroup &productGroup : speciesGroup.products) {
                for (const WeighingQualityRow &row : productGroup.rows) {
                    // E.g. rows of 3 pieces/30.5 kg and 2 pieces/20 kg make the product 5
                    // pieces/50.5 kg. Products then add into their species, and species into the
                    // order.
                    productGroup.pecas += row.pecas;
                    productGroup.peso += row.peso;
                }
                speciesGroup.pecas += productGroup.pecas;
                speciesGroup.peso += productGroup.peso;
            }
            data.pecas += speciesGroup.pecas;
            data.peso += speciesGroup.peso;
        }
        return data;
    }

    // The analytic totals come from the database for the whole order, species or product.
    SqlQuery Q_SomaTotal(kSomaTotal);
    Q_SomaTotal.bind(QStringLiteral("ORDEM_PRODUCAO"), request.ordemProducao);
    // The order total covers every weighing of the order, whatever its species or product.
    readSums(Q_SomaTotal, data.pecas, data.peso);
    return data;
}

QString formatReportNumber(double value, int decimals)
{
    QLocale locale = QLocale::c();
    // The C locale omits group separators by default, and resetting the options turns them on. So
    // 12345.5 with 3 decimals becomes 12,345.500 whatever the system locale is.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', decimals);
}

QString weightList(const QList<double> &weights)
{
    QString text;
    for (double weight : weights)
        text += QLatin1Char(' ') + formatReportNumber(weight, 3) + QStringLiteral(" -");
    return text;
}

} // namespace mervo
