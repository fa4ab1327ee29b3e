#pragma once

// The small per-terminal files: serial port settings (PORT.INI in the terminal's data folder),
// the label printer port (PORT.INI in the working folder) and the quartering printer
// choice (PORTIMPRESSORA.INI in the working folder). All are Latin-1 text with CRLF line ends.

#include <QString>
#include <optional>

class QSerialPort;

namespace mervo {

inline const QString kArquivoConfiguracaoPorta = QStringLiteral("PORT.INI");
inline const QString kArquivoPortaImpressora = QStringLiteral("PORTIMPRESSORA.INI");
inline const QString kMensagemPortaImpressaoNaoSelecionada = QStringLiteral("A porta de impressão não foi selecionada!");

// The per-user folder of the serial settings file: it survives a reboot (the user's data folder,
// QStandardPaths) and only its owner may read or write it. Created when missing; ends with "/".
QString pastaArquivosTerminal();

// Stores the settings of a serial port in its section (the port's objectName) of the file
// `arquivo` in `pasta` (blank = pastaArquivosTerminal, which takes over a PORT.INI that an
// earlier version left in DiretorioTemporario the first time): Port, BaudRate (CustomBaudRate only with
// Custom), StopBits, DataBits, Parity, FlowControl. Returns false when the file could not be
// written (callers that close a port carry on regardless).
bool GravaConfiguracaoPorta(QSerialPort *porta, const QString &pasta = QString(),
                            const QString &arquivo = kArquivoConfiguracaoPorta);

// Loads the port's settings from its section of that file (the port must be closed); keys that
// are missing or unreadable leave the port's setting as it was. Returns false without a file
// or section.
bool loadPortSettings(QSerialPort *porta, const QString &pasta = QString(),
                      const QString &arquivo = kArquivoConfiguracaoPorta);

// The working folder that holds the printer files (the current directory).
QString workingFolder();

// The label printer port file: one line "[PORTA] " + port without a line break, the file
// deleted and rewritten. False when it could not be written.
bool writePrinterPortFile(const QString &porta);
// The port stored there (the first line from its 8th character, trimmed); nullopt without a
// file, when callers show kMensagemPortaImpressaoNaoSelecionada.
std::optional<QString> readPrinterPortFile();

// The quartering printer dialog's own entry in the same file (section
// F_PesagemQuarteioImpressora, key PORT, default "PRN").
QString readQuarteringDialogPort(const QString &fallback = QStringLiteral("PRN"));
bool writeQuarteringDialogPort(const QString &porta);

// The quartering printer chosen per weighing window (section = the window's name, for example
// F_PesagemDesossaDetalhe or F_PesagemDesossaRetorno; key PORTIMPRESSORA).
QString readQuarteringPrinterPort(const QString &windowName, const QString &fallback);
bool writeQuarteringPrinterPort(const QString &windowName, const QString &porta);

// The weighing station's label printer port: its PORTIMPRESSORA.INI entry, by default the
// quartering printer dialog's choice (itself "PRN" by default), trimmed.
QString readStationPrinterPort();

} // namespace mervo
