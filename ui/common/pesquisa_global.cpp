#include "ui/common/pesquisa_global.h"

namespace mervo {

namespace {
void setUp(QDialog *dialog, const char *name)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(QStringLiteral("Pesquisa "));
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : QDialog(parent) { setUp(this, "F_PesquisaGlobal"); }
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : QDialog(parent) { setUp(this, "F_PesquisaGlobal2"); }
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : QDialog(parent) { setUp(this, "F_PesquisaGlobal5"); }
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : QDialog(parent)
{
    setUp(this, "F_PesquisaGlobal5Report");
}

} // namespace mervo
