// Windows that work on an owner (an individual or a family): every write
// checks that the owner is still the one the window took; the owner is not
// deleted while such a window holds it; a window never opens on an owner
// that is not stored yet.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmFuneral.h"
#include "acts/frmIntervenientes.h"
#include "acts/frmLegados.h"
#include "acts/frmRP.h"
#include "acts/frmRituais.h"
#include "app/frmQMB.h"
#include "core/Dono.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"
#include "families/DadosFam.h"
#include "families/frmFam.h"
#include "individuals/DadosInd.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "records/frmAssinatura.h"
#include "records/frmPass.h"
#include "records/frmProf.h"
#include "records/frmResid.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <QCheckBox>

#include <functional>

using plat::Resposta;

namespace {

// The user enters a box, types, and leaves it.
void escreveData(MaskEdBox *m, const QString &texto)
{
    QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason), fora(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(m, &dentro);
    m->setText(texto);
    QCoreApplication::sendEvent(m, &fora);
}

// The owners: individual 3 (Ana) and family 1 (Rui alone), each the highest
// number of its kind, so that the next insert takes the number again.
constexpr qint64 Ind = 3, Fam = 1;

qint64 conta(const QString &sql, qint64 n) { return cnBDP().valor(sql, {n}).toLongLong(); }

// A window open on an owner, a write it makes, and what that write leaves
// on the owner's number.
struct Caso {
    const char *nome;
    const char *tipo;
    std::function<Janela *()> abre;
    std::function<void(Janela *)> escreve;
    const char *escrito;   // SQL counting what the write left on the number
    bool pergunta = false; // the write asks "Deseja realmente confirmar ...?" first
};

template <class T> T *como(Janela *j) { return qobject_cast<T *>(j); }

void insereResidencia(Janela *j)
{
    auto *r = como<frmResid>(j);
    r->cmdIns_Click();
    filho<MaskEdBox>(r, "mskData")->setText("01/01/1890");
    filho<QComboBox>(r, "cmbLoc")->setCurrentIndex(filho<QComboBox>(r, "cmbLoc")->count() - 1);
    r->cmdIns_Click();
}

// Individual 2 as godparent (0) or witness (1).
std::function<void(Janela *)> insereParticipante(int tipo)
{
    return [tipo](Janela *j) {
        auto *i = como<frmIntervenientes>(j);
        i->cmdIns_Click();
        i->RecebeIndividuo(5, 2, {});
        filho<QRadioButton>(i, "optassistente", tipo)->setChecked(true);
        i->cmdIns_Click();
    };
}

// Individual 2 as the act's first priest.
void gravaPadre(Janela *j)
{
    auto *i = como<frmIntervenientes>(j);
    i->cmdE_Click();
    i->RecebeIndividuo(3, 2, {});
    i->cmdE_Click();
}

void gravaDocumento(Janela *j)
{
    auto *r = como<frmRP>(j);
    filho<QLineEdit>(r, "txtLoc")->setText("/registos/doc.pdf");
    filho<QPushButton>(r, "cmdG", 0)->click();
}

const QList<Caso> &casos()
{
    static const QList<Caso> c{
        {"passaporte", "i", [] { return frmPass::Abre(Dono{Ind, "i", {}}); },
         [](Janela *j) {
             auto *p = como<frmPass>(j);
             p->cmdIns_Click();
             filho<QLineEdit>(p, "txtDados_0")->setText("30");
             filho<MaskEdBox>(p, "mskData")->setText("01/01/1890");
             p->cmdIns_Click();
         },
         "SELECT COUNT(*) FROM passaporte WHERE nind = ?"},
        {"traços físicos", "i", [] { return frmPass::Abre(Dono{Ind, "i", {}}); },
         [](Janela *j) {
             auto *p = como<frmPass>(j);
             p->cmdE_Click();
             filho<QLineEdit>(p, "txtDados_1")->setText("170");
             p->cmdE_Click();
         },
         "SELECT COUNT(*) FROM individuo WHERE nind = ? AND altura = 170", true},
        {"residência do indivíduo", "i", [] { return frmResid::Abre(Dono{Ind, "i", {}}, nullptr); },
         insereResidencia,
         "SELECT COUNT(*) FROM residencia WHERE tiporesid = 'i' AND numero = ?"},
        {"residência da família", "f", [] { return frmResid::Abre(Dono{Fam, "f", {}}, nullptr); },
         insereResidencia,
         "SELECT COUNT(*) FROM residencia WHERE tiporesid = 'f' AND numero = ?"},
        {"profissão", "i", [] { return frmProf::Abre(Dono{Ind, "i", {}}, nullptr); },
         [](Janela *j) {
             auto *p = como<frmProf>(j);
             p->cmdIns_Click();
             filho<MaskEdBox>(p, "mskData")->setText("01/01/1890");
             filho<QComboBox>(p, "cmbProf")->setCurrentIndex(0);
             p->cmdIns_Click();
         },
         "SELECT COUNT(*) FROM profissoes WHERE nind = ?"},
        {"assinatura", "i", [] { return frmAssinatura::Abre(Dono{Ind, "i", {}}, nullptr); },
         [](Janela *j) {
             auto *a = como<frmAssinatura>(j);
             a->cmdIns_Click();
             filho<MaskEdBox>(a, "mskData")->setText("01/01/1890");
             a->cmdIns_Click();
         },
         "SELECT COUNT(*) FROM assinatura WHERE nind = ?"},
        {"legado", "i", [] { return frmLegados::Abre(Dono{Ind, "i", {}}, nullptr); },
         [](Janela *j) {
             auto *l = como<frmLegados>(j);
             filho<QPushButton>(l, "cmdI")->click();
             filho<QPlainTextEdit>(l, "txtMov")->setPlainText("casa");
             filho<QPushButton>(l, "cmdI")->click();
         },
         "SELECT COUNT(*) FROM legadosprofanos WHERE nind = ?"},
        {"sufrágio", "i", [] { return frmRituais::Abre(Dono{Ind, "i", {}}, nullptr); },
         [](Janela *j) {
             auto *r = como<frmRituais>(j);
             filho<QPushButton>(r, "cmdI")->click();
             filho<QLineEdit>(r, "txtQ")->setText("2");
             filho<QPushButton>(r, "cmdI")->click();
         },
         "SELECT COUNT(*) FROM rituaismorte WHERE nind = ?"},
        {"padrinho", "i", [] { return frmIntervenientes::Abre(2, Ind, {}, "02/05/1880"); },
         insereParticipante(0),
         "SELECT COUNT(*) FROM assistente WHERE tipoacto = 'b' AND entidade = ?"},
        {"testemunha", "f", [] { return frmIntervenientes::Abre(1, Fam, {}, "10/06/1900"); },
         insereParticipante(1),
         "SELECT COUNT(*) FROM assistente WHERE tipoacto = 'c' AND entidade = ?"},
        {"padre do baptismo", "i", [] { return frmIntervenientes::Abre(2, Ind, {}, "02/05/1880"); },
         gravaPadre,
         "SELECT COUNT(*) FROM individuo WHERE nind = ? AND primpadrebapt = 2", true},
        {"padre do casamento", "f", [] { return frmIntervenientes::Abre(1, Fam, {}, "10/06/1900"); },
         gravaPadre,
         "SELECT COUNT(*) FROM familia WHERE nfamilia = ? AND primpadrecasam = 2", true},
        {"funeral", "i", [] { return frmFuneral::Abre(Ind, {}, nullptr); },
         [](Janela *j) {
             auto *f = como<frmFuneral>(j);
             f->cmdE_Click();
             filho<QPlainTextEdit>(f, "txtIgreja")->setPlainText("Sé");
             f->cmdE_Click();
         },
         "SELECT COUNT(*) FROM individuo WHERE nind = ? AND igreja = 'Sé'"},
        {"registo de baptismo", "i", [] { return frmRP::Abre("b", Ind, nullptr); },
         gravaDocumento,
         "SELECT COUNT(*) FROM individuo WHERE nind = ? AND rpBapt IS NOT NULL"},
        {"registo de casamento", "f", [] { return frmRP::Abre("c", Fam, nullptr); },
         gravaDocumento,
         "SELECT COUNT(*) FROM familia WHERE nfamilia = ? AND rpCas IS NOT NULL"},
    };
    return c;
}

bool familia(const Caso &c) { return QLatin1String(c.tipo) == QLatin1String("f"); }
qint64 numero(const Caso &c) { return familia(c) ? Fam : Ind; }

// The confirmation of each case's write, pressed again after a refusal.
void confirmaDeNovo(const Caso &c, Janela *j)
{
    const QString nome = QString::fromUtf8(c.nome);
    if (nome == "traços físicos")
        como<frmPass>(j)->cmdE_Click();
    else if (auto *p = como<frmPass>(j))
        p->cmdIns_Click();
    else if (auto *r = como<frmResid>(j))
        r->cmdIns_Click();
    else if (auto *p = como<frmProf>(j))
        p->cmdIns_Click();
    else if (auto *a = como<frmAssinatura>(j))
        a->cmdIns_Click();
    else if (como<frmLegados>(j) || como<frmRituais>(j))
        filho<QPushButton>(j, "cmdI")->click();
    else if (auto *i = como<frmIntervenientes>(j))
        nome.startsWith("padre") ? i->cmdE_Click() : i->cmdIns_Click();
    else if (auto *f = como<frmFuneral>(j))
        f->cmdE_Click();
    else
        filho<QPushButton>(j, "cmdG", 0)->click();
}

// Individual 4, the highest number: picked into a box, then deleted (and
// the number given to the next person) before the write is confirmed.
constexpr qint64 Escolhido = 4;

// A window open on an owner, a pick of individual 4 into one of its boxes
// with something typed beside it, the confirmation, and what the window
// must still hold after a refusal.
struct CasoEscolha {
    const char *nome;
    const char *caixa;   // the box's name in the refusal
    std::function<Janela *()> abre;
    std::function<void(Janela *)> escolhe;
    std::function<void(Janela *)> confirma;
    const char *escrito;   // SQL counting the rows that name individual 4
    std::function<void(Janela *)> guardou;
    bool pergunta = false;
};

std::function<void(Janela *)> escolheParticipante(int tipo)
{
    return [tipo](Janela *j) {
        auto *i = como<frmIntervenientes>(j);
        i->cmdIns_Click();
        i->RecebeIndividuo(Atribuir::Participante, Escolhido, {});
        filho<QRadioButton>(i, "optassistente", tipo)->setChecked(true);
        filho<QPlainTextEdit>(i, "txtObs")->setPlainText("visto");
    };
}
void participanteGuardado(Janela *j)
{
    auto *i = como<frmIntervenientes>(j);
    QCOMPARE(i->estado(), frmIntervenientes::Estado::Inserindo);
    QCOMPARE(filho<QLineEdit>(i, "txtIndAss")->text(), "4");
    QCOMPARE(filho<QPlainTextEdit>(i, "txtObs")->toPlainText(), "visto");
}
std::function<void(Janela *)> escolhePadre(short destino)
{
    return [destino](Janela *j) {
        auto *i = como<frmIntervenientes>(j);
        i->cmdE_Click();
        i->RecebeIndividuo(destino, Escolhido, {});
    };
}
std::function<void(Janela *)> padreGuardado(const char *caixa)
{
    return [caixa](Janela *j) {
        QVERIFY(como<frmIntervenientes>(j)->padresEmEdicao());
        QCOMPARE(filho<QLineEdit>(j, caixa)->text(), "4");
    };
}

const QList<CasoEscolha> &casosEscolha()
{
    static const QList<CasoEscolha> c{
        {"testemunha", "testemunha", [] { return frmIntervenientes::Abre(1, Fam, {}, "10/06/1900"); },
         escolheParticipante(1), [](Janela *j) { como<frmIntervenientes>(j)->cmdIns_Click(); },
         "SELECT COUNT(*) FROM assistente WHERE nind = ?", participanteGuardado},
        {"padrinho", "padrinho", [] { return frmIntervenientes::Abre(2, Ind, {}, "02/05/1880"); },
         escolheParticipante(0), [](Janela *j) { como<frmIntervenientes>(j)->cmdIns_Click(); },
         "SELECT COUNT(*) FROM assistente WHERE nind = ?", participanteGuardado},
        {"padre do baptismo", "1.º padre", [] { return frmIntervenientes::Abre(2, Ind, {}, "02/05/1880"); },
         escolhePadre(Atribuir::Padre1), [](Janela *j) { como<frmIntervenientes>(j)->cmdE_Click(); },
         "SELECT COUNT(*) FROM individuo WHERE primpadrebapt = ?", padreGuardado("txtIndP1"), true},
        {"padre do casamento", "2.º padre", [] { return frmIntervenientes::Abre(1, Fam, {}, "10/06/1900"); },
         escolhePadre(Atribuir::Padre2), [](Janela *j) { como<frmIntervenientes>(j)->cmdE_Click(); },
         "SELECT COUNT(*) FROM familia WHERE segpadrecasam = ?", padreGuardado("txtIndP2"), true},
        {"padre do funeral", "padre", [] { return frmFuneral::Abre(Ind, {}, nullptr); },
         [](Janela *j) {
             auto *f = como<frmFuneral>(j);
             f->cmdE_Click();
             f->RecebeIndividuo(Atribuir::PadreFuneral, Escolhido, {});
             filho<QPlainTextEdit>(f, "txtIgreja")->setPlainText("Sé");
         },
         [](Janela *j) { como<frmFuneral>(j)->cmdE_Click(); },
         "SELECT COUNT(*) FROM individuo WHERE primpadreobito = ?",
         [](Janela *j) {
             QVERIFY(como<frmFuneral>(j)->emEdicao());
             QCOMPARE(filho<QLineEdit>(j, "txtNindP")->text(), "4");
             QCOMPARE(filho<QPlainTextEdit>(j, "txtIgreja")->toPlainText(), "Sé");
         }},
        {"herdeiro", "herdeiro", [] { return frmLegados::Abre(Dono{Ind, "i", {}, {}}, nullptr); },
         [](Janela *j) {
             auto *l = como<frmLegados>(j);
             filho<QPushButton>(l, "cmdI")->click();
             l->RecebeIndividuo(Atribuir::Herdeiro, Escolhido, {});
             filho<QPlainTextEdit>(l, "txtMov")->setPlainText("casa");
         },
         [](Janela *j) { filho<QPushButton>(j, "cmdI")->click(); },
         "SELECT COUNT(*) FROM legadosprofanos WHERE nindherd = ?",
         [](Janela *j) {
             QCOMPARE(como<frmLegados>(j)->estado(), JanelaRegistos::Estado::Inserindo);
             QCOMPARE(filho<QLineEdit>(j, "txtNindH")->text(), "4");
             QCOMPARE(filho<QPlainTextEdit>(j, "txtMov")->toPlainText(), "casa");
         }},
    };
    return c;
}

}

class TestDonos : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

    static void casosDeJanela()
    {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < casos().size(); ++i)
            QTest::newRow(casos()[i].nome) << i;
    }

    // The owner goes the program's own way, bypassing the windows' guard;
    // `reutiliza` then creates the next individual or family, which takes
    // the number again.
    static void mudaDono(const Caso &c, bool reutiliza)
    {
        if (familia(c)) {
            DadosFam::EliminaFamilia(Fam);
            if (reutiliza) {
                DadosFam::FamiliaEscrita f;
                f.pai.nind = 1;
                QCOMPARE(DadosFam::InsereFamilia(f), Fam);
            }
        } else {
            DadosInd::Elimina(Ind);
            if (reutiliza)
                QCOMPARE(DadosInd::Insere({{"nome", "Zeca"}, {"sexo", "m"}}), Ind);
        }
    }

private slots:
    void init()
    {
        CodParoquia = "110601";
        bdp = new BdpTeste;
        bdp->defineParoquia("110601", "Sé");
        bdp->executa(QStringList{
            "INSERT INTO paroquia (codparoquia, nomeparoquia, prioridade) VALUES ('110601', 'Sé', 2)",
            "INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador')",
            "INSERT INTO infocomplementar VALUES ('SitFa', '1', 'Legítima')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '7', 'Por classificar')",
            "INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (1, 'Rui', 'm', '1850-01-01'), "
            "(2, 'Padre Zé', 'm', '1830-01-01'), (3, 'Ana', 'f', '1880-05-02')",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (1, '1900-06-10')",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 1)"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Window open on an owner × owner deleted / number reused × write:
    // nothing is written on the number, the user is told in words (no
    // error number), and the window closes with its owner or shows the
    // owner as it now is.
    void escritaSobreDonoMudado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("reutiliza");
        for (int i = 0; i < casos().size(); ++i) {
            QTest::addRow("%s, eliminado", casos()[i].nome) << i << false;
            QTest::addRow("%s, número reutilizado", casos()[i].nome) << i << true;
        }
    }
    void escritaSobreDonoMudado()
    {
        QFETCH(int, caso);
        QFETCH(bool, reutiliza);
        const Caso &c = casos()[caso];
        DialogosScript d;
        Janela *j = c.abre();
        QVERIFY(j);
        mudaDono(c, reutiliza);
        if (c.pergunta)
            d.espera(Resposta::Sim, "confirmar as alterações");
        d.espera(Resposta::Ok, reutiliza ? "mudou depois de aberta esta janela" : "já não existe na BDP");
        c.escreve(j);
        QVERIFY(d.tudoUsado());
        for (const QString &t : d.textos())
            QVERIFY2(!t.contains("Ocorreu o erro"), qPrintable(t));
        QCOMPARE(conta(QString::fromLatin1(c.escrito), numero(c)), 0);
        Janela *detentor = Donos::Detentor(c.tipo, numero(c));
        if (!reutiliza) {
            QVERIFY(!detentor);
            QVERIFY(j->aDescarregar());
        } else {
            // The window now holds the owner as stored, and a second try writes.
            QCOMPARE(detentor, j);
            const auto dono = dynamic_cast<DetentorDono *>(j)->donosDetidos().value(0);
            QCOMPARE(dono.identidade, Donos::Le(c.tipo, numero(c))->identidade);
        }
    }

    // Window open on an owner × delete of that owner (or of the spouse whose
    // delete takes the family with him): refused, naming the window.
    void eliminarDonoDetido_data() { casosDeJanela(); }
    void eliminarDonoDetido()
    {
        QFETCH(int, caso);
        const Caso &c = casos()[caso];
        DialogosScript d;
        Janela *j = c.abre();
        QVERIFY(j);
        auto *ind = Janelas::carregar<frmInd>();
        ind->setActiva(true);
        const QString janela = "Feche primeiro a janela \"" + j->caption() + "\"";
        if (familia(c)) {
            auto *fam = Janelas::carregar<frmFam>();
            fam->setActiva(true);
            fam->MostraFamilia(Fam);
            d.espera(Resposta::Ok, janela + " da família n.º 1");
            fam->cmdElim_Click();
            ind->MostraIndividuo(1);
            d.espera(Resposta::Ok, janela + " da família n.º 1");
            filho<QPushButton>(ind, "cmdElim")->click();
            QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE nind = ?", 1), 1);
            QCOMPARE(conta("SELECT COUNT(*) FROM familia WHERE nfamilia = ?", Fam), 1);
        } else {
            ind->MostraIndividuo(Ind);
            QCOMPARE(ind->nindMostrado(), Ind);
            d.espera(Resposta::Ok, janela + " deste indivíduo.");
            filho<QPushButton>(ind, "cmdElim")->click();
            QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE nind = ?", Ind), 1);
        }
        QVERIFY(d.tudoUsado());
        // Once it is closed, the delete goes on as before.
        j->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d.espera(Resposta::Sim, "Tem a certeza");
        if (familia(c))
            Janelas::obter<frmFam>()->cmdElim_Click();
        else
            filho<QPushButton>(ind, "cmdElim")->click();
        QVERIFY(d.tudoUsado());
        if (familia(c))
            QCOMPARE(conta("SELECT COUNT(*) FROM familia WHERE nfamilia = ?", Fam), 0);
        else
            QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE nind = ?", Ind), 0);
    }

    // Window asked for an owner not stored yet (an insert in progress, whose
    // number is only proposed): refused with a message, nothing opened.
    void donoNaoGuardado_data() { casosDeJanela(); }
    void donoNaoGuardado()
    {
        QFETCH(int, caso);
        const Caso &c = casos()[caso];
        DialogosScript d;
        if (familia(c))
            bdp->executa("DELETE FROM familia");
        else
            bdp->executa("DELETE FROM individuo WHERE nind = 3");
        d.espera(Resposta::Ok, "ainda não está gravad");
        QVERIFY(!c.abre());
        QVERIFY(d.tudoUsado());
        QVERIFY(!Donos::Detentor(c.tipo, numero(c)));
    }

    // Ctrl+P while the individual window inserts: a message, and no passport
    // window for the number proposed.
    void passaportesDuranteInsercao()
    {
        DialogosScript d;
        auto *qmb = new frmQMB(QStringList());
        qmb->show();
        Janelas::regista(qmb);
        auto *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        ind->setActiva(true);
        ind->MostraIndividuo(Ind);
        filho<QPushButton>(ind, "cmdIns")->click();
        QCOMPARE(ind->modo(), Modos::Edi);
        QCOMPARE(filho<QLineEdit>(ind, "txtNind")->text(), "4");
        d.espera(Resposta::Ok, "ainda não está gravado");
        qmb->AbrePassaportes();
        QVERIFY(d.tudoUsado());
        QVERIFY(!Janelas::obter<frmPass>());
        QCOMPARE(conta("SELECT COUNT(*) FROM passaporte WHERE nind = ?", 4), 0);
    }

    // The participants buttons stay off while a record is inserted (it has no
    // number until confirmed), and follow the date during an alteration.
    void intervenientesNaInsercao()
    {
        DialogosScript d;
        auto *ind = Janelas::carregar<frmInd>();
        ind->setActiva(true);
        ind->MostraIndividuo(Ind);
        filho<QPushButton>(ind, "cmdIns")->click();
        escreveData(filho<MaskEdBox>(ind, "mskDtNasc"), "01/01/1900");
        QVERIFY(filho<QCheckBox>(ind, "chkDtNasc")->isChecked());   // the birth rule ran
        QVERIFY(!filho<QPushButton>(ind, "cmdInterv")->isEnabled());
        filho<QPushButton>(ind, "cmdAlt")->click();                   // cancel
        ind->MostraIndividuo(Ind);
        filho<QPushButton>(ind, "cmdAlt")->click();
        escreveData(filho<MaskEdBox>(ind, "mskDtNasc"), "03/03/1881");
        QVERIFY(filho<QPushButton>(ind, "cmdInterv")->isEnabled());

        auto *fam = Janelas::carregar<frmFam>();
        fam->setActiva(true);
        fam->cmdIns_Click();
        filho<MaskEdBox>(fam, "mskData")->setText("10/06/1900");
        QVERIFY(!filho<QPushButton>(fam, "cmdInt")->isEnabled());
        fam->cmdAlt_Click();                    // cancel
        fam->MostraFamilia(Fam);
        fam->cmdAlt_Click();
        filho<MaskEdBox>(fam, "mskData")->setText("11/06/1900");
        QVERIFY(filho<QPushButton>(fam, "cmdInt")->isEnabled());
    }

    // An unconfirmed traits edit keeps the window on its owner: another
    // individual's "Passaportes" is told so, and the edit stays.
    void tracosEmEdicaoGuardamODono()
    {
        DialogosScript d;
        frmPass *p = frmPass::Abre(Dono{Ind, "i", {}});
        p->cmdE_Click();
        filho<QLineEdit>(p, "txtDados_1")->setText("170");
        d.espera(Resposta::Ok, "Termine primeiro");
        frmPass::Abre(Dono{1, "i", {}});
        QVERIFY(d.tudoUsado());
        QCOMPARE(p->dono().numero, Ind);
        QCOMPARE(filho<QLineEdit>(p, "txtDados_1")->text(), "170");
        QCOMPARE(filho<QPushButton>(p, "cmdE")->text(), frmPass::ConfCanc);
    }

    // Window open on an owner × a person picked into one of its boxes, then
    // deleted (or his number given to the next person) × confirmation:
    // refused in words naming the box, nothing names the number, and what
    // was typed stays.
    void escolhidoMudado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("reutiliza");
        for (int i = 0; i < casosEscolha().size(); ++i) {
            QTest::addRow("%s, eliminado", casosEscolha()[i].nome) << i << false;
            QTest::addRow("%s, número reutilizado", casosEscolha()[i].nome) << i << true;
        }
    }
    void escolhidoMudado()
    {
        QFETCH(int, caso);
        QFETCH(bool, reutiliza);
        const CasoEscolha &c = casosEscolha()[caso];
        bdp->executa("INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (4, 'Padre Tomé', 'm', '1840-01-01')");
        DialogosScript d;
        Janela *j = c.abre();
        QVERIFY(j);
        c.escolhe(j);
        DadosInd::Elimina(Escolhido);
        if (reutiliza)
            QCOMPARE(DadosInd::Insere({{"nome", "Maria"}, {"sexo", "f"}}), Escolhido);
        if (c.pergunta)
            d.espera(Resposta::Sim, "confirmar as alterações");
        d.espera(Resposta::Ok, QString("O indivíduo n.º 4, escolhido para %1, %2")
                                   .arg(QString::fromUtf8(c.caixa),
                                        reutiliza ? "mudou depois de escolhido" : "já não existe na BDP"));
        c.confirma(j);
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta(QString::fromLatin1(c.escrito), Escolhido), 0);
        c.guardou(j);
    }

    // The testamenteiro is stored only while he and the testator are the
    // people the individual window showed.
    void testamenteiroMudado()
    {
        bdp->executa("INSERT INTO individuo (nind, nome, sexo) VALUES (4, 'Tomé', 'm')");
        const Dono ana = Donos::DoMostrado(Ind, DadosInd::LeMostrado(Ind));
        const Dono tome = Donos::DoMostrado(4, DadosInd::LeMostrado(4));
        DadosInd::Elimina(4);
        QCOMPARE(DadosInd::Insere({{"nome", "Maria"}, {"sexo", "f"}}), qint64(4));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, DadosInd::DefineTestamenteiro(ana, tome));
        QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE testamenteiro = ?", 4), 0);
        DadosInd::DefineTestamenteiro(ana, Donos::DoMostrado(4, DadosInd::LeMostrado(4)));
        QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE nind = 3 AND testamenteiro = ?", 4), 1);
    }

    // A priest shown from the BDP, deleted meanwhile (his delete clears the
    // column), is not written back untouched: the write is refused, the box
    // then shows the BDP as it now is, what was typed stays, and confirming
    // again writes it.
    void padreMostradoEliminado_data()
    {
        QTest::addColumn<QString>("acto");
        QTest::newRow("baptismo") << "b";
        QTest::newRow("casamento") << "c";
        QTest::newRow("funeral") << "o";
    }
    void padreMostradoEliminado()
    {
        QFETCH(QString, acto);
        bdp->executa(QStringList{"UPDATE individuo SET primpadrebapt = 2, funcprimpbapt = 1, primpadreobito = 2 "
                                 "WHERE nind = 3",
                                 "UPDATE familia SET primpadrecasam = 2 WHERE nfamilia = 1",
                                 "INSERT INTO infocomplementar VALUES ('FunPa', '1', 'Pároco')"});
        DialogosScript d;
        const QString coluna = acto == "b" ? "primpadrebapt" : acto == "c" ? "primpadrecasam" : "primpadreobito";
        const QString sql = acto == "c" ? "SELECT COUNT(*) FROM familia WHERE primpadrecasam IS NULL AND nfamilia = ?"
                                        : "SELECT COUNT(*) FROM individuo WHERE " + coluna + " IS NULL AND nind = ?";
        const qint64 n = acto == "c" ? Fam : Ind;
        if (acto == "o") {
            auto *f = frmFuneral::Abre(Ind, {}, nullptr);
            QCOMPARE(filho<QLineEdit>(f, "txtNindP")->text(), "2");
            DadosInd::Elimina(2);
            f->cmdE_Click();
            filho<QPlainTextEdit>(f, "txtIgreja")->setPlainText("Sé");
            d.espera(Resposta::Ok, "foi alterado entretanto");
            f->cmdE_Click();
            QVERIFY(d.tudoUsado());
            QCOMPARE(conta(sql, n), 1);
            QVERIFY(f->emEdicao());
            QCOMPARE(filho<QLineEdit>(f, "txtNindP")->text(), "");
            QCOMPARE(filho<QPlainTextEdit>(f, "txtIgreja")->toPlainText(), "Sé");
            f->cmdE_Click();
            QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE igreja = 'Sé' AND primpadreobito IS NULL "
                           "AND nind = ?", Ind), 1);
            return;
        }
        auto *j = acto == "b" ? frmIntervenientes::Abre(2, Ind, {}, "02/05/1880")
                              : frmIntervenientes::Abre(1, Fam, {}, "10/06/1900");
        QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), "2");
        DadosInd::Elimina(2);
        j->cmdE_Click();
        d.espera(Resposta::Sim, "confirmar as alterações");
        d.espera(Resposta::Ok, "foi alterado entretanto");
        j->cmdE_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta(sql, n), 1);
        QVERIFY(j->padresEmEdicao());
        QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), "");
        d.espera(Resposta::Sim, "confirmar as alterações");
        j->cmdE_Click();
        QVERIFY(d.tudoUsado());
        QVERIFY(!j->padresEmEdicao());
        QCOMPARE(conta(sql, n), 1);
    }

    // The function of a priest deleted during an edit of the priests goes
    // with him: blank and locked, and stored as Null.
    void funcaoDoPadreEliminado()
    {
        bdp->executa(QStringList{"UPDATE individuo SET primpadrebapt = 2, funcprimpbapt = 1 WHERE nind = 3",
                                 "INSERT INTO infocomplementar VALUES ('FunPa', '1', 'Pároco')",
                                 "INSERT INTO infocomplementar VALUES ('FunPa', '3', 'Encomendado')"});
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, Ind, {}, "02/05/1880");
        auto *funcao = filho<QComboBox>(j, "cmbFuncP1");
        j->cmdE_Click();
        funcao->setCurrentIndex(funcao->findText("Encomendado"));
        DadosInd::Elimina(2);
        d.espera(Resposta::Sim, "confirmar as alterações");
        d.espera(Resposta::Ok, "foi alterado entretanto");
        j->cmdE_Click();
        QVERIFY(d.tudoUsado());
        QVERIFY(j->padresEmEdicao());
        QCOMPARE(filho<QLineEdit>(j, "txtIndP1")->text(), "");
        QCOMPARE(funcao->currentText().trimmed(), "");
        QVERIFY(!funcao->isEnabled());
        d.espera(Resposta::Sim, "confirmar as alterações");
        j->cmdE_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta("SELECT COUNT(*) FROM individuo WHERE primpadrebapt IS NULL AND funcprimpbapt IS NULL "
                       "AND nind = ?", Ind), 1);
    }

    // Window open on an owner × owner corrected meanwhile × write: refused,
    // and what was typed stays, so that confirming again writes it on the
    // owner as he now is.
    void donoAlteradoGuardaOEscrito_data() { casosDeJanela(); }
    void donoAlteradoGuardaOEscrito()
    {
        QFETCH(int, caso);
        const Caso &c = casos()[caso];
        DialogosScript d;
        Janela *j = c.abre();
        QVERIFY(j);
        bdp->executa(familia(c) ? "UPDATE familia SET datacasam = '1900-06-11' WHERE nfamilia = 1"
                                : "UPDATE individuo SET nome = 'Ana Maria' WHERE nind = 3");
        if (c.pergunta)
            d.espera(Resposta::Sim, "confirmar as alterações");
        d.espera(Resposta::Ok, "mudou depois de aberta esta janela");
        c.escreve(j);
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta(QString::fromLatin1(c.escrito), numero(c)), 0);
        if (c.pergunta)
            d.espera(Resposta::Sim, "confirmar as alterações");
        if (QString::fromUtf8(c.nome).startsWith("registo"))
            d.espera(Resposta::Ok, "guardado com sucesso");
        confirmaDeNovo(c, j);
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta(QString::fromUtf8(c.escrito), numero(c)), 1);
    }

    // Altering a participant whose person was deleted meanwhile (the row went
    // with him): a plain message, and the act as it now is.
    void participanteEliminadoNaAlteracao()
    {
        bdp->executa("INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto, falecidopai, "
                     "falecidomae) VALUES ('1880-05-02', 3, 2, 't', 'b', 0, 0)");
        DialogosScript d;
        auto *j = frmIntervenientes::Abre(2, Ind, {}, "02/05/1880");
        QVERIFY(j->ridMostrado() > 0);
        j->cmdAlt_Click();
        DadosInd::Elimina(2);
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText("nota");
        d.espera(Resposta::Ok, "já não existe na BDP");
        j->cmdAlt_Click();
        QVERIFY(d.tudoUsado());
        for (const QString &t : d.textos())
            QVERIFY2(!t.contains("Ocorreu o erro"), qPrintable(t));
        QCOMPARE(j->estado(), frmIntervenientes::Estado::Repouso);
        QCOMPARE(filho<QTableWidget>(j, "dtInterv")->rowCount(), 0);
        QCOMPARE(j->ridMostrado(), qint64(0));
    }

    // Closing the participants window of a family gone meanwhile is an
    // ordinary situation: no error box.
    void fechaIntervenientesDeFamiliaEliminada()
    {
        DialogosScript d;
        auto *fam = Janelas::carregar<frmFam>();
        fam->MostraFamilia(Fam);
        auto *j = frmIntervenientes::Abre(1, Fam, {}, "10/06/1900");
        DadosFam::EliminaFamilia(Fam);
        j->cmdSair_Click();
        QVERIFY(d.caixas.isEmpty());
    }
};

QTEST_MAIN(TestDonos)
#include "tst_donos.moc"
