#pragma once
// Named values handed to a label layout's data statement.

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace mervo {

// Field type codes of a layout parameter.
enum TipoDadosParametro : int {
    tdTexto = 1,
    tdInteiro = 3,
    tdFlutuante = 6,
    tdDataHora = 11,
};

struct TParametrosEtiqueta {
    QString nome;
    QVariant valor; // invalid or null: NULL
    int tipoDados = tdTexto;
};

// An ordered list of parameters that owns its records.
class TParametrosEtiquetaList {
public:
    // Appends a record and returns its index.
    int Add(TParametrosEtiqueta parametro);
    int Add(const QString &nome, int tipoDados, const QVariant &valor);
    TParametrosEtiqueta *Get(int index) const;
    // The first record whose name equals `nome` ignoring letter case, or nullptr.
    TParametrosEtiqueta *GetParam(const QString &nome) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

// The value of a parameter as the statement receives it: text, whole number, number or
// date-time after its type code. Throws std::invalid_argument when the value does not fit.
QVariant valorTipado(const TParametrosEtiqueta &parametro);

// The value as text, for messages ("" for NULL).
QString valorComoTexto(const QVariant &valor);

} // namespace mervo
