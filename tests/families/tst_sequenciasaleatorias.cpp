// Seeded random sequences of clicks over the family and individual windows
// and the acts windows they open (bequests, funeral, participants and
// priests: picks, deletes in the individual window, confirmations), the BDP
// checked after every step: no row names a person or a family that is gone,
// a priest's function is never stored without him, a child pick joins the
// family it was asked for and not a later one given its number, the family
// window shows only what is stored, and no situation the user made reaches
// the error report.
#include "BdpTeste.h"
#include "Controlos.h"
#include "acts/InstalaActos.h"
#include "core/LigacaoBDP.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"

#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>

namespace {

// Answers every box (a question at random), keeping the texts.
class Respostas : public plat::ServicoDialogos {
public:
    // Installs itself as the dialog service for as long as it lives. It draws from the run's own
    // generator, so its answers and the steps share one seeded sequence and an extra question
    // shifts all later draws.
    explicit Respostas(QRandomGenerator &r) : m_r(r) { plat::instalaServico(this); }
    ~Respostas() override { plat::instalaServico(nullptr); }
    QStringList textos;
    plat::Resposta caixa(const QString &texto, plat::Botoes botoes, plat::Icone, const QString &) override
    {
        textos << texto;
        // One question in four is answered No, so that confirmations are mostly accepted but
        // refusals are tried too. Any other box gets Ok.
        if (botoes == plat::Botoes::SimNao || botoes == plat::Botoes::SimNaoPadraoNao)
            return m_r.bounded(4) == 0 ? plat::Resposta::Nao : plat::Resposta::Sim;
        return plat::Resposta::Ok;
    }
    // No file is ever chosen: both file requests return an empty name.
    QString abrirFicheiro(const plat::PedidoFicheiro &) override { return {}; }
    QString guardarFicheiro(const plat::PedidoFicheiro &) override { return {}; }
    int shellAbrir(const QString &) override { return plat::ShellSucesso; }
    // A request to end the program is swallowed, so the run can go on to its last step.
    void terminarPrograma() override {}

private:
    QRandomGenerator &m_r;
};

// Rows that name an individual or a family, each query giving the rows
// that name one that is not stored.
const char *const Orfaos[][2] = {
    {"família de origem", "SELECT nind FROM individuo WHERE famorig IS NOT NULL AND famorig NOT IN (SELECT nfamilia FROM familia)"},
    {"cônjuge (pessoa)", "SELECT nfamilia FROM familias WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"cônjuge (família)", "SELECT nind FROM familias WHERE nfamilia NOT IN (SELECT nfamilia FROM familia)"},
    {"padres do baptismo", "SELECT nind FROM individuo WHERE primpadrebapt NOT IN (SELECT nind FROM individuo) "
                           "OR segpadrebapt NOT IN (SELECT nind FROM individuo)"},
    {"padre do óbito", "SELECT nind FROM individuo WHERE primpadreobito NOT IN (SELECT nind FROM individuo)"},
    {"testamenteiro", "SELECT nind FROM individuo WHERE testamenteiro NOT IN (SELECT nind FROM individuo)"},
    {"padres do casamento", "SELECT nfamilia FROM familia WHERE primpadrecasam NOT IN (SELECT nind FROM individuo) "
                            "OR segpadrecasam NOT IN (SELECT nind FROM individuo)"},
    {"participante", "SELECT entidade FROM assistente WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"acto (baptismo)", "SELECT entidade FROM assistente WHERE tipoacto = 'b' AND entidade NOT IN (SELECT nind FROM individuo)"},
    {"acto (casamento)", "SELECT entidade FROM assistente WHERE tipoacto = 'c' AND entidade NOT IN (SELECT nfamilia FROM familia)"},
    {"residência", "SELECT numero FROM residencia WHERE (tiporesid = 'i' AND numero NOT IN (SELECT nind FROM individuo)) "
                   "OR (tiporesid = 'f' AND numero NOT IN (SELECT nfamilia FROM familia))"},
    {"herdeiro", "SELECT nind FROM legadosprofanos WHERE nindherd NOT IN (SELECT nind FROM individuo)"},
    {"legado", "SELECT nind FROM legadosprofanos WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"sufrágio", "SELECT nind FROM rituaismorte WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"profissão", "SELECT nind FROM profissoes WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"assinatura", "SELECT nind FROM assinatura WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"passaporte", "SELECT nind FROM passaporte WHERE nind NOT IN (SELECT nind FROM individuo)"},
    {"função sem padre (baptismo)", "SELECT nind FROM individuo WHERE (funcprimpbapt IS NOT NULL AND primpadrebapt IS NULL) "
                                    "OR (funcsegpbapt IS NOT NULL AND segpadrebapt IS NULL)"},
};

// Runs the query and collects its first column as a set, so repeated rows count once and an empty
// set means that no row matched.
QSet<qint64> numeros(const char *sql)
{
    QSet<qint64> s;
    QSqlQuery q = cnBDP().exec(QString::fromLatin1(sql));
    while (q.next())
        s.insert(q.value(0).toLongLong());
    return s;
}

// One random run with its database, its windows and what is remembered between steps. The
// generator must be declared before the answers, which keep a reference to it; the destructor body
// unloads the windows while the answers and the database still exist.
struct Corrida {
    QRandomGenerator r;
    BdpTeste bdp;
    Respostas d{r};
    frmFam *f = nullptr;
    frmInd *ind = nullptr;
    // Each number's life: it goes up when the number is given again after
    // a delete, so that a family that took a number is told from the one
    // that had it.
    QHash<qint64, int> vidaFam;
    // The families stored at the last count; actualizaVidas compares it with the present ones to
    // find numbers that have just come up.
    QSet<qint64> familias;
    // The family a child was asked for, and its life then.
    qint64 pedidoFam = 0;
    int pedidoVida = 0;
    // Each individual's family of origin as it was after the previous step, against which confere
    // finds the children newly joined.
    QHash<qint64, QVariant> famorig;
    int passo = 0;
    // Goes into every name and text typed, so that each one differs from those before it.
    int nomes = 0;
    // Steps that changed what the acts windows write.
    int escritasActos = 0;
    // What the acts windows write, in one text.
    QString actos() const
    {
        // Every nullable part is wrapped in IFNULL because joining with NULL gives NULL:
        // group_concat would then skip the whole row, and an empty table would blank the whole
        // text. Either would hide a write from the comparison made around each step.
        return cnBDP()
            .valor("SELECT IFNULL((SELECT group_concat(nind || ':' || IFNULL(nindherd, '') || ':' || IFNULL(obs, '')) "
                   "FROM legadosprofanos), '') || '/' || IFNULL((SELECT group_concat(entidade || ':' || nind || ':' || "
                   "IFNULL(obs, '')) FROM assistente), '') || '/' || IFNULL((SELECT group_concat(nind || ':' || "
                   "IFNULL(primpadrebapt, '') || ':' || IFNULL(segpadrebapt, '') || ':' || IFNULL(primpadreobito, '') || "
                   "':' || IFNULL(igreja, '')) FROM individuo WHERE COALESCE(primpadrebapt, segpadrebapt, "
                   "primpadreobito, igreja) IS NOT NULL), '')")
            .toString();
    }

    explicit Corrida(quint32 semente) : r(semente)
    {
        bdp.executa({
            "INSERT INTO infocomplementar VALUES ('SitFa', '1', 'Legítima')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '7', 'Por classificar')",
            "INSERT INTO infocomplementar VALUES ('TipIn', '1', 'Baptizado')",
        });
        // Half of them born on a known date: their baptism takes participants.
        for (int i = 1; i <= 8; ++i)
            bdp.executa(QStringLiteral("INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (%1, 'P%1', '%2', %3)")
                            .arg(i)
                            .arg(i % 2 ? "m" : "f")
                            .arg(i % 2 ? QStringLiteral("NULL") : QStringLiteral("'18%1-01-01'").arg(i + 10)));
        // Codes for the functions of priests and for kinship, stored before the windows are
        // loaded.
        bdp.executa({"INSERT INTO infocomplementar VALUES ('FunPa', '1', 'Pároco')",
                     "INSERT INTO infocomplementar VALUES ('FunPa', '3', 'Encomendado')",
                     "INSERT INTO infocomplementar VALUES ('Paren', '1', 'Tio')"});
        // Done before any window is loaded, and so ahead of every click on a button that opens an
        // acts window.
        Actos::InstalaAberturas();
        // The loop above made the odd numbers men without a date and the even ones women, number 4
        // being born on 1814-01-01. Family 1 now gets spouses 1 and 2 and child 5, and family 2
        // only husband 3; the others start free to be picked.
        bdp.executa({"INSERT INTO familia (nfamilia) VALUES (1)", "INSERT INTO familias VALUES (1, 1, NULL, NULL, NULL)",
                     "INSERT INTO familias VALUES (1, 2, NULL, NULL, NULL)", "INSERT INTO familia (nfamilia) VALUES (2)",
                     "INSERT INTO familias VALUES (2, 3, NULL, NULL, NULL)", "UPDATE individuo SET famorig = 1 WHERE nind = 5"});
        f = Janelas::carregar<frmFam>();
        f->Mostrar();
        // Brings up the individual window, which is why it can be fetched on the next line.
        f->FrmIndLoaded();
        ind = Janelas::obter<frmInd>();
        // The first count gives families 1 and 2 their life 1. With the origins read too,
        // individual 5 is already known as a child of family 1 and is not taken for a new pick at
        // the first check.
        actualizaVidas();
        famorig = lerFamorig();
    }
    ~Corrida()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A number missing from the last count and present now starts a new life. If family 2 is
    // deleted in one step and its number given again in a later one, its life goes from 1 to 2.
    // The count must be made after every step: a number that went and came back between two counts
    // would look untouched.
    void actualizaVidas()
    {
        const QSet<qint64> agora = numeros("SELECT nfamilia FROM familia");
        for (qint64 n : agora)
            if (!familias.contains(n))
                ++vidaFam[n];
        familias = agora;
    }
    // Keeps the null values as well, so that leaving a family can be told from joining one.
    QHash<qint64, QVariant> lerFamorig() const
    {
        QHash<qint64, QVariant> m;
        QSqlQuery q = cnBDP().exec("SELECT nind, famorig FROM individuo");
        while (q.next())
            m.insert(q.value(0).toLongLong(), q.value(1));
        return m;
    }
    // Gives 0 when the query finds nothing; the callers that fill in a spouse test for it.
    qint64 aoAcaso(const char *sql)
    {
        const QList<qint64> l = numeros(sql).values();
        return l.isEmpty() ? 0 : l.at(int(r.bounded(l.size())));
    }
    // A click the user could make: the button on, in a window shown.
    void clica(Janela *j, const char *nome, int indice = -1)
    {
        // A negative index means a button found by its plain name; otherwise the index picks one
        // of a numbered group.
        QPushButton *b = indice < 0 ? filho<QPushButton>(j, nome) : filho<QPushButton>(j, nome, indice);
        // click() does nothing on a disabled button by itself, but it would still work in a hidden
        // window, where no user could reach it. Skipping both lets passoAoAcaso ask for clicks
        // that are not possible at the moment.
        if (j->visivel() && b->isEnabled())
            b->click();
    }

    // The acts window open, if any.
    static Janela *acto()
    {
        // A window on its way out can still be found by name, so it is passed over. If several are
        // open, the first in this order is used.
        for (const char *n : {"frmLegados", "frmFuneral", "frmIntervenientes"})
            if (Janela *j = Janelas::procura(QString::fromLatin1(n)); j && !j->aDescarregar())
                return j;
        return nullptr;
    }
    // A button of the acts window: its commands, confirmations, cancels and
    // closes (`escolha`: false), or its picks (true).
    void clicaNoActo(bool escolha)
    {
        Janela *j = acto();
        if (!j)
            return;
        // One name is drawn evenly from the list of the window that is open. cmdE stands twice in
        // the funeral list and so comes up two times in three; the last branch serves frmLegados.
        QStringList nomes;
        if (j->nome() == QLatin1String("frmIntervenientes"))
            nomes = escolha ? QStringList{"cmdIndAss", "cmdIndP1", "cmdIndP2"}
                            : QStringList{"cmdIns", "cmdAlt", "cmdElim", "cmdE", "cmdSair", "cmdX_0", "cmdX_1"};
        else if (j->nome() == QLatin1String("frmFuneral"))
            nomes = escolha ? QStringList{"cmdIrpara"} : QStringList{"cmdE", "cmdE", "cmdF"};
        else
            nomes = escolha ? QStringList{"cmdIrpara"} : QStringList{"cmdI", "cmdA", "cmdE", "cmdF"};
        // The text made by qPrintable lives until the end of this statement, long enough for clica
        // to use the pointer.
        clica(j, qPrintable(nomes.at(int(r.bounded(nomes.size())))));
    }
    // Typing in the acts window's fields that take it.
    void escreveNoActo()
    {
        Janela *j = acto();
        // An inactive window is left alone, as a user could not type in it while another one waits
        // for an answer.
        if (!j || !j->activa())
            return;
        // Each field that can be written in has an even chance of a new text; the buttons and
        // lists below change one time in three, so a step usually alters only part of the form.
        for (QPlainTextEdit *t : j->findChildren<QPlainTextEdit *>())
            if (t->isEnabled() && !t->isReadOnly() && r.bounded(2))
                t->setPlainText(QStringLiteral("T%1").arg(++nomes));
        for (QRadioButton *o : j->findChildren<QRadioButton *>())
            if (o->isEnabled() && o->isVisibleTo(j) && r.bounded(3) == 0)
                o->setChecked(true);
        for (QComboBox *c : j->findChildren<QComboBox *>())
            if (c->isEnabled() && c->isVisibleTo(j) && c->count() > 1 && r.bounded(3) == 0)
                c->setCurrentIndex(int(r.bounded(c->count())));
    }

    void passoAoAcaso()
    {
        // An acts window open takes half the steps.
        if (acto() && r.bounded(2)) {
            // Out of five draws, two press a command, one makes a pick and two type. As this
            // branch takes half the steps, a pick comes in about one step in ten while an acts
            // window is open.
            switch (r.bounded(5)) {
            case 0:
            case 1:
                clicaNoActo(false);
                break;
            case 2:
                clicaNoActo(true);
                break;
            default:
                escreveNoActo();
                break;
            }
            return;
        }
        // Eighteen draws of equal weight. Many do nothing because the window is hidden or the
        // button is off, which is expected and needs no retry.
        switch (r.bounded(18)) {
        case 0:
            // Asks for a number from 0 to 11 although the run starts with individuals 1 to 8, so
            // numbers that are not stored are asked for too.
            if (ind->visivel() && ind->modo() == Modos::Cons && !ind->Ocupada())
                ind->MostraIndividuo(r.bounded(12));
            break;
        case 1:
            clica(ind, "cmdIns");
            // The first click on cmdIns only opens the insert, and the edit mode tells that it
            // did. The same button then confirms it; if the mode is still edit after that, the
            // insert was refused.
            if (ind->modo() == Modos::Edi) {
                filho<QLineEdit>(ind, "txtNome")->setText(QStringLiteral("N%1").arg(++nomes));
                filho<QRadioButton>(ind, "optSexo", int(r.bounded(2)))->setChecked(true);
                { QComboBox *t = filho<QComboBox>(ind, "cmbTipoInd"); t->setCurrentIndex(t->findText("1")); }
                clica(ind, "cmdIns");
                if (ind->modo() == Modos::Edi)
                    clica(ind, "cmdAlt");   // a refused insert is given up
            }
            break;
        // Two of the eighteen draws delete an individual, since deletes are what can leave other
        // rows without their owner.
        case 2:
        case 3:
            clica(ind, "cmdElim");
            break;
        case 4:
            clica(ind, "cmdAtribuir");
            break;
        case 5:
            clica(ind, "cmdFechar");
            break;
        case 6:
            clica(ind, "cmdDirFam", 0);
            break;
        case 7:
            clica(ind, "cmdConsRel");
            break;
        case 8: {
            static const char *const setas[] = {"cmdPrim", "cmdAnt", "cmdSeg", "cmdUlt"};
            clica(f, setas[r.bounded(4)]);
            break;
        }
        case 9:
            clica(f, "cmdIns");
            if (f->modo() == Modos::Edi) {
                // A husband is filled in two times in three if there is any man; the wife is drawn
                // the same way. Families with one spouse, and inserts with none, are therefore
                // tried as well.
                if (const qint64 p = aoAcaso("SELECT nind FROM individuo WHERE sexo = 'm'"); p && r.bounded(3))
                    filho<QLineEdit>(f, "txtPnind")->setText(QString::number(p));
                if (const qint64 m = aoAcaso("SELECT nind FROM individuo WHERE sexo = 'f'"); m && r.bounded(3))
                    filho<QLineEdit>(f, "txtSnind")->setText(QString::number(m));
                clica(f, "cmdIns");
                if (f->modo() == Modos::Edi)
                    clica(f, "cmdAlt");   // a refused insert is given up
            }
            break;
        case 10:
            if (r.bounded(2)) {
                clica(f, "cmdElim");
                break;
            }
            // An alteration that changes the wife or takes her off.
            clica(f, "cmdAlt");
            // In an alteration cmdAlt both opens and confirms, and cmdElim gives it up, whereas in
            // an insert it is cmdAlt that gives up.
            if (f->modo() == Modos::Edi) {
                const qint64 m = aoAcaso("SELECT nind FROM individuo WHERE sexo = 'f'");
                // An empty box takes the wife off: this happens in half the alterations, and in
                // all of them when no woman is stored.
                filho<QLineEdit>(f, "txtSnind")->setText(m && r.bounded(2) ? QString::number(m) : QString());
                clica(f, "cmdAlt");
                if (f->modo() == Modos::Edi)
                    clica(f, "cmdElim");
            }
            break;
        case 11: {
            // Read before the click, so that the request can be matched with the family that was
            // on show when the button was pressed.
            const qint64 antes = f->familiaMostrada();
            clica(f, "cmdInsF");
            // The request is noted only if the click really left a child pick pending for that
            // family. Its life is kept with it: if family 3 is deleted and the number given again
            // before the pick, the numbers agree but the lives do not, and confere reports the
            // child.
            if (Atribuir::DestinoActual() == Atribuir::Filho && f->familiaDoFilho() == antes) {
                pedidoFam = antes;
                pedidoVida = vidaFam.value(antes);
            }
            break;
        }
        case 12:
            clica(f, "cmdElimF");
            break;
        case 13:
            clica(f, "cmdConsultar");
            break;
        case 14:
            clica(f, "cmdFechar");
            // A closed family window is shown again at once; otherwise every later step on its
            // buttons would do nothing.
            if (!f->visivel())
                f->Mostrar();
            break;
        case 15:
            if (!ind->visivel())
                f->FrmIndLoaded();
            break;
        case 16: {
            static const char *const actos[] = {"cmdLegProf", "cmdCerFun", "cmdInterv"};
            // For the participants an individual with a birth date is brought up first, but only
            // when the window is free to change the person it shows.
            const int a = int(r.bounded(3));
            // A baptism's participants need a birth date.
            if (a == 2 && ind->visivel() && ind->activa() && ind->modo() == Modos::Cons && !ind->Ocupada())
                ind->MostraIndividuo(aoAcaso("SELECT nind FROM individuo WHERE datanasc IS NOT NULL"));
            clica(ind, actos[a]);
            break;
        }
        case 17:
            // "Indivíduos" in the menu: the individual window comes up, also
            // beside a window it opened, to delete or pick there.
            f->FrmIndLoaded();
            break;
        }
    }

    // What must hold after every step; an empty text when it does.
    QString confere()
    {
        // The first query that finds a row ends the check with its label and one of the numbers.
        // In SQLite NULL NOT IN an empty list is true, which is why the family of origin is also
        // tested for NULL: the families may all be deleted while people remain.
        for (const auto &o : Orfaos)
            if (const QSet<qint64> s = numeros(o[1]); !s.isEmpty())
                return QStringLiteral("%1 sem dono: %2").arg(QString::fromUtf8(o[0])).arg(*s.begin());
        // The lives must be brought up to date before the children are checked, because a number
        // given again in this very step has to count as a new family there.
        actualizaVidas();
        const QHash<qint64, QVariant> agora = lerFamorig();
        for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
            const QVariant antes = famorig.value(it.key());
            // Only an origin that is new or changed is judged. Leaving a family is allowed, and an
            // individual inserted since the last step has no earlier value, so any origin of his
            // counts as new.
            if (it.value().isNull() || it.value() == antes)
                continue;
            const qint64 fam = it.value().toLongLong();
            // If individual 5 goes from family 1 to family 2, the last request must have been for
            // 2, in the life it has now.
            if (fam != pedidoFam || vidaFam.value(fam) != pedidoVida)
                return QStringLiteral("o indivíduo %1 passou a filho da família %2 (vida %3), pedido para %4 (vida %5)")
                    .arg(it.key())
                    .arg(fam)
                    .arg(vidaFam.value(fam))
                    .arg(pedidoFam)
                    .arg(pedidoVida);
        }
        // Replaced only after the comparison, so that the next step is measured against this one.
        famorig = agora;
        // While editing or searching, the boxes hold typed text and not stored data, so they are
        // compared only in browse mode; 0 means that no family is shown.
        if (f->modo() == Modos::Cons && f->familiaMostrada() != 0) {
            if (!familias.contains(f->familiaMostrada()))
                return QStringLiteral("a ficha de família mostra a família %1, que não existe").arg(f->familiaMostrada());
            // Each spouse's number on show must still have a row joining it to this family, so a
            // spouse deleted in the other window may not linger in the box.
            for (const char *c : {"txtPnind", "txtSnind"})
                if (const QString t = filho<QLineEdit>(f, c)->text(); !t.isEmpty()
                    && !cnBDP().valor("SELECT 1 FROM familias WHERE nfamilia = ? AND nind = ?", {f->familiaMostrada(), t.toLongLong()}).isValid())
                    return QStringLiteral("a ficha de família mostra o cônjuge %1, que já não o é").arg(t);
        }
        // Every box shown during the step was kept by the answers. Ordinary refusals and questions
        // pass; only the text of the error report fails the run.
        for (const QString &t : std::as_const(d.textos))
            if (t.contains(QStringLiteral("Ocorreu o erro")))
                return QStringLiteral("relatório de erro: ") + t;
        // Emptied after each check that passes, so that a report found later belongs to the step
        // that has just run.
        d.textos.clear();
        return {};
    }
};

}

class TestSequenciasAleatorias : public QObject {
    Q_OBJECT
private slots:
    void corridas_data()
    {
        // The seed is both the data and the name of the row, so a failure tells which run to
        // repeat.
        QTest::addColumn<quint32>("semente");
        for (quint32 s : {11u, 23u, 37u})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void corridas()
    {
        QFETCH(quint32, semente);
        Corrida c(semente);
        // The counter is a member of the run and is printed with the failure. QVERIFY2 leaves the
        // test at the first step that breaks a rule, since later steps would start from a state
        // already wrong.
        for (c.passo = 1; c.passo <= 1000; ++c.passo) {
            // Taken before the step and compared after the checks, so a step counts as a write
            // only when the stored acts data really changed.
            const QString antes = c.actos();
            c.passoAoAcaso();
            const QString falha = c.confere();
            QVERIFY2(falha.isEmpty(), qPrintable(QStringLiteral("passo %1: %2").arg(c.passo).arg(falha)));
            if (c.actos() != antes)
                ++c.escritasActos;
        }
        // The acts windows were driven to their writes, not only opened.
        QVERIFY(c.escritasActos > 0);
    }
};

QTEST_MAIN(TestSequenciasAleatorias)
#include "tst_sequenciasaleatorias.moc"
