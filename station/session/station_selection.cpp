// The station's product, lot, order and species choices: each is checked against the order and
// the plant's rules, and a product that passes sets the minimum weight, the tares and the
// weighing up.

#include "station/session/station_session.h"

#include "core/errors.h"
#include "core/presenter.h"
#include "db/database_routines.h"
#include "db/sort_clause.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "production/order_list_statements.h"
#include "station/session/station_statements.h"

#include <QCoreApplication>
#include <QLocale>

namespace mervo {

namespace {

// The caption SpeedButton10 shows while a weighing can be opened. verificaProduto clicks the
// button only while it still reads this, and SpeedButton13Click puts it back.
const char *const kAbrir = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "F1-&Abrir");
// Shown in lblMensagem only when DefineFormaEntrada picks kFormaLeitorBalanca; every other mode
// clears the message.
const char *const kAguardandoPesagem = QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Aguardando Pesagem");
// Set as Edit3's background when cmbOrdemProducaoClick fixes the product; an empty string restores
// the normal background.
const QString kCinza = QStringLiteral("#d4d0c8"); // a greyed, read-only field

// Turns a UTF-8 control or column name into a QString; every control key and field name in this
// file goes through it.
QString C(const char *name) { return QString::fromUtf8(name); }

// A column title of a look-up, in the operator's language, as a quoted alias.
QString titulo(const char *texto)
{
    // Translates in the TF_PesagemDesossaDetalhe context, the same one the QT_TRANSLATE_NOOP
    // markers use, so marked text finds its translation. Quoting lets a title with spaces or
    // accents serve as a column alias.
    return aspasIdentificador(QCoreApplication::translate("TF_PesagemDesossaDetalhe", texto));
}

// The lots of the company linked to the operator (compared without regard to case) and to the
// species, and, with yield control, to the order's family.
const QString kCondicaoLotes = QStringLiteral(
    " WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "   AND EXISTS (SELECT 1 FROM MERVO_PCP.PARAMETRO_LOTE_USUARIO PLU\n"
    "                WHERE PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "                  AND upper(PLU.USUARIO) = upper(CAST(:USUARIO AS varchar)))\n"
    "   AND EXISTS (SELECT 1 FROM MERVO_PCP.PARAMETRO_LOTE_ESPECIE PLE\n"
    "                WHERE PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "                  AND PLE.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint))\n"
    "   AND (CAST(:UTILIZA_RENDIMENTO AS integer) <> 1\n"
    "        OR EXISTS (SELECT 1 FROM MERVO_PCP.FAMILIA_LOTE FL\n"
    "                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))");

// A whole number as typed (a lot number, a product code), or Null.
QVariant numeroInteiro(const QString &texto)
{
    bool ok = false;
    // Surrounding spaces are accepted, so " 42 " gives 42. Empty text or text such as "12a" gives
    // Null, which binds as SQL null and matches no lot or product.
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(numero) : QVariant();
}

// A look-up selector's choice: the control keeps the item, its query the record.
void selecionaItem(ControlesEstacao &controles, const QString &seletor, DataQuery &query, int indice)
{
    // The control keeps any index, including -1 for no choice. Only an index inside the query's
    // rows moves its current record; otherwise the query stays where it was.
    controles[seletor].indice = indice;
    if (indice >= 0 && indice < query.RecordCount())
        query.setRecNo(indice);
}

} // namespace

// Text that numeroDigitado cannot read, such as an empty label, counts as 0.
double SessaoEstacao::valorCampo(const QString &texto) { return numeroDigitado(texto).value_or(0); }

QVariant SessaoEstacao::especieSelecionada() const
{
    // The selector's index is a row of Q_Especie. An index of -1 (nothing chosen, or an empty
    // query as set up by AbreSeletoresEspecie) gives Null, and the lot filters then match no
    // species.
    const int indice = controles.value(C("DBLookupComboBox1")).indice;
    return indice >= 0 ? Q_Especie.value(indice, C("ID_ESPECIE_GADO")) : QVariant();
}

// --- the products of the order -------------------------------------------------------------

ComandoProdutos SessaoEstacao::sqlBuscaProduto(bool FiltroPesquisa) const
{
    // Gathers the order's and the plant's settings that decide which products the order accepts.
    // The free function mervo::sqlBuscaProduto builds the statement from them.
    ContextoProdutosOrdem c;
    c.versaoControleEstoque = versaoControleEstoque;
    c.utiliza_rendimento = utiliza_rendimento;
    c.exigeMateriaPrimaOP = exigeMateriaPrimaOP;
    c.reclasProdutos = parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_);
    c.permitirSubstituicao = ordem_.campoLinha(C("PERMITIR_SUBST_MP_ENT_PROD")).toInt();
    // The planning table comes from the current row of Q_OrdemProducao when one is selected, and
    // otherwise from the order held in ordem_.
    c.idTabelaPcp = Q_OrdemProducao.RecNo() >= 0 ? Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP"))
                                                 : ordem_.campoOrdem(C("ID_TABELA_PCP"));
    c.sequencialProdutoOrdem = Q_OrdemProducao.FieldByName(C("SEQUENCIAL_PRODUTO"));
    c.idFamilia = ordem_.campoOrdem(C("ID_FAMILIA"));
    ComandoProdutos comando = mervo::sqlBuscaProduto(FiltroPesquisa, c);
    // Only the look-up (FiltroPesquisa) shows column titles. Each exact quoted alias is swapped
    // for its translated, quoted form; the check in verificaProduto reads by column name and keeps
    // the statement as built.
    if (FiltroPesquisa) {
        comando.texto.replace(QStringLiteral("\"Código\""), titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Código")));
        comando.texto.replace(QStringLiteral("\"Descrição\""),
                              titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Descrição")));
    }
    return comando;
}

// Only stores the text. The product is checked when the field is left, in Edit3Exit.
void SessaoEstacao::Edit3Changed(const QString &texto) { controles.texto(C("Edit3"), texto); }

void SessaoEstacao::Edit3Exit()
{
    const QString codigo = controles.textoDe(C("Edit3")).trimmed();
    // An empty code or "0" skips the check and still applies the tares below. A refused code
    // returns before the tares change. A non-numeric code makes verificaProduto throw, and the
    // exception leaves this method.
    if (!codigo.isEmpty() && codigo != QLatin1String("0") && !verificaProduto(codigo)) {
        avisa();
        return;
    }
    // 10. Always: the product's tares are what the tare fields hold; the totals follow.
    tara_carretilha_produto = vTaraCarretilha;
    tara_gancheira_produto = vTaraGancheira;
    // Runs after both product tares are set, so the totals are computed with the new tares.
    AtualizaTotais();
    avisa();
}

void SessaoEstacao::recusaProduto(const QString &mensagem)
{
    // Ends the label reading with the message but without a sound. It then drops any pallet
    // validation in progress and marks the next weighing as a new one.
    encerraLeituraSemSom(mensagem);
    ValidandoPallet = false;
    Nova_Pesagem = true;
}

bool SessaoEstacao::verificaProduto(const QString &codigo)
{
    // 1.
    vTaraBalancim = 0;
    // v_erro is reset here and set again only by the stock-control version 1 refusal, so after the
    // call it reflects this check alone.
    v_erro = false;

    // 2. The code is a number; the order's lot comes with a new product.
    bool numerico = false;
    const qint64 numero = codigo.toLongLong(&numerico);
    // The code is not trimmed here (Edit3Exit trims it). Non-numeric text throws an OperatorError
    // instead of returning false.
    if (!numerico)
        throw OperatorError(tr("'%1' não é um valor inteiro válido.").arg(codigo));
    // The lot fields are refilled only when the product differs from the last one and the order
    // has a lot. Typing 1001 twice copies the order's lot once, so a lot the operator typed
    // afterwards survives the second check.
    if (double(numero) != codigoProdutoOld && !ordem_.campoOrdem(C("NUMERO_LOTE")).isNull()) {
        codigoProdutoOld = double(numero);
        controles.texto(C("Edit4"), ordem_.campoOrdem(C("NUMERO_LOTE")).toString());
        controles.texto(C("Label16"), ordem_.campoOrdem(C("DESCRICAO_LOTE")).toString());
    }

    // 3. Tare panels and container of the product.
    habilitaPaineisTara();

    // 4. Stock-control version 2: the product chooses the order among the planning table's.
    const QString tabela = Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toString();
    if (versaoControleEstoque == 2) {
        // Scans the rows that share the current planning table and takes the first whose product
        // code equals the number. The code is compared as text: 0012 is parsed to 12 and matches a
        // column holding "12". With no match the current order stays.
        for (int row = 0; row < Q_OrdemProducao.RecordCount(); ++row) {
            if (Q_OrdemProducao.value(row, C("ID_TABELA_PCP")).toString() == tabela
                && Q_OrdemProducao.value(row, C("CODIGO_PRODUTO")).toString() == QString::number(numero)) {
                selecionaOrdemProducao(row);
                posicionaOrdem(Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")));
                break;
            }
        }
    }
    // Read after the possible switch above, so the refusal messages name the planning table of the
    // order that is now current.
    const QString tabelaPcp = Q_OrdemProducao.RecNo() >= 0 ? Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toString()
                                                           : ordem_.campoOrdem(C("ID_TABELA_PCP")).toString();

    // 5. The products the order allows. Without a statement (no family and no order product
    // required) none is allowed, as if the statement had found none.
    const ComandoProdutos comando = sqlBuscaProduto(false);
    // temLinhas records whether the order allows any product at all. produto keeps the first
    // allowed row with the typed code.
    bool temLinhas = false;
    std::optional<QSqlRecord> produto;
    if (!comando.vazio()) {
        SqlQuery verifica(comando.texto);
        for (const auto &parametro : comando.parametros)
            verifica.bind(parametro.first, parametro.second);
        verifica.exec();
        while (verifica.next()) {
            temLinhas = true;
            if (!produto && verifica.value(C("CODIGO_PRODUTO")).toLongLong() == numero)
                produto = verifica.record();
        }
    }

    const int forma = formaEntrada();
    // Only the scale and manual entry modes may open the weighing from here.
    const bool formaComAbertura = forma == kFormaBalanca || forma == kFormaManual;
    // A non-empty list that lacks the code is refused in every stock-control version. An empty
    // list goes on to step 8, where the version decides.
    if (temLinhas && !produto) {
        // 6.
        recusaProduto(tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!").arg(codigo, tabelaPcp));
        return false;
    }
    if (produto) {
        // 7.1 Description, movement and minimum weight.
        controles.texto(C("Label13"), produto->value(C("DESCRICAO")).toString());
        vFormaMovimentacao = produto->value(C("FORMA_MOVIMENTACAO")).toString();
        Q_PesoBruto.setSql(QStringLiteral("SELECT /*PRG #5107*/ P.PESO_BRUTO FROM MERVO_VEN.PRODUTO P\n"
                                          " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"));
        Q_PesoBruto.bind(C("CODIGO_PRODUTO"), numero);
        Q_PesoBruto.Open();
        PesoMedioProduto = Q_PesoBruto.FieldByName(C("PESO_BRUTO")).toDouble();
        Q_PesoBruto.Close();
        // The minimum is LIMITE_PESO_MINIMO percent of the product's gross weight. For example, a
        // limit of 80 and a gross weight of 25 give 80 × 25 / 100 = 20.0. A gross weight of 0
        // gives a minimum of 0. The scale minimum starts equal to it.
        PesoMinimo = PesoMinimoBalanca =
            Q_Parametros.FieldByName(C("LIMITE_PESO_MINIMO")).toDouble() * PesoMedioProduto / 100.0;
        // 7.2
        aplicaTarasProduto(*produto);
        // 7.3 Tare and net displays; the net becomes the weight.
        const double liquidoExibido = liquido(valorCampo(controles.textoDe(C("Label8"))));
        controles.texto(C("Label19"), textoSomaTaras());
        controles.texto(C("Label22"), formataPeso(liquidoExibido));
        controles.texto(C("Edit2"), formataPeso(liquidoExibido));
        // 7.4 With a lot the weighing may open, and in the scale and manual modes it opens.
        if (id_parametro_lote > 0 && formaComAbertura)
            controles.habilita(C("SpeedButton10"), true);
        // The button is clicked only while it is enabled and still reads kAbrir; a button with any
        // other caption is left alone.
        if (formaComAbertura && controles.textoDe(C("SpeedButton10")) == C(kAbrir) && controles.habilitado(C("SpeedButton10")))
            SpeedButton10Click();
        // 7.5
        if (versaoControleEstoque == 2)
            DefineFormaEntrada();
    } else {
        // 8.
        controles.habilita(C("SpeedButton10"), false);
        // Under version 2 a product that is not allowed is refused, unless erroUSB is set. In that
        // case it falls through and is accepted with "-" as its description.
        if (versaoControleEstoque == 2 && !erroUSB) {
            recusaProduto(tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!").arg(tabelaPcp));
            return false;
        }
        // Version 1 does not end the reading. It shows the message, asks for focus back on Edit3
        // and sets v_erro.
        if (versaoControleEstoque == 1) {
            ExibeMensagem(tr("Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!")
                              .arg(ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                          20);
            focoSolicitado = C("Edit3");
            v_erro = true;
            return false;
        }
        // Reached when no product row was found but the product is still accepted. The weighing
        // button stays disabled, and vFormaMovimentacao keeps its previous value.
        controles.texto(C("Label13"), QStringLiteral("-"));
    }

    // 9. The order button belongs to label-moved products.
    controles.mostra(C("btnOp"), vFormaMovimentacao == QLatin1String("L"));
    // Focus moves to Edit6 only when that field is enabled; otherwise no focus is requested here.
    if (controles.habilitado(C("Edit6")))
        focoSolicitado = C("Edit6");
    return true;
}

void SessaoEstacao::aplicaTarasProduto(const QSqlRecord &produto)
{
    // With the industrial container panel visible, the product brings no tares. vTaraBalancim
    // stays at the 0 that verificaProduto set.
    if (controles.visivel(C("pnlRecipienteIndustrial")))
        return;
    // The company's fixed tares: a missing row or column reads as 0, and the failed read leaves
    // a surrounding transaction (a hook or pallet reading) usable.
    double taraCarretilhaEmpresa = 0, taraGancheiraEmpresa = 0;
    if (tara_fixa) {
        runIgnoringErrors([&] {
            SqlQuery taras(QStringLiteral("SELECT /*PRG #5107*/ P.TARA_CARRETILHA, P.TARA_GANCHEIRA\n"
                                          "  FROM MERVO_PCP.PARAMETROS P\n"
                                          " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
            taras.bind(C("CODIGO_EMPRESA"), empresa_);
            taras.exec();
            if (taras.next()) {
                taraCarretilhaEmpresa = taras.value(0).toDouble();
                taraGancheiraEmpresa = taras.value(1).toDouble();
            }
        });
    }
    // A positive product tare wins. Otherwise, with tara_fixa, the company's tare is used (0 if
    // its row was missing). Without tara_fixa the previous value stays. For example, a product
    // tare of 0 with a company tare of 1.5 gives 1.5.
    const double carretilha = produto.value(QStringLiteral("TARA_CARRETILHA")).toDouble();
    if (carretilha > 0)
        vTaraCarretilha = carretilha;
    else if (tara_fixa)
        vTaraCarretilha = taraCarretilhaEmpresa;
    // Written with the C locale and one decimal, so the field always uses a point (1.5 shows as
    // "1.5") whatever the operator's locale.
    controles.texto(C("NumEdit1"), QLocale::c().toString(vTaraCarretilha, 'f', 1));

    // The balancim tare is taken from the product as it is, including 0. chkBalancimClick then
    // applies it according to the checkbox.
    vTaraBalancim = produto.value(QStringLiteral("TARA_BALANCIM")).toDouble();
    chkBalancimClick();

    // Same choice as for the trolley tare: a positive product value, otherwise the company's value
    // under tara_fixa, otherwise unchanged.
    const double gancheira = produto.value(QStringLiteral("TARA_GANCHEIRA")).toDouble();
    if (gancheira > 0)
        vTaraGancheira = gancheira;
    else if (tara_fixa)
        vTaraGancheira = taraGancheiraEmpresa;
    controles.texto(C("edtTaraGancheira"), QLocale::c().toString(vTaraGancheira, 'f', 1));
}

bool SessaoEstacao::Edit3KeyDown(int key)
{
    // F3 opens the product look-up only when its button is enabled. The return value tells the
    // caller whether the key was used.
    if (key != Qt::Key_F3 || !controles.habilitado(C("SpeedButton1")))
        return false;
    SpeedButton1Click();
    return true;
}

void SessaoEstacao::SpeedButton1Click()
{
    const ComandoProdutos comando = sqlBuscaProduto(true);
    // An empty statement means the order allows no product, so the same family message as the
    // version 1 refusal is shown.
    if (comando.vazio()) {
        ExibeMensagem(tr("Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!")
                          .arg(ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                      20);
        avisa();
        return;
    }
    QVariant escolhido;
    AbrePesquisaGlobal(comando.texto, 1, escolhido, QString(), pgWordSearch, 3, 2, comando.parametros);
    // A cancelled look-up leaves escolhido Null, and nothing changes.
    if (escolhido.isNull()) {
        avisa();
        return;
    }
    const QString codigo = escolhido.toString().trimmed();
    controles.texto(C("Edit3"), codigo);
    // A blank or "0" choice is written to Edit3 but goes no further: no description and no check.
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        avisa();
        return;
    }
    // The description is restricted to the order's family only under yield control and only when
    // the order has a family.
    const bool soDaFamilia = utiliza_rendimento == 1 && !ordem_.campoOrdem(C("ID_FAMILIA")).isNull();
    SqlQuery descricao(QStringLiteral(
        "SELECT /*PRG #5107*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.APURACAO_QUANTIDADE_EXPEDIDA\n"
        "  FROM MERVO_VEN.PRODUTO P\n"
        " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)\n"
        "   AND (CAST(:SO_DA_FAMILIA AS integer) = 0\n"
        "        OR P.CODIGO_MATERIAL IN (SELECT FMP.CODIGO_MATERIAL FROM MERVO_PCP.FAMILIA_MATERIA_PRIMA FMP\n"
        "                                  WHERE FMP.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"));
    descricao.bind(C("CODIGO_PRODUTO"), escolhido);
    descricao.bind(C("SO_DA_FAMILIA"), soDaFamilia ? 1 : 0);
    descricao.bind(C("ID_FAMILIA"), ordem_.campoOrdem(C("ID_FAMILIA")));
    descricao.exec();
    // A product outside the family leaves Label13 as it was. Edit3Exit then runs the full check
    // anyway.
    if (descricao.next())
        controles.texto(C("Label13"), descricao.value(C("DESCRICAO")).toString());
    Edit3Exit();
}

// --- the lot ---------------------------------------------------------------------------------

void SessaoEstacao::Edit4Changed(const QString &texto) { controles.texto(C("Edit4"), texto); }

void SessaoEstacao::Edit4Exit()
{
    const QString texto = controles.textoDe(C("Edit4")).trimmed();
    // The lot is checked only under stock-control version 1. Empty text changes nothing.
    if (texto.isEmpty() || versaoControleEstoque != 1) {
        avisa();
        return;
    }
    // Text that is not an integer binds as Null, so neither query finds a lot.
    const QVariant numero = numeroInteiro(texto);
    const int forma = formaEntrada();
    // Looks up the company's lot by number, also requiring the order's family when daFamilia is
    // set. It returns the lot's id, or Null when no lot matches.
    const auto idLote = [&](bool daFamilia) {
        SqlQuery lote(QStringLiteral(
            "SELECT /*PRG #5107*/ PL.ID_PARAMETRO_LOTE\n"
            "  FROM MERVO_PCP.PARAMETRO_LOTE PL\n"
            " WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
            "   AND PL.NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
            "   AND (CAST(:DA_FAMILIA AS integer) = 0\n"
            "        OR EXISTS (SELECT 1 FROM MERVO_PCP.FAMILIA_LOTE FL\n"
            "                    WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
            "                      AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"));
        lote.bind(C("CODIGO_EMPRESA"), empresa_);
        lote.bind(C("NUMERO_LOTE"), numero);
        lote.bind(C("DA_FAMILIA"), daFamilia ? 1 : 0);
        lote.bind(C("ID_FAMILIA"), ordem_.campoOrdem(C("ID_FAMILIA")));
        lote.exec();
        return lote.next() ? lote.value(0) : QVariant();
    };
    // Under yield control the lot must belong to the family. If it does not, the id drops to 0,
    // the weighing button is disabled and an error box is shown.
    if (utiliza_rendimento == 1) {
        const QVariant id = idLote(true);
        if (!id.isNull()) {
            id_parametro_lote = id.toDouble();
            if (forma == kFormaBalanca || forma == kFormaManual)
                controles.habilita(C("SpeedButton10"), true);
        } else {
            id_parametro_lote = 0;
            controles.habilita(C("SpeedButton10"), false);
            presenter().messageBox(BoxKind::Error, tr("Erro"),
                                   tr("Este Lote não pertence à Família %1!").arg(ordem_.campoOrdem(C("DESC_FAMILIA")).toString()),
                                   {DialogButton::Ok});
        }
    } else {
        // Without yield control any company lot with that number is taken. None found turns Null
        // into 0, and the weighing button is not touched.
        id_parametro_lote = idLote(false).toDouble();
    }
    // The description is read without the family filter, so a lot refused above still shows its
    // description. No row leaves the label empty.
    SqlQuery descricao(QStringLiteral("SELECT /*PRG #5107*/ PL.DESCRICAO FROM MERVO_PCP.PARAMETRO_LOTE PL\n"
                                      " WHERE PL.NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
                                      "   AND PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"));
    descricao.bind(C("NUMERO_LOTE"), numero);
    descricao.bind(C("CODIGO_EMPRESA"), empresa_);
    descricao.exec();
    controles.texto(C("Label16"), descricao.next() ? descricao.value(0).toString() : QString());
    avisa();
}

bool SessaoEstacao::Edit4KeyDown(int key)
{
    // F3 opens the lot look-up only while its button is enabled.
    if (key != Qt::Key_F3 || !controles.habilitado(C("SpeedButton12")))
        return false;
    SpeedButton12Click();
    return true;
}

void SessaoEstacao::SpeedButton12Click()
{
    // Focus returns to Edit4 whether or not a lot is chosen.
    focoSolicitado = C("Edit4");
    // Uses the same kCondicaoLotes filter as abreLote, so the look-up and the species lot offer
    // the same lots.
    const QString sql =
        QStringLiteral("SELECT /*PRG #5107*/ PL.NUMERO_LOTE AS %1, PL.DESCRICAO AS %2, PL.CODIGO_EMPRESA AS %3,\n"
                       "       PL.ORIGEM AS %4, PL.OPERACAO AS %5\n"
                       "  FROM MERVO_PCP.PARAMETRO_LOTE PL\n")
            .arg(titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Número Lote")),
                 titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Descrição")),
                 titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Empresa")),
                 titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Origem")),
                 titulo(QT_TRANSLATE_NOOP("TF_PesagemDesossaDetalhe", "Operação")))
        + kCondicaoLotes;
    // The names match the placeholders of kCondicaoLotes. With no species selected, the species
    // binds as Null and no lot is listed.
    const ParametrosPesquisa parametros{{C("CODIGO_EMPRESA"), empresa_},
                                        {C("USUARIO"), Usuario_conectado},
                                        {C("ID_ESPECIE_GADO"), especieSelecionada()},
                                        {C("UTILIZA_RENDIMENTO"), utiliza_rendimento},
                                        {C("ID_FAMILIA"), ordem_.campoOrdem(C("ID_FAMILIA"))}};
    QVariant escolhido;
    AbrePesquisaGlobal(sql, 1, escolhido, QString(), pgWordSearch, 3, 2, parametros);
    // The chosen lot number goes to Edit4 and is checked there exactly as a typed one.
    if (!escolhido.isNull()) {
        controles.texto(C("Edit4"), escolhido.toString());
        Edit4Exit();
    }
    avisa();
}

void SessaoEstacao::SpeedButton13Click()
{
    // Switches the weighing off, puts the open caption back on SpeedButton10 in green, clears
    // Pesando and sends focus to the lot. This lets the operator change the lot before the
    // weighing is opened again.
    controles.marca(C("b_Liga"), false);
    b_LigaOff();
    controles.texto(C("SpeedButton10"), C(kAbrir));
    controles[C("SpeedButton10")].cor = QStringLiteral("green");
    Pesando = false;
    focoSolicitado = C("Edit4");
    avisa();
}

// --- species, typing and quality -----------------------------------------------------------------

void SessaoEstacao::AbreSeletoresEspecie()
{
    // Lists species that have at least one company lot linked to the connected user. Under yield
    // control the lot must also belong to the order's family, unless the order's origin is 'T';
    // coalesce makes a Null origin fail that test.
    Q_Especie.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ E.ID_ESPECIE_GADO, E.DESCRICAO\n"
        "  FROM MERVO_PEC.ESPECIE_GADO E\n"
        " WHERE EXISTS (SELECT 1\n"
        "                 FROM MERVO_PCP.PARAMETRO_LOTE PL\n"
        "                 JOIN MERVO_PCP.PARAMETRO_LOTE_ESPECIE PLE ON PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
        "                 JOIN MERVO_PCP.PARAMETRO_LOTE_USUARIO PLU ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
        "                WHERE PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
        "                  AND PLE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
        "                  AND upper(PLU.USUARIO) = upper(CAST(:USUARIO AS varchar))\n"
        "                  AND (CAST(:UTILIZA_RENDIMENTO AS integer) = 0\n"
        "                       OR coalesce(CAST(:ORIGEM AS varchar), ' ') = 'T'\n"
        "                       OR EXISTS (SELECT 1 FROM MERVO_PCP.FAMILIA_LOTE FL\n"
        "                                   WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
        "                                     AND FL.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint))))\n"
        " ORDER BY E.ID_ESPECIE_GADO"));
    Q_Especie.bind(C("CODIGO_EMPRESA"), empresa_);
    Q_Especie.bind(C("USUARIO"), Usuario_conectado);
    Q_Especie.bind(C("UTILIZA_RENDIMENTO"), utiliza_rendimento);
    Q_Especie.bind(C("ORIGEM"), ordem_.campoOrdem(C("ORIGEM")));
    Q_Especie.bind(C("ID_FAMILIA"), ordem_.campoOrdem(C("ID_FAMILIA")));
    Q_Especie.Open();
    Q_SiglaTipificacao.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ T.ID_TIPIFICACAO_GADO, T.DESCRICAO, T.DESCONTO, T.SIGLA\n"
        "  FROM MERVO_PEC.TIPIFICACAO_GADO T ORDER BY T.ID_TIPIFICACAO_GADO"));
    Q_SiglaTipificacao.Open();
    Q_QualidadeCarcaca.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ Q.ID_QUALIDADE_CARCACA, Q.DESCRICAO\n"
        "  FROM MERVO_PEC.QUALIDADE_CARCACA Q ORDER BY Q.ID_QUALIDADE_CARCACA"));
    Q_QualidadeCarcaca.Open();
    // Each selector starts on its first row, or on -1 when its query returned nothing.
    controles[C("DBLookupComboBox1")].indice = Q_Especie.IsEmpty() ? -1 : 0;
    controles[C("DBLookupComboBox2")].indice = Q_SiglaTipificacao.IsEmpty() ? -1 : 0;
    controles[C("DBLookupComboBox3")].indice = Q_QualidadeCarcaca.IsEmpty() ? -1 : 0;
}

void SessaoEstacao::SelecionaEspecieTipificacaoQualidade()
{
    // The selectors keep their choice; each query's current record follows it.
    const auto seleciona = [this](const char *seletor, DataQuery &query) {
        // Keeps the stored index within the rows. With 5 rows, an index of 7 becomes 4. With rows
        // and a negative index, it becomes 0. With no rows it ends at -1, and the record is not
        // moved.
        int &indice = controles[C(seletor)].indice;
        if (indice >= query.RecordCount())
            indice = query.RecordCount() - 1;
        if (indice < 0 && !query.IsEmpty())
            indice = 0;
        if (indice >= 0)
            query.setRecNo(indice);
    };
    seleciona("DBLookupComboBox1", Q_Especie);
    seleciona("DBLookupComboBox2", Q_SiglaTipificacao);
    seleciona("DBLookupComboBox3", Q_QualidadeCarcaca);
}

// The three selector change handlers only record the choice through selecionaItem; no check runs
// here.
void SessaoEstacao::DBLookupComboBox1Change(int indice) { selecionaItem(controles, C("DBLookupComboBox1"), Q_Especie, indice); }

void SessaoEstacao::DBLookupComboBox2Change(int indice)
{
    selecionaItem(controles, C("DBLookupComboBox2"), Q_SiglaTipificacao, indice);
}

void SessaoEstacao::DBLookupComboBox3Change(int indice)
{
    selecionaItem(controles, C("DBLookupComboBox3"), Q_QualidadeCarcaca, indice);
}

void SessaoEstacao::abreLote(const QVariant &especie, const QVariant &idParametroLote)
{
    // Adds an optional lot filter to kCondicaoLotes, where 0 means any lot. count(*) OVER () puts
    // the total number of lots found on every row.
    Q_Lote.setSql(QStringLiteral("SELECT /*PRG #5107*/ PL.NUMERO_LOTE, PL.DESCRICAO, PL.CODIGO_EMPRESA, PL.ORIGEM,\n"
                                 "       PL.OPERACAO, count(*) OVER () AS QUANTIDADE\n"
                                 "  FROM MERVO_PCP.PARAMETRO_LOTE PL\n")
                  + kCondicaoLotes
                  + QStringLiteral("\n   AND (CAST(:ID_PARAMETRO_LOTE AS bigint) = 0\n"
                                   "        OR PL.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS bigint))\n"
                                   " ORDER BY PL.NUMERO_LOTE"));
    Q_Lote.bind(C("CODIGO_EMPRESA"), empresa_);
    Q_Lote.bind(C("USUARIO"), Usuario_conectado);
    Q_Lote.bind(C("ID_ESPECIE_GADO"), especie);
    Q_Lote.bind(C("UTILIZA_RENDIMENTO"), utiliza_rendimento);
    Q_Lote.bind(C("ID_FAMILIA"), ordem_.campoOrdem(C("ID_FAMILIA")));
    // A Null lot id binds as 0, which lifts the lot filter.
    Q_Lote.bind(C("ID_PARAMETRO_LOTE"), idParametroLote.isNull() ? QVariant(0) : idParametroLote);
    Q_Lote.Open();
}

void SessaoEstacao::DBLookupComboBox1CloseUp()
{
    // Picks a lot automatically only under yield control with stock-control version 1.
    if (utiliza_rendimento != 1 || versaoControleEstoque != 1) {
        avisa();
        return;
    }
    // Q_Lote is ordered by lot number, so the lowest lot of the species is taken.
    abreLote(especieSelecionada(), 0); // any lot of the species
    if (!Q_Lote.IsEmpty()) {
        const QString numero = Q_Lote.FieldByName(C("NUMERO_LOTE")).toString();
        // Edit4Exit runs only when the lot number actually changes, so the same number is not
        // checked again.
        if (numero != controles.textoDe(C("Edit4")).trimmed()) {
            controles.texto(C("Edit4"), numero);
            Edit4Exit();
        }
    } else {
        // No lot for the species clears both lot fields. id_parametro_lote keeps its value.
        controles.texto(C("Edit4"), QString());
        controles.texto(C("Label16"), QString());
    }
    avisa();
}

void SessaoEstacao::DBLookupComboBox1Exit()
{
    // A disabled selector skips the check.
    if (!controles.habilitado(C("DBLookupComboBox1")))
        return;
    SqlQuery faixa(QStringLiteral("SELECT /*PRG #5107*/ 1 FROM MERVO_PEC.CLASSIFICACAO_PESAGEM CP\n"
                                  " WHERE CP.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint)\n"
                                  " LIMIT 1"));
    faixa.bind(C("ID_ESPECIE_GADO"), especieSelecionada());
    faixa.exec();
    // A species with no CLASSIFICACAO_PESAGEM row only gets a notice and a focus request; the
    // process is not blocked here.
    if (!faixa.next()) {
        presenter().messageBox(BoxKind::Information, tr("Informação"),
                               tr("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                                  "continuidade ao processo!"),
                               {DialogButton::Ok});
        focoSolicitado = C("DBLookupComboBox1");
    }
    avisa();
}

// --- the order -------------------------------------------------------------------------------

std::optional<OrdemEstacao> SessaoEstacao::releOrdemLista(const QVariant &idOrdemProducao) const
{
    OrderListFilter filtro;
    // Re-reads the order list with the station's own filters. The production place is 0 when it is
    // not in use.
    filtro.idLinhaProducao = ordem_.campoLinha(C("ID_LINHA_PRODUCAO"));
    filtro.dataDesossa = ordem_.dataDesossa;
    filtro.idLocalProducao = ordem_.usandoLocalProducao ? ordem_.localProducao : 0;
    filtro.terminal = ordem_.nomeTerminal;
    filtro.controlaProducaoTerminal = parametroProducao(C("CONTROLA_PRODUCAO_TERMINAL"), empresa_);
    filtro.idProcesso = ordem_.processo;
    DataQuery lista;
    abrePesagemDesossa(lista, filtro);
    // An order that no longer passes the filters gives nullopt.
    if (!lista.Locate(C("ID_ORDEM_PRODUCAO"), idOrdemProducao))
        return std::nullopt;
    // A copy of ordem_ in which only the order row is replaced; ordem_ itself is not changed here.
    OrdemEstacao ordem = ordem_;
    ordem.ordem = lista.recordBuffer().current;
    return ordem;
}

bool SessaoEstacao::posicionaOrdem(const QVariant &idOrdemProducao)
{
    // A localizaOrdemLista callback, when one is set, takes the place of the re-read.
    const std::optional<OrdemEstacao> nova =
        localizaOrdemLista ? localizaOrdemLista(idOrdemProducao) : releOrdemLista(idOrdemProducao);
    if (!nova)
        return false;
    // Only the order row is taken over; the line, date and other fields of ordem_ stay as they
    // were.
    ordem_.ordem = nova->ordem;
    return true;
}

void SessaoEstacao::selecionaOrdemProducao(int indice)
{
    // The query's record, the combo index and the planning-table text are kept in step together.
    Q_OrdemProducao.setRecNo(indice);
    controles[C("cmbOrdemProducao")].indice = indice;
    controles.texto(C("txtOrdemProducao"), Q_OrdemProducao.FieldByName(C("ID_TABELA_PCP")).toString());
}

void SessaoEstacao::cmbOrdemProducaoClick(int indice)
{
    // An index outside the orders is ignored.
    if (indice < 0 || indice >= Q_OrdemProducao.RecordCount()) {
        avisa();
        return;
    }
    selecionaOrdemProducao(indice);
    const QVariant idOrdem = Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO"));
    // 1.
    if (posicionaOrdem(idOrdem))
        AtualizaTotais();
    // 2.
    numero_carcaca = proximoNumeroCarcaca(idOrdem);
    // The carcass number is shown as an integer through a qint64 cast, so 12.0 shows as "12".
    controles.texto(C("Edit1"), QString::number(qint64(numero_carcaca)));
    // 3.
    const QString formaMovimentacao = Q_OrdemProducao.FieldByName(C("FORMA_MOVIMENTACAO")).toString();
    if (versaoControleEstoque == 2) {
        // Under version 2 the product is fixed unless the operation is "R", the movement form is
        // "S" or reclassification is turned on. A fixed product makes Edit3 read-only and grey,
        // disables its look-up, clears it and shows the label panel.
        const bool produtoFixo = ordem_.campoOrdem(C("OPERACAO")).toString() != QLatin1String("R")
                                 && formaMovimentacao != QLatin1String("S")
                                 && parametroProducao(C("RECLAS_PRODUTOS_ENTR_DESOSSA"), empresa_) != 1;
        controles[C("Edit3")].somenteLeitura = produtoFixo;
        controles[C("Edit3")].fundo = produtoFixo ? kCinza : QString();
        controles.habilita(C("SpeedButton1"), !produtoFixo);
        if (produtoFixo) {
            controles.texto(C("Edit3"), QString());
            controles.mostra(C("Panel_Etiqueta"), true);
        } else if (controles.visivel(C("CheckBox1"))) {
            controles.marca(C("CheckBox1"), false);
        }
    } else {
        // Under version 1 the product field is simply cleared for the new order.
        controles.texto(C("Edit3"), QString());
    }
    // 4.
    if (!formaMovimentacao.isEmpty())
        vFormaMovimentacao = formaMovimentacao;
    // An order with no movement form keeps the previous vFormaMovimentacao.
    avisa();
}

void SessaoEstacao::DefineFormaEntrada()
{
    // Reads the flags of the planning table's order whose product is the code in Edit3. With no
    // such row both flags count as 0, meaning labels are read and weighed.
    SqlQuery forma(QStringLiteral(
        "SELECT /*PRG #5107*/ OP.IGNORA_PESAGEM_CONFERENCIA, OP.IGNORA_LEITURA_ETIQUETA\n"
        "  FROM MERVO_PCP.ORDEM_PRODUCAO OP\n"
        "  JOIN MERVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
        " WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
        "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS bigint)"));
    forma.bind(C("ID_TABELA_PCP"), ordem_.campoOrdem(C("ID_TABELA_PCP")));
    forma.bind(C("CODIGO_PRODUTO"), numeroInteiro(controles.textoDe(C("Edit3"))));
    forma.exec();
    const bool temLinha = forma.next();
    const int ignoraPesagem = temLinha ? forma.value(0).toInt() : 0;
    const int ignoraLeitura = temLinha ? forma.value(1).toInt() : 0;

    // Labels are read unless the order ignores them or the movement form is "S". For example,
    // reading labels with ignoraPesagem 1 gives kFormaLeitor, and movement "S" always gives
    // kFormaBalanca.
    const bool leitor = ignoraLeitura != 1 && vFormaMovimentacao != QLatin1String("S");
    const int novaForma = !leitor ? kFormaBalanca : ignoraPesagem != 1 ? kFormaLeitorBalanca : kFormaLeitor;
    // aplicaFormaEntrada runs only when the mode actually changes.
    if (novaForma != formaEntrada()) {
        controles[C("cxRadioGroup1")].indice = novaForma;
        aplicaFormaEntrada();
    }
    // Automatic weighing is handled only when its checkbox is visible.
    const bool automatica = controles.visivel(C("CheckBox1"));
    controles.mostra(C("B_ConfLeitor"), leitor);
    controles.texto(C("lblMensagem"), novaForma == kFormaLeitorBalanca ? C(kAguardandoPesagem) : QString());
    // In reader-and-scale mode the checkbox is only enabled and its check is left alone. Under
    // protocoloPrix() the other modes also leave it untouched.
    if (novaForma == kFormaLeitorBalanca) {
        if (automatica)
            controles.habilita(C("CheckBox1"), true);
    } else if (automatica && !protocoloPrix()) {
        // The reader alone weighs automatically and the operator cannot change it; without the
        // reader automatic weighing is offered and on.
        controles.marca(C("CheckBox1"), true);
        controles.habilita(C("CheckBox1"), novaForma == kFormaBalanca);
    }
}

} // namespace mervo
