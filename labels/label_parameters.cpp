#include "labels/label_parameters.h"

#include <QDateTime>
#include <stdexcept>

namespace mervo {

int TParametrosEtiquetaList::Add(TParametrosEtiqueta parametro)
{
    items_.push_back(std::make_unique<TParametrosEtiqueta>(std::move(parametro)));
    return Count() - 1;
}

int TParametrosEtiquetaList::Add(const QString &nome, int tipoDados, const QVariant &valor)
{
    return Add(TParametrosEtiqueta{nome, valor, tipoDados});
}

TParametrosEtiqueta *TParametrosEtiquetaList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    for (const auto &item : items_) {
        if (item->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

QVariant valorTipado(const TParametrosEtiqueta &parametro)
{
    const QVariant &valor = parametro.valor;
    if (!valor.isValid() || valor.isNull())
        return QVariant();
    bool ok = true;
    switch (parametro.tipoDados) {
    case tdTexto:
        return valor.toString();
    case tdInteiro: {
        const double numero = valor.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok || numero != static_cast<double>(static_cast<qlonglong>(numero)))
            throw std::invalid_argument("not a whole number");
        return static_cast<qlonglong>(numero);
    }
    case tdFlutuante: {
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Int
            || valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Float)
            return valor.toDouble();
        const double numero = valor.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("not a number");
        return numero;
    }
    case tdDataHora: {
        if (valor.typeId() == QMetaType::QDate)
            return QDateTime(valor.toDate(), QTime(0, 0));
        const QDateTime momento = valor.toDateTime();
        if (!momento.isValid())
            throw std::invalid_argument("not a date");
        return momento;
    }
    default:
        throw std::invalid_argument("unknown type code");
    }
}

QString valorComoTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime momento = valor.toDateTime();
        return momento.time() == QTime(0, 0) ? momento.toString(QStringLiteral("dd/MM/yyyy"))
                                              : momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::Double)
        return QString::number(valor.toDouble(), 'g', 15);
    return valor.toString();
}

} // namespace mervo
