// The station's tares: trolley, hook rack, balance beam and industrial container with its rods.
// Their sum is subtracted from the gross weight and shown, negative, in the tare display.

#include "core/presenter.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/station_session.h"
#include "station/session/weighings_query.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace mervo {

namespace {

// Converts a UTF-8 literal to QString; control names are written through it.
const QString C(const char *name) { return QString::fromUtf8(name); }

// QT_TRANSLATE_NOOP only marks the text for the translation tools. C(kAbrir) below turns it into a
// QString exactly as written.
const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");

// A tare as its field shows it.
QString textoTara(double kg, int decimais) { return QLocale::c().toString(kg, 'f', decimais); }

// A number field as typed or shown: empty is 0; nullopt when the text is no number.
std::optional<double> numeroDoCampo(const QString &texto)
{
    // A blank field counts as a tare of 0, not as an error.
    if (texto.trimmed().isEmpty())
        return 0.0;
    return numeroDigitado(texto);
}

// A product code as the statements bind it (Null when the field holds no number).
QVariant codigoProduto(const QString &texto)
{
    bool ok = false;
    // The trimmed text must be a whole number: " 1234 " gives 1234, while "12a" or "1.5" give a
    // null variant, and the product is then treated as absent.
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(codigo) : QVariant();
}

// Product tares as read for one code. When the code is no number or no product matches, encontrado
// is false and every value is 0, so callers can use the zeros directly.
struct TarasProduto {
    bool encontrado = false;
    int utilizaRecipiente = 0;
    double taraVara = 0, taraGancheira = 0, taraBalancim = 0;
};

TarasProduto tarasProduto(const QString &codigo)
{
    TarasProduto taras;
    const QVariant chave = codigoProduto(codigo);
    if (chave.isNull())
        return taras;
    // Several products may share a code; the one with the lowest SEQUENCIAL_PRODUTO is taken. Null
    // tares and flags read as 0.
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ coalesce(P.UTILIZA_RECIPIENTE_INDUSTRIAL, 0) AS UTILIZA_RECIPIENTE_INDUSTRIAL,\n"
                              "       coalesce(P.TARA_VARA, 0) AS TARA_VARA, coalesce(P.TARA_GANCHEIRA, 0) AS TARA_GANCHEIRA,\n"
                              "       coalesce(P.TARA_BALANCIM, 0) AS TARA_BALANCIM\n"
                              "  FROM MERVO_VEN.PRODUTO P\n"
                              " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                              " ORDER BY P.SEQUENCIAL_PRODUTO\n"
                              " LIMIT 1"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), chave).exec();
    if (q.next()) {
        taras.encontrado = true;
        taras.utilizaRecipiente = q.value(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")).toInt();
        taras.taraVara = q.value(QStringLiteral("TARA_VARA")).toDouble();
        taras.taraGancheira = q.value(QStringLiteral("TARA_GANCHEIRA")).toDouble();
        taras.taraBalancim = q.value(QStringLiteral("TARA_BALANCIM")).toDouble();
    }
    return taras;
}

} // namespace

// --- the display ------------------------------------------------------------------------------

bool SessaoEstacao::containerVisivel() const { return controles.visivel(C("pnlRecipienteIndustrial")); }

// The gross weight is read back from its label. Text that does not parse counts as 0 kg.
double SessaoEstacao::pesoBrutoExibido() const
{
    return numeroDoCampo(controles.textoDe(C("Label8"))).value_or(0.0);
}

// Trolley and rack show one decimal and the beam three. The beam shows 0 while chkBalancim is
// unchecked, though vTaraBalancim keeps its value: a beam tare of 0.25 unchecked shows 0.000.
// Label22 gets the net of the gross weight currently displayed.
void SessaoEstacao::atualizaDisplayTaras()
{
    controles.texto(C("NumEdit1"), textoTara(vTaraCarretilha, 1));
    controles.texto(C("edtTaraGancheira"), textoTara(vTaraGancheira, 1));
    controles.texto(C("edtTaraBalancim"), textoTara(controles.marcado(C("chkBalancim")) ? vTaraBalancim : 0, 3));
    controles.texto(C("Label19"), textoSomaTaras());
    controles.texto(C("Label22"), formataPeso(liquido(pesoBrutoExibido())));
}

// --- fixed tares and the company's tare parameters ---------------------------------------------

double SessaoEstacao::BuscaTaraParametro(const QString &coluna)
{
    // Only the company's tare columns are read: the name is pasted into the statement.
    static const QStringList colunas = {C("TARA_CARRETILHA"), C("TARA_GANCHEIRA")};
    // Names are compared upper-cased; any other column returns 0 without touching the database.
    if (!colunas.contains(coluna.toUpper()))
        return 0;
    QVariant valor;
    // A failed read is swallowed, which leaves valor null. Its conversion then fails and the tare
    // is 0.
    runIgnoringErrors([&] {
        valor = BuscaCampo(C("MERVO_PCP.PARAMETROS"), coluna.toUpper(), C("CODIGO_EMPRESA"), empresa_);
    });
    bool ok = false;
    const double tara = valor.toDouble(&ok);
    return ok ? tara : 0;
}

void SessaoEstacao::LeTarasFixas()
{
    // With the container panel visible, only the product tare copies are zeroed. Read-only states,
    // tara_fixa and the display stay as they were.
    if (containerVisivel()) {
        tara_carretilha_produto = 0;
        tara_gancheira_produto = 0;
        return;
    }
    // Reset before the read, so a company without a parameters row ends with the tare not fixed
    // and both fields editable.
    tara_fixa = false;
    SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ P.TARA_FIXA_DESOSSA, P.TARA_CARRETILHA, P.TARA_GANCHEIRA\n"
                              "  FROM MERVO_PCP.PARAMETROS P\n"
                              " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa_).exec();
    bool editavel = true;
    if (q.next()) {
        const bool fixa = q.value(QStringLiteral("TARA_FIXA_DESOSSA")).toInt() == 1;
        // The trolley and rack members are replaced only under a fixed tare; otherwise the values
        // already typed stay.
        if (fixa) {
            vTaraCarretilha = q.value(QStringLiteral("TARA_CARRETILHA")).toDouble();
            vTaraGancheira = q.value(QStringLiteral("TARA_GANCHEIRA")).toDouble();
        }
        tara_fixa = fixa;
        editavel = !fixa;
    }
    controles[C("NumEdit1")].somenteLeitura = !editavel;
    controles[C("edtTaraGancheira")].somenteLeitura = !editavel;
    // The product copies are taken after any fixed tare has replaced the members.
    tara_carretilha_produto = vTaraCarretilha;
    tara_gancheira_produto = vTaraGancheira;
    atualizaDisplayTaras();
}

// --- the two exclusive tare panels and the container ----------------------------------------------

void SessaoEstacao::habilitaPaineisTara()
{
    const QString codigo = controles.textoDe(C("Edit3")).trimmed();
    // The order matters. The panels are set first, which may open the container list. The
    // suggestion needs that list open and its panel visible, and the last step applies whichever
    // container ends up chosen.
    habilitaPaineisTara(codigo);
    SugereRecipienteIndustrial();
    setTaraRecipiente();
}

void SessaoEstacao::habilitaPaineisTara(const QString &vCodigoProduto)
{
    const TarasProduto taras = tarasProduto(vCodigoProduto);
    // The container panel appears only for a product that uses an industrial container and is not
    // entered by reader. The container and hook-rack panels are always shown one without the
    // other.
    const bool recipiente = taras.utilizaRecipiente == 1 && formaEntrada() != kFormaLeitor;
    controles.mostra(C("pnlRecipienteIndustrial"), recipiente);
    controles.mostra(C("pnlTaraGancheira"), !recipiente);
    if (!recipiente) {
        vtaraVara = 0;
        // The container of a former product must not stay in the tare sum.
        setTaraRecipiente();
        return;
    }
    // The list is reopened on every call for a container product. The combo keeps its index when
    // it is still within the rows, else it goes to the first row, or -1 when the list is empty.
    // For example, index 5 with 3 rows becomes 0.
    Q_RecipienteIndustrial.setSql(QStringLiteral("SELECT /*PRG #5107*/ R.CODIGO, R.DESCRICAO, R.PESO, R.ID_RECIPIENTE_INDUSTRIAL\n"
                                                 "  FROM MERVO_PCP.RECIPIENTE_INDUSTRIAL R\n"
                                                 " ORDER BY R.CODIGO"));
    Q_RecipienteIndustrial.Open();
    const int atual = controles.value(C("cmbRecipienteIndustrial")).indice;
    controles[C("cmbRecipienteIndustrial")].indice =
        atual >= 0 && atual < Q_RecipienteIndustrial.RecordCount() ? atual : (Q_RecipienteIndustrial.IsEmpty() ? -1 : 0);
    // The product's unit rod tare is set before the container is applied, because
    // setTaraRecipiente multiplies it by the rod count.
    vtaraVara = taras.taraVara;
    setTaraRecipiente();
}

void SessaoEstacao::SugereRecipienteIndustrial()
{
    // Works only with the container panel visible and its list open, since it selects a row of
    // that list.
    if (!containerVisivel() || !Q_RecipienteIndustrial.Active())
        return;
    const QVariant codigo = codigoProduto(controles.textoDe(C("Edit3")));
    QVariant recipiente, varas;
    if (!codigo.isNull()) {
        // Takes the latest weighing today, by the server's date, of the same product code on the
        // station's line. Its container and rod count are offered again.
        SqlQuery q(QStringLiteral("SELECT /*PRG #5107*/ PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA\n"
                                  "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
                                  "  JOIN MERVO_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
                                  "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
                                  "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
                                  " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS integer)\n"
                                  "   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
                                  "   AND PD.DATA_MOVIMENTO >= CAST(clock_timestamp() AS date)\n"
                                  " ORDER BY PD.ID_PESAGEM_DESOSSA DESC\n"
                                  " LIMIT 1"));
        q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo)
            .bind(QStringLiteral("ID_LINHA_PRODUCAO"), ordem_.campoLinha(C("ID_LINHA_PRODUCAO")))
            .exec();
        if (q.next()) {
            recipiente = q.value(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
            varas = q.value(QStringLiteral("QTDE_VARA"));
        }
    }
    // When that container is still in the list, it is selected and its rod count taken. Otherwise
    // the first row is selected and vQtdeVaras keeps its current value.
    if (!recipiente.isNull() && Q_RecipienteIndustrial.Locate(C("ID_RECIPIENTE_INDUSTRIAL"), recipiente)) {
        controles[C("cmbRecipienteIndustrial")].indice = Q_RecipienteIndustrial.RecNo();
        vQtdeVaras = varas.toDouble();
    } else {
        Q_RecipienteIndustrial.First();
        controles[C("cmbRecipienteIndustrial")].indice = Q_RecipienteIndustrial.IsEmpty() ? -1 : 0;
    }
}

void SessaoEstacao::setTaraRecipiente()
{
    double pesoRecipiente = 0;
    // Cleared first so that no container id stays applied when the panel is hidden or the list is
    // closed.
    idRecipienteAplicado = QVariant();
    // With a container, the rods weigh count times unit tare, and the total adds the container's
    // weight. For example, 4 rods of 0.5 and a container of 12.0 give 2.0 and 14.0. Trolley and
    // rack tares are zeroed while a container is in use. Without one, every container figure is 0.
    if (Q_RecipienteIndustrial.Active() && containerVisivel()) {
        const int indice = controles.value(C("cmbRecipienteIndustrial")).indice;
        pesoRecipiente = Q_RecipienteIndustrial.value(indice, C("PESO")).toDouble();
        idRecipienteAplicado = Q_RecipienteIndustrial.value(indice, C("ID_RECIPIENTE_INDUSTRIAL"));
        vTaraTotalVara = vQtdeVaras * vtaraVara;
        vTaraTotalRecipiente = vTaraTotalVara + pesoRecipiente;
        vTaraCarretilha = 0;
        vTaraGancheira = 0;
    } else {
        vTaraTotalRecipiente = 0;
        vQtdeVaras = 0;
        vTaraTotalVara = 0;
    }
    // The rod count is shown truncated to a whole number.
    controles.texto(C("edtVaras"), QString::number(qint64(vQtdeVaras)));
    pesoRecipienteAplicado = pesoRecipiente;
    controles.texto(C("lblTaraCarrinho"), formataPeso(pesoRecipiente));
    controles.texto(C("lblTaraVara"), formataPeso(vTaraTotalVara));
    controles.texto(C("lblTaraTotalRecipiente"), formataPeso(vTaraTotalRecipiente));
    atualizaDisplayTaras();
}

void SessaoEstacao::cmbRecipienteIndustrialCloseUp(int indice)
{
    // The picked index is stored before the tare is recomputed from it.
    controles[C("cmbRecipienteIndustrial")].indice = indice;
    setTaraRecipiente();
    avisa();
}

// Only the text is kept while typing; the count is taken when the field is left.
void SessaoEstacao::edtVarasChanged(const QString &texto) { controles.texto(C("edtVaras"), texto); }

void SessaoEstacao::edtVarasExit()
{
    const std::optional<double> varas = numeroDoCampo(controles.textoDe(C("edtVaras")));
    // Rods are counted: a negative or broken count is not taken.
    if (varas && *varas >= 0)
        vQtdeVaras = std::floor(*varas);
    setTaraRecipiente();
    avisa();
}

// --- trolley and hook rack ------------------------------------------------------------------------

void SessaoEstacao::NumEdit1Changed(const QString &texto) { controles.texto(C("NumEdit1"), texto); }

// Accepts the tare typed in a field into membro. A negative value shows the message, asks for
// focus on the field if it is enabled, sets v_erro and returns false. Text that is no number
// returns true and leaves membro unchanged.
bool SessaoEstacao::aceitaTaraDigitada(const QString &campo, const QString &mensagem, double &membro)
{
    const std::optional<double> tara = numeroDoCampo(controles.textoDe(campo));
    if (tara && *tara < 0) {
        presenter().mensagemPainel(mensagem, 20, PanelButtons{}, true);
        if (controles.habilitado(campo))
            focoSolicitado = campo;
        v_erro = true;
        avisa();
        return false;
    }
    // A field left as it was shown keeps its member (the field rounds to one decimal).
    if (tara && controles.textoDe(campo).trimmed() != textoTara(membro, 1))
        membro = *tara;
    return true;
}

void SessaoEstacao::NumEdit1Exit()
{
    if (!aceitaTaraDigitada(C("NumEdit1"), tr("Valor da tara carretilha não pode ser menor que zero!"), vTaraCarretilha))
        return;
    // After a valid trolley tare, focus moves on to the product code when the lookup combo is
    // enabled.
    if (controles.habilitado(C("DBLookupComboBox1")))
        focoSolicitado = C("Edit3");
    atualizaDisplayTaras();
    avisa();
}

void SessaoEstacao::edtTaraGancheiraChanged(const QString &texto) { controles.texto(C("edtTaraGancheira"), texto); }

void SessaoEstacao::edtTaraGancheiraExit()
{
    // The tare is applied only when the typed value was accepted.
    if (aceitaTaraDigitada(C("edtTaraGancheira"), tr("Valor da tara gancheira não pode ser menor que zero!"), vTaraGancheira))
        aplicaTaraGancheira();
}

void SessaoEstacao::aplicaTaraGancheira()
{
    // The tare display always follows the members, container or not.
    atualizaDisplayTaras();
    // The net is written in the 0000.000 format to both Label22 and Edit2. This replaces the
    // Label22 text that atualizaDisplayTaras had just written.
    const QString liquidoExibido = formataNumero(liquido(pesoBrutoExibido()), C("0000.000"));
    controles.texto(C("Label22"), liquidoExibido);
    controles.texto(C("Edit2"), liquidoExibido);
    avisa();
}

void SessaoEstacao::cbGancheiraClick(bool marcado)
{
    // Ignores calls made while the rack checkbox is being changed elsewhere.
    if (alterandoGancheira)
        return;
    // The state before the click is kept so that a refused change can put it back.
    const bool anterior = controles.marcado(C("cbGancheira"));
    // While hook labels are being read the rack cannot change: nothing is touched.
    if (leituraGancheiraAberta && leituraGancheiraAberta()) {
        ExibeMensagem(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + QLatin1Char('\n')
                          + tr("Termine esse processo para poder alterar a gancheira!"),
                      25);
        controles.marca(C("cbGancheira"), anterior);
        avisa();
        return;
    }
    controles.marca(C("cbGancheira"), marcado);
    controles.mostra(C("lblTaraGancho"), marcado);
    controles.mostra(C("edtTaraGancheira"), marcado);
    // Checking the rack copies the trolley tare into the rack tare. Unchecking zeroes it and
    // resets the label counter to 1.
    vTaraGancheira = marcado ? vTaraCarretilha : 0;
    controles.habilita(C("SpinGancheira"), marcado);
    if (!marcado) {
        qtdeEtiquetasGancheira = 1;
        controles.texto(C("SpinGancheira"), QStringLiteral("1"));
    }
    atualizaDisplayTaras();
    controles.texto(C("Label22"), textoSomaTaras());
    avisa();
}

void SessaoEstacao::SpeedButton4Click(bool peloOperador)
{
    // Any open weighing is closed first, and the open button goes back to its green open state
    // before the rack is toggled.
    fechaPesagem();
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles[C("SpeedButton10")].cor = QStringLiteral("green");
    // A checked rack is simply unchecked.
    if (controles.marcado(C("cbGancheira"))) {
        cbGancheiraClick(false);
    } else if (!(leituraGancheiraAberta && leituraGancheiraAberta())) {
        if (controles.visivel(C("Panel3")) && controles.habilitado(C("SpinGancheira")))
            focoSolicitado = C("SpinGancheira");
        const TarasProduto taras = tarasProduto(controles.textoDe(C("Edit3")));
        double gancheira = 0;
        // The product's rack tare takes precedence. The company's fixed rack tare is used only
        // when the operator pressed the button and the tare is fixed. Otherwise the rack tare is
        // 0. For example, a product rack tare of 1.2 gives 1.2 with its information box.
        if (taras.taraGancheira > 0) {
            gancheira = taras.taraGancheira;
            presenter().messageBox(
                BoxKind::Information, tr("Informação"),
                tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!"),
                {DialogButton::Ok});
        } else if (tara_fixa && peloOperador) {
            gancheira = BuscaTaraParametro(C("TARA_GANCHEIRA"));
            presenter().messageBox(BoxKind::Information, tr("Informação"),
                                   tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"),
                                   {DialogButton::Ok});
        }
        // The beam tare comes from the product, or is 0 when the code matches no product.
        vTaraBalancim = taras.taraBalancim;
        // The box handler shows the rack's field and counter; the tare it would take from the
        // trolley gives way to the one just fixed, which the information box announced.
        cbGancheiraClick(true);
        vTaraGancheira = gancheira;
        atualizaDisplayTaras();
    } else {
        cbGancheiraClick(true); // refused with its message while hook labels are being read
    }
    // The net is recomputed in every branch, refused ones included.
    aplicaTaraGancheira();
}

void SessaoEstacao::SpeedButton2Click(bool peloOperador)
{
    fechaPesagem();
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles[C("SpeedButton10")].cor = QStringLiteral("green");
    // With a container in use, focus goes to its combo. With a fixed tare pressed by the operator
    // there is only the information box. Otherwise focus goes to the trolley field.
    if (containerVisivel())
        focoSolicitado = C("cmbRecipienteIndustrial");
    else if (tara_fixa && peloOperador)
        presenter().messageBox(BoxKind::Information, tr("Informação"),
                               tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"), {DialogButton::Ok});
    else
        focoSolicitado = C("NumEdit1");
    avisa();
}

// --- balance beam ----------------------------------------------------------------------------------

void SessaoEstacao::chkBalancimClick(bool marcado)
{
    const bool comProduto = !controles.textoDe(C("Edit3")).trimmed().isEmpty();
    // The beam is checked only when a product code is filled and the beam tare is above zero; that
    // tare is loaded from the product when the rack is set up. In every other case it ends
    // unchecked and hidden. A message appears only when checking was attempted.
    if (marcado && comProduto && vTaraBalancim > 0) {
        controles.marca(C("chkBalancim"), true);
        controles.mostra(C("edtTaraBalancim"), true);
    } else {
        if (marcado && !comProduto)
            ExibeMensagem(tr("É Necessário informar o produto!"), 18);
        else if (marcado)
            ExibeMensagem(tr("Produto não possui tara balancim cadastrada!"), 18);
        controles.marca(C("chkBalancim"), false);
        controles.mostra(C("edtTaraBalancim"), false);
    }
    atualizaDisplayTaras();
    controles.texto(C("Label22"), textoSomaTaras());
    avisa();
}

// --- the piece counter of the hook rack -------------------------------------------------------------

void SessaoEstacao::SpinGancheiraChange(int valor)
{
    // Outside label reading, the counter takes any value as given.
    if (!(leituraGancheiraAberta && leituraGancheiraAberta())) {
        qtdeEtiquetasGancheira = valor;
        controles.texto(C("SpinGancheira"), QString::number(valor));
        avisa();
        return;
    }
    const int lidas = etiquetasGancheiraLidas ? etiquetasGancheiraLidas() : 0;
    // While labels are being read, the counter cannot go below the labels already read. With 3
    // read, setting 2 shows the message and keeps the previous value. With reader type "L" and
    // entry by reader, erroUSB is also set.
    if (valor < lidas) {
        ExibeMensagem(tr("Existem %1 Etiquetas da Rastreabilidade lidas!").arg(lidas) + QLatin1Char('\n')
                          + tr("A quantidade mínima deve ser %1!").arg(lidas),
                      25);
        const int forma = formaEntrada();
        if (parametroPeriferico.TipoLeitor == QLatin1String("L") && (forma == kFormaLeitor || forma == kFormaLeitorBalanca))
            erroUSB = true;
    } else {
        qtdeEtiquetasGancheira = valor;
    }
    controles.texto(C("SpinGancheira"), QString::number(qtdeEtiquetasGancheira));
    // The label reading form gets the counter as its expected number of records.
    if (TF_PesagemDesossaLeituraEtiqueta)
        TF_PesagemDesossaLeituraEtiqueta->qtd_registros = qtdeEtiquetasGancheira;
    avisa();
    // Reading is reported complete when the labels read equal the counter, whether the counter was
    // just changed or kept.
    if (lidas == qtdeEtiquetasGancheira && etiquetasGancheiraCompletas)
        etiquetasGancheiraCompletas();
}

} // namespace mervo
