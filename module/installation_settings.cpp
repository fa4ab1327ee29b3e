/*
 * Reads the installation's QSettings and the role password, which is given only from a file that
 * no one but its owner may access.
 */
#include "module/installation_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

namespace mervo {

QVariant installationSetting(const QString &key, const QVariant &fallback)
{
    const QSettings settings(QStringLiteral("mervo"), QStringLiteral("database"));
    return settings.value(key, fallback);
}

QString applicationLogin()
{
    const QString login = installationSetting(setting::ApplicationLogin).toString().trimmed();
    // A setting of only spaces counts as unset.
    return login.isEmpty() ? QString(DefaultApplicationLogin) : login;
}

bool ownerOnly(const QString &filePath)
{
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
    const QFileInfo file(filePath);
    // A missing file is not owner-only. Any group or other bit, execute included, disqualifies the
    // file.
    return file.exists() && !(file.permissions() & others);
}

QString rolePassword()
{
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings file(QSettings::NativeFormat, scope, QStringLiteral("mervo"), QStringLiteral("database"));
        // Without fallbacks, each scope reads only its own file, so fileName() names the file that
        // actually holds the password.
        file.setFallbacksEnabled(false);
        if (!file.contains(setting::RolePassword))
            continue;
        if (!ownerOnly(file.fileName())) {
            qWarning("The settings file %s may be read by others than its owner: its role password is not used.",
                     qPrintable(file.fileName()));
            // The first file holding the key decides; an unsafe user file does not fall through to
            // the system file.
            return QString();
        }
        return file.value(setting::RolePassword).toString();
    }
    return QString();
}

} // namespace mervo
