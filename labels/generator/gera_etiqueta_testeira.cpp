/*
 * Runs one label job on its own thread: the static factory starts the worker, run() takes the
 * process-wide print lock unless the job prints through the printer spool, and executarJob() loops
 * over the labels, calling gerarEtiqueta() for each inside one database unit. Every touch of the
 * caller's widgets and queries goes through naInterface(), which blocks the worker until the
 * user-interface thread has run the call. Messages raised during a label are queued by
 * mostrarDepois() and shown by exibirPendentes() only after that label's unit has closed. Whatever
 * the path, the job ends by setting the finished flag and emitting jobEncerrado().
 */
#include "labels/generator/gera_etiqueta_testeira.h"

#include "core/presenter.h"
#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/generator/reservas_gerador.h"
#include "labels/generator/validacao_etiqueta.h"
#include "labels/layout_printer.h"
#include "traceability/barcode_parameters.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <utility>

namespace mervo::gerador {

namespace {

// How long the confirmation panel shows after each label.
constexpr int kPiscarConfirmacaoMs = 800;

} // namespace

// A function-local static, built on first use with thread-safe initialisation and shared by every
// worker of the process.
TFixCriticalSection &travaImpressao()
{
    static TFixCriticalSection trava;
    return trava;
}

// finished is emitted on the worker thread, while deleteLater runs on the thread the object lives
// in, the creator's. The connection is made before start() so that a job which ends at once still
// frees the worker.
TGeraEtiquetaTesteira *TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etq, bool etqInterna)
{
    auto *worker = new TGeraEtiquetaTesteira(etq, etqInterna);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    return worker;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna)
    : etiqueta(etq)
{
    // In internal-label mode the caller's count becomes the layout's internal count and the job
    // prints a single label: qtdEtiquetas 12 gives quantidadeEtiquetasInternas 12 and one pass of
    // the loop. Otherwise the additional-parameter query is dropped, so temParametrosAdicionais_
    // ends false and parametrosAdicionais() returns no rows without a round trip.
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etq.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    // The caller's queries are looked at here, on their own thread; the worker reaches them
    // only through calls run there.
    temParametrosAdicionais_ = !etiqueta.Q_ParametrosAdicionais.isNull();
    temEtiquetasInternas_ = !etiqueta.Q_EtiquetaInterna.isNull();
    const QString nome = etiqueta.dataBaseName.trimmed();
    // A blank or whitespace-only name falls back to the default name.
    dataBaseNameThread = nome.isEmpty() ? QStringLiteral("data_base") : nome;
}

// On the user-interface thread the call runs directly, because a blocking queued call from a
// thread to itself would deadlock. From the worker it waits until the call has run, so locals
// captured by reference stay valid.
void TGeraEtiquetaTesteira::naInterface(const std::function<void()> &chamada)
{
    // This object lives on the thread that created it (the user-interface thread).
    if (QThread::currentThread() == thread())
        chamada();
    else
        QMetaObject::invokeMethod(this, chamada, Qt::BlockingQueuedConnection);
}

void TGeraEtiquetaTesteira::ExibirMensagemSincronizada()
{
    naInterface([this] { ExibeMensagemPadrao(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro); });
}

void TGeraEtiquetaTesteira::mostrarDepois(const QString &texto, int tamanhoFonte)
{
    pendentes_.append({texto, tamanhoFonte});
}

void TGeraEtiquetaTesteira::exibirPendentes()
{
    // The queue is taken out before anything is shown, so it is left empty for the next label and
    // each message shows once. Every queued message plays the error sound.
    const auto pendentes = std::exchange(pendentes_, {});
    for (const auto &[texto, fonte] : pendentes) {
        mensagemSincronizada = texto;
        tamanhoFonteMsg = fonte;
        disparaSomErro = true;
        ExibirMensagemSincronizada();
    }
}

void TGeraEtiquetaTesteira::IniciarProgresso()
{
    naInterface([this] {
        if (QObject *barra = etiqueta.BarraStatus.data()) {
            QMetaObject::invokeMethod(barra, "clearMessage");
            QMetaObject::invokeMethod(barra, "showMessage",
                                      Q_ARG(QString, QCoreApplication::translate("mervo::GeradorEtiqueta", "Etiquetas : 1 de %1").arg(etiqueta.qtdEtiquetas)));
        }
    });
}

void TGeraEtiquetaTesteira::AvancarProgresso()
{
    naInterface([this] {
        // Each finished label raises the gauge by one from the value it holds. executarJob() sets
        // that value to zero and the maximum to the label count first.
        if (QObject *gauge = etiqueta.BarraProgressao.data())
            gauge->setProperty("value", gauge->property("value").toInt() + 1);
        if (QObject *barra = etiqueta.BarraStatus.data())
            QMetaObject::invokeMethod(
                barra, "showMessage",
                Q_ARG(QString, QCoreApplication::translate("mervo::GeradorEtiqueta", "Etiquetas Impressas: %1 de %2").arg(etiqueta.iteracaoEtiquetas).arg(etiqueta.qtdEtiquetas)));
    });
}

void TGeraEtiquetaTesteira::AtualizarConsultasTela()
{
    naInterface([this] {
        const auto reabrir = [](DataQuery *consulta) {
            consulta->Close();
            consulta->Open();
        };
        // A failure of either view is ignored and does not keep the other from reopening.
        for (DataQuery *consulta : {etiqueta.Q_Rastreabilidade.data(), etiqueta.Q_Resumo.data()}) {
            if (!consulta)
                continue;
            try {
                reabrir(consulta);
            } catch (const std::exception &) {
                // The caller's views are refreshed as far as they can be.
            }
        }
        if (DataQuery *pallet = etiqueta.Q_BuscaPallet.data()) {
            try {
                reabrir(pallet);
            } catch (const std::exception &) {
                // Unlike the other views, a pallet view that fails to reopen tells the operator at
                // once rather than through the pending queue.
                ExibeMensagemPadrao(QCoreApplication::translate("mervo::GeradorEtiqueta", "Problemas com a impressão da Etiqueta Pallet!"), 20, true);
            }
        }
        if (DataQuery *saldo = etiqueta.Q_SaldoProducao.data()) {
            try {
                // The current product is read before the reopen moves the cursor and is sought
                // again after it. A view left empty is closed.
                const QVariant produto = saldo->Active() && !saldo->IsEmpty()
                                             ? saldo->FieldByName(QStringLiteral("CODIGO_PRODUTO")) : QVariant();
                reabrir(saldo);
                if (!produto.isNull() && !produto.toString().isEmpty())
                    saldo->Locate(QStringLiteral("CODIGO_PRODUTO"), produto);
                if (saldo->IsEmpty())
                    saldo->Close();
            } catch (const std::exception &) {
            }
        }
    });
}

void TGeraEtiquetaTesteira::piscarConfirmacao()
{
    // Shown now and hidden by a timer of the user-interface thread: the next label does not
    // wait for it.
    naInterface([this] {
        QObject *painel = etiqueta.pnlConfirmaPesagem.data();
        if (!painel)
            return;
        painel->setProperty("visible", true);
        QMetaObject::invokeMethod(painel, "repaint");
        // The timer is a named child of the panel, made once and reused. A restart while it runs
        // pushes the hiding back: labels 300 ms apart keep the panel shown until 800 ms after the
        // last one.
        auto *timer = painel->findChild<QTimer *>(QStringLiteral("mervo_piscarConfirmacao"), Qt::FindDirectChildrenOnly);
        if (!timer) {
            timer = new QTimer(painel);
            timer->setObjectName(QStringLiteral("mervo_piscarConfirmacao"));
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, painel, [painel] { painel->setProperty("visible", false); });
        }
        timer->start(kPiscarConfirmacaoMs);
    });
}

QList<QPair<QString, QString>> TGeraEtiquetaTesteira::parametrosAdicionais()
{
    QList<QPair<QString, QString>> linhas;
    // Without the query there is nothing to read, and the user-interface thread is not called.
    if (!temParametrosAdicionais_)
        return linhas;
    naInterface([&] {
        DataQuery *consulta = etiqueta.Q_ParametrosAdicionais.data();
        if (!consulta || !consulta->Active())
            return;
        // The rows are copied out on the user-interface thread, and the worker only sees the copy.
        for (int i = 0; i < consulta->RecordCount(); ++i)
            linhas.append({consulta->value(i, QStringLiteral("parametro")).toString(),
                           consulta->value(i, QStringLiteral("valor")).toString()});
    });
    return linhas;
}

QString TGeraEtiquetaTesteira::GerarNumeroCaixa()
{
    QVariant fabrica;
    // When the lookup yields nothing, fabrica stays null: the barcode factory code becomes empty
    // and the number is asked for factory 0.
    runIgnoringErrors(Data_Base(), [&] {
        fabrica = BuscaCampo(QStringLiteral("MERVO_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_FABRICA"),
                             QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
    });
    etiqueta.codigoFabricaCodBar = fabrica.isNull() ? QString() : fabrica.toString();
    QString numero;
    runIgnoringErrors(Data_Base(), [&] {
        const QVariant empresa = BuscaCampo(QStringLiteral("MERVO_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                            QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
        numero = GeraNumeroCaixa(empresa.toInt(), fabrica.toInt());
    });
    // An empty number makes gerarEtiqueta() stop the job without booking or printing the label.
    return numero;
}

void TGeraEtiquetaTesteira::run()
{
    // Deferred: the lock is taken only for jobs that do not print through the spool, so spool jobs
    // run alongside any other.
    std::unique_lock<std::timed_mutex> trava(travaImpressao().trava, std::defer_lock);
    // The flag is set before the signal, so a slot that reads processoTerminado() already sees
    // true.
    const auto encerrar = [this] {
        FprocessoTerminado = true;
        Q_EMIT jobEncerrado(etiqueta.retornoValidacaoTesteira, etiqueta.numeroCaixa);
    };
    if (!etiqueta.usaSpoolImpressora) {
        // A job waiting for the lock can still be asked to stop.
        while (!trava.try_lock_for(std::chrono::milliseconds(50))) {
            if (isInterruptionRequested()) {
                encerrar();
                return;
            }
        }
    }
    FprocessoTerminado = false;
    etiqueta.iteracaoEtiquetas = 0;
    try {
        executarJob();
    } catch (const std::exception &erro) {
        // What the label's unit had to say, then why the job ended.
        mostrarDepois(textoDoErroGerador(erro), 12);
        // Showing the messages can itself fail. That failure is dropped so the job still reaches
        // encerrar().
        try {
            exibirPendentes();
        } catch (const std::exception &) {
        }
    }
    encerrar();
    // The lock is released as `trava` goes, on every path.
}

void TGeraEtiquetaTesteira::executarJob()
{
    // The worker's connection object lives for the whole job, so every label's unit opens while it
    // exists.
    WorkerConnection conexao;
    IniciarProgresso();
    // A count of zero or less runs one label.
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    naInterface([this] {
        if (QObject *gauge = etiqueta.BarraProgressao.data()) {
            gauge->setProperty("maximum", etiqueta.qtdEtiquetas);
            gauge->setProperty("value", 0);
        }
    });
    // The worker's own connection; a named connection of another thread cannot serve here.
    ReservasGerador reservas(etiqueta, QString(), [this](const QString &texto, int fonte) { mostrarDepois(texto, fonte); });
    // The internal-label callbacks are set only when the caller gave that query. Without them,
    // GerarLoteEntrada() links no internal labels.
    if (temEtiquetasInternas_) {
        reservas.etiquetasInternas = [this] {
            // nullopt when the view is missing or closed, which skips the linking. An open but
            // empty view gives an empty list.
            std::optional<QList<QVariant>> ids;
            naInterface([&] {
                DataQuery *consulta = etiqueta.Q_EtiquetaInterna.data();
                if (!consulta || !consulta->Active())
                    return;
                ids.emplace();
                for (int i = 0; i < consulta->RecordCount(); ++i)
                    ids->append(consulta->value(i, QStringLiteral("ID")));
            });
            return ids;
        };
        reservas.reabrirEtiquetasInternas = [this] {
            naInterface([this] {
                if (DataQuery *consulta = etiqueta.Q_EtiquetaInterna.data()) {
                    consulta->Close();
                    consulta->Open();
                }
            });
        };
    }
    for (int i = 0; i < etiqueta.qtdEtiquetas; ++i) {
        // A stop request is seen only between labels, so a label in progress finishes its unit.
        if (isInterruptionRequested())
            return;
        // The label is counted before it runs, so after the second of five labels the status bar
        // reads 2 de 5.
        etiqueta.iteracaoEtiquetas += 1;
        reservas.novaEtiqueta();
        const Seguir seguir = gerarEtiqueta(i == 0, reservas);
        // Shown after gerarEtiqueta() returned, when its unit has already closed.
        exibirPendentes();
        if (seguir == Seguir::Nao)
            return;
        AvancarProgresso();
        AtualizarConsultasTela();
        // A validated label that printed, or needed no print, flashes the confirmation; one
        // validated but not printed makes the outcome false. An unvalidated label never reached
        // the printer, so etiquetaImpressa is still false and so is the outcome.
        if (validouEtq) {
            if (etiquetaImpressa || !etiqueta.imprimeTesteira)
                piscarConfirmacao();
            else
                etiqueta.retornoValidacaoTesteira = false;
        } else {
            etiqueta.retornoValidacaoTesteira = etiquetaImpressa;
        }
    }
}

TGeraEtiquetaTesteira::Seguir TGeraEtiquetaTesteira::gerarEtiqueta(bool primeira, ReservasGerador &reservas)
{
    // Opened before anything is booked, so the box number, the bookings, the print marks and any
    // cancellation all close together in fechar().
    Transaction unidade(Data_Base());
    // Closes the label's unit: kept unless a cancellation could not be booked, in which case
    // nothing of the label stays.
    const auto fechar = [&] {
        if (reservas.cancelamentoFalhou()) {
            unidade.rollback();
            return;
        }
        unidade.commit();
    };
    etiquetaImpressa = false;

    // ISENTO, in any letter case, keeps its number on every label. Otherwise the caller's number
    // serves only the first label and each later label draws a new one: three labels given box 123
    // use 123 and then two new numbers.
    if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO") && (etiqueta.numeroCaixa.isEmpty() || !primeira)) {
        etiqueta.numeroCaixa = GerarNumeroCaixa();
        if (etiqueta.numeroCaixa.isEmpty()) {
            // A box without a number is neither booked nor printed; the numbering will not
            // recover within the job.
            validouEtq = false;
            etiqueta.retornoValidacaoTesteira = false;
            mostrarDepois(QCoreApplication::translate("mervo::GeradorEtiqueta", "Não foi possível gerar o número da caixa! A etiqueta não foi impressa."), 20);
            fechar();
            return Seguir::Nao;
        }
    }
    validouEtq = true;
    etiqueta.retornoValidacaoTesteira = true;

    if (etiqueta.validaTesteira) {
        validouEtq = ValidarEtiquetaTesteira(etiqueta, [this](const QString &texto, int fonte) { mostrarDepois(texto, fonte); });
        // For raw-material returns the weight and count are taken down whether or not the label
        // validated, and a failed validation ends the job. Other labels go on with validouEtq
        // false and reach no booking or print.
        if (etiqueta.etiquetaRetornoMateriaPrima) {
            etiqueta.pesoRetornoMateriaPrima -= etiqueta.pesoLiquido;
            etiqueta.qtdeEtiquetaRetorno -= 1;
            if (!validouEtq) {
                etiqueta.retornoValidacaoTesteira = false;
                fechar();
                return Seguir::Nao;
            }
        }
    }
    if (validouEtq && etiqueta.geraLoteEntrada) {
        // producao is set before the lot row is written, and the insert binds it.
        etiqueta.producao = 1;
        if (!reservas.GerarLoteEntrada(validouEtq)) {
            etiqueta.retornoValidacaoTesteira = false;
            fechar();
            return Seguir::Nao;
        }
    }
    // Called even for an unvalidated label, in which case it books nothing and returns true.
    if (etiqueta.atualizaLoteAbate == 1 && !reservas.AtualizarLoteAbate(validouEtq)) {
        etiqueta.retornoValidacaoTesteira = false;
        fechar();
        return Seguir::Nao;
    }
    // A shelf that cannot be allocated keeps the label from printing; AtualizarPrateleira() has
    // already cancelled what was booked.
    if (validouEtq && etiqueta.atualizaPrateleira && !reservas.AtualizarPrateleira())
        validouEtq = false;

    bool layoutInexistente = false;
    if (validouEtq && etiqueta.imprimeTesteira) {
        // The second-copy marks are written before printing. For a failed print, the lot's flag is
        // cleared again below.
        if (etiqueta.seta2ViaImpressa) {
            SqlQuery marca(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET segunda_via = 1 WHERE numero_caixa = :numero_caixa "
                                          "/*ETQ #2209*/"));
            marca.bind(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa).exec();
            SqlQuery via(QStringLiteral("INSERT INTO mervo_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao) "
                                        "VALUES (:id_lote_entrada::bigint, :id_motivo_segunda_via::bigint, :estacao) /*ETQ #2209*/"));
            via.bind(QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntrada)
                .bind(QStringLiteral("id_motivo_segunda_via"), etiqueta.idMotivoSegundaVia)
                .bind(QStringLiteral("estacao"), etiqueta.nomeTerminal)
                .exec();
        }
        // The layout prints on this worker's connection, inside the label's unit.
        mervo::TEtiqueta doLayout = etiquetaDoLayout(etiqueta, quantidadeEtiquetasInternas, parametrosAdicionais());
        doLayout.dataBaseName.clear();
        LayoutPrinter impressora(std::move(doLayout), reservas, [this](const QString &texto, int fonte) { mostrarDepois(texto, fonte); });
        // The second layout prints only after the first succeeded, and a failure of either leaves
        // impressa false.
        bool impressa = impressora.ImprimirLayout(false);
        if (impressa)
            impressa = impressora.ImprimirLayout(true);
        etiquetaImpressa = impressa;
        Impressaodll = false;
        layoutInexistente = impressora.layoutInexistente;
        // A label booked and not printed is cancelled, whichever layout failed: the unit never
        // keeps a box without its label.
        if (!impressa && reservas.temReservas() && !reservas.cancelamentoFalhou()) {
            try {
                reservas.CancelarLoteEntrada(QStringLiteral("04-Falha na impressão"));
            } catch (const std::exception &) {
                // cancelamentoFalhou(): the unit is undone below.
            }
        }
        if (!impressa && etiqueta.seta2ViaImpressa && !reservas.cancelamentoFalhou()) {
            SqlQuery desmarca(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET segunda_via = 0 WHERE numero_caixa = :numero_caixa "
                                             "/*ETQ #2209*/"));
            desmarca.bind(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa).exec();
        }
    }
    etiqueta.retornoValidacaoTesteira = validouEtq;
    fechar();
    // A missing layout stops the job once this label has closed; any other outcome lets the loop
    // go on.
    return layoutInexistente ? Seguir::Nao : Seguir::Sim;
}

} // namespace mervo::gerador
