#include "core/Datas.h"
#include "platform/ErroQMB.h"

#include <QRegularExpression>

namespace Datas {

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
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

bool Valida(const QString &mascara) { return DeMascara(mascara).isValid(); }

QString ParaMascara(const QDate &d)
{
    if (!d.isValid() || d.year() < 1)
        return MascaraVazia;
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate DeIso(const QVariant &iso)
{
    if (iso.isNull())
        return QDate();
    if (iso.typeId() == QMetaType::QDate)
        return iso.toDate();
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const auto m = re.match(iso.toString());
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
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
