// The individual's SQL: numbers, insert and alteration round trips, the
// delete cascade with the references it clears, and all-or-nothing writes.
#include "BdpTeste.h"
#include "FixtureInd.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"
#include "individuals/DadosInd.h"

#include <QtTest>

using namespace DadosInd;

namespace {

// Serves for count(*) and for fetching a single nind alike. The value goes through toInt(), so a
// NULL or a text that is no number comes out as 0.
int conta(const QString &sql, const QVariantList &p = {}) { return cnBDP().valor(sql, p).toInt(); }

// Lines "a|b|c" of a query, NULL as "N".
QStringList linhas(const QString &sql)
{
    QStringList r;
    QSqlQuery q = cnBDP().exec(sql);
    while (q.next()) {
        QStringList c;
        // The number of columns is taken from the result itself, so the helper works for a SELECT
        // of any width. The rows keep the order of the query, and callers that compare lists need
        // an ORDER BY.
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("N") : q.value(i).toString());
        r << c.join('|');
    }
    return r;
}

// Every editable column with a value (as the window would write them).
Valores cheios()
{
    // The values are chosen to be hard to carry through SQL unchanged, and the later comparisons
    // are made on text, so a change of type or a lost character shows.
    Valores v;
    // The leading space must survive, the apostrophe would end a quoted SQL text, and % and _ are
    // wildcards of LIKE.
    v["nome"] = " D'Ávila «100%» _x_";
    v["tipo"] = "4";
    v["sexo"] = "f";
    v["titulo"] = "Dona";
    v["alcunha"] = "a Ruça";
    v["datanasc"] = "1850-03-02";
    v["DnascFixa"] = 1;
    v["localnasc"] = "160302";
    v["tipolocalnasc"] = "F";
    v["filiacao"] = 2;
    // A fraction here and a plain 0 for the mother: the first shows rounding to whole years, the
    // second shows a zero turned into NULL, since the expected texts are "idadepai=30.5" and
    // "idademae=0", not "N".
    v["idadepai"] = 30.5;
    v["idademae"] = 0;
    v["estadocivilpai"] = 2;
    v["estadocivilmae"] = 3;
    v["dataobito"] = "1900-01-01";
    v["dobitofixa"] = 0;
    // The code begins with a zero, so it has to be kept as text; as a number it would come back as
    // "706".
    v["localobito"] = "0706";
    v["tipolocalobito"] = "C";
    v["estadoobito"] = 3;
    // Agrees with the dates above: born on 1850-03-02 and dead on 1900-01-01, two months short of
    // 50.
    v["idadeobito"] = 49;
    v["menor"] = 1;
    v["sacramentos"] = 10;
    v["causa"] = "tísica";
    v["classparoquial"] = 5;
    v["testam"] = 0;
    v["escrit"] = 1;
    v["inicioobs"] = "1850-03-02";
    v["fimobs"] = "1900-01-01";
    v["obs"] = "linha 1\nlinha 2 com 'aspas' e %";
    return v;
}

// The opposite of cheios(): every editable column is present in the map but null, except for the
// name, type, sex and five flags. Written over a full row, it shows that an alteration can also
// empty a column.
Valores vazios()
{
    Valores v;
    for (const QString &c : ColunasEditaveis())
        v[c] = QVariant();
    // These have to come after the loop, which would otherwise put nulls over them.
    v["nome"] = "Só o nome";
    v["tipo"] = "T";
    v["sexo"] = "d";
    // The flags are written as 0 and so expected as "0"; a NULL in one of them would show as "N"
    // and fail the comparison.
    for (const char *c : {"DnascFixa", "dobitofixa", "menor", "testam", "escrit"})
        v[c] = 0;
    return v;
}

// Builds the same "col=value" texts as linhaInd, in the order of ColunasEditaveis(), so the two
// lists can be compared directly when linhaInd is given those same columns.
QStringList esperado(const Valores &v)
{
    QStringList r;
    for (const QString &c : ColunasEditaveis())
        r << c + "=" + (v.value(c).isNull() ? QStringLiteral("N") : v.value(c).toString());
    return r;
}

// The delete fixture: A (20) alone in family 21 (children 30, 31), with B
// (22) in family 22 (child 32), one of three in family 23 (with 24, 25);
// a row of each of A's own tables; A baptised (participant 24), participant
// of 24's baptism and of family 22's marriage; A priest, testamenteiro and
// heir of others. Rows of others that must stay.
void fixtureEliminacao(BdpTeste &bdp)
{
    // The number 20 stands for two owners. With tiporesid 'i' or as the entidade of a 'b' act it
    // is individual A; with 'f' or 'c' it is a family number. A delete that looked at the number
    // alone would take rows of that other family.
    bdp.executa({
        "INSERT INTO individuo (nind, nome, sexo) VALUES (20, 'A', 'm')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (22, 'B', 'f')",
        "INSERT INTO individuo (nind, nome, sexo, primpadrebapt, funcprimpbapt, segpadrebapt, funcsegpbapt, "
        "primpadreobito, funcprimpobito, testamenteiro) VALUES (24, 'C', 'm', 20, 1, 20, 2, 20, 3, 20)",
        "INSERT INTO individuo (nind, nome, sexo, primpadrebapt, funcprimpbapt, testamenteiro) "
        "VALUES (25, 'D', 'f', 24, 1, 22)",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (30, 'E', 'm', 21)",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (31, 'F', 'f', 21)",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (32, 'G', 'f', 22)",
        "INSERT INTO familia (nfamilia, primpadrecasam, funcprimpcasam, segpadrecasam, funcsegpcasam) "
        "VALUES (21, NULL, NULL, 20, 4)",
        "INSERT INTO familia (nfamilia, primpadrecasam, funcprimpcasam, segpadrecasam, funcsegpcasam) "
        "VALUES (22, 20, 1, 24, 2)",
        "INSERT INTO familia (nfamilia) VALUES (23)",
        "INSERT INTO familias (nfamilia, nind) VALUES (21, 20)",
        "INSERT INTO familias (nfamilia, nind) VALUES (22, 20)",
        "INSERT INTO familias (nfamilia, nind) VALUES (22, 22)",
        "INSERT INTO familias (nfamilia, nind) VALUES (23, 20)",
        "INSERT INTO familias (nfamilia, nind) VALUES (23, 24)",
        "INSERT INTO familias (nfamilia, nind) VALUES (23, 25)",
        "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (20, 'i', '1880-01-01')",
        "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (24, 'i', '1880-01-01')",
        "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (20, 'f', '1880-01-01')",
        "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (21, 'f', '1880-01-01')",
        "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (22, 'f', '1880-01-01')",
        "INSERT INTO profissoes (nind, idprofissao, codprof) VALUES (20, 1, 5)",
        "INSERT INTO profissoes (nind, idprofissao, codprof) VALUES (24, 1, 5)",
        "INSERT INTO assinatura (nind, idassinatura) VALUES (20, 1)",
        "INSERT INTO rituaismorte (nind, idlegpio) VALUES (20, 1)",
        "INSERT INTO passaporte (nind, nPass) VALUES (20, 77)",
        "INSERT INTO legadosprofanos (nind, idlegprof, nindherd) VALUES (20, 1, 24)",
        "INSERT INTO legadosprofanos (nind, idlegprof, nindherd) VALUES (24, 1, 20)",
        "INSERT INTO legadosprofanos (nind, idlegprof, nindherd) VALUES (24, 2, 25)",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1850-01-01', 20, 24, 'b')",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1851-01-01', 24, 20, 'b')",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1875-01-01', 22, 20, 'c')",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1875-01-01', 22, 24, 'c')",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1876-01-01', 21, 25, 'c')",
        "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1852-01-01', 20, 25, 'c')",
    });
}

// What each table holds, with the columns a delete may change.
QStringList estado()
{
    // The first column of each query is a fixed tag, so rows of ten tables fit in one list and a
    // mismatch names its table. A table with no rows adds no line. The order of the queries is the
    // order of the expected list in eliminaEmCascata.
    QStringList r;
    r << linhas("SELECT 'ind', nind, famorig, primpadrebapt, funcprimpbapt, segpadrebapt, funcsegpbapt, "
                "primpadreobito, funcprimpobito, testamenteiro FROM individuo ORDER BY nind");
    r << linhas("SELECT 'fam', nfamilia, primpadrecasam, funcprimpcasam, segpadrecasam, funcsegpcasam "
                "FROM familia ORDER BY nfamilia");
    r << linhas("SELECT 'lig', nfamilia, nind FROM familias ORDER BY nfamilia, nind");
    r << linhas("SELECT 'res', numero, tiporesid FROM residencia ORDER BY tiporesid, numero");
    r << linhas("SELECT 'prof', nind FROM profissoes ORDER BY nind");
    r << linhas("SELECT 'ass', nind FROM assinatura ORDER BY nind");
    r << linhas("SELECT 'rit', nind FROM rituaismorte ORDER BY nind");
    r << linhas("SELECT 'pass', nind FROM passaporte ORDER BY nind");
    r << linhas("SELECT 'leg', nind, idlegprof, nindherd FROM legadosprofanos ORDER BY nind, idlegprof");
    r << linhas("SELECT 'part', tipoacto, entidade, nind FROM assistente ORDER BY tipoacto, entidade, nind");
    return r;
}

}

// Each test builds its own BdpTeste before calling anything in DadosInd, and the checks read the
// tables back through cnBDP() instead of relying on what the calls report.
class TestDadosInd : public QObject {
    Q_OBJECT
private slots:
    void numeros()
    {
        BdpTeste bdp;
        // With no individuals there is no highest number, and the numbering has to start at 1.
        QCOMPARE(ProximoNind(), 1);
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (1, 'a')",
                     "INSERT INTO individuo (nind, nome) VALUES (2, 'b')",
                     "INSERT INTO individuo (nind, nome) VALUES (7, 'c')"});
        // The gap between 2 and 7 is not filled: the next number is the highest plus one.
        QCOMPARE(ProximoNind(), 8);
        QVERIFY(ExisteIndividuo(7));
        QVERIFY(!ExisteIndividuo(3));
        // Removing the highest individual frees its number. The highest left is 2, so the next is
        // 3 and not 8.
        Elimina(7);
        QCOMPARE(ProximoNind(), 3);

        Recordset rs;
        rs.open(SqlLista());
        QCOMPARE(rs.fieldCount(), 1);   // a narrow list
        QCOMPARE(rs.recordCount(), 2);
    }

    void insereTodasAsColunas()
    {
        BdpTeste bdp;
        // A number given by the caller is used as it is and returned, even though 1 would be the
        // next one in an empty table.
        const qint64 n = Insere(cheios(), 12);
        QCOMPARE(n, 12);
        QCOMPARE(linhaInd(12, ColunasEditaveis()), esperado(cheios()));
        // Without a number: the highest plus one.
        QCOMPARE(Insere(vazios()), 13);
        QCOMPARE(linhaInd(13, ColunasEditaveis()), esperado(vazios()));
        // User text is stored and found as typed.
        QCOMPARE(conta("SELECT nind FROM individuo WHERE nome = ?", {" D'Ávila «100%» _x_"}), 12);
        // The last % is a wildcard here and covers the rest of the name, "%» _x_". SQLite's
        // built-in LIKE ignores case only for ASCII letters, so matching Á with á depends on the
        // connection comparing accented letters too.
        QCOMPARE(conta("SELECT nind FROM individuo WHERE nome LIKE ?", {" d'ávila «100%"}), 12);
        QCOMPARE(conta("SELECT count(*) FROM individuo WHERE obs = ?", {"linha 1\nlinha 2 com 'aspas' e %"}), 1);
    }

    void insereRecusaNumeroRepetido()
    {
        BdpTeste bdp;
        Insere(vazios(), 5);
        // Keeps 0 if Insere throws nothing. The comparison stands after the catch so that it runs
        // in that case as well.
        int numero = 0;
        try {
            Insere(cheios(), 5);
        } catch (const ErroQMB &e) {
            numero = e.numero();
            QVERIFY(e.descricao().contains("número 5"));
        }
        QCOMPARE(numero, int(ErroQMB::ValorInvalido));
        QCOMPARE(conta("SELECT count(*) FROM individuo"), 1);
        // The row left is the first one, with its name intact: a repeated number must neither add
        // a row nor replace the one there.
        QCOMPARE(conta("SELECT count(*) FROM individuo WHERE nome = 'Só o nome'"), 1);
        // A failed write has to close its transaction, or later writes would go into it and be
        // lost with it.
        QVERIFY(!cnBDP().emTransaccao());
    }

    void colunaDesconhecidaEFalhaNoMeio()
    {
        BdpTeste bdp;
        Valores v = vazios();
        // famorig is a real column of individuo, so SQLite would accept it; the refusal has to
        // come from Insere, which takes only the editable columns.
        v["famorig"] = 3;   // not the window's column
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Insere(v));
        // Created after the first check, so that the exception there cannot come from the trigger.
        // From here on every insert into individuo is aborted by SQLite itself.
        bdp.gatilhos("CREATE TRIGGER falha AFTER INSERT ON individuo BEGIN SELECT RAISE(ABORT, 'falha'); END");
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Insere(vazios()));
        QCOMPARE(conta("SELECT count(*) FROM individuo"), 0);
        QVERIFY(!cnBDP().emTransaccao());
    }

    void alteraSoAsColunasDaJanela()
    {
        BdpTeste bdp;
        fixtureInd(bdp);
        // The columns outside the window are given values first, since a column that was already
        // NULL would not show being wiped. famorig and testamenteiro have theirs from the fixture,
        // 11 and 3.
        bdp.executa("UPDATE individuo SET primpadrebapt = 2, funcprimpbapt = 1, segpadrebapt = 3, "
                    "funcsegpbapt = 2, primpadreobito = 2, funcprimpobito = 3, mortalha = 'm', igreja = 'i', "
                    "enterro = 'e', cFisicas = 'cf', estatura = 'alto', altura = 180, rpBapt = 'b.pdf', "
                    "rpObi = 'o.pdf' WHERE nind = 1");
        const QStringList outras = {"famorig",   "testamenteiro", "primpadrebapt", "funcprimpbapt",
                                    "segpadrebapt", "funcsegpbapt", "primpadreobito", "funcprimpobito",
                                    "mortalha",  "igreja",       "enterro",       "cFisicas",
                                    "estatura",  "altura",       "rpBapt",        "rpObi"};
        const QStringList antes = linhaInd(1, outras);
        const QStringList ligacoes = linhas("SELECT nfamilia, nind FROM familias ORDER BY 1, 2");

        // The third argument is the row as read just before the write. The first Altera changes
        // that row, so the second call reads it again.
        Altera(1, cheios(), LeMostrado(1));
        QCOMPARE(linhaInd(1, ColunasEditaveis()), esperado(cheios()));
        Altera(1, vazios(), LeMostrado(1));
        QCOMPARE(linhaInd(1, ColunasEditaveis()), esperado(vazios()));
        QCOMPARE(linhaInd(1, outras), antes);
        QCOMPARE(linhas("SELECT nfamilia, nind FROM familias ORDER BY 1, 2"), ligacoes);
        QCOMPARE(linhaInd(2, {"nome"}), QStringList{"nome=Maria"});
    }

    void alteraIndividuoDesaparecido()
    {
        BdpTeste bdp;
        int numero = 0;
        try {
            // Nobody has number 40, as when an individual is deleted elsewhere while still shown.
            // The alteration must report RegistoMudou and must not create the row, hence the count
            // of 0 below.
            Altera(40, cheios(), LeMostrado(40));
        } catch (const ErroQMB &e) {
            numero = e.numero();
        }
        QCOMPARE(numero, int(ErroQMB::RegistoMudou));
        QCOMPARE(conta("SELECT count(*) FROM individuo"), 0);
    }

    void alteraFalhaNoMeio()
    {
        BdpTeste bdp;
        fixtureInd(bdp);
        const QString antes = retratoBdp();
        // The trigger has to come after the fixture, which itself updates individuo and would be
        // stopped by it.
        bdp.gatilhos("CREATE TRIGGER falha AFTER UPDATE ON individuo BEGIN SELECT RAISE(ABORT, 'falha'); END");
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Altera(1, cheios(), LeMostrado(1)));
        QCOMPARE(retratoBdp(), antes);
        QVERIFY(!cnBDP().emTransaccao());
    }

    void eliminaEmCascata()
    {
        BdpTeste bdp;
        fixtureEliminacao(bdp);
        Elimina(20);
        // In the order of estado(); inside this test the name hides the function esperado(). There
        // are no "ass", "rit" or "pass" lines because the only rows of those tables were A's.
        // Individual 24 had A as both priests of the baptism, priest of the death and
        // testamenteiro, so all seven values end as N, while 25 keeps 24 and 22.
        const QStringList esperado = {
            // A gone; the children of family 21 lose it; the references to A
            // are cleared with their functions; other references stay.
            "ind|22|N|N|N|N|N|N|N|N",
            "ind|24|N|N|N|N|N|N|N|N",
            "ind|25|N|24|1|N|N|N|N|22",
            "ind|30|N|N|N|N|N|N|N|N",
            "ind|31|N|N|N|N|N|N|N|N",
            "ind|32|22|N|N|N|N|N|N|N",
            // Family 21 (A alone) gone; 22 keeps its second priest.
            "fam|22|N|N|24|2",
            "fam|23|N|N|N|N",
            "lig|22|22",
            "lig|23|24",
            "lig|23|25",
            // A's residence and family 21's go; a family residence numbered
            // 20 is another owner's and stays.
            "res|20|f",
            "res|22|f",
            "res|24|i",
            "prof|24",
            "leg|24|1|N",
            "leg|24|2|25",
            // A's baptism, A's participations and family 21's marriage go; a
            // marriage act numbered 20 is another owner's and stays.
            "part|c|20|25",
            "part|c|22|24",
        };
        QCOMPARE(estado(), esperado);
        QVERIFY(!cnBDP().emTransaccao());
    }

    void eliminaTudoOuNada_data()
    {
        // Each row makes the delete fail at a different table, so that whatever was done before
        // that point has to be undone. SQLite fires these triggers per row touched, so the fixture
        // needs a matching row in each table: passport 77, family 21, the legacy of 24 with A as
        // heir, and A's own row.
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("own records") << "BEFORE DELETE ON passaporte";
        QTest::newRow("family cascade") << "BEFORE DELETE ON familia";
        QTest::newRow("references") << "BEFORE UPDATE ON legadosprofanos";
        QTest::newRow("the row") << "BEFORE DELETE ON individuo";
    }
    void eliminaTudoOuNada()
    {
        QFETCH(QString, gatilho);
        BdpTeste bdp;
        fixtureEliminacao(bdp);
        const QString antes = retratoBdp();
        bdp.gatilhos("CREATE TRIGGER falha " + gatilho + " BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Elimina(20));
        QCOMPARE(retratoBdp(), antes);
        QVERIFY(!cnBDP().emTransaccao());
    }

    void eliminaDesaparecido()
    {
        BdpTeste bdp;
        fixtureEliminacao(bdp);
        const QString antes = retratoBdp();
        int numero = 0;
        try {
            Elimina(99);
        } catch (const ErroQMB &e) {
            numero = e.numero();
        }
        // A missing individual is reported with another number than in an alteration, where it is
        // RegistoMudou.
        QCOMPARE(numero, int(ErroQMB::NenhumaLinhaAlterada));
        QCOMPARE(retratoBdp(), antes);
    }

    void familiasDoIndividuo()
    {
        BdpTeste bdp;
        fixtureInd(bdp);
        // The lambda is called on the spot, which lets the list be filled in a loop and still be
        // const.
        const QStringList r = [] {
            QStringList l;
            QSqlQuery q = cnBDP().exec(SqlFamilias(), {1});
            while (q.next())
                l << q.value("nfamilia").toString() + "|" + q.value("situacao").toString() + "|" +
                         q.value("datacasam").toString();
            return l;
        }();
        // Null marriage date first, as the engine orders it.
        QCOMPARE(r, (QStringList{"11|Mãe solteira|", "10|Legítima|1875-06-07"}));
        Recordset rs;
        rs.open(SqlCodigos(), {"TipIn"});
        QStringList codigos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.field("codigo").toString();
        // "T" comes before the digits, which a plain sort by codigo would not give. The fixture's
        // "Q" is absent, as it is a type outside the list.
        QCOMPARE(codigos, (QStringList{"T", "0", "1", "2", "4"}));
    }
};

// Only SQL is exercised here, so an application object without a graphical interface is enough.
QTEST_GUILESS_MAIN(TestDadosInd)
#include "tst_dadosind.moc"
