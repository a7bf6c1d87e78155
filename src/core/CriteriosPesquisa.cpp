#include "core/CriteriosPesquisa.h"

#include "core/Datas.h"
#include "platform/ErroQMB.h"

#include <QStringList>
#include <utility>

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

namespace {

// The ranges stop growing past this many spellings of the prefix.
constexpr qsizetype MaxGrafias = 16;

// Characters that fold and compose (as the LIKE does to a name) onto a
// character other than their lower or upper case.
struct Dobra {
    char32_t de, para;
};
constexpr Dobra DobrasEspeciais[] = {
    {0x017f, u's'},    {0x212a, u'k'},    {0x037e, u';'},    {0x1fef, u'`'},    {0x212b, 0x00e5}, {0x1e9e, 0x00df},
    {0x1ffd, 0x00b4}, {0x0387, 0x00b7}, {0x0340, 0x0300}, {0x0341, 0x0301}, {0x0343, 0x0313},
};

// The single characters a name may hold where the folded pattern has c:
// c, its other cases, and the special folds onto it.
QList<char32_t> grafiasDe(char32_t c)
{
    QList<char32_t> r{c};
    for (char32_t o : {QChar::toUpper(c), QChar::toTitleCase(c)})
        if (!r.contains(o) && QChar::toCaseFolded(o) == c)
            r << o;
    for (const Dobra &d : DobrasEspeciais)
        if (d.para == c)
            r << d.de;
    return r;
}

// The spellings of one character of the folded, composed pattern, each
// written as the NOCASE collation tells it apart (ASCII in one case only);
// none when the character is not one the ranges know. A letter with one
// accent is also spelt as its letter and the combining mark.
QStringList grafias(char32_t c)
{
    const auto texto = [](char32_t u) { return QString::fromUcs4(&u, 1); };
    QStringList r;
    if (c >= 0x20 && c <= 0x7e) {
        if (c == u'%' || c == u'_')
            return r;
        for (char32_t g : grafiasDe(c))
            if (g > 0x7e || g == c)
                r << texto(g);
        return r;
    }
    if (c < 0xa0 || c > 0x24f)
        return r;
    for (char32_t g : grafiasDe(c))
        r << texto(g);
    const QList<uint> d = texto(c).normalized(QString::NormalizationForm_D).toUcs4();
    if (d.size() == 2 && d[0] < 0x80) {
        const QStringList bases = grafias(d[0]);
        for (const QString &b : bases)
            for (char32_t m : grafiasDe(d[1]))
                r << b + texto(m);
    } else if (d.size() > 1) {
        r.clear();
    }
    return r;
}

}

QList<std::pair<QString, QString>> IntervalosPrefixo(const QString &padrao)
{
    // The LIKE compares names case-folded and composed: a name matching the
    // pattern starts with one spelling of each leading character, in some
    // case, so NOCASE ranges over each spelling are exact. Stop at a
    // wildcard, at a character of no known spellings, or where the
    // spellings would become too many. An accented letter is spelt with its
    // combining mark only when a letter follows it, since marks after it
    // would otherwise take part in its composition: one at the end of the
    // literal start is left out (unless it is the whole pattern's end).
    const QList<uint> p = padrao.toCaseFolded().normalized(QString::NormalizationForm_C).toUcs4();
    QStringList prefixos{QString()}, antes;
    qsizetype i = 0;
    for (; i < p.size(); ++i) {
        const QStringList g = grafias(p[i]);
        if (g.isEmpty() || prefixos.size() * g.size() > MaxGrafias)
            break;
        QStringList novos;
        for (const QString &a : prefixos)
            for (const QString &b : g)
                novos << a + b;
        antes = std::exchange(prefixos, novos);
    }
    if (i < p.size() && i > 0 && p[i - 1] > 0x7e)
        prefixos = antes;
    QList<std::pair<QString, QString>> r;
    for (const QString &g : prefixos) {
        if (g.isEmpty())
            continue;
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
