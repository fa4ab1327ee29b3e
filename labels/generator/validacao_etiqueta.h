#pragma once
// The checks a label of the generator passes before anything is booked or printed: the job's
// data, the production order and its item, the product, and the balances of traced and returned
// raw material. The first failed check shows its message; later checks run only while the label
// is still valid (the returned raw material's stock balance runs also after a failure).

#include "labels/generator/etiqueta_gerador.h"
#include "labels/generator/reservas_gerador.h"

#include <QDateTime>

namespace mervo::gerador {

// A traced reception item's balance.
struct TRastreioOrigem {
    double idOrdemRecebimento = 0;
    QDateTime dataRecebimento;
    double idRastreioOrigem = 0;
    double pesoRecepcionado = 0;
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    QString unidadeMedida;
    bool encontrado = false;
};

// Reads the balance of a traced reception item (received minus produced entry lots).
TRastreioOrigem BuscaRastreioOrigem(const QVariant &idRecepcaoItemRastreado);

// Runs the checks for the worker's copy of the job on the calling thread's connection; shows
// each failure through `mostrar` (with the error sound) and returns validouEtq. The one write:
// a generic order item whose planned quantity is reached is closed.
bool ValidarEtiquetaTesteira(const TEtiqueta &etiqueta, const MensagemGerador &mostrar);

} // namespace mervo::gerador
