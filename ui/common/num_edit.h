#pragma once

// TNumEdit: the single-line numeric entry box used wherever the operator types a weight, a tare,
// a count or a page number. It keeps the number as text, lets through only keystrokes that keep
// the text a number with a fixed count of decimals, paints the value with thousands separators
// while it does not have the focus, and can refuse to lose the focus while its value is out of
// range.
//
// The decimal and thousands separators are the process-wide number format (the default
// QLocale); the weighing windows set them to "." and ",".

#include <QLineEdit>
#include <functional>

namespace mervo {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    // The number in the text: digits and the first decimal separator count, everything else is
    // ignored; a leading "-" makes it negative. The text equal to the control's objectName (the
    // design-time placeholder) and an empty text read as 0.
    double Value() const;
    // Shows the number in fixed notation with Decimals() decimals; selects it all when focused.
    void setValue(double value);

    int Decimals() const { return FDecimals; }
    // 0 to 255; re-formats the current value.
    void setDecimals(int decimals);

    // Alignment is QLineEdit's own (right by default); the unfocused painting follows it too.

    // Both 0 (the default) means no range check when the focus leaves.
    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }

    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    // A paste (Ctrl+V, the context menu, the middle button): the text's first line goes in
    // character by character through the same rules as typing; a character they refuse refuses
    // the whole paste (the text stays, a beep), so "12,5" reads 12.5 or is refused, never 125.
    void Cola(const QString &texto);

    // What the control paints while it does not have the focus.
    QString unfocusedText() const;

    // The beep of refused keys and of an unhandled out-of-range value; returns the previous
    // one. An empty function restores the default (QApplication::beep).
    using BeepFunction = std::function<void()>;
    static BeepFunction setBeep(BeepFunction beep);

signals:
    // The focus tried to leave with the value outside MinValue … MaxValue; the control keeps it.
    void OnOutOfRange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString formata(double value, bool separators) const;
    bool todoSelecionado() const;
    void alternaSinal();
    static void beep();
    // A refused key: a beep, or while pasting the refusal of the whole paste.
    void recusaTecla();

    int FDecimals = 2;
    double FMinValue = 0;
    double FMaxValue = 0;
    bool FShowSeparator = true;
    bool selecionaNoClique_ = false; // focus came from a mouse click: select all after it
    bool colando_ = false;           // Cola is feeding the characters of a paste
    bool recusou_ = false;           // ... and one of them was refused
};

} // namespace mervo
