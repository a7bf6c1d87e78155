// The search of the individual window through its buttons: criteria typed
// in search mode and in the date dialog, the results window, the three ends
// of a search, and the two tree buttons.
#include "BdpTeste.h"
#include "Controlos.h"
#include "DialogosScript.h"
#include "FixtureInd.h"
#include "FixturePesquisa.h"
#include "core/Comandos.h"
#include "individuals/frmInd.h"
#include "platform/Modos.h"
#include "results/VistaArvore.h"
#include "results/frmArv.h"
#include "results/frmDatas.h"
#include "results/frmResult.h"

#include <QCloseEvent>
#include <QTableView>
#include <QTreeWidget>
#include "platform/Recordset.h"
#include <QtTest>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using plat::Resposta;

namespace {

// The BDP, the scripted dialogs and the window that one test needs. `f` is a plain pointer that
// the struct does not delete: the window is loaded and unloaded through Janelas.
struct Ambiente {
    Ambiente()
    {
        // The codes and the individuals are put in the BDP before the window is loaded, so that it
        // opens on data already there.
        codigosInd();
        fixturePesquisa(bdp);
        f = Janelas::carregar<frmInd>();
    }
    ~Ambiente()
    {
        // The destructor body runs before the members are destroyed, so the windows go while `bdp`
        // and `d` still exist. The posted deletions are sent by hand so that they too are carried
        // out here and not after the BDP is gone.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows an individual as browsing would.
    void mostra(qint64 nind)
    {
        Recordset &rs = f->adoInd->recordset();
        QVERIFY(rs.find("nind", nind));
        f->ActualizaCampos(rs);
    }
    // The individual on which the browsing recordset stands, read apart from `nindMostrado()` so
    // that a test can check that the two agree.
    qint64 naLista() const { return f->adoInd->recordset().field("nind").toLongLong(); }
    BdpTeste bdp;
    DialogosScript d;
    frmInd *f = nullptr;
};

// The banner shows its state by background colour alone, so the tests read it from the palette of
// the frame.
QColor banner(const frmInd *f) { return filho<QFrame>(f, "fraFiltro")->palette().color(QPalette::Window); }

// Reads column 1 of the results row by row, in the order of the model. `r` must not be null, so
// the results window has to be open.
QStringList nomes(const frmResult *r)
{
    QStringList l;
    for (int i = 0; i < r->modelo()->rowCount(); ++i)
        l << r->modelo()->texto(i, 1);
    return l;
}

}

class TestPesquisaJanelaInd : public QObject {
    Q_OBJECT
private slots:
    void encontraEMostraOPrimeiro()
    {
        Ambiente a;
        frmInd *f = a.f;
        // The same button serves both steps: this click enters search mode and turns its caption
        // into the confirm one, and the next click runs the search.
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Loc);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Cancelar);
        QVERIFY(filho<QLineEdit>(f, "txtNind")->text().isEmpty());

        // Lower case finds the accented capital; "%" is the wildcard.
        filho<QLineEdit>(f, "txtNome")->setText("álvaro%");
        filho<QPushButton>(f, "cmdLoc")->click();
        frmResult *r = Janelas::obter<frmResult>();
        QVERIFY(r);
        QCOMPARE(r->modo(), ModoResultado::Individuos);
        QCOMPARE(nomes(r), QStringList{"Álvaro Pires"});
        // The individual window follows the first row of the results without any selection by the
        // test.
        QCOMPARE(f->nindMostrado(), 2);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(banner(f), Modos::CorFiltroPesquisa);
        // While the results are open the buttons that would edit, move or close are disabled,
        // although the mode is already back to Cons.
        for (QWidget *b : std::initializer_list<QWidget *>{filho<QPushButton>(f, "cmdIns"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdFechar"),
                                                           filho<QPushButton>(f, "cmdPrim"), filho<QPushButton>(f, "cmdUlt")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(f->activa());

        // Another search cannot start while this one is under way.
        filho<QPushButton>(f, "cmdLoc")->setEnabled(true);
        filho<QPushButton>(f, "cmdLoc")->setText(Comandos::Localizar);
        filho<QPushButton>(f, "cmdLoc")->click();
        QCOMPARE(f->modo(), Modos::Cons);
        QVERIFY(a.d.caixas.isEmpty());
    }

    void nadaOuSemCriterioFicaNaPesquisa()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QPushButton>(f, "cmdLoc")->click();   // no criterion: nothing asked, nothing said
        QVERIFY(a.d.caixas.isEmpty());
        filho<QLineEdit>(f, "txtNome")->setText("Ninguém");
        // The answer has to be scripted before the click, because the message is raised while the
        // click is being handled. `tudoUsado()` afterwards proves that it was in fact shown.
        a.d.espera(Resposta::Ok, "Não existem registos que cumprem os requisitos especificados.");
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(a.d.tudoUsado());
        QVERIFY(!Janelas::obter<frmResult>());
        // A search that finds nothing leaves the window in search mode with the typed text in
        // place, so the criteria can be changed and confirmed again, as the next search does.
        QCOMPARE(f->modo(), Modos::Loc);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("Ninguém"));
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        // The apostrophe is matched literally.
        filho<QLineEdit>(f, "txtNome")->setText("d'Ávila");
        filho<QPushButton>(f, "cmdLoc")->click();
        QCOMPARE(nomes(Janelas::obter<frmResult>()), QStringList{"d'Ávila"});
    }

    // The three ends of a search, after a row other than the first was chosen.
    void fins_data()
    {
        // The column holds the object name of the button in the results window, and `fins()` runs
        // once for each row.
        QTest::addColumn<QString>("botao");
        QTest::newRow("OK") << "cmdOk";
        QTest::newRow("Terminar") << "cmdT";
        QTest::newRow("Cancelar") << "cmdFechar";
    }
    void fins()
    {
        QFETCH(QString, botao);
        Ambiente a;
        frmInd *f = a.f;
        a.mostra(6);
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
        filho<QPushButton>(f, "cmdLoc")->click();
        frmResult *r = Janelas::obter<frmResult>();
        // Row 2 is chosen below, so at least three results are needed.
        QVERIFY(r && r->modelo()->rowCount() > 2);
        // The key and the row count are copied now because the results window, and its model with
        // it, is gone by the time they are compared.
        const qint64 escolhido = r->modelo()->chave(2);
        const int naPesquisa = r->modelo()->rowCount();
        // Changing the current row is enough to make the individual window show that person. No
        // button is pressed.
        filho<QTableView>(r, "dtgProf")->setCurrentIndex(r->modelo()->index(2, 1));
        QCOMPARE(f->nindMostrado(), escolhido);
        QVERIFY(!filho<QPushButton>(f, "cmdAlt")->isEnabled());

        filho<QAbstractButton>(r, botao)->click();
        QVERIFY(!Janelas::obter<frmResult>());
        // Cancelling goes back to empty criteria with the search still under way, so it is checked
        // apart and returns. The checks after this block hold for the two other ends, which leave
        // search mode.
        if (botao == "cmdFechar") {
            QVERIFY(ProtocoloPesquisa::EmPesquisa());
            QCOMPARE(f->modo(), Modos::Loc);
            QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Confirmar);
            QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Cancelar);
            QVERIFY(filho<QPushButton>(f, "cmdLoc")->isEnabled() && filho<QPushButton>(f, "cmdIns")->isEnabled());
            QVERIFY(filho<QLineEdit>(f, "txtNome")->text().isEmpty() && !filho<QRadioButton>(f, "optSexo", 0)->isChecked());
            QCOMPARE(banner(f), Modos::CorFiltroPesquisa);
            QVERIFY(!f->adoFiltro->recordset().isOpen());
            // The search goes on, and "cance&Lar" leaves it.
            filho<QPushButton>(f, "cmdIns")->click();
            QVERIFY(!ProtocoloPesquisa::EmPesquisa());
            QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
            return;
        }
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        for (QWidget *b : std::initializer_list<QWidget *>{filho<QPushButton>(f, "cmdIns"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdFechar")})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(banner(f), Modos::CorFiltroNormal);
        QCOMPARE(f->nindMostrado(), escolhido);
        // Both go back to browsing the whole BDP on the individual shown: the
        // banner counts the BDP, not the search.
        QCOMPARE(a.naLista(), escolhido);
        Recordset &lista = f->adoInd->recordset();
        // `posicao()` counts from zero and the label from one, hence the + 1 in the next check.
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString::number(lista.recordCount()));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString::number(lista.posicao() + 1));
        // Without this the two label checks would prove little: if the search had found everybody,
        // a list still limited to the results would show the same total.
        QVERIFY(lista.recordCount() > naPesquisa);
    }

    // The date dialog through the window: an individual married twice is
    // found by his second marriage, beside his second wife.
    void datasDaJanela()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdLoc")->click();
        filho<QPushButton>(f, "cmdLocDat")->click();
        frmDatas *d = Janelas::obter<frmDatas>();
        // The individual window is inactive while the date dialog is open and must be active again
        // after OK, before the search can be confirmed.
        QVERIFY(d && !f->activa());
        filho<QAbstractButton>(d, "optData(1)")->click();
        // The date is typed day first. 15/06/1810 is the marriage of João and Ana, so both spouses
        // are expected and Maria is not.
        filho<MaskEdBox>(d, "mskDt(0)")->setText("15/06/1810");
        d->cmdOk_Click();
        QVERIFY(f->activa());
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(!Janelas::obter<frmDatas>());
        QCOMPARE(nomes(Janelas::obter<frmResult>()), (QStringList{"Ana", "João da Silva"}));
    }

    void arvores()
    {
        Ambiente a;
        frmInd *f = a.f;
        a.mostra(3);   // no family of origin: "ar&V." does nothing
        filho<QPushButton>(f, "cmdDirFam", 1)->click();
        QVERIFY(!Janelas::obter<frmArv>());

        a.mostra(7);
        filho<QPushButton>(f, "cmdDirFam", 1)->click();
        frmArv *arv = Janelas::obter<frmArv>();
        QVERIFY(arv && !f->activa());
        QCOMPARE(arv->tipo(), TipoArvore::Individuo);
        QCOMPARE(ChavesArvore(filho<QTreeWidget>(arv, "tvw")), (QStringList{"i<", "p<i", "m<i"}));
        // Sends the close event straight to the tree window, as closing it by hand would. The
        // deferred deletion is then flushed so that the old window is gone before the next check
        // that no tree is open.
        QCloseEvent e;
        QCoreApplication::sendEvent(arv, &e);
        QVERIFY(f->activa());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        a.mostra(3);   // no family: "con&Juge" does nothing
        filho<QPushButton>(f, "Command1")->click();
        QVERIFY(!Janelas::obter<frmArv>());

        // "con&Juge" on the second family of João: Ana.
        a.mostra(4);
        // The row is looked up by family number, so the test does not depend on the order of the
        // grid. It stays at -1 when family 11 is missing, and the check below stops the test
        // before that value is used as a row.
        int linha = -1;
        for (int i = 0; i < filho<QTableWidget>(f, "dtgProf")->rowCount(); ++i)
            if (filho<QTableWidget>(f, "dtgProf")->item(i, 0)->text() == "11")
                linha = i;
        QVERIFY(linha >= 0);
        // The current row of the grid decides whose spouse is shown: with family 11 chosen, the
        // tree opens on individual 6.
        filho<QTableWidget>(f, "dtgProf")->setCurrentCell(linha, 0);
        filho<QPushButton>(f, "Command1")->click();
        arv = Janelas::obter<frmArv>();
        QVERIFY(arv);
        QCOMPARE(arv->tipo(), TipoArvore::Conjuge);
        QCOMPARE(filho<QLineEdit>(arv, "txtNind")->text(), QString("6"));
        arv->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A family without another spouse.
        a.bdp.executa("INSERT INTO familias (nfamilia, nind) VALUES (13, 14)");
        a.mostra(14);
        filho<QTableWidget>(f, "dtgProf")->setCurrentCell(0, 0);
        a.d.espera(Resposta::Ok, "Não existe informação sobre o conjuge.");
        filho<QPushButton>(f, "Command1")->click();
        QVERIFY(a.d.tudoUsado());
        QVERIFY(!Janelas::obter<frmArv>());
        QVERIFY(f->activa());
    }
};

QTEST_MAIN(TestPesquisaJanelaInd)
#include "tst_pesquisajanelaind.moc"
