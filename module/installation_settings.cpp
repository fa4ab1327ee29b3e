#include "module/installation_settings.h"

#include <QSettings>

namespace mervo {

QVariant installationSetting(const QString &key, const QVariant &fallback)
{
    const QSettings settings(QStringLiteral("mervo"), QStringLiteral("database"));
    return settings.value(key, fallback);
}

} // namespace mervo
