// The ancestry trees of the results window and of the tree window, built
// from a small genealogy: every shape of family of origin, the labels with
// and without places, and numbers that name nobody.
#include "BdpTeste.h"
#include "core/LigacaoBDP.h"
#include "results/ArvoreAscendentes.h"

#include <QtTest>

namespace {

// Family 1: 1 Manuel (m) and 2 Rosa (f, observation dates, unknown birth
// place). Family 2 exists without spouses. Family 5: 3 José (m, of family
// 1) and 4 "Joana   Maria" (f, of family 2); 10 Ego is their child.
// Family 6: two women, 20 Ana and 21 with a Null name. Family 7: only 30
// "Pai Só" (m). Family 8 has a spouse row but no family row.
void genealogia(BdpTeste &bdp)
{
    bdp.executa({
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160302', 'Cristóval', "
        "'1603', 2)",
        "INSERT INTO individuo (nind, nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito) VALUES "
        "(1, 'Manuel', 'm', '1740-01-02', '160302', 'F', '1800-03-04')",
        "INSERT INTO individuo (nind, nome, sexo, inicioobs, fimobs, localnasc, tipolocalnasc) VALUES "
        "(2, 'Rosa', 'f', '1745-05-06', '1790-01-01', '999999', 'F')",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (3, 'José', 'm', 1, '1770-01-01')",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (4, 'Joana   Maria', 'f', 2)",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (10, 'Ego', 'm', 5, '1800-01-01')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (20, 'Ana', 'f')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (21, NULL, 'f')",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (22, 'Filha', 'f', 6)",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (30, 'Pai Só', 'm', 0)",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (31, 'Filho', 'm', 7)",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (50, 'Órfão', 'm')",
        "INSERT INTO familia (nfamilia) VALUES (1)", "INSERT INTO familia (nfamilia) VALUES (2)",
        "INSERT INTO familia (nfamilia) VALUES (5)", "INSERT INTO familia (nfamilia) VALUES (6)",
        "INSERT INTO familia (nfamilia) VALUES (7)",
        "INSERT INTO familias (nfamilia, nind) VALUES (1, 2)", "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)",
        "INSERT INTO familias (nfamilia, nind) VALUES (5, 4)", "INSERT INTO familias (nfamilia, nind) VALUES (5, 3)",
        "INSERT INTO familias (nfamilia, nind) VALUES (6, 21)", "INSERT INTO familias (nfamilia, nind) VALUES (6, 20)",
        "INSERT INTO familias (nfamilia, nind) VALUES (7, 30)", "INSERT INTO familias (nfamilia, nind) VALUES (8, 50)",
    });
}

QStringList texto(const QVector<NoArvore> &nos)
{
    QStringList r;
    for (const NoArvore &n : nos)
        r << n.chave + "<" + n.pai + ":" + n.texto;
    return r;
}

const QString Manuel = QStringLiteral("Manuel  DN: 02/01/1740 (Cristóval)  DO: 04/03/1800");
const QString Rosa = QStringLiteral("Rosa  IO: 06/05/1745 ()  FO: 01/01/1790");

}

class TestArvores : public QObject {
    Q_OBJECT
private slots:
    void tiraEspacos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("fica");
        QTest::newRow("3 de 3") << "a   b" << 3 << "ab";
        QTest::newRow("3 de 4") << "a   b" << 4 << "a   b";
        QTest::newRow("4 de 4") << "a    b" << 4 << "ab";
        QTest::newRow("5 de 4") << "a     b" << 4 << "a b";
        QTest::newRow("5 de 5") << "a     b" << 5 << "ab";
        QTest::newRow("8 de 5") << "a        b" << 5 << "a   b";
    }
    void tiraEspacos()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QString, fica);
        QCOMPARE(TiraEspacos(texto, n), fica);
    }

    // Each shape of family of origin, in the results window's tree.
    void doResultado()
    {
        BdpTeste bdp;
        genealogia(bdp);
        // Both parents; the father's parents with dates and places (one
        // unknown); the mother's family without spouses; her name alone.
        QCOMPARE(texto(Arvores::DoResultado("Ego", "5")),
                 QStringList({"i<:Ego", "p<i:José  DN: 01/01/1770", "p0<p:" + Manuel, "p1<p:" + Rosa,
                              "m<i:JoanaMaria"}));
        // Equal sexes: the first by number is "p"; a Null name is blank.
        QCOMPARE(texto(Arvores::DoResultado("Filha", 6)), QStringList({"i<:Filha", "p<i:Ana", "m<i:"}));
        // One spouse: "m", whatever the sex.
        QCOMPARE(texto(Arvores::DoResultado("Filho", 7)), QStringList({"i<:Filho", "m<i:Pai Só"}));
        // No family of origin, one that does not exist, one without a family
        // row: the root alone. A Null name shows blank.
        for (const QVariant &f : {QVariant(), QVariant(""), QVariant(0), QVariant(99), QVariant(8)})
            QCOMPARE(texto(Arvores::DoResultado("Sem    pais", f)), QStringList{"i<:Sempais"});
        QCOMPARE(texto(Arvores::DoResultado(QVariant(), QVariant())), QStringList{"i<:"});
    }

    // The couple of the family window: two roots with their parents.
    void doCasal()
    {
        BdpTeste bdp;
        genealogia(bdp);
        QCOMPARE(texto(Arvores::DoCasal("3", "José", "4", "Joana    M.")),
                 QStringList({"p<:José  DN: 01/01/1770", "p0<p:" + Manuel, "p1<p:" + Rosa, "m<:JoanaM."}));
        // The family window's dates after the name are not repeated.
        QCOMPARE(texto(Arvores::DoCasal("3", "José  -  DN: 01/01/1770  -  DO: ????", "", "")),
                 QStringList({"p<:José  DN: 01/01/1770", "p0<p:" + Manuel, "p1<p:" + Rosa}));
        // A blank side is left out; a number naming nobody gives the name alone.
        QCOMPARE(texto(Arvores::DoCasal("", " ", "20", "Ana")), QStringList{"m<:Ana"});
        QCOMPARE(texto(Arvores::DoCasal("999", "Ninguém", "", "Sem número")),
                 QStringList({"p<:Ninguém", "m<:Sem número"}));
    }

    // The tree window: every node with its dates and no place, five-space runs.
    void janela()
    {
        BdpTeste bdp;
        genealogia(bdp);
        QCOMPARE(texto(Arvores::DoIndividuo("Ego    X", 10, "5")),
                 QStringList({"i<:EgoX  DN: 01/01/1800", "p<i:José  DN: 01/01/1770",
                              "p0<p:Manuel  DN: 02/01/1740  DO: 04/03/1800", "p1<p:Rosa  IO: 06/05/1745  FO: 01/01/1790",
                              "m<i:Joana   Maria"}));
        QCOMPARE(texto(Arvores::DoIndividuo("Filho", 31, 7)), QStringList({"i<:Filho", "m<i:Pai Só"}));
        QCOMPARE(texto(Arvores::DoConjuge(3, "José")),
                 QStringList({"i<:José  DN: 01/01/1770", "i0<i:Manuel  DN: 02/01/1740  DO: 04/03/1800",
                              "i1<i:Rosa  IO: 06/05/1745  FO: 01/01/1790"}));
        QCOMPARE(texto(Arvores::DoConjuge(30, "Pai Só")), QStringList{"i<:Pai Só"});
        QCOMPARE(texto(Arvores::DoConjuge(999, "Ninguém     X")), QStringList{"i<:NinguémX"});
    }
};

QTEST_GUILESS_MAIN(TestArvores)
#include "tst_arvores.moc"
