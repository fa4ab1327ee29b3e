#include "peripherals/port_routines.h"

#include "db/helper_routines.h"
#include "db/sql_query.h"
#include "peripherals/com_port.h"
#include "peripherals/frame_splitter.h"
#include "peripherals/port_files.h"
#include "peripherals/serial_port_map.h"
#include "ui/common/presenter.h"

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

// kTituloAdvertencia in the active language.
QString tituloAdvertencia() { return QCoreApplication::translate("mervo::PortRoutines", ".:: Advertência ::."); }

void dispositivoDesconhecido()
{
    warningBox(tituloAdvertencia(),
               QCoreApplication::translate("mervo::PortRoutines", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

QSerialPort::Parity toQt(TParidadePeriferico paridade)
{
    switch (paridade) {
    case ppNenhum: return QSerialPort::NoParity;
    case ppPar: return QSerialPort::EvenParity;
    case ppImpar: return QSerialPort::OddParity;
    case ppMarca: return QSerialPort::MarkParity;
    case ppEspaco: break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl toQt(TControleFluxo fluxo)
{
    switch (fluxo) {
    case cfHardware: return QSerialPort::HardwareControl;
    case cfSoftware: return QSerialPort::SoftwareControl;
    case cfNenhum: break;
    }
    return QSerialPort::NoFlowControl;
}

struct SerialSettings {
    QString port;
    int baud;
    int dataBits;
    double stopBits;
    TParidadePeriferico parity;
    TControleFluxo flow;
};

void applySettings(QSerialPort &porta, const SerialSettings &s, const QList<int> &baudRates)
{
    setConfiguredPortName(porta, s.port);
    if (baudRates.contains(s.baud))
        porta.setBaudRate(s.baud);
    if (s.dataBits >= 5 && s.dataBits <= 8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    if (s.stopBits == 1.0)
        porta.setStopBits(QSerialPort::OneStop);
    else if (s.stopBits == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    porta.setParity(toQt(s.parity));
    porta.setFlowControl(toQt(s.flow));
}

bool openAndClear(QSerialPort &porta)
{
    if (!porta.open(QIODevice::ReadWrite))
        return false;
    porta.clear(); // a line that cannot flush (some pseudo-terminals) is still usable
    return true;
}

} // namespace

const QList<int> &baudRatesBalanca()
{
    static const QList<int> rates{110, 300, 600, 1200, 2400, 4800, 9600, 14400,
                                  19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return rates;
}

const QList<int> &baudRatesLeitor()
{
    static const QList<int> rates{2400, 4800, 9600, 14400, 19200, 38400};
    return rates;
}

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
            applySettings(*serial,
                          {parametros.PortaComunicacao, parametros.BitsSegundos, parametros.BitsDados,
                           parametros.BitsParada, parametros.Paridade, parametros.ControleFluxo},
                          baudRatesBalanca());
        } else {
            loadPortSettings(serial);
        }
        if (parametros.PortaComunicacao.isEmpty())
            return false;
        if (!PortaSerialExiste(parametros.PortaComunicacao)) {
            warningBox(tituloAdvertencia(),
                       QCoreApplication::translate("mervo::PortRoutines", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                           .arg(parametros.PortaComunicacao));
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
            warningBox(tituloAdvertencia(),
                       QCoreApplication::translate("mervo::PortRoutines", "Não foi possível abrir a porta de comunicação \"%1:%2\"\n%3")
                           .arg(parametros.balancaIP, QString::number(parametros.balancaIpPorta), error));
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
        warningBox(tituloAdvertencia(),
                   QCoreApplication::translate("mervo::PortRoutines", "Leitor Serial parametrizado \"%1\" não existe ou está indisponível.").arg(nome));
        return false;
    }

    if (parametros.Parametrizado) {
        applySettings(*serial,
                      {nome, parametros.BitsSegundosLeitor, parametros.BitsDadosLeitor, parametros.BitsParadaLeitor,
                       parametros.ParidadeLeitor, parametros.ControleFluxoLeitor},
                      baudRatesLeitor());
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
                               QCoreApplication::translate("mervo::PortRoutines", "Atenção! Balança não localizada! Verifique se a Balança está ligada "
                                                                             "e conectada na Estação de Trabalho!!"),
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
    warningBox(tituloAdvertencia(),
               QCoreApplication::translate("mervo::PortRoutines", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                   .arg(host + u':' + QString::number(port)));
    return false;
}

} // namespace mervo
