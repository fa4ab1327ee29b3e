/*
 * Reads and writes the terminal's small settings files through IniFile, except for the label
 * printer port line, which is written and read as raw text. Serial port settings live in a
 * per-user folder, or in a folder the caller names, with one section per port named by its
 * objectName. The printer files live in the current directory.
 */
#include "peripherals/port_files.h"

#include "core/workstation.h"
#include "peripherals/com_port.h"
#include "peripherals/ini_file.h"
#include "peripherals/serial_line_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSerialPort>
#include <QStandardPaths>

#include <unistd.h>

namespace mervo {

namespace {
// Read and write for the owner only, applied to the settings file after a copy or a save.
constexpr QFile::Permissions kSomenteDono = QFile::ReadOwner | QFile::WriteOwner;

// The serial settings file of earlier versions, in the shared temporary folder, is taken over
// once: only a plain file of this user's (anyone may write into the temporary folder).
void importaArquivoAntigo(const QString &folder, const QString &arquivo)
{
    const QString novo = QDir(folder).filePath(arquivo);
    // A file already in the new folder is never replaced by the old one.
    if (QFile::exists(novo))
        return;
    const QFileInfo antigo(DiretorioTemporario() + arquivo);
    // Symbolic links, folders and files owned by another user are ignored.
    if (!antigo.isFile() || antigo.isSymLink() || antigo.ownerId() != ::getuid())
        return;
    if (QFile::copy(antigo.filePath(), novo))
        QFile::setPermissions(novo, kSomenteDono);
}

QString settingsPath(const QString &pasta, const QString &arquivo)
{
    // A named folder skips the import and is used as given.
    if (!pasta.trimmed().isEmpty())
        return QDir(pasta).filePath(arquivo);
    const QString folder = pastaArquivosTerminal();
    importaArquivoAntigo(folder, arquivo);
    return QDir(folder).filePath(arquivo);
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
    // Reset to owner-only access on every call, including for a folder that already existed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + u'/';
}

bool GravaConfiguracaoPorta(QSerialPort *porta, const QString &pasta, const QString &arquivo)
{
    if (!porta)
        return false;
    IniFile ini(settingsPath(pasta, arquivo));
    // Loading first keeps the sections of other ports; a missing file simply starts empty.
    ini.load();
    const QString section = porta->objectName();
    ini.setValue(section, QStringLiteral("Port"), configuredPortName(*porta));
    SerialLineSettings::fromPort(*porta).writeIni(ini, section);
    if (!ini.save())
        return false;
    // Permissions are set again after each save, because save replaces the file.
    QFile::setPermissions(settingsPath(pasta, arquivo), kSomenteDono);
    return true;
}

bool loadPortSettings(QSerialPort *porta, const QString &pasta, const QString &arquivo)
{
    if (!porta)
        return false;
    IniFile ini(settingsPath(pasta, arquivo));
    const QString section = porta->objectName();
    // Without the file or the Port key, nothing is applied to the port.
    if (!ini.load() || !ini.contains(section, QStringLiteral("Port")))
        return false;

    setConfiguredPortName(*porta, ini.value(section, QStringLiteral("Port")));
    // Starts from the port's current settings, so keys missing from the section leave those
    // settings unchanged.
    SerialLineSettings linha = SerialLineSettings::fromPort(*porta);
    linha.readIni(ini, section);
    linha.applyTo(*porta, {});
    return true;
}

QString workingFolder() { return QDir::currentPath(); }

bool writePrinterPortFile(const QString &porta)
{
    const QString path = QDir(workingFolder()).filePath(kArquivoConfiguracaoPorta);
    // The old file is removed first, so any other content in it, such as the quartering dialog
    // section, is gone after a write.
    QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The single line, without a line break after it.
    const QByteArray linha = (QStringLiteral("[PORTA] ") + porta).toLatin1();
    if (file.write(linha) != linha.size())
        return false;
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
    // "[PORTA] COM1" gives " COM1" from index 7, which trims to "COM1"; an empty file gives empty
    // text.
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

QString readStationPrinterPort()
{
    // The fallbacks run in order: the detail window's PORTIMPRESSORA.INI entry, then the dialog's
    // PORT in PORT.INI, then "PRN". The dialog file is read even when the first entry exists,
    // since the fallback argument is evaluated first.
    return readQuarteringPrinterPort(QStringLiteral("F_PesagemDesossaDetalhe"), readQuarteringDialogPort(QStringLiteral("PRN")))
        .trimmed();
}

} // namespace mervo
