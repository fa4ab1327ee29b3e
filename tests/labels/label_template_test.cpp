// Template layouts: the printer text that reaches a real label printer (the simulator on a TCP
// port) for each row of a layout's data statement, and every refusal with its text.

#include "core/errors.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "labels/job_parameters.h"
#include "labels/layout_printer.h"
#include "labels/zpl_label.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace mervo;
using namespace mervo::test;

namespace {

// The suite shares one test database and one printer simulator, both made once in SetUpTestSuite.
// Tests that change the station row, ClientName or a layout put back what later tests rely on, and
// layout() rewrites its row on every call.
class TemplateLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set before any print, so that the station lookup matches the ETQ01 row inserted below.
        qputenv("ClientName", "ETQ01");
        db_ = new TestDatabase(QStringLiteral("labels_tpl"));
        db_->exec(QStringLiteral(
            "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um'), (2, 'Dois');"
            "INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, resolucao_impressora_zebra) "
            "VALUES (7, 1, 'ETQ01', '1');"
            "INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa) VALUES (3, 2);"
            "SELECT pkg_mervo.set_empresa(1)"));
        printer_ = new SimulatedPrinter({QStringLiteral("--tcp"), QStringLiteral("0")});
    }
    static void TearDownTestSuite()
    {
        // The printer is freed before the database, the reverse of the order in which they were
        // made.
        delete printer_;
        delete db_;
    }

    // A template layout with the given statement and templates (203, 300, 600 dpi).
    static void layout(int id, const QString &sql, const QString &t203, const QString &t300 = QStringLiteral("^XA300^XZ"),
                       const QString &t600 = QStringLiteral("^XA600^XZ"))
    {
        // The upsert lets each test reuse an id with a new statement and new templates. The
        // default 300 and 600 dpi templates differ, so a wrong choice of resolution shows in the
        // text sent.
        QSqlQuery q(db_->connection());
        q.prepare(QStringLiteral("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, "
                                 "layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES (?, 'L', 1, 1, ?, ?, ?, ?) "
                                 "ON CONFLICT (id_layout_exp) DO UPDATE SET sql = EXCLUDED.sql, layout_etiqueta = EXCLUDED.layout_etiqueta, "
                                 "layout_etiqueta_300dpi = EXCLUDED.layout_etiqueta_300dpi, layout_etiqueta_600dpi = EXCLUDED.layout_etiqueta_600dpi"));
        for (const QVariant &v : {QVariant(id), QVariant(sql), QVariant(t203), QVariant(t300), QVariant(t600)})
            q.addBindValue(v);
        // ASSERT in this void helper returns only from the helper; the calling test goes on and
        // fails later.
        ASSERT_TRUE(q.exec());
    }
    static void resolucao(const QString &valor)
    {
        // A null value writes SQL NULL, and any other value is quoted, so "1" becomes '1'.
        db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET resolucao_impressora_zebra = %1 WHERE id_parametro_balanca = 7")
                      .arg(valor.isNull() ? QStringLiteral("NULL") : u'\'' + valor + u'\''));
    }
    // The texts the printer received while `work` ran.
    static QList<QByteArray> received(const std::function<void()> &work) { return printer_->jobsDuring(work); }
    // Returns the OperatorError message, or a null QString when work finishes without one; any
    // other exception passes through to the test.
    static QString erro(const std::function<void()> &work)
    {
        try {
            work();
        } catch (const OperatorError &e) {
            return e.message();
        }
        return QString();
    }

    static TestDatabase *db_;
    static SimulatedPrinter *printer_;
};

TestDatabase *TemplateLayouts::db_ = nullptr;
SimulatedPrinter *TemplateLayouts::printer_ = nullptr;

// PESO is bound and cast to numeric, and TEXTO is a fixed text used by the placeholder test.
const QString kSql = QStringLiteral("SELECT :PESO::numeric AS \"PESO\", 'Olá' AS \"TEXTO\"");

// The entry is named "peso" in lower case while the statements use :PESO. So every print through
// this helper also checks that names match whatever their case.
bool imprimir(const QString &porta, int layout, const QString &sqlFixa = QString(), double peso = 12.5,
              const QString &resolucao = QString())
{
    TParametrosEtiquetaList lista;
    lista.Add(QStringLiteral("peso"), tdFlutuante, peso);
    return ImprimirEtiquetaZPL(lista, porta, sqlFixa, resolucao, layout, Data_Base(), QStringLiteral("Data_Base"));
}

TEST_F(TemplateLayouts, TheStationsResolutionChoosesTheTemplate)
{
    // All three templates carry the weight, so each expected text shows which template was picked.
    layout(1, kSql, QStringLiteral("^XA203 <<PESO>>^XZ"), QStringLiteral("^XA300 <<PESO>>^XZ"), QStringLiteral("^XA600 <<PESO>>^XZ"));
    const struct {
        QString resolucao; // null: no row for the station
        QList<QByteArray> textos;
    } casos[] = {
        {QStringLiteral("1"), {"^XA203 12.5^XZ\r\n"}},
        {QStringLiteral("2"), {"^XA300 12.5^XZ\r\n"}},
        {QStringLiteral("3"), {"^XA600 12.5^XZ\r\n"}},
        {QStringLiteral("4"), {}}, // an empty template: nothing sent, still printed
        {QString(), {"^XA203 12.5^XZ\r\n"}},
    };
    // Resolution codes map 1 to 203, 2 to 300 and 3 to 600 dpi. Code 4 picks no template, yet the
    // print still returns true, and with no station row the 203 dpi template is used. Each text
    // reaches the printer with \r\n after it.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resolucao.toStdString());
        // Renaming the row to OUTRA leaves no row for ETQ01, which is the null case.
        if (caso.resolucao.isNull())
            db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET estacao = 'OUTRA' WHERE id_parametro_balanca = 7"));
        else
            resolucao(caso.resolucao);
        bool ok = false;
        EXPECT_EQ(received([&] { ok = imprimir(printer_->where(), 1); }), caso.textos);
        EXPECT_TRUE(ok);
        // Restored on each pass so the next case finds the row again.
        db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET estacao = 'ETQ01' WHERE id_parametro_balanca = 7"));
    }
    // Back to 203 dpi, the state the other tests expect.
    resolucao(QStringLiteral("1"));
    // A resolution given by the caller wins over the station's.
    EXPECT_EQ(received([&] { imprimir(printer_->where(), 1, QString(), 1.5, QStringLiteral("3")); }),
              QList<QByteArray>{"^XA600 1.5^XZ\r\n"});
}

TEST_F(TemplateLayouts, TheTerminalsRowIsFoundWhateverTheCaseOfItsName)
{
    layout(1, kSql, QStringLiteral("^XA203 <<PESO>>^XZ"), QStringLiteral("^XA300 <<PESO>>^XZ"), QStringLiteral("^XA600 <<PESO>>^XZ"));
    const struct {
        QByteArray clientName;
        QString estacao;    // the terminal's row as the plant wrote it
        QString resolucao;
        QString outra;      // a second row for another spelling of the name ("" none), at 203 dpi
        QByteArray texto;
    } casos[] = {
        {"ETQ01", QStringLiteral("etq01"), QStringLiteral("2"), {}, "^XA300 12.5^XZ\r\n"},
        {"ETQ01", QStringLiteral("Etq01"), QStringLiteral("3"), {}, "^XA600 12.5^XZ\r\n"},
        {"etq01", QStringLiteral("ETQ01"), QStringLiteral("3"), {}, "^XA600 12.5^XZ\r\n"},
        {"Etq01", QStringLiteral("eTQ01"), QStringLiteral("2"), {}, "^XA300 12.5^XZ\r\n"},
        // The name in the workstation's own (upper) case wins over another spelling.
        {"etq01", QStringLiteral("ETQ01"), QStringLiteral("3"), QStringLiteral("etq01"), "^XA600 12.5^XZ\r\n"},
        {"ETQ01", QStringLiteral("ETQ01"), QStringLiteral("2"), QStringLiteral("Etq01"), "^XA300 12.5^XZ\r\n"},
    };
    // Row 6 is added only when outra is set, and it is removed at the end of every pass. In the
    // fifth case, ClientName etq01 matches both ETQ01 (600 dpi) and etq01 (203 dpi), and the
    // upper-case row wins.
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.clientName + " / " + caso.estacao.toUtf8() + " / " + caso.outra.toUtf8()).toStdString());
        qputenv("ClientName", caso.clientName);
        db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET estacao = '%1', resolucao_impressora_zebra = '%2' "
                                 "WHERE id_parametro_balanca = 7")
                      .arg(caso.estacao, caso.resolucao));
        if (!caso.outra.isEmpty())
            db_->exec(QStringLiteral("INSERT INTO mervo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, "
                                     "resolucao_impressora_zebra) VALUES (6, 1, '%1', '1')")
                          .arg(caso.outra));
        bool ok = false;
        EXPECT_EQ(received([&] { ok = imprimir(printer_->where(), 1); }), QList<QByteArray>{caso.texto});
        EXPECT_TRUE(ok);
        db_->exec(QStringLiteral("DELETE FROM mervo_pcp.parametro_balanca WHERE id_parametro_balanca = 6"));
    }
    // Restores ClientName and row 7 as SetUpTestSuite left them.
    qputenv("ClientName", "ETQ01");
    db_->exec(QStringLiteral("UPDATE mervo_pcp.parametro_balanca SET estacao = 'ETQ01', resolucao_impressora_zebra = '1' "
                             "WHERE id_parametro_balanca = 7"));
}

TEST_F(TemplateLayouts, ParametersTheStatementLeavesOpenGetTheTypeOfTheirEntry)
{
    // DATA carries this date and time; its year and its formatted form appear in two of the cases.
    const QDateTime producao(QDate(2026, 3, 4), QTime(10, 30));
    const struct {
        QString sql;
        QByteArray texto;
    } casos[] = {
        {QStringLiteral("SELECT concat(:CX, '-', :CX) AS \"T\""), "00001234017-00001234017"},
        {QStringLiteral("SELECT :PESO AS \"T\""), "18.745"},
        {QStringLiteral("SELECT concat(:PESO, ' kg ', :CX) AS \"T\""), "18.745 kg 00001234017"},
        {QStringLiteral("SELECT concat(:BANDA, '/', to_char(:DATA, 'YYYY')) AS \"T\""), "2/2026"},
        {QStringLiteral("SELECT to_char(:DATA, 'DD/MM/YYYY HH24:MI') AS \"T\""), "04/03/2026 10:30"},
        {QStringLiteral("SELECT coalesce(:VAZIO, 'nada') AS \"T\""), "nada"},
        // Where the statement fixes a parameter's type, that type holds.
        {QStringLiteral("SELECT concat(:CX, '|', n) AS \"T\" FROM generate_series(1, 3) n WHERE n = :ID"), "00001234017|2"},
        {QStringLiteral("SELECT :PESO::int + :BANDA AS \"T\""), "21"},
    };
    // CX is used twice in one statement, and VAZIO is a null text that coalesce turns into nada.
    // ID is the float 2.0 compared with the integer n, so it matches row 2.
    TParametrosEtiquetaList lista;
    lista.Add(QStringLiteral("CX"), tdTexto, QStringLiteral("00001234017"));
    lista.Add(QStringLiteral("PESO"), tdFlutuante, 18.745);
    lista.Add(QStringLiteral("BANDA"), tdInteiro, 2);
    lista.Add(QStringLiteral("DATA"), tdDataHora, producao);
    lista.Add(QStringLiteral("VAZIO"), tdTexto, QVariant());
    lista.Add(QStringLiteral("ID"), tdFlutuante, 2.0);
    // In the last case the statement casts PESO to int, so 18.745 rounds to 19, and adding BANDA 2
    // gives 21.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.sql.toStdString());
        // Each case rewrites layout 10 with its statement and a template that prints column T.
        layout(10, caso.sql, QStringLiteral("^XA^FD<<T>>^FS^XZ"));
        bool ok = false;
        EXPECT_EQ(received([&] {
                      // Catching here keeps the lambda from throwing out of received, so the text
                      // comparison still runs and the error is reported as a test failure.
                      try {
                          ok = ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 10, Data_Base(), QStringLiteral("Data_Base"));
                      } catch (const std::exception &e) {
                          ADD_FAILURE() << e.what();
                      }
                  }),
                  QList<QByteArray>{"^XA^FD" + caso.texto + "^FS^XZ\r\n"});
        EXPECT_TRUE(ok);
    }
    // A statement that is wrong whatever the types still fails with the server's text, and the
    // caller's unit stays usable.
    layout(10, QStringLiteral("SELECT concat(:CX, nada) AS \"T\""), QStringLiteral("^XA^FD<<T>>^FS^XZ"));
    // A transaction is open around the failing print; the query and the commit after it show that
    // the connection was left usable.
    Transaction confirmacao;
    try {
        ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 10, Data_Base(), QStringLiteral("Data_Base"));
        ADD_FAILURE() << "printed";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nada"))) << e.what();
    }
    EXPECT_NO_THROW(SqlQuery(QStringLiteral("SELECT 1")).exec());
    EXPECT_NO_THROW(confirmacao.commit());
}

TEST_F(TemplateLayouts, NumbersReachTheLabelAndItsBarcodeWithEveryDigit)
{
    const struct {
        QString expressao;
        QByteArray texto;
    } casos[] = {
        {QStringLiteral("123456789012345678::numeric"), "123456789012345678"},
        {QStringLiteral("-123456789012345678.125::numeric"), "-123456789012345678.125"},
        {QStringLiteral("0.00005::numeric"), "0.00005"},
        {QStringLiteral("0.00005::float8"), "0.00005"},
        {QStringLiteral("1e20::float8"), "100000000000000000000"},
        {QStringLiteral("123456789012345678::bigint"), "123456789012345678"},
        {QStringLiteral("12.50::numeric"), "12.5"},
        {QStringLiteral("18.745::numeric(10, 3)"), "18.745"},
        {QStringLiteral("0.000::numeric"), "0"},
        {QStringLiteral("2.5 * 2"), "5"},
        {QStringLiteral(":PESO"), "18.745"},
        {QStringLiteral(":PESO * 1000"), "18745"},
        {QStringLiteral(":GRANDE"), "123456789012345678"},
        {QStringLiteral(":PEQUENO"), "0.00005"},
        {QStringLiteral(":PEQUENO::float8"), "0.00005"},
    };
    // GRANDE is given as text under the float type, so all 18 digits reach the statement; the last
    // check below shows what a double does to them.
    TParametrosEtiquetaList lista;
    lista.Add(QStringLiteral("PESO"), tdFlutuante, 18.745);
    lista.Add(QStringLiteral("GRANDE"), tdFlutuante, QStringLiteral("123456789012345678"));
    lista.Add(QStringLiteral("PEQUENO"), tdFlutuante, 0.00005);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.expressao.toStdString());
        // Each expression fills both a text field and a CODE-128 field, so both get the same
        // digits, with no exponent and no trailing zeros. For example, 12.50 gives 12.5, 0.000
        // gives 0, and 1e20 gives all 21 digits.
        layout(11, QStringLiteral("SELECT %1 AS \"N\"").arg(caso.expressao), QStringLiteral("^XA^FO20,20^FD<<N>>^FS^FO20,60^BCN,80^FD<<N>>^FS^XZ"));
        EXPECT_EQ(received([&] { ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 11, Data_Base(), QStringLiteral("Data_Base")); }),
                  QList<QByteArray>{"^XA^FO20,20^FD" + caso.texto + "^FS^FO20,60^BCN,80^FD" + caso.texto + "^FS^XZ\r\n"});
    }
    // Values in messages likewise.
    EXPECT_EQ(valorComoTexto(0.00005), QStringLiteral("0.00005"));
    // Doubles near 1.2e17 are 16 apart. The nearest one to 123456789012345678 is
    // 123456789012345680, which is printed in full.
    EXPECT_EQ(valorComoTexto(123456789012345678.0), QStringLiteral("123456789012345680"));
}

TEST_F(TemplateLayouts, RefusalsNameTheLayoutAndWhatIsMissing)
{
    // Layout 2's statement is only blanks, and layout 3's templates are empty or whitespace.
    // Layout 4 is active but has novo_layout 0.
    layout(2, QStringLiteral("  "), QStringLiteral("^XA^XZ"));
    layout(3, kSql, QStringLiteral(" "), QStringLiteral(""), QStringLiteral(" \r\n"));
    db_->exec(QStringLiteral("INSERT INTO mervo_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, layout_etiqueta) "
                             "VALUES (4, 'Exportação', 1, 0, 'SELECT 1', '^XA^XZ')"));
    const struct {
        int layout;
        QString resolucao;
        QString sqlFixa;
        QString mensagem;
    } casos[] = {
        {99, QStringLiteral("1"), {}, QStringLiteral("Layout Etiqueta (99) não localizado. Por favor verifique.")},
        {4, QStringLiteral("1"), {}, QStringLiteral("Layout Etiqueta (4) não localizado. Por favor verifique.")},
        {2, QStringLiteral("1"), {}, QStringLiteral("O campo Comando SQL do Layout Etiqueta (2) está vazio. Por favor verifique.")},
        {2, QStringLiteral("1"), kSql, QStringLiteral("O campo Comando SQL do Layout Etiqueta (2) está vazio. Por favor verifique.")},
        {3, QStringLiteral("1"), {}, QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (3) está vazio. Por favor verifique.")},
        {3, QStringLiteral("2"), {}, QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (3) está vazio. Por favor verifique.")},
        {3, QStringLiteral("3"), {}, QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (3) está vazio. Por favor verifique.")},
        {1, QStringLiteral("1"), QStringLiteral("SELECT :PESO AS \"PESO\", :NUMERO_CAIXA AS \"CAIXA\""),
         QStringLiteral("Parâmetro (NUMERO_CAIXA) informado no SQL do Layout de Etiqueta (1) não previsto na Rotina de Impressão")},
    };
    // Layout 1 is rewritten so that the last case refuses only because of the unknown parameter.
    layout(1, kSql, QStringLiteral("^XA<<PESO>>^XZ"));
    // Layout 4 is refused like the absent 99, and a fixed statement does not rescue layout 2's
    // blank one. Layout 3's message names the template of the chosen resolution, and layout 1's
    // fixed statement uses NUMERO_CAIXA, which is not in the list. No refusal sends anything to
    // the printer.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        resolucao(caso.resolucao);
        const int antes = printer_->jobs();
        EXPECT_EQ(erro([&] { imprimir(printer_->where(), caso.layout, caso.sqlFixa); }), caso.mensagem);
        EXPECT_EQ(printer_->jobs(), antes);
    }
    resolucao(QStringLiteral("1"));

    // A value that does not fit its type code.
    TParametrosEtiquetaList lista;
    // The text "doze" under the integer type is refused, and the message gives the name, the value
    // and type code 3.
    lista.Add(QStringLiteral("PESO"), tdInteiro, QStringLiteral("doze"));
    EXPECT_EQ(erro([&] { ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 1, Data_Base(), QStringLiteral("Data_Base")); }),
              QStringLiteral("Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 3"));
}

TEST_F(TemplateLayouts, PlaceholdersAreFoundInTheirExactCaseAndReplacedInAnyCase)
{
    const struct {
        QString modelo;
        QByteArray texto;
    } casos[] = {
        {QStringLiteral("^XA^FD<<peso>>^FS^XZ"), "^XA^FD<<peso>>^FS^XZ\r\n"},
        {QStringLiteral("^XA^FD<<PESO>>|<<peso>>|<<Peso>>^FS^XZ"), "^XA^FD12.5|12.5|12.5^FS^XZ\r\n"},
        {QStringLiteral("^XA^CI28^FD<<TEXTO>> <<UNICODE HEX>>^FS^XZ"), "^XA^CI28^FDOl\xc3\xa1 \xc3\x87" "a\xc3\xa7" "a^FS^XZ\r\n"},
        {QStringLiteral("^XA^FD<<unicode HEX>>^FS^XZ"), "^XA^FD<<unicode HEX>>^FS^XZ\r\n"},
    };
    // A placeholder is looked for in the exact case of its column name, and once found, every case
    // variant of it is replaced. So <<peso>> alone stays as written, but next to <<PESO>> it is
    // replaced. Likewise <<UNICODE HEX>> turns the HEX column's digits into text, while <<unicode
    // HEX>> stays as written.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.modelo.toStdString());
        // "Ç", "a", "ç", "a" as UTF-16 little-endian hexadecimal digits.
        layout(5, kSql.left(kSql.size()) + QStringLiteral(", 'C7006100E7006100' AS \"HEX\""), caso.modelo);
        EXPECT_EQ(received([&] { imprimir(printer_->where(), 5); }), QList<QByteArray>{caso.texto});
    }
}

TEST_F(TemplateLayouts, EachRowIsOneTextInOrderAndNoRowPrintsNothing)
{
    // Rows 1 and 2 give 2.5 x 1 = 2.5 and 2.5 x 2 = 5, and each is sent as its own text in row
    // order.
    layout(6, QStringLiteral("SELECT n AS \"N\", :PESO::numeric * n AS \"PESO\" FROM generate_series(1, :QUANTOS::int) n ORDER BY n"),
           QStringLiteral("^XA<<N>>:<<PESO>>^XZ"));
    // data_utilizacao is cleared so that the check below shows the print set it.
    db_->exec(QStringLiteral("UPDATE mervo_ven.layout_exp SET data_utilizacao = NULL WHERE id_layout_exp = 6"));
    TParametrosEtiquetaList lista;
    lista.Add(QStringLiteral("PESO"), tdFlutuante, 2.5);
    // Add returns the entry's index, which is used below with Get to change its value.
    const int quantos = lista.Add(QStringLiteral("QUANTOS"), tdInteiro, 2);
    bool ok = false;
    EXPECT_EQ(received([&] { ok = ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 6, Data_Base(), QStringLiteral("Data_Base")); }),
              (QList<QByteArray>{"^XA1:2.5^XZ\r\n", "^XA2:5^XZ\r\n"}));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT data_utilizacao IS NOT NULL FROM mervo_ven.layout_exp WHERE id_layout_exp = 6"))
                    .toBool());

    // With QUANTOS 0 the statement returns no rows, so nothing is sent, yet the print reports
    // success.
    lista.Get(quantos)->valor = 0;
    EXPECT_TRUE(received([&] { ok = ImprimirEtiquetaZPL(lista, printer_->where(), {}, {}, 6, Data_Base(), QStringLiteral("Data_Base")); })
                    .isEmpty());
    EXPECT_TRUE(ok);
}

// Records, in order, each message text and number that the printer passes to its callback.
struct Mensagens {
    QList<QPair<QString, int>> itens;
    MostrarMensagemEtiqueta funcao()
    {
        return [this](const QString &texto, int fonte) { itens.append({texto, fonte}); };
    }
};

TEST_F(TemplateLayouts, JobParametersFollowTheTableForTheNamesTheStatementUses)
{
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("00001234017");
    e.idLinhaProducao = 3;
    e.codigoEmpresa = 1;
    e.dataProducao = QDateTime(QDate(2026, 3, 4), QTime(10, 30));
    e.dataValidade = QDateTime(QDate(2026, 6, 2), QTime(10, 30));
    e.pesoLiquido = 18.745;
    e.banda = 2;
    e.codigoProduto = QStringLiteral("2003");
    e.Q_ParametrosAdicionais = {{QStringLiteral("TURNO"), QStringLiteral("A")}};
    const QString sql = QStringLiteral("SELECT :banda, :Data, :DATA_VALIDADE, :MAQUINA, :empresa, :CODIGO_EMPRESA, "
                                       ":PESO, :NUMERO_CAIXA, :EMPRESA_CONECTADA, :TURNO");
    const auto montar = [&](TipoLayout tipo) {
        TParametrosEtiquetaList lista;
        montarParametrosDoTrabalho(lista, e, sql, tipo, Data_Base());
        QStringList linhas;
        for (int i = 0; i < lista.Count(); ++i)
            linhas.append(QStringLiteral("%1 %2 %3").arg(lista.Get(i)->nome).arg(lista.Get(i)->tipoDados).arg(valorComoTexto(lista.Get(i)->valor)));
        return linhas;
    };
    // Entries follow a fixed table order, not the statement's, and each is named in upper case
    // whatever case the statement used; TURNO comes from the additional parameters.
    EXPECT_EQ(montar(TipoLayout::Modelo),
              (QStringList{"NUMERO_CAIXA 1 00001234017", "MAQUINA 1 7", "DATA 11 04/03/2026 10:30:00", "PESO 6 18.745",
                           "DATA_VALIDADE 11 02/06/2026 10:30:00", "CODIGO_EMPRESA 6 2",
                           "EMPRESA 6 2", "EMPRESA_CONECTADA 6 1", "BANDA 3 2", "TURNO 1 A"}));
    // Export layouts pass the expiry's date part and have no template-only or extra entries.
    EXPECT_EQ(montar(TipoLayout::Exportacao),
              (QStringList{"NUMERO_CAIXA 1 00001234017", "MAQUINA 1 7", "PESO 6 18.745", "DATA_VALIDADE 11 02/06/2026",
                           "CODIGO_EMPRESA 6 2", "EMPRESA 6 2", "EMPRESA_CONECTADA 6 1", "BANDA 3 2"}));
    // For an internal label, EMPRESA turns into text holding the product code 2003.
    e.etiquetaInterna = true;
    EXPECT_TRUE(montar(TipoLayout::Modelo).contains(QStringLiteral("EMPRESA 1 2003")));

    TParametrosEtiquetaList lista;
    lista.Add(QStringLiteral("Peso"), tdFlutuante, 1);
    lista.Add(QStringLiteral("PESO"), tdFlutuante, 2);
    // GetParam ignores case and returns the first entry added, Peso with 1; an absent name gives
    // nullptr.
    EXPECT_EQ(lista.GetParam(QStringLiteral("pEsO"))->valor, QVariant(1));
    EXPECT_EQ(lista.GetParam(QStringLiteral("TARA")), nullptr);
}

TEST_F(TemplateLayouts, ImprimirLayoutShowsTheErrorAndCancelsNothing)
{
    layout(8, QStringLiteral("SELECT :NUMERO_CAIXA AS \"CAIXA\""), QStringLiteral("^XA^FD<<CAIXA>>^FS^XZ"));
    RecordedBookings reservas;
    Mensagens mensagens;
    TEtiqueta e;
    e.idLayoutImpressao = 8;
    e.numeroCaixa = QStringLiteral("00000001017");
    e.portaImpressora = printer_->where();
    {
        LayoutPrinter impressao(e, reservas, mensagens.funcao());
        // With a primary layout that prints, the call returns true and marks the label as printed.
        EXPECT_EQ(received([&] { EXPECT_TRUE(impressao.ImprimirLayout(false)); }),
                  QList<QByteArray>{"^XA^FD00000001017^FS^XZ\r\n"});
        EXPECT_TRUE(impressao.etiquetaImpressa);
        // No secondary layout: printed at once.
        EXPECT_TRUE(impressao.ImprimirLayout(true));
    }
    // A fixed statement naming ID_PALLET, which the job does not provide, refuses the print and
    // leaves etiquetaImpressa false.
    e.sqlFixaImpressao = QStringLiteral("SELECT :ID_PALLET AS \"CAIXA\"");
    LayoutPrinter fixa(e, reservas, mensagens.funcao());
    EXPECT_FALSE(fixa.ImprimirLayout(false));
    EXPECT_FALSE(fixa.etiquetaImpressa);
    e.sqlFixaImpressao.clear();
    // Layout 77 does not exist, and the printer flags that in layoutInexistente.
    e.idLayoutImpressao = 77;
    LayoutPrinter semLayout(e, reservas, mensagens.funcao());
    EXPECT_FALSE(semLayout.ImprimirLayout(false));
    EXPECT_TRUE(semLayout.layoutInexistente);
    // A statement that fails shows the server's text and leaves the caller's work usable.
    layout(9, QStringLiteral("SELECT 1/0 AS \"X\" WHERE CAST(:NUMERO_CAIXA AS text) IS NOT NULL"), QStringLiteral("^XA<<X>>^XZ"));
    // Layout 9's statement divides by zero. The print sends nothing and returns false, and the
    // transaction around it still commits.
    e.idLayoutImpressao = 9;
    {
        Transaction confirmacao;
        LayoutPrinter falha(e, reservas, mensagens.funcao());
        EXPECT_EQ(received([&] { EXPECT_FALSE(falha.ImprimirLayout(false)); }), QList<QByteArray>{});
        EXPECT_NO_THROW(confirmacao.commit());
    }
    // There are three messages so far: the ID_PALLET refusal, the missing layout 77 and the
    // division by zero. The last one is dropped before the final comparison.
    ASSERT_EQ(mensagens.itens.size(), 3);
    EXPECT_TRUE(mensagens.itens.takeLast().first.contains(QStringLiteral("division by zero")));
    // A path in a folder that does not exist cannot be opened as the printer, which gives the
    // third message in the final list.
    e.portaImpressora = QStringLiteral("/nonexistent/folder/printer");
    e.idLayoutImpressao = 8;
    LayoutPrinter semPorta(e, reservas, mensagens.funcao());
    EXPECT_FALSE(semPorta.ImprimirLayout(false));
    // Every message is shown with the number 20.
    EXPECT_EQ(mensagens.itens,
              (QList<QPair<QString, int>>{
                  {QStringLiteral("Parâmetro (ID_PALLET) informado no SQL do Layout de Etiqueta (8) não previsto na Rotina de Impressão"), 20},
                  {QStringLiteral("Verifique a existência do Layout Informado(77)!"), 20},
                  {QStringLiteral("Problemas ao abrir conexão com a porta /nonexistent/folder/printer da impressora !"), 20}}));
    // No failure cancelled a booking.
    EXPECT_TRUE(reservas.motivos.isEmpty());
}

} // namespace
