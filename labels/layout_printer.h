#pragma once
// Prints the current label of a job with its primary or secondary layout: template layouts
// through the printer's command text, export layouts through a work file. No windows: messages
// go through the job's message routine, bookings through the job's bookings.

#include "labels/label_job.h"
#include "labels/printer_output.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <functional>
#include <memory>

namespace mervo {

// The bookings of a label that printing can undo or complete (the label generator's).
class ReservasEtiqueta {
public:
    virtual ~ReservasEtiqueta() = default;
    // Undoes the label's bookings; the reason starts with a two-digit code and a hyphen.
    virtual void CancelarLoteEntrada(const QString &motivo) = 0;
    // Marks the carcass's slaughter register as printed.
    virtual void MarcarImpressaoRegistroAbate() = 0;
};

// Bookings of a job that books nothing (second copies printed by hand, the print-label tool).
class SemReservas : public ReservasEtiqueta {
public:
    void CancelarLoteEntrada(const QString &) override {}
    void MarcarImpressaoRegistroAbate() override {}
};

// A folder for one label's work file under `base`: made anew under a random name, open to its
// owner only (0700). Null when it cannot be made.
std::unique_ptr<QTemporaryDir> pastaPrivadaDeEtiqueta(const QString &base);

class LayoutPrinter {
public:
    LayoutPrinter(TEtiqueta etiqueta, ReservasEtiqueta &reservas,
                  MostrarMensagemEtiqueta mostrar = mensagemPeloPresenter());

    // Prints the current label with the primary layout, or with the secondary one (true at once
    // when the job has none). Sets and returns etiquetaImpressa. Never throws.
    bool ImprimirLayout(bool secundario);

    TEtiqueta etiqueta;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    // The connection of the worker's statements ("data_base" = the calling thread's Data_Base).
    QString dataBaseNameThread;
    // Set when the layout key does not exist: the job ends.
    bool layoutInexistente = false;

    // Where the export layouts' work files are made (by default the system's temporary folder):
    // each label's file lives in a private folder of its own there while the label prints.
    QString pastaTrabalho;

private:
    struct Layout;
    bool imprimirModelo(const Layout &layout);
    bool imprimirExportacao(const Layout &layout);
    QString arquivoDeTrabalho(std::unique_ptr<QTemporaryDir> &pasta) const;
    void cancelar(const QString &motivo);
    QSqlDatabase conexao() const;

    ReservasEtiqueta &reservas_;
    MostrarMensagemEtiqueta mostrar_;
    bool cancelada_ = false;
};

} // namespace mervo
