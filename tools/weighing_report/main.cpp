// weighing-report --order N --date YYYY-MM-DD [--company C] [--synthetic] [--no-quality-break] -o FILE.pdf
// The database comes from the libpq environment (PGHOST, PGPORT, PGUSER, PGDATABASE, PGPASSWORD).

#include "core/errors.h"
#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "reports/weighing_report.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <exception>

using namespace mervo;

namespace {

// Writes the message to stderr prefixed with the tool's name and returns 1, so main can return it
// directly as the exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "weighing-report: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Exit status is 0 after the PDF is written and 1 on bad arguments, a failed connection, a missing
// order, an empty report, a failed rename or any std::exception.
int main(int argc, char **argv)
{
    // A command-line tool: it paints fonts and pictures without any display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created only after QT_QPA_PLATFORM is set, so the offscreen platform is
    // the one it picks up.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the deboning weighing report of one order to a PDF file."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("order"), QStringLiteral("Production order (ID_ORDEM_PRODUCAO)."), QStringLiteral("N")},
        {QStringLiteral("date"), QStringLiteral("Deboning day, YYYY-MM-DD (the order's own date)."), QStringLiteral("D")},
        {QStringLiteral("company"), QStringLiteral("Company; by default the order's own."), QStringLiteral("C")},
        {QStringLiteral("synthetic"), QStringLiteral("Counts and sums only.")},
        {QStringLiteral("no-quality-break"), QStringLiteral("No break down by carcass quality.")},
        {QStringLiteral("o"), QStringLiteral("Output PDF file."), QStringLiteral("FILE")},
    });
    parser.process(app);

    bool orderOk = false;
    const qint64 ordem = parser.value(QStringLiteral("order")).toLongLong(&orderOk);
    // A missing or malformed --date gives an invalid QDate, which the check below rejects.
    const QDate dia = QDate::fromString(parser.value(QStringLiteral("date")), Qt::ISODate);
    const QString saida = parser.value(QStringLiteral("o"));
    // toLongLong leaves orderOk false when --order is missing or not a number, so all three
    // required values are checked together.
    if (!orderOk || !dia.isValid() || saida.isEmpty())
        return fail(QStringLiteral("give --order N, --date YYYY-MM-DD and -o FILE.pdf"));

    // No host, user or database is set on this named connection, so the PostgreSQL driver leaves
    // them to libpq's environment variables, as the usage line states.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("weighing-report"));
    if (!db.open())
        return fail(QStringLiteral("cannot connect to the database: %1").arg(db.lastError().text()));
    // The connection is installed before any query below runs.
    SetDataBase(db);

    const QString parcial = saida + QStringLiteral(".part");
    try {
        WeighingReportRequest request;
        request.ordemProducao = ordem;
        request.dataDesossa = dia;
        request.sintetico = parser.isSet(QStringLiteral("synthetic"));
        request.quebraQualidade = !parser.isSet(QStringLiteral("no-quality-break"));
        // An explicit --company is used as given (a non-numeric value reads as 0); otherwise the
        // order's own company is read, and an unknown order exits before anything is loaded.
        if (parser.isSet(QStringLiteral("company"))) {
            request.codigoEmpresa = parser.value(QStringLiteral("company")).toInt();
        } else {
            SqlQuery empresa(QStringLiteral("SELECT CODIGO_EMPRESA FROM MERVO_PCP.ORDEM_PRODUCAO "
                                            "WHERE ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO"));
            empresa.bind(QStringLiteral("ORDEM_PRODUCAO"), ordem).exec();
            if (!empresa.next())
                return fail(QStringLiteral("order %1 does not exist").arg(ordem));
            request.codigoEmpresa = empresa.value(0).toInt();
        }
        // An empty optional means the order has no weighing on that day, which is reported as
        // nothing to print.
        std::optional<WeighingReportData> rows = WeighingReportLoader::load(request);
        if (!rows)
            return fail(QStringLiteral("nothing to print: order %1 has no weighing on %2")
                            .arg(ordem)
                            .arg(dia.toString(Qt::ISODate)));
        WeighingReport report(std::move(*rows));
        // If the logo bytes cannot be decoded, Logotipo is a null QImage.
        report.Logotipo = QImage::fromData(RetornaLogotipoEmpresa());
        // Written beside the target and renamed when complete: a failure leaves no partial file.
        QFile::remove(parcial);
        // A .part file left by an earlier failed run is removed first, so rendering starts from
        // nothing.
        renderToPdf(report, parcial);
        // QFile::rename does not replace an existing file, so the old target is removed before the
        // rename.
        QFile::remove(saida);
        if (!QFile::rename(parcial, saida)) {
            QFile::remove(parcial);
            return fail(QStringLiteral("cannot write %1").arg(saida));
        }
        // Reports the page count, for example "out.pdf: 3 page(s)".
        std::printf("%s: %d page(s)\n", qPrintable(saida), report.pagesPainted());
    } catch (const std::exception &error) {
        // Any std::exception from the queries or the rendering removes the partial file before the
        // tool exits with 1.
        QFile::remove(parcial);
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
