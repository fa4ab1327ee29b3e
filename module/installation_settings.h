#pragma once

#include <QString>
#include <QVariant>

namespace mervo {

// Settings of the installation that the module reads and never writes: QSettings of
// organisation "mervo", application "database" (on Linux ~/.config/mervo/database.conf, then
// /etc/xdg/mervo/database.conf). The login password is not one of them: libpq takes it from
// the parameter list or from the user's ~/.pgpass.
//
//   ServerName     host name or socket folder of the database server
//   Port           server port
//   DatabaseName   database
//   UserName       login user for a connection the module opens itself
//   RolePassword   password of the application role mervo_user (never logged nor shown)
QVariant installationSetting(const QString &key, const QVariant &fallback = QVariant());

namespace setting {
inline const QString ServerName = QStringLiteral("ServerName");
inline const QString Port = QStringLiteral("Port");
inline const QString DatabaseName = QStringLiteral("DatabaseName");
inline const QString UserName = QStringLiteral("UserName");
inline const QString RolePassword = QStringLiteral("RolePassword");
} // namespace setting

} // namespace mervo
