// The funeral window: its five columns, blanks as Null, the priest's pick
// tested against the deceased's dates, and the pick ended on leaving.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmFuneral.h"
#include "core/LigacaoBDP.h"
#include "individuals/frmInd.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using plat::Resposta;

// Drives the funeral window through its buttons and boxes, then reads the individual's row
// straight from the database to see what was stored. init builds a new database before each test,
// and cleanup unloads the windows before deleting it. cmdE_Click both opens an edit and confirms
// it, so its calls come in pairs, while cmdF_Click drops the edit. The priest test also passes
// through the individual window and the pick state in Atribuir.
class TestFuneral : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;
    static QString funeral(qint64 n)
    {
        // IFNULL guards each column because a single Null would turn the whole || chain into Null.
        // An empty text would leave nothing between its bars, so it can be told from a stored
        // Null.
        return cnBDP()
            .valor("SELECT IFNULL(primpadreobito,'-')||'|'||IFNULL(funcprimpobito,'-')||'|'||IFNULL(mortalha,'NULL')"
                   "||'|'||IFNULL(igreja,'NULL')||'|'||IFNULL(enterro,'NULL') FROM individuo WHERE nind = ?",
                   {n})
            .toString();
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        // Ana's function 9 has no entry in infocomplementar, where FunPa holds just code 1, so the
        // combo has to show a code off its list.
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome, datanasc, dataobito, primpadreobito, funcprimpobito, igreja) VALUES "
            "(1, 'Ana', '1880-05-02', '1950-01-01', 7, 9, 'Sé'), (2, 'Rui', '1900-01-01', NULL, NULL, NULL, NULL), "
            "(7, 'Padre Zé', '1830-01-01', NULL, NULL, NULL, NULL), (8, 'Padre Novo', '1960-01-01', NULL, NULL, NULL, NULL)",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('FunPa', '1', 'Pároco')"});
    }
    void cleanup()
    {
        // The windows go first, while the database they use still exists. Any deletion put off
        // with deleteLater is then carried out at once, before the database is deleted.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // A code gone from the list is kept; blanks store Null; texts as typed.
    void confirmaECancela()
    {
        DialogosScript d;
        auto *j = frmFuneral::Abre(1, "Ana", nullptr);
        QCOMPARE(filho<QLineEdit>(j, "txtNindP")->text(), "7");
        QVERIFY(filho<QComboBox>(j, "cmbFuncao")->currentText().contains("9"));
        QVERIFY(!filho<QPushButton>(j, "cmdIrpara")->isEnabled());
        j->cmdE_Click();
        filho<QPlainTextEdit>(j, "txtIgreja")->setPlainText("   ");
        filho<QPlainTextEdit>(j, "txtMort")->setPlainText("hábito d'Ordem");
        j->cmdE_Click();
        QCOMPARE(funeral(1), "7|9|hábito d'Ordem|NULL|NULL");
        QVERIFY(!j->emEdicao());
        j->cmdE_Click();
        filho<QComboBox>(j, "cmbFuncao")->setCurrentIndex(0);
        filho<QPlainTextEdit>(j, "txtEnterro")->setPlainText("adro");
        j->cmdF_Click();
        QCOMPARE(filho<QPlainTextEdit>(j, "txtEnterro")->toPlainText(), "");
        QCOMPARE(funeral(1), "7|9|hábito d'Ordem|NULL|NULL");
        j->cmdE_Click();
        filho<QComboBox>(j, "cmbFuncao")->setCurrentIndex(0);
        j->cmdE_Click();
        QCOMPARE(funeral(1), "7|-|hábito d'Ordem|NULL|NULL");
    }

    // Limits count characters: 60 emoji are 60 of the shroud's 100.
    void limitesEmCaracteres()
    {
        DialogosScript d;
        auto *j = frmFuneral::Abre(1, "Ana", nullptr);
        j->cmdE_Click();
        QString emoji;
        // Each of these characters takes two UTF-16 units, so the QString has size 120; a limit
        // checked with size() would refuse it.
        for (int i = 0; i < 60; ++i)
            emoji += QString::fromUcs4(U"\U0001F56F");
        filho<QPlainTextEdit>(j, "txtMort")->setPlainText(emoji);
        j->cmdE_Click();
        QCOMPARE(cnBDP().valor("SELECT mortalha FROM individuo WHERE nind = 1").toString(), emoji);
        QVERIFY(d.tudoUsado());
    }

    // The priest is tested against the death (1950), not the birth (1880):
    // the younger Rui, born 1900, can bury Ana and is stored; a priest born
    // in 1960 cannot. The handover and the unload both end the pick.
    void padre()
    {
        DialogosScript d;
        auto *j = frmFuneral::Abre(1, "Ana", nullptr);
        j->cmdE_Click();
        j->cmdIrpara_Click();
        frmInd *ind = Janelas::obter<frmInd>();
        QCOMPARE(Atribuir::DestinoActual(), short(6));
        // Born ten years after the death, so refused: the box keeps 7. The pick stays open, and
        // Rui can be tried next without a second cmdIrpara_Click.
        ind->MostraIndividuo(8);
        d.espera(Resposta::Ok, "espaço temporal permitido");
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(j, "txtNindP")->text(), "7");
        ind->MostraIndividuo(2);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(j, "txtNindP")->text(), "2");
        j->cmdE_Click();
        QCOMPARE(funeral(1), "2|9|NULL|Sé|NULL");
        // The edit is opened again for the second pick, as cmdIrpara is off at rest. Destination 8
        // with mode 0 is what remains once a pick has ended.
        j->cmdE_Click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        QVERIFY(j->activa());
        j->cmdIrpara_Click();
        QCOMPARE(Atribuir::DestinoActual(), short(6));
        j->setActiva(true);
        j->Descarregar();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
    }
};

QTEST_MAIN(TestFuneral)
#include "tst_funeral.moc"
