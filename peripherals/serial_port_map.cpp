/*
 * Turns a configured port name into a device path, trying in turn the MERVO_PORT_MAP environment
 * list, the per-user "mervo/peripherals" setting, the COMn pattern and finally a bare serial
 * device name. An empty result means no rule matched, and so does an empty or blank input.
 */
#include "peripherals/serial_port_map.h"

#include <QRegularExpression>
#include <QSettings>

namespace mervo {

namespace {
QString fromEnvironment(const QString &name)
{
    const QString map = qEnvironmentVariable("MERVO_PORT_MAP");
    const auto entries = map.split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        // Skips entries with no "=" and entries with an empty name, such as "=/dev/x".
        if (equals <= 0)
            continue;
        // The first matching entry wins. If that entry's value is empty, the empty result makes
        // the caller fall through to the settings.
        if (entry.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return entry.mid(equals + 1).trimmed();
    }
    return {};
}

QString fromSettings(const QString &name)
{
    QSettings settings(QStringLiteral("mervo"), QStringLiteral("peripherals"));
    // The key is upper-cased, so "com3" reads SerialPorts/COM3.
    return settings.value(QStringLiteral("SerialPorts/") + name.toUpper()).toString().trimmed();
}
} // namespace

QString serialDevicePath(const QString &portName)
{
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return name;
    if (QString mapped = fromEnvironment(name); !mapped.isEmpty())
        return mapped;
    if (QString mapped = fromSettings(name); !mapped.isEmpty())
        return mapped;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // "COM3" captures 3 and gives /dev/ttyS2. "COM0" and "COM03" don't match, because the number
    // must start with 1 to 9.
    if (const auto match = com.match(name); match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    static const QRegularExpression serialDevice(QStringLiteral("^(/dev/)?(tty[A-Za-z0-9_.-]+|pts/[0-9]+)$"));
    // "ttyUSB0" and "/dev/pts/5" both become paths under /dev/. A name such as "tty..x" fits the
    // character class but is refused because it contains "..".
    if (const auto match = serialDevice.match(name); match.hasMatch() && !name.contains(QStringLiteral("..")))
        return QStringLiteral("/dev/") + match.captured(2);
    return {};
}

} // namespace mervo
