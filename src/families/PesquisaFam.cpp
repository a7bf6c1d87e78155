/*
 * Turns the criteria of a family search into one SELECT with positional parameters. Each criterion
 * that counts adds its condition to the text and its values to the list in the same step, since a
 * ? takes its value by position alone. The conditions are joined with AND and lead to one of two
 * shapes: a plain query on familia, or, for a first-child date, one grouped by family over its
 * children.
 */
#include "families/PesquisaFam.h"

#include <QStringList>

namespace {

const QString Colunas = QStringLiteral(
    "familia.nfamilia AS nfamilia, familia.tipocasal AS tipocasal, familia.datacasam AS datacasam");

// Families that link a spouse of the given sex whose name matches.
QString conjuge(const QString &alias, const QString &sexo, const QString &padrao, QVariantList &params)
{
    // The sex goes in before CondicaoNome gets the list, because its ? stands before the name
    // condition in the text.
    params << sexo;
    return QStringLiteral("familia.nfamilia IN (SELECT f%1.nfamilia FROM familias AS f%1"
                          " JOIN individuo AS %1 ON %1.nind = f%1.nind WHERE %1.sexo = ? AND ")
               .arg(alias) +
           Pesquisa::CondicaoNome(alias + QStringLiteral(".nome"), padrao, params) + QStringLiteral(")");
}

}

ConsultaSql ConsultaPesquisaFam(const CriteriosFam &c)
{
    QStringList conds;
    QVariantList params;

    if (!c.nfamilia.isEmpty()) {
        conds << QStringLiteral("familia.nfamilia = ?");
        params << Pesquisa::NumeroDe(c.nfamilia, QStringLiteral("Nº. Fam"));
    }
    // Tests whether a code is present, not its value, so a situation coded 0 still filters.
    if (c.situacao) {
        conds << QStringLiteral("familia.sfamilia = ?");
        params << *c.situacao;
    }
    if (!c.tipo.trimmed().isEmpty()) {
        conds << QStringLiteral("familia.tipocasal = ?");
        params << c.tipo;
    }
    // The two spouses differ in sex, so they are two different individuals.
    if (!c.pai.trimmed().isEmpty())
        conds << conjuge(QStringLiteral("pai"), QStringLiteral("m"), c.pai, params);
    if (!c.mae.trimmed().isEmpty())
        conds << conjuge(QStringLiteral("mae"), QStringLiteral("f"), c.mae, params);
    if (!c.local.vazia()) {
        conds << QStringLiteral("familia.localcasam = ? AND familia.tipolocalcasam = ?");
        params << c.local.codigo << c.local.tipo;
    }
    if (!c.obs.trimmed().isEmpty()) {
        conds << QStringLiteral("familia.obs LIKE ?");
        params << c.obs;
    }

    // A date of any other kind adds no condition, so on its own it leads to the empty query.
    const TipoData tipo = c.data ? c.data->tipo : TipoData::Nascimento;
    const bool casamento = c.data && tipo == TipoData::Casamento;
    const bool primeiroFilho = c.data && tipo == TipoData::PrimeiroFilho;
    if (casamento)
        conds << Pesquisa::CondicaoData(QStringLiteral("familia.datacasam"), *c.data, params);
    // A first-child date has added nothing to conds yet, so it has to be excepted here.
    if (conds.isEmpty() && !primeiroFilho)
        return {};

    if (!primeiroFilho)
        return {QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM familia WHERE ") +
                    conds.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" ORDER BY familia.datacasam, familia.nfamilia"),
                params};

    // Only families with at least one spouse who exists and one child.
    conds << QStringLiteral("EXISTS (SELECT 1 FROM familias JOIN individuo AS conjuge"
                            " ON conjuge.nind = familias.nind WHERE familias.nfamilia = familia.nfamilia)");
    // The earliest child lies in the range only if some child does: that
    // narrower test lets the date index pick the families first.
    conds << QStringLiteral("familia.nfamilia IN (SELECT nascido.famorig FROM individuo AS nascido WHERE ") +
                 Pesquisa::CondicaoData(QStringLiteral("nascido.datanasc"), *c.data, params) + u')';
    // Built last, as its parameters follow those of WHERE. The test above is not enough: with
    // children born in 1850 and 1860 and a range of 1855 to 1865, the second child lets the family
    // through, but the minimum, 1850, rejects it here.
    const QString having = Pesquisa::CondicaoData(QStringLiteral("MIN(filho.datanasc)"), *c.data, params);
    return {QStringLiteral("SELECT ") + Colunas +
                QStringLiteral(", MIN(filho.datanasc) AS nascprimfilho FROM familia"
                               " JOIN individuo AS filho ON filho.famorig = familia.nfamilia WHERE ") +
                conds.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY familia.nfamilia HAVING ") +
                having + QStringLiteral(" ORDER BY familia.nfamilia"),
            params};
}
