// Finding a place by a piece of its name and walking the picker down to it.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "FixtureLocais.h"
#include "core/LigacaoBDP.h"
#include "places/frmLocalizacao.h"
#include "places/frmPesq.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTreeWidget>
#include <QtTest>
#include <QComboBox>
#include <QPushButton>

namespace {

// Joins name, level and code with bars, so that one comparison covers the contents and the order
// of the results.
QStringList linhas(const QTreeWidget *lv)
{
    QStringList r;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = lv->topLevelItem(i);
        r << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
    }
    return r;
}

QString escolhido(const QComboBox *c) { return frmLocalizacao::CodigoSeleccionado(c); }

}

// Each test runs with a picker and a search window already open over it, wired as opener and
// opened, on a BDP of its own.
class TestFrmPesq : public QObject {
    Q_OBJECT
private:
    BdpTeste *bdp = nullptr;
    // Neither window is deleted through these pointers: cleanup() unloads them by way of Janelas,
    // and init() sets both again before the next test.
    frmLocalizacao *seletor = nullptr;
    frmPesq *pesq = nullptr;

    void procura(const QString &texto, const QList<int> &caixas)
    {
        for (int i : caixas)
            filho<QCheckBox>(pesq, "chkLoc", i)->click();
        filho<QLineEdit>(pesq, "txtSeq")->setText(texto);
        filho<QPushButton>(pesq, "cmdLoc")->click();
    }
    // Selecting an item from code raises no click, so the handler is called directly. The row must
    // exist, as the item is taken without a check.
    void clica(int linha)
    {
        QTreeWidgetItem *it = filho<QTreeWidget>(pesq, "LV")->topLevelItem(linha);
        filho<QTreeWidget>(pesq, "LV")->setCurrentItem(it);
        pesq->LV_Click();
    }

private slots:
    // Sets up by hand the state of a search opened from the picker: the opener is recorded so that
    // closing can enable it again, and the picker is disabled before the search window shows.
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
        seletor = Janelas::carregar<frmLocalizacao>();
        seletor->Mostrar();
        pesq = new frmPesq(seletor);
        Janelas::regista(pesq);
        pesq->setAbridor(seletor);
        seletor->setActiva(false);
        pesq->Mostrar();
    }
    // Windows go before the BDP they read, with their pending deletions forced through in between.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
        bdp = nullptr;
    }

    void todosCobreOsNiveisSemMudarAsMarcas()
    {
        QCOMPARE(pesq->caption(), QString("Pesquisa de Locais"));
        filho<QCheckBox>(pesq, "chkLoc", 6)->click();
        filho<QCheckBox>(pesq, "chkLoc", 0)->click();
        for (int i = 1; i <= 7; ++i)
            QVERIFY(!filho<QCheckBox>(pesq, "chkLoc", i)->isEnabled());
        QVERIFY(filho<QCheckBox>(pesq, "chkLoc", 6)->isChecked());
        QVERIFY(!filho<QCheckBox>(pesq, "chkLoc", 5)->isChecked());
        // With "Todos" every level is searched: an empty text lists every named row.
        filho<QPushButton>(pesq, "cmdLoc")->click();
        QCOMPARE(filho<QLabel>(pesq, "lblRes")->text(), QString("15"));
        filho<QCheckBox>(pesq, "chkLoc", 0)->click();
        QVERIFY(filho<QCheckBox>(pesq, "chkLoc", 1)->isEnabled());
        // The text is still empty, so this lists every place, now at the one level ticked before.
        filho<QPushButton>(pesq, "cmdLoc")->click();
        QCOMPARE(linhas(filho<QTreeWidget>(pesq, "LV")), QStringList({"*Casal-de-Cima|Lugar|16030202", "Vila|Lugar|16030201"}));
        // No level ticked: nothing.
        filho<QCheckBox>(pesq, "chkLoc", 6)->click();
        filho<QPushButton>(pesq, "cmdLoc")->click();
        QCOMPARE(filho<QTreeWidget>(pesq, "LV")->topLevelItemCount(), 0);
        QCOMPARE(filho<QLabel>(pesq, "lblRes")->text(), QString("0"));
    }

    void procuraSemCaixaNemAcentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("sem acento acha acentuado") << "evora" << QStringList{"Évora|Distrito|07"};
        QTest::newRow("maiusculas") << "ÉVORA" << QStringList{"Évora|Distrito|07"};
        // The mark plays no part in the match but stays in the name shown.
        QTest::newRow("marca listada, achada sem ela") << "casal" << QStringList{"*Casal-de-Cima|Lugar|16030202"};
        // The levels run from country down to site. Within each, the mark counts in the sorting:
        // "*Sul-Este" comes before "Norte", and "*Adro *velho" before "Castelo".
        QTest::newRow("agrupado por nivel, cada um por nome")
            << "e" << QStringList{"Espanha|País|ES", "*Sul-Este|Zona|XY12", "Norte|Zona|XY1",
                                  "Évora|Distrito|07", "Viana do Castelo|Distrito|16",
                                  "Melgaço|Concelho|1603", "Montemor-o-Novo|Concelho|0706",
                                  "*Casal-de-Cima|Lugar|16030202",
                                  "*Adro *velho|Sitio|1603020102", "Castelo|Sitio|1603020101"};
        // An apostrophe would end a text literal if it were pasted into the SQL; here it must
        // simply find nothing and raise no error.
        QTest::newRow("apostrofo") << "d'o" << QStringList{};
        // The underscore stands for any single character, as in an SQL LIKE pattern, so "V_la"
        // finds "Vila".
        QTest::newRow("curinga do utilizador") << "V_la" << QStringList{"Vila|Lugar|16030201"};
    }
    void procuraSemCaixaNemAcentos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        DialogosScript d;
        procura(texto, {0});
        QCOMPARE(linhas(filho<QTreeWidget>(pesq, "LV")), esperado);
        // The label must agree with the rows listed, zero included.
        QCOMPARE(filho<QLabel>(pesq, "lblRes")->text(), QString::number(esperado.size()));
        QVERIFY(d.caixas.isEmpty());
    }

    void cliqueDesceOSeletor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QStringList>("esperado");   // pais, zona, distrito, concelho, paroquia, lugar, sitio
        QTest::newRow("paroquia") << "Cristóval" << 5 << QStringList{"PT", "", "16", "1603", "160302", "", ""};
        // The level box matters here: "Castelo" is also part of the district "Viana do Castelo",
        // and box 7 keeps the result to a single row.
        QTest::newRow("sitio") << "Castelo" << 7
                               << QStringList{"PT", "", "16", "1603", "160302", "16030201", "1603020101"};
        // A foreign zone is reached through its country alone, so the Portuguese levels must stay
        // without a choice.
        QTest::newRow("zona") << "Sul" << 2 << QStringList{"XY", "XY12", "", "", "", "", ""};
        QTest::newRow("pais estrangeiro") << "Xil" << 1 << QStringList{"XY", "", "", "", "", "", ""};
        QTest::newRow("concelho") << "Montemor" << 4 << QStringList{"PT", "", "07", "0706", "", "", ""};
    }
    void cliqueDesceOSeletor()
    {
        QFETCH(QString, texto);
        QFETCH(int, caixa);
        QFETCH(QStringList, esperado);
        DialogosScript d;
        // Start somewhere else, so that the walk has to redo every level.
        filho<QComboBox>(seletor, "cmbPais")->setCurrentIndex(frmLocalizacao::IndicePorCodigo(filho<QComboBox>(seletor, "cmbPais"), "ES"));
        procura(texto, {caixa});
        // A single result makes row 0 the intended one.
        QCOMPARE(filho<QTreeWidget>(pesq, "LV")->topLevelItemCount(), 1);
        clica(0);
        const QList<QComboBox *> combos = {filho<QComboBox>(seletor, "cmbPais"), filho<QComboBox>(seletor, "cmbZona"), filho<QComboBox>(seletor, "cmbDistrito"),
                                           filho<QComboBox>(seletor, "cmbConcelho"), filho<QComboBox>(seletor, "cmbParoquia"), filho<QComboBox>(seletor, "cmbLugar"),
                                           filho<QComboBox>(seletor, "cmbS")};
        for (int i = 0; i < combos.size(); ++i)
            QCOMPARE(escolhido(combos[i]), esperado[i]);
        QVERIFY(d.caixas.isEmpty());
        // The picker stays disabled until this window goes.
        QVERIFY(!seletor->activa());
        pesq->close();
        QVERIFY(seletor->activa());
    }

    // Two clicks on one result list: the first goes down to a place, the second to a district in
    // another branch, which must leave nothing of the first path below it.
    void segundoCliqueRefazOCaminho()
    {
        procura("", {0});
        const QStringList r = linhas(filho<QTreeWidget>(pesq, "LV"));
        clica(r.indexOf("Vila|Lugar|16030201"));
        QCOMPARE(escolhido(filho<QComboBox>(seletor, "cmbLugar")), QString("16030201"));
        clica(r.indexOf("Évora|Distrito|07"));
        QCOMPARE(escolhido(filho<QComboBox>(seletor, "cmbDistrito")), QString("07"));
        QCOMPARE(filho<QComboBox>(seletor, "cmbLugar")->count(), 0);
    }

    // The result list is a snapshot, so a row can outlive its place. Clicking such a row must
    // leave the picker where it was, without a message.
    void localRemovidoDepoisDaProcuraNaoAnda()
    {
        DialogosScript d;
        procura("Vila", {6});
        // Read before the click, since "unchanged" is the expected result.
        const QString antes = escolhido(filho<QComboBox>(seletor, "cmbDistrito"));
        bdp->executa("DELETE FROM lugar WHERE codlugar = '16030201'");
        clica(0);
        QCOMPARE(escolhido(filho<QComboBox>(seletor, "cmbDistrito")), antes);
        QVERIFY(d.caixas.isEmpty());
    }

    // In a window area too narrow for both side by side, the search window
    // must still open wholly in sight: it has no button of its own to close.
    void abreDentroDaAreaEstreita()
    {
        // Clears the windows made by init() first, because the area set below has to hold new
        // ones. The member pointers are not used from here on.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QMdiArea area;
        area.resize(800, 700);
        area.show();
        Janelas::setAreaMdi(&area);
        auto *sel = Janelas::carregar<frmLocalizacao>();
        sel->Mostrar();
        // Puts the picker in the corner, so the position of the search window depends on the width
        // left in the area and not on where the picker happened to open.
        sel->moldura()->move(0, 0);
        auto *p = new frmPesq(sel);
        Janelas::regista(p);
        p->setAbridor(sel);
        sel->setActiva(false);
        p->Mostrar();
        // The frame is measured, not the inner window, since title bar and borders must be in
        // sight too. The rectangle is copied because the window is gone by the time it is checked.
        const QRect g = p->moldura()->geometry();
        const QRect visivel = area.viewport()->rect();
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The area is local to this test, so Janelas must let go of it before it is destroyed. All
        // this comes before the check because a failed QVERIFY2 returns at once and would skip it.
        Janelas::setAreaMdi(nullptr);
        QVERIFY2(visivel.contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    }
};

QTEST_MAIN(TestFrmPesq)
#include "tst_frmpesq.moc"
