// The main window: start-up, menus by state, Abrir / Criar BDP / Sair.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "core/FicheiroBDP.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "acts/frmFuneral.h"
#include "acts/frmRP.h"
#include "app/frmBack.h"
#include "records/frmResid.h"
#include "app/frmIni.h"
#include "app/frmQMB.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/Modos.h"
#include "Controlos.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPushButton>

#include <sqlite3.h>

namespace {

frmQMB *arranca(const QStringList &args)
{
    auto *f = new frmQMB(args);
    f->show();
    Janelas::regista(f);
    return f;
}

// The main window showing the parish of the BDP open on cnBDP, its family
// window loaded.
frmQMB *comBdpMostrada(BdpTeste &bdp)
{
    bdp.defineParoquia("030101", "Santa Maria");
    frmQMB *f = arranca({});
    f->setCaption(frmQMB::TituloComBDP("Santa Maria"));
    f->setMenusRegisto(true);
    Janelas::carregar<frmFam>();
    return f;
}

// The individual window loaded and on show.
frmInd *individuoMostrado()
{
    auto *ind = Janelas::carregar<frmInd>();
    ind->Mostrar();
    return ind;
}

void fecha(frmQMB *)
{
    Janelas::descarregarTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cnBDP().fechar();
}

}

class TestFrmQMB : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fecha(nullptr); }

    void arranqueSemArgumento()
    {
        DialogosScript d;
        frmQMB *f = arranca({});
        QCOMPARE(f->caption(), QString("  QMB - Quembra"));
        QVERIFY(!filho<QAction>(f, "mnuEditInd")->isEnabled());
        QVERIFY(!filho<QAction>(f, "mnuEditFam")->isEnabled());
        QVERIFY(!filho<QMenu>(f, "mnuManut")->menuAction()->isEnabled());
        for (QAction *a : {filho<QAction>(f, "mnuAbrir"), filho<QAction>(f, "MnuNova"), filho<QAction>(f, "mnuPass"), filho<QMenu>(f, "mnuAjuda")->menuAction(), filho<QAction>(f, "mnuSair")})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // Items the user can never choose.
        for (QAction *a : {filho<QAction>(f, "mnuTipIn"), filho<QAction>(f, "mnuRelInd"), filho<QAction>(f, "mnuRelFam"), filho<QAction>(f, "mnuRelList")})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // The reloads go with the Manutenção menu: on only with a BDP.
        for (QAction *a : {filho<QAction>(f, "mnupais"), filho<QAction>(f, "mnuProf"), filho<QAction>(f, "mnuCategorias"), filho<QMenu>(f, "mnuActual")->menuAction()})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(filho<QStatusBar>(f, "SB")->currentMessage().endsWith(" (31/08/2004 - V. 1.0.6)"));
        QCOMPARE(CodParoquia, QString());
        QCOMPARE(Janelas::carregadas().size(), 1);
        QVERIFY(d.caixas.isEmpty());
        fecha(f);
    }

    void arranqueComBdp()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("paroquia.qmb");
        {
            BdpTeste bdp;
            bdp.executa("INSERT INTO infopar (cod, nome, pais) VALUES ('030101', 'Santa Maria', NULL)");
            bdp.executa("INSERT INTO distrito (coddistrito, nomedistrito, codpais) VALUES ('03', 'Braga', 'PT')");
            cnBDP().fechar();
            QVERIFY(QFile::copy(bdp.caminho(), caminho));
        }
        CodPais.clear();
        DialogosScript d;
        frmQMB *f = arranca({caminho});
        QCOMPARE(f->caption(), QString("QMB - Quembra / BDP: Santa Maria"));
        QCOMPARE(CodParoquia, QString("030101"));
        QCOMPARE(CodPais, QString("PT"));   // Null pais reads as Portugal
        QVERIFY(f->menusRegistoActivos());
        frmFam *fam = Janelas::obter<frmFam>();
        QVERIFY(fam);
        QVERIFY(fam->visivel());
        // The list editors, beside the main window, which stays enabled.
        for (QAction *a : {filho<QAction>(f, "mnuConcelhos"), filho<QAction>(f, "mnuPaises"), filho<QAction>(f, "mnuCInfo"), filho<QAction>(f, "mnuCProf")}) {
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            a->trigger();
        }
        for (const char *nome : {"frmConcelhos", "frmPais", "frmInfo", "frmProfissao"})
            QVERIFY2(Janelas::procura(nome), nome);
        QVERIFY(f->activa());
        QVERIFY(d.caixas.isEmpty());
        fecha(f);
    }

    // "Indivíduos": the individual window, not as a picker; one in the middle
    // of an alteration only comes to the front.
    void individuosPeloMenu()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("paroquia.qmb");
        {
            BdpTeste bdp;
            bdp.executa({"INSERT INTO infopar (cod, nome, pais) VALUES ('030101', 'Santa Maria', 'PT')",
                         "INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')",
                         "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Rui', 'm')"});
            cnBDP().fechar();
            QVERIFY(QFile::copy(bdp.caminho(), caminho));
        }
        DialogosScript d;
        frmQMB *f = arranca({caminho});
        // A window that showed its husband there: no longer a pick.
        OutraJanela outra;
        QVERIFY(Atribuir::Pede(outra.j, Atribuir::Marido));
        filho<QAction>(f, "mnuEditInd")->trigger();
        frmInd *ind = Janelas::obter<frmInd>();
        QVERIFY(ind && ind->visivel() && ind->activa());
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        filho<QPushButton>(ind, "cmdSeg")->click();
        filho<QPushButton>(ind, "cmdAlt")->click();
        filho<QLineEdit>(ind, "txtNome")->setText("Rui Alterado");
        ind->Esconder();
        filho<QAction>(f, "mnuEditInd")->trigger();
        QVERIFY(ind->visivel());
        QCOMPARE(ind->modo(), Modos::Edi);
        QCOMPARE(filho<QLineEdit>(ind, "txtNome")->text(), QString("Rui Alterado"));
        QVERIFY(d.caixas.isEmpty());
        fecha(f);
    }

    void arranqueComCaminhoMau()
    {
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        frmQMB *f = arranca({"/nao/existe/bdp.qmb"});
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(f->caption(), QString("  QMB - Quembra"));
        QVERIFY(!f->menusRegistoActivos());
        QVERIFY(!Janelas::obter<frmFam>());
        QVERIFY(!QFile::exists("/nao/existe/bdp.qmb"));
        fecha(f);
    }

    // An older BDP whose upgrade fails (another program holds the file) is
    // not left open for work: no caption, no record menus.
    void arranqueComActualizacaoFalhada()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("paroquia.qmb");
        {
            BdpTeste bdp;
            bdp.executa({"INSERT INTO infopar (cod, nome, pais) VALUES ('030101', 'Santa Maria', 'PT')",
                         "PRAGMA user_version = 0"});
            cnBDP().fechar();
            QVERIFY(QFile::copy(bdp.caminho(), caminho));
        }
        sqlite3 *outro = nullptr;
        sqlite3_open(QFile::encodeName(caminho).constData(), &outro);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "não foi aberta para trabalho");
        frmQMB *f = arranca({caminho});
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.caixas[0].texto.contains("paroquia-antes-da-actualizacao-v0.qmb"));
        QCOMPARE(f->caption(), QString("  QMB - Quembra"));
        QVERIFY(!f->menusRegistoActivos());
        QVERIFY(!Janelas::obter<frmFam>());
        QVERIFY(!cnBDP().aberta());
        QVERIFY(QFile::exists(dir.filePath("paroquia-antes-da-actualizacao-v0.qmb")));
        fecha(f);
    }

    void abrirSemBdpVaiDirectoAoDialogo()
    {
        DialogosScript d;
        frmQMB *f = arranca({});
        f->mnuAbrir_Click();
        QCOMPARE(Janelas::obter<frmIni>()->modo(), QString("a"));
        QVERIFY(Janelas::obter<frmIni>());
        QVERIFY(d.caixas.isEmpty());
        fecha(f);
    }

    void abrirComBdpERespostaNao()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = comBdpMostrada(bdp);
        d.espera(plat::Resposta::Nao, "Deseja fechar a BDP em tratamento?");
        f->MnuNova_Click();
        QCOMPARE(d.caixas[0].icone, plat::Icone::Pergunta);
        QVERIFY(Janelas::obter<frmFam>());
        QVERIFY(f->menusRegistoActivos());
        QCOMPARE(f->caption(), frmQMB::TituloComBDP("Santa Maria"));
        fecha(f);
    }

    void abrirComBdpERespostaSim()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = comBdpMostrada(bdp);
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        f->mnuAbrir_Click();
        QVERIFY(!Janelas::obter<frmFam>());
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        QCOMPARE(filho<QLabel>(b, "lblTipo")->text(), QString("a"));
        QCOMPARE(f->caption(), QString("QMB - Quembra"));
        QVERIFY(!f->menusRegistoActivos());
        QVERIFY(cnBDP().aberta());   // the backup dialog still copies it
        fecha(f);
    }

    // Creating while a BDP is shown goes through the backup dialog; leaving
    // it brings the create dialog up, not the open one.
    void criarComBdpMostradaPassaPelaCopia()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = comBdpMostrada(bdp);
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        f->MnuNova_Click();
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        b->Descarregar();
        frmIni *ini = Janelas::obter<frmIni>();
        QVERIFY(ini);
        QCOMPARE(ini->caption(), QString("Criar BDP"));
        fecha(f);
    }

    // Criar BDP over a BDP on show, its backup and then the creation
    // cancelled: no BDP is left open and locked behind a window that shows
    // none, and Abrir goes straight to its dialog.
    void novaCanceladaNaoDeixaBdpAberta()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = comBdpMostrada(bdp);
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        f->MnuNova_Click();
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        b->cmdB_Click(1);
        frmIni *ini = Janelas::obter<frmIni>();
        QVERIFY(ini);
        ini->cmdC_Click();
        QVERIFY(!Janelas::obter<frmIni>());
        QVERIFY(!cnBDP().aberta());
        QVERIFY(!QFile::exists(CaminhoBloqueio(bdp.caminho())));
        QVERIFY(!f->menusRegistoActivos());
        QCOMPARE(f->caption(), frmQMB::TituloBase);
        f->mnuAbrir_Click();
        QVERIFY(Janelas::obter<frmIni>());
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.tudoUsado());
        fecha(f);
    }

    void criarComLigacaoMasSemBdpMostrada()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = arranca({});
        f->setCaption(frmQMB::TituloBase);
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        f->MnuNova_Click();
        QVERIFY(!Janelas::obter<frmBack>());
        QVERIFY(Janelas::obter<frmIni>());
        QCOMPARE(Janelas::obter<frmIni>()->modo(), QString("c"));
        fecha(f);
    }

    void sairSemBdp()
    {
        DialogosScript d;
        frmQMB *f = arranca({});
        d.espera(plat::Resposta::Nao, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QCOMPARE(d.terminacoes, 0);
        QCOMPARE(d.caixas[0].icone, plat::Icone::Nenhum);
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QCOMPARE(d.terminacoes, 1);
        fecha(f);
    }

    void sairComBdpPassaPelaCopia()
    {
        BdpTeste bdp;
        bdp.defineParoquia("030101", "Santa Maria");
        DialogosScript d;
        frmQMB *f = arranca({});
        f->setCaption(frmQMB::TituloComBDP("Santa Maria"));
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QCOMPARE(d.terminacoes, 0);   // ends when the backup dialog closes
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        QCOMPARE(filho<QLabel>(b, "lblTipo")->text(), QString("f"));
        fecha(f);
    }

    // Abrir or Criar BDP while Sair's backup dialog waits: the exit is given
    // up and the command goes on, through its own backup offer, to its
    // dialog, which opens (or creates) the BDP chosen.
    void abrirOuCriarEnquantoACopiaDeSaidaEspera_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("abrir") << "a";
        QTest::newRow("criar") << "c";
    }
    void abrirOuCriarEnquantoACopiaDeSaidaEspera()
    {
        QFETCH(QString, modo);
        QTemporaryDir outra;
        const QString nova = outra.filePath("nova.qmb");
        if (modo == "a") {
            BdpTeste::criaFicheiro(nova);
            cnBDP().abrir(nova);
            cnBDP().exec("INSERT INTO infopar (cod, nome, pais) VALUES ('010102', 'Aguada de Baixo', 'PT')");
            cnBDP().fechar();
        }
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = comBdpMostrada(bdp);
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QCOMPARE(filho<QLabel>(Janelas::obter<frmBack>(), "lblTipo")->text(), QString("f"));

        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        modo == "a" ? f->mnuAbrir_Click() : f->MnuNova_Click();
        QCOMPARE(d.terminacoes, 0);
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        QCOMPARE(filho<QLabel>(b, "lblTipo")->text(), QString("a"));
        QVERIFY(filho<QLabel>(b, "Label1")->text().endsWith("BDP: Santa Maria"));
        b->cmdB_Click(1);
        QCOMPARE(d.terminacoes, 0);

        frmIni *ini = Janelas::obter<frmIni>();
        QVERIFY(ini);
        QCOMPARE(ini->modo(), modo);
        d.esperaFicheiro(nova);
        ini->cmdLoc_Click();
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().caminho(), nova);
        if (modo == "a") {
            ini->cmdOk_Click();
            QCOMPARE(f->caption(), frmQMB::TituloComBDP("Aguada de Baixo"));
            QVERIFY(f->menusRegistoActivos());
        }
        QCOMPARE(d.terminacoes, 0);
        QVERIFY(d.tudoUsado());
        fecha(f);
    }

    // Sair while the open dialog is up over the BDP still open: the open
    // dialog's command, chosen afterwards, closes or replaces that BDP, and
    // the backup dialog that waited for the exit goes without ending the
    // program.
    void dialogoDeAbrirFechaABdpDaCopiaDeSaida_data()
    {
        QTest::addColumn<bool>("escolheOutra");
        QTest::newRow("outra BDP escolhida") << true;
        QTest::newRow("dialogo cancelado") << false;
    }
    void dialogoDeAbrirFechaABdpDaCopiaDeSaida()
    {
        QFETCH(bool, escolheOutra);
        QTemporaryDir outra;
        const QString nova = outra.filePath("nova.qmb");
        BdpTeste::criaFicheiro(nova);
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = arranca({});
        f->setCaption(frmQMB::TituloBase);
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        f->mnuAbrir_Click();
        frmIni *ini = Janelas::obter<frmIni>();
        QVERIFY(ini);
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QCOMPARE(filho<QLabel>(Janelas::obter<frmBack>(), "lblTipo")->text(), QString("f"));

        if (escolheOutra) {
            d.esperaFicheiro(nova);
            ini->cmdLoc_Click();
            QCOMPARE(cnBDP().caminho(), nova);
        } else {
            ini->cmdC_Click();
            QVERIFY(!cnBDP().aberta());
        }
        QVERIFY(!Janelas::obter<frmBack>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(d.terminacoes, 0);
        QVERIFY(d.tudoUsado());
        fecha(f);
    }

    // Leaving while a record window inserts or alters asks first, naming
    // the window, No by default: No keeps the program and the typed values;
    // the frame's close box asks the same.
    void sairComRegistoPorConfirmar()
    {
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')");
        frmQMB *f = comBdpMostrada(bdp);
        frmInd *ind = individuoMostrado();
        filho<QPushButton>(ind, "cmdAlt")->click();
        filho<QLineEdit>(ind, "txtNome")->setText("Ana Alterada");
        const QString pergunta = "A janela Indivíduo tem um registo por confirmar, que se perde. Deseja sair?";
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Nao, pergunta);
        f->mnuSair_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas.last().botoes, plat::Botoes::SimNaoPadraoNao);
        QVERIFY(!Janelas::obter<frmBack>());
        QCOMPARE(filho<QLineEdit>(ind, "txtNome")->text(), QString("Ana Alterada"));
        d.espera(plat::Resposta::Nao, pergunta);
        QVERIFY(!f->close());
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 0);
        QVERIFY(Janelas::carregadas().contains(f));
        // Yes leaves through the backup dialog.
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Sim, pergunta);
        f->mnuSair_Click();
        QVERIFY(Janelas::obter<frmBack>());
        fecha(f);
    }

    // A document path chosen and not saved is asked about as unconfirmed
    // work wherever the session or the BDP ends: No keeps it, in front, and
    // nothing is written; Yes leaves, and a path chosen afterwards, while
    // the backup dialog waits, is asked about again.
    void documentoPorGuardarPerguntaAoTerminar()
    {
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')");
        frmQMB *f = comBdpMostrada(bdp);
        frmRP *rp = frmRP::Abre("b", 1, individuoMostrado());
        d.esperaFicheiro("/docs/baptismo.pdf");
        rp->cmdLoc_Click();
        Janelas::carregar<frmFam>()->Mostrar();
        const QString porGuardar = "A janela Registos Paroquiais - Edição de Registo de Baptizado tem um registo por "
                                   "confirmar, que se perde. ";
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Nao, porGuardar + "Deseja sair?");
        f->mnuSair_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas.last().botoes, plat::Botoes::SimNaoPadraoNao);
        QVERIFY(!Janelas::obter<frmBack>());
        QCOMPARE(Janelas::areaMdi()->activeSubWindow()->widget(), rp);
        d.espera(plat::Resposta::Nao, porGuardar + "Deseja sair?");
        QVERIFY(!f->close());
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        d.espera(plat::Resposta::Nao, porGuardar + "Deseja fechar a BDP?");
        f->mnuAbrir_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(Janelas::obter<frmRP>(), rp);
        QCOMPARE(filho<QLineEdit>(rp, "txtLoc")->text(), QString("/docs/baptismo.pdf"));
        QVERIFY(cnBDP().valor("SELECT rpBapt FROM individuo WHERE nind = 1").isNull());
        QCOMPARE(d.terminacoes, 0);

        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Sim, porGuardar + "Deseja sair?");
        f->mnuSair_Click();
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        d.esperaFicheiro("/docs/outro.pdf");
        rp->cmdLoc_Click();
        d.espera(plat::Resposta::Nao, porGuardar + "Deseja sair?");
        filho<QPushButton>(b, "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 0);
        QCOMPARE(filho<QLineEdit>(rp, "txtLoc")->text(), QString("/docs/outro.pdf"));
        // Saved, it is no longer asked about.
        d.espera(plat::Resposta::Ok, "guardado com sucesso");
        filho<QPushButton>(rp, "cmdG", 0)->click();
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        filho<QPushButton>(Janelas::obter<frmBack>(), "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 1);
        fecha(f);
    }

    // Every window with unconfirmed work is named at the moment the session
    // or the BDP ends: a funeral edited and a residence being added in one
    // question; an insert begun while the backup dialog waited, when that
    // dialog ends the program; a family inserted when another BDP is opened.
    void terminarNomeiaCadaJanelaPorConfirmar()
    {
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')");
        frmQMB *f = comBdpMostrada(bdp);
        auto *fun = frmFuneral::Abre(1, {}, nullptr);
        fun->cmdE_Click();
        auto *res = frmResid::Abre(Dono{1, "i", {}}, nullptr);
        res->cmdIns_Click();
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Nao, "As janelas Cerimónia Fúnebre e Residências do indivíduo têm registos por "
                                      "confirmar, que se perdem. Deseja sair?");
        f->mnuSair_Click();
        QVERIFY(d.tudoUsado());
        QVERIFY(!Janelas::obter<frmBack>());
        QCOMPARE(Janelas::areaMdi()->activeSubWindow()->widget(), fun);
        fun->cmdF_Click();
        res->cmdAlt_Click();

        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        QVERIFY(d.tudoUsado());
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        auto *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        filho<QPushButton>(ind, "cmdIns")->click();
        d.espera(plat::Resposta::Nao, "A janela Indivíduo tem um registo por confirmar, que se perde. Deseja sair?");
        filho<QPushButton>(b, "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 0);
        QCOMPARE(ind->modo(), Modos::Edi);
        filho<QPushButton>(ind, "cmdAlt")->click();

        auto *fam = Janelas::carregar<frmFam>();
        fam->Mostrar();
        fam->cmdIns_Click();
        d.espera(plat::Resposta::Sim, "Deseja fechar a BDP em tratamento?");
        d.espera(plat::Resposta::Nao, "A janela Família tem um registo por confirmar, que se perde. Deseja fechar a BDP?");
        f->mnuAbrir_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(Janelas::obter<frmFam>(), fam);
        QCOMPARE(fam->modo(), Modos::Edi);
        QVERIFY(!Janelas::obter<frmBack>() && !Janelas::obter<frmIni>());
        fecha(f);
    }

    // What Yes accepts is the work the question named: an alteration given
    // up and begun again while the backup dialog waits, and an insert begun
    // in a window that had none, are each asked about when the dialog ends
    // the program; No keeps them and brings the first forward.
    void trabalhoComecadoDepoisDoSimPerguntaDeNovo()
    {
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa({"INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')",
                     "INSERT INTO familia (nfamilia) VALUES (1)", "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)"});
        frmQMB *f = comBdpMostrada(bdp);
        auto *fam = Janelas::carregar<frmFam>();
        fam->Mostrar();
        filho<QPushButton>(fam, "cmdAlt")->click();
        QCOMPARE(fam->modo(), Modos::Edi);
        filho<QPlainTextEdit>(fam, "txtObs")->setPlainText("Notas");
        auto *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        filho<QPushButton>(ind, "cmdIns")->click();
        filho<QLineEdit>(ind, "txtNome")->setText("Novo");
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Sim, "As janelas Família e Indivíduo têm registos por confirmar");
        f->mnuSair_Click();
        QVERIFY(d.tudoUsado());
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);

        // The same window: its alteration given up, then begun again.
        filho<QPushButton>(fam, "cmdElim")->click();
        QCOMPARE(fam->modo(), Modos::Cons);
        filho<QPushButton>(fam, "cmdAlt")->click();
        filho<QPlainTextEdit>(fam, "txtObs")->setPlainText("Notas de novo");
        d.espera(plat::Resposta::Nao, "A janela Família tem um registo por confirmar, que se perde. Deseja sair?");
        filho<QPushButton>(b, "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 0);
        QCOMPARE(fam->modo(), Modos::Edi);
        QCOMPARE(Janelas::areaMdi()->activeSubWindow()->widget(), fam);

        // A window that had nothing pending when Yes was answered.
        filho<QPushButton>(ind, "cmdAlt")->click();   // its insert given up
        filho<QPushButton>(fam, "cmdElim")->click();
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        f->mnuSair_Click();
        b = Janelas::obter<frmBack>();
        QVERIFY(b);
        filho<QPushButton>(ind, "cmdIns")->click();
        d.espera(plat::Resposta::Sim, "A janela Indivíduo tem um registo por confirmar, que se perde. Deseja sair?");
        filho<QPushButton>(b, "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 1);
        fecha(f);
    }

    // The same for the other windows that insert or alter: a residence
    // insert or a funeral edit given up and begun again while the backup
    // dialog waits is asked about again.
    void trabalhoRecomecadoNasOutrasJanelas_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("residências") << "Residências do indivíduo";
        QTest::newRow("funeral") << "Cerimónia Fúnebre";
    }
    void trabalhoRecomecadoNasOutrasJanelas()
    {
        QFETCH(QString, janela);
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Ana', 'f')");
        frmQMB *f = comBdpMostrada(bdp);
        std::function<void()> comeca, desiste;
        if (janela == "Cerimónia Fúnebre") {
            auto *fun = frmFuneral::Abre(1, {}, nullptr);
            comeca = [fun] { fun->cmdE_Click(); };
            desiste = [fun] { fun->cmdF_Click(); };
        } else {
            auto *res = frmResid::Abre(Dono{1, "i", {}}, nullptr);
            comeca = [res] { res->cmdIns_Click(); };
            desiste = [res] { res->cmdAlt_Click(); };
        }
        comeca();
        const QString pergunta = "A janela " + janela + " tem um registo por confirmar, que se perde. Deseja sair?";
        d.espera(plat::Resposta::Sim, "Deseja realmente fechar a sessão de trabalho?");
        d.espera(plat::Resposta::Sim, pergunta);
        f->mnuSair_Click();
        frmBack *b = Janelas::obter<frmBack>();
        QVERIFY(b);
        desiste();
        comeca();
        d.espera(plat::Resposta::Nao, pergunta);
        filho<QPushButton>(b, "cmdB", 1)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.terminacoes, 0);
        fecha(f);
    }

    void manualAbreFicheiroNaPastaDoPrograma()
    {
        DialogosScript d;
        frmQMB *f = arranca({});
        f->mnuComo_Click();
        f->mnuTut_Click();
        QCOMPARE(d.shellAberturas.size(), 2);
        QVERIFY(d.shellAberturas[0].endsWith("/mnlQMB.pdf"));
        QVERIFY(d.shellAberturas[1].endsWith("/tutQMB.pdf"));
        fecha(f);
    }
};

QTEST_MAIN(TestFrmQMB)
#include "tst_frmQMB.moc"
