#include "labels/export_layout.h"

#include "core/errors.h"
#include "core/text_utilities.h"
#include "labels/zpl_label.h"

#include <QCoreApplication>
#include <QSqlField>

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

// FORMATO is a picture of the enterprise database (an Oracle number or date format). It is
// translated into the stand-in's own pictures so that a label prints as the enterprise
// database prints it:
//   numbers - "D" and "G" (decimal and group markers, outside quoted text) become "." and ",",
//             which the server writes the same in every locale; the output then swaps them into
//             decimal comma and thousands point;
//           - a number too large for its picture fills the picture's width and the sign's place
//             with "#" ("00000" gives "######"), where the stand-in fills the digits' places only;
//   dates   - "FM" switches fill mode for the rest of the picture (a second "FM" switches it
//             back: "FMDD/MM/YYYY" gives "5/3/2024"), where the stand-in applies it to the next
//             element only: it is written before every element while fill mode is on;
//           - "RRRR" and "RR" (years of the round-year form) become "YYYY" and "YY", "SSSSS"
//             (seconds past midnight) becomes "SSSS".
// Everything else is written as the plant wrote it: both servers read it alike.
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

// The characters a number picture gives: its own without the fill-mode markers, and the sign's.
int larguraDaPicture(const QString &formato)
{
    QString picture = formato;
    picture.remove(QStringLiteral("FM"), Qt::CaseInsensitive);
    return int(picture.size()) + 1;
}

QString numero(const QString &coluna, const QString &formato)
{
    const QString texto = QStringLiteral("TO_CHAR(%1, %2)").arg(identificador(coluna), literal(pictureNumerica(formato)));
    if (formato.isEmpty())
        return QStringLiteral("TRANSLATE(%1, '.,', ',.')").arg(texto);
    return QStringLiteral("CASE WHEN strpos(%1, '#') > 0 THEN %2 ELSE TRANSLATE(%1, '.,', ',.') END")
        .arg(texto, literal(QString(larguraDaPicture(formato), u'#')));
}

// The elements of a date picture, longest first (a picture is read from left to right, each
// time taking the longest element that starts there).
const QStringList &elementosDeData()
{
    static const QStringList elementos = {
        QStringLiteral("SSSSS"), QStringLiteral("MONTH"), QStringLiteral("SYYYY"), QStringLiteral("HH24"),
        QStringLiteral("HH12"), QStringLiteral("RRRR"), QStringLiteral("YYYY"), QStringLiteral("IYYY"),
        QStringLiteral("A.M."), QStringLiteral("P.M."), QStringLiteral("A.D."), QStringLiteral("B.C."),
        QStringLiteral("YYY"), QStringLiteral("IYY"), QStringLiteral("DDD"), QStringLiteral("DAY"), QStringLiteral("MON"),
        QStringLiteral("SCC"), QStringLiteral("TZH"), QStringLiteral("TZM"), QStringLiteral("FF"), QStringLiteral("RR"),
        QStringLiteral("YY"), QStringLiteral("IY"), QStringLiteral("MM"), QStringLiteral("DD"), QStringLiteral("DY"),
        QStringLiteral("HH"), QStringLiteral("MI"), QStringLiteral("SS"), QStringLiteral("AM"), QStringLiteral("PM"),
        QStringLiteral("AD"), QStringLiteral("BC"), QStringLiteral("CC"), QStringLiteral("IW"), QStringLiteral("WW"),
        QStringLiteral("TH"), QStringLiteral("SP"), QStringLiteral("Y"), QStringLiteral("I"), QStringLiteral("Q"),
        QStringLiteral("W"), QStringLiteral("J"), QStringLiteral("D"),
    };
    return elementos;
}

QString pictureDeData(const QString &formato)
{
    static const QHash<QString, QString> trocas = {
        {QStringLiteral("RRRR"), QStringLiteral("YYYY")},
        {QStringLiteral("RR"), QStringLiteral("YY")},
        {QStringLiteral("SSSSS"), QStringLiteral("SSSS")},
    };
    QString resultado;
    bool preenchimento = false;
    qsizetype i = 0;
    while (i < formato.size()) {
        const QChar c = formato.at(i);
        if (c == u'"') { // quoted text, as it is
            const qsizetype fim = formato.indexOf(u'"', i + 1);
            const qsizetype ate = fim < 0 ? formato.size() : fim + 1;
            resultado += formato.mid(i, ate - i);
            i = ate;
            continue;
        }
        if (formato.mid(i, 2).compare(QStringLiteral("FM"), Qt::CaseInsensitive) == 0) {
            preenchimento = !preenchimento;
            i += 2;
            continue;
        }
        QString elemento;
        for (const QString &candidato : elementosDeData()) {
            if (formato.mid(i, candidato.size()).compare(candidato, Qt::CaseInsensitive) == 0) {
                elemento = formato.mid(i, candidato.size());
                break;
            }
        }
        if (elemento.isEmpty()) {
            resultado += c;
            ++i;
            continue;
        }
        i += elemento.size();
        const QString troca = trocas.value(elemento.toUpper());
        const bool sufixo = elemento.compare(QStringLiteral("TH"), Qt::CaseInsensitive) == 0
                            || elemento.compare(QStringLiteral("SP"), Qt::CaseInsensitive) == 0;
        if (preenchimento && !sufixo)
            resultado += QStringLiteral("FM");
        resultado += troca.isEmpty() ? elemento : troca;
    }
    return resultado;
}

QString data(const QString &coluna, const QString &formato)
{
    return QStringLiteral("TO_CHAR(%1 , %2)").arg(identificador(coluna), literal(pictureDeData(formato)));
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
        const QString valor = valorDaColunaComoTexto(linha.value(i), linha.field(i).metaType());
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
            const QString valor = valorDaColunaComoTexto(linha.value(i), linha.field(i).metaType());
            texto += nomes.at(i).contains(QStringLiteral("UNICODE")) ? HexParaTexto(valor) : valor;
        }
    }
    return texto;
}

ColunasDoComando colunasDoComando(const QSqlRecord &colunas)
{
    ColunasDoComando resultado;
    for (int i = 0; i < colunas.count(); ++i) {
        const QString nome = nomeDaColuna(colunas.fieldName(i));
        resultado.nomes.append(nome);
        resultado.tipos.insert(nome, tipoDaColuna(QVariant(colunas.field(i).metaType())));
    }
    return resultado;
}

} // namespace mervo
