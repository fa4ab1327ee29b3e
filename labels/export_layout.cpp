#include "labels/export_layout.h"

#include "core/errors.h"
#include "core/text_utilities.h"
#include "labels/zpl_label.h"

#include <QCoreApplication>

namespace mervo {

namespace {

QString literal(const QString &texto)
{
    QString aspas = texto;
    aspas.replace(u'\'', QStringLiteral("''"));
    return u'\'' + aspas + u'\'';
}

QString identificador(const QString &nome)
{
    QString aspas = nome;
    aspas.replace(u'"', QStringLiteral("\"\""));
    return u'"' + aspas + u'"';
}

// The number picture in the server's own terms: the decimal and group markers "D" and "G"
// (outside quoted text) become "." and ",", which the server writes the same in every locale;
// the output then swaps them into decimal comma and thousands point.
QString pictureNumerica(const QString &formato)
{
    QString resultado;
    bool aspas = false;
    for (const QChar c : formato) {
        if (c == u'"')
            aspas = !aspas;
        if (!aspas && (c == u'D' || c == u'd'))
            resultado += u'.';
        else if (!aspas && (c == u'G' || c == u'g'))
            resultado += u',';
        else
            resultado += c;
    }
    return resultado;
}

QString numero(const QString &coluna, const QString &formato)
{
    return QStringLiteral("TRANSLATE(TO_CHAR(%1, %2), '.,', ',.')").arg(identificador(coluna), literal(pictureNumerica(formato)));
}

QString data(const QString &coluna, const QString &formato)
{
    return QStringLiteral("TO_CHAR(%1 , %2)").arg(identificador(coluna), literal(formato));
}

} // namespace

TipoColuna tipoDaColuna(const QVariant &valorVazio)
{
    switch (valorVazio.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoColuna::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TipoColuna::Data;
    case QMetaType::QString:
        return TipoColuna::Texto;
    default:
        return TipoColuna::Outro;
    }
}

QString MontarCampoLayout(const CampoLayout &campo, const QHash<QString, TipoColuna> &colunas)
{
    const QString n = QString::number(campo.ordemRegistro);
    const QString t = campo.tamanho.isNull() ? QString() : campo.tamanho.toString();
    const bool fixo = campo.fixo;
    const bool apara = campo.eliminaEspacoVazio;
    const bool valor = campo.tipo == QStringLiteral("V") || campo.tipo == QStringLiteral("U");
    const QString nome = identificador(QStringLiteral("X") + n);
    if (!valor) {
        const QString c = literal(campo.conteudo);
        if (apara)
            return QStringLiteral(" TRIM(%1) AS %2").arg(c, nome);
        return fixo ? QStringLiteral(" RPAD(%1, %2) AS %3").arg(c, t, nome) : QStringLiteral("%1 AS %2").arg(c, nome);
    }
    const QString nomeValor =
        identificador(QStringLiteral("X") + n + (campo.tipo == QStringLiteral("U") ? QStringLiteral("UNICODE") : QString()));
    const auto tipo = colunas.constFind(campo.conteudo);
    if (tipo == colunas.constEnd())
        throw OperatorError(QCoreApplication::translate("ExportLayout", "Campo %1 não encontrado no comando SQL do layout.")
                                .arg(campo.conteudo));
    QString expressao;
    switch (*tipo) {
    case TipoColuna::Numero:
        expressao = numero(campo.conteudo, campo.formato);
        break;
    case TipoColuna::Data:
        expressao = data(campo.conteudo, campo.formato);
        break;
    case TipoColuna::Texto:
        expressao = identificador(campo.conteudo);
        break;
    case TipoColuna::Outro:
        return QString();
    }
    if (apara)
        return QStringLiteral(" TRIM(%1) AS %2").arg(expressao, nomeValor);
    if (fixo && *tipo == TipoColuna::Numero)
        return QStringLiteral(" RPAD(TRIM(%1), %2) AS %3").arg(expressao, t, nomeValor);
    if (fixo)
        return QStringLiteral(" RPAD(%1, %2) AS %3").arg(expressao, t, nomeValor);
    return QStringLiteral(" %1 AS %2").arg(expressao, nomeValor);
}

QString comandoDaEtiqueta(const QStringList &itens, const QString &comandoDados, const QStringList &colunas)
{
    QStringList aspas;
    for (const QString &coluna : colunas)
        aspas.append(identificador(coluna));
    const QString origem = QStringLiteral("(") + comandoDados + QStringLiteral(") LAYOUT_DADOS (") + aspas.join(u',') + u')';
    QStringList presentes;
    for (const QString &item : itens) {
        if (!item.trimmed().isEmpty())
            presentes.append(item);
    }
    if (presentes.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM ") + origem;
    return QStringLiteral("SELECT ") + presentes.join(QStringLiteral(", \r")) + QStringLiteral("   FROM ") + origem;
}

QStringList nomesDasColunasDaEtiqueta(const QSqlRecord &colunas)
{
    QStringList nomes;
    QHash<QString, int> repeticoes;
    for (int i = 0; i < colunas.count(); ++i) {
        const QString nome = colunas.fieldName(i);
        const int vezes = repeticoes.value(nome, 0);
        repeticoes.insert(nome, vezes + 1);
        nomes.append(vezes == 0 ? nome : nome + u'_' + QString::number(vezes));
    }
    return nomes;
}

namespace {

QString registroDaColuna(const QString &nome)
{
    const qsizetype sublinhado = nome.indexOf(u'_');
    return sublinhado < 0 ? nome : nome.left(sublinhado);
}

} // namespace

QStringList linhasDaEtiqueta(const QStringList &nomes, const QSqlRecord &linha)
{
    QStringList linhas;
    QString atual;
    QString registroAnterior;
    for (int i = 0; i < linha.count() && i < nomes.size(); ++i) {
        const QString registro = registroDaColuna(nomes.at(i));
        const QString valor = valorDaColunaComoTexto(linha.value(i));
        if (i > 0 && registro != registroAnterior) {
            linhas.append(atual.trimmed());
            atual.clear();
        }
        atual += valor;
        registroAnterior = registro;
    }
    if (linha.count() > 0)
        linhas.append(atual.trimmed());
    return linhas;
}

QString textoUnicodeDaEtiqueta(const QStringList &nomes, const QList<QSqlRecord> &linhas)
{
    QString texto;
    for (const QSqlRecord &linha : linhas) {
        for (int i = 0; i < linha.count() && i < nomes.size(); ++i) {
            const QString valor = valorDaColunaComoTexto(linha.value(i));
            texto += nomes.at(i).contains(QStringLiteral("UNICODE")) ? HexParaTexto(valor) : valor;
        }
    }
    return texto;
}

} // namespace mervo
