#include "ui/common/habilita_controles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>

namespace mervo {

namespace {

// Controls whose child widgets are their own parts (the line edit of a date editor or of an
// editable combo box, the clear button of a line edit, the viewport of a grid, the scroll
// arrows of a tab bar): they are set as a whole, never walked.
bool isCompositeControl(const QWidget *widget)
{
    if (qobject_cast<const QScrollArea *>(widget))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractScrollArea *>(widget) ||
           qobject_cast<const QTabBar *>(widget);
}

bool isRadioGroup(const QWidget *widget)
{
    return qobject_cast<const QGroupBox *>(widget) &&
           !widget->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).isEmpty();
}

QList<QWidget *> childControls(const QWidget *container)
{
    QList<QWidget *> children;
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            children.append(child);
    }
    return children;
}

void setControl(QWidget *control, bool enable)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(control)) {
        lineEdit->setReadOnly(!enable);
        return;
    }
    if (qobject_cast<QTextEdit *>(control) || qobject_cast<QPlainTextEdit *>(control) ||
        qobject_cast<QAbstractButton *>(control) || isRadioGroup(control) || qobject_cast<QComboBox *>(control) ||
        qobject_cast<QDateTimeEdit *>(control) || qobject_cast<QAbstractItemView *>(control)) {
        control->setEnabled(enable);
    }
}

} // namespace

void HabilitaControles(QWidget *container, bool enable)
{
    if (!container)
        return;
    for (QWidget *child : childControls(container)) {
        if (!isCompositeControl(child) && !childControls(child).isEmpty())
            HabilitaControles(child, enable);
        setControl(child, enable);
    }
}

} // namespace mervo
