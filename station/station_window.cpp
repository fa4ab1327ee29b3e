#include "station/station_window.h"

#include "production/order_list.h"

#include <QEvent>

namespace mervo {

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    retranslate();
}

void TF_PesagemDesossaDetalhe::retranslate() { setWindowTitle(tr("Detalhes Entrada Produção")); }

void TF_PesagemDesossaDetalhe::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() = default;

void registraJanelaEstacao()
{
    setStationWindowFactory([](QWidget *owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<TF_PesagemDesossaDetalhe>(owner);
    });
}

} // namespace mervo
