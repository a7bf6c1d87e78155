// Place items, place names, the working list and the code scheme.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "core/ModeloLocais.h"
#include "FixtureLocais.h"

#include <QComboBox>
#include <QtTest>

using namespace ModeloLocais;

namespace {

// Gives the item texts in row order, so that one comparison checks wording, order and number of
// items together.
QStringList itens(const QComboBox &c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i)
        l << c.itemText(i);
    return l;
}

}

// Checks place texts at three depths: the string functions that build and read items and codes,
// the name lookups and lists that read the database, and the combos filled from both. Each test
// that needs the database makes its own BdpTeste before the first call that reads it, and the
// fixture is loaded next, so no test counts on rows another has changed. A place is known by kind
// and code together; the name in an item is only for display.
class TestLocais : public QObject {
    Q_OBJECT
private slots:
    void itemIdaEVolta_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        // One code of each kind. From district to site every level adds two digits to its parent's
        // code (07, 0706, 070412 and so on), while a zone is the country's letters and a number.
        const QList<QPair<QString, QString>> tipos = {
            {"P", "PT"}, {"Z", "XY12"}, {"D", "07"}, {"C", "0706"},
            {"F", "070412"}, {"L", "07041203"}, {"S", "0704120301"}};
        // Names chosen to mislead the reader: with kind D the fourth gives "Casa -L- Velha -D-
        // 07", where the last marker must win over the one inside the name, and the fifth ends in
        // a hyphen just before the real marker.
        const QStringList nomes = {"Évora", "Montemor-o-Novo", "*Casal de Cima", "Casa -L- Velha", "Vila - Nova -"};
        for (const auto &t : tipos)
            for (const QString &n : nomes)
                QTest::addRow("%s %s", qPrintable(t.first), qPrintable(n)) << n << t.first << t.second;
    }
    void itemIdaEVolta()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        const QString item = ItemLocal(nome, tipo, codigo);
        // The format is spelled out here, since writer and reader could change together and still
        // agree with each other.
        QCOMPARE(item, nome + " -" + tipo + "- " + codigo);
        const RefLocal r = LeItemLocal(item);
        QCOMPARE(r.tipo, tipo);
        QCOMPARE(r.codigo, codigo);
        // A trailing blank, as some lists leave, changes nothing.
        QCOMPARE(LeItemLocal(item + "  ").codigo, codigo);
    }

    void leituraDeTextosSemLocal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("vazio") << "" << "" << "";
        QTest::newRow("branco do combo") << "  " << "" << "";
        QTest::newRow("só nome") << "Évora" << "" << "";
        QTest::newRow("nome com hífenes") << "Montemor-o-Novo" << "" << "";
        // The kind is no known letter, so the code 07 is dropped with it.
        QTest::newRow("letra desconhecida") << "Évora -X- 07" << "" << "";
        // A marker with no code gives no kind either: the two fields are filled or empty together.
        QTest::newRow("sem código") << "Évora -D- " << "" << "";
        // The letter is read in either case but handed back in upper case.
        QTest::newRow("letra minúscula") << "Cristóval -f- 160302" << "F" << "160302";
        // The -L- has no blanks around it and belongs to the name; only the later marker counts.
        QTest::newRow("marcador colado") << "Casa-L-Velha -S- 1603020101" << "S" << "1603020101";
    }
    void leituraDeTextosSemLocal()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        const RefLocal r = LeItemLocal(texto);
        QCOMPARE(r.tipo, tipo);
        QCOMPARE(r.codigo, codigo);
        QCOMPARE(r.vazia(), codigo.isEmpty());
    }

    void esquemaDeCodigos()
    {
        QCOMPARE(Segmento(7), QString("07"));
        QCOMPARE(CompoeCodigo({7, 4}), QString("0704"));
        QCOMPARE(CompoeCodigo({7, 4, 12}), QString("070412"));
        QCOMPARE(CompoeCodigo({7, 4, 12, 3}), QString("07041203"));
        // Segments are counted from 1, in pairs: 07 04 12 03 01, so the third is 12. Asking "0704"
        // for a third runs past its end and gives -1.
        QCOMPARE(LeSegmento("0704120301", 1), 7);
        QCOMPARE(LeSegmento("0704120301", 3), 12);
        QCOMPARE(LeSegmento("0704120301", 5), 1);
        QCOMPARE(LeSegmento("0704", 3), -1);
        QCOMPARE(CodigoZona("XY", 12), QString("XY12"));
        // Zone numbers are not padded, unlike segments, so their length varies and NumeroZona
        // reads whatever follows the letters.
        QCOMPARE(CodigoZona("XY", 5), QString("XY5"));
        QCOMPARE(NumeroZona("XY12"), 12);
        QCOMPARE(NumeroZona("XY5"), 5);
        QCOMPARE(NumeroZona("XY"), -1);
        // A district's code holds nothing of its parent, so the answer is the fixed country code;
        // the lower levels drop their last two digits.
        QCOMPARE(CodigoPai(Nivel::Distrito, "07"), QString("PT"));
        QCOMPARE(CodigoPai(Nivel::Paroquia, "070412"), QString("0704"));
        QCOMPARE(CodigoPai(Nivel::Sitio, "0704120301"), QString("07041203"));
        // A segment has exactly two digits. 100 would need three and shift every segment after it.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Segmento(100));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Segmento(-1));
        // The mark goes from the start of every word, not just the first.
        QCOMPARE(TiraMarca("*Adro *velho"), QString("Adro velho"));
        // The first test guards the second: an unknown letter gives a result that must not be
        // dereferenced.
        QVERIFY(DefDaLetra("f") && DefDaLetra("f")->tabela == "paroquia");
        QVERIFY(!DefDaLetra("X"));
        QVERIFY(!DefDaLetra(""));
    }

    void nomeLocal_data()
    {
        // Variants, so that a row can pass Null as well as text.
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("P") << QVariant("PT") << QVariant("P") << "Portugal";
        // The name comes back with its mark, as stored; it is PreencheLocais that shows it
        // without.
        QTest::newRow("Z marcada") << QVariant("XY12") << QVariant("Z") << "*Sul-Este";
        QTest::newRow("D") << QVariant("07") << QVariant("D") << "Évora";
        QTest::newRow("C") << QVariant("0706") << QVariant("C") << "Montemor-o-Novo";
        QTest::newRow("F") << QVariant("160302") << QVariant("F") << "Cristóval";
        QTest::newRow("L") << QVariant("16030201") << QVariant("L") << "Vila";
        QTest::newRow("S marcado") << QVariant("1603020102") << QVariant("S") << "*Adro *velho";
        QTest::newRow("minúscula") << QVariant("160302") << QVariant("f") << "Cristóval";
        QTest::newRow("código com brancos") << QVariant(" 160302 ") << QVariant("F") << "Cristóval";
        QTest::newRow("letra desconhecida") << QVariant("160302") << QVariant("X") << "";
        QTest::newRow("letra branca") << QVariant("160302") << QVariant(" ") << "";
        QTest::newRow("letra Null") << QVariant("160302") << QVariant() << "";
        QTest::newRow("código branco") << QVariant("  ") << QVariant("F") << "";
        QTest::newRow("código Null") << QVariant() << QVariant("F") << "";
        QTest::newRow("sem linha") << QVariant("999999") << QVariant("F") << "";
        // 07 exists as a district, but kind F is looked up among the parishes only.
        QTest::newRow("código de outro nível") << QVariant("07") << QVariant("F") << "";
    }
    void nomeLocal()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QVariant, tipo);
        QFETCH(QString, nome);
        BdpTeste bdp;
        fixtureLocais(bdp);
        QCOMPARE(NomeLocal(codigo, tipo), nome);
    }

    void preencheLocaisOrdemMarcaEBranco()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        DialogosScript d;
        QComboBox c;
        PreencheLocais(&c);
        // Kinds run from site up to country, the reverse of ListaTrabalho(OrdemLista()), while the
        // two L places keep the same order in both.
        QCOMPARE(itens(c), QStringList({
            "  ",
            "Adro velho -S- 1603020102",
            "Casal-de-Cima -L- 16030202",
            "Vila -L- 16030201",
            "Cristóval -F- 160302",        // prioridade 2 shown like 1
            "Montemor-o-Novo -C- 0706",
            "Sul-Este -Z- XY12",
            "Portugal -P- PT",
        }));
        QCOMPARE(c.currentIndex(), 0);
        QVERIFY(LocalDoCombo(&c).vazia());
        QVERIFY(d.caixas.isEmpty());
    }

    void preencheLocaisSemListaDeTrabalho()
    {
        // No fixture is loaded, so the working list is empty; the blank item must still be there
        // to be selected.
        BdpTeste bdp;
        QComboBox c;
        PreencheLocais(&c);
        QCOMPARE(itens(c), QStringList({"  "}));
        QCOMPARE(c.currentIndex(), 0);
    }

    void preencheLocaisReportaFalha()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        // The combo is filled from site to country, so the localities are already in when the
        // missing table is reached and the country is not.
        bdp.executa("DROP TABLE zonapais");
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro");
        QComboBox c;
        PreencheLocais(&c);
        // What was read before the failure stays; the blank item is selected.
        QVERIFY(itens(c).contains("Vila -L- 16030201"));
        QVERIFY(!itens(c).contains("Portugal -P- PT"));
        QCOMPARE(c.currentIndex(), 0);
        QCOMPARE(d.caixas.size(), 1);
    }

    void mostraLocal()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        QComboBox c;
        PreencheLocais(&c);
        // The later counts are measured from here, to tell an item added from one merely found.
        const int n = c.count();

        // A listed place, kind given in lower case; a hyphenated name.
        MostraLocal(&c, "0706", "c");
        QCOMPARE(c.currentText(), QString("Montemor-o-Novo -C- 0706"));
        QCOMPARE(c.count(), n);
        MostraLocal(&c, "16030202", "L");
        QCOMPARE(c.currentText(), QString("Casal-de-Cima -L- 16030202"));

        // A blank code leaves the combo as it was.
        MostraLocal(&c, "  ", "L");
        QCOMPARE(c.currentText(), QString("Casal-de-Cima -L- 16030202"));

        // A site off the working list is added once, name as stored.
        MostraLocal(&c, "1603020101", "S");
        QCOMPARE(c.count(), n + 1);
        QCOMPARE(c.currentText(), QString("Castelo -S- 1603020101"));
        // Moves the selection away first, so that the next call has to find the added item again.
        MostraLocal(&c, "16030201", "L");
        MostraLocal(&c, "1603020101", "s");
        QCOMPARE(c.count(), n + 1);
        QCOMPARE(c.currentText(), QString("Castelo -S- 1603020101"));

        // An unknown place, or an unknown kind: nothing selected, nothing added.
        MostraLocal(&c, "99", "D");
        // No selection at all, which differs from the blank item at 0 and from a blank code, which
        // changes nothing.
        QCOMPARE(c.currentIndex(), -1);
        MostraLocal(&c, "07", "Q");
        QCOMPARE(c.currentIndex(), -1);
        QCOMPARE(c.count(), n + 1);

        // The same code under another kind is another place.
        MostraLocal(&c, "07", "D");
        QCOMPARE(c.currentText(), QString("Évora -D- 07"));
        QCOMPARE(c.count(), n + 2);
    }

    void repreencheMantemASeleccao()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        QComboBox listado, fora, nenhum, desaparecido;
        // Four cases: a place on the list, one off it, no choice made, and one whose row will be
        // deleted.
        for (QComboBox *c : {&listado, &fora, &nenhum, &desaparecido})
            PreencheLocais(c);
        MostraLocal(&listado, "16030202", "L");
        MostraLocal(&fora, "070601", "F");
        MostraLocal(&desaparecido, "1603020101", "S");

        // The working list changes under the windows.
        DefinePrioridade(Nivel::Lugar, "16030202", 0);
        // Priority 0 takes a place off the working list and 1 puts it on, so one item leaves and
        // another enters.
        DefinePrioridade(Nivel::Distrito, "07", 1);
        bdp.executa("DELETE FROM sitio WHERE codsitio = '1603020101'");
        for (QComboBox *c : {&listado, &fora, &nenhum, &desaparecido})
            RepreencheLocais(c);

        QVERIFY(itens(nenhum).contains("Évora -D- 07"));
        QVERIFY(!itens(nenhum).contains("Casal-de-Cima -L- 16030202"));
        QCOMPARE(nenhum.currentIndex(), 0);
        // Now off the list, the place is added back with its stored name, hence the asterisk that
        // the listed item did not show.
        QCOMPARE(listado.currentText(), QString("*Casal-de-Cima -L- 16030202"));
        QCOMPARE(fora.currentText(), QString("Cortiçadas -F- 070601"));
        // The row is gone and can give no name, yet the chosen text must survive the refill.
        QCOMPARE(desaparecido.currentText(), QString("Castelo -S- 1603020101"));
        // Keeping the selection must not leave the same place in the combo twice.
        for (QComboBox *c : {&listado, &fora, &desaparecido})
            QCOMPARE(itens(*c).count(c->currentText()), 1);
    }

    void listaDeTrabalhoEPrioridade()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        QStringList l;
        for (const Linha &x : ListaTrabalho(OrdemLista()))
            l << QString(x.letra()) + x.codigo;
        QCOMPARE(l, QStringList({"PPT", "ZXY12", "C0706", "F160302", "L16030202", "L16030201", "S1603020102"}));
        // XY1 matches a row and gives 1; XY01 gives 0, because zone numbers carry no leading zero.
        QCOMPARE(DefinePrioridade(Nivel::Zona, "XY1", 1), 1);
        QCOMPARE(DefinePrioridade(Nivel::Zona, "XY01", 1), 0);
        QCOMPARE(MarcaParoquiaDaBdp("070601"), 1);
        // Marking a parish this way stores 2, not the 1 given to DefinePrioridade above; both
        // values put a place on the list.
        QCOMPARE(cnBDP().valor("SELECT prioridade FROM paroquia WHERE codparoquia = '070601'").toInt(), 2);
        QStringList filhos;
        for (const Linha &x : Filhos(Nivel::Lugar, "160302"))
            filhos << x.nome;
        // Sorted here because the order of Filhos is not part of what is checked.
        filhos.sort();
        QCOMPARE(filhos, QStringList({"*Casal-de-Cima", "Vila"}));
        QCOMPARE(Filhos(Nivel::Distrito).size(), 2);
        QCOMPARE(Filhos(Nivel::Zona, "XY").size(), 2);
        // An unknown parent gives an empty list, not an error.
        QVERIFY(Filhos(Nivel::Sitio, "99").isEmpty());
    }
};

// The combos are widgets and need the application object this macro creates.
QTEST_MAIN(TestLocais)
#include "tst_locais.moc"
