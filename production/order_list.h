#pragma once

// "Entrada Produção": the production orders a line may book on a day at this terminal.

#include <QDialog>
#include <QString>
#include <QVariant>

namespace mervo {

class TF_PesagemDesossa : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;
};

// The module-wide reference to the order list: the station and its dialogs read the current
// order, line, day, terminal and location through it. At most one order list exists at a time.
TF_PesagemDesossa *F_PesagemDesossa();
void setF_PesagemDesossa(TF_PesagemDesossa *window);

} // namespace mervo
