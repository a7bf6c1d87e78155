// The family window with the individual window: children picked, moved and
// taken off, spouses chosen by browsing, "&Fechar" on both sides, and the
// individual window's links to the family window and the place picker.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "core/Comandos.h"
#include "core/Espera.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "places/frmLocalizacao.h"
#include "platform/Modos.h"
#include "Controlos.h"

#include <QtTest>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using plat::Resposta;

namespace {

QVariant famorig(qint64 nind) { return cnBDP().valor("SELECT famorig FROM individuo WHERE nind = ?", {nind}); }

struct Cenario {
    BdpTeste bdp;
    DialogosScript d;
    frmFam *f = nullptr;

    Cenario()
    {
        CodParoquia = "110601";
        bdp.defineParoquia("110601", "Sé");
        bdp.executa({
            "INSERT INTO infocomplementar VALUES ('SitFa', '1', 'Legítima')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '7', 'Por classificar')",
            "INSERT INTO infocomplementar VALUES ('EstCi', '2', 'Casado')",
            "INSERT INTO paroquia (codparoquia, nomeparoquia, prioridade) VALUES ('110601', 'Sé', 2)",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'João', 'm')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (2, 'Maria', 'f')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (3, 'Pedro', 'm')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (4, 'Ana', 'f')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (5, 'Teresa', 'd')",
            "INSERT INTO familia (nfamilia, sfamilia, tipocasal) VALUES (1, 1, '7')",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 2)",
            "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (10, 'Filho', 'm', 1)",
            "INSERT INTO familia (nfamilia, sfamilia) VALUES (2, 1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (2, 5)",
            "INSERT INTO familia (nfamilia, sfamilia) VALUES (3, 1)",
            "INSERT INTO familias (nfamilia, nind) VALUES (3, 3)",
            "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (13, 'Único', 'f', 3)",
        });
        f = Janelas::carregar<frmFam>();
        f->Mostrar();
    }
    ~Cenario()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmInd *ind() const { return Janelas::obter<frmInd>(); }
    void familia(qint64 n) { f->ActualizaCampos(f->adoFam->recordset(), double(n)); }
    int filhos() const { return f->adoFilhos->recordset().recordCount(); }
};

}

class TestLigacoesFam : public QObject {
    Q_OBJECT
private slots:
    // The child goes to the family where "in&Serir" was pressed, even when
    // the family window has moved on since.
    void filhoFicaNaFamiliaDoPedido()
    {
        Cenario c;
        c.familia(2);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        frmInd *ind = c.ind();
        QVERIFY(ind && ind->visivel());
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), QString("1"));   // the first individual
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        QVERIFY(c.f->activa());
        QCOMPARE(Atribuir::DestinoActual(), short(0));
        c.familia(3);
        ind->MostraIndividuo(4);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(famorig(4).toInt(), 2);
        QVERIFY(!ind->visivel());
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(Atribuir::ModoActual(), short(0));
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));
        QCOMPARE(c.filhos(), 1);
        c.familia(2);
        QCOMPARE(c.filhos(), 1);
        QVERIFY(c.d.caixas.isEmpty());
    }

    void perguntaAntesDeMudarDeFamilia()
    {
        Cenario c;
        c.familia(3);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        frmInd *ind = c.ind();
        ind->MostraIndividuo(10);
        c.d.espera(Resposta::Nao, "é filho da família n.º 1");
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(c.d.caixas.last().botoes, plat::Botoes::SimNaoPadraoNao);
        QVERIFY(c.d.caixas.last().texto.contains("família n.º 3"));
        QCOMPARE(famorig(10).toInt(), 1);
        QCOMPARE(Atribuir::DestinoActual(), short(0));
        QVERIFY(ind->visivel());
        c.d.espera(Resposta::Sim);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(famorig(10).toInt(), 3);
        QCOMPARE(c.filhos(), 2);
        QCOMPARE(filho<QGroupBox>(c.f, "fraFilhos")->title(), QString("2 filhos"));
    }

    // The family that waits for a child is not deleted from the family
    // window; one that went with its last spouse, its number given to a new
    // family, does not take the child.
    void familiaDoPedidoConferida()
    {
        Cenario c;
        c.familia(3);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        c.d.espera(Resposta::Ok, "espera que escolha um filho");
        filho<QPushButton>(c.f, "cmdElim")->click();
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familia WHERE nfamilia = 3").toInt(), 1);
        QVERIFY(c.d.tudoUsado());

        // Pedro, family 3's only spouse, deleted in the picker: family 3 goes.
        frmInd *ind = c.ind();
        ind->MostraIndividuo(3);
        c.d.espera(Resposta::Sim, "eliminar este indivíduo");
        filho<QPushButton>(ind, "cmdElim")->click();
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familia WHERE nfamilia = 3").toInt(), 0);
        // A new family takes number 3.
        filho<QPushButton>(c.f, "cmdIns")->click();
        filho<QLineEdit>(c.f, "txtPnind")->setText("1");
        filho<QPushButton>(c.f, "cmdIns")->click();
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familias WHERE nfamilia = 3 AND nind = 1").toInt(), 1);
        ind->MostraIndividuo(4);
        c.d.espera(Resposta::Ok, "A família n.º 3, a que se pediu o filho, já não existe na BDP.");
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QVERIFY(famorig(4).isNull());
        QVERIFY(c.d.tudoUsado());
        QCOMPARE(c.d.caixas.last().texto, QString("A família n.º 3, a que se pediu o filho, já não existe na BDP."));
    }

    // The family waiting for a child altered in its own window is still
    // that family: the child joins it.
    void familiaDoPedidoAlterada()
    {
        Cenario c;
        c.familia(1);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        filho<QPushButton>(c.f, "cmdAlt")->click();
        filho<QLineEdit>(c.f, "txtSnind")->clear();
        filho<QPushButton>(c.f, "cmdAlt")->click();
        QCOMPARE(c.f->modo(), Modos::Cons);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familias WHERE nfamilia = 1").toInt(), 1);
        c.ind()->MostraIndividuo(4);
        filho<QPushButton>(c.ind(), "cmdAtribuir")->click();
        QCOMPARE(famorig(4).toInt(), 1);
        QVERIFY(c.d.caixas.isEmpty());
    }

    // An individual deleted in the individual window: a family that went
    // with its last spouse is no longer shown (the one before it is, as
    // after the family's own delete); a family that stays is shown without
    // the spouse, and a child pick waiting for it still joins it.
    void familiaSaiComOUltimoConjuge()
    {
        Cenario c;
        c.f->FrmIndLoaded();
        frmInd *ind = c.ind();
        c.familia(3);
        ind->MostraIndividuo(3);
        c.d.espera(Resposta::Sim, "eliminar este indivíduo");
        filho<QPushButton>(ind, "cmdElim")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("2"));
        QCOMPARE(filho<QLineEdit>(c.f, "txtPnind")->text() + filho<QLineEdit>(c.f, "txtSnind")->text(), QString("5"));
        QCOMPARE(filho<QLabel>(c.f, "lblTotal")->text(), QString("2"));
        QCOMPARE(c.f->familiaMostrada(), 2);

        // The last family left goes: the window is empty, its arrows off.
        c.familia(2);
        c.d.espera(Resposta::Sim, "eliminar esta família");
        filho<QPushButton>(c.f, "cmdElim")->click();
        c.familia(1);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        ind->MostraIndividuo(2);
        c.d.espera(Resposta::Sim, "eliminar este indivíduo");
        filho<QPushButton>(ind, "cmdElim")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("1"));
        QCOMPARE(filho<QLineEdit>(c.f, "txtPnind")->text(), QString("1"));
        QVERIFY(filho<QLineEdit>(c.f, "txtSnind")->text().isEmpty());
        ind->MostraIndividuo(4);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(famorig(4).toInt(), 1);
        c.d.espera(Resposta::Sim, "eliminar este indivíduo");
        ind->MostraIndividuo(1);
        filho<QPushButton>(ind, "cmdElim")->click();
        QVERIFY(filho<QLineEdit>(c.f, "txtNFam")->text().isEmpty());
        QCOMPARE(c.f->familiaMostrada(), 0);
        for (const char *b : {"cmdPrim", "cmdUlt", "cmdElim", "cmdResid", "cmdInt", "cmdRP", "cmdInsF"})
            QVERIFY2(!filho<QPushButton>(c.f, b)->isEnabled(), b);
        QVERIFY(c.d.tudoUsado());
        QCOMPARE(c.d.caixas.size(), 4);
    }

    // What another window changed a moment before: a plain message, no
    // error number, and the window shows the BDP as it now is.
    void mudadoNoutraJanela()
    {
        Cenario c;
        c.f->FrmIndLoaded();
        frmInd *ind = c.ind();
        auto semErro = [&] {
            for (const DialogosScript::Caixa &x : c.d.caixas)
                QVERIFY2(!x.texto.contains("Ocorreu o erro"), qPrintable(x.texto));
        };

        // "&>" and "&Consultar" of the individual window on a family deleted
        // in the family window.
        ind->MostraIndividuo(10);
        c.familia(1);
        c.d.espera(Resposta::Sim, "eliminar esta família");
        filho<QPushButton>(c.f, "cmdElim")->click();
        c.d.espera(Resposta::Ok, "A família n.º 1 já não existe na BDP");
        filho<QPushButton>(ind, "cmdDirFam", 0)->click();
        QVERIFY(filho<QLineEdit>(ind, "txtFamOrig")->text().isEmpty());
        QVERIFY(!filho<QPushButton>(ind, "cmdDirFam", 0)->isEnabled());
        ind->MostraIndividuo(5);
        c.familia(2);
        c.d.espera(Resposta::Sim, "eliminar esta família");
        filho<QPushButton>(c.f, "cmdElim")->click();
        c.d.espera(Resposta::Ok, "A família n.º 2 já não existe na BDP");
        filho<QPushButton>(ind, "cmdConsRel")->click();
        QCOMPARE(filho<QTableWidget>(ind, "dtgProf")->rowCount(), 0);
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));

        // "elimi&Nar" on a child, and "&Eliminar" on a family, gone behind
        // the window's back: no question, the window as stored.
        c.familia(3);
        cnBDP().executa("DELETE FROM individuo WHERE nind = 13");
        c.d.espera(Resposta::Ok, "já não é filho da família n.º 3");
        filho<QPushButton>(c.f, "cmdElimF")->click();
        QCOMPARE(filho<QGroupBox>(c.f, "fraFilhos")->title(), QString("Nenhum filho"));
        QVERIFY(!filho<QPushButton>(c.f, "cmdElimF")->isEnabled());
        cnBDP().executa("DELETE FROM familias WHERE nfamilia = 3");
        cnBDP().executa("DELETE FROM familia WHERE nfamilia = 3");
        c.d.espera(Resposta::Ok, "A família nº 3 já não existe na BDP");
        filho<QPushButton>(c.f, "cmdElim")->click();
        QVERIFY(filho<QLineEdit>(c.f, "txtNFam")->text().isEmpty());
        QCOMPARE(filho<QLabel>(c.f, "lblTotal")->text(), QString("0"));

        // The arrows when the family shown went and none is left.
        cnBDP().executa("INSERT INTO familia (nfamilia) VALUES (4)");
        c.f->adoFam->Refresh();
        c.familia(4);
        cnBDP().executa("DELETE FROM familia WHERE nfamilia = 4");
        c.d.espera(Resposta::Ok, "A família nº 4 já não existe na BDP");
        filho<QPushButton>(c.f, "cmdSeg")->click();
        QVERIFY(filho<QLineEdit>(c.f, "txtNFam")->text().isEmpty());
        for (const char *b : {"cmdPrim", "cmdAnt", "cmdSeg", "cmdUlt", "cmdElim", "cmdInsF"})
            QVERIFY2(!filho<QPushButton>(c.f, b)->isEnabled(), b);
        QVERIFY(c.d.tudoUsado());
        semErro();
    }

    void eliminarFilho()
    {
        Cenario c;
        c.familia(3);
        QVERIFY(filho<QPushButton>(c.f, "cmdElimF")->isEnabled());
        c.d.espera(Resposta::Nao, "Tem a certeza que deseja eliminar este registo?");
        filho<QPushButton>(c.f, "cmdElimF")->click();
        QCOMPARE(famorig(13).toInt(), 3);
        c.d.espera(Resposta::Sim);
        filho<QPushButton>(c.f, "cmdElimF")->click();
        QVERIFY(famorig(13).isNull());
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 13").toString(), QString("Único"));
        QCOMPARE(filho<QGroupBox>(c.f, "fraFilhos")->title(), QString("Nenhum filho"));
        QVERIFY(!filho<QPushButton>(c.f, "cmdElimF")->isEnabled() && !filho<QPushButton>(c.f, "cmdConsultar")->isEnabled());
        // "in&Serir" gives the link back.
        filho<QPushButton>(c.f, "cmdInsF")->click();
        c.ind()->MostraIndividuo(13);
        filho<QPushButton>(c.ind(), "cmdAtribuir")->click();
        QCOMPARE(famorig(13).toInt(), 3);
        QCOMPARE(filho<QGroupBox>(c.f, "fraFilhos")->title(), QString("1 filho"));
        // Nothing while a search result is shown.
        OutraJanela outra;
        outra.pesquisa();
        filho<QPushButton>(c.f, "cmdElimF")->click();
        filho<QPushButton>(c.f, "cmdInsF")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(famorig(13).toInt(), 3);
    }

    // A husband chosen by browsing while the family is altered.
    void conjugePelaSeta()
    {
        Cenario c;
        c.familia(1);
        filho<QPushButton>(c.f, "cmdAlt")->click();
        filho<QPushButton>(c.f, "cmdDirInd", 0)->click();
        frmInd *ind = c.ind();
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), QString("1"));
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        QVERIFY(!c.f->activa());
        ind->MostraIndividuo(2);
        c.d.espera(Resposta::Ok, "sexo masculino");
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtPnind")->text(), QString("1"));
        ind->MostraIndividuo(3);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtPnind")->text(), QString("3"));
        QVERIFY(filho<QLineEdit>(c.f, "txtPnome")->text().startsWith("Pedro"));
        QVERIFY(c.f->activa());
        QVERIFY(!ind->visivel());
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        filho<QPushButton>(c.f, "cmdAlt")->click();   // confirm
        QCOMPARE(c.f->modo(), Modos::Cons);
        QCOMPARE(cnBDP().valor("SELECT group_concat(nind) FROM (SELECT nind FROM familias WHERE nfamilia = 1 ORDER BY nind)")
                     .toString(),
                 QString("2,3"));

        // At rest the arrow only shows the spouse; "&Fechar" comes back.
        filho<QPushButton>(c.f, "cmdDirInd", 1)->click();
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), QString("2"));
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(ind, "cmdFechar")->click();
        QVERIFY(c.f->activa());
        QVERIFY(!ind->visivel());

        // A number that names nobody: said so, and the first individual shown.
        filho<QPushButton>(c.f, "cmdAlt")->click();
        filho<QLineEdit>(c.f, "txtSnind")->setText(" 99 ");
        c.d.espera(Resposta::Ok, "número 99");
        filho<QPushButton>(c.f, "cmdDirInd", 1)->click();
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), QString("1"));
        QVERIFY(c.d.tudoUsado());
    }

    // A spouse picked while the family that asked for a child is altered:
    // the child is asked for again once the spouse is handed over, for the
    // family as stored after the alteration.
    void filhoPedidoAtravessaAEscolhaDoConjuge()
    {
        Cenario c;
        c.familia(1);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        filho<QPushButton>(c.f, "cmdAlt")->click();
        filho<QPushButton>(c.f, "cmdDirInd", 1)->click();
        frmInd *ind = c.ind();
        ind->MostraIndividuo(4);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtSnind")->text(), "4");
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Filho));
        QCOMPARE(Atribuir::Requerente(), c.f);
        filho<QPushButton>(c.f, "cmdAlt")->click();
        QCOMPARE(c.f->modo(), Modos::Cons);
        c.f->FrmIndLoaded();
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        ind->MostraIndividuo(3);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QCOMPARE(famorig(3).toInt(), 1);
        QVERIFY(c.d.caixas.isEmpty());
    }

    // Closing the family window ends the child it asked for: "a&Tribuir"
    // goes off and nobody joins the closed family afterwards.
    void fecharTerminaOFilhoPedido()
    {
        Cenario c;
        c.familia(1);
        filho<QPushButton>(c.f, "cmdInsF")->click();
        frmInd *ind = c.ind();
        QVERIFY(filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(c.f, "cmdFechar")->click();
        QVERIFY(!c.f->visivel());
        QCOMPARE(Atribuir::DestinoActual(), short(Atribuir::Nenhum));
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        // Nothing is pending behind the button either.
        ind->MostraIndividuo(4);
        filho<QPushButton>(ind, "cmdAtribuir")->setEnabled(true);
        filho<QPushButton>(ind, "cmdAtribuir")->click();
        QVERIFY(famorig(4).isNull());
        QVERIFY(!c.f->visivel());
        QVERIFY(c.d.caixas.isEmpty());
    }

    void consultarFilho()
    {
        Cenario c;
        c.familia(3);
        filho<QPushButton>(c.f, "cmdConsultar")->click();
        frmInd *ind = c.ind();
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), QString("13"));
        QVERIFY(!c.f->activa());
        QVERIFY(!filho<QPushButton>(ind, "cmdAtribuir")->isEnabled());
        filho<QPushButton>(ind, "cmdFechar")->click();
        QVERIFY(c.f->activa());
        QVERIFY(!ind->visivel());
    }

    // The individual window busy: the family window neither moves it nor
    // makes it a picker.
    void individuoOcupado()
    {
        Cenario c;
        c.f->FrmIndLoaded();
        filho<QPushButton>(c.ind(), "cmdAlt")->click();
        c.familia(3);
        c.d.espera(Resposta::Ok, "operação em curso");
        filho<QPushButton>(c.f, "cmdInsF")->click();
        QCOMPARE(Atribuir::DestinoActual(), short(8));
        QCOMPARE(c.ind()->modo(), Modos::Edi);
    }

    // "&Fechar" of the family window by how it was reached and whether a
    // pick is pending.
    void fecharMatriz_data()
    {
        QTest::addColumn<short>("origem");
        QTest::addColumn<short>("destino");
        QTest::addColumn<bool>("volta");
        QTest::newRow("0, 8") << short(0) << short(8) << false;
        QTest::newRow("0, 0") << short(0) << short(0) << false;
        QTest::newRow("1, 8") << short(1) << short(8) << false;
        QTest::newRow("1, 0") << short(1) << short(0) << true;
        QTest::newRow("2, 8") << short(2) << short(8) << false;
        QTest::newRow("2, 1") << short(2) << short(1) << true;
    }
    void fecharMatriz()
    {
        QFETCH(short, origem);
        QFETCH(short, destino);
        QFETCH(bool, volta);
        Cenario c;
        c.f->FrmIndLoaded();
        c.ind()->Esconder();
        c.f->DefineOrigem(origem);
        OutraJanela outra;
        if (destino != Atribuir::Nenhum)
            QVERIFY(Atribuir::Pede(outra.j, destino));
        filho<QPushButton>(c.f, "cmdFechar")->click();
        QCOMPARE(c.f->visivel(), volta);
        QCOMPARE(c.ind()->visivel(), volta);
        QCOMPARE(c.f->origem(), volta ? short(0) : origem);
        if (volta) {
            filho<QPushButton>(c.f, "cmdFechar")->click();
            QVERIFY(!c.f->visivel());
        }
    }

    void linksDoIndividuo()
    {
        Cenario c;
        c.f->FrmIndLoaded();
        frmInd *ind = c.ind();
        c.familia(2);
        // "&>": the family of origin; both windows stay usable.
        ind->MostraIndividuo(10);
        filho<QPushButton>(ind, "cmdDirFam", 0)->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("1"));
        QCOMPARE(c.f->origem(), short(1));
        QVERIFY(ind->activa() && c.f->activa());
        // "&Consultar": the family of the grid row.
        ind->MostraIndividuo(3);
        filho<QPushButton>(ind, "cmdConsRel")->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));
        QCOMPARE(c.f->origem(), short(2));
        // Refused while a window may take an individual: the family window
        // altering its family.
        c.f->AplicarModo(Modos::Edi);
        c.d.espera(Resposta::Ok, "consultar a família constituída.");
        filho<QPushButton>(ind, "cmdConsRel")->click();
        ind->MostraIndividuo(10);
        c.d.espera(Resposta::Ok, "consultar a família origem.");
        filho<QPushButton>(ind, "cmdDirFam", 0)->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));
        c.f->AplicarModo(Modos::Cons);
        // A family of origin that is not there: reported, the family window
        // keeps its family.
        cnBDP().executa("UPDATE individuo SET famorig = 77 WHERE nind = 4");
        ind->MostraIndividuo(4);
        c.d.espera(Resposta::Ok, "A família n.º 77 já não existe na BDP.");
        filho<QPushButton>(ind, "cmdDirFam", 0)->click();
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));
        QVERIFY(c.d.tudoUsado());
    }

    // The individual window loads behind the wait window, which closes as
    // soon as it is shown; a loaded one just comes up.
    void carregaIndividuoAtrasDaEspera()
    {
        struct Registo {
            QStringList mostradas;
            int fechadas = 0;
            Registo()
            {
                Espera::instala([this](const QString &m) { mostradas << m; }, [this] { ++fechadas; });
            }
            ~Registo() { Espera::instala({}, {}); }
        } r;
        Cenario c;
        c.f->FrmIndLoaded();
        QCOMPARE(r.mostradas, QStringList{"A carregar fichas de indivíduo. Aguarde por favor ..."});
        QCOMPARE(r.fechadas, 1);
        QVERIFY(c.ind()->visivel());
        c.ind()->Esconder();
        c.ind()->setActiva(false);
        c.f->FrmIndLoaded();
        QCOMPARE(r.mostradas.size(), 1);
        QVERIFY(c.ind()->visivel() && c.ind()->activa());
    }

    // The place buttons of the individual window ask the place picker, and
    // get their window back when it closes.
    void lugaresDoIndividuo()
    {
        Cenario c;
        c.f->FrmIndLoaded();
        frmInd *ind = c.ind();
        filho<QPushButton>(ind, "cmdAlt")->click();
        for (auto [botao, origem] : {std::pair{filho<QPushButton>(ind, "cmdEncLoc"), 1}, std::pair{filho<QPushButton>(ind, "cmdLocOb"), 3}}) {
            botao->click();
            QCOMPARE(PedidoLocal::OrigemActual(), short(origem));
            frmLocalizacao *p = Janelas::obter<frmLocalizacao>();
            QVERIFY(p && p->visivel());
            QVERIFY(!ind->activa());
            filho<QPushButton>(p, "cmdSair")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(ind->activa());
        }
        QCOMPARE(ind->modo(), Modos::Edi);
    }
};

QTEST_MAIN(TestLigacoesFam)
#include "tst_ligacoesfam.moc"
