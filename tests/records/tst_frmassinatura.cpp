// The signatures window: what it varies from the base machine.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "records/RegrasRegistos.h"
#include "records/frmAssinatura.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// Drives the signatures window by calling its click handlers and filling its child widgets, then
// checks the widgets and the rows read back from the database. A first cmdIns_Click or
// cmdAlt_Click opens an edit and a second one confirms it; cmdElim_Click cancels while an edit is
// open. DialogosScript stands in for the user and the shell, so an expected box or file pick is
// queued before the call that raises it. init and cleanup give each test its own database object
// and stored signature.
class TestFrmAssinatura : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    // Folds one row into a single text. In SQL a NULL operand makes the whole || chain NULL, hence
    // IFNULL on the columns that may be empty: an untouched insert reads "NULL|NULL|NULL|NULL|1",
    // the last part being datafixa.
    static QString linha(qint64 nind, int id)
    {
        return cnBDP()
            .valor("SELECT IFNULL(idade, 'NULL') || '|' || IFNULL(nivelassinatura, 'NULL') || '|' || "
                   "IFNULL(assinatura, 'NULL') || '|' || IFNULL(obs, 'NULL') || '|' || datafixa "
                   "FROM assinatura WHERE nind = ? AND idassinatura = ?",
                   {nind, id})
            .toString();
    }

private slots:
    // Qt Test runs this before each test and each data row, so id 1 is free of earlier edits and
    // the next signature inserted is number 2.
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QString("INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade, nivelassinatura, "
                             "assinatura) VALUES (1, 1, '1850-01-01', 1, 30, 'Boa', '/tmp/doc.png')"));
        bdp->executa(QString("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')"));
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        // deleteLater only takes effect when its event is delivered, and no event loop runs
        // between tests; delivering it here destroys the windows before the database object goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Age rule: blank is no age, a number of 0 or more is taken.
    void idades_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceite");
        QTest::newRow("vazia") << "" << true;
        QTest::newRow("inteira") << "12" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("negativa") << "-1" << false;
        QTest::newRow("texto") << "abc" << false;
        // The comma is the decimal separator, so 12,5 is a valid age, while "1.500" below could be
        // read as 1,5 or as 1500 and is refused.
        QTest::newRow("vírgula") << "12,5" << true;
        QTest::newRow("infinito") << "inf" << false;
        QTest::newRow("expoente") << "1e3" << false;
        QTest::newRow("milhar ambíguo") << "1.500" << false;
        QTest::newRow("além do máximo") << "131" << false;
    }
    void idades()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceite);
        // An empty optional means refused. Blank text must still give a value, the one that stands
        // for no age, so the caller can tell the two apart.
        QCOMPARE(RegrasRegistos::LeIdadeAssinatura(texto).has_value(), aceite);
    }

    // Insert: the cleared window ticks "Data Fixa?", only the date is
    // needed, optional columns stay Null; a refused age keeps the insert.
    void insercao()
    {
        DialogosScript d;
        frmAssinatura *j = frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr);
        // The stored signature has a path, so "ver" starts enabled; the insertion then clears the
        // path and must switch it off.
        QVERIFY(filho<QPushButton>(j, "cmdV")->isEnabled());
        j->cmdIns_Click();
        QVERIFY(filho<QCheckBox>(j, "chkDF")->isChecked());
        QVERIFY(!filho<QPushButton>(j, "cmdV")->isEnabled());
        // Nothing has been typed yet, so the confirming click stops at the date and leaves the
        // insertion open for the fields below.
        d.espera(plat::Resposta::Ok, "Deve indicar uma data de referência!");
        j->cmdIns_Click();
        filho<MaskEdBox>(j, "mskData")->setText("01/01/1860");
        filho<QLineEdit>(j, "txtIdade")->setText("-3");
        d.espera(plat::Resposta::Ok, "Deve inserir uma idade válida!");
        // Called directly in place of moving the focus. The refusal empties the field, which is
        // why the next confirmation goes through with no age.
        j->aoSairIdade();
        QVERIFY(filho<QLineEdit>(j, "txtIdade")->text().isEmpty());
        j->cmdIns_Click();
        QCOMPARE(linha(1, 2), "NULL|NULL|NULL|NULL|1");
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "01/01/1860");   // the new one
        QVERIFY(!filho<QPushButton>(j, "cmdV")->isEnabled());
        QVERIFY(d.tudoUsado());
    }

    // Alteration: its own empty-date message; emptied texts store two
    // blanks and an emptied age Null; a failed write keeps the edit open.
    void alteracao()
    {
        DialogosScript d;
        frmAssinatura *j = frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr);
        j->cmdAlt_Click();
        // Emptied inside an open alteration, so the refusal comes from the confirming click and
        // the same edit goes on afterwards.
        filho<MaskEdBox>(j, "mskData")->limpa();
        d.espera(plat::Resposta::Ok, "Deve Adicionar uma data de referência!");
        j->cmdAlt_Click();
        filho<MaskEdBox>(j, "mskData")->setText("01/01/1850");
        filho<QLineEdit>(j, "txtIdade")->clear();
        filho<QLineEdit>(j, "txtNivel")->clear();
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText("nota");
        // Removes the row behind the window's back, so the update has nothing to change and the
        // window must report it instead of closing the edit.
        cnBDP().executa("DELETE FROM assinatura");
        d.espera(plat::Resposta::Ok, "eliminado entretanto");
        j->cmdAlt_Click();
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Alterando);
        QVERIFY(!CampoBloqueado(filho<QPlainTextEdit>(j, "txtObs")));
        QCOMPARE(filho<QPlainTextEdit>(j, "txtObs")->toPlainText(), "nota");
        // Puts the same key back, so the cancel and the second alteration have a stored row to
        // work on.
        bdp->executa(QString("INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade, nivelassinatura, "
                             "assinatura) VALUES (1, 1, '1850-01-01', 1, 30, 'Boa', '/tmp/doc.png')"));
        j->cmdElim_Click();   // cancel, then again on the stored row
        j->cmdAlt_Click();
        // Cleared again because cancelling brought the stored 30 and "Boa" back into the fields.
        filho<QLineEdit>(j, "txtIdade")->clear();
        filho<QLineEdit>(j, "txtNivel")->clear();
        j->cmdAlt_Click();
        QCOMPARE(linha(1, 1), "NULL|  |/tmp/doc.png|NULL|1");   // notes not edited stay Null
        QVERIFY(d.tudoUsado());
    }

    // The document: a cancelled pick changes nothing, a pick enables "ver",
    // which opens the file through the shell.
    void documento()
    {
        DialogosScript d;
        frmAssinatura *j = frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr);
        j->cmdV_Click();
        QCOMPARE(d.shellAberturas, QStringList({"/tmp/doc.png"}));
        j->cmdIns_Click();
        // The empty name plays a cancelled file dialog; the insertion has no path yet, so "ver"
        // has to stay off.
        d.esperaFicheiro("");
        j->cmdLocalizar_Click();
        QVERIFY(!filho<QPushButton>(j, "cmdV")->isEnabled());
        d.esperaFicheiro("/tmp/outro.pdf");
        j->cmdLocalizar_Click();
        QVERIFY(filho<QPushButton>(j, "cmdV")->isEnabled());
        QCOMPARE(filho<QLineEdit>(j, "txtLocAss")->text(), "/tmp/outro.pdf");
        // Makes the scripted shell answer that the file does not exist, which the window must turn
        // into a message.
        d.resultadoShell = plat::ShellFicheiroInexistente;
        d.espera(plat::Resposta::Ok, "Não foi possível encontrar o ficheiro!");
        j->cmdV_Click();
        QVERIFY(d.tudoUsado());
    }

    // Leaving a bad age for "&Cancelar" cancels without a word.
    void cancelaComIdadeMa()
    {
        DialogosScript d;
        frmAssinatura *j = frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr);
        j->moldura()->activateWindow();
        // A widget reports hasFocus only inside the active window, so the frame is activated
        // first; QTRY_VERIFY then polls, as activation and focus may arrive later.
        QApplication::setActiveWindow(j->moldura());
        j->cmdAlt_Click();
        filho<QLineEdit>(j, "txtIdade")->setFocus();
        QTRY_VERIFY(filho<QLineEdit>(j, "txtIdade")->hasFocus());
        filho<QLineEdit>(j, "txtIdade")->setText("abc");
        // click() does not move the focus by itself. Moving it first reproduces a real mouse
        // click, where the age field is left, and its check may run, before the button acts.
        filho<QPushButton>(j, "cmdElim")->setFocus();   // "&Cancelar"
        QTRY_VERIFY(filho<QPushButton>(j, "cmdElim")->hasFocus());
        filho<QPushButton>(j, "cmdElim")->click();
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
        // The cancel drops "abc" and shows the stored age again.
        QCOMPARE(filho<QLineEdit>(j, "txtIdade")->text(), "30");
        QVERIFY(d.tudoUsado());
    }

    // "ver" follows the line chosen in the grid and opens the stored path
    // whole; a picked path longer than 255 characters is refused, never cut.
    void verPelaGrelhaECaminhoLongo()
    {
        // 6 + 294 = 300 characters, over the 255 a picked path may have, but placed straight in
        // the table.
        const QString longo = "/docs/" + QString(294, u'd');
        bdp->executa(QStringList{
            "INSERT INTO assinatura (nind, idassinatura, dataref) VALUES (1, 2, '1860-01-01')",
            QString("INSERT INTO assinatura (nind, idassinatura, dataref, assinatura) VALUES (1, 3, '1870-01-01', '%1')")
                .arg(longo)});
        DialogosScript d;
        frmAssinatura *j = frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr);
        QVERIFY(filho<QPushButton>(j, "cmdV")->isEnabled());
        // Grid rows count from 0: row 1 is the 1860 signature, which has no path, and row 2 the
        // 1870 one with the long path.
        filho<QTableWidget>(j, "dtgAssinat")->setCurrentCell(1, 1);
        QVERIFY(!filho<QPushButton>(j, "cmdV")->isEnabled());
        filho<QTableWidget>(j, "dtgAssinat")->setCurrentCell(2, 1);
        QVERIFY(filho<QPushButton>(j, "cmdV")->isEnabled());
        j->cmdV_Click();
        QCOMPARE(d.shellAberturas, QStringList({longo}));
        j->cmdAlt_Click();
        // 5 + 251 = 256 characters, one more than the limit.
        d.esperaFicheiro("/tmp/" + QString(251, u'x'));
        d.espera(plat::Resposta::Ok, "mais de 255 caracteres");
        j->cmdLocalizar_Click();
        QVERIFY(!filho<QPushButton>(j, "cmdV")->isEnabled());
        // Confirms with the path unedited: the 300 characters must be written back whole, although
        // a pick of that length would be refused.
        j->cmdAlt_Click();
        QCOMPARE(cnBDP().valor("SELECT assinatura FROM assinatura WHERE idassinatura = 3").toString(), longo);
        QVERIFY(d.tudoUsado());
    }
};

QTEST_MAIN(TestFrmAssinatura)
#include "tst_frmassinatura.moc"
