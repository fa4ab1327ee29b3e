/*
 * A right-aligned numeric line edit in which every change of text goes through keyPressEvent's
 * rules: typed keys, Ctrl+V, middle-click selection and the context-menu paste, the last three fed
 * through Cola one character at a time. While it has the focus the text is the plain number in
 * Decimals() decimals. Without the focus, paintEvent draws the value formatted again, with
 * thousands separators when ShowSeparator is set. Value reads the digits, the first decimal
 * separator and a leading '-'. On leaving to another control, a value outside [FMinValue,
 * FMaxValue] emits OnOutOfRange or beeps, and the edit takes the focus back.
 */
#include "ui/common/num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace mervo {

namespace {

// One function for the whole process, shared by every TNumEdit; while it is empty, beep falls back
// to QApplication::beep.
TNumEdit::BeepFunction &beepAtual()
{
    static TNumEdit::BeepFunction beep;
    return beep;
}

// Only the first character of the locale's decimal point counts, and '.' is used when the locale
// gives none.
QChar separadorDecimal()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

QString separadorMilhar()
{
    return QLocale().groupSeparator();
}

// Only ASCII 0–9 count as digits, so digits of other scripts are refused as keys and skipped by
// Value.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAcceptDrops(false); // a dropped text would skip the keystroke rules
    // The starting text is zero written in the current number of decimals.
    setText(formata(0, false));
}

void TNumEdit::Cola(const QString &texto)
{
    // All or nothing: a character the rules refuse refuses the whole paste, so that a pasted
    // "12,5" never becomes 125 in a box without decimals.
    const QString antes = text();
    const int cursor = cursorPosition();
    const int inicioSelecao = selectionStart();
    const int tamanhoSelecao = int(selectedText().size());
    colando_ = true;
    recusou_ = false;
    // Only the first line counts, without carriage returns and trimmed. Example: a clipboard
    // holding "12,5\r\n99" is pasted as "12,5".
    const QString linha = texto.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
    for (const QChar c : linha) {
        // Digits become Key_0 to Key_9, and any other character its upper-case code point. The
        // event's text is the character itself, so keyPressEvent treats each one as a typed
        // character.
        const int key = digito(c) ? Qt::Key_0 + (c.unicode() - '0') : int(c.toUpper().unicode());
        QKeyEvent tecla(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        keyPressEvent(&tecla);
        if (recusou_)
            break;
    }
    colando_ = false;
    if (!recusou_)
        return;
    // A refusal puts back the text and the selection or caret from before the paste. Because
    // recusaTecla only sets the flag while pasting, a refused paste beeps just once.
    setText(antes);
    if (inicioSelecao >= 0)
        setSelection(inicioSelecao, tamanhoSelecao);
    else
        setCursorPosition(cursor);
    beep();
}

void TNumEdit::recusaTecla()
{
    if (colando_)
        recusou_ = true;
    else
        beep();
}

// Returns the function it replaces so that a caller can put it back later.
TNumEdit::BeepFunction TNumEdit::setBeep(BeepFunction beep)
{
    BeepFunction anterior = std::move(beepAtual());
    beepAtual() = std::move(beep);
    return anterior;
}

void TNumEdit::beep()
{
    if (beepAtual())
        beepAtual()();
    else
        QApplication::beep();
}

// A text equal to the object name reads as 0. Otherwise only digits and the first separator are
// kept, behind a leading "0". Example in a locale with ',' as decimal point: "-1.234,5" becomes
// "01234.5", which is 1234.5 and then -1234.5. A trailing separator is dropped, and an unreadable
// or infinite result gives 0.
double TNumEdit::Value() const
{
    const QString t = text();
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    const QChar separador = separadorDecimal();
    QString numero = QStringLiteral("0");
    bool comSeparador = false;
    for (QChar c : t) {
        if (digito(c)) {
            numero += c;
        } else if (c == separador && !comSeparador) {
            numero += QLatin1Char('.');
            comSeparador = true;
        }
    }
    if (numero.endsWith(QLatin1Char('.')))
        numero.chop(1);
    bool ok = false;
    double valor = numero.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return 0;
    // The sign comes only from a '-' at the very start of the text.
    if (t.startsWith(QLatin1Char('-')))
        valor = -valor;
    return valor == 0 ? 0.0 : valor; // never "-0"
}

void TNumEdit::setValue(double value)
{
    // Selecting all while focused makes the next typed key replace the whole value.
    setText(formata(value, false));
    if (hasFocus())
        selectAll();
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read before the decimals change, so the text is formatted again with rounding.
    // Example: 12.345 with decimals set from 3 to 1 becomes 12.3. Decimals are held within 0 to
    // 255.
    const double valor = Value();
    FDecimals = qBound(0, decimals, 255);
    setText(formata(valor, false));
}

void TNumEdit::setShowSeparator(bool show)
{
    FShowSeparator = show;
    // A repaint is enough, since separators appear only in the unfocused painting.
    update();
}

// Fixed notation with Decimals() decimals in the process-wide separators, optionally with
// thousands separators.
QString TNumEdit::formata(double value, bool separators) const
{
    // QString::number with 'f' always writes '.', so the number is split there and rebuilt with
    // the locale's separator.
    if (!std::isfinite(value))
        value = 0;
    const QString fixo = QString::number(std::fabs(value), 'f', FDecimals);
    const qsizetype ponto = fixo.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? fixo : fixo.left(ponto);
    const QString fracao = ponto < 0 ? QString() : fixo.mid(ponto + 1);
    if (separators) {
        const QString milhar = separadorMilhar();
        // Inserting from the right keeps the earlier positions valid. Example: "1234567" gets a
        // separator at 4 and then at 1, giving "1,234,567" when the group separator is ','.
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, milhar);
    }
    QString resultado = inteiro;
    if (FDecimals > 0)
        resultado += separadorDecimal() + fracao;
    // The sign is kept only when some digit is not zero. Example: -0.001 with 2 decimals prints
    // "0.00", not "-0.00".
    const bool zero = std::all_of(fixo.cbegin(), fixo.cend(), [](QChar c) { return !digito(c) || c == QLatin1Char('0'); });
    if (value < 0 && !zero)
        resultado.prepend(QLatin1Char('-'));
    return resultado;
}

QString TNumEdit::unfocusedText() const
{
    return formata(Value(), FShowSeparator);
}

bool TNumEdit::todoSelecionado() const
{
    // An empty text never counts as all selected, because it has no selected text.
    return hasSelectedText() && selectedText().size() == text().size();
}

// "-" toggles the sign in place; the caret keeps its place among the digits.
void TNumEdit::alternaSinal()
{
    // A zero value is left as it is. The caret moves by one with the sign, so it stays next to the
    // same digit.
    const double valor = Value();
    const int cursor = cursorPosition();
    if (valor > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(cursor + 1);
    } else if (valor < 0) {
        setText(text().mid(1));
        setCursorPosition(qMax(0, cursor - 1));
    }
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    enum class Tecla { Caractere, Retrocesso, Recortar };
    Tecla tecla;
    QChar c;
    // Cut and Backspace are not characters, but they still pass the front-of-sign check in step 1.
    // Ctrl, Alt and Meta combinations that are not listed here go to the line edit.
    if (event->matches(QKeySequence::Paste)) {
        Cola(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    } else if (event->matches(QKeySequence::Cut)) {
        tecla = Tecla::Recortar;
    } else if (event->key() == Qt::Key_Backspace) {
        tecla = Tecla::Retrocesso;
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // Typed characters in the original edit handling, not among the accepted ones.
        beep();
        event->accept();
        return;
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        tecla = Tecla::Caractere;
        c = event->text().at(0);
    } else {
        // Navigation, Delete, copy, select all, Enter, Escape, Tab: the line edit's own handling.
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar separador = separadorDecimal();
    // Either ',' or '.' types the locale's decimal separator, so a group separator can never be
    // typed.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separador;
    const bool ehSeparador = tecla == Tecla::Caractere && c == separador;
    const bool ehMenos = tecla == Tecla::Caractere && c == QLatin1Char('-');

    // 1. Which keys are accepted at all.
    bool aceita = tecla != Tecla::Caractere || digito(c) || ehMenos || ehSeparador;
    // With a negative value and the caret at 0 and nothing selected, every key but '-' is refused,
    // Backspace and Cut included.
    const bool negativo = Value() < 0 || text().startsWith(QLatin1Char('-'));
    if (negativo && cursorPosition() == 0 && !hasSelectedText() && !ehMenos)
        aceita = false; // nothing goes in front of the sign
    if (ehSeparador && FDecimals <= 0)
        aceita = false;
    if (!aceita) {
        recusaTecla();
        event->accept();
        return;
    }

    // 2. The sign.
    if (ehMenos) {
        // A '-' with the whole text selected replaces the text through the line edit; otherwise
        // the sign is toggled.
        if (todoSelecionado())
            QLineEdit::keyPressEvent(event); // replaces the selection
        else
            alternaSinal();
        event->accept();
        return;
    }

    // 3. The decimal separator.
    if (ehSeparador) {
        if (!todoSelecionado()) {
            const qsizetype existente = text().indexOf(separador);
            // A second separator only moves the caret to just after the existing one.
            if (existente >= 0) {
                setCursorPosition(int(existente) + 1);
                event->accept();
                return;
            }
            if (hasSelectedText())
                del();
            // Keep no more than Decimals() characters after the new separator.
            const int cursor = cursorPosition();
            // Example with 2 decimals: in "12345" with the caret at 2, the text becomes "1234",
            // and the insert then gives "12,34" (with ',' as separator). With the whole text
            // selected, the insert replaces it with the bare separator.
            const QString cortado = text().left(cursor + FDecimals);
            if (cortado != text()) {
                setText(cortado);
                setCursorPosition(cursor);
            }
        }
        insert(QString(separador));
        event->accept();
        return;
    }

    // 4. Decimals already full: a typed (or pasted) character takes the place of the last one when
    // the caret is inside them, and is refused at the end. Keys that only remove text pass.
    const qsizetype posSeparador = text().indexOf(separador);
    const bool acrescenta = tecla == Tecla::Caractere;
    // Example with 2 decimals: in "1,25" with the caret at 3, typing 7 cuts the text to "1,2" and
    // the line edit then inserts, giving "1,27".
    if (acrescenta && posSeparador >= 0 && !hasSelectedText() && cursorPosition() > posSeparador &&
        text().size() - posSeparador - 1 >= FDecimals) {
        if (cursorPosition() >= text().size()) {
            recusaTecla();
            event->accept();
            return;
        }
        const int cursor = cursorPosition();
        setText(text().chopped(1));
        setCursorPosition(cursor);
    }
    // Every key that has passed the rules is inserted by the line edit itself.
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Focus shows the plain number without separators, all selected. A click-focus is remembered,
    // so the press that follows selects all again after the line edit has placed the caret.
    setText(formata(Value(), false));
    selectAll();
    selecionaNoClique_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (selecionaNoClique_) {
        selectAll();
        selecionaNoClique_ = false;
    }
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection of the window system: through the rules as well.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        Cola(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu deletes itself when it closes.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *colar = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // The standard paste action loses its own handler and pastes through Cola, so the pasted
        // text meets the same rules as typing.
        disconnect(colar, &QAction::triggered, nullptr, nullptr);
        connect(colar, &QAction::triggered, this, [this] { Cola(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    selecionaNoClique_ = false;
    // Only when the focus moves to another control of the window (not when the window itself
    // loses the focus or a popup opens).
    const Qt::FocusReason motivo = event->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || !isVisible() || !isEnabled())
        return;
    // Both bounds at zero mean no range is checked.
    if (FMinValue == 0 && FMaxValue == 0)
        return;
    const double valor = Value();
    // Both bounds are inclusive.
    if (valor >= FMinValue && valor <= FMaxValue)
        return;
    // A connected OnOutOfRange takes the place of the beep.
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange();
    else
        beep();
    // The focus goes back with the text all selected, so the next key replaces the value that was
    // out of range.
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // While focused the line edit paints its own text. Otherwise the frame is drawn and then the
    // value formatted again, using the Disabled text colour when the edit is disabled.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame painel;
    initStyleOption(&painel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &painel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &painel, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0); // the line edit's own inner margin
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(alignment()), unfocusedText());
}

} // namespace mervo
