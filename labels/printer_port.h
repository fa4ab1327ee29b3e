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
    QString host;    // Rede
    quint16 porta = 0;
};

// The destination of a port name: "tcp://host:port" a network printer; COMn the serial
// device of the port map; LPTn the setting Impressoras/LPTn of "mervo/labels" (default
// /dev/usb/lp(n-1)); PRN the same as LPT1; anything else a path used as is (a relative one in
// the working folder).
DestinoPorta destinoDaPorta(const QString &nomePorta);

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
// (10 000). A network printer that resets the connection before it took the whole label fails
// the write: after the last byte the connection is half-closed and the printer's answer
// awaited for Impressoras/EsperaFechamentoMs (500). Throws FalhaPorta.
void enviarBytesParaPorta(const QString &nomePorta, const QByteArray &bytes);

} // namespace mervo
