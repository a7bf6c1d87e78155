// The query of the family search: each criterion's fragment and
// parameters, their fixed order, the three query shapes, and the rules of
// matching run on a small BDP.
#include "BdpTeste.h"
#include "FixturePesquisa.h"
#include "platform/ErroQMB.h"
#include "families/PesquisaFam.h"

#include <QtTest>
#include <functional>

namespace {

// The two placeholders are filled in text order, the sex first and then the name pattern, so each
// use adds two entries to the parameters. As an IN subquery it only filters: a family with two
// matching people still gives one row, where a plain join would repeat it.
const QString SubPai = QStringLiteral(
    "familia.nfamilia IN (SELECT fpai.nfamilia FROM familias AS fpai JOIN individuo AS pai ON pai.nind = fpai.nind "
    "WHERE pai.sexo = ? AND pai.nome LIKE ?)");
const QString SubMae = QStringLiteral(
    "familia.nfamilia IN (SELECT fmae.nfamilia FROM familias AS fmae JOIN individuo AS mae ON mae.nind = fmae.nind "
    "WHERE mae.sexo = ? AND mae.nome LIKE ?)");

// With no end date the interval closes on its start (de = ate). That selects the "= ?" form with
// one parameter, while two different dates give BETWEEN with two.
CriterioData data(TipoData t, QDate de, QDate ate = {}) { return {t, de, ate.isValid() ? ate : de}; }

QString onde(const QString &sql)
{
    // The first " WHERE " is the outer one, since those inside SubPai and SubMae come later; 7 is
    // its length. The text must hold both markers, which the callers' queries do, and a grouped
    // query would bring its GROUP BY along.
    const qsizetype w = sql.indexOf(QStringLiteral(" WHERE "));
    const qsizetype fim = sql.lastIndexOf(QStringLiteral(" ORDER BY "));
    return sql.mid(w + 7, fim - w - 7);
}

// Runs against the open BDP, so a BdpTeste must be alive. The list keeps the order of the rows, so
// comparisons check the sorting too.
QStringList familias(const CriteriosFam &c)
{
    const ConsultaSql q = ConsultaPesquisaFam(c);
    return colunaDe(q.sql, q.params, QStringLiteral("nfamilia"));
}

}

// The first three tests compare the generated text and parameters and open no BDP; only the last
// one runs the queries on data.
class TestPesquisaFam : public QObject {
    Q_OBJECT
private slots:
    void cadaCriterio()
    {
        struct Caso {
            const char *nome;
            std::function<void(CriteriosFam &)> preenche;
            QString onde;
            QVariantList params;
        };
        // The patterns reach the parameters untouched, even the space ending "%ana ", and the
        // father and mother cases carry their sex ahead of the name.
        const QList<Caso> casos = {
            {"número", [](CriteriosFam &c) { c.nfamilia = "10"; }, "familia.nfamilia = ?", {10}},
            {"situação", [](CriteriosFam &c) { c.situacao = 2; }, "familia.sfamilia = ?", {2}},
            {"tipo", [](CriteriosFam &c) { c.tipo = "C"; }, "familia.tipocasal = ?", {"C"}},
            {"pai", [](CriteriosFam &c) { c.pai = "%Silva"; }, SubPai, {"m", "%Silva"}},
            {"mãe", [](CriteriosFam &c) { c.mae = "%ana "; }, SubMae, {"f", "%ana "}},
            {"local", [](CriteriosFam &c) { c.local = {"160302", "F"}; },
             "familia.localcasam = ? AND familia.tipolocalcasam = ?", {"160302", "F"}},
            {"obs", [](CriteriosFam &c) { c.obs = "%x"; }, "familia.obs LIKE ?", {"%x"}},
            {"casamento intervalo",
             [](CriteriosFam &c) { c.data = data(TipoData::Casamento, QDate(1800, 1, 1), QDate(1801, 1, 1)); },
             "familia.datacasam BETWEEN ? AND ?", {"1800-01-01", "1801-01-01"}},
        };
        for (const Caso &k : casos) {
            CriteriosFam c;
            k.preenche(c);
            const ConsultaSql q = ConsultaPesquisaFam(c);
            QVERIFY2(q.sql.startsWith("SELECT familia.nfamilia AS nfamilia, familia.tipocasal AS tipocasal, "
                                      "familia.datacasam AS datacasam FROM familia WHERE "),
                     k.nome);
            QVERIFY2(q.sql.endsWith(" ORDER BY familia.datacasam, familia.nfamilia"), k.nome);
            QCOMPARE(onde(q.sql), k.onde);
            QCOMPARE(q.params, k.params);
        }
    }

    void semCriterio()
    {
        // A lone space counts as a blank field, so these two add no condition and the query stays
        // empty.
        CriteriosFam c;
        c.pai = " ";
        c.tipo = " ";
        // Birth and death dates are not criteria of a family.
        c.data = data(TipoData::Nascimento, QDate(1800, 1, 1));
        QVERIFY(ConsultaPesquisaFam(c).vazia());
        c.data = data(TipoData::Obito, QDate(1800, 1, 1));
        QVERIFY(ConsultaPesquisaFam(c).vazia());
        // A family number that is not numeric raises an error instead of being dropped like the
        // blanks above.
        c.nfamilia = "x";
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConsultaPesquisaFam(c));
    }

    void todosJuntos()
    {
        CriteriosFam c;
        c.nfamilia = "3";
        c.situacao = 1;
        c.tipo = "C";
        c.pai = "%p";
        c.mae = "%m";
        c.local = {"16", "D"};
        c.obs = "%o";
        c.data = data(TipoData::Casamento, QDate(1800, 1, 1));
        const ConsultaSql q = ConsultaPesquisaFam(c);
        QCOMPARE(onde(q.sql), "familia.nfamilia = ? AND familia.sfamilia = ? AND familia.tipocasal = ? AND " + SubPai +
                                  " AND " + SubMae +
                                  " AND familia.localcasam = ? AND familia.tipolocalcasam = ? AND familia.obs LIKE ? "
                                  "AND familia.datacasam = ?");
        // Eight criteria give eleven values, because father, mother and place take two each. A
        // swap here would bind a value to the wrong placeholder.
        QCOMPARE(q.params,
                 QVariantList({3, 1, "C", "m", "%p", "f", "%m", "16", "D", "%o", "1800-01-01"}));

        // The date moves from WHERE to HAVING, as the earliest child is known only after grouping;
        // the order becomes the family number alone.
        c.data = data(TipoData::PrimeiroFilho, QDate(1800, 1, 1));
        const ConsultaSql g = ConsultaPesquisaFam(c);
        QVERIFY(g.sql.contains(" GROUP BY familia.nfamilia HAVING MIN(filho.datanasc) = ? ORDER BY familia.nfamilia"));
        QVERIFY(g.sql.contains(" WHERE familia.nfamilia = ? AND "));
        QCOMPARE(g.params.size(), 12);
    }

    void correNaBdp()
    {
        BdpTeste bdp;
        fixturePesquisa(bdp);
        CriteriosFam c;
        c.pai = "joão%";
        QCOMPARE(familias(c), QStringList({"10", "11"}));
        // The father is still set, so both conditions apply and 10 drops out. Without a % the
        // pattern must match the whole name.
        c.mae = "ANA";
        QCOMPARE(familias(c), QStringList{"11"});
        c = {};
        c.mae = "maria";
        QCOMPARE(familias(c), QStringList{"10"});
        // Only a man counts as the father.
        c = {};
        c.pai = "Maria";
        QCOMPARE(familias(c), QStringList{});
        c = {};
        // The apostrophe travels as a bound value, so it cannot end a string in the SQL: the query
        // runs and finds nobody.
        c.pai = "d'Ávila";
        QCOMPARE(familias(c), QStringList{});
        c = {};
        c.tipo = "C";
        c.data = data(TipoData::Casamento, QDate(1805, 1, 1), QDate(1810, 6, 15));
        QCOMPARE(familias(c), QStringList{"11"});

        // The earliest dated child; a family without spouses is not found.
        c = {};
        c.data = data(TipoData::PrimeiroFilho, QDate(1812, 1, 1));
        QCOMPARE(familias(c), QStringList{"10"});
        c.data = data(TipoData::PrimeiroFilho, QDate(1811, 1, 1), QDate(1830, 1, 1));
        QCOMPARE(familias(c), QStringList({"10", "11"}));
        // The interval from above stays in force, so these narrow its result from 10 and 11 to 11.
        c.pai = "%silva";
        c.nfamilia = "11";
        QCOMPARE(familias(c), QStringList{"11"});
        c = {};
        c.data = data(TipoData::PrimeiroFilho, QDate(1820, 2, 2));
        QCOMPARE(familias(c), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestPesquisaFam)
#include "tst_pesquisafam.moc"
