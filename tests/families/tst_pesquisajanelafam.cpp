// The search of the family window through its buttons: criteria, the date
// dialog's family options, the results window and the three ends.
#include "BdpTeste.h"
#include "Controlos.h"
#include "DialogosScript.h"
#include "FixturePesquisa.h"
#include "core/Comandos.h"
#include "families/frmFam.h"
#include "platform/Modos.h"
#include "results/VistaArvore.h"
#include "results/frmDatas.h"
#include "results/frmResult.h"

#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using plat::Resposta;

namespace {

// The member order matters: the database and the dialog script exist before the constructor body
// loads the window, and the destructor body unloads the windows while both are still alive.
struct Ambiente {
    Ambiente()
    {
        fixturePesquisa(bdp);
        // Gives family 11 a residence of its own, beside what the fixture stores; encontraPeloPai
        // expects one lvInfo item once that family is current.
        bdp.executa("INSERT INTO residencia (numero, tiporesid, dataref) VALUES (11, 'f', '1815-01-01')");
        f = Janelas::carregar<frmFam>();
    }
    ~Ambiente()
    {
        Janelas::descarregarTodas();
        // Deletes posted with deleteLater wait for an event loop, and none runs between two tests,
        // so they are delivered here, before the database goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BdpTeste bdp;
    DialogosScript d;
    frmFam *f = nullptr;
};

// Reads the first column in row order, so a comparison with its result checks the order of the
// families as well as which ones were found.
QStringList chaves(const frmResult *r)
{
    QStringList l;
    for (int i = 0; i < r->modelo()->rowCount(); ++i)
        l << r->modelo()->texto(i, 0);
    return l;
}

QColor banner(const frmFam *f) { return filho<QFrame>(f, "fraFiltro")->palette().color(QPalette::Window); }

}

class TestPesquisaJanelaFam : public QObject {
    Q_OBJECT
private slots:
    // The same button starts and runs the search: the first click on cmdLoc enters the criteria
    // mode and turns cmdIns into the cancel button, the second click looks for what was typed.
    void encontraPeloPai()
    {
        Ambiente a;
        frmFam *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Loc);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Cancelar);
        filho<QLineEdit>(f, "txtPnome")->setText("joão%");
        filho<QPushButton>(f, "cmdLoc")->click();
        frmResult *r = Janelas::obter<frmResult>();
        QVERIFY(r);
        QCOMPARE(r->modo(), ModoResultado::Familias);
        QCOMPARE(chaves(r), (QStringList{"10", "11"}));
        QCOMPARE(r->modelo()->texto(0, 2), QString("01/01/1800"));
        // The first row found becomes the family shown without any selection by the test.
        QCOMPARE(f->familiaMostrada(), 10);
        QCOMPARE(banner(f), Modos::CorFiltroPesquisa);
        QCOMPARE(ChavesArvore(filho<QTreeWidget>(r, "tvw")), (QStringList{"p<", "m<"}));
        // While the results window is open the family window's own commands must all be off; the
        // button's name in the message tells which one was left on.
        for (QWidget *b : std::initializer_list<QWidget *>{filho<QPushButton>(f, "cmdInsF"), filho<QPushButton>(f, "cmdElimF"), filho<QPushButton>(f, "cmdIns"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdAlt"),
                                                           filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdFechar"), filho<QPushButton>(f, "cmdPrim")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

        // Moving the current row in the results drives the family window, so 10 gives way to 11,
        // and the move must not turn the child buttons back on.
        filho<QTableView>(r, "dtgProf")->setCurrentIndex(r->modelo()->index(1, 0));
        QCOMPARE(f->familiaMostrada(), 11);
        QVERIFY(!filho<QPushButton>(f, "cmdInsF")->isEnabled() && !filho<QPushButton>(f, "cmdElimF")->isEnabled());
        QCOMPARE(filho<QTreeWidget>(r, "lvInfo")->topLevelItemCount(), 1);
    }

    void nadaOuSemCriterio()
    {
        Ambiente a;
        frmFam *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QLineEdit>(f, "txtNFam")->setText("99");
        // The answer is queued before the click because the box opens and is answered inside it;
        // tudoUsado then proves that the box did appear.
        a.d.espera(Resposta::Ok, "Não existem registos que cumprem os requisitos especificados.");
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(a.d.tudoUsado());
        QCOMPARE(f->modo(), Modos::Loc);
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        // With no family found the search goes on: the criteria stay open, and the filter's
        // recordset was not left open on an empty result.
        QVERIFY(!f->adoFiltro->recordset().isOpen());

        // Nothing asked: the search ends on the browse list's family.
        filho<QLineEdit>(f, "txtNFam")->clear();
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
        QVERIFY(!Janelas::obter<frmResult>());
    }

    // The first-child date through the dialog (family 10's earliest dated
    // child is of 1812: the undated one is ignored); its birth option is not
    // offered to the family window.
    void datasDaJanela()
    {
        Ambiente a;
        frmFam *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QPushButton>(f, "cmdLocDat")->click();
        frmDatas *d = Janelas::obter<frmDatas>();
        // The family window is inactive while the date dialog is up and must become active again
        // once it is confirmed.
        QVERIFY(d && !f->activa());
        QVERIFY(!filho<QAbstractButton>(d, "optData(0)")->isEnabled());
        // Option 3 asks for the first child's date and option 1 of the second group for an
        // interval, its ends in mskDt(1) and mskDt(2). The year 1811 leaves out family 10, whose
        // date is of 1812, so only 11 may be found.
        filho<QAbstractButton>(d, "optData(3)")->click();
        filho<QAbstractButton>(d, "optTData(1)")->click();
        filho<MaskEdBox>(d, "mskDt(1)")->setText("01/01/1811");
        filho<MaskEdBox>(d, "mskDt(2)")->setText("31/12/1811");
        d->cmdOk_Click();
        QVERIFY(f->activa());
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(!Janelas::obter<frmDatas>());
        QCOMPARE(chaves(Janelas::obter<frmResult>()), QStringList{"11"});
    }

    // Each row names a button of the results window; fins presses it after the same search.
    void fins_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("OK") << "cmdOk";
        QTest::newRow("Terminar") << "cmdT";
        QTest::newRow("Cancelar") << "cmdFechar";
    }
    void fins()
    {
        QFETCH(QString, botao);
        Ambiente a;
        frmFam *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QLineEdit>(f, "txtPnome")->setText("joão%");
        filho<QPushButton>(f, "cmdLoc")->click();
        frmResult *r = Janelas::obter<frmResult>();
        // The second row is made current first, so an end that fell back on the first family found
        // would show 10 and not 11.
        filho<QTableView>(r, "dtgProf")->setCurrentIndex(r->modelo()->index(1, 0));
        filho<QAbstractButton>(r, botao)->click();
        QVERIFY(!Janelas::obter<frmResult>());
        // Cancelling goes back one stage only: the search is still on, with its criteria emptied
        // and its buttons ready for another try.
        if (botao == "cmdFechar") {
            QVERIFY(ProtocoloPesquisa::EmPesquisa());
            QCOMPARE(f->modo(), Modos::Loc);
            QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Confirmar);
            QVERIFY(filho<QPushButton>(f, "cmdLoc")->isEnabled() && filho<QPushButton>(f, "cmdIns")->isEnabled());
            QVERIFY(filho<QLineEdit>(f, "txtPnome")->text().isEmpty());
            QCOMPARE(banner(f), Modos::CorFiltroPesquisa);
            return;
        }
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QVERIFY(filho<QPushButton>(f, "cmdAlt")->isEnabled() && filho<QPushButton>(f, "cmdLoc")->isEnabled() && filho<QPushButton>(f, "cmdPrim")->isEnabled());
        QCOMPARE(banner(f), Modos::CorFiltroNormal);
        QCOMPARE(f->familiaMostrada(), 11);
        // The browse recordset itself must stand on family 11, not only the boxes, since both are
        // checked after the search is over.
        QCOMPARE(f->adoFam->recordset().field("nfamilia").toLongLong(), 11);
    }
};

QTEST_MAIN(TestPesquisaJanelaFam)
#include "tst_pesquisajanelafam.moc"
