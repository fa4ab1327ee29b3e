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

// Constant-initialised: the data module reads them while the library is being loaded, before
// the dynamic initialisers of other files have necessarily run.
namespace setting {
inline constexpr QLatin1String ServerName{"ServerName"};
inline constexpr QLatin1String Port{"Port"};
inline constexpr QLatin1String DatabaseName{"DatabaseName"};
inline constexpr QLatin1String UserName{"UserName"};
inline constexpr QLatin1String RolePassword{"RolePassword"};
} // namespace setting

} // namespace mervo
