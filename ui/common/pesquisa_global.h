#pragma once

// The generic look-up windows the module creates at load and frees at exit. The module opens
// only TF_PesquisaGlobal5 (a caller hands it a SELECT and gets back one column of the row the
// operator picks); its siblings exist for the enterprise system's other modules.

#include <QDialog>

namespace mervo {

class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
};

class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};

class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
};

class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};

} // namespace mervo
