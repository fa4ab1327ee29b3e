#pragma once

// The label inspector's order mode: labels checked against a production order's destination
// markets with the station's carcass checks, as the station holds its state once the order is
// open and the label has been read. No window opens: the check's message is captured and
// printed.

#include "traceability/barcode_parameters.h"
#include "traceability/carcass_destination_validation.h"
#include "traceability/lote_entrada_query.h"

#include <QString>

namespace mervo::inspector {

class OrderInspector {
public:
    // Loads the order, its line, company and the company's European-market flag; raises
    // OperatorError when the order does not exist.
    explicit OrderInspector(qint64 idOrdemProducao);

    int codigoEmpresa() const { return dados_.codigoEmpresa; }

    // One line with what the order's destinations demand:
    //   order <id> | line <id> | company <code> [| EU-enabled] | <requirements or "nothing required"> [| export]
    QString requirements();

    // One line per code (without its line end):
    //   <code> | passes
    //   <code> | refused (<font size>): <message, line breaks as " / ">
    //   <code> | not a carcass label
    //   <code> | refused: <decoding text>
    QString verdict(ParametrosCodigoBarras &consulta, const QString &codigo);

private:
    void prepara(qint64 idRegistroAbate, qint64 idCarcacaPesagem);

    qint64 idOrdemProducao_;
    DadosEstacaoCarcaca dados_;
    LoteEntradaQuery Q_LoteEntrada;
    ValidacaoDestinoCarcaca validacao_;
};

} // namespace mervo::inspector
