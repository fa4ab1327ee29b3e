#include "peripherals/serial_line_settings.h"

#include "peripherals/ini_file.h"

#include <QSerialPort>

#include <array>
#include <utility>

namespace mervo {

namespace {

// The names the serial settings file gives parity and flow control.
const std::array<std::pair<TParidadePeriferico, const char16_t *>, 5> kParityNames{{
    {ppNenhum, u"None"}, {ppImpar, u"Odd"}, {ppPar, u"Even"}, {ppMarca, u"Mark"}, {ppEspaco, u"Space"}}};
const std::array<std::pair<TControleFluxo, const char16_t *>, 3> kFlowNames{{
    {cfNenhum, u"None"}, {cfHardware, u"Hardware"}, {cfSoftware, u"Software"}}};

template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char16_t *>, N> &names, Enum value)
{
    for (const auto &[candidate, name] : names)
        if (candidate == value)
            return QString::fromUtf16(name);
    return QString::fromUtf16(names.front().second);
}

template <typename Enum, std::size_t N>
bool valueOf(const std::array<std::pair<Enum, const char16_t *>, N> &names, const QString &text, Enum &value)
{
    for (const auto &[candidate, name] : names) {
        if (text.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0) {
            value = candidate;
            return true;
        }
    }
    return false;
}

const QString kBaudRate = QStringLiteral("BaudRate");
const QString kCustomBaudRate = QStringLiteral("CustomBaudRate");
const QString kStopBits = QStringLiteral("StopBits");
const QString kDataBits = QStringLiteral("DataBits");
const QString kParity = QStringLiteral("Parity");
const QString kFlowControl = QStringLiteral("FlowControl");
const QString kCustom = QStringLiteral("Custom");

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

} // namespace

TParidadePeriferico ParidadeDoTexto(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("NENHUM"))
        return ppNenhum;
    if (upper == QStringLiteral("PAR"))
        return ppPar;
    if (upper == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (upper == QStringLiteral("MARCA"))
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("HARDWARE"))
        return cfHardware;
    if (upper == QStringLiteral("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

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

SerialLineSettings SerialLineSettings::fromPort(const QSerialPort &port)
{
    SerialLineSettings s;
    s.BitsSegundos = port.baudRate();
    s.BitsDados = port.dataBits();
    switch (port.stopBits()) {
    case QSerialPort::OneAndHalfStop: s.BitsParada = 1.5; break;
    case QSerialPort::TwoStop: s.BitsParada = 2; break;
    default: s.BitsParada = 1; break;
    }
    switch (port.parity()) {
    case QSerialPort::EvenParity: s.Paridade = ppPar; break;
    case QSerialPort::OddParity: s.Paridade = ppImpar; break;
    case QSerialPort::MarkParity: s.Paridade = ppMarca; break;
    case QSerialPort::SpaceParity: s.Paridade = ppEspaco; break;
    default: s.Paridade = ppNenhum; break;
    }
    switch (port.flowControl()) {
    case QSerialPort::HardwareControl: s.ControleFluxo = cfHardware; break;
    case QSerialPort::SoftwareControl: s.ControleFluxo = cfSoftware; break;
    default: s.ControleFluxo = cfNenhum; break;
    }
    return s;
}

void SerialLineSettings::applyTo(QSerialPort &port, const QList<int> &baudRates) const
{
    if (baudRates.isEmpty() ? BitsSegundos > 0 : baudRates.contains(BitsSegundos))
        port.setBaudRate(BitsSegundos);
    if (BitsDados >= 5 && BitsDados <= 8)
        port.setDataBits(static_cast<QSerialPort::DataBits>(BitsDados));
    if (BitsParada == 1.0)
        port.setStopBits(QSerialPort::OneStop);
    else if (BitsParada == 1.5)
        port.setStopBits(QSerialPort::OneAndHalfStop);
    else
        port.setStopBits(QSerialPort::TwoStop);
    port.setParity(toQt(Paridade));
    port.setFlowControl(toQt(ControleFluxo));
}

void SerialLineSettings::writeIni(IniFile &ini, const QString &section) const
{
    if (baudRatesBalanca().contains(BitsSegundos)) {
        ini.setValue(section, kBaudRate, QString::number(BitsSegundos));
    } else {
        ini.setValue(section, kBaudRate, kCustom);
        ini.setValue(section, kCustomBaudRate, QString::number(BitsSegundos));
    }
    ini.setValue(section, kStopBits, BitsParada == 1.5 ? QStringLiteral("1.5") : QString::number(BitsParada));
    ini.setValue(section, kDataBits, QString::number(BitsDados));
    ini.setValue(section, kParity, nameOf(kParityNames, Paridade));
    ini.setValue(section, kFlowControl, nameOf(kFlowNames, ControleFluxo));
}

void SerialLineSettings::readIni(const IniFile &ini, const QString &section)
{
    const QString baudText = ini.value(section, kBaudRate);
    bool ok = false;
    const int baud = baudText.compare(kCustom, Qt::CaseInsensitive) == 0 ? ini.value(section, kCustomBaudRate).toInt(&ok)
                                                                           : baudText.toInt(&ok);
    if (ok && baud > 0)
        BitsSegundos = baud;

    const QString stop = ini.value(section, kStopBits);
    if (stop == u"1" || stop == u"1.5" || stop == u"2")
        BitsParada = stop.toDouble();

    const int dataBits = ini.value(section, kDataBits).toInt(&ok);
    if (ok && dataBits >= 5 && dataBits <= 8)
        BitsDados = dataBits;

    valueOf(kParityNames, ini.value(section, kParity), Paridade);
    valueOf(kFlowNames, ini.value(section, kFlowControl), ControleFluxo);
}

} // namespace mervo
