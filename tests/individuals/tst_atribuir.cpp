// The individual picker: the code table with stand-in receivers, the sex
// and time-window refusals, when "a&Tribuir" is on, "&Fechar" by code, the
// testamenteiro round trip, and the delete refused for a spouse being edited.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "FixtureInd.h"
#include "core/Comandos.h"
#include "core/LigacaoBDP.h"
#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
#include "platform/Modos.h"
#include "Controlos.h"

#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using plat::Resposta;

namespace {

// A window waiting for an individual: records what it was given.
class Receptor : public Janela, public JanelaFamilia {
public:
    explicit Receptor(const QString &nome) : Janela(nome) {}
    QString data;
    short tipoActo = 0;
    bool aceita = true;
    // What it answers when asked whether it may take an individual: a
    // spouse while the family it stands for is altered, any other code as
    // `podeTomar` says.
    bool edita = false;
    bool podeTomar = true;
    QStringList recebidos;
    QList<qint64> conjuges;
    QList<qint64> alterados;
    bool AceitaIndividuo(short destino) const override
    {
        return destino == Atribuir::Marido || destino == Atribuir::Mulher ? edita : podeTomar;
    }
    QString DataReferenciaDe(short) const override { return data; }
    short TipoActoDe(short) const override { return tipoActo; }
    bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) override
    {
        recebidos << QStringLiteral("%1:%2:%3").arg(destino).arg(nind).arg(nome);
        return aceita;
    }
    void MostraFamilia(qint64) override {}
    void DefineOrigem(short) override {}
    QList<qint64> ConjugesEmEdicao() const override { return conjuges; }
    void IndividuoAlterado(qint64 nind) override { alterados << nind; }
};

struct Ambiente {
    Ambiente()
    {
        fixtureInd(bdp);
        f = Janelas::carregar<frmInd>();
        f->Mostrar();
    }
    ~Ambiente()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Receptor *receptor(const QString &nome)
    {
        auto *r = new Receptor(nome);
        Janelas::regista(r);
        r->Mostrar();
        r->setActiva(false);
        return r;
    }
    // A window asks for an individual: the code, and the picker brought up.
    // Code 8 is the family window showing one of its people there; it and
    // the spouses' picks come from a family being altered.
    void pede(short destino)
    {
        Janela *quem = destino == Atribuir::Nenhum ? Janelas::procura("frmFam")
                                                   : dynamic_cast<Janela *>(Atribuir::Receptor(destino));
        if (auto *r = dynamic_cast<Receptor *>(quem); r && destino != Atribuir::Filho)
            r->edita = true;
        QVERIFY(Atribuir::Pede(quem, destino));
    }
    void vaiPara(qint64 nind) { f->MostraIndividuo(nind); }
    BdpTeste bdp;
    DialogosScript d;
    frmInd *f = nullptr;
};

QVariant testamenteiro(qint64 nind)
{
    return cnBDP().valor("SELECT testamenteiro FROM individuo WHERE nind = ?", {nind});
}

}

class TestAtribuir : public QObject {
    Q_OBJECT
private slots:
    void regras()
    {
        // Sex: only "m" for a husband, only "f" for a wife.
        const QString homem = "Deve seleccionar um indivíduo de sexo masculino!";
        const QString mulher = "Deve seleccionar um indivíduo de sexo feminino!";
        struct {
            short destino;
            const char *sexo;
            QString recusa;
        } const sexos[] = {{1, "m", {}}, {1, "f", homem}, {1, "d", homem}, {1, "", homem},
                           {2, "f", {}}, {2, "M", mulher}, {2, "d", mulher}, {0, "d", {}}, {7, "", {}}};
        for (const auto &c : sexos)
            QCOMPARE(Atribuir::RecusaSexo(c.destino, c.sexo).value_or(QString()), c.recusa);

        // "a&Tribuir" is on only while a window waits and Atribuir::ModoActual() is 1.
        struct {
            short destino, modo;
            bool activo;
        } const activos[] = {{8, 0, false}, {8, 1, false}, {0, 0, false}, {0, 1, true}, {1, 1, true}, {9, 1, true}, {5, 0, false}};
        for (const auto &c : activos)
            QCOMPARE(Atribuir::AtribuirActivo(c.destino, c.modo), c.activo);

        QVERIFY(Atribuir::MsgTempo(3).startsWith("O indivíduo que tenta atribuir não se  encontra"));
        QVERIFY(Atribuir::MsgTempo(5).startsWith("O indivíduo que tenta atribuir não se encontra"));
        QVERIFY(Atribuir::MsgTempo(6).endsWith("permitido!\r\nAtribua outro indivíduo."));
        QVERIFY(!Atribuir::TestaTempo(2) && Atribuir::TestaTempo(3) && Atribuir::TestaTempo(6) && !Atribuir::TestaTempo(7));
    }

    // "a&Tribuir" in the window: on loading, when brought up by a window
    // that asks, off while editing, and at the end of a command.
    void regraNaJanela_data()
    {
        QTest::addColumn<short>("destino");
        QTest::addColumn<short>("modo");
        QTest::addColumn<bool>("activo");
        QTest::newRow("8, 0") << short(8) << short(0) << false;
        QTest::newRow("8, 1") << short(8) << short(1) << false;
        QTest::newRow("0, 0") << short(0) << short(0) << false;
        QTest::newRow("0, 1") << short(0) << short(1) << true;
        QTest::newRow("2, 1") << short(2) << short(1) << true;
    }
    void regraNaJanela()
    {
        QFETCH(short, destino);
        QFETCH(short, modo);
        QFETCH(bool, activo);
        Ambiente a;
        a.f->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Receptor *r = a.receptor("frmFam");
        r->podeTomar = r->edita = modo == 1;
        if (destino != Atribuir::Nenhum)
            QVERIFY(Atribuir::Pede(r, destino));
        frmInd *f = Janelas::carregar<frmInd>();
        QCOMPARE(filho<QPushButton>(f, "cmdAtribuir")->isEnabled(), activo);   // load
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(!filho<QPushButton>(f, "cmdAtribuir")->isEnabled());   // editing
        f->ActivaAtribuir();
        QVERIFY(!filho<QPushButton>(f, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(f, "cmdElim")->click();   // the alteration cancelled
        QCOMPARE(filho<QPushButton>(f, "cmdAtribuir")->isEnabled(), activo);
    }

    // The code table, each code with its receiver standing in.
    void tabelaDeCodigos_data()
    {
        QTest::addColumn<short>("destino");
        QTest::addColumn<short>("tipoActo");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("escondida");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<short>("depois");
        QTest::newRow("0 filho") << short(0) << short(0) << "frmFam" << true << true << short(8);
        QTest::newRow("1 marido") << short(1) << short(0) << "frmFam" << true << true << short(8);
        QTest::newRow("3 casamento") << short(3) << short(1) << "frmIntervenientes" << true << false << short(8);
        QTest::newRow("4 baptismo") << short(4) << short(2) << "frmIntervenientes" << false << false << short(8);
        QTest::newRow("5 baptismo") << short(5) << short(2) << "frmIntervenientes" << false << false << short(8);
        QTest::newRow("6 funeral") << short(6) << short(0) << "frmFuneral" << false << false << short(8);
        QTest::newRow("7 legado") << short(7) << short(0) << "frmLegados" << false << false << short(8);
    }
    void tabelaDeCodigos()
    {
        QFETCH(short, destino);
        QFETCH(short, tipoActo);
        QFETCH(QString, janela);
        QFETCH(bool, escondida);
        QFETCH(bool, activa);
        QFETCH(short, depois);
        Ambiente a;
        Receptor *r = a.receptor(janela);
        r->data = "01/01/1870";
        r->tipoActo = tipoActo;
        a.pede(destino);
        QVERIFY(filho<QPushButton>(a.f, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QCOMPARE(r->recebidos, QStringList{QString("%1:1:João da Silva").arg(destino)});
        QCOMPARE(!a.f->visivel(), escondida);
        QCOMPARE(a.f->activa(), activa);
        QVERIFY(r->activa());
        QCOMPARE(Atribuir::DestinoActual(), depois);
        // Every pick ends here; only the family window altering its family
        // (the husband's pick) may still take one.
        QCOMPARE(Atribuir::PodeReceber(), destino == 1);
        QVERIFY(a.d.caixas.isEmpty());
    }

    void recusas()
    {
        Ambiente a;
        Receptor *fam = a.receptor("frmFam");
        // A husband must be male: Maria is refused, nothing handed over.
        a.pede(1);
        a.vaiPara(2);
        a.d.espera(Resposta::Ok, "sexo masculino");
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        // Zé, of sex "x", is no wife either.
        a.pede(2);
        a.vaiPara(3);
        a.d.espera(Resposta::Ok, "sexo feminino");
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QVERIFY(fam->recebidos.isEmpty());
    }

    void tempo()
    {
        Ambiente a;
        Receptor *r = a.receptor("frmIntervenientes");
        r->tipoActo = 2;
        // João, born 1850, cannot be the priest of an act of 1700.
        r->data = "01/01/1700";
        a.pede(3);
        a.d.espera(Resposta::Ok, "espaço temporal permitido!\r\nAtribua outro indivíduo.");
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QVERIFY(r->recebidos.isEmpty());
        QCOMPARE(Atribuir::DestinoActual(), short(3));
        QVERIFY(a.f->activa() && a.f->visivel());
        // Zé has no dates: he passes, and the code is still there for him.
        a.vaiPara(3);
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QCOMPARE(r->recebidos, QStringList{"3:3:Zé"});
        // The handover ended the pick.
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        // An act with no date tests nothing (and reports nothing).
        a.f->setActiva(true);
        a.pede(3);
        r->data = "__/__/____";
        a.vaiPara(1);
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QCOMPARE(r->recebidos.size(), 2);
        QCOMPARE(a.d.caixas.size(), 1);
    }

    void nadaSemIndividuoOuSemReceptor()
    {
        Ambiente a;
        Receptor *r = a.receptor("frmLegados");
        a.pede(7);
        filho<QLineEdit>(a.f, "txtNind")->clear();
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QVERIFY(r->recebidos.isEmpty());
        // A refusing receiver keeps the pick.
        a.vaiPara(1);
        r->aceita = false;
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(7));
        QVERIFY(a.f->activa());
        // The waiting window gone: the pick ends.
        r->Descarregar();
        filho<QPushButton>(a.f, "cmdAtribuir")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QVERIFY(!filho<QPushButton>(a.f, "cmdAtribuir")->isEnabled());
    }

    // "&Fechar" by code: which window comes back, and the code afterwards.
    void fechar_data()
    {
        QTest::addColumn<short>("destino");
        QTest::addColumn<short>("tipoActo");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("escondida");
        QTest::newRow("8") << short(8) << short(0) << "frmFam" << true;
        QTest::newRow("0") << short(0) << short(0) << "frmFam" << true;
        QTest::newRow("2") << short(2) << short(0) << "frmFam" << true;
        QTest::newRow("4 casamento") << short(4) << short(1) << "frmIntervenientes" << true;
        QTest::newRow("5 baptismo") << short(5) << short(2) << "frmIntervenientes" << false;
        QTest::newRow("6") << short(6) << short(0) << "frmFuneral" << false;
        QTest::newRow("7") << short(7) << short(0) << "frmLegados" << false;
    }
    void fechar()
    {
        QFETCH(short, destino);
        QFETCH(short, tipoActo);
        QFETCH(QString, janela);
        QFETCH(bool, escondida);
        Ambiente a;
        Receptor *r = a.receptor(janela);
        r->tipoActo = tipoActo;
        a.pede(destino);
        filho<QPushButton>(a.f, "cmdFechar")->click();
        QCOMPARE(!a.f->visivel(), escondida);
        QVERIFY(r->activa());
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        // Giving up a pick ends it; a family being altered may still take one.
        QCOMPARE(Atribuir::PodeReceber(), destino == 8 || destino == 2);
        QVERIFY(r->recebidos.isEmpty());
    }

    // The testamenteiro chosen while João is altered: his typed values wait,
    // the testamenteiro is stored at once, and a cancel keeps it.
    void testamenteiroNaAlteracao()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("João Editado");
        filho<QLineEdit>(f, "txtCausa")->setText("peste");
        filho<QComboBox>(f, "cmbFiliacao")->setCurrentIndex(2);
        const QString filiacao = filho<QComboBox>(f, "cmbFiliacao")->currentText();
        QVERIFY(filho<QPushButton>(f, "cmdTest")->isEnabled());
        filho<QPushButton>(f, "cmdTest")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(9));
        QCOMPARE(f->modo(), Modos::Cons);
        QVERIFY(filho<QPushButton>(f, "cmdAtribuir")->isEnabled());
        // The alteration's buttons cannot confirm over another person.
        QVERIFY(!filho<QPushButton>(f, "cmdAlt")->isEnabled() && !filho<QPushButton>(f, "cmdElim")->isEnabled() && !filho<QPushButton>(f, "cmdIns")->isEnabled());
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("5"));
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QCOMPARE(testamenteiro(1).toInt(), 5);
        // Back on João, as he was being altered.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(f->modo(), Modos::Edi);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("João Editado"));
        QCOMPARE(filho<QLineEdit>(f, "txtCausa")->text(), QString("peste"));
        QCOMPARE(filho<QComboBox>(f, "cmbFiliacao")->currentText(), filiacao);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Cancelar);
        QVERIFY(!filho<QPushButton>(f, "cmdIns")->isEnabled() && !filho<QPushButton>(f, "cmdAtribuir")->isEnabled() && !filho<QPushButton>(f, "cmdFechar")->isEnabled());
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        // The alteration goes on and confirms João's edits over João.
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(a.d.caixas.isEmpty());
        QCOMPARE(linhaInd(1, {"nome", "causa", "testamenteiro"}),
                 (QStringList{"nome=João Editado", "causa=peste", "testamenteiro=5"}));
        QCOMPARE(linhaInd(5, {"nome"}), QStringList{"nome=Rui"});

        // "&Fechar" returns too, storing nothing; a cancel then keeps the
        // testamenteiro stored before.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtCausa")->setText("tifo");
        filho<QPushButton>(f, "cmdTest")->click();
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdFechar")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(filho<QLineEdit>(f, "txtCausa")->text(), QString("tifo"));
        QCOMPARE(f->modo(), Modos::Edi);
        filho<QPushButton>(f, "cmdElim")->click();   // cancel
        QCOMPARE(linhaInd(1, {"causa", "testamenteiro"}), (QStringList{"causa=peste", "testamenteiro=5"}));
    }

    void testamenteiroNaoNaInsercao()
    {
        Ambiente a;
        filho<QPushButton>(a.f, "cmdIns")->click();
        QVERIFY(!filho<QPushButton>(a.f, "cmdTest")->isEnabled());
        filho<QPushButton>(a.f, "cmdTest")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(a.f->modo(), Modos::Edi);
    }

    void conjugeEmEdicaoNaoSeElimina()
    {
        Ambiente a;
        Receptor *fam = a.receptor("frmFam");
        fam->conjuges = {1};
        a.d.espera(Resposta::Ok, "cônjuge da família");
        filho<QPushButton>(a.f, "cmdElim")->click();
        QCOMPARE(individuos(), 5);
        // Once the family is at rest the question comes, and the delete.
        fam->conjuges.clear();
        a.d.espera(Resposta::Sim, "Tem a certeza");
        filho<QPushButton>(a.f, "cmdElim")->click();
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo WHERE nind = 1").toInt(), 0);
    }

    // A pick taken and not followed through is given up: its window is
    // enabled again; one followed through keeps it waiting, disabled.
    void desisteSeFalhar()
    {
        auto *j = new Janela("abridor");
        Janelas::regista(j);
        {
            QVERIFY(Atribuir::Pede(j, Atribuir::Marido));
            Atribuir::DesisteSeFalhar d(j);
            QVERIFY(!j->activa());
        }
        QVERIFY(j->activa());
        QVERIFY(!Atribuir::Requerente());
        {
            QVERIFY(Atribuir::Pede(j, Atribuir::Marido));
            Atribuir::DesisteSeFalhar d(j);
            d.concluido();
        }
        QVERIFY(!j->activa());
        j->setActiva(true);
        QVERIFY(!j->activa());
        j->Descarregar();
        QVERIFY(!Atribuir::Requerente());
    }

private:
    static int individuos() { return cnBDP().valor("SELECT count(*) FROM individuo").toInt(); }
};

QTEST_MAIN(TestAtribuir)
#include "tst_atribuir.moc"
