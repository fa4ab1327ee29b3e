/*
 * Shows the station check in a window. The constructor builds the widgets, and B_VerificarClick
 * runs a VerificacaoEstacao on the stored connection, adding one tree row per result as each is
 * signalled. retranslate rebuilds the texts and redraws the rows from resultados_ whenever the
 * language changes. The checkbox writes straight into opcoes_, and each click copies opcoes_ into
 * a fresh check, so its state counts from the next run. The checks run synchronously inside the
 * click handler on the user-interface thread, with the button disabled until they return.
 */
#include "tools/station_check/window/station_check_window.h"

#include "core/workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mervo::check {

namespace {
// Gives each state its own foreground colour for the state column; the final return covers a value
// outside the three enumerators and yields a default QColor.
QColor corDoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Ok:
        return QColor(0x1b, 0x7f, 0x2a);
    case Estado::Aviso:
        return QColor(0xb3, 0x6b, 0x00);
    case Estado::Falha:
        return QColor(0xc0, 0x1c, 0x1c);
    }
    return QColor();
}
} // namespace

TF_VerificacaoEstacao::TF_VerificacaoEstacao(const Opcoes &opcoes, const ConexaoBanco &conexao, QWidget *parent)
    : QWidget(parent), opcoes_(opcoes), conexao_(conexao)
{
    setObjectName(QStringLiteral("F_VerificacaoEstacao"));
    // A blank or whitespace-only --terminal falls back to this workstation's name, set before
    // retranslate puts it in Label1.
    if (opcoes_.terminal.trimmed().isEmpty())
        opcoes_.terminal = NomeEstacao();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CheckBoxEtiquetaTeste = new QCheckBox(this);
    CheckBoxEtiquetaTeste->setObjectName(QStringLiteral("CheckBoxEtiquetaTeste"));
    CheckBoxEtiquetaTeste->setChecked(opcoes_.imprimirTeste);
    B_Verificar = new QPushButton(this);
    B_Verificar->setObjectName(QStringLiteral("B_Verificar"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setWordWrap(true);
    // The four columns match the four header labels in retranslate and the four fields that mostra
    // writes.
    Lista->setColumnCount(4);
    LabelResumo = new QLabel(this);
    LabelResumo->setObjectName(QStringLiteral("LabelResumo"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(Label1, 1);
    topo->addWidget(CheckBoxEtiquetaTeste);
    topo->addWidget(B_Verificar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(Lista, 1);
    layout->addWidget(LabelResumo);

    connect(CheckBoxEtiquetaTeste, &QCheckBox::toggled, this, [this](bool marcado) { opcoes_.imprimirTeste = marcado; });
    connect(B_Verificar, &QPushButton::clicked, this, &TF_VerificacaoEstacao::B_VerificarClick);
    resize(1000, 560);
    // Called last, once every widget exists; resultados_ is still empty here, so the list stays
    // empty and the summary blank.
    retranslate();
}

void TF_VerificacaoEstacao::retranslate()
{
    setWindowTitle(tr("Verificação da Estação"));
    Label1->setText(tr("Terminal %1, empresa %2").arg(opcoes_.terminal)
                        .arg(opcoes_.empresa));
    CheckBoxEtiquetaTeste->setText(tr("Imprimir etiqueta de teste"));
    B_Verificar->setText(tr("&Verificar"));
    Lista->setHeaderLabels({tr("Situação"), tr("Item"), tr("Resultado"), tr("O que fazer")});
    // Rows are redrawn from the kept results, so a language change keeps the list while the
    // headers and state texts are set again.
    Lista->clear();
    for (const Verificacao &v : std::as_const(resultados_))
        mostra(v);
    LabelResumo->setText(resultados_.isEmpty() ? QString() : VerificacaoEstacao::resumo(resultados_));
}

void TF_VerificacaoEstacao::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TF_VerificacaoEstacao::mostra(const Verificacao &v)
{
    // Each row is appended in arrival order, and scrolling to it keeps the newest result visible.
    auto *linha = new QTreeWidgetItem(Lista, {VerificacaoEstacao::textoEstado(v.estado), v.item, v.detalhe, v.acao});
    linha->setForeground(0, corDoEstado(v.estado));
    Lista->scrollToItem(linha);
}

void TF_VerificacaoEstacao::B_VerificarClick()
{
    B_Verificar->setEnabled(false);
    resultados_.clear();
    Lista->clear();
    LabelResumo->setText(tr("Verificando..."));
    VerificacaoEstacao verificacao(opcoes_);
    // The lambda both stores and shows each result, so rows appear in the order the checks report
    // them; the connection ends when verificacao is destroyed at the end of this method.
    connect(&verificacao, &VerificacaoEstacao::resultado, this, [this](const Verificacao &v) {
        resultados_.append(v);
        mostra(v);
    });
    // The returned list replaces the one built through the signal, so resultados_ holds exactly
    // what executa returned, and that is what retranslate redraws later.
    resultados_ = verificacao.executa(conexao_);
    LabelResumo->setText(VerificacaoEstacao::resumo(resultados_));
    B_Verificar->setEnabled(true);
}

} // namespace mervo::check
