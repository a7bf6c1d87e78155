// The windows' forms: every labelled field is named by its label (buddy and
// accessible name) and Tab walks the fields in the order they are filled.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "app/SplashForm.h"
#include "app/frmQMB.h"
#include "app/frmBack.h"
#include "app/frmIni.h"
#include "families/frmFam.h"
#include "acts/frmApadrinha.h"
#include "acts/frmFuneral.h"
#include "acts/frmIntervenientes.h"
#include "acts/frmLegados.h"
#include "acts/frmRP.h"
#include "acts/frmRituais.h"
#include "individuals/frmInd.h"
#include "places/frmLocalizacao.h"
#include "records/frmAssinatura.h"
#include "records/frmPass.h"
#include "records/frmProf.h"
#include "records/frmResid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <QTabBar>
#include <functional>

namespace {

// One window as the tests below see it: how to open it, and what its labels and its Tab order must
// be. The names are object names, so renaming a widget in a window means changing it here too.
struct Formulario {
    const char *nome;
    std::function<QWidget *()> abre;            // loads and shows the window
    QList<QPair<const char *, const char *>> rotulos;   // label, its field
    // Holds every stop, buttons and grids included, and not just the labelled fields. A name may
    // appear twice when two widgets share it, as "cmdDirInd" does in frmFam.
    QStringList tabulacao;                      // the fields in Tab order
};

// For the windows that open without arguments; the others go through their own Abre. The return
// type is QWidget so that the result fits Formulario::abre.
template <class T> QWidget *abreJanela()
{
    T *j = Janelas::carregar<T>();
    j->Mostrar();
    return j;
}

// The table behind all three tests. A new window gets a row here and is then covered by each of
// them. It is built on the first call and kept, so the references and indexes that the tests take
// stay valid. Windows opened for a person use number 1, which init inserts.
const QList<Formulario> &formularios()
{
    static const QList<Formulario> l = {
        {"frmLocalizacao",
         [] {
             return abreJanela<frmLocalizacao>();
         },
         {{"lblPais", "cmbPais"}, {"lblZona", "cmbZona"}, {"lblDistrito", "cmbDistrito"},
          {"lblConcelho", "cmbConcelho"}, {"lblParoquia", "cmbParoquia"}, {"lblLugar", "cmbLugar"},
          {"lblS", "cmbS"}},
         {"cmbPais", "cmdLoc", "cmbZona", "cmdZ", "cmbDistrito", "cmbConcelho", "cmbParoquia", "cmbLugar",
          "cmdLug", "cmbS", "cmdSit", "cmdAtribuir", "cmdGuardar", "cmdSair", "lstLocal", "cmdRem"}},
        {"frmIni",
         [] {
             return frmIni::Abre("a");
         },
         {{"labelh", "txtLoc"}, {"Label3", "txtParoquia"}},
         {"txtLoc", "cmdLoc", "txtParoquia", "Command1", "cmdOk", "cmdC"}},
        {"frmBack", [] { return abreJanela<frmBack>(); },
         {{"Label1", "txtLoc"}},
         {"txtLoc", "cmdLoc", "cmdB_0", "cmdB_1"}},
        {"frmFam", [] { return abreJanela<frmFam>(); },
         {{"lblNumFam", "txtNFam"}, {"lblSitFam", "cmbSit"}, {"lblTipo", "cmbTipoFam"}, {"lblPai", "txtPnind"},
          {"lblMae", "txtSnind"}, {"lblData", "mskData"}, {"lblLocal", "cmbLoc"}, {"lblIni", "mskini"},
          {"lblFim", "mskFim"}, {"lblObs", "txtObs"}},
         {"txtNFam", "cmbSit", "cmbTipoFam", "txtPnind", "cmdDirInd", "txtPnome", "txtIdade1", "cmbEC1", "txtNC1",
          "txtSnind", "cmdDirInd", "txtSnome", "txtIdade2", "cmbEC2", "txtNC2", "mskData", "chkDF", "cmbLoc",
          "cmdEncLoc", "cmdInt", "mskini", "mskFim", "txtObs", "dtgFilho", "cmdConsultar", "cmdInsF", "cmdElimF",
          "cmdResid", "cmdRP", "cmdPrim", "cmdAnt", "cmdSeg", "cmdUlt", "cmdLoc", "cmdIns", "cmdAlt", "cmdElim",
          "cmdFechar"}},
        // The record windows open on their first tab.
        {"frmInd", [] { return abreJanela<frmInd>(); },
         {{"lblNumero", "txtNind"}, {"lblNome", "txtNome"}, {"lblTipo", "cmbTipoInd"}, {"lblTit", "txtTit"},
          {"lblAlcunha", "txtAlcunha"}, {"lblFamOrig", "txtFamOrig"}, {"lblIni", "mskini"}, {"lblFim", "mskFim"},
          {"lblObs", "txtObs"}, {"lblDtNasc", "mskDtNasc"}, {"lblLoc", "cmbLoc"}, {"lblFiliacao", "cmbFiliacao"},
          {"lblDtObito", "mskDtObito"}, {"lblLocObito", "cmbLocObito"}, {"lblEC", "cmbEC"}, {"lblIdade", "txtIdade"},
          {"lblSacram", "cmbSacram"}, {"lblClass", "cmbclass"}, {"lblCausa", "txtCausa"}},
         {"txtNind", "txtNome", "cmbTipoInd", "optSexo(0)", "optSexo(1)", "optSexo(2)", "txtTit", "txtAlcunha",
          "txtFamOrig", "cmdDirFam(0)", "cmdDirFam(1)", "mskini", "mskFim", "txtObs", "cmdProf", "cmdResid",
          "cmdAssin", "cmdApadrinha", "SST", "qt_tabwidget_tabbar", "mskDtNasc", "chkDtNasc", "cmbLoc", "cmdEncLoc",
          "cmbFiliacao", "txtIdPai", "cmbECPai", "txtIdMae", "cmbECMae", "cmdInterv", "cmdRP(0)", "cmdIns",
          "cmdAlt", "cmdElim", "cmdLoc", "cmdAtribuir", "cmdFechar", "cmdPrim", "cmdAnt", "cmdSeg", "cmdUlt"}},
        {"frmResid", [] { return static_cast<QWidget *>(frmResid::Abre(Dono{1, "i", "Ana"}, nullptr)); },
         {{"Label2", "txtNum"}, {"lblData", "mskData"}, {"lblLoc", "cmbLoc"}, {"lblFonte", "txtFonte"},
          {"lblObs", "txtObs"}},
         {"dtgResid", "mskData", "chkDF", "cmbLoc", "cmdLoc", "txtFonte", "txtObs", "cmdIns", "cmdAlt", "cmdElim",
          "cmdSair"}},
        {"frmProf", [] { return static_cast<QWidget *>(frmProf::Abre(Dono{1, "i", "Ana"}, nullptr)); },
         {{"lblNind", "txtNind"}, {"lblData", "mskData"}, {"lblProf", "cmbProf"}, {"lblFonte", "txtFonte"},
          {"lblObs", "txtObs"}},
         {"dtgProf", "mskData", "chkDF", "cmbProf", "txtFonte", "txtObs", "cmdIns", "cmdAlt", "cmdElim", "cmdSair"}},
        {"frmAssinatura", [] { return static_cast<QWidget *>(frmAssinatura::Abre(Dono{1, "i", "Ana"}, nullptr)); },
         {{"lblNind", "txtNind"}, {"lblData", "mskData"}, {"lblIdade", "txtIdade"}, {"lblAssina", "txtAssina"},
          {"lblNivel", "txtNivel"}, {"lblFonte", "txtFonte"}, {"lblFuncao", "txtFuncao"}, {"lblLocAss", "txtLocAss"},
          {"lblObs", "txtObs"}},
         {"dtgAssinat", "mskData", "chkDF", "txtIdade", "txtAssina", "txtNivel", "txtFonte", "txtFuncao", "txtLocAss",
          "cmdLocalizar", "cmdV", "txtObs", "cmdIns", "cmdAlt", "cmdElim", "cmdSair"}},
        {"frmPass", [] { return static_cast<QWidget *>(frmPass::Abre(Dono{1, "i", "Ana"})); },
         {{"lblEstatura", "cmbDados_0"}, {"lblAltura", "txtDados_1"}, {"lblOutras", "txtOutras_0"},
          {"lblNum", "txtDados_0"}, {"lblData", "mskData"}, {"lblDestino", "cmbDados_1"}, {"lblObs", "txtOutras_1"}},
         {"cmbDados_0", "txtDados_1", "txtOutras_0", "cmdE", "flgPass", "txtDados_0", "mskData", "cmbDados_1", "cmdLoc",
          "txtOutras_1", "cmdIns", "cmdAlt", "cmdElim", "cmdF"}},
        {"frmIntervenientes", [] { return static_cast<QWidget *>(frmIntervenientes::Abre(2, 1, "Ana", "01/01/1900")); },
         {{"lblNum", "txtNum"}, {"lblData", "mskData"}, {"lblIndAss", "txtIndAss"}, {"lblEC", "cmbEC"},
          {"lblParent1", "cmbPar1"}, {"lblObs", "txtObs"}, {"lblP1", "txtIndP1"}, {"lblFuncP1", "cmbFuncP1"},
          {"lblP2", "txtIndP2"}, {"lblFuncP2", "cmbFuncP2"}},
         {"txtNum", "txtNome", "mskData", "dtInterv", "optassistente_0", "optassistente_1", "txtIndAss", "cmdIndAss", "cmbEC", "chkFalPai", "chkFalMae", "cmbPar1", "txtObs", "cmdIns", "cmdAlt", "cmdElim", "cmdSair", "txtIndP1", "cmdIndP1", "cmbFuncP1", "cmdX_0", "txtIndP2", "cmdIndP2", "cmbFuncP2", "cmdX_1", "cmdE"}},
        {"frmRituais", [] { return static_cast<QWidget *>(frmRituais::Abre(Dono{1, "i", "Ana"}, nullptr)); },
         {{"lblNind", "txtNind"}, {"lblTipo", "cmbTipo"}, {"lblVU", "txtVU"}, {"lblQ", "txtQ"},
          {"lblVTotal", "txtVTotal"}, {"lblNP", "txtNP"}, {"lblDest", "txtDest"}, {"lblObs", "txtObs"}},
         {"txtNind", "txtNome", "dtgRit", "optLeg_0", "optLeg_1", "optLeg_2", "cmbTipo", "txtVU", "cmbMoeda_0", "txtQ", "txtVTotal", "cmbMoeda_1", "txtNP", "txtDest", "txtObs", "cmdI", "cmdA", "cmdE", "cmdF"}},
        {"frmLegados", [] { return static_cast<QWidget *>(frmLegados::Abre(Dono{1, "i", "Ana"}, nullptr)); },
         {{"lblNind", "txtNind"}, {"lblHerd", "txtNindH"}, {"lblParentesco", "cmbParentesco"}, {"lblMov", "txtMov"},
          {"lblRaiz", "txtRaiz"}, {"lblObs", "txtObs"}},
         {"txtNind", "txtNome", "dtgLeg", "txtNindH", "cmdIrpara", "cmbParentesco", "txtMov", "txtRaiz", "txtObs", "cmdI", "cmdA", "cmdE", "cmdF"}},
        {"frmFuneral", [] { return static_cast<QWidget *>(frmFuneral::Abre(1, "Ana", nullptr)); },
         {{"lblInd", "txtNind"}, {"lblPadre", "txtNindP"}, {"lblFuncao", "cmbFuncao"}, {"lblIgreja", "txtIgreja"},
          {"lblMort", "txtMort"}, {"lblEnterro", "txtEnterro"}},
         {"txtNind", "txtNome", "txtNindP", "cmdIrpara", "cmbFuncao", "txtIgreja", "txtMort", "txtEnterro", "cmdE", "cmdF"}},
        {"frmApadrinha", [] { return static_cast<QWidget *>(frmApadrinha::Abre(1, "Ana", nullptr)); },
         {{"lblNind", "txtNind"}, {"lblNum", "txtNum"}, {"lblData", "mskData"}, {"lblEC", "cmbEC"},
          {"lblParent1", "cmbPar1"}, {"lblObs", "txtObs"}},
         {"txtNind", "txtNome", "dtgAp", "mskData", "txtNum", "txtEnt", "optassistente_0", "optassistente_1", "cmbEC", "chkFalPai", "chkFalMae", "cmbPar1", "txtObs", "cmdSair"}},
        {"frmRP", [] { return static_cast<QWidget *>(frmRP::Abre("b", 1, nullptr)); }, {}, {"txtLoc", "cmdLoc", "cmdG_2", "cmdG_0", "cmdG_1"}},
        // The wait window takes no input but Esc: no field takes the focus.
        {"SplashForm", [] { return static_cast<QWidget *>(SplashForm::Mostrar()); }, {}, {}},
    };
    return l;
}

// The widgets that Tab reaches inside a window, in chain order.
QStringList cadeiaTab(QWidget *janela)
{
    QStringList r;
    // The chain is a ring shared by the whole top-level window, so the walk ends on coming back to
    // the start, and isAncestorOf drops widgets outside this window. isVisibleTo leaves out the
    // fields on tabs that are not showing, which is why frmInd lists only those of its first tab.
    // Disabled widgets do stay in the list.
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        // A locked combo keeps its place in the order, as a stop once unlocked.
        if (janela->isAncestorOf(w) && ((w->focusPolicy() & Qt::TabFocus) || (qobject_cast<QComboBox *>(w) && CampoBloqueado(w))) && w->isVisibleTo(janela))
            r << w->objectName();
    return r;
}

}

// Opens each window of the table and checks it from three sides: labels and Tab order, the Alt
// letters against the menu bar, and letters used twice.
class TestFormularios : public QObject {
    Q_OBJECT
private:
    BdpTeste *bdp = nullptr;

private slots:
    // Person 1 must exist before the tests run, because many rows of the table open their window
    // for that number.
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa("INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('PT', 'Portugal', 1)");
        bdp->executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
    }
    // SplashForm is unloaded by its own call, next to the windows that Janelas keeps. Deferred
    // deletions are then carried out while the database object still exists.
    void cleanup()
    {
        Janelas::descarregarTodas();
        SplashForm::Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
        bdp = nullptr;
    }

    // Only the index travels as test data, which spares Formulario from being declared as a
    // metatype. The window's name labels the row, so a failure says which window it was, and one
    // window can be run alone.
    void rotulosETabulacao_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < formularios().size(); ++i)
            QTest::newRow(formularios()[i].nome) << i;
    }
    void rotulosETabulacao()
    {
        QFETCH(int, i);
        const Formulario &f = formularios()[i];
        // Created before the window opens, so that a box shown while opening is recorded too and
        // fails the check at the end.
        DialogosScript d;
        QWidget *janela = f.abre();
        QVERIFY(janela);

        for (const auto &[nomeRotulo, nomeCampo] : f.rotulos) {
            auto *rotulo = janela->findChild<QLabel *>(QString::fromLatin1(nomeRotulo));
            auto *campo = janela->findChild<QWidget *>(QString::fromLatin1(nomeCampo));
            // Stops here before a null pointer is used; the message names the field, since the
            // loop covers many of them.
            QVERIFY2(rotulo && campo, nomeCampo);
            // The buddy is what makes the label's Alt letter move the focus to the field.
            QCOMPARE(rotulo->buddy(), campo);
            QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(campo);
            QVERIFY2(ai, nomeCampo);
            // The tree relates the label to its field; a combo box's name
            // is its text on some platforms, every other field's the label's.
            bool relacionado = false;
            // Each relation is a pair of the related object's interface and the kind of relation.
            // Among those of kind Label there must be one whose object is this very label.
            for (const auto &[outro, relacao] : ai->relations(QAccessible::Label))
                relacionado = relacionado || outro->object() == rotulo;
            QVERIFY2(relacionado, nomeCampo);
            // The mark of the Alt letter is not part of the spoken name, so "&Nome" on the label
            // has to be read as "Nome" on the field.
            if (!qobject_cast<QComboBox *>(campo))
                QCOMPARE(ai->text(QAccessible::Name), QString(rotulo->text()).remove(u'&'));
        }
        // Compares the complete lists, so a stop that is missing, extra or out of place fails the
        // window.
        QCOMPARE(cadeiaTab(janela), f.tabulacao);
        QVERIFY(d.caixas.isEmpty());
    }

    // Inside the main frame, with the focus in the window, Alt and each
    // letter of the window's buttons runs that button, never the menu bar
    // title with the same letter.
    void atalhosDaJanelaAntesDoMenu_data() { rotulosETabulacao_data(); }
    // Opens the window beside a real frame and its menu bar, presses Alt with each letter found on
    // the buttons, and counts the clicks that arrive. A letter caught by the menu gives no click
    // and fails.
    void atalhosDaJanelaAntesDoMenu()
    {
        QFETCH(int, i);
        const Formulario &f = formularios()[i];
        // Ends this data row only; the other windows still run.
        if (QLatin1String(f.nome) == QLatin1String("SplashForm"))
            QSKIP("a wait window, outside the frame");
        DialogosScript d;
        auto *qmb = new frmQMB(QStringList{});
        qmb->resize(1100, 850);
        qmb->show();
        Janelas::regista(qmb);
        // Shortcuts are matched against the active window, so the frame has to be active before
        // any key is sent.
        QApplication::setActiveWindow(qmb);
        QWidget *janela = f.abre();
        QVERIFY(janela);

        // The buttons by letter, their handlers cut off: only the press counts.
        QMap<int, QList<QAbstractButton *>> porLetra;
        for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
            // The mnemonic of "&Fechar" is Alt+F. A text without a marked letter gives an empty
            // sequence and is passed over, as are buttons on hidden tabs.
            const QKeySequence m = QKeySequence::mnemonic(b->text());
            if (m.isEmpty() || !b->isVisible())
                continue;
            // Removes every receiver of the signal, so a press cannot close the window or change
            // its state halfway through the loop. It must come before the spies are made, because
            // it would cut them off as well.
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            // A disabled button does not answer to its letter, so all the visible ones are enabled
            // to be tried in one pass.
            b->setEnabled(true);
            // The key is stored without Alt, which is added again when the press is sent. Buttons
            // with the same letter share an entry.
            porLetra[m[0].key()] << b;
        }
        // The focus starts in the first live field that is not a button, as when someone is
        // filling in the window. If there is none, the window itself takes it.
        QWidget *inicio = nullptr;
        for (QWidget *w : janela->findChildren<QWidget *>())
            if (!inicio && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
                !qobject_cast<QAbstractButton *>(w))
                inicio = w;
        // The focus is put back for each letter, since the previous press may have moved it.
        for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it) {
            (inicio ? inicio : janela)->setFocus();
            // Proves that the press starts inside the window; from anywhere else the result would
            // say nothing about which side wins. It also stops the test when nothing has the
            // focus.
            QVERIFY(janela->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == janela);
            QList<std::shared_ptr<QSignalSpy>> espioes;
            // One spy for each button of this letter, made anew each round so that the counts
            // start from zero.
            for (QAbstractButton *b : it.value())
                espioes << std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(it.key()), Qt::AltModifier);
            int cliques = 0;
            for (const auto &e : espioes)
                cliques += e->count();
            // The sum must be exactly one: 0 means that the letter went elsewhere, and 2 that one
            // press ran two buttons.
            QVERIFY2(cliques == 1, qPrintable(it.value().first()->text()));
        }
        QVERIFY(d.caixas.isEmpty());
    }

    // No state of a window has two live controls on one letter: opened,
    // and inserting (its "cmdIns" pressed), each letter reaches one control.
    void umaLetraPorControlo_data() { rotulosETabulacao_data(); }
    void umaLetraPorControlo()
    {
        QFETCH(int, i);
        const Formulario &f = formularios()[i];
        DialogosScript d;
        QWidget *janela = f.abre();
        QVERIFY(janela);
        // Written as a function because it is called twice: the insertion changes which controls
        // are live, so the letters have to be gathered again.
        const auto repetidas = [janela] {
            // Two controls may share a letter as long as they are never live together, so hidden
            // and disabled ones do not count.
            auto viva = [](const QWidget *w) { return w->isVisible() && w->isEnabled(); };
            QMap<int, QStringList> porLetra;
            // Files a control under its letter; texts with no marked letter are ignored.
            auto conta = [&](const QString &texto, const QString &quem) {
                const QKeySequence m = QKeySequence::mnemonic(texto);
                if (!m.isEmpty())
                    porLetra[m[0].key()] << quem;
            };
            for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
                if (viva(b))
                    conta(b->text(), b->objectName());
            // A label's letter acts on its buddy, so it counts only when both are live. A label
            // without a buddy reaches nothing.
            for (QLabel *l : janela->findChildren<QLabel *>())
                if (l->buddy() && viva(l) && viva(l->buddy()))
                    conta(l->text(), l->objectName());
            // Tabs are not widgets, so they are read from the bar one by one and appear in the
            // result under their own text.
            for (QTabBar *t : janela->findChildren<QTabBar *>())
                for (int k = 0; viva(t) && k < t->count(); ++k)
                    if (t->isTabEnabled(k))
                        conta(t->tabText(k), t->tabText(k));
            // The names sharing a letter are joined by "/", and the groups by a space. Three
            // controls on one letter, a, b and c, give "a/b/c".
            QStringList r;
            for (const QStringList &l : std::as_const(porLetra))
                if (l.size() > 1)
                    r << l.join(u'/');
            return r.join(u' ');
        };
        // Comparing with the empty text, instead of testing a flag, makes a failure print the
        // names of the controls that clash.
        QCOMPARE(repetidas(), QString());
        auto *ins = janela->findChild<QAbstractButton *>(QStringLiteral("cmdIns"));
        // Without a live button of this exact name, only the opened state is checked.
        if (ins && ins->isVisible() && ins->isEnabled()) {
            // The handlers are still connected here, unlike in the test above, so the press really
            // takes the window into insertion.
            ins->click();
            QCOMPARE(repetidas(), QString());
        }
    }
};

// Makes a main with a QApplication, which widgets need. The .moc is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
