#pragma once

#include "reports/weighing_report_data.h"
#include "ui/common/base_forms.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace mervo {

// "Impressão Pesagens Desossa": previews or prints the weighing report of one order and day.
class TF_PesagemDesossaImpressao : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_PesagemDesossaImpressao(int codigoEmpresa, qint64 ordemProducao, const QDate &dataDesossa,
                               QWidget *parent = nullptr);

    QGroupBox *rgTipo;
    QRadioButton *rbAnalitico;
    QRadioButton *rbSintetico;
    QCheckBox *ckBoxQuebra;

    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void retranslate() override;

private:
    void imprimeOuVisualiza(bool visualiza);

    WeighingReportRequest request_;
};

// Registers the window with the order list's "&Imprime".
void registraJanelaRelatorio();

} // namespace mervo
