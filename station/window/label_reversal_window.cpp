/*
 * Builds the label-reversal window over an EstornoEtiquetaLida it owns. The window has an entry
 * row (port lamp, reader or manual choice, label field) and a box of ten title and value pairs for
 * the label's details. The state object drives everything: each widget signal calls the state's
 * handler of the same name, and the state's alterada signal triggers mostra. mostra copies the
 * lamp colour, the choices, enablement, text, read-only look and details back onto the widgets,
 * and applies a one-shot focus request. OK, Cancel and F8 read the state's flags before they act,
 * and the serial port dialog edits the state's ComPort3 directly.
 */
#include "station/window/label_reversal_window.h"

#include "core/exception_guard.h"
#include "station/window/serial_port_dialog.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/modal_result.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervo {

namespace {
// Sets the object name and returns the widget, so a widget is created and named in one expression.
// The names are what mostra's focus request looks up with findChild.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(SessaoEstacao &estacao, QWidget *parent)
    : TFilter5(parent), estorno_(estacao)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalheEstorno"));
    SpeedButton3 = addToolButton(QStringLiteral("SpeedButton3"), QString());

    auto *main = new QVBoxLayout(ClientArea);
    auto *entrada = new QHBoxLayout;
    ComLed3 = named(new QLabel, "ComLed3");
    ComLed3->setFixedSize(16, 16);
    chkLeitor = named(new QRadioButton, "chkLeitor");
    chkManual = named(new QRadioButton, "chkManual");
    rotuloEtiqueta_ = named(new QLabel, "Label1");
    edtEtiqueta = named(new QLineEdit, "edtEtiqueta");
    rotuloEtiqueta_->setBuddy(edtEtiqueta);
    entrada->addWidget(ComLed3);
    entrada->addWidget(chkLeitor);
    entrada->addWidget(chkManual);
    entrada->addWidget(rotuloEtiqueta_);
    entrada->addWidget(edtEtiqueta, 1);
    main->addLayout(entrada);

    GroupBox1 = named(new QGroupBox, "GroupBox1");
    auto *grade = new QGridLayout(GroupBox1);
    // valores holds the members' addresses so the loop can assign them. Its order must match nomes
    // here, the titles in retranslate and the fields mostra writes, because each index pairs a
    // title with its value label.
    QLabel **valores[] = {&Label4, &Label18, &Label6, &Label8, &Label10, &Label14, &Label15, &Label16, &Label20, &Label22};
    const char *const nomes[] = {"Label4", "Label18", "Label6", "Label8", "Label10",
                                 "Label14", "Label15", "Label16", "Label20", "Label22"};
    for (int i = 0; i < 10; ++i) {
        titulos_[i] = new QLabel(GroupBox1);
        *valores[i] = named(new QLabel(GroupBox1), nomes[i]);
        QFont fonte = (*valores[i])->font();
        fonte.setBold(true);
        (*valores[i])->setFont(fonte);
        grade->addWidget(titulos_[i], i, 0);
        grade->addWidget(*valores[i], i, 1);
    }
    main->addWidget(GroupBox1);
    resize(620, 420);

    // The hidden menu: F5 OK (only while enabled), F4 Cancel, F8 the reader port's settings.
    connectGuarded(addMenuItem(QStringLiteral("Ok1"), QString(), QKeySequence(Qt::Key_F5)), &QAction::triggered, this,
                   [this] { B_OkClick(); });
    connectGuarded(addMenuItem(QStringLiteral("Cancel1"), QString(), QKeySequence(Qt::Key_F4)), &QAction::triggered, this,
                   [this] { B_CancelClick(); });
    connectGuarded(addMenuItem(QStringLiteral("Configurar1"), QString(), QKeySequence(Qt::Key_F8)), &QAction::triggered,
                   this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(chkLeitor, &QRadioButton::clicked, this, [this] { estorno_.chkLeitorClick(); });
    connectGuarded(chkManual, &QRadioButton::clicked, this, [this] { estorno_.chkManualClick(); });
    // textEdited rather than textChanged, so only the operator's typing reaches the state and not
    // the text mostra sets.
    connectGuarded(edtEtiqueta, &QLineEdit::textEdited, this,
                   [this](const QString &texto) { estorno_.edtEtiquetaChanged(texto); });
    // Leaving the label field runs the state's exit handler.
    setOnExit(edtEtiqueta, [this] { estorno_.edtEtiquetaExit(); });
    // The filter recolours these two captions on focus changes; see eventFilter.
    chkLeitor->installEventFilter(this);
    chkManual->installEventFilter(this);
    // Every alterada from the state repaints the whole window through mostra.
    connect(&estorno_, &EstornoEtiquetaLida::alterada, this, [this] { mostra(); });
    TF_PesagemDesossaDetalheEstorno::retranslate();
    // First paint from the state as constructed, before any alterada arrives.
    mostra();
}

TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno() = default;

void TF_PesagemDesossaDetalheEstorno::retranslate()
{
    TFilter5::retranslate();
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton3->setText(tr("<F8> Configurar"));
    chkLeitor->setText(tr("Leitor"));
    chkManual->setText(tr("Manual"));
    rotuloEtiqueta_->setText(tr("Etiqueta"));
    GroupBox1->setTitle(tr("Detalhes da Etiqueta"));
    // QT_TR_NOOP only marks the texts for extraction; tr translates them when this runs. The order
    // pairs with the valores array built in the constructor.
    const char *const titulos[] = {QT_TR_NOOP("Produto"),     QT_TR_NOOP("Lote"),        QT_TR_NOOP("Data de Produção"),
                                   QT_TR_NOOP("Quantidade"),  QT_TR_NOOP("Número de Série"), QT_TR_NOOP("Peso Bruto"),
                                   QT_TR_NOOP("Tara"),        QT_TR_NOOP("Peso Líquido"), QT_TR_NOOP("Usuário"),
                                   QT_TR_NOOP("Etiqueta")};
    for (int i = 0; i < 10; ++i)
        titulos_[i]->setText(tr(titulos[i]));
}

void TF_PesagemDesossaDetalheEstorno::mostra()
{
    const EstornoEtiquetaLida &e = estorno_;
    // Green lamp when the state reports the reader port as on, red otherwise, drawn as a round
    // 16-pixel label.
    ComLed3->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;")
                               .arg(e.ComLed3() ? QStringLiteral("lime") : QStringLiteral("red")));
    {
        // Signals are blocked so that checking the choices from the state sends nothing back.
        const QSignalBlocker a(chkLeitor), b(chkManual);
        chkLeitor->setChecked(e.chkLeitor);
        chkManual->setChecked(e.chkManual);
    }
    chkLeitor->setEnabled(e.chkLeitorHabilitado);
    SpeedButton3->setVisible(e.SpeedButton3Visivel);
    SpeedButton2->setEnabled(e.SpeedButton2Habilitado);
    // The text is set only when it differs, which keeps the cursor in place while the operator
    // types.
    if (edtEtiqueta->text() != e.edtEtiqueta)
        edtEtiqueta->setText(e.edtEtiqueta);
    edtEtiqueta->setReadOnly(e.edtEtiquetaSomenteLeitura);
    edtEtiqueta->setStyleSheet(e.edtEtiquetaSomenteLeitura ? QStringLiteral("background-color: palette(button);")
                                                           : QStringLiteral("background-color: white;"));
    const DetalhesEtiqueta &d = e.detalhes;
    Label4->setText(d.produto);
    Label18->setText(d.lote);
    Label6->setText(d.dataProducao);
    Label8->setText(d.quantidade);
    Label10->setText(d.numeroSerie);
    Label14->setText(d.pesoBruto);
    Label15->setText(d.tara);
    Label16->setText(d.pesoLiquido);
    Label20->setText(d.usuario);
    Label22->setText(d.etiqueta);
    // The focus request is one-shot. The named widget takes the focus if it is found, and the
    // request is cleared in either case, so the next mostra does not move the focus again.
    if (!e.focoSolicitado.isEmpty()) {
        if (auto *w = findChild<QWidget *>(e.focoSolicitado))
            w->setFocus();
        estorno_.focoSolicitado.clear();
    }
}

bool TF_PesagemDesossaDetalheEstorno::eventFilter(QObject *watched, QEvent *event)
{
    // The entry choice with the focus has a red caption.
    if ((watched == chkLeitor || watched == chkManual)
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<QWidget *>(watched)->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red;")
                                                                                          : QStringLiteral("color: black;"));
    // The event always goes on to the base; this filter only changes the caption colour.
    return TFilter5::eventFilter(watched, event);
}

void TF_PesagemDesossaDetalheEstorno::FormShow()
{
    // The base's show steps run before the state's FormShow.
    TFilter5::FormShow();
    estorno_.FormShow();
}

void TF_PesagemDesossaDetalheEstorno::FormClose(CloseAction &action)
{
    // The base handles the close action first, then the state is told.
    TFilter5::FormClose(action);
    estorno_.FormClose();
}

void TF_PesagemDesossaDetalheEstorno::B_OkClick()
{
    // F5 reaches this method through the menu even while the button is disabled, so the state's
    // flag is checked here.
    if (!estorno_.SpeedButton2Habilitado)
        return;
    clearActiveControl();
    estorno_.SpeedButton2Click();
    // The dialog ends with mrOk only when the handler sets fechamento to Ok; otherwise it stays
    // open.
    if (estorno_.fechamento == EstornoEtiquetaLida::Fechamento::Ok)
        done(mrOk);
}

void TF_PesagemDesossaDetalheEstorno::B_CancelClick()
{
    // Cancel always ends the dialog with mrCancel, after the state's handler runs.
    estorno_.SpeedButton1Click();
    done(mrCancel);
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton3Click()
{
    // F8 does nothing while the state keeps the configure button hidden.
    if (!estorno_.SpeedButton3Visivel)
        return;
    // The dialog edits the state's ComPort3 in place. portaConfigurada is called only when the
    // dialog ends with mrOk.
    TF_ConfiguracaoPortaSerial dialogo(estorno_.ComPort3, this);
    if (execDialog(dialogo) == mrOk)
        estorno_.portaConfigurada();
}

} // namespace mervo
