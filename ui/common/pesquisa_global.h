#pragma once

// The generic look-up windows the module creates at load and frees at exit. The module opens
// only TF_PesquisaGlobal5 (a caller hands it a SELECT and gets back one column of the row the
// operator picks); its siblings exist for the enterprise system's other modules.

#include <QDialog>

namespace mervo {

// What the look-up windows share: their caption in the active language.
class LookupWindow : public QDialog {
    Q_OBJECT
public:
    LookupWindow(const char *name, QWidget *parent);
    void retranslate();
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

class TF_PesquisaGlobal5 : public LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
};

class TF_PesquisaGlobal5Report : public LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};

} // namespace mervo
