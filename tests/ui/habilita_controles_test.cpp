/*
 * Tests HabilitaControles, which walks a widget's descendants and toggles their input state: with
 * false, line edits stay enabled but become read-only while the other input controls are disabled,
 * and with true both changes are undone. Form builds one parent QWidget that owns every control
 * through the Qt parent chain, so destroying the form frees them all. The tests also check that
 * containers, labels, spin boxes and the inner line edit of a date edit keep their state, that
 * only the given container's subtree is walked, and that a null container is accepted.
 */
#include "ui/common/habilita_controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
// A record window in miniature: fields and buttons directly on the form, inside a plain group
// box and a nested panel, a radio group, and widgets the routine leaves alone.
struct Form {
    QWidget window;
    // Every control gets the window or a box as its parent, so Qt deletes it with the window;
    // these raw pointers are never deleted by hand.
    QLineEdit *codigo = new QLineEdit(&window);
    QTextEdit *observacao = new QTextEdit(&window);
    QPushButton *confirma = new QPushButton(QStringLiteral("Confirma"), &window);
    QCheckBox *ativo = new QCheckBox(&window);
    QGroupBox *tipo = new QGroupBox(&window);
    // Both radio buttons live in the tipo box, which is disabled as a whole along with them.
    QRadioButton *tipoA = new QRadioButton(tipo);
    QRadioButton *tipoB = new QRadioButton(tipo);
    QGroupBox *dados = new QGroupBox(&window);
    QLineEdit *nome = new QLineEdit(dados);
    QComboBox *produto = new QComboBox(dados);
    QWidget *painel = new QWidget(dados);
    QToolButton *pesquisa = new QToolButton(painel);
    QDateEdit *data = new QDateEdit(painel);
    QTableWidget *grade = new QTableWidget(2, 2, &window);
    QLabel *rotulo = new QLabel(QStringLiteral("Código"), &window);
    QSpinBox *quantidade = new QSpinBox(&window);

};
} // namespace

TEST(HabilitaControlesTest, DisablesControlsDepthFirstAndLeavesLineEditsEnabledButReadOnly)
{
    Form form;
    HabilitaControles(&form.window, false);

    for (QLineEdit *edit : {form.codigo, form.nome}) {
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(edit->isEnabled());
    }
    for (QWidget *control : std::initializer_list<QWidget *>{form.observacao, form.confirma, form.ativo, form.tipo,
                                                              form.tipoA, form.tipoB, form.produto, form.pesquisa,
                                                              form.data, form.grade})
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();

    // Containers, other widgets and the parts of composite controls are untouched.
    EXPECT_TRUE(form.window.isEnabled());
    EXPECT_TRUE(form.dados->isEnabled());
    EXPECT_TRUE(form.painel->isEnabled());
    EXPECT_TRUE(form.rotulo->isEnabled());
    // A spin box is not among the controls the routine changes: it stays enabled.
    EXPECT_TRUE(form.quantidade->isEnabled());
    // A QDateEdit holds its own line edit; it stays editable, so the walk does not treat the parts
    // of a composite control as separate fields.
    for (QLineEdit *part : form.data->findChildren<QLineEdit *>())
        EXPECT_FALSE(part->isReadOnly());

    HabilitaControles(&form.window, true);
    for (QLineEdit *edit : {form.codigo, form.nome})
        EXPECT_FALSE(edit->isReadOnly());
    for (QWidget *control : std::initializer_list<QWidget *>{form.observacao, form.confirma, form.ativo, form.tipo,
                                                              form.tipoA, form.tipoB, form.produto, form.pesquisa,
                                                              form.data, form.grade})
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
}

TEST(HabilitaControlesTest, WalksOnlyTheGivenContainer)
{
    Form form;
    // Only dados' subtree changes: nome inside it and data in the nested panel are affected, while
    // codigo and confirma on the form and dados itself stay as they were.
    HabilitaControles(form.dados, false);
    EXPECT_TRUE(form.nome->isReadOnly());
    EXPECT_FALSE(form.data->isEnabled());
    EXPECT_FALSE(form.codigo->isReadOnly());
    EXPECT_TRUE(form.confirma->isEnabled());
    EXPECT_TRUE(form.dados->isEnabled());
    // Only checks that a null container returns without crashing.
    HabilitaControles(nullptr, false); // nothing to walk
}
