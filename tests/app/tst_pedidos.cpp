// Work handed between windows inside the main frame: one window waits for
// an individual at a time, a search or a pick left open goes with the
// windows that held it, an unload that fails still closes its window, and
// the window that gets the work back is the one in front.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/InstalaActos.h"
#include "acts/frmFuneral.h"
#include "acts/frmLegados.h"
#include "app/frmQMB.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "families/frmFam.h"
#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
#include "places/PedidoLocal.h"
#include "places/frmLocalizacao.h"
#include "records/frmPass.h"
#include "records/frmResid.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"
#include "results/frmArv.h"
#include "results/frmResult.h"
#include "Controlos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using plat::Resposta;

namespace {

const QString Espera = QStringLiteral("A janela Cerimónia Fúnebre espera que escolha um indivíduo; termine-a primeiro.");

struct Cenario {
    BdpTeste bdp;
    DialogosScript d;
    frmQMB *qmb = nullptr;
    frmFam *fam = nullptr;

    Cenario()
    {
        CodParoquia = "110601";
        bdp.defineParoquia("110601", "Sé");
        bdp.executa({
            "INSERT INTO infocomplementar VALUES ('SitFa', '1', 'Legítima')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '7', 'Por classificar')",
            "INSERT INTO infocomplementar VALUES ('FunPa', '1', 'Pároco')",
            "INSERT INTO paroquia (codparoquia, nomeparoquia, prioridade) VALUES ('110601', 'Sé', 2)",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'João', 'm')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Maria', 'f')",
            "INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (7, 'Padre Zé', 'm', '1900-01-01')",
            "INSERT INTO familia (nfamilia, sfamilia, tipocasal) VALUES (1, 1, '7')",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 2)",
            "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc, dataobito) "
            "VALUES (10, 'Filho', 'm', 1, '1880-01-01', '1950-01-01')",
        });
        Actos::InstalaAberturas();
        qmb = new frmQMB(QStringList{});
        qmb->resize(1000, 800);
        qmb->show();
        Janelas::regista(qmb);
        fam = Janelas::carregar<frmFam>();
        fam->Mostrar();
        fam->ActualizaCampos(fam->adoFam->recordset(), 1.0);
    }
    ~Cenario()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMdiArea *area() const { return Janelas::areaMdi(); }
    QWidget *activa() const
    {
        QMdiSubWindow *s = area()->activeSubWindow();
        return s ? s->widget() : nullptr;
    }
    // The individual window on an individual, as the menu "Indivíduos" brings it.
    frmInd *individuo(qint64 nind)
    {
        qmb->mnuEditInd_Click();
        frmInd *ind = Janelas::obter<frmInd>();
        ind->MostraIndividuo(nind);
        return ind;
    }
    // The funeral of individual 10 in edition, waiting for its priest.
    frmFuneral *funeralEsperaPadre(frmInd *ind)
    {
        ind->MostraIndividuo(10);
        filho<QPushButton>(ind, "cmdCerFun")->click();
        auto *fun = Janelas::obter<frmFuneral>();
        fun->cmdE_Click();
        filho<QPushButton>(fun, "cmdIrpara")->click();
        return fun;
    }
};

}

class TestPedidos : public QObject {
    Q_OBJECT
private slots:
    // A refusal while the individual window waits on the place picker puts
    // the picker in front, never the disabled window over it: the menus
    // refused while the family waits for a husband, and the family's own
    // uses of the individual window refused while it alters.
    void recusaPoeOSelectorAFrente()
    {
        {
            Cenario c;
            frmInd *ind = c.individuo(1);
            c.fam->Mostrar();
            filho<QPushButton>(c.fam, "cmdAlt")->click();
            filho<QPushButton>(c.fam, "cmdDirInd", 0)->click();
            filho<QPushButton>(ind, "cmdAlt")->click();
            filho<QPushButton>(ind, "cmdEncLoc")->click();
            auto *picker = Janelas::obter<frmLocalizacao>();
            QVERIFY(picker && !ind->activa() && !c.fam->activa());
            for (auto menu : {&frmQMB::mnuEditFam_Click, &frmQMB::mnuEditInd_Click}) {
                c.d.espera(Resposta::Ok, "termine-a primeiro");
                (c.qmb->*menu)();
                QVERIFY(c.d.tudoUsado());
                QCOMPARE(c.activa(), picker);
            }
        }
        Cenario c;
        frmInd *ind = c.individuo(1);
        filho<QPushButton>(ind, "cmdAlt")->click();
        filho<QPushButton>(ind, "cmdEncLoc")->click();
        auto *picker = Janelas::obter<frmLocalizacao>();
        QVERIFY(picker && !ind->activa());
        for (QPushButton *b : {filho<QPushButton>(c.fam, "cmdDirInd", 0), filho<QPushButton>(c.fam, "cmdInsF"),
                               filho<QPushButton>(c.fam, "cmdConsultar")}) {
            c.fam->Mostrar();
            c.fam->Activar();
            QCOMPARE(c.activa(), c.fam);
            c.d.espera(Resposta::Ok);
            b->click();
            QVERIFY2(c.d.tudoUsado(), qPrintable(b->objectName()));
            QCOMPARE(c.activa(), picker);
        }
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
    }

    // The godparenthood list brought to the front again shows the BDP as
    // it now is.
    void apadrinhamentosLidosAoVoltar()
    {
        Cenario c;
        frmInd *ind = c.individuo(2);
        filho<QPushButton>(ind, "cmdApadrinha")->click();
        Janela *lista = Janelas::procura("frmApadrinha");
        QVERIFY(lista);
        QCOMPARE(filho<QTableWidget>(lista, "dtgAp")->rowCount(), 0);
        cnBDP().executa("INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto) "
                        "VALUES ('1880-01-01', 10, 2, 'p', 'b')");
        c.fam->Mostrar();
        c.fam->Activar();
        lista->Traz();
        QCOMPARE(c.activa(), lista);
        QCOMPARE(filho<QTableWidget>(lista, "dtgAp")->rowCount(), 1);
    }

    // Closing Passaportes gives the work back to the individual window
    // that opened it, on the same individual, while it is still open; an
    // individual window the user closed meanwhile stays closed.
    void passaportesDevolvemAoIndividuo_data()
    {
        QTest::addColumn<bool>("individuoFechado");
        QTest::newRow("indivíduo aberto") << false;
        QTest::newRow("indivíduo fechado") << true;
    }
    void passaportesDevolvemAoIndividuo()
    {
        QFETCH(bool, individuoFechado);
        Cenario c;
        frmInd *ind = c.individuo(2);
        c.qmb->mnuPass_Click();
        auto *pass = Janelas::obter<frmPass>();
        QVERIFY(pass);
        QCOMPARE(c.activa(), pass);
        if (individuoFechado) {
            filho<QPushButton>(ind, "cmdFechar")->click();
            QVERIFY(!ind->visivel());
        }
        filho<QPushButton>(pass, "cmdF")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::obter<frmPass>());
        QCOMPARE(ind->visivel(), !individuoFechado);
        QCOMPARE(c.activa() == ind, !individuoFechado);
        QCOMPARE(ind->nindMostrado(), qint64(2));
    }

    // The participants of a baptism or a marriage closed after the window
    // that opened them (the individual, the family window): that window
    // stays closed.
    void intervenientesNaoReabremQuemOsAbriu_data()
    {
        QTest::addColumn<bool>("casamento");
        QTest::newRow("baptismo") << false;
        QTest::newRow("casamento") << true;
    }
    void intervenientesNaoReabremQuemOsAbriu()
    {
        QFETCH(bool, casamento);
        Cenario c;
        Janela *abridor = nullptr;
        if (casamento) {
            c.bdp.executa("UPDATE familia SET datacasam = '1900-05-01' WHERE nfamilia = 1");
            c.fam->adoFam->Refresh();
            c.fam->ActualizaCampos(c.fam->adoFam->recordset(), 1.0);
            abridor = c.fam;
        } else {
            abridor = c.individuo(10);
        }
        filho<QPushButton>(abridor, casamento ? "cmdInt" : "cmdInterv")->click();
        Janela *interv = Janelas::procura("frmIntervenientes");
        QVERIFY(interv);
        filho<QPushButton>(abridor, "cmdFechar")->click();
        QVERIFY(!abridor->visivel());
        filho<QPushButton>(interv, "cmdSair")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::procura("frmIntervenientes"));
        QVERIFY(!abridor->visivel());
        QVERIFY(c.activa() != abridor);
    }

    // Closing the family window ends the child it asked for, also when it
    // was reached from the individual window's "&>": the family goes and
    // the individual window it came from is in front.
    void fecharFamiliaTerminaOFilho()
    {
        Cenario c;
        frmInd *ind = c.individuo(10);
        filho<QPushButton>(ind, "cmdDirFam", 0)->click();
        QCOMPARE(c.activa(), c.fam);
        filho<QPushButton>(c.fam, "cmdInsF")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Filho));
        c.fam->Activar();
        filho<QPushButton>(c.fam, "cmdFechar")->click();
        QVERIFY(!c.fam->visivel());
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        QCOMPARE(c.activa(), ind);
    }

    // A spouse picked, or given up, while the family still asks for a
    // child: the family gets the work back, in front, and the individual
    // window that must give the child stays in sight, "a&Tribuir" on, after
    // the family confirms.
    void filhoPedidoMantemOSelector_data()
    {
        QTest::addColumn<bool>("atribui");
        QTest::newRow("cônjuge atribuído") << true;
        QTest::newRow("cônjuge desistido") << false;
    }
    void filhoPedidoMantemOSelector()
    {
        QFETCH(bool, atribui);
        Cenario c;
        filho<QPushButton>(c.fam, "cmdInsF")->click();
        frmInd *ind = Janelas::obter<frmInd>();
        QCOMPARE(c.activa(), ind);
        c.fam->Activar();
        filho<QPushButton>(c.fam, "cmdAlt")->click();
        filho<QPushButton>(c.fam, "cmdDirInd", 0)->click();
        QCOMPARE(c.activa(), ind);
        ind->MostraIndividuo(7);
        filho<QPushButton>(ind, atribui ? "cmdAtribuir" : "cmdFechar")->click();
        QCOMPARE(filho<QLineEdit>(c.fam, "txtPnind")->text(), QString(atribui ? "7" : "1"));
        QCOMPARE(c.activa(), c.fam);
        QVERIFY(ind->visivel());
        filho<QPushButton>(c.fam, "cmdAlt")->click();
        QVERIFY(c.d.caixas.isEmpty());
        QCOMPARE(c.fam->modo(), Modos::Cons);
        QVERIFY(ind->visivel());
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Filho));
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
    }

    // "Listas de Locais" opened from the menu gives the work back to the
    // window that was in front, at rest or in the middle of a search.
    void listasDeLocaisDevolvemAJanelaDaFrente_data()
    {
        QTest::addColumn<bool>("emPesquisa");
        QTest::newRow("em repouso") << false;
        QTest::newRow("a meio de uma pesquisa") << true;
    }
    void listasDeLocaisDevolvemAJanelaDaFrente()
    {
        QFETCH(bool, emPesquisa);
        Cenario c;
        frmInd *ind = c.individuo(1);
        if (emPesquisa)
            filho<QPushButton>(ind, "cmdLoc")->click();
        QCOMPARE(c.activa(), ind);
        c.qmb->mnuLocPar_Click();
        auto *lista = Janelas::obter<frmLocalizacao>();
        QVERIFY(lista);
        QCOMPARE(c.activa(), lista);
        filho<QPushButton>(lista, "cmdSair")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::obter<frmLocalizacao>());
        QCOMPARE(c.activa(), ind);
        QCOMPARE(ind->modo(), emPesquisa ? Modos::Loc : Modos::Cons);
    }

    // The funeral waits for its priest: the family window's uses of the
    // individual window and the menu are refused, naming the funeral; the
    // priest is then handed over and the funeral confirmed.
    void umaJanelaEsperaDeCadaVez()
    {
        Cenario c;
        frmInd *ind = c.individuo(10);
        frmFuneral *fun = c.funeralEsperaPadre(ind);
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::PadreFuneral));
        QVERIFY(!fun->activa());

        c.fam->Mostrar();
        c.fam->setActiva(true);
        const std::function<void()> usos[] = {
            [&] { filho<QPushButton>(c.fam, "cmdConsultar")->click(); },
            [&] { filho<QPushButton>(c.fam, "cmdInsF")->click(); },
            [&] { filho<QPushButton>(c.fam, "cmdDirInd", 0)->click(); },
            [&] { c.qmb->mnuEditInd_Click(); },
        };
        for (const auto &uso : usos) {
            c.d.espera(Resposta::Ok, Espera);
            uso();
            QVERIFY(c.d.tudoUsado());
            QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::PadreFuneral));
            QCOMPARE(Atribuir::ModoActual(), short(1));
        }
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        ind->MostraIndividuo(7);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(fun, "txtNindP")->text(), "7");
        QVERIFY(fun->activa());
        QCOMPARE(c.activa(), fun);
        fun->cmdE_Click();
        QCOMPARE(cnBDP().valor("SELECT primpadreobito FROM individuo WHERE nind = 10").toInt(), 7);
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
        // Nobody waits: the family window has the individual window again.
        filho<QPushButton>(c.fam, "cmdConsultar")->click();
        QCOMPARE(ind->nindMostrado(), 10);
    }

    // The family window in the middle of an alteration waits for the
    // marriage place: the individual window's "..." and the menu are refused,
    // naming it, and the picker's close gives the alteration back.
    void umaJanelaEsperaUmLocal()
    {
        Cenario c;
        frmInd *ind = c.individuo(1);
        filho<QPushButton>(ind, "cmdAlt")->click();
        QVERIFY(filho<QPushButton>(ind, "cmdEncLoc")->isEnabled());
        c.fam->Mostrar();
        filho<QPushButton>(c.fam, "cmdAlt")->click();
        filho<QPushButton>(c.fam, "cmdEncLoc")->click();
        auto *picker = Janelas::obter<frmLocalizacao>();
        QVERIFY(picker);
        QCOMPARE(PedidoLocal::OrigemActual(), short(PedidoLocal::Casamento));
        QVERIFY(!c.fam->activa());
        const QString espera = "A janela Família espera que escolha um local; termine-a primeiro.";
        c.d.espera(Resposta::Ok, espera);
        filho<QPushButton>(ind, "cmdEncLoc")->click();
        c.d.espera(Resposta::Ok, espera);
        c.qmb->mnuLocPar_Click();
        QVERIFY(c.d.tudoUsado());
        QCOMPARE(PedidoLocal::OrigemActual(), short(PedidoLocal::Casamento));
        QVERIFY(ind->activa());
        filho<QPushButton>(picker, "cmdSair")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(c.fam->activa());
        QCOMPARE(c.activa(), c.fam);
        QCOMPARE(filho<QPushButton>(c.fam, "cmdAlt")->text(), "conf&Irmar");
        // Now the individual window may ask. The find-a-place window gives
        // the picker back; the picker gives the half-altered window back.
        filho<QPushButton>(ind, "cmdEncLoc")->click();
        QCOMPARE(PedidoLocal::OrigemActual(), short(PedidoLocal::Nascimento));
        QVERIFY(!ind->activa());
        picker = Janelas::obter<frmLocalizacao>();
        filho<QPushButton>(picker, "cmdLoc")->click();
        QVERIFY(Janelas::procura("frmPesq"));
        c.fam->Activar();
        Janelas::procura("frmPesq")->moldura()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(c.activa(), picker);
        filho<QPushButton>(picker, "cmdSair")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(c.activa(), ind);
        QCOMPARE(filho<QPushButton>(ind, "cmdAlt")->text(), "conf&Irmar");
    }

    // A window that waits for a pick stays disabled until the pick is
    // answered or given up: the menus and the other windows' ways out do not
    // wake it (its answer would land in another record). The menu is
    // refused, naming the window that waits, and the window the user has to
    // finish comes to the front.
    void janelaQueEsperaNaoAcorda()
    {
        const QString esperaLocalFam = "A janela Família espera que escolha um local; termine-a primeiro.";
        {   // The family's marriage place; "Famílias" from the menu.
            Cenario c;
            filho<QPushButton>(c.fam, "cmdAlt")->click();
            filho<QPushButton>(c.fam, "cmdEncLoc")->click();
            auto *picker = Janelas::obter<frmLocalizacao>();
            c.fam->Activar();
            c.d.espera(Resposta::Ok, esperaLocalFam);
            c.qmb->mnuEditFam_Click();
            QVERIFY(c.d.tudoUsado());
            QVERIFY(!c.fam->activa());
            QCOMPARE(c.activa(), picker);
            QCOMPARE(filho<QPushButton>(c.fam, "cmdAlt")->text(), "conf&Irmar");
        }
        {   // The individual's birth place; "Indivíduos" from the menu.
            Cenario c;
            frmInd *ind = c.individuo(1);
            filho<QPushButton>(ind, "cmdAlt")->click();
            filho<QPushButton>(ind, "cmdEncLoc")->click();
            auto *picker = Janelas::obter<frmLocalizacao>();
            c.fam->Activar();
            c.d.espera(Resposta::Ok, "A janela Indivíduo espera que escolha um local; termine-a primeiro.");
            c.qmb->mnuEditInd_Click();
            QVERIFY(c.d.tudoUsado());
            QVERIFY(!ind->activa());
            QCOMPARE(c.activa(), picker);
            QCOMPARE(filho<QPushButton>(ind, "cmdAlt")->text(), "conf&Irmar");
        }
        {   // The family's husband; "Famílias" from the menu.
            Cenario c;
            filho<QPushButton>(c.fam, "cmdAlt")->click();
            filho<QPushButton>(c.fam, "cmdDirInd", 0)->click();
            frmInd *ind = Janelas::obter<frmInd>();
            c.d.espera(Resposta::Ok, "A janela Família espera que escolha um indivíduo; termine-a primeiro.");
            c.qmb->mnuEditFam_Click();
            QVERIFY(c.d.tudoUsado());
            QVERIFY(!c.fam->activa());
            QCOMPARE(c.activa(), ind);
            // The pick goes on: the husband lands in the family that asked.
            ind->MostraIndividuo(7);
            filho<QPushButton>(ind, "cmdAtribuir")->click();
            QVERIFY(c.fam->activa());
            QCOMPARE(filho<QLineEdit>(c.fam, "txtPnind")->text(), "7");
        }
        {   // The individual window's "&Fechar" while the family waits for
            // its marriage place.
            Cenario c;
            frmInd *ind = c.individuo(1);
            filho<QPushButton>(c.fam, "cmdAlt")->click();
            filho<QPushButton>(c.fam, "cmdEncLoc")->click();
            filho<QPushButton>(ind, "cmdFechar")->click();
            QVERIFY(!c.fam->activa());
            c.fam->setActiva(true);
            QVERIFY(!c.fam->activa());
            // The picker's close gives it back.
            filho<QPushButton>(Janelas::obter<frmLocalizacao>(), "cmdSair")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(c.fam->activa());
            QCOMPARE(c.activa(), c.fam);
        }
    }

    // The bequests window waits for an heir while the individual window
    // opens and closes the funeral of another individual: "a&Tribuir" stays
    // on, also while browsing, and hands the heir over.
    void atribuirSegueOPedido()
    {
        Cenario c;
        frmInd *ind = c.individuo(10);
        filho<QPushButton>(ind, "cmdLegProf")->click();
        auto *leg = Janelas::obter<frmLegados>();
        filho<QPushButton>(leg, "cmdI")->click();
        filho<QPushButton>(leg, "cmdIrpara")->click();
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        ind->MostraIndividuo(1);
        filho<QPushButton>(ind, "cmdCerFun")->click();
        filho<QPushButton>(Janelas::obter<frmFuneral>(), "cmdF")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!leg->activa());
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(ind, "cmdSeg")->click();
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        ind->MostraIndividuo(7);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(leg, "txtNindH")->text(), "7");
        QVERIFY(leg->activa());
    }

    // The window that gets the work back is in front, enabled and restored.
    void trabalhoVoltaAJanelaCerta()
    {
        {   // The family showed a child there, whose funeral then took a
            // priest: closing both gives the family back, in front.
            Cenario c;
            filho<QPushButton>(c.fam, "cmdConsultar")->click();
            frmInd *ind = Janelas::obter<frmInd>();
            QCOMPARE(ind->nindMostrado(), 10);
            QVERIFY(!c.fam->activa());
            filho<QPushButton>(ind, "cmdCerFun")->click();
            auto *fun = Janelas::obter<frmFuneral>();
            fun->cmdE_Click();
            filho<QPushButton>(fun, "cmdIrpara")->click();
            ind->MostraIndividuo(7);
            filho<QPushButton>(ind, "cmdAtribuir")->click();
            fun->cmdE_Click();
            filho<QPushButton>(fun, "cmdF")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!c.fam->activa());
            filho<QPushButton>(ind, "cmdFechar")->click();
            QVERIFY(c.fam->activa());
            QCOMPARE(c.activa(), c.fam);
        }
        {   // A godparent of the baptism: the individual window, back on
            // the baptised, is in front when the participants close.
            Cenario c;
            frmInd *ind = c.individuo(10);
            filho<QPushButton>(ind, "cmdInterv")->click();
            Janela *interv = Janelas::procura("frmIntervenientes");
            filho<QPushButton>(interv, "cmdIns")->click();
            filho<QRadioButton>(interv, "optassistente_0")->setChecked(true);
            filho<QPushButton>(interv, "cmdIndAss")->click();
            ind->MostraIndividuo(1);
            filho<QPushButton>(ind, "cmdAtribuir")->click();
            filho<QPushButton>(interv, "cmdIns")->click();
            filho<QPushButton>(interv, "cmdSair")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(c.activa(), ind);
            QVERIFY(ind->activa());
            QCOMPARE(ind->nindMostrado(), 10);
        }
        {   // A refused pick brings the window the user has to finish
            // (here the hidden individual window) to the front.
            Cenario c;
            frmInd *ind = c.individuo(10);
            c.funeralEsperaPadre(ind);
            ind->Esconder();
            c.fam->Activar();
            c.d.espera(Resposta::Ok, Espera);
            filho<QPushButton>(c.fam, "cmdInsF")->click();
            QVERIFY(ind->visivel());
            QCOMPARE(c.activa(), ind);
        }
        {   // A minimised family window gets its child back restored.
            Cenario c;
            filho<QPushButton>(c.fam, "cmdInsF")->click();
            frmInd *ind = Janelas::obter<frmInd>();
            c.fam->moldura()->showMinimized();
            ind->MostraIndividuo(7);
            filho<QPushButton>(ind, "cmdAtribuir")->click();
            QVERIFY(!c.fam->moldura()->isMinimized());
            QCOMPARE(c.activa(), c.fam);
        }
    }

    // A search left open, and a pick pending, when the BDP is closed end
    // with the windows: the record windows search again in the next BDP.
    void fecharBdpTerminaPedidos()
    {
        Cenario c;
        frmInd *ind = c.individuo(1);
        filho<QPushButton>(ind, "cmdLoc")->click();
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        // The other record window is told whose search runs.
        c.d.espera(Resposta::Ok, "A janela Indivíduo tem uma pesquisa em curso; termine-a primeiro.");
        filho<QPushButton>(c.fam, "cmdLoc")->click();
        QVERIFY(c.d.tudoUsado());
        c.d.espera(Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        c.qmb->mnuAbrir_Click();
        QVERIFY(!Janelas::obter<frmInd>());
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
        frmFam *fam = Janelas::carregar<frmFam>();
        fam->Mostrar();
        filho<QPushButton>(fam, "cmdLoc")->click();
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(filho<QPushButton>(fam, "cmdLoc")->text(), "conf&Irmar");
    }

    // A window whose unload fails is reported and closed all the same: it
    // is not left to write into the next BDP.
    void descarregarQueFalhaFechaAJanela()
    {
        Cenario c;
        frmInd *ind = c.individuo(10);
        filho<QPushButton>(ind, "cmdLegProf")->click();
        QPointer<frmLegados> leg = Janelas::obter<frmLegados>();
        QVERIFY(leg);
        filho<QPushButton>(leg, "cmdI")->click();
        filho<QPushButton>(leg, "cmdIrpara")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Herdeiro));
        // The BDP gone from under the windows: the unload's reads fail.
        cnBDP().fechar();
        c.d.espera(Resposta::Ok);
        Janelas::descarregarTodasExcepto(c.qmb->objectName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!c.d.caixas.isEmpty());
        QVERIFY(!leg);
        QCOMPARE(Janelas::carregadas().size(), 1);
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
    }

    // After a window closes, the window that gets the work back is the
    // active one in the frame (never the window opened first).
    void janelaQueRetomaFicaAFrente()
    {
        Cenario c;
        frmInd *ind = c.individuo(10);
        struct Caso {
            const char *nome;
            std::function<void()> abre;
            std::function<void()> fecha;
        };
        const Caso casos[] = {
            {"funeral", [&] { filho<QPushButton>(ind, "cmdCerFun")->click(); }, [&] { filho<QPushButton>(Janelas::obter<frmFuneral>(), "cmdF")->click(); }},
            {"apadrinhamentos", [&] { filho<QPushButton>(ind, "cmdApadrinha")->click(); },
             [&] { Janelas::procura("frmApadrinha")->findChild<QPushButton *>("cmdSair")->click(); }},
            {"documento de baptismo", [&] { filho<QPushButton>(ind, "cmdRP", 0)->click(); },
             [&] { Janelas::procura("frmRP")->findChild<QPushButton *>("cmdG_1")->click(); }},
            {"árvore", [&] { filho<QPushButton>(ind, "cmdDirFam", 1)->click(); }, [&] { Janelas::obter<frmArv>()->moldura()->close(); }},
        };
        for (const Caso &k : casos) {
            ind->MostraIndividuo(10);
            c.fam->Activar();
            ind->Activar();
            k.abre();
            QVERIFY2(c.activa() != ind, k.nome);
            k.fecha();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(c.activa() == ind, k.nome);
            QVERIFY2(ind->activa(), k.nome);
        }
    }

    // "&OK", "&Terminar" and "&Cancelar" of an individual search: the
    // individual window, not the family window, is in front.
    void pesquisaDevolveAJanela_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("ok") << "cmdOk";
        QTest::newRow("terminar") << "cmdT";
        QTest::newRow("cancelar") << "cmdFechar";
    }
    void pesquisaDevolveAJanela()
    {
        QFETCH(QString, botao);
        Cenario c;
        frmInd *ind = c.individuo(1);
        filho<QPushButton>(ind, "cmdLoc")->click();
        filho<QLineEdit>(ind, "txtNome")->setText("Filho");
        filho<QPushButton>(ind, "cmdLoc")->click();
        frmResult *r = Janelas::obter<frmResult>();
        QVERIFY(r);
        c.fam->Activar();
        r->Activar();
        r->findChild<QPushButton *>(botao)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(c.activa(), ind);
        if (botao == "cmdOk")
            QCOMPARE(ind->nindMostrado(), 10);
    }

    // The child handed over: the family window that asked is in sight, in
    // front.
    void filhoEntregueMostraAFamilia()
    {
        Cenario c;
        filho<QPushButton>(c.fam, "cmdInsF")->click();
        frmInd *ind = Janelas::obter<frmInd>();
        ind->MostraIndividuo(7);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QVERIFY(c.fam->visivel());
        QCOMPARE(c.activa(), c.fam);
    }

    // Alt and a letter the individual window shares with the menu bar: the
    // window's command runs ("&Alterar", "a&Ssinaturas"), no menu.
    void altDaJanelaAntesDoMenu()
    {
        Cenario c;
        QApplication::setActiveWindow(c.qmb);
        frmInd *ind = c.individuo(10);
        filho<QLineEdit>(ind, "txtNome")->setFocus();
        QTest::keyClick(filho<QLineEdit>(ind, "txtNome"), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(filho<QPushButton>(ind, "cmdAlt")->text(), "conf&Irmar");
        filho<QPushButton>(ind, "cmdElim")->click();   // cancels
        QCOMPARE(filho<QPushButton>(ind, "cmdAlt")->text(), "&Alterar");
        filho<QLineEdit>(ind, "txtNome")->setFocus();
        QTest::keyClick(filho<QLineEdit>(ind, "txtNome"), Qt::Key_S, Qt::AltModifier);
        QVERIFY(Janelas::procura("frmAssinatura"));
        QVERIFY(c.d.caixas.isEmpty());
    }

    // Alt and a letter of a control that is off does nothing: the menu bar's
    // title with that letter ("&Sair") does not open while the individual or
    // the family window is altered.
    void letraDeControloDesligado()
    {
        Cenario c;
        QApplication::setActiveWindow(c.qmb);
        frmInd *ind = c.individuo(10);
        filho<QPushButton>(ind, "cmdAlt")->click();
        filho<QLineEdit>(ind, "txtNome")->setFocus();
        QTest::keyClick(filho<QLineEdit>(ind, "txtNome"), Qt::Key_S, Qt::AltModifier);
        QVERIFY(c.d.caixas.isEmpty());
        QVERIFY(!Janelas::procura("frmAssinatura") && !Janelas::procura("frmBack"));
        QCOMPARE(filho<QPushButton>(ind, "cmdAlt")->text(), "conf&Irmar");
        filho<QPushButton>(ind, "cmdElim")->click();

        c.fam->Traz();
        filho<QPushButton>(c.fam, "cmdAlt")->click();
        filho<QLineEdit>(c.fam, "txtPnind")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(c.d.caixas.isEmpty());
        QVERIFY(!Janelas::procura("frmBack"));
        QCOMPARE(filho<QPushButton>(c.fam, "cmdAlt")->text(), "conf&Irmar");
    }

    // "&>" and "ar&V." only for an individual with a family of origin.
    void semFamiliaDeOrigem()
    {
        Cenario c;
        frmInd *ind = c.individuo(1);
        QVERIFY(!filho<QPushButton>(ind, "cmdDirFam", 0)->isEnabled());
        QVERIFY(!filho<QPushButton>(ind, "cmdDirFam", 1)->isEnabled());
        ind->MostraIndividuo(10);
        QVERIFY(filho<QPushButton>(ind, "cmdDirFam", 0)->isEnabled());
        QVERIFY(filho<QPushButton>(ind, "cmdDirFam", 1)->isEnabled());
        filho<QPushButton>(ind, "cmdAlt")->click();
        QVERIFY(!filho<QPushButton>(ind, "cmdDirFam", 0)->isEnabled());
        filho<QPushButton>(ind, "cmdElim")->click();
        QVERIFY(filho<QPushButton>(ind, "cmdDirFam", 1)->isEnabled());
        ind->MostraIndividuo(1);
        QVERIFY(!filho<QPushButton>(ind, "cmdDirFam", 0)->isEnabled());
    }

    // A window that waits for a pick, asked for again on its own act or
    // owner or on another, says what to finish and where, and the window
    // that picks comes to the front, never the disabled window behind it.
    void pedidoEmEsperaTrazQuemEscolhe_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("outro");   // asked for another act or owner
        QTest::newRow("intervenientes, o mesmo acto") << "intervenientes" << false;
        QTest::newRow("intervenientes, outro acto") << "intervenientes" << true;
        QTest::newRow("funeral") << "funeral" << false;
        QTest::newRow("legados, o mesmo indivíduo") << "legados" << false;
        QTest::newRow("legados, outro indivíduo") << "legados" << true;
        QTest::newRow("residências, outro dono") << "residências" << true;
    }
    void pedidoEmEsperaTrazQuemEscolhe()
    {
        QFETCH(QString, janela);
        QFETCH(bool, outro);
        Cenario c;
        c.bdp.executa({"UPDATE familia SET datacasam = '1900-05-01' WHERE nfamilia = 1",
                       "INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam) VALUES (2, 1, '7', '1901-05-01')"});
        c.fam->adoFam->Refresh();
        c.fam->ActualizaCampos(c.fam->adoFam->recordset(), 1.0);
        frmInd *ind = c.individuo(10);
        Janela *espera = nullptr;
        std::function<void()> pede;
        if (janela == "intervenientes") {
            filho<QPushButton>(c.fam, "cmdInt")->click();
            espera = Janelas::procura("frmIntervenientes");
            filho<QPushButton>(espera, "cmdIns")->click();
            filho<QPushButton>(espera, "cmdIndAss")->click();
            if (outro)
                filho<QPushButton>(c.fam, "cmdSeg")->click();
            pede = [&c] { filho<QPushButton>(c.fam, "cmdInt")->click(); };
        } else if (janela == "funeral") {
            espera = c.funeralEsperaPadre(ind);
            pede = [ind] { filho<QPushButton>(ind, "cmdCerFun")->click(); };
        } else if (janela == "legados") {
            filho<QPushButton>(ind, "cmdLegProf")->click();
            espera = Janelas::obter<frmLegados>();
            filho<QPushButton>(espera, "cmdI")->click();
            filho<QPushButton>(espera, "cmdIrpara")->click();
            if (outro)
                ind->MostraIndividuo(1);
            pede = [ind] { filho<QPushButton>(ind, "cmdLegProf")->click(); };
        } else {
            filho<QPushButton>(ind, "cmdResid")->click();
            espera = Janelas::obter<frmResid>();
            filho<QPushButton>(espera, "cmdIns")->click();
            filho<QPushButton>(espera, "cmdLoc")->click();
            pede = [&c] { filho<QPushButton>(c.fam, "cmdResid")->click(); };
        }
        const bool local = janela == "residências";
        Janela *escolhe = local ? static_cast<Janela *>(Janelas::obter<frmLocalizacao>()) : ind;
        QVERIFY(espera && escolhe && !espera->activa());
        // The user is back in the family window.
        c.fam->Mostrar();
        c.fam->Activar();
        QCOMPARE(c.activa(), c.fam);

        const QString dono = janela == "intervenientes" ? "da família n.º 1" : "do indivíduo n.º 10";
        const QString emCurso = "Termine primeiro o registo em curso na janela \"" + espera->caption() + "\" " + dono
                                + " (confirme ou cancele). ";
        const QString oQue = "A janela " + espera->caption() + " espera que escolha um " + (local ? "local" : "indivíduo")
                             + "; termine-a primeiro. Na janela " + escolhe->caption()
                             + ", atribua-o com \"Atribuir\" ou desista com \"Fechar\".";
        c.d.espera(Resposta::Ok, outro ? emCurso + oQue : oQue);
        pede();
        QCOMPARE(c.activa(), escolhe);
        QVERIFY(escolhe->activa() && !espera->activa());
        QVERIFY(c.d.tudoUsado());
        QCOMPARE(c.d.caixas.last().texto, outro ? emCurso + oQue : oQue);
        QCOMPARE(Pedido::ATerminar(espera), escolhe);
    }

    // The request itself: a second window is refused while the first waits;
    // its unload ends it.
    void pedidoDeUmaJanela()
    {
        DialogosScript d;
        int fins = 0;
        PedidoDe<int> p("espera que escolha um local", 0, {}, {}, [&](int &) { ++fins; });
        auto *a = new Janela("a");
        auto *b = new Janela("b");
        a->setCaption("Família");
        Janelas::regista(a);
        Janelas::regista(b);
        QVERIFY(p.Toma(a, 1));
        QVERIFY(p.Toma(a, 1));
        d.espera(Resposta::Ok, "A janela Família espera que escolha um local; termine-a primeiro.");
        QVERIFY(!p.Toma(b, 2));
        a->Descarregar();
        QCOMPARE(fins, 1);
        QVERIFY(!p.requerente());
        QVERIFY(p.Toma(b, 2));
        b->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fins, 2);
    }
};

QTEST_MAIN(TestPedidos)
#include "tst_pedidos.moc"
