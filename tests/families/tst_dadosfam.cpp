// The family window's SQL: reading a family, the children, inserting,
// altering and deleting, each write whole or not at all.
#include "BdpTeste.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"
#include "core/CascataFamilia.h"
#include "families/DadosFam.h"

#include <QtTest>

using namespace DadosFam;

namespace {

// For queries that give one value, such as a count or a typeof.
QVariant v(const QString &sql, const QVariantList &p = {}) { return cnBDP().valor(sql, p); }
// A NULL also becomes 0 here, so where NULL and 0 must be told apart the tests ask for IS NULL in
// the SQL.
int conta(const QString &sql, const QVariantList &p = {}) { return cnBDP().valor(sql, p).toInt(); }

// Spouse rows of a family as "nind:idade:estadocivil:numcasam", in link order.
QStringList linhasConjuges(qint64 n)
{
    QStringList r;
    // Ordering by rowid makes the place of a row visible: one that was deleted and inserted again
    // could move in the list even with the same values.
    QSqlQuery q = cnBDP().exec("SELECT nind, idade, estadocivil, numcasam FROM familias WHERE nfamilia = ? ORDER BY rowid", {n});
    while (q.next()) {
        QStringList c;
        // NULL is written as "N", so that it cannot be taken for an empty text or a 0.
        for (int i = 0; i < 4; ++i)
            c << (q.value(i).isNull() ? QStringLiteral("N") : q.value(i).toString());
        r << c.join(':');
    }
    return r;
}

// Numbers 1 and 3 are men, 2, 4, 7 and 8 women. The gaps matter: tests use 98 and 99 as
// individuals who do not exist, and the cascade test counts on six people.
void individuos(BdpTeste &bdp)
{
    bdp.executa({"INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'João', 'm')",
                 "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Maria', 'f')",
                 "INSERT INTO individuo (nind, nome, sexo) VALUES (3, 'Pedro', 'm')",
                 "INSERT INTO individuo (nind, nome, sexo) VALUES (4, 'Ana', 'f')",
                 "INSERT INTO individuo (nind, nome, sexo) VALUES (7, 'Rosa', 'f')",
                 "INSERT INTO individuo (nind, nome, sexo) VALUES (8, 'Luísa', 'f')"});
}

FamiliaEscrita completa()
{
    FamiliaEscrita f;
    f.sfamilia = 1;
    f.tipocasal = "7";
    f.datacasam = "1885-01-01";
    f.dcasamfixa = 1;
    f.localcasam = "110601";
    f.tipolocalcasam = "F";
    f.inicioobs = "1885-01-01";
    f.fimobs = "1920-12-31";
    // The apostrophe, percent sign, underscores, double quotes and final spaces must come back
    // exactly as given, without being read as SQL or trimmed.
    f.obs = "Nota d'Ávila: 50% _dos_ \"bens\"  ";
    // The order is nind, idade, estadocivil, numcasam, the same as in linhasConjuges, so this
    // husband reads back as "1:25:1:1".
    f.pai = {1, 25, 1, 1};
    f.mae = {2, 20, 1, 2};
    return f;
}

}

class TestDadosFam : public QObject {
    Q_OBJECT
private slots:
    void insercaoEAlteracaoDeCadaColuna()
    {
        BdpTeste bdp;
        individuos(bdp);
        const qint64 n = InsereFamilia(completa());
        QCOMPARE(n, qint64(1));   // empty BDP: number 1
        const auto f = LeFamilia(n);
        // The result is optional, so it is checked before the fields are read through it.
        QVERIFY(f);
        QCOMPARE(f->sfamilia.toInt(), 1);
        QCOMPARE(f->tipocasal.toString(), QString("7"));
        QCOMPARE(f->datacasam.toString(), QString("1885-01-01"));
        QCOMPARE(f->dcasamfixa.toInt(), 1);
        QCOMPARE(f->localcasam.toString(), QString("110601"));
        QCOMPARE(f->tipolocalcasam.toString(), QString("F"));
        QCOMPARE(f->inicioobs.toString(), QString("1885-01-01"));
        QCOMPARE(f->fimobs.toString(), QString("1920-12-31"));
        QCOMPARE(f->obs.toString(), QString("Nota d'Ávila: 50% _dos_ \"bens\"  "));
        QCOMPARE(linhasConjuges(n), QStringList({"1:25:1:1", "2:20:1:2"}));
        // The three type names are joined without a separator. They show that numbers are stored
        // as integers while tipocasal "7" stays text.
        QCOMPARE(v("SELECT typeof(sfamilia) || typeof(dcasamfixa) || typeof(tipocasal) FROM familia").toString(),
                 QString("integerintegertext"));
        QCOMPARE(v("SELECT typeof(idade) || typeof(estadocivil) || typeof(numcasam) FROM familias WHERE nind = 1").toString(),
                 QString("integerintegerinteger"));

        // Every column changed, then every column emptied: NULL, never ''.
        FamiliaEscrita a;
        a.sfamilia = 2;
        a.tipocasal = "3";
        a.datacasam = "1890-06-15";
        a.dcasamfixa = 0;
        a.localcasam = "1106";
        a.tipolocalcasam = "C";
        a.inicioobs = "1890-06-15";
        a.fimobs = "1930-01-01";
        a.obs = "outra";
        a.pai = {3, 30, 3, 2};
        // An empty QVariant must reach the table as NULL, which the row shows as "4:N:N:1".
        a.mae = {4, QVariant(), QVariant(), 1};
        // The list {1, 2} names the spouses on screen before the change. Neither is in the new
        // data, so both rows go, and 3 and 4 take their place.
        AlteraFamilia(n, a, {1, 2}, LeMostrada(n));
        auto g = LeFamilia(n);
        QCOMPARE(g->sfamilia.toInt(), 2);
        QCOMPARE(g->tipocasal.toString(), QString("3"));
        QCOMPARE(g->datacasam.toString(), QString("1890-06-15"));
        QCOMPARE(g->dcasamfixa.toInt(), 0);
        QCOMPARE(g->localcasam.toString(), QString("1106"));
        QCOMPARE(g->tipolocalcasam.toString(), QString("C"));
        QCOMPARE(g->inicioobs.toString(), QString("1890-06-15"));
        QCOMPARE(g->fimobs.toString(), QString("1930-01-01"));
        QCOMPARE(g->obs.toString(), QString("outra"));
        QCOMPARE(linhasConjuges(n), QStringList({"3:30:3:2", "4:N:N:1"}));

        FamiliaEscrita vazia;
        // Keeps only the wife. With no husband in the data and 3 in the list of those shown, his
        // row is the one to be removed.
        vazia.mae = {4, QVariant(), QVariant(), QVariant()};
        AlteraFamilia(n, vazia, {3, 4}, LeMostrada(n));
        // One row meeting all the conditions gives 1. Note that dcasamfixa is the exception: left
        // unset, it is stored as 0 and not as NULL.
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 1 AND sfamilia IS NULL AND tipocasal IS NULL "
                       "AND datacasam IS NULL AND dcasamfixa = 0 AND localcasam IS NULL AND tipolocalcasam IS NULL "
                       "AND inicioobs IS NULL AND fimobs IS NULL AND obs IS NULL"),
                 1);
        // The husband emptied: his row goes; the wife's stays with her values.
        QCOMPARE(linhasConjuges(n), QStringList({"4:N:N:N"}));
    }

    void osPadresEODocumentoNaoSaoTocadosPelaAlteracao()
    {
        BdpTeste bdp;
        individuos(bdp);
        const qint64 n = InsereFamilia(completa());
        // These columns are filled by SQL because completa() gives them no value. An alteration
        // that rewrote the whole row would empty them.
        bdp.executa("UPDATE familia SET primpadrecasam = 3, funcprimpcasam = 2, segpadrecasam = 4, "
                    "funcsegpcasam = 1, rpCas = 'c:/rp/cas.pdf' WHERE nfamilia = 1");
        AlteraFamilia(n, completa(), {1, 2}, LeMostrada(n));
        const auto f = LeFamilia(n);
        QCOMPARE(f->primpadrecasam.toInt(), 3);
        QCOMPARE(f->funcprimpcasam.toInt(), 2);
        QCOMPARE(f->segpadrecasam.toInt(), 4);
        QCOMPARE(f->funcsegpcasam.toInt(), 1);
        QCOMPARE(f->rpCas.toString(), QString("c:/rp/cas.pdf"));
    }

    void onumeroNovoEOMaiorMaisUm()
    {
        BdpTeste bdp;
        individuos(bdp);
        // The highest number was not the last written.
        bdp.executa({"INSERT INTO familia (nfamilia) VALUES (10)", "INSERT INTO familia (nfamilia) VALUES (3)"});
        // 10 is the highest, so the next is 11. Counting the rows would give 3, and following the
        // last one written would give 4, which is why the rows go in out of order.
        QCOMPARE(ProximoNumero(), qint64(11));
        FamiliaEscrita f;
        // A family can be created with one spouse; the husband's slot is left at its default.
        f.mae = {2, {}, {}, {}};
        QCOMPARE(InsereFamilia(f), qint64(11));
        // The number moves on only because the family above was stored: asking for it twice
        // without an insertion does not reserve it.
        QCOMPARE(ProximoNumero(), qint64(12));
    }

    void aAlteracaoNaoDesligaConjugesQueAJanelaNaoMostra()
    {
        BdpTeste bdp;
        individuos(bdp);
        // Three spouse rows, one of them of an individual who does not exist:
        // the window shows 1 and 2 at most.
        bdp.executa({"INSERT INTO familia (nfamilia, sfamilia) VALUES (5, 1)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 1, 30)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 2, 22)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 7, 40)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 99, 50)"});
        // Starts as an empty record, so whatever is not set here is written as empty; sfamilia is
        // repeated to keep its value.
        FamiliaEscrita f;
        f.sfamilia = 1;
        f.pai = {1, 31, {}, {}};
        f.mae = {8, 19, {}, {}};   // the wife replaced
        // The list decides what may be deleted. With only 1 in it, the new wife 8 is added and no
        // existing row is removed, whatever else the family holds.
        AlteraFamilia(5, f, {1}, LeMostrada(5));
        QStringList linhas = linhasConjuges(5);
        // The row of 8 is new, and this test is about which rows remain, not where they stand, so
        // the order is taken out.
        linhas.sort();
        // 2 was not shown (not in the list given): it stays; 7 and 99 stay.
        QCOMPARE(linhas, QStringList({"1:31:N:N", "2:22:N:N", "7:40:N:N", "8:19:N:N", "99:50:N:N"}));

        // Shown spouses that are replaced go.
        AlteraFamilia(5, f, {1, 2}, LeMostrada(5));
        linhas = linhasConjuges(5);
        linhas.sort();
        QCOMPARE(linhas, QStringList({"1:31:N:N", "7:40:N:N", "8:19:N:N", "99:50:N:N"}));
    }

    void aAlteracaoMantemALinhaDoConjugeNoSeuLugar()
    {
        BdpTeste bdp;
        individuos(bdp);
        // Three rows: the display reads the first only, so a spouse kept on
        // screen must keep his row's place or he vanishes from the window.
        bdp.executa({"INSERT INTO familia (nfamilia, sfamilia) VALUES (5, 1)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 1, 30)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 2, 22)",
                     "INSERT INTO familias (nfamilia, nind, idade) VALUES (5, 7, 40)"});
        FamiliaEscrita f;
        f.sfamilia = 1;
        f.pai = {1, 31, 2, 1};
        // The husband's row is updated in place: "1:31:2:1" is still the first of the three.
        AlteraFamilia(5, f, {1}, LeMostrada(5));
        QCOMPARE(linhasConjuges(5), QStringList({"1:31:2:1", "2:22:N:N", "7:40:N:N"}));
        // A spouse that is also on a hidden row: that row, in its place, takes
        // the values; never a second row.
        f.mae = {7, 41, {}, {}};
        // 7 is not in the list of those shown but already has a row in the family. Its age goes
        // from 40 to 41 there, and the count stays at three.
        AlteraFamilia(5, f, {1}, LeMostrada(5));
        QCOMPARE(linhasConjuges(5), QStringList({"1:31:2:1", "2:22:N:N", "7:41:N:N"}));
        // The same individual in both slots is refused, nothing written.
        f.mae = {1, 20, {}, {}};
        // Individual 1 is now both husband and wife. The call must throw, and the next checks show
        // the rows as they were and no transaction left open.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, AlteraFamilia(5, f, {1, 7}, LeMostrada(5)));
        QCOMPARE(linhasConjuges(5), QStringList({"1:31:2:1", "2:22:N:N", "7:41:N:N"}));
        QVERIFY(!cnBDP().emTransaccao());
    }

    void umaFalhaAMeioNaoDeixaNada()
    {
        BdpTeste bdp;
        individuos(bdp);
        // The trigger makes the database itself refuse any spouse row for individual 2, so the
        // failure comes in the middle of the write and not from a check made beforehand.
        bdp.gatilhos("CREATE TRIGGER falha AFTER INSERT ON familias WHEN NEW.nind = 2 "
                    "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END");
        // Insertion: the wife's row fails, so nothing of the family remains.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, InsereFamilia(completa()));
        QVERIFY(!cnBDP().emTransaccao());
        QCOMPARE(conta("SELECT count(*) FROM familia"), 0);
        QCOMPARE(conta("SELECT count(*) FROM familias"), 0);

        // Alteration: the familia row keeps its old values too.
        FamiliaEscrita f = completa();
        // Wife 8 does not set off the trigger, so this family can be stored and serve as the
        // starting point for the alteration.
        f.mae = {8, 20, {}, {}};
        const qint64 n = InsereFamilia(f);
        const auto antes = LeFamilia(n);
        const QStringList conjugesAntes = linhasConjuges(n);
        // completa() brings back wife 2, so the alteration fails on her row, with new values for
        // sfamilia and obs that must not remain.
        FamiliaEscrita g = completa();
        g.sfamilia = 4;
        g.obs = "mudada";
        QVERIFY_THROWS_EXCEPTION(ErroQMB, AlteraFamilia(n, g, {1, 8}, LeMostrada(n)));
        QVERIFY(!cnBDP().emTransaccao());
        // Read again from the database, to compare what is stored now with the copy taken before
        // the failure.
        const auto depois = LeFamilia(n);
        QCOMPARE(depois->sfamilia, antes->sfamilia);
        QCOMPARE(depois->obs, antes->obs);
        QCOMPARE(linhasConjuges(n), conjugesAntes);
    }

    void escritaQueNaoMudaNenhumaLinhaEReportada()
    {
        BdpTeste bdp;
        individuos(bdp);
        try {
            // No family 42 exists, so the update touches no row. That has to be an error, or the
            // spouse rows would be left without a family.
            AlteraFamilia(42, completa(), {}, LeMostrada(42));
            // Reached only when no exception was thrown; without it the test would pass in
            // silence.
            QFAIL("alteração de uma família que não existe aceite");
        } catch (const ErroQMB &e) {
            // The number is checked as well, so that a failure for another reason is not accepted
            // in place of this one.
            QCOMPARE(e.numero(), int(ErroQMB::RegistoMudou));
        }
        QCOMPARE(conta("SELECT count(*) FROM familias"), 0);   // no spouse row left behind
        try {
            // A deletion that finds nothing is reported with the same number as the alteration.
            EliminaFamilia(42);
            QFAIL("eliminação de uma família que não existe aceite");
        } catch (const ErroQMB &e) {
            QCOMPARE(e.numero(), int(ErroQMB::RegistoMudou));
        }
        QVERIFY(!cnBDP().emTransaccao());
    }

    void cascataRemoveExactamenteOQueRefereAFamilia()
    {
        BdpTeste bdp;
        individuos(bdp);
        // The number 3 is used on purpose for different things: a residencia row belongs to the
        // family only with tiporesid 'f', and an assistente row only with tipoacto 'c'. Family 4
        // has a row of each kind as well, to show that the deletion does not reach beyond the
        // number asked for.
        bdp.executa({
            "INSERT INTO familia (nfamilia, rpCas) VALUES (3, 'doc.pdf')",
            "INSERT INTO familia (nfamilia) VALUES (4)",
            "INSERT INTO familias (nfamilia, nind) VALUES (3, 1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (3, 2)",
            "INSERT INTO familias (nfamilia, nind) VALUES (4, 1)",
            "UPDATE individuo SET famorig = 3 WHERE nind IN (3, 4)",
            "UPDATE individuo SET famorig = 4 WHERE nind = 7",
            "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (3, 'f', '1890-01-01')",
            "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (3, 'f', '1895-01-01')",
            "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (3, 'i', '1890-01-01')",
            "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (4, 'f', '1890-01-01')",
            "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1885-01-01', 3, 7, 'c')",
            "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1885-01-01', 3, 8, 'b')",
            "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1885-01-01', 4, 8, 'c')",
        });
        EliminaFamilia(3);
        QCOMPARE(conta("SELECT count(*) FROM familia"), 1);
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 4"), 1);
        QCOMPARE(linhasConjuges(3), QStringList());
        // Individual 1 was a spouse in both families and loses only the link to family 3.
        QCOMPARE(linhasConjuges(4), QStringList({"1:N:N:N"}));
        QCOMPARE(conta("SELECT count(*) FROM individuo"), 6);   // spouses and children stay
        // The children are not deleted: their famorig is emptied, so that it no longer points to a
        // family that is gone.
        QCOMPARE(conta("SELECT count(*) FROM individuo WHERE famorig IS NULL AND nind IN (3, 4)"), 2);
        // The child of family 4 keeps the origin.
        QCOMPARE(conta("SELECT famorig FROM individuo WHERE nind = 7"), 4);
        QCOMPARE(conta("SELECT count(*) FROM residencia WHERE numero = 3 AND tiporesid = 'f'"), 0);
        QCOMPARE(conta("SELECT count(*) FROM residencia"), 2);   // ('i', 3) and ('f', 4)
        QCOMPARE(conta("SELECT count(*) FROM residencia WHERE numero = 3 AND tiporesid = 'i'"), 1);
        QCOMPARE(conta("SELECT count(*) FROM assistente"), 2);   // ('b', 3) and ('c', 4)
        QCOMPARE(conta("SELECT count(*) FROM assistente WHERE entidade = 3 AND tipoacto = 'b'"), 1);
    }

    void cascataCorreNaTransaccaoDeQuemChama()
    {
        BdpTeste bdp;
        individuos(bdp);
        bdp.executa({"INSERT INTO familia (nfamilia) VALUES (3)", "INSERT INTO familias (nfamilia, nind) VALUES (3, 1)",
                     "UPDATE individuo SET famorig = 3 WHERE nind = 4"});
        {
            Transaccao t;
            // Called directly, unlike EliminaFamilia in the test above, so the caller's
            // transaction is the one that decides whether the deletion stands.
            EliminaFamiliaEmCascata(3);
            QVERIFY(cnBDP().emTransaccao());   // it began none of its own and ended none
            // Inside the transaction the family is already gone, which proves that the cascade did
            // run before the rollback brings it back.
            QCOMPARE(conta("SELECT count(*) FROM familia"), 0);
            // Left without commit: rolled back.
        }
        QCOMPARE(conta("SELECT count(*) FROM familia"), 1);
        QCOMPARE(conta("SELECT count(*) FROM familias"), 1);
        // The rollback also restores the updated column and not only the deleted rows: the child
        // points to family 3 again.
        QCOMPARE(conta("SELECT famorig FROM individuo WHERE nind = 4"), 3);
    }

    void leituraDaFamiliaEDosConjuges()
    {
        BdpTeste bdp;
        individuos(bdp);
        // dcasamfixa is given as NULL outright, so that no default of the column could fill it and
        // the reading of a true NULL is tested.
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (9, 'Sem sexo')",
                     "INSERT INTO familia (nfamilia, dcasamfixa) VALUES (6, NULL)",
                     "INSERT INTO familias (nfamilia, nind) VALUES (6, 2)",
                     "INSERT INTO familias (nfamilia, nind) VALUES (6, 9)",
                     "INSERT INTO familias (nfamilia, nind) VALUES (6, 98)"});
        // A number without a family gives an empty result and not an error.
        QVERIFY(!LeFamilia(7));
        const auto f = LeFamilia(6);
        QVERIFY(f);
        QVERIFY(f->sfamilia.isNull() && f->datacasam.isNull() && f->dcasamfixa.isNull() && f->obs.isNull());
        const auto c = LeConjuges(6);
        // Individual 98 has no individuo row and is still listed. Leaving out such links would
        // hide a row that the family really has.
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[0].nind, qint64(2));
        QCOMPARE(c[0].sexo.toString(), QString("f"));
        QVERIFY(c[1].sexo.isNull());   // individual without sex
        QVERIFY(c[2].sexo.isNull());   // no such individual
        // Asked for directly, a missing individual gives an empty result, whereas LeConjuges keeps
        // the link and leaves sexo empty.
        QVERIFY(!LePessoa(98));
        QCOMPARE(LePessoa(1)->nome.toString(), QString("João"));
    }

    void filhosPorNascimentoSemDataPrimeiro()
    {
        BdpTeste bdp;
        // The marriages of Carlos are entered with the later date in the family with the lower
        // number, so neither the family number nor the order of entry leads to the right one.
        bdp.executa({
            "INSERT INTO familia (nfamilia, datacasam) VALUES (1, '1880-01-01')",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (2, '1910-05-01')",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (3, '1905-02-01')",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (4, NULL)",
            "INSERT INTO individuo (nind, nome, famorig, datanasc, fimobs, dataobito) VALUES (10, 'Carlos', 1, '1885-03-01', '1950-01-01', '1949-12-31')",
            "INSERT INTO individuo (nind, nome, famorig, datanasc) VALUES (11, 'Beatriz', 1, NULL)",
            "INSERT INTO individuo (nind, nome, famorig, datanasc) VALUES (12, 'Abel', 1, '1882-07-09')",
            "INSERT INTO individuo (nind, nome, famorig) VALUES (13, NULL, 1)",
            "INSERT INTO individuo (nind, nome, famorig) VALUES (14, 'De outra', 2)",
            // Carlos married twice; Abel only in a family without date; a
            // spouse row of Abel without a familia row.
            "INSERT INTO familias (nfamilia, nind) VALUES (2, 10)",
            "INSERT INTO familias (nfamilia, nind) VALUES (3, 10)",
            "INSERT INTO familias (nfamilia, nind) VALUES (4, 12)",
            "INSERT INTO familias (nfamilia, nind) VALUES (77, 12)",
        });
        Recordset rs;
        rs.open(SqlFilhos(), {1});
        // Four children, one row each: a plain join would list Carlos twice, once for each
        // marriage.
        QCOMPARE(rs.recordCount(), 4);
        QStringList ordem;
        for (int i = 0; i < rs.recordCount(); ++i)
            ordem << rs.valorEm(i, 0).toString();
        // 11 and 13 have no birth date and come first; then 12, born in 1882, and 10, born in
        // 1885. The checks below use these row positions, so row 3 is Carlos and row 2 is Abel.
        QCOMPARE(ordem, QStringList({"11", "13", "12", "10"}));   // undated first, then by birth
        // The caller can depend on the column's position and on this exact spelling of its name.
        QCOMPARE(rs.fieldName(3), QString("dataCasam"));
        // Of 1910-05-01 and 1905-02-01 the smaller is taken; as year, month, day, the text order
        // is also the order in time.
        QCOMPARE(rs.valorEm(3, 3).toString(), QString("1905-02-01"));   // the earlier marriage
        // Abel has two spouse rows, one to a family without a date and one to a family number with
        // no row. Neither gives a date, and he must stay in the list all the same.
        QVERIFY(rs.valorEm(2, 3).isNull());
        QVERIFY(rs.valorEm(0, 3).isNull());
        QCOMPARE(rs.valorEm(3, 4).toString(), QString("1950-01-01"));
        QCOMPARE(rs.valorEm(3, 5).toString(), QString("1949-12-31"));
        // Child 13 has no name; the NULL is passed on as it is and does not drop the row.
        QVERIFY(rs.valorEm(1, 1).isNull());
        rs.open(SqlFilhos(), {5});
        // Opened again for a family without children, the same recordset holds none of the four
        // earlier rows.
        QCOMPARE(rs.recordCount(), 0);
    }
};

// These tests use only the database and no widgets, so the program runs without a graphical
// application object.
QTEST_GUILESS_MAIN(TestDadosFam)
#include "tst_dadosfam.moc"
