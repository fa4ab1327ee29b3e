/*
 * Opens, closes and probes the scale and reader lines, and finds which serial port a scale answers
 * on. AbrePortaPeriferico and AbrePortaLeitor first close the port through FechaPortaPeriferico,
 * then apply the parameters or the port's stored settings, check the device with PortaSerialExiste
 * and open it. A QTcpSocket is connected with a blocking wait of tcpConnectTimeoutMs and later
 * confirmed by ConfirmaConexaoBalancaIP, which reads the host and port that the opener stored on
 * the socket as properties. DetectaPortaBalanca chains TestaPortaSerial, balancaResponde and
 * contemFrameDaBalanca over the port's own name and then COM1 to COM20, and stores a new port with
 * GravaPortaBalanca.
 */
#include "peripherals/port_routines.h"

#include "db/sql_query.h"
#include "peripherals/balanca.h"
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_files.h"
#include "peripherals/serial_port_map.h"
#include "core/presenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSettings>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>

namespace mervo {

namespace {

// Dynamic properties on the socket that keep the host and port that were asked for, so
// ConfirmaConexaoBalancaIP can name them in its warning even when the socket never connected and
// has no peer.
const char *const kHostProperty = "mervoScaleHost";
const char *const kPortProperty = "mervoScalePort";

// kTituloAdvertencia in the active language.
QString tituloAdvertencia() { return QCoreApplication::translate("mervo::PortRoutines", ".:: Advertência ::."); }

// Shown when the object is neither a QSerialPort nor a QTcpSocket, the only two kinds the openers
// handle.
void dispositivoDesconhecido()
{
    warningBox(tituloAdvertencia(),
               QCoreApplication::translate("mervo::PortRoutines", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

// Names the port and sets its line; the baud only when it is in `baudRates`.
void applySettings(QSerialPort &porta, const QString &nome, const SerialLineSettings &linha,
                   const QList<int> &baudRates)
{
    setConfiguredPortName(porta, nome);
    // A baud outside the list is not set, so the port keeps whatever baud it already had.
    linha.applyTo(porta, baudRates);
}

// Linux has no line setting for one and a half stop bits: such a port is refused with a
// warning rather than run with another setting.
bool paradaAplicavel(const QString &porta, double bitsParada)
{
    // Only exactly 1.5 is refused; 1, 2 and any other value pass on to applyTo.
    if (bitsParada != 1.5)
        return true;
    warningBox(tituloAdvertencia(),
               QCoreApplication::translate("mervo::PortRoutines",
                                           "Porta de Comunicação parametrizada \"%1\" configurada com 1,5 bits de "
                                           "parada, que este sistema não aceita. Verifique a parametrização.")
                   .arg(porta));
    return false;
}

// An open failure returns false without any warning box.
bool openAndClear(QSerialPort &porta)
{
    if (!porta.open(QIODevice::ReadWrite))
        return false;
    porta.clear(); // a line that cannot flush (some pseudo-terminals) is still usable
    return true;
}

} // namespace

// A zero, negative or non-numeric value at either level falls through to the next one:
// MERVO_TCP_CONNECT_TIMEOUT_MS=0 with no setting gives 3000.
int tcpConnectTimeoutMs()
{
    bool ok = false;
    int value = qEnvironmentVariableIntValue("MERVO_TCP_CONNECT_TIMEOUT_MS", &ok);
    if (ok && value > 0)
        return value;
    QSettings settings(QStringLiteral("mervo"), QStringLiteral("peripherals"));
    value = settings.value(QStringLiteral("Network/ConnectTimeoutMs")).toInt(&ok);
    return ok && value > 0 ? value : 3000;
}

bool AbrePortaPeriferico(QObject *porta, const TParametrizacaoPeriferico &parametros)
{
    // Closing first stores the current serial settings and releases the device, so this port's own
    // handle cannot make PortaSerialExiste report the port as missing.
    FechaPortaPeriferico(porta);

    if (auto *serial = qobject_cast<QSerialPort *>(porta)) {
        if (parametros.Parametrizado) {
            // With a parameter row, the name and line come from it, and only bauds in the scale's
            // list are applied.
            applySettings(*serial, parametros.PortaComunicacao, parametros.SerialBalanca, baudRatesBalanca());
        } else {
            // Without a parameter row, loadPortSettings configures the port instead.
            loadPortSettings(serial);
        }
        // An empty PortaComunicacao returns false without a warning in either branch.
        if (parametros.PortaComunicacao.isEmpty())
            return false;
        if (parametros.Parametrizado && !paradaAplicavel(parametros.PortaComunicacao, parametros.SerialBalanca.BitsParada))
            return false;
        // The device check comes last because it briefly opens the device itself.
        if (!PortaSerialExiste(parametros.PortaComunicacao)) {
            warningBox(tituloAdvertencia(),
                       QCoreApplication::translate("mervo::PortRoutines", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                           .arg(parametros.PortaComunicacao));
            return false;
        }
        return openAndClear(*serial);
    }

    if (auto *socket = qobject_cast<QTcpSocket *>(porta)) {
        // abort drops any earlier connection at once. The 250 ms pause then blocks the calling
        // thread before the new connect.
        socket->abort();
        QThread::msleep(250);
        // The target is stored before connecting, so a later confirmation can name it even if the
        // connection fails.
        socket->setProperty(kHostProperty, parametros.balancaIP);
        socket->setProperty(kPortProperty, static_cast<int>(parametros.balancaIpPorta));
        socket->connectToHost(parametros.balancaIP, parametros.balancaIpPorta);
        // waitForConnected blocks for up to the configured timeout. On failure, the error text is
        // taken before abort.
        if (!socket->waitForConnected(tcpConnectTimeoutMs())) {
            const QString error = socket->errorString();
            socket->abort();
            warningBox(tituloAdvertencia(),
                       QCoreApplication::translate("mervo::PortRoutines", "Não foi possível abrir a porta de comunicação \"%1:%2\"\n%3")
                           .arg(parametros.balancaIP, QString::number(parametros.balancaIpPorta), error));
        }
        // Returns false on success too; the connected state is judged by ConfirmaConexaoBalancaIP.
        return false;
    }

    dispositivoDesconhecido();
    return false;
}

bool AbrePortaLeitor(QObject *porta, FrameSplitter *splitter, const TParametrizacaoPeriferico &parametros)
{
    FechaPortaPeriferico(porta);

    // A reader line is serial only; a socket gets the unknown-device warning.
    auto *serial = qobject_cast<QSerialPort *>(porta);
    if (!serial) {
        dispositivoDesconhecido();
        return false;
    }

    QString nome = parametros.PortaComunicacaoLeitor;
    // Without a parameter row, both the line and the port name come from loadPortSettings,
    // replacing PortaComunicacaoLeitor.
    if (!parametros.Parametrizado) {
        loadPortSettings(serial);
        nome = configuredPortName(*serial);
    }

    if (!PortaSerialExiste(nome)) {
        warningBox(tituloAdvertencia(),
                   QCoreApplication::translate("mervo::PortRoutines", "Leitor Serial parametrizado \"%1\" não existe ou está indisponível.").arg(nome));
        return false;
    }

    if (parametros.Parametrizado && !paradaAplicavel(nome, parametros.SerialLeitor.BitsParada))
        return false;
    // Here the settings are applied after the existence and stop-bit checks, so a refused port
    // keeps its earlier settings.
    if (parametros.Parametrizado) {
        applySettings(*serial, nome, parametros.SerialLeitor, baudRatesLeitor());
    }
    // The splitter gets its delimiters and its device before the port opens.
    if (splitter) {
        splitter->setStartString(parametros.StringInicioLeitor);
        splitter->setStopString(parametros.StringFimLeitor);
        splitter->setDevice(serial);
    }
    return openAndClear(*serial);
}

void FechaPortaPeriferico(QObject *porta)
{
    // Only an open serial port is stored and closed, so a second call writes the settings file no
    // more than once.
    if (auto *serial = qobject_cast<QSerialPort *>(porta)) {
        if (!serial->isOpen())
            return;
        GravaConfiguracaoPorta(serial); // a settings file that cannot be written does not keep the port open
        // Buffered bytes in both directions are discarded before closing.
        serial->clear();
        serial->close();
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(porta)) {
        // Any socket that is not unconnected is aborted at once rather than disconnected
        // gracefully.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
    }
}

bool PortaSerialExiste(const QString &porta)
{
    const QString device = serialDevicePath(porta);
    // A name that maps to no device path counts as missing without any open attempt.
    if (device.isEmpty())
        return false;
    // A separate QSerialPort opens the device read-write and closes it at once. Any open error, a
    // busy device included, gives false.
    QSerialPort probe;
    probe.setPortName(device);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

QString TestaPortaSerial(QSerialPort *porta, const QString &nomePorta)
{
    if (!porta)
        return {};
    // The probe reads the port itself: a splitter attached to it must not take these bytes.
    const QSignalBlocker blocker(porta);
    // The port is closed first so that the new name takes effect when it is reopened.
    porta->close();
    setConfiguredPortName(*porta, nomePorta);
    if (!porta->open(QIODevice::ReadWrite))
        return {};
    // Up to 31 waits of 4 ms, about 124 ms when nothing arrives. The first non-empty read of up to
    // 1024 bytes ends the probe, so the text can hold a cut frame.
    for (int attempt = 0; attempt < 31; ++attempt) {
        // Bytes already buffered skip the wait. A timeout continues to the next attempt, while any
        // other error, such as a removed device, ends the probe empty.
        if (porta->bytesAvailable() == 0 && !porta->waitForReadyRead(4)) {
            if (porta->error() != QSerialPort::NoError && porta->error() != QSerialPort::TimeoutError)
                return {};
            continue;
        }
        const QByteArray bytes = porta->read(1024);
        if (!bytes.isEmpty())
            return QString::fromLatin1(bytes);
    }
    return {};
}

bool contemFrameDaBalanca(const TParametrizacaoPeriferico &parametros, const QString &texto)
{
    // A CaracterInicio or CaracterFim of zero or less means no delimiter, marked by a null QChar.
    const QChar inicio = parametros.CaracterInicio > 0 ? QChar(parametros.CaracterInicio) : QChar();
    const QChar fim = parametros.CaracterFim > 0 ? QChar(parametros.CaracterFim) : QChar();
    QStringList frames;
    if (!inicio.isNull()) {
        // From a start character to the stop character after it (or to the next start).
        for (qsizetype i = texto.indexOf(inicio); i >= 0;) {
            const qsizetype proximo = texto.indexOf(inicio, i + 1);
            // Without a stop character, the next start ends the frame, so the last start in the
            // text never forms one.
            const qsizetype j = fim.isNull() ? proximo : texto.indexOf(fim, i + 1);
            if (j < 0)
                break;
            // Example with start 0x02 and stop 0x03 on "x\x02A\x03\x02B": i=1, j=3 gives
            // "\x02A\x03". The start at 4 has no stop after it, so the loop ends.
            frames.append(texto.mid(i, j - i + (fim.isNull() ? 0 : 1)));
            i = proximo;
        }
    } else if (!fim.isNull()) {
        // The first stop may end a frame cut by the opening of the port: frames after it count.
        for (qsizetype anterior = texto.indexOf(fim); anterior >= 0;) {
            const qsizetype j = texto.indexOf(fim, anterior + 1);
            if (j < 0)
                break;
            // Stop-only frames begin after the previous stop and include their own stop: "a;b;c;"
            // with stop ';' gives "b;" and "c;".
            frames.append(texto.mid(anterior + 1, j - anterior));
            anterior = j;
        }
    } else {
        frames.append(texto); // nothing delimits a frame: any answer is the scale's
    }
    // With a weight field configured for the generic routine, the frame must also hold a weight
    // the routine reads; other routines are recognised by their delimiters alone.
    const bool leituraGenerica = parametros.TipoRotinaBalanca.isEmpty() || parametros.TipoRotinaBalanca == QLatin1String("G");
    for (const QString &frame : std::as_const(frames)) {
        if (frame.isEmpty())
            continue;
        // Outside the generic routine, or without a weight field length, the first non-empty frame
        // decides.
        if (!leituraGenerica || parametros.TamanhoString <= 0)
            return true;
        // A new TBalanca is configured for each frame, so the reader's own parser is neither used
        // nor changed by the probe.
        TBalanca balanca;
        balanca.configura(parametros);
        balanca.processarString(frame);
        if (balanca.FStringProcessada)
            return true;
    }
    return false;
}

namespace {
// What a probe read, completed for a short while so that a whole frame can arrive, holds a
// frame of the configured scale.
bool balancaResponde(const TParametrizacaoPeriferico &parametros, QSerialPort &porta, QString lido)
{
    // An empty probe means nothing arrived on that port, so there is no extra wait.
    if (lido.isEmpty())
        return false;
    const QSignalBlocker blocker(&porta);
    QElapsedTimer espera;
    espera.start();
    // Keeps reading in 20 ms waits for at most 300 ms, stopping as soon as a whole frame is
    // present or the port closes.
    while (!contemFrameDaBalanca(parametros, lido) && espera.elapsed() < 300 && porta.isOpen()) {
        if (porta.bytesAvailable() > 0 || porta.waitForReadyRead(20))
            lido += QString::fromLatin1(porta.read(1024));
    }
    // The final check also covers text completed by the last read.
    return contemFrameDaBalanca(parametros, lido);
}
} // namespace

void DetectaPortaBalanca(TParametrizacaoPeriferico &parametros, QSerialPort *porta)
{
    // Only the value 1 turns detection on; a null port does nothing.
    if (parametros.detectar_porta_serial != 1 || !porta)
        return;

    // A port counts only when what arrives is a frame of the configured scale: a reader's or a
    // modem's bytes are not taken for the scale.
    if (balancaResponde(parametros, *porta, TestaPortaSerial(porta, configuredPortName(*porta))))
        return; // the scale answers where it is configured: nothing to store

    QString encontrada;
    // Names are tried in order and the first that answers wins. Each probe reopens the same
    // QSerialPort under the next name.
    for (int n = 1; n <= 20 && encontrada.isEmpty(); ++n) {
        const QString nome = QStringLiteral("COM%1").arg(n);
        if (balancaResponde(parametros, *porta, TestaPortaSerial(porta, nome)))
            encontrada = nome;
    }

    if (encontrada.isEmpty()) {
        // Closing directly bypasses FechaPortaPeriferico, so no settings are stored for the last
        // name probed.
        porta->close();
        presenter().messageBox(BoxKind::Warning, QString(),
                               QCoreApplication::translate("mervo::PortRoutines", "Atenção! Balança não localizada! Verifique se a Balança está ligada "
                                                                             "e conectada na Estação de Trabalho!!"),
                               {DialogButton::Ok});
        return;
    }
    // The server and the caller's parameters change only when the port found differs from the
    // configured one.
    if (encontrada != parametros.PortaComunicacao) {
        GravaPortaBalanca(parametros, encontrada);
        parametros.PortaComunicacao = encontrada;
    }
}

void GravaPortaBalanca(const TParametrizacaoPeriferico &parametros, const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return;
    // Calls a server function with the item id cast to bigint and the port name; an id that is not
    // a number binds as 0.
    SqlQuery query(QStringLiteral("SELECT pkg_parametro_balanca_item.setar_porta_serial_balanca("
                                  ":p_id_parametro_balanca_item::bigint, :p_porta::varchar)"));
    query.bind(QStringLiteral("p_id_parametro_balanca_item"), parametros.id_parametro_balanca_item.toLongLong())
        .bind(QStringLiteral("p_porta"), porta)
        .exec();
}

bool ConfirmaConexaoBalancaIP(QTcpSocket *socket)
{
    if (!socket)
        return false;
    // Two 300 ms sleeps, each followed by processEvents, let the socket's pending events run on
    // this thread. The state is checked once, after both.
    for (int i = 0; i < 2; ++i) {
        QThread::msleep(300);
        QCoreApplication::processEvents();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    QString host = socket->property(kHostProperty).toString();
    int port = socket->property(kPortProperty).toInt();
    // Without the stored property, as for a socket never opened by AbrePortaPeriferico, the peer
    // name and port are shown instead.
    if (host.isEmpty()) {
        host = socket->peerName();
        port = socket->peerPort();
    }
    warningBox(tituloAdvertencia(),
               QCoreApplication::translate("mervo::PortRoutines", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                   .arg(host + u':' + QString::number(port)));
    return false;
}

} // namespace mervo
