/*
 * Dialog that asks how to print the deboning weighing report for one order and date, then previews
 * or prints it. The constructor stores the order's keys and builds the type choice and the
 * quality-break checkbox. Both buttons lead to imprimeOuVisualiza, which reads the choices, loads
 * the data and hands the report to the preview or the printer. registraJanelaRelatorio installs a
 * factory that opens this dialog from the current record of the weighing list.
 */
#include "reports/weighing_report_window.h"

#include "core/presenter.h"
#include "db/database_routines.h"
#include "production/order_list.h"
#include "reports/weighing_report.h"
#include "ui/common/dialog_runner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mervo {

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(int codigoEmpresa, qint64 ordemProducao,
                                                       const QDate &dataDesossa, QWidget *parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    request_.codigoEmpresa = codigoEmpresa;
    request_.ordemProducao = ordemProducao;
    request_.dataDesossa = dataDesossa;

    rgTipo = new QGroupBox(ClientArea);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rbAnalitico = new QRadioButton(rgTipo);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    // Analytic and the quality break are the defaults, matching the request's own defaults.
    rbAnalitico->setChecked(true);
    rbSintetico = new QRadioButton(rgTipo);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    auto *radios = new QVBoxLayout(rgTipo);
    radios->addWidget(rbAnalitico);
    radios->addWidget(rbSintetico);
    ckBoxQuebra = new QCheckBox(ClientArea);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(rgTipo);
    layout->addWidget(ckBoxQuebra);
    layout->addStretch();

    // Called by its qualified name, so this class's version runs and fills in every text once the
    // widgets exist.
    TF_PesagemDesossaImpressao::retranslate();
}

void TF_PesagemDesossaImpressao::retranslate()
{
    TF_Print_Form5::retranslate();
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    rgTipo->setTitle(tr("Tipo de Impressão do Relatório"));
    rbAnalitico->setText(tr("&Analítico"));
    rbSintetico->setText(tr("&Sintético (Resumo)"));
    ckBoxQuebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

void TF_PesagemDesossaImpressao::B_VisualizaClick() { imprimeOuVisualiza(true); }

void TF_PesagemDesossaImpressao::B_ImprimeClick() { imprimeOuVisualiza(false); }

void TF_PesagemDesossaImpressao::imprimeOuVisualiza(bool visualiza)
{
    // The stored keys are copied and the options read from the widgets on each click, so changing
    // them between previews needs no new dialog.
    WeighingReportRequest request = request_;
    request.sintetico = rbSintetico->isChecked();
    request.quebraQualidade = ckBoxQuebra->isChecked();
    // The rows live only for this call: nothing stays open after it, also on an error.
    std::optional<WeighingReportData> rows = WeighingReportLoader::load(request);
    if (!rows) {
        presenter().messageBox(BoxKind::Information, windowTitle(), tr("Não há nada a ser impresso!!!"),
                               {DialogButton::Ok});
        return;
    }
    WeighingReport report(std::move(*rows));
    // If the bytes are not an image, the result is null and the report prints without a logo.
    report.Logotipo = QImage::fromData(RetornaLogotipoEmpresa());
    if (visualiza) {
        Preview(report);
        return;
    }
    QPrintDialog dialog(&Impressora, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // A cancelled dialog ends the call without printing.
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    Imprime(report);
}

void registraJanelaRelatorio()
{
    setReportWindowFactory([](QWidget *owner) -> std::unique_ptr<QDialog> {
        TF_PesagemDesossa *lista = F_PesagemDesossa();
        // With no list, or an empty list, the factory yields no dialog.
        if (!lista || lista->Q_PesagemDesossa.IsEmpty())
            return nullptr;
        return std::make_unique<TF_PesagemDesossaImpressao>(
            lista->Q_PesagemDesossa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).toInt(),
            lista->Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(),
            lista->dataDesossa(), owner);
    });
}

} // namespace mervo
