#include "station/station_window.h"

#include "production/order_list.h"

namespace mervo {

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Entrada Produção"));
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() = default;

void registraJanelaEstacao()
{
    setStationWindowFactory([](QWidget *owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<TF_PesagemDesossaDetalhe>(owner);
    });
}

} // namespace mervo
