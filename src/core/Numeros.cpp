/*
 * Reads numbers from typed text and writes stored ones back as text. A pattern checks the text
 * before it is converted, which refuses signs and exponents that the conversions alone would
 * accept. Whole numbers go through leInteiro and the others through LeDecimal, and the public
 * readers built on them add only their limits.
 */
#include "core/Numeros.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace Numeros {

namespace {
std::optional<qint64> leInteiro(const QString &texto, qint64 minimo)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    // Ten digits always fit in 64 bits, so the conversion cannot overflow; 2147483648 is read
    // correctly and then refused by the limit.
    const qint64 n = t.toLongLong();
    if (n < minimo || n > MaximoInteiro)
        return std::nullopt;
    return n;
}
}

std::optional<double> LeDecimal(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(?:[.,][0-9]+)?$"));
    // "1.500" is a thousand and five hundred to a Portuguese reader and one
    // and a half to others: refused rather than guessed.
    static const QRegularExpression ambiguo(QStringLiteral("\\.[0-9]{3}$"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch() || ambiguo.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<qint64> LeNumeroRegisto(const QString &texto) { return leInteiro(texto, 1); }

std::optional<qint64> LeContagem(const QString &texto) { return leInteiro(texto, 0); }

std::optional<double> LeQuantia(const QString &texto, double maximo)
{
    const auto v = LeDecimal(texto);
    // The pattern has already refused a minus sign, so only the upper limit is left to check.
    if (!v || *v > maximo)
        return std::nullopt;
    return v;
}

std::optional<double> LeIdade(const QString &texto, double minimo, double maximo)
{
    const auto v = LeDecimal(texto);
    if (!v || *v < minimo || *v > maximo)
        return std::nullopt;
    return v;
}

QString TextoDe(const QVariant &guardado)
{
    if (guardado.isNull() || !guardado.isValid())
        return QString();
    switch (guardado.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return guardado.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = guardado.toDouble();
        // Infinity and NaN have no decimal digits to write out.
        if (!std::isfinite(v))
            return guardado.toString();
        // The shortest digits that read back as the same number, written
        // out in full.
        return QString::number(v, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    }
    default:
        return guardado.toString();
    }
}

}
