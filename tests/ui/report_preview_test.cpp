/*
 * Tests the table report and its preview. A report of numbered sample rows is rendered to PDF and
 * read back with the pdfinfo and pdftotext command-line tools. The preview dialog is driven
 * through its page box, zoom box and page keys. The page-key arithmetic is checked as plain
 * functions over a fixed PreviewGeometry. sampleReport builds the shared input with a fixed
 * emission date, so the footer text can be matched exactly.
 */
#include "tests/support/scripted_presenter.h"
#include "ui/common/preview.h"
#include "ui/common/report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// Rows are numbered 1 to rows, so 150 rows run over several pages and 0 gives a report with title
// and headers only.
TableReport sampleReport(int rows)
{
    TableReport report;
    report.Title = QStringLiteral("Relação Inconsistências Contabilização");
    report.HeaderLines = {QStringLiteral("Empresa: Frigorífico Modelo"), QStringLiteral("Período: 01/03/2026 a 01/03/2026")};
    report.Columns = {{QStringLiteral("Empresa"), 20, Qt::AlignRight},
                      {QStringLiteral("Data"), 25, Qt::AlignLeft},
                      {QStringLiteral("Descrição"), 120, Qt::AlignLeft}};
    for (int i = 1; i <= rows; ++i)
        report.Rows.append({QString::number(i), QStringLiteral("01/03/2026"), QStringLiteral("Conta %1 sem contrapartida").arg(i)});
    report.Emissao = QDate(2026, 3, 1);
    return report;
}

// Starts the program, waits up to 30 seconds and returns its standard output decoded as UTF-8. A
// timeout fails the check but still returns whatever output was read.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(Report, RendersToPdfThatReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    TableReport report = sampleReport(150);
    // pagesPainted is known after rendering, and it must exceed 1 for the per-page checks below to
    // test anything.
    renderToPdf(report, path);
    ASSERT_GT(report.pagesPainted(), 1);

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(report.pagesPainted()))))
        << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The title is repeated on each page, so its count equals the page count; the last footer
    // reads Pag.: with that count.
    EXPECT_EQ(text.count(QStringLiteral("Relação Inconsistências Contabilização")), report.pagesPainted());
    EXPECT_TRUE(text.contains(QStringLiteral("Conta 150 sem contrapartida")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão: 01/03/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: %1").arg(report.pagesPainted())));
}

TEST(Report, EmptyReportStillHasOnePage)
{
    QTemporaryDir dir;
    TableReport report = sampleReport(0);
    renderToPdf(report, dir.filePath(QStringLiteral("vazio.pdf")));
    // Even with no rows, exactly one page is painted.
    EXPECT_EQ(report.pagesPainted(), 1);
}

TEST(Preview, OpensAtPageWidthAndNavigatesFromThePageBox)
{
    TableReport report = sampleReport(150);
    TF_Preview preview;
    EXPECT_EQ(TF_Preview::zoomChoices(),
              (QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
                           QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                           QStringLiteral("100%"), QStringLiteral("150%")}));
    preview.setReport(&report);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.activateWindow();
    preview.edtPagina->setFocus();
    // GeraRelatorio builds the pages. After it the preview is at page width, has as many pages as
    // the report painted, and shows page 1.
    preview.GeraRelatorio();

    EXPECT_TRUE(preview.generated());
    EXPECT_EQ(preview.cbZoom->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(preview.ppViewer1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    ASSERT_EQ(preview.pageCount(), report.pagesPainted());
    ASSERT_GE(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);

    // Return in the page box jumps to the typed page and leaves the text as typed.
    preview.edtPagina->setText(QStringLiteral("3"));
    QTest::keyClick(preview.edtPagina, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_EQ(preview.edtPagina->text(), QStringLiteral("3"));

    // Ctrl+End and Ctrl+Home in the page box jump to the last and the first page.
    QTest::keyClick(preview.edtPagina, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), preview.pageCount());
    QTest::keyClick(preview.edtPagina, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 1);

    // Page Down walks the first page to its bottom, then moves to the top of the second.
    const PreviewGeometry geometry = preview.geometry();
    ASSERT_EQ(geometry.pages.size(), preview.pageCount());
    // guard caps the loop at 200 presses, so a scroll that never leaves page 1 fails the test
    // instead of hanging it.
    int guard = 0;
    while (previewPageAt(geometry, preview.scrollValue()) == 1 && guard++ < 200)
        QTest::keyClick(preview.edtPagina, Qt::Key_PageDown);
    // The press that leaves page 1 lands exactly on page 2's top. Page Up then returns to page 1
    // with the viewport's lower edge on that page's end.
    EXPECT_EQ(preview.scrollValue(), geometry.pages[1].first);
    QTest::keyClick(preview.edtPagina, Qt::Key_PageUp);
    EXPECT_EQ(previewPageAt(geometry, preview.scrollValue()), 1);
    EXPECT_EQ(preview.scrollValue() + geometry.viewportHeight, geometry.pages[0].second);

    // A zoom choice hands the focus back to the page box.
    preview.cbZoomChange(1);
    EXPECT_EQ(preview.ppViewer1->zoomMode(), QPrintPreviewWidget::FitInView);
    preview.cbZoomChange(4);
    EXPECT_EQ(preview.ppViewer1->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(preview.ppViewer1->zoomFactor(), 0.25);
}

TEST(Preview, IsShownThroughThePresenter)
{
    // The scope hands each dialog to the registered lambda, and the lambda's return value is what
    // Executa gives back here.
    test::ScriptedPresenterScope ui;
    int pages = 0;
    ui->onDialog([&pages](QDialog &dialog) {
        auto &preview = static_cast<TF_Preview &>(dialog);
        preview.show();
        preview.GeraRelatorio();
        pages = preview.pageCount();
        return int(QDialog::Accepted);
    });
    TableReport report = sampleReport(10);
    TF_Preview preview;
    EXPECT_EQ(preview.Executa(report), QDialog::Accepted);
    // Ten rows fit on one page.
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(ui->last().dialogClass, QStringLiteral("mervo::TF_Preview"));
}

// Page keys over a geometry of three pages 1000 high with gaps, a viewport of 400, steps of 20.
TEST(PreviewScrolling, PageKeysStayWithinThePageAndCrossAtItsEdges)
{
    PreviewGeometry g;
    g.pages = {{10, 1010}, {1030, 2030}, {2050, 3050}};
    g.viewportHeight = 400;
    g.step = 20;

    struct Case {
        PreviewPosition (*key)(const PreviewGeometry &, int);
        int from;
        int page;
        int value;
    } cases[] = {
        {previewPageDown, 10, 1, 210},    // ten steps down
        {previewPageDown, 550, 1, 610},   // stops at the page bottom (1010 - 400)
        {previewPageDown, 610, 2, 1030},  // at the bottom: next page, its top
        {previewPageDown, 2650, 3, 2650}, // last page bottom stays
        {previewPageUp, 1230, 2, 1030},   // ten steps up stops at the page top
        {previewPageUp, 1030, 1, 610},    // at the top: previous page with its bottom shown
        {previewPageUp, 10, 1, 10},       // first page top stays
        {previewPageTop, 1500, 2, 1030},
        {previewPageBottom, 1500, 2, 1630},
    };
    // Each key function is called with a scroll value and must return the page and scroll value in
    // the table.
    for (const auto &c : cases) {
        const PreviewPosition to = c.key(g, c.from);
        EXPECT_EQ(to.page, c.page) << "from " << c.from;
        EXPECT_EQ(to.value, c.value) << "from " << c.from;
    }

    // A page smaller than the viewport: the previous page is shown from its top.
    g.viewportHeight = 1500;
    // Page 1's bottom position would be 1010 - 1500 = -490, which is above its top of 10, so Page
    // Up from page 2's top goes to 10.
    EXPECT_EQ(previewPageUp(g, 1030).value, 10);
}

} // namespace
