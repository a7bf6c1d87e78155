/*
 * Turns the criteria of a search of individuals into one SELECT with positional placeholders.
 * Conditions and values are collected in two parallel lists, and values must be appended in the
 * order their question marks appear in the final text. A birth or death date stays a plain
 * condition on individuo; a marriage or first child's date needs joins to the families, grouped
 * back to one row per individual.
 */
#include "individuals/PesquisaInd.h"

#include <QStringList>

namespace {

const QString Colunas = QStringLiteral(
    "individuo.nind AS nind, individuo.nome AS nome, individuo.datanasc AS datanasc, "
    "individuo.dataobito AS dataobito, individuo.famorig AS famorig");
// The number breaks ties, so people with the same name come out in a fixed order.
const QString Ordem = QStringLiteral(" ORDER BY individuo.nome COLLATE PT, individuo.nind");

// Adds a place as a pair, code and kind together. Column names are put into the text and values
// are bound: "localnasc" and "tipolocalnasc" give "individuo.localnasc = ? AND
// individuo.tipolocalnasc = ?".
void condicaoLocal(QStringList &conds, QVariantList &params, const QString &codigo, const QString &tipo,
                   const RefLocal &local)
{
    if (local.vazia())
        return;
    conds << QStringLiteral("individuo.%1 = ? AND individuo.%2 = ?").arg(codigo, tipo);
    params << local.codigo << local.tipo;
}

}

ConsultaSql ConsultaPesquisaInd(const CriteriosInd &c)
{
    QStringList conds;
    QVariantList params;

    if (!c.nind.isEmpty()) {
        conds << QStringLiteral("individuo.nind = ?");
        params << Pesquisa::NumeroDe(c.nind, QStringLiteral("Nº Ind."));
    }
    if (!c.nome.isEmpty())
        conds << Pesquisa::CondicaoNome(QStringLiteral("individuo.nome"), c.nome, params);
    if (!c.tipo.trimmed().isEmpty()) {
        conds << QStringLiteral("individuo.tipo = ?");
        params << c.tipo;
    }
    // The range test also guards the index into "mfd": 1 binds "f", while -1 adds no condition.
    if (c.sexo >= 0 && c.sexo <= 2) {
        conds << QStringLiteral("individuo.sexo = ?");
        params << QString(QStringLiteral("mfd")[c.sexo]);
    }
    condicaoLocal(conds, params, QStringLiteral("localnasc"), QStringLiteral("tipolocalnasc"), c.localNasc);
    // Presence is tested, not the value, so a filiation code of 0 is still a criterion.
    if (c.filiacao) {
        conds << QStringLiteral("individuo.filiacao = ?");
        params << *c.filiacao;
    }
    condicaoLocal(conds, params, QStringLiteral("localobito"), QStringLiteral("tipolocalobito"), c.localObito);
    if (!c.obs.trimmed().isEmpty()) {
        conds << QStringLiteral("individuo.obs LIKE ?");
        params << c.obs;
    }

    const TipoData tipo = c.data ? c.data->tipo : TipoData::Nascimento;
    if (c.data && tipo == TipoData::Nascimento)
        conds << Pesquisa::CondicaoData(QStringLiteral("individuo.datanasc"), *c.data, params);
    else if (c.data && tipo == TipoData::Obito)
        conds << Pesquisa::CondicaoData(QStringLiteral("individuo.dataobito"), *c.data, params);

    const bool agrupada = c.data && (tipo == TipoData::Casamento || tipo == TipoData::PrimeiroFilho);
    // A grouped search may have no condition yet, since its date test is added below, so an empty
    // list ends the search only for the plain shape.
    if (conds.isEmpty() && !agrupada)
        return {};

    QString sql;
    if (!agrupada) {
        sql = QStringLiteral("SELECT ") + Colunas + QStringLiteral(" FROM individuo WHERE ") +
              conds.join(QStringLiteral(" AND ")) + Ordem;
    } else if (tipo == TipoData::Casamento) {
        // Every marriage of the individual is a joined row; keeping the rows
        // whose date matches and grouping them is "any marriage matches".
        conds << Pesquisa::CondicaoData(QStringLiteral("familia.datacasam"), *c.data, params);
        sql = QStringLiteral("SELECT ") + Colunas +
              QStringLiteral(", MIN(familia.datacasam) AS datacasam FROM individuo"
                             " JOIN familias ON familias.nind = individuo.nind"
                             " JOIN familia ON familia.nfamilia = familias.nfamilia WHERE ") +
              conds.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY individuo.nind") + Ordem;
    } else {
        // The earliest child lies in the range only if some child does: that
        // narrower test on the spouse (never on the joined families, whose
        // children all count) lets the date index pick the people first.
        conds << QStringLiteral("individuo.nind IN (SELECT comfilho.nind FROM familias AS comfilho"
                                " JOIN individuo AS nascido ON nascido.famorig = comfilho.nfamilia WHERE ") +
                     Pesquisa::CondicaoData(QStringLiteral("nascido.datanasc"), *c.data, params) + u')';
        // Built after the subquery's condition because HAVING follows WHERE in the text, and so
        // must its values. With children born in 1850 and 1860 and a range of 1855 to 1865, the
        // subquery lets the parent through for 1860, but the minimum, 1850, fails here.
        const QString having = Pesquisa::CondicaoData(QStringLiteral("MIN(filho.datanasc)"), *c.data, params);
        sql = QStringLiteral("SELECT ") + Colunas +
              QStringLiteral(", MIN(filho.datanasc) AS nascprimfilho FROM individuo"
                             " JOIN familias ON familias.nind = individuo.nind"
                             " JOIN individuo AS filho ON filho.famorig = familias.nfamilia WHERE ") +
              conds.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY individuo.nind HAVING ") + having +
              Ordem;
    }
    return {sql, params};
}
