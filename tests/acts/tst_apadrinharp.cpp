// The godparenthood list and the register-document window.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmApadrinha.h"
#include "acts/frmRP.h"
#include "individuals/frmInd.h"
#include "records/RegrasRegistos.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using plat::Resposta;

class TestApadrinhaRP : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;
    static QString rp(const QString &sql, qint64 n) { return cnBDP().valor(sql, {n}).toString(); }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome, rpBapt) VALUES (1, 'Ana', NULL), (2, 'Rui', 'C:/reg/b2.jpg'), "
            "(3, 'Eva', NULL), (4, 'Zé', NULL)",
            "INSERT INTO familia (nfamilia) VALUES (1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 3), (1, 4)",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Paren', '1', 'Tio')",
            // Rui is godfather of Ana (1880) and witness of the marriage of Eva and Zé (1900).
            "INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto, parentnoiva) VALUES "
            "('1900-06-10', 1, 2, 't', 'c', 1)",
            "INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto, parentbapt, obs) VALUES "
            "('1880-05-02', 1, 2, 'p', 'b', 1, 'nota'), ('1881-01-01', 3, 1, 'p', 'b', NULL, NULL)"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Someone who stood at two acts sees both, by date, each with its own
    // act; someone who stood at none sees an empty list.
    void apadrinhamentos()
    {
        DialogosScript d;
        auto *j = frmApadrinha::Abre(2, "Rui", nullptr);
        QCOMPARE(j->caption(), "Lista de Apadrinhamentos");
        QCOMPARE(filho<QTableWidget>(j, "dtgAp")->rowCount(), 2);
        QCOMPARE(filho<QTableWidget>(j, "dtgAp")->item(0, 1)->text(), "02/05/1880");
        QCOMPARE(filho<QTableWidget>(j, "dtgAp")->item(0, 2)->text(), "Baptismo");
        QCOMPARE(filho<QLineEdit>(j, "txtEnt")->text(), "Ana");
        QVERIFY(filho<QRadioButton>(j, "optassistente", 0)->isChecked());
        QCOMPARE(filho<QComboBox>(j, "cmbPar1")->currentText(), "Tio");
        QVERIFY(!filho<QComboBox>(j, "cmbPar2")->isVisibleTo(j));
        filho<QTableWidget>(j, "dtgAp")->setCurrentCell(1, 1);
        QCOMPARE(filho<QLabel>(j, "lblActo")->text(), "Casamento");
        QCOMPARE(filho<QLineEdit>(j, "txtEnt")->text(), "Eva + Zé");
        QVERIFY(filho<QRadioButton>(j, "optassistente", 1)->isChecked());
        QCOMPARE(filho<QComboBox>(j, "cmbPar2")->currentText(), "Tio");
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "10/06/1900");
        j->Descarregar();

        j = frmApadrinha::Abre(4, "Zé", nullptr);
        QCOMPARE(filho<QTableWidget>(j, "dtgAp")->rowCount(), 0);
        QVERIFY(filho<QLineEdit>(j, "txtNum")->text().isEmpty());
    }

    // The list follows the BDP: the baptised of a line deleted in the
    // individual window takes the line away (his number, given to someone
    // new, never shows that person as the baptised), the line chosen stays.
    void listaSegueOIndividuo()
    {
        DialogosScript d;
        auto *ind = Janelas::carregar<frmInd>();
        auto *j = frmApadrinha::Abre(2, "Rui", ind);
        auto *grelha = filho<QTableWidget>(j, "dtgAp");
        QCOMPARE(grelha->rowCount(), 2);
        grelha->setCurrentCell(1, 1);
        ind->setActiva(true);
        ind->MostraIndividuo(1);
        d.espera(Resposta::Sim);
        filho<QPushButton>(ind, "cmdElim")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(grelha->rowCount(), 1);
        QCOMPARE(grelha->item(0, 2)->text(), "Casamento");
        QCOMPARE(filho<QLabel>(j, "lblActo")->text(), "Casamento");
        QCOMPARE(filho<QLineEdit>(j, "txtEnt")->text(), "Eva + Zé");
    }

    // The document of one act open, another act's asked for: the window
    // gives way, unless a path chosen in it is not saved yet; then it keeps
    // that path on its own act and says why.
    void documentoDeOutroActo()
    {
        DialogosScript d;
        frmRP::Abre("b", 2, nullptr);
        auto *j = frmRP::Abre("c", 1, nullptr);
        QVERIFY(j);
        QCOMPARE(j->caption(), "Registos Paroquiais - Edição de Registo de Casamento");
        QCOMPARE(j->dono(), 1);
        QVERIFY(filho<QLineEdit>(j, "txtLoc")->text().isEmpty());

        d.esperaFicheiro("/docs/casamento.pdf");
        j->cmdLoc_Click();
        d.espera(Resposta::Ok, "Termine primeiro o registo em curso na janela \"Registos Paroquiais - Edição de "
                               "Registo de Casamento\" da família n.º 1 (guarde ou cancele).");
        QVERIFY(!frmRP::Abre("b", 2, nullptr));
        QCOMPARE(Janelas::obter<frmRP>(), j);
        QCOMPARE(filho<QLineEdit>(j, "txtLoc")->text(), "/docs/casamento.pdf");
        d.espera(Resposta::Ok, "Casamento");
        filho<QPushButton>(j, "cmdG", 0)->click();
        QCOMPARE(rp("SELECT rpCas FROM familia WHERE nfamilia = ?", 1), "/docs/casamento.pdf");

        // Saved, it gives way again.
        j = frmRP::Abre("b", 2, nullptr);
        QCOMPARE(j->caption(), "Registos Paroquiais - Edição de Registo de Baptizado");
        QCOMPARE(filho<QLineEdit>(j, "txtLoc")->text(), "C:/reg/b2.jpg");
        QCOMPARE(rp("SELECT rpBapt FROM individuo WHERE nind = ?", 2), "C:/reg/b2.jpg");
        QVERIFY(d.tudoUsado());
    }

    // The path: shown, kept on a cancelled dialog, stored, refused over 255
    // characters, and opened through the shell.
    void documentos()
    {
        DialogosScript d;
        auto *j = frmRP::Abre("b", 2, nullptr);
        QCOMPARE(j->caption(), "Registos Paroquiais - Edição de Registo de Baptizado");
        QCOMPARE(filho<QLineEdit>(j, "txtLoc")->text(), "C:/reg/b2.jpg");
        d.esperaFicheiro("");
        j->cmdLoc_Click();
        QCOMPARE(filho<QLineEdit>(j, "txtLoc")->text(), "C:/reg/b2.jpg");
        d.esperaFicheiro("/docs/baptismo 2.png");
        j->cmdLoc_Click();
        d.espera(Resposta::Ok, "O Registo de Baptismo foi guardado com sucesso!");
        filho<QPushButton>(j, "cmdG", 0)->click();
        QCOMPARE(rp("SELECT rpBapt FROM individuo WHERE nind = ?", 2), "/docs/baptismo 2.png");

        // 256 characters: a plain refusal when picked, with no error number.
        d.esperaFicheiro("/" + QString(255, 'x'));
        d.espera(Resposta::Ok);
        j->cmdLoc_Click();
        QCOMPARE(d.caixas.last().texto, RegrasRegistos::MsgCaminhoLongo);
        QCOMPARE(filho<QLineEdit>(j, "txtLoc")->text(), "/docs/baptismo 2.png");
        QCOMPARE(rp("SELECT rpBapt FROM individuo WHERE nind = ?", 2), "/docs/baptismo 2.png");
        QVERIFY(!cnBDP().emTransaccao());
        filho<QPushButton>(j, "cmdG", 1)->click();

        // Death and marriage write their own columns; viewing opens and closes.
        j = frmRP::Abre("o", 1, nullptr);
        QVERIFY(filho<QLineEdit>(j, "txtLoc")->text().isEmpty());
        filho<QPushButton>(j, "cmdG", 0)->click();   // an empty box saves nothing and says nothing
        d.esperaFicheiro("/docs/obito.pdf");
        j->cmdLoc_Click();
        d.espera(Resposta::Ok, "Óbito");
        filho<QPushButton>(j, "cmdG", 0)->click();
        filho<QPushButton>(j, "cmdG", 2)->click();
        QCOMPARE(d.shellAberturas.size(), 1);
        QVERIFY(!Janelas::obter<frmRP>());
        j = frmRP::Abre("c", 1, nullptr);
        QCOMPARE(j->caption(), "Registos Paroquiais - Edição de Registo de Casamento");
        d.esperaFicheiro("/docs/casamento.pdf");
        j->cmdLoc_Click();
        d.espera(Resposta::Ok, "Casamento");
        filho<QPushButton>(j, "cmdG", 0)->click();
        QCOMPARE(rp("SELECT rpCas FROM familia WHERE nfamilia = ?", 1), "/docs/casamento.pdf");
        QCOMPARE(rp("SELECT IFNULL(rpObi, '-') FROM individuo WHERE nind = ?", 1), "/docs/obito.pdf");
        QVERIFY(d.tudoUsado());
    }
};

QTEST_MAIN(TestApadrinhaRP)
#include "tst_apadrinharp.moc"
