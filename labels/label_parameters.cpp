/*
 * Holds the named values for a layout's data statement and turns each one into the form the
 * statement receives. TParametrosEtiquetaList owns its records through unique pointers, so a
 * pointer from Get or GetParam keeps pointing at the same record while more are added. valorTipado
 * converts a value according to its type code and throws std::invalid_argument when the value does
 * not fit. valorDoParametro turns that failure into ErroDeParametro, which carries both the
 * translated text and the Portuguese text. textoDecimal and valorComoTexto write numbers and dates
 * as text.
 */
#include "labels/label_parameters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace mervo {

int TParametrosEtiquetaList::Add(TParametrosEtiqueta parametro)
{
    // The new record's index is Count() - 1 after the push, so the third record added gets 2.
    items_.push_back(std::make_unique<TParametrosEtiqueta>(std::move(parametro)));
    return Count() - 1;
}

int TParametrosEtiquetaList::Add(const QString &nome, int tipoDados, const QVariant &valor)
{
    return Add(TParametrosEtiqueta{nome, valor, tipoDados});
}

TParametrosEtiqueta *TParametrosEtiquetaList::Get(int index) const
{
    // An index out of range gives nullptr rather than throwing, so callers must check.
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    // This is a linear scan, so when two records share a name, only the one added first is ever
    // found.
    for (const auto &item : items_) {
        if (item->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

namespace {

// A number written by the plant or a job as text: decimal comma or point, optional exponent.
bool numeroEmTexto(const QString &texto)
{
    // Callers replace a comma with a point before matching, so the pattern knows only the point.
    // "12.", ".5" and "-3E2" match; "1.2.3" and an empty text do not.
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    return numero.match(texto).hasMatch();
}

// In valorTipado the floating types are handled before this check, so only the integer types reach
// it there.
bool tipoNumerico(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

QVariant valorTipado(const TParametrosEtiqueta &parametro)
{
    const QVariant &valor = parametro.valor;
    // Invalid or null gives an empty QVariant (NULL) for every type code, before any conversion
    // can throw.
    if (!valor.isValid() || valor.isNull())
        return QVariant();
    switch (parametro.tipoDados) {
    case tdTexto:
        return valor.toString();
    case tdInteiro: {
        // Int and LongLong pass straight through. Anything else goes through trimmed text with the
        // comma turned into a point. "42,0" fails as a whole number, reads as 42.0, equals its
        // truncation and gives 42. "42,5" throws.
        if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
            return valor.toLongLong();
        const QString texto = valor.toString().trimmed().replace(u',', u'.');
        bool ok = false;
        const qlonglong inteiro = texto.toLongLong(&ok);
        if (ok)
            return inteiro;
        const double numero = texto.toDouble(&ok);
        if (!ok || numero != static_cast<double>(static_cast<qlonglong>(numero)))
            throw std::invalid_argument("not a whole number");
        return static_cast<qlonglong>(numero);
    }
    case tdFlutuante: {
        // No digit may be lost on the way: whole numbers go as whole numbers, any other number
        // as its exact decimal text (which no whole-number parameter takes silently rounded).
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
            const double numero = valor.toDouble();
            if (!std::isfinite(numero))
                throw std::invalid_argument("not a number");
            // 1500.0 gives qlonglong 1500, while 12.25 gives the text "12.25". The 9e18 bound
            // keeps the cast inside the qlonglong range.
            if (numero == std::trunc(numero) && std::fabs(numero) < 9.0e18)
                return static_cast<qlonglong>(numero);
            return textoDecimal(numero);
        }
        if (tipoNumerico(valor))
            return valor.toLongLong();
        // "3,75" becomes "3.75", matches the pattern and goes on as that text, keeping every digit
        // written. "7" goes on as 7, and "abc" throws.
        const QString texto = valor.toString().trimmed().replace(u',', u'.');
        if (!numeroEmTexto(texto))
            throw std::invalid_argument("not a number");
        bool inteiro = false;
        const qlonglong numero = texto.toLongLong(&inteiro);
        return inteiro ? QVariant(numero) : QVariant(texto);
    }
    case tdDataHora: {
        // A bare date becomes midnight of that day.
        if (valor.typeId() == QMetaType::QDate)
            return QDateTime(valor.toDate(), QTime(0, 0));
        const QDateTime momento = valor.toDateTime();
        // Text that toDateTime cannot read yields an invalid moment and throws here.
        if (!momento.isValid())
            throw std::invalid_argument("not a date");
        return momento;
    }
    default:
        throw std::invalid_argument("unknown type code");
    }
}

QVariant valorDoParametro(const TParametrosEtiqueta &parametro)
{
    try {
        return valorTipado(parametro);
    } catch (const std::invalid_argument &) {
        static const char *const kProblema =
            QT_TRANSLATE_NOOP("LabelTemplate", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3");
        // Two passes fill the markers. The first pass replaces %1 and %2 with the name and the
        // value text, and the second replaces the lowest remaining marker, %3, with the code. The
        // same lambda builds the translated text for message() and the raw UTF-8 text for
        // original().
        const auto texto = [&](const QString &fonte) {
            return fonte.arg(parametro.nome, valorComoTexto(parametro.valor)).arg(parametro.tipoDados);
        };
        throw ErroDeParametro(texto(QCoreApplication::translate("LabelTemplate", kProblema)), texto(QString::fromUtf8(kProblema)));
    }
}

QString tipoDoServidor(int tipoDados)
{
    // An unknown code gives an empty type, and abrirComandoDoLayout then leaves that parameter
    // without a cast.
    switch (tipoDados) {
    case tdTexto:
        return QStringLiteral("text");
    case tdInteiro:
        return QStringLiteral("integer");
    case tdFlutuante:
        return QStringLiteral("numeric");
    case tdDataHora:
        return QStringLiteral("timestamp");
    default:
        return QString();
    }
}

QString textoDecimal(double numero)
{
    // Infinity and NaN keep QString::number's text. Zero, including -0.0, is written as "0", so
    // "-0" never appears.
    if (!std::isfinite(numero))
        return QString::number(numero);
    if (numero == 0)
        return QStringLiteral("0");
    // Fixed notation with the shortest round-trip digits: 5e-5 gives "0.00005" and 0.1 gives
    // "0.1".
    return QString::number(numero, 'f', QLocale::FloatingPointShortest);
}

QString textoDecimal(const QString &decimal)
{
    QString texto = decimal.trimmed();
    // Zeros are stripped only when there is a point and no exponent, so "100" and "1.50e10" keep
    // theirs.
    if (texto.contains(u'.') && !texto.contains(u'e', Qt::CaseInsensitive)) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
    }
    // Stripping can leave "-0" (from "-0.0") or an empty text (from ".0"); both become "0".
    if (texto == QStringLiteral("-0") || texto.isEmpty())
        return QStringLiteral("0");
    return texto;
}

QString valorComoTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime momento = valor.toDateTime();
        // A moment at exactly 00:00:00 is shown as day/month/year only; any other time adds hours,
        // minutes and seconds.
        return momento.time() == QTime(0, 0) ? momento.toString(QStringLiteral("dd/MM/yyyy"))
                                              : momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Doubles go through textoDecimal, so messages never show exponent form.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return textoDecimal(valor.toDouble());
    return valor.toString();
}

} // namespace mervo
