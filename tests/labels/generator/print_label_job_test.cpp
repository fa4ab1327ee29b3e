// print-label --job: a three-label job of the demo's order through the label generator's worker,
// booked and printed to the label printer simulator, as the README shows it.

#include "db/sql_query.h"
#include "tests/labels/simulated_printer.h"
#include "tests/support/test_database.h"
#include "tests/support/tool_process.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mervo;
using namespace mervo::test;

namespace {

TEST(PrintLabelJob, AThreeLabelJobIsValidatedBookedAndPrinted)
{
    TestDatabase db(QStringLiteral("gerador_ferramenta"));
    db.loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    // The "--tcp 0" arguments start the simulator on a TCP port, and where() returns the address
    // that is later passed to the tool as its --port value.
    SimulatedPrinter impressora({QStringLiteral("--tcp"), QStringLiteral("0")});
    // The child tool inherits this environment, so the PG variables point its database connection
    // at the test cluster and at this test's database.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PGHOST"), TestCluster::socketDir());
    ambiente.insert(QStringLiteral("PGPORT"), QString::number(TestCluster::port()));
    ambiente.insert(QStringLiteral("PGUSER"), QStringLiteral("postgres"));
    ambiente.insert(QStringLiteral("PGDATABASE"), db.name());
    // The tool books boxes under this terminal name, and the query below selects them by
    // nome_terminal = 'BALANCA01'.
    ambiente.insert(QStringLiteral("ClientName"), QStringLiteral("BALANCA01"));
    // Three labels for order 1002 and product 5, each booked with weight 18.745 and 6 pieces.
    // These are the values the box query filters on; --validate runs the checks before booking.
    const QStringList job{QStringLiteral("--job"), QStringLiteral("--layout"), QStringLiteral("901"), QStringLiteral("--port"),
                          impressora.where(), QStringLiteral("--product"), QStringLiteral("5"), QStringLiteral("--line"),
                          QStringLiteral("1"), QStringLiteral("--order"), QStringLiteral("1002"), QStringLiteral("--item"),
                          QStringLiteral("3"), QStringLiteral("--lot"), QStringLiteral("1"), QStringLiteral("--weight"),
                          QStringLiteral("18.745"), QStringLiteral("--pieces"), QStringLiteral("6"), QStringLiteral("--quantity"),
                          QStringLiteral("3"), QStringLiteral("--validate"), QStringLiteral("--book"), QStringLiteral("--shelf"),
                          QStringLiteral("P")};
    // The demo's own boxes, to tell the job's apart.
    const QString antes = SqlQuery::scalar(QStringLiteral("SELECT coalesce(array_agg(id_lote_entrada), '{}')::text FROM mervo_pcp.lote_entrada")).toString();
    const Resultado r = runTool(QStringLiteral(PRINT_LABEL_PATH), job, ambiente);
    // On failure, both the error output and the standard output are printed, so the cause can be
    // read from the test log.
    ASSERT_EQ(r.exitCode, 0) << r.erros.toStdString() << r.linhas.join(u'\n').toStdString();
    // The first line reports the job size, and each later line reports one printed label, counting
    // up to 3 of 3.
    EXPECT_EQ(r.linhas.mid(0, 4), (QStringList{QStringLiteral("Etiquetas : 1 de 3"), QStringLiteral("Etiquetas Impressas: 1 de 3"),
                                               QStringLiteral("Etiquetas Impressas: 2 de 3"), QStringLiteral("Etiquetas Impressas: 3 de 3")}));

    // Three new boxes of the order, each printed once with its own number.
    SqlQuery caixas(QStringLiteral("SELECT numero_caixa FROM mervo_pcp.lote_entrada WHERE id_tabela_pcp = 1002 AND peso = 18.745 "
                                   "AND quantidade = 6 AND producao = 1 AND nome_terminal = 'BALANCA01' AND NOT (id_lote_entrada = ANY (:antes::bigint[])) "
                                   "ORDER BY id_lote_entrada"));
    // The demo's ids are bound as a text array literal and cast to bigint[], so only boxes created
    // by this job remain. With no demo boxes the array is '{}', ANY is false and every box is
    // kept.
    caixas.bind(QStringLiteral("antes"), antes).exec();
    QStringList numeros;
    while (caixas.next())
        numeros.append(caixas.value(0).toString());
    ASSERT_EQ(numeros.size(), 3);
    // Putting the numbers in a set proves that the three boxes carry three different numbers.
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 3);
    // Printer jobs are numbered from 1, and each is matched with the box number at the same
    // position in id order.
    ASSERT_TRUE(impressora.waitForJobs(3));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(impressora.job(i + 1).contains(numeros[i].toUtf8())) << numeros[i].toStdString();

    // A job the checks refuse books and prints nothing, and the tool says why.
    QStringList semPecas = job;
    // Only the value after --pieces changes, so the refused run differs from the good job in that
    // one argument.
    semPecas[semPecas.indexOf(QStringLiteral("--pieces")) + 1] = QStringLiteral("0");
    const Resultado recusado = runTool(QStringLiteral(PRINT_LABEL_PATH), semPecas, ambiente);
    EXPECT_EQ(recusado.exitCode, 1);
    EXPECT_TRUE(recusado.erros.contains(QStringLiteral("Informe a Quantidade de Peças!"))) << recusado.erros.toStdString();
    // The count stays at 3, which shows the refused run sent nothing to the printer.
    EXPECT_EQ(impressora.jobs(), 3);
}

} // namespace
