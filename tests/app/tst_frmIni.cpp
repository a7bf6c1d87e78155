// The open/create dialog: choosing, opening and creating the BDP, naming
// its parish, confirming and cancelling.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/Pastas.h"
#include "app/SplashForm.h"
#include "app/frmIni.h"
#include "app/frmQMB.h"
#include "families/frmFam.h"
#include "places/frmLocalizacao.h"
#include "Controlos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Returns empty bytes when the file can't be opened, the same as for an empty file. The tests use
// it to compare a BDP byte for byte before and after.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A BDP file with a parish row and, when given, its infopar row.
QString criaBdp(const QTemporaryDir &dir, const QString &nome, const QString &infoparSql = QString())
{
    // Works through the shared cnBDP and leaves it closed, so it is called before the BDP a test
    // needs open is opened. The two parishes start with prioridade 0 and 1, which lets a test see
    // that confirming raises the chosen one to 2 and leaves the other alone.
    const QString caminho = dir.filePath(nome);
    BdpTeste::criaFicheiro(caminho);
    cnBDP().abrir(caminho);
    cnBDP().exec("INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) "
                 "VALUES ('010101', 'Agadão', '0101', 0), ('010102', 'Aguada de Baixo', '0101', 1)");
    if (!infoparSql.isEmpty())
        cnBDP().exec(infoparSql);
    cnBDP().fechar();
    return caminho;
}

// The main window in the state the menus leave it in before the dialog.
frmQMB *principal()
{
    // Starts from the base caption with the record menus off, so a later change in either can only
    // come from the dialog under test.
    auto *f = new frmQMB(QStringList());
    f->show();
    Janelas::regista(f);
    f->setCaption(frmQMB::TituloBase);
    f->setMenusRegisto(false);
    return f;
}

frmIni *dialogo(const QString &modo)
{
    // Mode "a" opens an existing BDP and "c" creates one; the captions checked in the tests, Abrir
    // BDP and Criar BDP, follow from it.
    return frmIni::Abre(modo);
}

}

class TestFrmIni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SplashForm::setIntervaloMinimo(20); }

    void init()
    {
        // Both codes are globals that outlive a test. A code left by the previous one could make a
        // parish seem chosen when the dialog had set nothing.
        CodParoquia.clear();
        CodPais.clear();
    }

    void cleanup()
    {
        // The windows go before the connection, so none of them is still loaded when the BDP it
        // shows is closed.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cnBDP().fechar();
    }

    void abrirBdpEConfirmar()
    {
        QTemporaryDir dir;
        // The NULL pais is deliberate: the dialog has to read it as PT, and OK has to write PT
        // into the row, as the checks below follow through.
        const QString caminho =
            criaBdp(dir, "santa.qmb", "INSERT INTO infopar (cod, nome, pais) VALUES ('010102', 'Aguada de Baixo', NULL)");
        DialogosScript d;
        frmQMB *f = principal();
        frmIni *ini = dialogo("a");
        QCOMPARE(ini->caption(), QString("Abrir BDP"));
        // Without an open BDP there is neither a parish to pick nor anything to confirm, so both
        // buttons start off.
        QVERIFY(!filho<QPushButton>(ini, "Command1")->isEnabled());
        QVERIFY(!filho<QPushButton>(ini, "cmdOk")->isEnabled());

        d.esperaFicheiro(caminho);
        ini->cmdLoc_Click();
        QCOMPARE(d.pedidosFicheiro[0].titulo, QString("TOLV - QMB"));
        QCOMPARE(d.pedidosFicheiro[0].filtro, QString("BDP - QMB (*.qmb)|*.qmb"));
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().caminho(), caminho);
        QCOMPARE(filho<QPlainTextEdit>(ini, "txtLoc")->toPlainText(), caminho);
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString("Aguada de Baixo"));
        QCOMPARE(CodParoquia, QString("010102"));
        QCOMPARE(CodPais, QString("PT"));   // an empty pais is Portugal
        QVERIFY(filho<QPushButton>(ini, "Command1")->isEnabled());
        QVERIFY(filho<QPushButton>(ini, "cmdOk")->isEnabled());

        // The dialog cancelled afterwards keeps the choice.
        d.esperaFicheiro("");
        ini->cmdLoc_Click();
        QCOMPARE(filho<QPlainTextEdit>(ini, "txtLoc")->toPlainText(), caminho);
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString("Aguada de Baixo"));

        // OK writes the choice into the BDP, then updates the main window and shows frmFam. The
        // row in infopar is replaced, not added to, so the count stays 1; prioridade of 010102
        // goes from 1 to 2 while 010101 keeps 0.
        ini->cmdOk_Click();
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 1);
        QSqlQuery q = cnBDP().exec("SELECT cod, nome, pais FROM infopar");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("010102"));
        QCOMPARE(q.value(1).toString(), QString("Aguada de Baixo"));
        QCOMPARE(q.value(2).toString(), QString("PT"));
        QCOMPARE(cnBDP().valor("SELECT prioridade FROM paroquia WHERE codparoquia = '010102'").toInt(), 2);
        QCOMPARE(cnBDP().valor("SELECT prioridade FROM paroquia WHERE codparoquia = '010101'").toInt(), 0);
        QCOMPARE(f->caption(), QString("QMB - Quembra / BDP: Aguada de Baixo"));
        QVERIFY(f->menusRegistoActivos());
        QVERIFY(Janelas::obter<frmFam>() && Janelas::obter<frmFam>()->visivel());
        QVERIFY(!Janelas::obter<frmIni>());
        QVERIFY(!SplashForm::instancia());
        // A transaction left open would hold the confirmed rows uncommitted and keep the file
        // locked for others.
        QVERIFY(!cnBDP().emTransaccao());
        QVERIFY(d.caixas.isEmpty());
    }

    void bdpSemParoquiaEscolhidaDepoisDeOutraNaoHerdaAParoquia()
    {
        QTemporaryDir dir;
        const QString a =
            criaBdp(dir, "a.qmb", "INSERT INTO infopar (cod, nome, pais) VALUES ('010102', 'Aguada de Baixo', 'PT')");
        // No infopar row here, so this BDP has no parish of its own. Opened second in the same
        // dialog, it must clear both the box and the global code that the first one filled.
        const QString b = criaBdp(dir, "b.qmb");
        DialogosScript d;
        principal();
        frmIni *ini = dialogo("a");
        d.esperaFicheiro(a);
        ini->cmdLoc_Click();
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString("Aguada de Baixo"));
        d.esperaFicheiro(b);
        ini->cmdLoc_Click();
        QCOMPARE(cnBDP().caminho(), b);
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString());
        QVERIFY(CodParoquia.isEmpty());
        QVERIFY(!filho<QPushButton>(ini, "cmdOk")->isEnabled());
        // The method is called directly because click() does nothing on a disabled button;
        // cmdOk_Click has to hold back by itself when no parish is chosen.
        ini->cmdOk_Click();   // even pressed, nothing is written
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 0);
    }

    void abrirFicheiroQueNaoEBdp()
    {
        QTemporaryDir dir;
        const QString lixo = dir.filePath("lixo.qmb");
        QFile f(lixo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // SQLite doesn't look at a file's content when opening it, only at the first read, so the
        // error comes after the connection seemed to open. It must still end closed, with the path
        // box empty.
        f.write("isto não é uma BDP");
        f.close();
        DialogosScript d;
        principal();
        frmIni *ini = dialogo("a");
        d.esperaFicheiro(lixo);
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        ini->cmdLoc_Click();
        QCOMPARE(d.caixas.size(), 1);   // one report
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(filho<QPlainTextEdit>(ini, "txtLoc")->toPlainText(), QString());
        QVERIFY(!filho<QPushButton>(ini, "Command1")->isEnabled());
        QVERIFY(!filho<QPushButton>(ini, "cmdOk")->isEnabled());
        QVERIFY(Janelas::obter<frmIni>());
    }

    void criarBdpNova()
    {
        QTemporaryDir dir;
        DialogosScript d;
        frmQMB *f = principal();
        frmIni *ini = dialogo("c");
        QCOMPARE(ini->caption(), QString("Criar BDP"));
        // The parish box is emptied even when no file is chosen.
        filho<QLineEdit>(ini, "txtParoquia")->setText("antiga");
        d.esperaFicheiro("");
        ini->cmdLoc_Click();
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString());
        QVERIFY(!cnBDP().aberta());

        d.esperaFicheiro(dir.filePath("nova"));   // typed without the extension
        // The extension is added to what was typed: "nova" becomes "nova.qmb", and that is the
        // path both on disk and in cnBDP.
        ini->cmdLoc_Click();
        const QString caminho = dir.filePath("nova.qmb");
        QVERIFY(QFile::exists(caminho));
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().caminho(), caminho);
        // A new BDP comes with its parish list already loaded; a file with empty tables would give
        // 0 here.
        QVERIFY(cnBDP().valor("SELECT count(*) FROM paroquia").toInt() > 4000);
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString());
        QVERIFY(filho<QPushButton>(ini, "Command1")->isEnabled());
        // The BDP is open, so the place picker can be used, but OK waits for a parish.
        QVERIFY(!filho<QPushButton>(ini, "cmdOk")->isEnabled());

        // What the place picker hands back; a name with quotes stays as it is.
        CodParoquia = "010101";
        CodPais = "PT";
        // The name goes in after the two codes, so everything OK needs is in place when the button
        // is checked. It holds both kinds of quote, either of which could break an SQL statement
        // built by joining text.
        filho<QLineEdit>(ini, "txtParoquia")->setText("Agadão d'\"Cima\"");
        QVERIFY(filho<QPushButton>(ini, "cmdOk")->isEnabled());
        ini->cmdOk_Click();
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Agadão d'\"Cima\""));
        QCOMPARE(cnBDP().valor("SELECT prioridade FROM paroquia WHERE codparoquia = '010101'").toInt(), 2);
        QCOMPARE(f->caption(), QString("QMB - Quembra / BDP: Agadão d'\"Cima\""));
        QVERIFY(f->menusRegistoActivos());
        QVERIFY(!Janelas::obter<frmIni>());
        QVERIFY(d.caixas.isEmpty());
    }

    void criarSobreBdpExistenteSemSubstituir()
    {
        QTemporaryDir dir;
        const QString caminho =
            criaBdp(dir, "velha.qmb", "INSERT INTO infopar (cod, nome, pais) VALUES ('010102', 'Aguada de Baixo', 'PT')");
        // Taken while the BDP is closed, so these are the complete bytes of the file.
        const QByteArray antes = conteudo(caminho);
        DialogosScript d;
        principal();
        frmIni *ini = dialogo("c");
        d.esperaFicheiro(caminho);
        // No refuses the replacement, not the file: the dialog goes on with the BDP that is there.
        d.espera(plat::Resposta::Nao, "Essa BDP já existe! Deseja substituí-la?");
        ini->cmdLoc_Click();
        // The existing BDP is opened as it is; OK will rewrite its parish.
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().caminho(), caminho);
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Aguada de Baixo"));
        // In mode "c" the parish box stays empty even though infopar names one; the user has to
        // choose the parish anew.
        QCOMPARE(filho<QLineEdit>(ini, "txtParoquia")->text(), QString());
        // Closed before the bytes are read again, as before the first reading. Opening the BDP
        // must not have changed any of them.
        cnBDP().fechar();
        QCOMPARE(conteudo(caminho), antes);
    }

    void criacaoFalhadaNaoAbreNada()
    {
        QTemporaryDir dir;
        const QString caminho = criaBdp(dir, "velha.qmb", "INSERT INTO infopar (cod, nome) VALUES ('010102', 'Aguada')");
        const QByteArray antes = conteudo(caminho);
        // A data folder with a broken list.
        QTemporaryDir dados;
        // The lists are copied and only prof.dat is then taken away, so the creation fails for
        // that one list and not for want of the others.
        for (const QString &fi : QDir(PastaDados()).entryList({"*.dat"}, QDir::Files))
            QFile::copy(QDir(PastaDados()).filePath(fi), dados.filePath(fi));
        QFile::remove(dados.filePath("prof.dat"));
        // The real folder had to be read through PastaDados first; from here on the variable
        // points at the incomplete one.
        const QByteArray anterior = qgetenv("QMB_DATA_DIR");
        qputenv("QMB_DATA_DIR", dados.path().toLocal8Bit());
        // The BDP open before Criar BDP is not left open behind it either.
        cnBDP().abrir(criaBdp(dir, "aberta.qmb"));

        DialogosScript d;
        principal();
        frmIni *ini = dialogo("c");
        d.esperaFicheiro(caminho);
        // The three answers follow the order of the boxes: the agreement to replace, the error
        // naming the list, and the final notice that nothing was created.
        d.espera(plat::Resposta::Sim, "Essa BDP já existe!");
        d.espera(plat::Resposta::Ok, "prof.dat");
        d.espera(plat::Resposta::Ok, "Por alguma razão não foi possível criar a BDP!");
        ini->cmdLoc_Click();
        // Put back before any check, because a failing QCOMPARE returns at once and the later
        // tests would then run with the incomplete folder.
        qputenv("QMB_DATA_DIR", anterior);
        QCOMPARE(d.caixas.size(), 3);
        QCOMPARE(d.caixas[2].icone, plat::Icone::Critico);
        QVERIFY(!cnBDP().aberta());
        QVERIFY(!Janelas::obter<frmIni>());
        // Even after Yes, the old BDP survives a failed creation byte for byte, so it can't have
        // been overwritten before the new one was complete.
        QCOMPARE(conteudo(caminho), antes);
        // No half-made file remains, hidden or not, and neither does a lock file of aberta.qmb,
        // which was open when the creation began.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"aberta.qmb", "velha.qmb"}));
    }

    void confirmacaoFalhadaNaoMudaNada()
    {
        QTemporaryDir dir;
        const QString caminho = criaBdp(dir, "santa.qmb",
                                        "INSERT INTO infopar (cod, nome, pais) VALUES ('010102', 'Aguada de Baixo', 'PT')");
        cnBDP().abrir(caminho);
        // The trigger makes every UPDATE of paroquia fail, which is the statement that raises
        // prioridade. Confirming therefore breaks partway, and what was done to infopar has to be
        // undone with it.
        cnBDP().exec("CREATE TRIGGER recusa BEFORE UPDATE ON paroquia BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        cnBDP().fechar();
        DialogosScript d;
        frmQMB *f = principal();
        frmIni *ini = dialogo("a");
        d.esperaFicheiro(caminho);
        ini->cmdLoc_Click();
        // Called once the dialog has opened the BDP and before OK, whose UPDATE the trigger has to
        // refuse.
        BdpTeste::permiteGatilhos();
        CodParoquia = "010101";
        filho<QLineEdit>(ini, "txtParoquia")->setText("Agadão");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        ini->cmdOk_Click();
        QCOMPARE(d.caixas.size(), 1);
        // The text given to RAISE reaches the box, which shows that the failure came from the
        // trigger and not from something else.
        QVERIFY(d.caixas[0].texto.contains("recusado"));
        // infopar keeps its row; the main window still shows no BDP.
        QVERIFY(!cnBDP().emTransaccao());
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 1);
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Aguada de Baixo"));
        // The caption, the menus and frmFam change only after the writing succeeded, so the main
        // window never shows a parish that wasn't saved.
        QCOMPARE(f->caption(), frmQMB::TituloBase);
        QVERIFY(!f->menusRegistoActivos());
        QVERIFY(!Janelas::obter<frmFam>());
        QVERIFY(Janelas::obter<frmIni>());   // OK can be tried again
    }

    // Cancelled in either mode, the dialog leaves no BDP open behind a main
    // window that shows none.
    void cancelar_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("abrir") << "a";
        QTest::newRow("criar") << "c";
    }
    void cancelar()
    {
        QFETCH(QString, modo);
        BdpTeste bdp;
        DialogosScript d;
        frmQMB *f = principal();
        // Turned on although principal left them off; otherwise the check after cancelling would
        // pass without the dialog doing anything.
        f->setMenusRegisto(true);
        frmIni *ini = dialogo(modo);
        ini->cmdC_Click();
        QVERIFY(!cnBDP().aberta());
        QVERIFY(!f->menusRegistoActivos());
        QCOMPARE(f->caption(), frmQMB::TituloBase);
        QVERIFY(!Janelas::obter<frmIni>());
        QVERIFY(d.caixas.isEmpty());
    }

    void fechoRecusadoEParoquiaPeloSeletor()
    {
        BdpTeste bdp;
        DialogosScript d;
        principal();
        frmIni *ini = dialogo("a");
        ini->moldura()->close();
        // Pending deletions are run before looking, so a dialog that had been unloaded by the
        // close box would be gone by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Janelas::obter<frmIni>(), ini);

        // Filling the path box is enough to turn Command1 on, so the test needs no file dialog.
        filho<QPlainTextEdit>(ini, "txtLoc")->setPlainText(bdp.caminho());
        QVERIFY(filho<QPushButton>(ini, "Command1")->isEnabled());
        ini->Command1_Click();
        // The cast gives both sides of QCOMPARE the same type, as its template requires.
        QCOMPARE(PedidoLocal::OrigemActual(), short(6));
        frmLocalizacao *picker = Janelas::obter<frmLocalizacao>();
        QVERIFY(picker);
        // While the picker is up the dialog is inactive, so the BDP can't be changed or confirmed
        // with a parish still being chosen.
        QVERIFY(!ini->activa());
        // The picker's unload gives the dialog back.
        picker->Descarregar();
        QVERIFY(ini->activa());
        QVERIFY(d.caixas.isEmpty());
    }
};

QTEST_MAIN(TestFrmIni)
#include "tst_frmIni.moc"
