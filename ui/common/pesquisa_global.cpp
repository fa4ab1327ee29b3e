#include "ui/common/pesquisa_global.h"
#include "ui/common/retranslation.h"


namespace mervo {

LookupWindow::LookupWindow(const char *name, QWidget *parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void LookupWindow::retranslate() { setWindowTitle(tr("Pesquisa ")); }

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : LookupWindow("F_PesquisaGlobal", parent) {}
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : LookupWindow("F_PesquisaGlobal2", parent) {}
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : LookupWindow("F_PesquisaGlobal5", parent) {}
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : LookupWindow("F_PesquisaGlobal5Report", parent) {}

} // namespace mervo
