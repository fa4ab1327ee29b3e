// The release login: the typed password opens a connection of its own to the same database,
// which gives a one-time ticket for that person and closes; the shared connection spends it.

#include "db/data_base.h"
#include "db/sql_query.h"
#include "production/release_login.h"
#include "tests/production/production_fixture.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace mervo;
using namespace mervo::test;

namespace {

struct LoginCase {
    const char *user;
    const char *password;
    bool connects;
};

void PrintTo(const LoginCase &c, std::ostream *os) { *os << c.user << " / '" << c.password << "'"; }

class ReleaseLoginTest : public ProductionTest, public ::testing::WithParamInterface<LoginCase> {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        db_->createOperator(QStringLiteral("orders_liberador"), QStringLiteral("Libera#2024"));
    }
};

TEST_P(ReleaseLoginTest, OkProvesTheCredentialsSilently)
{
    TF_LoginLiberacaoPesagemDesossa login;
    login.FormActivate();
    EXPECT_EQ(login.Edit1->text(), QStringLiteral("POSTGRES")); // the connected operator
    EXPECT_EQ(login.Edit2->echoMode(), QLineEdit::Password);
    login.Edit1->setText(QString::fromLatin1(GetParam().user));
    login.Edit2->setText(QString::fromLatin1(GetParam().password));
    login.B_OkClick();
    EXPECT_EQ(login.Conected, GetParam().connects);
    EXPECT_EQ(login.usuarioLiberacao, GetParam().connects ? QStringLiteral("ORDERS_LIBERADOR") : QString());
    EXPECT_TRUE(ui_->empty()); // a refusal shows nothing
    // The proving connection is gone, and so is its ticket: nothing of the login stays.
    EXPECT_FALSE(login.Database_Login().isOpen());
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM pkg_mervo.bilhete_operador")).toInt(), 0);
    // The shared connection is untouched.
    ASSERT_TRUE(Data_Base().isOpen());
    QSqlQuery shared(Data_Base());
    ASSERT_TRUE(shared.exec(QStringLiteral("SELECT session_user")) && shared.next());
    EXPECT_EQ(shared.value(0).toString(), QStringLiteral("postgres"));
}

INSTANTIATE_TEST_SUITE_P(
    Credentials, ReleaseLoginTest,
    ::testing::Values(LoginCase{"orders_liberador", "Libera#2024", true},
                      LoginCase{"ORDERS_LIBERADOR", "Libera#2024", true}, // user names without regard to case
                      LoginCase{"orders_liberador", "", false},
                      LoginCase{"orders_liberador", "errada", false},
                      LoginCase{"orders_liberador", "libera#2024", false}, // passwords keep their case
                      LoginCase{"ninguem_aqui", "Libera#2024", false},
                      // the application login is nobody: its password proves no person
                      LoginCase{"mervo_app", "papel-desossa", false},
                      LoginCase{"", "Libera#2024", false}));

TEST_F(ProductionTest, ReleaseLoginKeysEnterIsOkAndEscapeCancels)
{
    db_->createOperator(QStringLiteral("orders_liberador"), QStringLiteral("Libera#2024"));
    TF_LoginLiberacaoPesagemDesossa login;
    login.show();
    login.FormActivate();
    EXPECT_EQ(login.focusWidget(), login.Edit2);
    login.Edit1->setText(QStringLiteral("orders_liberador"));
    login.Edit2->setText(QStringLiteral("Libera#2024"));
    QTest::keyClick(login.Edit2, Qt::Key_Return);
    EXPECT_TRUE(login.Conected);
    EXPECT_EQ(login.result(), QDialog::Accepted);

    // Escape closes; the result of the earlier OK is kept.
    login.show();
    login.Edit2->setFocus();
    QTest::keyClick(login.Edit2, Qt::Key_Escape);
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_FALSE(login.Database_Login().isOpen());
    EXPECT_TRUE(login.Conected);

    TF_LoginLiberacaoPesagemDesossa other;
    other.show();
    other.Edit2->setFocus();
    QTest::keyClick(other.Edit2, Qt::Key_Escape);
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(other.Conected);
}

} // namespace
