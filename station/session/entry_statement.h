#pragma once

// The deboning entry statement: one execution books one weighed piece - a composite lot
// consumed, an automatically quartered piece with its entry lot, the deboning record, and the
// consumption of the lot the piece came from - as bound statements in the caller's transaction.

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

namespace mervo {

enum class TipoParametro { Inteiro, Numero, Texto, Data, DataHora };

struct ParametroEntrada {
    const char *nome;
    TipoParametro tipo;
};

class DeboningEntryStatement {
public:
    // Every parameter the statement knows, with its type.
    static const QList<ParametroEntrada> &parametros();
    // The parameter's type; DatabaseError for a name the statement does not know.
    static TipoParametro tipo(const QString &nome);

    // Assigns a parameter (names match without regard to case; one value per name). The value
    // is converted to the parameter's type: a date keeps no time of day; an invalid or null
    // value makes it null. DatabaseError when the name is unknown or the value does not convert.
    DeboningEntryStatement &atribui(const QString &nome, const QVariant &valor);
    // The value assigned since the last execution; null when none was.
    QVariant valor(const QString &nome) const;
    // Read-backs: an integer (null reads 0) and a text (null reads "").
    qint64 comoInteiro(const QString &nome) const;
    QString comoTexto(const QString &nome) const;

    // Runs the steps inside the caller's open transaction (DatabaseError when none is open); a
    // failing step undoes every step of this execution and leaves replication mode and the lot
    // package's flag off before the error reaches the caller. Never commits. Afterwards, on
    // every path, every parameter is unassigned again: the next execution starts from nulls.
    void executa();
    // Forgets every assigned value.
    void limpa() { valores_.clear(); }

private:
    void executaPassos() const;
    void executaComando(const QString &comando) const;
    QVariant valorParaServidor(const QString &nome) const;
    bool igualAUm(const QString &nome) const;

    QHash<QString, QVariant> valores_; // lower-case name -> value of the parameter's type
};

// The carcass check of a pallet piece, with the label code, the slaughter register id, the side
// and the carcass-weighing id in that order; false when the piece must not be written (the
// check has told the operator why).
using ValidacaoCarcacaPallet = std::function<bool(const QString &numeroCaixa, const QString &idRegistroAbate,
                                                  const QString &banda, const QString &idCarcacaPesagem)>;

// Checks the piece's carcass with the statement's own values and runs the statement only when the
// check passes. Returns whether it wrote. A refused piece leaves nothing assigned either.
bool GravaPesagem(DeboningEntryStatement &statement, const ValidacaoCarcacaPallet &valida);

// The capote registration of a weighed piece (inside the caller's transaction).
void Q_PesagemCapote(const QVariant &idPesagemDesossa);

} // namespace mervo
