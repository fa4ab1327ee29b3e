// What a read label does at the station, on the demo plant: order 5001 (planning table 1001,
// line 1, acém, slaughter date set) read in every input mode and both stock generations. The
// dispatch is one table of kind x mode x generation; hooks and pallets are booked or rolled back
// as a whole; traceability pieces are checked and collected on the hook form.

#include "core/replaceable.h"
#include "db/lookup_search.h"
#include "db/sql_query.h"
#include "station/session/station_session.h"
#include "tests/station/station_fixture.h"

#include <QDir>
#include <QFile>

namespace mervo::test {
namespace {

// Literals in this file hold accented text, so they are read as UTF-8 rather than Latin-1.
const QString S(const char *text) { return QString::fromUtf8(text); }
constexpr qint64 kOrdem = 5001;

class ReaderEntryTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Acém is among the raw materials of the order's family; the operator's lots give the
        // species selector its rows.
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2001) "
               "ON CONFLICT DO NOTHING"));
        exec(S("INSERT INTO mervo_pcp.parametro_lote_usuario (id_parametro_lote, usuario) "
               "SELECT id_parametro_lote, upper(session_user) FROM mervo_pcp.parametro_lote ON CONFLICT DO NOTHING"));
        // Highest weighing id before the test; pesagens() and the other counts look only above it,
        // so demo rows never show up in the results.
        jaPesadas_ = SqlQuery::scalar(S("SELECT coalesce(max(id_pesagem_desossa), 0) FROM mervo_pec.pesagem_desossa")).toLongLong();
    }

    // A box of acém (20.5 kg, in stock) on a hook or a pallet (empty: neither).
    void caixa(qint64 id, const QString &gancheira = QString(), qint64 pallet = 0) const
    {
        // The box number is the id padded to 8 digits plus "017", e.g. 9431 gives "00009431017";
        // these are the labels the hook and pallet tests later expect in pesagens().
        exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, "
               "peso, quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, "
               "id_endereco_almoxarifado, liberado, cancelado, expedido, bloqueado, id_linha_producao, id_gancheira, "
               "id_pallet) VALUES (%1, lpad('%1', 8, '0') || '017', current_date - 1, 3, 20.500, 1, 'PRD', 1, "
               "current_date + 30, 20, 101, 1, 0, 0, 0, 1, %2, %3)")
                 .arg(id)
                 .arg(gancheira.isEmpty() ? S("NULL") : S("'%1'").arg(gancheira))
                 .arg(pallet == 0 ? S("NULL") : QString::number(pallet)));
    }

    // A negative mode keeps the mode the session chose itself; presenter items and played sounds
    // are cleared afterwards, so assertions see only what the read under test produced.
    std::unique_ptr<SessaoEstacao> aberta(int forma = -1)
    {
        auto s = std::make_unique<SessaoEstacao>(ordem(kOrdem));
        s->FormCreate();
        s->FormShow();
        if (forma >= 0)
            s->cxRadioGroup1Click(forma);
        s->PlayerOKHabilitado = s->PlayerErroHabilitado = true;
        ui_->clear();
        (*sounds_)->played.clear();
        return s;
    }

    // The weighings the test booked on the order: box number per weighing, in NUMERO order.
    QString pesagens() const
    {
        // One "numero|label|weight" entry per weighing joined by ';', e.g. "1|00009431017|20.500",
        // and '' when nothing was booked.
        return SqlQuery::scalar(S("SELECT coalesce(string_agg(concat_ws('|', numero, etiqueta_rastreabilidade, peso), ';' "
                                  "ORDER BY numero), '') FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 "
                                  "AND id_pesagem_desossa > %2")
                                    .arg(kOrdem)
                                    .arg(jaPesadas_))
            .toString();
    }

    qint64 jaPesadas_ = 0;
};

// --- the dispatch as a table -------------------------------------------------------------------

// What a read leads to: a routine recognised by what only it does, or a refusal.
enum class Rota {
    Confirma,        // the box chain pressed "F5 - &Confirma"
    AbrePesagem,     // the box chain opened the weighing for the scale, nothing confirmed
    Mensagem,        // the refusal below, with the error sound
};

// One dispatch case: the label read, the mode and stock generation it is read under, the
// piece-label flag, and the route expected.
struct Leitura {
    const char *nome;
    const char *codigo;
    int forma;
    int geracao;       // versao_controle_estoque
    int pecaImpressa;  // imprimir_etq_quarteio (1: quartering prints piece labels)
    Rota rota;
    // Used only by the Mensagem route: the exact refusal text and the font size of its window.
    const char *texto = nullptr;
    int tamanho = 0;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Leitura &l, std::ostream *os) { *os << l.nome; }

const char *const kForaLeitorBalanca = "Operação não permitida!\rPara ler etiqueta da Rastreabilidade é necessário informar "
                                       "a forma entrada \"Leitor e Balança\"!";
const char *const kGancheiraForaLeitor =
    "É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! ";
const char *const kAgrupadaForaLeitorBalanca =
    "É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! ";

// Each kind of label, box, piece (R), hook (G), pallet (P) and grouped (OP/RP), appears under the
// modes that refuse it and the one that accepts it; the accepted hook and pallet still end in a
// lookup refusal because no such hook or pallet exists here.
const Leitura kLeituras[] = {
    {"BoxInReaderConfirms", "99100009301017", kFormaLeitor, 1, 0, Rota::Confirma},
    {"BoxInReaderAndScaleOpensTheWeighing", "99100009301017", kFormaLeitorBalanca, 1, 0, Rota::AbrePesagem},
    {"PieceOnTheScaleRefused", "R000000000200111", kFormaBalanca, 1, 0, Rota::Mensagem, kForaLeitorBalanca, 20},
    {"PieceTypedRefused", "R000000000200111", kFormaManual, 1, 0, Rota::Mensagem, kForaLeitorBalanca, 20},
    {"PieceLabelsInReaderRefused", "R000000000200111", kFormaLeitor, 1, 1, Rota::Mensagem, kForaLeitorBalanca, 20},
    {"HookOnTheScaleRefused", "G000000042", kFormaBalanca, 1, 0, Rota::Mensagem, kGancheiraForaLeitor, 20},
    {"HookTypedRefused", "G000000042", kFormaManual, 1, 0, Rota::Mensagem, kGancheiraForaLeitor, 20},
    {"HookInReaderAndScaleRefused", "G000000042", kFormaLeitorBalanca, 1, 0, Rota::Mensagem, kGancheiraForaLeitor, 20},
    {"HookInReaderIsLookedUp", "G000000042", kFormaLeitor, 1, 0, Rota::Mensagem,
     "A Etiqueta de Gancheira não Encontrada no Sistema! ", 20},
    {"PalletInReaderIsLookedUp", "P1001", kFormaLeitor, 1, 0, Rota::Mensagem,
     "Não foi encontrado o Pallet 1001, verifique se o mesmo foi desmontado!", 16},
    {"PalletTypedFirstGenerationRefused", "P1001", kFormaManual, 1, 0, Rota::Mensagem,
     "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ", 20},
    {"PalletInReaderSecondGenerationIsLookedUp", "P1001", kFormaLeitor, 2, 0, Rota::Mensagem,
     "Não foi encontrado o Pallet 1001, verifique se o mesmo foi desmontado!", 16},
    {"PalletInReaderAndScaleIsFed", "P1001", kFormaLeitorBalanca, 1, 0, Rota::Mensagem, "Pallet não Encontrado!", 20},
    {"GroupedInReaderAndScaleIsFed", "OP00000100100000003", kFormaLeitorBalanca, 1, 0, Rota::Mensagem,
     "Pallet não Encontrado!", 20},
    {"GroupedOnTheScaleRefused", "OP00000100100000003", kFormaBalanca, 1, 0, Rota::Mensagem, kAgrupadaForaLeitorBalanca, 20},
    {"GroupedTypedRefused", "RP00000050100000005", kFormaManual, 1, 0, Rota::Mensagem, kAgrupadaForaLeitorBalanca, 20},
    {"GroupedInReaderRefused", "OP00000100100000003", kFormaLeitor, 2, 0, Rota::Mensagem, kAgrupadaForaLeitorBalanca, 20},
    {"UnknownBoxInReader", "99100009999017", kFormaLeitor, 1, 0, Rota::Mensagem, "Etiqueta não localizada no estoque!", 27},
};

class DispatchTest : public ReaderEntryTest, public ::testing::WithParamInterface<Leitura> {};

TEST_P(DispatchTest, EachKindInEachModeTakesItsRoute)
{
    const Leitura &l = GetParam();
    // Generation and piece-label flag are set in the shared config row before the session is
    // opened for the case.
    exec(S("UPDATE mervo.config_mervo SET versao_controle_estoque = %1, imprimir_etq_quarteio = %2")
             .arg(l.geracao)
             .arg(l.pecaImpressa));
    const auto s = aberta(l.forma);
    ASSERT_EQ(s->formaEntrada(), l.forma);
    QList<OrigemConfirmacao> confirmacoes;
    // Confirmation is replaced by a recorder, so the Confirma route is recognised by one call from
    // the reader and books nothing.
    s->confirmacao = [&](OrigemConfirmacao origem) { confirmacoes.append(origem); };
    s->DataPacketLeitorPacket(S(l.codigo));

    switch (l.rota) {
    case Rota::Confirma:
        EXPECT_EQ(confirmacoes, QList<OrigemConfirmacao>{OrigemConfirmacao::Leitor}) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_TRUE(ui_->texts().isEmpty());
        break;
    case Rota::AbrePesagem:
        EXPECT_TRUE(confirmacoes.isEmpty());
        EXPECT_TRUE(ui_->texts().isEmpty()) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_FALSE(s->v_erro);
        // This button caption identifies the opened weighing of the reader-and-scale route, since
        // nothing there is confirmed or shown.
        EXPECT_EQ(s->controles.textoDe(S("SpeedButton10")), S("F1-E&ncerrar"));
        break;
    case Rota::Mensagem:
        EXPECT_TRUE(confirmacoes.isEmpty());
        ASSERT_EQ(ui_->texts(), QStringList{S(l.texto)});
        EXPECT_EQ(ui_->items().first().fontSize, l.tamanho);
        EXPECT_EQ(tons(*s), QStringList{S("erro")});
        EXPECT_TRUE(s->v_erro);
        // A refused read also clears the pending code, so nothing is carried into the next read.
        EXPECT_TRUE(s->CodBarra.isEmpty());
        break;
    }
    // Nothing a refused or merely read label does is booked.
    EXPECT_EQ(pesagens(), QString());
}

// Test names come from the nome fields, which must therefore stay valid identifiers and unique.
INSTANTIATE_TEST_SUITE_P(Kinds, DispatchTest, ::testing::ValuesIn(kLeituras),
                         [](const ::testing::TestParamInfo<Leitura> &caso) { return std::string(caso.param.nome); });

TEST_F(ReaderEntryTest, TheSameLabelWithAStableWeightArmsNoSecondWeighing)
{
    const auto s = aberta(kFormaLeitorBalanca);
    s->vUltimoCodigoBarraConfirmado = S("99100009301017");
    // A stable weight plus the label already confirmed last must clear Nova_Pesagem, so the same
    // box is not weighed twice.
    s->balancaSelecionada().balanca().FPesoEstavel = true;
    s->CodBarra = S("99100009301017");
    s->Nova_Pesagem = true;
    s->ProcessaLeituraEtiqueta();
    EXPECT_FALSE(s->Nova_Pesagem);
}

// Under the first generation the side character must be a digit, so 'A' raises the
// integer-conversion error in the error window, the label field is emptied and nothing is booked;
// PieceTest shows the same letter read as side 1 under generation 2.
TEST_F(ReaderEntryTest, ALetterAsSideUnderTheFirstGenerationGoesToTheErrorWindow)
{
    exec(S("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, "
           "quantidade, especie_movimento, id_parametro_lote, data_validade, codigo_almoxarifado, liberado, cancelado, "
           "expedido, bloqueado, id_linha_producao) VALUES (9480, 'R0000000002001A1', current_date - 1, 3, 20.5, 1, "
           "'QUA', 1, current_date + 30, 20, 1, 0, 0, 0, 1)"));
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("R0000000002001A1"));
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->items().first().text, S("'A' não é um valor inteiro válido."));
    EXPECT_TRUE(s->v_erro);
    EXPECT_TRUE(s->controles.textoDe(S("Edit6")).isEmpty());
    EXPECT_EQ(pesagens(), QString());
}

TEST_F(ReaderEntryTest, AReadArrivingDuringAHookWaitsForIt)
{
    const auto s = aberta(kFormaLeitor);
    QStringList lidas;
    // With a hook being read, the box read must be held back and not joined to the hook's
    // transaction, which is checked by the empty results that follow.
    s->lendo_gancheira = true;
    s->DataPacketLeitorPacket(S("99100009301017"));
    s->lendo_gancheira = false;
    EXPECT_TRUE(ui_->texts().isEmpty());
    EXPECT_EQ(pesagens(), QString()); // not read into the hook's transaction
    // The hook is set only after the first read was held, so the single recorded call shows how
    // many reads reach the handler once the hook read is over.
    s->leituraEtiqueta = [&](const QString &codigo) { lidas.append(codigo); };
    QCoreApplication::processEvents();
    s->DataPacketLeitorPacket(S("99100009301017")); // a later read replays the waiting one first
    EXPECT_EQ(lidas.size(), 1);
}

TEST_F(ReaderEntryTest, CodesOfAnyLengthAndBytesNeverBreakTheDispatch)
{
    // The label fuzzer's corpus, every prefix of the demo's kinds, and bytes that are no text.
    QStringList codigos;
    // Corpus path is taken from MERVO_SOURCE_DIR; an unset variable leaves the list empty, and the
    // assertion below then fails instead of passing vacuously.
    QDir corpus(QString::fromLocal8Bit(qgetenv("MERVO_SOURCE_DIR")) + S("/tests/fuzz/corpus/etiquetas"));
    for (const QString &nome : corpus.entryList(QDir::Files)) {
        QFile arquivo(corpus.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << qPrintable(nome);
        codigos.append(QString::fromLatin1(arquivo.readAll()));
    }
    ASSERT_FALSE(codigos.isEmpty());
    // For each kind every prefix is added, then the full code plus "9" twice, since left(n) past
    // the end returns the whole text; for "P77" that gives P, P7, P77, P779, P779.
    for (const char *tipo : {"G000000042", "P77", "OP00000100100002001", "RP00000050100000005", "R0000000002001B2",
                             "99100009301017"})
        for (int n = 1; n <= int(qstrlen(tipo)) + 2; ++n)
            codigos.append(S(tipo).left(n) + (n > int(qstrlen(tipo)) ? S("9") : QString()));
    codigos << S("P99999999999999999999999") << S("G") << S("R") << S("OP") << QString(QChar(0)) << S("\x01\x02\x7f")
            << S("R000000000200X11") << S("R00000000020011Z");
    for (const int forma : {kFormaBalanca, kFormaManual, kFormaLeitor, kFormaLeitorBalanca}) {
        const auto s = aberta(forma);
        for (const QString &codigo : std::as_const(codigos)) {
            s->DataPacketLeitorPacket(codigo);
            // Every read, accepted or not, must leave no transaction open; the code is printed in
            // hex because it may hold control bytes.
            ASSERT_FALSE(s->leituraEmTransacao()) << forma << qPrintable(codigo.toLatin1().toHex());
            EXPECT_TRUE(s->CodBarra.isEmpty());
        }
    }
}

// --- hooks ------------------------------------------------------------------------------------------

class HookTest : public ReaderEntryTest {
protected:
    void SetUp() override
    {
        ReaderEntryTest::SetUp();
        // Hook '000000042' holds boxes 9431 to 9433, and is read as the label "G000000042".
        exec(S("INSERT INTO mervo_pcp.gancheira (id_gancheira, data_criacao, usuario_criacao) "
               "VALUES ('000000042', localtimestamp, 'SUPERVISOR')"));
        for (const qint64 id : {9431, 9432, 9433})
            caixa(id, S("000000042"));
    }
};

TEST_F(HookTest, ThreeBoxesAreBookedInOneTransaction)
{
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("G000000042"));
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    // All three boxes are booked, numbered 1 to 3 in read order, and the session no longer marks a
    // hook as being read.
    EXPECT_EQ(pesagens(), S("1|00009431017|20.500;2|00009432017|20.500;3|00009433017|20.500"));
    EXPECT_FALSE(s->lendo_gancheira);
    // Each box's own confirmation tone, none of the error.
    EXPECT_FALSE(tons(*s).contains(S("erro")));
}

TEST_F(HookTest, AWrongThirdBoxRollsBackTheFirstTwo)
{
    const struct {
        const char *nome;
        const char *ajuste;
        const char *texto;
    } casos[] = {
        {"expired", "UPDATE mervo_pcp.lote_entrada SET data_validade = current_date - 1 WHERE id_lote_entrada = 9433",
         nullptr},
        {"already deboned",
         "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) "
         "VALUES (99433, 5101, 7, 20.5, 9433)",
         "Etiqueta já lida na Desossa!"},
    };
    exec(S("UPDATE mervo_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 1"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case breaks only the third box, so the first two would already be booked unless the
        // whole hook is rolled back.
        exec(S(c.ajuste));
        const auto s = aberta(kFormaLeitor);
        s->DataPacketLeitorPacket(S("G000000042"));
        EXPECT_TRUE(s->v_erro);
        EXPECT_EQ(pesagens(), QString());
        ASSERT_FALSE(ui_->texts().isEmpty());
        if (c.texto)
            EXPECT_EQ(ui_->texts().last(), S(c.texto));
        else
            EXPECT_TRUE(ui_->texts().last().startsWith(S("Operação não permitida! Produto com data validade vencida (")));
        EXPECT_TRUE(tons(*s).contains(S("erro")));
        // The boxes are still raw material: nothing of the hook was consumed.
        EXPECT_EQ(SqlQuery::scalar(S("SELECT count(*) FROM mervo_pcp.lote_entrada WHERE id_gancheira = '000000042' "
                                     "AND coalesce(cancelado, 0) = 0")).toInt(),
                  c.texto ? 3 : 3);
        // Both adjustments are undone after each case so the next case starts with three valid
        // boxes.
        exec(S("UPDATE mervo_pcp.lote_entrada SET data_validade = current_date + 30 WHERE id_lote_entrada = 9433"));
        exec(S("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 99433"));
    }
}

TEST_F(HookTest, ADismountedHookIsRefusedWithItsDateAndUser)
{
    exec(S("UPDATE mervo_pcp.gancheira SET data_desmontagem = timestamp '2026-12-01 08:30', "
           "usuario_desmontagem = 'SUPERVISOR' WHERE id_gancheira = '000000042'"));
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("G000000042"));
    // The dismount timestamp is shown as date only, 01/12/2026, followed by the user, and the
    // message window uses size 18.
    ASSERT_EQ(ui_->texts(), QStringList{S("Etiqueta da Gancheira já foi desmontada em 01/12/2026 pelo usuário SUPERVISOR! ")});
    EXPECT_EQ(ui_->items().first().fontSize, 18);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    EXPECT_EQ(pesagens(), QString());
}

// --- pallets ------------------------------------------------------------------------------------------

class PalletTest : public ReaderEntryTest {
protected:
    void SetUp() override
    {
        ReaderEntryTest::SetUp();
        // Pallet 77 is not dismounted automatically, and boxes 9471 to 9473 are placed on it.
        exec(S("INSERT INTO mervo_pcp.pallet (id_pallet, desmontar_automatico) VALUES (77, 0)"));
        for (const qint64 id : {9471, 9472, 9473})
            caixa(id, QString(), 77);
    }
    QString palletDesmontado() const
    {
        // Gives "state|user|boxes still on the pallet"; concat_ws drops a null user, so an
        // untouched pallet reads "montado|3".
        return SqlQuery::scalar(S("SELECT concat_ws('|', CASE WHEN data_desmontagem IS NULL THEN 'montado' ELSE 'desmontado' END, usuario_desmontagem, "
                                  "(SELECT count(*) FROM mervo_pcp.lote_entrada WHERE id_pallet = 77)) "
                                  "FROM mervo_pcp.pallet WHERE id_pallet = 77"))
            .toString();
    }
};

TEST_F(PalletTest, APalletOfBoxesIsBookedInOneCallAndDismounted)
{
    const auto s = aberta(kFormaLeitor);
    // A 10 g tare split over three boxes in whole grams gives 3, 3 and 4, the remainder going to
    // the last box, as the expected list below shows.
    s->vTaraCarretilha = 0.010;
    QList<int> posicoes;
    // Records the progress position each time the screen is repainted, so the bar's movement can
    // be checked after the read.
    s->aoRepintar = [&] { posicoes.append(s->progresso.posicao); };
    s->DataPacketLeitorPacket(S("P77"));
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_TRUE(ui_->texts().isEmpty());
    // One record per box, numbered after the order's weighings, the tare shared in whole grams.
    EXPECT_EQ(pesagens(), S("1|00009471017|20.500;2|00009472017|20.500;3|00009473017|20.500"));
    EXPECT_EQ(SqlQuery::scalar(S("SELECT string_agg(tara_carretilha::text, ';' ORDER BY numero) FROM mervo_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = 5001 AND id_pesagem_desossa > %1").arg(jaPesadas_)).toString(),
              S("0.003;0.003;0.004"));
    // After booking, the pallet is dismounted by the database's current user and none of its boxes
    // are left on it.
    EXPECT_EQ(palletDesmontado(), S("desmontado|%1|0").arg(SqlQuery::scalar(S("SELECT pkg_mervo.get_usuario()")).toString()));
    EXPECT_FALSE(s->controles.visivel(S("pnlProgresso")));
    EXPECT_FALSE(s->lendo_pallet);
    // The bar moved box by box through both passes.
    EXPECT_TRUE(posicoes.contains(3)) << posicoes.size();
    EXPECT_EQ(tons(*s), QStringList{S("ok")});
}

TEST_F(PalletTest, ABoxOutsideTheFamilyRefusesThePalletByTheFamilyList)
{
    // Under yield control the third box (costela, 2201) is outside the order's family.
    exec(S("UPDATE mervo.config_mervo SET utiliza_rendimento = 1"));
    // Product sequence 21 turns box 9473 into product 2201, outside the family, so the whole
    // pallet is refused with size 27 and stays mounted with its three boxes.
    exec(S("UPDATE mervo_pcp.lote_entrada SET sequencial_produto = 21 WHERE id_lote_entrada = 9473"));
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("P77"));
    ASSERT_FALSE(ui_->texts().isEmpty());
    EXPECT_TRUE(ui_->texts().last().startsWith(S("O(s) Produto(s) 2201 não pertence à Família "))) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(ui_->items().last().fontSize, 27);
    EXPECT_TRUE(tons(*s).contains(S("erro")));
    EXPECT_EQ(pesagens(), QString());
    EXPECT_EQ(palletDesmontado(), S("montado|3"));
}

TEST_F(PalletTest, ABadBoxWritesNothingOfThePallet)
{
    exec(S("UPDATE mervo_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 1"));
    // One expired box is enough for the pallet to be refused with nothing booked and the pallet
    // left mounted.
    exec(S("UPDATE mervo_pcp.lote_entrada SET data_validade = current_date - 1 WHERE id_lote_entrada = 9473"));
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("P77"));
    EXPECT_TRUE(s->v_erro);
    ASSERT_FALSE(ui_->texts().isEmpty());
    EXPECT_TRUE(ui_->texts().last().contains(S("dentro deste Pallet!"))) << qPrintable(ui_->texts().last());
    EXPECT_EQ(pesagens(), QString());
    EXPECT_EQ(palletDesmontado(), S("montado|3"));
}

TEST_F(PalletTest, APalletWhoseBoxesWereAllConsumedIsNotFound)
{
    // Each pallet box gets a weighing on order 5101 (ids 99401 to 99403, numbers 71 to 73), so
    // none is raw material any more and the pallet reads as not found.
    exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_lote_entrada) "
           "SELECT 99400 + id_lote_entrada - 9470, 5101, id_lote_entrada - 9400, 20.5, id_lote_entrada "
           "FROM mervo_pcp.lote_entrada WHERE id_pallet = 77"));
    const auto s = aberta(kFormaLeitorBalanca);
    s->DataPacketLeitorPacket(S("P77"));
    ASSERT_EQ(ui_->texts(), QStringList{S("Pallet não Encontrado!")});
    EXPECT_EQ(ui_->items().first().fontSize, 20);
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    EXPECT_FALSE(s->vLendoPalletTendal);
}

TEST_F(PalletTest, GroupedBoxesAreFedOldestFirstWithTheirSums)
{
    // Two pallets of the planning table's boxes of acém: the sum per pallet and of both.
    exec(S("UPDATE mervo_pcp.lote_entrada SET id_tabela_pcp = 1001, data_producao = current_date - 2 "
           "WHERE id_lote_entrada = 9473"));
    // Boxes 9471 and 9472 move to pallet 78 at 10 kg each, so the pallet sums are 20.5 and 20.0
    // and the total 40.5.
    exec(S("UPDATE mervo_pcp.lote_entrada SET id_tabela_pcp = 1001, id_pallet = 78, peso = 10 WHERE id_lote_entrada IN (9471, 9472)"));
    const auto s = aberta(kFormaLeitorBalanca);
    s->DataPacketLeitorPacket(S("OP00000100100002001"));
    EXPECT_TRUE(s->vLendoPalletAgrupadoPorLote) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(s->vTipoEtqAgrupadaPorLote, S("OP"));
    ASSERT_EQ(s->cdsPalletAgrupadoPorLote.size(), 3);
    EXPECT_EQ(s->cdsPalletAgrupadoPorLote.first().CODBAR_ETIQUETA, S("00009473017"));
    EXPECT_DOUBLE_EQ(s->cdsPalletAgrupadoPorLote.first().PESO_TOTAL_PALLET, 20.5);
    EXPECT_DOUBLE_EQ(s->cdsPalletAgrupadoPorLote.last().PESO_TOTAL_PALLET, 20.0);
    EXPECT_DOUBLE_EQ(s->cdsPalletAgrupadoPorLote.last().PESO_TOTAL, 40.5);
    // The product field is filled from the grouped boxes, and nothing is booked until the scale
    // weighing happens.
    EXPECT_EQ(s->controles.textoDe(S("Edit3")), S("2001"));
    EXPECT_EQ(pesagens(), QString());
}

// The look-up window as the operator uses it: the rows of the statement, the first one picked.
class EscolhePrimeira final : public PesquisaGlobal {
public:
    // Runs the statement through LookupSearch, records how many rows it returned, and returns the
    // first row's result field, as if the operator picked it.
    void Open(const QString &SQL, int ResultField, QVariant &Result, const QString &OrderField, pgStyle, int, int,
              const ParametrosPesquisa &parametros) override
    {
        LookupSearch pesquisa;
        pesquisa.abre(SQL, OrderField, parametros);
        linhas = pesquisa.query().RecordCount();
        Result = pesquisa.resultado(ResultField);
    }
    // Stays -1 until the picker is opened, which tells a refusal before the lookup from an empty
    // list.
    int linhas = -1;
};

TEST_F(PalletTest, ThePickerListsTheGroupedLabelsInStockAndReadsTheOneChosen)
{
    exec(S("UPDATE mervo_pcp.lote_entrada SET id_tabela_pcp = 1001, id_pallet = NULL WHERE id_lote_entrada IN (9471, 9472)"));
    EscolhePrimeira escolha;
    // The test's picker replaces the global look-up window only for this scope.
    ScopedReplacement<PesquisaGlobal *> janela(pesquisaGlobalSlot(), &escolha);
    const auto s = aberta(kFormaLeitorBalanca);
    // Without a product there is nothing to list.
    s->controles.texto(S("Edit3"), QString());
    s->btnOpClick();
    EXPECT_EQ(ui_->texts(), QStringList{S("Atenção! É necessário informar o produto. ")});
    EXPECT_EQ(escolha.linhas, -1);
    ui_->clear();
    s->controles.texto(S("Edit3"), S("2001"));
    // With the product set, two grouped rows are listed; 9471 and 9472, now off any pallet at 20.5
    // kg each, total 41.0.
    s->btnOpClick();
    EXPECT_EQ(escolha.linhas, 2); // tables 1001 and the demo's 1101, the first one picked
    EXPECT_TRUE(s->vLendoPalletAgrupadoPorLote) << qPrintable(ui_->texts().join(u'|'));
    ASSERT_EQ(s->cdsPalletAgrupadoPorLote.size(), 2);
    EXPECT_DOUBLE_EQ(s->cdsPalletAgrupadoPorLote.first().PESO_TOTAL, 41.0);
}

// --- the pallet routine takes the order line's lock ----------------------------------------------

TEST_F(PalletTest, ThePalletBookingWaitsForTheOrderLineLock)
{
    // A second connection holds the order's row lock, so the pallet function on the test's
    // connection has to wait for it.
    QSqlDatabase outra = db_->openConnection(S("outra"));
    {
        SqlQuery(S("BEGIN"), outra).exec();
        SqlQuery(S("SELECT 1 FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = 5001 FOR UPDATE"), outra).exec();
        // With a 300 ms lock timeout the wait throws instead of hanging; the timeout is reset to
        // 0, meaning no limit, before the other transaction ends.
        exec(S("SET lock_timeout = '300ms'"));
        EXPECT_THROW(SqlQuery(S("SELECT pkg_pesagem_desossa.incluir_registros_pallet(77, 1001, NULL, NULL, NULL, NULL, "
                                "'BALANCA01', 0)"))
                         .exec(),
                     std::exception);
        exec(S("SET lock_timeout = 0"));
        SqlQuery(S("ROLLBACK"), outra).exec();
    }
    // The handle is dropped before the named connection is closed, so no reference to it is left
    // open.
    outra = QSqlDatabase();
    TestDatabase::closeConnection(S("outra"));
    EXPECT_EQ(pesagens(), QString());
    // A box of a product without a line in the table stops the whole pallet.
    exec(S("UPDATE mervo_pcp.lote_entrada SET sequencial_produto = 21 WHERE id_lote_entrada = 9473"));
    // Product 2201 has no line in table 1001, so the function throws and none of the pallet's
    // boxes are booked.
    EXPECT_THROW(SqlQuery(S("SELECT pkg_pesagem_desossa.incluir_registros_pallet(77, 1001, NULL, NULL, NULL, NULL, "
                            "'BALANCA01', 0)"))
                     .exec(),
                 std::exception);
    EXPECT_EQ(pesagens(), QString());
}

// --- traceability pieces ---------------------------------------------------------------------------

class PieceTest : public ReaderEntryTest {
protected:
    void SetUp() override
    {
        ReaderEntryTest::SetUp();
        // Quartering prints a label per piece; the record's pieces are weighed on order 5001.
        exec(S("UPDATE mervo.config_mervo SET imprimir_etq_quarteio = 1"));
        // The records' slaughter date is copied from order 5001, so the slaughter-date check
        // passes and only the piece rules are tested.
        exec(S("UPDATE mervo_pec.registro_abate r SET data_abate = o.data_abate FROM mervo_pcp.ordem_producao o "
               "WHERE o.id_ordem_producao = 5001 AND r.id_registro_abate BETWEEN 2001 AND 2003"));
    }
    std::unique_ptr<SessaoEstacao> peca()
    {
        // Reader and scale is the mode under which piece labels are accepted, and the product is
        // set to 2001.
        auto s = aberta(kFormaLeitorBalanca);
        s->controles.texto(S("Edit3"), S("2001"));
        return s;
    }
};

TEST_F(PieceTest, ASideLetterIsReadAsItsNumber)
{
    exec(S("UPDATE mervo_pcp.lote_entrada SET numero_caixa = 'R0000000002001A1' WHERE id_lote_entrada = 9001"));
    // Under generation 2 the side letter 'A' is read as side 1 and piece type 1, where generation
    // 1 refuses it.
    exec(S("UPDATE mervo.config_mervo SET versao_controle_estoque = 2"));
    const auto s = peca();
    s->DataPacketLeitorPacket(S("R0000000002001A1"));
    EXPECT_TRUE(s->LeuEtiquetaRastreabilidade);
    EXPECT_EQ(s->banda, S("1"));
    EXPECT_EQ(s->tipo_peca, 1);
}

TEST_F(PieceTest, TheFourthLabelOfAThreePieceHookIsRefused)
{
    const auto s = peca();
    s->controles.marca(S("cbGancheira"), true);
    s->controles.texto(S("SpinGancheira"), S("3"));
    // Sets a hook of 3 pieces, so the fourth label is the one expected to be refused.
    s->SpinGancheiraChange(3);
    QStringList lidas;
    for (const char *codigo : {"R000000000200111", "R000000000200211", "R000000000200311", "R000000000200121"}) {
        ui_->clear();
        s->CodBarra = S(codigo);
        s->controles.texto(S("Edit6"), S(codigo));
        s->LerEtiquetaRastreabilidade();
        lidas.append(ui_->texts().join(u'|'));
    }
    ASSERT_TRUE(s->TF_PesagemDesossaLeituraEtiqueta);
    EXPECT_EQ(s->etiquetasGancheira.size(), 3) << qPrintable(lidas.join(u'#'));
    EXPECT_EQ(lidas.last(), S("Já foram lidas todas as 3 etiquetas informadas na Gancheira!\rPese o Produto ou aumente a "
                              "quantidade de Peças da Gancheira."));
    EXPECT_EQ(ui_->items().last().fontSize, 20);
    const LeituraEtiquetaGancheira::Resumo resumo =
        s->TF_PesagemDesossaLeituraEtiqueta->AtualizaResumoEtiquetas(int(s->etiquetasGancheira.size()));
    // Each summary field is a three-digit, zero-padded count: the hook's size, labels read and
    // labels left, giving "003", "003" and "000".
    EXPECT_EQ(resumo.gancheira + resumo.lidas + resumo.restantes, S("003003000"));
}

TEST_F(PieceTest, APieceWeighedInThisOrderIsRefusedAfterTheStationReopens)
{
    // Because this earlier weighing on the order is stored, the repeated label is refused by the
    // stored record even in a newly opened session.
    exec(S("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
           "etiqueta_rastreabilidade) VALUES (99491, 5001, 9, 41.6, 'R000000000200111')"));
    const auto s = peca();
    s->CodBarra = S("R000000000200111");
    s->controles.texto(S("Edit6"), S("R000000000200111"));
    s->LerEtiquetaRastreabilidade();
    ASSERT_EQ(ui_->texts(), QStringList{S("Etiqueta já Lida!")});
    EXPECT_EQ(tons(*s), QStringList{S("erro")});
    EXPECT_TRUE(s->v_erro);
}

TEST_F(PieceTest, WithoutPieceLabelsThePieceIsReadAsItsQuarteredBox)
{
    // Without piece labels, the R code is resolved to the box quartering made, record 2001 side 1,
    // which is lot 9001.
    exec(S("UPDATE mervo.config_mervo SET imprimir_etq_quarteio = 0"));
    const auto s = peca();
    QList<OrigemConfirmacao> confirmacoes;
    s->confirmacao = [&](OrigemConfirmacao origem) { confirmacoes.append(origem); };
    s->CodBarra = S("R0000000002001A1");
    s->LerEtiquetaRastreabilidade();
    EXPECT_EQ(s->banda, S("1"));
    // The box quartering made for record 2001, side 1, hind quarter, is read in its place.
    EXPECT_EQ(s->Q_LoteEntrada.FieldByName(S("ID_LOTE_ENTRADA")).toLongLong(), 9001) << qPrintable(ui_->texts().join(u'|'));
}

// --- the demo's labels of each kind ------------------------------------------------------------

class DemoKindsTest : public ReaderEntryTest {
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp runs, since that is where the fixture prepares the
        // database.
        demoCompleto_ = true;
        ReaderEntryTest::SetUp();
        // The serial ports of the demo terminal are not this test's (the reader is driven directly).
        exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 1 WHERE estacao = 'BALANCA01'"));
    }
};

TEST_F(DemoKindsTest, TheDemoHookAndPalletAreBookedAndTheDismountedHookRefused)
{
    const auto s = aberta(kFormaLeitor);
    s->DataPacketLeitorPacket(S("G000000042"));
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    s->DataPacketLeitorPacket(S("P1001"));
    EXPECT_FALSE(s->v_erro) << qPrintable(ui_->texts().join(u'|'));
    // The hook and the pallet are each booked, six boxes in all, listed in numero order.
    EXPECT_EQ(SqlQuery::scalar(S("SELECT string_agg(etiqueta_rastreabilidade, ';' ORDER BY numero) FROM "
                                 "mervo_pec.pesagem_desossa WHERE id_ordem_producao = 5001 AND id_pesagem_desossa > %1")
                                   .arg(jaPesadas_))
                  .toString(),
              S("00009331017;00009332017;00009333017;00009334017;00009335017;00009336017"));
    ui_->clear();
    s->DataPacketLeitorPacket(S("G000000043"));
    ASSERT_EQ(ui_->texts().size(), 1);
    EXPECT_TRUE(ui_->texts().first().startsWith(S("Etiqueta da Gancheira já foi desmontada em "))) << qPrintable(ui_->texts().first());
    ui_->clear();
    // The grouped label is refused because this session is in reader mode, not reader and scale.
    s->DataPacketLeitorPacket(S("OP00000100100002001"));
    EXPECT_EQ(ui_->texts(), QStringList{S(kAgrupadaForaLeitorBalanca)});
}

// --- the hook label form -------------------------------------------------------------------------

TEST(HookLabelFormTest, OkRefusesAnIncompleteHookAndClosingNeedsAResult)
{
    // Captures the form's messages in place of real dialogs for the rest of the test.
    ScriptedPresenterScope scope;
    LeituraEtiquetaGancheira form;
    const LeituraEtiquetaGancheira::Resumo vazio = form.AtualizaResumoEtiquetas(0);
    EXPECT_EQ(vazio.gancheira + vazio.lidas + vazio.restantes, S("000000000"));
    form.qtd_registros = 3;
    // With 3 pieces expected and 2 read, OK is refused with a size-20 message and the result stays
    // Nenhum.
    EXPECT_FALSE(form.SpeedButton2Click(2));
    EXPECT_EQ((*scope).texts(), QStringList{S("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\r"
                                              "Cancele a operação ou complete a leitura!")});
    EXPECT_EQ((*scope).items().first().fontSize, 20);
    EXPECT_EQ(form.resultado, LeituraEtiquetaGancheira::Resultado::Nenhum);
    // Closing is refused until OK or Cancela has set a result; after Cancela the form may close
    // with the result Cancelado.
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_EQ((*scope).texts().last(), S("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" "
                                         "para sair desse tela!"));
    form.SpeedButton1Click();
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(form.resultado, LeituraEtiquetaGancheira::Resultado::Cancelado);
    // A typed code: kept while refused, cleared once read.
    form.edtCodBarManual = S(" R000000000200111 ");
    // A reply of 1 keeps the typed text; the second callback replies 2 only for the trimmed code,
    // and the field is then cleared, so the callback gets the text without its spaces.
    form.edtCodBarManualExit(1, [](const QString &) { return 1; }, false);
    EXPECT_EQ(form.edtCodBarManual, S(" R000000000200111 "));
    form.edtCodBarManualExit(1, [](const QString &codigo) { return codigo == S("R000000000200111") ? 2 : 1; }, false);
    EXPECT_TRUE(form.edtCodBarManual.isEmpty());
    // With 3 pieces expected and 4 read, the pieces left go negative and keep three digits after
    // the sign: "-001".
    const LeituraEtiquetaGancheira::Resumo baixo = form.AtualizaResumoEtiquetas(4);
    EXPECT_EQ(baixo.restantes, S("-001"));
}

} // namespace
} // namespace mervo::test
