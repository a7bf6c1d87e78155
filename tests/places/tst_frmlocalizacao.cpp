// The place picker: the cascade of levels, the working list and handing the
// chosen place to the window that asked for it.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "FixtureLocais.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "app/frmIni.h"
#include "places/PedidoLocal.h"
#include "places/frmLocalizacao.h"
#include "places/frmLugares.h"
#include "places/frmPesq.h"
#include "places/frmSitios.h"
#include "places/frmZona.h"
#include "Controlos.h"

#include <QPushButton>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <QGroupBox>
#include <QListWidget>

namespace {

// Stand-ins for the windows that ask for a place: each field that asks is a
// place combo of theirs (the open dialog's parish, a line).
class JanelaPedinte : public Janela, public ReceptorLocal {
public:
    explicit JanelaPedinte(const QString &nome) : Janela(nome) {}
    // Makes a place combo owned by the window and fills it before recording it in m_combos. The
    // name matters: RecebeLocal finds its target by object name, so a combo called anything but
    // "cmbLoc" or "cmbLocObito" never receives a place, though LocaisMudaram still refills it.
    QComboBox *combo(const QString &nome)
    {
        auto *c = new QComboBox(this);
        c->setObjectName(nome);
        PreencheLocais(c);
        m_combos << c;
        return c;
    }
    // Routes the chosen place by the origin of the request. The BDP's parish goes as a bare name
    // into a line edit; every other origin goes to a combo, which needs name, type and code
    // together. The looked-up field is used at once, so a test must create it before the picker
    // hands anything over.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override
    {
        if (origem == PedidoLocal::ParoquiaBdp) {
            findChild<QLineEdit *>("txtParoquia")->setText(nome);
            return;
        }
        // Only the death has a combo of its own: origin 3 lands in "cmbLocObito", while 1, 4 and 5
        // all land in "cmbLoc", each in the window that asked.
        const QString campo = origem == PedidoLocal::Obito ? "cmbLocObito" : "cmbLoc";
        PedidoLocal::Selecciona(findChild<QComboBox *>(campo), nome, tipo, codigo);
    }
    void LocaisMudaram() override
    {
        for (QComboBox *c : m_combos)
            RepreencheLocais(c);
    }

private:
    // Plain pointers for the refill; the combos themselves belong to the window as its children
    // and go with it.
    QList<QComboBox *> m_combos;
};

// Registers the window so that it can be looked up by name and so that cleanup() unloads it with
// the others. The returned pointer is good only until then.
JanelaPedinte *carregaPedinte(const QString &nome)
{
    auto *j = new JanelaPedinte(nome);
    Janelas::regista(j);
    return j;
}

// Gives the item texts in order, the blank first item included, so expected lists start with two
// spaces wherever a level has anything to choose.
QStringList itens(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

QStringList lista(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// Reads how a place stands in the working list: 0 is off it, 1 is listed by hand, and 2 is what a
// parish gets when it is assigned to the BDP. Table and column go into the SQL text because a
// placeholder can stand only for a value; the code is bound.
int prioridade(const QString &tabela, const QString &coluna, const QString &codigo)
{
    return cnBDP().valor(QStringLiteral("SELECT prioridade FROM %1 WHERE %2 = ?").arg(tabela, coluna), {codigo}).toInt();
}

// Chooses the item of a code in a level combo as the user would.
void escolhe(QComboBox *c, const QString &codigo)
{
    // Looks the item up by code, since the texts of a level combo carry only the name.
    const int i = frmLocalizacao::IndicePorCodigo(c, codigo);
    // A failed check returns from this helper alone: the test is marked as failed but its
    // remaining lines still run.
    QVERIFY2(i >= 0, qPrintable(c->objectName() + " sem " + codigo));
    // Qt signals a change only when the index differs, so choosing the item already selected does
    // not run the cascade again.
    c->setCurrentIndex(i);
}

void escolhePais(frmLocalizacao *f, const QString &codigo) { escolhe(filho<QComboBox>(f, "cmbPais"), codigo); }

// Walks the Portuguese levels by code prefixes of two more digits each: "160302" chooses "16",
// "1603" and "160302", stopping at the parish, and "1603020101" goes on through the place to the
// site. The country must already be Portugal, and the code may have at most ten digits, one pair
// for each of the five combos.
void escolheAte(frmLocalizacao *f, const QString &codigo)
{
    const QList<QComboBox *> cadeia = {filho<QComboBox>(f, "cmbDistrito"), filho<QComboBox>(f, "cmbConcelho"), filho<QComboBox>(f, "cmbParoquia"), filho<QComboBox>(f, "cmbLugar"), filho<QComboBox>(f, "cmbS")};
    // The order is essential: each choice fills the next combo, so a longer prefix cannot be found
    // before the shorter one has been selected.
    for (int n = 2, k = 0; n <= codigo.size(); n += 2, ++k)
        escolhe(cadeia[k], codigo.left(n));
}

// The picker asked for by `quem` (none: the menu).
frmLocalizacao *abre(short origem, const QString &codParoquia = QString(), Janela *quem = nullptr)
{
    // The picker takes its preselection from this global, so it must be set before opening.
    // Leaving the argument out clears it, which drops any parish left by an earlier step of the
    // same test.
    CodParoquia = codParoquia;
    return PedidoLocal::Abre(quem, origem);
}

// Asks the register of windows, not the object: a window can be unregistered while its deletion is
// still pending.
bool carregado(const QString &nome) { return Janelas::procura(nome) != nullptr; }

}

// Every test gets a freshly built BDP and no open windows, so it may change priorities or even
// drop a table without touching the next one. The codes and names expected below come from the
// shared fixture.
class TestFrmLocalizacao : public QObject {
    Q_OBJECT
private:
    BdpTeste *bdp = nullptr;

private slots:
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
    }
    // The order matters: windows are unloaded first, their deferred deletions are forced through,
    // and only then does the BDP go, so no window outlives the data it reads. The globals last for
    // the whole process, and a parish left in them would be preselected by the next test.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
        bdp = nullptr;
        CodParoquia.clear();
        CodPais.clear();
    }

    // Opening with a parish code walks the cascade down to that parish and stops there: the places
    // are loaded but none is chosen, so the site level is still off.
    void abreNaParoquiaDaBdp()
    {
        DialogosScript d;
        frmLocalizacao *f = abre(0, "160302");
        QCOMPARE(f->caption(), QString("Localização"));
        QCOMPARE(filho<QComboBox>(f, "cmbPais")->currentText(), QString("PT - Portugal"));
        QCOMPARE(filho<QComboBox>(f, "cmbDistrito")->currentText(), QString("Viana do Castelo"));
        QCOMPARE(filho<QComboBox>(f, "cmbConcelho")->currentText(), QString("Melgaço"));
        QCOMPARE(filho<QComboBox>(f, "cmbParoquia")->currentText(), QString("Cristóval"));
        QVERIFY(filho<QComboBox>(f, "cmbLugar")->isEnabled());
        QCOMPARE(itens(filho<QComboBox>(f, "cmbLugar")), QStringList({"  ", "Casal-de-Cima", "Vila"}));
        // The item data holds the number that ends the code: "Vila" is 16030201, so its data is 1,
        // although it stands at index 2.
        QCOMPARE(filho<QComboBox>(f, "cmbLugar")->itemData(2).toInt(), 1);
        QVERIFY(!filho<QComboBox>(f, "cmbS")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdZ")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdLug")->isEnabled());
        // The working list, names as stored, sorted.
        QCOMPARE(lista(filho<QListWidget>(f, "lstLocal")), QStringList({
            "*Adro *velho -S- 1603020102", "*Casal-de-Cima -L- 16030202", "*Sul-Este -Z- XY12",
            "Cristóval -F- 160302", "Montemor-o-Novo -C- 0706", "Portugal -P- PT", "Vila -L- 16030201"}));
        // Removing is enabled because the list has rows, not because one is selected; with an
        // empty list the button is off.
        QVERIFY(filho<QPushButton>(f, "cmdRem")->isEnabled());
        QVERIFY(d.caixas.isEmpty());
        // Its close box is refused.
        f->close();
        QVERIFY(carregado("frmLocalizacao"));
    }

    void abreSemParoquia()
    {
        // With every priority at 0 the working list has nothing to show. This has to happen before
        // the picker opens, because that is when it reads the list.
        bdp->executa("UPDATE pais SET prioridade = 0");
        bdp->executa({"UPDATE zonapais SET prioridade = 0", "UPDATE concelho SET prioridade = 0",
                      "UPDATE paroquia SET prioridade = 0", "UPDATE lugar SET prioridade = 0",
                      "UPDATE sitio SET prioridade = 0"});
        frmLocalizacao *f = abre(0);
        // Without a parish the country still defaults to Portugal, which is why the districts are
        // loaded.
        QCOMPARE(filho<QComboBox>(f, "cmbPais")->currentText(), QString("PT - Portugal"));
        QVERIFY(filho<QComboBox>(f, "cmbDistrito")->isEnabled());
        QCOMPARE(itens(filho<QComboBox>(f, "cmbDistrito")), QStringList({"  ", "Évora", "Viana do Castelo"}));
        // Nothing selected is index -1, distinct from index 0, the blank item a user can choose to
        // undo a level.
        QCOMPARE(filho<QComboBox>(f, "cmbDistrito")->currentIndex(), -1);
        QCOMPARE(filho<QComboBox>(f, "cmbConcelho")->count(), 0);
        QVERIFY(!filho<QComboBox>(f, "cmbConcelho")->isEnabled());
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), 0);
        QVERIFY(!filho<QPushButton>(f, "cmdRem")->isEnabled());
    }

    // Drives one picker through changes of country and level. The chosen place is read after
    // pressing "cmdGuardar" on places that are already listed: the click settles the type, code
    // and name, and the message that follows means the list itself is not altered.
    void cascata()
    {
        DialogosScript d;
        frmLocalizacao *f = abre(0, "160302");

        // Another country: no Portuguese level, its zones instead.
        escolhePais(f, "XY");
        for (QComboBox *c : {filho<QComboBox>(f, "cmbDistrito"), filho<QComboBox>(f, "cmbConcelho"), filho<QComboBox>(f, "cmbParoquia"), filho<QComboBox>(f, "cmbLugar"), filho<QComboBox>(f, "cmbS")}) {
            QCOMPARE(c->count(), 0);
            QVERIFY(!c->isEnabled());
        }
        QVERIFY(filho<QComboBox>(f, "cmbZona")->isEnabled());
        QCOMPARE(itens(filho<QComboBox>(f, "cmbZona")), QStringList({"  ", "Norte", "Sul-Este"}));
        // The number is again the tail of the code, here of more than one digit: "XY12" gives 12,
        // while the item is at index 2.
        QCOMPARE(filho<QComboBox>(f, "cmbZona")->itemData(2).toInt(), 12);
        QVERIFY(filho<QPushButton>(f, "cmdZ")->isEnabled());
        escolhe(filho<QComboBox>(f, "cmbZona"), "XY12");
        // The answer has to be queued before the click, since the message box asks for it while
        // the click is still being handled.
        d.espera(plat::Resposta::Ok, "já se encontra na lista");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(f->tipoEscolhido(), QString("Z"));
        QCOMPARE(f->codigoEscolhido(), QString("XY12"));
        // The stored name is "*Sul-Este"; the mark is dropped from the name that is handed out.
        QCOMPARE(f->nomeEscolhido(), QString("Sul-Este"));

        // A country without zones.
        escolhePais(f, "ES");
        QCOMPARE(filho<QComboBox>(f, "cmbZona")->count(), 0);
        QVERIFY(!filho<QComboBox>(f, "cmbZona")->isEnabled());
        // The zones button depends on the country, not on there being zones, so it works for a
        // country that has none yet.
        QVERIFY(filho<QPushButton>(f, "cmdZ")->isEnabled());

        // Back to Portugal; a parish without places.
        escolhePais(f, "PT");
        QCOMPARE(filho<QComboBox>(f, "cmbZona")->count(), 0);
        // Reaches the parish through "07" and "0706". A level with no rows gets no blank item
        // either, hence the count of 0 rather than 1.
        escolheAte(f, "070601");
        QCOMPARE(filho<QComboBox>(f, "cmbLugar")->count(), 0);
        QVERIFY(!filho<QComboBox>(f, "cmbLugar")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdLug")->isEnabled());

        // A place, then the blank item: the parish is the chosen place again.
        escolheAte(f, "16030201");
        QVERIFY(filho<QComboBox>(f, "cmbS")->isEnabled());
        QVERIFY(filho<QPushButton>(f, "cmdSit")->isEnabled());
        // Index 0 is the blank item. It takes the place back, so the site level and its button go
        // off, and the deepest level still chosen is the parish.
        filho<QComboBox>(f, "cmbLugar")->setCurrentIndex(0);
        QVERIFY(!filho<QComboBox>(f, "cmbS")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdSit")->isEnabled());
        d.espera(plat::Resposta::Ok, "já se encontra na lista");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(f->codigoEscolhido(), QString("160302"));
        QCOMPARE(f->tipoEscolhido(), QString("F"));

        // Choosing the blank district empties everything below it.
        filho<QComboBox>(f, "cmbDistrito")->setCurrentIndex(0);
        QCOMPARE(filho<QComboBox>(f, "cmbConcelho")->count(), 0);
        QCOMPARE(filho<QComboBox>(f, "cmbParoquia")->count(), 0);
        // With the district blank no Portuguese level is left, so the choice falls back to the
        // country, which is in the list already.
        d.espera(plat::Resposta::Ok, "já se encontra na lista");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(f->codigoEscolhido(), QString("PT"));
        QCOMPARE(f->nomeEscolhido(), QString("Portugal"));
        // Proves that all three queued answers were used, so each of the three presses did raise
        // its message.
        QVERIFY(d.tudoUsado());
    }

    // Selecting the index a combo already has raises no change signal in Qt, so SeleccionaItem has
    // to run the cascade by itself. A caller such as the search window depends on this when its
    // path crosses a level that is already right.
    void seleccaoPorOutraJanelaReexecutaACascata()
    {
        frmLocalizacao *f = abre(0, "160302");
        escolheAte(f, "16030201");
        // The sites must be loaded first, or finding them empty at the end would prove nothing.
        QVERIFY(filho<QComboBox>(f, "cmbS")->count() > 0);
        // The same parish selected again from code: the levels below are
        // read again, so no stale place stays chosen.
        f->SeleccionaItem(filho<QComboBox>(f, "cmbParoquia"), filho<QComboBox>(f, "cmbParoquia")->currentIndex());
        // The places were read again but not chosen: index -1, where "Vila" stood before. With no
        // place chosen the sites have nothing to hang from.
        QCOMPARE(filho<QComboBox>(f, "cmbLugar")->currentIndex(), -1);
        QCOMPARE(filho<QComboBox>(f, "cmbS")->count(), 0);
    }

    // Follows one site on and off the list, checking the row on screen and the stored priority
    // together, since both must change or neither.
    void guardarERemover()
    {
        DialogosScript d;
        frmLocalizacao *f = abre(0, "160302");
        escolheAte(f, "1603020101");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(prioridade("sitio", "codsitio", "1603020101"), 1);
        QVERIFY(lista(filho<QListWidget>(f, "lstLocal")).contains("Castelo -S- 1603020101"));
        // Counted after the site went in, so the later checks compare with the list that includes
        // it.
        const int n = filho<QListWidget>(f, "lstLocal")->count();

        // Listed already: message, nothing changes.
        d.espera(plat::Resposta::Ok, "O local que pretende adicionar já se encontra na lista!");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), n);
        QCOMPARE(d.caixas.last().icone, plat::Icone::Informacao);

        // Taken off, after a "No" that changes nothing.
        filho<QListWidget>(f, "lstLocal")->setCurrentRow(lista(filho<QListWidget>(f, "lstLocal")).indexOf("Castelo -S- 1603020101"));
        d.espera(plat::Resposta::Nao, "Deseja retirar o elemento seleccionado da lista?");
        filho<QPushButton>(f, "cmdRem")->click();
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), n);
        d.espera(plat::Resposta::Sim, "Deseja retirar o elemento seleccionado da lista?");
        filho<QPushButton>(f, "cmdRem")->click();
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), n - 1);
        // Taking a place off resets its priority to 0; the place itself stays in its table.
        QCOMPARE(prioridade("sitio", "codsitio", "1603020101"), 0);

        // And put on again.
        filho<QPushButton>(f, "cmdGuardar")->click();
        // The level combos still point at the site, because removing a row does not touch them. No
        // answer is queued, as the place is off the list and no message is due.
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), n);

        // The BDP's own parish leaves the list like any other place.
        filho<QListWidget>(f, "lstLocal")->setCurrentRow(lista(filho<QListWidget>(f, "lstLocal")).indexOf("Cristóval -F- 160302"));
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdRem")->click();
        QCOMPARE(prioridade("paroquia", "codparoquia", "160302"), 0);
        QVERIFY(!lista(filho<QListWidget>(f, "lstLocal")).contains("Cristóval -F- 160302"));

        // Nothing selected: no question, no change.
        filho<QListWidget>(f, "lstLocal")->clearSelection();
        // Clearing the selection leaves a current row behind in a list widget, so the current row
        // is reset as well.
        filho<QListWidget>(f, "lstLocal")->setCurrentRow(-1);
        const int antes = d.caixas.size();
        filho<QPushButton>(f, "cmdRem")->click();
        QCOMPARE(d.caixas.size(), antes);
        QVERIFY(d.tudoUsado());
    }

    // Covers a stored name with a leading mark and with hyphens, which also separate the parts of
    // a row: "*Casal-de-Cima -L- 16030202" must come through whole.
    void guardarMarcadoELugarComHifen()
    {
        // Taken off the list before opening, so that adding it really writes the priority instead
        // of raising the message.
        bdp->executa("UPDATE lugar SET prioridade = 0 WHERE codlugar = '16030202'");
        DialogosScript d;
        frmLocalizacao *f = abre(0, "160302");
        escolheAte(f, "16030202");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QCOMPARE(prioridade("lugar", "codlugar", "16030202"), 1);
        // A count of exactly 1 checks both the text and that the row was not added twice. The list
        // keeps the mark that the level combo hides.
        QCOMPARE(lista(filho<QListWidget>(f, "lstLocal")).count("*Casal-de-Cima -L- 16030202"), 1);
        QVERIFY(d.caixas.isEmpty());
        // The next opening shows it too.
        filho<QPushButton>(f, "cmdSair")->click();
        // The closed picker is only scheduled for deletion; forcing that through makes sure the
        // next one is a new window with a newly read list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = abre(0);
        QVERIFY(lista(filho<QListWidget>(f, "lstLocal")).contains("*Casal-de-Cima -L- 16030202"));
    }

    // Origin 6 asks for the BDP's parish. The working list has no part in it, so it stays empty
    // and cannot be added to, and only a parish is accepted as an answer.
    void paroquiaParaODialogoDeAbertura()
    {
        DialogosScript d;
        JanelaPedinte *ini = carregaPedinte("frmIni");
        auto *txt = new QLineEdit(ini);
        // This is the name RecebeLocal searches for when the origin is the BDP's parish.
        txt->setObjectName("txtParoquia");
        frmLocalizacao *f = abre(6, QString(), ini);
        QVERIFY(!filho<QComboBox>(f, "cmbLugar")->isEnabled());
        QVERIFY(!filho<QComboBox>(f, "cmbS")->isEnabled());
        QVERIFY(!filho<QPushButton>(f, "cmdGuardar")->isEnabled());
        QCOMPARE(filho<QListWidget>(f, "lstLocal")->count(), 0);

        // Only a country: refused, the picker stays.
        d.espera(plat::Resposta::Ok, "Deve seleccionar uma paróquia!");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QVERIFY(carregado("frmLocalizacao"));
        // The asking window stays disabled as long as the picker is open; a refused choice must
        // not release it.
        QVERIFY(!ini->activa());

        // Down the levels to a parish, and a place under it.
        escolheAte(f, "160302");
        // A place is chosen below the parish, yet the parish is what gets handed over: the results
        // are "Cristóval" and 160302, not "Vila" and 16030201.
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030201");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QVERIFY(!carregado("frmLocalizacao"));
        QCOMPARE(txt->text(), QString("Cristóval"));
        QCOMPARE(CodParoquia, QString("160302"));
        QCOMPARE(CodPais, QString("PT"));
        // Priority 2 sets the BDP's parish apart from the places listed by hand, which have 1.
        QCOMPARE(prioridade("paroquia", "codparoquia", "160302"), 2);
        QVERIFY(ini->activa());

        // Another parish, preselected from the one chosen before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The code comes from the global that the first assignment left, so this also checks that
        // an assignment feeds the next preselection.
        f = abre(6, CodParoquia, ini);
        QCOMPARE(filho<QComboBox>(f, "cmbParoquia")->currentText(), QString("Cristóval"));
        escolheAte(f, "070601");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QCOMPARE(txt->text(), QString("Cortiçadas"));
        QCOMPARE(CodParoquia, QString("070601"));
        QCOMPARE(prioridade("paroquia", "codparoquia", "070601"), 2);
        QVERIFY(ini->activa());
        QVERIFY(d.tudoUsado());
    }

    void combosLargosEListaSoForaDaParoquia()
    {
        // Long names fit whole in every level box.
        frmLocalizacao *f = abre(0);
        for (QComboBox *c : {filho<QComboBox>(f, "cmbPais"), filho<QComboBox>(f, "cmbZona"), filho<QComboBox>(f, "cmbDistrito"), filho<QComboBox>(f, "cmbConcelho"), filho<QComboBox>(f, "cmbParoquia"), filho<QComboBox>(f, "cmbLugar"),
                             filho<QComboBox>(f, "cmbS")}) {
            for (const QString &nome : {QStringLiteral("Moreira de Cónegos"), QStringLiteral("Figueira de Castelo Rodrigo")}) {
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                const QSize texto(c->fontMetrics().horizontalAdvance(nome), c->fontMetrics().height());
                // Asks the style for the full box width around the text, frame and arrow included,
                // because comparing with the text width alone would let a cut name pass.
                const int precisa = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, texto, c).width();
                QVERIFY2(c->width() >= precisa, qPrintable(c->objectName() + ": " + nome));
            }
        }
        QVERIFY(filho<QGroupBox>(f, "fraLista")->isVisible());
        // Unloads the picker from code, as its close box is refused; the next one has to be laid
        // out anew for another origin.
        f->Descarregar();

        // The parish of a BDP: the level column and its buttons only.
        f = abre(6);
        QVERIFY(!filho<QGroupBox>(f, "fraLista")->isVisible());
        QVERIFY(filho<QComboBox>(f, "cmbPais")->geometry().right() < f->width());
        // A window narrower than two combos has no room for the list beside the level column, so
        // hiding the list must also have shrunk the window.
        QVERIFY(f->width() < filho<QComboBox>(f, "cmbPais")->width() * 2);
    }

    void paroquiaPeloDialogoVerdadeiro()
    {
        // The real open/create dialog, reached only through its controls' names.
        DialogosScript d;
        frmIni *ini = frmIni::Abre("a");
        auto *botao = ini->findChild<QPushButton *>("Command1");
        auto *txt = ini->findChild<QLineEdit *>("txtParoquia");
        QVERIFY(botao && txt);
        // A click on a disabled button does nothing in Qt, so the button is enabled by hand
        // instead of going through the steps that would enable it.
        botao->setEnabled(true);
        botao->click();
        // The dialog opens the picker itself, so the test has to fetch it from the register of
        // windows.
        auto *f = qobject_cast<frmLocalizacao *>(Janelas::procura("frmLocalizacao"));
        QVERIFY(f);
        // The cast is needed because QCOMPARE wants both sides of the same type and the origin is
        // a short.
        QCOMPARE(PedidoLocal::OrigemActual(), short(6));
        QVERIFY(!ini->activa());
        escolheAte(f, "070601");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QVERIFY(!carregado("frmLocalizacao"));
        QCOMPARE(txt->text(), QString("Cortiçadas"));
        QCOMPARE(CodParoquia, QString("070601"));
        QCOMPARE(CodPais, QString("PT"));
        QCOMPARE(prioridade("paroquia", "codparoquia", "070601"), 2);
        QVERIFY(ini->activa());
        QVERIFY(d.caixas.isEmpty());
    }

    // Uses two asking windows at once to show that a place reaches only the field that asked, and
    // that a combo never ends up with two items for the same place.
    void atribuirAoIndividuoEFamilia()
    {
        DialogosScript d;
        JanelaPedinte *ind = carregaPedinte("frmInd");
        QComboBox *nasc = ind->combo("cmbLoc");
        QComboBox *obito = ind->combo("cmbLocObito");
        // The combo takes in a place missing from the working list just to show it, and later
        // assignments to other fields must leave it alone.
        MostraLocal(obito, "070601", "F");     // a place off the working list
        JanelaPedinte *fam = carregaPedinte("frmFam");
        QComboBox *casam = fam->combo("cmbLoc");
        MostraLocal(casam, "16030202", "L");   // a user-marked place
        // A place the birth combo holds: selected, not added.
        frmLocalizacao *f = abre(1, "160302", ind);
        // The parish is preselected from the global, so only the place has to be chosen.
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030201");
        // Counted before the assignment: the place is in this combo already, so the count must not
        // grow.
        const int n = nasc->count();
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QVERIFY(!carregado("frmLocalizacao"));
        QVERIFY(ind->activa());
        QCOMPARE(nasc->currentText(), QString("Vila -L- 16030201"));
        QCOMPARE(nasc->count(), n);
        // The other place combos keep what they showed.
        QCOMPARE(obito->currentText(), QString("Cortiçadas -F- 070601"));
        QCOMPARE(casam->currentText(), QString("Casal-de-Cima -L- 16030202"));
        QCOMPARE(itens(casam).count("Casal-de-Cima -L- 16030202"), 1);

        // A place it does not hold: added once, then found.
        for (int vez = 0; vez < 2; ++vez) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The first round adds "Castelo" to the death combo and the second finds it there, so
            // the count of that text stays at 1 both times.
            f = abre(3, "160302", ind);
            escolheAte(f, "1603020101");
            filho<QPushButton>(f, "cmdAtribuir")->click();
            QCOMPARE(obito->currentText(), QString("Castelo -S- 1603020101"));
            QCOMPARE(itens(obito).count("Castelo -S- 1603020101"), 1);
            QCOMPARE(nasc->currentText(), QString("Vila -L- 16030201"));
            QVERIFY(ind->activa());
        }

        // A user-marked place for the marriage: no second item.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = abre(4, "160302", fam);
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030202");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        // The stored name has a mark, which these combos leave out; matching must still recognise
        // the item already there.
        QCOMPARE(casam->currentText(), QString("Casal-de-Cima -L- 16030202"));
        QCOMPARE(itens(casam).count("Casal-de-Cima -L- 16030202"), 1);
        QVERIFY(fam->activa());
        QVERIFY(d.caixas.isEmpty());
    }

    // Changes the list from the menu, with no asking window, and checks that the combos of an open
    // window follow. They are told through LocaisMudaram, and a refill must not lose the place a
    // combo is showing.
    void listaAlteradaChegaAosCombosAbertos()
    {
        DialogosScript d;
        JanelaPedinte *ind = carregaPedinte("frmInd");
        QComboBox *nasc = ind->combo("cmbLoc");
        ind->combo("cmbLocObito");
        MostraLocal(nasc, "16030202", "L");

        // From the menu: list a district, take the selected place off, close.
        frmLocalizacao *f = abre(0, "160302");
        // A two-digit code takes one step only, so the district itself is the chosen place.
        escolheAte(f, "07");
        filho<QPushButton>(f, "cmdGuardar")->click();
        filho<QListWidget>(f, "lstLocal")->setCurrentRow(lista(filho<QListWidget>(f, "lstLocal")).indexOf("*Casal-de-Cima -L- 16030202"));
        d.espera(plat::Resposta::Sim);
        filho<QPushButton>(f, "cmdRem")->click();
        filho<QPushButton>(f, "cmdSair")->click();
        QVERIFY(!carregado("frmLocalizacao"));
        QVERIFY(itens(nasc).contains("Évora -D- 07"));
        // The place it showed stays selected, though no longer listed.
        QCOMPARE(LocalDoCombo(nasc).codigo, QString("16030202"));
        QCOMPARE(LocalDoCombo(nasc).tipo, QString("L"));
        QVERIFY(ind->activa());

        // "&Atribuir" from the menu hands nothing and closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = abre(0, "160302");
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030201");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        QVERIFY(!carregado("frmLocalizacao"));
        // With no window to receive it, "Vila" goes nowhere and the combo keeps its own place.
        QCOMPARE(LocalDoCombo(nasc).codigo, QString("16030202"));
        QVERIFY(d.tudoUsado());
    }

    void falhaDaBdpReportadaJanelaFica()
    {
        DialogosScript d;
        frmLocalizacao *f = abre(0, "160302");
        // The walk comes before the table is dropped, because filling the site level reads that
        // same table.
        escolheAte(f, "1603020101");
        bdp->executa("DROP TABLE sitio");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro");
        filho<QPushButton>(f, "cmdGuardar")->click();
        QVERIFY(carregado("frmLocalizacao"));
        // The row must not appear when the write failed, or the list would show a place that is
        // not stored as listed.
        QVERIFY(!lista(filho<QListWidget>(f, "lstLocal")).contains("Castelo -S- 1603020101"));
        QVERIFY(d.tudoUsado());
    }

    void editoresAbertosPeloSeletorRefazemOSeuNivel()
    {
        DialogosScript d;
        JanelaPedinte *resid = carregaPedinte("frmResid");
        QComboBox *cmbLoc = resid->combo("cmbLoc");
        frmLocalizacao *f = abre(5, "160302", resid);
        // Chosen beforehand to check that it survives the refill after the editor closes.
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030202");

        // A new place under the BDP's parish.
        filho<QPushButton>(f, "cmdLug")->click();
        auto *lug = Janelas::obter<frmLugares>();
        QVERIFY(lug);
        QCOMPARE(lug->caption(), QString("Localidades de Cristóval"));
        QCOMPARE(lug->CodPai(), QString("160302"));
        QVERIFY(!f->activa());
        // The insert button is pressed twice: once to begin a new place and once, after typing the
        // name, to store it.
        filho<QPushButton>(lug, "cmdIns")->click();
        filho<QLineEdit>(lug, "txtNome")->setText("Quinta do Outeiro");
        filho<QPushButton>(lug, "cmdIns")->click();
        filho<QPushButton>(lug, "cmdSair")->click();
        QVERIFY(f->activa());
        // The picker has read the level again on the editor's return: the new name stands in its
        // sorted position and pushes "Vila" from index 2 to 3.
        QCOMPARE(itens(filho<QComboBox>(f, "cmbLugar")), QStringList({"  ", "Casal-de-Cima", "Quinta do Outeiro", "Vila"}));
        QCOMPARE(frmLocalizacao::CodigoSeleccionado(filho<QComboBox>(f, "cmbLugar")), QString("16030202"));

        // A site under it, with the close box this time.
        escolhe(filho<QComboBox>(f, "cmbLugar"), "16030203");
        QVERIFY(filho<QComboBox>(f, "cmbS")->count() == 0);
        filho<QPushButton>(f, "cmdSit")->click();
        auto *sit = Janelas::obter<frmSitios>();
        QVERIFY(sit);
        QCOMPARE(sit->caption(), QString("Sítios de Quinta do Outeiro"));
        filho<QPushButton>(sit, "cmdIns")->click();
        filho<QLineEdit>(sit, "txtNome")->setText("Eira");
        filho<QPushButton>(sit, "cmdIns")->click();
        filho<QPushButton>(sit, "cmdAlt")->click();
        sit->close();
        QVERIFY(f->activa());
        QCOMPARE(itens(filho<QComboBox>(f, "cmbS")), QStringList({"  ", "Eira"}));

        // Both can then be handed to the residence.
        escolhe(filho<QComboBox>(f, "cmbS"), "1603020301");
        filho<QPushButton>(f, "cmdAtribuir")->click();
        // The residence combo was filled before this site existed, so the place has to be added as
        // it is handed over.
        QCOMPARE(cmbLoc->currentText(), QString("Eira -S- 1603020301"));
        QVERIFY(d.caixas.isEmpty());
    }

    // While a window opened from the picker is up, the picker is disabled, and closing that window
    // must enable it again. Unlike the picker, both windows here accept their close box.
    void zonasEPesquisaAbertasPeloSeletor()
    {
        DialogosScript d;
        frmLocalizacao *f = abre(0);
        escolhePais(f, "XY");
        filho<QPushButton>(f, "cmdZ")->click();
        auto *z = Janelas::obter<frmZona>();
        QVERIFY(z);
        QCOMPARE(z->caption(), QString("Zonas de XY - Xilândia"));
        QCOMPARE(z->CodPai(), QString("XY"));
        QVERIFY(!f->activa());
        z->close();
        QVERIFY(f->activa());
        filho<QPushButton>(f, "cmdLoc")->click();
        QVERIFY(Janelas::obter<frmPesq>());
        QVERIFY(!f->activa());
        Janelas::obter<frmPesq>()->close();
        QVERIFY(f->activa());
        QVERIFY(d.caixas.isEmpty());
    }
};

QTEST_MAIN(TestFrmLocalizacao)
#include "tst_frmlocalizacao.moc"
