// The weighing confirmation: its refusals write nothing, the weight is split into whole-gram
// pieces that add up exactly, a write books one record per piece in one transaction, and a
// failure while printing undoes the whole confirmation.

#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QTest>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1, product 2002 (Peito sem osso), no slaughter date
const QString S(const char *text) { return QString::fromUtf8(text); }

class ConfirmationTest : public StationTest {
public:
    using StationTest::exec;

protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // The order's product is among its family's raw materials; no rule of the demo's
        // selection section gets in the way.
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2002)"));
        exec(S("UPDATE mervo_pcp.parametros SET exige_produto_materia_prima_op = 0, reclas_produtos_entr_desossa = 0"));
        exec(S("UPDATE mervo_ven.produto SET peso_bruto = 10 WHERE codigo_produto = 2002")); // limits 0.01 to 18 kg
    }

    std::unique_ptr<SessaoEstacao> aberta(int forma)
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->FormCreate();
        s->FormShow();
        if (s->formaEntrada() != forma)
            s->cxRadioGroup1Click(forma);
        s->Edit3Changed(S("2002"));
        s->controles.texto(S("Edit3"), S("2002"));
        ui_->clear();
        (*sounds_)->played.clear();
        return s;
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
    EXPECT_EQ((*sounds_)->played.last(), S("beep")); // the success sound (its file is missing here)
    EXPECT_EQ(SqlQuery::scalar(S("SELECT situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(kOrdem)).toString(),
              S("P"));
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
    } cases[] = {
        {0.01, true, nullptr},
        {18.0, true, nullptr},
        {18.001, false, "Peso Inválido !!! 18.00 acima do peso máximo 18.00"},
        {0.009, false, "Peso Inválido !!! 0.01 abaixo do peso mínimo 0.01"},
    };
    for (const auto &c : cases) {
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem));
        const auto s = aberta(kFormaBalanca);
        s->controles.habilita(S("B_Confirma"), true);
        s->Nova_Pesagem = true;
        s->Peso_Gravar = c.peso;
        s->B_ConfirmaClick(OrigemConfirmacao::Operador);
        EXPECT_EQ(pesagens(), c.written ? 1 : 0) << c.peso;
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
    const struct {
        const char *what;
        std::function<void(ConfirmationTest &, SessaoEstacao &)> prepara;
        const char *texto;
        int tamanho;
        bool erro = true; // the reception check ends without flags
    } cases[] = {
        {"product not received by the order's reception",
         [](ConfirmationTest &t, SessaoEstacao &s) {
             t.exec(S("UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = 9201 WHERE id_ordem_producao = 5002"));
             t.exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2005)"));
             s.controles.texto(S("Edit3"), S("2005"));
         },
         "Produto não permitido!\rO lote de matéria prima 5002 da Ordem de Produção 1001 está relacionado à recepção [9201] "
         "e este produto não foi recepcionado!",
         18, false},
        {"mode 3 without a traceability label",
         [](ConfirmationTest &, SessaoEstacao &s) {
             s.cxRadioGroup1Click(kFormaLeitorBalanca);
             s.controles.texto(S("Edit6"), S("123"));
         },
         "É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!", 27},
        {"concluded table",
         [](ConfirmationTest &t, SessaoEstacao &) { t.exec(S("UPDATE mervo_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 1001")); },
         "Operação não Permitida! Ordem de Produção já conclúida! ", 27},
        {"label not read",
         [](ConfirmationTest &, SessaoEstacao &s) { s.controles.mostra(S("Panel_Etiqueta"), true); },
         "Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ", 27},
        {"product outside the family", [](ConfirmationTest &, SessaoEstacao &s) { s.controles.texto(S("Edit3"), S("2003")); },
         "O Produto 2003 não pertence à Família Cortes dianteiro", 27},
        {"no entry mode", [](ConfirmationTest &, SessaoEstacao &s) { s.controles[S("cxRadioGroup1")].indice = -1; },
         "Informe a \"Forma de Entrada\" para continuar !", 20},
        {"composite label outside mode 3", [](ConfirmationTest &, SessaoEstacao &s) { s.LeuProdutoCompostoBalanca = true; },
         "É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!", 27},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = aberta(kFormaManual);
        c.prepara(*this, *s);
        manual(*s, "5");
        EXPECT_EQ(pesagens(), 0);
        ASSERT_FALSE(ui_->items(PresentedItem::Kind::Mensagem).isEmpty()) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_EQ(ui_->items(PresentedItem::Kind::Mensagem).last().text, S(c.texto));
        EXPECT_EQ(ui_->items(PresentedItem::Kind::Mensagem).last().fontSize, c.tamanho);
        EXPECT_EQ(s->v_erro, c.erro);
        exec(S("UPDATE mervo_pcp.tabela_pcp SET situacao = 'A' WHERE id_tabela_pcp = 1001"));
        exec(S("UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = NULL WHERE id_ordem_producao = 5002"));
    }
}

TEST_F(ConfirmationTest, APrintFailureUndoesTheWholeConfirmation)
{
    const auto s = aberta(kFormaManual);
    s->imprimeEtiquetas = [](bool, bool) { throw DatabaseError(S("impressora fora de linha")); };
    s->controles.marca(S("cbGancheira"), true);
    s->controles.texto(S("SpinGancheira"), S("2"));
    manual(*s, "8");
    EXPECT_EQ(pesagens(), 0);
    const auto boxes = ui_->items(PresentedItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().caption, S(".:: Erro ::."));
    EXPECT_TRUE(boxes.first().text.endsWith(S("\rProblemas ao confirmar processo. Processo cancelado!")));
    EXPECT_TRUE(s->v_erro);
    EXPECT_TRUE(s->vUltimoCodigoBarraConfirmado.isEmpty());
    // The station is usable again: the next weighing books.
    s->imprimeEtiquetas = nullptr;
    s->controles.marca(S("cbGancheira"), false);
    manual(*s, "8");
    EXPECT_EQ(pesagens(), 1);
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
}

} // namespace
} // namespace mervo::test
