#pragma once

// The generic look-up windows the module creates at load and frees at exit. The module opens
// only TF_PesquisaGlobal5 (a caller hands it a SELECT and gets back one column of the row the
// operator picks); its siblings exist for the enterprise system's other modules.

#include "db/lookup_search.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace mervo {

// What the look-up windows share: their caption in the active language.
class LookupWindow : public QDialog {
    Q_OBJECT
public:
    LookupWindow(const char *name, QWidget *parent);
    virtual void retranslate();
};

class TF_PesquisaGlobal : public LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
};

class TF_PesquisaGlobal2 : public LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};

// The look-up window the module uses. While it exists it is the installed look-up
// (AbrePesquisaGlobal); each call reuses it and runs it modally through execDialog.
class TF_PesquisaGlobal5 : public LookupWindow, public PesquisaGlobal {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    void Open(const QString &SQL, int ResultField, QVariant &Result, const QString &OrderField, pgStyle Style,
              int DefaultOperator, int DefaultField, const ParametrosPesquisa &parametros = {}) override;

    // Controls, under their names.
    QFrame *Panel1;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1, *ComboBox2;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QTableView *DBGrid1;
    QToolButton *B_OK, *B_Cancela, *B_Localiza;

    LookupSearch &pesquisa() { return pesquisa_; }
    int ResultField = 1;
    bool WordSearch = false;

    // Handlers.
    void B_LocalizaClick();
    void DBGrid1TitleClick(int column);
    void B_OKClick() { accept(); }
    void B_CancelaClick() { reject(); }
    void Word_SearchChange();
    void retranslate() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CaixaPesquisa caixa() const;
    LookupSearch pesquisa_;
    int tag_ = 0; // 1 while the search panel is offered (F3 and Enter in the search box search)
};

class TF_PesquisaGlobal5Report : public LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};

} // namespace mervo
