/*
 * Gives each production test the demo plant in a database of its own, with ClientName forced to
 * BALANCA01, a scripted presenter and a timer factory that makes manual timers, and undoes all of
 * it afterwards. SetUp installs the timer factory and the presenter before the database opens, and
 * TearDown releases them in reverse order. ManualTimer stands in for real panel timers, so a test
 * fires them by moving a clock instead of waiting. scalar reads the first column of the first row
 * through the fixture's own connection.
 */
#include "tests/production/production_fixture.h"

#include <QSqlQuery>

namespace mervo::test {

void ManualTimer::advance(int milliseconds)
{
    // A stopped timer, or one whose interval is not positive, ignores time; this also keeps the
    // loop below from spinning forever on a zero interval.
    if (!active_ || interval_ <= 0)
        return;
    elapsed_ += milliseconds;
    // Example: with interval 1000 and advance(2500) from zero it fires twice and carries 500 into
    // the next call; active_ is checked on each pass, so a timeout slot that stops the timer ends
    // the firing.
    while (active_ && elapsed_ >= interval_) {
        elapsed_ -= interval_;
        emit timeout();
    }
}

// Timers created while this scope lives are ManualTimer instances; the factory it replaced is kept
// so the destructor can put it back.
ManualTimerScope::ManualTimerScope()
    : previous_(setPanelTimerFactory([](QObject *parent) -> PanelTimer * { return new ManualTimer(parent); }))
{
}

ManualTimerScope::~ManualTimerScope() { setPanelTimerFactory(std::move(previous_)); }

// Null for a timer not made by the manual factory, which the tests check before advancing it.
ManualTimer *manual(PanelTimer *timer) { return dynamic_cast<ManualTimer *>(timer); }

void ProductionTest::SetUp()
{
    // Whether ClientName existed is kept apart from its value, so TearDown unsets it instead of
    // leaving it set but empty.
    hadClientName_ = qEnvironmentVariableIsSet("ClientName");
    previousClientName_ = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA01");
    timers_ = std::make_unique<ManualTimerScope>();
    uiScope_ = std::make_unique<ScriptedPresenterScope>();
    // ui_ points into the scope's presenter, so TearDown clears it before the scope is destroyed.
    ui_ = &**uiScope_;
    db_ = std::make_unique<TestDatabase>(QStringLiteral("prod"));
    db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    db_->loadScript(QStringLiteral("/platform/database/demo/refresh_today.sql"));
    // The company is set before the inserts below, which run in that session.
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
    // A failing statement adds a non-fatal failure and yields a null QVariant, as does a query
    // that returns no rows.
    if (!query.exec(statement)) {
        ADD_FAILURE() << statement.toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

} // namespace mervo::test
