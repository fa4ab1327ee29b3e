#include "ui/common/global_form.h"
#include "ui/common/flow_layout.h"

#include "core/exception_guard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <utility>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervo {

namespace {
const char *richGridProperty = "mervoRichGrid";
const char *keepEnterProperty = "mervoKeepEnter";

bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The grid a control belongs to: the grid itself, or none for a cell editor (which handles
// Enter itself to finish the edit).
QAbstractItemView *gridOf(QWidget *control) { return qobject_cast<QAbstractItemView *>(control); }

bool insideCellEditor(QWidget *control)
{
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(w))
            return true;
    }
    return false;
}
} // namespace

class ApplicationEventSpy : public QObject {
public:
    explicit ApplicationEventSpy(TF_Global_Form5 *form) : form_(form) {}
    bool eventFilter(QObject *watched, QEvent *event) override { return form_->applicationEvent(watched, event); }

private:
    TF_Global_Form5 *form_;
};

void markRichGrid(QAbstractItemView *grid) { grid->setProperty(richGridProperty, true); }
void keepEnterKey(QWidget *control) { control->setProperty(keepEnterProperty, true); }

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinMaxButtonsHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addStretch();
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(ToolBar1);
    layout->addWidget(ClientArea, 1);
    // Key preview: the window sees the keys of its controls first.
    spy_ = new ApplicationEventSpy(this);
    qApp->installEventFilter(spy_);
}

TF_Global_Form5::~TF_Global_Form5()
{
    // The controls die after this part of the window: nothing of it may run for them.
    delete spy_;
    spy_ = nullptr;
    for (auto it = exitHandlers_.cbegin(); it != exitHandlers_.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
}

QToolButton *TF_Global_Form5::addToolButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    if (auto *flow = dynamic_cast<FlowLayout *>(ToolBar1->layout())) {
        flow->insertWidget(-1, button);
    } else {
        auto *bar = static_cast<QHBoxLayout *>(ToolBar1->layout());
        bar->insertWidget(bar->count() - 1, button);
    }
    return button;
}

void TF_Global_Form5::wrapToolBar()
{
    QLayout *row = ToolBar1->layout();
    if (dynamic_cast<FlowLayout *>(row))
        return;
    QList<QWidget *> buttons;
    while (QLayoutItem *item = row->takeAt(0)) {
        if (item->widget())
            buttons.append(item->widget());
        delete item; // the trailing stretch goes with it
    }
    const QMargins margins = row->contentsMargins();
    delete row;
    auto *flow = new FlowLayout(ToolBar1);
    flow->setContentsMargins(margins);
    for (QWidget *button : buttons)
        flow->insertWidget(-1, button);
}

QAction *TF_Global_Form5::addMenuItem(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

// --- exit handlers ----------------------------------------------------------------------------

void TF_Global_Form5::setOnExit(QWidget *control, std::function<void()> handler)
{
    if (!exitHandlers_.contains(control)) {
        connect(control, &QObject::destroyed, this, [this, control] { exitHandlers_.remove(control); });
    }
    exitHandlers_[control] = ExitBinding{std::move(handler), true};
}

bool TF_Global_Form5::hasOnExit(QWidget *control) const
{
    const auto it = exitHandlers_.constFind(control);
    return it != exitHandlers_.constEnd() && it->handler && it->attached;
}

void TF_Global_Form5::clearActiveControl()
{
    QWidget *control = focusWidget();
    if (!control)
        return;
    if (hasOnExit(control))
        exitHandlers_[control].handler(); // a failure leaves the focus where it is
    suppressExit_ = true;
    control->clearFocus();
    suppressExit_ = false;
}

void TF_Global_Form5::ExecutaOnExit()
{
    QPointer<QWidget> control = focusWidget();
    if (!control || !hasOnExit(control))
        return;
    ExitBinding &binding = exitHandlers_[control];
    const std::function<void()> handler = binding.handler;
    binding.attached = false;
    control->clearFocus();
    struct Reattach {
        TF_Global_Form5 *form;
        QPointer<QWidget> control;
        ~Reattach()
        {
            if (!control)
                return;
            auto it = form->exitHandlers_.find(control.data());
            if (it != form->exitHandlers_.end())
                it->attached = true;
            if (control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
                control->setFocus();
        }
    } reattach{this, control};
    handler();
}

// --- keys -----------------------------------------------------------------------------------

bool TF_Global_Form5::FormKeyDown(QKeyEvent *) { return false; }

void TF_Global_Form5::nextGridColumn(QAbstractItemView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int columns = model->columnCount();
    auto *table = qobject_cast<QTableView *>(grid);
    auto visible = [table](int column) { return !table || !table->isColumnHidden(column); };
    int next = -1;
    for (int c = (current.isValid() ? current.column() : -1) + 1; c < columns; ++c) {
        if (visible(c)) {
            next = c;
            break;
        }
    }
    if (next < 0) {
        for (int c = 0; c < columns; ++c) {
            if (visible(c)) {
                next = c;
                break;
            }
        }
    }
    if (next >= 0 && row < model->rowCount())
        grid->setCurrentIndex(model->index(row, next));
}

bool TF_Global_Form5::FormKeyPress(QKeyEvent *event)
{
    if (!isEnter(event) || !enterAsTab.enabled || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QWidget *control = focusWidget();
    if (!control || control->property(keepEnterProperty).toBool())
        return false;
    if (QAbstractItemView *grid = gridOf(control)) {
        if (grid->property(richGridProperty).toBool()) {
            if (enterAsTab.leaveRichGrid)
                return false;
            focusNextChild();
            return true;
        }
        nextGridColumn(grid);
        return true;
    }
    if (insideCellEditor(control))
        return false;
    if (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QTextEdit *>(control)) {
        if (enterAsTab.leaveMemo)
            return false;
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        button->click();
        return true;
    }
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        button->click();
        return true;
    }
    focusNextChild();
    return true;
}

bool TF_Global_Form5::previewKey(QWidget *receiver, QKeyEvent *event)
{
    // Only the first delivery of a key (to the focused control, or to the window itself when
    // nothing has the focus) is previewed; the propagation to parents is not.
    QWidget *target = focusWidget() ? focusWidget() : this;
    if (receiver != target)
        return false;
    bool consumed = false;
    guarded([&] { consumed = FormKeyDown(event) || FormKeyPress(event); }, this);
    return consumed;
}

bool TF_Global_Form5::applicationEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this && isVisible() && previewKey(widget, static_cast<QKeyEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::FocusOut && watched->isWidgetType() && !suppressExit_) {
        auto *control = static_cast<QWidget *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leavesControl = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                                   && reason != Qt::MenuBarFocusReason;
        // A control that only received the focus while the one left ran its exit handler, and
        // lost it again because that handler sent the focus elsewhere, was never entered: its
        // own exit handler does not run (else two refusing controls would take the focus from
        // each other for ever).
        const bool neverEntered = control == passingFocus_;
        if (leavesControl && hasOnExit(control) && !neverEntered) {
            const std::function<void()> handler = exitHandlers_[control].handler;
            QPointer<QWidget> guardedControl = control;
            QWidget *arriving = QApplication::focusWidget();
            const QPointer<QWidget> outerPassing = std::exchange(passingFocus_, arriving != control ? arriving : nullptr);
            const bool handled = guarded(handler, control);
            passingFocus_ = outerPassing;
            if (!handled) {
                // As a failed exit handler keeps the focus, put it back.
                QTimer::singleShot(0, this, [guardedControl] {
                    if (guardedControl && guardedControl->isEnabled() && guardedControl->isVisible())
                        guardedControl->setFocus();
                });
            }
        }
    }
    return false;
}

void TF_Global_Form5::keyPressEvent(QKeyEvent *event)
{
    // Enter never presses a default button and Esc never closes the window by itself: the
    // window's own buttons and menu items decide.
    if (isEnter(event) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- window handlers ------------------------------------------------------------------------

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The show handler sets the window up once per opening: a restore from minimised (or any
    // other show the window system sends) keeps what the operator chose meanwhile.
    if (opened_ || event->spontaneous())
        return;
    opened_ = true;
    if (!showHandlerHeld)
        guarded([this] { FormShow(); }, this);
}

void TF_Global_Form5::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        opened_ = false; // closed or hidden by the program: the next show is a new opening
}

void TF_Global_Form5::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); }, this);
    else if (event->type() == QEvent::LanguageChange)
        guarded([this] { retranslate(); }, this);
}

void TF_Global_Form5::done(int result)
{
    CloseAction action = CloseAction::Hide;
    bool canClose = false;
    const bool ran = guarded(
        [&] {
            canClose = FormCloseQuery();
            if (canClose)
                FormClose(action);
        },
        this);
    if (!ran || !canClose || action == CloseAction::None)
        return;
    QDialog::done(result);
    if (action == CloseAction::Free)
        deleteLater();
}

} // namespace mervo
