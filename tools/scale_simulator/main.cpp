// scale-simulator: plays an industrial scale on a pseudo-terminal, a serial device or a TCP
// port, for the tests, the demo terminal and trying the station without a scale.
//
//   scale-simulator --tcp 127.0.0.1:9301 --protocol generic --profile demo
//   scale-simulator --pty --link /tmp/scale --protocol toledo --weight 12.5
//   scale-simulator --pty --command 5 --script weighings.txt
//
// The first line on standard output is where the scale is: the slave path of the
// pseudo-terminal, the device path, or HOST:PORT of the TCP server.

#include "tools/scale_simulator/scale_simulator.h"
#include "tools/simulator_support/simulator_process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using namespace mervo::sim;

namespace {

// Prints the message with the program prefix and exits with status 2; being noreturn lets callers
// use it as a guard without an else.
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "scale-simulator: %s\n", qPrintable(message));
    std::exit(2);
}

// Returns the fallback when the option is unset and ends the program on non-integer text. Only
// decimal is read, so "0x02" is refused.
int intOption(const QCommandLineParser &parser, const QString &name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok)
        die(QStringLiteral("--%1 needs a whole number").arg(name));
    return value;
}

// Exactly one Latin-1 character is accepted; "" or "ab" ends the program.
char charOption(const QCommandLineParser &parser, const QString &name, char fallback)
{
    if (!parser.isSet(name))
        return fallback;
    const QByteArray value = parser.value(name).toLatin1();
    if (value.size() != 1)
        die(QStringLiteral("--%1 needs one character").arg(name));
    return value.at(0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before parser.process(app), which reads the application's arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-simulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays an industrial scale for the weighing station."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("pty"), QStringLiteral("Create a pseudo-terminal pair (default).")},
        {QStringLiteral("link"), QStringLiteral("Also make PATH a link to the pseudo-terminal."), QStringLiteral("PATH")},
        {QStringLiteral("path-file"), QStringLiteral("Write where the scale is into FILE."), QStringLiteral("FILE")},
        {QStringLiteral("device"), QStringLiteral("Use an existing serial device."), QStringLiteral("PATH")},
        {QStringLiteral("baud"), QStringLiteral("Baud rate of --device (9600)."), QStringLiteral("N")},
        {QStringLiteral("tcp"), QStringLiteral("Serve TCP clients on HOST:PORT (port 0 = any)."), QStringLiteral("HOST:PORT")},
        {QStringLiteral("protocol"), QStringLiteral("generic, toledo, lider or digitron (generic)."), QStringLiteral("NAME")},
        {QStringLiteral("start"), QStringLiteral("Character code that starts a frame, 0 = none."), QStringLiteral("CODE")},
        {QStringLiteral("stop"), QStringLiteral("Character code that ends a frame, 0 = none."), QStringLiteral("CODE")},
        {QStringLiteral("stab-pos"), QStringLiteral("Position of the stability character (start included)."), QStringLiteral("N")},
        {QStringLiteral("weight-pos"), QStringLiteral("Position of the weight digits (start included)."), QStringLiteral("N")},
        {QStringLiteral("length"), QStringLiteral("Length of the weight field."), QStringLiteral("N")},
        {QStringLiteral("decimals"), QStringLiteral("Implied decimals of the weight digits."), QStringLiteral("N")},
        {QStringLiteral("stable-char"), QStringLiteral("Character of a stable reading."), QStringLiteral("C")},
        {QStringLiteral("unstable-char"), QStringLiteral("Character of an unstable reading."), QStringLiteral("C")},
        {QStringLiteral("profile"), QStringLiteral("demo, static, empty, or a script such as \"load 12.5 800; settle 2000; remove 500; repeat\"."),
         QStringLiteral("PROFILE")},
        {QStringLiteral("script"), QStringLiteral("Read the weight profile script from FILE."), QStringLiteral("FILE")},
        {QStringLiteral("weight"), QStringLiteral("A constant stable weight (kg)."), QStringLiteral("KG")},
        {QStringLiteral("period"), QStringLiteral("Milliseconds between frames (overrides the profile)."), QStringLiteral("MS")},
        {QStringLiteral("jitter"), QStringLiteral("Noise of unstable readings in kg (overrides the profile)."), QStringLiteral("KG")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the noise."), QStringLiteral("N")},
        {QStringLiteral("command"), QStringLiteral("Confirm-on-frame scale: one frame per received character of this code."),
         QStringLiteral("CODE")},
        {QStringLiteral("garbage"), QStringLiteral("Text sent before every frame (line noise)."), QStringLiteral("TEXT")},
        {QStringLiteral("frames"), QStringLiteral("Stop after N frames."), QStringLiteral("N")},
        {QStringLiteral("stdin-control"), QStringLiteral("Each line read on standard input replaces the profile.")},
    });
    // Unknown options and --help end the program here.
    parser.process(app);

    ScaleSimulator::Options options;
    const QString protocolText = parser.isSet(QStringLiteral("protocol")) ? parser.value(QStringLiteral("protocol"))
                                                                          : QStringLiteral("generic");
    const auto protocol = protocolFromName(protocolText);
    if (!protocol)
        die(QStringLiteral("unknown protocol: ") + protocolText);
    options.protocol = *protocol;
    // layout is a reference into options.layout, so each override below edits the protocol's
    // defaults in place; unset options keep those defaults.
    FrameLayout &layout = options.layout = defaultLayout(*protocol);
    layout.startCode = intOption(parser, QStringLiteral("start"), layout.startCode);
    layout.stopCode = intOption(parser, QStringLiteral("stop"), layout.stopCode);
    layout.stabilityPosition = intOption(parser, QStringLiteral("stab-pos"), layout.stabilityPosition);
    layout.weightPosition = intOption(parser, QStringLiteral("weight-pos"), layout.weightPosition);
    layout.weightLength = intOption(parser, QStringLiteral("length"), layout.weightLength);
    layout.decimals = intOption(parser, QStringLiteral("decimals"), layout.decimals);
    layout.stableChar = charOption(parser, QStringLiteral("stable-char"), layout.stableChar);
    layout.unstableChar = charOption(parser, QStringLiteral("unstable-char"), layout.unstableChar);

    QString error;
    // Profile sources are taken in this order: --script, then --profile, then --weight. With none
    // of them, the default profile of Options stays.
    if (parser.isSet(QStringLiteral("script"))) {
        QFile file(parser.value(QStringLiteral("script")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            die(QStringLiteral("cannot read ") + file.fileName());
        const auto profile = WeightProfile::parse(QString::fromUtf8(file.readAll()), &error);
        if (!profile)
            die(error);
        options.profile = *profile;
    } else if (parser.isSet(QStringLiteral("profile"))) {
        const QString text = parser.value(QStringLiteral("profile"));
        // A preset name such as "demo" is tried first; any other text is parsed as a script, and
        // only the parse error is reported.
        auto profile = WeightProfile::named(text);
        if (!profile)
            profile = WeightProfile::parse(text, &error);
        if (!profile)
            die(error);
        options.profile = *profile;
    } else if (parser.isSet(QStringLiteral("weight"))) {
        bool ok = false;
        const double weight = parser.value(QStringLiteral("weight")).toDouble(&ok);
        if (!ok)
            die(QStringLiteral("--weight needs a number"));
        options.profile = WeightProfile::constant(weight);
    }
    // --period replaces the profile's period, and the check comes after, so a profile whose own
    // period is 0 or less also stops the program.
    options.profile.setPeriodMs(intOption(parser, QStringLiteral("period"), options.profile.periodMs()));
    if (options.profile.periodMs() <= 0)
        die(QStringLiteral("--period must be positive"));
    if (parser.isSet(QStringLiteral("jitter")))
        options.profile.setJitter(parser.value(QStringLiteral("jitter")).toDouble());
    // The seed defaults to 1, so runs repeat the same noise unless --seed is given; a negative
    // seed wraps, e.g. -1 becomes 4294967295.
    options.profile.setSeed(static_cast<quint32>(intOption(parser, QStringLiteral("seed"), 1)));
    // -1 when --command is absent.
    options.commandCode = intOption(parser, QStringLiteral("command"), -1);
    options.garbage = parser.value(QStringLiteral("garbage")).toLatin1();

    ScaleSimulator simulator(options);
    // 0 when --frames is absent.
    simulator.setFrameLimit(intOption(parser, QStringLiteral("frames"), 0));
    QString where;
    QString linkPath;
    // Transport order: --tcp, then --device, then a pseudo-terminal by default.
    if (parser.isSet(QStringLiteral("tcp"))) {
        const QString endpoint = parser.value(QStringLiteral("tcp"));
        // A missing colon fails. ":9301" has colon 0, so the host falls back to 127.0.0.1. The
        // host must be an address literal, because QHostAddress does not resolve names like
        // "localhost". Port 0 is allowed, and the printed port is the one actually bound, read
        // back from tcpPort().
        const qsizetype colon = endpoint.lastIndexOf(u':');
        bool ok = false;
        const int port = endpoint.mid(colon + 1).toInt(&ok);
        const QHostAddress address(colon > 0 ? endpoint.left(colon) : QStringLiteral("127.0.0.1"));
        if (colon < 0 || !ok || port < 0 || port > 65535 || address.isNull())
            die(QStringLiteral("--tcp needs HOST:PORT"));
        if (!simulator.listenTcp(address, static_cast<quint16>(port), &error))
            die(error);
        where = address.toString() + u':' + QString::number(simulator.tcpPort());
    } else if (parser.isSet(QStringLiteral("device"))) {
        where = parser.value(QStringLiteral("device"));
        // The baud rate defaults to 9600 when --baud is not given.
        if (!simulator.openDevice(where, intOption(parser, QStringLiteral("baud"), 9600), &error))
            die(error);
    } else {
        if (!simulator.openPty(&where, &error))
            die(error);
        linkPath = parser.value(QStringLiteral("link")); // only a pseudo-terminal gets a link
    }
    // Published before the path is printed, so a reader of the first stdout line can rely on the
    // link and file being in place.
    if (!publishDevicePath(where, linkPath, parser.value(QStringLiteral("path-file")), &error))
        die(error);
    std::printf("%s\n", qPrintable(where));
    std::fflush(stdout);
    quitOnTerminationSignals(app); // the link goes away after exec()

    if (parser.isSet(QStringLiteral("stdin-control"))) {
        // Parented to app, so it lives for the whole event loop.
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(input, &QSocketNotifier::activated, &app, [&simulator, input] {
            // Lines longer than 1023 bytes are read in pieces, and each piece is treated as its
            // own profile.
            char line[1024];
            // At end of input stdin stays readable, so the notifier is disabled to stop it firing
            // again and again.
            if (!std::fgets(line, sizeof line, stdin)) {
                input->setEnabled(false);
                return;
            }
            QString reason;
            const QString text = QString::fromUtf8(line).trimmed();
            auto profile = WeightProfile::named(text);
            if (!profile)
                profile = WeightProfile::parse(text, &reason);
            // A line that is neither a preset nor a valid script leaves the running profile
            // unchanged and only reports why.
            if (profile)
                simulator.setProfile(*profile);
            else
                std::fprintf(stderr, "scale-simulator: %s\n", qPrintable(reason));
        });
    }

    // When the simulator finishes, for example at the --frames limit, the event loop quits and
    // exec returns.
    QObject::connect(&simulator, &ScaleSimulator::finished, &app, &QCoreApplication::quit);
    simulator.start();
    const int result = app.exec();
    // The link is removed only after exec returns.
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return result;
}
