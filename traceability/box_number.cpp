/*
 * Cuts a box number out of a scanned or typed code, widens a hand-typed returns label, and writes
 * a new box number from a sequence value. CortaNumeroCaixa and AlargaEtiquetaManual work on label
 * text, given the position and lengths the caller has already looked up. FormataNumeroCaixa first
 * parses the numeric picture into integer and fraction placeholders, then fills them with the
 * sequence digits. MontaNumeroCaixa builds on it by adding the three-digit suffix. No routine here
 * touches the database; each depends only on its arguments.
 */
#include "traceability/box_number.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>

namespace mervo {

NumeroCaixaExtraido CortaNumeroCaixa(const QString &codigo, const PosicaoNumeroCaixa &p)
{
    NumeroCaixaExtraido resultado;
    const QString aparado = codigo.trimmed();
    // Factory digits count only when the company prints them. For example, qtdDigitos 8 and
    // qtdDigitosFabrica 3 with imprimeEmpresa cut 11 characters, and without imprimeEmpresa they
    // cut 8.
    const int fabrica = p.imprimeEmpresa ? p.qtdDigitosFabrica : 0;
    if (p.qtdDigitos < 0 || fabrica < 0) {
        resultado.rejeicao = QString::fromUtf8(kCodigoBarrasInvalido);
        return resultado;
    }
    const qsizetype quantidade = qsizetype(p.qtdDigitos) + fabrica;
    if (quantidade == 0)
        return resultado; // no set for this length: an empty box number, which matches no lot
    if (p.posicao < 1) {
        // A set that places the number before the first character cannot say which characters
        // are meant; guessing would find another box.
        resultado.rejeicao = QString::fromUtf8(kCodigoBarrasInvalido);
        return resultado;
    }
    // mid is 0-based, so posicao 4 on "ABC12345678901" with quantidade 11 gives "12345678901". On
    // a shorter code mid returns only what is left, and that shorter cut is what the size check
    // below refuses.
    resultado.numeroCaixa = aparado.mid(p.posicao - 1, quantidade);
    if (p.verificaTamanho && resultado.numeroCaixa.size() != quantidade)
        resultado.rejeicao = QString::fromUtf8(kCodigoBarrasInvalido);
    return resultado;
}

QString AlargaEtiquetaManual(const QString &texto, int qtdDigitosConfigurada)
{
    const qsizetype n = texto.size();
    // A text of 16 or more characters, or one already of the configured length, is left unchanged.
    if (n == 0 || n >= 16 || qtdDigitosConfigurada == n)
        return texto;
    // Both branches give 16 characters. "R123" keeps its letter, gains 12 zeros and then "123";
    // "123" gets "R", 12 zeros and "123".
    if (texto.startsWith(u'R') || texto.startsWith(u'A'))
        return texto.left(1) + QString(16 - n, u'0') + texto.mid(1);
    return QStringLiteral("R") + QString(15 - n, u'0') + texto;
}

namespace {

// One element of a numeric picture.
struct ElementoFormato {
    enum Tipo { Zero, Cerquilha, Texto } tipo;
    QString texto; // Texto only
};

struct FormatoNumerico {
    QList<ElementoFormato> inteiro;
    QList<ElementoFormato> fracao;
    bool temPonto = false;
    bool agrupaMilhares = false;
};

FormatoNumerico analisaFormato(const QString &formato)
{
    FormatoNumerico f;
    QList<ElementoFormato> *parte = &f.inteiro;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == u';')
            break; // only the section of positive numbers is used
        // A quote with no closing match takes the rest of the picture as literal text.
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = formato.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? formato.size() : fim;
            parte->append(ElementoFormato{ElementoFormato::Texto, formato.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == u'0') {
            parte->append(ElementoFormato{ElementoFormato::Zero, {}});
        } else if (c == u'#') {
            parte->append(ElementoFormato{ElementoFormato::Cerquilha, {}});
        } else if (c == u'.' && !f.temPonto) {
            f.temPonto = true;
            parte = &f.fracao;
        } else if (c == u',') {
            // A "," only turns grouping on and adds no element, so its place in the picture does
            // not matter.
            f.agrupaMilhares = true;
        } else {
            parte->append(ElementoFormato{ElementoFormato::Texto, QString(c)});
        }
    }
    return f;
}

} // namespace

QString FormataNumeroCaixa(qint64 sequencial, const QString &formato)
{
    const FormatoNumerico f = analisaFormato(formato.isEmpty() ? QStringLiteral("00000000") : formato);
    const QString sinal = sequencial < 0 ? QStringLiteral("-") : QString();
    // Zero has no significant digits: "#" writes nothing for it, "0" writes a zero.
    const QString digitos = sequencial == 0 ? QString() : QString::number(sequencial).remove(u'-');

    // Both passes walk the integer placeholders from left to right. Once a "0" has been seen,
    // every later placeholder without a digit writes "0", including "#". With "00000000" and 42
    // this gives six zeros and then "42".
    qsizetype marcadores = 0;
    qsizetype zerosAntesDoPrimeiroDigito = 0; // placeholders without a digit of their own that write "0"
    for (const ElementoFormato &e : f.inteiro) {
        if (e.tipo != ElementoFormato::Texto)
            ++marcadores;
    }
    // Digits beyond the placeholders all go out at the first placeholder. For 1234567 in "#,##0"
    // there are 4 placeholders, so the first 3 digits are written there.
    const qsizetype excesso = digitos.size() > marcadores ? digitos.size() - marcadores : 0;
    {
        qsizetype indice = 0;
        bool zeroVisto = false;
        for (const ElementoFormato &e : f.inteiro) {
            if (e.tipo == ElementoFormato::Texto)
                continue;
            const bool temDigito = digitos.size() - marcadores + indice >= 0;
            zeroVisto = zeroVisto || e.tipo == ElementoFormato::Zero;
            if (!temDigito && zeroVisto)
                ++zerosAntesDoPrimeiroDigito;
            ++indice;
        }
    }
    // Every digit written counts toward grouping. In the "#,##0" example, totalDigitos is 7, so a
    // comma goes after the 1st and the 4th digit, giving "1,234,567". For 0 only the final "0" is
    // written, giving "0".
    const qsizetype totalDigitos = excesso + std::min<qsizetype>(digitos.size(), marcadores) + zerosAntesDoPrimeiroDigito;

    QString saida = sinal;
    qsizetype escritos = 0;
    auto escreve = [&](QChar digito) {
        saida += digito;
        ++escritos;
        if (f.agrupaMilhares && escritos < totalDigitos && (totalDigitos - escritos) % 3 == 0)
            saida += u',';
    };
    qsizetype indice = 0;
    bool zeroVisto = false;
    for (const ElementoFormato &e : f.inteiro) {
        if (e.tipo == ElementoFormato::Texto) {
            saida += e.texto;
            continue;
        }
        if (indice == 0) {
            for (qsizetype i = 0; i < excesso; ++i)
                escreve(digitos.at(i));
        }
        const qsizetype posicao = digitos.size() - marcadores + indice;
        zeroVisto = zeroVisto || e.tipo == ElementoFormato::Zero;
        if (posicao >= 0)
            escreve(digitos.at(posicao));
        else if (zeroVisto)
            escreve(u'0');
        ++indice;
    }
    if (marcadores == 0)
        saida += digitos; // a picture without placeholders still numbers every box apart

    QString fracao;
    bool algumDigito = false;
    // The number is whole, so "0" fraction placeholders write zeros and "#" ones write nothing.
    // The point is added only when at least one zero is written.
    for (const ElementoFormato &e : f.fracao) {
        if (e.tipo == ElementoFormato::Texto) {
            fracao += e.texto;
        } else if (e.tipo == ElementoFormato::Zero) {
            fracao += u'0';
            algumDigito = true;
        }
    }
    if (algumDigito)
        saida += u'.' + fracao;
    else
        saida += fracao;
    return saida;
}

QString MontaNumeroCaixa(qint64 sequencial, const QString &formato, bool imprimeEmpresa, int sufixo)
{
    QString numero = FormataNumeroCaixa(sequencial, formato);
    if (imprimeEmpresa) {
        if (sufixo < 0 || sufixo > 999)
            throw OperatorError(QCoreApplication::translate("mervo::Etiqueta",
                                                            "O código %1 não cabe nos três dígitos do número da caixa!")
                                    .arg(sufixo));
        // The suffix is padded to three digits. Sequence 42 with "00000000" and suffix 7 gives
        // "00000042007".
        numero += QStringLiteral("%1").arg(sufixo, 3, 10, QLatin1Char('0'));
    }
    return numero;
}

} // namespace mervo
