// The numeric entry box: keystrokes typed into a focused box on an offscreen window, the value
// it reads from its text, what it shows without the focus, and the range check on leaving.
#include "ui/common/num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

using mervo::TNumEdit;

namespace {

// Pumps the event loop in slices of up to 50 ms until the widget holds the focus or 5 seconds
// pass, then returns whether it got it. Focus changes on a shown window arrive as events, so
// reading hasFocus right after setFocus could still give false.
bool esperaFoco(QWidget *widget)
{
    const QDeadlineTimer prazo(5000);
    while (!widget->hasFocus() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return widget->hasFocus();
}

// A window with the box and one other control to move the focus to.
class NumEditTest : public ::testing::Test {
protected:
    // Builds a fresh window for each test, shows and activates it, and puts the focus in the box.
    // The assertions end the test early if the window never becomes active, because every
    // keystroke case needs a focused box.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c()); // decimal ".", thousands ",", as the weighing windows set them
        // setBeep returns the beep function it replaces. That function is kept in anterior_ and
        // put back in TearDown, so the counting lambda that captures this is no longer installed
        // once the fixture is gone.
        anterior_ = TNumEdit::setBeep([this] { ++beeps; });
        janela = std::make_unique<QWidget>();
        // The layout and both controls are children of janela, so resetting janela deletes them;
        // edit and outro are non-owning pointers into that tree.
        auto *layout = new QHBoxLayout(janela.get());
        edit = new TNumEdit(janela.get());
        edit->setObjectName(QStringLiteral("NumEdit1"));
        outro = new QLineEdit(janela.get());
        layout->addWidget(edit);
        layout->addWidget(outro);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(esperaFoco(edit));
    }
    void TearDown() override
    {
        // Undoes the global state SetUp changed: the beep function and the default locale, which
        // ProcessNumberFormatGivesTheSeparators switches to Brazilian Portuguese.
        janela.reset();
        TNumEdit::setBeep(anterior_);
        QLocale::setDefault(QLocale::c());
    }

    std::unique_ptr<QWidget> janela;
    TNumEdit *edit = nullptr;
    QLineEdit *outro = nullptr;
    int beeps = 0;

private:
    TNumEdit::BeepFunction anterior_;
};

// One keystroke case: the decimals, the starting text and caret, the keys typed, and the text,
// beep count and caret expected after them.
struct Digitacao {
    const char *nome;
    int decimais;
    const char *textoInicial; // nullptr: the value 0 as the box shows it on entering, all selected
    int cursor;               // caret before typing; -1 = all text selected
    const char *teclas;       // "\b" is Backspace
    const char *textoFinal;
    int beeps;
    int cursorFinal;          // -1 = not checked
};

// gtest prints a failing parameter through this overload, so a failure shows the case name instead
// of the raw struct bytes.
void PrintTo(const Digitacao &d, std::ostream *os) { *os << d.nome; }

class NumEditDigitacao : public NumEditTest, public ::testing::WithParamInterface<Digitacao> {};

const Digitacao digitacoes[] = {
    {"DecimalsFullLastKeyBeeps", 3, nullptr, -1, "12.5678", "12.567", 1, 6},
    {"MinusOnZeroChangesNothing", 3, "0.000", 5, "-", "0.000", 0, 5},
    {"MinusMakesNegativeKeepingCaretAmongDigits", 3, "12.500", 2, "-", "-12.500", 0, 3},
    {"MinusTwiceRestoresPositive", 3, "12.500", 6, "--", "12.500", 0, 6},
    {"MinusWithAllSelectedReplacesTheText", 2, "5.00", -1, "-3", "-3", 0, 2},
    {"CommaTypesTheDecimalSeparator", 2, nullptr, -1, "3,25", "3.25", 0, 4},
    {"SecondSeparatorMovesCaretAfterTheFirst", 2, nullptr, -1, "12.3.", "12.3", 0, 3},
    {"SecondSeparatorThenDigitGoesAfterSeparator", 2, nullptr, -1, "12.3,4", "12.43", 0, 4},
    {"ZeroDecimalsRefuseTheSeparator", 0, nullptr, -1, "12.5", "125", 1, 3},
    {"LetterIsRefused", 2, nullptr, -1, "1a2", "12", 1, 2},
    {"NothingGoesBeforeTheSign", 0, "-5", 0, "7", "-5", 1, 0},
    {"SeparatorCutsDigitsBeyondTheDecimals", 2, "12345", 2, ".", "12.34", 0, 3},
    {"DigitInsideFullDecimalsTakesThePlaceOfTheLast", 2, "12.56", 3, "9", "12.95", 0, 4},
    {"BackspaceInsideFullDecimalsRemovesOneCharacter", 2, "12.56", 4, "\b", "12.6", 0, 3},
    {"BackspaceAtTheEndOfFullDecimalsIsAccepted", 2, "12.56", 5, "\b", "12.5", 0, 4},
};

// Decimals are set before the start text because setValue formats with the current decimal count.
// A null start text uses setValue(0), so the box shows zero formatted for d.decimais; a given
// start text goes in raw through setText.
TEST_P(NumEditDigitacao, KeystrokesGiveTheText)
{
    const Digitacao &d = GetParam();
    edit->setDecimals(d.decimais);
    if (d.textoInicial)
        edit->setText(QString::fromLatin1(d.textoInicial));
    else
        edit->setValue(0);
    if (d.cursor < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(d.cursor);

    QTest::keyClicks(edit, QString::fromLatin1(d.teclas));

    EXPECT_EQ(edit->text().toStdString(), d.textoFinal);
    EXPECT_EQ(beeps, d.beeps);
    if (d.cursorFinal >= 0) {
        EXPECT_EQ(edit->cursorPosition(), d.cursorFinal);
    }
    // No keystroke, accepted or refused, may move the focus out of the box.
    EXPECT_TRUE(edit->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(NumEdit, NumEditDigitacao, ::testing::ValuesIn(digitacoes),
                         [](const ::testing::TestParamInfo<Digitacao> &p) { return std::string(p.param.nome); });

TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparator)
{
    // Letters are skipped (1a2 reads 12). Text with no digit reads 0. A second separator and
    // non-digits are dropped (-1.5x.3 reads -1.53). The C locale's thousands comma is ignored, and
    // a leading separator gives 0.5.
    const std::pair<const char *, double> casos[] = {
        {"1a2", 12}, {"", 0}, {"NumEdit1", 0}, {"-1.5x.3", -1.53}, {"1,234.5", 1234.5}, {"-", 0}, {".5", 0.5}};
    for (const auto &[texto, valor] : casos) {
        edit->setText(QString::fromLatin1(texto));
        EXPECT_DOUBLE_EQ(edit->Value(), valor) << texto;
    }
}

TEST_F(NumEditTest, ValueWriteFormatsAndSelectsWhenFocused)
{
    // A written value is formatted with the decimal count and fully selected, because the box has
    // the focus. Changing the decimals re-formats the text. With one decimal, -0.0001 rounds to
    // zero and is shown without a minus sign.
    edit->setDecimals(3);
    edit->setValue(12.5);
    EXPECT_EQ(edit->text(), QStringLiteral("12.500"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    edit->setDecimals(1);
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    edit->setValue(-0.0001);
    EXPECT_EQ(edit->text(), QStringLiteral("0.0"));
}

TEST_F(NumEditTest, UnfocusedShowsThousandsSeparators)
{
    // No setDecimals here, so the box shows two decimals.
    edit->setValue(1234567.5);
    // unfocusedText is only checked once the focus has really moved to outro.
    outro->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperaFoco(outro));
    EXPECT_EQ(edit->unfocusedText(), QStringLiteral("1,234,567.50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->unfocusedText(), QStringLiteral("1234567.50"));
    edit->setValue(-1234.5);
    // The separator setting covers negative values too, with the minus sign kept before the first
    // group.
    edit->setShowSeparator(true);
    EXPECT_EQ(edit->unfocusedText(), QStringLiteral("-1,234.50"));
    janela->repaint(); // the unfocused painting path runs without the line edit's own text

    // Coming back re-formats in fixed notation and selects everything.
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperaFoco(edit));
    EXPECT_EQ(edit->text(), QStringLiteral("-1234.50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(NumEditTest, ProcessNumberFormatGivesTheSeparators)
{
    // The default locale changes after the box was created, and both keystrokes and the unfocused
    // text follow it. The typed point becomes the decimal comma, and the unfocused text groups
    // thousands with a dot.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edit->setDecimals(2);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1234.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->unfocusedText(), QStringLiteral("1.234,50"));
}

TEST_F(NumEditTest, OutOfRangeKeepsTheFocus)
{
    // The bounds are inclusive, so 150 above the maximum of 100 must block leaving the box.
    edit->setMinValue(0);
    edit->setMaxValue(100);
    edit->setValue(150);

    // No handler: it beeps.
    QTest::keyClick(edit, Qt::Key_Tab);
    // processEvents lets any posted focus change run before the checks. The box keeps the focus,
    // beeps once and selects its whole text.
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edit->selectedText(), edit->text());

    // With a handler: the handler is told instead.
    QSignalSpy foraDaFaixa(edit, &TNumEdit::OnOutOfRange);
    // With a receiver on OnOutOfRange the signal is counted and the beep count stays at 1, so the
    // signal takes the beep's place. A mouse focus change is held back just as Tab was.
    outro->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(foraDaFaixa.count(), 1);
    EXPECT_EQ(beeps, 1);

    // Inside the bounds (both inclusive) the focus leaves.
    edit->setValue(100);
    // 100 equals the maximum, so the focus moves and OnOutOfRange is not raised again.
    outro->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(esperaFoco(outro));
    EXPECT_EQ(foraDaFaixa.count(), 1);
}

TEST_F(NumEditTest, WithoutBoundsAnyValueLeaves)
{
    // Without setMinValue or setMaxValue no range check applies, so even -99999 leaves without a
    // beep.
    edit->setValue(-99999);
    outro->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(esperaFoco(outro));
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, ClickOnTheUnfocusedBoxSelectsAll)
{
    edit->setValue(42);
    outro->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperaFoco(outro));
    // A click near the left edge of the unfocused box gives it the focus and selects the whole
    // text instead of placing the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(esperaFoco(edit));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("42.00"));
    // A second click places the caret as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    // With the focus already held, the click near the right edge only places the caret, which
    // clears the selection.
    EXPECT_FALSE(edit->hasSelectedText());
}

} // namespace

namespace {

// One paste case: the clipboard text, and the text, value and beep count expected after pasting it
// over a selected zero.
struct Colagem {
    const char *nome;
    int decimais;
    const char *colado;
    const char *textoFinal; // the box showed 0 in full, all selected, before the paste
    double valor;
    int beeps;
};

void PrintTo(const Colagem &c, std::ostream *os) { *os << c.nome; }

class NumEditColagem : public NumEditTest, public ::testing::WithParamInterface<Colagem> {};

// A refused paste leaves the selected zero formatted for the decimals and beeps once. With zero
// decimals a pasted 12,5 is refused as a whole, while typing the same keys drops the separator.
const Colagem colagens[] = {
    {"CommaIsTheDecimalSeparator", 2, "12,5", "12.5", 12.5, 0},
    {"SurroundingBlanksAreDropped", 3, " 7.25 ", "7.25", 7.25, 0},
    {"OnlyTheFirstLineCounts", 2, "4,5\r\n99", "4.5", 4.5, 0},
    {"ALetterRefusesThePaste", 2, "1a2", "0.00", 0, 1},
    {"DecimalsBeyondTheBoxRefuseThePaste", 2, "3,14159", "0.00", 0, 1},
    {"ZeroDecimalsRefuseAPastedFraction", 0, "12,5", "0", 0, 1}, // never 125
};

TEST_P(NumEditColagem, PasteFollowsTheKeystrokeRules)
{
    const Colagem &c = GetParam();
    edit->setDecimals(c.decimais);
    // selectAll after setValue makes the paste replace the whole text.
    edit->setValue(0);
    edit->selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8(c.colado));
    // Ctrl+V goes through the box's key handling, so the pasted text meets the paste rules.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.textoFinal));
    EXPECT_DOUBLE_EQ(edit->Value(), c.valor);
    EXPECT_EQ(beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Colagens, NumEditColagem, ::testing::ValuesIn(colagens),
                         [](const ::testing::TestParamInfo<Colagem> &caso) { return std::string(caso.param.nome); });

TEST_F(NumEditTest, ContextMenuPasteFollowsTheKeystrokeRulesToo)
{
    edit->setDecimals(2);
    edit->setValue(0);
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12,5"));
    edit->Cola(QApplication::clipboard()->text()); // what the menu's "Paste" runs
    EXPECT_DOUBLE_EQ(edit->Value(), 12.5);
    // The box refuses drops, so drag and drop is not a way to put text into it.
    EXPECT_FALSE(edit->acceptDrops());
}

} // namespace
