#pragma once

#include "module/language_dispatcher.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

class QTranslator;

namespace mervo {

// The module's data module: the one database connection `Database1` (reached by every
// statement as `Data_Base`, db/data_base.h) and the language dispatcher.
//
// The connection is either the host's, adopted by sharing a copy of the host's QSqlDatabase
// (same session, same transaction, same company, same bound operator), or one the module opens
// itself from its parameter list; only then does the connect handler run (operator, server
// formats, company). The module's own connection logs in as the application login with the
// installation's role password (module/installation_settings.h); the operator's own login only
// proves the operator, with a ticket that binds them to it (db/connection_profile.h).
//
// Parameter list: lines "NAME=value", names without regard to case. Names read for a
// connection the module opens itself (QPSQL):
//   SERVER NAME (or HOST, HOSTNAME)      host name, or the folder of the server's socket
//   PORT                                 port
//   DATABASE NAME (or DATABASE, DBNAME)  database
//   USER NAME (or USER)                  the operator's login
//   PASSWORD                             the operator's password (else libpq's ~/.pgpass)
//   CONNECT OPTIONS                      libpq options "key=value;..." (default connect_timeout=10)
//   DEFAULT COMPANY                      company set on connect (1 when absent or not a number)
//   LANGUAGE                             read by the module's entry point
// Other lines (the enterprise system's own driver settings) are carried and ignored.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    TDataModule_Library(const TDataModule_Library &) = delete;
    TDataModule_Library &operator=(const TDataModule_Library &) = delete;

    // --- Database1 -------------------------------------------------------------------------
    // The parameter list before any hand-over: the fixed defaults plus the server, port,
    // database and user of the installation settings (module/installation_settings.h).
    static QStringList designTimeParams();
    const QStringList &Params() const { return params_; }
    void setParams(const QStringList &lines) { params_ = lines; }
    // Value of the first line with that name (without regard to case); empty when none.
    QString paramValue(const QString &name) const;

    // Opens the module's own connection from the parameter list and runs the connect handler;
    // on any failure the connection is closed again and the error (DatabaseError) propagates.
    void openConnection();
    // Shares the host's open connection; the connect handler does not run.
    void adoptConnection(const QSqlDatabase &hostConnection);
    // Own connection: closed. Adopted connection: let go (the host keeps it open).
    void closeConnection();
    bool connected() const;
    bool ownsConnection() const { return own_; }

    // Switches the server-side company of the shared connection.
    void SetEmpresa(double empresa);

    // Company the connect handler sets: "DEFAULT COMPANY" read as a number with the process's
    // number format; 1 when absent or not a number.
    static double defaultCompany(const QStringList &params);

    // --- language ----------------------------------------------------------------------------
    LanguageDispatcher *const siLangDispatcher_Main;
    // Translation of Qt's built-in widget texts, loaded from the file "traducaoqt.qm" beside
    // the host's executable when present (read only); null when there is none.
    QTranslator *cxLocalizer() const { return cxLocalizer_; }
    // Loads the built-in texts translation from a folder (DataModuleCreate uses the host's).
    bool loadBuiltInTextsTranslation(const QString &folder);

    static constexpr const char *OwnConnectionName = "Data_Base";
    // The refusal of a role password that the server does not accept.
    static QString rolePasswordRefusedText();
    static constexpr const char *BuiltInTextsFile = "traducaoqt.qm";

private:
    void DataModuleCreate();
    // Binds the operator of the ticket to the new connection, then its formats and company.
    void Database1AfterConnect(const QString &ticket);

    QStringList params_;
    bool own_ = false;
    bool adopted_ = false;
    QString adoptedName_; // connection name of the adopted host connection
    QTranslator *cxLocalizer_ = nullptr;
};

// The module-wide reference to the data module (created at library load, cleared by LibExit).
extern TDataModule_Library *DataModule_Library;

} // namespace mervo
