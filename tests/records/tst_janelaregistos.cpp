// The dated-record machine, once, on a small fake window over a table of
// notes numbered per individual.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "core/Datas.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "records/DadosRegistos.h"
#include "records/JanelaRegistos.h"
#include "records/RegrasRegistos.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using Mostra = PoliticaRegistos::Mostra;
using Estado = JanelaRegistos::Estado;

// The smallest concrete window: the base class runs the commands and calls these overrides for the
// rows, the fields, the checks and the writes. Rows are read in date order while each write finds
// its row by owner and idnota, so a note can change place in the grid and keep its key. insere and
// altera return that key, which is what Mostra::Chave needs to find the row again.
class JanelaNotas : public JanelaRegistos {
public:
    explicit JanelaNotas(const PoliticaRegistos &p) : JanelaRegistos(QStringLiteral("frmNotas"), p)
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{grelha, data, df, texto, ins, alt, elim, sair})
            l->addWidget(w);
        // The widgets exist by now because member initialisers run before the constructor body;
        // the base constructor could not have been given them. addWidget has also made the window
        // their parent, so they are deleted with it.
        liga(grelha, ins, alt, elim, sair, data, df, {texto});
    }
    QTableWidget *grelha = new QTableWidget;
    MaskEdBox *data = new MaskEdBox;
    QCheckBox *df = new QCheckBox;
    QLineEdit *texto = new QLineEdit;
    QPushButton *ins = new QPushButton, *alt = new QPushButton, *elim = new QPushButton, *sair = new QPushButton;
    bool falhaEscrita = false;

protected:
    QList<LinhaGuardada> leLinhas() override
    {
        return LeLinhasGuardadas(QStringLiteral("SELECT idnota, dataref, texto FROM notas WHERE nind = ? "
                                                "ORDER BY dataref"),
                                 {dono().numero});
    }
    QVariant chave(const LinhaGuardada &l) const override { return l.value("idnota"); }
    QStringList cabecalhos() const override { return {"Id", "Data", "Texto"}; }
    // One entry per column, in the order of cabecalhos and textosLinha: a column added to one of
    // the three lists has to be added to the others.
    QList<int> largurasTwips() const override { return {0, 1600, -1}; }
    QStringList textosLinha(const LinhaGuardada &l) const override
    {
        return {l.value("idnota").toString(), Datas::Resumo(l.value("dataref")), l.value("texto").toString()};
    }
    void limpaCampos() override
    {
        data->limpa();
        df->setChecked(false);
        texto->clear();
    }
    void mostraCampos(const LinhaGuardada &l) override
    {
        data->setText(Datas::IsoParaMascara(l.value("dataref")));
        texto->setText(l.value("texto").toString());
    }
    // Looks only for an empty date, in an insertion and an alteration alike. A filled but
    // impossible date such as 31/02/1850 passes here and is refused by another check, as
    // falhasMantemComando shows.
    bool valida(Estado) override
    {
        if (Datas::Vazia(data->Text())) {
            plat::MsgInfo(RegrasRegistos::MsgSemData);
            return false;
        }
        return true;
    }
    QVariant insere() override
    {
        // Opened before the number is taken, so that finding the next idnota and inserting it
        // belong to one transaction. An exception skips the commit and the row does not stay.
        Transaccao t;
        const qint64 id = DadosRegistos::ProximoNumero("notas", "idnota", dono().numero);
        cnBDP().executa("INSERT INTO notas (nind, idnota, dataref, texto) VALUES (?, ?, ?, ?)",
                        {dono().numero, id, Datas::MascaraParaIso(data->Text()), texto->text()});
        // Thrown once the INSERT has run, so the test proves that a row already written is undone,
        // not merely that nothing was tried.
        if (falhaEscrita)
            throw ErroQMB(ErroQMB::Interno, "falha simulada");
        t.commit();
        return id;
    }
    QVariant altera(const LinhaGuardada &m) override
    {
        Transaccao t;
        // The key in the WHERE comes from the row as loaded and not from a box, so an alteration
        // cannot renumber a note. UmaLinha turns an update that finds no row into an error, which
        // is how a note deleted meanwhile comes to be reported.
        DadosRegistos::UmaLinha(cnBDP().executa("UPDATE notas SET dataref = ?, texto = ? WHERE nind = ? AND idnota = ?",
                                                {Datas::MascaraParaIso(data->Text()), texto->text(), dono().numero,
                                                 m.value("idnota")}));
        t.commit();
        return m.value("idnota");
    }
    void elimina(const LinhaGuardada &m) override
    {
        DadosRegistos::UmaLinha(
            cnBDP().executa("DELETE FROM notas WHERE nind = ? AND idnota = ?", {dono().numero, m.value("idnota")}));
    }
};

class TestJanelaRegistos : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;
    JanelaNotas *j = nullptr;

    JanelaNotas *abre(const PoliticaRegistos &p = {}, qint64 nind = 1)
    {
        j = new JanelaNotas(p);
        Janelas::regista(j);
        j->AbrePara(Dono{nind, "i", "Ana"}, nullptr);
        return j;
    }
    QString mostrado() const { return j->texto->text(); }
    // Read straight from the table and sorted by number, so the result does not depend on the
    // grid. In SQL a NULL text would make the whole joined value NULL, so an entry such as "4:"
    // means an empty text and not a NULL one.
    QStringList notas(qint64 nind = 1) const
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT idnota || ':' || texto FROM notas WHERE nind = ? ORDER BY idnota", {nind});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    void insere(const QString &data, const QString &texto)
    {
        j->cmdIns_Click();
        j->data->setText(data);
        j->texto->setText(texto);
        j->cmdIns_Click();
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa({"CREATE TABLE notas (nind INTEGER, idnota INTEGER, dataref TEXT, texto TEXT, "
                      "PRIMARY KEY (nind, idnota))",
                      "INSERT INTO notas VALUES (1, 1, '1850-01-01', 'a'), (1, 2, '1860-01-01', 'b'), "
                      "(1, 3, '1870-01-01', 'c'), (2, 7, '1850-01-01', 'outro')",
                      "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui'), (5, 'Eva'), (9, 'Zé')"});
    }
    void cleanup()
    {
        // The order matters: the windows first, then their pending deletions, which would
        // otherwise wait for an event loop, and the database last, so that no window outlives the
        // connection it uses.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        j = nullptr;
        delete bdp;
    }

    // Captions, enabled buttons and mode colours through every command.
    void tabelaDeEstados()
    {
        DialogosScript d;
        abre();
        struct Passo {
            std::function<void()> faz;
            QString ins, alt, elim;
            bool insOn, altOn, elimOn, sairOn, edicao;
        };
        // The steps run in turn on one window, each starting from the state the one before left.
        // Cancelling falls to the button after the one pressed: Alt cancels an insertion, Elim an
        // alteration.
        const QList<Passo> passos = {
            {[] {}, "a&Dicionar", "&Alterar", "&Eliminar", true, true, true, true, false},
            {[&] { j->cmdIns_Click(); }, "conf&Irmar", "cance&Lar", "&Eliminar", true, true, false, false, true},
            {[&] { j->cmdAlt_Click(); }, "a&Dicionar", "&Alterar", "&Eliminar", true, true, true, true, false},
            {[&] { j->cmdAlt_Click(); }, "a&Dicionar", "conf&Irmar", "cance&Lar", false, true, true, false, true},
            {[&] { j->cmdElim_Click(); }, "a&Dicionar", "&Alterar", "&Eliminar", true, true, true, true, false},
        };
        for (const Passo &p : passos) {
            p.faz();
            QCOMPARE(j->ins->text(), p.ins);
            QCOMPARE(j->alt->text(), p.alt);
            QCOMPARE(j->elim->text(), p.elim);
            QCOMPARE(j->ins->isEnabled(), p.insOn);
            QCOMPARE(j->alt->isEnabled(), p.altOn);
            QCOMPARE(j->elim->isEnabled(), p.elimOn);
            QCOMPARE(j->sair->isEnabled(), p.sairOn);
            QCOMPARE(CorCampo(j->texto), p.edicao ? Modos::CorEdi : Modos::CorCons);
            QCOMPARE(CampoBloqueado(j->texto), !p.edicao);
            QCOMPARE(j->data->isEnabled(), p.edicao);
            QCOMPARE(j->grelha->isEnabled(), !p.edicao);
        }
        QCOMPARE(notas(), QStringList({"1:a", "2:b", "3:c"}));
    }

    // An owner without rows: no lines, no header; Alt/Elim per policy.
    void donoSemLinhas()
    {
        DialogosScript d;
        // Under either policy Alt must be enabled during an insertion, because it is then the
        // cancel button, and must return to its policy value once the insertion is cancelled.
        for (bool desliga : {false, true}) {
            PoliticaRegistos p;
            p.semLinhasDesligaAltElim = desliga;
            abre(p, 9);
            QCOMPARE(j->grelha->rowCount(), 0);
            QVERIFY(j->grelha->horizontalHeader()->isHidden());
            QCOMPARE(j->alt->isEnabled(), !desliga);
            j->cmdAlt_Click();   // nothing to alter
            QCOMPARE(j->estado(), Estado::Repouso);
            j->cmdIns_Click();
            QVERIFY(j->alt->isEnabled());
            j->cmdAlt_Click();
            QCOMPARE(j->alt->isEnabled(), !desliga);
            Janelas::descarregarTodas();
        }
    }

    // Which row each command leaves on show, per policy.
    void linhaMostradaPorPolitica()
    {
        DialogosScript d;
        PoliticaRegistos p;
        abre(p);
        QCOMPARE(mostrado(), "a");   // first line
        // 1855 falls between a and b, so the grid becomes a, nova, b, c. The new number is 4, one
        // above the highest.
        insere("01/01/1855", "nova");
        QCOMPARE(mostrado(), "nova");   // by its key
        QCOMPARE(j->chaveMostrada().toInt(), 4);
        j->EscolheLinha(0);
        j->cmdIns_Click();
        j->cmdAlt_Click();   // cancel: the row shown before
        QCOMPARE(mostrado(), "a");
        // An alteration that moves the row: the line that was selected.
        j->cmdAlt_Click();
        j->data->setText("01/01/1880");
        j->cmdAlt_Click();
        QCOMPARE(mostrado(), "nova");
        Janelas::descarregarTodas();

        p.inicial = Mostra::Ultima;
        p.aposInsercao = Mostra::Ultima;
        p.aposAlteracao = Mostra::Chave;
        abre(p);
        QCOMPARE(mostrado(), "a");   // 1880 is the latest now
        // 1800 puts antiga first: antiga, nova, b, c, a. The last line is still a, so
        // Mostra::Ultima does not show the row just inserted.
        insere("01/01/1800", "antiga");
        QCOMPARE(mostrado(), "a");
        j->EscolheLinha(1);
        j->cmdAlt_Click();
        j->data->setText("01/01/1890");
        j->cmdAlt_Click();
        QCOMPARE(mostrado(), "nova");   // followed by its key
    }

    // Delete: the line above, the one below for line 1, nothing when none.
    void eliminaMostraVizinha()
    {
        DialogosScript d;
        abre();
        j->EscolheLinha(1);
        d.espera(plat::Resposta::Sim, RegrasRegistos::PerguntaEliminar);
        j->cmdElim_Click();
        QCOMPARE(mostrado(), "a");
        d.espera(plat::Resposta::Sim);
        j->cmdElim_Click();
        QCOMPARE(mostrado(), "c");
        d.espera(plat::Resposta::Nao);
        j->cmdElim_Click();
        QCOMPARE(notas(), QStringList({"3:c"}));
        d.espera(plat::Resposta::Sim);
        j->cmdElim_Click();
        QCOMPARE(mostrado(), "");
        QCOMPARE(j->grelha->rowCount(), 0);
        QCOMPARE(notas(2), QStringList({"7:outro"}));
    }

    // Per-owner numbers: 1 first, the highest reused, others never counted.
    void numeracaoPorDono()
    {
        DialogosScript d;
        abre({}, 5);
        insere("01/01/1850", "x");
        QCOMPARE(notas(5), QStringList({"1:x"}));
        insere("01/01/1851", "y");
        d.espera(plat::Resposta::Sim);
        j->cmdElim_Click();   // deletes 2, the one shown
        // With 2 deleted the highest number of individual 5 is 1, so z takes 2 again. Had other
        // owners counted, note 7 of individual 2 would have made the first number here 8.
        insere("01/01/1852", "z");
        QCOMPARE(notas(5), QStringList({"1:x", "2:z"}));
        QCOMPARE(notas(2), QStringList({"7:outro"}));
    }

    // A check that fails, and a write that fails, keep the command open
    // with nothing written.
    void falhasMantemComando()
    {
        DialogosScript d;
        abre();
        j->cmdIns_Click();
        d.espera(plat::Resposta::Ok, RegrasRegistos::MsgSemData);
        j->cmdIns_Click();
        QCOMPARE(j->estado(), Estado::Inserindo);
        j->data->setText("31/02/1850");
        d.espera(plat::Resposta::Ok, "Deve inserir uma data válida!");
        j->cmdIns_Click();
        QCOMPARE(j->estado(), Estado::Inserindo);
        j->data->setText("01/01/1850");
        j->texto->setText("t");
        j->falhaEscrita = true;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro");
        j->cmdIns_Click();
        QCOMPARE(j->estado(), Estado::Inserindo);
        QCOMPARE(j->texto->text(), "t");
        QVERIFY(!cnBDP().emTransaccao());
        QCOMPARE(notas(), QStringList({"1:a", "2:b", "3:c"}));
        // An alteration of a row deleted meanwhile is reported.
        j->cmdAlt_Click();
        // The click before this one cancels the open insertion; this one starts the alteration of
        // note 1. falhaEscrita is still set, but altera does not read it.
        j->cmdAlt_Click();
        cnBDP().executa("DELETE FROM notas WHERE nind = 1 AND idnota = 1");
        d.espera(plat::Resposta::Ok, "já não existe");
        j->cmdAlt_Click();
        QCOMPARE(j->estado(), Estado::Alterando);
        QVERIFY(d.tudoUsado());
    }

    // While a search is under way: nothing starts; the delete asks first
    // or not, per policy.
    void guardaDaPesquisa()
    {
        DialogosScript d;
        for (bool antes : {false, true}) {
            PoliticaRegistos p;
            p.perguntaAntesDaGuarda = antes;
            abre(p);
            OutraJanela outra;
            outra.pesquisa();
            j->cmdIns_Click();
            j->cmdAlt_Click();
            QCOMPARE(j->estado(), Estado::Repouso);
            // With the question first, the answer Sim still deletes nothing, because the guard
            // comes after it. In the other order no box is expected at all.
            if (antes)
                d.espera(plat::Resposta::Sim);
            j->cmdElim_Click();
            QVERIFY(d.tudoUsado());
            QCOMPARE(notas().size(), 3);
            Janelas::descarregarTodas();
        }
    }

    // Leaving the date box.
    void saidaDaData()
    {
        DialogosScript d;
        abre();
        j->cmdIns_Click();
        j->data->setText("05/03/1850");
        j->aoSairData();
        QVERIFY(j->df->isChecked());
        j->data->limpa();
        j->aoSairData();
        QVERIFY(!j->df->isChecked());
        // Ticked by hand so that the last check can tell that a refused date leaves the tick
        // alone. The box itself is emptied, as an insertion has no stored date to go back to.
        j->df->setChecked(true);
        j->data->setText("31/02/1850");
        d.espera(plat::Resposta::Ok, RegrasRegistos::MsgData);
        j->aoSairData();
        QVERIFY(j->data->estaVazio());
        QVERIFY(j->df->isChecked());
    }

    // Asked for another owner: reloads at rest, keeps its owner mid-command.
    void outroDono()
    {
        DialogosScript d;
        QWidget a, b;
        abre();
        j->AbrePara(Dono{2, "i", {}}, &a);
        QVERIFY(!a.isEnabled());
        QCOMPARE(mostrado(), "outro");
        j->AbrePara(Dono{1, "i", {}}, &b);
        QVERIFY(a.isEnabled());
        QVERIFY(!b.isEnabled());
        QCOMPARE(mostrado(), "a");
        j->cmdIns_Click();
        d.espera(plat::Resposta::Ok, RegrasRegistos::MsgOcupada);
        // The refusal changes nothing: a is not disabled, and the insertion goes on for individual
        // 1, where the confirmation below stores it as note 4.
        QVERIFY(!j->AbrePara(Dono{2, "i", {}}, &a));
        QCOMPARE(j->dono().numero, 1);
        QVERIFY(a.isEnabled());
        j->data->setText("01/01/1900");
        j->cmdIns_Click();
        QCOMPARE(notas(1), QStringList({"1:a", "2:b", "3:c", "4:"}));
        j->cmdSair_Click();
        QVERIFY(b.isEnabled());
    }
};

QTEST_MAIN(TestJanelaRegistos)
#include "tst_janelaregistos.moc"
