#include "peripherals/port_routines.h"

#include "db/sql_query.h"
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_files.h"
#include "peripherals/serial_port_map.h"
#include "core/presenter.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSettings>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>

namespace mervo {

namespace {

const char *const kHostProperty = "mervoScaleHost";
const char *const kPortProperty = "mervoScalePort";

void dispositivoDesconhecido()
{
    warningBox(kTituloAdvertencia,
               QStringLiteral("Dispositivo desconhecido.") + u'\n' + QStringLiteral("Entre em contato com o suporte técnico!"));
}

// Names the port and sets its line; the baud only when it is in `baudRates`.
void applySettings(QSerialPort &porta, const QString &nome, const SerialLineSettings &linha,
                   const QList<int> &baudRates)
{
    setConfiguredPortName(porta, nome);
    linha.applyTo(porta, baudRates);
}

bool openAndClear(QSerialPort &porta)
{
    if (!porta.open(QIODevice::ReadWrite))
        return false;
    porta.clear(); // a line that cannot flush (some pseudo-terminals) is still usable
    return true;
}

} // namespace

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
    FechaPortaPeriferico(porta);

    if (auto *serial = qobject_cast<QSerialPort *>(porta)) {
        if (parametros.Parametrizado) {
            applySettings(*serial, parametros.PortaComunicacao, parametros.SerialBalanca, baudRatesBalanca());
        } else {
            loadPortSettings(serial);
        }
        if (parametros.PortaComunicacao.isEmpty())
            return false;
        if (!PortaSerialExiste(parametros.PortaComunicacao)) {
            warningBox(kTituloAdvertencia, QStringLiteral("Porta de Comunicação parametrizada \"") +
                                               parametros.PortaComunicacao +
                                               QStringLiteral("\" não existe ou está indisponível."));
            return false;
        }
        return openAndClear(*serial);
    }

    if (auto *socket = qobject_cast<QTcpSocket *>(porta)) {
        socket->abort();
        QThread::msleep(250);
        socket->setProperty(kHostProperty, parametros.balancaIP);
        socket->setProperty(kPortProperty, static_cast<int>(parametros.balancaIpPorta));
        socket->connectToHost(parametros.balancaIP, parametros.balancaIpPorta);
        if (!socket->waitForConnected(tcpConnectTimeoutMs())) {
            const QString error = socket->errorString();
            socket->abort();
            warningBox(kTituloAdvertencia, QStringLiteral("Não foi possível abrir a porta de comunicação \"") +
                                               parametros.balancaIP + u':' +
                                               QString::number(parametros.balancaIpPorta) + u'"' + u'\n' + error);
        }
        return false;
    }

    dispositivoDesconhecido();
    return false;
}

bool AbrePortaLeitor(QObject *porta, FrameSplitter *splitter, const TParametrizacaoPeriferico &parametros)
{
    FechaPortaPeriferico(porta);

    auto *serial = qobject_cast<QSerialPort *>(porta);
    if (!serial) {
        dispositivoDesconhecido();
        return false;
    }

    QString nome = parametros.PortaComunicacaoLeitor;
    if (!parametros.Parametrizado) {
        loadPortSettings(serial);
        nome = configuredPortName(*serial);
    }

    if (!PortaSerialExiste(nome)) {
        warningBox(kTituloAdvertencia, QStringLiteral("Leitor Serial parametrizado \"") + nome +
                                           QStringLiteral("\" não existe ou está indisponível."));
        return false;
    }

    if (parametros.Parametrizado) {
        applySettings(*serial, nome, parametros.SerialLeitor, baudRatesLeitor());
    }
    if (splitter) {
        splitter->setStartString(parametros.StringInicioLeitor);
        splitter->setStopString(parametros.StringFimLeitor);
        splitter->setDevice(serial);
    }
    return openAndClear(*serial);
}

void FechaPortaPeriferico(QObject *porta)
{
    if (auto *serial = qobject_cast<QSerialPort *>(porta)) {
        if (!serial->isOpen())
            return;
        GravaConfiguracaoPorta(serial); // a settings file that cannot be written does not keep the port open
        serial->clear();
        serial->close();
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(porta)) {
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
    }
}

bool PortaSerialExiste(const QString &porta)
{
    const QString device = serialDevicePath(porta);
    if (device.isEmpty())
        return false;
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
    porta->close();
    setConfiguredPortName(*porta, nomePorta);
    if (!porta->open(QIODevice::ReadWrite))
        return {};
    for (int attempt = 0; attempt < 31; ++attempt) {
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

void DetectaPortaBalanca(TParametrizacaoPeriferico &parametros, QSerialPort *porta)
{
    if (parametros.detectar_porta_serial != 1 || !porta)
        return;

    QString lido = TestaPortaSerial(porta, configuredPortName(*porta));
    if (!lido.isEmpty())
        return; // the scale answers where it is configured: nothing to store

    QString encontrada;
    for (int n = 1; n <= 20 && lido.isEmpty(); ++n) {
        encontrada = QStringLiteral("COM%1").arg(n);
        lido = TestaPortaSerial(porta, encontrada);
    }

    if (lido.isEmpty()) {
        porta->close();
        presenter().messageBox(BoxKind::Warning, QString(),
                               QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                              "conectada na Estação de Trabalho!!"),
                               {DialogButton::Ok});
        return;
    }
    if (encontrada != parametros.PortaComunicacao) {
        GravaPortaBalanca(parametros, encontrada);
        parametros.PortaComunicacao = encontrada;
    }
}

void GravaPortaBalanca(const TParametrizacaoPeriferico &parametros, const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return;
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
    for (int i = 0; i < 2; ++i) {
        QThread::msleep(300);
        QCoreApplication::processEvents();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    QString host = socket->property(kHostProperty).toString();
    int port = socket->property(kPortProperty).toInt();
    if (host.isEmpty()) {
        host = socket->peerName();
        port = socket->peerPort();
    }
    warningBox(kTituloAdvertencia, QStringLiteral("Porta de Comunicação parametrizada \"") + host + u':' +
                                       QString::number(port) + QStringLiteral("\" não existe ou está indisponível."));
    return false;
}

} // namespace mervo
