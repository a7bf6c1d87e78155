// The bequests window: the heir picked without a time test, the pick set
// and cleared like every other, and the bequest written on its testator.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmLegados.h"
#include "core/LigacaoBDP.h"
#include "individuals/frmInd.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using plat::Resposta;

class TestLegados : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;
    static QStringList legados(qint64 n)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT idlegprof||' '||IFNULL(nindherd,'-')||' '||IFNULL(parentesco,'-')||' '||"
                                   "IFNULL(bensmoveis,'NULL')||' '||IFNULL(bensraiz,'NULL') FROM legadosprofanos "
                                   "WHERE nind = ? ORDER BY idlegprof",
                                   {n});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome, datanasc, dataobito) VALUES (1, 'Ana', '1800-01-01', '1850-01-01'), "
            "(2, 'Rui', '1900-01-01', NULL)",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Paren', '3', 'Sobrinho')"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // A kinship code gone from the list shows in the grid as in the combo.
    void parentescoForaDaLista()
    {
        bdp->executa("INSERT INTO legadosprofanos (nind, idlegprof, nindherd, parentesco) VALUES (1, 1, 2, 9), "
                     "(1, 2, 2, 3)");
        DialogosScript d;
        auto *j = frmLegados::Abre(Dono{1, "i", "Ana"}, nullptr);
        QCOMPARE(filho<QTableWidget>(j, "dtgLeg")->item(0, 2)->text(), "código 9 (fora da lista)");
        QCOMPARE(filho<QComboBox>(j, "cmbParentesco")->currentText(), "código 9 (fora da lista)");
        QCOMPARE(filho<QTableWidget>(j, "dtgLeg")->item(1, 2)->text(), "Sobrinho");
    }

    void herdeiro()
    {
        DialogosScript d;
        auto *j = frmLegados::Abre(Dono{1, "i", "Ana"}, nullptr);
        QVERIFY(!filho<QPushButton>(j, "cmdIrpara")->isEnabled());
        j->cmdIns_Click();
        QVERIFY(filho<QPushButton>(j, "cmdIrpara")->isEnabled());
        j->cmdIrpara_Click();
        QCOMPARE(Atribuir::DestinoActual(), short(7));
        QCOMPARE(Atribuir::ModoActual(), short(1));
        frmInd *ind = Janelas::obter<frmInd>();
        // Rui was born after Ana died: an heir is not tested.
        ind->MostraIndividuo(2);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(j, "txtNindH")->text(), "2");
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        QVERIFY(j->activa());
        filho<QComboBox>(j, "cmbParentesco")->setCurrentIndex(filho<QComboBox>(j, "cmbParentesco")->findText("Sobrinho"));
        filho<QPlainTextEdit>(j, "txtMov")->setPlainText("uma arca");
        filho<QPlainTextEdit>(j, "txtRaiz")->setPlainText("  ");
        j->cmdIns_Click();
        QCOMPARE(legados(1), QStringList{"1 2 3 uma arca NULL"});

        // An alteration that drops the heir and kinship stores Null.
        j->cmdAlt_Click();
        filho<QLineEdit>(j, "txtNindH")->clear();
        filho<QComboBox>(j, "cmbParentesco")->setCurrentIndex(0);
        j->cmdAlt_Click();
        QCOMPARE(legados(1), QStringList{"1 - - uma arca NULL"});

        // A pick given up in the individual window ends too.
        j->cmdAlt_Click();
        j->cmdIrpara_Click();
        filho<QPushButton>(ind, "cmdFechar")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        QVERIFY(j->activa());
    }

    // The heir deleted in the individual window during an alteration: the
    // refusal shows the bequest without him, the notes typed stay, and
    // confirming again stores them.
    void herdeiroEliminadoNaAlteracao()
    {
        bdp->executa("INSERT INTO legadosprofanos (nind, idlegprof, nindherd, parentesco) VALUES (2, 1, 1, 3)");
        DialogosScript d;
        auto *ind = Janelas::carregar<frmInd>();
        ind->MostraIndividuo(2);
        auto *j = frmLegados::Abre(Dono{2, "i", "Rui"}, ind);
        j->cmdAlt_Click();
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText("nota");
        ind->setActiva(true);   // as Indivíduos in the menu leaves it
        ind->MostraIndividuo(1);
        d.espera(Resposta::Sim);
        filho<QPushButton>(ind, "cmdElim")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(legados(2), QStringList{"1 - 3 NULL NULL"});
        d.espera(Resposta::Ok, "alterado entretanto");
        filho<QPushButton>(j, "cmdA")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Alterando);
        QCOMPARE(filho<QLineEdit>(j, "txtNindH")->text(), "");
        QCOMPARE(filho<QPlainTextEdit>(j, "txtObs")->toPlainText(), "nota");
        filho<QPushButton>(j, "cmdA")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
        QCOMPARE(cnBDP().valor("SELECT IFNULL(nindherd, '-') || ' ' || obs FROM legadosprofanos").toString(), "- nota");
    }
};

QTEST_MAIN(TestLegados)
#include "tst_legados.moc"
