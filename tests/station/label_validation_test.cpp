// The box-label check on the demo plant: order 5001 (planning table 1001, line 1, SIF 4507,
// reader mode) and boxes of its raw material seeded one per outcome. Each refusal shows its own
// text at its own size and in its own mode, with or without the error sound, and leaves the
// station's flags as the reader expects; a box that passes loads the product, the weight and the
// carcass and ends in the confirmation.

#include "station/session/station_session.h"
#include "station/window/station_window.h"
#include "tests/station/station_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QTest>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5001;

// Reads the bytes as UTF-8, so expected messages with accented letters such as "Acém" compare
// equal to the texts the station presents.
QString C(const char *text) { return QString::fromUtf8(text); }

// A box label of line 1 for a lot id: "991", the box number (eight digits, factory code 017).
QString codigoCaixa(qint64 id)
{
    // arg(id, 8, 10, '0') pads the id to eight decimal digits, so lot 9401 gives "991" +
    // "00009401" + "017" = "99100009401017", fourteen characters. An id of more than eight digits
    // widens the field instead of being cut.
    return QStringLiteral("991") + QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')) + QStringLiteral("017");
}

// Expected presentation of a refusal, as the outcome test checks it. Painel is the message panel
// with only OK and a given font size. Linhas is the plain message with a font size. Informacao is
// an Information message box plus a focus request for Edit3. Nada adds no check.
enum class Mostra { Nada, Painel, Linhas, Informacao };

// Seeds rows through SQL helpers, opens a session with shown() and records each confirmation the
// session raises. Every test builds its own fixture, so confirmacoes starts empty per test but is
// shared by every session a test opens.
class LabelValidationBase : public StationTest {
protected:
    // The base SetUp must run before the insert below, since that insert needs the database the
    // base prepares.
    void SetUp() override
    {
        StationTest::SetUp();
        // The operator's lots give the species selector its rows.
        exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_lote_usuario (id_parametro_lote, usuario) "
                            "SELECT id_parametro_lote, upper(session_user) FROM mervo_pcp.parametro_lote"));
    }

    // A box of the order's raw material (acém, 20.5 kg, one piece, in stock, valid for 30 days,
    // lot parameter 1), then `ajuste` with %1 standing for the lot id.
    void lote(qint64 id, const QString &ajuste = QString()) const
    {
        // numero_caixa is built in SQL with the same eight-digit padding and "017" suffix as
        // codigoCaixa, without the "991" prefix. Lot 9401 stores '00009401017', so
        // codigoCaixa(9401) finds it. The flags make a default box released and not cancelled,
        // shipped or blocked.
        exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
                            "sequencial_produto, peso, quantidade, especie_movimento, id_parametro_lote, data_validade, "
                            "codigo_almoxarifado, id_endereco_almoxarifado, liberado, cancelado, expedido, bloqueado, "
                            "id_linha_producao) VALUES (%1, lpad('%1', 8, '0') || '017', current_date - 1, 3, 20.500, "
                            "1, 'PRD', 1, current_date + 30, 20, 101, 1, 0, 0, 0, 1)")
                 .arg(id));
        // QString::arg replaces every occurrence of %1, so an adjustment may name the lot id more
        // than once. An empty adjustment runs nothing.
        if (!ajuste.isEmpty())
            exec(QString(ajuste).arg(id));
    }

    // A slaughter record (and its carcass weighing when `carcaca` is not 0) on the order's
    // slaughter day: species 1, typing 2, quality 3.
    void registro(qint64 id, qint64 carcaca, int especie = 1, int tipificacao = 2, int qualidade = 3) const
    {
        // The weighing row is inserted before the record that names it. With carcaca 0 no weighing
        // is created and the record's column is NULL.
        if (carcaca != 0)
            exec(QStringLiteral("INSERT INTO mervo_pec.carcaca_pesagem (id_carcaca_pesagem) VALUES (%1)").arg(carcaca));
        // The INSERT ... SELECT copies data_abate from order 5001, so the record falls on the
        // order's own slaughter day. SlaughterDayDiffers instead writes a fixed past date. The
        // chained arg calls fill %1 to %5 in call order.
        exec(QStringLiteral("INSERT INTO mervo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, "
                            "data_abate, sequencia_abate, id_especie, id_tipificacao, id_qualidade, id_idade, "
                            "codigo_empresa) SELECT %1, 1, %2, o.data_abate, 1, %3, %4, %5, 1, 1 "
                            "FROM mervo_pcp.ordem_producao o WHERE o.id_ordem_producao = 5001")
                 .arg(id)
                 .arg(carcaca != 0 ? QString::number(carcaca) : QStringLiteral("NULL"))
                 .arg(especie)
                 .arg(tipificacao)
                 .arg(qualidade));
    }

    // Links a lot to a slaughter record and, when carcaca is not 0, to a weighing. The quartering
    // id is the lot id itself, since %1 fills both columns.
    void quarteio(qint64 idLote, qint64 idRegistro, qint64 carcaca) const
    {
        exec(QStringLiteral("INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, "
                            "id_carcaca_pesagem, banda, tipo_peca, sequencial_produto, codigo_almoxarifado, peso, "
                            "id_linha_producao, origem) VALUES (%1, %1, %2, %3, 1, 1, 3, 20, 20.5, 1, 'Q')")
                 .arg(idLote)
                 .arg(idRegistro)
                 .arg(carcaca != 0 ? QString::number(carcaca) : QStringLiteral("NULL")));
    }

    // Opens the session for order 5001, running FormCreate before FormShow. The confirmation hook
    // is installed only after FormShow, so a confirmation during opening is not recorded.
    // Presented items and played sounds are then cleared, so the opening's own output never counts
    // in a test's assertions.
    std::unique_ptr<SessaoEstacao> shown()
    {
        auto sessao = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        sessao->FormCreate();
        sessao->FormShow();
        sessao->confirmacao = [this](OrigemConfirmacao origem) { confirmacoes.append(origem); };
        ui_->clear();
        (*sounds_)->played.clear();
        return sessao;
    }

    // Stores the code in CodBarra, then calls one of two checks: LerEtiquetaCaixa, the reader
    // path, or validarEtiqueta, the plain chain. Tests below show the plain chain lets pass an
    // expired box and a hooked box that the reader refuses.
    static void le(SessaoEstacao &sessao, const QString &codigo, bool leitor = true)
    {
        sessao.CodBarra = codigo;
        if (leitor)
            sessao.LerEtiquetaCaixa();
        else
            sessao.validarEtiqueta();
    }

    // Sounds played since the last clear; the tests only ask whether the list is empty.
    QStringList sons() const { return (*sounds_)->played; }
    // Row index recorded in controles for a lookup selector, used to read the selected species,
    // typing or quality from its query.
    static int indice(const SessaoEstacao &sessao, const char *seletor) { return sessao.controles.value(C(seletor)).indice; }

    // Origin of each confirmation in order of arrival. shown() does not clear it, so it
    // accumulates across sessions in one test unless cleared by hand.
    QList<OrigemConfirmacao> confirmacoes;
};

// --- one table of outcomes -----------------------------------------------------------------------

struct Desfecho {
    // Used as the instance name by the instantiation lambda, so it must be unique and a valid test
    // name. It also selects the four leftover cases by string comparison.
    const char *nome;
    const char *preparo;   // SQL run before the station opens; %1 is the lot id (the lot exists)
    const char *codigo;    // the code read; empty: the lot's box label
    // Also decides the pass branch: an empty text means v_erro must stay false and nothing may be
    // presented.
    const char *texto;     // the message shown; empty: the box passes
    // Checked only for Painel and Linhas.
    int tamanho;
    Mostra mostra;
    // Whether any sound must have played, not which one.
    bool som;
    bool leitor = true;    // LerEtiquetaCaixa (else validarEtiqueta)
    // Copied into vLendoPallet before the read. Expired and ExpiredOnAPallet differ only here and
    // in the text, which gains "dentro deste Pallet".
    bool lendoPallet = false;
    // The expected value of sessao->erroUSB after the read, checked for passes and refusals alike.
    bool erroUSB = false;
    bool descartaLeitura = false; // the read is dropped whatever "F12 - Manual " says
};

// Makes gtest print a failing parameter by its name instead of the struct's raw bytes.
void PrintTo(const Desfecho &d, std::ostream *os) { *os << d.nome; }

// %1 is the order's sobra flag, %2 the lot's parameter and %3 the lot id. Each arg call fills the
// lowest remaining marker, so kSobra.arg(1).arg(2).arg(9401) asks for leftover and makes lot 9401
// leftover. It also sets versao_controle_estoque to 2 for the leftover rule.
const QString kSobra = QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2;"
                                      "UPDATE mervo_pcp.ordem_producao SET sobra = %1 WHERE id_ordem_producao = 5001;"
                                      "UPDATE mervo_pcp.lote_entrada SET id_parametro_lote = %2 WHERE id_lote_entrada = %3;");

// Each row becomes one test. preparo runs after lote(9401) has created the box, so its UPDATEs
// find the row. Trailing fields left out take their defaults: in ReturnNotReleased the five flags
// are no sound, reader, no pallet, no USB error and the read dropped. WrongLength reads a fixed
// code instead of the lot's label. The four leftover rows have an empty preparo, because the test
// body fills kSobra for them.
const Desfecho kDesfechos[] = {
    {"WrongLength",
     "INSERT INTO mervo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave) VALUES (9, 10);"
     "INSERT INTO mervo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada, posicao, "
     "qtd_digitos) VALUES (9, 'NUMERO_CAIXA', 5, 8)",
     "9910000940", "Código de Barras Inválido!", 24, Mostra::Painel, true},
    {"Cancelled", "UPDATE mervo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = %1", "",
     "Etiqueta Inexistente!", 24, Mostra::Painel, true},
    {"Shipped", "UPDATE mervo_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = %1", "", "Etiqueta Inexistente!",
     24, Mostra::Painel, true},
    {"DebonedOnce",
     "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) "
     "VALUES (nextval('mervo_pec.sq_pesagem_desossa'), 5001, 1, 20.5, %1)",
     "", "Etiqueta já lida na Desossa!", 24, Mostra::Painel, true},
    {"ReturnNotReleased",
     "UPDATE mervo_pcp.lote_entrada SET especie_movimento = 'DEV', liberado = 0 WHERE id_lote_entrada = %1", "",
     "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É necessário "
     "concluir a Devolução para efetuar a saida desta etiqueta!",
     20, Mostra::Linhas, false, true, false, false, true},
    {"TraceDiverges",
     "UPDATE mervo_pcp.ordem_producao SET id_recepcao_item_rastreado = 77 WHERE id_ordem_producao = 5001;"
     "UPDATE mervo_pcp.lote_entrada SET id_rastreio_origem = 78 WHERE id_lote_entrada = %1",
     "",
     "Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( 78 ) !", 20,
     Mostra::Linhas, false, true, false, false, true},
    {"TraceMissing", "UPDATE mervo_pcp.ordem_producao SET id_recepcao_item_rastreado = 77 WHERE id_ordem_producao = 5001",
     "", "Operação não permitida! Etiqueta lida não possui o Rastreio informado !", 20, Mostra::Linhas, false, true, false, false, true},
    {"TraceMatches",
     "UPDATE mervo_pcp.ordem_producao SET id_recepcao_item_rastreado = 77 WHERE id_ordem_producao = 5001;"
     "UPDATE mervo_pcp.lote_entrada SET id_rastreio_origem = 77 WHERE id_lote_entrada = %1",
     "", "", 0, Mostra::Nada, false},
    {"ColdLossQuarteringInReaderMode",
     "UPDATE mervo_pcp.parametros SET utiliza_quebra_frio_desossa = 1;"
     "INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda) VALUES (%1, %1, 2001, 1)",
     "", "Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!", 18, Mostra::Painel, true},
    {"AnotherSif", "UPDATE mervo_pcp.lote_entrada SET codigo_sif = '2231' WHERE id_lote_entrada = %1", "",
     "Não é permitido gravar o SIF 2231!\rO lote de Matéria-Prima 5001, da Ordem de Produção 1001 pertence ao SIF 4507!",
     25, Mostra::Linhas, true, true, false, true},
    {"EmptySifCountsAsNone", "UPDATE mervo_pcp.lote_entrada SET codigo_sif = '  ' WHERE id_lote_entrada = %1", "", "", 0,
     Mostra::Nada, false},
    {"Expired", "UPDATE mervo_pcp.lote_entrada SET data_validade = DATE '2020-03-01' WHERE id_lote_entrada = %1", "",
     "Operação não permitida! Produto com data validade vencida (01/03/2020)! Verifique!", 20, Mostra::Linhas, true},
    {"ExpiredOnAPallet", "UPDATE mervo_pcp.lote_entrada SET data_validade = DATE '2020-03-01' WHERE id_lote_entrada = %1",
     "", "Operação não permitida! Produto com data validade vencida (01/03/2020) dentro deste Pallet! Verifique!", 20,
     Mostra::Linhas, true, true, true},
    {"ExpiredPassesThePlainChain",
     "UPDATE mervo_pcp.lote_entrada SET data_validade = DATE '2020-03-01' WHERE id_lote_entrada = %1", "", "", 0,
     Mostra::Nada, false, false},
    {"BlockedWithHistory",
     "UPDATE mervo_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = %1;"
     "INSERT INTO mervo_pcp.setor_bloqueio VALUES (4, 'Qualidade');"
     "INSERT INTO mervo_pcp.motivo_bloqueio VALUES (9, 'Análise');"
     "INSERT INTO mervo_pcp.historico_bloqueio_lote_entrada (id_lote_entrada, id_setor_bloqueio, id_motivo_bloqueio) "
     "VALUES (%1, 4, 9)",
     "",
     "Operação não permitida! Esse produto foi bloqueado pelo Setor: 4-Qualidade! Pelo motivo: 9-Análise! Verifique!",
     20, Mostra::Linhas, true},
    {"BlockedWithoutHistory", "UPDATE mervo_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = %1", "",
     "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! "
     "Verifique!",
     20, Mostra::Linhas, true},
    {"AnotherReception",
     "INSERT INTO mervo_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao) VALUES (501, 'T'), (502, 'T');"
     "INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto) VALUES (5021, 502);"
     "UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = 501 WHERE id_ordem_producao = 5001;"
     "UPDATE mervo_pcp.lote_entrada SET id_item_recepcao_produto = 5021 WHERE id_lote_entrada = %1",
     "",
     "Esta etiqueta possui entrada de Recepção Física (502) e a matéria-prima Informada está com à ( 501) ", 12,
     Mostra::Painel, true},
    {"NoReception",
     "UPDATE mervo_pcp.ordem_producao SET id_recepcao_produto = 501 WHERE id_ordem_producao = 5001", "",
     "Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( 501) ", 12,
     Mostra::Painel, true},
    {"NoWeight", "UPDATE mervo_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = %1", "",
     "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!", 20, Mostra::Linhas, false},
    {"NotRawMaterialOfAnActiveOrder",
     "UPDATE mervo.config_mervo SET versao_controle_estoque = 2;"
     "UPDATE mervo_pcp.lote_entrada SET sequencial_produto = 9 WHERE id_lote_entrada = %1",
     "", "Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!", 20, Mostra::Linhas,
     true, false},
    {"LeftoverAskedAndRead", "", "", "", 0, Mostra::Nada, false, false},
    {"NormalAskedAndRead", "", "", "", 0, Mostra::Nada, false, false},
    {"LeftoverAskedNormalRead", "", "",
     "Operação não permitida! Na OP 1001 foi indicado que a Materia-Prima 2001Acém sem osso precisa ser do tipo sobra de "
     "produção!",
     20, Mostra::Linhas, true, false},
    {"NormalAskedLeftoverRead", "", "",
     "Operação não permitida! A etiqueta lida é de sobra de produção e na OP 1001 foi indicado que a Materia-Prima "
     "2001Acém sem osso deve ser de produção normal!",
     20, Mostra::Linhas, true, false},
    {"PiecesAtTheHookLimit",
     "UPDATE mervo_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 3;"
     "UPDATE mervo_pcp.lote_entrada SET quantidade = 12 WHERE id_lote_entrada = %1",
     "", "", 0, Mostra::Nada, false},
    {"PiecesOverTheHookLimit",
     "UPDATE mervo_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 3;"
     "UPDATE mervo_pcp.lote_entrada SET quantidade = 13 WHERE id_lote_entrada = %1",
     "",
     "Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos "
     "Parâmetros da Produção.",
     20, Mostra::Linhas, true},
    {"NoProduct", "UPDATE mervo_pcp.lote_entrada SET sequencial_produto = NULL WHERE id_lote_entrada = %1", "",
     "É necessário informar o produto!", 0, Mostra::Informacao, false},
    {"SlaughterDayDiffers",
     "INSERT INTO mervo_pec.carcaca_pesagem (id_carcaca_pesagem) VALUES (%1);"
     "INSERT INTO mervo_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, data_abate, id_especie) "
     "VALUES (%1, %1, DATE '2020-03-01', 1);"
     "INSERT INTO mervo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, id_carcaca_pesagem, banda) "
     "VALUES (%1, %1, %1, %1, 1)",
     "", "Data de Abate lido(01/03/2020) diferente da Matéria-Prima Informada na OP!", 15, Mostra::Painel, true},
};

// Adds the Desfecho parameter to the fixture, so one test body runs once per table row.
class LabelOutcomeTest : public LabelValidationBase, public ::testing::WithParamInterface<Desfecho> {};

TEST_P(LabelOutcomeTest, ShowsItsMessageWithItsSoundAndFlags)
{
    // GetParam returns a reference into the static table, which outlives the test.
    const Desfecho &d = GetParam();
    // Its label is "99100009401017".
    constexpr qint64 kLote = 9401;
    lote(kLote);
    // The leftover rows are matched by name; any other row runs its own preparo only when that
    // text is non-empty.
    const QString nome = QString::fromLatin1(d.nome);
    // The leftover rule: the order's line asks for leftover or not, the lot's parameter is
    // leftover (2) or normal (1).
    if (nome == QLatin1String("LeftoverAskedAndRead"))
        exec(kSobra.arg(1).arg(2).arg(kLote));
    else if (nome == QLatin1String("NormalAskedAndRead"))
        exec(kSobra.arg(0).arg(1).arg(kLote));
    else if (nome == QLatin1String("LeftoverAskedNormalRead"))
        exec(kSobra.arg(1).arg(1).arg(kLote));
    else if (nome == QLatin1String("NormalAskedLeftoverRead"))
        exec(kSobra.arg(0).arg(2).arg(kLote));
    else if (*d.preparo)
        exec(QString::fromUtf8(d.preparo).arg(kLote));

    // The session is opened only after all seeding, so whatever it loads on opening sees the
    // prepared rows.
    auto sessao = shown();
    // Set before the read because the pallet flag changes the expiry text.
    sessao->vLendoPallet = d.lendoPallet;
    // *d.codigo tests the first character: an empty code reads the lot's own label.
    le(*sessao, *d.codigo ? QString::fromLatin1(d.codigo) : codigoCaixa(kLote), d.leitor);

    const QString texto = QString::fromUtf8(d.texto);
    // Only the wrong-length code must be refused before the lot query is ever opened.
    if (nome == QLatin1String("WrongLength")) {
        EXPECT_FALSE(sessao->Q_LoteEntrada.isOpen()) << "refused before any lot is looked up";
    }
    // v_erro is true exactly when a message is expected.
    EXPECT_EQ(sessao->v_erro, !texto.isEmpty());
    EXPECT_EQ(sessao->erroUSB, d.erroUSB);
    // On failure the names of the sounds played are printed.
    EXPECT_EQ(!sons().isEmpty(), d.som) << sons().join(QLatin1Char(',')).toStdString();
    // Pass branch: nothing presented and the lot id held as a double. The early return keeps the
    // refusal checks below from running on a pass.
    if (texto.isEmpty()) {
        EXPECT_TRUE(ui_->empty()) << ui_->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(sessao->id_lote_entrada, double(kLote));
        return;
    }
    // ASSERT stops the test here, since first() on an empty list would be invalid.
    ASSERT_FALSE(ui_->empty());
    // Only the first presented item is compared; later ones are not checked.
    const PresentedItem &item = ui_->items().first();
    EXPECT_EQ(item.text, texto);
    switch (d.mostra) {
    case Mostra::Painel:
        EXPECT_EQ(item.kind, PresentedItem::Kind::MensagemPainel);
        // A refusal panel offers OK alone, with neither Yes nor No.
        EXPECT_TRUE(item.panelButtons.ok && !item.panelButtons.yes && !item.panelButtons.no);
        EXPECT_EQ(item.fontSize, d.tamanho);
        break;
    case Mostra::Linhas:
        EXPECT_EQ(item.kind, PresentedItem::Kind::Mensagem);
        EXPECT_EQ(item.fontSize, d.tamanho);
        break;
    // No font size is checked here; the refusal asks for focus on Edit3, as NoProduct expects.
    case Mostra::Informacao:
        EXPECT_EQ(item.kind, PresentedItem::Kind::MessageBox);
        EXPECT_EQ(item.boxKind, BoxKind::Information);
        EXPECT_EQ(sessao->focoSolicitado, QStringLiteral("Edit3"));
        break;
    // Reached only by a refusal row that presents text with Nada, which checks nothing of the
    // item.
    case Mostra::Nada:
        break;
    }
    // A refused box is never confirmed, and nothing of it stays armed: its code, its lot.
    EXPECT_TRUE(confirmacoes.isEmpty());
    // The code is emptied and the lot id reset to 0 after every refusal in the table.
    EXPECT_TRUE(sessao->CodBarra.isEmpty());
    EXPECT_EQ(sessao->id_lote_entrada, 0);
    // Only rows marked descartaLeitura require Edit6 to be enabled after the refusal.
    if (d.descartaLeitura) {
        EXPECT_TRUE(sessao->controles.habilitado(QStringLiteral("Edit6")));
    }
}

// The lambda turns each row's nome into the test's name, e.g. Outcomes/LabelOutcomeTest.Expired/….
INSTANTIATE_TEST_SUITE_P(Outcomes, LabelOutcomeTest, ::testing::ValuesIn(kDesfechos),
                         [](const ::testing::TestParamInfo<Desfecho> &caso) { return std::string(caso.param.nome); });

// --- what a good read loads ---------------------------------------------------------------------

class LabelValidationTest : public LabelValidationBase {};

TEST_F(LabelValidationTest, DemoBoxFromTheReaderFillsProductWeightAndCarcass)
{
    auto sessao = shown();
    // The reader mode must be active on opening, since the packet below goes through the reader
    // path.
    ASSERT_EQ(sessao->formaEntrada(), kFormaLeitor);
    // As the serial reader delivers it: start and stop strings around the code.
    sessao->DataPacketLeitorPacket(QStringLiteral("\x02") + QStringLiteral("99100009301017\r\n"));

    // The presented texts are joined with '|' to explain a failure.
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sessao->CodBarra.isEmpty()); // emptied after every read
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit3")), QStringLiteral("2001"));
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Label13")), C("Acém sem osso"));
    // The label's weight is formatted with three decimals.
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit2")), QStringLiteral("24.360"));
    EXPECT_EQ(sessao->id_lote_entrada, 9301.0);
    EXPECT_EQ(sessao->id_carcaca_pesagem, 3013.0);
    EXPECT_EQ(sessao->id_registro_abate, 2013.0);
    // Each selector's recorded row is looked up in its query to read the id it shows: species 1,
    // typing 2, quality 3.
    EXPECT_EQ(sessao->Q_Especie.value(indice(*sessao, "DBLookupComboBox1"), QStringLiteral("ID_ESPECIE_GADO")).toInt(), 1);
    EXPECT_EQ(sessao->Q_SiglaTipificacao.value(indice(*sessao, "DBLookupComboBox2"), QStringLiteral("ID_TIPIFICACAO_GADO")).toInt(), 2);
    EXPECT_EQ(sessao->Q_QualidadeCarcaca.value(indice(*sessao, "DBLookupComboBox3"), QStringLiteral("ID_QUALIDADE_CARCACA")).toInt(), 3);
    // After a good read the three selectors are disabled, so the values from the carcass cannot be
    // changed by hand.
    for (const char *seletor : {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3"})
        EXPECT_FALSE(sessao->controles.habilitado(C(seletor))) << seletor;
    // The lot stays open for the confirmation, which the reader presses.
    EXPECT_EQ(sessao->Q_LoteEntrada.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong(), 9301);
    EXPECT_TRUE(sessao->controles.habilitado(QStringLiteral("B_Confirma")));
    // Exactly one confirmation, raised by the reader.
    EXPECT_EQ(confirmacoes, QList<OrigemConfirmacao>{OrigemConfirmacao::Leitor});

    // The refused demo boxes, each with the error sound.
    const struct {
        const char *codigo;
        const char *texto;
    } recusadas[] = {
        {"99100009302017", "Etiqueta já lida na Desossa!"},
        {"99100009303017", "Etiqueta não localizada no estoque!"}, // shipped: not in stock
        {"99100009305017", "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-Garantia da Qualidade! "
                           "Pelo motivo: 7-Suspeita de contaminação! Verifique!"},
        {"99100009306017", "Não é permitido gravar o SIF 2231!\rO lote de Matéria-Prima 5001, da Ordem de Produção 1001 "
                           "pertence ao SIF 4507!"},
    };
    // Messages and sounds are cleared before each code, so each refusal is checked on its own: one
    // message and some sound.
    for (const auto &r : recusadas) {
        ui_->clear();
        (*sounds_)->played.clear();
        sessao->DataPacketLeitorPacket(QString::fromLatin1(r.codigo));
        EXPECT_TRUE(sessao->v_erro) << r.codigo;
        EXPECT_EQ(ui_->texts(), QStringList{C(r.texto)}) << r.codigo;
        EXPECT_FALSE(sons().isEmpty()) << r.codigo;
    }
    ui_->clear();
    // Compared by prefix only, so the date inside the parentheses is not fixed here.
    sessao->DataPacketLeitorPacket(QStringLiteral("99100009304017"));
    ASSERT_EQ(ui_->texts().size(), 1);
    EXPECT_TRUE(ui_->texts().first().startsWith(C("Operação não permitida! Produto com data validade vencida (")));
    // Still the one confirmation from the first read: none of the later refusals confirmed.
    EXPECT_EQ(confirmacoes.size(), 1);
}

TEST_F(LabelValidationTest, DemoBoxTypedAfterF12ShowsAtTheStation)
{
    // A real window over the same order, so key presses go through its widgets.
    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    int confirmacoesJanela = 0; // the read ends by pressing F5; the booking is not this test's
    // Counts confirmations instead of letting F5 book the box.
    window.sessao().confirmacao = [&](OrigemConfirmacao) { ++confirmacoesJanela; };
    window.show();
    // Waits until the window is shown, so the key events below reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.sessao().formaEntrada(), kFormaLeitor);
    // F12 is sent to the focused widget when there is one, otherwise to the window.
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_F12);
    // F12 checks "F12 - Manual " and enables Edit6, the typed-label field.
    ASSERT_TRUE(window.CheckBox2->isChecked());
    ASSERT_TRUE(window.Edit6->isEnabled());
    // Typing the code and pressing Return triggers the read.
    QTest::keyClicks(window.Edit6, QStringLiteral("99100009301017"));
    QTest::keyClick(window.Edit6, Qt::Key_Return);

    EXPECT_FALSE(window.sessao().v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(window.sessao().CodBarra.isEmpty());
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("2001"));
    EXPECT_EQ(window.Label13->text(), C("Acém sem osso"));
    EXPECT_EQ(window.Edit2->text(), QStringLiteral("24.360"));
    // The window's selector mirrors the row the session recorded.
    EXPECT_EQ(window.DBLookupComboBox3->currentIndex(), indice(window.sessao(), "DBLookupComboBox3"));
    EXPECT_FALSE(window.DBLookupComboBox1->isEnabled());

    // A read in the reader mode switches "F12 - Manual " off; F12 again for the next typed code.
    EXPECT_FALSE(window.CheckBox2->isChecked());
    // Needed because the read above cleared the manual flag.
    press(window, Qt::Key_F12);
    // A shipped box: its message, the error sound, the label field emptied for the next read.
    (*sounds_)->played.clear();
    QTest::keyClicks(window.Edit6, QStringLiteral("99100009303017"));
    QTest::keyClick(window.Edit6, Qt::Key_Return);
    EXPECT_EQ(ui_->last().text, C("Etiqueta não localizada no estoque!"));
    // Sounds are cleared before the read so the check sees only this refusal's sound.
    EXPECT_EQ(ui_->last().fontSize, 27);
    EXPECT_FALSE(sons().isEmpty());
    EXPECT_TRUE(window.Edit6->text().isEmpty());
}

TEST_F(LabelValidationTest, TracedReceptionLoadsTheCarcassThroughTheLotOnly)
{
    // A carcass weighing numbered 1 exists, with another animal: its data must never show.
    registro(2901, 1, 2, 3, 2);
    // The box's record has no weighing and shows species 1, typing 1, quality 1. The other record
    // points at weighing 1 and shows 2, 3, 2.
    registro(2902, 0, 1, 1, 1);
    // Reception 601 is of type 'R' and has a traced item; item 6011 belongs to it.
    exec(QStringLiteral("INSERT INTO mervo_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao) VALUES (601, 'R');"
                        "INSERT INTO mervo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto) "
                        "VALUES (6011, 601);"
                        "INSERT INTO mervo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto) "
                        "VALUES (6012, 601)"));
    // The box enters through reception item 6011.
    lote(9402, QStringLiteral("UPDATE mervo_pcp.lote_entrada SET id_item_recepcao_produto = 6011 WHERE id_lote_entrada = %1"));
    // The box reaches record 2902 through its quartering, with no weighing.
    quarteio(9402, 2902, 0);

    auto sessao = shown();
    le(*sessao, codigoCaixa(9402));
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    // The reception type comes from reception 601 through the box's item.
    EXPECT_EQ(sessao->v_tipo_recepcao, QStringLiteral("R"));
    // No weighing is loaded, and record 2902's values show instead of weighing 1's animal.
    EXPECT_EQ(sessao->id_carcaca_pesagem, 0.0);
    EXPECT_EQ(sessao->id_registro_abate, 2902.0);
    EXPECT_EQ(sessao->Q_Especie.value(indice(*sessao, "DBLookupComboBox1"), QStringLiteral("ID_ESPECIE_GADO")).toInt(), 1);
    EXPECT_EQ(sessao->Q_SiglaTipificacao.value(indice(*sessao, "DBLookupComboBox2"), QStringLiteral("ID_TIPIFICACAO_GADO")).toInt(), 1);
    EXPECT_EQ(sessao->Q_QualidadeCarcaca.value(indice(*sessao, "DBLookupComboBox3"), QStringLiteral("ID_QUALIDADE_CARCACA")).toInt(), 1);
}

TEST_F(LabelValidationTest, ReclassifyingPlantKeepsTheOperatorsProduct)
{
    // reclas is the plant parameter; esperado is Edit3 after the read: 1 keeps the operator's
    // 2002, 0 takes the label's 2001.
    const struct {
        int reclas;
        const char *esperado;
    } casos[] = {{1, "2002"}, {0, "2001"}};
    for (const auto &c : casos) {
        exec(QStringLiteral("UPDATE mervo_pcp.parametros SET reclas_produtos_entr_desossa = %1").arg(c.reclas));
        // The box is deleted and recreated, so each pass reads a fresh box in a new session.
        exec(QStringLiteral("DELETE FROM mervo_pcp.lote_entrada WHERE id_lote_entrada = 9403"));
        lote(9403);
        auto sessao = shown();
        // The operator sets product 2002 before the box is read.
        sessao->Edit3Changed(QStringLiteral("2002"));
        le(*sessao, codigoCaixa(9403));
        EXPECT_FALSE(sessao->v_erro) << c.reclas;
        EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit3")), C(c.esperado)) << c.reclas;
    }
}

TEST_F(LabelValidationTest, ReaderAndScaleModeNeverTakesTheWeightFromTheLabel)
{
    lote(9404);
    auto sessao = shown();
    // Switches to reader-and-scale mode.
    sessao->cxRadioGroup1Click(kFormaLeitorBalanca);
    // Output from the mode switch is cleared so only the read's messages count.
    ui_->clear();
    le(*sessao, codigoCaixa(9404));
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    // The weight field must not take the label's 20.500.
    EXPECT_NE(sessao->controles.textoDe(QStringLiteral("Edit2")), QStringLiteral("20.500"));
    // The reader's ending: the message panel instead of the confirmation, and the weighing open.
    EXPECT_TRUE(sessao->controles.visivel(QStringLiteral("pnlMensagem")));
    EXPECT_TRUE(confirmacoes.isEmpty());
    EXPECT_TRUE(sessao->Pesando);
}

TEST_F(LabelValidationTest, DirectRouteLoadsTheBoxWithoutItsCarcass)
{
    // A box of a planning-table item that came by a reception item, three pieces.
    registro(2903, 3903);
    // The product counts pieces, so the box's quantity reaches the hook spinner.
    exec(QStringLiteral("UPDATE mervo_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 3"));
    // The box has a planning-table item and a reception item, three pieces and 31.25 kg.
    lote(9405, QStringLiteral("UPDATE mervo_pcp.lote_entrada SET id_item_tabela_pcp = 1, id_item_recepcao_produto = 9201, "
                              "quantidade = 3, peso = 31.25 WHERE id_lote_entrada = %1"));
    quarteio(9405, 2903, 3903);
    auto sessao = shown();
    // The demo box before it leaves a carcass behind, which this box must not inherit.
    le(*sessao, QStringLiteral("99100009301017"));
    ASSERT_EQ(sessao->id_registro_abate, 2013.0);
    // The demo read's own confirmation is dropped, so the check below sees only this box's.
    confirmacoes.clear();
    le(*sessao, codigoCaixa(9405));
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit3")), QStringLiteral("2001"));
    // 31.25 is shown with three decimals as 31.250.
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("Edit2")), QStringLiteral("31.250"));
    // The piece count fills the hook spinner and checks its box.
    EXPECT_EQ(sessao->controles.textoDe(QStringLiteral("SpinGancheira")), QStringLiteral("3"));
    EXPECT_TRUE(sessao->controles.marcado(QStringLiteral("cbGancheira")));
    EXPECT_EQ(sessao->id_carcaca_pesagem, 0.0);
    EXPECT_EQ(sessao->id_registro_abate, 0.0);
    EXPECT_EQ(confirmacoes, QList<OrigemConfirmacao>{OrigemConfirmacao::Leitor});
}

TEST_F(LabelValidationTest, HookedBoxPassesThePlainChainButNotTheReader)
{
    // The box is tied to hook G77.
    lote(9406, QStringLiteral("UPDATE mervo_pcp.lote_entrada SET id_gancheira = 'G77' WHERE id_lote_entrada = %1"));
    auto sessao = shown();
    // The plain chain passes it and presents nothing.
    le(*sessao, codigoCaixa(9406), false);
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui_->empty());

    // The same label, now by the reader on the same session, is refused with the hook named in the
    // text.
    le(*sessao, codigoCaixa(9406), true);
    EXPECT_TRUE(sessao->v_erro);
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().kind, PresentedItem::Kind::Mensagem);
    EXPECT_EQ(ui_->last().fontSize, 24);
    EXPECT_EQ(ui_->last().text, C("Operação não permitida.\r A Etiqueta lida pertence à Gancheira G77 !"));
    // Neither read confirmed.
    EXPECT_TRUE(confirmacoes.isEmpty());
}

TEST_F(LabelValidationTest, WithProductionControlOnlyARunningPlanningTableTakesRawMaterial)
{
    // Stock control version 2 together with production control enables the running planning-table
    // check.
    exec(QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2;"
                        "UPDATE mervo_pcp.parametros SET utiliza_controle_producao = 1"));
    lote(9407);
    auto sessao = shown();
    // With the table running, the plain chain accepts the box.
    le(*sessao, codigoCaixa(9407), false);
    EXPECT_FALSE(sessao->v_erro) << ui_->texts().join(QLatin1Char('|')).toStdString();

    // The planning table's hours stopped: it is started but no longer running.
    exec(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(1001, NULL, NULL)"));
    // Clears the earlier read's output so only the refusal text is compared.
    ui_->clear();
    le(*sessao, codigoCaixa(9407), false);
    EXPECT_TRUE(sessao->v_erro);
    EXPECT_EQ(ui_->texts(), QStringList{C("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! "
                                          "Verifique!")});
}

// --- effects of a refusal -------------------------------------------------------------------------

TEST_F(LabelValidationTest, RefusalEffectsFollowTheManualFieldReaderTypeAndHook)
{
    // All eight combinations of manual field, keyboard reader and hook reading, each in a new
    // session.
    for (const bool manual : {false, true}) {
        for (const bool teclado : {false, true}) {
            for (const bool gancheira : {false, true}) {
                auto sessao = shown();
                // Sets "F12 - Manual " on or off for this case.
                sessao->controles.marca(QStringLiteral("CheckBox2"), manual);
                // Edit6 starts disabled and holding the code, so enabling and emptying afterwards
                // are the refusal's doing.
                sessao->controles.habilita(QStringLiteral("Edit6"), false);
                sessao->controles.texto(QStringLiteral("Edit6"), QStringLiteral("99100009999017"));
                // "L" stands for the keyboard reader, "S" for the other kind.
                sessao->parametroPeriferico.TipoLeitor = teclado ? QStringLiteral("L") : QStringLiteral("S");
                sessao->lendo_gancheira = gancheira;
                // Cleared so any focus request seen afterwards comes from this read.
                sessao->focoSolicitado.clear();
                // No lot has box number 9999, so every combination is refused as nonexistent.
                le(*sessao, QStringLiteral("99100009999017"));

                // Three digits for manual, keyboard and hook: "101" means manual, not keyboard,
                // hook.
                const std::string caso = std::to_string(manual) + std::to_string(teclado) + std::to_string(gancheira);
                EXPECT_TRUE(sessao->v_erro) << caso;
                EXPECT_EQ(ui_->texts(), QStringList{QStringLiteral("Etiqueta Inexistente!")}) << caso;
                EXPECT_FALSE(sons().isEmpty()) << caso;
                // The USB error is raised only by a manual read from the keyboard reader.
                EXPECT_EQ(sessao->erroUSB, manual && teclado) << caso;
                EXPECT_EQ(sessao->erroEtqGancheira, gancheira) << caso;
                // Edit6 ends enabled exactly when the manual field is on, and then gets the focus.
                EXPECT_EQ(sessao->controles.habilitado(QStringLiteral("Edit6")), manual) << caso;
                // A refused code is dropped whichever way it came: nothing of it can be booked.
                EXPECT_TRUE(sessao->controles.textoDe(QStringLiteral("Edit6")).isEmpty()) << caso;
                EXPECT_TRUE(sessao->CodBarra.isEmpty()) << caso;
                EXPECT_EQ(sessao->id_lote_entrada, 0) << caso;
                // The confirm button ends disabled in every combination.
                EXPECT_FALSE(sessao->controles.habilitado(QStringLiteral("B_Confirma"))) << caso;
                EXPECT_EQ(sessao->focoSolicitado == QLatin1String("Edit6"), manual) << caso;
            }
        }
    }
}

} // namespace
} // namespace mervo::test
