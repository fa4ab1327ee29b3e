// Carcass checks for the destination market against the real database: each rule with its
// limits as a table of cases over one seeded plant, the effects of a refusal, the pallet check,
// the reader's origin check and the station's entry-lot query.
#include "db/transaction.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "traceability/carcass_destination_validation.h"
#include "traceability/destination_routines.h"
#include "traceability/lote_entrada_query.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace mervo;

namespace {

// One plant: order 5001 (planning table 1001 of line 1, slaughter date 10/01/2026) whose only
// item sells through sales order 900 to destination 10 "UE"; destination 20 "MI" is the home
// market; 30 "BRA" and 31 "CHL" are origins. Carcass 100 (weighing 1000, sequence 7, age class
// 24-36 months, origin BRA on side A and CHL on side B, Chilean classes "V" and "A") lies in box
// R000000000010011 with one chamber reading (pH 5.80, matured, 36 h); carcass 101 (weighing
// 1001) was slaughtered on 09/01/2026 and lies in box R000000000010121. Box 00000002017 comes
// from a planning-table item, box 00000003017 from nothing traceable. No destination demands
// anything until a case says so.
const char *const kPlanta = R"(
INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico');
INSERT INTO mervo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES (20, 1, 'Desossa');
INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativar_validacao_procedencia)
VALUES (1, 1, 'Desossa', 0), (2, 1, 'Desossa UE', 1);
INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, situacao) VALUES (1001, 'Tabela', 1, 'A');
INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, data_abate)
VALUES (5001, 1001, 1, 1, DATE '2026-01-10');
INSERT INTO mervo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, mercado_interno) VALUES
    (10, 'UE', 'União Europeia', 'E', 0), (20, 'MI', 'Mercado Interno', 'D', 1),
    (30, 'BRA', 'Brasil', 'P', 0), (31, 'CHL', 'Chile', 'P', 0);
INSERT INTO mervo_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES (900, 10);
INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda)
VALUES (1, 1001, 3, 900);
INSERT INTO mervo_ven.produto (sequencial_produto, codigo_produto, descricao, apuracao_quantidade_expedida)
VALUES (1, 1002, 'Quarto traseiro', 0), (2, 2001, 'Acém', 1);
INSERT INTO mervo_pec.idade (id_idade, idade_minima, idade_maxima, descricao) VALUES (1, 24, 36, '2 a 3 anos');
INSERT INTO mervo_pec.lote_abate (id_lote_abate, numero_lote, sequencia, id_destino_abate) VALUES (1, 1501, 1, 30);
INSERT INTO mervo_pec.carcaca_pesagem (id_carcaca_pesagem) VALUES (1000), (1001);
INSERT INTO mervo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, data_abate, sequencia_abate,
        dia, id_idade, procedencia_final, procedencia_final_b, classificacao_chile_a, classificacao_chile_b)
VALUES (100, 1, 1000, DATE '2026-01-10', 7, 3, 1, 30, 31, 'V', 'A'),
       (101, 1, 1001, DATE '2026-01-09', 8, NULL, 1, 30, 31, 'V', 'A');
UPDATE mervo_pec.registro_abate SET brinco = 'BR-4471' WHERE id_registro_abate = 101;
INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
        codigo_almoxarifado, cancelado, expedido, id_item_tabela_pcp)
VALUES (1, 'R000000000010011', 1, 40.5, 1, 20, 0, 0, NULL),
       (2, '00000002017', 2, 20.0, 6, 20, 0, 0, 1),
       (3, '00000003017', 2, 20.0, 6, 20, 0, 0, NULL),
       (4, 'R000000000010121', 1, 41.0, 1, 20, 0, 0, NULL);
INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda)
VALUES (1, 1, 100, 1000, 1), (2, 4, 101, 1001, 1);
INSERT INTO mervo_mat.camara (codigo_camara, numero, descricao) VALUES (1, 5, 'Câmara 5');
INSERT INTO mervo_pec.historico_abertura_camara (codigo_camara, id_registro_abate, data_fechamento, data_abertura,
        data_abate, resultado_classificacao, maturacao, valor_ph)
VALUES (1, 100, TIMESTAMP '2026-01-10 18:00', TIMESTAMP '2026-01-12 06:00', DATE '2026-01-10', 'EX', 1, 5.80),
       (1, 101, TIMESTAMP '2026-01-09 18:00', TIMESTAMP '2026-01-11 06:00', DATE '2026-01-09', 'EX', 1, 5.80);
INSERT INTO mervo_pec.motivo_desclassificacao (motivo_desclassificacao, descricao) VALUES (5, 'Contusão'), (6, 'Abscesso');
)";

class CarcassDestinationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("carcass_destination"));
        // Decoded as UTF-8 because the seed holds accented names that the expected messages
        // repeat.
        db_->exec(QString::fromUtf8(kPlanta));
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }

    // gtest builds a new fixture object for each test, so validacao_ and sons_ start empty every
    // time.
    void SetUp() override
    {
        // Every case changes the plant inside a transaction that is rolled back afterwards.
        unidade_ = std::make_unique<Transaction>();
        estacao_.codigoEmpresa = 1;
        estacao_.idLinhaProducao = 1;
        estacao_.idOrdemProducao = 5001;
        estacao_.operacao = QStringLiteral("D");
        estacao_.dataAbate = QDate(2026, 1, 10);
        estacao_.formaEntrada = 3;
        estacao_.id_registro_abate = 100;
        estacao_.id_carcaca_pesagem = 1000;
        estacao_.minimoMesesCronologia = 24;
        estacao_.maximoMesesCronologia = 36;
        // Opens the entry-lot query on company 1 for carcass 100's box, so rules that reach the
        // carcass through its box find lot 1.
        lote_.open(1, QStringLiteral("R000000000010011"));
    }
    // Destroying the transaction after the test body undoes the case's preparo before the next
    // test.
    void TearDown() override { unidade_.reset(); }

    // Built on first use, so a test can change estacao_ and lote_ before the validator exists;
    // every int it passes to its callback is appended to sons_.
    ValidacaoDestinoCarcaca &validacao()
    {
        if (!validacao_)
            validacao_ = std::make_unique<ValidacaoDestinoCarcaca>(estacao_, lote_, [this](int som) { sons_.append(som); });
        return *validacao_;
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite, so all tests of a suite share
    // one database.
    static test::TestDatabase *db_;
    std::unique_ptr<Transaction> unidade_;
    DadosEstacaoCarcaca estacao_;
    LoteEntradaQuery lote_;
    QList<int> sons_;
    // Declared after estacao_, lote_ and sons_, so it is destroyed before the members it was
    // given.
    std::unique_ptr<ValidacaoDestinoCarcaca> validacao_;
    // Records what the validation presents; tests read it through items(), last(), texts() and
    // empty().
    test::ScriptedPresenterScope ui_;
};

test::TestDatabase *CarcassDestinationTest::db_ = nullptr;

// ---------------------------------------------------------------------------------------------
// The rules, one case per limit.

struct CasoRegra {
    const char *nome;
    const char *preparo;                              // run in the case's transaction
    std::function<void(DadosEstacaoCarcaca &, LoteEntradaQuery &)> estacao; // station changes
    // Side passed to the validation: "1" or "A" for side A, "2" or "B" for side B, as the side-B
    // cases show with both spellings.
    const char *banda;
    const char *mensagem;                             // nullptr: the carcass passes
    // Expected font size of the message, which differs by rule: 22 for pH readings and unmatured
    // chambers, 20 for classification, maturation hours and dates, 18 for age, origin and
    // declassification, 16 for an unquartered box.
    int tamanho;
    // True when a refusal must call the callback once with 1; origin and declassification refusals
    // make no call.
    bool som;
    bool semConsultaAbate = false;                    // passes before any slaughter-record query
};

void PrintTo(const CasoRegra &c, std::ostream *os) { *os << c.nome; }

// Template for the pH cases: %1 and %2 become the matured limits, the unmatured limits stay 6.0 to
// 6.5, and the inserted pair permits origin BRA for destination 10, so with UE enabled only the pH
// rule can refuse.
const char *const kPhUE = "UPDATE mervo_pec.destino_abate SET ph = 1, minimo_ph_maturado = %1, maximo_ph_maturado = %2,"
                          " minimo_ph = 6.0, maximo_ph = 6.5 WHERE id_destino_abate = 10;"
                          "INSERT INTO mervo_pec.destino_abate_procedencia VALUES (10, 30, 1, 0, NULL);";

std::vector<CasoRegra> casosRegras()
{
    // UE marks the station as enabled for the European market; nada leaves the station as SetUp
    // built it.
    const auto UE = [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.habilitadoUE = true; };
    const auto nada = [](DadosEstacaoCarcaca &, LoteEntradaQuery &) {};
    // Clears the station's carcass ids and reopens the lot on another box of company 1, so the
    // rules must reach a carcass through the box or find none.
    const auto semCarcaca = [](const char *caixa) {
        return [caixa](DadosEstacaoCarcaca &e, LoteEntradaQuery &l) {
            e.id_registro_abate = 0;
            e.id_carcaca_pesagem = 0;
            l.open(1, QString::fromLatin1(caixa));
        };
    };
    // Carcass 100 reads pH 5.80 matured, so a limit equal to 5.80 passes on either side, while
    // 5.81 as minimum or 5.79 as maximum refuses.
    static const QByteArray phMinimo = QByteArray(kPhUE).replace("%1", "5.80").replace("%2", "6.20");
    static const QByteArray phMaximo = QByteArray(kPhUE).replace("%1", "5.50").replace("%2", "5.80");
    static const QByteArray phAcima = QByteArray(kPhUE).replace("%1", "5.81").replace("%2", "6.20");
    static const QByteArray phAbaixo = QByteArray(kPhUE).replace("%1", "5.50").replace("%2", "5.79");
    // With maturacao 0 the unmatured limits 6.0 to 6.5 apply instead and 5.80 falls below them;
    // the message prints them as "6 a 6.5".
    static const QByteArray phNaoMaturada = QByteArray(kPhUE).replace("%1", "5.50").replace("%2", "5.90")
        + "UPDATE mervo_pec.historico_abertura_camara SET maturacao = 0 WHERE id_registro_abate = 100;";
    // Every demand here is impossible to meet (pH 9 to 9, 99 hours, at least 90 months, order date
    // 1 Feb 2026), so a pass under these settings proves that no rule ran.
    const char *todasExigencias =
        "UPDATE mervo_pec.destino_abate SET data_abate = 1, ph = 1, minimo_ph = 9, maximo_ph = 9, tempo_maturacao = 1,"
        " qtde_tempo_maturacao = 99, exigencia_cronologia = 1, mes_minino_cronologia = 90, classificado_abate = 1"
        " WHERE id_destino_abate = 10; UPDATE mervo_pcp.ordem_producao SET data_abate = DATE '2026-02-01';";
    // Value-list prefix for origin pairs; sql() appends rows of destination, origin, permitir,
    // exige_classificacao_chile and classificacoes_permitidas.
    const char *paresUE = "INSERT INTO mervo_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia,"
                          " permitir, exige_classificacao_chile, classificacoes_permitidas) VALUES ";
    // The carcass pH prints as 5.8 with the trailing zero dropped; %1 takes the destination's
    // range.
    const char *msgPh = "Esta carcaça não está classificada por PH!\rPH Carcaça = 5.8\rPH Mercado Destino = %1";
    const char *msgCronologia =
        "Esta carcaça possui uma cronologia(24 - 36) não válida para o Destino da Ordem de Venda que prevê Cronologia "
        "de \"%1\". \rO destino informado na Ordem de Venda exige que a Cronologia seja válida!!";
    const char *msgSemParametro = "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta "
                                  "Ordem de Produção.\rAcesse o cadastro de \"Destino Abate\" e informe as procedências "
                                  "permitidas!!!";
    static QList<QByteArray> textos; // keeps composed texts alive for the table
    // Worked: fmt(msgPh, "5.81 a 6.2") stores the template with %1 replaced in textos and hands
    // back that copy's data, which the table keeps as a plain pointer.
    const auto fmt = [](const char *modelo, const char *valor) {
        textos.append(QByteArray(modelo).replace("%1", valor));
        return textos.last().constData();
    };
    const auto sql = [](const QByteArray &a, const char *b = "") {
        textos.append(a + b);
        return textos.last().constData();
    };

    // Side A has origin BRA and class V, side B origin CHL and class A. Missing or non-permitted
    // pairs refuse only a UE-enabled station. A Chilean-class list is split on ';' with blanks and
    // empty entries ignored, so ' X ;; V ;' admits V, while a list lacking the carcass's class
    // refuses even without UE. An anomaly counts only when its side letters include the side read
    // and its motive declassifies for the destination.
    return {
        {"NothingDemandedPasses", "", nada, "1", nullptr, 0, false},
        // pH, plant enabled for the European market.
        {"PhAtMinimumPasses", phMinimo.constData(), UE, "1", nullptr, 0, false},
        {"PhAtMaximumPasses", phMaximo.constData(), UE, "1", nullptr, 0, false},
        {"PhBelowMinimumRefused", phAcima.constData(), UE, "1", fmt(msgPh, "5.81 a 6.2"), 22, true},
        {"PhAboveMaximumRefused", phAbaixo.constData(), UE, "1", fmt(msgPh, "5.5 a 5.79"), 22, true},
        {"PhOfUnmaturedCarcassUsesOtherLimits", phNaoMaturada.constData(), UE, "1", fmt(msgPh, "6 a 6.5"), 22, true},
        {"NoPhReadingRefused",
         "UPDATE mervo_pec.destino_abate SET ph = 1 WHERE id_destino_abate = 10;"
         "DELETE FROM mervo_pec.historico_abertura_camara WHERE id_registro_abate = 100;",
         nada, "1", "PH não informado para esta Carcaça!\rData Abate: 10/01/2026\rSequência: 7", 22, true},
        // pH classification without the European market.
        {"ModelSNeedsEX",
         "UPDATE mervo_pec.destino_abate SET ph = 1, modelo_rastreabilidade = 'S' WHERE id_destino_abate = 10;"
         "UPDATE mervo_pec.historico_abertura_camara SET resultado_classificacao = 'NR' WHERE id_registro_abate = 100;",
         nada, "1",
         "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \rE o destino informado na "
         "Ordem de Venda exige que o PH seja verificado.!!",
         20, true},
        {"ModelNRefusesNE",
         "UPDATE mervo_pec.destino_abate SET ph = 1, modelo_rastreabilidade = 'N' WHERE id_destino_abate = 10;"
         "UPDATE mervo_pec.historico_abertura_camara SET resultado_classificacao = 'NE' WHERE id_registro_abate = 100;",
         nada, "1",
         "Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na Digitação de PH. "
         "\rE o destino informado na Ordem de Venda exige que o PH seja verificado.!!",
         20, true},
        {"ModelNAcceptsNR",
         "UPDATE mervo_pec.destino_abate SET ph = 1, modelo_rastreabilidade = 'N' WHERE id_destino_abate = 10;"
         "UPDATE mervo_pec.historico_abertura_camara SET resultado_classificacao = 'NR' WHERE id_registro_abate = 100;",
         nada, "1", nullptr, 0, false},
        // Maturation: the chamber was closed 36 hours.
        {"MaturationHoursEqualPass",
         "UPDATE mervo_pec.destino_abate SET tempo_maturacao = 1, qtde_tempo_maturacao = 36 WHERE id_destino_abate = 10;",
         nada, "1", nullptr, 0, false},
        {"MaturationOneHourShortRefused",
         "UPDATE mervo_pec.destino_abate SET tempo_maturacao = 1, qtde_tempo_maturacao = 37 WHERE id_destino_abate = 10;",
         nada, "1",
         "A quantidade de tempo de maturação - 37 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
         "câmara (5 - Câmara 5) - 36 hora(s) -. \rE o destino informado na Ordem de Venda exige que seja maior ou "
         "igual.!!",
         20, true},
        {"NonMaturedChamberRefused",
         "UPDATE mervo_pec.destino_abate SET tempo_maturacao = 1, qtde_tempo_maturacao = 1 WHERE id_destino_abate = 10;"
         "UPDATE mervo_pec.historico_abertura_camara SET maturacao = 0 WHERE id_registro_abate = 100;",
         nada, "1", "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!", 22, true},
        // Age class 24-36 months.
        {"AgeClassEqualToRangePasses",
         "UPDATE mervo_pec.destino_abate SET exigencia_cronologia = 1, mes_minino_cronologia = 24,"
         " mes_maximo_cronologia = 36 WHERE id_destino_abate = 10;",
         nada, "1", nullptr, 0, false},
        {"AgeRangeOneMonthAboveMinimumRefused",
         "UPDATE mervo_pec.destino_abate SET exigencia_cronologia = 1, mes_minino_cronologia = 25,"
         " mes_maximo_cronologia = 36 WHERE id_destino_abate = 10;",
         nada, "1", fmt(msgCronologia, "25 à 36"), 18, true},
        {"AgeRangeOneMonthBelowMaximumRefused",
         "UPDATE mervo_pec.destino_abate SET exigencia_cronologia = 1, mes_minino_cronologia = 24,"
         " mes_maximo_cronologia = 35 WHERE id_destino_abate = 10;",
         nada, "1", fmt(msgCronologia, "24 à 35"), 18, true},
        // Origins (side A: BRA).
        {"MissingOriginPairsPassWithoutUE", "", nada, "1", nullptr, 0, false},
        {"MissingOriginPairsRefusedWithUE", "", UE, "1", msgSemParametro, 18, false},
        {"OriginNotPermittedPassesWithoutUE", sql(paresUE, "(10, 30, 0, 0, NULL)"), nada, "1", nullptr, 0, false},
        {"OriginNotPermittedRefusedWithUE", sql(paresUE, "(10, 30, 0, 0, NULL)"), UE, "1",
         "O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada para \"BRA\" - Brasil", 18,
         false},
        {"ChileanClassAmongBlanksPasses", sql(paresUE, "(10, 30, 1, 1, ' X ;; V ;')"), UE, "1", nullptr, 0, false},
        {"ChileanClassMissingRefusedWithoutUE", sql(paresUE, "(10, 30, 0, 1, 'X;;  ;')"), nada, "1",
         "O Mercado Destino \"União Europeia\" da O.V. não permite a Classificação Chile \"V\"", 18, false},
        // Side B: origin CHL, class "A".
        {"SideBUsesItsOwnClass", sql(paresUE, "(10, 31, 1, 1, 'V')"), nada, "2",
         "O Mercado Destino \"União Europeia\" da O.V. não permite a Classificação Chile \"A\"", 18, false},
        {"SideBLetterUsesItsOwnClass", sql(paresUE, "(10, 31, 1, 1, 'A')"), UE, "B", nullptr, 0, false},
        {"SideBOriginNeedsItsPair", sql(paresUE, "(10, 30, 1, 0, NULL)"), UE, "2", msgSemParametro, 18, false},
        // Declassification.
        {"DeclassifiedSlaughterLotRefused", "INSERT INTO mervo_pec.lote_abate_desclassificado VALUES (1, 10);", nada,
         "1", "Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino UE!",
         18, false},
        {"LotDeclassifiedForAnotherMarketPasses", "INSERT INTO mervo_pec.lote_abate_desclassificado VALUES (1, 20);",
         nada, "1", nullptr, 0, false},
        {"AnomalyOfBothSidesDeclassifies",
         "UPDATE mervo_pec.destino_abate SET classificado_abate = 1 WHERE id_destino_abate = 10;"
         "INSERT INTO mervo_pec.destino_abate_motivo VALUES (10, 5, 1), (10, 6, 1);"
         "INSERT INTO mervo_pec.historico_anomalia VALUES (100, 'AB', 5), (100, 'B', 6);",
         nada, "2",
         "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino UE\rMotivo(s) :Contusão , "
         "Abscesso",
         18, false},
        {"AnomalyOfOtherSideIgnored",
         "INSERT INTO mervo_pec.destino_abate_motivo VALUES (10, 6, 1);"
         "INSERT INTO mervo_pec.historico_anomalia VALUES (100, 'B', 6);"
         "INSERT INTO mervo_pec.destino_abate_procedencia VALUES (10, 30, 1, 0, NULL);",
         UE, "1", nullptr, 0, false},
        {"AnomalyThatDoesNotDeclassifyPasses",
         "UPDATE mervo_pec.destino_abate SET classificado_abate = 1 WHERE id_destino_abate = 10;"
         "INSERT INTO mervo_pec.destino_abate_motivo VALUES (10, 5, 0);"
         "INSERT INTO mervo_pec.historico_anomalia VALUES (100, 'A', 5);",
         nada, "1", nullptr, 0, false},
        // Slaughter date.
        {"OrderWithoutSlaughterDateRefused",
         "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10;",
         [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.dataAbate = QDate(); }, "1",
         "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote "
         "Matéria-Prima\".",
         20, true},
        {"SameSlaughterDatePasses", "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10;",
         nada, "1", nullptr, 0, false},
        {"OtherSlaughterDateRefusedForExport",
         "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10;",
         [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.dataAbate = QDate(2026, 1, 11); }, "1",
         "A data de abate da ordem de produção (11/01/2026) não é a mesma do abate da carcaça (10/01/2026). \rE o "
         "destino informado na Ordem de Venda exige que essas datas sejam iguais!",
         20, true},
        {"OtherSlaughterDateRefusedForHomeMarket",
         "UPDATE mervo_pcp.item_tabela_pcp SET id_ordem_venda = NULL;"
         "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 20;",
         [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.dataAbate = QDate(2026, 1, 11); }, "1",
         "A data de abate da ordem de produção (11/01/2026) não é a mesma do abate da carcaça (10/01/2026). \rE o "
         "destino M.I. exige que essas datas sejam iguais!",
         20, true},
        // Boxes.
        {"PlanningItemBoxPassesWithoutCarcass", todasExigencias, semCarcaca("00000002017"), "1", nullptr, 0, false, true},
        {"UnquarteredBoxRefusedWhenCarcassNeeded",
         "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10;", semCarcaca("00000003017"),
         "1",
         "A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para "
         "validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !\rEsta etiqueta não "
         "pode ser lida nesta O.P.!",
         16, true},
        {"QuarteredBoxFindsItsCarcass", "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10;",
         semCarcaca("R000000000010121"), "1",
         "A data de abate da ordem de produção (10/01/2026) não é a mesma do abate da carcaça (09/01/2026). \rE o "
         "destino informado na Ordem de Venda exige que essas datas sejam iguais!",
         20, true},
        // Orders the rules do not apply to.
        {"ReprocessingOperationPasses", todasExigencias,
         [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.operacao = QStringLiteral("R"); }, "1", nullptr, 0, false,
         true},
        {"MovementSPasses", todasExigencias,
         [](DadosEstacaoCarcaca &e, LoteEntradaQuery &) { e.vFormaMovimentacao = QStringLiteral("S"); }, "1", nullptr, 0,
         false, true},
        {"WithoutDestinationsOnlyOriginRuleApplies",
         "UPDATE mervo_ven.ordem_venda SET id_destino_abate = NULL;"
         "UPDATE mervo_pec.destino_abate SET data_abate = 1, ph = 1, classificado_abate = 1;",
         UE, "1", msgSemParametro, 18, false},
    };
}

// Runs each CasoRegra through the same fixture, so every case gets its own rolled-back
// transaction.
class CarcassRuleTest : public CarcassDestinationTest, public ::testing::WithParamInterface<CasoRegra> {};

TEST_P(CarcassRuleTest, ValidatesCarcassForDestination)
{
    const CasoRegra &c = GetParam();
    // The preparo runs before the station changes, since semCarcaca opens the lot against the data
    // as prepared.
    db_->exec(QString::fromUtf8(c.preparo));
    c.estacao(estacao_, lote_);

    // First use of validacao(), so the validator sees the station as the case left it.
    const bool ok = validacao().ValidaDestinoCarcaca(QString::fromLatin1(c.banda));

    // The return value and v_erro must agree: true with no error flag on a pass, false with the
    // flag set on a refusal.
    EXPECT_EQ(ok, c.mensagem == nullptr);
    EXPECT_EQ(estacao_.v_erro, c.mensagem != nullptr);
    // An inactive Q_RegistroAbate shows the case was decided before the slaughter record was ever
    // opened.
    if (c.semConsultaAbate) {
        EXPECT_FALSE(validacao().Q_RegistroAbate.Active());
    }
    // A pass must present nothing and make no callback; on failure the presented texts are printed
    // joined by '|'.
    if (c.mensagem == nullptr) {
        EXPECT_TRUE(ui_->empty()) << ui_->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(sons_.isEmpty());
        return;
    }
    // A refusal presents exactly one Mensagem item with the exact text and font size, and calls
    // the callback once with 1 only when som is set.
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().kind, test::PresentedItem::Kind::Mensagem);
    EXPECT_EQ(ui_->last().text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(ui_->last().fontSize, c.tamanho);
    EXPECT_EQ(sons_, c.som ? QList<int>{1} : QList<int>{});
}

// casosRegras() runs once, when the instances are registered, and each instance is named after its
// nome.
INSTANTIATE_TEST_SUITE_P(Rules, CarcassRuleTest, ::testing::ValuesIn(casosRegras()),
                         [](const auto &caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------------------------------------

TEST_F(CarcassDestinationTest, KeyboardReaderFlagOnlyForManualKeyboardReadInReaderModes)
{
    // Declassifying slaughter lot 1 for destination 10 makes every call below refuse, so each
    // iteration reaches the reader flag.
    db_->exec(QStringLiteral("INSERT INTO mervo_pec.lote_abate_desclassificado VALUES (1, 10)"));
    struct Caso {
        bool CheckBox2;
        int formaEntrada;
        const char *tipoLeitor;
        bool erroUSB;
    };
    // In these rows erroUSB is set only when CheckBox2 is true, formaEntrada is 2 or 3 and
    // tipoLeitor is "L"; each other row breaks one of those three conditions.
    const Caso casos[] = {{true, 2, "L", true}, {true, 3, "L", true}, {true, 1, "L", false},
                          {false, 2, "L", false}, {true, 3, "S", false}};
    for (const Caso &c : casos) {
        estacao_.CheckBox2 = c.CheckBox2;
        estacao_.formaEntrada = c.formaEntrada;
        estacao_.tipoLeitor = QString::fromLatin1(c.tipoLeitor);
        // The same validator serves every iteration, so both flags are cleared before each call.
        estacao_.erroUSB = false;
        estacao_.v_erro = false;
        EXPECT_FALSE(validacao().ValidaDestinoCarcaca(QStringLiteral("1")));
        EXPECT_EQ(estacao_.erroUSB, c.erroUSB) << c.formaEntrada << c.tipoLeitor << c.CheckBox2;
        EXPECT_TRUE(estacao_.v_erro);
    }
}

// The numbers below trace the aggregation: minima take the larger value (pH 5.5 and 5.6 give 5.6,
// months 18 and 12 give 18), maxima the smaller (pH 6.2 and 6.1 give 6.1, months 36 and 30 give
// 30), maturation hours the larger (48 and 24 give 48), and a flag set by any one destination is
// set in the result.
TEST_F(CarcassDestinationTest, DestinationRequirementsAggregateTheOrdersDestinations)
{
    // Two export destinations and the home market (an item without a sales order).
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pec.destino_abate (id_destino_abate, sigla, tipo_destino, mercado_interno, ph, minimo_ph,"
        " maximo_ph, minimo_ph_maturado, maximo_ph_maturado, exigencia_cronologia, mes_minino_cronologia,"
        " mes_maximo_cronologia, modelo_rastreabilidade, tempo_maturacao, qtde_tempo_maturacao)"
        " VALUES (11, 'CN', 'E', 0, 1, 5.6, 6.1, 5.4, 5.9, 1, 12, 30, 'B', 1, 24);"
        "UPDATE mervo_pec.destino_abate SET ph = 1, minimo_ph = 5.5, maximo_ph = 6.2, minimo_ph_maturado = 5.5,"
        " maximo_ph_maturado = NULL, exigencia_cronologia = 1, mes_minino_cronologia = 18, mes_maximo_cronologia = 36,"
        " modelo_rastreabilidade = 'S', tempo_maturacao = 1, qtde_tempo_maturacao = 48 WHERE id_destino_abate = 10;"
        "UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 20;"
        "INSERT INTO mervo_ven.ordem_venda VALUES (901, 11);"
        "INSERT INTO mervo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, id_ordem_venda) VALUES (2, 1001, 901),"
        " (3, 1001, NULL);"
        "UPDATE mervo_pcp.ordem_producao SET data_abate = NULL"));
    // Opens Q_VerificaDestino for order 5001; the order's data_abate was cleared above, and the
    // query reports it as 1900-01-01.
    validacao().AbreVerificaDestino(5001);
    const DataQuery &q = validacao().Q_VerificaDestino;
    ASSERT_EQ(q.RecordCount(), 1);
    // Reads every field as a double, so integer flags and counts are compared as doubles too.
    const auto f = [&](const char *c) { return q.FieldByName(QLatin1String(c)).toDouble(); };
    EXPECT_EQ(f("ph"), 1);
    EXPECT_EQ(f("data_abate"), 1); // from the home market
    EXPECT_DOUBLE_EQ(f("minimo_ph"), 5.6);
    EXPECT_DOUBLE_EQ(f("maximo_ph"), 6.1);
    EXPECT_DOUBLE_EQ(f("minimo_ph_maturado"), 5.5);
    EXPECT_DOUBLE_EQ(f("maximo_ph_maturado"), 5.9); // a missing maximum does not limit
    EXPECT_EQ(f("mes_minino_cronologia"), 18);
    EXPECT_EQ(f("mes_maximo_cronologia"), 30);
    EXPECT_EQ(f("modelo_rastreabilidade"), 3);
    EXPECT_EQ(f("qtde_tempo_maturacao"), 48);
    EXPECT_EQ(f("ordem_exportacao"), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("data_abate_op")).toDate(), QDate(1900, 1, 1));

    // No destination at all: one row of zeros.
    db_->exec(QStringLiteral("DELETE FROM mervo_pcp.item_tabela_pcp"));
    // Even with no items left the query still returns one row, every listed field 0.
    validacao().AbreVerificaDestino(5001);
    ASSERT_EQ(q.RecordCount(), 1);
    for (const char *c : {"data_abate", "ph", "tempo_maturacao", "exigencia_cronologia", "ordem_exportacao",
                          "modelo_rastreabilidade", "classificado_abate"})
        EXPECT_EQ(f(c), 0) << c;
}

// AbreRegistroAbate takes the weighing id, the entry-lot id and the side. The cases trace the
// origin choice: the lot's own procedencia wins over both sides; otherwise side A takes
// procedencia_final and side B procedencia_final_b; a NULL final origin falls back to the
// slaughter lot's destination; with those gone too, the reception item linked to the lot supplies
// it.
TEST_F(CarcassDestinationTest, SlaughterRecordChoosesOriginAndFormatsLabelFields)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        qint64 carcaca;
        qint64 lote;
        const char *banda;
        qint64 origem;
    };
    const Caso casos[] = {
        {"side A final origin", "", 1000, 0, "A", 30},
        {"side B final origin", "", 1000, 0, "B", 31},
        {"lot origin first", "UPDATE mervo_pcp.lote_entrada SET procedencia = 20 WHERE id_lote_entrada = 1", 1000, 1,
         "B", 20},
        {"slaughter lot origin", "UPDATE mervo_pec.registro_abate SET procedencia_final = NULL", 1000, 0, "A", 30},
        {"through the lot's quartering", "", 0, 4, "B", 31},
        {"reception origin through the quartering",
         "UPDATE mervo_pec.registro_abate SET procedencia_final = NULL, procedencia_final_b = NULL;"
         "UPDATE mervo_pec.lote_abate SET id_destino_abate = NULL;"
         "INSERT INTO mervo_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao, id_destino_abate) VALUES (7, 'R', 31);"
         "INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto) VALUES (70, 7);"
         "UPDATE mervo_pcp.lote_entrada SET id_item_recepcao_produto = 70 WHERE id_lote_entrada = 4",
         0, 4, "A", 31},
    };
    for (const Caso &c : casos) {
        // Scoped to one iteration inside the fixture's transaction, so each case's preparo is
        // undone before the next.
        Transaction caso;
        db_->exec(QString::fromLatin1(c.preparo));
        // With weighing id 0 and lot 4, the carcass is found through the lot's quartering row,
        // which names carcass 101.
        validacao().AbreRegistroAbate(c.carcaca, c.lote, QString::fromLatin1(c.banda));
        ASSERT_FALSE(validacao().Q_RegistroAbate.IsEmpty()) << c.nome;
        EXPECT_EQ(validacao().Q_RegistroAbate.FieldByName(QStringLiteral("ID_DESTINO_PROCEDENCIA")).toLongLong(), c.origem)
            << c.nome;
    }
    validacao().AbreRegistroAbate(1000, 0, QStringLiteral("A"));
    // r refers to the query itself, so it shows whichever record AbreRegistroAbate opened last.
    const DataQuery &r = validacao().Q_RegistroAbate;
    // Lote_Etiqueta is slaughter sequence 7 padded to four digits.
    EXPECT_EQ(r.FieldByName(QStringLiteral("Lote_Etiqueta")).toString(), QStringLiteral("0007"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("dia")).toString(), QStringLiteral("3"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("idade_minima")).toInt(), 24);
    EXPECT_EQ(r.FieldByName(QStringLiteral("idade_maxima")).toInt(), 36);
    EXPECT_EQ(r.FieldByName(QStringLiteral("numero_lote")).toInt(), 1501);
    // Carcass 101 has no dia, and the field then carries its brinco.
    validacao().AbreRegistroAbate(1001, 0, QStringLiteral("A"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("dia")).toString(), QStringLiteral("BR-4471")); // the ear tag
}

TEST_F(CarcassDestinationTest, PhReadingsIncludeTracedReceptionThroughQuartering)
{
    // Links lot 1, the box of carcass 100, to traced reception 3, so the pH query gains a second
    // row besides the chamber reading.
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, maturacao_sanitaria, valor_ph)"
        " VALUES (3, 72, 5.65);"
        "UPDATE mervo_pcp.lote_entrada SET id_rastreio_origem = 3 WHERE id_lote_entrada = 1"));
    DataQuery &ph = validacao().Q_VerificaPH;
    // The parameter must be bound before Open runs the query.
    ph.bind(QStringLiteral("id_registro_abate"), 100);
    ph.Open();
    ASSERT_EQ(ph.RecordCount(), 2);
    // CAMARA joins the chamber's numero and descricao with " - ".
    EXPECT_EQ(ph.value(0, QStringLiteral("CAMARA")).toString(), QStringLiteral("5 - Câmara 5"));
    // Worked: the chamber closed on 10 Jan at 18:00 and opened on 12 Jan at 06:00, 36 hours apart.
    EXPECT_EQ(ph.value(0, QStringLiteral("horas")).toInt(), 36);
    // The reception row takes its hours from maturacao_sanitaria, 72, and reports maturacao as 1.
    EXPECT_EQ(ph.value(1, QStringLiteral("horas")).toInt(), 72);
    EXPECT_EQ(ph.value(1, QStringLiteral("maturacao")).toInt(), 1);
    EXPECT_DOUBLE_EQ(ph.value(1, QStringLiteral("valor_ph")).toDouble(), 5.65);
}

TEST_F(CarcassDestinationTest, PalletChecksTheCarcassItsIdsName)
{
    // Only the slaughter date is demanded, so the check turns on the carcass's day alone.
    db_->exec(QStringLiteral("UPDATE mervo_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 10"));
    // The station holds the good carcass 100; the pallet's box holds carcass 101 of another day.
    EXPECT_FALSE(validacao().ValidaDestinoCarcacaPallet(QStringLiteral("R000000000010121"), QStringLiteral("101"),
                                                        QStringLiteral("1"), QStringLiteral("1001")));
    // The refusal names carcass 101's date, so the pallet's ids were checked, not the station's.
    EXPECT_TRUE(ui_->last().text.contains(QStringLiteral("(09/01/2026)")));
    // Afterwards the lot query stays on the pallet box's lot 4, while the station's carcass ids
    // are the same as before the call.
    EXPECT_EQ(lote_.FieldByName(QStringLiteral("id_lote_entrada")).toInt(), 4);
    EXPECT_EQ(estacao_.id_registro_abate, 100);
    EXPECT_EQ(estacao_.id_carcaca_pesagem, 1000);

    // And the other way round: a good box passes while the station holds the bad carcass.
    ui_->clear();
    // Clearing v_erro and swapping in carcass 101 shows the reverse: the station's carcass plays
    // no part in the pallet check.
    estacao_.v_erro = false;
    estacao_.id_registro_abate = 101;
    estacao_.id_carcaca_pesagem = 1001;
    EXPECT_TRUE(validacao().ValidaDestinoCarcacaPallet(QStringLiteral("R000000000010011"), QStringLiteral("100"),
                                                       QStringLiteral("1"), QStringLiteral("1000")));
    // The next call passes ids of 0, so the carcass comes from box R000000000010121's quartering,
    // carcass 101, and is refused for its date.
    EXPECT_TRUE(ui_->empty());
    // A box given without ids takes its carcass from its quartering.
    EXPECT_FALSE(validacao().ValidaDestinoCarcacaPallet(QStringLiteral("R000000000010121"), QStringLiteral("0"),
                                                        QStringLiteral("1"), QStringLiteral("0")));
}

TEST_F(CarcassDestinationTest, ReaderOriginCheckListsAllowedOrigins)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        qint64 linha;
        const char *mensagem; // nullptr: allowed
    };
    const Caso casos[] = {
        {"line without the check", "", 1, nullptr},
        {"origin allowed", "INSERT INTO mervo_pcp.ordem_producao_procedencia VALUES (5001, 30), (5001, 31)", 2, nullptr},
        {"origin not allowed", "INSERT INTO mervo_pcp.ordem_producao_procedencia VALUES (5001, 31), (5001, 20)", 2,
         "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"BRA\" e não está permitida para esta "
         "Ordem de Produção! Procedências permitidas: (CHL,MI)!"},
        {"nothing allowed", "", 2,
         "Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"BRA\" e não está permitida para esta "
         "Ordem de Produção! Procedências permitidas: (Nenhuma Procêdencia permitida para essa Ordem de Produção! Por "
         "favor, verifique.)!"},
    };
    for (const Caso &c : casos) {
        // Per-iteration transaction, so origins inserted for one case are gone in the next.
        Transaction caso;
        db_->exec(QString::fromUtf8(c.preparo));
        estacao_.idLinhaProducao = c.linha;
        // Cleared each iteration so the checks below see only this call's message box.
        ui_->clear();
        EXPECT_EQ(validacao().ProcedenciaNaoPermitida(), c.mensagem != nullptr) << c.nome;
        if (c.mensagem == nullptr) {
            EXPECT_TRUE(ui_->empty()) << c.nome;
            continue;
        }
        ASSERT_EQ(ui_->items().size(), 1) << c.nome;
        // This rule shows an error message box, not the Mensagem item the rule table expects.
        EXPECT_EQ(ui_->last().kind, test::PresentedItem::Kind::MessageBox);
        EXPECT_EQ(ui_->last().boxKind, BoxKind::Error);
        EXPECT_EQ(ui_->last().text, QString::fromUtf8(c.mensagem)) << c.nome;
    }
    // A label without a slaughter record has no origin to check.
    estacao_.id_carcaca_pesagem = 0;
    lote_.open(1, QStringLiteral("00000003017"));
    EXPECT_FALSE(validacao().ProcedenciaNaoPermitida());
}

TEST_F(CarcassDestinationTest, RoutinesOfTheOriginAndQuartering)
{
    // Box R000000000010011 has quartering row 1; box 00000003017 has none.
    EXPECT_FALSE(EtiquetaSemQuarteio(QStringLiteral("R000000000010011")));
    EXPECT_TRUE(EtiquetaSemQuarteio(QStringLiteral("00000003017")));
    EXPECT_EQ(SiglaDestino(31), QStringLiteral("CHL"));
    // An unknown destination id gives an empty sigla.
    EXPECT_EQ(SiglaDestino(999), QString());
    EXPECT_EQ(DesclassificaDestinoAbate(1, 5001), QString());
    EXPECT_TRUE(ValidacaoProcedenciaAtiva(2));
    EXPECT_FALSE(ValidacaoProcedenciaAtiva(1));
}

// ---------------------------------------------------------------------------------------------

TEST_F(CarcassDestinationTest, EntryLotQueryFindsOnlyTheCompanysLotsInStock)
{
    // Six lots share box CX1: 10 cancelled, 11 shipped, 12 tied to an order lot item, 13 in
    // company 2's warehouse 40, 14 with NULL flags, 15 of product 1. Company 1 sees only 14 and
    // 15, so NULL flags count as neither cancelled nor shipped.
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra');"
        "INSERT INTO mervo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES (40, 2);"
        "INSERT INTO mervo_ven.item_pedido_lote (id_item_pedido_lote) VALUES (1);"
        "INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_almoxarifado,"
        " cancelado, expedido, id_item_pedido_lote, quantidade) VALUES"
        " (10, 'CX1', 2, 20, 1, 0, NULL, 3), (11, 'CX1', 2, 20, 0, 1, NULL, 3), (12, 'CX1', 2, 20, 0, 0, 1, 3),"
        " (13, 'CX1', 2, 40, 0, 0, NULL, 3), (14, 'CX1', 2, 20, NULL, NULL, NULL, 3), (15, 'CX1', 1, 20, 0, 0, NULL, 3)"));
    // Before any open, FieldByName gives a null value and reopen does nothing.
    LoteEntradaQuery q;
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("peso")).isNull());
    q.reopen(); // never opened: nothing to run
    EXPECT_FALSE(q.isOpen());

    q.open(1, QStringLiteral("CX1"));
    ASSERT_EQ(q.rowCount(), 2);
    // Field lookup ignores case: ID_LOTE_ENTRADA and id_lote_entrada read the same column.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).toInt(), 15); // newest first
    EXPECT_EQ(q.FieldByName(QStringLiteral("quantidade")).toInt(), 1);       // product not counted by pieces
    EXPECT_EQ(q.FieldByName(QStringLiteral("Bloqueado")).toInt(), 0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("id_quarteio")).isNull());
    // Steps the underlying query to its second row.
    q.query().Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_lote_entrada")).toInt(), 14);
    // Product 2 has apuracao_quantidade_expedida 1, so its stored 3 comes through, while product 1
    // with 0 read as 1.
    EXPECT_EQ(q.FieldByName(QStringLiteral("quantidade")).toInt(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("desc_produto")).toString(), QStringLiteral("Acém"));

    db_->exec(QStringLiteral("UPDATE mervo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 15"));
    // reopen reruns with the company and box of the last open, so the cancellation now drops lot
    // 15.
    q.reopen();
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_lote_entrada")).toInt(), 14);
    EXPECT_EQ(q.numeroCaixa(), QStringLiteral("CX1"));

    // For company 2 only lot 13, in its warehouse 40, qualifies.
    q.open(2, QStringLiteral("CX1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_lote_entrada")).toInt(), 13);
    q.open(1, QStringLiteral("R000000000010011"));
    // Lot 1 of box R000000000010011 carries its quartering row id.
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_quarteio")).toInt(), 1);
}

} // namespace
