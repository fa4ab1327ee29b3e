#include "core/workstation.h"

#include <QDir>
#include <QSysInfo>

namespace mervo {

QString workstationNameFrom(const std::optional<QString> &clientName, const QString &computerName)
{
    if (clientName) {
        const QString &value = *clientName;
        const QString trimmed = value.trimmed();
        // "?", "ÿ" and the replacement character are what an unreadable name turns into.
        const bool usable = !trimmed.isEmpty() && trimmed != QStringLiteral("Console") &&
                            trimmed != QStringLiteral("MS Sans Serif") && trimmed.size() >= 4 &&
                            !value.contains(u'?') && !value.contains(QChar(0x00FF)) &&
                            !value.contains(QChar(QChar::ReplacementCharacter));
        if (usable)
            return value.toUpper();
    }
    return computerName.left(15).toUpper();
}

QString NomeEstacao()
{
    std::optional<QString> clientName;
    if (qEnvironmentVariableIsSet("ClientName"))
        clientName = qEnvironmentVariable("ClientName");
    // The computer's own name without a domain, as short names are what terminals are known by.
    const QString computerName = QSysInfo::machineHostName().section(u'.', 0, 0);
    return workstationNameFrom(clientName, computerName);
}

QString DiretorioTemporario()
{
    const QString temp = QDir::tempPath();
    const QString folder = temp.isEmpty() ? QStringLiteral("/tmp/MERVO/")
                                          : QDir(temp).filePath(QStringLiteral("ORVALENT")) + u'/';
    QDir().mkpath(folder);
    return folder;
}

} // namespace mervo
