// The individual sheet: the template filler as a pure function, the reading
// of an individual, and the menu command with its save dialog.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/FichaIndividual.h"
#include "core/LigacaoBDP.h"
#include "app/frmQMB.h"
#include "individuals/frmInd.h"
#include "Controlos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <QAction>
#include <QMenu>

#include <sqlite3.h>
#include <unistd.h>

// Registers the struct with Qt's meta-type system, so that the rows built in preenche_data() can
// carry it to QFETCH in preenche(). The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(IndividuoFicha)

namespace {

// One label for each mark, so a value that lands under the wrong mark shows in the comparison.
// "@nome" is also the start of "@nomepais": a filler that replaced the short one first would give
// "P=Ana Mariapais".
const QString Modelo = "N=@nome|T=@titulo|S=@sexo|DN=@datanasc|LN=@localnasc|F=@filiacao|P=@nomepais|"
                       "DO=@dataobi|LO=@localobi";

// The starting individual of the filler tests, with no progenitores. Dates go in as year-month-day
// and are expected day first: "1850-02-03" comes out as "03/02/1850".
IndividuoFicha base()
{
    IndividuoFicha i;
    i.nome = "Ana Maria";
    i.titulo = "Dona";
    i.sexo = "f";
    i.datanasc = "1850-02-03";
    i.localnasc = "Vila";
    i.filiacao = "Legítimo";
    i.dataobito = "1901-12-31";
    i.localobito = "Cristóval";
    return i;
}

// Individual 1 reaches the parents through famorig 10: familias ties 2 and 3 to that family. The
// mother has the lower number and is inserted first, so "Manuel e de Maria Rosa" cannot come from
// the order of the rows. Place and filiation are stored as codes, '16030201' and 1, which the
// reader has to turn into text.
void fixture(BdpTeste &bdp)
{
    bdp.defineParoquia("160302", "Cristóval");
    bdp.executa({
        "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('16030201', 'Vila', '160302', 1)",
        "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Filia', '1', 'Legítimo')",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc, localnasc, tipolocalnasc, filiacao) "
        "VALUES (1, 'Ana Maria', 'f', 10, '1850-02-03', '16030201', 'L', 1)",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Maria Rosa', 'f')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (3, 'Manuel', 'm')",
        "INSERT INTO familia (nfamilia) VALUES (10)",
        "INSERT INTO familias (nind, nfamilia) VALUES (2, 10)",
        "INSERT INTO familias (nind, nfamilia) VALUES (3, 10)",
    });
}

}

// QTest runs each private slot as a test, and a slot with the same name plus "_data" supplies its
// rows. The filler tests need no BDP; the later ones build their own with fixture(), so no test
// depends on what another left behind.
class TestFichaIndividual : public QObject {
    Q_OBJECT
private slots:
    void preenche_data()
    {
        QTest::addColumn<IndividuoFicha>("individuo");
        QTest::addColumn<QString>("esperado");
        // Shared ending of the rows that keep the death date and place of base(); the row that
        // clears them writes its ending out.
        const QString fim = "|DO=31/12/1901|LO=Cristóval";
        IndividuoFicha i = base();
        QTest::newRow("sem família de origem")
            << i << "N=Ana Maria|T=Dona|S=Feminino|DN=03/02/1850|LN=Vila|F=Legítimo|P=" + fim;
        // The mother is listed first, yet the father is expected first: the order follows the sex,
        // not the position in the list.
        i.progenitores = {{"Maria Rosa", "f"}, {"Manuel", "m"}};
        QTest::newRow("pai primeiro") << i
                                      << "N=Ana Maria|T=Dona|S=Feminino|DN=03/02/1850|LN=Vila|F=Legítimo|"
                                         "P=Manuel e de Maria Rosa" + fim;
        // With a single parent the joining " e de " must not appear.
        i.progenitores = {{"Maria Rosa", "f"}};
        QTest::newRow("só a mãe") << i
                                  << "N=Ana Maria|T=Dona|S=Feminino|DN=03/02/1850|LN=Vila|F=Legítimo|P=Maria Rosa" + fim;
        // Starts again from base(), since i still holds the parent of the row before. The capital
        // "M" must count as male too, and an empty date or place leaves its label with nothing
        // after it.
        i = base();
        i.sexo = "M";
        i.datanasc.clear();
        i.localnasc.clear();
        i.dataobito.clear();
        i.localobito.clear();
        QTest::newRow("datas e locais vazios")
            << i << "N=Ana Maria|T=Dona|S=Masculino|DN=|LN=|F=Legítimo|P=|DO=|LO=";
        i = base();
        // A sex that is neither "f" nor "m" reads "Desconhecido". The name holds characters with a
        // meaning in HTML, which must come out as entities or the sheet would take "<B>" for a
        // tag.
        i.sexo = "d";
        i.nome = "A & <B>";
        QTest::newRow("sexo desconhecido, texto escapado")
            << i << "N=A &amp; &lt;B&gt;|T=Dona|S=Desconhecido|DN=03/02/1850|LN=Vila|F=Legítimo|P=" + fim;
    }

    void preenche()
    {
        QFETCH(IndividuoFicha, individuo);
        QFETCH(QString, esperado);
        QCOMPARE(PreencheFicha(Modelo, individuo), esperado);
    }

    void marcasEmFaltaOuDesconhecidas()
    {
        IndividuoFicha i = base();
        i.progenitores = {{"Manuel", "m"}};
        // No "@titulo" in the template: nothing lands elsewhere; an unknown
        // "@" word and an e-mail address stay as written.
        QCOMPARE(PreencheFicha("@nomepais / @nome / @outra / a@b.pt / @sexo", i),
                 QString("Manuel / Ana Maria / @outra / a@b.pt / Feminino"));
    }

    void leIndividuoDaBdp()
    {
        BdpTeste bdp;
        fixture(bdp);
        const IndividuoFicha i = LeIndividuoFicha(1);
        QCOMPARE(i.localnasc, QString("Vila"));
        QCOMPARE(i.filiacao, QString("Legítimo"));
        QCOMPARE(i.progenitores.size(), 2);
        // The shipped template shows name, parents and dates.
        QFile f(CaminhoModeloFicha());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        // Going through QTextDocument compares what a reader sees, free of the tags of the
        // template.
        doc.setHtml(PreencheFicha(QString::fromUtf8(f.readAll()), i));
        const QString texto = doc.toPlainText();
        for (const char *t : {"Ana Maria", "Manuel e de Maria Rosa", "03/02/1850", "Vila", "Feminino"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        // A mark the filler does not know stays as written, so any "@" left here means that the
        // template and the filler disagree.
        QVERIFY(!texto.contains('@'));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, LeIndividuoFicha(99));
    }

    void menuGuardaEAbre()
    {
        BdpTeste bdp;
        fixture(bdp);
        QTemporaryDir dir;
        DialogosScript d;
        frmQMB q;
        q.show();
        // The signal is emitted by hand because the menu is never really opened; the state of the
        // command is read only after it.
        emit filho<QMenu>(q, "mnuRel")->aboutToShow();
        QVERIFY(!filho<QAction>(q, "mnuRelInd")->isEnabled());   // no individual window

        // Individual 1 must be the current record before the command runs, as the sheet is made
        // for the one shown.
        frmInd *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        ind->adoInd->Refresh();
        ind->adoInd->recordset().moveFirst();
        QCOMPARE(ind->nindMostrado(), qint64(1));
        emit filho<QMenu>(q, "mnuRel")->aboutToShow();
        QVERIFY(filho<QAction>(q, "mnuRelInd")->isEnabled());

        // Cancelling the save dialog writes nothing.
        d.esperaFicheiro("");
        filho<QAction>(q, "mnuRelInd")->trigger();
        QCOMPARE(d.pedidosFicheiro.last().nomeInicial, QString("resultfichInd.odt"));
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(d.shellAberturas.isEmpty());

        const QString destino = dir.filePath("ficha.odt");
        // Answers are queued before trigger(), because the command asks for them while it runs.
        d.esperaFicheiro(destino);
        d.espera(plat::Resposta::Ok, "Ficha Individual concluída.");
        filho<QAction>(q, "mnuRelInd")->trigger();
        QCOMPARE(d.caixas.last().titulo, QString("QMB"));
        QCOMPARE(d.shellAberturas, QStringList{destino});
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray odt = f.readAll();
        // An ODT is a zip, hence "PK", and its mimetype entry is stored uncompressed, so the type
        // can be found in the raw bytes.
        QVERIFY(odt.startsWith("PK"));
        QVERIFY(odt.contains("application/vnd.oasis.opendocument.text"));
        f.close();
        // Hidden files are listed too, so a temporary file left beside the sheet would fail this.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ficha.odt"});

        // An existing file is replaced only after Yes.
        d.esperaFicheiro(destino);
        d.espera(plat::Resposta::Nao, "já existe");
        filho<QAction>(q, "mnuRelInd")->trigger();
        QCOMPARE(d.shellAberturas.size(), 1);

        // A missing template is reported and nothing is written or opened.
        const QByteArray dados = qgetenv("QMB_DATA_DIR");
        // The data directory now points at a folder that holds no template. The old value is put
        // back before the checks, since a failing QVERIFY returns from the test at once.
        qputenv("QMB_DATA_DIR", dir.path().toLocal8Bit());
        d.esperaFicheiro(dir.filePath("outra.odt"));
        d.espera(plat::Resposta::Ok, "fichInd.html");
        filho<QAction>(q, "mnuRelInd")->trigger();
        qputenv("QMB_DATA_DIR", dados);
        QVERIFY(!QFile::exists(dir.filePath("outra.odt")));
        QCOMPARE(d.shellAberturas.size(), 1);
        // The script has recorded since the start of the test, so the one success message is that
        // of the first save.
        QCOMPARE(d.textos().count("Ficha Individual concluída."), 1);
        QVERIFY(d.tudoUsado());

        Janelas::descarregarTodas();
        // Deletions left pending by deleteLater() run now, while the main window and the BDP still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // No BDP is ever written over by the sheet, whatever its name: the open
    // one (by its path, a hard or a symbolic link) and another one (open in
    // another program or not, named like a document). The refusal comes
    // before the question, and the file is left as it was.
    void nuncaGravadaSobreUmaBdp_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("a própria BDP") << "propria";
        QTest::newRow("ligação física para ela") << "fisica";
        QTest::newRow("ligação simbólica para ela") << "simbolica";
        QTest::newRow("outra BDP com nome de documento") << "outra";
        QTest::newRow("outra BDP aberta noutro programa") << "outraAberta";
    }
    // Each case is tried twice, by a direct call to the writer and through the menu, so the
    // refusal has to hold in the writer itself and also reach the user as a message.
    void nuncaGravadaSobreUmaBdp()
    {
        QFETCH(QString, caso);
        QTemporaryDir dir;
        if (caso.startsWith("outra"))
            BdpTeste::criaFicheiro(dir.filePath("ficha.odt"));
        BdpTeste bdp;
        fixture(bdp);
        // destino is the path given to the sheet, alvo the file whose bytes must survive. They
        // differ only for the two links, where alvo stays the open BDP.
        QString destino = bdp.caminho();
        QString alvo = bdp.caminho();
        if (caso == "fisica" || caso == "simbolica") {
            destino = dir.filePath("ficha.odt");
            // Both calls return 0 on success. A hard link cannot cross file systems, so the
            // temporary folder and the BDP must share one.
            const QByteArray de = QFile::encodeName(bdp.caminho()), para = QFile::encodeName(destino);
            QCOMPARE(caso == "fisica" ? link(de.constData(), para.constData()) : symlink(de.constData(), para.constData()),
                     0);
        } else if (caso.startsWith("outra")) {
            destino = alvo = dir.filePath("ficha.odt");
        }
        // Another program holds it: its connection is in a write.
        sqlite3 *outro = nullptr;
        if (caso == "outraAberta") {
            sqlite3_open(QFile::encodeName(destino).constData(), &outro);
            // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first change, so
            // the file is held while its bytes stay the same.
            sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        const QByteArray antes = [&] {
            QFile f(alvo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // A file that could not be read also gives an empty array, which would make the comparison
        // at the end meaningless.
        QVERIFY(!antes.isEmpty());
        QVERIFY_THROWS_EXCEPTION(ErroQMB, EscreveFichaIndividual(CaminhoModeloFicha(), 1, destino));

        DialogosScript d;
        frmQMB q;
        q.show();
        frmInd *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        ind->adoInd->Refresh();
        ind->adoInd->recordset().moveFirst();
        emit filho<QMenu>(q, "mnuRel")->aboutToShow();
        d.esperaFicheiro(destino);
        // Only the refusal is scripted, with no answer for the "já existe" question that an
        // existing file otherwise brings.
        d.espera(plat::Resposta::Ok, "não pode ser substituído");
        filho<QAction>(q, "mnuRelInd")->trigger();
        QVERIFY(d.tudoUsado());
        QVERIFY(d.shellAberturas.isEmpty());
        // The lock is held until the command has finished, and released before the file is read
        // again.
        if (outro) {
            sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(outro);
        }
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        // The bytes on disk are not enough: the connection opened before the attempt must still
        // read its data.
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 1").toString(), QString("Ana Maria"));
        for (const QString &n : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!n.endsWith(".tmp"), qPrintable(n));
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The windows under test need the application object that this macro creates. The moc file is
// included after it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestFichaIndividual)
#include "tst_fichaindividual.moc"
