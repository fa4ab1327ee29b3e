#pragma once

// "Detalhes Entrada Produção": the weighing station of one order of the order list.

#include <QDialog>

namespace mervo {

class TF_PesagemDesossaDetalhe : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    // Every text of the window in the active language (on creation and on a language change).
    void retranslate();
};

// Lets the order list open this window for its current order ("Detalhes", "I&niciar", a
// double-click). The module calls it once when it loads.
void registraJanelaEstacao();

} // namespace mervo
