// The weighing message window over its logic: what it shows, and what its buttons and its
// title bar leave behind, with the release login answered by the scripted dialog runner.

#include "db/sql_query.h"
#include "production/release_login.h"
#include "station/session/station_session.h"
#include "station/window/weighing_message_window.h"
#include "tests/station/station_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mervo::test {
namespace {

class WeighingMessageWindowTest : public StationTest {};

TEST_F(WeighingMessageWindowTest, ButtonsAndTitleBarDecideCancelouAndTheLogRow)
{
    // A single session is created and shown, in FormCreate then FormShow order, and every case
    // below shares it. Each case gets a fresh message window.
    SessaoEstacao sessao(ordem(5001));
    sessao.FormCreate();
    sessao.FormShow();
    sessao.Mensagem = QStringLiteral("Peça recusada");
    enum class Acao { Cancelar, LiberacaoAceita, LiberacaoRecusada, BarraTitulo };
    const struct {
        const char *nome;
        Acao acao;
        bool aberta;
        bool cancelou;
        // linhas is the expected "row count|releasing user" of the log, with "-" when no releasing
        // user was stored.
        const char *linhas;
    } casos[] = {
        {"Cancelar", Acao::Cancelar, false, true, "1|-"},
        {"release proved", Acao::LiberacaoAceita, false, false, "1|SUPERVISOR"},
        {"release refused", Acao::LiberacaoRecusada, true, false, "0|-"},
        {"title bar", Acao::BarraTitulo, false, true, "0|-"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from an empty log, so the count reflects only this case's action.
        exec(QStringLiteral("DELETE FROM mervo_pec.pesagem_desossa_log"));
        // The arguments are the text, the font size, true to show the release button, the
        // session's Cancelou by reference, and a callback that writes the log through the session.
        MensagemPesagemDesossa logica(QStringLiteral("Peça recusada"), 24, true, sessao.Cancelou,
                                      [&](const QString &usuario) { sessao.GravaLog(usuario); });
        TF_MensagensPesagemDesossa janela(logica);
        EXPECT_EQ(F_MensagensPesagemDesossa(), &janela);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Mensagem"));
        EXPECT_EQ(janela.Label1->text(), QStringLiteral("Peça recusada"));
        EXPECT_EQ(janela.Label1->font().pointSize(), 24);
        EXPECT_EQ(janela.B_Continuar->toolTip(), QStringLiteral("Liberação para Aceitar o Peso"));
        EXPECT_EQ(janela.B_Cancelar->toolTip(), QStringLiteral("Fecha a Janela"));
        // Cancelou is set to true first, to prove that showing the window resets it to false.
        sessao.Cancelou = true;
        janela.show();
        EXPECT_FALSE(sessao.Cancelou); // on show
        switch (caso.acao) {
        case Acao::Cancelar:
            janela.B_Cancelar->click();
            break;
        case Acao::LiberacaoAceita:
        case Acao::LiberacaoRecusada: {
            const bool aceita = caso.acao == Acao::LiberacaoAceita;
            // The scripted runner answers the release login. An accepted login comes back
            // connected with user SUPERVISOR; a refused one comes back unconnected with no user.
            ui_->onDialog([aceita](QDialog &dialog) {
                auto &login = dynamic_cast<TF_LoginLiberacaoPesagemDesossa &>(dialog);
                login.Conected = aceita;
                login.usuarioLiberacao = aceita ? QStringLiteral("SUPERVISOR") : QString();
                return aceita ? QDialog::Accepted : QDialog::Rejected;
            });
            janela.B_Continuar->click();
            break;
        }
        case Acao::BarraTitulo:
            janela.close();
            break;
        }
        // Cancel closes the window with Cancelou true and one row without a releaser. An accepted
        // release closes with Cancelou false and one SUPERVISOR row. A refused release stays open
        // with no row. The title bar closes with Cancelou true and no row.
        EXPECT_EQ(janela.isVisible(), caso.aberta);
        EXPECT_EQ(sessao.Cancelou, caso.cancelou);
        EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT concat_ws('|', count(*), coalesce(max(usuario_liberacao), '-')) "
                                                  "FROM mervo_pec.pesagem_desossa_log"))
                      .toString(),
                  QLatin1String(caso.linhas));
        if (caso.aberta) {
            // Only the refused release leaves the window open, and closing it afterwards still
            // marks the weighing as cancelled.
            janela.close(); // the operator gives up: the weight is refused, nothing more is logged
            EXPECT_TRUE(sessao.Cancelou);
        }
    }
    // Once every window has been destroyed, the accessor no longer points at any window.
    EXPECT_EQ(F_MensagensPesagemDesossa(), nullptr);
}

// On an operator's connection (the application login bound to the operator), a supervisor's
// release login typed into the real window: the log row names the operator as its user and the
// person the server proved as the releasing user; a wrong password logs nothing.
TEST_F(WeighingMessageWindowTest, TheLogNamesTheOperatorAndTheSupervisorTheServerProved)
{
    // Two real database logins are created: the operator who runs the station and the supervisor
    // who releases.
    db_->createOperator(QStringLiteral("estacao_operador"), QStringLiteral("Opera#1"));
    db_->createOperator(QStringLiteral("estacao_supervisor"), QStringLiteral("Super#1"));
    // Binds the operator to every production line.
    exec(QStringLiteral("INSERT INTO mervo_pcp.usuario_linha_producao (id_linha_producao, usuario) "
                        "SELECT id_linha_producao, 'ESTACAO_OPERADOR' FROM mervo_pcp.linha_producao"));
    // Gives the operator a funcionario row with all weighing permissions set.
    exec(QStringLiteral("INSERT INTO mervo_rh.funcionario (username, permite_pesagem_desossa_manual, "
                        "permitir_pesagem_desossa_aut, pesagem_desossa_manual, pesagem_desossa_leitor) "
                        "VALUES ('estacao_operador', 1, 1, 1, 1)"));
    const QString nome = QStringLiteral("sessao_estacao_operador");
    {
        // Opens a named connection under the operator's own login, sets company 1 on it, and makes
        // it the application's database.
        QSqlDatabase operador = db_->openOperatorSession(nome, QStringLiteral("estacao_operador"), QStringLiteral("Opera#1"));
        ASSERT_TRUE(operador.isOpen());
        SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(1)"), operador).exec();
        SetDataBase(operador);
    }
    {
        SessaoEstacao sessao(ordem(5001));
        sessao.FormCreate();
        sessao.FormShow();
        // The connected user is the operator's login in upper case.
        EXPECT_EQ(sessao.Usuario_conectado, QStringLiteral("ESTACAO_OPERADOR"));
        const struct {
            const char *nome;
            const char *senha;
            const char *linhas;
        } casos[] = {
            {"supervisor's password", "Super#1", "1|ESTACAO_OPERADOR|ESTACAO_SUPERVISOR"},
            {"wrong password", "Super#2", "0"},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.nome);
            exec(QStringLiteral("DELETE FROM mervo_pec.pesagem_desossa_log"));
            sessao.Mensagem = QStringLiteral("Peça recusada");
            MensagemPesagemDesossa logica(QStringLiteral("Peça recusada"), 24, true, sessao.Cancelou,
                                          [&](const QString &usuario) { sessao.GravaLog(usuario); });
            TF_MensagensPesagemDesossa janela(logica);
            janela.show();
            const QString senha = QString::fromLatin1(caso.senha);
            ui_->onDialog([senha](QDialog &dialog) {
                auto &login = dynamic_cast<TF_LoginLiberacaoPesagemDesossa &>(dialog);
                // Activating the login dialog prefills the user with the connected operator. The
                // test then types the supervisor's credentials, and B_OkClick tries them against
                // the server, which sets Conected.
                login.FormActivate();
                EXPECT_EQ(login.Edit1->text(), QStringLiteral("ESTACAO_OPERADOR")); // the connected operator
                login.Edit1->setText(QStringLiteral("estacao_supervisor"));
                login.Edit2->setText(senha);
                login.B_OkClick();
                return login.Conected ? QDialog::Accepted : QDialog::Rejected;
            });
            janela.B_Continuar->click();
            EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT concat_ws('|', count(*), max(username), max(usuario_liberacao)) "
                                                      "FROM mervo_pec.pesagem_desossa_log"),
                                       {})
                          .toString(),
                      QLatin1String(caso.linhas));
            // Each window is closed, so the next case opens a fresh one.
            janela.close();
        }
    }
    // The fixture's own connection is restored before the operator's named connection is closed.
    SetDataBase(db_->connection());
    TestDatabase::closeConnection(nome);
}

TEST_F(WeighingMessageWindowTest, TheReleaseButtonIsHiddenWhenTheCallerHidesIt)
{
    bool cancelou = false;
    // Passing false as the third argument hides the release button while Cancel stays visible.
    MensagemPesagemDesossa logica(QStringLiteral("Peso fora da faixa"), 18, false, cancelou, [](const QString &) {});
    TF_MensagensPesagemDesossa janela(logica);
    janela.show();
    EXPECT_FALSE(janela.B_Continuar->isVisible());
    EXPECT_TRUE(janela.B_Cancelar->isVisible());
}

} // namespace
} // namespace mervo::test
