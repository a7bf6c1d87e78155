// The residences window: what it varies from the base machine.
#include "../places/FixtureLocais.h"
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "records/DadosResid.h"
#include "records/frmResid.h"
#include "records/frmAssinatura.h"
#include "records/frmProf.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/Recordset.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
const QString MsgLocal = "Deve indicar o local da residência!";
// Raised on insert and on alteration alike; it concerns residences of one owner, meaning number
// and kind together.
const QString MsgDup = "Não pode indicar duas residências para uma mesma data de referência!";
}

// Checks the residences window, shared by individuals ("i") and families ("f"), and its links from
// their own windows. A residence is found by owner number, kind and reference date, so the tests
// keep a person and a family with the same number 1 and check that neither touches the other's
// rows. Handlers are called directly, boxes are queued beforehand in DialogosScript, and
// residencias reads the stored rows as text. The last tests cover the opening buttons and the
// DadosResid list.
class TestFrmResid : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    frmResid *abre(qint64 n, const QString &tipo, QWidget *abridor = nullptr)
    {
        return frmResid::Abre(Dono{n, tipo, "Ana"}, abridor);
    }
    // One text per residence, with type and code of the place joined: "1850-03-05 L16030201 NULL
    // NULL". ISO dates sort as text in calendar order, so first() is the earliest.
    static QStringList residencias(qint64 n, const QString &tipo)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT dataref || ' ' || IFNULL(tipolocal, '?') || IFNULL(localresid, '?') || ' ' || "
                                   "IFNULL(fonte, 'NULL') || ' ' || IFNULL(obs, 'NULL') FROM residencia "
                                   "WHERE numero = ? AND tiporesid = ? ORDER BY dataref",
                                   {n, tipo});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // Matches the start of the item, since entries carry type and code after the name, as in
    // "Évora -D- 07"; the first match wins.
    static void escolhe(QComboBox *c, const QString &inicio)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(inicio)) {
                c->setCurrentIndex(i);
                return;
            }
        // QFAIL marks the test as failed but returns from this helper alone, so the caller may run
        // on with the old selection.
        QFAIL(qPrintable("sem item " + inicio));
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
        // The family row has the same numero as the person's two; tiporesid is what keeps them
        // apart.
        bdp->executa(QString("INSERT INTO residencia (numero, tiporesid, dataref, datafixa, localresid, tipolocal) "
                             "VALUES (1, 'i', '1850-03-05', 1, '16030201', 'L'), (1, 'i', '1860-01-01', 0, '07', 'D'), "
                             "(1, 'f', '1870-01-01', 1, 'PT', 'P')"));
        bdp->executa(QStringList{"INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
                                 "INSERT INTO familia (nfamilia) VALUES (1)"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Each owner kind sees only its own rows; caption and labels follow it.
    void donoIsolado()
    {
        DialogosScript d;
        frmResid *j = abre(1, "i");
        QCOMPARE(j->caption(), "Residências do indivíduo");
        QCOMPARE(filho<QTableWidget>(j, "dtgResid")->rowCount(), 2);
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "05/03/1850");   // the earliest
        // The grid shows the bare name, while the combo below shows name, type and code.
        QCOMPARE(filho<QTableWidget>(j, "dtgResid")->item(1, 1)->text(), "Évora");
        // A stored place outside the working list is added as stored.
        j->EscolheLinha(1);
        QCOMPARE(filho<QComboBox>(j, "cmbLoc")->currentText(), "Évora -D- 07");
        QVERIFY(!filho<QCheckBox>(j, "chkDF")->isChecked());
        j->cmdSair_Click();
        j = abre(1, "f");
        QCOMPARE(j->caption(), "Residências da família");
        QCOMPARE(filho<QLabel>(j, "Label2")->text(), "Família");
        // isHidden tells whether the field itself was hidden; a plain visibility check would also
        // fail when just its parent is not shown.
        QVERIFY(filho<QLineEdit>(j, "txtNome")->isHidden());
        QCOMPARE(filho<QTableWidget>(j, "dtgResid")->rowCount(), 1);
        QCOMPARE(filho<QComboBox>(j, "cmbLoc")->currentText(), "Portugal -P- PT");
    }

    // The checks in order, with their messages; nothing written on failure.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        // Place and date are both missing and the place is reported, which pins the order of the
        // checks.
        QTest::newRow("sem local") << "i" << "" << "" << MsgLocal;
        QTest::newRow("sem data") << "i" << "Vila" << "" << "Deve indicar uma data de referência!";
        QTest::newRow("data repetida") << "i" << "Vila" << "05/03/1850" << MsgDup;
        // The same date is free for family 1, because the clash is looked for within one owner
        // kind.
        QTest::newRow("mesma data, outro tipo") << "f" << "Vila" << "05/03/1850" << "";
        QTest::newRow("nova") << "i" << "Casal-de-Cima" << "06/03/1850" << "";
    }
    void verificacoes()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, local);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        DialogosScript d;
        frmResid *j = abre(1, tipo);
        // Taken before the edit, so a refusal can be compared row by row and not merely by count.
        const QStringList antes = residencias(1, tipo);
        j->cmdIns_Click();
        if (!local.isEmpty())
            escolhe(filho<QComboBox>(j, "cmbLoc"), local);
        filho<MaskEdBox>(j, "mskData")->setText(data);
        if (!mensagem.isEmpty())
            d.espera(plat::Resposta::Ok, mensagem);
        j->cmdIns_Click();
        QVERIFY(d.tudoUsado());
        if (mensagem.isEmpty()) {
            QCOMPARE(residencias(1, tipo).size(), antes.size() + 1);
            QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
        } else {
            QCOMPARE(residencias(1, tipo), antes);
            QCOMPARE(j->estado(), JanelaRegistos::Estado::Inserindo);
        }
    }

    // An alteration may keep its date, not take another residence's; blank
    // texts clear; a hyphenated name is read at its own marker; after an
    // insert the latest residence shows.
    void alteracaoEInsercao()
    {
        DialogosScript d;
        frmResid *j = abre(1, "i");
        // Alters the 1850 residence, the earliest, on which the window opened.
        j->cmdAlt_Click();
        escolhe(filho<QComboBox>(j, "cmbLoc"), "Casal-de-Cima");
        filho<QLineEdit>(j, "txtFonte")->setText("Rol 1850");
        // The date is unchanged, so the duplicate check must leave out the row being altered or it
        // would clash with itself.
        j->cmdAlt_Click();
        QCOMPARE(residencias(1, "i").first(), "1850-03-05 L16030202 Rol 1850 NULL");
        j->cmdAlt_Click();
        // Blanks in the source are stored as NULL here.
        filho<QLineEdit>(j, "txtFonte")->setText("  ");
        filho<MaskEdBox>(j, "mskData")->setText("01/01/1860");
        d.espera(plat::Resposta::Ok, MsgDup);
        j->cmdAlt_Click();
        // The edit survived the refusal, so moving the date one day past the other residence is
        // enough to confirm.
        filho<MaskEdBox>(j, "mskData")->setText("02/01/1860");
        j->cmdAlt_Click();
        QCOMPARE(residencias(1, "i"),
                 QStringList({"1860-01-01 D07 NULL NULL", "1860-01-02 L16030202 NULL NULL"}));
        j->cmdIns_Click();
        // The name has hyphens of its own; the stored "C0706" shows that type and code were read
        // from the marker after it.
        escolhe(filho<QComboBox>(j, "cmbLoc"), "Montemor-o-Novo");
        filho<MaskEdBox>(j, "mskData")->setText("01/01/1800");
        j->cmdIns_Click();
        QCOMPARE(residencias(1, "i").first(), "1800-01-01 C0706 NULL NULL");
        // The inserted residence is of 1800, yet the window shows the latest one, of 02/01/1860,
        // not the new row.
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "02/01/1860");
        QCOMPARE(residencias(1, "f").size(), 1);
    }

    // The delete asks first, even during a search; the only row leaves an
    // empty window with Alt/Elim off; leaving re-enables the opener.
    void eliminacaoESaida()
    {
        DialogosScript d;
        // Declared before the window is opened, and kept until the end, because the window
        // disables it on opening and must enable it again on leaving.
        QWidget abridor;
        frmResid *j = abre(1, "f", &abridor);
        QVERIFY(!abridor.isEnabled());
        d.espera(plat::Resposta::Sim, "Tem a certeza que deseja eliminar este registo?");
        j->cmdElim_Click();
        QCOMPARE(residencias(1, "f").size(), 0);
        QCOMPARE(filho<QTableWidget>(j, "dtgResid")->rowCount(), 0);
        QVERIFY(!filho<QPushButton>(j, "cmdAlt")->isEnabled());
        QVERIFY(!filho<QPushButton>(j, "cmdElim")->isEnabled());
        // The individual's residences have the same number 1 and must survive the family's
        // deletion.
        QCOMPARE(residencias(1, "i").size(), 2);
        j->close();   // the close box, as "&Fechar"
        QVERIFY(abridor.isEnabled());
    }

    // The buttons of the individual and family windows open the record
    // windows on the owner they show, disabled until the record window goes.
    void ligacoesDasJanelas()
    {
        DialogosScript d;
        frmInd *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        Recordset rs;
        rs.open("SELECT nind FROM individuo WHERE nind = 1");
        rs.moveFirst();
        ind->ActualizaCampos(rs);
        const QList<QPair<QPushButton *, QString>> botoes = {
            {filho<QPushButton>(ind, "cmdResid"), "frmResid"}, {filho<QPushButton>(ind, "cmdProf"), "frmProf"}, {filho<QPushButton>(ind, "cmdAssin"), "frmAssinatura"}};
        // The three windows share the JanelaRegistos base, so one loop can check the owner and
        // leave through cmdSair_Click whatever the window.
        for (const auto &[botao, nome] : botoes) {
            botao->click();
            auto *r = qobject_cast<JanelaRegistos *>(Janelas::procura(nome));
            QVERIFY2(r, qPrintable(nome));
            QCOMPARE(r->dono().numero, 1);
            QCOMPARE(r->dono().tipo, "i");
            QVERIFY(!ind->activa());
            r->cmdSair_Click();
            // Delivers the pending deletion now, since no event loop runs inside the test; the
            // closed window is gone before the opener is checked and the next button is clicked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(ind->activa());
        }
        frmFam *fam = Janelas::carregar<frmFam>();
        fam->Mostrar();
        QCOMPARE(fam->familiaMostrada(), 1);
        filho<QPushButton>(fam, "cmdResid")->click();
        auto *r = Janelas::obter<frmResid>();
        QVERIFY(r);
        QCOMPARE(r->caption(), "Residências da família");
        // One row is the family's; two would mean that the individual's residences had been
        // opened.
        QCOMPARE(filho<QTableWidget>(r, "dtgResid")->rowCount(), 1);
        QVERIFY(!fam->activa());
        r->cmdSair_Click();
        QVERIFY(fam->activa());
    }

    // The search results' list of an owner's residences.
    void residenciasDe()
    {
        // Earliest first, with the date as the window shows it and the bare place name; an owner
        // with no residences gives an empty list.
        const auto r = DadosResid::ResidenciasDe("i", 1);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].data, "05/03/1850");
        QCOMPARE(r[0].local, "Vila");
        QVERIFY(DadosResid::ResidenciasDe("f", 2).isEmpty());
    }
};

QTEST_MAIN(TestFrmResid)
#include "tst_frmresid.moc"
