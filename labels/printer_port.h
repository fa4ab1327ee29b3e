#pragma once
// Raw output to a label printer addressed by the port name the plant writes: a serial name
// (COMn, mapped as the scale ports are), a parallel name (LPTn, by setting), a network printer
// ("tcp://host:port", the raw port 9100 of label printers) or a device or file path used as is.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace mervo {

// Where a port name leads.
struct DestinoPorta {
    enum class Tipo { Arquivo, Rede } tipo = Tipo::Arquivo;
    QString caminho; // Arquivo: the device or file path
    QString linhaSerial; // Arquivo of a COMn port: its line settings (linhaSerialDaPorta)
    QString host;    // Rede
    quint16 porta = 0;
};

// The destination of a port name: "tcp://host:port" a network printer; COMn the serial
// device of the port map; LPTn the setting Impressoras/LPTn of "mervo/labels" (default
// /dev/usb/lp(n-1)); PRN the same as LPT1; anything else a path used as is (a relative one in
// the working folder).
DestinoPorta destinoDaPorta(const QString &nomePorta);

// The line settings of a serial label printer COMn: the setting Impressoras/COMn of
// "mervo/labels" written as the system's mode command writes them, "baud,parity,data
// bits,stop bits[,flow]" (parity n, e, o, m or s; flow x for XON/XOFF, p for hardware),
// "9600,n,8,1" when not set. The line is raw: the bytes go out as they are.
QString linhaSerialDaPorta(const QString &nomePorta);

// Puts an open terminal device in raw mode with the given line settings (a descriptor that is
// no terminal is left as it is); false (and errno) when the settings cannot be applied or are
// not understood (EINVAL).
bool configurarLinhaSerial(int fd, const QString &linha);

// A failure while talking to a port, with the step that failed.
class FalhaPorta : public std::runtime_error {
public:
    enum class Etapa { Abrir, Escrever, Fechar };
    FalhaPorta(Etapa etapa, const QString &detalhe)
        : std::runtime_error(detalhe.toStdString()), etapa_(etapa) {}
    Etapa etapa() const { return etapa_; }

private:
    Etapa etapa_;
};

// Opens the port (a file is rewritten), writes every byte and closes it, each step within the
// time limits of the settings Impressoras/TempoConexaoMs (5 000) and Impressoras/TempoEscritaMs
// (10 000). A network printer has taken the label only when it acknowledged every byte and the
// end of the data within the write time limit (a printer that stops reading fails the write
// when the limit passes; one that closes or resets before taking everything fails it at once);
// its answer to the end of the data is then awaited for Impressoras/EsperaFechamentoMs (500),
// and a reset in that time fails the write too. Throws FalhaPorta.
void enviarBytesParaPorta(const QString &nomePorta, const QByteArray &bytes);

// The connect time limit of label printers (setting Impressoras/TempoConexaoMs, 5 000 ms).
int tempoConexaoImpressoraMs();

} // namespace mervo
