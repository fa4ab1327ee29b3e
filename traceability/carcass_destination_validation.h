#pragma once

// The checks of a carcass against the destination markets of the production order (slaughter
// date, pH, maturation, declassification, age, origin and Chilean classification), and the
// origin check of the reader. They read the station's state, show a refusal through the
// presenter, play the station's error sound and set the station's error flags; they write
// nothing to the database.
//
// The station hands over its state and its entry-lot query and keeps them alive as long as the
// checks:
//     DadosEstacaoCarcaca dados;                // filled and kept current by the station
//     LoteEntradaQuery Q_LoteEntrada;
//     ValidacaoDestinoCarcaca validacao(dados, Q_LoteEntrada, [this](int som) { TocarSom(som); });
//     if (!validacao.ValidaDestinoCarcaca(QStringLiteral("1"))) ... dados.v_erro is set
//     // the station label reads validacao.Q_VerificaDestino and validacao.Q_RegistroAbate

#include "db/data_query.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <functional>

namespace mervo {

class LoteEntradaQuery;

// The station values the checks read, and the ones they set (marked).
struct DadosEstacaoCarcaca {
    int codigoEmpresa = 0;          // company of the station's production line
    qint64 idLinhaProducao = 0;     // the station's production line
    qint64 idOrdemProducao = 0;     // Q_OrdemProducao: ID_ORDEM_PRODUCAO of the current order line
    QString operacao;               // order panel's row: OPERACAO
    QDate dataAbate;                // order panel's row: data_abate (null when none)
    QString vFormaMovimentacao;     // the order's movement form ("S": no carcass rules)
    int formaEntrada = 0;           // input mode: 0 scale, 1 manual, 2 reader, 3 reader and scale
    bool lendo_gancheira = false;   // a hook is being read
    bool habilitadoUE = false;      // the plant is enabled for the European market
    bool CheckBox2 = false;         // "F12 - Manual ": the reader field is typed or keyboard-fed
    QString tipoLeitor;             // reader type: "L" keyboard wedge, "S" serial

    // Carcass of the current lot (set by the label reading; set here from the box's
    // quartering when a rule needs the carcass and none is known).
    qint64 id_registro_abate = 0;
    qint64 id_carcaca_pesagem = 0;
    int minimoMesesCronologia = 0;  // age class of the carcass, months
    int maximoMesesCronologia = 0;

    // Set on a refusal.
    bool v_erro = false;            // the read failed
    bool erroUSB = false;           // a keyboard-wedge read failed
};

class ValidacaoDestinoCarcaca {
    Q_DECLARE_TR_FUNCTIONS(mervo::ValidacaoDestinoCarcaca)
public:
    // The station's sound routine: 0 the confirmation sound, any other value the error sound.
    using TocarSomFn = std::function<void(int)>;

    ValidacaoDestinoCarcaca(DadosEstacaoCarcaca &estacao, LoteEntradaQuery &Q_LoteEntrada, TocarSomFn TocarSom);

    ValidacaoDestinoCarcaca(const ValidacaoDestinoCarcaca &) = delete;
    ValidacaoDestinoCarcaca &operator=(const ValidacaoDestinoCarcaca &) = delete;

    // Validates the carcass of the current lot for the order's destinations. `banda` is the
    // side as read: "1", "2", or a letter. True: the carcass may be used. False: a message was
    // shown and v_erro is set.
    bool ValidaDestinoCarcaca(const QString &banda);

    // The same for one box of a pallet: reopens Q_LoteEntrada for the box and validates the
    // carcass the given ids name (not the station's current carcass); the station's carcass
    // fields are left as they are.
    bool ValidaDestinoCarcacaPallet(const QString &numero_caixa, const QString &id_registro_abate,
                                    const QString &banda, const QString &id_carcaca_pesagem);

    // Origin check of the reader: true (after an error box listing the allowed origins) when
    // the line checks origins and the origin of the carcass read is not allowed for the order.
    bool ProcedenciaNaoPermitida();

    // The side letter of a side as read: "1" is "A", "2" is "B", an empty side counts as "A",
    // anything else is used as it is.
    static QString LetraBanda(const QString &banda);

    // The shared queries, open on their last results for the confirmation and the station
    // label to read.
    DataQuery Q_VerificaDestino;          // one row: what the order's destinations demand
    DataQuery Q_RegistroAbate;            // the carcass's slaughter record with its origin
    DataQuery Q_VerificaPH;               // the carcass's pH readings
    DataQuery Q_ClassificacaoChile;       // the classification, when the origin allows it
    DataQuery Q_VerificaDesclassificacao; // the declassifying reasons of the carcass

    // Opens Q_VerificaDestino for a production order.
    void AbreVerificaDestino(qint64 id_ordem_producao);
    // Opens Q_RegistroAbate for a carcass weighing, a lot (0: none) and a side letter.
    void AbreRegistroAbate(qint64 id_carcaca_pesagem, qint64 id_lote_entrada, const QString &banda);

    // Statement texts.
    static QString sqlVerificaDestino();
    static QString sqlRegistroAbate();
    static QString sqlVerificaPH();
    static QString sqlClassificacaoChile();
    static QString sqlVerificaDesclassificacao();

private:
    struct Carcaca {
        qint64 id_registro_abate = 0;
        qint64 id_carcaca_pesagem = 0;
        bool idadeDaEstacao = true; // age class from the station's fields when there is no record
    };

    bool valida(const QString &banda, Carcaca &carcaca);
    bool lotePassaSemCarcaca() const;
    void carcacaDoQuarteio(Carcaca &carcaca) const;
    bool validaProcedencias(const QString &letra);
    bool validaDataAbate();
    bool validaPH(qint64 id_registro_abate);
    bool validaDesclassificacao(qint64 id_registro_abate, const QString &letra);
    bool validaCronologia(const Carcaca &carcaca);
    qint64 idLoteEntrada() const;
    int destino(const char *coluna) const;
    // Shows the refusal, plays the error sound when asked, sets erroUSB (keyboard-wedge reader
    // read by hand in a reader mode) and v_erro; returns false.
    bool rejeita(const QString &texto, int tamanho, bool comSom);

    DadosEstacaoCarcaca &estacao_;
    LoteEntradaQuery &Q_LoteEntrada_;
    TocarSomFn TocarSom_;
};

} // namespace mervo
