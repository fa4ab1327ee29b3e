// The weighing message window's events and the log rows they leave, through the station session
// and the scripted presenter.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/station/station_fixture.h"

namespace mervo::test {
namespace {

// Demo production order every session here is opened on; the log rows are expected to carry it in
// their order column.
constexpr qint64 kOrdem = 5001;
using Tipo = AcaoMensagemPesagem::Tipo;
using Fechamento = PresentedItem::Fechamento;

class OperationLogTest : public StationTest {
protected:
    // Runs FormCreate then FormShow, the same order the station uses, before any message window is
    // raised.
    std::unique_ptr<SessaoEstacao> shown() const
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        return sessao;
    }

    // Returns one string per log row joined by ',' and '' when the table is empty: id, whether the
    // date is today, whether it has no time part, whether the user matches the session user
    // ignoring case, description length, its first 12 characters, liberacao, order, and releasing
    // user or '-'. For example, "Peça recusada" yields 13 and "Peça recusad".
    static QString linhasLog()
    {
        return SqlQuery::scalar(
                   QStringLiteral("SELECT coalesce(string_agg(concat_ws('|', id_pesagem_desossa, data = current_date, "
                                  "data = date_trunc('day', data), upper(username) = upper(session_user), length(descricao), "
                                  "left(descricao, 12), liberacao, id_ordem_producao, "
                                  "coalesce(usuario_liberacao, '-')), ','), '') FROM mervo_pec.pesagem_desossa_log"))
            .toString();
    }
};

TEST_F(OperationLogTest, TheWindowsEventsDecideTheLogRowAndCancelou)
{
    // 34 characters of text plus 300 'x' exceed the stored limit; the last row expects a length of
    // 250 with the first 12 characters kept.
    const QString longa = QStringLiteral("Peso acima do limite da gancheira ") + QString(300, QLatin1Char('x'));
    const struct {
        const char *nome;
        bool continuarVisivel;
        QList<AcaoMensagemPesagem> acoes;
        qint64 pesagemAtual; // the weighings list's current row (0: empty list)
        QString texto;
        QString linhas;
        Fechamento fechamento;
        bool cancelou;
    } casos[] = {
        {"Cancelar logs and cancels", false, {{Tipo::Cancelar, false, {}}}, 0, QStringLiteral("Peça recusada"),
         QStringLiteral("0|t|t|t|13|Peça recusad|1|5001|-"), Fechamento::Cancelar, true},
        {"the title bar logs nothing and cancels", false, {}, 0, QStringLiteral("Peça recusada"), QString(),
         Fechamento::BarraTitulo, true},
        {"a proved release logs the releasing user and accepts", true, {{Tipo::Continuar, true, QStringLiteral("SUPERVISOR")}},
         4242, QStringLiteral("Peça recusada"), QStringLiteral("4242|t|t|t|13|Peça recusad|1|5001|SUPERVISOR"),
         Fechamento::Liberacao, false},
        {"a failed release logs nothing and leaves the window open for another try", true,
         {{Tipo::Continuar, false, {}}, {Tipo::Continuar, true, QStringLiteral("SUPERVISOR")}}, 0,
         QStringLiteral("Peça recusada"), QStringLiteral("0|t|t|t|13|Peça recusad|1|5001|SUPERVISOR"),
         Fechamento::Liberacao, false},
        {"a failed release then the title bar logs nothing", true, {{Tipo::Continuar, false, {}}}, 0,
         QStringLiteral("Peça recusada"), QString(), Fechamento::BarraTitulo, true},
        {"a long message keeps 250 characters", false, {{Tipo::Cancelar, false, {}}}, 7, longa,
         QStringLiteral("7|t|t|t|250|Peso acima d|1|5001|-"), Fechamento::Cancelar, true},
    };
    // One session serves all rows, so each row clears the log table and the presenter's items
    // first, or rows would see each other's output.
    auto sessao = shown();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        exec(QStringLiteral("DELETE FROM mervo_pec.pesagem_desossa_log"));
        ui_->clear();
        const qint64 atual = caso.pesagemAtual;
        // The current weighing's id is injected per row; the log row's first column must equal it,
        // so 0 and 4242 and 7 prove where that column comes from.
        sessao->idPesagemAtual = [atual] { return atual; };
        ui_->onMensagemPesagem(caso.acoes);
        // Cancelou is preset to the opposite of the expected value, so the next checks prove the
        // call writes it rather than leaving it as it was.
        sessao->Cancelou = !caso.cancelou;
        EXPECT_EQ(sessao->MostraMensagemPesagem(caso.texto, 22, caso.continuarVisivel), caso.cancelou);
        EXPECT_EQ(sessao->Cancelou, caso.cancelou);
        EXPECT_EQ(linhasLog(), caso.linhas);
        const auto janelas = ui_->items(PresentedItem::Kind::MensagemPesagem);
        // Even the row with a failed then a successful release leaves exactly one window, so a
        // failed release keeps the same window open instead of raising another.
        ASSERT_EQ(janelas.size(), 1);
        EXPECT_EQ(janelas.first().text, caso.texto);
        EXPECT_EQ(janelas.first().fontSize, 22);
        EXPECT_EQ(janelas.first().continuarVisivel, caso.continuarVisivel);
        EXPECT_EQ(janelas.first().fechamento, caso.fechamento);
    }
}

TEST_F(OperationLogTest, AFailedReleaseLeavesTheWindowOpenWithTheWeightNotCancelled)
{
    // Starts true so that reading false afterwards shows the failed release itself cleared it.
    bool cancelou = true;
    int linhas = 0;
    MensagemPesagemDesossa janela(QStringLiteral("Peça recusada"), 20, true, cancelou,
                                  [&](const QString &) { ++linhas; });
    janela.FormShow();
    janela.liberacaoConcluida(false, QString());
    EXPECT_FALSE(janela.fechada());
    EXPECT_FALSE(cancelou);
    EXPECT_EQ(linhas, 0);
}

TEST_F(OperationLogTest, ALogErrorAfterCancelarReachesTheErrorWindowAndTheWindowStillCloses)
{
    auto sessao = shown();
    // NOT VALID keeps existing rows but fails every new insert, forcing the log write after
    // Cancelar to raise an error.
    exec(QStringLiteral("ALTER TABLE mervo_pec.pesagem_desossa_log ADD CONSTRAINT sem_linhas CHECK (false) NOT VALID"));
    ui_->clear();
    ui_->onMensagemPesagem({{Tipo::Cancelar, false, {}}});
    // The window still reports a cancel and closes with Fechamento::Cancelar, and the failure
    // surfaces as exactly one error message box with no row written.
    EXPECT_TRUE(sessao->MostraMensagemPesagem(QStringLiteral("Peça recusada"), 20));
    const auto janelas = ui_->items(PresentedItem::Kind::MensagemPesagem);
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_EQ(janelas.first().fechamento, Fechamento::Cancelar);
    const auto erros = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.first().boxKind, BoxKind::Error);
    EXPECT_EQ(linhasLog(), QString());
}

} // namespace
} // namespace mervo::test
