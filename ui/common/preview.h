#pragma once

#include <QDialog>
#include <QPrinter>

class QComboBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QToolButton;

namespace mervo {

class Report;

// Where the preview's vertical scroll goes for a navigation key of the page-number box, page by
// page as a paged viewer shows them. Positions are in the viewer's scroll units: a scroll value
// is the top of the visible area; pages[i] holds the top and bottom of page i + 1. The page of a
// value is the last page whose top is at or above it.
struct PreviewPosition {
    int page = 1;  // 1-based
    int value = 0; // scroll value
};
struct PreviewGeometry {
    QList<QPair<int, int>> pages; // top and bottom of each page
    int viewportHeight = 0;
    int step = 1;                 // one scroll step
};
int previewPageAt(const PreviewGeometry &geometry, int value);
// Page Up: ten steps up within the page; at its top, the previous page with its bottom shown.
PreviewPosition previewPageUp(const PreviewGeometry &geometry, int value);
// Page Down: ten steps down within the page; at its bottom, the next page from its top.
PreviewPosition previewPageDown(const PreviewGeometry &geometry, int value);
// Home and End: the top and the bottom of the current page.
PreviewPosition previewPageTop(const PreviewGeometry &geometry, int value);
PreviewPosition previewPageBottom(const PreviewGeometry &geometry, int value);

// The print preview: zoom choices ("Largura da Página" on show), page navigation, the go-to-page
// box and its keys, printing. It previews any Report.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // The zoom choices in order.
    static QStringList zoomChoices();

    // Shows the report modally (through the presenter) and returns the modal result.
    int Executa(Report &report);
    void setReport(Report *report);
    Report *report() const { return report_; }

    QComboBox *cbZoom;
    QToolButton *spbPrimeira;  // "Primeira página"
    QToolButton *spbAnterior;  // "Página anterior"
    QToolButton *spbProxima;   // "Próxima página"
    QToolButton *spbUltima;    // "Última página"
    QToolButton *spbImprime;   // "&Imprime"
    QToolButton *spbSair;      // "&Sair"
    QLineEdit *edtPagina;      // hint "Ir para a página ..."
    QLabel *lblStatus;
    QPrintPreviewWidget *ppViewer1;

    int currentPage() const;
    int pageCount() const;
    bool generated() const { return generated_; }
    // Runs the report into the viewer (once, the first time the page box takes the focus).
    void GeraRelatorio();
    void IrParaPagina(int page);
    void cbZoomChange(int index);
    void spbImprimeClick();
    // Captions, hints and zoom choices in the active language.
    void retranslate();
    // The viewer's scroll geometry and position (for the page keys).
    PreviewGeometry geometry() const;
    int scrollValue() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintRequested(QPrinter *printer);
    void atualizaPagina();
    void moveTo(PreviewPosition position);
    bool edtPaginaKeyDown(QKeyEvent *event);
    QGraphicsView *view() const;

    QPrinter printer_;
    Report *report_ = nullptr;
    bool generated_ = false;
};

} // namespace mervo
