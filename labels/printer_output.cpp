/*
 * Sends label data to printers along four paths: text straight to a port, raw text through the
 * spooler, a label file through a port, and a label file as a spooler job. The port name picks the
 * path. GENERIC goes to the spooler, TSPRN (and PRN for files) goes to the page-drawing text
 * printer, and any other name goes to the port layer. Port failures become an OperatorError or a
 * message shown through the caller's function.
 */
#include "labels/printer_output.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "labels/ansi_text.h"
#include "labels/cups_spooler.h"
#include "labels/page_printer.h"
#include "labels/printer_port.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcSpooler, "mervo.labels.spooler")

namespace mervo {

namespace {

// This line break is appended only after data sent through the port layer, never on the spooler or
// page paths.
const QByteArray kQuebraLinha("\r\n");

} // namespace

MostrarMensagemEtiqueta mensagemPeloPresenter()
{
    return [](const QString &texto, int tamanhoFonte) { ExibeMensagemPadrao(texto, tamanhoFonte, true); };
}

void EnviarTextoImpressora(const QString &texto, const QString &porta)
{
    if (texto.trimmed().isEmpty())
        return;
    // GENERIC matches in any case but is sent on as the fixed "Generic", which the spooler path
    // then looks for inside installed printer names.
    if (porta.toUpper() == QStringLiteral("GENERIC")) {
        EnviarSpoolRaw(QStringLiteral("Generic"), texto);
        return;
    }
    try {
        // TSPRN is compared exactly, so "tsprn" reaches the port layer and is handled there as a
        // file name.
        if (porta == QStringLiteral("TSPRN"))
            imprimirComoTexto(texto);
        else
            enviarBytesParaPorta(porta, texto.toUtf8() + kQuebraLinha);
    } catch (const std::exception &) {
        throw OperatorError(QCoreApplication::translate("PrinterOutput", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
}

void EnviarSpoolRaw(const QString &parteNome, const QString &texto)
{
    try {
        // Without a match the current printer is left as it was, and the document goes there.
        for (const QString &nome : impressorasInstaladas()) {
            if (nome.toUpper().contains(parteNome.toUpper())) {
                definirImpressoraAtual(nome);
                break;
            }
        }
        const QString impressora = impressoraAtual();
        const ResultadoSpool r =
            enviarTrabalhoSpool(impressora, QStringLiteral("Spooler Document Name"), texto.toUtf8());
        if (!r.ok())
            qCWarning(lcSpooler, "raw label for printer \"%s\" (asked \"%s\") not spooled: %d %s", qPrintable(impressora),
                      qPrintable(parteNome), r.codigo, qPrintable(r.texto));
    } catch (const std::exception &erro) {
        qCWarning(lcSpooler, "raw label (asked \"%s\") not spooled: %s", qPrintable(parteNome), erro.what());
    }
}

bool EnviarArquivoPorta(const QString &arquivo, const QString &porta, const MostrarMensagemEtiqueta &mostrar)
{
    QFile entrada(arquivo);
    if (!entrada.exists())
        return true;
    bool falhou = false;
    const auto avisar = [&](const QString &texto) {
        falhou = true;
        mostrar(texto, 20);
    };
    // The lines joined without separators; what was read before a failure is still sent.
    QByteArray juntas;
    if (!entrada.open(QIODevice::ReadOnly)) {
        avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo));
    } else {
        while (!entrada.atEnd()) {
            QByteArray linha = entrada.readLine();
            // An empty read with the file's error set is a failure; the loop stops, but the bytes
            // gathered so far are still sent below.
            if (linha.isEmpty() && entrada.error() != QFile::NoError) {
                avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo));
                break;
            }
            // Both CR and LF are stripped, so "^XA\r\n^FO1,1\r\n" joins to "^XA^FO1,1".
            while (linha.endsWith('\n') || linha.endsWith('\r'))
                linha.chop(1);
            juntas += linha;
        }
        entrada.close();
    }
    // An empty or unreadable file sends nothing; the result still tells whether a failure was
    // shown.
    if (juntas.isEmpty())
        return falhou;
    if (porta.toUpper() == QStringLiteral("GENERIC")) {
        // Here the port name itself is the printer-name search text, and the file's bytes are
        // decoded from ANSI first.
        EnviarSpoolRaw(porta, deAnsi(juntas));
        return falhou;
    }
    try {
        // Unlike the text path, PRN here prints on a page; the page path gets decoded text, while
        // a device port gets the raw file bytes.
        if (porta == QStringLiteral("TSPRN") || porta == QStringLiteral("PRN"))
            imprimirComoTexto(deAnsi(juntas));
        else
            enviarBytesParaPorta(porta, juntas + kQuebraLinha);
    } catch (const FalhaPorta &erro) {
        switch (erro.etapa()) {
        case FalhaPorta::Etapa::Abrir:
            avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao abrir a porta %1 da impressora !").arg(porta));
            break;
        case FalhaPorta::Etapa::Escrever:
            avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao enviar dados para a impressora !"));
            break;
        case FalhaPorta::Etapa::Fechar:
            avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao fechar a conexão com a impressora !"));
            break;
        }
    } catch (const std::exception &) {
        // Any other failure, such as no text printer being installed, is reported as an opening
        // failure.
        avisar(QCoreApplication::translate("PrinterOutput", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
    return falhou;
}

int EnviarArquivoSpool(const QString &arquivo, const QString &impressora, const MostrarMensagemEtiqueta &mostrar)
{
    const QString destino = impressora.isEmpty() ? impressoraAtual() : impressora;
    QFile entrada(arquivo);
    QByteArray conteudo;
    ResultadoSpool r;
    // The destination must be an installed printer; otherwise code 1 is set before any file is
    // read.
    if (destino.isEmpty() || !impressorasInstaladas().contains(destino)) {
        r.etapa = ResultadoSpool::Etapa::Impressora;
        r.codigo = 1;
    } else if (!entrada.open(QIODevice::ReadOnly)) {
        r.etapa = ResultadoSpool::Etapa::Transferir;
        // A file that cannot be opened is reported at the transfer stage, with the file's error
        // code as its code.
        r.codigo = static_cast<int>(entrada.error());
    } else {
        conteudo = entrada.readAll();
        r = enviarTrabalhoSpool(destino, QFileInfo(arquivo).fileName(), conteudo);
    }
    const QString codigo = QString::number(r.codigo);
    switch (r.etapa) {
    case ResultadoSpool::Etapa::Nenhuma:
        return 0;
    case ResultadoSpool::Etapa::Impressora:
        mostrar(QCoreApplication::translate("PrinterOutput", "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
                   "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!"),
                9);
        break;
    case ResultadoSpool::Etapa::Criar:
        mostrar(QCoreApplication::translate("PrinterOutput", "Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => %1").arg(codigo), 9);
        break;
    case ResultadoSpool::Etapa::Transferir:
        mostrar(QCoreApplication::translate("PrinterOutput", "Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => %1")
                    .arg(codigo),
                9);
        break;
    case ResultadoSpool::Etapa::Escalonar:
        mostrar(QCoreApplication::translate("PrinterOutput", "Problemas ao escalonar impressão na fila de Impressão!\r\rCódigo Técnico do Erro => %1").arg(codigo), 9);
        break;
    }
    return r.codigo;
}

} // namespace mervo
