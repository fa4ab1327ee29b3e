/*
 * Fills a layout's printer command template with each row of the layout's data statement and sends
 * every filled text to a port. ImprimirEtiquetaZPL takes the resolution (given, else from the
 * terminal's scale parameters, else "1"), reads the layout's statement and its three templates,
 * and refuses a blank statement or a blank template for the chosen resolution. It then binds each
 * parameter the statement names from the caller's list and runs it. For each row preencherModelo
 * fills the template, and the layout's use is stamped; nomeDaColuna and valorDaColunaComoTexto
 * give each placeholder its name and text.
 */
#include "labels/zpl_label.h"

#include "core/errors.h"
#include "core/text_utilities.h"
#include "core/workstation.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "labels/job_parameters.h"
#include "labels/layout_statement.h"
#include "labels/printer_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlField>
#include <cmath>
#include <stdexcept>

namespace mervo {

QString textoDaChave(double chave)
{
    // Up to 15 significant digits in the shortest form: 5.0 gives "5" and 12.5 gives "12.5", so
    // whole keys show no decimal point.
    return QString::number(chave, 'g', 15);
}

QString nomeDaColuna(const QString &nomeServidor)
{
    // Only an all-lower-case name with at least one letter is folded: "peso" reads "PESO", while
    // "Peso", "PESO" and "123" stay as they are, since a name without letters equals both its
    // cases.
    if (nomeServidor == nomeServidor.toLower() && nomeServidor != nomeServidor.toUpper())
        return nomeServidor.toUpper();
    return nomeServidor;
}

QString valorDaColunaComoTexto(const QVariant &valor, QMetaType tipo)
{
    // A column of the server's numeric type arrives as its exact decimal text.
    if (valor.typeId() == QMetaType::QString && !valor.isNull()
        && (tipo.id() == QMetaType::Double || tipo.id() == QMetaType::Float))
        return textoDecimal(valor.toString());
    // A NULL numeric column and every other type take the general text form.
    return valorComoTexto(valor);
}

QString preencherModelo(const QString &modelo, const QSqlRecord &linha)
{
    QString texto = modelo;
    for (int i = 0; i < linha.count(); ++i) {
        const QString nome = nomeDaColuna(linha.fieldName(i));
        const QString valor = valorDaColunaComoTexto(linha.value(i), linha.field(i).metaType());
        const QString marcador = QStringLiteral("<<") + nome + QStringLiteral(">>");
        // Finding the marker is case-sensitive, but once "<<PESO>>" is there, "<<peso>>" and other
        // spellings are replaced too.
        if (texto.contains(marcador, Qt::CaseSensitive))
            texto.replace(marcador, valor, Qt::CaseInsensitive);
        const QString marcadorUnicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
        if (texto.contains(marcadorUnicode, Qt::CaseSensitive))
            texto.replace(marcadorUnicode, HexParaTexto(valor), Qt::CaseInsensitive);
    }
    return texto;
}

bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlFixa,
                         const QString &resolucaoDada, double idLayout, const QSqlDatabase &connection,
                         const QString &databaseName)
{
    // The key's text appears only in the operator's messages.
    const QString chave = textoDaChave(idLayout);
    QString resolucao = resolucaoDada;
    if (resolucao.isEmpty()) {
        // Terminal names compare in any case, as everywhere else; a name written in exactly the
        // workstation's case wins over another spelling of it.
        SqlQuery query(QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM MERVO_PCP.PARAMETRO_BALANCA "
                                      "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(ESTACAO) = UPPER(:ESTACAO) "
                                      "ORDER BY (ESTACAO = :ESTACAO) DESC, ID_PARAMETRO_BALANCA /*PRG #5107*/"),
                       connection);
        query.bind(QStringLiteral("CODIGO_EMPRESA"), RetornaEmpresa()).bind(QStringLiteral("ESTACAO"), NomeEstacao()).exec();
        // With no matching row the resolution falls back to "1". The ORDER BY puts an exact-case
        // station match first, then the lowest parameter id.
        resolucao = query.next() ? query.value(0).toString() : QStringLiteral("1");
    }

    SqlQuery layout(QStringLiteral("SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI "
                                   "FROM MERVO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP "
                                   "AND NOVO_LAYOUT = 1 /*PRG #5107*/"),
                    connection);
    // The lookup rounds the key to the nearest integer, half away from zero, so 12.5 looks up
    // layout 13 while the messages still say "12.5".
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), static_cast<qlonglong>(std::llround(idLayout))).exec();
    if (!layout.next())
        throw OperatorError(QCoreApplication::translate("LabelTemplate", "Layout Etiqueta (%1) não localizado. Por favor verifique.")
                                .arg(chave));
    const QString sqlLayout = layout.value(0).toString();
    const QString modelos[3] = {layout.value(1).toString(), layout.value(2).toString(), layout.value(3).toString()};
    if (sqlLayout.trimmed().isEmpty())
        throw OperatorError(QCoreApplication::translate(
                                "LabelTemplate", "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                                .arg(chave));
    // Only the template of the chosen resolution must be non-blank; the other two may be empty.
    if (resolucao == QStringLiteral("1") && modelos[0].trimmed().isEmpty())
        throw OperatorError(QCoreApplication::translate(
                                "LabelTemplate", "O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                                .arg(chave));
    if (resolucao == QStringLiteral("2") && modelos[1].trimmed().isEmpty())
        throw OperatorError(QCoreApplication::translate(
                                "LabelTemplate", "O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                                .arg(chave));
    if (resolucao == QStringLiteral("3") && modelos[2].trimmed().isEmpty())
        throw OperatorError(QCoreApplication::translate(
                                "LabelTemplate", "O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                                .arg(chave));
    QString modelo;
    // "1", "2" and "3" index the 203, 300 and 600 dpi templates, e.g. "2" picks modelos[1].
    if (resolucao == QStringLiteral("1") || resolucao == QStringLiteral("2") || resolucao == QStringLiteral("3"))
        modelo = modelos[resolucao.toInt() - 1];
    // A fixed statement replaces the layout's own, yet the layout's statement still had to be
    // non-blank above.
    const QString comando = sqlFixa.isEmpty() ? sqlLayout : sqlFixa;

    QList<ValorDoComando> valores;
    // Each parameter the statement names must be in the caller's list; entries the statement does
    // not use are ignored.
    for (const QString &nome : parametrosDoComando(comando)) {
        const TParametrosEtiqueta *entrada = parametros.GetParam(nome);
        if (!entrada)
            throw OperatorError(QCoreApplication::translate("LabelTemplate",
                                                            "Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não "
                                                            "previsto na Rotina de Impressão")
                                    .arg(nome, chave));
        valores.append({nome, valorDoParametro(*entrada), entrada->tipoDados});
    }

    const LinhasDoLayout dados = abrirComandoDoLayout(connection, comando, valores);
    // Zero rows print nothing and stamp nothing, and the function still returns true.
    for (const QSqlRecord &linha : dados.linhas) {
        EnviarTextoImpressora(preencherModelo(modelo, linha), porta);
        AtualizaUtilizacaoLayout(databaseName, idLayout);
    }
    return true;
}

} // namespace mervo
