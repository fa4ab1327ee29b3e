/*
 * A minimal station dialog named F_PesagemDesossaDetalhe that shows only its translated title and
 * keeps it current on a language change, plus a registration that gives the order list a factory
 * building it for an owner widget.
 */
#include "station/station_window.h"
#include "ui/common/retranslation.h"

#include "production/order_list.h"


namespace mervo {

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_PesagemDesossaDetalhe::retranslate() { setWindowTitle(tr("Detalhes Entrada Produção")); }

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() = default;

void registraJanelaEstacao()
{
    setStationWindowFactory([](QWidget *owner) -> std::unique_ptr<QDialog> {
        return std::make_unique<TF_PesagemDesossaDetalhe>(owner);
    });
}

} // namespace mervo
