#include "core/CriteriosPesquisa.h"

#include "core/Datas.h"
#include "platform/ErroQMB.h"

#include <QStringList>

namespace Pesquisa {

qlonglong NumeroDe(const QString &texto, const QString &campo)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("O valor '%1' do campo %2 não é um número.").arg(texto, campo));
    return n;
}

QString CondicaoData(const QString &coluna, const CriterioData &d, QVariantList &params)
{
    if (d.fixa()) {
        params << Datas::ParaIso(d.de);
        return coluna + QStringLiteral(" = ?");
    }
    params << Datas::ParaIso(d.de) << Datas::ParaIso(d.ate);
    return coluna + QStringLiteral(" BETWEEN ? AND ?");
}

QList<std::pair<QString, QString>> IntervalosPrefixo(const QString &padrao)
{
    // The LIKE compares case-folded text. A printable ASCII character is the
    // folding of itself and of its other case only, except 'k' (also KELVIN
    // SIGN) and 's' (also LONG S): a name matching the pattern starts with
    // those characters in some case, so NOCASE ranges over each spelling
    // are exact. One 'k' or 's' doubles the spellings; stop at a second one,
    // at a wildcard or at any other character.
    const QString p = padrao.toCaseFolded();
    QStringList grafias{QString()};
    for (QChar c : p) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'%' || u == u'_')
            break;
        if (u == u'k' || u == u's') {
            if (grafias.size() > 1)
                break;
            grafias << grafias[0] + QChar(u == u'k' ? char16_t(0x212a) : char16_t(0x017f));
            grafias[0] += c;
            continue;
        }
        for (QString &g : grafias)
            g += c;
    }
    QList<std::pair<QString, QString>> r;
    if (grafias[0].isEmpty())
        return r;
    for (const QString &g : grafias) {
        QString acima = g;
        acima.back() = QChar(char16_t(acima.back().unicode() + 1));
        r.append({g, acima});
    }
    return r;
}

QString CondicaoNome(const QString &coluna, const QString &padrao, QVariantList &params)
{
    const QList<std::pair<QString, QString>> intervalos = IntervalosPrefixo(padrao);
    QStringList ou;
    for (const auto &[de, ate] : intervalos) {
        ou << QStringLiteral("%1 COLLATE NOCASE >= ? AND %1 COLLATE NOCASE < ?").arg(coluna);
        params << de << ate;
    }
    params << padrao;
    QString c;
    if (ou.size() == 1)
        c = ou[0] + QStringLiteral(" AND ");
    else if (ou.size() > 1)
        c = u'(' + ou.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    return c + coluna + QStringLiteral(" LIKE ?");
}

}
