/*
 * Converts a serial line's settings between the parameter enumerations, QSerialPort and the serial
 * settings file. Two tables pair each parity and flow-control value with its Qt enumerator and its
 * file spelling. rowWith searches any column and falls back to the first row, so unknown values
 * become no parity or no flow control. rowNamed returns null instead, so readIni keeps the current
 * value. readIni changes only the fields whose file text passes its check, while applyTo skips
 * only an unlisted baud and a data-bit count outside 5 to 8.
 */
#include "peripherals/serial_line_settings.h"

#include "peripherals/ini_file.h"

#include <QSerialPort>

#include <cstddef>

namespace mervo {

namespace {

// Each parity and flow control as the parameters, Qt and the serial settings file spell it;
// the first row stands for anything unknown.
template <typename Enum, typename QtEnum>
struct Spelling {
    Enum value;
    QtEnum qt;
    const char16_t *ini;
};

using ParitySpelling = Spelling<TParidadePeriferico, QSerialPort::Parity>;
using FlowSpelling = Spelling<TControleFluxo, QSerialPort::FlowControl>;

const ParitySpelling kParities[] = {
    {ppNenhum, QSerialPort::NoParity, u"None"}, {ppImpar, QSerialPort::OddParity, u"Odd"},
    {ppPar, QSerialPort::EvenParity, u"Even"},  {ppMarca, QSerialPort::MarkParity, u"Mark"},
    {ppEspaco, QSerialPort::SpaceParity, u"Space"}};
const FlowSpelling kFlows[] = {
    {cfNenhum, QSerialPort::NoFlowControl, u"None"},
    {cfHardware, QSerialPort::HardwareControl, u"Hardware"},
    {cfSoftware, QSerialPort::SoftwareControl, u"Software"}};

// Searches by whichever column the member pointer names; the first row answers for any value not
// found.
template <typename Row, std::size_t N, typename Field, typename Key>
const Row &rowWith(const Row (&rows)[N], Field Row::*field, const Key &key)
{
    for (const Row &row : rows)
        if (row.*field == key)
            return row;
    return rows[0];
}

// The row the file names (without regard to case), or nothing.
template <typename Row, std::size_t N>
const Row *rowNamed(const Row (&rows)[N], const QString &text)
{
    for (const Row &row : rows)
        if (text.compare(QString::fromUtf16(row.ini), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

const QString kBaudRate = QStringLiteral("BaudRate");
const QString kCustomBaudRate = QStringLiteral("CustomBaudRate");
const QString kStopBits = QStringLiteral("StopBits");
const QString kDataBits = QStringLiteral("DataBits");
const QString kParity = QStringLiteral("Parity");
const QString kFlowControl = QStringLiteral("FlowControl");
const QString kCustom = QStringLiteral("Custom");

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
    // Any text not matched, empty included, becomes ppEspaco rather than ppNenhum.
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("HARDWARE"))
        return cfHardware;
    if (upper == QStringLiteral("SOFTWARE"))
        return cfSoftware;
    // Unmatched text, empty included, means no flow control.
    return cfNenhum;
}

const QList<int> &baudRatesBalanca()
{
    // The scale list also decides which bauds writeIni stores directly rather than as Custom.
    static const QList<int> rates{110, 300, 600, 1200, 2400, 4800, 9600, 14400,
                                  19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return rates;
}

const QList<int> &baudRatesLeitor()
{
    // Reader ports accept a narrower range; a baud outside it leaves the port's current baud
    // unchanged.
    static const QList<int> rates{2400, 4800, 9600, 14400, 19200, 38400};
    return rates;
}

SerialLineSettings SerialLineSettings::fromPort(const QSerialPort &port)
{
    SerialLineSettings s;
    s.BitsSegundos = port.baudRate();
    s.BitsDados = port.dataBits();
    // Any stop-bit setting other than 1.5 and 2, an unknown one included, reads as 1.
    switch (port.stopBits()) {
    case QSerialPort::OneAndHalfStop: s.BitsParada = 1.5; break;
    case QSerialPort::TwoStop: s.BitsParada = 2; break;
    default: s.BitsParada = 1; break;
    }
    // A parity or flow control missing from the tables, such as an unknown one, becomes the first
    // row.
    s.Paridade = rowWith(kParities, &ParitySpelling::qt, port.parity()).value;
    s.ControleFluxo = rowWith(kFlows, &FlowSpelling::qt, port.flowControl()).value;
    return s;
}

void SerialLineSettings::applyTo(QSerialPort &port, const QList<int> &baudRates) const
{
    // An empty list accepts any positive baud; otherwise the baud must match exactly, so 9600
    // passes the reader list and 56000 does not.
    if (baudRates.isEmpty() ? BitsSegundos > 0 : baudRates.contains(BitsSegundos))
        port.setBaudRate(BitsSegundos);
    if (BitsDados >= 5 && BitsDados <= 8)
        port.setDataBits(static_cast<QSerialPort::DataBits>(BitsDados));
    // Exact comparisons: 1 and 1.5 map directly, and any other value, 0 included, gives two stop
    // bits.
    if (BitsParada == 1.0)
        port.setStopBits(QSerialPort::OneStop);
    else if (BitsParada == 1.5)
        port.setStopBits(QSerialPort::OneAndHalfStop);
    else
        port.setStopBits(QSerialPort::TwoStop);
    port.setParity(rowWith(kParities, &ParitySpelling::value, Paridade).qt);
    port.setFlowControl(rowWith(kFlows, &FlowSpelling::value, ControleFluxo).qt);
}

void SerialLineSettings::writeIni(IniFile &ini, const QString &section) const
{
    // 9600 is stored as BaudRate=9600; 250000 as BaudRate=Custom with CustomBaudRate=250000.
    if (baudRatesBalanca().contains(BitsSegundos)) {
        ini.setValue(section, kBaudRate, QString::number(BitsSegundos));
    } else {
        ini.setValue(section, kBaudRate, kCustom);
        ini.setValue(section, kCustomBaudRate, QString::number(BitsSegundos));
    }
    // 1 and 2 print without decimals, matching the exact spellings that readIni accepts.
    ini.setValue(section, kStopBits, BitsParada == 1.5 ? QStringLiteral("1.5") : QString::number(BitsParada));
    ini.setValue(section, kDataBits, QString::number(BitsDados));
    ini.setValue(section, kParity, QString::fromUtf16(rowWith(kParities, &ParitySpelling::value, Paridade).ini));
    ini.setValue(section, kFlowControl, QString::fromUtf16(rowWith(kFlows, &FlowSpelling::value, ControleFluxo).ini));
}

void SerialLineSettings::readIni(const IniFile &ini, const QString &section)
{
    const QString baudText = ini.value(section, kBaudRate);
    bool ok = false;
    // Custom, in any letter case, redirects the read to CustomBaudRate. An unparsable or
    // non-positive baud keeps the current value.
    const int baud = baudText.compare(kCustom, Qt::CaseInsensitive) == 0 ? ini.value(section, kCustomBaudRate).toInt(&ok)
                                                                           : baudText.toInt(&ok);
    if (ok && baud > 0)
        BitsSegundos = baud;

    const QString stop = ini.value(section, kStopBits);
    // Only the exact texts 1, 1.5 and 2 are taken, so "1,5" or "2.0" leave BitsParada unchanged.
    if (stop == u"1" || stop == u"1.5" || stop == u"2")
        BitsParada = stop.toDouble();

    const int dataBits = ini.value(section, kDataBits).toInt(&ok);
    if (ok && dataBits >= 5 && dataBits <= 8)
        BitsDados = dataBits;

    // An unknown or missing parity or flow-control name keeps the current value instead of falling
    // back to the first row.
    if (const auto *parity = rowNamed(kParities, ini.value(section, kParity)))
        Paridade = parity->value;
    if (const auto *flow = rowNamed(kFlows, ini.value(section, kFlowControl)))
        ControleFluxo = flow->value;
}

} // namespace mervo
