#pragma once
// The system spooler (CUPS, at the server of the usual client settings or CUPS_SERVER) and the
// application's current printer, shared by every thread of the process.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mervo {

// Installed printers in the spooler's order.
QStringList impressorasInstaladas();
// The spooler's default printer ("" when there is none).
QString impressoraPadrao();

// The application's current printer: the default printer until something makes another one
// current.
QString impressoraAtual();
void definirImpressoraAtual(const QString &nome);

// Result of a spooler job: 0 when scheduled, else the spooler's status code and text.
struct ResultadoSpool {
    enum class Etapa { Nenhuma, Impressora, Criar, Transferir, Escalonar } etapa = Etapa::Nenhuma;
    int codigo = 0;
    QString texto;
    bool ok() const { return etapa == Etapa::Nenhuma; }
};

// One job on `impressora` with the bytes as its document, raw: labels are the printer's own
// commands, which no driver of the queue may turn into something else.
ResultadoSpool enviarTrabalhoSpool(const QString &impressora, const QString &titulo, const QByteArray &bytes);

// Whether an IPP answer means the request was done: every "successful-..." status, among them
// "successful-ok-ignored-or-substituted-attributes" (the job is scheduled, an option was not).
bool respostaBemSucedida(int statusIpp);

} // namespace mervo
