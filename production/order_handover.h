#pragma once

// What the order list hands to the weighing station when it opens it: the order row, its
// production line, the day and the terminal's context, as values read once. The station never
// goes back to the order list's controls for them.

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace mervo {

struct OrdemEstacao {
    QSqlRecord ordem;                 // the order list's current row (Q_PesagemDesossa)
    QSqlRecord linha;                 // the production line of the list (Q_Linha)
    QDate dataDesossa;                // the day of the list
    qint64 processo = 0;              // the process chosen in the list (0: every process)
    QString nomeTerminal;             // NomeTerminal
    QString aliasTerminal;            // AliasTerminal
    bool usandoLocalProducao = false; // UsandoLocalProducao
    qint64 localProducao = 0;         // LocalProducao
    bool usandoControleParadas = false;

    // A field of the order row or of the line, by name without regard to case (Null when absent).
    QVariant campoOrdem(const QString &name) const { return campo(ordem, name); }
    QVariant campoLinha(const QString &name) const { return campo(linha, name); }

private:
    static QVariant campo(const QSqlRecord &record, const QString &name)
    {
        const int index = record.indexOf(name);
        return index < 0 ? QVariant() : record.value(index);
    }
};

} // namespace mervo
