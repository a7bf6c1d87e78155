// The participants window: its commands by row key, the baptism and
// marriage layouts, the priests' four columns, and the ways out of a pick.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmIntervenientes.h"
#include "core/LigacaoBDP.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using plat::Resposta;

class TestIntervenientes : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    static QStringList linhas(const QString &letra, qint64 entidade)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec(
            "SELECT dataref || ' ' || nind || tipoassistente || ' ' || IFNULL(estadocivil, '-') || ' ' || "
            "IFNULL(parentbapt, '-') || IFNULL(parentnoivo, '-') || IFNULL(parentnoiva, '-') || ' ' || "
            "falecidopai || falecidomae || ' ' || IFNULL(obs, 'NULL') FROM assistente "
            "WHERE tipoacto = ? AND entidade = ? ORDER BY rowid",
            {letra, entidade});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static QString padres(const QString &sql, qint64 n)
    {
        return cnBDP().valor(sql, {n}).toString();
    }
    static QString padresInd(qint64 n)
    {
        return padres("SELECT IFNULL(primpadrebapt,'-')||' '||IFNULL(funcprimpbapt,'-')||' '||"
                      "IFNULL(segpadrebapt,'-')||' '||IFNULL(funcsegpbapt,'-') FROM individuo WHERE nind = ?", n);
    }
    static QString padresFam(qint64 n)
    {
        return padres("SELECT IFNULL(primpadrecasam,'-')||' '||IFNULL(funcprimpcasam,'-')||' '||"
                      "IFNULL(segpadrecasam,'-')||' '||IFNULL(funcsegpcasam,'-') FROM familia WHERE nfamilia = ?", n);
    }
    static void escolhe(QComboBox *c, const QString &texto) { c->setCurrentIndex(c->findText(texto)); }
    // Fills the participant fields as a pick and the user would.
    static void preenche(frmIntervenientes *j, qint64 nind, int tipo, const QString &par1 = {},
                         const QString &par2 = {})
    {
        j->RecebeIndividuo(5, nind, QString());
        filho<QRadioButton>(j, "optassistente", tipo)->setChecked(true);
        if (!par1.isEmpty())
            escolhe(filho<QComboBox>(j, "cmbPar1"), par1);
        if (!par2.isEmpty())
            escolhe(filho<QComboBox>(j, "cmbPar2"), par2);
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome, datanasc, primpadrebapt, funcprimpbapt) VALUES "
            "(1, 'Ana', '1880-05-02', 7, 1), (2, 'Rui', '1850-01-01', NULL, NULL), (3, 'Eva', NULL, NULL, NULL), "
            "(7, 'Padre Zé', '1830-01-01', NULL, NULL)",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (1, '1900-06-10'), (2, NULL)",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Paren', '1', 'Tio'), "
            "('Paren', '2', 'Avô'), ('EstCi', '1', 'Solteiro'), ('FunPa', '1', 'Pároco'), ('FunPa', '2', 'Coadjutor')"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Insert, alter and delete reach exactly the row chosen; the same person
    // twice in one role is refused; in another role he is welcome.
    void comandos()
    {
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        QCOMPARE(j->caption(), "Intervenientes do baptismo");
        QCOMPARE(filho<QTableWidget>(j, "dtInterv")->rowCount(), 0);
        QVERIFY(!filho<QPushButton>(j, "cmdAlt")->isEnabled() && !filho<QPushButton>(j, "cmdElim")->isEnabled());
        QVERIFY(filho<MaskEdBox>(j, "mskData")->isReadOnly());

        // The two checks, the first winning.
        j->cmdIns_Click();
        d.espera(Resposta::Ok, "Deve identificar o assistente!");
        j->cmdIns_Click();
        j->RecebeIndividuo(5, 2, "Rui");
        d.espera(Resposta::Ok, "Deve indicar o tipo de assistente!");
        j->cmdIns_Click();
        QCOMPARE(j->estado(), frmIntervenientes::Estado::Inserindo);

        filho<QRadioButton>(j, "optassistente", 0)->setChecked(true);
        escolhe(filho<QComboBox>(j, "cmbEC"), "Solteiro");
        filho<QCheckBox>(j, "chkFalMae")->setChecked(true);
        escolhe(filho<QComboBox>(j, "cmbPar1"), "Tio");
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText("  ");
        j->cmdIns_Click();
        QCOMPARE(linhas("b", 1), QStringList{"1880-05-02 2p 1 1-- 01 NULL"});
        QCOMPARE(Atribuir::ModoActual(), short(0));

        // Rui again as godparent: refused; as witness: a second row.
        j->cmdIns_Click();
        preenche(j, 2, 0);
        d.espera(Resposta::Ok, "já consta deste acto como padrinho");
        j->cmdIns_Click();
        QCOMPARE(j->estado(), frmIntervenientes::Estado::Inserindo);
        filho<QRadioButton>(j, "optassistente", 1)->setChecked(true);
        j->cmdIns_Click();
        QCOMPARE(linhas("b", 1).size(), 2);
        QCOMPARE(filho<QTableWidget>(j, "dtInterv")->item(1, 1)->text(), "Testemunha");

        // Altering the second row (shown after its insert) into a godparent
        // would repeat Rui: refused; into Eva it is that row that changes.
        j->cmdAlt_Click();
        filho<QRadioButton>(j, "optassistente", 0)->setChecked(true);
        d.espera(Resposta::Ok, "já consta");
        j->cmdAlt_Click();
        j->RecebeIndividuo(5, 3, "Eva");
        escolhe(filho<QComboBox>(j, "cmbPar1"), "  ");
        j->cmdAlt_Click();
        QCOMPARE(linhas("b", 1), (QStringList{"1880-05-02 2p 1 1-- 01 NULL", "1880-05-02 3p - --- 00 NULL"}));

        // Choosing the first line and deleting it leaves the second.
        j->EscolheLinha(0);
        QCOMPARE(filho<QLineEdit>(j, "txtIndAss")->text(), "2");
        d.espera(Resposta::Nao);
        j->cmdElim_Click();
        QCOMPARE(linhas("b", 1).size(), 2);
        d.espera(Resposta::Sim);
        j->cmdElim_Click();
        QCOMPARE(linhas("b", 1), QStringList{"1880-05-02 3p - --- 00 NULL"});
        QVERIFY(d.tudoUsado());
    }

    // A marriage shows two kinship combos and writes groom's and bride's
    // columns; a baptism one, written to parentbapt only.
    void casamento()
    {
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(1, 1, QString(), "10/06/1900");
        QCOMPARE(j->caption(), "Intervenientes do casamento");
        QVERIFY(filho<QComboBox>(j, "cmbPar2")->isVisibleTo(j) && !filho<QLineEdit>(j, "txtNome")->isVisibleTo(j));
        QCOMPARE(filho<QLabel>(j, "lblParent1")->text(), "Par. Noivo");
        for (qint64 n : {2, 3}) {
            j->cmdIns_Click();
            preenche(j, n, 1, "Tio", n == 2 ? "Avô" : QString());
            j->cmdIns_Click();
        }
        QCOMPARE(linhas("c", 1), (QStringList{"1900-06-10 2t - -12 00 NULL", "1900-06-10 3t - -1- 00 NULL"}));
        QVERIFY(linhas("b", 1).isEmpty());
        j->Descarregar();

        j = frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        QVERIFY(!filho<QComboBox>(j, "cmbPar2")->isVisibleTo(j));
        QCOMPARE(filho<QLabel>(j, "lblParent1")->text(), "Parentesco");
    }

    // One act's participants open, another's asked for: at rest the window
    // turns to the act asked for, and what is added goes there; with a
    // participant or the priests being typed it keeps its act, says why,
    // and the typing is confirmed on the act it was typed for.
    void outroActoPedido_data()
    {
        QTest::addColumn<int>("aberto");   // the act open: 2 baptism of individual 1, 1 marriage of family 1
        QTest::addColumn<int>("trabalho");   // 0 none, 1 a participant being added, 2 the priests being edited
        QTest::newRow("baptismo em repouso") << 2 << 0;
        QTest::newRow("casamento em repouso") << 1 << 0;
        QTest::newRow("baptismo a acrescentar") << 2 << 1;
        QTest::newRow("baptismo com os padres em edição") << 2 << 2;
    }
    void outroActoPedido()
    {
        QFETCH(int, aberto);
        QFETCH(int, trabalho);
        DialogosScript d;
        auto abre = [](int acto) {
            return acto == 1 ? frmIntervenientes::Abre(1, 1, QString(), "10/06/1900")
                             : frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        };
        const int pedido = aberto == 1 ? 2 : 1;
        const QString letraAberto = aberto == 1 ? "c" : "b";
        const QString letraPedido = pedido == 1 ? "c" : "b";
        auto *j = abre(aberto);
        if (trabalho == 1) {
            j->cmdIns_Click();
            preenche(j, 2, 1);
        } else if (trabalho == 2) {
            j->cmdE_Click();
            j->RecebeIndividuo(4, 3, "Eva");
        }

        if (trabalho == 0) {
            QCOMPARE(abre(pedido), j);
            QCOMPARE(j->tipoActo(), short(pedido));
            QCOMPARE(j->caption(), pedido == 1 ? "Intervenientes do casamento" : "Intervenientes do baptismo");
            QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), pedido == 1 ? "10/06/1900" : "02/05/1880");
            QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), pedido == 1 ? "" : "7");
            j->cmdIns_Click();
            preenche(j, 2, 1);
            j->cmdIns_Click();
            QCOMPARE(linhas(letraPedido, 1).size(), 1);
            QVERIFY(linhas(letraAberto, 1).isEmpty());
        } else {
            d.espera(Resposta::Ok, "Termine primeiro o registo em curso na janela \"Intervenientes do baptismo\" do "
                                   "indivíduo n.º 1 (confirme ou cancele).");
            QVERIFY(!abre(pedido));
            QCOMPARE(Janelas::obter<frmIntervenientes>(), j);
            QCOMPARE(j->tipoActo(), short(aberto));
            QCOMPARE(j->caption(), "Intervenientes do baptismo");
            if (trabalho == 1) {
                QCOMPARE(j->estado(), frmIntervenientes::Estado::Inserindo);
                j->cmdIns_Click();
                QCOMPARE(linhas("b", 1).size(), 1);
            } else {
                QVERIFY(j->padresEmEdicao());
                QCOMPARE(filho<QLineEdit>(j, "txtIndP2")->text(), "3");
                d.espera(Resposta::Sim, "confirmar as alterações");
                j->cmdE_Click();
                QCOMPARE(padresInd(1), "7 1 3 -");
            }
            QVERIFY(linhas("c", 1).isEmpty());
            QCOMPARE(padresFam(1), "- - - -");
        }
        QVERIFY(d.tudoUsado());
    }

    // A marriage without a date takes no participant.
    void semData()
    {
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(1, 2, QString(), "__/__/____");
        d.espera(Resposta::Ok, "não tem uma data válida");
        j->cmdIns_Click();
        QCOMPARE(j->estado(), frmIntervenientes::Estado::Repouso);
        QCOMPARE(j->DataReferenciaDe(5), "__/__/____");
    }

    // The four columns go to the owner of the act, all or none.
    void padresGravados()
    {
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), "7");
        QCOMPARE(filho<QComboBox>(j, "cmbFuncP1")->currentText(), "Pároco");
        QVERIFY(!filho<QPushButton>(j, "cmdX", 0)->isEnabled() && !filho<QPushButton>(j, "cmdIndP1")->isEnabled());
        j->cmdE_Click();
        QVERIFY(filho<QPushButton>(j, "cmdIndP2")->isEnabled() && filho<QPushButton>(j, "cmdX", 0)->isEnabled() && !filho<QPushButton>(j, "cmdX", 1)->isEnabled());
        j->RecebeIndividuo(4, 2, "Rui");
        escolhe(filho<QComboBox>(j, "cmbFuncP2"), "Coadjutor");
        d.espera(Resposta::Sim, "confirmar as alterações");
        j->cmdE_Click();
        QCOMPARE(padresInd(1), "7 1 2 2");
        QCOMPARE(padresFam(1), "- - - -");

        // A failure on the third column: nothing of the four is stored and
        // the section stays open.
        bdp->gatilhos("CREATE TRIGGER falha BEFORE UPDATE OF funcprimpbapt ON individuo "
                      "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END");
        j->cmdE_Click();
        j->RecebeIndividuo(3, 3, "Eva");
        d.espera(Resposta::Sim);
        d.espera(Resposta::Ok, "Ocorreu o erro");
        j->cmdE_Click();
        QCOMPARE(padresInd(1), "7 1 2 2");
        QVERIFY(j->padresEmEdicao());
        QVERIFY(!cnBDP().emTransaccao());
        bdp->executa("DROP TRIGGER falha");

        // Both removed with "X": stored as Null.
        for (int i : {0, 1}) {
            d.espera(Resposta::Sim, "retirar a associação ao  padre referido?");
            filho<QPushButton>(j, "cmdX", i)->click();
        }
        QVERIFY(!filho<QComboBox>(j, "cmbFuncP1")->isEnabled() && filho<QComboBox>(j, "cmbFuncP1")->currentIndex() == 0);
        d.espera(Resposta::Sim);
        j->cmdE_Click();
        QCOMPARE(padresInd(1), "- - - -");
        j->Descarregar();

        // A marriage writes the family, and a cancel reads back what is stored.
        j = frmIntervenientes::Abre(1, 1, QString(), "10/06/1900");
        j->cmdE_Click();
        j->RecebeIndividuo(3, 7, "Padre Zé");
        d.espera(Resposta::Sim);
        j->cmdE_Click();
        QCOMPARE(padresFam(1), "7 - - -");
        j->cmdE_Click();
        j->RecebeIndividuo(3, 2, "Rui");
        d.espera(Resposta::Nao);
        j->cmdE_Click();
        QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), "7");
        QCOMPARE(padresFam(1), "7 - - -");
        QVERIFY(d.tudoUsado());
    }

    // Every way out of a pick ends it: the handover, "&Fechar" and the close
    // of the individual window, and this window's "&Fechar".
    void saidasDoPedido_data()
    {
        QTest::addColumn<int>("saida");
        QTest::newRow("atribuir") << 0;
        QTest::newRow("fechar") << 1;
        QTest::newRow("descarregar frmInd") << 2;
        QTest::newRow("fechar intervenientes") << 3;
    }
    void saidasDoPedido()
    {
        QFETCH(int, saida);
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        j->cmdIns_Click();
        j->cmdIndAss_Click();
        frmInd *ind = Janelas::obter<frmInd>();
        QVERIFY(ind);
        QCOMPARE(Atribuir::DestinoActual(), short(5));
        QCOMPARE(Atribuir::ModoActual(), short(1));
        QVERIFY(!j->activa());
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        ind->MostraIndividuo(2);
        switch (saida) {
        case 0:
            filho<QPushButton>(ind, "cmdAtribuir")->click();
            QCOMPARE(filho<QLineEdit>(j, "txtIndAss")->text(), "2");
            break;
        case 1:
            filho<QPushButton>(ind, "cmdFechar")->click();
            break;
        case 2:
            ind->Descarregar();
            break;
        case 3:
            j->setActiva(true);
            j->cmdSair_Click();
            break;
        }
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        if (saida != 3)
            QVERIFY(j->activa());
        if (Janelas::obter<frmInd>())
            QVERIFY(!filho<QPushButton>(Janelas::obter<frmInd>(), "cmdAtribuir")->isEnabled());
    }

    // The participant pick tests the act date: Rui, born 1850, cannot stand
    // at a baptism of 1840.
    void pedidoForaDoTempo()
    {
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, 3, "Eva", "01/01/1840");
        j->cmdIns_Click();
        j->cmdIndAss_Click();
        frmInd *ind = Janelas::obter<frmInd>();
        ind->MostraIndividuo(2);
        d.espera(Resposta::Ok, "espaço temporal permitido");
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QVERIFY(filho<QLineEdit>(j, "txtIndAss")->text().isEmpty());
        QCOMPARE(Atribuir::DestinoActual(), short(5));
    }
};

QTEST_MAIN(TestIntervenientes)
#include "tst_intervenientes.moc"
