// The platform layer: data control and recordset, window list, masked date
// box, field locks.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "platform/AdoData.h"
#include "platform/FonteDados.h"
#include "platform/Janela.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "platform/RecordsetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {
class JanelaA : public Janela {
    Q_OBJECT
public:
    JanelaA() : Janela("JanelaA") {}
    int cargas = 0, descargas = 0;
protected:
    void Form_Load() override { ++cargas; }
    void Form_Unload() override { ++descargas; }
};
class JanelaB : public Janela {
    Q_OBJECT
public:
    JanelaB() : Janela("JanelaB") { setRecusaFecho(true); }
};
}

class TestPlataforma : public QObject {
    Q_OBJECT
private slots:
    void controloDeDadosNavega()
    {
        BdpTeste bdp;
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (3, 'Carlos')",
                     "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
                     "INSERT INTO individuo (nind, nome) VALUES (2, 'Bruno')"});
        AdoData ado("adoTeste");
        QSignalSpy movimentos(&ado, &AdoData::MoveComplete);
        ado.setRecordSource("SELECT nind, nome FROM individuo WHERE nind >= ? ORDER BY nind", {1});
        ado.Refresh();
        Recordset &rs = ado.recordset();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.field("NOME").toString(), QString("Ana"));
        rs.moveLast();
        QCOMPARE(rs.field("nind").toInt(), 3);
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.field("nome"));
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
        QVERIFY(rs.find("nind", 2));
        QCOMPARE(rs.field("nome").toString(), QString("Bruno"));
        QVERIFY(!rs.find("nind", 9));
        QVERIFY(rs.eof());
        QVERIFY(movimentos.count() >= 7);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.field("inexistente"));

        // An empty result: BOF and EOF at once.
        ado.setRecordSource("SELECT nind FROM individuo WHERE nind > ?", {10});
        ado.Refresh();
        QVERIFY(rs.bof() && rs.eof());
        QCOMPARE(rs.recordCount(), 0);
    }

    void refrescarVeAsMudancas()
    {
        BdpTeste bdp;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        AdoData ado("adoTeste");
        ado.setRecordSource("SELECT nind, nome FROM individuo ORDER BY nind");
        ado.Refresh();
        ado.recordset().moveLast();
        ado.Refresh();   // nothing changed: back on the first row
        QCOMPARE(ado.recordset().posicao(), 0);
        QCOMPARE(ado.recordset().recordCount(), 1);

        // A write through the program's connection, even one rolled back.
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')");
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 2);
        cnBDP().beginTrans();
        cnBDP().exec("UPDATE individuo SET nome = 'Outro' WHERE nind = 2");
        ado.Refresh();
        QCOMPARE(ado.recordset().valorEm(1, 1).toString(), QString("Outro"));
        cnBDP().rollbackTrans();
        ado.Refresh();
        QCOMPARE(ado.recordset().valorEm(1, 1).toString(), QString("Rui"));

        // A write by another connection to the same file.
        {
            QSqlDatabase outra = QSqlDatabase::addDatabase("QSQLITE", "outra");
            outra.setDatabaseName(bdp.caminho());
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            QVERIFY(q.exec("INSERT INTO individuo (nind, nome) VALUES (3, 'Eva')"));
        }
        QSqlDatabase::removeDatabase("outra");
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 3);

        // Another record source.
        ado.setRecordSource("SELECT nind FROM individuo WHERE nind > ?", {1});
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 2);
    }

    void actualizaLinhaActual()
    {
        BdpTeste bdp;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        Recordset rs;
        rs.open("SELECT nind, nome, rpBapt FROM individuo ORDER BY nind");
        rs.setTabelaBase("individuo", {"nind"});
        rs.update({{"rpBapt", "c:/registos/o'neil 100%.pdf"}});
        QCOMPARE(rs.field("rpBapt").toString(), QString("c:/registos/o'neil 100%.pdf"));
        QCOMPARE(cnBDP().valor("SELECT rpBapt FROM individuo WHERE nind = 1").toString(),
                 QString("c:/registos/o'neil 100%.pdf"));
        // The row was deleted meanwhile: reported, not shown as success.
        cnBDP().exec("DELETE FROM individuo");
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.update({{"rpBapt", "x"}}));
        // Column names are never taken from outside as SQL.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.update({{"nome = 'x'; --", "x"}}));
    }

    void modeloDaGrelha()
    {
        BdpTeste bdp;
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
                     "INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')"});
        Recordset rs;
        rs.open("SELECT nind, nome FROM individuo ORDER BY nind");
        RecordsetModel m;
        m.setCabecalhos({"Número"});
        m.setRecordset(&rs);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QString("Rui"));
        QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Número"));
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("nome"));
    }

    void falhaNumControloVaiAoRelatorioDoPrograma()
    {
        // The connection reached, the BDP layer has handed the platform its
        // report: a failure inside a control's handler ends in MostraErro's
        // box and goes no further.
        cnBDP();
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        QVERIFY(!plat::Protege([] { throw ErroQMB(ErroQMB::Interno, "falhou"); }));
        QVERIFY(plat::Protege([] {}));
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.caixas[0].texto.endsWith("falhou"));
        QCOMPARE(d.caixas[0].titulo, QString("TOLV - QMB"));
        QVERIFY(d.tudoUsado());
    }

    void listaDeJanelas()
    {
        auto *a = Janelas::carregar<JanelaA>();
        QCOMPARE(a->cargas, 1);
        QVERIFY(!a->isVisible());   // loading does not show
        QCOMPARE(Janelas::carregar<JanelaA>(), a);
        QCOMPARE(a->cargas, 1);
        QVERIFY(!Janelas::obter<JanelaB>());   // reading never loads
        auto *b = Janelas::carregar<JanelaB>();
        QCOMPARE(Janelas::ultima(), b);
        QCOMPARE(Janelas::carregadas(), (QList<Janela *>{a, b}));

        // An opener disabled while its child is open, enabled when it unloads.
        a->setActiva(false);
        b->setAbridor(a);
        b->Mostrar();
        b->close();   // the close box is refused
        QVERIFY(Janelas::obter<JanelaB>());
        b->Descarregar();   // closes from code
        QVERIFY(!Janelas::obter<JanelaB>());
        QVERIFY(a->activa());

        Janelas::descarregarTodasExcepto("JanelaA");
        QCOMPARE(Janelas::carregadas(), QList<Janela *>{a});
        a->Mostrar();
        a->close();   // an ordinary window unloads by its close box
        QCOMPARE(a->descargas, 1);
        QVERIFY(Janelas::carregadas().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void caixaDeData_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazia") << "" << "__/__/____";
        QTest::newRow("completa") << "05/03/1850" << "05/03/1850";
        QTest::newRow("mascara vazia") << "__/__/____" << "__/__/____";
        QTest::newRow("meio escrita") << "12/0" << "12/0_/____";
    }
    void caixaDeData()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        MaskEdBox m;
        m.setText(entrada);
        QCOMPARE(m.Text(), texto);
        QCOMPARE(m.estaVazio(), texto == "__/__/____");
    }

    void bloqueioDeCampos()
    {
        QLineEdit txt;
        QComboBox cmb;
        cmb.addItems({"a", "b"});
        QCheckBox chk;
        MaskEdBox msk;
        for (QWidget *w : std::initializer_list<QWidget *>{&txt, &cmb, &chk, &msk})
            BloqueiaCampo(w, true);
        QVERIFY(txt.isReadOnly() && txt.isEnabled());
        QVERIFY(cmb.isEnabled() && CampoBloqueado(&cmb));
        QVERIFY(!chk.isEnabled());
        QVERIFY(!msk.isEnabled());
        // A locked combo takes no keyboard input.
        cmb.setCurrentIndex(0);
        QTest::keyClick(&cmb, Qt::Key_Down);
        QCOMPARE(cmb.currentIndex(), 0);
        BloqueiaCampo(&cmb, false);
        QTest::keyClick(&cmb, Qt::Key_Down);
        QCOMPARE(cmb.currentIndex(), 1);
        PintaCampo(&txt, Modos::CorEdi);
        QCOMPARE(CorCampo(&txt), QColor(192, 192, 255));
    }
};

QTEST_MAIN(TestPlataforma)
#include "tst_plataforma.moc"
