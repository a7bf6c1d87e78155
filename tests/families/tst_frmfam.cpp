// The family window: display, modes, children, navigation, the field rules
// as the user meets them, inserting, altering and deleting.
#include "BdpTeste.h"
#include "ContagemPresa.h"
#include "DialogosScript.h"
#include "PedidosTeste.h"
#include "core/Comandos.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"
#include "families/RegrasFam.h"
#include "core/Locais.h"
#include "families/frmFam.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "individuals/frmInd.h"
#include "records/frmProf.h"
#include "individuals/DadosInd.h"
#include "platform/Modos.h"
#include "Controlos.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// Something the user does in the window, for tables of cases.
using Comando = std::function<void(frmFam *)>;
// Registers the std::function type with Qt's meta-type system so that it can travel in a QVariant.
// QTest::addColumn<Comando> and QFETCH(Comando, ...) in comandosNaoEsperamPelaContagem need it.
// The macro has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(Comando)

namespace {

// Reads one number straight from the database, past the window, so a test can compare what was
// stored with what is displayed. A null result turns into 0 through toInt(), so this helper cannot
// tell NULL from a stored 0; the tests that care about the difference use valor with isNull(), or
// put IS NULL in the SQL.
int conta(const QString &sql, const QVariantList &p = {}) { return cnBDP().valor(sql, p).toInt(); }
// Keeps the raw QVariant, which lets a caller check isNull() or compare text exactly.
QVariant valor(const QString &sql, const QVariantList &p = {}) { return cnBDP().valor(sql, p); }

// Makes the widget believe the user tabbed out of it, so its leave-field rule runs. sendEvent is
// synchronous: the rule, and any message box it raises, is over when this returns, which is why an
// expected answer must be queued with d.espera beforehand. Real focus does not move, so the window
// need not be shown. The Tab reason matters: trocarDeJanelaNaoEsqueceQueADataEstavaVazia sends the
// window-switch reason instead and expects different handling.
void sai(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
// The counterpart of sai. For mskData the entry matters as much as the exit, because whether the
// box was empty on entry decides if the marriage place gets filled in. A test that depends on that
// rule must call this before it sets the text.
void entra(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
// Selects by exact, case-sensitive text, so a changed label is noticed instead of a wrong item
// being picked by position. QVERIFY2 returns from this helper alone: after a failure the calling
// test is marked as failed but carries on with the old selection, so later failures in the same
// test may just follow from this one.
void escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
}
// Reads the display text the user would see, formatting of dates included. An index outside the
// model gives an empty string rather than an error, so an expected empty cell proves something
// only when the row count has been checked as well.
QString celula(QTableView *g, int linha, int coluna)
{
    return g->model()->index(linha, coluna).data().toString();
}

// A small parish: code lists, two listed places, people and three families.
struct Cenario {
    // The database is declared before the window pointer and is destroyed after the destructor
    // body has run, so the window is unloaded while its database still exists.
    BdpTeste bdp;
    frmFam *f = nullptr;

    // Fills the database first and loads the window last, because loading already reads the lists
    // and shows the first family. Passing false leaves the people and code lists in place but no
    // families, which is how bdpSemFamilias gets its empty state.
    explicit Cenario(bool comFamilias = true)
    {
        // The working parish is a global, set before the window loads. Its code is the one the
        // marriage date tests expect as the place filled in by itself, 'Sé -F- 110601', so it must
        // agree with the paroquia row inserted below.
        CodParoquia = "110601";
        bdp.defineParoquia("110601", "Sé");
        // The values are picked for the rules under test. João, born 1860-01-01, and Maria, born
        // 1866-07-01, give calculated ages of 25 and 18 and a half at a wedding on 1885-01-01. The
        // sexes m, f, d and NULL cover both spouse slots and the case that fits neither. Parish
        // 110602 has priority 0 and stays out of the place combo until a family needs it.
        bdp.executa({
            "INSERT INTO infocomplementar VALUES ('SitFa', '1', 'Legítima')",
            "INSERT INTO infocomplementar VALUES ('SitFa', '2', 'Ilegítima')",
            "INSERT INTO infocomplementar VALUES ('SitFa', '3', 'livre união')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '3', 'Casamento conhecido')",
            "INSERT INTO infocomplementar VALUES ('TipFa', '7', 'Por classificar')",
            "INSERT INTO infocomplementar VALUES ('EstCi', '1', 'Solteiro')",
            "INSERT INTO infocomplementar VALUES ('EstCi', '2', 'Casado')",
            "INSERT INTO infocomplementar VALUES ('EstCi', '3', 'Viúvo')",
            "INSERT INTO paroquia (codparoquia, nomeparoquia, prioridade) VALUES ('110601', 'Sé', 2)",
            "INSERT INTO paroquia (codparoquia, nomeparoquia, prioridade) VALUES ('110602', '*Outra', 0)",
            "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('11060101', 'Vila-a-Velha', '110601', 1)",
            "INSERT INTO individuo (nind, nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito) "
            "VALUES (1, 'João', 'm', '1860-01-01', '110601', 'F', '1920-05-03')",
            "INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (2, 'Maria', 'f', '1866-07-01')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (3, 'Pedro', 'm')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (4, 'Ana', 'f')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (5, 'Teresa', 'd')",
            "INSERT INTO individuo (nind, nome, sexo) VALUES (6, 'Sem sexo', NULL)",
        });
        if (comFamilias) {
            // The children of family 1 are numbered out of birth order: 12 was born in 1886, 11 in
            // 1887 and 10 has no date, so a grid sorted by number would be caught. With the six
            // people above and child 13 this makes ten individuals, a total that eliminacao checks
            // at its end.
            bdp.executa({
                // Family 1: everything filled; the wife's row comes first.
                "INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, "
                "inicioobs, fimobs, obs) VALUES (1, 1, '7', '1885-01-01', 1, '110601', 'f', '1885-01-01', '1930-12-31', "
                "'Nota d''Ávila')",
                "INSERT INTO familias (nfamilia, nind, idade, estadocivil, numcasam) VALUES (1, 2, 0, NULL, NULL)",
                "INSERT INTO familias (nfamilia, nind, idade, estadocivil, numcasam) VALUES (1, 1, 25, 2, 1)",
                "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (10, 'Sem data', 'm', 1, NULL)",
                "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc, dataobito) VALUES (11, 'Caçula', 'f', 1, '1887-05-02', '1888-01-01')",
                "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (12, 'Primogénito', 'm', 1, '1886-02-01')",
                // Family 2: Null everywhere, a 'd' spouse.
                "INSERT INTO familia (nfamilia, sfamilia, dcasamfixa) VALUES (2, 0, NULL)",
                "INSERT INTO familias (nfamilia, nind) VALUES (2, 5)",
                // Family 3: a marriage place outside the working list, one child.
                "INSERT INTO familia (nfamilia, sfamilia, tipocasal, localcasam, tipolocalcasam, dcasamfixa) "
                "VALUES (3, 2, '3', '110602', 'F', 0)",
                "INSERT INTO familias (nfamilia, nind) VALUES (3, 3)",
                "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (13, 'Único', 'f', 3)",
            });
        }
        // Rows added after this point are unknown to the loaded list. Tests that insert a family
        // later must call adoFam->Refresh() first, and those that change a family already listed
        // show it again with ActualizaCampos.
        f = Janelas::carregar<frmFam>();
    }
    ~Cenario()
    {
        // The pointer follows whichever window the test left here:
        // estadoCivilDeCodigoZeroNaoSePerde and localSemNomeNaoSePerde unload the first window and
        // store the second one in f, so that this unloads the right one.
        if (f)
            f->Descarregar();
        // Objects given to deleteLater() are destroyed only when an event loop handles the
        // deferred delete, and a test function does not return to one by itself. Sending those
        // events here ends the window before bdp goes and before the next test loads its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}

class TestFrmFam : public QObject {
    Q_OBJECT
private slots:
    // Loading is enough to reach a usable state, with no call to show the window or to choose a
    // family. The list position is counted from 0 while the banner counts from 1, so position 0
    // here goes with lblFam "1".
    void aoCarregarMostraAPrimeiraFamilia()
    {
        DialogosScript d;
        Cenario c;
        QCOMPARE(c.f->caption(), QString("Família"));
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(c.f, "lblFam")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(c.f, "lblTotal")->text(), QString("3"));
        QCOMPARE(filho<QFrame>(c.f, "fraFiltro")->palette().color(QPalette::Window), Modos::CorFiltroNormal);
        QCOMPARE(c.f->modo(), Modos::Cons);
        QCOMPARE(c.f->familiaActual(), qint64(1));
        QCOMPARE(c.f->adoFam->recordset().posicao(), 0);
        QVERIFY(d.caixas.isEmpty());
        // Every control under its name.
        for (const char *nome : {"txtNFam", "cmbSit", "cmbTipoFam", "lblTipoFam", "fraFiltro", "lblFam", "lblTotal",
                                 "cmdLocDat", "txtPnind", "txtPnome", "txtSnind", "txtSnome", "cmdDirInd", "mskData",
                                 "chkDF", "cmbLoc", "cmdEncLoc", "cmdInt", "txtIdade1", "cmbEC1", "txtNC1", "txtIdade2",
                                 "cmbEC2", "txtNC2", "lblIdCalc", "mskini", "mskFim", "txtObs", "fraFilhos", "dtgFilho",
                                 "cmdConsultar", "cmdInsF", "cmdElimF", "cmdResid", "cmdPrim", "cmdAnt", "cmdSeg",
                                 "cmdUlt", "cmdLoc", "cmdIns", "cmdAlt", "cmdElim", "cmdFechar", "cmdRP", "adoFam",
                                 "adoFilhos", "adoFiltro"})
            QVERIFY2(c.f->findChild<QWidget *>(nome), nome);
    }

    // The modes are applied in the order Edi, Cons, Loc on one window, and the order is part of
    // the test. A mode sets just the controls it cares about and leaves the rest as the previous
    // mode had them: txtNFam stays locked in Edi because loading had put the window in Cons, and
    // txtPnind stays locked in Loc for the same reason. Reordering the blocks would change the
    // expected results.
    void modosBloqueiamEPintam()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        f->AplicarModo(Modos::Edi);
        QCOMPARE(Atribuir::PodeReceber(), true);
        QCOMPARE(Atribuir::ModoActual(), short(0));   // no pick pending: no pick's mode either
        QVERIFY(!CampoBloqueado(filho<QLineEdit>(f, "txtPnind")));
        QVERIFY(!CampoBloqueado(filho<QComboBox>(f, "cmbEC2")));
        QVERIFY(CampoBloqueado(filho<QLineEdit>(f, "txtNFam")));   // untouched: still locked from Cons
        QVERIFY(filho<MaskEdBox>(f, "mskData")->isEnabled() && filho<QCheckBox>(f, "chkDF")->isEnabled());
        QVERIFY(!filho<QGroupBox>(f, "fraFilhos")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdLoc")->isEnabled() && !filho<QPushButton>(f, "cmdFechar")->isEnabled() && !filho<QPushButton>(f, "cmdSeg")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdInt")->isEnabled() && !filho<QPushButton>(f, "cmdResid")->isEnabled());
        // The third argument of filho picks one control out of several that share a name, as with
        // cmdDirInd and lblIdCalc; index 0 belongs to the father's side and index 1 to the
        // mother's.
        QVERIFY(filho<QPushButton>(f, "cmdEncLoc")->isEnabled() && filho<QPushButton>(f, "cmdDirInd", 1)->isEnabled());
        // Asks isHidden() and not isVisible(): the window has not been shown in this test, so
        // isVisible() would be false for every child and prove nothing, while isHidden() reports
        // whether the button itself was hidden.
        QVERIFY(filho<QPushButton>(f, "cmdLocDat")->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{filho<QLineEdit>(f, "txtNFam"), filho<QLineEdit>(f, "txtPnome"), filho<MaskEdBox>(f, "mskini"), filho<QComboBox>(f, "cmbLoc"), filho<QPlainTextEdit>(f, "txtObs")})
            QCOMPARE(CorCampo(w), Modos::CorEdi);

        f->AplicarModo(Modos::Cons);
        QCOMPARE(Atribuir::PodeReceber(), false);
        QVERIFY(CampoBloqueado(filho<QLineEdit>(f, "txtPnind")) && CampoBloqueado(filho<QComboBox>(f, "cmbSit")) && CampoBloqueado(filho<QPlainTextEdit>(f, "txtObs")));
        QVERIFY(!filho<MaskEdBox>(f, "mskData")->isEnabled() && !filho<MaskEdBox>(f, "mskFim")->isEnabled() && !filho<QCheckBox>(f, "chkDF")->isEnabled());
        QVERIFY(filho<QGroupBox>(f, "fraFilhos")->isEnabled() && filho<QPushButton>(f, "cmdLoc")->isEnabled() && filho<QPushButton>(f, "cmdPrim")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdResid")->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{filho<QLineEdit>(f, "txtNFam"), filho<QLineEdit>(f, "txtSnind"), filho<MaskEdBox>(f, "mskData"), filho<QComboBox>(f, "cmbEC1"), filho<QPlainTextEdit>(f, "txtObs")})
            QCOMPARE(CorCampo(w), Modos::CorCons);

        // The search mode opens just the fields one can search by. The spouse numbers and ages are
        // not among them and keep both the lock and the colour that Cons gave them, and the date
        // boxes remain disabled.
        f->AplicarModo(Modos::Loc);
        QCOMPARE(Atribuir::PodeReceber(), false);
        QVERIFY(!CampoBloqueado(filho<QLineEdit>(f, "txtNFam")) && !CampoBloqueado(filho<QLineEdit>(f, "txtPnome")) && !CampoBloqueado(filho<QComboBox>(f, "cmbLoc")));
        QVERIFY(CampoBloqueado(filho<QLineEdit>(f, "txtPnind")) && CampoBloqueado(filho<QLineEdit>(f, "txtIdade1")));   // left as Cons had them
        QVERIFY(!filho<MaskEdBox>(f, "mskData")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdAlt")->isEnabled() && !filho<QPushButton>(f, "cmdElim")->isEnabled() && !filho<QPushButton>(f, "cmdInsF")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdEncLoc")->isEnabled() && !filho<QPushButton>(f, "cmdDirInd", 0)->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdLocDat")->isHidden());
        QCOMPARE(CorCampo(filho<QLineEdit>(f, "txtNFam")), Modos::CorLoc);
        QCOMPARE(CorCampo(filho<QComboBox>(f, "cmbTipoFam")), Modos::CorLoc);
        QCOMPARE(CorCampo(filho<QLineEdit>(f, "txtPnind")), Modos::CorCons);   // not a search field: keeps its colour
        QCOMPARE(CorCampo(filho<MaskEdBox>(f, "mskData")), Modos::CorCons);
    }

    void familiaMostradaPorInteiro()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        // The wife's row comes first; sex decides the slots.
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString("1"));
        QCOMPARE(filho<QLineEdit>(f, "txtSnind")->text(), QString("2"));
        QCOMPARE(filho<QLineEdit>(f, "txtPnome")->text(), QString("João  -  DN: 01/01/1860 (Sé)  -  DO: 03/05/1920"));
        QCOMPARE(filho<QLineEdit>(f, "txtPnome")->toolTip(), QString("DN: 01/01/1860 (Sé)  -  DO: 03/05/1920"));
        QCOMPARE(filho<QLineEdit>(f, "txtSnome")->text(), QString("Maria  -  DN: 01/07/1866  -  DO: ????"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade1")->text(), QString("25"));
        QCOMPARE(filho<QLineEdit>(f, "txtNC1")->text(), QString("1"));
        QCOMPARE(filho<QComboBox>(f, "cmbEC1")->currentText(), QString("Casado"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade2")->text(), QString());   // 0: not recorded
        QCOMPARE(filho<QLineEdit>(f, "txtNC2")->text(), QString());
        QCOMPARE(filho<QComboBox>(f, "cmbEC2")->currentIndex(), -1);
        // Calculated from the birth and marriage dates, independently of the stored age:
        // 1860-01-01 to 1885-01-01 is exactly 25 years. Maria's stored age is 0, so her box is
        // empty while her calculated age still appears below.
        QCOMPARE(filho<QLabel>(f, "lblIdCalc", 0)->text(), QString("25"));
        QCOMPARE(filho<QLabel>(f, "lblIdCalc", 1)->text(), QString("19"));   // 18 years and a half, rounded
        QCOMPARE(filho<QComboBox>(f, "cmbSit")->currentText(), QString("Legítima"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoFam")->currentText(), QString("7"));
        QCOMPARE(filho<QLabel>(f, "lblTipoFam")->text(), QString("Por classificar"));
        QCOMPARE(filho<MaskEdBox>(f, "mskData")->Text(), QString("01/01/1885"));
        QVERIFY(filho<QCheckBox>(f, "chkDF")->isChecked());
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->currentText(), QString("Sé -F- 110601"));   // lower-case kind stored
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("01/01/1885"));
        QCOMPARE(filho<MaskEdBox>(f, "mskFim")->Text(), QString("31/12/1930"));
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString("Nota d'Ávila"));
        QVERIFY(filho<QPushButton>(f, "cmdInt")->isEnabled() && filho<QPushButton>(f, "cmdResid")->isEnabled() && filho<QPushButton>(f, "cmdRP")->isEnabled());
    }

    // The banner "Família N de M" through the buttons, a jump, a step past
    // the end, and deletes of the current and of the last family.
    void bannerAcompanhaALista()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        // Builds the text "number position/total" from three controls. The number is the family's
        // own and the position its rank in the list. They agree until a deletion leaves a gap:
        // once family 2 is gone, family 3 reads "3 2/2".
        auto banner = [f] { return filho<QLineEdit>(f, "txtNFam")->text() + " " + filho<QLabel>(f, "lblFam")->text() + "/" + filho<QLabel>(f, "lblTotal")->text(); };
        QCOMPARE(banner(), QString("1 1/3"));
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(banner(), QString("3 3/3"));
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(banner(), QString("2 2/3"));
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(banner(), QString("3 3/3"));
        // The click must reach the handler to produce the message, and click() does nothing on a
        // disabled button. The test therefore relies on cmdSeg still being enabled after a plain
        // step onto the last family; otherwise the queued answer would remain and tudoUsado()
        // would fail at the end.
        d.espera(plat::Resposta::Ok, "próximo registo");
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(banner(), QString("3 3/3"));
        filho<QPushButton>(f, "cmdPrim")->click();
        QCOMPARE(banner(), QString("1 1/3"));
        QVERIFY(!filho<QPushButton>(f, "cmdAnt")->isEnabled());
        f->ActualizaCampos(f->adoFam->recordset(), 2);
        QCOMPARE(banner(), QString("2 2/3"));

        // Family 2 is shown when it is deleted, and the window falls back to the family before it,
        // number 1. Deleting the last family further down follows the same rule. Deleting the
        // first one, where nothing comes before, is covered by eliminacao.
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(banner(), QString("1 1/2"));
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(banner(), QString("3 2/2"));
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(banner(), QString("1 1/1"));
        QVERIFY(d.tudoUsado());
    }

    // Shows a family whose columns are almost all NULL, then one whose spouse rows cannot be
    // placed. In both cases the window must keep going: a NULL clears its control, so nothing of
    // family 1, shown just before, may linger, and a spouse that cannot be shown must not stop the
    // other fields from being filled.
    void familiaComNulos()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        Recordset &lista = f->adoFam->recordset();
        f->ActualizaCampos(lista, 2);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        QCOMPARE(filho<QLabel>(f, "lblFam")->text(), QString("2"));
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString());
        QCOMPARE(filho<QLineEdit>(f, "txtPnome")->text(), QString());
        QCOMPARE(filho<QLineEdit>(f, "txtSnind")->text(), QString("5"));   // sex "d": the mother's slot
        // A stored 0 is a code, not the blank item.
        QCOMPARE(filho<QComboBox>(f, "cmbSit")->currentText(), QString("código 0 (fora da lista)"));
        QCOMPARE(filho<QComboBox>(f, "cmbTipoFam")->currentIndex(), -1);
        QCOMPARE(filho<QLabel>(f, "lblTipoFam")->text(), QString());
        QVERIFY(filho<MaskEdBox>(f, "mskData")->estaVazio() && filho<MaskEdBox>(f, "mskini")->estaVazio() && filho<MaskEdBox>(f, "mskFim")->estaVazio());
        QVERIFY(!filho<QCheckBox>(f, "chkDF")->isChecked());               // a Null yes/no reads as no
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->currentIndex(), -1);
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString());
        QVERIFY(!filho<QPushButton>(f, "cmdInt")->isEnabled());
        // Position 1 is the second row, counted from 0: showing a family by number also moves the
        // list to it.
        QCOMPARE(lista.posicao(), 1);
        QCOMPARE(f->familiaActual(), qint64(2));
        // Altering only its notes keeps the situation 0, refused by nothing,
        // even after the code list was filled again.
        filho<QPushButton>(f, "cmdAlt")->click();
        emit avisoListas().codigosMudaram("SitFa");
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("só notas");
        filho<QComboBox>(f, "cmbTipoFam")->setCurrentIndex(1);   // the family has no kind, which is required
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 2 AND sfamilia = 0 AND obs = 'só notas'"), 1);
        QVERIFY(d.caixas.isEmpty());

        // Spouse rows of a missing individual and of one without sex are not
        // shown, and the rest of the family still is.
        c.bdp.executa({"INSERT INTO familia (nfamilia, obs, datacasam) VALUES (4, 'ainda se vê', '1900-01-01')",
                       "INSERT INTO familias (nfamilia, nind) VALUES (4, 99)",
                       "INSERT INTO familias (nfamilia, nind) VALUES (4, 6)"});
        // Family 4 was inserted behind the window, so the list has to be read again before it can
        // be found. The reference lista was taken earlier and goes on being used after the
        // refresh.
        f->adoFam->Refresh();
        f->ActualizaCampos(lista, 4);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("4"));
        QVERIFY(filho<QLineEdit>(f, "txtPnind")->text().isEmpty() && filho<QLineEdit>(f, "txtSnind")->text().isEmpty());
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString("ainda se vê"));
        QCOMPARE(filho<MaskEdBox>(f, "mskData")->Text(), QString("01/01/1900"));
        QVERIFY(d.caixas.isEmpty());
    }

    // Asking for a number that does not exist ends in a message and changes nothing on display:
    // the number box, the spouse and familiaMostrada() all still belong to family 1. A
    // half-changed window here would let a later command act on a family other than the one seen.
    void numeroInexistenteMantemAFamiliaMostrada()
    {
        DialogosScript d;
        Cenario c;
        d.espera(plat::Resposta::Ok, "A família nº 77 não existe");
        c.f->ActualizaCampos(c.f->adoFam->recordset(), 77);
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("1"));
        QCOMPARE(c.f->familiaMostrada(), qint64(1));
        QCOMPARE(filho<QLineEdit>(c.f, "txtPnind")->text(), QString("1"));
    }

    // Family 3 was married in a parish outside the working list, so the combo gains an item for it
    // when it is shown. Going to family 1 and back must not add it again: the count is one above
    // the start on both visits.
    void lugarForaDaListaAcrescentadoUmaVez()
    {
        DialogosScript d;
        Cenario c;
        const int antes = filho<QComboBox>(c.f, "cmbLoc")->count();
        c.f->ActualizaCampos(c.f->adoFam->recordset(), 3);
        QCOMPARE(filho<QComboBox>(c.f, "cmbLoc")->currentText(), QString("*Outra -F- 110602"));
        QCOMPARE(filho<QComboBox>(c.f, "cmbLoc")->count(), antes + 1);
        c.f->ActualizaCampos(c.f->adoFam->recordset(), 1);
        c.f->ActualizaCampos(c.f->adoFam->recordset(), 3);
        QCOMPARE(filho<QComboBox>(c.f, "cmbLoc")->currentText(), QString("*Outra -F- 110602"));
        QCOMPARE(filho<QComboBox>(c.f, "cmbLoc")->count(), antes + 1);
    }

    // Traces the grid for 3, 0 and 1 children, because the title changes its wording between them
    // and an empty grid also hides its header. For family 1 the expected order is 10 (no date), 12
    // (1886) and 11 (1887).
    void gradeDosFilhos()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        QCOMPARE(filho<QGroupBox>(f, "fraFilhos")->title(), QString("3 filhos"));
        QCOMPARE(filho<QTableView>(f, "dtgFilho")->model()->rowCount(), 3);
        QCOMPARE(filho<QTableView>(f, "dtgFilho")->model()->headerData(0, Qt::Horizontal).toString(), QString("Nind"));
        QCOMPARE(filho<QTableView>(f, "dtgFilho")->model()->headerData(5, Qt::Horizontal).toString(), QString("D. Obito"));
        QVERIFY(!filho<QTableView>(f, "dtgFilho")->horizontalHeader()->isHidden());
        // Undated first, then by birth date; dates dd/mm/yyyy, empty when Null.
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 0, 0), QString("10"));
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 0, 2), QString());
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 1, 1), QString("Primogénito"));
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 1, 2), QString("01/02/1886"));
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 2, 0), QString("11"));
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 2, 5), QString("01/01/1888"));
        QCOMPARE(celula(filho<QTableView>(f, "dtgFilho"), 2, 3), QString());
        QVERIFY(filho<QPushButton>(f, "cmdConsultar")->isEnabled() && filho<QPushButton>(f, "cmdElimF")->isEnabled() && filho<QPushButton>(f, "cmdInsF")->isEnabled());

        f->ActualizaCampos(f->adoFam->recordset(), 2);
        QCOMPARE(filho<QGroupBox>(f, "fraFilhos")->title(), QString("Nenhum filho"));
        QCOMPARE(filho<QTableView>(f, "dtgFilho")->model()->rowCount(), 0);
        QVERIFY(filho<QTableView>(f, "dtgFilho")->horizontalHeader()->isHidden());
        QVERIFY(!filho<QPushButton>(f, "cmdConsultar")->isEnabled() && !filho<QPushButton>(f, "cmdElimF")->isEnabled());
        // Having no children turns off consulting and removing, but a first child can still be
        // added.
        QVERIFY(filho<QPushButton>(f, "cmdInsF")->isEnabled());

        f->ActualizaCampos(f->adoFam->recordset(), 3);
        QCOMPARE(filho<QGroupBox>(f, "fraFilhos")->title(), QString("1 filho"));

        // During a search result, adding and removing children stay off.
        OutraJanela outra;
        // Makes another window the owner of a search. ActualizaFilhos is then called by hand to
        // work out the buttons again. Family 3 has a child, so consulting stays possible while
        // adding and removing do not.
        outra.pesquisa();
        f->ActualizaFilhos();
        QVERIFY(!filho<QPushButton>(f, "cmdInsF")->isEnabled() && !filho<QPushButton>(f, "cmdElimF")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdConsultar")->isEnabled());
    }

    // Walks through the four buttons and both ends of the list. At an end the buttons pointing
    // outwards are disabled, and pressing one regardless gives a message and leaves the same
    // family on display.
    void navegacao()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        filho<QPushButton>(f, "cmdUlt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("3"));
        QCOMPARE(filho<QLabel>(f, "lblFam")->text(), QString("3"));
        QVERIFY(!filho<QPushButton>(f, "cmdUlt")->isEnabled() && !filho<QPushButton>(f, "cmdSeg")->isEnabled());
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        filho<QPushButton>(f, "cmdSeg")->click();
        d.espera(plat::Resposta::Ok, "Não é possível ir para o próximo registo!");
        // Forces the button on, since click() on a disabled button is ignored and the handler's
        // own check at the end of the list would go untested. After the refused step the button
        // must be disabled again.
        filho<QPushButton>(f, "cmdSeg")->setEnabled(true);
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("3"));
        QVERIFY(!filho<QPushButton>(f, "cmdSeg")->isEnabled() && !filho<QPushButton>(f, "cmdUlt")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdPrim")->isEnabled() && filho<QPushButton>(f, "cmdAnt")->isEnabled());
        filho<QPushButton>(f, "cmdPrim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
        QVERIFY(!filho<QPushButton>(f, "cmdPrim")->isEnabled() && !filho<QPushButton>(f, "cmdAnt")->isEnabled());
        filho<QPushButton>(f, "cmdAnt")->setEnabled(true);
        d.espera(plat::Resposta::Ok, "Não é possível ir para o registo anterior!");
        filho<QPushButton>(f, "cmdAnt")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
        QVERIFY(d.tudoUsado());

        // Moving goes from the family shown, whatever row the list is on.
        f->adoFam->recordset().moveLast();
        filho<QPushButton>(f, "cmdSeg")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        // ActualizaCampos with 0 on the browse list: its first family.
        f->ActualizaCampos(f->adoFam->recordset(), 0);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
    }

    // Starts from a database with people but no families. What needs a family is disabled, while
    // inserting, closing and the two individual buttons remain available. The second half then
    // inserts the first family and checks that the window leaves the empty state.
    void bdpSemFamilias()
    {
        DialogosScript d;
        Cenario c(false);
        frmFam *f = c.f;
        QCOMPARE(filho<QLabel>(f, "lblFam")->text(), QString("0"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("0"));
        QVERIFY(filho<QLineEdit>(f, "txtNFam")->text().isEmpty());
        const QList<QPushButton *> usaveis{filho<QPushButton>(f, "cmdIns"), filho<QPushButton>(f, "cmdFechar"), filho<QPushButton>(f, "cmdDirInd", 0), filho<QPushButton>(f, "cmdDirInd", 1)};
        for (QPushButton *b : {filho<QPushButton>(f, "cmdPrim"), filho<QPushButton>(f, "cmdAnt"), filho<QPushButton>(f, "cmdSeg"), filho<QPushButton>(f, "cmdUlt"), filho<QPushButton>(f, "cmdAlt"), filho<QPushButton>(f, "cmdElim"), filho<QPushButton>(f, "cmdResid"), filho<QPushButton>(f, "cmdInt"),
                               filho<QPushButton>(f, "cmdRP"), filho<QPushButton>(f, "cmdLoc"), filho<QPushButton>(f, "cmdConsultar"), filho<QPushButton>(f, "cmdElimF"), filho<QPushButton>(f, "cmdInsF")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton *b : usaveis)
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // Nothing to alter or delete: the buttons do nothing even if pressed.
        f->cmdAlt_Click();
        f->cmdElim_Click();
        QCOMPARE(f->modo(), Modos::Cons);
        QVERIFY(d.caixas.isEmpty());

        // The first family of an empty BDP gets number 1.
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
        // One spouse is enough for a family. Individual 4 has sex f and so is accepted in the
        // mother's box.
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 1"), 1);
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("1"));
        QVERIFY(filho<QPushButton>(f, "cmdAlt")->isEnabled() && filho<QPushButton>(f, "cmdElim")->isEnabled() && filho<QPushButton>(f, "cmdPrim")->isEnabled());
    }

    // Covers a complete insertion, from the first click to the stored columns and back to rest.
    // The same two buttons change roles: cmdIns starts and then confirms, cmdAlt cancels while the
    // insertion is pending. Nothing is stored before the confirmation, although the window already
    // shows number 4, one above the highest in use.
    void insercaoDeCadaColuna()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(f->modo(), Modos::Edi);
        QCOMPARE(filho<QGroupBox>(f, "fraFilhos")->title(), QString("Filhos"));
        QCOMPARE(filho<QTableView>(f, "dtgFilho")->model()->rowCount(), 0);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Cancelar);
        QVERIFY(filho<QPushButton>(f, "cmdAlt")->isEnabled() && !filho<QPushButton>(f, "cmdElim")->isEnabled());
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("4"));
        QCOMPARE(f->familiaActual(), qint64(4));
        QCOMPARE(filho<QComboBox>(f, "cmbSit")->currentText(), QString("livre união"));   // the last item beginning with "l"
        QCOMPARE(filho<QComboBox>(f, "cmbTipoFam")->currentText(), QString("7"));
        QVERIFY(filho<QLineEdit>(f, "txtPnind")->text().isEmpty() && filho<MaskEdBox>(f, "mskData")->estaVazio());

        filho<QLineEdit>(f, "txtPnind")->setText("3");
        QCOMPARE(filho<QLineEdit>(f, "txtPnome")->text(), QString("Pedro  -  DN: ????  -  DO: ????"));
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        filho<QLineEdit>(f, "txtIdade1")->setText("30");
        escolhe(filho<QComboBox>(f, "cmbEC1"), "Viúvo");
        filho<QLineEdit>(f, "txtNC1")->setText("2");
        // The two boxes without a real value are deliberately different: an empty text must be
        // stored as NULL and a typed "0" as 0. The queries at the end tell them apart for the
        // mother's row.
        filho<QLineEdit>(f, "txtIdade2")->setText("");
        escolhe(filho<QComboBox>(f, "cmbEC2"), "Solteiro");
        filho<QLineEdit>(f, "txtNC2")->setText("0");
        escolhe(filho<QComboBox>(f, "cmbSit"), "Ilegítima");
        escolhe(filho<QComboBox>(f, "cmbTipoFam"), "3");
        // Entering and leaving the box runs the date rule before the fields below are set. That
        // rule fills the start of observation with the marriage date, so the 01/01/1889 typed
        // afterwards must come later to win: the stored start is 1889-01-01 and not 1890-03-02.
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("02/03/1890");
        sai(filho<MaskEdBox>(f, "mskData"));
        filho<QCheckBox>(f, "chkDF")->setChecked(true);
        escolhe(filho<QComboBox>(f, "cmbLoc"), "Vila-a-Velha -L- 11060101");
        filho<MaskEdBox>(f, "mskini")->setText("01/01/1889");
        filho<MaskEdBox>(f, "mskFim")->setText("31/12/1950");
        // A quote, the wildcard characters, accents and trailing spaces must come back exactly as
        // typed. The quote would break a statement glued together from text.
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("O'Neil: 100% _certo_ ção  ");
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));

        QSqlQuery q = cnBDP().exec("SELECT sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, "
                                   "inicioobs, fimobs, obs FROM familia WHERE nfamilia = 4");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toString(), QString("3"));
        QCOMPARE(q.value(2).toString(), QString("1890-03-02"));
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toString(), QString("11060101"));
        QCOMPARE(q.value(5).toString(), QString("L"));
        QCOMPARE(q.value(6).toString(), QString("1889-01-01"));
        QCOMPARE(q.value(7).toString(), QString("1950-12-31"));
        QCOMPARE(q.value(8).toString(), QString("O'Neil: 100% _certo_ ção  "));
        // Row order is the order of insertion, so this also pins down that the father's row is
        // written before the mother's. The final !q.next() excludes a third row.
        q = cnBDP().exec("SELECT nind, idade, estadocivil, numcasam FROM familias WHERE nfamilia = 4 ORDER BY rowid");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(q.value(1).toInt(), 30);
        QCOMPARE(q.value(2).toInt(), 3);
        QCOMPARE(q.value(3).toInt(), 2);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 4);
        QVERIFY(q.value(1).isNull());        // an empty box: NULL
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 0);
        QVERIFY(!q.next());

        // Back at rest on the new family, as stored.
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QVERIFY(filho<QPushButton>(f, "cmdElim")->isEnabled());
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("4"));
        QCOMPARE(filho<QLabel>(f, "lblFam")->text(), QString("4"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("4"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade1")->text(), QString("30"));
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString("O'Neil: 100% _certo_ ção  "));
        QCOMPARE(Atribuir::PodeReceber(), false);
        // The window may set a wait cursor while it stores; an override cursor left behind would
        // cover the whole application, so the tests check that none remains after success or
        // failure.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Fills in just what is required and checks that the rest becomes NULL rather than an empty
    // string or 0. Situation 3 and kind '7' are the values the insertion proposes by itself. The
    // exact-date tick is ignored because there is no date for it to describe, so dcasamfixa is
    // stored as 0.
    void insercaoMinimaEscreveNulos()
    {
        DialogosScript d;
        Cenario c;
        filho<QPushButton>(c.f, "cmdIns")->click();
        filho<QLineEdit>(c.f, "txtSnind")->setText("4");
        filho<QCheckBox>(c.f, "chkDF")->setChecked(true);   // no date: not exact
        filho<QPushButton>(c.f, "cmdIns")->click();
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 4 AND datacasam IS NULL AND dcasamfixa = 0 "
                       "AND localcasam IS NULL AND tipolocalcasam IS NULL AND inicioobs IS NULL AND fimobs IS NULL "
                       "AND obs IS NULL AND sfamilia = 3 AND tipocasal = '7'"),
                 1);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 4 AND nind = 4 AND idade IS NULL "
                       "AND estadocivil IS NULL AND numcasam IS NULL"),
                 1);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 4"), 1);
    }

    // Proves the order of the checks as well as the checks themselves. One insertion stays open
    // through the whole list, and each step after the first cures the previous refusal while the
    // next problem is already there or is created with it. Moving a step or changing the order of
    // the rules breaks the expected sequence.
    void recusasPelaOrdem()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdIns")->click();
        // Clears the situation and the kind that the insertion had proposed. With no spouse
        // either, three errors exist at the first confirmation, and the missing spouse must be the
        // one reported.
        filho<QComboBox>(f, "cmbSit")->setCurrentIndex(0);
        filho<QComboBox>(f, "cmbTipoFam")->setCurrentIndex(-1);
        struct Passo {
            std::function<void()> muda;
            QString mensagem;
        };
        // The steps build on one another through captured references. For example, father and
        // mother are both set to 3 and refused as the same person; then the mother becomes 1, a
        // man, and is refused for her sex; then she becomes 4 and the invalid date 31/02/1890 is
        // what remains. The last step leaves a half-typed date, which counts as invalid and not as
        // empty.
        const QList<Passo> passos{
            {[] {}, RegrasFam::MsgSemConjuges},
            {[&] { filho<QLineEdit>(f, "txtPnind")->setText("3"); }, RegrasFam::MsgSituacao},
            {[&] { escolhe(filho<QComboBox>(f, "cmbSit"), "Legítima"); }, RegrasFam::MsgTipo},
            {[&] { escolhe(filho<QComboBox>(f, "cmbTipoFam"), "7"); filho<QLineEdit>(f, "txtPnind")->setText("98"); }, RegrasFam::MsgPaiInexistente},
            {[&] { filho<QLineEdit>(f, "txtPnind")->setText("3"); filho<QLineEdit>(f, "txtSnind")->setText("3"); }, RegrasFam::MsgMesmoIndividuo},
            {[&] { filho<QLineEdit>(f, "txtSnind")->setText("1"); }, RegrasFam::MsgSexoMae},
            {[&] { filho<QLineEdit>(f, "txtSnind")->setText("4"); filho<MaskEdBox>(f, "mskData")->setText("31/02/1890"); }, RegrasFam::MsgData},
            {[&] { filho<MaskEdBox>(f, "mskData")->setText("01/02/1890"); filho<QLineEdit>(f, "txtIdade1")->setText("200"); }, RegrasFam::MsgIdade},
            {[&] { filho<QLineEdit>(f, "txtIdade1")->setText("20"); filho<QLineEdit>(f, "txtNC2")->setText("-1"); }, RegrasFam::MsgNumCasam},
            {[&] { filho<QLineEdit>(f, "txtNC2")->setText(""); filho<MaskEdBox>(f, "mskFim")->setText("12/1_/____"); }, RegrasFam::MsgData},
        };
        for (const Passo &p : passos) {
            p.muda();
            // Queued after the change and before the click: changing the fields must raise no box
            // of its own, and the confirmation must raise exactly this one.
            d.espera(plat::Resposta::Ok, p.mensagem);
            filho<QPushButton>(f, "cmdIns")->click();
            QCOMPARE(d.caixas.last().texto, p.mensagem);
            QCOMPARE(d.caixas.last().icone, plat::Icone::Informacao);
            QCOMPARE(d.caixas.last().titulo, QString("TOLV - QMB"));
            // Nothing written; the insertion still pending with what was typed.
            QCOMPARE(conta("SELECT count(*) FROM familia"), 3);
            QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
            QCOMPARE(f->modo(), Modos::Edi);
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        QCOMPARE(filho<QLineEdit>(f, "txtIdade1")->text(), QString("20"));   // a refused confirmation empties nothing
        // Clearing the half-typed date removes the last obstacle, so the same pending insertion is
        // now stored as family 4.
        filho<MaskEdBox>(f, "mskFim")->setText("");
        filho<QPushButton>(f, "cmdIns")->click();
        QCOMPARE(conta("SELECT count(*) FROM familia"), 4);
        QVERIFY(d.tudoUsado());

        // The same checks guard an alteration.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtPnind")->clear();
        filho<QLineEdit>(f, "txtSnind")->clear();
        d.espera(plat::Resposta::Ok, RegrasFam::MsgSemConjuges);
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 4"), 2);
    }

    // The window showed family 1 when the insertion began, yet cancelling goes to the last family,
    // number 3. Nothing was stored for the abandoned number 4.
    void cancelarInsercaoMostraAUltima()
    {
        DialogosScript d;
        Cenario c;
        filho<QPushButton>(c.f, "cmdIns")->click();
        filho<QLineEdit>(c.f, "txtPnind")->setText("3");
        filho<QPushButton>(c.f, "cmdAlt")->click();   // cance&Lar
        QCOMPARE(c.f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(c.f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(c.f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(filho<QLineEdit>(c.f, "txtNFam")->text(), QString("3"));
        QVERIFY(filho<QPushButton>(c.f, "cmdElim")->isEnabled() && filho<QPushButton>(c.f, "cmdAlt")->isEnabled());
        QCOMPARE(conta("SELECT count(*) FROM familia"), 3);
    }

    // A confirmation writes to familia and familias, and both must stand or fall together. The
    // trigger lets the family row and husband 3 through and then rejects wife 4, so the error
    // comes after part of the work has been done and a rollback has something to undo.
    void falhaAMeioDaConfirmacaoNaoMudaNada()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        c.bdp.gatilhos("CREATE TRIGGER falha BEFORE INSERT ON familias WHEN NEW.nind = 4 "
                      "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END");
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtPnind")->setText("3");
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta("SELECT count(*) FROM familia"), 3);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nind = 3"), 1);   // only family 3's
        // An unfinished transaction left open would hold back the next command on this connection,
        // so its end is checked apart from the counts.
        QVERIFY(!cnBDP().emTransaccao());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);   // still pending, values kept
        QCOMPARE(filho<QLineEdit>(f, "txtSnind")->text(), QString("4"));

        // An alteration whose spouse rows fail leaves the family row as it was.
        filho<QPushButton>(f, "cmdAlt")->click();   // cancel the insertion: shows family 3
        f->ActualizaCampos(f->adoFam->recordset(), 1);
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("mudada");
        // Replacing wife 2 by individual 4 needs a new spouse row, which the same trigger rejects.
        // The notes in familia changed in the same confirmation and must return to the old text,
        // and the row of wife 2 must still exist.
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(valor("SELECT obs FROM familia WHERE nfamilia = 1").toString(), QString("Nota d'Ávila"));
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1"), 2);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1 AND nind = 2"), 1);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Separates a failure to store from a failure to show. Here the writing succeeds and the
    // display that follows cannot find family 4, so the window reports it and goes back to rest
    // with its ordinary captions. Compare falhaAMeioDaConfirmacaoNaoMudaNada, where nothing was
    // stored and the insertion stays pending.
    void falhaDepoisDeGravarDeixaAJanelaEmDescanso()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        // The family is stored, then showing it fails (here it is renumbered
        // behind the window's back): the insertion is over all the same, so
        // that a second click cannot store the family twice.
        c.bdp.gatilhos("CREATE TRIGGER renumera AFTER INSERT ON familias WHEN NEW.nfamilia = 4 "
                      "BEGIN UPDATE familia SET nfamilia = 40 WHERE nfamilia = 4; END");
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        d.espera(plat::Resposta::Ok, "A família nº 4 não existe");
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta("SELECT count(*) FROM familia"), 4);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(Atribuir::PodeReceber(), false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(filho<QPushButton>(f, "cmdPrim")->isEnabled() && filho<QPushButton>(f, "cmdUlt")->isEnabled());   // the stored family can be reached
        filho<QPushButton>(f, "cmdIns")->click();   // a new insertion, not the same family again
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Confirmar);
        QCOMPARE(conta("SELECT count(*) FROM familia"), 4);
    }

    // Guards the difference between code 0, NULL and no selection. The husband's 0 has an entry in
    // the list and must be shown by its name, the wife's NULL must select nothing, and both must
    // be unchanged in the database after an alteration of the notes alone.
    void estadoCivilDeCodigoZeroNaoSePerde()
    {
        DialogosScript d;
        Cenario c;
        // A civil state coded 0 is a real code, not the blank item.
        c.f->Descarregar();
        // Completes the unloading before the data changes, so that the window loaded below is a
        // new one which reads the added code and the changed row from the start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.bdp.executa({"INSERT INTO infocomplementar VALUES ('EstCi', '0', 'Ignorado')",
                       "UPDATE familias SET estadocivil = 0 WHERE nfamilia = 1 AND nind = 1"});
        c.f = Janelas::carregar<frmFam>();
        frmFam *f = c.f;
        QCOMPARE(filho<QComboBox>(f, "cmbEC1")->currentText(), QString("Ignorado"));
        QCOMPARE(filho<QComboBox>(f, "cmbEC2")->currentIndex(), -1);   // Null: no selection
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("só a nota");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QCOMPARE(valor("SELECT estadocivil FROM familias WHERE nfamilia = 1 AND nind = 1"), QVariant(0));
        QVERIFY(valor("SELECT estadocivil FROM familias WHERE nfamilia = 1 AND nind = 2").isNull());
    }

    void localSemNomeNaoSePerde()
    {
        DialogosScript d;
        Cenario c;
        // A marriage place that no place table names any more.
        c.f->Descarregar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.bdp.executa("UPDATE familia SET localcasam = '999999', tipolocalcasam = 'F' WHERE nfamilia = 1");
        c.f = Janelas::carregar<frmFam>();
        frmFam *f = c.f;
        QCOMPARE(LocalDoCombo(filho<QComboBox>(f, "cmbLoc")).codigo, QString("999999"));
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("só a nota");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QCOMPARE(valor("SELECT localcasam || tipolocalcasam FROM familia WHERE nfamilia = 1"), QVariant("999999F"));
        // The stand-in item goes with the family that needed it.
        filho<QPushButton>(f, "cmdSeg")->click();
        for (int i = 0; i < filho<QComboBox>(f, "cmbLoc")->count(); ++i)
            QVERIFY(!filho<QComboBox>(f, "cmbLoc")->itemText(i).endsWith("999999"));
    }

    // Changes each field of family 1 while the database holds more spouse rows than the window can
    // show. With four rows just the wife is read, so the husband's box is empty although
    // individual 1 has a row. Confirming must touch the row shown and the one added, and leave the
    // others as they were.
    void alteracaoDeCadaColuna()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        // A third spouse row the window cannot show, and one for a missing
        // individual: an alteration must keep both.
        c.bdp.executa({"INSERT INTO familias (nfamilia, nind) VALUES (1, 6)",
                       "INSERT INTO familias (nfamilia, nind) VALUES (1, 99)"});
        f->ActualizaCampos(f->adoFam->recordset(), 1);
        // Four rows: only the first (the wife's) is read.
        QCOMPARE(filho<QLineEdit>(f, "txtSnind")->text(), QString("2"));
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString());
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(f->modo(), Modos::Edi);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Confirmar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Cancelar);
        QVERIFY(!filho<QPushButton>(f, "cmdIns")->isEnabled());
        QVERIFY(CampoBloqueado(filho<QLineEdit>(f, "txtNFam")));
        filho<QLineEdit>(f, "txtPnind")->setText("3");
        filho<QLineEdit>(f, "txtIdade1")->setText("40");
        escolhe(filho<QComboBox>(f, "cmbEC1"), "Solteiro");
        filho<QLineEdit>(f, "txtNC1")->setText("3");
        filho<QLineEdit>(f, "txtIdade2")->setText("19");
        escolhe(filho<QComboBox>(f, "cmbSit"), "Ilegítima");
        escolhe(filho<QComboBox>(f, "cmbTipoFam"), "3");
        // Emptying the date, place, start and notes must write NULL over values that were stored
        // before. The exact tick set next is dropped along with the date, and notes made of blanks
        // alone count as empty.
        filho<MaskEdBox>(f, "mskData")->setText("");
        filho<QCheckBox>(f, "chkDF")->setChecked(true);
        filho<QComboBox>(f, "cmbLoc")->setCurrentIndex(0);
        filho<MaskEdBox>(f, "mskini")->setText("");
        filho<MaskEdBox>(f, "mskFim")->setText("01/01/1940");
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("  ");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 1 AND sfamilia = 2 AND tipocasal = '3' "
                       "AND datacasam IS NULL AND dcasamfixa = 0 AND localcasam IS NULL AND tipolocalcasam IS NULL "
                       "AND inicioobs IS NULL AND fimobs = '1940-01-01' AND obs IS NULL"),
                 1);
        QStringList conjuges;
        QSqlQuery q = cnBDP().exec("SELECT nind, idade, estadocivil, numcasam FROM familias WHERE nfamilia = 1 ORDER BY nind");
        while (q.next())
            conjuges << QStringLiteral("%1:%2:%3:%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                         q.value(2).toString(), q.value(3).toString());
        // Five rows in place of four: 1, 6 and 99 are untouched because the window did not show
        // them, 2 has the new age 19, and 3 is the husband typed in. Empty parts between the
        // colons are NULL columns.
        QCOMPARE(conjuges, QStringList({"1:25:2:1", "2:19::", "3:40:1:3", "6:::", "99:::"}));
        // The wife's row kept its place ahead of the others, so the window
        // still shows her, as confirmed.
        QCOMPARE(filho<QLineEdit>(f, "txtSnind")->text(), QString("2"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade2")->text(), QString("19"));
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Eliminar);
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
    }

    // Clearing a spouse the window did show removes that row, in contrast to
    // alteracaoDeCadaColuna, where hidden rows must stay. The count typed for the wife has to go
    // to her own row even though the husband's slot before it is empty.
    void alteracaoTrocaOsConjugesMostrados()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtPnind")->clear();                 // the husband removed
        filho<QLineEdit>(f, "txtNC2")->setText("2");             // the wife's count with the husband's slot empty
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1"), 1);
        QCOMPARE(conta("SELECT numcasam FROM familias WHERE nfamilia = 1 AND nind = 2"), 2);
        // Two alterations in a row change the same family.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("segunda");
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(valor("SELECT obs FROM familia WHERE nfamilia = 1").toString(), QString("segunda"));
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE obs = 'segunda'"), 1);
    }

    // A stored value the window cannot show survives an alteration of the
    // notes alone.
    void alteracaoGuardaOQueNaoMostra_data()
    {
        // Each case is a pair of statements: sql puts a value in the database that the window has
        // no item for, and leitura reads the columns concerned as one string. NULL is turned into
        // 'N' where it may occur, because joining it with || would make the whole string NULL and
        // hide a difference.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("leitura");
        QTest::newRow("estado civil fora da lista")
            << "UPDATE familias SET estadocivil = 9 WHERE nfamilia = 1 AND nind = 1"
            << "SELECT group_concat(ifnull(estadocivil, 'N'), ',') FROM familias WHERE nfamilia = 1";
        // Also stores 0 for the age and the marriage count. The window shows a stored age of 0 as
        // an empty box, and an empty box is normally written as NULL, so the 0 survives only if an
        // untouched field is left alone. The wife's part of the string is then 900.
        QTest::newRow("estado civil da mulher fora da lista")
            << "UPDATE familias SET estadocivil = 9, idade = 0, numcasam = 0 WHERE nfamilia = 1 AND nind = 2"
            << "SELECT group_concat(ifnull(estadocivil, 'N') || idade || numcasam, ',') FROM familias WHERE nfamilia = 1";
        QTest::newRow("local sem tipo")
            << "UPDATE familia SET localcasam = '160302', tipolocalcasam = NULL WHERE nfamilia = 1"
            << "SELECT localcasam || '/' || ifnull(tipolocalcasam, 'N') FROM familia WHERE nfamilia = 1";
        QTest::newRow("tipo de local desconhecido")
            << "UPDATE familia SET localcasam = '160302', tipolocalcasam = 'x' WHERE nfamilia = 1"
            << "SELECT localcasam || '/' || ifnull(tipolocalcasam, 'N') FROM familia WHERE nfamilia = 1";
        QTest::newRow("situação e tipo fora da lista")
            << "UPDATE familia SET sfamilia = 9, tipocasal = 'Q' WHERE nfamilia = 1"
            << "SELECT sfamilia || tipocasal FROM familia WHERE nfamilia = 1";
    }
    // The value goes in behind the window and the family is shown again, so the window has met it
    // before the alteration starts. The reading taken before the first click must equal the one
    // after the second, while the new note proves that the alteration really was stored.
    void alteracaoGuardaOQueNaoMostra()
    {
        QFETCH(QString, sql);
        QFETCH(QString, leitura);
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        cnBDP().exec(sql);
        f->ActualizaCampos(f->adoFam->recordset(), 1);
        const QString antes = valor(leitura).toString();
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("só a nota");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QCOMPARE(valor("SELECT obs FROM familia WHERE nfamilia = 1").toString(), QString("só a nota"));
        QCOMPARE(valor(leitura).toString(), antes);
    }

    // Numbers are reused: a spouse deleted and a new individual given his
    // number must not become the spouse, nor any change made elsewhere be
    // undone by a window that did not see it.
    void alteracaoSobreFamiliaMudadaERecusada_data()
    {
        // The boolean says whether the change happens before "&Alterar" is pressed or while the
        // edit is open; the number picks the change itself: 0 replaces the husband, 1 rewrites the
        // notes, 2 changes his age.
        QTest::addColumn<bool>("antesDeAlterar");
        QTest::addColumn<int>("mudanca");
        QTest::newRow("cônjuge trocado durante a edição") << false << 0;
        QTest::newRow("cônjuge trocado antes de alterar") << true << 0;
        QTest::newRow("outra cópia muda a nota") << false << 1;
        QTest::newRow("outra cópia muda o cônjuge") << false << 2;
    }
    // Two outcomes are expected. A change made before the alteration starts is picked up by the
    // fresh read, and the confirmation goes through. A change made during the edit is refused, the
    // stored data stays as the other side left it, and the window shows that data and drops what
    // was typed.
    void alteracaoSobreFamiliaMudadaERecusada()
    {
        QFETCH(bool, antesDeAlterar);
        QFETCH(int, mudanca);
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString("1"));
        auto muda = [&] {
            if (mudanca == 0) {
                // Deleting the individual also takes away his spouse row; the new person then
                // receives the same number 1. A check by number alone would mistake him for the
                // husband.
                DadosInd::Elimina(1);
                cnBDP().exec("INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'Intruso', 'm')");
            } else if (mudanca == 1) {
                cnBDP().exec("UPDATE familia SET obs = 'da outra cópia' WHERE nfamilia = 1");
            } else {
                cnBDP().exec("UPDATE familias SET idade = 33 WHERE nfamilia = 1 AND nind = 1");
            }
        };
        if (antesDeAlterar)
            muda();
        filho<QPushButton>(f, "cmdAlt")->click();
        if (antesDeAlterar)   // "&Alterar" read the family again
            QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString());
        filho<QLineEdit>(f, "txtIdade2")->setText("20");
        if (!antesDeAlterar) {
            muda();
            d.espera(plat::Resposta::Ok, "foi alterado ou eliminado noutra janela ou noutra cópia do programa");
        }
        // Taken after the outside change and before the confirmation, so it describes the other
        // side's work. For the age case the rows read 2/0 and 1/33, and a refused confirmation
        // must leave precisely that.
        const QStringList antes = {valor("SELECT group_concat(nind || '/' || ifnull(idade, 'N'), ',') FROM familias "
                                         "WHERE nfamilia = 1").toString(),
                                   valor("SELECT obs FROM familia WHERE nfamilia = 1").toString()};
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(d.tudoUsado());
        // The accepted case: the newcomer numbered 1 has not become a spouse, and the age 20 typed
        // for the wife was stored. The checks after this branch belong to the refusal.
        if (antesDeAlterar) {
            QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1 AND nind = 1"), 0);
            QCOMPARE(valor("SELECT idade FROM familias WHERE nfamilia = 1 AND nind = 2").toInt(), 20);
            return;
        }
        QCOMPARE((QStringList{valor("SELECT group_concat(nind || '/' || ifnull(idade, 'N'), ',') FROM familias "
                                    "WHERE nfamilia = 1").toString(),
                              valor("SELECT obs FROM familia WHERE nfamilia = 1").toString()}),
                 antes);
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(f->familiaMostrada(), 1);
        // After the refusal the window has read the family again. The husband's box is empty where
        // he was deleted and shows 1 otherwise, and the wife's box has lost the typed 20, since
        // her stored age of 0 is shown as empty.
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), mudanca == 0 ? QString() : QString("1"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade2")->text(), QString());
    }

    // The family vanishes because its sole spouse is deleted elsewhere, while the window still
    // displays it. Pressing "&Alterar" must notice before any editing begins: the mode stays Cons
    // and the window moves to a family that exists.
    void familiaEliminadaPelaCascataDoIndividuoNaoSeAltera()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        f->ActualizaCampos(f->adoFam->recordset(), 2);
        DadosInd::Elimina(5);   // Teresa formed family 2 alone
        d.espera(plat::Resposta::Ok, "A família nº 2 já não existe na BDP");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(f->modo(), Modos::Cons);
        QVERIFY(f->familiaMostrada() != 2 && f->familiaMostrada() != 0);
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 2"), 0);
    }

    // Confirmed from the keyboard without leaving the marriage date: its
    // rule runs all the same.
    void confirmacaoPeloTecladoCorreARegraDaData()
    {
        // There is an entra but no sai, as when a shortcut confirms while the cursor is still in
        // the box. The results must match a normal exit: the start of observation becomes
        // 1890-03-02, the date is marked exact and the place becomes the working parish, 110601 of
        // kind F.
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdIns")->click();
        filho<QLineEdit>(f, "txtPnind")->setText("3");
        filho<QLineEdit>(f, "txtSnind")->setText("4");
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("02/03/1890");
        QVERIFY(!filho<QPushButton>(f, "cmdInt")->isEnabled());   // no number until the family is stored
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QSqlQuery q = cnBDP().exec("SELECT inicioobs, dcasamfixa, localcasam, tipolocalcasam FROM familia WHERE nfamilia = 4");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("1890-03-02"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QString("110601"));
        QCOMPARE(q.value(3).toString(), QString("F"));
    }

    // The family row is deleted directly, so its two spouse rows are left behind. The confirmation
    // finds no family to update, and still finding two spouse rows shows that nothing done to them
    // on the way was kept. The window then leaves edit mode, since a second confirmation could not
    // succeed either.
    void familiaDesaparecidaDuranteAAlteracao()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("nova");
        cnBDP().exec("DELETE FROM familia WHERE nfamilia = 1");   // gone behind the window's back
        d.espera(plat::Resposta::Ok, "já não existe");
        filho<QPushButton>(f, "cmdAlt")->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 1"), 0);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1"), 2);   // rolled back
        // Nothing to confirm any more: the window shows what is there.
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QVERIFY(f->familiaMostrada() != 1);
    }

    // During an alteration cmdElim is the cancel button, so this click must not ask about
    // deleting. The stored values are shown again, including the spouse whose number had been
    // cleared.
    void cancelarAlteracaoMostraOGuardado()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("não gravar");
        filho<QLineEdit>(f, "txtPnind")->clear();
        filho<QPushButton>(f, "cmdElim")->click();   // cance&Lar
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdAlt")->text(), Comandos::Alterar);
        QCOMPARE(filho<QPushButton>(f, "cmdElim")->text(), Comandos::Eliminar);
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
        QCOMPARE(filho<QPlainTextEdit>(f, "txtObs")->toPlainText(), QString("Nota d'Ávila"));
        QCOMPARE(filho<QLineEdit>(f, "txtPnind")->text(), QString("1"));
        QVERIFY(d.caixas.isEmpty());
    }

    // No confirmation or cancellation waits for a count: the family is
    // shown at once, its number and "de N" follow when the count arrives.
    void comandosNaoEsperamPelaContagem_data()
    {
        // Each row gives a command, the banner expected while the count is held, and the banner
        // once it is released. A position can be known without the total, hence "2 2/", whereas
        // after a jump both are blank, hence "500000 /".
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        // The command lambdas copy this helper with [=]. They are kept in the test table and run
        // after this function has returned, so capturing it by reference would leave them with a
        // dangling one.
        const auto clica = [](frmFam *f, const char *b) { filho<QPushButton>(f, b)->click(); };
        QTest::newRow("alteração") << Comando([=](frmFam *f) {
            clica(f, "cmdSeg");
            clica(f, "cmdAlt");
            filho<QPlainTextEdit>(f, "txtObs")->setPlainText("nota nova");
            clica(f, "cmdAlt");
            QCOMPARE(f->modo(), Modos::Cons);
            QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 2 AND obs = 'nota nova'"), 1);
        }) << "2 2/" << "2 2/4";
        QTest::newRow("alteração cancelada") << Comando([=](frmFam *f) {
            clica(f, "cmdUlt");
            clica(f, "cmdAlt");
            clica(f, "cmdElim");
        }) << "500000 /" << "500000 4/4";
        // The new number is one above the highest, 500001, although it is the fifth family in the
        // list. Number and position are far apart here, so one used in place of the other would be
        // seen at once.
        QTest::newRow("inserção") << Comando([=](frmFam *f) {
            clica(f, "cmdIns");
            filho<QLineEdit>(f, "txtSnind")->setText("4");
            clica(f, "cmdIns");
            QCOMPARE(conta("SELECT count(*) FROM familia"), 5);
        }) << "500001 /" << "500001 5/5";
        QTest::newRow("inserção cancelada") << Comando([=](frmFam *f) {
            clica(f, "cmdIns");
            clica(f, "cmdAlt");
        }) << "500000 /" << "500000 4/4";
        QTest::newRow("pedida por outra janela") << Comando([](frmFam *f) { f->MostraFamilia(3); }) << "3 /"
                                                 << "3 3/4";
    }
    // Holds the background count, runs a command, and looks at the banner before any count can
    // have arrived. QCOMPARE does not run the event loop, so the first comparison sees what the
    // command itself displayed; QTRY_COMPARE does run it, which lets the released count reach the
    // banner.
    void comandosNaoEsperamPelaContagem()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        DialogosScript d;
        Cenario c;
        c.bdp.executa("INSERT INTO familia (nfamilia, sfamilia) VALUES (500000, 1)");
        // Created before the list is refreshed, so it is in place when the new count starts, and
        // after the Cenario, so it is destroyed before the window and the database.
        ContagemPresa presa;
        frmFam *f = c.f;
        f->adoFam->Refresh();
        f->ActualizaCampos(f->adoFam->recordset(), 0);
        f->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(f->window()));
        // Waits until a count is really being held. Without this the command might run before
        // there was one, and the test would no longer show that commands do not wait.
        QTRY_VERIFY(presa.presa());
        const auto banner = [f] {
            return filho<QLineEdit>(f, "txtNFam")->text() + " " + filho<QLabel>(f, "lblFam")->text() + "/"
                   + filho<QLabel>(f, "lblTotal")->text();
        };
        comando(f);
        // A wait would have let the held count go, or read one here.
        QCOMPARE(banner(), antes);
        presa.larga();
        QTRY_COMPARE(banner(), depois);
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
    }

    // Checks what a deletion takes with it and what it leaves. The spouse rows, the residence and
    // the assistant of family 1 go; its children remain as individuals with famorig set to NULL.
    // It then deletes down to an empty list to cover each choice of the family shown next.
    void eliminacao()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        // Two rows that refer to family 1 by number from other tables, there so that the deletion
        // has references to clean up.
        c.bdp.executa({"INSERT INTO residencia (numero, tiporesid, dataref) VALUES (1, 'f', '1890-01-01')",
                       "INSERT INTO assistente (dataref, entidade, nind, tipoacto) VALUES ('1885-01-01', 1, 3, 'c')"});
        // The first answer is No, so the question must appear and change nothing. Giving the whole
        // text also pins the wording of the question.
        d.espera(plat::Resposta::Nao, "Tem a certeza que deseja eliminar esta família e todas as suas referências?");
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(d.caixas.last().icone, plat::Icone::Pergunta);
        QCOMPARE(d.caixas.last().botoes, plat::Botoes::SimNao);
        QCOMPARE(conta("SELECT count(*) FROM familia"), 3);

        // The first family: the old second is shown.
        f->adoFam->recordset().moveLast();   // the list's row does not choose what goes
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 1"), 0);
        QCOMPARE(conta("SELECT count(*) FROM familia"), 2);
        QCOMPARE(conta("SELECT count(*) FROM familias WHERE nfamilia = 1"), 0);
        QCOMPARE(conta("SELECT count(*) FROM residencia"), 0);
        QCOMPARE(conta("SELECT count(*) FROM assistente"), 0);
        // Children 10, 11 and 12 lose their link to the family but are not deleted themselves.
        QCOMPARE(conta("SELECT count(*) FROM individuo WHERE nind IN (10, 11, 12) AND famorig IS NULL"), 3);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        QCOMPARE(filho<QLabel>(f, "lblFam")->text(), QString("1"));
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("2"));

        // The last: the one before it.
        filho<QPushButton>(f, "cmdUlt")->click();
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));

        // The only one: the empty state.
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(conta("SELECT count(*) FROM familia"), 0);
        QVERIFY(filho<QLineEdit>(f, "txtNFam")->text().isEmpty() && filho<QLineEdit>(f, "txtSnind")->text().isEmpty());
        QCOMPARE(filho<QLabel>(f, "lblTotal")->text(), QString("0"));
        QVERIFY(!filho<QPushButton>(f, "cmdElim")->isEnabled() && !filho<QPushButton>(f, "cmdAlt")->isEnabled() && !filho<QPushButton>(f, "cmdSeg")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdIns")->isEnabled());
        QVERIFY(d.tudoUsado());
        // The ten individuals from the set-up are still there after all three families have been
        // deleted.
        QCOMPARE(conta("SELECT count(*) FROM individuo"), 10);
    }

    // Makes sure cmdElim has returned from its cancel role and acts on the family still shown.
    // Family 2 has neither a listed situation nor a kind, so both are chosen here to get the
    // alteration past its checks.
    void eliminaAFamiliaMostradaDepoisDeAlterar()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdSeg")->click();
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPlainTextEdit>(f, "txtObs")->setPlainText("alterada");
        escolhe(filho<QComboBox>(f, "cmbSit"), "Legítima");
        escolhe(filho<QComboBox>(f, "cmbTipoFam"), "7");
        filho<QPushButton>(f, "cmdAlt")->click();
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdElim")->click();
        QCOMPARE(conta("SELECT count(*) FROM familia WHERE nfamilia = 2"), 0);
        QCOMPARE(conta("SELECT count(*) FROM familia"), 2);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("1"));
    }

    // While another window is searching, the three commands must return without an effect. The
    // handlers are called directly so that the result does not depend on whether the buttons are
    // enabled; the deletion must not even ask its question.
    void emPesquisaOsComandosNaoFazemNada()
    {
        DialogosScript d;
        Cenario c;
        OutraJanela outra;
        outra.pesquisa();
        c.f->cmdIns_Click();
        c.f->cmdAlt_Click();
        c.f->cmdElim_Click();
        QCOMPARE(c.f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(c.f, "cmdIns")->text(), Comandos::Inserir);
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(conta("SELECT count(*) FROM familia"), 3);
    }

    // Abandoning a search returns to the family shown before it, number 2, and not to the first
    // one. While the search form is open cmdIns is the cancel button, its third role besides
    // inserting and confirming, and the shared search state has to be released with it or other
    // windows would remain blocked.
    void terminarPesquisaVoltaAUltimaFamilia()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdSeg")->click();
        // A search form, abandoned.
        filho<QPushButton>(f, "cmdLoc")->click();
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Cancelar);
        QVERIFY(ProtocoloPesquisa::EmPesquisa());
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(!ProtocoloPesquisa::EmPesquisa());
        QCOMPARE(f->modo(), Modos::Cons);
        QCOMPARE(filho<QPushButton>(f, "cmdLoc")->text(), Comandos::Localizar);
        QCOMPARE(filho<QPushButton>(f, "cmdIns")->text(), Comandos::Inserir);
        QCOMPARE(filho<QLineEdit>(f, "txtNFam")->text(), QString("2"));
        QVERIFY(filho<QPushButton>(f, "cmdAlt")->isEnabled() && filho<QPushButton>(f, "cmdSeg")->isEnabled());
        QCOMPARE(filho<QFrame>(f, "fraFiltro")->palette().color(QPalette::Window), Modos::CorFiltroNormal);
    }

    // Runs the rules at the moment a field is left, as opposed to on confirmation. A refused value
    // is emptied here, whereas recusasPelaOrdem shows that a refused confirmation keeps what was
    // typed.
    void regrasAoSairDosCampos()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdIns")->click();
        // Individual 1, born 1860-01-01, is needed further down: the calculated age of 25 for a
        // wedding on 01/01/1885 comes from his birth date.
        filho<QLineEdit>(f, "txtPnind")->setText("1");
        // Ages and counts.
        // A fraction is refused with its own message, never rounded.
        for (const auto &[t, msg] : std::initializer_list<std::pair<const char *, QString>>{
                 {"12", RegrasFam::MsgIdade}, {"121", RegrasFam::MsgIdade}, {"abc", RegrasFam::MsgIdade},
                 {"24,5", RegrasFam::MsgIdadeInteira}}) {
            filho<QLineEdit>(f, "txtIdade1")->setText(t);
            d.espera(plat::Resposta::Ok, msg);
            sai(filho<QLineEdit>(f, "txtIdade1"));
            QVERIFY(filho<QLineEdit>(f, "txtIdade1")->text().isEmpty());
        }
        // With the refusals above this fixes both limits of the age: 12 is refused and 13
        // accepted, 120 accepted and 121 refused. An empty box is also valid, meaning that no age
        // is known.
        for (const QString &t : QStringList{"13", "120", "25", ""}) {
            filho<QLineEdit>(f, "txtIdade2")->setText(t);
            sai(filho<QLineEdit>(f, "txtIdade2"));
            QCOMPARE(filho<QLineEdit>(f, "txtIdade2")->text(), t);
        }
        // A marriage count may be 0 but not negative.
        filho<QLineEdit>(f, "txtNC1")->setText("-1");
        d.espera(plat::Resposta::Ok, RegrasFam::MsgNumCasam);
        sai(filho<QLineEdit>(f, "txtNC1"));
        QVERIFY(filho<QLineEdit>(f, "txtNC1")->text().isEmpty());
        filho<QLineEdit>(f, "txtNC2")->setText("0");
        sai(filho<QLineEdit>(f, "txtNC2"));
        QCOMPARE(filho<QLineEdit>(f, "txtNC2")->text(), QString("0"));

        // The marriage date: invalid, then valid in a box empty on entry.
        QVERIFY(filho<QComboBox>(f, "cmbLoc")->currentIndex() <= 0);
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("31/02/1890");
        d.espera(plat::Resposta::Ok, "Deve inserir uma data válida!\r\nUtilize o formato 'DD/MM/YYYY'");
        sai(filho<MaskEdBox>(f, "mskData"));
        QVERIFY(filho<MaskEdBox>(f, "mskData")->estaVazio());
        QVERIFY(!filho<QPushButton>(f, "cmdInt")->isEnabled());
        entra(filho<MaskEdBox>(f, "mskData"));
        // The tick is removed on purpose, so that finding it set after the valid date shows that
        // the rule did it. The earlier invalid date had been emptied, so this entry again counts
        // as an empty box, and the place is filled in too.
        filho<QCheckBox>(f, "chkDF")->setChecked(false);
        filho<MaskEdBox>(f, "mskData")->setText("01/01/1885");
        sai(filho<MaskEdBox>(f, "mskData"));
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->currentText(), QString("Sé -F- 110601"));
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("01/01/1885"));
        QVERIFY(filho<QCheckBox>(f, "chkDF")->isChecked());
        QCOMPARE(filho<QLabel>(f, "lblIdCalc", 0)->text(), QString("25"));
        // A family being inserted has no number until it is stored.
        QVERIFY(!filho<QPushButton>(f, "cmdInt")->isEnabled());

        // Entering a box that held a date: the place is left alone, the start
        // of observation follows.
        escolhe(filho<QComboBox>(f, "cmbLoc"), "Vila-a-Velha -L- 11060101");
        // The box holds 01/01/1885 on entry this time, so the new date changes the start of
        // observation to 02/02/1886 but does not overwrite the place the user has chosen.
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("02/02/1886");
        sai(filho<MaskEdBox>(f, "mskData"));
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->currentText(), QString("Vila-a-Velha -L- 11060101"));
        QCOMPARE(filho<MaskEdBox>(f, "mskini")->Text(), QString("02/02/1886"));
        // Left empty: not exact any more.
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("");
        sai(filho<MaskEdBox>(f, "mskData"));
        QVERIFY(!filho<QCheckBox>(f, "chkDF")->isChecked());

        // Observation dates are checked too, without side effects.
        filho<MaskEdBox>(f, "mskFim")->setText("30/02/1900");
        d.espera(plat::Resposta::Ok, "Deve inserir uma data válida!");
        sai(filho<MaskEdBox>(f, "mskFim"));
        QVERIFY(filho<MaskEdBox>(f, "mskFim")->estaVazio());
        QVERIFY(d.tudoUsado());

        // In "Cons" leaving a field checks nothing.
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QLineEdit>(f, "txtIdade1")->setText("5");
        sai(filho<QLineEdit>(f, "txtIdade1"));
        QCOMPARE(filho<QLineEdit>(f, "txtIdade1")->text(), QString("5"));
    }

    // The rule remembers that the box was empty when the user entered it. Switching to another
    // window and back sends focus events of its own, and the second entry finds a date in the box.
    // If that replaced the memory, the marriage place would not be filled in on the real exit.
    void trocarDeJanelaNaoEsqueceQueADataEstavaVazia()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdIns")->click();
        QVERIFY(filho<QComboBox>(f, "cmbLoc")->currentIndex() <= 0);
        entra(filho<MaskEdBox>(f, "mskData"));
        filho<MaskEdBox>(f, "mskData")->setText("01/01/1885");
        // Away to another window and back, half-way through.
        QFocusEvent fora(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        // Losing focus to another window is not leaving the field.
        QApplication::sendEvent(filho<MaskEdBox>(f, "mskData"), &fora);
        QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // Coming back must not count as a new entry, although the box now holds 01/01/1885.
        QApplication::sendEvent(filho<MaskEdBox>(f, "mskData"), &volta);
        sai(filho<MaskEdBox>(f, "mskData"));
        QCOMPARE(filho<QComboBox>(f, "cmbLoc")->currentText(), QString("Sé -F- 110601"));
        QVERIFY(d.caixas.isEmpty());
    }

    // Typing a number looks the person up at once. Text that is not a number, an unknown number
    // and an empty box all clear the name, its tooltip and the calculated age without a message;
    // the complaint about an unknown father is left to the confirmation. Typing 1 again restores
    // the age of 25.
    void numeroDoConjugeEscritoAMao()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        QCOMPARE(filho<QLabel>(f, "lblIdCalc", 0)->text(), QString("25"));
        for (const QString &t : QStringList{"12a", "98", ""}) {
            filho<QLineEdit>(f, "txtPnind")->setText(t);
            QVERIFY(filho<QLineEdit>(f, "txtPnome")->text().isEmpty());
            QVERIFY(filho<QLineEdit>(f, "txtPnome")->toolTip().isEmpty());
            QVERIFY(filho<QLabel>(f, "lblIdCalc", 0)->text().isEmpty());
        }
        filho<QLineEdit>(f, "txtPnind")->setText("1");
        QCOMPARE(filho<QLabel>(f, "lblIdCalc", 0)->text(), QString("25"));
        QVERIFY(d.caixas.isEmpty());
    }

    // Opens the place picker during an alteration and closes it without choosing. The family
    // window is inactive while the picker is open and must become active again in the same mode,
    // with the alteration still pending.
    void escolhaDoLocalDoCasamento()
    {
        DialogosScript d;
        Cenario c;
        frmFam *f = c.f;
        filho<QPushButton>(f, "cmdAlt")->click();
        filho<QPushButton>(f, "cmdEncLoc")->click();
        auto *picker = Janelas::procura("frmLocalizacao");
        QVERIFY(picker);
        QCOMPARE(PedidoLocal::OrigemActual(), short(4));
        QVERIFY(!f->activa());
        picker->Descarregar();
        // The picker's destruction may be deferred, so it is completed here before the test asks
        // whether the family window is active again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f->activa());
        QCOMPARE(f->modo(), Modos::Edi);   // the alteration goes on
        QVERIFY(d.caixas.isEmpty());
    }

    // close() stands for the title bar's close box and must be refused; the window's own button
    // hides it. Hidden is not unloaded: Janelas still finds the window at the end, and Cenario can
    // unload it in the usual way.
    void fecharEscondeAJanela()
    {
        DialogosScript d;
        Cenario c;
        c.f->Mostrar();
        QVERIFY(c.f->visivel());
        c.f->close();   // the close box does nothing
        QVERIFY(c.f->visivel());
        filho<QPushButton>(c.f, "cmdFechar")->click();
        QVERIFY(!c.f->visivel());
        QVERIFY(Janelas::obter<frmFam>());
    }
    // A changed list refills the combos that offer it in the open windows:
    // the new entry is offered and each combo keeps what it showed, a
    // stand-in for a code the list lacks included.
    void combosRefeitosMantemAEscolha_data()
    {
        // Each row names a window, a combo, the category whose list changes, the item shown before
        // and the entry added. cmbTipoFam displays codes instead of descriptions, so its new entry
        // is looked for as 50, the code under which the test inserts every new infocomplementar
        // entry.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("categoria");   // blank: the professions
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("novo");
        QTest::newRow("situação") << "frmFam" << "cmbSit" << "SitFa" << "Ilegítima" << "*Nova";
        QTest::newRow("tipo, por código") << "frmFam" << "cmbTipoFam" << "TipFa" << "3" << "50";
        QTest::newRow("estado civil 1") << "frmFam" << "cmbEC1" << "EstCi" << "Casado" << "*Nova";
        QTest::newRow("estado civil 2, fora da lista") << "frmFam" << "cmbEC2" << "EstCi" << "código 9 (fora da lista)"
                                                       << "*Nova";
        QTest::newRow("filiação") << "frmInd" << "cmbFiliacao" << "Filia" << "Natural" << "*Nova";
        QTest::newRow("filiação, fora da lista") << "frmInd" << "cmbFiliacao" << "Filia" << "código 9 (fora da lista)"
                                                 << "*Nova";
        QTest::newRow("estado civil") << "frmInd" << "cmbEC" << "EstCi" << "Viúvo" << "*Nova";
        QTest::newRow("estado civil do pai") << "frmInd" << "cmbECPai" << "EstCi" << "Casado" << "*Nova";
        QTest::newRow("estado civil da mãe") << "frmInd" << "cmbECMae" << "EstCi" << "Solteiro" << "*Nova";
        QTest::newRow("profissão") << "frmProf" << "cmbProf" << "" << "Ferreiro" << "Nova";
    }
    void combosRefeitosMantemAEscolha()
    {
        QFETCH(QString, janela);
        QFETCH(QString, combo);
        QFETCH(QString, categoria);
        QFETCH(QString, mostrado);
        QFETCH(QString, novo);
        Cenario c;
        DialogosScript d;
        // These lists are added after the family window has loaded, but before frmInd or frmProf
        // is opened below, so those two windows read them when they load.
        c.bdp.executa({"INSERT INTO infocomplementar VALUES ('Filia', '1', 'Legítimo')",
                       "INSERT INTO infocomplementar VALUES ('Filia', '2', 'Natural')",
                       "INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador'), (2, 'Ferreiro')"});
        QWidget *j = c.f;
        if (janela == "frmInd")
            j = Janelas::carregar<frmInd>();
        else if (janela == "frmProf")
            j = frmProf::Abre(Dono{1, "i", "João"}, nullptr);
        auto *cmb = j->findChild<QComboBox *>(combo);
        QVERIFY(cmb);
        if (mostrado.startsWith("código"))
            MostraCodigoGuardado(cmb, 9);
        else
            cmb->setCurrentIndex(cmb->findText(mostrado));
        QCOMPARE(cmb->currentText(), mostrado);
        const int antes = cmb->count();

        if (categoria.isEmpty()) {
            c.bdp.executa(QString("INSERT INTO profissao (codprof, profissao) VALUES (3, '*Nova')"));
            emit avisoListas().profissoesMudaram();
        } else {
            c.bdp.executa(QString("INSERT INTO infocomplementar VALUES ('%1', '50', '%2')").arg(categoria, novo));
            emit avisoListas().codigosMudaram(categoria);
        }
        QCOMPARE(cmb->count(), antes + 1);
        QVERIFY(cmb->findText(novo) >= 0);
        // The refill must keep the choice by what it shows, since the new entry can move the
        // position of the selected item.
        QCOMPARE(cmb->currentText(), mostrado);
        QVERIFY(d.caixas.isEmpty());
        // Cenario unloads just the window in its f, so another window opened by this test has to
        // be unloaded here, while the database still exists.
        if (j != c.f)
            Janelas::descarregarTodas();
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots, giving
// each _data slot's rows to the test of the same name. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestFrmFam)
#include "tst_frmfam.moc"
#include "platform/MaskEdBox.h"
