// The enterprise system stand-in: logs in, hands the connection to the production-entry module
// and opens "Entrada Produção" from its menu.
//
//   mervo-host [--server S] [--port P] [--database D] [--user U] [--company C] [--language L]
//              [--module PATH] [--open] [--smoke] [--screenshot PNG] [--self-test ORDER [--time-limit S]]
//
// With --user (and the password in PGPASSWORD) it logs in without the form. --open opens the
// order list at start; --smoke (offscreen) opens it, checks that it was shown, prints its title
// and exits (0 when shown, 1 with the reason otherwise). --screenshot opens it, saves a picture
// of the screen once it has been drawn and exits (for the documentation, under xvfb-run).
// --self-test (offscreen) opens the station on the order as an operator would and waits until a
// settled scale load was booked on it (exit 0), printing each step; 1 with the reason otherwise.

#include "platform/host/host_session.h"
#include "platform/host/host_window.h"
#include "platform/host/module_loader.h"
#include "platform/host/station_self_test.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

QWidget *shownOrderList()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_PesagemDesossa") && w->isVisible())
            return w;
    }
    return nullptr;
}

int fail(const QString &reason, bool quiet)
{
    std::fprintf(stderr, "mervo-host: %s\n", qPrintable(reason));
    if (!quiet)
        QMessageBox::critical(nullptr, QStringLiteral("Sistema de Gestão"), reason);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mervo-host"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption server({"s", "server"}, "Database server or socket folder.", "server",
                                    qEnvironmentVariable("PGHOST", QStringLiteral("localhost")));
    const QCommandLineOption port({"p", "port"}, "Database port.", "port", qEnvironmentVariable("PGPORT", QStringLiteral("5432")));
    const QCommandLineOption database({"d", "database"}, "Database name.", "database",
                                      qEnvironmentVariable("PGDATABASE", QStringLiteral("mervo")));
    const QCommandLineOption user({"u", "user"}, "Log in as this user (password from PGPASSWORD).", "user");
    const QCommandLineOption company("company", "Company code.", "code", QStringLiteral("1"));
    const QCommandLineOption language("language", "1 Portuguese, 2 Spanish, 3 English.", "n", QStringLiteral("1"));
    const QCommandLineOption modulePath("module", "Path of the module library.", "path", host::ModuleLoader::defaultPath());
    const QCommandLineOption open("open", "Open Entrada Produção at start.");
    const QCommandLineOption smoke("smoke", "Open Entrada Produção, check it was shown, print its title and exit.");
    const QCommandLineOption screenshot("screenshot", "Open Entrada Produção, save a picture of the screen and exit.", "png");
    const QCommandLineOption selfTest("self-test",
                                      "Open the station on this order, wait until a settled scale load is booked, exit.",
                                      "order");
    const QCommandLineOption timeLimit("time-limit", "Seconds the self-test waits for a booking.", "s",
                                       QStringLiteral("120"));
    parser.addOptions({server, port, database, user, company, language, modulePath, open, smoke, screenshot, selfTest,
                       timeLimit});
    parser.process(app);
    const bool quiet = parser.isSet(smoke) || parser.isSet(selfTest);

    host::HostSession session;
    int companyCode = parser.value(company).toInt();
    int languageCode = parser.value(language).toInt();
    host::LoginData login{parser.value(server), parser.value(port).toInt(), parser.value(database),
                          parser.value(user), qEnvironmentVariable("PGPASSWORD")};
    if (parser.isSet(user)) {
        if (!session.login(login))
            return fail(QStringLiteral("Acesso negado: %1").arg(session.errorText()), quiet);
    } else {
        host::LoginDialog dialog(session, login);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        companyCode = dialog.company();
        languageCode = dialog.language();
    }
    if (!session.selectCompany(companyCode))
        return fail(QStringLiteral("Empresa %1 não pôde ser selecionada.").arg(companyCode), quiet);

    host::ModuleLoader module;
    if (!module.load(parser.value(modulePath)))
        return fail(module.errorText(), quiet);
    if (!session.writeHandOver(languageCode, companyCode))
        return fail(session.errorText(), quiet);
    module.dbSync(session.connection());

    if (parser.isSet(selfTest)) {
        host::StationSelfTest check(session.connection(), module, parser.value(selfTest).toLongLong(),
                                    qMax(1, parser.value(timeLimit).toInt()));
        QObject::connect(&check, &host::StationSelfTest::finished, &app, [](int status) { QApplication::exit(status); });
        QTimer::singleShot(0, &check, [&check] { check.start(); });
        const int status = app.exec();
        module.unload();
        return status;
    }
    if (quiet) {
        module.openOrderList(false);
        QApplication::processEvents();
        QWidget *list = shownOrderList();
        const int status = list ? 0 : 1;
        if (list)
            std::printf("%s\n", qPrintable(list->windowTitle()));
        else
            std::fprintf(stderr, "mervo-host: the order list \"Entrada Produção\" was not shown\n");
        module.unload();
        return status;
    }

    host::HostWindow window(session, module, companyCode, languageCode);
    window.show();
    if (parser.isSet(screenshot)) {
        window.move(0, 0);
        QTimer::singleShot(0, &window, [&module] { module.openOrderList(false); });
        QTimer::singleShot(2500, &window, [&] {
            QWidget *list = shownOrderList();
            if (list)
                QGuiApplication::primaryScreen()->grabWindow(0).save(parser.value(screenshot));
            QApplication::exit(list ? 0 : 1);
        });
    } else if (parser.isSet(open))
        QTimer::singleShot(0, &window, [&module] { module.openOrderList(false); });
    const int status = app.exec();
    module.unload();
    return status;
}
