/*
 * Builds the hook-label window: a two-column grid of read labels, a manual barcode entry with its
 * toggle, and three large counters for hook, read and remaining. The window keeps no state of its
 * own. espelha copies the session's etiquetasGancheira rows and its LeituraEtiquetaGancheira
 * object onto the widgets. Every action (manual toggle, Enter in the manual field, OK, Cancel,
 * close) is handed to that object, and the window mirrors again afterwards. Each handler first
 * checks that the session still holds the object and does little or nothing when it holds none.
 */
#include "station/window/hook_label_window.h"

#include "core/exception_guard.h"
#include "station/session/station_session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mervo {

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(SessaoEstacao &sessao, QWidget *parent)
    : TFilter5(parent), sessao_(sessao)
{
    setObjectName(QStringLiteral("TF_PesagemDesossaLeituraEtiqueta"));
    // Not modal, but kept above other windows, so the window below stays usable while the label
    // list stays in sight.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(478, 404);
    auto *corpo = new QVBoxLayout(ClientArea);
    grdEtq = new QTableWidget(0, 2, this);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->verticalHeader()->hide();
    grdEtq->setColumnWidth(0, 92);
    grdEtq->setColumnWidth(1, 356);
    QFont grade = grdEtq->font();
    grade.setBold(true);
    grade.setPixelSize(19);
    grdEtq->setFont(grade);
    corpo->addWidget(grdEtq, 1);
    auto *manual = new QHBoxLayout;
    rotuloManual_ = new QLabel(this);
    edtCodBarManual = new QLineEdit(this);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    cbCodBarManual = new QCheckBox(this);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    manual->addWidget(rotuloManual_);
    manual->addWidget(edtCodBarManual, 1);
    manual->addWidget(cbCodBarManual);
    corpo->addLayout(manual);
    auto *resumo = new QGridLayout;
    QFont numero(QStringLiteral("Verdana"));
    numero.setBold(true);
    numero.setPointSize(24);
    // Builds one counter: its caption on row 0 and the bold 24-point value under it in the given
    // column. The pointers are taken by reference, so the members themselves are set.
    const auto campo = [&](QLabel *&rotulo, QLabel *&valor, const char *nome, int coluna) {
        rotulo = new QLabel(this);
        valor = new QLabel(this);
        valor->setObjectName(QString::fromLatin1(nome));
        valor->setFont(numero);
        resumo->addWidget(rotulo, 0, coluna);
        resumo->addWidget(valor, 1, coluna);
    };
    campo(rotuloGancheira_, lblGancheira, "lblGancheira", 0);
    campo(rotuloLidas_, lblLidas, "lblLidas", 1);
    campo(rotuloRestantes_, lblRestantes, "lblRestantes", 2);
    lblRestantes->setStyleSheet(QStringLiteral("color: red"));
    corpo->addLayout(resumo);
    // The click goes to the session's state first. espelha then writes back the checked and
    // enabled values that the state holds, so the box ends up showing the state's value rather
    // than the raw click. Focus moves to the entry only when the box is checked.
    connectGuarded(cbCodBarManual, &QCheckBox::clicked, this, [this](bool marcado) {
        if (sessao_.TF_PesagemDesossaLeituraEtiqueta)
            sessao_.TF_PesagemDesossaLeituraEtiqueta->cbCodBarManualClick(marcado);
        espelha();
        if (marcado)
            edtCodBarManual->setFocus();
    });
    connectGuarded(edtCodBarManual, &QLineEdit::returnPressed, this, [this] { edtCodBarManualExit(); });
    // Qualified call: it sets this class's texts, and the base's through it, once every widget
    // exists.
    TF_PesagemDesossaLeituraEtiqueta::retranslate();
}

void TF_PesagemDesossaLeituraEtiqueta::retranslate()
{
    TFilter5::retranslate();
    setWindowTitle(tr("Etiquetas Lidas"));
    grdEtq->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    rotuloManual_->setText(tr("Etiqueta Manual"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    rotuloGancheira_->setText(tr("Gancheira"));
    rotuloLidas_->setText(tr("Lidas"));
    rotuloRestantes_->setText(tr("Restantes"));
}

void TF_PesagemDesossaLeituraEtiqueta::espelha()
{
    const LeituraEtiquetaGancheira *estado = sessao_.TF_PesagemDesossaLeituraEtiqueta.get();
    // With no state object there is nothing to mirror, and the widgets keep what they last showed.
    if (!estado)
        return;
    const auto &linhas = sessao_.etiquetasGancheira;
    // The rows are rebuilt whole on every mirror. The row count follows the session's list, and
    // each cell gets a new item, which replaces and deletes the one the table held.
    grdEtq->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        grdEtq->setItem(i, 0, new QTableWidgetItem(QString::number(linhas[i].ID_ETIQUETA.toInt())));
        grdEtq->setItem(i, 1, new QTableWidgetItem(linhas[i].CODBAR_ETIQUETA));
    }
    // The three counters come from the state, given how many labels are in the list now.
    const LeituraEtiquetaGancheira::Resumo resumo = estado->AtualizaResumoEtiquetas(int(linhas.size()));
    lblGancheira->setText(resumo.gancheira);
    lblLidas->setText(resumo.lidas);
    lblRestantes->setText(resumo.restantes);
    cbCodBarManual->setChecked(estado->cbCodBarManual);
    cbCodBarManual->setEnabled(!estado->manualTravado);
    edtCodBarManual->setEnabled(estado->cbCodBarManual);
    // The text is set only when it differs, so a mirror while the operator types does not reset
    // the cursor.
    if (edtCodBarManual->text() != estado->edtCodBarManual)
        edtCodBarManual->setText(estado->edtCodBarManual);
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    LeituraEtiquetaGancheira *estado = sessao_.TF_PesagemDesossaLeituraEtiqueta.get();
    if (!estado)
        return;
    // The widget's text is copied into the state before its exit handler runs, because the handler
    // works on the state's copy.
    estado->edtCodBarManual = edtCodBarManual->text();
    const int antes = int(sessao_.etiquetasGancheira.size());
    // The handler gets the count before the read and a callback that reads a code into the session
    // and returns the new count. The last argument is true only when the station's CheckBox2 is
    // checked and the reader type is "L". The return value says whether the manual field should
    // take the focus again.
    const bool foco = estado->edtCodBarManualExit(
        antes,
        [this](const QString &codigo) {
            sessao_.LerCodigoBarraAcumulado(codigo);
            return int(sessao_.etiquetasGancheira.size());
        },
        sessao_.controles.marcado(QStringLiteral("CheckBox2")) && sessao_.parametroPeriferico.TipoLeitor == QLatin1String("L"));
    // The read can leave the session without the state object, so the window mirrors only if the
    // object is still there.
    if (sessao_.TF_PesagemDesossaLeituraEtiqueta)
        espelha();
    if (foco)
        edtCodBarManual->setFocus();
}

void TF_PesagemDesossaLeituraEtiqueta::B_OkClick()
{
    // OK hides the window only when there is a state object and its SpeedButton2Click, given the
    // current label count, returns true. Otherwise the window stays open.
    if (LeituraEtiquetaGancheira *estado = sessao_.TF_PesagemDesossaLeituraEtiqueta.get();
        estado && estado->SpeedButton2Click(int(sessao_.etiquetasGancheira.size())))
        hide();
}

void TF_PesagemDesossaLeituraEtiqueta::B_CancelClick()
{
    // Cancel always hides the window, and tells the state first when there is one.
    if (LeituraEtiquetaGancheira *estado = sessao_.TF_PesagemDesossaLeituraEtiqueta.get())
        estado->SpeedButton1Click();
    hide();
}

bool TF_PesagemDesossaLeituraEtiqueta::FormCloseQuery()
{
    const LeituraEtiquetaGancheira *estado = sessao_.TF_PesagemDesossaLeituraEtiqueta.get();
    // Closing is allowed when there is no state object; otherwise the state's FormCloseQuery
    // decides.
    return !estado || estado->FormCloseQuery();
}

} // namespace mervo
