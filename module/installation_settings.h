#pragma once

#include <QString>
#include <QVariant>

namespace mervo {

// Settings of the installation that the module reads and never writes: QSettings of
// organisation "mervo", application "database" (on Linux ~/.config/mervo/database.conf, then
// /etc/xdg/mervo/database.conf). Operators' passwords are not among them: libpq takes the
// operator's from the parameter list or from the user's ~/.pgpass.
//
//   ServerName        host name or socket folder of the database server
//   Port              server port
//   DatabaseName      database
//   UserName          operator login for a connection the module opens itself
//   ApplicationLogin  the login that holds the application's rights (default "mervo_app")
//   RolePassword      the installation's role password: the application login's password
//                     (never logged nor shown; read only from a file that its owner alone
//                     may read, see rolePassword())
QVariant installationSetting(const QString &key, const QVariant &fallback = QVariant());

// Constant-initialised: the data module reads them while the library is being loaded, before
// the dynamic initialisers of other files have necessarily run.
namespace setting {
inline constexpr QLatin1String ServerName{"ServerName"};
inline constexpr QLatin1String Port{"Port"};
inline constexpr QLatin1String DatabaseName{"DatabaseName"};
inline constexpr QLatin1String UserName{"UserName"};
inline constexpr QLatin1String ApplicationLogin{"ApplicationLogin"};
inline constexpr QLatin1String RolePassword{"RolePassword"};
} // namespace setting

inline constexpr QLatin1String DefaultApplicationLogin{"mervo_app"};

// The application login: the setting ApplicationLogin, "mervo_app" when it is not set.
QString applicationLogin();

// The role password from the first settings file that holds it (the user's, then the
// system's). A file that others than its owner may read or write gives none (the module then
// refuses with the role password's error) and a warning naming the file, never the password.
QString rolePassword();

// True when only the owner of the file may read or write it.
bool ownerOnly(const QString &filePath);

} // namespace mervo
