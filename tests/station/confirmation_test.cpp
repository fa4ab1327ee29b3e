// The weighing confirmation: its refusals write nothing, the weight is split into whole-gram
// pieces that add up exactly, a write books one record per piece in one transaction, and a
// failure while printing undoes the whole confirmation.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTest>
#include <future>
#include <thread>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1, product 2002 (Peito sem osso), no slaughter date
const QString S(const char *text) { return QString::fromUtf8(text); }

class ConfirmationTest : public ConfirmationFixture {
public:
    // The station under yield control, the operator allowed every lot: the lot field holds the
    // order's lot.
    std::unique_ptr<SessaoEstacao> comRendimento(bool lotesPermitidos = true)
    {
        exec(S("UPDATE mervo.config_mervo SET utiliza_rendimento = 1"));
        exec(S("DELETE FROM mervo_pcp.parametro_lote_usuario WHERE usuario = upper(session_user)"));
        if (lotesPermitidos)
            exec(S("INSERT INTO mervo_pcp.parametro_lote_usuario (id_parametro_lote, usuario) "
                   "SELECT id_parametro_lote, upper(session_user) FROM mervo_pcp.parametro_lote"));
        return aberta(kFormaManual);
    }


    int pesagens() const
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem)).toInt();
    }
    QList<double> pesos() const
    {
        SqlQuery q(S("SELECT peso FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 ORDER BY numero").arg(kOrdem));
        q.exec();
        QList<double> result;
        while (q.next())
            result.append(q.value(0).toDouble());
        return result;
    }
    static void manual(SessaoEstacao &s, const char *peso)
    {
        s.Edit2Changed(S(peso));
        s.B_ConfirmaClick(OrigemConfirmacao::Operador);
    }
};

TEST_F(ConfirmationTest, AManualWeighingBooksOneRecordAndResets)
{
    const auto s = aberta(kFormaManual);
    const double numero = s->numero_carcaca;
    manual(*s, "12.345");
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(pesos(), QList<double>{12.345});
    const auto row = SqlQuery::scalar(S("SELECT concat(numero, '|', forma_entrada, '|', nome_terminal, '|', "
                                        "coalesce(id_lote_entrada::text, '-')) FROM mervo_pec.pesagem_desossa "
                                        "WHERE id_ordem_producao = %1").arg(kOrdem));
    EXPECT_EQ(row.toString(), S("%1|M|BALANCA01|-").arg(qint64(numero)));
    EXPECT_TRUE(s->controles.visivel(S("Label28"))); // "Peso Confirmado!" until Timer1
    EXPECT_TRUE(s->Timer1.isActive());
    EXPECT_DOUBLE_EQ(s->numero_carcaca, numero + 1);
    EXPECT_DOUBLE_EQ(s->Peso_Gravar, 0);
    EXPECT_TRUE(s->Nova_Pesagem);
    EXPECT_EQ(tons(*s), QStringList{S("ok")});
    EXPECT_EQ(SqlQuery::scalar(S("SELECT situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(kOrdem)).toString(),
              S("P"));
}

TEST_F(ConfirmationTest, EachModeWritesItsEntryForm)
{
    // The scale's and the reader-and-scale modes take the captured weight; the reader field is
    // the traceability label only in the read modes.
    const struct {
        int forma;
        const char *gravado;
    } cases[] = {
        {kFormaBalanca, "B|-"},
        {kFormaManual, "M|-"},
        {kFormaLeitorBalanca, "A|R000000000200111"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forma);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
        const auto s = aberta(c.forma);
        s->controles.texto(S("Edit6"), S("R000000000200111"));
        s->controles.habilita(S("B_Confirma"), true);
        s->LeuEtiquetaRastreabilidade = true;
        s->Nova_Pesagem = true;
        s->Peso_Gravar = 5;
        s->controles.texto(S("Edit2"), S("5"));
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        EXPECT_EQ(SqlQuery::scalar(S("SELECT concat(forma_entrada, '|', coalesce(etiqueta_rastreabilidade, '-')) "
                                     "FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1")
                                       .arg(kOrdem))
                      .toString(),
                  S(c.gravado))
            << qPrintable(ui_->texts().join(u'|'));
    }
}

TEST_F(ConfirmationTest, AutomaticQuarteringMakesTheBoxOfThePiece)
{
    // The fore quarter is quartered automatically (the demo's rule); box numbers without a
    // picture and without the company are eight digits.
    exec(S("UPDATE mervo_pcp.parametro_numero_etiqueta SET formato_numero_caixa = NULL, imprime_empresa = 0"));
    exec(S("UPDATE mervo_ven.produto SET peso_bruto = 40 WHERE codigo_produto = 1001"));
    const auto s = aberta(kFormaManual);
    s->controles.texto(S("Edit3"), S("1001"));
    manual(*s, "35.5");
    ASSERT_EQ(pesagens(), 1) << qPrintable(ui_->texts().join(u'|'));
    const QString caixa = SqlQuery::scalar(S("SELECT le.numero_caixa FROM mervo_pec.pesagem_desossa pd "
                                             "JOIN mervo_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada "
                                             "WHERE pd.id_ordem_producao = %1").arg(kOrdem))
                              .toString();
    EXPECT_EQ(caixa.size(), 8) << qPrintable(caixa);
    EXPECT_TRUE(caixa.toLongLong() > 0) << qPrintable(caixa);
    EXPECT_EQ(SqlQuery::scalar(S("SELECT count(*) FROM mervo_pcp.quarteio q JOIN mervo_pcp.lote_entrada le "
                                 "ON le.id_lote_entrada = q.id_lote_entrada WHERE le.numero_caixa = :c"),
                               {{S("c"), caixa}})
                  .toInt(),
              1);
}

TEST_F(ConfirmationTest, PiecesAreWholeGramsAndAddUpExactly)
{
    const struct {
        const char *peso;
        int pecas;
        QList<double> expected;
    } cases[] = {
        {"10", 3, {3.333, 3.333, 3.334}},
        {"0.0019", 1, {0.001}},
        {"0.0019", 2, {}},
        {"7.5", 2, {3.75, 3.75}},
    };
    for (const auto &c : cases) {
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
        const auto s = aberta(kFormaManual);
        s->controles.marca(S("cbGancheira"), c.pecas > 1);
        s->controles.texto(S("SpinGancheira"), QString::number(c.pecas));
        manual(*s, c.peso);
        EXPECT_EQ(pesos(), c.expected) << c.peso << " in " << c.pecas;
    }
}

TEST_F(ConfirmationTest, TheScaleModeChecksTheRangeWithItsLimitsIncluded)
{
    const struct {
        double peso;
        bool written;
        const char *message;
        int forma = kFormaBalanca;
        int pecas = 1;
    } cases[] = {
        {0.01, true, nullptr},
        {18.0, true, nullptr},
        {18.001, false, "Peso Inválido !!! 18.00 acima do peso máximo 18.00"},
        {0.009, false, "Peso Inválido !!! 0.01 abaixo do peso mínimo 0.01"},
        // Typed and read weights, and hooks of several pieces, are not checked.
        {25.0, true, nullptr, kFormaManual},
        {25.0, true, nullptr, kFormaLeitor},
        {40.0, true, nullptr, kFormaBalanca, 2},
    };
    for (const auto &c : cases) {
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
        const auto s = aberta(c.forma);
        s->controles.habilita(S("B_Confirma"), true);
        s->controles.marca(S("cbGancheira"), c.pecas > 1);
        s->controles.texto(S("SpinGancheira"), QString::number(c.pecas));
        s->controles.texto(S("Edit2"), QString::number(c.peso));
        s->controles.texto(S("Edit6"), S("123")); // the reader mode's label
        s->Nova_Pesagem = true;
        s->Peso_Gravar = c.peso;
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        EXPECT_EQ(pesagens(), c.written ? c.pecas : 0) << c.peso << " in mode " << c.forma << qPrintable(ui_->texts().join(u'|'));
        if (c.message) {
            const auto windows = ui_->items(PresentedItem::Kind::MensagemPesagem);
            ASSERT_EQ(windows.size(), 1) << c.peso;
            EXPECT_EQ(windows.first().text, S(c.message));
            EXPECT_EQ(windows.first().fontSize, 16);
            EXPECT_FALSE(windows.first().continuarVisivel);
            EXPECT_TRUE(s->v_erro);
        }
    }
}

TEST_F(ConfirmationTest, RefusalsShowTheirMessageAndWriteNothing)
{
    using Kind = PresentedItem::Kind;
    const struct {
        const char *what;
        std::function<void(ConfirmationTest &, std::unique_ptr<SessaoEstacao> &)> prepara;
        const char *texto; // nullptr: a silent refusal
        int tamanho = 0;
        Kind janela = Kind::Mensagem;
        QStringList tons = {S("erro")};
        bool erro = true;
    } cases[] = {
        {"product not received by the order's reception",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             t.exec(S("UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = 9201 WHERE id_ordem_producao = 5002"));
             t.exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2005)"));
             s->controles.texto(S("Edit3"), S("2005"));
         },
         "Produto não permitido!\rO lote de matéria prima 5002 da Ordem de Produção 1001 está relacionado à recepção [9201] "
         "e este produto não foi recepcionado!",
         18, Kind::Mensagem, {}, false},
        {"product outside the family", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->controles.texto(S("Edit3"), S("2003")); },
         "O Produto 2003 não pertence à Família Cortes dianteiro", 27, Kind::Mensagem, {}},
        {"concluded table",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &) { t.exec(S("UPDATE mervo_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1001")); },
         "Operação não Permitida! Ordem de Produção já conclúida! ", 27},
        {"label not read", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->controles.mostra(S("Panel_Etiqueta"), true); },
         "Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ", 27},
        {"mode 3 without a traceability label",
         [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) {
             s->cxRadioGroup1Click(kFormaLeitorBalanca);
             s->controles.texto(S("Edit6"), S("123"));
         },
         "É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!", 27},
        {"composite label outside mode 3", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->LeuProdutoCompostoBalanca = true; },
         "É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!", 27},
        {"no product",
         [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) {
             s->versaoControleEstoque = 2; // no family check before it
             s->controles.texto(S("Edit3"), QString());
         },
         "É necessário informar o produto!", 27},
        {"confirm button disabled", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->controles.habilita(S("B_Confirma"), false); },
         nullptr, 0, Kind::Mensagem, {}, false},
        {"no entry mode", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->controles[S("cxRadioGroup1")].indice = -1; },
         "Informe a \"Forma de Entrada\" para continuar !", 20},
        {"pieces exhausted",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             t.exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 1"));
             t.exec(S("UPDATE mervo_pcp.ordem_producao SET quantidade = 0.5, codigo_unidade_medida = 'UN' "
                      "WHERE id_tabela_pcp = 1001"));
             s->Q_Parametros.Refresh();
             s->AtualizaGrids();
         },
         "Operação não Permitida! Quantidade de peças esgotada! ", 27, Kind::Mensagem, {}},
        {"yield control without a lot",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             s = t.comRendimento();
             s->controles.texto(S("Edit4"), QString());
         },
         "É necessário informar o Lote!!!", 20, Kind::MensagemPesagem},
        {"yield control with a lot the operator may not use",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             s = t.comRendimento(false);
         },
         "Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!", 12,
         Kind::MensagemPesagem},
        {"negative packaging tare of a quartered product",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             t.exec(S("UPDATE mervo_ven.produto SET embalagem_individual = -5 WHERE codigo_produto = 1001"));
             s->controles.texto(S("Edit3"), S("1001"));
         },
         "Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens "
         "cadastradas, embalagem individual e coletiva!",
         20},
        // The tares subtracted: the fields refuse a negative value when left, so only a tare set
        // by other means reaches the confirmation's own check.
        {"negative hook tare", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->vTaraGancheira = -1; },
         "Valor da tara gancheira não pode ser menor que zero!", 20},
        {"negative trolley tare", [](ConfirmationTest &, std::unique_ptr<SessaoEstacao> &s) { s->vTaraCarretilha = -0.5; },
         "Valor da tara carretilha não pode ser menor que zero!", 20},
        {"product outside the family under yield control",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             s = t.comRendimento();
             s->versaoControleEstoque = 2; // the family check before the weight does not apply
             s->controles.texto(S("Edit3"), S("2003"));
         },
         "Produto não permitido porque não pertence à Família Cortes dianteiro!", 12, Kind::MensagemPesagem},
        {"label already shipped",
         [](ConfirmationTest &t, std::unique_ptr<SessaoEstacao> &s) {
             t.exec(S("UPDATE mervo_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 9301"));
             s->id_registro_abate = 2013; // the demo box 9301's carcass, side 1, hind quarter
             s->banda = S("1");
             s->tipo_peca = 1;
         },
         "Esta etiqueta ja foi expedida no sistema!!", 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto s = aberta(kFormaManual);
        c.prepara(*this, s);
        ui_->clear();
        (*sounds_)->played.clear();
        manual(*s, "5");
        EXPECT_EQ(pesagens(), 0);
        const auto shown = ui_->items(c.janela);
        if (c.texto) {
            ASSERT_EQ(ui_->items().size(), 1) << qPrintable(ui_->texts().join(u'|'));
            ASSERT_EQ(shown.size(), 1) << qPrintable(ui_->texts().join(u'|'));
            EXPECT_EQ(shown.first().text, S(c.texto));
            EXPECT_EQ(shown.first().fontSize, c.tamanho);
        } else {
            EXPECT_TRUE(ui_->items().isEmpty()) << qPrintable(ui_->texts().join(u'|'));
        }
        EXPECT_EQ(tons(*s), c.tons);
        EXPECT_EQ(s->v_erro, c.erro);
        exec(S("UPDATE mervo.config_mervo SET utiliza_rendimento = 0"));
        exec(S("DELETE FROM mervo_pcp.parametro_lote_usuario WHERE usuario = upper(session_user)"));
        exec(S("UPDATE mervo_pcp.tabela_pcp SET situacao = 'A' WHERE id_tabela_pcp = 1001"));
        exec(S("UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = NULL, codigo_unidade_medida = 'KG', "
               "quantidade = CASE id_ordem_producao WHEN 5001 THEN 1800 ELSE 900 END WHERE id_tabela_pcp = 1001"));
        exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0"));
        exec(S("UPDATE mervo_ven.produto SET embalagem_individual = NULL WHERE codigo_produto = 1001"));
        exec(S("UPDATE mervo_pcp.lote_entrada SET expedido = 0 WHERE id_lote_entrada = 9301"));
    }
}

TEST_F(ConfirmationTest, AFailedWriteUndoesTheWholeConfirmation)
{
    const struct {
        const char *what;
        std::function<void(ConfirmationTest &, SessaoEstacao &)> prepara;
    } cases[] = {
        {"the printer fails after the pieces",
         [](ConfirmationTest &, SessaoEstacao &s) {
             s.imprimeEtiquetas = [](bool, bool) { throw DatabaseError(S("impressora fora de linha")); };
         }},
        {"the second piece breaks a constraint",
         [](ConfirmationTest &t, SessaoEstacao &) {
             t.exec(S("CREATE FUNCTION pg_temp.segunda_peca() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                      "IF (SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = NEW.id_ordem_producao) > 1 "
                      "THEN RAISE check_violation USING MESSAGE = 'peça recusada pela restrição'; END IF; RETURN NEW; END $$"));
             t.exec(S("CREATE TRIGGER segunda_peca AFTER INSERT ON mervo_pec.pesagem_desossa "
                      "FOR EACH ROW EXECUTE FUNCTION pg_temp.segunda_peca()"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = aberta(kFormaManual);
        c.prepara(*this, *s);
        s->controles.marca(S("cbGancheira"), true);
        s->controles.texto(S("SpinGancheira"), S("2"));
        s->CodBarra = S("99100009301017");
        manual(*s, "8");
        EXPECT_EQ(pesagens(), 0);
        const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().caption, S(".:: Erro ::."));
        EXPECT_TRUE(boxes.first().text.contains(S("\rProblemas ao confirmar processo. Processo cancelado!")));
        EXPECT_EQ(tons(*s), QStringList{S("erro")});
        EXPECT_TRUE(s->v_erro);
        EXPECT_TRUE(s->vUltimoCodigoBarraConfirmado.isEmpty());
        EXPECT_FALSE(s->controles.visivel(S("Label28")));
        // The station is usable again: the next weighing books.
        exec(S("DROP TRIGGER IF EXISTS segunda_peca ON mervo_pec.pesagem_desossa"));
        s->imprimeEtiquetas = nullptr;
        s->controles.marca(S("cbGancheira"), false);
        manual(*s, "8");
        EXPECT_EQ(pesagens(), 1);
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
    }
}

TEST_F(ConfirmationTest, PiecesWrittenBeforeAnAbandonStayCommitted)
{
    // The carcass's side also lies in a second box; the first piece's write ships that box (as
    // another station would), so the second piece finds the label shipped.
    exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, "
           "quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, liberado, cancelado, "
           "expedido, bloqueado, id_linha_producao) SELECT 9399, '00009399017', data_producao, sequencial_produto, peso, "
           "quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, 1, 0, 0, 0, 1 "
           "FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9301"));
    exec(S("INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda, "
           "tipo_peca, sequencial_produto, codigo_almoxarifado, peso, id_linha_producao, origem) "
           "VALUES (9399, 9399, 2013, 3013, 1, 1, 3, 20, 24.36, 1, 'Q')"));
    exec(S("CREATE FUNCTION pg_temp.expede() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
           "UPDATE mervo_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 9399; RETURN NEW; END $$"));
    exec(S("CREATE TRIGGER expede AFTER INSERT ON mervo_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION pg_temp.expede()"));
    const auto s = aberta(kFormaManual);
    s->id_registro_abate = 2013;
    s->banda = S("1");
    s->tipo_peca = 1;
    s->controles.marca(S("cbGancheira"), true);
    s->controles.texto(S("SpinGancheira"), S("2"));
    manual(*s, "9");
    EXPECT_EQ(pesos(), QList<double>{4.5});
    EXPECT_EQ(ui_->texts(), QStringList{S("Esta etiqueta ja foi expedida no sistema!!")});
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    EXPECT_TRUE(s->v_erro);
}

TEST_F(ConfirmationTest, ExhaustionIsCheckedOnlyWhenThePlantAsksForIt)
{
    // An order of an industrialisation table with nothing left: booked unless the plant demands
    // the order's raw material or runs stock control version 2.
    exec(S("UPDATE mervo_pcp.tabela_pcp SET origem = 'I' WHERE id_tabela_pcp = 1001"));
    exec(S("UPDATE mervo_pcp.ordem_producao SET quantidade = CASE id_ordem_producao WHEN 5002 THEN 10 ELSE 0 END "
           "WHERE id_tabela_pcp = 1001"));
    const QString produzido = S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                                "sequencial_produto) VALUES (nextval('mervo_pec.sq_pesagem_desossa'), %1, 1, 10, 4)")
                                  .arg(kOrdem);
    const struct {
        int exige;
        int versao;
        bool written;
    } cases[] = {{0, 1, true}, {1, 1, false}, {0, 2, false}};
    for (const auto &c : cases) {
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
        exec(produzido);
        exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = %1").arg(c.exige));
        const auto s = aberta(kFormaManual);
        ASSERT_EQ(s->Q_Total.FieldByName(S("RESTANTES")).toDouble(), 0.0);
        ASSERT_EQ(s->ordem().campoOrdem(S("ORIGEM")).toString(), S("I"));
        s->versaoControleEstoque = c.versao;
        manual(*s, "5");
        EXPECT_EQ(pesagens(), c.written ? 2 : 1) << c.exige << " " << c.versao;
        EXPECT_EQ(s->erroUSB, !c.written);
    }
}

TEST_F(ConfirmationTest, TheRecordCarriesTheStationsChoices)
{
    // Yield control with the day starting after now: the movement belongs to the day before.
    exec(S("UPDATE mervo_pcp.parametros SET hora_inicio_dia = '23:59'"));
    const auto s = comRendimento();
    s->controles.mostra(S("pnlDadosEspecie"), false);
    manual(*s, "5");
    ASSERT_EQ(pesagens(), 1) << qPrintable(ui_->texts().join(u'|'));
    const QDate hoje = SqlQuery::scalar(S("SELECT current_date")).toDate();
    const bool antesDoInicio = SqlQuery::scalar(S("SELECT localtime < time '23:59'")).toBool();
    EXPECT_EQ(SqlQuery::scalar(S("SELECT data_movimento::date FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1")
                                   .arg(kOrdem))
                  .toDate(),
              antesDoInicio ? hoje.addDays(-1) : hoje);
    // Hidden species: none of the carcass's classification is written.
    EXPECT_EQ(SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 "
                                 "AND id_especie_gado IS NULL AND id_tipificacao_gado IS NULL AND id_qualidade_carcaca IS NULL "
                                 "AND id_parametro_lote IS NOT NULL")
                                   .arg(kOrdem))
                  .toInt(),
              1);
    // The order is marked as in production once per window: a second weighing leaves it alone.
    exec(S("UPDATE mervo_pcp.ordem_producao SET situacao = 'I' WHERE id_ordem_producao = %1").arg(kOrdem));
    manual(*s, "5");
    EXPECT_EQ(pesagens(), 2);
    EXPECT_EQ(SqlQuery::scalar(S("SELECT situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(kOrdem))
                  .toString(),
              S("I"));
}

TEST_F(ConfirmationTest, TwoStationsOnOneOrderNumberTheirPiecesApart)
{
    // Another station is in the middle of its confirmation on the same order: it has numbered
    // and written its piece but not committed yet. This station's confirmation waits for it and
    // numbers after it.
    const auto s = aberta(kFormaManual);
    const QString database = db_->name();
    std::promise<int> escrita;
    std::future<int> numeroOutra = escrita.get_future();
    std::thread outra([&] {
        {
            QSqlDatabase conexao = db_->openConnection(S("outra_estacao"));
            QSqlQuery q(conexao);
            q.exec(S("BEGIN"));
            q.exec(S("SELECT 1 FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1 FOR UPDATE").arg(kOrdem));
            q.exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) "
                     "SELECT nextval('mervo_pec.sq_pesagem_desossa'), %1, coalesce(max(numero), 0) + 1, 3 "
                     "FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 RETURNING numero")
                       .arg(kOrdem));
            q.next();
            escrita.set_value(q.value(0).toInt());
            // Commit once this station waits for the order's row (or, should it never wait, after
            // a generous bound, so that the test fails instead of hanging).
            const QDeadlineTimer limite(30'000);
            for (bool esperando = false; !esperando && !limite.hasExpired();) {
                QSqlQuery espera(conexao);
                espera.exec(S("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND wait_event_type = 'Lock'")
                                .arg(database));
                esperando = espera.next() && espera.value(0).toInt() > 0;
            }
            q.exec(S("COMMIT"));
        }
        TestDatabase::closeConnection(S("outra_estacao"));
    });
    const int primeiro = numeroOutra.get();
    manual(*s, "5");
    outra.join();
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    SqlQuery q(S("SELECT numero FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 ORDER BY numero").arg(kOrdem));
    q.exec();
    QList<int> numeros;
    while (q.next())
        numeros.append(q.value(0).toInt());
    EXPECT_EQ(numeros, (QList<int>{primeiro, primeiro + 1}));
}

TEST_F(ConfirmationTest, AConfirmOnFrameScaleIsAskedForItsWeightOnlyWhenWeighingIsOpen)
{
    PtyPair line;
    PortMapScope map({{S("COM7"), line.slavePath()}});
    exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L'"));
    exec(S("UPDATE mervo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = 'COM7', protocolo_captura_peso = 1, "
           "comando_leitura_balanca = 5"));
    const auto s = aberta(kFormaBalanca);
    ASSERT_TRUE(s->balancaAberta());
    line.readAvailable();
    // Closed: the message and no byte to the scale.
    s->B_ConfirmaClick(OrigemConfirmacao::Operador);
    ASSERT_FALSE(ui_->items(PresentedItem::Kind::Mensagem).isEmpty());
    EXPECT_EQ(ui_->items(PresentedItem::Kind::Mensagem).last().text, S("É Necessário abrir a pesagem! "));
    // The read command would be written and flushed within the call.
    EXPECT_TRUE(line.readAvailable().isEmpty());
    // Open: exactly the read command, and nothing booked until the scale answers.
    s->teclaPressionada(Qt::Key_F1, Qt::NoModifier);
    s->B_ConfirmaClick(OrigemConfirmacao::Operador);
    QByteArray sent;
    ASSERT_TRUE(waitUntil([&] {
        sent += line.readAvailable();
        return !sent.isEmpty();
    }));
    EXPECT_EQ(sent, QByteArray(1, '\x05'));
    EXPECT_EQ(pesagens(), 0);
    // The scale answers with one frame: booked once (with the trolley's tare taken off).
    line.write("\x02" "E0012500\r");
    ASSERT_TRUE(waitUntil([&] { return pesagens() == 1; })) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(pesos(), QList<double>{9.2});
    EXPECT_TRUE(line.readAvailable().isEmpty()); // no new command before the scale's pause
}

} // namespace
} // namespace mervo::test
