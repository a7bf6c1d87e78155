// The windows of the search results: the date dialog and its openers, the
// results window in both modes with its three ends, and the tree window.
#include "BdpTeste.h"
#include "Controlos.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "platform/Recordset.h"
#include "results/VistaArvore.h"
#include "results/frmArv.h"
#include "results/frmDatas.h"
#include "results/frmResult.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>
#include <QTreeWidget>
#include <QHeaderView>
#include <QtTest>

namespace {

// A stand-in for a searching window: only its enabled state matters here.
Janela *janela(const QString &nome)
{
    // The tests never delete this window themselves. Registering it lets
    // Janelas::descarregarTodas() in fecha() reach it after the test.
    auto *j = new Janela(nome);
    Janelas::regista(j);
    return j;
}

// Joins the first two columns of every top-level row with "|", so one comparison checks the number
// of rows, their order and both texts. An empty second column still leaves its separator: a date
// without a name reads "03/03/1802|".
QStringList linhasLista(QTreeWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(0) + "|" + l->topLevelItem(i)->text(1);
    return r;
}

// A searching window as the results window sees it: records every call.
struct Receptor : QObject, ReceptorResultado {
    // Keys in order of arrival. Tests compare the whole list, so an unwanted extra call, such as
    // one made while the window fills itself, fails them too.
    QList<qint64> mostrados;
    // Ends that went through, with the key handed over. An end refused through falha is not in
    // here.
    QList<std::pair<Fim, qint64>> fins;
    // What the results window gets when it asks for the couple. Set it before the window opens or
    // before the current row moves, because the tree is built at those moments.
    Casal casal;
    // While true, TerminaResultado throws, which plays a searching window that cannot finish its
    // work.
    bool falha = false;
    void MostraEscolhido(qint64 chave) override { mostrados << chave; }
    Casal CasalMostrado() const override { return casal; }
    void TerminaResultado(Fim fim, qint64 chave) override
    {
        // Throws before the append below, so a failed attempt leaves no entry and a test can count
        // the successful ends alone.
        if (falha)
            throw std::runtime_error("falhou");
        fins << std::pair{fim, chave};
    }
};

// 1 Manuel and 2 Rosa, family 1, married 1765 at Cristóval; their son
// 3 José (family of origin 1) has two professions; 4 has a Null name; 5
// has family of origin 0. Family 2 has neither type nor date.
void genealogia(BdpTeste &bdp)
{
    // José's professions go in with the later date first (1800, then 1790), so a list in date
    // order cannot come from the order of insertion. Number 1 has a residence of kind 'f' and
    // another of kind 'i': the same number can mean a family or an individual, and the kind tells
    // them apart.
    bdp.executa({
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160302', 'Cristóval', "
        "'1603', 2)",
        "INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (1, 'Manuel', 'm', '1740-01-02')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Rosa', 'f')",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (3, 'José', 'm', 1)",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (4, NULL, 'f')",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (5, 'Zé', 'm', 0)",
        "INSERT INTO familia (nfamilia, tipocasal, datacasam, localcasam, tipolocalcasam) VALUES "
        "(1, 'C', '1765-04-03', '160302', 'F')",
        "INSERT INTO familia (nfamilia) VALUES (2)",
        "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)", "INSERT INTO familias (nfamilia, nind) VALUES (1, 2)",
        "INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador')",
        "INSERT INTO profissao (codprof, profissao) VALUES (2, '*Moleiro')",
        "INSERT INTO profissoes (nind, idprofissao, dataref, codprof) VALUES (3, 1, '1800-01-01', 2)",
        "INSERT INTO profissoes (nind, idprofissao, dataref, codprof) VALUES (3, 2, '1790-01-01', 1)",
        "INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) VALUES (1, 'f', '1770-02-03', "
        "'160302', 'F')",
        "INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) VALUES (1, 'i', '1771-02-03', "
        "'160302', 'F')",
    });
}

// Qt normally handles deleteLater() once control is back in the event loop, which does not happen
// between the steps of a test. Sending the DeferredDelete events by hand destroys the unloaded
// windows now, so none of them reaches into the next test.
void fecha()
{
    Janelas::descarregarTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

// The windows live in the Janelas registry, which outlasts a single test, while the database, the
// dialog script and the receiver are locals of the test function. Tests of the date dialog use no
// database; the others open one and mostly fill it with genealogia() before they run a query.
class TestJanelasResultados : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and every data row, also when a failed check has
    // returned early. The locals of the test are gone by then, so a results window left open is
    // unloaded after its receiver was destroyed.
    void cleanup() { fecha(); }

    // ---------------------------------------------------------------- frmDatas

    void datasFrescoPorCadaAbridor()
    {
        DialogosScript d;
        Janela *ind = janela("frmInd");
        frmDatas *f = frmDatas::Abre(AberturaDatas::Individuo, ind);
        QVERIFY(!ind->activa());
        QVERIFY(f->activa());
        // The individual search offers all four kinds of date, and the first one starts out
        // chosen. The family search further down disables 0 and 2, which moves its starting choice
        // to 1.
        for (int i = 0; i < 4; ++i)
            QVERIFY(filho<QAbstractButton>(f, QString("optData(%1)").arg(i))->isEnabled());
        QVERIFY(filho<QAbstractButton>(f, "optData(0)")->isChecked());
        QVERIFY(filho<QAbstractButton>(f, "optTData(0)")->isChecked());
        // The frames are numbered the other way round from the options: optTData(0), the fixed
        // date, shows fraD(1), and optTData(1), the interval, shows fraD(0). isHidden() asks about
        // the widget's own state, so the answer does not depend on whether its parents are on
        // screen.
        QVERIFY(!filho<QWidget>(f, "fraD(1)")->isHidden());
        QVERIFY(filho<QWidget>(f, "fraD(0)")->isHidden());
        QCOMPARE(filho<MaskEdBox>(f, "mskDt(0)")->Text(), MaskEdBox::vazio());
        f->cmdC_Click();
        QVERIFY(ind->activa());

        Janela *fam = janela("frmFam");
        f = frmDatas::Abre(AberturaDatas::Familia, fam);
        QVERIFY(!fam->activa());
        QVERIFY(!filho<QAbstractButton>(f, "optData(0)")->isEnabled());
        QVERIFY(!filho<QAbstractButton>(f, "optData(2)")->isEnabled());
        // The first option the family search offers, never a disabled one.
        QVERIFY(filho<QAbstractButton>(f, "optData(1)")->isChecked());
    }

    // Leaving a mode blanks its fields, so a date typed for one mode cannot linger unseen behind
    // the other. mskDt(0) holds the fixed date, mskDt(1) and mskDt(2) the two ends of the
    // interval.
    void datasModosLimpamOOutro()
    {
        DialogosScript d;
        frmDatas *f = frmDatas::Abre(AberturaDatas::Individuo, janela("frmInd"));
        auto *fixa = filho<MaskEdBox>(f, "mskDt(0)");
        auto *de = filho<MaskEdBox>(f, "mskDt(1)");
        auto *ate = filho<MaskEdBox>(f, "mskDt(2)");
        fixa->setText("01/02/1800");
        // click() acts as the user would and emits clicked(), which setChecked() would not do.
        filho<QAbstractButton>(f, "optTData(1)")->click();
        QCOMPARE(fixa->Text(), MaskEdBox::vazio());
        QVERIFY(!filho<QWidget>(f, "fraD(0)")->isHidden());
        de->setText("01/01/1780");
        ate->setText("31/12/1799");
        filho<QAbstractButton>(f, "optTData(0)")->click();
        QCOMPARE(de->Text(), MaskEdBox::vazio());
        QCOMPARE(ate->Text(), MaskEdBox::vazio());
    }

    // OK checks the dates; OK, Cancelar, the close box and the search's
    // reading each give the opener back.
    void datasOkValidaEDevolveOAbridor()
    {
        DialogosScript d;
        Janela *ind = janela("frmInd");
        frmDatas *f = frmDatas::Abre(AberturaDatas::Individuo, ind);
        filho<QAbstractButton>(f, "optTData(1)")->click();
        filho<MaskEdBox>(f, "mskDt(1)")->setText("01/01/1780");
        // The interval has a start but no end, so OK has to complain. The expected box is
        // announced first, because it opens and is answered inside cmdOk_Click().
        d.espera(plat::Resposta::Ok, "Deve inserir uma data válida!");
        f->cmdOk_Click();
        // A refused OK changes nothing: the dialog keeps the focus of work and the opener stays
        // disabled.
        QVERIFY(f->activa());
        QVERIFY(!ind->activa());

        filho<MaskEdBox>(f, "mskDt(2)")->setText("31/12/1799");
        f->cmdOk_Click();
        QVERIFY(ind->activa());
        QVERIFY(!f->activa());
        // An accepted OK deactivates the dialog but keeps it loaded, since the typed dates are
        // still to be read by the search or shown again by a second Abre.
        QCOMPARE(Janelas::obter<frmDatas>(), f);

        // "Datas" again: the same choices, active again.
        QCOMPARE(frmDatas::Abre(AberturaDatas::Individuo, ind), f);
        QVERIFY(f->activa());
        QCOMPARE(filho<MaskEdBox>(f, "mskDt(1)")->Text(), QString("01/01/1780"));
        QCloseEvent e;
        // The event is delivered directly and handled before sendEvent() returns. Unlike OK,
        // closing unloads the dialog, so the registry no longer finds it.
        QCoreApplication::sendEvent(f, &e);
        QVERIFY(ind->activa());
        QVERIFY(!Janelas::obter<frmDatas>());
        // Without this check the test would also pass if the announced message box had never
        // appeared.
        QVERIFY(d.tudoUsado());
    }

    // A dialog left by a family search and shown by the individual window:
    // each step leaves someone to work with, and OK gives back the window
    // that showed it last.
    void datasDeixadoPelaFamiliaNaoPrendeOIndividuo()
    {
        DialogosScript d;
        Janela *ind = janela("frmInd");
        Janela *fam = janela("frmFam");
        frmDatas *f = frmDatas::Abre(AberturaDatas::Familia, fam);
        filho<MaskEdBox>(f, "mskDt(0)")->setText("03/04/1765");
        f->cmdOk_Click();
        QVERIFY(fam->activa() && ind->activa());

        // Abre returns the dialog already loaded and hands it to the new opener. The individual
        // window is now the disabled one, and the family window must stay active because this
        // dialog will not give it back a second time.
        QCOMPARE(frmDatas::Abre(AberturaDatas::Individuo, ind), f);
        QVERIFY(fam->activa());
        QVERIFY(!ind->activa() && f->activa());
        // The options follow the new opener, so 0 is available again, but the choice made for the
        // family search stays on 1.
        QVERIFY(filho<QAbstractButton>(f, "optData(0)")->isEnabled());
        QVERIFY(filho<QAbstractButton>(f, "optData(1)")->isChecked());
        f->cmdOk_Click();
        QVERIFY(ind->activa() && fam->activa());

        // Reading for the search uses the dialog up: it returns the criterion and unloads the
        // window, so the second reading below finds nothing. Option 1 with the fixed date
        // "03/04/1765" gives Casamento and 3 April 1765, day before month.
        const std::optional<CriterioData> c = frmDatas::LePelaPesquisa(AberturaDatas::Individuo);
        QVERIFY(c);
        QCOMPARE(c->tipo, TipoData::Casamento);
        QCOMPARE(c->de, QDate(1765, 4, 3));
        QVERIFY(!Janelas::obter<frmDatas>());
        QVERIFY(!frmDatas::LePelaPesquisa(AberturaDatas::Individuo));
    }

    // ---------------------------------------------------------------- frmResult

    void resultadoIndividuos()
    {
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;   // no box expected: a Null name shows blank
        Recordset rs;
        // Starting at 3 makes the row equal to nind minus 3: row 0 has parents, row 1 a Null name
        // and row 2 a family of origin of 0. The key comes first in the query, since the window
        // takes it from column 0.
        rs.open("SELECT nind, nome, famorig FROM individuo WHERE nind >= 3 ORDER BY nind");
        Receptor r;
        frmResult *f = frmResult::Abre(ModoResultado::Individuos, rs, &r, &r);
        QCOMPARE(f->caption(), QString("Resultados da pesquisa de indivíduos"));
        auto *g = filho<QTableView>(f, "dtgProf");
        // The key column is hidden from the user but stays in the model, where chaveActual() can
        // still give 3 for the first row. In the family mode the same column is visible.
        QVERIFY(g->isColumnHidden(0));
        ModeloResultado *m = f->modelo();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("nome"));
        QCOMPARE(m->texto(0, 1), QString("José"));
        QCOMPARE(m->texto(0, 2), QString("1"));
        QCOMPARE(m->texto(1, 1), QString());
        QCOMPARE(m->texto(2, 2), QString());   // famorig 0
        QCOMPARE(f->chaveActual(), 3);
        QCOMPARE(ChavesArvore(filho<QTreeWidget>(f, "tvw")), (QStringList{"i<", "p<i", "m<i"}));
        QCOMPARE(filho<QLabel>(f, "lblInfo")->text(), QString("Lista de Profissões Conhecidas"));
        auto *lv = filho<QTreeWidget>(f, "lvInfo");
        QCOMPARE(lv->headerItem()->text(1), QString("Profissão"));
        QCOMPARE(linhasLista(lv), (QStringList{"01/01/1790|Lavrador", "01/01/1800|*Moleiro"}));
        QVERIFY(r.mostrados.isEmpty());   // the fill chooses nothing

        // Moving the current row does three things at once: it reports the key to the receiver,
        // rebuilds the tree and refills the list. Row 2 is individual 5, with neither parents nor
        // professions, so the tree shrinks to its root and the list empties but keeps its
        // headings.
        g->setCurrentIndex(m->index(2, 1));
        QCOMPARE(r.mostrados, QList<qint64>{5});
        QCOMPARE(ChavesArvore(filho<QTreeWidget>(f, "tvw")), QStringList{"i<"});
        QCOMPARE(lv->topLevelItemCount(), 0);
        QCOMPARE(lv->headerItem()->text(0), QString("Data"));

        // A key that is not a number leaves the list empty and raises no error.
        f->Dados("x");
        QCOMPARE(lv->topLevelItemCount(), 0);
        // The close box does nothing.
        QCloseEvent e;
        QCoreApplication::sendEvent(f, &e);
        QCOMPARE(Janelas::obter<frmResult>(), f);
    }

    void resultadoFamilias()
    {
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;
        Recordset rs;
        rs.open("SELECT nfamilia, tipocasal, datacasam FROM familia ORDER BY nfamilia");
        Receptor r;
        // The couple of family 1, the wife by a number that names nobody.
        r.casal = {"1", "Manuel", "99", "Rosa"};
        frmResult *f = frmResult::Abre(ModoResultado::Familias, rs, &r, &r);
        QCOMPARE(f->caption(), QString("Resultados da pesquisa de famílias"));
        ModeloResultado *m = f->modelo();
        QVERIFY(!filho<QTableView>(f, "dtgProf")->isColumnHidden(0));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Data Casam"));
        // Neither the headers nor the caption are cut.
        auto *grelha = filho<QTableView>(f, "dtgProf");
        // sectionSizeHint() is the width the header needs for its own text, so a narrower column
        // would cut the heading.
        for (int c = 0; c < 3; ++c)
            QVERIFY(grelha->columnWidth(c) >= grelha->horizontalHeader()->sectionSizeHint(c));
        QVERIFY(f->moldura()->width() > f->moldura()->fontMetrics().horizontalAdvance(f->caption()));
        QCOMPARE((QStringList{m->texto(0, 0), m->texto(0, 1), m->texto(0, 2)}),
                 (QStringList{"1", "C", "03/04/1765"}));
        QCOMPARE((QStringList{m->texto(1, 1), m->texto(1, 2)}), (QStringList{"", ""}));
        auto *tvw = filho<QTreeWidget>(f, "tvw");
        // Both spouses are roots without children: Manuel has no family of origin, and number 99
        // finds nobody, so the wife appears by the name alone.
        QCOMPARE(ChavesArvore(tvw), (QStringList{"p<", "m<"}));
        QCOMPARE(tvw->topLevelItem(1)->text(0), QString("Rosa"));
        // The residence of 1771 also has number 1 but is of kind 'i', so it belongs to individual
        // 1 and must not show up for family 1.
        QCOMPARE(linhasLista(filho<QTreeWidget>(f, "lvInfo")), QStringList{"03/02/1770|Cristóval"});

        // Cleared before the row changes, because the window asks the receiver for the couple
        // while it rebuilds the tree.
        r.casal = {};
        filho<QTableView>(f, "dtgProf")->setCurrentIndex(m->index(1, 0));
        QCOMPARE(r.mostrados, QList<qint64>{2});
        QCOMPARE(tvw->topLevelItemCount(), 0);
        QCOMPARE(filho<QTreeWidget>(f, "lvInfo")->topLevelItemCount(), 0);
    }

    // The list reads the stored rows: user-made names keep their "*", a
    // profession whose code left the list still shows its date, and only the
    // owner's kind of residence counts.
    void listaInfoDasLinhasGuardadas_data()
    {
        QTest::addColumn<bool>("individuos");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("profissões") << true << QStringList{"02/02/1801|*Moleiro", "03/03/1802|"};
        QTest::newRow("residências") << false << QStringList{"04/04/1803|*Casal Novo"};
    }
    void listaInfoDasLinhasGuardadas()
    {
        QFETCH(bool, individuos);
        QFETCH(QStringList, linhas);
        BdpTeste bdp;
        genealogia(bdp);
        // Added to the common genealogy for individual 5 and family 2, which have no rows there.
        // Code 99 matches no profession, so its row keeps the date with a blank name. The
        // residence of kind 'i' with number 2 would show up as a second line if the kind were
        // ignored.
        bdp.executa({
            "INSERT INTO profissoes (nind, idprofissao, dataref, codprof) VALUES (5, 1, '1802-03-03', 99)",
            "INSERT INTO profissoes (nind, idprofissao, dataref, codprof) VALUES (5, 2, '1801-02-02', 2)",
            "INSERT INTO lugar (codlugar, nomelugar, codparoquia) VALUES ('16030299', '*Casal Novo', '160302')",
            "INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) VALUES (2, 'f', "
            "'1803-04-04', '16030299', 'L')",
            "INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) VALUES (2, 'i', "
            "'1800-01-01', '160302', 'F')",
        });
        DialogosScript d;
        Recordset rs;
        // One row is enough: opening makes the first row current and fills the list, so nothing
        // has to be chosen.
        rs.open(individuos ? "SELECT nind, nome, famorig FROM individuo WHERE nind = 5"
                           : "SELECT nfamilia, tipocasal, datacasam FROM familia WHERE nfamilia = 2");
        Receptor r;
        frmResult *f = frmResult::Abre(individuos ? ModoResultado::Individuos : ModoResultado::Familias, rs, &r, &r);
        QCOMPARE(linhasLista(filho<QTreeWidget>(f, "lvInfo")), linhas);
    }

    // Each button hands its end to the searching window and unloads the
    // window; a failed end leaves it open.
    void resultadoFins_data()
    {
        QTest::addColumn<QString>("botao");
        // The end is kept as an int, so the test data needs no metatype for the enum.
        QTest::addColumn<int>("fim");
        QTest::newRow("OK") << "cmdOk" << int(ReceptorResultado::Fim::Ok);
        QTest::newRow("Terminar") << "cmdT" << int(ReceptorResultado::Fim::Terminar);
        QTest::newRow("Cancelar") << "cmdFechar" << int(ReceptorResultado::Fim::Cancelar);
    }
    void resultadoFins()
    {
        QFETCH(QString, botao);
        QFETCH(int, fim);
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;
        Recordset rs;
        rs.open("SELECT nind, nome, famorig FROM individuo ORDER BY nind");
        Receptor r;
        frmResult *f = frmResult::Abre(ModoResultado::Individuos, rs, &r, &r);
        // Row 1 is individual 2. Moving off the first row shows that the key handed over is the
        // current one and not simply the first.
        filho<QTableView>(f, "dtgProf")->setCurrentIndex(f->modelo()->index(1, 1));

        // The button fails first. The text of the exception reaches the user in a message box, and
        // the window stays loaded so that the same button can be tried again.
        r.falha = true;
        d.espera(plat::Resposta::Ok, "falhou");
        filho<QAbstractButton>(f, botao)->click();
        QCOMPARE(Janelas::obter<frmResult>(), f);

        r.falha = false;
        filho<QAbstractButton>(f, botao)->click();
        // One entry after two clicks: the failed attempt recorded nothing.
        QCOMPARE(r.fins.size(), 1);
        QCOMPARE(int(r.fins[0].first), fim);
        QCOMPARE(r.fins[0].second, 2);
        QVERIFY(!Janelas::obter<frmResult>());
    }

    // In a window area lower than the form, the form still opens wholly in
    // sight, its buttons included.
    void resultadoCabeNaAreaBaixa()
    {
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;
        QMdiArea area;
        area.resize(900, 480);
        area.show();
        Janelas::setAreaMdi(&area);
        Recordset rs;
        rs.open("SELECT nind, nome, famorig FROM individuo ORDER BY nind");
        Receptor r;
        frmResult *f = frmResult::Abre(ModoResultado::Individuos, rs, &r, &r);
        // Both rectangles are copied before anything is unloaded, so the check at the end needs
        // neither the window nor its frame.
        const QRect g = f->moldura()->geometry();
        const QRect visivel = area.viewport()->rect();
        f->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The clean-up comes before the check on purpose. A failing QVERIFY2 returns at once, and
        // Janelas would then keep a pointer to an area that is destroyed with this function.
        Janelas::setAreaMdi(nullptr);
        QVERIFY2(visivel.contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4")
                     .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    }

    // A new search unloads the window of an earlier one; a receiver that
    // went away is no longer called.
    void resultadoFrescoEDonoPerdido()
    {
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;
        Recordset rs;
        rs.open("SELECT nind, nome, famorig FROM individuo ORDER BY nind");
        Receptor r;
        // A QPointer turns null when its object is destroyed, which a plain pointer could not
        // show. Deletion may be deferred, so the pending events are sent before it is checked.
        QPointer<frmResult> a = frmResult::Abre(ModoResultado::Individuos, rs, &r, &r);
        auto *dono = new Receptor;
        frmResult *b = frmResult::Abre(ModoResultado::Individuos, rs, dono, dono);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        // The receiver dies while its window is still open. Choosing a row and pressing OK must
        // then do without it, and OK still has to unload the window.
        delete dono;
        filho<QTableView>(b, "dtgProf")->setCurrentIndex(b->modelo()->index(2, 1));
        b->cmdOk_Click();
        QVERIFY(!Janelas::obter<frmResult>());
    }

    // 32767 is the highest value of a signed 16-bit number, so 40000 rows would overflow a row
    // count or index of that size. The query generates its rows itself and needs no genealogy.
    // Rows count from 0 and nind from 1, so row 39999 holds N40000.
    void resultadoAcimaDe32767Linhas()
    {
        BdpTeste bdp;
        DialogosScript d;
        Recordset rs;
        rs.open("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 40000) "
                "SELECT x AS nind, 'N' || x AS nome, NULL AS famorig FROM n");
        Receptor r;
        frmResult *f = frmResult::Abre(ModoResultado::Individuos, rs, &r, &r);
        QCOMPARE(f->modelo()->rowCount(), 40000);
        QCOMPARE(f->modelo()->texto(39999, 1), QString("N40000"));
        filho<QTableView>(f, "dtgProf")->setCurrentIndex(f->modelo()->index(39999, 1));
        QCOMPARE(r.mostrados, QList<qint64>{40000});
    }

    // ---------------------------------------------------------------- frmArv

    void arvoreJanela()
    {
        BdpTeste bdp;
        genealogia(bdp);
        DialogosScript d;
        Janela *ind = janela("frmInd");
        // The tree window gets the number, the name and the family of origin. With family 1 José
        // is the root, and Manuel and Rosa hang below him as "p" and "m".
        frmArv *a = frmArv::Abre(TipoArvore::Individuo, "3", "José", 1, ind);
        QVERIFY(!ind->activa());
        QCOMPARE(filho<QLabel>(a, "lblTipo")->text(), QString("Indivíduo"));
        auto *tvw = filho<QTreeWidget>(a, "tvw");
        QCOMPARE(ChavesArvore(tvw), (QStringList{"i<", "p<i", "m<i"}));
        QCOMPARE(tvw->topLevelItem(0)->child(0)->text(0), QString("Manuel  DN: 02/01/1740"));
        QCloseEvent e;
        // Closing the tree window, unlike the results window, unloads it and makes its opener
        // active again.
        QCoreApplication::sendEvent(a, &e);
        QVERIFY(ind->activa());
        QVERIFY(!Janelas::obter<frmArv>());

        // A spouse number that names nobody: the name alone, no error.
        a = frmArv::Abre(TipoArvore::Conjuge, "99", "Ninguém", {}, ind);
        QCOMPARE(filho<QLabel>(a, "lblTipo")->text(), QString("Conjuge"));
        QCOMPARE(ChavesArvore(filho<QTreeWidget>(a, "tvw")), QStringList{"i<"});
        QCOMPARE(filho<QTreeWidget>(a, "tvw")->topLevelItem(0)->text(0), QString("Ninguém"));
        QVERIFY(d.caixas.isEmpty());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates here; the guiless variant would give just
// a QCoreApplication.
QTEST_MAIN(TestJanelasResultados)
#include "tst_janelasresultados.moc"
