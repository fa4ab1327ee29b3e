#pragma once

// "Etiquetas Lidas": the labels of the pieces of one hook, read one by one in the reader-and-scale
// mode. A thin window over the station session: the rows are the session's, the rest is the
// session's LeituraEtiquetaGancheira; the window mirrors both and hands every action back.

#include "ui/common/base_forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mervo {

class SessaoEstacao;

class TF_PesagemDesossaLeituraEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaLeituraEtiqueta(SessaoEstacao &sessao, QWidget *parent = nullptr);

    QTableWidget *grdEtq;
    QLineEdit *edtCodBarManual;
    QCheckBox *cbCodBarManual;
    QLabel *lblGancheira, *lblLidas, *lblRestantes;

    // The session's state onto the widgets.
    void espelha();

    void B_OkClick() override;
    void B_CancelClick() override;
    bool FormCloseQuery() override;
    void retranslate() override;

private:
    void edtCodBarManualExit();
    SessaoEstacao &sessao_;
    QLabel *rotuloManual_, *rotuloGancheira_, *rotuloLidas_, *rotuloRestantes_;
};

} // namespace mervo
