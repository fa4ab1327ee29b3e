#include "peripherals/port_files.h"

#include "db/helper_routines.h"
#include "peripherals/com_port.h"
#include "peripherals/ini_file.h"
#include "peripherals/port_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSerialPort>
#include <QStandardPaths>

#include <unistd.h>

namespace mervo {

namespace {
constexpr QFile::Permissions kSomenteDono = QFile::ReadOwner | QFile::WriteOwner;

// The serial settings file of earlier versions, in the shared temporary folder, is taken over
// once: only a plain file of this user's (anyone may write into the temporary folder).
void importaArquivoAntigo(const QString &folder, const QString &arquivo)
{
    const QString novo = QDir(folder).filePath(arquivo);
    if (QFile::exists(novo))
        return;
    const QFileInfo antigo(DiretorioTemporario() + arquivo);
    if (!antigo.isFile() || antigo.isSymLink() || antigo.ownerId() != ::getuid())
        return;
    if (QFile::copy(antigo.filePath(), novo))
        QFile::setPermissions(novo, kSomenteDono);
}

QString settingsPath(const QString &pasta, const QString &arquivo)
{
    if (!pasta.trimmed().isEmpty())
        return QDir(pasta).filePath(arquivo);
    const QString folder = pastaArquivosTerminal();
    importaArquivoAntigo(folder, arquivo);
    return QDir(folder).filePath(arquivo);
}

QString stopBitsText(QSerialPort::StopBits bits)
{
    switch (bits) {
    case QSerialPort::OneAndHalfStop: return QStringLiteral("1.5");
    case QSerialPort::TwoStop: return QStringLiteral("2");
    default: return QStringLiteral("1");
    }
}

QString parityText(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::OddParity: return QStringLiteral("Odd");
    case QSerialPort::EvenParity: return QStringLiteral("Even");
    case QSerialPort::MarkParity: return QStringLiteral("Mark");
    case QSerialPort::SpaceParity: return QStringLiteral("Space");
    default: return QStringLiteral("None");
    }
}

QString flowText(QSerialPort::FlowControl flow)
{
    switch (flow) {
    case QSerialPort::HardwareControl: return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl: return QStringLiteral("Software");
    default: return QStringLiteral("None");
    }
}

const QString kDialogSection = QStringLiteral("F_PesagemQuarteioImpressora");
} // namespace

QString pastaArquivosTerminal()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = QDir(base).filePath(QStringLiteral("mervo/terminal"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + u'/';
}

bool GravaConfiguracaoPorta(QSerialPort *porta, const QString &pasta, const QString &arquivo)
{
    if (!porta)
        return false;
    IniFile ini(settingsPath(pasta, arquivo));
    ini.load();
    const QString section = porta->objectName();
    ini.setValue(section, QStringLiteral("Port"), configuredPortName(*porta));
    const int baud = porta->baudRate();
    if (baudRatesBalanca().contains(baud)) {
        ini.setValue(section, QStringLiteral("BaudRate"), QString::number(baud));
    } else {
        ini.setValue(section, QStringLiteral("BaudRate"), QStringLiteral("Custom"));
        ini.setValue(section, QStringLiteral("CustomBaudRate"), QString::number(baud));
    }
    ini.setValue(section, QStringLiteral("StopBits"), stopBitsText(porta->stopBits()));
    ini.setValue(section, QStringLiteral("DataBits"), QString::number(porta->dataBits()));
    ini.setValue(section, QStringLiteral("Parity"), parityText(porta->parity()));
    ini.setValue(section, QStringLiteral("FlowControl"), flowText(porta->flowControl()));
    if (!ini.save())
        return false;
    QFile::setPermissions(settingsPath(pasta, arquivo), kSomenteDono);
    return true;
}

bool loadPortSettings(QSerialPort *porta, const QString &pasta, const QString &arquivo)
{
    if (!porta)
        return false;
    IniFile ini(settingsPath(pasta, arquivo));
    const QString section = porta->objectName();
    if (!ini.load() || !ini.contains(section, QStringLiteral("Port")))
        return false;

    setConfiguredPortName(*porta, ini.value(section, QStringLiteral("Port")));

    const QString baudText = ini.value(section, QStringLiteral("BaudRate"));
    bool ok = false;
    int baud = baudText.compare(QStringLiteral("Custom"), Qt::CaseInsensitive) == 0
                   ? ini.value(section, QStringLiteral("CustomBaudRate")).toInt(&ok)
                   : baudText.toInt(&ok);
    if (ok && baud > 0)
        porta->setBaudRate(baud);

    const QString stop = ini.value(section, QStringLiteral("StopBits"));
    if (stop == QStringLiteral("1"))
        porta->setStopBits(QSerialPort::OneStop);
    else if (stop == QStringLiteral("1.5"))
        porta->setStopBits(QSerialPort::OneAndHalfStop);
    else if (stop == QStringLiteral("2"))
        porta->setStopBits(QSerialPort::TwoStop);

    const int dataBits = ini.value(section, QStringLiteral("DataBits")).toInt(&ok);
    if (ok && dataBits >= 5 && dataBits <= 8)
        porta->setDataBits(static_cast<QSerialPort::DataBits>(dataBits));

    const QString parity = ini.value(section, QStringLiteral("Parity")).toLower();
    if (parity == u"none")
        porta->setParity(QSerialPort::NoParity);
    else if (parity == u"odd")
        porta->setParity(QSerialPort::OddParity);
    else if (parity == u"even")
        porta->setParity(QSerialPort::EvenParity);
    else if (parity == u"mark")
        porta->setParity(QSerialPort::MarkParity);
    else if (parity == u"space")
        porta->setParity(QSerialPort::SpaceParity);

    const QString flow = ini.value(section, QStringLiteral("FlowControl")).toLower();
    if (flow == u"none")
        porta->setFlowControl(QSerialPort::NoFlowControl);
    else if (flow == u"hardware")
        porta->setFlowControl(QSerialPort::HardwareControl);
    else if (flow == u"software")
        porta->setFlowControl(QSerialPort::SoftwareControl);
    return true;
}

QString workingFolder() { return QDir::currentPath(); }

bool writePrinterPortFile(const QString &porta)
{
    const QString path = QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta);
    QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((QStringLiteral("[PORTA] ") + porta).toLatin1() + "\r\n");
    return file.commit();
}

std::optional<QString> readPrinterPortFile()
{
    QFile file(QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString first = QString::fromLatin1(file.readLine());
    while (first.endsWith(u'\n') || first.endsWith(u'\r'))
        first.chop(1);
    return first.mid(7).trimmed();
}

QString readQuarteringDialogPort(const QString &fallback)
{
    IniFile ini(QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta));
    ini.load();
    return ini.value(kDialogSection, QStringLiteral("PORT"), fallback);
}

bool writeQuarteringDialogPort(const QString &porta)
{
    IniFile ini(QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta));
    ini.load();
    ini.setValue(kDialogSection, QStringLiteral("PORT"), porta);
    return ini.save();
}

QString readQuarteringPrinterPort(const QString &windowName, const QString &fallback)
{
    IniFile ini(QDir(workingFolder()).filePath(kArquivoPortaImpressora));
    ini.load();
    return ini.value(windowName, QStringLiteral("PORTIMPRESSORA"), fallback);
}

bool writeQuarteringPrinterPort(const QString &windowName, const QString &porta)
{
    IniFile ini(QDir(workingFolder()).filePath(kArquivoPortaImpressora));
    ini.load();
    ini.setValue(windowName, QStringLiteral("PORTIMPRESSORA"), porta);
    return ini.save();
}

} // namespace mervo
