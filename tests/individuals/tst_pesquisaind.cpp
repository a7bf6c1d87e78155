// The query of the individual search: each criterion's fragment and
// parameters, their fixed order, the three query shapes, and the rules of
// matching run on a small BDP.
#include "BdpTeste.h"
#include "FixturePesquisa.h"
#include "platform/ErroQMB.h"
#include "individuals/PesquisaInd.h"

#include <QtTest>
#include <functional>

namespace {

const QDate D1(1800, 1, 1), D2(1815, 12, 31);

// A call without `ate` passes an invalid QDate, so the range collapses to `de`..`de`. The
// single-day cases rely on this: `data(TipoData::Nascimento, D1)` gives equal ends and is expected
// to produce `= ?` with one parameter, where D1 to D2 produces `BETWEEN ? AND ?` with two.
CriterioData data(TipoData t, QDate de, QDate ate = {}) { return {t, de, ate.isValid() ? ate : de}; }

// Cuts out the condition text so that a case can compare it alone. It runs from the first WHERE to
// GROUP BY when there is one, otherwise to ORDER BY, and a query without WHERE gives a null
// string.
QString onde(const QString &sql)
{
    const qsizetype w = sql.indexOf(QStringLiteral(" WHERE "));
    const qsizetype o = sql.indexOf(QStringLiteral(" GROUP BY "));
    const qsizetype fim = o >= 0 ? o : sql.indexOf(QStringLiteral(" ORDER BY "));
    // The 7 is the length of " WHERE " with both its spaces, so the result starts on the first
    // character of the condition and stops before the space of the clause that follows.
    return w < 0 ? QString() : sql.mid(w + 7, fim - w - 7);
}

// Runs the built query on the open BDP and keeps the name column in row order. The query sorts by
// name under the PT collation and then by nind, so the lists expected below check the order as
// well as the matches.
QStringList nomes(const CriteriosInd &c)
{
    const ConsultaSql q = ConsultaPesquisaInd(c);
    return colunaDe(q.sql, q.params, QStringLiteral("nome"));
}

}

// The first three slots compare the SQL text and the bound values without opening a BDP. The last
// two each build their own BdpTeste with the same fixture, so the rows they add or delete do not
// reach each other.
class TestPesquisaInd : public QObject {
    Q_OBJECT
private slots:
    // One criterion at a time: its condition and its parameters.
    void cadaCriterio()
    {
        // One row of the table: `preenche` sets a single criterion on an empty CriteriosInd, and
        // `onde` and `params` are what that criterion alone must give. `nome` labels the QVERIFY2
        // failures.
        struct Caso {
            const char *nome;
            std::function<void(CriteriosInd &)> preenche;
            QString onde;
            QVariantList params;
        };
        // A name with fixed text before its first wildcard gets key ranges in front of the LIKE.
        // The upper bound is the lower one with its last character raised by one: "joão da" to
        // "joão db", or two blanks to " !". NOCASE folds only ASCII letters, so ã, Ã and a with a
        // combining tilde need a range each, joined by OR inside brackets because AND binds
        // tighter. In "Sé%" the bounds use just s and the long s, leaving é to the LIKE. "%silva%"
        // has no fixed start and so no range.
        const QList<Caso> casos = {
            {"número", [](CriteriosInd &c) { c.nind = " 12"; }, "individuo.nind = ?", {12}},
            {"nome sem prefixo", [](CriteriosInd &c) { c.nome = "%silva%"; }, "individuo.nome LIKE ?",
             {"%silva%"}},
            {"nome de brancos", [](CriteriosInd &c) { c.nome = "  "; },
             "individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ? AND individuo.nome LIKE ?",
             {"  ", " !", "  "}},
            {"nome com prefixo", [](CriteriosInd &c) { c.nome = "JOÃO da%"; },
             "(individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ? OR "
             "individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ? OR "
             "individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ?) AND individuo.nome LIKE ?",
             {"joão da", "joão db", "joÃo da", "joÃo db", "joa\u0303o da", "joa\u0303o db", "JOÃO da%"}},
            {"nome com s", [](CriteriosInd &c) { c.nome = "Sé%"; },
             "(individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ? OR "
             "individuo.nome COLLATE NOCASE >= ? AND individuo.nome COLLATE NOCASE < ?) AND individuo.nome LIKE ?",
             {"s", "t", QString(QChar(0x017f)), QString(QChar(0x0180)), "Sé%"}},
            {"tipo", [](CriteriosInd &c) { c.tipo = "4"; }, "individuo.tipo = ?", {"4"}},
            {"sexo d", [](CriteriosInd &c) { c.sexo = 2; }, "individuo.sexo = ?", {"d"}},
            {"local de nascimento", [](CriteriosInd &c) { c.localNasc = {"160302", "F"}; },
             "individuo.localnasc = ? AND individuo.tipolocalnasc = ?", {"160302", "F"}},
            {"filiação", [](CriteriosInd &c) { c.filiacao = 3; }, "individuo.filiacao = ?", {3}},
            {"local de óbito", [](CriteriosInd &c) { c.localObito = {"16", "D"}; },
             "individuo.localobito = ? AND individuo.tipolocalobito = ?", {"16", "D"}},
            {"obs", [](CriteriosInd &c) { c.obs = " 100%"; }, "individuo.obs LIKE ?", {" 100%"}},
            {"nascimento fixo", [](CriteriosInd &c) { c.data = data(TipoData::Nascimento, D1); },
             "individuo.datanasc = ?", {"1800-01-01"}},
            {"óbito intervalo", [](CriteriosInd &c) { c.data = data(TipoData::Obito, D1, D2); },
             "individuo.dataobito BETWEEN ? AND ?", {"1800-01-01", "1815-12-31"}},
            {"casamento fixo", [](CriteriosInd &c) { c.data = data(TipoData::Casamento, D1); },
             "familia.datacasam = ?", {"1800-01-01"}},
        };
        for (const Caso &k : casos) {
            // A fresh object for each case keeps the criterion of the previous one out of the
            // query.
            CriteriosInd c;
            k.preenche(c);
            const ConsultaSql q = ConsultaPesquisaInd(c);
            // The start and the end are checked apart from the condition because what lies between
            // them changes with the criterion: a marriage date needs the family table, the others
            // do not.
            QVERIFY2(q.sql.startsWith("SELECT individuo.nind AS nind, individuo.nome AS nome,"), k.nome);
            QVERIFY2(q.sql.endsWith(" ORDER BY individuo.nome COLLATE PT, individuo.nind"), k.nome);
            QCOMPARE(onde(q.sql), k.onde);
            QCOMPARE(q.params, k.params);
        }
    }

    // Blank texts do not count where the field is trimmed, and nothing
    // filled gives nothing to query.
    void semCriterio()
    {
        // Blanks alone in tipo or obs count as not filled, unlike in nome, where the table above
        // expects two blanks to be searched for. For obs the blanks matter only in this test of
        // emptiness: " 100%" keeps its leading blank as a parameter.
        CriteriosInd c;
        c.tipo = "  ";
        c.obs = " ";
        QVERIFY(ConsultaPesquisaInd(c).vazia());
        QVERIFY(ConsultaPesquisaInd(CriteriosInd{}).vazia());
        // The number must convert as a whole, so "12a" is an error and not 12, while " 12" is
        // accepted as 12. The exception comes while the query is being built, before anything is
        // run.
        c.nind = "12a";
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConsultaPesquisaInd(c));
    }

    // Everything together: the conditions in the field order, then the date,
    // and the parameters in the same order.
    void todosJuntos()
    {
        // The parameters are bound by position, so a condition moved without its value would
        // compare the wrong columns. "%a" starts with a wildcard and therefore adds one parameter
        // and no key range, which keeps the count at twelve.
        CriteriosInd c;
        c.nind = "7";
        c.nome = "%a";
        c.tipo = "1";
        c.sexo = 0;
        c.localNasc = {"160302", "F"};
        c.filiacao = 1;
        c.localObito = {"070601", "F"};
        c.obs = "x%";
        c.data = data(TipoData::Obito, D1, D2);
        const ConsultaSql q = ConsultaPesquisaInd(c);
        QCOMPARE(onde(q.sql),
                 "individuo.nind = ? AND individuo.nome LIKE ? AND individuo.tipo = ? AND individuo.sexo = ? AND "
                 "individuo.localnasc = ? AND individuo.tipolocalnasc = ? AND individuo.filiacao = ? AND "
                 "individuo.localobito = ? AND individuo.tipolocalobito = ? AND individuo.obs LIKE ? AND "
                 "individuo.dataobito BETWEEN ? AND ?");
        QCOMPARE(q.params, QVariantList({7, "%a", "1", "m", "160302", "F", 1, "070601", "F", "x%", "1800-01-01",
                                         "1815-12-31"}));

        // The first-child shape: field conditions before the group, on the
        // searched individual only.
        c.data = data(TipoData::PrimeiroFilho, D1, D2);
        const ConsultaSql g = ConsultaPesquisaInd(c);
        QVERIFY(g.sql.contains(" JOIN individuo AS filho ON filho.famorig = familias.nfamilia WHERE individuo.nind = ?"));
        // The IN keeps individuals who have some child born in the interval, and the HAVING then
        // requires the earliest child to be in it. The IN alone would be too wide: somebody with
        // children born in 1811 and 1812 passes it for 1812, but MIN gives 1811 and the HAVING
        // drops them.
        QVERIFY(g.sql.contains(" AND individuo.nind IN (SELECT comfilho.nind FROM familias AS comfilho JOIN individuo "
                               "AS nascido ON nascido.famorig = comfilho.nfamilia WHERE nascido.datanasc BETWEEN ? AND ?) "
                               "GROUP BY"));
        QVERIFY(g.sql.contains(" GROUP BY individuo.nind HAVING MIN(filho.datanasc) BETWEEN ? AND ? ORDER BY"));
        QVERIFY(!g.sql.contains("filho.nome"));
        // Ten values from the fields, two for the interval inside the IN and the same two again
        // for the HAVING make 14.
        QCOMPARE(g.params.size(), 14);
        QCOMPARE(g.params.last(), QVariant("1815-12-31"));
    }

    // The rules of matching, run on the BDP.
    void correNaBdp()
    {
        BdpTeste bdp;
        fixturePesquisa(bdp);
        auto porNome = [](const QString &p) {
            CriteriosInd c;
            c.nome = p;
            return nomes(c);
        };
        QCOMPARE(porNome("d'Ávila"), QStringList{"d'Ávila"});
        QCOMPARE(porNome("D'ÁVILA"), QStringList{"d'Ávila"});
        QCOMPARE(porNome("álvaro%"), QStringList{"Álvaro Pires"});
        // Without "%" the whole name has to match, so "alvaro" does not find "Alvaro Gomes", which
        // the "_lvaro%" search below shows to be in the BDP.
        QCOMPARE(porNome("alvaro"), QStringList{});
        QCOMPARE(porNome("%silva"), QStringList{"João da Silva"});
        QCOMPARE(porNome("JOÃO%"), QStringList{"João da Silva"});
        QCOMPARE(porNome("_lvaro%"), QStringList({"Alvaro Gomes", "Álvaro Pires"}));
        QCOMPARE(porNome("karl"), QStringList{"\u212Aarl"});
        QCOMPARE(porNome("KA%"), QStringList{"\u212Aarl"});
        // The key range in front of the LIKE keeps the accent rule.
        QCOMPARE(porNome("a%"), QStringList({"Alvaro Gomes", "Ana"}));
        // A name pasted with its accent as a combining mark is found by the
        // name typed normally, through the key range too, and the reverse.
        const QString colado = QStringLiteral("Jose\u0301 Pires");
        cnBDP().exec("INSERT INTO individuo (nind, nome, sexo) VALUES (30, ?, 'm'), (31, 'José Gomes', 'm')", {colado});
        QCOMPARE(porNome("josé p%"), QStringList{colado});
        QCOMPARE(porNome("%José%"), QStringList({"José Gomes", colado}));
        QCOMPARE(porNome("%JOSE\u0301%"), QStringList({"José Gomes", colado}));
        cnBDP().exec("DELETE FROM individuo WHERE nind IN (30, 31)");

        // Each spelling of an accented letter the LIKE takes for the typed
        // one lies inside the key ranges: in capitals, as a combining mark
        // (also the mark's other code point), and the long s.
        const QStringList grafias = {"ÁLVARO CUNHA", "A\u0301lvaro Nunes", "a\u0341lvaro Reis", "JOÃO DA SILVA",
                                     "Joa\u0303o da \u017Filva", "JOA\u0303O da Silva Dias"};
        // The six spellings take nind 40 to 45, which the DELETE after the checks removes again.
        for (int i = 0; i < grafias.size(); ++i)
            cnBDP().exec("INSERT INTO individuo (nind, nome, sexo) VALUES (?, ?, 'm')", {40 + i, grafias[i]});
        QCOMPARE(porNome("álvaro%"), QStringList({"ÁLVARO CUNHA", "A\u0301lvaro Nunes", "Álvaro Pires", "a\u0341lvaro Reis"}));
        QCOMPARE(porNome("A\u0301LVARO N%"), QStringList{"A\u0301lvaro Nunes"});
        QCOMPARE(porNome("joão da silva%"), QStringList({"João da Silva", "JOÃO DA SILVA", "Joa\u0303o da \u017Filva",
                                                         "JOA\u0303O da Silva Dias"}));
        // The same name without "%" loses "Silva Dias", since the pattern must now cover the whole
        // name. The three other spellings remain.
        QCOMPARE(porNome("joão da silva"), QStringList({"João da Silva", "JOÃO DA SILVA", "Joa\u0303o da \u017Filva"}));
        QCOMPARE(porNome("joã%"), QStringList({"João da Silva", "JOÃO DA SILVA", "Joa\u0303o da \u017Filva",
                                               "JOA\u0303O da Silva Dias"}));
        cnBDP().exec("DELETE FROM individuo WHERE nind >= 40");

        CriteriosInd c;
        c.sexo = 1;
        QCOMPARE(nomes(c), QStringList({"Ana", "Inês", "Maria"}));
        // Clears the sex chosen above. Left at 1, it would be combined with the date and drop
        // Álvaro Pires, who is not in the list for that sex.
        c = {};
        c.data = data(TipoData::Nascimento, QDate(1790, 1, 1), QDate(1809, 12, 31));
        QCOMPARE(nomes(c), QStringList{"Álvaro Pires"});
    }

    // João married twice: either marriage finds him; the first child is the
    // earliest dated one over both families.
    void casamentoEPrimeiroFilho()
    {
        BdpTeste bdp;
        fixturePesquisa(bdp);
        // Leaving out `ate` asks for a single day, and leaving out `nome` adds no name criterion,
        // so most calls test the date alone.
        auto porData = [](TipoData t, QDate de, QDate ate = {}, QString nome = {}) {
            CriteriosInd c;
            c.nome = nome;
            c.data = data(t, de, ate);
            return nomes(c);
        };
        QCOMPARE(porData(TipoData::Casamento, QDate(1800, 1, 1)), QStringList({"João da Silva", "Maria"}));
        QCOMPARE(porData(TipoData::Casamento, QDate(1810, 6, 15)), QStringList({"Ana", "João da Silva"}));
        // Both of João's marriages fall in this interval, yet he is listed once.
        QCOMPARE(porData(TipoData::Casamento, QDate(1799, 1, 1), QDate(1820, 1, 1)),
                 QStringList({"Ana", "João da Silva", "Maria"}));
        // Name and date must hold for the same person and marriage: Maria is in the BDP, but her
        // marriage is the one of 1800-01-01.
        QCOMPARE(porData(TipoData::Casamento, QDate(1810, 6, 15), {}, "maria"), QStringList{});

        QCOMPARE(porData(TipoData::PrimeiroFilho, QDate(1811, 3, 1)), QStringList({"Ana", "João da Silva"}));
        // João is absent here because his earliest child is the one of 1811-03-01, found by the
        // check above.
        QCOMPARE(porData(TipoData::PrimeiroFilho, QDate(1812, 1, 1)), QStringList{"Maria"});
        // The name applies to the spouse, not to the child.
        QCOMPARE(porData(TipoData::PrimeiroFilho, QDate(1812, 1, 1), {}, "Pedro"), QStringList{});
        // A child without parents in the BDP gives nobody.
        QCOMPARE(porData(TipoData::PrimeiroFilho, QDate(1820, 2, 2)), QStringList{});

        CriteriosInd c;
        c.data = data(TipoData::Casamento, QDate(1799, 1, 1), QDate(1820, 1, 1));
        const ConsultaSql q = ConsultaPesquisaInd(c);
        // One date comes back per person, in name order: Ana 1810-06-15, João 1800-01-01, Maria
        // 1800-01-01. João's is the earlier of his two marriages.
        QCOMPARE(colunaDe(q.sql, q.params, "datacasam"), QStringList({"1810-06-15", "1800-01-01", "1800-01-01"}));
    }
};

QTEST_GUILESS_MAIN(TestPesquisaInd)
#include "tst_pesquisaind.moc"
