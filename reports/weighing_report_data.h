#pragma once

// The data of the deboning weighing report: the weighings of one production order, grouped by
// species, product and (optionally) carcass quality, with the totals read from the database.

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mervo {

struct WeighingReportRequest {
    int codigoEmpresa = 0;
    qint64 ordemProducao = 0;
    QDate dataDesossa;
    bool quebraQualidade = true; // "Fazer Quebra Pela Qualidade da Carcaça"
    bool sintetico = false;      // summary (counts and sums) instead of every weight
};

// One detail row: a quality within a product (the whole product without the break).
struct WeighingQualityRow {
    QString descricaoQualidade;
    QList<double> pesos; // analytic: every weight of the row in booking order
    double pecas = 0;
    double peso = 0;
};

struct WeighingProductGroup {
    QString codigoProduto;
    QString descricaoProduto;
    QList<WeighingQualityRow> rows;
    double pecas = 0;
    double peso = 0;
    double taraMedia = 0; // analytic only
};

struct WeighingSpeciesGroup {
    QString descricaoEspecie;
    QList<WeighingProductGroup> products;
    double pecas = 0;
    double peso = 0;
};

struct WeighingReportData {
    bool sintetico = false;
    bool quebraQualidade = true;
    qint64 ordemProducao = 0;
    QString procedencia;
    QDate data;
    QString placa;
    double quantidade = 0;
    QString numeroCertificado;
    QList<WeighingSpeciesGroup> species;
    double pecas = 0;
    double peso = 0;
};

class WeighingReportLoader {
    Q_DECLARE_TR_FUNCTIONS(mervo::WeighingReportLoader)

public:
    // The report's rows, or nothing when the order has no weighing on that date. Database
    // errors propagate (DatabaseError).
    static std::optional<WeighingReportData> load(const WeighingReportRequest &request);
};

// A number with thousands separators and a fixed count of decimals ("#,##0.000" is 3).
QString formatReportNumber(double value, int decimals);
// The analytic detail memo: " 12,345.000 -" for each weight.
QString weightList(const QList<double> &weights);

} // namespace mervo
