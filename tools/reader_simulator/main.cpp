// reader-simulator: plays a serial barcode reader on a pseudo-terminal, for the tests, the demo
// terminal and trying the station without a reader.
//
//   reader-simulator --start '\x02' --stop '\r\n' 99100001234017 P1001
//   reader-simulator --link /tmp/reader --file labels.txt --pause 5000 --repeat
//
// The first line on standard output is the slave path of the pseudo-terminal. Codes are sent
// once someone opens that path, each wrapped in the start and stop strings; the simulator ends
// after the last code (and its pause) unless --repeat is given.

#include "tools/reader_simulator/reader_simulator.h"
#include "tools/simulator_support/simulator_process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace mervo::sim;

namespace {

// Exit code 2 marks every setup failure of the simulator, from a bad option to an unopened
// pseudo-terminal.
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "reader-simulator: %s\n", qPrintable(message));
    std::exit(2);
}

// Returns fallback when the option is absent; a negative or non-numeric value ends the program, so
// --pause -5 or --pause 1s exits with code 2.
int msOption(const QCommandLineParser &parser, const QString &name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0)
        die(QStringLiteral("--%1 needs a number of milliseconds").arg(name));
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reader-simulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a serial barcode reader on a pseudo-terminal: sends the codes given (or read from a file, one per "
        "line, \"#\" starting a comment line), each between the reader's start and stop strings."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("link"), QStringLiteral("Also make PATH a link to the pseudo-terminal."), QStringLiteral("PATH")},
        {QStringLiteral("path-file"), QStringLiteral("Write the pseudo-terminal's path into FILE."), QStringLiteral("FILE")},
        {QStringLiteral("start"), QStringLiteral("Start string before each code (escapes \\xHH \\r \\n \\t)."), QStringLiteral("TEXT")},
        {QStringLiteral("stop"), QStringLiteral("Stop string after each code (default \\r\\n)."), QStringLiteral("TEXT")},
        {QStringLiteral("file"), QStringLiteral("Read the codes from FILE (after those on the command line)."), QStringLiteral("FILE")},
        {QStringLiteral("pause"), QStringLiteral("Milliseconds between codes (1000)."), QStringLiteral("MS")},
        {QStringLiteral("settle"), QStringLiteral("Milliseconds after the line is opened before the first code (300)."),
         QStringLiteral("MS")},
        {QStringLiteral("repeat"), QStringLiteral("Send the list again and again.")},
    });
    parser.addPositionalArgument(QStringLiteral("codes"), QStringLiteral("Codes to send."), QStringLiteral("[code...]"));
    parser.process(app);

    ReaderSimulator::Options options;
    options.startString = unescapeDelimiter(parser.value(QStringLiteral("start")));
    // The stop string defaults to CR LF only when --stop is absent, so --stop '' gives an empty
    // stop string. Without --start, nothing comes before a code.
    options.stopString = parser.isSet(QStringLiteral("stop")) ? unescapeDelimiter(parser.value(QStringLiteral("stop")))
                                                              : QStringLiteral("\r\n");
    options.codes = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("file"))) {
        QFile file(parser.value(QStringLiteral("file")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            die(QStringLiteral("cannot read ") + file.fileName());
        // Codes from the file follow the ones given on the command line.
        options.codes += parseCodeList(QString::fromUtf8(file.readAll()));
    }
    if (options.codes.isEmpty())
        die(QStringLiteral("no codes to send (give them as arguments or with --file)"));
    // The fallbacks are the Options defaults, a 1000 ms pause and a 300 ms settle.
    options.pauseMs = msOption(parser, QStringLiteral("pause"), options.pauseMs);
    options.settleMs = msOption(parser, QStringLiteral("settle"), options.settleMs);
    options.repeat = parser.isSet(QStringLiteral("repeat"));

    ReaderSimulator simulator(options);
    QString where;
    QString error;
    // The pseudo-terminal is opened and its path published before anything is printed, so a script
    // reading the first output line can open the path at once.
    if (!simulator.openPty(&where, &error))
        die(error);
    const QString linkPath = parser.value(QStringLiteral("link"));
    if (!publishDevicePath(where, linkPath, parser.value(QStringLiteral("path-file")), &error))
        die(error);
    // Only the path goes to standard output; sent codes are logged on the error stream.
    std::printf("%s\n", qPrintable(where));
    std::fflush(stdout);
    quitOnTerminationSignals(app); // the link goes away after exec()

    QObject::connect(&simulator, &ReaderSimulator::codeSent, &app,
                     [](const QString &code) { std::fprintf(stderr, "reader-simulator: sent %s\n", qPrintable(code)); });
    // finished comes after the last code and its pause, or at once for an empty list. With
    // --repeat it never comes, and only a termination signal ends the loop.
    QObject::connect(&simulator, &ReaderSimulator::finished, &app, &QCoreApplication::quit);
    simulator.start();
    const int result = app.exec();
    // The link is removed after the loop, whether the loop ended by finishing or by a signal.
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return result;
}
