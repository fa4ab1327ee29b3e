#pragma once
// Named values handed to a label layout's data statement.

#include "core/errors.h"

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

// The value of a parameter as the statement receives it: text, whole number, number (never
// rounded on the way) or date-time after its type code. Throws std::invalid_argument when the
// value does not fit.
QVariant valorTipado(const TParametrosEtiqueta &parametro);

// A parameter whose value does not fit its type code: "Atenção Problemas no parâmetro <name>
// com valor <value> e tipo de dados <code>" in the operator's language (message()) and in
// Portuguese (original(), for the records that keep the system's own text).
class ErroDeParametro : public OperatorError {
public:
    ErroDeParametro(const QString &traduzida, const QString &original) : OperatorError(traduzida), original_(original) {}
    const QString &original() const { return original_; }

private:
    QString original_;
};

// valorTipado, with ErroDeParametro for a value that does not fit.
QVariant valorDoParametro(const TParametrosEtiqueta &parametro);

// The server's type for a type code, given to a parameter whose statement leaves its type open
// ("text", "integer", "numeric", "timestamp"; "" for an unknown code).
QString tipoDoServidor(int tipoDados);

// A number as exact decimal text: the shortest digits that read back as the same double, never
// in exponent form ("0.00005", "123456789012345680").
QString textoDecimal(double numero);
// A decimal text as the server writes its numbers, without the zeros that end its fraction
// ("5.0" -> "5", "12.50" -> "12.5"), as the enterprise database writes a number.
QString textoDecimal(const QString &decimal);

// The value as text, for messages ("" for NULL).
QString valorComoTexto(const QVariant &valor);

} // namespace mervo
