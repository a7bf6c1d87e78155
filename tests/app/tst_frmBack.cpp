// The backup dialog: the copy of the open BDP and what each mode does when
// the dialog closes.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "app/SplashForm.h"
#include "app/frmBack.h"
#include "app/frmIni.h"
#include "app/frmQMB.h"
#include "Controlos.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Shows a main window with the given caption and enters it in Janelas, so that cleanup unloads it
// along with the other windows. The tests that use it call it before dialogo, so the main window
// is already up when the backup dialog loads.
frmQMB *principal(const QString &titulo)
{
    auto *f = new frmQMB(QStringList());
    f->show();
    Janelas::regista(f);
    f->setCaption(titulo);
    return f;
}

// The mode is just the text of lblTipo, written here after Mostrar and in force when the dialog
// closes: "b" only closes, "a" goes on to frmIni and "f" ends the program, as modoAoFechar checks.
// Writing the label again later changes what closing will do, and some tests use that before they
// end.
frmBack *dialogo(const QString &modo)
{
    frmBack *b = Janelas::carregar<frmBack>();
    b->Mostrar();
    filho<QLabel>(b, "lblTipo")->setText(modo);
    return b;
}

// Rows of a table read from a file on a connection of its own.
int linhasNoFicheiro(const QString &caminho, const QString &tabela)
{
    // Stays -1 when the file can't be opened or the query fails, so a missing or broken copy is
    // told apart from a table with no rows, which gives 0.
    int n = -1;
    {
        // The inner block destroys db and the query before removeDatabase runs: Qt wants no object
        // left using a connection when its name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copia");
        db.setDatabaseName(caminho);
        // Read-only also keeps SQLite from creating the file, so a copy that was never made gives
        // -1 and not an empty database.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QString("SELECT count(*) FROM %1").arg(tabela)) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("copia");
    return n;
}

}

class TestFrmBack : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Closing a window can load another one, as frmBack in mode "a" does with frmIni, so the
        // unloading is repeated until Janelas lists none.
        while (!Janelas::carregadas().isEmpty())
            Janelas::descarregarTodas();
        // Windows handed to deleteLater are destroyed here, before the BDP closes and the next
        // test begins, without waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cnBDP().fechar();
    }

    void copiaQueAbreComoBdp()
    {
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Santa Maria");
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'José')");
        QTemporaryDir dir;
        const QString destino = dir.filePath("copia.qmb");
        QFile velho(destino);   // an earlier file there is replaced once the user agrees
        QVERIFY(velho.open(QIODevice::WriteOnly));
        // These bytes are no SQLite database, so the two rows counted at the end can only come
        // from a file that was really replaced.
        velho.write("cópia antiga");
        velho.close();

        DialogosScript d;
        principal(frmQMB::TituloComBDP("Santa Maria"));
        frmBack *b = dialogo("b");
        QCOMPARE(b->caption(), QString("Cópia de Segurança"));
        QCOMPARE(filho<QLabel>(b, "Label1")->text(), frmBack::TextoLabel1 + "BDP: Santa Maria");
        // Answers are queued before the call that needs them, because the file dialog and the
        // message boxes are asked and answered inside that call.
        d.esperaFicheiro(destino);
        b->cmdLoc_Click();
        QCOMPARE(d.pedidosFicheiro[0].titulo, QString("TOLV - QMB"));
        QCOMPARE(d.pedidosFicheiro[0].filtro, QString("BDP - QMB (*.qmb)|*.qmb"));
        QCOMPARE(filho<QLineEdit>(b, "txtLoc")->text(), destino);
        d.espera(plat::Resposta::Sim, "já existe");
        filho<QPushButton>(b, "cmdB", 0)->click();
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(d.caixas[0].botoes, plat::Botoes::SimNaoPadraoNao);
        QVERIFY(!Janelas::obter<frmBack>());
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
        // Hidden files are listed too, so a temporary file left beside the finished copy would
        // fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.qmb"});
        // The BDP in use is still the open one.
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().caminho(), bdp.caminho());
        // The copy is a whole BDP.
        QCOMPARE(linhasNoFicheiro(destino, "individuo"), 2);
        // AbreBDP works on the same shared connection, so the original is closed first. The new
        // script starts with no boxes, whereas d already holds the replace question; an empty
        // d2.caixas shows that the copy opens without any message.
        cnBDP().fechar();
        DialogosScript d2;
        QVERIFY(AbreBDP(destino));
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Santa Maria"));
        QVERIFY(d2.caixas.isEmpty());
    }

    void copiaSobreAPropriaBdpRecusada_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("mesmo caminho") << "igual";
        QTest::newRow("caminho com ..") << "ponto";
        QTest::newRow("ligação simbólica") << "simbolica";
        QTest::newRow("ligação física") << "fisica";
    }
    void copiaSobreAPropriaBdpRecusada()
    {
        QFETCH(QString, forma);
        BdpTeste bdp;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        QString destino = bdp.caminho();
        QTemporaryDir outra;
        if (forma == "ponto") {
            // The same file spelled differently: for a folder /tmp/x this gives
            // /tmp/x/../x/./teste.qmb, which a plain comparison of strings would take for another
            // file.
            destino = bdp.pasta() + "/../" + QFileInfo(bdp.pasta()).fileName() + "/./teste.qmb";
        } else if (forma == "simbolica") {
            // The symbolic link lies in a folder of its own, so the listing of the BDP's folder
            // checked below is the same as for the plain path.
            destino = outra.filePath("ligacao.qmb");
            QVERIFY(QFile::link(bdp.caminho(), destino));
        } else if (forma == "fisica") {
            // A hard link can't cross file systems, so it is made beside the BDP. It is a second
            // name of equal standing, and resolving the path doesn't lead back to teste.qmb: only
            // the identity of the file shows that both are one.
            destino = bdp.pasta() + "/dura.qmb";
            // QFile::link makes a symbolic link on Unix, so a hard link needs the system call.
            QVERIFY(::link(QFile::encodeName(bdp.caminho()).constData(), QFile::encodeName(destino).constData()) == 0);
        }
        DialogosScript d;
        principal(frmQMB::TituloComBDP("Santa Maria"));
        // In mode "f" a dialog that closed after the refusal would end the program, and
        // terminacoes would no longer be 0.
        frmBack *b = dialogo("f");
        filho<QLineEdit>(b, "txtLoc")->setText(destino);
        d.espera(plat::Resposta::Ok, "própria BDP");
        filho<QPushButton>(b, "cmdB", 0)->click();
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.caixas[0].texto.startsWith("Ocorreu o erro "));
        // The dialog stays open in its mode; the BDP is whole.
        QCOMPARE(Janelas::obter<frmBack>(), b);
        QCOMPARE(d.terminacoes, 0);
        QVERIFY(!SplashForm::instancia());
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 1").toString(), QString("Ana"));
        // The .bloqueio file is there because the BDP is still open. The listing is sorted by
        // name, which puts dura.qmb first, and anything else left by the refused copy would show
        // in it.
        QStringList esperado{"teste.qmb", "teste.qmb.bloqueio"};
        if (forma == "fisica")
            esperado.prepend("dura.qmb");
        QCOMPARE(QDir(bdp.pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name), esperado);
        // The dialog is still loaded, and cleanup will unload it after d is gone. Mode "b" makes
        // that unloading a plain close; left in "f" it would ask for the end of the program.
        filho<QLabel>(b, "lblTipo")->setText("b");
    }

    // A file already at the destination may be another parish's BDP: the
    // copy asks first, No by default, and a write-protected one is refused.
    void ficheiroExistenteSoSubstituidoComAcordo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("resposta Não") << "nao";
        QTest::newRow("protegido contra escrita") << "protegido";
    }
    void ficheiroExistenteSoSubstituidoComAcordo()
    {
        QFETCH(QString, caso);
        // Permission bits don't stop root from writing, so the refusal can't be provoked there.
        // QSKIP leaves out this row only; the other one still runs.
        if (caso == "protegido" && geteuid() == 0)
            QSKIP("o administrador escreve em qualquer ficheiro");
        BdpTeste bdp;
        QTemporaryDir dir;
        const QString destino = dir.filePath("outra-paroquia.qmb");
        QFile outra(destino);
        QVERIFY(outra.open(QIODevice::WriteOnly));
        outra.write("BDP de outra paróquia");
        outra.close();
        if (caso == "protegido")
            QVERIFY(QFile::setPermissions(destino, QFileDevice::ReadOwner));
        DialogosScript d;
        frmBack *b = dialogo("b");
        filho<QLineEdit>(b, "txtLoc")->setText(destino);
        // One box is expected in either case: a question when the file could be replaced, a plain
        // notice when it can't be written at all.
        if (caso == "nao")
            d.espera(plat::Resposta::Nao, "já existe");
        else
            d.espera(plat::Resposta::Ok, "protegido contra escrita");
        filho<QPushButton>(b, "cmdB", 0)->click();
        QCOMPARE(d.caixas.size(), 1);
        if (caso == "nao")
            QCOMPARE(d.caixas[0].botoes, plat::Botoes::SimNaoPadraoNao);
        QFile lida(destino);
        QVERIFY(lida.open(QIODevice::ReadOnly));
        QCOMPARE(lida.readAll(), QByteArray("BDP de outra paróquia"));
        QCOMPARE(Janelas::obter<frmBack>(), b);
        QVERIFY(!SplashForm::instancia());
    }

    void destinoVazio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazio") << "";
        QTest::newRow("só espaços") << "   ";
    }
    void destinoVazio()
    {
        QFETCH(QString, texto);
        BdpTeste bdp;
        DialogosScript d;
        frmBack *b = dialogo("b");
        filho<QLineEdit>(b, "txtLoc")->setText(texto);
        d.espera(plat::Resposta::Ok);
        filho<QPushButton>(b, "cmdB", 0)->click();
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(d.caixas[0].texto, QString("Indique o local onde quer guardar a cópia de segurança da BDP!"));
        QCOMPARE(d.caixas[0].icone, plat::Icone::Nenhum);
        QCOMPARE(d.caixas[0].botoes, plat::Botoes::Ok);
        QCOMPARE(Janelas::obter<frmBack>(), b);
    }

    void copiaFalhadaMantemODialogo()
    {
        BdpTeste bdp;
        DialogosScript d;
        frmBack *b = dialogo("a");
        QTemporaryDir tmp;
        filho<QLineEdit>(b, "txtLoc")->setText(tmp.filePath("nao/existe/copia.qmb"));   // a folder that is not there
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(b, "cmdB", 0)->click();
        QCOMPARE(Janelas::obter<frmBack>(), b);
        // In mode "a" a finished backup leads on to frmIni; a failed one must stop before that, or
        // the user would go on without the copy.
        QVERIFY(!Janelas::obter<frmIni>());
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
        // Back to "b", so that the unloading in cleanup doesn't bring up frmIni.
        filho<QLabel>(b, "lblTipo")->setText("b");
    }

    // Another program writing to the BDP at that moment: the backup says
    // the BDP is busy, never that it is damaged, and can be tried again.
    void bdpOcupadaNaoEDanificada()
    {
        BdpTeste bdp;
        QTemporaryDir dir;
        const QString destino = dir.filePath("copia.qmb");
        sqlite3 *outro = nullptr;
        sqlite3_open(QFile::encodeName(bdp.caminho()).constData(), &outro);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would take none until its first
        // statement. The separate sqlite3 connection plays the other program.
        QCOMPARE(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        DialogosScript d;
        frmBack *b = dialogo("b");
        filho<QLineEdit>(b, "txtLoc")->setText(destino);
        d.espera(plat::Resposta::Ok, "está a ser usada por outro programa; tente de novo");
        filho<QPushButton>(b, "cmdB", 0)->click();
        // The lock is released before the checks, since a failing QCOMPARE returns from the test
        // at once, and before the second click, which needs the BDP free.
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(!d.caixas[0].texto.contains("danificada"));
        QCOMPARE(Janelas::obter<frmBack>(), b);
        QVERIFY(!QFile::exists(destino));
        QVERIFY(!SplashForm::instancia());
        // No answer is queued this time: the failed attempt left no file at the destination, so
        // there is nothing to ask about replacing.
        filho<QPushButton>(b, "cmdB", 0)->click();
        QVERIFY(!Janelas::obter<frmBack>());
        // No parish was defined, so infopar is empty: 0 means that the table is there and readable
        // in the copy, while -1 would mean no usable copy.
        QCOMPARE(linhasNoFicheiro(destino, "infopar"), 0);
    }

    void modoAoFechar_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("pelaCaixaDeFecho");
        QTest::addColumn<bool>("mostraIni");
        QTest::addColumn<int>("terminacoes");
        // Three modes by two ways of closing give six rows; both ways must have the same effect in
        // each mode.
        for (bool caixa : {false, true}) {
            const char *como = caixa ? " (caixa de fecho)" : " (Cancelar)";
            QTest::newRow(qPrintable(QString("b") + como)) << "b" << caixa << false << 0;
            QTest::newRow(qPrintable(QString("a") + como)) << "a" << caixa << true << 0;
            QTest::newRow(qPrintable(QString("f") + como)) << "f" << caixa << false << 1;
        }
    }
    void modoAoFechar()
    {
        QFETCH(QString, modo);
        QFETCH(bool, pelaCaixaDeFecho);
        QFETCH(bool, mostraIni);
        QFETCH(int, terminacoes);
        BdpTeste bdp;
        DialogosScript d;
        principal(frmQMB::TituloBase);
        frmBack *b = dialogo(modo);
        // The frame's close box and button 1, Cancelar, are separate ways in. Button 0, which
        // makes the copy, is not used here.
        if (pelaCaixaDeFecho)
            b->moldura()->close();
        else
            b->cmdB_Click(1);
        QVERIFY(!Janelas::obter<frmBack>());
        QCOMPARE(Janelas::obter<frmIni>() != nullptr, mostraIni);
        if (mostraIni)
            QVERIFY(Janelas::obter<frmIni>()->visivel());
        QCOMPARE(d.terminacoes, terminacoes);
        QVERIFY(cnBDP().aberta());   // closing the dialog closes no BDP
        QVERIFY(d.caixas.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestFrmBack)
#include "tst_frmBack.moc"
