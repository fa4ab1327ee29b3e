#include "tests/production/production_fixture.h"

#include <QProcess>
#include <QSqlQuery>

namespace mervo::test {

void ManualTimer::advance(int milliseconds)
{
    if (!active_ || interval_ <= 0)
        return;
    elapsed_ += milliseconds;
    while (active_ && elapsed_ >= interval_) {
        elapsed_ -= interval_;
        emit timeout();
    }
}

ManualTimerScope::ManualTimerScope()
    : previous_(setPanelTimerFactory([](QObject *parent) -> PanelTimer * { return new ManualTimer(parent); }))
{
}

ManualTimerScope::~ManualTimerScope() { setPanelTimerFactory(std::move(previous_)); }

ManualTimer *manual(PanelTimer *timer) { return dynamic_cast<ManualTimer *>(timer); }

namespace {
void loadScript(const QString &database, const QString &relative)
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"), QString::number(TestCluster::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), database, QStringLiteral("-f"),
                qEnvironmentVariable("MERVO_SOURCE_DIR") + relative});
    ASSERT_TRUE(psql.waitForFinished(120000));
    ASSERT_EQ(psql.exitCode(), 0) << psql.readAll().toStdString();
}
} // namespace

void ProductionTest::SetUp()
{
    hadClientName_ = qEnvironmentVariableIsSet("ClientName");
    previousClientName_ = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA01");
    timers_ = std::make_unique<ManualTimerScope>();
    uiScope_ = std::make_unique<ScriptedPresenterScope>();
    ui_ = &**uiScope_;
    db_ = std::make_unique<TestDatabase>(QStringLiteral("prod"));
    loadScript(db_->name(), QStringLiteral("/platform/database/demo/demo.sql"));
    loadScript(db_->name(), QStringLiteral("/platform/database/demo/refresh_today.sql"));
    exec(QStringLiteral("SELECT pkg_mervo.set_empresa(1)"));
    // The connected user (the superuser of the test cluster) works on every line, in room 1.
    exec(QStringLiteral("INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario) "
                        "SELECT id_linha_producao, upper(session_user) FROM mervo_pcp.linha_producao"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.local_producao_usuario (id_local_producao, usuario, id_parametros) "
                        "VALUES (1, upper(session_user), 1)"));
}

void ProductionTest::TearDown()
{
    db_.reset();
    ui_ = nullptr;
    uiScope_.reset();
    timers_.reset();
    if (hadClientName_)
        qputenv("ClientName", previousClientName_);
    else
        qunsetenv("ClientName");
}

QVariant ProductionTest::scalar(const QString &statement) const
{
    QSqlQuery query(db_->connection());
    if (!query.exec(statement)) {
        ADD_FAILURE() << statement.toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

} // namespace mervo::test
