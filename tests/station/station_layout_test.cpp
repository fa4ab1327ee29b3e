// The station and its dialogs fit a 1280 × 720 screen in Portuguese, Spanish and English with
// nothing cut off: every visible control lies on the screen, has the room its contents ask for,
// and shows its whole text (measured with the control's own font against its width).

#include "module/language_dispatcher.h"
#include "station/session/operation_log.h"
#include "station/window/station_window.h"
#include "station/window/weighing_message_window.h"
#include "tests/station/station_fixture.h"
#include "ui/common/error_window.h"
#include "ui/common/message_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace mervo::test {
namespace {

// The screen every window must fit.
const QSize kTela(1280, 720);
// Turns UTF-8 literals into QString, so accented texts are kept as written.
const QString S(const char *text) { return QString::fromUtf8(text); }

// Names a control for a failure message. It uses its object name, or its class name if it has
// none, preceded by the nearest named ancestor inside the same window, as in "painel/QLabel".
QString nome(const QWidget *w)
{
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName() + u'/' + path;
            break;
        }
    }
    return path;
}

// Removes mnemonic marks but keeps a doubled one as a literal: "&Salvar && sair" becomes "Salvar &
// sair". The \x01 placeholder carries each "&&" through the removal.
QString semAtalho(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// What is cut off in `window`, shown at its size on a 1280 × 720 screen.
QStringList cortes(QWidget &window)
{
    // One text per defect found; an empty list means nothing is cut off.
    QStringList falhas;
    const QRect tela(QPoint(0, 0), kTela);
    const QRect janela(window.pos(), window.size());
    // The window itself must lie within the 1280 × 720 rectangle at the origin.
    if (!tela.contains(janela))
        falhas << QStringLiteral("%1: %2 × %3 at (%4, %5), beyond the screen")
                      .arg(window.objectName())
                      .arg(window.width())
                      .arg(window.height())
                      .arg(window.x())
                      .arg(window.y());
    // Walks every descendant. Hidden, zero-sized and separate top-level widgets are skipped.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || w->size().isEmpty())
            continue;
        // Scroll bars and the insides of the grids and combo boxes are theirs to size.
        if (w->parentWidget() && (qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget())
                                  || qobject_cast<QComboBox *>(w->parentWidget())))
            continue;
        // The control's rectangle in window coordinates, which must lie inside the window's own
        // rectangle.
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!QRect(QPoint(0, 0), window.size()).contains(r))
            falhas << QStringLiteral("%1: outside its window (%2, %3, %4 × %5)")
                          .arg(nome(w))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        // Measured with the control's own font, which may differ from the window's.
        const QFontMetrics fm = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            // Wrapped or rich text has no single line whose width could be compared.
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
                continue;
            // Text width plus the margin on both sides, plus the indent only when it is positive.
            // A default indent of -1 adds nothing.
            const int precisa = fm.horizontalAdvance(semAtalho(text)) + 2 * label->margin() + label->indent() * (label->indent() > 0);
            if (precisa > label->contentsRect().width())
                falhas << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nome(w), text).arg(precisa).arg(label->contentsRect().width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const int texto = fm.horizontalAdvance(semAtalho(button->text()));
            // A button fails when it is narrower than its size hint or than its bare text.
            if (button->width() < button->sizeHint().width() || button->width() < texto)
                falhas << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                              .arg(nome(w), button->text())
                              .arg(qMax(button->sizeHint().width(), texto))
                              .arg(button->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The chosen item's text and the arrow.
            const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
            // The current item's text, plus the scroll bar extent standing in for the arrow, plus
            // 8 px.
            const int precisa = fm.horizontalAdvance(combo->currentText()) + arrow + 8;
            if (!combo->currentText().isEmpty() && precisa > combo->width())
                falhas << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nome(w), combo->currentText()).arg(precisa).arg(combo->width());
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            // Only the column titles of horizontal headers are measured.
            if (header->orientation() != Qt::Horizontal)
                continue;
            // The header margin, counted on both sides of the title.
            const int margem = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            int ultimaBorda = 0;
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
                const int precisa = header->fontMetrics().horizontalAdvance(title) + margem;
                if (precisa > header->sectionSize(section))
                    falhas << QStringLiteral("%1: column \"%2\" needs %3 px, has %4")
                                  .arg(nome(w), title)
                                  .arg(precisa)
                                  .arg(header->sectionSize(section));
                // Rightmost edge of any visible column in the viewport. Columns reaching past the
                // header's width are cut off by the grid.
                ultimaBorda = qMax(ultimaBorda, header->sectionViewportPosition(section) + header->sectionSize(section));
            }
            if (ultimaBorda > header->width())
                falhas << QStringLiteral("%1: its columns need %2 px, the grid shows %3").arg(nome(w)).arg(ultimaBorda).arg(header->width());
        }
    }
    return falhas;
}

struct Idioma {
    int numero;
    const char *nome;
};
// Failures and test names show the language by its name, not its number.
void PrintTo(const Idioma &idioma, std::ostream *os) { *os << idioma.nome; }

class StationLayoutTest : public StationTest, public ::testing::WithParamInterface<Idioma> {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Pending events are processed so the language switch takes effect before any window is
        // built.
        dispatcher_.setActiveLanguage(GetParam().numero);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Portuguese is restored so the tests that follow start in it.
        dispatcher_.setActiveLanguage(LanguageDispatcher::Portuguese);
        QApplication::processEvents();
        StationTest::TearDown();
    }

    // Shows `window` as the screen would: no larger than the screen allows, at its corner.
    static void mostraNaTela(QWidget &window)
    {
        window.showNormal();
        // The size hint, grown to at least the minimum size, then capped at the screen. A hint of
        // 400 × 900 becomes 400 × 720.
        window.setGeometry(QRect(QPoint(0, 0), kTela.boundedTo(window.sizeHint().expandedTo(window.minimumSize()))));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    LanguageDispatcher dispatcher_;
};

TEST_P(StationLayoutTest, TheStationFitsTheScreenInEveryMode)
{
    // The order of the reader mode shows the label panel; the scale order its tares and address.
    for (const qint64 ordemId : {5002, 5001}) {
        // The same checks run on both demo orders, which show different panels.
        TF_PesagemDesossaDetalhe window(ordem(ordemId));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.showNormal();
        window.setGeometry(QRect(QPoint(0, 0), kTela));
        QApplication::processEvents();
        // The minimum size hint must fit the screen, and the window must actually take the whole
        // screen.
        EXPECT_LE(window.minimumSizeHint().width(), kTela.width()) << ordemId;
        EXPECT_LE(window.minimumSizeHint().height(), kTela.height()) << ordemId;
        EXPECT_EQ(window.size(), kTela) << ordemId;
        // Clicks each input mode that is visible and enabled, and checks for cuts after each
        // click, since every mode shows different controls.
        for (int forma = 0; forma < window.formaEntradaItems.size(); ++forma) {
            if (!window.formaEntradaItems[forma]->isVisible() || !window.formaEntradaItems[forma]->isEnabled())
                continue;
            window.formaEntradaItems[forma]->click();
            QApplication::processEvents();
            const QStringList falhas = cortes(window);
            EXPECT_TRUE(falhas.isEmpty()) << "order " << ordemId << ", mode " << forma << ":\n"
                                          << qPrintable(falhas.join(u'\n'));
        }
        // Forgets what this order showed before the next order opens.
        ui_->clear();
    }
}

TEST_P(StationLayoutTest, TheStationsMessageWindowsFitTheScreenAndHaveATitle)
{
    const QString longa = S("Operação não permitida! Produto com data validade vencida (14/12/2026)! Verifique!");

    TF_Mensagem linhas;
    linhas.prepararLinhas(longa, 30);
    mostraNaTela(linhas);
    EXPECT_FALSE(linhas.windowTitle().isEmpty());
    EXPECT_TRUE(cortes(linhas).isEmpty()) << qPrintable(cortes(linhas).join(u'\n'));
    linhas.close();

    TF_Mensagem painel;
    painel.prepararPainel(S("Confirma o estorno da última pesagem?"), 20, {true, true, true});
    mostraNaTela(painel);
    EXPECT_FALSE(painel.windowTitle().isEmpty());
    EXPECT_TRUE(cortes(painel).isEmpty()) << qPrintable(cortes(painel).join(u'\n'));
    painel.close();

    TF_MensagemPadrao padrao;
    padrao.preparar(longa, 12, false);
    mostraNaTela(padrao);
    EXPECT_FALSE(padrao.windowTitle().isEmpty());
    EXPECT_TRUE(cortes(padrao).isEmpty()) << qPrintable(cortes(padrao).join(u'\n'));
    padrao.close();

    bool cancelou = false;
    // The weighing message window is built over its logic object. The cancellation flag and the
    // callback are not examined here.
    MensagemPesagemDesossa logica(S("Peso Inválido !!! 18.04 acima do peso máximo 18.00"), 20, false, cancelou,
                                  [](const QString &) {});
    TF_MensagensPesagemDesossa pesagem(logica);
    mostraNaTela(pesagem);
    EXPECT_FALSE(pesagem.windowTitle().isEmpty());
    EXPECT_TRUE(cortes(pesagem).isEmpty()) << qPrintable(cortes(pesagem).join(u'\n'));
    pesagem.close();
}

// Runs every test once per language, with the language's name as the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Idiomas, StationLayoutTest,
                         ::testing::Values(Idioma{LanguageDispatcher::Portuguese, "Portuguese"},
                                           Idioma{LanguageDispatcher::Spanish, "Spanish"},
                                           Idioma{LanguageDispatcher::English, "English"}),
                         [](const ::testing::TestParamInfo<Idioma> &p) { return std::string(p.param.nome); });

} // namespace
} // namespace mervo::test
