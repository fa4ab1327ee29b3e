#pragma once
// What the label generator books for one label, on the worker's connection: the box's entry lot
// with its companions, the slaughter-lot piece counts, the shelf position, the slaughter
// register's print mark, and the cancellation that undoes what the label booked.
//
// Every booking runs inside the label's unit of work (the worker's transaction); each step is a
// savepoint of its own, so a failing step leaves the unit usable for the cancellation. The
// worker commits the unit once the label is printed or cancelled.

#include "labels/generator/etiqueta_gerador.h"
#include "labels/layout_printer.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>

namespace mervo::gerador {

// Shows one message of the generator (text, font size; always with the error sound).
using MensagemGerador = std::function<void(const QString &texto, int tamanhoFonte)>;

class ReservasGerador : public ReservasEtiqueta {
public:
    // `etiqueta` is the worker's copy of the job: the bookings read it and write
    // idLoteEntradaGerado. `dataBaseName` names the worker's connection.
    ReservasGerador(TEtiqueta &etiqueta, QString dataBaseName, MensagemGerador mostrar);

    // The keys of the caller's internal labels (column ID of Q_EtiquetaInterna), none when the
    // query is not open; and its re-opening. Both run where the query lives.
    std::function<std::optional<QList<QVariant>>()> etiquetasInternas;
    std::function<void()> reabrirEtiquetasInternas;

    // Forgets what the previous label booked.
    void novaEtiqueta();

    // Books the label's entry lot and its companions. False when it failed: the message was
    // shown, the label cancelled ("05-") and the job must end.
    bool GerarLoteEntrada(bool validouEtq);
    // Adds the pieces per slaughter lot and frees the list. False when it failed: message,
    // cancellation ("06-"), the job must end.
    bool AtualizarLoteAbate(bool validouEtq);
    // Allocates a shelf position to the box. False when it failed: the label is cancelled
    // ("01-") without a message.
    bool AtualizarPrateleira();

    void MarcarImpressaoRegistroAbate() override;
    // Undoes what this label booked; throws when a statement fails (the label's unit must then
    // be rolled back as a whole).
    void CancelarLoteEntrada(const QString &motivo) override;

    // This label booked something a cancellation would undo.
    bool temReservas() const { return loteReservado_ || reprocessou_ || posicaoPrateleira_.isValid(); }

    // A cancellation statement failed: the label's unit cannot be kept.
    bool cancelamentoFalhou() const { return cancelamentoFalhou_; }

private:
    QSqlDatabase conexao() const;
    void passo(const std::function<void()> &trabalho) const;
    void falhaDeReserva(const QString &prefixo, const std::exception &erro);

    TEtiqueta &etiqueta_;
    QString dataBaseName_;
    MensagemGerador mostrar_;
    // What this label booked.
    bool loteReservado_ = false;
    bool reprocessou_ = false;
    QVariant posicaoPrateleira_;
    bool cancelamentoFalhou_ = false;
};

// The text of an error as the operator reads it.
QString textoDoErroGerador(const std::exception &erro);

} // namespace mervo::gerador
