/*
 * Wraps the CUPS client API. Destination lists come from cupsGetDests2 and are freed with
 * cupsFreeDests in the same call. A job goes through create, start-and-write, and finish, and each
 * failure is reported with its step and CUPS's last error. The current printer choice is a static
 * string guarded by a mutex, and an empty choice falls back to the spooler default.
 */
#include "labels/cups_spooler.h"

#include <QMutex>
#include <QMutexLocker>

#include <cups/cups.h>

namespace mervo {

namespace {

// Function-local statics are built on first use, and that construction is thread-safe.
QMutex &travaImpressoraAtual()
{
    static QMutex trava;
    return trava;
}

QString &impressoraEscolhida()
{
    static QString nome;
    return nome;
}

ResultadoSpool falha(ResultadoSpool::Etapa etapa)
{
    ResultadoSpool r;
    r.etapa = etapa;
    r.codigo = static_cast<int>(cupsLastError());
    r.texto = QString::fromUtf8(cupsLastErrorString());
    // CUPS may report no error code for a failed call. The internal-error status is used instead,
    // so a failure never carries codigo 0.
    if (r.codigo == 0)
        r.codigo = static_cast<int>(IPP_STATUS_ERROR_INTERNAL);
    return r;
}

} // namespace

QStringList impressorasInstaladas()
{
    cups_dest_t *destinos = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList nomes;
    for (int i = 0; i < quantos; ++i) {
        // Only base destinations are listed. Named instances of a queue are skipped, so each queue
        // appears once.
        if (!destinos[i].instance)
            nomes.append(QString::fromUtf8(destinos[i].name));
    }
    cupsFreeDests(quantos, destinos);
    return nomes;
}

QString impressoraPadrao()
{
    cups_dest_t *destinos = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString nome;
    if (cups_dest_t *padrao = cupsGetDest(nullptr, nullptr, quantos, destinos))
        nome = QString::fromUtf8(padrao->name);
    cupsFreeDests(quantos, destinos);
    return nome;
}

QString impressoraAtual()
{
    {
        QMutexLocker trava(&travaImpressoraAtual());
        // The chosen name is copied out while the lock is held. The default is looked up after the
        // lock is released, so the mutex is not held during a spooler query.
        if (!impressoraEscolhida().isEmpty())
            return impressoraEscolhida();
    }
    return impressoraPadrao();
}

void definirImpressoraAtual(const QString &nome)
{
    QMutexLocker trava(&travaImpressoraAtual());
    impressoraEscolhida() = nome;
}

bool respostaBemSucedida(int statusIpp)
{
    // Accepts IPP status codes from OK up to, but not including, the redirection range.
    return statusIpp >= IPP_STATUS_OK && statusIpp < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

ResultadoSpool enviarTrabalhoSpool(const QString &impressora, const QString &titulo, const QByteArray &bytes)
{
    // An unknown or empty name fails at the Impressora step without creating a job.
    if (impressora.isEmpty() || !impressorasInstaladas().contains(impressora)) {
        ResultadoSpool r;
        r.etapa = ResultadoSpool::Etapa::Impressora;
        r.codigo = static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND);
        r.texto = QStringLiteral("printer not found");
        return r;
    }
    const QByteArray nome = impressora.toUtf8();
    const QByteArray documento = titulo.toUtf8();
    // A job id of 0 means no job was created.
    const int trabalho = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), documento.constData(), 0, nullptr);
    if (trabalho == 0)
        return falha(ResultadoSpool::Etapa::Criar);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, documento.constData(),
                          CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size()))
               != HTTP_STATUS_CONTINUE) {
        // The error is captured before the cleanup calls, which would otherwise replace CUPS's
        // last error.
        ResultadoSpool r = falha(ResultadoSpool::Etapa::Transferir);
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
        // The job already exists, so it is cancelled rather than left in the queue.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), trabalho, 0);
        return r;
    }
    if (!respostaBemSucedida(cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData())))
        return falha(ResultadoSpool::Etapa::Escalonar);
    // A default ResultadoSpool has etapa Nenhuma, so ok() is true.
    return {};
}

} // namespace mervo
