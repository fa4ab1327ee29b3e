#pragma once

// Opening, closing, probing and detecting the terminal's serial ports and network scale from
// its peripheral parameters. User-interface thread only; the waits block the caller as the
// operator expects of these routines (4 ms probe steps, 250 ms before a reconnect, 2 x 300 ms to
// confirm a network scale, and the connect timeout).
//
// Opening the terminal's configured scale:
//     TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(RetornaEmpresa(), NomeEstacao(), itemId);
//     if (p.balancaComunicacao == "I") {                 // network scale
//         AbrePortaPeriferico(&socket, p);               // QTcpSocket; frames: socket readyRead
//         ConfirmaConexaoBalancaIP(&socket);
//     } else {                                           // serial scale
//         splitter.setStartCode(p.CaracterInicio);       // FrameSplitter; frames: packet(QString)
//         splitter.setStopCode(p.CaracterFim);
//         splitter.setDevice(&comPort);                  // ComPort("ComPortBalanca")
//         AbrePortaPeriferico(&comPort, p);
//         p.id_parametro_balanca_item = itemId;
//         DetectaPortaBalanca(p, &comPort);
//     }
//     ...
//     FechaPortaPeriferico(&comPort);                    // stores PORT.INI

#include "peripherals/peripheral_parameters.h"

#include <QList>
#include <QString>

class QObject;
class QSerialPort;
class QTcpSocket;

namespace mervo {

class FrameSplitter;

inline const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

// Opens the scale port: a serial port (ComPort or QSerialPort) from the parameters (or from the
// serial settings file without a parameter row), or a TCP socket to balancaIP:balancaIpPorta.
// True only when a serial scale port was opened; a socket gives false even when connected (the
// caller confirms it with ConfirmaConexaoBalancaIP). Failures are told in warning boxes.
bool AbrePortaPeriferico(QObject *porta, const TParametrizacaoPeriferico &parametros);

// Opens a serial reader port and attaches `splitter` to it with the reader's start and stop
// strings (the splitter may be null).
bool AbrePortaLeitor(QObject *porta, FrameSplitter *splitter, const TParametrizacaoPeriferico &parametros);

// Closes a serial port (storing its settings in the serial settings file first) or a socket.
// A closed port is left alone.
void FechaPortaPeriferico(QObject *porta);

// The port (configured name) exists when its device can be opened exclusively right now; a
// port this program holds open therefore counts as missing.
bool PortaSerialExiste(const QString &porta);

// Opens the port on `nomePorta` and reads for about 124 ms; the text read, or empty. The port
// stays open. Frames read here do not reach a splitter attached to the port.
QString TestaPortaSerial(QSerialPort *porta, const QString &nomePorta);

// True when `texto` holds a whole frame of the configured scale: delimited by its start and
// stop characters and, for the generic routine with a weight field, holding a weight it reads.
bool contemFrameDaBalanca(const TParametrizacaoPeriferico &parametros, const QString &texto);

// With detectar_porta_serial = 1: probes the port's own name, then COM1 ... COM20, and stores a
// scale found on another port than PortaComunicacao (GravaPortaBalanca; the record's
// PortaComunicacao follows). Only a port where a frame of the scale arrives counts. The port where the scale answered stays open; when none answers
// the operator is warned and the port is closed.
void DetectaPortaBalanca(TParametrizacaoPeriferico &parametros, QSerialPort *porta);

// Stores the scale item's serial port on the server (blank names are ignored).
void GravaPortaBalanca(const TParametrizacaoPeriferico &parametros, const QString &porta);

// Lets the socket's events run for 2 x 300 ms; true when it is connected, else a warning.
bool ConfirmaConexaoBalancaIP(QTcpSocket *socket);

// Connect timeout of network scales in milliseconds: MERVO_TCP_CONNECT_TIMEOUT_MS, else the
// setting Network/ConnectTimeoutMs of "mervo/peripherals", else 3000.
int tcpConnectTimeoutMs();

} // namespace mervo
