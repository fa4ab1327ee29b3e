#include "production/order_list.h"

#include <QPointer>

namespace mervo {

namespace {
QPointer<TF_PesagemDesossa> &orderListReference()
{
    static QPointer<TF_PesagemDesossa> reference;
    return reference;
}
} // namespace

TF_PesagemDesossa *F_PesagemDesossa() { return orderListReference().data(); }
void setF_PesagemDesossa(TF_PesagemDesossa *window) { orderListReference() = window; }

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(QStringLiteral("Entrada Produção"));
}

TF_PesagemDesossa::~TF_PesagemDesossa() = default;

} // namespace mervo
