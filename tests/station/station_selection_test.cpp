// The product, lot, order and species choices of the station on the demo plant: the products an
// order accepts, the product check and what it sets up, the version-2 order choice, the lots and
// species of each operator, and the product search through the look-up window.

#include "core/errors.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "station/session/product_query.h"
#include "station/session/station_session.h"
#include "station/window/station_window.h"
#include "tests/station/station_fixture.h"
#include "ui/common/pesquisa_global.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace mervo::test {
namespace {

// Default order for shown(). InVersionTwoTheProductChoosesTheOrder checks that the session's
// current order id starts at this value, leaves it and comes back to it, and idTabelaPcp 1001 in
// the rules table matches the planning table named here.
constexpr qint64 kOrdem = 5001; // planning table 1001 (family 1), raw material 2001

// Decodes the literal as UTF-8, so expected texts with accented letters, such as the refusal
// messages below, compare equal to what the session builds.
QString C(const char *text) { return QString::fromUtf8(text); }

// Builds on StationTest, whose exec, ordem and ui_ the tests below use; the base SetUp runs first
// so the fixture is ready before the update touches the orders.
class StationSelectionTest : public StationTest {
protected:
    // Clears data_abate on all orders. In the session tests' mode table, a slaughter date moves
    // the null, B and M line defaults to mode 2, so without this update the station would not open
    // in scale mode.
    void SetUp() override
    {
        StationTest::SetUp();
        // Scale mode: the order has no slaughter date.
        exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL"));
    }

    // Opens a session the way a window does: FormCreate first, then FormShow. The caller owns the
    // returned session. idOrdem defaults to kOrdem; ALotOutsideTheOrdersFamilyIsRefused passes
    // 5003 instead.
    std::unique_ptr<SessaoEstacao> shown(qint64 idOrdem = kOrdem) const
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(idOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        // Drops whatever was presented while opening. Without this, boxes from FormShow would be
        // counted by the ui_->empty(), items() and last() checks that follow.
        ui_->clear();
        return sessao;
    }

    // Mimics the operator typing a code and leaving the field. Edit3Changed only stores the text
    // and Edit3Exit runs the product check, so a test that skipped the exit would see no
    // description, no tares and no refusal.
    static void typeProduct(SessaoEstacao &sessao, const QString &codigo)
    {
        sessao.Edit3Changed(codigo);
        sessao.Edit3Exit();
    }

    // Runs a product command and collects its CODIGO_PRODUTO column. An empty command returns an
    // empty set without running any SQL, which is what the rows expecting {} in the rules table
    // rely on.
    static QSet<QString> codes(const ComandoProdutos &comando)
    {
        QSet<QString> all;
        if (comando.vazio())
            return all;
        SqlQuery query(comando.texto);
        // Each parameter is a name/value pair bound by name before the statement runs.
        for (const auto &parametro : comando.parametros)
            query.bind(parametro.first, parametro.second);
        query.exec();
        while (query.next())
            all.insert(query.value(C("CODIGO_PRODUTO")).toString());
        return all;
    }
};

// Checks that each combination of stock-control version, yield, family and the three rule flags
// builds the expected product list, in both the normal form and the search form.
TEST_F(StationSelectionTest, ProductsOfTheOrderFollowTheRulesTable)
{
    // Family 2 gets the order's raw material too, so that "family restricted to the order's
    // product" is not empty; the substitute 2007 belongs to family 1 only.
    exec(QStringLiteral("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (2, 2001)"));
    // Each case fills the same-named fields of ContextoProdutosOrdem. familia is a QVariant so
    // that a null family can be written as QVariant(). An empty expected set means the command
    // itself must be empty. For example, row three (version 1, yield on, family 2, nothing
    // required) expects 1002 and 2001, and row four differs only by exige=1, which narrows the
    // list to 2001.
    const struct {
        int versao, rendimento;
        QVariant familia;
        int exige, reclas, substituicao;
        QSet<QString> expected;
    } cases[] = {
        {2, 0, 1, 0, 0, 0, {"2001", "2002"}},
        {2, 1, 1, 1, 1, 1, {"2001", "2002", "2101"}},
        {1, 1, 2, 0, 0, 0, {"1002", "2001"}},
        {1, 1, 2, 1, 0, 0, {"2001"}},
        {1, 1, 2, 1, 1, 1, {"2001", "2101", "2007"}},
        {1, 1, 2, 0, 1, 1, {"1002", "2001", "2101"}},
        {1, 0, 2, 1, 0, 0, {"2001"}},
        {1, 0, 2, 1, 1, 1, {"2001", "2101"}},
        {1, 0, 1, 1, 0, 1, {"2001", "2007"}},
        {1, 1, QVariant(), 1, 0, 1, {"2001", "2007"}},
        {1, 0, 1, 0, 1, 1, {}},
        {1, 1, QVariant(), 0, 1, 1, {}},
    };
    // Each case runs twice, because sqlBuscaProduto builds a different command for the search
    // window (pesquisa true) than for the plain check.
    for (const auto &c : cases) {
        ContextoProdutosOrdem contexto;
        contexto.versaoControleEstoque = c.versao;
        contexto.utiliza_rendimento = c.rendimento;
        contexto.exigeMateriaPrimaOP = c.exige;
        contexto.reclasProdutos = c.reclas;
        contexto.permitirSubstituicao = c.substituicao;
        // The planning table and the order's product sequence stay fixed across cases, so only the
        // flags and the family vary.
        contexto.idTabelaPcp = 1001;
        contexto.sequencialProdutoOrdem = 3;
        contexto.idFamilia = c.familia;
        for (const bool pesquisa : {false, true}) {
            const ComandoProdutos comando = sqlBuscaProduto(pesquisa, contexto);
            // Labels each failure with the whole case, because twelve rows times two forms share
            // the same expectations.
            const QString what = QStringLiteral("v%1 rend %2 fam %3 exige %4 reclas %5 subst %6 search %7")
                                     .arg(c.versao).arg(c.rendimento).arg(c.familia.toString()).arg(c.exige)
                                     .arg(c.reclas).arg(c.substituicao).arg(pesquisa);
            // Emptiness is checked on its own first. The last two rows must produce no SQL at all,
            // not a query that returns no rows.
            EXPECT_EQ(comando.vazio(), c.expected.isEmpty()) << qPrintable(what);
            if (pesquisa) {
                // The search columns carry the titles; read the code by position.
                QSet<QString> found;
                if (!comando.vazio()) {
                    SqlQuery query(comando.texto);
                    for (const auto &parametro : comando.parametros)
                        query.bind(parametro.first, parametro.second);
                    query.exec();
                    while (query.next())
                        found.insert(query.value(0).toString());
                }
                EXPECT_EQ(found, c.expected) << qPrintable(what);
            } else {
                // The plain form is read by column name through codes().
                EXPECT_EQ(codes(comando), c.expected) << qPrintable(what);
            }
        }
    }
}

// An accepted product fills the description, the weights and the tares, and opens the weighing.
TEST_F(StationSelectionTest, AnAcceptedProductSetsDescriptionMinimumWeightAndTares)
{
    // Fixes product 2101's gross weight and beam tare, so the derived values below can be
    // computed: the average weight is 20 and the beam tare is 0.4.
    exec(QStringLiteral("UPDATE mervo_ven.produto SET peso_bruto = 20, tara_balancim = 0.4 WHERE codigo_produto = 2101"));
    const auto sessao = shown();
    typeProduct(*sessao, QStringLiteral("2101"));
    EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_FALSE(sessao->v_erro);
    EXPECT_EQ(sessao->controles.textoDe(C("Label13")), C("Acém porcionado (composto)"));
    EXPECT_EQ(sessao->vFormaMovimentacao, C("L"));
    EXPECT_DOUBLE_EQ(sessao->PesoMedioProduto, 20);
    // The minimum weight is 0.1 % of the average weight: 0.1 * 20 / 100 = 0.02. The scale's
    // minimum takes the same value.
    EXPECT_DOUBLE_EQ(sessao->PesoMinimo, 0.1 * 20 / 100);
    EXPECT_DOUBLE_EQ(sessao->PesoMinimoBalanca, sessao->PesoMinimo);
    // This test does not set the trolley tare. The 1.5 goes both to the session tare and to the
    // product copy, and NumEdit1 shows it.
    EXPECT_DOUBLE_EQ(sessao->vTaraCarretilha, 1.5);
    EXPECT_DOUBLE_EQ(sessao->vTaraBalancim, 0.4);
    EXPECT_DOUBLE_EQ(sessao->tara_carretilha_produto, 1.5);
    EXPECT_EQ(sessao->controles.textoDe(C("NumEdit1")), C("1.5"));
    // The balance beam counts once its box is ticked.
    EXPECT_EQ(sessao->controles.textoDe(C("Label19")), C("-1.500"));
    // Edit2 mirrors Label19: while nothing is weighed, the weight field shows the negative sum of
    // the counted tares, here only the 1.5 trolley tare.
    EXPECT_EQ(sessao->controles.textoDe(C("Edit2")), C("-1.500"));
    EXPECT_TRUE(sessao->controles.visivel(C("btnOp")));
    // Mode 0 with the order's lot: the weighing opens.
    EXPECT_TRUE(sessao->Pesando);
}

// Codes "0" and "" mean no product: the check copies the typed tare fields into the product tares
// and leaves the description and the error flag alone.
TEST_F(StationSelectionTest, ProductZeroOnlyCopiesTheTareFields)
{
    const auto sessao = shown();
    sessao->controles.texto(C("Label13"), C("antes"));
    // Typing and leaving the two tare fields first gives the no-product path values to copy: 2.5
    // for the trolley and 1.0 for the hook rack.
    sessao->NumEdit1Changed(C("2.5"));
    sessao->NumEdit1Exit();
    sessao->edtTaraGancheiraChanged(C("1.0"));
    sessao->edtTaraGancheiraExit();
    // Both codes go through the same session, so the second round also proves that the first left
    // the copied tares and the "antes" description unchanged.
    for (const char *codigo : {"0", ""}) {
        typeProduct(*sessao, C(codigo));
        EXPECT_DOUBLE_EQ(sessao->tara_carretilha_produto, 2.5);
        EXPECT_DOUBLE_EQ(sessao->tara_gancheira_produto, 1.0);
        EXPECT_EQ(sessao->controles.textoDe(C("Label13")), C("antes"));
        EXPECT_FALSE(sessao->v_erro);
    }
    EXPECT_TRUE(ui_->empty());
}

TEST_F(StationSelectionTest, WithoutAProductTareTheFixedTaresOfTheCompanyApply)
{
    // Company parameters with fixed tares on: trolley 4.2, hook rack 0.8. Product 2007 has neither
    // tare of its own, so this branch decides the values.
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET tara_fixa_desossa = 1, tara_carretilha = 4.2, tara_gancheira = 0.8"));
    for (const bool fixas : {true, false}) {
        const auto sessao = shown();
        // Overrides what FormShow read, so each round chooses the branch. The 3.3 and 0 presets
        // show that without fixed tares the session values stay as they were: 3.3 and 0, against
        // 4.2 and 0.8 with them.
        sessao->tara_fixa = fixas;
        sessao->vTaraCarretilha = 3.3;
        sessao->vTaraGancheira = 0;
        typeProduct(*sessao, QStringLiteral("2007")); // no trolley nor hook-rack tare of its own
        EXPECT_DOUBLE_EQ(sessao->vTaraCarretilha, fixas ? 4.2 : 3.3) << fixas;
        EXPECT_DOUBLE_EQ(sessao->vTaraGancheira, fixas ? 0.8 : 0) << fixas;
        EXPECT_EQ(sessao->controles.textoDe(C("NumEdit1")), fixas ? C("4.2") : C("3.3"));
    }
}

// A failed read of the company tare inside an open transaction must give 0 and no error, and must
// leave the transaction usable.
TEST_F(StationSelectionTest, AMissingCompanyTareReadsAsZeroInsideAReadingsTransaction)
{
    const auto sessao = shown();
    sessao->tara_fixa = true;
    // Dropping the column makes the company trolley-tare read fail, while tara_fixa true forces
    // the session to try that read for 2007.
    exec(QStringLiteral("ALTER TABLE mervo_pcp.parametros DROP COLUMN tara_carretilha"));
    // The transaction stays open across the product check. The SELECT 1 and the commit afterwards
    // show that the failed read did not leave it unusable.
    Transaction leitura; // a hook or pallet reading holds one transaction
    typeProduct(*sessao, QStringLiteral("2007"));
    EXPECT_DOUBLE_EQ(sessao->vTaraCarretilha, 0);
    EXPECT_FALSE(sessao->v_erro);
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT 1")).toInt(), 1); // the transaction is still usable
    EXPECT_NO_THROW(leitura.commit());
}

TEST_F(StationSelectionTest, RefusedProductsTellWhyAndLeaveTheErrorSet)
{
    const auto sessao = shown();
    // Fills the barcode field and CodBarra beforehand, so the checks after the refusal can see
    // that both are cleared.
    sessao->controles.texto(C("Edit6"), C("R123"));
    sessao->CodBarra = C("R123");
    // In the planning table but not the order's raw material.
    typeProduct(*sessao, QStringLiteral("2002"));
    // Exactly one message is expected: a refusal raises a single Mensagem, shown at font size 20.
    ASSERT_EQ(ui_->items(PresentedItem::Kind::Mensagem).size(), 1);
    EXPECT_EQ(ui_->last().text, C("O Produto 2002 não está cadastrado como Matéria-Prima na OP 1001! Verifique!"));
    EXPECT_EQ(ui_->last().fontSize, 20);
    EXPECT_TRUE(sessao->v_erro);
    // A refusal sets v_erro and Nova_Pesagem together, so the next entry starts a new weighing.
    EXPECT_TRUE(sessao->Nova_Pesagem);
    EXPECT_EQ(sessao->controles.textoDe(C("Edit6")), QString());
    EXPECT_TRUE(sessao->CodBarra.isEmpty());

    // A code that is no number reaches the error window through the handler's guard.
    EXPECT_THROW(typeProduct(*sessao, QStringLiteral("20a1")), OperatorError);

    // No family and no raw material required: no product can be chosen and nothing is run.
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0"));
    // With exige_produto_materia_prima_op off and no family rule, the rules table gives an empty
    // command (compare its rows expecting {}). So even the order's raw material 2001 is refused,
    // with the family message. shown() cleared ui_, so last() is this refusal.
    const auto semRegra = shown();
    typeProduct(*semRegra, QStringLiteral("2001"));
    EXPECT_EQ(ui_->last().text, C("Este Produto não pertence à Família Cortes dianteiro ou não é o produto selecionado na "
                                  "Ordem de Produção!"));
    EXPECT_TRUE(semRegra->v_erro);
    // A refusal asks for focus back on the product field and keeps the open button SpeedButton10
    // disabled.
    EXPECT_EQ(semRegra->focoSolicitado, C("Edit3"));
    EXPECT_FALSE(semRegra->controles.habilitado(C("SpeedButton10")));
}

// In version 2, a product moves the station to the order that holds it, instead of being refused
// for the current order.
TEST_F(StationSelectionTest, InVersionTwoTheProductChoosesTheOrder)
{
    exec(QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2"));
    const auto sessao = shown();
    // The session starts on kOrdem, so the move to 5002 below comes from the product alone.
    ASSERT_EQ(sessao->Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toLongLong(), kOrdem);
    // In version 1, 2002 is refused (see RefusedProductsTellWhyAndLeaveTheErrorSet). Here it is
    // accepted and selects order 5002.
    typeProduct(*sessao, QStringLiteral("2002"));
    EXPECT_FALSE(sessao->v_erro) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(sessao->Q_OrdemProducao.FieldByName(C("ID_ORDEM_PRODUCAO")).toLongLong(), 5002);
    // The order combo's index follows the query's record number, so the window shows the order the
    // product chose.
    EXPECT_EQ(sessao->controles.value(C("cmbOrdemProducao")).indice, sessao->Q_OrdemProducao.RecNo());
    EXPECT_EQ(sessao->ordem().campoOrdem(C("ID_ORDEM_PRODUCAO")).toLongLong(), 5002);
    EXPECT_EQ(sessao->controles.textoDe(C("Label13")), C("Peito sem osso"));
    // The order's product is read by label and weighed: reader and scale.
    EXPECT_EQ(sessao->formaEntrada(), kFormaLeitorBalanca);
    // The new order's entry mode is reader and scale, so the station waits for a weighing and
    // shows the reader confirmation button.
    EXPECT_EQ(sessao->controles.textoDe(C("lblMensagem")), C("Aguardando Pesagem"));
    EXPECT_TRUE(sessao->controles.visivel(C("B_ConfLeitor")));

    // A product of an order of another table.
    typeProduct(*sessao, QStringLiteral("2005"));
    // 2005 belongs to an order of another planning table, so the version-2 move does not apply and
    // the refusal sets v_erro.
    EXPECT_EQ(ui_->last().text, C("O Produto 2005 não está cadastrado como Matéria-Prima na OP 1001! Verifique!"));
    EXPECT_TRUE(sessao->v_erro);

    // Choosing the order back moves the list again and renumbers the box.
    const int linha = [&] {
        for (int row = 0; row < sessao->Q_OrdemProducao.RecordCount(); ++row)
            if (sessao->Q_OrdemProducao.value(row, C("ID_ORDEM_PRODUCAO")).toLongLong() == kOrdem)
                return row;
        return -1;
    }();
    // Clicking the row switches back to kOrdem. The order number field shows 1001 again and the
    // box number in Edit1 restarts at 1.
    sessao->cmbOrdemProducaoClick(linha);
    EXPECT_EQ(sessao->ordem().campoOrdem(C("ID_ORDEM_PRODUCAO")).toLongLong(), kOrdem);
    EXPECT_EQ(sessao->controles.textoDe(C("txtOrdemProducao")), C("1001"));
    EXPECT_EQ(sessao->controles.textoDe(C("Edit1")), C("1"));
}

TEST_F(StationSelectionTest, ALotOutsideTheOrdersFamilyIsRefused)
{
    // utiliza_rendimento on makes the lot check compare the lot's families with the order's
    // family.
    exec(QStringLiteral("UPDATE mervo.config_mervo SET utiliza_rendimento = 1"));
    // shown() clears ui_, so the message box checked below comes from the lot check alone.
    const auto sessao = shown(5003); // family 2 "Cortes traseiro"; lot 3 belongs to family 1 only
    sessao->Edit4Changed(QStringLiteral("3"));
    sessao->Edit4Exit();
    // A refused lot resets id_parametro_lote to 0 and keeps the open button disabled.
    EXPECT_DOUBLE_EQ(sessao->id_parametro_lote, 0);
    EXPECT_FALSE(sessao->controles.habilitado(C("SpeedButton10")));
    ASSERT_FALSE(ui_->items(PresentedItem::Kind::MessageBox).isEmpty());
    EXPECT_EQ(ui_->last().text, C("Este Lote não pertence à Família Cortes traseiro!"));

    // Clears the refusal so that ui_->empty() afterwards proves lot 2 is accepted silently, with
    // its description in Label16.
    ui_->clear();
    sessao->Edit4Changed(QStringLiteral("2"));
    sessao->Edit4Exit();
    EXPECT_DOUBLE_EQ(sessao->id_parametro_lote, 2);
    EXPECT_TRUE(sessao->controles.habilitado(C("SpeedButton10")));
    EXPECT_EQ(sessao->controles.textoDe(C("Label16")), C("Lote sobra de produção"));
    EXPECT_TRUE(ui_->empty());
}

TEST_F(StationSelectionTest, EachOperatorSeesOnlyTheirOwnLotsAndSpecies)
{
    // With yield on, lots and species are filtered by the operator's lot links.
    exec(QStringLiteral("UPDATE mervo.config_mervo SET utiliza_rendimento = 1"));
    exec(QStringLiteral("INSERT INTO mervo_pec.especie_gado (id_especie_gado, descricao) VALUES (3, 'Ovino')"));
    // Three lots of family 1: 11 for species 1, 12 for species 2, and 13 for species 2 and 3. Each
    // lot is linked to one user name that mixes case, a quote and an underscore.
    exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa) VALUES "
                        "(11, 11, 'Lote O''Neil', 1), (12, 12, 'Lote Ana B', 1), (13, 13, 'Lote Anax B', 1)"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.familia_lote (id_familia, id_parametro_lote) VALUES (1, 11), (1, 12), (1, 13)"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado) VALUES "
                        "(11, 1), (12, 2), (13, 2), (13, 3)"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES "
                        "(11, 'O''NEIL'), (12, 'ANA_B'), (13, 'anaxb')"));
    // The matches ignore case ("o'neil" finds O'NEIL, "AnaxB" finds anaxb) and take _ and %
    // literally. ANA_B finds only lot 12, not anaxb, and "ana%" finds nothing, so it gets no
    // species and an empty lot suggestion.
    const struct {
        const char *user;
        QStringList species;
        QString lot; // suggested for the first species
    } cases[] = {
        {"o'neil", {"1"}, "11"},
        {"ANA_B", {"2"}, "12"},
        {"AnaxB", {"2", "3"}, "13"},
        {"ana%", {}, ""},
    };
    const auto sessao = shown();
    for (const auto &c : cases) {
        // The user changes between rounds on one session, so AbreSeletoresEspecie must re-read the
        // species for the new name.
        sessao->Usuario_conectado = C(c.user);
        sessao->AbreSeletoresEspecie();
        QStringList species;
        for (int row = 0; row < sessao->Q_Especie.RecordCount(); ++row)
            species.append(sessao->Q_Especie.value(row, C("ID_ESPECIE_GADO")).toString());
        EXPECT_EQ(species, c.species) << c.user;
        // 99 matches none of the case lots. Closing the species combo replaces it with the lot
        // suggested for the first species, or with an empty text when there is none, and Q_Lote
        // holds that one row or nothing.
        sessao->Edit4Changed(C("99"));
        sessao->DBLookupComboBox1CloseUp();
        EXPECT_EQ(sessao->controles.textoDe(C("Edit4")), c.lot) << c.user;
        EXPECT_EQ(sessao->Q_Lote.RecordCount(), c.lot.isEmpty() ? 0 : 1) << c.user;
    }
}

TEST_F(StationSelectionTest, ASpeciesWithoutAWeighingRangeIsRefused)
{
    const auto sessao = shown();
    sessao->Usuario_conectado = C("OPERADOR");
    sessao->AbreSeletoresEspecie();
    // The OPERADOR user sees two species. Index 0 has a weighing range and is accepted without a
    // box; index 1 has none.
    ASSERT_EQ(sessao->Q_Especie.RecordCount(), 2); // Bovino, Bubalino
    sessao->DBLookupComboBox1Change(0);
    sessao->DBLookupComboBox1Exit();
    EXPECT_TRUE(ui_->empty());
    sessao->DBLookupComboBox1Change(1);
    sessao->DBLookupComboBox1Exit();
    // A species without a range gets one information box, and focus goes back to the species
    // combo.
    ASSERT_EQ(ui_->items(PresentedItem::Kind::MessageBox).size(), 1);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Information);
    EXPECT_EQ(ui_->last().text, C("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                                  "continuidade ao processo!"));
    EXPECT_EQ(sessao->focoSolicitado, C("DBLookupComboBox1"));
}

TEST_F(StationSelectionTest, TheProductSearchOffersTheOrdersProductsAndChecksThePick)
{
    TF_PesquisaGlobal5 pesquisa;
    const auto sessao = shown();
    QSet<QString> offered;
    // The dialog handler collects each code in column 0, selects the row of 2101, presses OK and
    // returns the dialog's result, just as an operator would.
    ui_->onDialog([&offered](QDialog &d) {
        auto &w = dynamic_cast<TF_PesquisaGlobal5 &>(d);
        EXPECT_TRUE(w.WordSearch);
        const DataQuery &rows = w.pesquisa().query();
        int escolhida = -1;
        for (int row = 0; row < rows.RecordCount(); ++row) {
            offered.insert(rows.value(row, 0).toString());
            if (rows.value(row, 0).toString() == QLatin1String("2101"))
                escolhida = row;
        }
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(escolhida, 0));
        w.B_OKClick();
        return w.result();
    });
    sessao->SpeedButton1Click();
    // The search offers the same three products that the rules table gives for the default order's
    // context.
    EXPECT_EQ(offered, (QSet<QString>{"2001", "2101", "2007"}));
    // The pick goes through the same check as a typed code: description, no error, and the 1.5
    // trolley tare.
    EXPECT_EQ(sessao->controles.textoDe(C("Edit3")), C("2101"));
    EXPECT_EQ(sessao->controles.textoDe(C("Label13")), C("Acém porcionado (composto)"));
    EXPECT_FALSE(sessao->v_erro);
    EXPECT_DOUBLE_EQ(sessao->vTaraCarretilha, 1.5);

    // Cancelled: nothing changes.
    ui_->answerDialog(QDialog::Rejected);
    // A rejected search leaves the product field holding the previous pick, 2101.
    sessao->SpeedButton1Click();
    EXPECT_EQ(sessao->controles.textoDe(C("Edit3")), C("2101"));
}

TEST_F(StationSelectionTest, TheLotSearchOffersTheOperatorsLotsOfTheSpecies)
{
    TF_PesquisaGlobal5 pesquisa;
    const auto sessao = shown();
    // A lower-case user name still finds OPERADOR's lots, as the case-insensitive match above
    // implies.
    sessao->Usuario_conectado = C("operador");
    sessao->AbreSeletoresEspecie();
    sessao->DBLookupComboBox1Change(0); // Bovino: lots 1 and 2 (lot 3 is the buffaloes')
    QStringList offered;
    ui_->onDialog([&offered](QDialog &d) {
        auto &w = dynamic_cast<TF_PesquisaGlobal5 &>(d);
        const DataQuery &rows = w.pesquisa().query();
        for (int row = 0; row < rows.RecordCount(); ++row)
            offered.append(rows.value(row, 0).toString());
        // The search window offers five entries in ComboBox1.
        EXPECT_EQ(w.ComboBox1->count(), 5);
        w.Word_Search->setText(QStringLiteral("sobra"));
        // Filtering on "sobra" leaves one row, which is picked without OK, so the lot is checked
        // and its description filled at once.
        w.B_LocalizaClick(); // one row left: picked at once
        return w.result();
    });
    sessao->SpeedButton12Click();
    // Sorted because the order of the search rows is not part of the expectation.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"1", "2"}));
    EXPECT_EQ(sessao->controles.textoDe(C("Edit4")), C("2"));
    EXPECT_DOUBLE_EQ(sessao->id_parametro_lote, 2);
    EXPECT_EQ(sessao->controles.textoDe(C("Label16")), C("Lote sobra de produção"));
}

TEST_F(StationSelectionTest, TheWindowHandsTheProductFieldToTheSession)
{
    TF_PesquisaGlobal5 pesquisa;
    // A real window over kOrdem: the combos must be filled from the session's queries.
    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The species combo has one entry per Q_Especie row; DBLookupComboBox2 has three entries.
    EXPECT_EQ(window.DBLookupComboBox1->count(), window.sessao().Q_Especie.RecordCount());
    EXPECT_EQ(window.DBLookupComboBox2->count(), 3);
    window.Edit3->setFocus();
    window.Edit3->selectAll();
    QTest::keyClicks(window.Edit3, QStringLiteral("2101"));
    window.Edit2->setFocus(); // leaving the field checks the product
    EXPECT_EQ(window.Label13->text(), C("Acém porcionado (composto)"));

    // F3 in the product field opens the product search, not the species.
    ui_->clear();
    // F3 in the product field opens one dialog, the product search F_PesquisaGlobal5, and not the
    // species search.
    window.Edit3->setFocus();
    QTest::keyClick(window.Edit3, Qt::Key_F3);
    ASSERT_EQ(ui_->items(PresentedItem::Kind::Dialog).size(), 1);
    EXPECT_EQ(ui_->items(PresentedItem::Kind::Dialog).first().dialogName, C("F_PesquisaGlobal5"));
}

} // namespace
} // namespace mervo::test
