/*
 * Checks scanned labels against one production order's destination requirements by running the
 * station's carcass validation with no window. The constructor loads the order into the station
 * data, which is handed with the lot query to the validation object at construction. requirements
 * opens the order's destination row and phrases its flags. verdict decodes a label, fills the
 * per-label fields through prepara, opens the lot and calls the validation. While the validation
 * runs, Captura swaps in a presenter that keeps the first message instead of showing it, so the
 * refusal reason comes back as text.
 */
#include "tools/label_inspector/order_inspector.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "db/sql_query.h"
#include "traceability/label_kinds.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace mervo::inspector {

namespace {

// Records the check's message instead of showing it.
class CapturingPresenter : public Presenter {
public:
    void exibeMensagem(const QString &text, int fontSize) override { guarda(text, fontSize); }
    DialogButton mensagemPainel(const QString &text, int fontSize, PanelButtons, bool) override
    {
        guarda(text, fontSize);
        return DialogButton::Ok;
    }
    void exibeMensagemPadrao(const QString &text, int fontSize, bool) override { guarda(text, fontSize); }
    DialogButton messageBox(BoxKind, const QString &, const QString &text, const QList<DialogButton> &buttons) override
    {
        guarda(text, 0);
        // A box offering choices is answered with its first button, or Ok when it offers none, so
        // the check never waits for an operator.
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }

    QString texto;
    int tamanho = 0;

private:
    void guarda(const QString &text, int fontSize)
    {
        // Only the first message of a check is kept; later ones leave it untouched.
        if (texto.isEmpty()) {
            texto = text;
            tamanho = fontSize;
        }
    }
};

// Installs a capturing presenter for its lifetime.
class Captura {
public:
    Captura()
    {
        auto presenter = std::make_unique<CapturingPresenter>();
        capturado_ = presenter.get();
        // setPresenter's return value is held so that the destructor can reinstall it when the
        // capture ends.
        anterior_ = setPresenter(std::move(presenter));
    }
    ~Captura() { setPresenter(std::move(anterior_)); }
    Captura(const Captura &) = delete;
    Captura &operator=(const Captura &) = delete;
    const CapturingPresenter &operator*() const { return *capturado_; }

private:
    CapturingPresenter *capturado_;
    std::unique_ptr<Presenter> anterior_;
};

QString umaLinha(QString texto)
{
    // The pair "\r\n" is replaced before a lone '\r', so "a\r\nb" becomes "a / b" rather than
    // getting two separators.
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(QLatin1Char('\r'), QStringLiteral(" / "));
}

QString limites(const DataQuery &q, const char *minimo, const char *maximo)
{
    // Formats two numeric columns as min-max in the shortest decimal form: 5.4 and 5.8 give
    // "5.4-5.8", and 0 and 30 give "0-30".
    return QStringLiteral("%1-%2").arg(q.FieldByName(QLatin1String(minimo)).toDouble()).arg(
        q.FieldByName(QLatin1String(maximo)).toDouble());
}

} // namespace

OrderInspector::OrderInspector(qint64 idOrdemProducao)
    : idOrdemProducao_(idOrdemProducao), validacao_(dados_, Q_LoteEntrada, [](int) {})
{
    // The LEFT JOIN with coalesce makes habilitado_ue 0 when the company has no parameters row, so
    // such an order reads as not EU-enabled.
    SqlQuery ordem(QStringLiteral(R"(SELECT op.data_abate, t.operacao, t.id_linha_producao, l.codigo_empresa,
       coalesce(pp.habilitado_ue, 0) AS habilitado_ue
  FROM mervo_pcp.ordem_producao op
  JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
  JOIN mervo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  LEFT JOIN mervo_pec.parametros pp ON pp.codigo_empresa = l.codigo_empresa
 WHERE op.id_ordem_producao = :id_ordem_producao)"));
    ordem.bind(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    ordem.exec();
    // An id with no row throws before any field of dados_ is set.
    if (!ordem.next())
        throw OperatorError(QStringLiteral("production order %1 does not exist").arg(idOrdemProducao));
    dados_.idOrdemProducao = idOrdemProducao;
    dados_.dataAbate = ordem.value(QStringLiteral("data_abate")).toDate();
    dados_.operacao = ordem.value(QStringLiteral("operacao")).toString();
    dados_.idLinhaProducao = ordem.value(QStringLiteral("id_linha_producao")).toLongLong();
    dados_.codigoEmpresa = ordem.value(QStringLiteral("codigo_empresa")).toInt();
    dados_.habilitadoUE = ordem.value(QStringLiteral("habilitado_ue")).toInt() == 1;
    dados_.formaEntrada = 2; // the reader
}

QString OrderInspector::requirements()
{
    // The destination row is reopened on each call. A requirement applies only when its column
    // reads 1; any other value means it is not required.
    validacao_.AbreVerificaDestino(idOrdemProducao_);
    const DataQuery &q = validacao_.Q_VerificaDestino;
    const auto exige = [&](const char *coluna) { return q.FieldByName(QLatin1String(coluna)).toInt() == 1; };
    QStringList exigencias;
    // A required slaughter date is listed even when the order lacks one, shown as "(order has
    // none)".
    if (exige("data_abate"))
        exigencias << QStringLiteral("slaughter date %1").arg(dados_.dataAbate.isNull()
                                                                   ? QStringLiteral("(order has none)")
                                                                   : dados_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (exige("ph"))
        exigencias << QStringLiteral("pH %1 matured, %2 not matured (model %3)")
                          .arg(limites(q, "minimo_ph_maturado", "maximo_ph_maturado"),
                               limites(q, "minimo_ph", "maximo_ph"))
                          .arg(q.FieldByName(QStringLiteral("modelo_rastreabilidade")).toInt());
    if (exige("tempo_maturacao"))
        exigencias << QStringLiteral("maturation %1 h").arg(q.FieldByName(QStringLiteral("qtde_tempo_maturacao")).toInt());
    if (exige("classificado_abate"))
        exigencias << QStringLiteral("not declassified");
    if (exige("exigencia_cronologia"))
        exigencias << QStringLiteral("age %1 months").arg(limites(q, "mes_minino_cronologia", "mes_maximo_cronologia"));

    QStringList partes{QStringLiteral("order %1").arg(idOrdemProducao_),
                       QStringLiteral("line %1").arg(dados_.idLinhaProducao),
                       QStringLiteral("company %1").arg(dados_.codigoEmpresa)};
    if (dados_.habilitadoUE)
        partes << QStringLiteral("EU-enabled");
    partes << (exigencias.isEmpty() ? QStringLiteral("nothing required") : exigencias.join(QStringLiteral("; ")));
    if (exige("ordem_exportacao"))
        partes << QStringLiteral("export");
    return partes.join(QStringLiteral(" | "));
}

void OrderInspector::prepara(qint64 idRegistroAbate, qint64 idCarcacaPesagem)
{
    // Sets the label's record and carcass ids and clears the age bounds and both error flags, so
    // nothing from the previous label carries into the next check.
    dados_.id_registro_abate = idRegistroAbate;
    dados_.id_carcaca_pesagem = idCarcacaPesagem;
    dados_.minimoMesesCronologia = 0;
    dados_.maximoMesesCronologia = 0;
    dados_.v_erro = false;
    dados_.erroUSB = false;
}

QString OrderInspector::verdict(ParametrosCodigoBarras &consulta, const QString &codigo)
{
    // Decoding runs on the raw code, while the echoed code is trimmed. A decoding rejection is
    // translated in the label context and returned before any database access.
    const EtiquetaReconhecida e = ReconheceEtiqueta(codigo);
    const QString lido = codigo.trimmed();
    if (!e.rejeicao.isEmpty())
        return lido + QStringLiteral(" | refused: ")
            + QCoreApplication::translate(kContextoEtiqueta, e.rejeicao.toUtf8().constData());

    QString banda;
    switch (e.tipo) {
    case TipoEtiqueta::Rastreabilidade: {
        // A piece read by its traceability label: the carcass is the label's.
        const QVariant carcaca = SqlQuery::scalar(
            QStringLiteral("SELECT id_carcaca_pesagem FROM mervo_pec.registro_abate WHERE id_registro_abate = :id"),
            {{QStringLiteral("id"), e.ID_REGISTRO_ABATE}});
        prepara(e.ID_REGISTRO_ABATE, carcaca.toLongLong());
        validacao_.AbreRegistroAbate(dados_.id_carcaca_pesagem, 0, QString());
        // The age bounds come from the slaughter record opened just above. They are set after
        // prepara so that its zeroing does not wipe them.
        dados_.minimoMesesCronologia = validacao_.Q_RegistroAbate.FieldByName(QStringLiteral("idade_minima")).toInt();
        dados_.maximoMesesCronologia = validacao_.Q_RegistroAbate.FieldByName(QStringLiteral("idade_maxima")).toInt();
        Q_LoteEntrada.open(dados_.codigoEmpresa, e.codigo);
        banda = QString::number(e.BANDA);
        break;
    }
    case TipoEtiqueta::Caixa: {
        // A box: its carcass, when it has one, comes from its first quartering.
        const NumeroCaixaExtraido n = ExtraiNumeroCaixa(consulta, e.codigo, dados_.codigoEmpresa);
        // A box number that cannot be extracted is refused with its reason translated in the same
        // label context.
        if (!n.aceito())
            return lido + QStringLiteral(" | refused: ")
                + QCoreApplication::translate(kContextoEtiqueta, n.rejeicao.toUtf8().constData());
        Q_LoteEntrada.open(dados_.codigoEmpresa, n.numeroCaixa);
        if (Q_LoteEntrada.isEmpty())
            return lido + QStringLiteral(" | no lot in stock with box number ") + n.numeroCaixa;
        // Ordering by id_quarteio lets the lot's first quartering supply the carcass and band; a
        // lot never quartered gets carcass 0 and an empty band.
        SqlQuery quarteio(QStringLiteral("SELECT q.id_carcaca_pesagem, q.banda FROM mervo_pcp.quarteio q\n"
                                         " WHERE q.id_lote_entrada = :id_lote_entrada ORDER BY q.id_quarteio"));
        quarteio.bind(QStringLiteral("id_lote_entrada"), Q_LoteEntrada.FieldByName(QStringLiteral("id_lote_entrada")));
        quarteio.exec();
        const bool quarteado = quarteio.next();
        // A box carries no slaughter record of its own, so the record id is 0.
        prepara(0, quarteado ? quarteio.value(0).toLongLong() : 0);
        banda = quarteado ? quarteio.value(1).toString() : QString();
        break;
    }
    default:
        return lido + QStringLiteral(" | not a carcass label");
    }

    // Installed only now, so the decoding and lookups above are not captured. It restores the
    // previous presenter when verdict returns, after the return string has been built from its
    // text.
    Captura captura;
    // The origin check runs only when the destination check passes, because && stops at the first
    // false.
    if (validacao_.ValidaDestinoCarcaca(banda) && !validacao_.ProcedenciaNaoPermitida())
        return lido + QStringLiteral(" | passes");
    // If the check refused without showing a message, this reads "refused (0): ", since the
    // capture starts empty with size 0.
    return lido + QStringLiteral(" | refused (%1): %2").arg((*captura).tamanho).arg(umaLinha((*captura).texto));
}

} // namespace mervo::inspector
