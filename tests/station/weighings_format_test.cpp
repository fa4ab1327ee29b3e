// Display formats of the weighings list and the totals strip.

#include "station/session/weighings_query.h"

#include <gtest/gtest.h>

namespace mervo {
namespace {

TEST(WeighingsFormat, NumbersFollowTheirDisplayFormat)
{
    const struct {
        QVariant value;
        const char *format;
        const char *text;
    } cases[] = {
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {-5, "0000", "-0005"},
        {3.5, "0000", "0004"},
        {1234567.891, "##,###,##0.000", "1,234,567.891"},
        {0.25, "##,###,##0.000", "0.250"},
        {-1234.5, "##,###,##0.00", "-1,234.50"},
        {999.999, "##,###,##0.00", "1,000.00"},
        {-3.3, "0000.000", "-0003.300"},
        {-0.0001, "0000.000", "0000.000"},
        {QVariant(), "0000", ""},
    };
    // The format and value are streamed into any failure message, so a failing row can be told
    // apart from the others in the table.
    for (const auto &c : cases)
        EXPECT_EQ(formataNumero(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.format << " " << c.value.toString().toStdString();
}

// Cells of the main grid: NUMERO pads to four digits, PESO shows thousands separators and three
// decimals, and text columns come back unchanged.
TEST(WeighingsFormat, GridCellsOfTheWeighingsList)
{
    EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("NUMERO"), 42), QStringLiteral("0042"));
    EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("PESO"), 1234.5), QStringLiteral("1,234.500"));
    EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("FORMA_ENTRADA"), QStringLiteral("Leitor/Bal")), QStringLiteral("Leitor/Bal"));
    EXPECT_EQ(textoCelulaPrincipal(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Picanha")), QStringLiteral("Picanha"));
    // The weight column's colour is stored blue-green-red.
    EXPECT_EQ(corColunaPeso(), QStringLiteral("#C1F3F9"));
    // The grid's columns are compared by field name in display order, so this fails on a
    // reordering as well as on a missing column.
    QStringList fields;
    for (const ColunaGrade &coluna : colunasDBGrid1())
        fields << QString::fromLatin1(coluna.campo);
    EXPECT_EQ(fields, (QStringList{"DESCRICAO_PRODUTO", "ESPECIE", "NUMERO", "PESO", "TIPIFICACAO", "QUALIDADE",
                                   "DESCRICAO_LOTE", "FORMA_ENTRADA", "ETIQUETA_RASTREABILIDADE"}));
}

} // namespace
} // namespace mervo
