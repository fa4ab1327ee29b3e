#pragma once
// How label text reaches a label printer: direct text, raw spooler documents, label files
// through a port and label files as spooler jobs.

#include <QString>
#include <functional>

namespace mervo {

// Shows one message to the operator with its font size and the error sound. The label
// generator passes its own (shown on the user-interface thread); by default the presenter's
// standard message.
using MostrarMensagemEtiqueta = std::function<void(const QString &texto, int tamanhoFonte)>;
MostrarMensagemEtiqueta mensagemPeloPresenter();

// Sends one text (UTF-8) to the port: nothing for a blank text; "GENERIC" (any case) as a raw
// spooler document; "TSPRN" (exact case) on a page of the current printer; any other name a
// device or file (printer_port.h) rewritten with the text and a line break. Throws
// OperatorError "Problemas ao abrir conexão com a porta <port> da impressora !" on any failure.
void EnviarTextoImpressora(const QString &texto, const QString &porta);

// Makes the first installed printer whose name contains `parteNome` (any case) the current
// printer and sends the text's UTF-8 bytes to it as a raw document "Spooler Document Name".
// Never reports an error; a failure is logged (category mervo.labels.spooler).
void EnviarSpoolRaw(const QString &parteNome, const QString &texto);

// Sends a label file (ANSI) through a port, its lines joined, followed by a line break.
// Returns true when it failed; each failure is shown (font 20) through `mostrar`.
bool EnviarArquivoPorta(const QString &arquivo, const QString &porta, const MostrarMensagemEtiqueta &mostrar);

// Hands a label file to a printer's queue as a job (empty name: the current printer). Returns
// 0 when the job was scheduled, else the spooler's code; failures are shown (font 9).
int EnviarArquivoSpool(const QString &arquivo, const QString &impressora, const MostrarMensagemEtiqueta &mostrar);

} // namespace mervo
