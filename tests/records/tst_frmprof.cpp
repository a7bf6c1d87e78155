// The professions window: what it varies from the base machine.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "records/DadosProf.h"
#include "records/frmProf.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// Checks the professions window: its list of professions, the confirmation checks, deletion, and
// the DadosProf query that lists a person's professions. Handlers are called directly, boxes are
// queued in DialogosScript before the click that raises them, and profissoes reads the stored rows
// back as text. The first click on cmdIns or cmdAlt opens an edit and the second confirms it.
class TestFrmProf : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    // Source and notes go in brackets so that blanks in them stay visible. Rows come in
    // idprofissao order, not by date, so index 1 is row number 2 although it is the earlier one.
    static QStringList profissoes(qint64 nind)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT idprofissao || ' ' || dataref || ' ' || datafixa || ' ' || "
                                   "IFNULL(codprof, 'NULL') || ' [' || IFNULL(fonte, 'NULL') || '] [' || "
                                   "IFNULL(obs, 'NULL') || ']' FROM profissoes WHERE nind = ? ORDER BY idprofissao",
                                   {nind});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        // Row 2 is dated before row 1, which separates date order from number order, and its code
        // 99 has no entry in profissao. Person 2's row is number 5, to show that numbering is per
        // person.
        bdp->executa(QStringList{
            "INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador'), (2, '*Almocreve'), (3, 'Ferreiro')",
            "INSERT INTO profissoes (nind, idprofissao, dataref, datafixa, codprof, obs) VALUES "
            "(1, 1, '1860-01-01', 1, 1, 'x'), (1, 2, '1850-01-01', 0, 99, NULL), (2, 5, '1850-01-01', 1, 3, NULL)",
            "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui')"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // The list without "*", sorted, no blank item; the earliest row shown;
    // a code the list lacks shows no profession and is kept on alteration.
    void listaECodigoForaDaLista()
    {
        DialogosScript d;
        frmProf *j = frmProf::Abre(Dono{1, "i", "Ana"}, nullptr);
        QCOMPARE(filho<QComboBox>(j, "cmbProf")->count(), 3);
        // The list is sorted by the name without its "*", which puts Almocreve before Ferreiro and
        // Lavrador.
        QCOMPARE(filho<QComboBox>(j, "cmbProf")->itemText(0), "Almocreve");
        // The grid runs by date, so its second line is the 1860 row, number 1.
        QCOMPARE(filho<QTableWidget>(j, "dtgProf")->item(1, 2)->text(), "Lavrador");
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "01/01/1850");
        QCOMPARE(filho<QComboBox>(j, "cmbProf")->currentIndex(), -1);
        QVERIFY(filho<QPushButton>(j, "cmdAlt")->isEnabled());
        j->cmdAlt_Click();
        filho<QLineEdit>(j, "txtFonte")->setText("Rol");
        j->cmdAlt_Click();
        // Only the source was edited: code 99 must survive although the combo had nothing
        // selected, and the empty notes stay NULL.
        QCOMPARE(profissoes(1)[1], "2 1850-01-01 0 99 [Rol] [NULL]");
    }

    // Confirmation checks: the date first, the profession on insert only.
    void verificacoes()
    {
        DialogosScript d;
        frmProf *j = frmProf::Abre(Dono{1, "i", "Ana"}, nullptr);
        j->cmdIns_Click();
        d.espera(plat::Resposta::Ok, "Deve indicar uma data de referência!");
        j->cmdIns_Click();
        filho<MaskEdBox>(j, "mskData")->setText("01/01/1870");
        // The date is now present, so the next check is reached; the insertion has stayed open
        // since the first refusal.
        d.espera(plat::Resposta::Ok, "Deve indicar uma profissão!");
        j->cmdIns_Click();
        QCOMPARE(profissoes(1).size(), 2);
        filho<QComboBox>(j, "cmbProf")->setCurrentIndex(filho<QComboBox>(j, "cmbProf")->findText("Ferreiro"));
        // Stored as number 3, after this person's 2 and not after person 2's 5. The second 3 is
        // Ferreiro's code, and datafixa is 0, as the box was not ticked.
        j->cmdIns_Click();
        // Numbered after this individual's highest; the new row is shown.
        QCOMPARE(profissoes(1).last(), "3 1870-01-01 0 3 [NULL] [NULL]");
        QCOMPARE(filho<QComboBox>(j, "cmbProf")->currentText(), "Ferreiro");
        QCOMPARE(profissoes(2).size(), 1);
        QVERIFY(d.tudoUsado());
    }

    // The delete guard comes before its question, which starts with a blank.
    void eliminacao()
    {
        DialogosScript d;
        frmProf *j = frmProf::Abre(Dono{1, "i", "Ana"}, nullptr);
        d.espera(plat::Resposta::Sim, " Tem a certeza que deseja eliminar este registo?");
        j->cmdElim_Click();
        // Compares the whole text, which pins the leading blank.
        QCOMPARE(d.caixas.last().texto, " Tem a certeza que deseja eliminar este registo?");
        QCOMPARE(profissoes(1).size(), 1);
        // The window had opened on the 1850 row, so that one was deleted and the 1860 row is shown
        // next.
        QCOMPARE(filho<MaskEdBox>(j, "mskData")->Text(), "01/01/1860");
    }

    // The list comes by date, so row number 1, of 1860, is second, with its date in day/month/year
    // form.
    void profissoesDe()
    {
        const auto r = DadosProf::ProfissoesDe(1);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[1].profissao, "Lavrador");
        QCOMPARE(r[1].data, "01/01/1860");
    }
};

QTEST_MAIN(TestFrmProf)
#include "tst_frmprof.moc"
