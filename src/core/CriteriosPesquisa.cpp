#include "core/CriteriosPesquisa.h"

#include "core/Datas.h"
#include "core/ErroQMB.h"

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

std::pair<QString, QString> IntervaloPrefixo(const QString &padrao)
{
    // The LIKE compares case-folded text. A printable ASCII character other
    // than 'k' and 's' is the folding of itself and of its other case only
    // (KELVIN SIGN folds to 'k', LONG S to 's'), so a name matching the
    // pattern starts with exactly those ASCII letters in some case: a NOCASE
    // range over them is exact. Stop at the first wildcard or at any other
    // character.
    const QString p = padrao.toCaseFolded();
    QString prefixo;
    for (QChar c : p) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'%' || u == u'_' || u == u'k' || u == u's')
            break;
        prefixo += c;
    }
    if (prefixo.isEmpty())
        return {};
    QString acima = prefixo;
    acima.back() = QChar(char16_t(acima.back().unicode() + 1));
    return {prefixo, acima};
}

QString CondicaoNome(const QString &coluna, const QString &padrao, QVariantList &params)
{
    const auto [de, ate] = IntervaloPrefixo(padrao);
    QString c;
    if (!de.isEmpty()) {
        c = QStringLiteral("%1 COLLATE NOCASE >= ? AND %1 COLLATE NOCASE < ? AND ").arg(coluna);
        params << de << ate;
    }
    params << padrao;
    return c + coluna + QStringLiteral(" LIKE ?");
}

}
