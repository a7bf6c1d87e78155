// The passport window (what it varies from the base machine), its physical
// traits, and the main menu's "Passaportes".
#include "../places/FixtureLocais.h"
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "app/frmQMB.h"
#include "core/LigacaoBDP.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "platform/Recordset.h"
#include "records/RegrasRegistos.h"
#include "records/frmPass.h"
#include "records/frmResid.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// Asked each time a traits edit is confirmed; the tests answer it both with Yes and with No.
const QString PerguntaTracos = "Deseja realmente confirmar as alterações?";
}

// Exercises two edits that live side by side in the passport window: the passport rows, run by
// cmdIns, cmdAlt and cmdElim, and the person's physical traits, run by cmdE alone. The first write
// to passaporte, the second to the individuo row of the window's owner. Handlers are called
// directly, answers are queued in DialogosScript beforehand, and the helpers passaportes and
// tracos read the stored result as text. The last tests open the window through the main menu,
// where the window loaded last decides whose passports appear.
class TestFrmPass : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    // One text per passport, lowest number first, so last() is the highest number. Type and code
    // of the destination are joined before IFNULL, so either one being NULL gives "NULL": passport
    // 10 reads "10 1890-01-01 ZXY12 a".
    static QStringList passaportes(qint64 nind)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT npass || ' ' || IFNULL(dataref, 'NULL') || ' ' || "
                                   "IFNULL(tipolocaldest || localdestino, 'NULL') || ' ' || IFNULL(obs, 'NULL') "
                                   "FROM passaporte WHERE nind = ? ORDER BY npass",
                                   {nind});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // The brackets make a stored blank build visible: two blanks read "[  ]", while a NULL makes
    // the bracketed chain NULL and reads "NULL".
    static QString tracos(qint64 nind)
    {
        return cnBDP()
            .valor("SELECT IFNULL('[' || estatura || ']', 'NULL') || ' ' || IFNULL(altura, 'NULL') || ' ' || "
                   "IFNULL(cFisicas, 'NULL') FROM individuo WHERE nind = ?",
                   {nind})
            .toString();
    }
    frmPass *abre(qint64 nind = 1) { return frmPass::Abre(Dono{nind, "i", "Ana"}); }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
        // Both people own a passport 10, so a write that filtered on the number without the person
        // would show up in passaportes(2). Passport 20 has notes but no destination, for the
        // opening test.
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui')",
            "INSERT INTO passaporte (nind, npass, dataref, localdestino, tipolocaldest, obs) VALUES "
            "(1, 10, '1890-01-01', 'XY12', 'Z', 'a'), (1, 20, '1895-01-01', NULL, NULL, 'só notas'), "
            "(2, 10, '1890-01-01', NULL, NULL, NULL)"});
    }
    // Windows are unloaded and their pending deletions delivered before the database object is
    // deleted, so no window outlives it.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Opens on the last line; names as stored; notes without destination.
    void abertura()
    {
        DialogosScript d;
        frmPass *j = abre();
        QCOMPARE(filho<QLabel>(j, "Label2_1")->text(), "1");
        QCOMPARE(filho<QLineEdit>(j, "txtDados_0")->text(), "20");
        QCOMPARE(filho<QPlainTextEdit>(j, "txtOutras_1")->toPlainText(), "só notas");
        QCOMPARE(filho<QComboBox>(j, "cmbDados_1")->currentIndex(), -1);
        // Row 0 is passport 10. Its destination name keeps the leading "*" as stored.
        QCOMPARE(filho<QTableWidget>(j, "flgPass")->item(0, 1)->text(), "*Sul-Este");
        // findText gives -1 when nothing matches and index 0 is the blank item, so a result above
        // 0 proves a real entry. Entries read name, type between hyphens, code.
        QVERIFY(filho<QComboBox>(j, "cmbDados_1")->findText("*Casal-de-Cima -L- 16030202") > 0);
        QCOMPARE(filho<QComboBox>(j, "cmbDados_1")->itemText(0), "  ");
    }

    // The confirmation's checks, in order; nothing written on failure.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        // Rows expected for person 1 afterwards: the 2 stored ones after a refusal, 3 after a
        // successful insert.
        QTest::addColumn<int>("linhas");
        // Number and date are both missing here, and the message is about the number, which pins
        // the order of the two checks. A single blank counts as no number.
        QTest::newRow("sem número") << " " << "" << "Deve indicar o nº do passaporte!" << 2;
        QTest::newRow("sem data") << "30" << "" << "Deve indicar uma data de referência!" << 2;
        QTest::newRow("número não numérico") << "3a" << "01/01/1890" << "número inteiro" << 2;
        // The text fits the date mask but February has no 31st, so the refusal has to come from
        // the calendar check.
        QTest::newRow("data impossível") << "30" << "31/02/1890" << "Deve inserir uma data válida!" << 2;
        QTest::newRow("número repetido") << "10" << "01/01/1890" << "O indivíduo já tem um passaporte com o nº 10!" << 2;
        QTest::newRow("nova") << "30" << "05/03/1890" << "" << 3;
    }
    void verificacoes()
    {
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        QFETCH(int, linhas);
        DialogosScript d;
        frmPass *j = abre();
        j->cmdIns_Click();
        filho<QLineEdit>(j, "txtDados_0")->setText(numero);
        filho<MaskEdBox>(j, "mskData")->setText(data);
        // An empty message marks the row that must succeed; queuing a box for it would leave the
        // script unused and fail the test.
        if (!mensagem.isEmpty())
            d.espera(plat::Resposta::Ok, mensagem);
        j->cmdIns_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(passaportes(1).size(), linhas);
        // A refusal must leave the insertion open so that the user can correct the field; success
        // returns the window to rest.
        QCOMPARE(j->estado(), mensagem.isEmpty() ? JanelaRegistos::Estado::Repouso : JanelaRegistos::Estado::Inserindo);
        if (mensagem.isEmpty()) {
            QCOMPARE(filho<QLineEdit>(j, "txtDados_0")->text(), "30");   // the new passport
            // 30 is the highest number, hence last(); the typed 05/03/1890 is stored as
            // 1890-03-05.
            QCOMPARE(passaportes(1).last(), "30 1890-03-05 NULL NULL");
        }
        QCOMPARE(passaportes(2).size(), 1);
    }

    // An alteration renumbers only its passport, and blank destination or
    // notes clear them; the grid is off and "&Fechar" and the traits button
    // are off while it runs; the close box is refused.
    void alteracao()
    {
        DialogosScript d;
        frmPass *j = abre();
        // The window opens on passport 20, so the first line has to be chosen to alter passport
        // 10.
        j->EscolheLinha(0);
        j->cmdAlt_Click();
        QVERIFY(!filho<QTableWidget>(j, "flgPass")->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "cmdF")->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "cmdE")->isEnabled());
        // close() returns false when the window refuses the close event.
        QVERIFY(!j->close());
        filho<QLineEdit>(j, "txtDados_0")->setText("11");
        // Item 0 is the two-blank entry; choosing it must store NULL in both destination columns,
        // not the blanks.
        filho<QComboBox>(j, "cmbDados_1")->setCurrentIndex(0);
        filho<QPlainTextEdit>(j, "txtOutras_1")->clear();
        j->cmdAlt_Click();
        QCOMPARE(passaportes(1), QStringList({"11 1890-01-01 NULL NULL", "20 1895-01-01 NULL só notas"}));
        QCOMPARE(filho<QLineEdit>(j, "txtDados_0")->text(), "11");
        // Person 2 also holds number 10 and must keep it while person 1's becomes 11.
        QCOMPARE(passaportes(2), QStringList({"10 1890-01-01 NULL NULL"}));
        QVERIFY(filho<QPushButton>(j, "cmdE")->isEnabled());
        // Renumbering onto another passport of the same person is refused
        // before writing, in Portuguese.
        j->cmdAlt_Click();
        filho<QLineEdit>(j, "txtDados_0")->setText("20");
        d.espera(plat::Resposta::Ok, "O indivíduo já tem um passaporte com o nº 20!");
        j->cmdAlt_Click();
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Alterando);
        // With an alteration open this button cancels, so 11 stays stored and no deletion question
        // is queued.
        j->cmdElim_Click();
        QVERIFY(d.tudoUsado());
        // The close box is refused at rest too, not just during an edit, and the window must still
        // be loaded.
        QVERIFY(!j->close());
        QVERIFY(Janelas::procura("frmPass"));
    }

    // A stored number the window would not take (a fraction, one beyond 32
    // bits, 0) is not checked when only the notes are altered, and is
    // written back as stored.
    void numeroGuardadoIntacto_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("fracção") << "12.5";
        // Above 2147483647, the largest signed 32-bit integer.
        QTest::newRow("além de 32 bits") << "3000000000";
        QTest::newRow("zero") << "0";
    }
    void numeroGuardadoIntacto()
    {
        QFETCH(QString, numero);
        // The number goes into the statement as a literal, not as a quoted text, so it is stored
        // as a number.
        bdp->executa("UPDATE passaporte SET npass = " + numero + " WHERE nind = 1 AND npass = 20");
        DialogosScript d;
        frmPass *j = abre();
        const int linha = filho<QLineEdit>(j, "txtDados_0")->text() == numero ? -1 : 0;
        if (linha >= 0)
            j->EscolheLinha(linha);
        QCOMPARE(filho<QLineEdit>(j, "txtDados_0")->text(), numero);
        j->cmdAlt_Click();
        filho<QPlainTextEdit>(j, "txtOutras_1")->setPlainText("nova");
        j->cmdAlt_Click();
        // Not one box may appear: checking the unedited number would have raised a refusal.
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
        // quote() writes a number bare and a text in quotes, so 12.5 turned into '12.5' or rounded
        // to 12 would fail the comparison.
        QCOMPARE(cnBDP().valor("SELECT quote(npass) || ' ' || obs FROM passaporte WHERE nind = 1 AND obs = 'nova'")
                     .toString(),
                 numero + " nova");
    }

    // Height rule of the traits.
    void alturas_data()
    {
        QTest::addColumn<QString>("texto");
        // "NULL" is an accepted blank that stores no height, which is different from the empty
        // text used for a refusal.
        QTest::addColumn<QString>("gravado");   // "" = refused
        QTest::newRow("vazia") << "" << "NULL";
        QTest::newRow("inteira") << "170" << "170";
        QTest::newRow("negativa") << "-5" << "";
        QTest::newRow("texto") << "alto" << "";
        // Heights are whole numbers, unlike the signature's age, where a decimal comma is
        // accepted.
        QTest::newRow("fracção") << "170,5" << "";
        QTest::newRow("máximo") << "300" << "300";
        QTest::newRow("além do máximo") << "1700" << "";
    }
    void alturas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, gravado);
        const auto a = RegrasRegistos::LeAltura(texto);
        QCOMPARE(a.has_value(), !gravado.isEmpty());
        // An engaged optional can still hold a null value: that is the blank height, to be written
        // as Null.
        if (a)
            QCOMPARE(a->isNull() ? QString("NULL") : a->toString(), gravado);
    }

    // The traits: locked until "ed&Itar"; Yes writes all three to the
    // window's individual; a refused height keeps the edit; No restores.
    void tracosFisicos()
    {
        DialogosScript d;
        frmPass *j = abre();
        QCOMPARE(filho<QComboBox>(j, "cmbDados_0")->currentIndex(), -1);
        QVERIFY(CampoBloqueado(filho<QLineEdit>(j, "txtDados_1")));
        OutraJanela outra;
        outra.pesquisa();
        // While another window is searching, the click must not open the edit, so the caption
        // stays the same; once the search ends, the same click works.
        j->cmdE_Click();
        QCOMPARE(filho<QPushButton>(j, "cmdE")->text(), frmPass::Editar);
        outra.fimDaPesquisa();
        j->cmdE_Click();
        QCOMPARE(filho<QPushButton>(j, "cmdE")->text(), frmPass::ConfCanc);
        filho<QComboBox>(j, "cmbDados_0")->setCurrentIndex(0);
        filho<QLineEdit>(j, "txtDados_1")->setText("-170");
        filho<QPlainTextEdit>(j, "txtOutras_0")->setPlainText("sinal na face");
        // Two boxes in a fixed order: the question comes first and the height is checked after the
        // Yes.
        d.espera(plat::Resposta::Sim, PerguntaTracos);
        d.espera(plat::Resposta::Ok, "altura");
        j->cmdE_Click();
        QCOMPARE(filho<QPushButton>(j, "cmdE")->text(), frmPass::ConfCanc);
        // The refused height holds back the build and the notes too; nothing is written in part.
        QCOMPARE(tracos(1), "NULL NULL NULL");
        filho<QLineEdit>(j, "txtDados_1")->setText("170");
        d.espera(plat::Resposta::Sim, PerguntaTracos);
        j->cmdE_Click();
        // The build and notes typed before the refusal are still in the fields, so correcting the
        // height is enough. Build item 0 is stored as two blanks, not NULL.
        QCOMPARE(tracos(1), "[  ] 170 sinal na face");
        QCOMPARE(tracos(2), "NULL NULL NULL");
        j->cmdE_Click();
        filho<QComboBox>(j, "cmbDados_0")->setCurrentIndex(1);
        filho<QLineEdit>(j, "txtDados_1")->clear();
        // No must put back the stored build and 170, and lock the fields again.
        d.espera(plat::Resposta::Nao, PerguntaTracos);
        j->cmdE_Click();
        QCOMPARE(filho<QComboBox>(j, "cmbDados_0")->currentIndex(), 0);
        QCOMPARE(filho<QLineEdit>(j, "txtDados_1")->text(), "170");
        QVERIFY(CampoBloqueado(filho<QLineEdit>(j, "txtDados_1")));
        QVERIFY(d.tudoUsado());
    }

    // The menu rule on the caption of the window loaded last.
    void regraDoMenu_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("activa");
        // Carried as int, so the enum needs no metatype registration for the table's column.
        QTest::addColumn<int>("accao");
        using A = RegrasRegistos::AccaoPassaportes;
        QTest::newRow("indivíduo activo") << "Indivíduo" << true << int(A::Abre);
        QTest::newRow("indivíduo desactivado") << "Indivíduo" << false << int(A::Nada);
        // Opens even with the window disabled, whereas the individual's window has to be active;
        // residences of a family lead nowhere, since passports belong to a person.
        QTest::newRow("residências do indivíduo") << "Residências do indivíduo" << false << int(A::AbreComResidencia);
        QTest::newRow("residências da família") << "Residências da família" << true << int(A::Nada);
        QTest::newRow("passaportes") << "Passaportes" << true << int(A::Nada);
        QTest::newRow("família") << "Família" << true << int(A::Nada);
    }
    void regraDoMenu()
    {
        QFETCH(QString, caption);
        QFETCH(bool, activa);
        QFETCH(int, accao);
        QCOMPARE(int(RegrasRegistos::DecidePassaportes(caption, true, activa)), accao);
    }

    // From the residences of an individual: that individual's passports,
    // the residence's place appended to the destinations, not selected.
    void menuDesdeResidencias()
    {
        DialogosScript d;
        bdp->executa("INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) "
                     "VALUES (2, 'i', '1880-01-01', '07', 'D')");
        auto *f = new frmQMB(QStringList());
        f->show();
        Janelas::regista(f);
        // Loaded after the main window, so it is the last loaded one and its owner, person 2, is
        // the one the menu must follow.
        frmResid *r = frmResid::Abre(Dono{2, "i", "Rui"}, nullptr);
        QCOMPARE(filho<QComboBox>(r, "cmbLoc")->currentText(), "Évora -D- 07");
        f->AbrePassaportes();
        auto *j = Janelas::obter<frmPass>();
        QVERIFY(j);
        QCOMPARE(filho<QLabel>(j, "Label2_1")->text(), "2");
        // The residence's place goes at the very end of the list, so count() - 1 finds it.
        QCOMPARE(filho<QComboBox>(j, "cmbDados_1")->itemText(filho<QComboBox>(j, "cmbDados_1")->count() - 1), "Évora -D- 07");
        QCOMPARE(filho<QComboBox>(j, "cmbDados_1")->currentIndex(), -1);   // the one passport has no destination
        f->AbrePassaportes();   // the passport window is the last loaded now
        QCOMPARE(filho<QLabel>(j, "Label2_1")->text(), "2");
        // Unloaded here because d is destroyed at the end of this function, before cleanup runs,
        // and the windows should not outlive it.
        Janelas::descarregarTodas();
    }

    // From the individual window; the traits go to the passport window's
    // individual after the individual window moved to another.
    void menuDesdeIndividuoETracos()
    {
        DialogosScript d;
        auto *f = new frmQMB(QStringList());
        f->show();
        Janelas::regista(f);
        frmInd *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        Recordset rs;
        rs.open("SELECT nind FROM individuo WHERE nind = 1");
        rs.moveFirst();
        ind->ActualizaCampos(rs);
        f->AbrePassaportes();
        auto *j = Janelas::obter<frmPass>();
        QVERIFY(j);
        QCOMPARE(filho<QLabel>(j, "Label2_1")->text(), "1");
        QVERIFY(ind->activa());   // the passport window disables no window
        Recordset outro;
        outro.open("SELECT nind FROM individuo WHERE nind = 2");
        outro.moveFirst();
        // Moves the individual window to person 2 while the passport window stays on person 1; the
        // traits written below must follow the passport window.
        ind->ActualizaCampos(outro);
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), "2");
        j->cmdE_Click();
        // Just the height is changed, so build and notes must stay NULL and not turn into blanks.
        filho<QLineEdit>(j, "txtDados_1")->setText("160");
        d.espera(plat::Resposta::Sim, PerguntaTracos);
        j->cmdE_Click();
        QCOMPARE(tracos(1), "NULL 160 NULL");   // what was not edited stays as stored
        QCOMPARE(tracos(2), "NULL NULL NULL");
        Janelas::descarregarTodas();
    }
};

QTEST_MAIN(TestFrmPass)
#include "tst_frmpass.moc"
