/*
 * Tests TF_Erro, the error window that turns raw database errors into operator messages, and the
 * accounting path it takes when a message holds CTB_ONLINE in upper case. The suite adds company 7
 * and a statement-level AFTER DELETE trigger on mervo_fis.inconsistencia_contabilizacao that
 * writes to limpeza_log, so a test can see the clean-up ran even when nothing was deleted. Each
 * test selects company 7 through pkg_mervo.set_empresa and empties the log and both inconsistency
 * tables. pending() adds a row to inconsistencia_pendente on the default connection. Dialogs go
 * through ScriptedPresenterScope, whose callbacks read the window's state.
 */
#include "db/data_base.h"
#include "db/sql_query.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "db/data_query.h"
#include "ui/common/error_window.h"
#include "core/exception_guard.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

class ErrorWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("ui_erro"));
        // ON CONFLICT DO NOTHING lets the insert pass when company 7 already exists in the
        // database.
        db_->exec(QStringLiteral("INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Frigorífico Modelo') "
                                 "ON CONFLICT DO NOTHING"));
        // Every statement-level delete of the recorded inconsistencies leaves a trace, so the
        // clean-up shows even when there was nothing to delete.
        db_->exec(QStringLiteral("CREATE TABLE limpeza_log (quando timestamp DEFAULT clock_timestamp())"));
        db_->exec(QStringLiteral("CREATE FUNCTION registra_limpeza() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN INSERT INTO limpeza_log DEFAULT VALUES; RETURN NULL; END $$"));
        db_->exec(QStringLiteral("CREATE TRIGGER limpeza AFTER DELETE ON mervo_fis.inconsistencia_contabilizacao "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION registra_limpeza()"));
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        db_->exec(QStringLiteral("SELECT pkg_mervo.set_empresa(7)"));
        db_->exec(QStringLiteral("TRUNCATE limpeza_log, mervo_fis.inconsistencia_pendente, mervo_fis.inconsistencia_contabilizacao"));
    }
    static int count(const QString &table)
    {
        // The table name is concatenated into the SQL, so only the test's own constant names are
        // passed here.
        return SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    static void pending(const QString &date, const QString &especie, const QString &descricao)
    {
        // The date arrives as text and is cast to date in SQL. The row always belongs to company 7
        // with fixed key and document.
        SqlQuery(QStringLiteral("INSERT INTO mervo_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                "VALUES (7, CAST(:data AS date), 'CH', :especie, 'DOC', :descricao)"))
            .bind(QStringLiteral("data"), date)
            .bind(QStringLiteral("especie"), especie)
            .bind(QStringLiteral("descricao"), descricao)
            .exec();
    }
    static test::TestDatabase *db_;
};
test::TestDatabase *ErrorWindowTest::db_ = nullptr;

TEST_F(ErrorWindowTest, TranslatesTheRawErrorAndKeepsItForSupport)
{
    test::ScriptedPresenterScope ui;
    const QString raw = QStringLiteral("ERROR:  duplicate key value violates unique constraint \"lote_entrada_pk\"\n"
                                       "DETAIL:  Key (id_lote_entrada)=(5) already exists.");
    QString shown;
    ui->onDialog([&shown](QDialog &dialog) {
        shown = static_cast<TF_Erro &>(dialog).Memo1->toPlainText();
        return int(QDialog::Accepted);
    });
    TF_Erro window;
    // The first argument is nullptr here. The window maps the duplicate-key text to a fixed
    // operator message and keeps the raw text in sMensagemTecnica.
    window.Translate(nullptr, raw);

    EXPECT_EQ(shown, QStringLiteral("Registro já cadastrado. Verifique os dados informados."));
    EXPECT_EQ(window.sMensagemTecnica, raw);
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().dialogClass, QStringLiteral("mervo::TF_Erro"));
    EXPECT_EQ(ui->last().text, QStringLiteral("Mensagem"));

    // The copy puts both texts on the clipboard under their headers: the message shown first, then
    // the technical text.
    window.Copiarinformaestcnicas1Click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\nRegistro já cadastrado. Verifique os dados informados.\n\n"
                             "****** Mensagem Técnica ******\n") + raw);
    EXPECT_EQ(window.Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(window.Fechar1->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(window.SpeedButton1->text(), QStringLiteral("&OK"));

    // Enter ("Fechar") closes the window with OK.
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    window.Memo1->setFocus();
    // Return pressed in the memo must finish the dialog with Accepted, as the Fechar action does.
    QTest::keyClick(window.Memo1, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), int(QDialog::Accepted));
}

struct BranchCase {
    const char *message;
    bool accounting;
};

class TranslateBranch : public ErrorWindowTest, public ::testing::WithParamInterface<BranchCase> {};

// Any message with upper-case CTB_ONLINE, even inside other characters, takes the accounting
// branch. Lower or mixed case and a space do not. With no inconsistencies only the error window
// appears, and limpeza_log counts one clean-up on that branch.
TEST_P(TranslateBranch, OnlyTheExactWordTakesTheAccountingBranch)
{
    test::ScriptedPresenterScope ui;
    TF_Erro window;
    window.Translate(nullptr, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(erroContabilizacaoOnline(QString::fromUtf8(GetParam().message)), GetParam().accounting);
    // No inconsistencies: the accounting branch cleans up and the error shows as any other.
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().dialogClass, QStringLiteral("mervo::TF_Erro"));
    EXPECT_EQ(window.sMensagemTecnica, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(count(QStringLiteral("limpeza_log")), GetParam().accounting ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, TranslateBranch,
                         ::testing::Values(BranchCase{"CTB_ONLINE: lançamento sem conta", true},
                                           BranchCase{"ORA-20100: falha na contabilização CTB_ONLINE", true},
                                           BranchCase{"ERRO(xCTB_ONLINEx) na rotina", true},
                                           BranchCase{"ctb_online: lançamento sem conta", false},
                                           BranchCase{"Ctb_Online falhou", false},
                                           BranchCase{"CTB ONLINE", false}));

TEST_F(ErrorWindowTest, AccountingBranchShowsTheInconsistenciesThroughThePresenterAndCleansUp)
{
    // The first description is 300 characters long. The window's last row shows it cut to 250.
    pending(QStringLiteral("2026-03-02"), QStringLiteral("NF"), QString(300, QLatin1Char('x')));
    pending(QStringLiteral("2026-03-01"), QStringLiteral("RQ"), QStringLiteral("Conta contábil inexistente"));
    pending(QStringLiteral("2026-03-01"), QStringLiteral("NF"), QStringLiteral("Centro de custo inativo"));

    test::ScriptedPresenterScope ui;
    QStringList titles, especies;
    int descriptionLength = 0;
    QString empresa, periodo;
    ui->onDialog([&](QDialog &dialog) {
        auto &window = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(dialog);
        QAbstractItemModel *model = window.DBGrid1->model();
        for (int c = 0; c < model->columnCount(); ++c)
            titles.append(model->headerData(c, Qt::Horizontal).toString());
        for (window.Q_Inconsistencia->First(); !window.Q_Inconsistencia->Eof(); window.Q_Inconsistencia->Next())
            especies.append(window.Q_Inconsistencia->FieldByName(QStringLiteral("especie")).toString());
        window.Q_Inconsistencia->Last();
        descriptionLength = int(window.Q_Inconsistencia->FieldByName(QStringLiteral("descricao")).toString().size());
        empresa = window.sEmpresaContabil;
        periodo = window.sPeriodoContabil;
        return int(QDialog::Accepted);
    });
    TF_Erro window;
    window.Translate(nullptr, QStringLiteral("ORA-20001: CTB_ONLINE"));

    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().text, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                   QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição")}));
    EXPECT_EQ(especies, (QStringList{QStringLiteral("NF"), QStringLiteral("RQ"), QStringLiteral("NF")}));
    EXPECT_EQ(descriptionLength, 250);
    // The company name comes out in upper case. The period is the server's current date to itself,
    // formatted as DD/MM/YYYY.
    EXPECT_EQ(empresa, QStringLiteral("FRIGORÍFICO MODELO"));
    const QString today = SqlQuery::scalar(QStringLiteral("SELECT to_char(clock_timestamp(), 'DD/MM/YYYY')")).toString();
    EXPECT_EQ(periodo, today + QStringLiteral(" a ") + today);
    // After the window is accepted, both inconsistency tables are empty.
    EXPECT_EQ(count(QStringLiteral("mervo_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("mervo_fis.inconsistencia_pendente")), 0);
}

TEST_F(ErrorWindowTest, AccountingBranchTouchesOnlyThisSessionsInconsistencies)
{
    // Another terminal's accounting failed too: its pending and recorded rows are its own.
    QSqlDatabase other = db_->openConnection(QStringLiteral("other_terminal"));
    SqlQuery(QStringLiteral("INSERT INTO mervo_fis.inconsistencia_pendente (codigo_empresa, data, especie, descricao_erro) "
                            "VALUES (7, current_date, 'XX', 'da outra estação')"),
             other)
        .exec();
    SqlQuery(QStringLiteral("INSERT INTO mervo_fis.inconsistencia_contabilizacao (codigo_empresa, data, especie, descricao_erro) "
                            "VALUES (7, current_date, 'YY', 'registrada pela outra estação')"),
             other)
        .exec();
    pending(QStringLiteral("2026-03-01"), QStringLiteral("NF"), QStringLiteral("Conta contábil inexistente"));

    test::ScriptedPresenterScope ui;
    QStringList especies;
    ui->onDialog([&](QDialog &dialog) {
        auto &window = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(dialog);
        for (window.Q_Inconsistencia->First(); !window.Q_Inconsistencia->Eof(); window.Q_Inconsistencia->Next())
            especies.append(window.Q_Inconsistencia->FieldByName(QStringLiteral("especie")).toString());
        return int(QDialog::Accepted);
    });
    TF_Erro window;
    window.Translate(nullptr, QStringLiteral("CTB_ONLINE"));

    EXPECT_EQ(especies, QStringList{QStringLiteral("NF")});
    EXPECT_EQ(count(QStringLiteral("mervo_fis.inconsistencia_pendente")), 1);
    EXPECT_EQ(count(QStringLiteral("mervo_fis.inconsistencia_contabilizacao")), 1);
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT especie FROM mervo_fis.inconsistencia_contabilizacao")).toString(),
              QStringLiteral("YY"));
    // The handle is released before the connection is closed, so no copy of it is still in use
    // when it is removed.
    other = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("other_terminal"));
}

TEST_F(ErrorWindowTest, CleanUpRunsAlsoWhenTheWindowFails)
{
    pending(QStringLiteral("2026-03-01"), QStringLiteral("NF"), QStringLiteral("Conta contábil inexistente"));
    test::ScriptedPresenterScope ui;
    // The window throws instead of returning. The exception must reach the caller, yet the
    // recorded inconsistencies are still deleted and the log shows one clean-up.
    ui->onDialog([](QDialog &) -> int { throw std::runtime_error("window failed"); });
    TF_Erro window;
    EXPECT_THROW(window.Translate(nullptr, QStringLiteral("CTB_ONLINE")), std::runtime_error);
    EXPECT_EQ(count(QStringLiteral("mervo_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("limpeza_log")), 1);
}

TEST_F(ErrorWindowTest, InconsistencyReportPrintsTheCompanyAndPeriod)
{
    pending(QStringLiteral("2026-03-01"), QStringLiteral("NF"), QStringLiteral("Conta contábil inexistente"));
    // Writing the pending row into the recorded table is what lets AbreInconsistencias find one
    // row.
    gravaInconsistenciasContabeis();
    TF_ProcessarContabilizacaoInconsistencia window;
    ASSERT_EQ(window.AbreInconsistencias(), 1);
    window.RelatorioBeforePrint();
    EXPECT_EQ(window.pplbEmpresa.Caption, window.sEmpresaContabil);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // The report is printed to a PDF and read back with the pdftotext tool, with a 30 second
    // limit, to check the title, company, description and page number.
    renderToPdf(window.Relatorio, path);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(content.contains(QStringLiteral("FRIGORÍFICO MODELO")));
    EXPECT_TRUE(content.contains(QStringLiteral("Conta contábil inexistente")));
    EXPECT_TRUE(content.contains(QStringLiteral("Pag.: 1")));
    limpaInconsistenciasContabeis();
}

TEST_F(ErrorWindowTest, TheInstalledHandlerTranslatesAndAFailedTranslationStillShowsTheRawText)
{
    test::ScriptedPresenterScope ui;
    ui->answerDialog(QDialog::Accepted);
    TF_Erro window;
    // Exceptions caught by guarded now go to this window. A permission error is shown translated
    // in the TF_Erro dialog.
    installTranslateHandler(window);
    guarded([] { throw DatabaseError(QStringLiteral("ERROR:  permission denied for table pesagem_desossa")); });
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().dialogClass, QStringLiteral("mervo::TF_Erro"));
    EXPECT_EQ(window.Memo1->toPlainText(), QStringLiteral("Usuário sem permissão para esta operação."));

    // Without a connection the translation fails: the operator still sees the raw text.
    const QSqlDatabase connection = Data_Base();
    // With the connection reset the translation cannot run. The operator gets a plain message box
    // with the raw text, and the connection is restored before the asserts.
    ResetDataBase();
    guarded([] { throw DatabaseError(QStringLiteral("server closed the connection unexpectedly")); });
    SetDataBase(connection);
    ASSERT_EQ(ui->items().size(), 2);
    EXPECT_EQ(ui->last().kind, test::PresentedItem::Kind::MessageBox);
    EXPECT_EQ(ui->last().text, QStringLiteral("server closed the connection unexpectedly"));
    // Clears the handler, which refers to this test's local window.
    setExceptionHandler(nullptr);
}

} // namespace
