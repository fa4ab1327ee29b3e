// label-printer-simulator: a label printer for the station, the tests and the demo.
//
//   label-printer-simulator --tcp 9100 --store /tmp/labels
//   label-printer-simulator --pty --link /tmp/printer --store /tmp/labels
//   label-printer-simulator --fifo /tmp/lp0 --store /tmp/labels
//   label-printer-simulator --tcp 0 --drop-after 40 --store /tmp/labels   (cuts labels short)
//   label-printer-simulator --tcp 0 --close-after 40 --store /tmp/labels  (reads part, then closes)
//   label-printer-simulator --tcp 0 --jam --store /tmp/labels             (accepts, never reads)
//
// The first line on standard output is where it listens ("tcp://127.0.0.1:PORT", the
// pseudo-terminal's path or the pipe's path). Each job is stored as job-NNNN.zpl with a
// preview job-NNNN.png beside it, and reported on standard error.

#include "labels/preview/zpl_document.h"
#include "labels/preview/zpl_renderer.h"
#include "tools/label_printer_simulator/label_printer_simulator.h"
#include "tools/simulator_support/simulator_process.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

using namespace mervo;
using namespace mervo::sim;

namespace {

// Exits with status 2, the status used for every start-up failure here.
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "label-printer-simulator: %s\n", qPrintable(message));
    std::exit(2);
}

// Draws a stored job beside it; a job that cannot be opened simply gets no picture.
void writePreview(const QString &jobPath)
{
    QFile job(jobPath);
    if (!job.open(QIODevice::ReadOnly))
        return;
    const DocumentoZpl documento = lerZpl(QString::fromUtf8(job.readAll()));
    QString png = jobPath;
    // For example, job-0007.zpl becomes job-0007.png.
    png.replace(QStringLiteral(".zpl"), QStringLiteral(".png"));
    QStringList problemas;
    // Saved aside and renamed, so that a reader never sees half a picture.
    if (desenharZpl(documento, &problemas).save(png + QStringLiteral(".part"), "PNG"))
        QFile::rename(png + QStringLiteral(".part"), png);
    // Commands that were not drawn are reported on one line, joined by spaces, after the picture
    // has been attempted.
    if (!documento.comandosDesconhecidos.isEmpty())
        std::fprintf(stderr, "label-printer-simulator: %s: not drawn: %s\n", qPrintable(png),
                     qPrintable(documento.comandosDesconhecidos.join(u' ')));
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the offscreen platform is chosen, while an explicit QT_QPA_PLATFORM is
    // left alone.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("label-printer-simulator"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Receives label jobs as a label printer would and stores them."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("tcp"), QStringLiteral("Listen on 127.0.0.1:PORT (0: any free port)."), QStringLiteral("PORT")},
        {QStringLiteral("pty"), QStringLiteral("Listen on a pseudo-terminal.")},
        {QStringLiteral("link"), QStringLiteral("With --pty: also make PATH a link to it."), QStringLiteral("PATH")},
        {QStringLiteral("fifo"), QStringLiteral("Listen on a named pipe made at PATH."), QStringLiteral("PATH")},
        {QStringLiteral("store"), QStringLiteral("Folder of the stored jobs (default: the current folder)."), QStringLiteral("DIR")},
        {QStringLiteral("path-file"), QStringLiteral("Also write where it listens into FILE."), QStringLiteral("FILE")},
        {QStringLiteral("refuse"), QStringLiteral("TCP: reset every connection at once.")},
        {QStringLiteral("drop-after"), QStringLiteral("TCP: reset a connection after N bytes."), QStringLiteral("N")},
        {QStringLiteral("close-after"), QStringLiteral("TCP: read N bytes of a connection, then close it."), QStringLiteral("N")},
        {QStringLiteral("jam"), QStringLiteral("TCP: accept connections and never read them.")},
        {QStringLiteral("no-preview"), QStringLiteral("Store the jobs without a PNG preview.")},
    });
    parser.process(app);

    LabelPrinterSimulator::Options options;
    // Without --store, jobs are written to the current folder.
    options.storeDir = parser.isSet(QStringLiteral("store")) ? parser.value(QStringLiteral("store")) : QStringLiteral(".");
    options.refuse = parser.isSet(QStringLiteral("refuse"));
    // Both byte limits stay -1, meaning off, unless given; a value that is not a number, or a
    // negative count, stops the program.
    if (parser.isSet(QStringLiteral("drop-after"))) {
        bool ok = false;
        options.dropAfter = parser.value(QStringLiteral("drop-after")).toLongLong(&ok);
        if (!ok || options.dropAfter < 0)
            die(QStringLiteral("--drop-after needs a number of bytes"));
    }
    if (parser.isSet(QStringLiteral("close-after"))) {
        bool ok = false;
        options.closeAfter = parser.value(QStringLiteral("close-after")).toLongLong(&ok);
        if (!ok || options.closeAfter < 0)
            die(QStringLiteral("--close-after needs a number of bytes"));
    }
    options.jam = parser.isSet(QStringLiteral("jam"));
    LabelPrinterSimulator simulator(options);
    QString where;
    QString error;
    QString linkPath;
    // Only one device is opened. When several are given, --tcp is preferred over --pty, and --pty
    // over --fifo.
    if (parser.isSet(QStringLiteral("tcp"))) {
        // A value that is not a number reads as 0, which asks for any free port.
        const quint16 port = simulator.listenTcp(static_cast<quint16>(parser.value(QStringLiteral("tcp")).toUInt()), &error);
        if (port == 0)
            die(error);
        where = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    } else if (parser.isSet(QStringLiteral("pty"))) {
        where = simulator.openPty(&error);
        if (where.isEmpty())
            die(error);
        // --link is read only in pty mode. In the other modes linkPath stays empty and no link is
        // removed at exit.
        linkPath = parser.value(QStringLiteral("link"));
    } else if (parser.isSet(QStringLiteral("fifo"))) {
        where = parser.value(QStringLiteral("fifo"));
        if (!simulator.openFifo(where, &error))
            die(error);
    } else {
        die(QStringLiteral("give --tcp PORT, --pty or --fifo PATH"));
    }
    // If the address cannot be published, the program stops before printing anything.
    if (!publishDevicePath(where, linkPath, parser.value(QStringLiteral("path-file")), &error))
        die(error);
    // The flush sends the address line at once to a parent reading through a pipe, since standard
    // output to a pipe is block-buffered.
    std::printf("%s\n", qPrintable(where));
    std::fflush(stdout);
    quitOnTerminationSignals(app);

    const bool preview = !parser.isSet(QStringLiteral("no-preview"));
    // Connected after the address is printed. The preview is written before the report line, so a
    // reader waiting for the report finds the picture already renamed into place whenever drawing
    // succeeded.
    QObject::connect(&simulator, &LabelPrinterSimulator::jobStored, &app,
                     [preview](const QString &path, qint64 bytes, bool complete) {
                         if (preview)
                             writePreview(path);
                         std::fprintf(stderr, "label-printer-simulator: %s %lld bytes%s\n", qPrintable(path),
                                      static_cast<long long>(bytes), complete ? "" : " (connection dropped)");
                     });
    const int result = app.exec();
    // The link is removed only after the event loop has ended.
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return result;
}
