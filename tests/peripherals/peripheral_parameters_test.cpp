/*
 * Checks how CarregaParametrizacaoPeriferico merges the terminal row of parametro_balanca, its
 * scale items and the scale model into one parameter set, using a test database filled once per
 * suite. The seed holds terminal TERM-A of company 1 with a default item 11 and a second item 12,
 * terminal TERM-B with no items, and a TERM-A row for company 2. The tests compare each field with
 * the row that should win. They also check the defaults when no row matches and the rules for
 * parity and flow-control texts.
 */
#include "db/database_routines.h"
#include "core/workstation.h"
#include "peripherals/peripheral_parameters.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace mervo;

namespace {

class PeripheralParameters : public ::testing::Test {
protected:
    // The database is shared by the whole suite and deleted in TearDownTestSuite; only the seed
    // text is prepared here.
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("perparam"));
        seed_ = QStringLiteral(R"(
INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um'), (2, 'Dois')
    ON CONFLICT DO NOTHING;
INSERT INTO mervo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
                               posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES (901, 'toledo', 'f', 1, 5, 3),
       (902, 'indicador', NULL, NULL, NULL, NULL);
INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca, porta,
        numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, tamanho_string,
        caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, quantidade_verificacao_peso,
        variacao_verificacao_peso, sleep, mascara_string_peso, armazena_buffer, intervalo_peso,
        bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, utiliza_estabilizacao_balancao,
        tipo_leitor, porta_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor,
        bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
        enviar_feedback_leitor_serial, ativa_leitor_2, porta_leitor_2, paridade_leitor_2,
        controle_fluxo_leitor_2, utiliza_leitor_ph, porta_leitor_ph, usa_spool_impressao_etiqueta,
        terminal_sem_porta_serial, equip_clas_porta, equip_clas_bits_parada, equip_clas_paridade,
        equip_clas_inicio_toucinho, equip_clas_tamanho_pcm, trocar_prod_balanca_zerada,
        porta_impressora_1, terminal_dif)
VALUES (1, 1, 'TERM-A', 'lider', 'com2', 2, 2, 13, 3, 2, 7, 'EST', 'Zero', 0, 3, 2, 15, '##0.000', 0, 500,
        9600, 8, 1.5, 'par', 'hardware', 0, 'S', 'com5', '#', '$', 115200, 7, 2, 'impar', 'software', 1,
        1, 'com6', 'marca', 'xon', 1, 'com9', 1, 0, 'com4', 2, 'nenhum', 11, 4, 1, 'LPT1', 1);
INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca, porta,
        numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, tamanho_string)
VALUES (2, 1, 'TERM-B', 'digitron', 'COM3', 3, 0, 13, 1, 0, 6);
INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, porta)
VALUES (3, 2, 'TERM-A', 'COM8');
INSERT INTO mervo_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca,
        padrao, comunicacao, ip, ip_porta, comando_leitura_balanca, protocolo_captura_peso,
        detectar_porta_serial, tamanho_buffer, posicao_inicio_seq_pesagem, porta, bits_segundos, paridade,
        utiliza_estabilizacao_balanca, caracter_estab, armazena_buffer)
VALUES (11, 1, 901, 1, 'S', NULL, NULL, 5, 1, 1, NULL, 9, 'com7', NULL, NULL, NULL, NULL, 1),
       (12, 1, 902, 0, 'I', '10.0.0.5', 40001, NULL, 2, 0, 25, NULL, NULL, 4800, 'ímpar', 1, 'S', NULL);
)");
    }
    static void TearDownTestSuite() { delete db_; }
    // Rows are added by the first test, where a failing insert shows as that test's failure.
    void SetUp() override
    {
        if (seeded_)
            return;
        seeded_ = true;
        // Splitting on ';' works only while no literal in the seed contains a semicolon; seeded_
        // keeps later tests from inserting the rows again.
        for (const QString &statement : seed_.split(u';', Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty())
                db_->exec(statement);
        }
    }
    // Static because SetUpTestSuite runs before any fixture object exists.
    static test::TestDatabase *db_;
    static QString seed_;
    static bool seeded_;
};
test::TestDatabase *PeripheralParameters::db_ = nullptr;
QString PeripheralParameters::seed_;
bool PeripheralParameters::seeded_ = false;

TEST_F(PeripheralParameters, DefaultScaleTakesItsItemOverTheTerminalAndTheModel)
{
    // No item id is passed, so the item marked padrao, 11, is expected.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("TERM-A"));
    ASSERT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 1);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 11);
    // Item over terminal, upper case where the record says so.
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM7"));
    // The item's armazena_buffer 1 wins over the terminal's 0.
    EXPECT_TRUE(p.ArmazenaBuffer);
    // Item null: the terminal's value.
    EXPECT_EQ(p.SerialBalanca.BitsSegundos, 9600);
    EXPECT_EQ(p.SerialBalanca.Paridade, ppPar);
    EXPECT_EQ(p.SerialBalanca.ControleFluxo, cfHardware);
    // Only the first character is expected: 'EST' gives E and 'Zero' gives Z.
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E"));
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("Z"));
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    // TempoEspera comes from the sleep column, 15.
    EXPECT_EQ(p.TempoEspera, 15);
    EXPECT_DOUBLE_EQ(p.SerialBalanca.BitsParada, 1.5);
    // CaracterInicio and CaracterFim take the numeric codes 2 and 13 from inicio_string and
    // fim_string.
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 13);
    EXPECT_EQ(p.PosicoesInicioPeso, 3);
    EXPECT_EQ(p.PosicoesInicioEstab, 2);
    EXPECT_EQ(p.TamanhoString, 7);
    EXPECT_EQ(p.NumeroDecimais, 2);
    EXPECT_DOUBLE_EQ(p.VariacaoVerificacaoPeso, 2);
    EXPECT_EQ(p.MascaraStringPeso, QStringLiteral("##0.000"));
    // The model names the scale and its routine.
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("F"));
    // Weight sequence: item over model.
    EXPECT_EQ(p.FormaEnvioPeso, 1);
    // The item's position 9 wins over the model's 5; the size 3 is the model's, as the item has no
    // such column.
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 9);
    EXPECT_EQ(p.TamanhoIndicadorPesagem, 3);
    // Item only.
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.ComandoLeituraPrix, 5);
    // Both protocol fields follow the item's protocolo_captura_peso: 1 here and 2 for item 12.
    EXPECT_EQ(p.protocoloBalancaPrix, 1);
    EXPECT_EQ(p.protocoloCapturaPeso, 1);
    EXPECT_EQ(p.detectar_porta_serial, 1);
    // A null tamanho_buffer on the item gives 0.
    EXPECT_EQ(p.TamanhoBuffer, 0);
    // Terminal only: reader, second reader, pH, classification, printers, flags.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("S"));
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM5"));
    EXPECT_EQ(p.StringInicioLeitor, QStringLiteral("#"));
    EXPECT_EQ(p.StringFimLeitor, QStringLiteral("$"));
    // The reader's own serial block, 115200 and 7 data bits, is kept apart from the scale's 9600
    // and 8.
    EXPECT_EQ(p.SerialLeitor.BitsSegundos, 115200);
    EXPECT_EQ(p.SerialLeitor.BitsDados, 7);
    EXPECT_EQ(p.SerialLeitor.Paridade, ppEspaco); // "impar" without its accent
    EXPECT_EQ(p.SerialLeitor.ControleFluxo, cfSoftware);
    EXPECT_EQ(p.EnviarFeedBackLeitorSerial, 1);
    EXPECT_EQ(p.AtivaLeitor2, 1);
    EXPECT_EQ(p.PortaComunicacaoLeitor2, QStringLiteral("COM6"));
    EXPECT_EQ(p.SerialLeitor2.Paridade, ppMarca);
    EXPECT_EQ(p.SerialLeitor2.ControleFluxo, cfNenhum); // unknown text
    EXPECT_EQ(p.TerminalPossuiLeitorPH, 1);
    EXPECT_EQ(p.PortaComunicacaoLeitorPH, QStringLiteral("COM9"));
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.EquipClasPortaComunicacao, QStringLiteral("COM4"));
    EXPECT_DOUBLE_EQ(p.SerialEquipClas.BitsParada, 2);
    // 'nenhum' maps to ppNenhum, whereas an empty or unknown parity text maps to ppEspaco.
    EXPECT_EQ(p.SerialEquipClas.Paridade, ppNenhum);
    EXPECT_EQ(p.PosicaoInicialToucinho, 11);
    EXPECT_EQ(p.TamanhoCarneMagra, 4);
    EXPECT_EQ(p.trocarProdBalancaZerada, 1);
    EXPECT_EQ(p.portaImpressora1, QStringLiteral("LPT1"));
    EXPECT_EQ(p.terminalDIF, 1);
}

TEST_F(PeripheralParameters, ChosenItemIsLoadedAndItsNetworkAddressKept)
{
    // Item 12 is chosen by id although it is not the default.
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("TERM-A"), 12);
    ASSERT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 12);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(p.balancaIP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.balancaIpPorta, 40001);
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM2")); // terminal's port, upper case
    EXPECT_EQ(p.SerialBalanca.BitsSegundos, 4800);
    // The item's accented 'ímpar' gives ppImpar, unlike the terminal reader's unaccented text.
    EXPECT_EQ(p.SerialBalanca.Paridade, ppImpar);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("S"));
    EXPECT_FALSE(p.ArmazenaBuffer); // terminal's 0
    // tamanho_buffer 25 comes from item 12, against the 0 that a null gave for item 11.
    EXPECT_EQ(p.TamanhoBuffer, 25);
    EXPECT_EQ(p.protocoloCapturaPeso, 2);
    EXPECT_EQ(p.protocoloBalancaPrix, 2);
    EXPECT_EQ(p.Balanca, QStringLiteral("INDICADOR"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G")); // model without routine
    // Terminal names compare without regard to case.
    for (const QString &name : {QStringLiteral("term-a"), QStringLiteral("Term-A")})
        EXPECT_EQ(CarregaParametrizacaoPeriferico(1, name, 12).id_parametro_balanca_item.toLongLong(), 12) << name.toStdString();
}

TEST_F(PeripheralParameters, TerminalWithoutScaleItemsUsesItsOwnValues)
{
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(1, QStringLiteral("TERM-B"));
    ASSERT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 2);
    // Without items the item id is 0 and every value comes from the terminal row.
    EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 0);
    EXPECT_EQ(p.Balanca, QStringLiteral("DIGITRON"));
    // With no model row the routine is expected to be G, as for a model whose routine is null.
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM3"));
    EXPECT_EQ(p.NumeroDecimais, 3);
    // A row with nulls: zeros, and the text rules on empty texts.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(p.SerialBalanca.Paridade, ppEspaco);
    EXPECT_EQ(p.SerialBalanca.ControleFluxo, cfNenhum);
    EXPECT_TRUE(p.CaracterEstab.isEmpty());
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
}

TEST_F(PeripheralParameters, NoTerminalRowLeavesTheDefaults)
{
    // Three lookups find nothing: an unknown terminal, a company with no rows, and item 12 asked
    // of TERM-B, whose row it does not belong to.
    for (const auto &[company, terminal, item] :
         {std::tuple{1, QStringLiteral("UNKNOWN"), qint64(0)}, std::tuple{3, QStringLiteral("TERM-A"), qint64(0)},
          std::tuple{1, QStringLiteral("TERM-B"), qint64(12)}}) {
        SCOPED_TRACE(terminal.toStdString());
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(company, terminal, item);
        EXPECT_FALSE(p.Parametrizado);
        // These defaults differ from a row full of nulls: both stabilisation flags are 1 here,
        // where TERM-B's nulls gave 0.
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_TRUE(p.PortaComunicacao.isEmpty());
        EXPECT_TRUE(p.TipoRotinaBalanca.isEmpty());
        EXPECT_EQ(p.SerialBalanca.BitsSegundos, 0);
        EXPECT_EQ(p.SerialBalanca.Paridade, ppNenhum);
        EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 0);
        EXPECT_EQ(p.id_parametro_balanca_item.toLongLong(), 0);
    }
}

TEST_F(PeripheralParameters, CompanyAndWorkstationOfTheSessionPickTheTerminal)
{
    // ClientName is set in lower case and company 2 is set through pkg_mervo.set_empresa. The only
    // company-2 row is 3, so the terminal name has to match regardless of case. ClientName is
    // removed right after the call so later tests do not see it.
    qputenv("ClientName", "term-a");
    db_->exec(QStringLiteral("SELECT pkg_mervo.set_empresa(2)"));
    const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(RetornaEmpresa(), NomeEstacao());
    qunsetenv("ClientName");
    ASSERT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca.toLongLong(), 3);
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM8"));
}

// One text tried both as a parity name and as a flow-control name, with the expected result of
// each.
struct TextCase {
    const char *text;
    TParidadePeriferico parity;
    TControleFluxo flow;
};

class PeripheralTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(PeripheralTexts, ParityAndFlowControlFromTheirTexts)
{
    // Each text goes through both functions, so one table covers both rule sets.
    EXPECT_EQ(ParidadeDoTexto(QString::fromUtf8(GetParam().text)), GetParam().parity);
    EXPECT_EQ(ControleFluxoDoTexto(QString::fromUtf8(GetParam().text)), GetParam().flow);
}

// Matching ignores case but not accents or blanks: 'ÍMPAR' and 'ímpar' give ppImpar, while 'impar'
// and ' PAR' fall to ppEspaco as the empty text does. Flow control knows only hardware and
// software; everything else is cfNenhum.
INSTANTIATE_TEST_SUITE_P(Texts, PeripheralTexts,
                         ::testing::Values(TextCase{"NENHUM", ppNenhum, cfNenhum}, TextCase{"nenhum", ppNenhum, cfNenhum},
                                           TextCase{"Par", ppPar, cfNenhum}, TextCase{"ÍMPAR", ppImpar, cfNenhum},
                                           TextCase{"ímpar", ppImpar, cfNenhum}, TextCase{"impar", ppEspaco, cfNenhum},
                                           TextCase{"MARCA", ppMarca, cfNenhum}, TextCase{"ESPAÇO", ppEspaco, cfNenhum},
                                           TextCase{"", ppEspaco, cfNenhum}, TextCase{" PAR", ppEspaco, cfNenhum},
                                           TextCase{"hardware", ppEspaco, cfHardware},
                                           TextCase{"Software", ppEspaco, cfSoftware},
                                           TextCase{"XON/XOFF", ppEspaco, cfNenhum}));

} // namespace
