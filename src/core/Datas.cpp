/*
 * Converts dates between the dd/mm/yyyy mask, QDate and ISO yyyy-mm-dd text. Both directions pass
 * through QDate: DeMascara and DeIso parse into it, ParaMascara and ParaIso write from it. The
 * parsers report unreadable input as an invalid QDate, which ParaMascara shows as MascaraVazia;
 * only MascaraParaIso throws.
 */
#include "core/Datas.h"
#include "platform/ErroQMB.h"

#include <QRegularExpression>

namespace Datas {

// One digit is enough to make a mask non-empty, so "1_/__/____" is a bad date, not a missing one.
bool Vazia(const QString &mascara)
{
    for (QChar c : mascara)
        if (c != u'_' && c != u'/' && !c.isSpace())
            return false;
    return true;
}

QDate DeMascara(const QString &mascara)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = re.match(mascara.trimmed());
    if (!m.hasMatch())
        return QDate();
    const int ano = m.captured(3).toInt();
    if (ano < 1)
        return QDate();
    // The QDate constructor checks the calendar: 31/02/1900 matches the pattern but gives an
    // invalid date.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

bool Valida(const QString &mascara) { return DeMascara(mascara).isValid(); }

QString ParaMascara(const QDate &d)
{
    if (!d.isValid() || d.year() < 1)
        return MascaraVazia;
    // A five-digit year would not fit the ten-character buffer below.
    if (d.year() > 9999)
        return QStringLiteral("%1/%2/%3")
            .arg(d.day(), 2, 10, QLatin1Char('0'))
            .arg(d.month(), 2, 10, QLatin1Char('0'))
            .arg(d.year());
    // Grids fill thousands of these: written digit by digit.
    char16_t t[10] = {};
    // Fills from the right, keeping leading zeros: 7 in two places writes '7', then '0' before it.
    auto digitos = [&t](int pos, int n, int v) {
        for (int i = pos + n - 1; i >= pos; --i, v /= 10)
            t[i] = char16_t(u'0' + v % 10);
    };
    digitos(0, 2, d.day());
    t[2] = u'/';
    digitos(3, 2, d.month());
    t[5] = u'/';
    digitos(6, 4, d.year());
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

QDate DeIso(const QVariant &iso)
{
    if (iso.isNull())
        return QDate();
    if (iso.typeId() == QMetaType::QDate)
        return iso.toDate();
    // "YYYY-MM-DD" at the start, read without a regular expression: grids
    // read thousands of these.
    const QString t = iso.toString();
    // The length test must come first, as it keeps every index below in range. Text after the
    // tenth character is ignored.
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return QDate();
    auto numero = [&t](int pos, int n) {
        int v = 0;
        for (int i = pos; i < pos + n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int ano = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
    if (ano < 0 || mes < 0 || dia < 0)
        return QDate();
    return QDate(ano, mes, dia);
}

QString ParaIso(const QDate &d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString IsoParaMascara(const QVariant &iso) { return ParaMascara(DeIso(iso)); }

QVariant MascaraParaIso(const QString &mascara)
{
    // Tested before parsing, so that a blank mask gives a null value instead of the exception.
    if (Vazia(mascara))
        return QVariant();
    const QDate d = DeMascara(mascara);
    if (!d.isValid())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("A data '%1' não é válida.").arg(mascara));
    return ParaIso(d);
}

QString Resumo(const QVariant &iso)
{
    const QDate d = DeIso(iso);
    return d.isValid() ? ParaMascara(d) : QString();
}

}
