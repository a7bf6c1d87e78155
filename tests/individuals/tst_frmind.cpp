// The individual window: showing a record, modes, browsing, the field rules
// when a field is left, inserting, altering, deleting, and what a failure
// leaves behind.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "ContagemPresa.h"
#include "FixtureInd.h"
#include "core/Comandos.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "individuals/frmInd.h"
#include "results/frmResult.h"
#include "platform/Modos.h"

#include <QApplication>
#include <QFocusEvent>
#include "core/AvisoListas.h"
#include "Controlos.h"
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QElapsedTimer>

using plat::Resposta;

// Something the user does in the window, for tables of cases.
using Comando = std::function<void(frmInd *)>;
// The registration lets QVariant carry the std::function, which QTest::addColumn and QFETCH need
// for the "comando" column further down. It stands outside the anonymous namespace because the
// macro specialises a Qt template, which has to be done at global scope.
Q_DECLARE_METATYPE(Comando)

namespace {

// Each test builds one of these: a BDP filled with the sample data, scripted answers for the
// message boxes, and the individual window loaded on top of them. By the time the constructor ends
// the window already shows a record, so a test can start by reading fields or clicking.
struct Ambiente {
    // With false only the individuals are left out. The codes and places are still stored, so the
    // combos have their items even though there is nobody to show.
    explicit Ambiente(bool comIndividuos = true)
    {
        codigosInd();
        locaisInd(bdp);
        if (comIndividuos)
            individuosInd(bdp);
        // The window is loaded last because it reads the BDP as it loads. Rows added after this
        // point show only once something makes the window read again, which is why tests that
        // alter the BDP later use Refresh, a browse button, MostraIndividuo or a fresh load.
        f = Janelas::carregar<frmInd>();
    }
    ~Ambiente()
    {
        Janelas::descarregarTodas();
        // Objects waiting on deleteLater are destroyed now, while bdp and d still exist. Without
        // this they would wait for an event loop that runs after both members are gone, or into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The order of the members counts: they are built from top to bottom and destroyed in reverse,
    // so the dialogue script is ready before the constructor body loads the window, and the BDP is
    // the last to go.
    BdpTeste bdp;
    DialogosScript d;
    frmInd *f = nullptr;
};

// The number shown, its place in the list and the list's total.
QString numeroMostrado(frmInd *f)
{
    // Gives, for example, "2 2/6" for individual 2, second of six. While a count is still being
    // read the labels may be empty, and the same text becomes "2 2/" or "600000 /", which the
    // counting tests compare as it stands.
    return filho<QLineEdit>(f, "txtNind")->text() + " " + filho<QLabel>(f, "lblInd")->text() + "/"
           + filho<QLabel>(f, "lblTotal")->text();
}

// Delivers a focus event straight to the widget. The keyboard focus itself does not move and the
// window need not be active or even shown, so the rules for leaving a field can be run without a
// real window on the screen.
void foco(QWidget *w, QEvent::Type t)
{
    // sendEvent returns only when the event has been handled, so the event can live on the stack,
    // and whatever the field's rule changes can be checked on the next line.
    QFocusEvent e(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// The user enters the box, types, and leaves it.
void escreve(MaskEdBox *m, const QString &texto)
{
    // Entering comes before the text is set, so that a handler that looks at the box on entry sees
    // the old value, as it would with a user typing.
    foco(m, QEvent::FocusIn);
    m->setText(texto);
    foco(m, QEvent::FocusOut);
}
// setText also works on a read-only line edit, so this can put text into a field that the current
// mode has locked; regrasNoModoConsulta relies on that.
void escreve(QLineEdit *t, const QString &texto)
{
    foco(t, QEvent::FocusIn);
    t->setText(texto);
    foco(t, QEvent::FocusOut);
}

void escolhe(QComboBox *c, int codigo)
{
    const int i = c->findData(codigo);
    // The test is for more than 0, so it refuses both a code that is missing from the list (-1)
    // and the blank item at index 0. A failure here leaves only this helper: it is recorded, but
    // the calling test goes on with the old selection.
    QVERIFY2(i > 0, qPrintable(c->objectName()));
    c->setCurrentIndex(i);
}

// Puts type and code of the chosen place in one comparable text, such as "F:160302" or "C:0706".
// No place gives an empty string, not a lone colon.
QString local(const QComboBox *c)
{
    const RefLocal r = LocalDoCombo(c);
    return r.vazia() ? QString() : r.tipo + ":" + r.codigo;
}

// Counts the rows in the BDP itself, so a test can tell what was really written from what the
// window displays.
int individuos() { return cnBDP().valor("SELECT count(*) FROM individuo").toInt(); }

// Records whether the hourglass was on when each box came up.
struct DialogosComCursor : DialogosScript {
    // One entry for each box, in the order they came up, so a test can compare the whole list at
    // once and notice an extra or a missing box as well.
    QList<bool> ampulheta;
    plat::Resposta caixa(const QString &texto, plat::Botoes botoes, plat::Icone icone,
                         const QString &titulo) override
    {
        // overrideCursor is null when no override cursor is set. The note is taken before the base
        // class handles the box, so it tells the state at the moment the message would appear.
        ampulheta << (QGuiApplication::overrideCursor() != nullptr);
        return DialogosScript::caixa(texto, botoes, icone, titulo);
    }
};

}

// QtTest runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table of cases for the slot of the same name without it. Each test makes its own
// Ambiente, so none depends on what another wrote or left on the screen.
class TestFrmInd : public QObject {
    Q_OBJECT
private slots:
    // Walks the first three sample individuals with the ">" button: one with most fields filled,
    // one with a death and several fields empty, and one with codes the window does not know.
    // Moving on also shows that values of the previous record do not linger in fields the next one
    // leaves empty.
    void mostraRegistoCompleto()
    {
        Ambiente a;
        frmInd *f = a.f;
        QCOMPARE(f->caption(), QString("Indivíduo"));
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("João da Silva"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblTipoInd")->text(), QString("Com data de nascimento e sem data de óbito"));
        QVERIFY(filho<QRadioButton>(f, "optSexo", 0)->isChecked());
        QCOMPARE(filho<QLineEdit>(f, "txtFamOrig")->text(), QString("11"));
        QCOMPARE(filho<QLineEdit>(f, "txtTit")->text(), QString("Padre"));
        QCOMPARE(filho<QLineEdit>(f, "txtAlcunha")->text(), QString("o Ruivo"));
        // The boxes show day/month/year, while the BDP stores year-month-day: "02/03/1850" here is
        // "1850-03-02" in the rows that linhaInd reads back.
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("02/03/1850"));
        QCOMPARE(filho<MaskEdBox>(f, "mskFim")->Text(), QString("31/12/1899"));
        QCOMPARE(filho<MaskEdBox>(f, "mskDtNasc")->Text(), QString("02/03/1850"));
        QVERIFY(!filho<QCheckBox>(f, "chkDtNasc")->isChecked());   // DnascFixa Null
        QCOMPARE(local(filho<QComboBox>(f, "cmbLoc")), QString("F:160302"));
        QCOMPARE(filho<QComboBox>(f, "cmbFiliacao")->currentText(), QString("Legítimo"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdPai")->text(), QString("30"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdMae")->text(), QString("25,5"));   // as the box reads it back
        QCOMPARE(filho<QComboBox>(f, "cmbECPai")->currentText(), QString("Casado"));
        QCOMPARE(filho<QComboBox>(f, "cmbECMae")->currentText(), QString("Casado"));
        // An empty date box does not read as an empty string: Text() includes the mask, so "no
        // date" has to be compared with the underscores and slashes.
        QCOMPARE(filho<MaskEdBox>(f, "mskDtObito")->Text(), QString("__/__/____"));
        QVERIFY(!filho<QCheckBox>(f, "chkDFixa")->isChecked());
        QCOMPARE(local(filho<QComboBox>(f, "cmbLocObito")), QString());
        QCOMPARE(filho<QComboBox>(f, "cmbSacram")->currentText(), QString("Confissão e Sagrado Viático"));
        QCOMPARE(filho<QComboBox>(f, "cmbEC")->currentText(), QString("Viúvo"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade")->text(), QString());
        QVERIFY(!filho<QCheckBox>(f, "chkMenor")->isChecked());     // menor Null
        QCOMPARE(filho<QLineEdit>(f, "txtCausa")->text(), QString("febres"));
        // The blank item is chosen although the row stores 0 here. alteracaoIdaVolta checks the
        // other half of this: a confirmation that leaves the box alone writes the 0 back and not
        // NULL.
        QCOMPARE(filho<QComboBox>(f, "cmbclass")->currentIndex(), 0);   // 0 is none
        QVERIFY(filho<QCheckBox>(f, "optTest", 0)->isChecked());    // testam and escrit both set
        QVERIFY(!filho<QCheckBox>(f, "optTest", 1)->isChecked());
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString("Nota d'ele: 100% certa"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("5"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->rowCount(), 2);
        // The order of the rows is part of the check: family 11 comes before family 10, so it is
        // not the order of the family numbers.
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(0, 0)->text(), QString("11"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(0, 2)->text(), QString("Mãe solteira"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(1, 0)->text(), QString("10"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(1, 1)->text(), QString("2"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(1, 2)->text(), QString("Legítima"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->item(1, 3)->text(), QString("07/06/1875"));
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->horizontalHeaderItem(0)->text(), QString("Nº. Família"));
        QVERIFY(filho<QPushButton>(f, "Command1")->isEnabled());
        QCOMPARE(f->nindActual(), qint64(1));

        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));
        QCOMPARE(filho<MaskEdBox>(f, "mskDtObito")->Text(), QString("01/01/1900"));
        QCOMPARE(filho<QLabel>(f, "lblIdCalc")->text(), QString("48"));
        QVERIFY(filho<QCheckBox>(f, "chkDtNasc")->isChecked());
        QVERIFY(!filho<QCheckBox>(f, "chkDFixa")->isChecked());     // dobitofixa Null
        QCOMPARE(local(filho<QComboBox>(f, "cmbLocObito")), QString("F:070601"));   // added: off the working list
        QCOMPARE(local(filho<QComboBox>(f, "cmbLoc")), QString());
        QCOMPARE(filho<QComboBox>(f, "cmbclass")->currentText(), QString("Reitoria"));
        QVERIFY(!filho<QCheckBox>(f, "optTest", 0)->isChecked());
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString());
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("2"));

        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("3"));
        QCOMPARE(filho<QLabel>(f, "lblIdCalc")->text(), QString());
        // A sex code that belongs to none of the three buttons leaves them all clear. Showing
        // another individual therefore has to uncheck the previous choice, not merely check a new
        // one.
        for (QRadioButton *o : filhos<QRadioButton>(f, "optSexo", 3))
            QVERIFY(!o->isChecked());           // sex "x"
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("Q"));   // a code not in the list, kept
        QCOMPARE(filho<QLabel>(f, "lblTipoInd")->text(), QString());
        QCOMPARE(filho<QTableWidget>(f, "dtgProf")->rowCount(), 0);
        // This individual belongs to no family, as the empty grid above shows, so the command that
        // works on a family row is off while the one for relations stays on.
        QVERIFY(!filho<QPushButton>(f, "Command1")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdConsRel")->isEnabled());
        QVERIFY(a.d.caixas.isEmpty());
    }

    // An empty table still has to give a usable window: everything that needs a current individual
    // is disabled, inserting is not. The test then inserts the first one from that state.
    void tabelaVazia()
    {
        Ambiente a(false);
        QVERIFY(filho<QComboBox>(a.f, "cmbTipoInd")->count() > 0);
        frmInd *f = a.f;
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("0"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("0"));
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdPrim"), filho<QPushButton>(f, "cmdAnt"), filho<QPushButton>(f, "cmdSeg"), filho<QPushButton>(f, "cmdUlt"), filho<QPushButton>(f, "cmdProf"),
                 filho<QPushButton>(f, "cmdResid"), filho<QPushButton>(f, "cmdAssin"), filho<QPushButton>(f, "cmdInterv"), filho<QPushButton>(f, "cmdRP", 0), filho<QPushButton>(f, "cmdRP", 1), filho<QPushButton>(f, "cmdConsRel"), filho<QPushButton>(f, "cmdCerFun"),
                 filho<QPushButton>(f, "cmdRMorte"), filho<QPushButton>(f, "cmdLegProf"), filho<QPushButton>(f, "cmdAtribuir")})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

        // The first individual of the BDP.
        filho<QPushButton>(f, "cmdIns")->click();
        // With no rows the number proposed is 1. After the confirmation below it becomes 2, since
        // the window stays in insertion, ready for the next individual.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        filho<QLineEdit>(f, "txtNome")->setText("Primeiro");
        // The index of the option button decides the stored letter: 0 writes "m", 1 writes "f" and
        // 2 writes "d", as this test and the two insertion tests read back.
        filho<QRadioButton>(f, "optSexo", 2)->setChecked(true);
        // The same button starts an insertion and confirms it. The first click opened the empty
        // form, and this second one writes the row.
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(individuos(), 1);
        QCOMPARE(linhaInd(1, {"nome", "sexo", "tipo"}), (QStringList{"nome=Primeiro", "sexo=d", "tipo=T"}));
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));
        QVERIFY(a.d.caixas.isEmpty());
    }

    void modos()
    {
        Ambiente a;
        frmInd *f = a.f;
        const QColor branco = Modos::CorCons, azul = Modos::CorEdi, laranja = Modos::CorLoc;
        // QCOMPARE inside a lambda returns from the lambda only. A wrong field is recorded as a
        // failure, but the checks after it still run, so a failed run may report more than the
        // first difference.
        auto campo = [&](QWidget *w, const QColor &cor, bool bloqueado) {
            QCOMPARE(CorCampo(w), cor);
            QCOMPARE(CampoBloqueado(w), bloqueado);
        };

        // At rest.
        QCOMPARE(f->modo(), Modos::Cons);
        campo(filho<QLineEdit>(f, "txtNome"), branco, true);
        campo(filho<QComboBox>(f, "cmbLoc"), branco, true);
        campo(filho<QLineEdit>(f, "txtTit"), branco, true);
        campo(filho<QLineEdit>(f, "txtIdade"), branco, true);
        QVERIFY(!filho<MaskEdBox>(f, "mskDtNasc")->isEnabled());
        QVERIFY(!filho<QCheckBox>(f, "chkMenor")->isEnabled());
        QVERIFY(!filho<QRadioButton>(f, "optSexo", 1)->isEnabled());
        QVERIFY(!filho<QCheckBox>(f, "optTest", 0)->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdPrim")->isEnabled() && filho<QPushButton>(f, "cmdFechar")->isEnabled() && filho<QPushButton>(f, "cmdLoc")->isEnabled());
        QVERIFY(filho<QTableWidget>(f, "dtgProf")->isEnabled());
        // isVisibleTo(f) asks whether the button would be visible if the window were. The window
        // is never put on the screen in this test, so isVisible would be false for the button in
        // every mode and prove nothing.
        QVERIFY(!filho<QPushButton>(f, "cmdLocDat")->isVisibleTo(f));
        QVERIFY(!filho<QPushButton>(f, "cmdAtribuir")->isEnabled());

        // Search criteria: only the searchable fields change.
        f->AplicarModo(Modos::Loc);
        campo(filho<QLineEdit>(f, "txtNome"), laranja, false);
        campo(filho<QComboBox>(f, "cmbLocObito"), laranja, false);
        campo(filho<QPlainTextEdit>(f, "txtObs"), laranja, false);
        campo(filho<QLineEdit>(f, "txtTit"), branco, true);
        campo(filho<QLineEdit>(f, "txtIdPai"), branco, true);
        QVERIFY(!filho<MaskEdBox>(f, "mskDtNasc")->isEnabled());
        for (QRadioButton *o : filhos<QRadioButton>(f, "optSexo", 3)) {
            QVERIFY(o->isEnabled());
            // The option buttons show the search mode through the colour of their text, so the
            // palette is read here instead of calling the helper for fields.
            QCOMPARE(o->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        }
        QVERIFY(filho<QPushButton>(f, "cmdLocDat")->isVisibleTo(f));
        QVERIFY(filho<QPushButton>(f, "cmdEncLoc")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdAlt")->isEnabled() && !filho<QPushButton>(f, "cmdElim")->isEnabled());
        // These two stay enabled during a search because they then stand for cancelling and
        // confirming it, as pesquisaBloqueiaComandos shows by the caption of "cmdIns".
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled() && filho<QPushButton>(f, "cmdLoc")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdPrim")->isEnabled() && !filho<QPushButton>(f, "cmdFechar")->isEnabled() && !filho<QPushButton>(f, "cmdProf")->isEnabled());

        // Editing.
        f->AplicarModo(Modos::Edi);
        campo(filho<QLineEdit>(f, "txtNome"), azul, false);
        campo(filho<QLineEdit>(f, "txtTit"), azul, false);
        campo(filho<QComboBox>(f, "cmbclass"), azul, false);
        // The family of origin takes the editing colour like its neighbours but stays locked, so
        // the colour alone does not tell whether a field accepts typing.
        campo(filho<QLineEdit>(f, "txtFamOrig"), azul, true);
        QVERIFY(filho<MaskEdBox>(f, "mskDtNasc")->isEnabled() && filho<MaskEdBox>(f, "mskini")->isEnabled());
        QCOMPARE(CorCampo(filho<MaskEdBox>(f, "mskDtObito")), azul);
        QVERIFY(filho<QCheckBox>(f, "chkMenor")->isEnabled() && filho<QCheckBox>(f, "optTest", 1)->isEnabled() && filho<QPushButton>(f, "cmdTest")->isEnabled());
        QVERIFY(!filho<QTableWidget>(f, "dtgProf")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdLocDat")->isVisibleTo(f));
        for (QWidget *w : std::initializer_list<QWidget *>{filho<QPushButton>(f, "cmdPrim"), filho<QPushButton>(f, "cmdUlt"), filho<QPushButton>(f, "cmdFechar"), filho<QPushButton>(f, "cmdLoc"),
                                                           filho<QPushButton>(f, "cmdAtribuir"), filho<QPushButton>(f, "cmdProf"), filho<QPushButton>(f, "cmdConsRel"),
                                                           filho<QPushButton>(f, "cmdApadrinha"), filho<QPushButton>(f, "cmdRP", 0), filho<QPushButton>(f, "cmdRP", 1)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

        // Going back to rest has to undo the whole of the editing mode, colours as well as locks,
        // or the next record would be shown in fields that look or act as if they were being
        // edited.
        f->AplicarModo(Modos::Cons);
        campo(filho<QLineEdit>(f, "txtNome"), branco, true);
        campo(filho<QLineEdit>(f, "txtTit"), branco, true);
        QCOMPARE(CorCampo(filho<MaskEdBox>(f, "mskDtNasc")), branco);
        QVERIFY(!filho<MaskEdBox>(f, "mskDtNasc")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdAlt")->isEnabled() && filho<QPushButton>(f, "cmdElim")->isEnabled() && filho<QPushButton>(f, "cmdApadrinha")->isEnabled());
    }

    void navegacao()
    {
        Ambiente a;
        frmInd *f = a.f;
        a.d.espera(Resposta::Ok, "Não é possível ir para o registo anterior!");
        // click() does nothing on a disabled button, so the message proves that "previous" was
        // still enabled on the first record. The window finds the start of the list by trying to
        // pass it, and only then disables the two buttons that lead backwards.
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QVERIFY(!filho<QPushButton>(f, "cmdPrim")->isEnabled() && !filho<QPushButton>(f, "cmdAnt")->isEnabled());
        QCOMPARE(a.d.caixas.last().icone, plat::Icone::Informacao);

        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("5"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("5"));
        // Jumping to the last record disables the forward buttons at once, unlike arriving there
        // by single steps: below, "next" from 4 to 5 leaves itself enabled, and one more click
        // brings the message and disables it.
        QVERIFY(!filho<QPushButton>(f, "cmdSeg")->isEnabled() && !filho<QPushButton>(f, "cmdUlt")->isEnabled());
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("4"));
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("5"));
        a.d.espera(Resposta::Ok, "Não é possível ir para o próximo registo!");
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("5"));
        QVERIFY(!filho<QPushButton>(f, "cmdSeg")->isEnabled());
        filho<QPushButton>(f, "cmdPrim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("1"));
        // Both scripted messages must have been shown; a move that silently did nothing at either
        // end would leave one unused and fail here.
        QVERIFY(a.d.tudoUsado());
    }

    // The banner "Indivíduo N de M" through every way the list moves: the
    // four buttons, a jump made by another window, deletes of the current
    // and of the last individual, and a search result's own list.
    void bannerAcompanhaALista()
    {
        Ambiente a;
        frmInd *f = a.f;
        auto banner = [f] { return filho<QLineEdit>(f, "txtNind")->text() + " " + filho<QLabel>(f, "lblInd")->text() + "/" + filho<QLabel>(f, "lblTotal")->text(); };
        QCOMPARE(banner(), QString("1 1/5"));
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(banner(), QString("5 5/5"));
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(banner(), QString("4 4/5"));
        filho<QPushButton>(f, "cmdPrim")->click();
        QCOMPARE(banner(), QString("1 1/5"));
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(banner(), QString("2 2/5"));
        // The move is made on the list itself and not through the window, as another window would
        // make it. The banner changes because the window follows its list.
        QVERIFY(f->adoInd->recordset().find("nind", 4));
        QCOMPARE(banner(), QString("4 4/5"));

        a.d.espera(Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        // Deleting 4 from 1, 2, 3, 4, 5 leaves four individuals and shows the previous one, 3, in
        // third place. Deleting 5 next, the last of 1, 2, 3, 5, again falls back on 3, now "3
        // 3/3".
        QCOMPARE(banner(), QString("3 3/4"));
        filho<QPushButton>(f, "cmdUlt")->click();
        a.d.espera(Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(banner(), QString("3 3/3"));
        filho<QPushButton>(f, "cmdSeg")->click();   // at the end: a message, and nothing moves
        QCOMPARE(banner(), QString("3 3/3"));

        // The order of the keys is kept: 3 is the first of two and 1 the second, although 1 is the
        // smaller number. The position and total must come from the list passed to
        // ActualizaCampos, not from the full list in adoInd.
        f->adoFiltro->setListaChaves("nind", {3, 1});
        f->adoFiltro->Refresh();
        f->ActualizaCampos(f->adoFiltro->recordset());
        QCOMPARE(banner(), QString("3 1/2"));
        f->adoFiltro->recordset().moveNext();
        f->ActualizaCampos(f->adoFiltro->recordset());
        QCOMPARE(banner(), QString("1 2/2"));
    }

    // A stored code 0 (filiation, sacrament, parish class) is not the blank
    // item: a refill of its code list keeps it, and altering only the notes
    // writes it back.
    void codigoZeroDepoisDeRefazerALista()
    {
        Ambiente a;
        frmInd *f = a.f;
        a.bdp.executa("UPDATE individuo SET filiacao = 0, sacramentos = 0, classparoquial = 0 WHERE nind = 1");
        // The row was changed behind the window's back, so it has to be shown again; otherwise the
        // alteration would start from the old values.
        f->MostraIndividuo(1);
        filho<QPushButton>(f, "cmdAlt")->click();
        // The announcements come while the record is being edited, so the three combos are
        // refilled with a choice already in them. If a refill fell back to the blank item, the
        // confirmation below would write NULL over the stored 0.
        for (const char *c : {"Filia", "Sacra", "ClaPa"})
            emit avisoListas().codigosMudaram(QString::fromLatin1(c));
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("só notas");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(f->modo(), Modos::Cons);
        // In SQL, joining text with NULL gives NULL, so a single lost code would turn the whole
        // result into an empty string and fail the comparison, whichever of the columns it was.
        QCOMPARE(cnBDP()
                     .valor("SELECT filiacao || '|' || sacramentos || '|' || classparoquial || '|' || obs "
                            "FROM individuo WHERE nind = 1")
                     .toString(),
                 "0|0|0|só notas");
        QVERIFY(a.d.caixas.isEmpty());
    }

    // Leaving a bad age for "&Cancelar" cancels without a word.
    void cancelaComIdadeMa()
    {
        Ambiente a;
        frmInd *f = a.f;
        // This test needs real focus changes, and those happen only in an active window. The
        // events sent by the helper foco would not do, since the rule has to see which widget
        // takes the focus.
        f->moldura()->activateWindow();
        QApplication::setActiveWindow(f->moldura());
        filho<QPushButton>(f, "cmdAlt")->click();
        // A widget on a hidden tab page cannot take the focus, so the page with the parents' ages
        // is brought forward first.
        filho<QTabWidget>(f, "SST")->setCurrentIndex(0);
        filho<QLineEdit>(f, "txtIdPai")->setFocus();
        QTRY_VERIFY(filho<QLineEdit>(f, "txtIdPai")->hasFocus());
        filho<QLineEdit>(f, "txtIdPai")->setText("abc");
        // The focus is moved before the click because click() does not move it. This is the moment
        // the age rule runs with "abc" in the box; it has to stay quiet because the focus is going
        // to the button that cancels.
        filho<QPushButton>(f, "cmdElim")->setFocus();   // "&Cancelar"
        QTRY_VERIFY(filho<QPushButton>(f, "cmdElim")->hasFocus());
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(f->modo(), Modos::Cons);
        QVERIFY(a.d.caixas.isEmpty());
    }

    void listaMovidaPorOutraJanela()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdUlt")->click();
        // As the main menu does: the list refreshed and on its first row.
        f->adoInd->Refresh();
        // The window has to follow the list from record 5 back to 1 although none of its own
        // buttons was used.
        f->adoInd->recordset().moveFirst();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("1"));
        // While editing, what is typed is never replaced.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("em edição");
        // The list does move to its last row, but the fields are left alone in editing mode. Were
        // they refilled, the text typed so far would be lost and a confirmation could write one
        // individual's fields over another's.
        f->adoInd->recordset().moveLast();
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("em edição"));
        QVERIFY(a.d.caixas.isEmpty());
    }

    // One insertion is carried through the whole test, so each block starts from what the blocks
    // before it left in the fields. A block moved elsewhere would meet other dates, places and
    // type, and expect the wrong values.
    void regrasAoSairDoCampo()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("T"));
        QVERIFY(!filho<QPushButton>(f, "cmdInterv")->isEnabled());

        // A new birth date: observation start, exact date, the BDP's parish, type 1.
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "02/03/1850");
        // Leaving the birth box fills in the fields that follow from it. The type goes from "T" to
        // "1" because there is now a birth and still no death.
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("02/03/1850"));
        QVERIFY(filho<QCheckBox>(f, "chkDtNasc")->isChecked());
        QCOMPARE(local(filho<QComboBox>(f, "cmbLoc")), QString("F:160302"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblTipoInd")->text(), QString("Com data de nascimento e sem data de óbito"));
        // The individual has no number until confirmed: no participants yet.
        QVERIFY(!filho<QPushButton>(f, "cmdInterv")->isEnabled());

        // Death: end of observation, age, type 4, the parish as place.
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "01/01/1900");
        QCOMPARE(filho<MaskEdBox>(f, "mskFim")->Text(), QString("01/01/1900"));
        QVERIFY(filho<QCheckBox>(f, "chkDFixa")->isChecked());
        // The calculated age is 50 although only 49 full years lie between 2 March 1850 and 1
        // January 1900. A calculation by completed birthdays would therefore fail here.
        QCOMPARE(filho<QLabel>(f, "lblIdCalc")->text(), QString("50"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("4"));
        QCOMPARE(local(filho<QComboBox>(f, "cmbLocObito")), QString("F:160302"));

        // Correcting a date copies it again but leaves a chosen place alone.
        MostraLocal(filho<QComboBox>(f, "cmbLoc"), "0706", "C");
        MostraLocal(filho<QComboBox>(f, "cmbLocObito"), "16030201", "L");
        // The birth rule copies the new date into the start of observation each time, but it fills
        // the place only when there is none. Here "C:0706" was chosen by hand and has to survive
        // the correction of the date.
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "05/03/1850");
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("05/03/1850"));
        QCOMPARE(local(filho<QComboBox>(f, "cmbLoc")), QString("C:0706"));
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "02/01/1900");
        QCOMPARE(local(filho<QComboBox>(f, "cmbLocObito")), QString("L:16030201"));

        // A birth after the death is refused: box emptied, nothing else changed.
        a.d.espera(Resposta::Ok, RegrasInd::MsgNascMaiorObito);
        // The death is 2 January 1900 by now, so this birth is one day too late. The refusal has
        // to come before the other effects of the rule: start of observation and type keep the
        // values that went with the last accepted date.
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "03/01/1900");
        QCOMPARE(filho<MaskEdBox>(f, "mskDtNasc")->Text(), QString("__/__/____"));
        QVERIFY(!filho<QPushButton>(f, "cmdInterv")->isEnabled());
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("05/03/1850"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("4"));
        QCOMPARE(a.d.caixas.last().icone, plat::Icone::Informacao);
        // focusWidget() names the child that has, or would get, the focus of its window. It is
        // used instead of hasFocus() because this window is not active in this test.
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(filho<MaskEdBox>(f, "mskDtNasc")));

        // A half-typed birth is no date (and no error about the age).
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "12");
        // With "12" the box holds no full date, so the rule treats the birth as absent: the
        // exact-date box is cleared, and so is the start of observation that had been copied from
        // the earlier birth.
        QVERIFY(!filho<QCheckBox>(f, "chkDtNasc")->isChecked());
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("__/__/____"));

        // A death before the birth is refused.
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "02/03/1850");
        a.d.espera(Resposta::Ok, RegrasInd::MsgObitoMenorNasc);
        // One day before the birth, the nearest date that must be refused. The same day is
        // accepted a few lines below and gives age 0, which fixes the limit on both sides.
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "01/03/1850");
        QCOMPARE(filho<MaskEdBox>(f, "mskDtObito")->Text(), QString("__/__/____"));
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(filho<MaskEdBox>(f, "mskDtObito")));
        // Equal dates are accepted.
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "02/03/1850");
        QCOMPARE(filho<QLabel>(f, "lblIdCalc")->text(), QString("0"));

        // Ages.
        for (QLineEdit *t : {filho<QLineEdit>(f, "txtIdade"), filho<QLineEdit>(f, "txtIdMae"), filho<QLineEdit>(f, "txtIdPai")}) {
            // A refused age is emptied and gets the focus back, in each of the three boxes.
            // Because the box is empty again, the next value starts from a clean field.
            for (const char *mau : {"-1", "abc"}) {
                a.d.espera(Resposta::Ok, RegrasInd::MsgIdade);
                escreve(t, mau);
                QCOMPARE(t->text(), QString());
                QCOMPARE(f->focusWidget(), static_cast<QWidget *>(t));
            }
            // Zero, either decimal separator and an empty box are all valid ages. No message is
            // scripted for these, unlike the two refused values above.
            for (const char *bom : {"0", "12.5", "12,5", ""})
                escreve(t, bom);
        }

        // Testament and deed.
        filho<QCheckBox>(f, "optTest", 0)->setChecked(true);
        // The two boxes exclude each other, and the first one wins whichever way it comes about:
        // checking the second while the first is on has no effect, and checking the first while
        // the second is on clears the second, as the steps below show.
        filho<QCheckBox>(f, "optTest", 1)->setChecked(true);
        QVERIFY(filho<QCheckBox>(f, "optTest", 0)->isChecked() && !filho<QCheckBox>(f, "optTest", 1)->isChecked());
        filho<QCheckBox>(f, "optTest", 0)->setChecked(false);
        filho<QCheckBox>(f, "optTest", 1)->setChecked(true);
        filho<QCheckBox>(f, "optTest", 0)->setChecked(true);
        QVERIFY(filho<QCheckBox>(f, "optTest", 0)->isChecked() && !filho<QCheckBox>(f, "optTest", 1)->isChecked());
        QVERIFY(a.d.tudoUsado());
    }

    void tipoAutomatico()
    {
        Ambiente a;
        frmInd *f = a.f;
        // Death first keeps "T"; the birth then gives "4".
        filho<QPushButton>(f, "cmdIns")->click();
        // A death alone does not move the type away from "T". It is the birth, entered afterwards,
        // that finds both dates present and gives "4", the same type that birth followed by death
        // gives in regrasAoSairDoCampo.
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "01/01/1900");
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("T"));
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "02/03/1850");
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("4"));
        // During an insertion this button cancels. The later click on the same button, with the
        // window back at rest, starts an alteration.
        filho<QPushButton>(f, "cmdAlt")->click();   // cancel

        // A type the rules do not know is never changed; nor is a "T" that
        // already has a birth and gets a death without the birth box visited.
        filho<QPushButton>(f, "cmdUlt")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        // "0" is one of the types the birth rule does replace: entering a birth turns it into "1".
        filho<QComboBox>(f, "cmbTipoInd")->setCurrentIndex(filho<QComboBox>(f, "cmbTipoInd")->findText("0"));
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "01/01/1870");
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("1"));
        filho<QComboBox>(f, "cmbTipoInd")->setCurrentIndex(filho<QComboBox>(f, "cmbTipoInd")->findText("T"));
        // The member is set directly so that this case does not depend on what the steps above
        // left in it. With it at "T", entering a death leaves the type alone even though the
        // record now has both dates.
        f->TipoAnterior = "T";
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "01/01/1900");
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("T"));
        QVERIFY(a.d.caixas.isEmpty());
    }

    void regrasNoModoConsulta()
    {
        Ambiente a;
        frmInd *f = a.f;
        // The age shown at rest is not checked (nor emptied) when left.
        escreve(filho<QLineEdit>(f, "txtIdMae"), "abc");
        QCOMPARE(filho<QLineEdit>(f, "txtIdMae")->text(), QString("abc"));
        QVERIFY(a.d.caixas.isEmpty());
    }

    void insercaoIdaVolta()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Cancelar);
        QVERIFY(!filho<QPushButton>(f, "cmdElim")->isEnabled());
        // The sample data ends at individual 5, so 6 is proposed, one more than the highest
        // number.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("6"));

        // The name has characters that mean something in SQL or in a LIKE pattern (quote, percent,
        // underscore), letters outside ASCII and a leading space. It is expected back unchanged,
        // so nothing may be trimmed, doubled or cut on the way.
        const QString nome = " D'Ávila «100%» _x_";
        filho<QLineEdit>(f, "txtNome")->setText(nome);
        filho<QRadioButton>(f, "optSexo", 1)->setChecked(true);
        filho<QLineEdit>(f, "txtTit")->setText("Dona");
        filho<QLineEdit>(f, "txtAlcunha")->setText("a Ruça");
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "02/03/1850");
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "01/01/1900");
        // Leaving the two date boxes above has just copied the dates into the observation period.
        // The period is overwritten only now, with other dates, to show that the confirmation
        // stores what the fields contain and does not copy the birth and death again.
        filho<MaskEdBox>(f, "mskini")->setText("01/04/1850");
        filho<MaskEdBox>(f, "mskFim")->setText("02/01/1900");
        // The birth rule has ticked this box, and the death rule the other one. Clearing just one
        // makes the two stored values differ (0 and 1), so a swap of the columns would be noticed.
        filho<QCheckBox>(f, "chkDtNasc")->setChecked(false);
        MostraLocal(filho<QComboBox>(f, "cmbLoc"), "0706", "C");
        escolhe(filho<QComboBox>(f, "cmbFiliacao"), 3);
        // Typed with a comma, stored as the number 30.5. The mother's age of 0 next to it has to
        // be stored as 0 and not as an absent value.
        filho<QLineEdit>(f, "txtIdPai")->setText("30,5");
        filho<QLineEdit>(f, "txtIdMae")->setText("0");
        escolhe(filho<QComboBox>(f, "cmbECPai"), 1);
        escolhe(filho<QComboBox>(f, "cmbECMae"), 2);
        MostraLocal(filho<QComboBox>(f, "cmbLocObito"), "16030201", "L");
        escolhe(filho<QComboBox>(f, "cmbEC"), 3);
        filho<QLineEdit>(f, "txtIdade")->setText("49");
        filho<QCheckBox>(f, "chkMenor")->setChecked(true);
        escolhe(filho<QComboBox>(f, "cmbSacram"), 10);
        filho<QLineEdit>(f, "txtCausa")->setText("tísica");
        escolhe(filho<QComboBox>(f, "cmbclass"), 5);
        filho<QCheckBox>(f, "optTest", 1)->setChecked(true);
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("linha 1\nlinha 2 'x' %");
        filho<QPushButton>(f, "cmdIns")->click();

        // Each column the window can edit is compared in one go, so a field written to the wrong
        // column or not at all shows up. The type was not chosen by hand: "4" comes from the two
        // dates.
        QCOMPARE(linhaInd(6, QStringList{"nind"} + DadosInd::ColunasEditaveis()),
                 (QStringList{"nind=6",           "nome=" + nome,        "tipo=4",
                              "sexo=f",           "titulo=Dona",         "alcunha=a Ruça",
                              "datanasc=1850-03-02", "DnascFixa=0",      "localnasc=0706",
                              "tipolocalnasc=C",  "filiacao=3",          "idadepai=30.5",
                              "idademae=0",       "estadocivilpai=1",    "estadocivilmae=2",
                              "dataobito=1900-01-01", "dobitofixa=1",    "localobito=16030201",
                              "tipolocalobito=L", "estadoobito=3",       "idadeobito=49",
                              "menor=1",          "sacramentos=10",      "causa=tísica",
                              "classparoquial=5", "testam=0",            "escrit=1",
                              "inicioobs=1850-04-01", "fimobs=1900-01-02", "obs=linha 1\nlinha 2 'x' %"}));
        // An insertion leaves these two columns NULL, which linhaInd prints as "N"; they are not
        // in the list of editable columns compared above.
        QCOMPARE(linhaInd(6, {"famorig", "testamenteiro"}), (QStringList{"famorig=N", "testamenteiro=N"}));

        // Still inserting, emptied, the next number proposed.
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QCOMPARE(f->modo(), Modos::Edi);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString());
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("7"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoInd")->currentText(), QString("T"));
        // The number box already proposes 7, but the current individual is still 6, the one just
        // written. That is what the cancellation below goes back to.
        QCOMPARE(f->nindActual(), qint64(6));

        // Cancelling shows the individual just inserted, as stored.
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("6"));
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), nome);
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("6"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("6"));
        // The name begins " D'Ávila", the pattern " d'ávila". Plain SQLite LIKE ignores case only
        // for ASCII letters, so a match of "Á" with "á" needs a LIKE that folds accented letters
        // too. The final percent sign acts as a wildcard and takes in the rest of the name.
        QCOMPARE(cnBDP().valor("SELECT nind FROM individuo WHERE nome LIKE ?", {" d'ávila «100%"}).toInt(), 6);
        QVERIFY(a.d.caixas.isEmpty());
    }

    void insercaoMinima()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdIns")->click();
        // The proposed number may be replaced by any free one. Once 40 is stored, the next
        // proposal is 41: it follows the highest number, not the gap that began at 6.
        filho<QLineEdit>(f, "txtNind")->setText("40");   // a number of the user's own
        filho<QLineEdit>(f, "txtNome")->setText("Só");
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
        filho<QPushButton>(f, "cmdIns")->click();
        // Each "Data Fixa?" is written as the window showed it: the death's
        // ticked, as a new individual starts.
        QCOMPARE(linhaInd(40, DadosInd::ColunasEditaveis()),
                 (QStringList{"nome=Só", "tipo=T", "sexo=m", "titulo=N", "alcunha=N", "datanasc=N", "DnascFixa=0",
                              "localnasc=N", "tipolocalnasc=N", "filiacao=N", "idadepai=N", "idademae=N",
                              "estadocivilpai=N", "estadocivilmae=N", "dataobito=N", "dobitofixa=1",
                              "localobito=N", "tipolocalobito=N", "estadoobito=N", "idadeobito=N", "menor=0",
                              "sacramentos=N", "causa=N", "classparoquial=N", "testam=0", "escrit=0",
                              "inicioobs=N", "fimobs=N", "obs=N"}));
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("41"));
        // Cancelling without a further insert shows the last one inserted.
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("40"));

        // Without any insert, cancelling shows the individual shown before.
        filho<QPushButton>(f, "cmdPrim")->click();
        // The last individual is showing at this point, so the test walks to number 2 first.
        // Cancelling must return there, and not to the first record or to the 40 inserted earlier.
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));
        QVERIFY(a.d.caixas.isEmpty());
    }

    void alteracaoIdaVolta()
    {
        Ambiente a;
        frmInd *f = a.f;
        // A picture of the whole BDP before the alteration. Further down only the part after its
        // first line is compared, because section('\n', 1) skips the first line, the one for
        // individual 1, which is meant to change.
        const QString antes = retratoBdp();
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Cancelar);
        QVERIFY(!filho<QPushButton>(f, "cmdIns")->isEnabled());
        QVERIFY(CampoBloqueado(filho<QLineEdit>(f, "txtNind")));
        QCOMPARE(f->modo(), Modos::Edi);

        // A nickname made only of spaces counts as empty and is stored as NULL.
        filho<QLineEdit>(f, "txtAlcunha")->setText("   ");
        // The birth is emptied through the focus events so that its rule runs and clears the start
        // of observation with it. Clearing the text alone would leave the old date there until
        // something ran the rule.
        escreve(filho<MaskEdBox>(f, "mskDtNasc"), "");
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("__/__/____"));
        filho<QComboBox>(f, "cmbLoc")->setCurrentIndex(0);
        filho<QComboBox>(f, "cmbFiliacao")->setCurrentIndex(0);
        filho<QLineEdit>(f, "txtIdMae")->clear();
        // The first box has to be cleared before the second is checked; while it is on, the second
        // cannot be.
        filho<QCheckBox>(f, "optTest", 0)->setChecked(false);
        filho<QCheckBox>(f, "optTest", 1)->setChecked(true);
        filho<QPushButton>(f, "cmdAlt")->click();

        // Fields changed and fields left alone are checked together. An unchecked box is written
        // as 0, so "DnascFixa" and "menor", NULL until now, become 0, while the family of origin
        // and the executor, which are not edited here, keep 11 and 3.
        QCOMPARE(linhaInd(1, {"nome", "alcunha", "datanasc", "DnascFixa", "inicioobs", "localnasc", "tipolocalnasc",
                              "filiacao", "idadepai", "idademae", "menor", "testam", "escrit", "classparoquial",
                              "famorig", "testamenteiro"}),
                 (QStringList{"nome=João da Silva", "alcunha=N", "datanasc=N", "DnascFixa=0", "inicioobs=N",
                              "localnasc=N", "tipolocalnasc=N", "filiacao=N", "idadepai=30", "idademae=N", "menor=0",
                              "testam=0", "escrit=1", "classparoquial=0", "famorig=11", "testamenteiro=3"}));   // a stored code 0 the list lacks is kept
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Eliminar);
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QVERIFY(filho<QCheckBox>(f, "optTest", 1)->isChecked());
        // Only individual 1 changed; families and links untouched.
        QCOMPARE(retratoBdp().section('\n', 1), antes.section('\n', 1));
        // The browse list stays on the altered individual.
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));

        // Cancelling an alteration shows the stored values again.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("outro nome");
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("Maria"));
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Eliminar);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(linhaInd(2, {"nome"}), QStringList{"nome=Maria"});
        QVERIFY(a.d.caixas.isEmpty());
    }

    void escritaIgualAoMostrado()
    {
        Ambiente a;
        // A type code of two characters; a place whose name the tables no
        // longer give; codes that left their lists.
        a.bdp.executa({"INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('TipIn', '10', 'Dez')",
                       "UPDATE individuo SET localnasc = '999999', tipolocalnasc = 'F', localobito = '0799', "
                       "tipolocalobito = 'C', filiacao = 99, estadoobito = 42, classparoquial = 77 WHERE nind = 1"});
        // The window is loaded again so that it reads the new type code and the changed row from
        // the start. The pointer in the Ambiente belongs to the unloaded window from here on, so
        // this test uses its own f.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmInd *f = Janelas::carregar<frmInd>();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(local(filho<QComboBox>(f, "cmbLoc")), QString("F:999999"));
        QCOMPARE(filho<QComboBox>(f, "cmbFiliacao")->currentData().toInt(), 99);

        // Altering something else keeps every stored value shown.
        const QStringList cols{"localnasc", "tipolocalnasc", "localobito", "tipolocalobito", "filiacao",
                               "estadoobito", "classparoquial"};
        // The values are read before the alteration and compared as stored text afterwards. Each
        // of them has no proper item in its list, so a confirmation that wrote only what the lists
        // know would lose them.
        const QStringList antes = linhaInd(1, cols);
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("João da Silva Ruivo");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(linhaInd(1, {"nome"}), QStringList{"nome=João da Silva Ruivo"});
        QCOMPARE(linhaInd(1, cols), antes);

        // The stand-in items go with the individual.
        filho<QPushButton>(f, "cmdSeg")->click();
        // The item for 99 existed only to show individual 1. Had it stayed in the list, the user
        // could give other individuals a code that the tables no longer have.
        QCOMPARE(filho<QComboBox>(f, "cmbFiliacao")->findData(99), -1);
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->findText("999999", Qt::MatchEndsWith), -1);

        // The type code written is the one chosen, whole.
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Dez");
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
        filho<QComboBox>(f, "cmbTipoInd")->setCurrentIndex(filho<QComboBox>(f, "cmbTipoInd")->findText("10"));
        filho<QPushButton>(f, "cmdIns")->click();
        // "1" is a valid type too, so code that took only the first character would store a
        // believable but wrong value here.
        QCOMPARE(linhaInd(6, {"tipo"}), QStringList{"tipo=10"});
        QVERIFY(a.d.caixas.isEmpty());
    }

    void falhaDepoisDeEscrita()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Uma vez");
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
        // The row is written, then re-reading the list fails.
        f->adoInd->setRecordSource("SELECT nind FROM tabela_que_nao_existe");
        // The failure comes after the row has been written, when the window reads its list again
        // from a table that does not exist. The user sees an error although the insertion itself
        // is done, which the count of 6 below confirms.
        a.d.espera(Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(individuos(), 6);
        // Nothing left on the screen to be written a second time.
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString());
        f->adoInd->setRecordSource(DadosInd::SqlLista());
        a.d.espera(Resposta::Ok);
        // A second confirmation finds the name empty and is refused with a message, so the count
        // stays at 6. If the fields had kept their text, this click would try to store the same
        // person again.
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(individuos(), 6);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo WHERE nome = 'Uma vez'").toInt(), 1);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QVERIFY(a.d.tudoUsado());
    }

    void mensagensSemAmpulheta()
    {
        Ambiente a;
        frmInd *f = a.f;
        // Created after the Ambiente, so it takes over from the plain script there, and the boxes
        // of this test are answered and noted by this object.
        DialogosComCursor d;
        filho<QPushButton>(f, "cmdIns")->click();
        d.espera(Resposta::Ok, RegrasInd::MsgNomeIns);
        filho<QPushButton>(f, "cmdIns")->click();
        // The first of these two clicks cancels the insertion and the second starts an alteration,
        // so that the missing name can be tried with both wordings.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->clear();
        d.espera(Resposta::Ok, RegrasInd::MsgNomeAlt);
        filho<QPushButton>(f, "cmdAlt")->click();
        // Exactly two boxes, both without the hourglass. The check after it makes sure that the
        // cursor was also put back once the commands had ended.
        QCOMPARE(d.ampulheta, (QList<bool>{false, false}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(d.tudoUsado());
    }

    void alteracaoLimpaDataIncompleta()
    {
        Ambiente a;
        frmInd *f = a.f;
        a.bdp.executa("UPDATE individuo SET datanasc = NULL WHERE nind = 1");
        filho<QPushButton>(f, "cmdPrim")->click();
        // The text is set while the window is at rest and without focus events, so no rule has
        // looked at it. Starting the alteration must empty the half date itself, or it would turn
        // up in the fields as something the user never typed in this edit.
        filho<MaskEdBox>(f, "mskDtNasc")->setText("12");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<MaskEdBox>(f, "mskDtNasc")->Text(), QString("__/__/____"));
    }

    // Confirms the same insertion again and again, each time with one more field put right and the
    // next one wrong. This checks the refusals themselves and also which of them comes first.
    void recusasPorOrdem()
    {
        Ambiente a;
        frmInd *f = a.f;
        // A case has its name for the failure report, the step that prepares the fields, the exact
        // message expected and the field that must get the focus. The steps build on one another,
        // so the order of the cases cannot be changed freely.
        struct Caso {
            const char *nome;
            std::function<void()> prepara;
            QString mensagem;
            QWidget *foco;
        };
        const QList<Caso> casos = {
            {"nothing typed", [] {}, RegrasInd::MsgNomeIns, filho<QLineEdit>(f, "txtNome")},
            {"blank name", [&] { filho<QLineEdit>(f, "txtNome")->setText("   "); }, RegrasInd::MsgNomeIns, filho<QLineEdit>(f, "txtNome")},
            {"no sex", [&] { filho<QLineEdit>(f, "txtNome")->setText("Ana"); }, RegrasInd::MsgSexoIns, filho<QRadioButton>(f, "optSexo", 0)},
            {"blank type",
             [&] {
                 filho<QRadioButton>(f, "optSexo", 1)->setChecked(true);
                 filho<QComboBox>(f, "cmbTipoInd")->setCurrentIndex(0);
             },
             RegrasInd::MsgTipoIns, filho<QComboBox>(f, "cmbTipoInd")},
            {"number", [&] { escolheTipo(f, "T"); filho<QLineEdit>(f, "txtNind")->setText("6x"); }, RegrasInd::MsgNind, filho<QLineEdit>(f, "txtNind")},
            {"number in use", [&] { filho<QLineEdit>(f, "txtNind")->setText("3"); }, RegrasInd::MsgNindExiste.arg(3), filho<QLineEdit>(f, "txtNind")},
            {"age typed, field not left",
             [&] {
                 filho<QLineEdit>(f, "txtNind")->setText("6");
                 filho<QLineEdit>(f, "txtIdPai")->setText("abc");
             },
             RegrasInd::MsgIdade, filho<QLineEdit>(f, "txtIdPai")},
            {"impossible birth", [&] { filho<MaskEdBox>(f, "mskDtNasc")->setText("31/02/1850"); }, RegrasInd::MsgDtNasc, filho<MaskEdBox>(f, "mskDtNasc")},
            {"half observation start",
             [&] {
                 // The birth is entered properly here, with its rule, so the impossible date of
                 // the case before is gone and the start of observation gets a valid copy. The
                 // next line then spoils only that copy, leaving a single fault to find.
                 escreve(filho<MaskEdBox>(f, "mskDtNasc"), "02/03/1850");
                 filho<MaskEdBox>(f, "mskini")->setText("120");
             },
             RegrasInd::MsgDtIni, filho<MaskEdBox>(f, "mskini")},
            {"death before birth, field not left",
             [&] {
                 filho<MaskEdBox>(f, "mskini")->setText("02/03/1850");
                 // Only the entry into the box is sent, not the exit. The death is thus checked by
                 // the confirmation itself, as when the user confirms by a shortcut while still in
                 // the field.
                 foco(filho<MaskEdBox>(f, "mskDtObito"), QEvent::FocusIn);
                 filho<MaskEdBox>(f, "mskDtObito")->setText("01/03/1850");
             },
             RegrasInd::MsgObitoMenorNasc, filho<MaskEdBox>(f, "mskDtObito")},
        };
        filho<QPushButton>(f, "cmdIns")->click();
        for (const Caso &c : casos) {
            c.prepara();
            // The boxes of the case before are dropped so that the comparison below sees exactly
            // one message. The scripted answer carries no text, since the full wording is compared
            // afterwards.
            a.d.caixas.clear();
            a.d.espera(Resposta::Ok);
            filho<QPushButton>(f, "cmdIns")->click();
            QCOMPARE(a.d.textos(), QStringList{c.mensagem});
            QCOMPARE(a.d.caixas.first().icone, plat::Icone::Informacao);
            // The focus goes to the field at fault, not just to the first field of the form. The
            // case name is printed because the line number is the same for all of them.
            QVERIFY2(f->focusWidget() == c.foco, c.nome);
            // A refusal must leave the BDP as it was and the insertion open, with the cursor back
            // to normal, so that the user can correct the field and confirm again.
            QCOMPARE(individuos(), 5);
            QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        }
        // Finally accepted, with the rule of the death date applied.
        filho<MaskEdBox>(f, "mskDtObito")->setText("01/01/1900");
        a.d.caixas.clear();
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(a.d.caixas.isEmpty());
        // The death box was never left, yet type "4" and the end of observation are stored. The
        // confirmation ran the rule of the death date before writing.
        QCOMPARE(linhaInd(6, {"nome", "tipo", "datanasc", "dataobito", "inicioobs", "fimobs"}),
                 (QStringList{"nome=Ana", "tipo=4", "datanasc=1850-03-02", "dataobito=1900-01-01",
                              "inicioobs=1850-03-02", "fimobs=1900-01-01"}));

        // The alteration's wording.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->clear();
        a.d.espera(Resposta::Ok, RegrasInd::MsgNomeAlt);
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QVERIFY(a.d.tudoUsado());
    }

    void falhaAMeioDaConfirmacao()
    {
        Ambiente a;
        frmInd *f = a.f;
        // RAISE(ABORT) undoes the statement that set off the trigger but leaves the transaction
        // open with whatever came before it. Undoing the earlier steps and ending the transaction
        // is therefore up to the program, and that is what the comparisons with the snapshot
        // check.
        a.bdp.gatilhos({"CREATE TRIGGER falha_upd AFTER UPDATE ON individuo BEGIN SELECT RAISE(ABORT, 'falha'); END",
                       "CREATE TRIGGER falha_ins AFTER INSERT ON individuo BEGIN SELECT RAISE(ABORT, 'falha'); END",
                       "CREATE TRIGGER falha_del BEFORE DELETE ON familia BEGIN SELECT RAISE(ABORT, 'falha'); END"});
        const QString antes = retratoBdp();

        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Novo");
        a.d.espera(Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(retratoBdp(), antes);
        // After a failed write the alteration is still open and the typed name is still there, so
        // the user can try again or cancel. The next button clicked is the one that cancels.
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("Novo"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        filho<QPushButton>(f, "cmdElim")->click();

        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Novo");
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
        a.d.espera(Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(retratoBdp(), antes);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("Novo"));
        filho<QPushButton>(f, "cmdAlt")->click();

        // Deleting individual 1 takes family 11 (he is alone in it).
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        a.d.espera(Resposta::Sim, "eliminar este indivíduo e todas as suas referências?");
        // The trigger stops the removal of the family, one part of deleting the individual.
        // Whatever was removed before that has to come back, so the whole BDP is compared and not
        // just the row of individual 1.
        a.d.espera(Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(retratoBdp(), antes);
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        // A transaction left open would make later writes part of the failed deletion and could
        // keep other connections from writing.
        QVERIFY(!cnBDP().emTransaccao());
        QVERIFY(a.d.tudoUsado());
    }

    // A stored value the window cannot show whole survives an alteration of
    // another field.
    void alteracaoGuardaOQueNaoMostra_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("colunas");
        // The text is 40003 characters long, beyond the 32767 a QLineEdit holds by default. The
        // box cuts it short, and the three letters at the end make sure that the comparison would
        // notice a shortened value in the BDP.
        const QString longo = QString(40000, u'a') + "fim";
        QTest::newRow("local sem tipo")
            << "UPDATE individuo SET tipolocalnasc = NULL WHERE nind = 1" << QStringList{"localnasc", "tipolocalnasc"};
        QTest::newRow("tipo de local desconhecido")
            << "UPDATE individuo SET tipolocalnasc = 'x' WHERE nind = 1" << QStringList{"localnasc", "tipolocalnasc"};
        QTest::newRow("local de óbito sem tipo")
            << "UPDATE individuo SET localobito = '160302', tipolocalobito = NULL WHERE nind = 1"
            << QStringList{"localobito", "tipolocalobito"};
        // Code 9 and code 0 are covered in one row, in two different combos, so the case also
        // shows that each keeps its own value.
        QTest::newRow("código fora da lista")
            << "UPDATE individuo SET estadocivilpai = 9, sacramentos = 0 WHERE nind = 1"
            << QStringList{"estadocivilpai", "sacramentos"};
        QTest::newRow("nome longo") << "UPDATE individuo SET nome = '" + longo + "' WHERE nind = 1"
                                    << QStringList{"nome"};
        QTest::newRow("título longo") << "UPDATE individuo SET titulo = '" + longo + "' WHERE nind = 1"
                                      << QStringList{"titulo"};
    }
    void alteracaoGuardaOQueNaoMostra()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, colunas);
        Ambiente a;
        frmInd *f = a.f;
        a.bdp.executa(sql);
        // Going to the next record and back makes the window read the row again after the SQL
        // above. Without it the alteration would start from the values shown before the change.
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdPrim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        const QStringList antes = linhaInd(1, colunas);
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtAlcunha")->setText("o Louro");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
        QCOMPARE(linhaInd(1, {"alcunha"}), QStringList{"alcunha=o Louro"});
        // The two comparisons belong together: the nickname proves that the confirmation really
        // wrote the row, and this one proves that it left the columns of the case exactly as
        // stored.
        QCOMPARE(linhaInd(1, colunas), antes);
    }

    // Someone else's change between showing and confirming: refused, and the
    // window shows what is stored.
    void alteracaoSobreRegistoMudadoERecusada()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtAlcunha")->setText("o Louro");
        // The row changes after the alteration was opened, so what the window was showing is out
        // of date when the user confirms. The changed column is not the one being edited, so the
        // refusal cannot depend on both touching the same field.
        a.bdp.executa("UPDATE individuo SET nome = 'João Outro' WHERE nind = 1");   // another copy of the program
        // Taken after the outside change: the refused confirmation must keep the new name and add
        // nothing of its own.
        const QString antes = retratoBdp();
        a.d.espera(Resposta::Ok, "foi alterado noutra janela ou noutra cópia do programa");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(a.d.tudoUsado());
        QCOMPARE(retratoBdp(), antes);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QLineEdit>(f, "txtNome")->text(), QString("João Outro"));
        // The typed nickname is dropped and the stored one shown. The user has to start the
        // alteration again, and the steps below show that it then keeps the other change and adds
        // this one.
        QCOMPARE(filho<QLineEdit>(f, "txtAlcunha")->text(), QString("o Ruivo"));
        // Altered again from what is now shown, it goes through.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtAlcunha")->setText("o Louro");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(linhaInd(1, {"nome", "alcunha"}), (QStringList{"nome=João Outro", "alcunha=o Louro"}));
    }

    // "Data Fixa?" set without a date shows as stored; an alteration of
    // another field writes it back as stored, one that empties the date
    // writes it unchecked.
    void semDataDeObitoDataFixaComoGuardada()
    {
        Ambiente a;
        frmInd *f = a.f;
        a.bdp.executa("UPDATE individuo SET dobitofixa = 1, dataobito = NULL WHERE nind = 1");
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdPrim")->click();
        QVERIFY(filho<QCheckBox>(f, "chkDFixa")->isChecked());
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtAlcunha")->setText("o Louro");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(linhaInd(1, {"dobitofixa"}), QStringList{"dobitofixa=1"});
        // Individual 2 is changed while individual 1 is on the screen, so a single step forward is
        // enough to show the new values.
        a.bdp.executa("UPDATE individuo SET dobitofixa = 1, dataobito = '1900-01-01' WHERE nind = 2");
        filho<QPushButton>(f, "cmdSeg")->click();
        QVERIFY(filho<QCheckBox>(f, "chkDFixa")->isChecked());
        filho<QPushButton>(f, "cmdAlt")->click();
        // The date is emptied through the focus events, as a user would do it. This is what makes
        // the difference from the first half of the test, where the date was absent from the start
        // and the stored 1 was kept.
        escreve(filho<MaskEdBox>(f, "mskDtObito"), "");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(linhaInd(2, {"dataobito", "dobitofixa"}), (QStringList{"dataobito=N", "dobitofixa=0"}));
    }

    void alteracaoDeIndividuoDesaparecido()
    {
        Ambiente a;
        frmInd *f = a.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Outro");
        // Gone meanwhile (another window, another program): reported, not
        // shown as done.
        a.bdp.executa("DELETE FROM individuo WHERE nind = 1");
        a.d.espera(Resposta::Ok, "já não existe na BDP");
        filho<QPushButton>(f, "cmdAlt")->click();
        // Nothing to confirm any more: the window shows what is there.
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(f->modo(), Modos::Cons);
        // The number that takes its place is not fixed here; what matters is that the window
        // leaves the missing individual and returns to rest, with no alteration open that could be
        // confirmed.
        QVERIFY(filho<QLineEdit>(f, "txtNind")->text() != "1");
        QCOMPARE(individuos(), 4);
        QVERIFY(a.d.tudoUsado());
    }

    void eliminaOMostrado()
    {
        Ambiente a;
        frmInd *f = a.f;
        // Another window shows individual 3 through its own list; the browse
        // list is still on 1.
        Recordset outra;
        outra.open("SELECT nind FROM individuo WHERE nind = 3");
        // Now the fields show 3 while the browse list stays on 1, which the next line makes sure
        // of. A deletion that took its number from the list would remove the wrong person.
        f->ActualizaCampos(outra);
        QCOMPARE(f->adoInd->recordset().field("nind").toInt(), 1);

        a.d.espera(Resposta::Nao);
        filho<QPushButton>(f, "cmdElim")->click();
        // Answering no leaves all five. The question has only Yes and No and no icon, as the next
        // two lines check.
        QCOMPARE(individuos(), 5);
        QCOMPARE(a.d.caixas.last().icone, plat::Icone::Nenhum);
        QCOMPARE(a.d.caixas.last().botoes, plat::Botoes::SimNao);

        a.d.espera(Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QVERIFY(!DadosInd::ExisteIndividuo(3));
        QVERIFY(DadosInd::ExisteIndividuo(1));
        // The position is worked out in the browse list, though the individual came from another
        // one: after 3 goes, the one before it, 2, is shown.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));   // the previous one
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("4"));

        // The first goes: the next is shown.
        filho<QPushButton>(f, "cmdPrim")->click();
        a.d.espera(Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("2"));
        // Number and place differ from here on: individual 2 is now the first of the list, as 1
        // was deleted.
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("1"));
        // Family 11 had only him: gone; family 10 keeps Maria and its children.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familia WHERE nfamilia = 11").toInt(), 0);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM familias WHERE nfamilia = 10").toInt(), 1);
        // Individual 4 still has family 10 as family of origin, so the deletion removes only the
        // family left without anybody and does not touch the links of the other.
        QCOMPARE(cnBDP().valor("SELECT famorig FROM individuo WHERE nind = 4").toInt(), 10);
        QVERIFY(a.d.tudoUsado());
    }

    // On a large parish the window opens on its first individual without
    // counting them; the total follows once the window is on the screen.
    void abreSemEsperarPelaContagem()
    {
        Ambiente a;
        // Only six individuals exist, but the highest number is 600000. That is enough for the
        // window to put the count off, so the test gets the behaviour of a large parish without
        // storing one.
        a.bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (600000, 'Último', 'm')");
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmInd *f = Janelas::carregar<frmInd>();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("1"));
        // The total is left blank, not 0, until it is known. The place in the list is shown all
        // the same, because the first record is place 1 without counting.
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString());
        f->Mostrar();
        // The wait is needed because the count belongs to the window on the screen: just loading
        // it, as above, leaves the total empty.
        QVERIFY(QTest::qWaitForWindowExposed(f->window()));
        QTRY_COMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("6"));
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("600000"));
        QCOMPARE(filho<QLabel>(f, "lblInd")->text(), QString("6"));
    }

    // While the count of a large parish is still being read (and holds its
    // read of the file), ">" and ">|" show their record at once, the number
    // and "de N" following with the count, and a delete is written at once
    // and counted right.
    void contagemNaoAtrasaPassosNemEscritas()
    {
        Ambiente a;
        a.bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (600000, 'Último', 'm')");
        ContagemPresa presa;
        // Opens the window afresh and returns once the count is being held back. The clicks that
        // follow are thus certain to happen during a count and not before or after it.
        const auto abre = [&] {
            Janelas::descarregarTodas();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frmInd *f = Janelas::carregar<frmInd>();
            f->Mostrar();
            // QVERIFY and QTRY_VERIFY end the function with a return without a value, which does
            // not compile in a lambda that returns the window. The small inner lambdas take that
            // return; after a failure the outer one goes on.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(f->window())); }();
            [&] { QTRY_VERIFY(presa.presa()); }();
            return f;
        };
        const auto banner = [](frmInd *f) {
            return filho<QLineEdit>(f, "txtNind")->text() + " " + filho<QLabel>(f, "lblInd")->text() + "/"
                   + filho<QLabel>(f, "lblTotal")->text();
        };
        frmInd *f = abre();
        QElapsedTimer t;
        t.start();
        filho<QPushButton>(f, "cmdSeg")->click();
        // One step on from place 1 gives place 2 without any counting, so only the total is
        // missing. After the jump to the last record below, the place is unknown as well and both
        // labels stay empty.
        QCOMPARE(banner(f), QString("2 2/"));
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(banner(f), QString("600000 /"));
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString("%1 ms").arg(t.elapsed())));
        // The count must still be held after both moves. Together with the time limit this shows
        // that the records came up without the count having been finished or given up first.
        QVERIFY(presa.presa());
        presa.larga();
        QTRY_COMPARE(banner(f), QString("600000 6/6"));

        // The hold was let go above, so it is set again before the window is reopened. A new count
        // can then be caught while the deletion runs.
        presa.prende();
        f = abre();
        filho<QPushButton>(f, "cmdUlt")->click();
        a.d.espera(Resposta::Sim);
        t.restart();
        filho<QPushButton>(f, "cmdElim")->click();
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString("%1 ms").arg(t.elapsed())));
        QCOMPARE(individuos(), 5);
        // Deleting 600000 shows the previous individual at once. The total that arrives later must
        // be that of the five remaining, not the six that were there when the count began.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("5"));
        presa.larga();
        QTRY_COMPARE(banner(f), QString("5 5/5"));
        QVERIFY(a.d.tudoUsado());
    }

    // No confirmation or cancellation waits for a count: the record is
    // shown at once, its number and "de N" follow when the count arrives.
    void comandosNaoEsperamPelaContagem_data()
    {
        // The case is the action itself, stored as a function. "antes" is the banner straight
        // after it, with the count still held; "depois" is the banner once the count has been let
        // go.
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        const auto clica = [](frmInd *f, const char *b) { filho<QPushButton>(f, b)->click(); };
        // Moves, alters the name and confirms. The two checks at the end make sure that the
        // alteration was really completed, since a refused one could show the same banner.
        const auto altera = [=](frmInd *f, const char *passo) {
            clica(f, passo);
            clica(f, "cmdAlt");
            filho<QLineEdit>(f, "txtNome")->setText("Nome Alterado");
            clica(f, "cmdAlt");
            QCOMPARE(f->modo(), Modos::Cons);
            QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM individuo WHERE nome = 'Nome Alterado'").toInt(), 1);
        };
        // Number 40 falls between 5 and 600000, so the list is not merely longer: the new
        // individual becomes sixth of seven. The insertion stays open afterwards, ready for the
        // next.
        const auto insere = [=](frmInd *f) {
            clica(f, "cmdIns");
            filho<QLineEdit>(f, "txtNind")->setText("40");
            filho<QLineEdit>(f, "txtNome")->setText("Novo");
            filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);
            clica(f, "cmdIns");
            QCOMPARE(individuos(), 7);
        };
        using C = Comando;
        // The lambdas are wrapped in Comando because QtTest compares the type of each value with
        // that of its column, and a lambda has a type of its own.
        QTest::newRow("alteração") << C([=](frmInd *f) { altera(f, "cmdSeg"); }) << "2 2/" << "2 2/6";
        QTest::newRow("alteração do último") << C([=](frmInd *f) { altera(f, "cmdUlt"); }) << "600000 /"
                                             << "600000 6/6";
        QTest::newRow("alteração cancelada") << C([=](frmInd *f) {
            clica(f, "cmdSeg");
            clica(f, "cmdAlt");
            clica(f, "cmdElim");
        }) << "2 2/" << "2 2/6";
        // With the insertion still open the number is the next proposal, one more than 600000,
        // while the labels stay with the list: place 1, the record shown before, and a total of 7
        // when it arrives.
        QTest::newRow("inserção") << C(insere) << "600001 1/" << "600001 1/7";
        QTest::newRow("inserção e cancelar") << C([=](frmInd *f) {
            insere(f);
            clica(f, "cmdAlt");
        }) << "40 /" << "40 6/7";
        // The search opens the results window, and its "cmdOk" brings the individual found into
        // this one. He is shown with his place in the full list, 6 of 6, not as the only one of
        // the result.
        QTest::newRow("pesquisa confirmada") << C([=](frmInd *f) {
            clica(f, "cmdLoc");
            filho<QLineEdit>(f, "txtNome")->setText("Último");
            clica(f, "cmdLoc");
            frmResult *r = Janelas::obter<frmResult>();
            QVERIFY(r);
            filho<QPushButton>(r, "cmdOk")->click();
        }) << "600000 /" << "600000 6/6";
        QTest::newRow("pedido por outra janela") << C([](frmInd *f) { f->MostraIndividuo(4); }) << "4 /" << "4 4/6";
    }
    void comandosNaoEsperamPelaContagem()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        Ambiente a;
        // The row gets a type as well, because one of the cases alters and confirms this
        // individual.
        a.bdp.executa("INSERT INTO individuo (nind, nome, sexo, tipo) VALUES (600000, 'Último', 'm', '1')");
        ContagemPresa presa;
        // Read again: the list now spans a large parish.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmInd *f = Janelas::carregar<frmInd>();
        f->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(f->window()));
        // The command must not start before the count is under way, otherwise the case would pass
        // without having tested anything.
        QTRY_VERIFY(presa.presa());
        const auto banner = [f] { return numeroMostrado(f); };
        // Called directly and without running the event loop, so the banner compared on the line
        // after is what the user sees as soon as the command returns.
        comando(f);
        // A wait would have let the held count go, or read one here.
        QCOMPARE(banner(), antes);
        presa.larga();
        QTRY_COMPARE(banner(), depois);
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
    }

    // The number after a jump is the individual's own when another program
    // deletes one of the individuals stepped over while the count is read.
    void numeroDepoisDoSaltoComOutroPrograma()
    {
        Ambiente a;
        a.bdp.executa("INSERT INTO individuo (nind, nome, sexo, tipo) VALUES (600000, 'Último', 'm', '1')");
        ContagemPresa presa;
        // The count is let through at first, so the window starts with a known place and total, "1
        // 1/6". The hold is set again before the jump to make a second count that can be caught.
        presa.larga();
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmInd *f = Janelas::carregar<frmInd>();
        f->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(f->window()));
        QTRY_COMPARE(numeroMostrado(f), QString("1 1/6"));
        presa.prende();
        // The jump makes the place unknown and starts a new count. The two steps that follow are
        // therefore taken from a place that has not arrived yet.
        f->MostraIndividuo(2);
        QTRY_VERIFY(presa.presa());
        for (int i = 0; i < 2; ++i)
            filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(numeroMostrado(f), QString("4 /"));
        // Individual 3 is deleted through the file itself, apart from the window's own commands,
        // as the count is let go.
        QVERIFY(presa.largaComEscrita(a.bdp.caminho(), "DELETE FROM individuo WHERE nind = 3"));
        // The list is now 1, 2, 4, 5, 600000, so individual 4 is third of five. Adding the two
        // steps to the place of individual 2 would give 4, so the steps taken cannot simply be
        // added to the result of the count.
        QTRY_COMPARE(numeroMostrado(f), QString("4 3/5"));
    }

    void eliminaUltimoIndividuo()
    {
        Ambiente a(false);
        a.bdp.executa("INSERT INTO individuo (nind, nome, sexo) VALUES (9, 'Único', 'm')");
        frmInd *f = a.f;
        // The individual was stored after the window had loaded an empty list. Refreshing the list
        // is enough for the window to show him.
        f->adoInd->Refresh();
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("9"));
        a.d.espera(Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(individuos(), 0);
        // With nobody left the number box is emptied and does not keep the 9 of the deleted
        // individual. The window is then in the same state as when it opens on an empty table.
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString());
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("0"));
        for (QWidget *w : std::initializer_list<QWidget *>{filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdPrim"), filho<QPushButton>(f, "cmdSeg")})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
    }

    void pesquisaBloqueiaComandos()
    {
        Ambiente a;
        frmInd *f = a.f;
        const QString antes = retratoBdp();
        // Stands for another window with a search under way. Until it ends, the three commands of
        // this window must have no effect: no mode, no caption and no row may change.
        OutraJanela outra;
        outra.pesquisa();
        for (QPushButton *b : {filho<QPushButton>(f, "cmdIns"), filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim")})
            b->click();
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Eliminar);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(retratoBdp(), antes);
        QVERIFY(a.d.caixas.isEmpty());

        // Abandoning a search brings the window back to rest.
        outra.fimDaPesquisa();
        filho<QPushButton>(f, "cmdLoc")->click();
        // Once the other search has ended, this window can start its own, and "cmdIns" takes the
        // role of cancelling it. The click on that button further down therefore abandons the
        // search and inserts nothing.
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Cancelar);
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        // The frame is given the colour of a search by hand. If it already had the normal colour,
        // the check after cancelling would pass even when nothing put it back.
        QPalette p = filho<QFrame>(f, "fraFiltro")->palette();
        p.setColor(QPalette::Window, Modos::CorFiltroPesquisa);
        filho<QFrame>(f, "fraFiltro")->setPalette(p);
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
        QCOMPARE(filho<QFrame>(f, "fraFiltro")->palette().color(QPalette::Window), Modos::CorFiltroNormal);
        QCOMPARE(filho<QLineEdit>(f, "txtNind")->text(), QString("1"));
    }

    void alteracaoActualizaConjugeNaFamilia()
    {
        Ambiente a;
        frmInd *f = a.f;
        // A family window that shows individuals as spouses.
        struct Familia : Janela, JanelaFamilia {
            // It registers under the name "frmFam" and has just enough of the family interface to
            // stand in for a family window. Only IndividuoAlterado does anything: it notes the
            // numbers it receives, so the test can tell how many notices came and for whom.
            Familia() : Janela("frmFam") {}
            QList<qint64> alterados;
            bool RecebeIndividuo(short, qint64, const QString &) override { return false; }
            void MostraFamilia(qint64) override {}
            void DefineOrigem(short) override {}
            QList<qint64> ConjugesEmEdicao() const override { return {}; }
            void IndividuoAlterado(qint64 nind) override { alterados << nind; }
        };
        auto *fam = new Familia;
        // frmInd is given no pointer to this window; being registered in Janelas is what lets it
        // be found and told of the change.
        Janelas::regista(fam);
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtNome")->setText("João da Silva Ruivo");
        filho<QPushButton>(f, "cmdAlt")->click();
        // One notice for one confirmation. The same list is compared again after a cancelled
        // alteration, when it must not have grown.
        QCOMPARE(fam->alterados, QList<qint64>{1});
        // A cancelled alteration changes nobody.
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(fam->alterados, QList<qint64>{1});

        // "&Fechar" hides the window and gives the family window that showed
        // one of its people there the work back.
        QVERIFY(Atribuir::Pede(fam, Atribuir::Nenhum));
        // The request takes the work away from the family window. Without this check the last part
        // would prove little, as the window might have been active all along.
        QVERIFY(!fam->activa());
        filho<QPushButton>(f, "cmdFechar")->click();
        QVERIFY(fam->activa());
        QVERIFY(!f->visivel());
    }

    void fechoRecusado()
    {
        Ambiente a;
        a.f->Mostrar();
        // close() is what the window's own close button leads to. It is refused, so the window
        // stays loaded and visible; "&Fechar", tested just above, is the command that hides it.
        a.f->close();
        QCOMPARE(Janelas::obter<frmInd>(), a.f);
        QVERIFY(a.f->visivel());
    }

    void tecladoComFocoReal()
    {
        Ambiente a;
        frmInd *f = a.f;
        f->Mostrar();
        // Everything here goes through Qt's real focus and key handling, for which the window has
        // to be shown and active. The other tests of the rules send the events by hand and would
        // not notice a field whose rule was not connected to real focus changes.
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtNome")->setText("Teclado");
        filho<QRadioButton>(f, "optSexo", 0)->setChecked(true);

        // Leaving the field for real runs its rule.
        filho<MaskEdBox>(f, "mskDtNasc")->setFocus();
        // Only the digits are typed. The mask supplies the slashes, so these eight keys become
        // "02/03/1850".
        QTest::keyClicks(filho<MaskEdBox>(f, "mskDtNasc"), "02031850");
        filho<QLineEdit>(f, "txtTit")->setFocus();
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("02/03/1850"));

        // A death date typed and confirmed from the keyboard, focus never
        // leaving the box: the rule runs at confirmation.
        filho<QTabWidget>(f, "SST")->setCurrentIndex(2);
        // The tab page was changed first because a box on a hidden page cannot be clicked. The
        // click gives the box the focus the way a user does, and the keys that follow go into it.
        QTest::mouseClick(filho<MaskEdBox>(f, "mskDtObito"), Qt::LeftButton, {}, filho<MaskEdBox>(f, "mskDtObito")->rect().center());
        QTest::keyClicks(filho<MaskEdBox>(f, "mskDtObito"), "01011900");
        // The shortcut is sent to the window while the focus stays in the death box. A click on
        // the button could move the focus out and run the rule early, which would hide a
        // confirmation that forgets to run it.
        QTest::keyClick(f, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(individuos(), 6);
        // The end of observation and the place of death were never typed. Both come from the death
        // rule, together with type "4", so their presence in the row shows that the rule ran
        // before the write.
        QCOMPARE(linhaInd(6, {"nome", "tipo", "fimobs", "localobito"}),
                 (QStringList{"nome=Teclado", "tipo=4", "fimobs=1900-01-01", "localobito=160302"}));
        QVERIFY(a.d.caixas.isEmpty());
    }

private:
    // Chooses a type by its text. A text not in the list gives -1, which leaves the combo without
    // a choice. It is a plain private function and not a slot, so QtTest does not take it for a
    // test.
    static void escolheTipo(frmInd *f, const QString &t) { filho<QComboBox>(f, "cmbTipoInd")->setCurrentIndex(filho<QComboBox>(f, "cmbTipoInd")->findText(t)); }
};

// Supplies main() with a QApplication and runs the class. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header, so its generated
// code has to be compiled here.
QTEST_MAIN(TestFrmInd)
#include "tst_frmind.moc"
#include "platform/MaskEdBox.h"
