#pragma once

#include "tools/station_check/station_check.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace mervo::check {

// The station check as a window: the terminal it checks, "&Verificar", the test label choice and
// one row per check (state, item, what was found, what to do). The checks are the library's.
class TF_VerificacaoEstacao : public QWidget {
    Q_OBJECT
public:
    TF_VerificacaoEstacao(const Opcoes &opcoes, const ConexaoBanco &conexao, QWidget *parent = nullptr);

    void B_VerificarClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void mostra(const Verificacao &v);

    Opcoes opcoes_;
    ConexaoBanco conexao_;
    QLabel *Label1;
    QCheckBox *CheckBoxEtiquetaTeste;
    QPushButton *B_Verificar;
    QTreeWidget *Lista;
    QLabel *LabelResumo;
    QList<Verificacao> resultados_;
};

} // namespace mervo::check
