// What operators read in Spanish and English: words that mean one thing in one window and
// another elsewhere, texts compared before they are translated, and texts raised below the
// windows, which reach the operator (and the records) by way of messages.

#include "core/errors.h"
#include "labels/label_parameters.h"
#include "module/language_dispatcher.h"
#include "peripherals/com_port.h"
#include "peripherals/peripheral_parameters.h"
#include "peripherals/port_routines.h"
#include "station/session/weighings_query.h"
#include "tests/support/scripted_presenter.h"
#include "traceability/box_number.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// Tests switch the active language freely; TearDown puts Portuguese back, so the next test starts
// in it even after a failed expectation.
class TranslationMeanings : public ::testing::Test {
protected:
    void TearDown() override { dispatcher_.setActiveLanguage(LanguageDispatcher::Portuguese); }
    LanguageDispatcher dispatcher_;
};

// The third argument is Qt's disambiguation, so one source text in one context can carry several
// translations; null asks for the plain one.
QString traduz(const char *contexto, const char *fonte, const char *significado = nullptr)
{
    return QCoreApplication::translate(contexto, fonte, significado);
}

// Each row gives a context, a Portuguese source and an optional meaning, with the Spanish and
// English expected for them. "Espécie" shows the point: the same word becomes "Especie" in the
// station's grid but "Tipo doc." in the accounting window.
TEST_F(TranslationMeanings, EachWindowsWordsCarryThatWindowsMeaning)
{
    const struct {
        const char *contexto, *fonte, *significado;
        const char *es, *en;
    } casos[] = {
        // The station's grid lists cattle species; the accounting window, kinds of documents.
        {"TF_PesagemDesossaDetalhe", "Espécie", "cattle species column", "Especie", "Species"},
        {"mervo::TF_ProcessarContabilizacaoInconsistencia", "Espécie", "kind of accounting document column", "Tipo doc.",
         "Doc. type"},
        {"mervo::TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?", nullptr,
         "Datos modificados. ¿Desea grabar el registro?", "Data changed. Save the record?"},
        {"mervo::TF_DetailGrid5", "Deseja excluir registro?", nullptr, "¿Desea borrar el registro?", "Delete the record?"},
        // The search window's modes: how a text begins, ends or what it holds.
        {"mervo::TF_PesquisaGlobal5", "Iniciado", nullptr, "Comienza con", "Starting with"},
        {"mervo::TF_PesquisaGlobal5", "Finalizado", nullptr, "Termina con", "Ending with"},
        {"mervo::TF_PesquisaGlobal5", "Contendo", nullptr, "Contiene", "Containing"},
        {"mervo::SessaoEstacao", "Operação não permitida.\r A Etiqueta lida pertence à Gancheira %1 !", nullptr,
         "Operación no permitida.\r ¡La etiqueta leída pertenece al Gancho %1 !",
         "Operation not allowed.\r The label read belongs to hook rack %1 !"},
        {"mervo::TCF_PesagemDesossaDetalhe", "Liga", nullptr, "Encendido", "On"},
    };
    // The language is set again before each lookup, since translate answers from whatever
    // translation is active; SCOPED_TRACE tags failures with the source text.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fonte);
        dispatcher_.setActiveLanguage(LanguageDispatcher::Spanish);
        // Expected texts are UTF-8 literals with accents and inverted marks, hence fromUtf8.
        EXPECT_EQ(traduz(caso.contexto, caso.fonte, caso.significado), QString::fromUtf8(caso.es));
        dispatcher_.setActiveLanguage(LanguageDispatcher::English);
        EXPECT_EQ(traduz(caso.contexto, caso.fonte, caso.significado), QString::fromUtf8(caso.en));
    }
    // The station's grid titles its species column with the species meaning.
    dispatcher_.setActiveLanguage(LanguageDispatcher::Spanish);
    // Ties the table to the real grid definition: if the ESPECIE column's title or meaning drifted
    // from the ones above, its lookup would stop giving "Especie".
    for (const ColunaGrade &coluna : colunasDBGrid1()) {
        if (QLatin1String(coluna.campo) == QLatin1String("ESPECIE")) {
            EXPECT_EQ(traduz("TF_PesagemDesossaDetalhe", coluna.titulo, coluna.significado), QStringLiteral("Especie"));
        }
    }
}

// The entry-form column shows the statement's Portuguese value translated for the active language
// and unchanged in Portuguese.
TEST_F(TranslationMeanings, TheEntryColumnTranslatesEveryEntryForm)
{
    const struct {
        const char *valor; // as the weighings statement gives it
        const char *es, *en;
    } casos[] = {
        {"Balança", "Balanza", "Scale"},
        {"Manual", "Manual", "Manual"},
        {"Leitor", "Lector", "Reader"},
        {"Leitor/Bal", "Lector/Bal", "Reader/Scale"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.valor);
        const QVariant valor(QString::fromUtf8(caso.valor));
        dispatcher_.setActiveLanguage(LanguageDispatcher::Spanish);
        // The column name is passed upper case here and lower case below, so the match on the
        // column is expected to ignore case.
        EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("FORMA_ENTRADA"), valor), QString::fromUtf8(caso.es));
        dispatcher_.setActiveLanguage(LanguageDispatcher::English);
        EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("forma_entrada"), valor), QString::fromUtf8(caso.en));
        dispatcher_.setActiveLanguage(LanguageDispatcher::Portuguese);
        EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("FORMA_ENTRADA"), valor), QString::fromUtf8(caso.valor));
    }
}

// Messages raised outside the windows must come out in the active language when caught as
// OperatorError, while ErroDeParametro keeps the Portuguese text for the records.
TEST_F(TranslationMeanings, TextsRaisedBelowTheWindowsReachTheOperatorTranslated)
{
    // Returns the message of an OperatorError, or an empty string when nothing is thrown, so a
    // missing error fails as a text mismatch; other exception types escape and fail the test.
    const auto erroDe = [](const std::function<void()> &trabalho) {
        try {
            trabalho();
        } catch (const OperatorError &e) {
            return e.message();
        }
        return QString();
    };
    // A parameter declared tdInteiro whose value is not a number, so reading it raises the
    // parameter error.
    const TParametrosEtiqueta peso{QStringLiteral("PESO"), QStringLiteral("doze"), tdInteiro};
    const struct {
        int idioma;
        const char *caixa, *parametro;
    } casos[] = {
        {LanguageDispatcher::Portuguese, "O código 1000 não cabe nos três dígitos do número da caixa!",
         "Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 3"},
        {LanguageDispatcher::Spanish, "¡El código 1000 no cabe en los tres dígitos del número de la caja!",
         "Atención Problemas en el parámetro PESO con valor doze y tipo de datos 3"},
        {LanguageDispatcher::English, "Code 1000 does not fit in the three digits of the box number!",
         "Attention: problems with parameter PESO with value doze and data type 3"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        dispatcher_.setActiveLanguage(caso.idioma);
        // Code 1000 needs four digits, which the box number cannot hold.
        EXPECT_EQ(erroDe([] { MontaNumeroCaixa(1, QStringLiteral("00000000"), true, 1000); }), QString::fromUtf8(caso.caixa));
        // The same call is expected to throw something catchable as OperatorError here and as
        // ErroDeParametro below.
        EXPECT_EQ(erroDe([&] { valorDoParametro(peso); }), QString::fromUtf8(caso.parametro));
        // What the records keep stays in Portuguese.
        try {
            valorDoParametro(peso);
            // Reached only if valorDoParametro returns normally.
            ADD_FAILURE() << "no error";
        } catch (const ErroDeParametro &e) {
            EXPECT_EQ(e.original(), QStringLiteral("Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 3"));
        }
    }
}

// A configured scale port is expected to fail to open with these settings and warn the operator;
// only the warning's title is checked in each language.
TEST_F(TranslationMeanings, ThePortWarningsTitleFollowsTheLanguage)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM3");
    p.balancaComunicacao = QStringLiteral("S");
    p.SerialBalanca = {9600, 8, 1.5, ppNenhum, cfNenhum};
    for (const auto &[idioma, titulo] : {std::pair{LanguageDispatcher::Portuguese, ".:: Advertência ::."},
                                         std::pair{LanguageDispatcher::Spanish, ".:: Advertencia ::."},
                                         std::pair{LanguageDispatcher::English, ".:: Warning ::."}}) {
        SCOPED_TRACE(titulo);
        dispatcher_.setActiveLanguage(idioma);
        // A fresh scope per language starts with no shown messages, so last() is this language's
        // warning.
        test::ScriptedPresenterScope ui;
        ComPort porta(QStringLiteral("ComPortBalanca"));
        // The open must fail for a warning to appear; ASSERT stops the loop before last() is read
        // on an empty record.
        EXPECT_FALSE(AbrePortaPeriferico(&porta, p));
        ASSERT_FALSE(ui->empty());
        EXPECT_EQ(ui->last().caption, QString::fromUtf8(titulo));
    }
}

} // namespace
