#pragma once

// The station's entry-lot query: the box read, looked up by its box number among the company's
// lots in stock. The station owns one and keeps it open on the lot; the label checks, the
// carcass checks, the confirmation and the reader read its columns.
//
//     LoteEntradaQuery Q_LoteEntrada;
//     Q_LoteEntrada.open(codigoEmpresaDaLinha, numeroCaixa);
//     if (Q_LoteEntrada.isEmpty()) ... "Etiqueta Inexistente!"
//     const QVariant peso = Q_LoteEntrada.FieldByName(QStringLiteral("PESO"));

#include "db/data_query.h"

#include <QString>
#include <QVariant>

namespace mervo {

class LoteEntradaQuery {
public:
    LoteEntradaQuery();

    // Opens the query for a box number of a company (the company of the station's line): the
    // lots with that box number whose warehouse belongs to the company, neither cancelled nor
    // shipped nor tied to a sales-order lot, newest first; the first row is the current one.
    void open(int codigoEmpresa, const QString &numeroCaixa);
    // Runs the query again with the parameters of the last open; does nothing when it was
    // never opened.
    void reopen();
    void close();

    bool isOpen() const { return query_.Active(); }
    int rowCount() const { return query_.RecordCount(); }
    bool isEmpty() const { return query_.IsEmpty(); }
    // A column of the current row by name (without regard to case); Null without a row, or when
    // the query was never opened. An unknown column raises DatabaseError once it is open.
    QVariant FieldByName(const QString &column) const;
    bool hasField(const QString &column) const { return query_.hasField(column); }

    int codigoEmpresa() const { return codigoEmpresa_; }
    const QString &numeroCaixa() const { return numeroCaixa_; }

    // The underlying query (navigation, grids) and its statement text.
    DataQuery &query() { return query_; }
    const DataQuery &query() const { return query_; }
    static QString statement();

private:
    DataQuery query_;
    bool everOpened_ = false;
    int codigoEmpresa_ = 0;
    QString numeroCaixa_;
};

} // namespace mervo
