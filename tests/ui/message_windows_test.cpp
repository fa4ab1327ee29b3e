/*
 * Tests the message windows TF_Mensagem and TF_MensagemPadrao and the scripted presenter that
 * stands in for them. Each window test prepares a window, shows it without a modal loop through
 * showAndWait so that key clicks reach it, and reads the modal result from a QSignalSpy on
 * QDialog::finished. RecordingSoundPlayerScope records what would be played, which lets tests
 * check that a missing sound file falls back to a beep and that an existing file is played by
 * absolute path. The last test drives the Exibe helpers against a ScriptedPresenterScope, which
 * records each item and answers with a preset button.
 */
#include "tests/support/scripted_presenter.h"
#include "ui/common/message_windows.h"
#include "ui/common/modal_result.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// A message shown non-modally (as exec() would show it) so that keys reach it.
template <typename Window>
void showAndWait(Window &window)
{
    window.show();
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

struct F5Case {
    const char *name;
    // Chooses prepararPainel over prepararLinhas; name becomes the instance's suffix.
    bool panelMode;
};

class MensagemF5 : public ::testing::TestWithParam<F5Case> {};

TEST_P(MensagemF5, ClosesWithOkInEitherMode)
{
    test::RecordingSoundPlayerScope sounds;
    TF_Mensagem window;
    if (GetParam().panelMode)
        window.prepararPainel(QStringLiteral("Confirma o pallet?"), 20, PanelButtons{false, true, true});
    else
        window.prepararLinhas(QStringLiteral("O Peso deve ser maior que zero!"), 20);
    QSignalSpy finished(&window, &QDialog::finished);
    showAndWait(window);

    EXPECT_EQ(window.pnlMsgLinhas->isVisible(), !GetParam().panelMode);
    EXPECT_EQ(window.Panel1->isVisible(), GetParam().panelMode);

    // F5 closes the window with mrOk in both modes, and finished fires exactly once.
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), int(mrOk));
    EXPECT_FALSE(window.isVisible());
    // The error file of the window does not exist here: the beep replaces it.
    EXPECT_EQ(sounds->played, QStringList{QStringLiteral("beep")});
}

// The lambda names each instance after F5Case::name, giving the suffixes Lines and Panel.
INSTANTIATE_TEST_SUITE_P(Modes, MensagemF5,
                         ::testing::Values(F5Case{"Lines", false}, F5Case{"Panel", true}),
                         [](const auto &tested) { return std::string(tested.param.name); });

TEST(Mensagem, PanelButtonsGiveOkForYesAndCancelForNo)
{
    test::RecordingSoundPlayerScope sounds;
    // Member pointers pick each button: Sim gives mrOk, Não gives mrCancel, Ok gives mrOk; each
    // pass builds a fresh window because a click closes it.
    for (auto [button, expected] : {std::pair{&TF_Mensagem::SpeedButton2, mrOk}, std::pair{&TF_Mensagem::SpeedButton3, mrCancel},
                                    std::pair{&TF_Mensagem::SpeedButton1, mrOk}}) {
        TF_Mensagem window;
        window.prepararPainel(QStringLiteral("Texto"), 14, PanelButtons{true, true, true});
        QSignalSpy finished(&window, &QDialog::finished);
        showAndWait(window);
        (window.*button)->click();
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.first().first().toInt(), int(expected));
    }
}

TEST(Mensagem, EmptyLinesTextStillShowsPlaysAndWaitsForOk)
{
    test::RecordingSoundPlayerScope sounds;
    TF_Mensagem window;
    window.prepararLinhas(QString(), 20);
    QSignalSpy finished(&window, &QDialog::finished);
    showAndWait(window);
    EXPECT_TRUE(window.pnlMsgLinhas->isVisible());
    EXPECT_EQ(window.lblPnlMsg->font().pointSize(), 20);
    EXPECT_EQ(sounds->played.size(), 1);
    // Escape does not close the window: finished stays at zero until the Ok button is clicked.
    QTest::keyClick(&window, Qt::Key_Escape); // no way out but OK
    EXPECT_EQ(finished.count(), 0);
    window.btnOkMsg->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), int(mrOk));
}

TEST(Mensagem, DesignOfTheWindow)
{
    TF_Mensagem window;
    EXPECT_EQ(window.size(), QSize(760, 222));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.SpeedButton1->text(), QStringLiteral("&Ok <F5>"));
    EXPECT_EQ(window.SpeedButton2->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(window.SpeedButton3->text(), QStringLiteral("&Não"));
    EXPECT_EQ(window.btnOkMsg->text(), QStringLiteral("&Ok <F5>"));
    EXPECT_EQ(window.PlayerErro.FileName, QStringLiteral("C:\\Work\\Erro.wav"));
    EXPECT_FALSE(window.montagem_pallet);
    EXPECT_NE(window.findChild<QPushButton *>(QStringLiteral("SpeedButton1")), nullptr);
    EXPECT_NE(window.findChild<QLabel *>(QStringLiteral("lblPnlMsg")), nullptr);
}

TEST(Mensagem, ExistingSoundFileIsPlayedInsteadOfTheBeep)
{
    test::RecordingSoundPlayerScope sounds;
    // The XXXXXX is replaced by unique characters, and open() creates the file so its path exists
    // on disk.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/erro_XXXXXX.wav"));
    ASSERT_TRUE(file.open());
    TF_Mensagem window;
    window.PlayerErro.FileName = file.fileName();
    window.prepararLinhas(QStringLiteral("x"), 20);
    showAndWait(window);
    // The recorder gets the file's absolute path instead of "beep".
    EXPECT_EQ(sounds->played, QStringList{QFileInfo(file.fileName()).absoluteFilePath()});
}

TEST(MensagemPadrao, ShowsTrimmedTextWithOnlyOkAndOptionalSound)
{
    // One pass with sound and one without, each with a fresh recorder so played starts empty.
    for (bool sound : {true, false}) {
        test::RecordingSoundPlayerScope sounds;
        TF_MensagemPadrao window;
        // Leading spaces and trailing spaces with the newline are trimmed from the label.
        window.preparar(QStringLiteral("   Etiqueta já impressa!  \n"), 14, sound);
        QSignalSpy finished(&window, &QDialog::finished);
        showAndWait(window);
        EXPECT_EQ(window.lblMsg->text(), QStringLiteral("Etiqueta já impressa!"));
        EXPECT_EQ(window.lblMsg->font().pointSize(), 14);
        EXPECT_TRUE(window.btnOk->isVisible());
        EXPECT_FALSE(window.btnSim->isVisible());
        EXPECT_FALSE(window.btnNao->isVisible());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Mensagem"));
        EXPECT_EQ(sounds->played, sound ? QStringList{QStringLiteral("beep")} : QStringList{});
        QTest::keyClick(window.btnOk, Qt::Key_Return);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.first().first().toInt(), int(mrOk));
    }
}

TEST(ScriptedPresenter, RecordsAndAnswersWithoutAModalLoop)
{
    test::ScriptedPresenterScope ui;
    // Queues the answer for the next prompt that asks for a button.
    ui->answer(DialogButton::Cancel);
    ExibeMensagem(QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"), 20);
    // The queued Cancel comes back from the panel prompt.
    EXPECT_EQ(presenter().mensagemPainel(QStringLiteral("Pallet?"), 14, PanelButtons{false, true, true}, true),
              DialogButton::Cancel);
    ExibeMensagemPadrao(QStringLiteral("  Texto  "), 12, false);
    ASSERT_EQ(ui->items().size(), 3);
    EXPECT_EQ(ui->items()[0].fontSize, 20);
    EXPECT_TRUE(ui->items()[1].panelButtons.yes);
    EXPECT_FALSE(ui->items()[1].panelButtons.ok);
    EXPECT_TRUE(ui->items()[1].sound);
    // The text is recorded trimmed, as the window shows it.
    EXPECT_EQ(ui->last().text, QStringLiteral("Texto"));
}

} // namespace
