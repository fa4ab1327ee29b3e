#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

class QAction;
class QAbstractItemView;
class QHBoxLayout;
class QKeyEvent;
class QToolButton;

namespace mervo {

// What closing does once the close handlers have run (FormClose's Action).
enum class CloseAction { None, Hide, Free };

// How Enter behaves in a window (Enter as Tab).
struct EnterAsTab {
    bool enabled = true;
    bool leaveMemo = false;     // Enter stays in a memo (multi-line text)
    bool leaveRichGrid = false; // Enter stays in a grid marked with markRichGrid
};

// A grid that handles Enter itself (in the windows that leave such grids alone); elsewhere
// Enter leaves it for the next control. Plain grids take Enter to their next column.
void markRichGrid(QAbstractItemView *grid);
// A control that handles Enter itself in every window (Enter is not turned into Tab there).
void keepEnterKey(QWidget *control);

// The base of the module's windows: a dialog with a tool bar (`ToolBar1`) above a client area
// (`ClientArea`, where a derived window puts its layout), menu items as window actions with
// shortcuts, key preview (FormKeyDown, then FormKeyPress with Enter as Tab), exit handlers of
// controls (OnExit) that run when the focus leaves them and that ExecutaOnExit can run on
// demand, and the window handlers FormShow, FormActivate, FormCloseQuery and FormClose.
//
// Every handler runs through the exception guard. Derived windows override the handlers and
// call the base handler first; they are shown modally only through the presenter
// (execDialog(window)).
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    QWidget *ToolBar1;
    QWidget *ClientArea;

    // A speed button on the tool bar (no focus, mnemonic from the text).
    QToolButton *addToolButton(const QString &name, const QString &text, const QString &hint = QString());
    // Lets the tool bar wrap its buttons onto further rows when the window is narrower than one
    // row of them (a window with many buttons on a small screen).
    void wrapToolBar();
    // A menu item: an action of the window with its shortcut.
    QAction *addMenuItem(const QString &name, const QString &text, const QKeySequence &shortcut = QKeySequence());

    // OnExit of a control: runs when the focus leaves it for another control of the window (a
    // failure hands the error to the exception handler and puts the focus back).
    void setOnExit(QWidget *control, std::function<void()> handler);
    bool hasOnExit(QWidget *control) const;
    // ActiveControl := nil: runs the exit handler of the focused control (its failure
    // propagates and the focus stays), then leaves no control focused.
    void clearActiveControl();
    // Runs the pending exit handler of the focused control once, with the handler detached
    // meanwhile, and gives the focus back to that control when it can take it.
    void ExecutaOnExit();

    EnterAsTab enterAsTab;

    // Sets every text of the window (captions, labels, buttons, hints, column titles) in the
    // active language. Each window calls it at the end of its constructor, and the base calls
    // it again on QEvent::LanguageChange, so an open window changes language in place. A
    // derived window calls the base first.
    virtual void retranslate() {}

    // Window handlers (call the base first when overriding).
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose(CloseAction &action) { (void)action; }
    // Key preview: true when the key was consumed.
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual bool FormKeyPress(QKeyEvent *event);

    // Closes with a result after FormCloseQuery and FormClose (done() does the same).
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Whether the show handler runs on show (a read-only opening holds it back).
    bool showHandlerHeld = false;
    // Enter in a grid: next visible column, from the last back to the first.
    static void nextGridColumn(QAbstractItemView *grid);

private:
    struct ExitBinding {
        std::function<void()> handler;
        bool attached = true;
    };
    friend class ApplicationEventSpy;
    // Key preview and exit handlers see the events of every control through a spy on the
    // application (derived windows' own eventFilter sees only what they install it on).
    bool applicationEvent(QObject *watched, QEvent *event);
    bool previewKey(QWidget *receiver, QKeyEvent *event);
    QObject *spy_ = nullptr;
    QHash<QWidget *, ExitBinding> exitHandlers_;
    // The control that received the focus while the control left runs its exit handler.
    QPointer<QWidget> passingFocus_;
    bool suppressExit_ = false;
    bool opened_ = false; // shown by the program and not hidden by it since
};

} // namespace mervo
