/*
 * Shows a Report page by page in a modal window, using a QPrintPreviewWidget over a
 * screen-resolution PDF printer that paintRequested renders the report into. Rendering is lazy:
 * generated_ is cleared by setReport and set by paintRequested, and GeraRelatorio asks for an
 * update only while it is false. The page box edtPagina holds the keyboard, because the tool
 * buttons take no focus and its event filter turns keys into page moves. Page-wise scrolling is
 * computed by free functions over a PreviewGeometry that geometry() measures from the preview's
 * internal QGraphicsView, all in vertical scroll-bar units. Printing goes through a separate
 * high-resolution printer and a print dialog.
 */
#include "ui/common/preview.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/retranslation.h"

#include "core/exception_guard.h"
#include "core/presenter.h"
#include "ui/common/report.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace mervo {

// --- page-by-page scrolling ------------------------------------------------------------------

namespace {
// PageUp and PageDown within one page move by this many scroll-bar single steps.
constexpr int pageKeySteps = 10;

PreviewPosition at(const PreviewGeometry &geometry, int value)
{
    return {previewPageAt(geometry, value), value};
}

// The scroll value that puts the page's bottom at the viewport's bottom. For a page spanning 1000
// to 2000 in a 600-high viewport this is 1400. A page shorter than the viewport gives its top:
// with height 1200, max(1000, 800) is 1000.
int bottomValue(const QPair<int, int> &page, int viewportHeight)
{
    return std::max(page.first, page.second - viewportHeight);
}
} // namespace

// Returns the 1-based number of the last page whose top is at or above value; pages must be sorted
// by top. With tops 0, 1100 and 2200, value 1500 gives 2, and a value above the first top gives 1.
int previewPageAt(const PreviewGeometry &geometry, int value)
{
    int page = 1;
    for (int i = 0; i < geometry.pages.size(); ++i) {
        if (geometry.pages[i].first <= value)
            page = i + 1;
    }
    return page;
}

// At or above the current page's top (and past page 1) it jumps to the previous page's bottom;
// otherwise it moves up ten steps, stopping at the current top. With step 20, page 2 at 1100 and
// value 1500, the result is max(1100, 1300) = 1300. Value 1100 goes to page 1 (0..1000) at 400 for
// a 600 viewport.
PreviewPosition previewPageUp(const PreviewGeometry &geometry, int value)
{
    if (geometry.pages.isEmpty())
        return {1, value};
    const int page = previewPageAt(geometry, value);
    const auto &current = geometry.pages[page - 1];
    if (value <= current.first && page > 1) {
        const auto &previous = geometry.pages[page - 2];
        return {page - 1, bottomValue(previous, geometry.viewportHeight)};
    }
    return at(geometry, std::max(current.first, value - pageKeySteps * geometry.step));
}

// Once the viewport's bottom reaches the current page's bottom, it goes to the next page's top;
// otherwise it moves down ten steps, capped at the bottom. For page 0..1000, viewport 600 and step
// 20, value 0 gives min(200, 400) = 200, and value 400 reaches 1000, so it goes to page 2. On the
// last page it stops at the bottom.
PreviewPosition previewPageDown(const PreviewGeometry &geometry, int value)
{
    if (geometry.pages.isEmpty())
        return {1, value};
    const int page = previewPageAt(geometry, value);
    const auto &current = geometry.pages[page - 1];
    if (value + geometry.viewportHeight >= current.second && page < geometry.pages.size())
        return {page + 1, geometry.pages[page].first};
    return at(geometry, std::min(value + pageKeySteps * geometry.step, bottomValue(current, geometry.viewportHeight)));
}

// With no pages measured, these moves return the value unchanged on page 1.
PreviewPosition previewPageTop(const PreviewGeometry &geometry, int value)
{
    if (geometry.pages.isEmpty())
        return {1, value};
    const int page = previewPageAt(geometry, value);
    return {page, geometry.pages[page - 1].first};
}

PreviewPosition previewPageBottom(const PreviewGeometry &geometry, int value)
{
    if (geometry.pages.isEmpty())
        return {1, value};
    const int page = previewPageAt(geometry, value);
    return {page, bottomValue(geometry.pages[page - 1], geometry.viewportHeight)};
}

// --- TF_Preview --------------------------------------------------------------------------------

namespace {
QToolButton *toolButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without the focus, a click leaves it in edtPagina, which carries the keyboard navigation.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A button's caption, with the same text as its hint.
void setButtonText(QToolButton *button, const QString &text)
{
    button->setText(text);
    // The hint drops mnemonic markers, so "&Imprime" shows as "Imprime".
    button->setToolTip(QString(text).remove(QLatin1Char('&')));
}
} // namespace

QStringList TF_Preview::zoomChoices()
{
    // cbZoomChange acts on the index: 0 fits the width, 1 fits the page, 2 is normal size and 3 to
    // 8 are the percentages. Both lists must stay in step.
    return {tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

TF_Preview::TF_Preview(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      printer_(QPrinter::ScreenResolution)
{
    setObjectName(QStringLiteral("F_Preview"));
    resize(900, 700);
    // The preview only records pages; it never talks to a print queue.
    printer_.setOutputFormat(QPrinter::PdfFormat);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);

    spbImprime = toolButton(QStringLiteral("spbImprime"), this);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setFocusPolicy(Qt::ClickFocus);
    spbPrimeira = toolButton(QStringLiteral("spbPrimeira"), this);
    spbAnterior = toolButton(QStringLiteral("spbAnterior"), this);
    edtPagina = new QLineEdit(this);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    // Enter reads the text as an int, and IrParaPagina clamps it to the pages there are.
    edtPagina->setValidator(new QIntValidator(1, 999999, edtPagina));
    edtPagina->setMaximumWidth(70);
    edtPagina->setAlignment(Qt::AlignCenter);
    spbProxima = toolButton(QStringLiteral("spbProxima"), this);
    spbUltima = toolButton(QStringLiteral("spbUltima"), this);
    spbSair = toolButton(QStringLiteral("spbSair"), this);
    bar->addWidget(spbImprime);
    bar->addWidget(cbZoom);
    bar->addWidget(spbPrimeira);
    bar->addWidget(spbAnterior);
    bar->addWidget(edtPagina);
    bar->addWidget(spbProxima);
    bar->addWidget(spbUltima);
    bar->addStretch();
    bar->addWidget(spbSair);

    ppViewer1 = new QPrintPreviewWidget(&printer_, this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    layout->addWidget(ppViewer1, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);

    connectGuarded(ppViewer1, &QPrintPreviewWidget::paintRequested, this, &TF_Preview::paintRequested);
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, [this] { atualizaPagina(); });
    connectGuarded(cbZoom, &QComboBox::activated, this, &TF_Preview::cbZoomChange);
    connectGuarded(spbPrimeira, &QToolButton::clicked, this, [this] { IrParaPagina(1); });
    connectGuarded(spbAnterior, &QToolButton::clicked, this, [this] { IrParaPagina(currentPage() - 1); });
    connectGuarded(spbProxima, &QToolButton::clicked, this, [this] { IrParaPagina(currentPage() + 1); });
    connectGuarded(spbUltima, &QToolButton::clicked, this, [this] { IrParaPagina(pageCount()); });
    connectGuarded(spbImprime, &QToolButton::clicked, this, &TF_Preview::spbImprimeClick);
    connect(spbSair, &QToolButton::clicked, this, &QDialog::accept);
    edtPagina->installEventFilter(this);
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_Preview::retranslate()
{
    setWindowTitle(report_ ? report_->title() : tr("Visualização"));
    setButtonText(spbImprime, tr("&Imprime"));
    setButtonText(spbPrimeira, tr("Primeira página"));
    setButtonText(spbAnterior, tr("Página anterior"));
    setButtonText(spbProxima, tr("Próxima página"));
    setButtonText(spbUltima, tr("Última página"));
    setButtonText(spbSair, tr("&Sair"));
    edtPagina->setToolTip(tr("Ir para a página ..."));
    // The choice stays where it was: its index decides the zoom.
    const int zoom = cbZoom->currentIndex();
    cbZoom->clear();
    cbZoom->addItems(zoomChoices());
    // qMax covers the first call, when the combo was still empty and the index was -1. Changing
    // items in code does not emit activated, so the zoom mode stays.
    cbZoom->setCurrentIndex(qMax(zoom, 0));
    atualizaPagina();
}

TF_Preview::~TF_Preview() = default;

int TF_Preview::Executa(Report &report)
{
    setReport(&report);
    return execDialog(*this);
}

void TF_Preview::setReport(Report *report)
{
    report_ = report;
    if (report_) {
        setWindowTitle(report_->title());
        printer_.setPageLayout(report_->pageLayout());
    }
    // Forces the next GeraRelatorio to render the newly set report.
    generated_ = false;
}

int TF_Preview::currentPage() const { return ppViewer1->currentPage(); }
int TF_Preview::pageCount() const { return ppViewer1->pageCount(); }

void TF_Preview::paintRequested(QPrinter *printer)
{
    // Marked even without a report, so an empty preview is not requested again.
    generated_ = true;
    if (report_)
        renderReport(*report_, *printer);
}

void TF_Preview::GeraRelatorio()
{
    if (!generated_)
        ppViewer1->updatePreview();
}

void TF_Preview::IrParaPagina(int page)
{
    if (pageCount() < 1)
        return;
    // Clamped: with 5 pages, 9 shows page 5 and 0 shows page 1. With no pages nothing moves.
    ppViewer1->setCurrentPage(std::clamp(page, 1, pageCount()));
    atualizaPagina();
}

void TF_Preview::cbZoomChange(int index)
{
    switch (index) {
    case 0:
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
        break;
    case 1:
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    default: {
        // factors[0] is "Tamanho Normal" at index 2; the rest follow the percentage items.
        static const double factors[] = {1.0, 0.10, 0.25, 0.50, 0.75, 1.00, 1.50};
        if (index >= 2 && index - 2 < int(std::size(factors))) {
            ppViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
            ppViewer1->setZoomFactor(factors[index - 2]);
        }
    }
    }
    // Returns the keyboard to the page box; its FocusIn also runs GeraRelatorio.
    edtPagina->setFocus();
}

void TF_Preview::spbImprimeClick()
{
    if (!report_)
        return;
    // Printed through its own high-resolution printer, not the preview's screen-resolution PDF
    // one, so the report is rendered again through printReport.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->title());
    printer.setPageLayout(report_->pageLayout());
    QPrintDialog dialog(&printer, this);
    if (execDialog(dialog) == QDialog::Accepted)
        printReport(*report_, printer);
}

void TF_Preview::atualizaPagina()
{
    edtPagina->setText(QString::number(currentPage()));
    lblStatus->setText(tr("Página %1 de %2").arg(currentPage()).arg(pageCount()));
}

// May be null, and every caller checks it.
QGraphicsView *TF_Preview::view() const { return ppViewer1->findChild<QGraphicsView *>(); }

PreviewGeometry TF_Preview::geometry() const
{
    PreviewGeometry geometry;
    QGraphicsView *graphics = view();
    if (!graphics || !graphics->scene())
        return geometry;
    const int value = graphics->verticalScrollBar()->value();
    QList<QRectF> rects;
    // Each top-level scene item is taken as one page.
    for (QGraphicsItem *item : graphics->scene()->items()) {
        if (!item->parentItem())
            rects.append(item->sceneBoundingRect());
    }
    std::sort(rects.begin(), rects.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    for (const QRectF &rect : rects) {
        // Viewport y plus the current scroll value gives a position in scroll units. With scroll
        // 300, a page whose top shows at y -300 starts at 0.
        const int top = value + graphics->mapFromScene(rect.topLeft()).y();
        const int bottom = value + graphics->mapFromScene(rect.bottomLeft()).y();
        geometry.pages.append({top, bottom});
    }
    geometry.viewportHeight = graphics->viewport()->height();
    // At least 1, so the ten-step moves always advance.
    geometry.step = std::max(1, graphics->verticalScrollBar()->singleStep());
    return geometry;
}

int TF_Preview::scrollValue() const
{
    QGraphicsView *graphics = view();
    return graphics ? graphics->verticalScrollBar()->value() : 0;
}

// Only the scroll value is applied; the page number shown is read back from the widget.
void TF_Preview::moveTo(PreviewPosition position)
{
    if (QGraphicsView *graphics = view())
        graphics->verticalScrollBar()->setValue(position.value);
    atualizaPagina();
}

// Returns true for keys it consumed; other keys, digits among them, go on to the page box.
// Ctrl+Home and Ctrl+End go to the first and last page, while Home and End go to the current
// page's top and bottom.
bool TF_Preview::edtPaginaKeyDown(QKeyEvent *event)
{
    QGraphicsView *graphics = view();
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        IrParaPagina(edtPagina->text().toInt());
        return true;
    case Qt::Key_PageUp:
        moveTo(previewPageUp(geometry(), scrollValue()));
        return true;
    case Qt::Key_PageDown:
        moveTo(previewPageDown(geometry(), scrollValue()));
        return true;
    case Qt::Key_Home:
        if (control)
            IrParaPagina(1);
        else
            moveTo(previewPageTop(geometry(), scrollValue()));
        return true;
    case Qt::Key_End:
        if (control)
            IrParaPagina(pageCount());
        else
            moveTo(previewPageBottom(geometry(), scrollValue()));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (graphics) {
            QScrollBar *bar = graphics->verticalScrollBar();
            bar->setValue(bar->value() + (event->key() == Qt::Key_Up ? -1 : 1) * bar->singleStep());
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (graphics) {
            QScrollBar *bar = graphics->horizontalScrollBar();
            bar->setValue(bar->value() + (event->key() == Qt::Key_Left ? -1 : 1) * bar->singleStep());
        }
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtPagina) {
        if (event->type() == QEvent::FocusIn) {
            // The report is rendered the first time the page box gets the focus, not when it is
            // set.
            guarded([this] { GeraRelatorio(); }, edtPagina);
        } else if (event->type() == QEvent::KeyPress) {
            bool handled = false;
            guarded([&] { handled = edtPaginaKeyDown(static_cast<QKeyEvent *>(event)); }, edtPagina);
            if (handled)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts at page width. cbZoomChange then moves the focus to the page box, which
    // renders the report.
    cbZoom->setCurrentIndex(0);
    guarded([this] { cbZoomChange(0); }, this);
}

} // namespace mervo
