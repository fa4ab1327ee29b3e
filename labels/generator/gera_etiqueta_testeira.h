#pragma once
// The label generator: a worker thread that runs one label job. For each label it numbers the
// box, validates the label, books the entry lot and its companions, allocates a shelf, prints
// the primary and secondary layouts and records second copies; it reports progress and
// messages through calls it runs on the user-interface thread, and frees itself when done.
//
// The worker's statements run on a connection of its own (WorkerConnection: the same operator,
// role and company as the shared one), which sees only committed rows: a caller that booked
// rows the job relies on commits them before it starts the job. Each label is one unit of work
// on that connection: its bookings, its print and, when it fails, its cancellation are
// committed together once the printer took the label (or the label was cancelled); a worker
// that dies half-way leaves nothing of the label booked.
//
// Never wait for a worker on the user-interface thread: it waits for that thread on every call
// it makes there. Watch processoTerminado() or the signal jobEncerrado() instead.

#include "labels/generator/etiqueta_gerador.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

namespace mervo::gerador {

class ReservasGerador;

// The process-wide print lock: one job that prints to ports at a time. Padded so that the lock
// has a cache line of its own.
struct alignas(128) TFixCriticalSection {
    std::timed_mutex trava;
};
TFixCriticalSection &travaImpressao();

class TGeraEtiquetaTesteira : public QThread {
    Q_OBJECT
public:
    // Creates the worker for a copy of the job and starts it at once. In internal-label mode
    // the job prints once and hands its label count to the layout. The worker frees itself when
    // the job ends; the pointer is only for watching it (QPointer) or asking it to stop
    // (requestInterruption: it stops before its next label).
    static TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etq, bool etqInterna);

    // False while the job runs, true once it has ended for any reason.
    bool processoTerminado() const { return FprocessoTerminado.load(); }

Q_SIGNALS:
    // The job ended: the outcome of its last label and the last box number used.
    void jobEncerrado(bool retornoValidacaoTesteira, const QString &numeroCaixa);

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna);

    enum class Seguir { Sim, Nao };
    Seguir gerarEtiqueta(bool primeira, ReservasGerador &reservas);
    void executarJob();

    // Calls run on the user-interface thread; the worker waits for each.
    void naInterface(const std::function<void()> &chamada);
    void ExibirMensagemSincronizada();
    void IniciarProgresso();
    void AvancarProgresso();
    void AtualizarConsultasTela();
    void piscarConfirmacao();
    // Messages of the label's unit wait until it ended (committed or undone): the operator reads
    // them without a transaction held open.
    void mostrarDepois(const QString &texto, int tamanhoFonte);
    void exibirPendentes();
    QList<QPair<QString, QString>> parametrosAdicionais();
    QString GerarNumeroCaixa();

public:
    // Read by tests and callers only after the job ended.
    bool validouEtq = true;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = true;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    TLoteAbate loteAbate;

private:
    std::atomic<bool> FprocessoTerminado{false};
    QList<QPair<QString, int>> pendentes_;
    bool temParametrosAdicionais_ = false;
    bool temEtiquetasInternas_ = false;
};

} // namespace mervo::gerador
