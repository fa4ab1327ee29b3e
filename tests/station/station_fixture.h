#pragma once

// The demo plant in a database of its own, the connected superuser registered as an operator
// of every line with the permissions a test gives, terminal BALANCA01 without serial ports (so
// nothing opens unless a test asks; a test that takes the whole demo keeps the demo's terminal),
// a scripted presenter and a recording sound player.

#include "production/order_handover.h"
#include "station/session/station_session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"

#include <QString>
#include <QVariant>
#include <ostream>
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
// Failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

class QWidget;

namespace mervo::test {

// A key as the operator presses it: delivered to the window's focused control.
void press(QWidget &window, Qt::Key key);

struct Permissions {
    int permiteManual = 1;
    int permitirAutomatica = 1;
    int manual = 1;
    int leitor = 1;
};

class StationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &statement) const { db_->exec(statement); }
    void setPermissions(const Permissions &permissions) const;
    // The order as the order list hands it over: its row of the list and its line.
    OrdemEstacao ordem(qint64 idOrdemProducao) const;
    // The tones the session played: "ok" for its success sound, "erro" for its error sound
    // (played by name once the session is told both files exist), anything else as played.
    QStringList tons(const SessaoEstacao &s) const;

    // Set before SetUp: the whole demo as load-demo loads it, with the demo terminal as it comes
    // (its serial ports included) instead of one without serial ports.
    bool demoCompleto_ = false;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ScriptedPresenterScope> uiScope_;
    ScriptedPresenter *ui_ = nullptr;
    std::unique_ptr<RecordingSoundPlayerScope> sounds_;
    QByteArray previousClientName_;
    bool hadClientName_ = false;
};

// Order 5002 (line 1, product 2002 "Peito sem osso", no slaughter date) ready to confirm: its
// product among its family's raw materials, no rule of the demo's selection section in the way,
// a standard weight of 10 kg (the scale takes 0.01 to 18 kg).
class ConfirmationFixture : public StationTest {
public:
    using StationTest::exec;
    static constexpr qint64 kOrdemConfirmacao = 5002;

protected:
    void SetUp() override;
    // The station shown for an order in a mode (-1: the order's own) with a product typed (none:
    // nullptr); both sound files play by name so that the tones can be told apart, and what the
    // opening showed and played is forgotten.
    std::unique_ptr<SessaoEstacao> aberta(int forma, qint64 idOrdem = kOrdemConfirmacao, const char *produto = "2002");
    void esquece() const;
};

} // namespace mervo::test
