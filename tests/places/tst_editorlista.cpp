// The editor base shared by the reference-list editors, on a small editor of
// the places of a parish whose policy each test chooses.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "FixtureLocais.h"
#include "core/LigacaoBDP.h"
#include "places/EditorLista.h"
#include "places/RegrasEditores.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace DadosEditores;
using Estado = EditorLista::Estado;
using Marca = EditorLista::Marca;

namespace {

// Each text is different, so a test that expects one also proves which check refused and whether
// it was inserting or altering.
EditorLista::Mensagens mensagens()
{
    EditorLista::Mensagens m;
    m.nomeInsercao = "nome?";
    m.nomeAlteracao = "nome alterado?";
    m.duplicadoInsercao = "repetido!";
    m.duplicadoAlteracao = "repetido ao alterar!";
    m.semMaisCodigos = "sem mais!";
    return m;
}

// The smallest editor the base can drive: it supplies plain controls, proposes codes below one
// fixed parent and counts announcements. Everything else the tests see is the base's own
// behaviour.
class EditorTeste : public EditorLista {
public:
    // The controls below have initialisers in the class, which run after the base constructor and
    // before this body, so they already exist when ligaControlos() receives them.
    EditorTeste(const Politica &p, const QString &pai)
        : EditorLista("frmTeste", TabelaLocal(ModeloLocais::Nivel::Lugar), p, mensagens())
    {
        m_pai = pai;
        ligaControlos(txtCod, txtNome, txtObs, grelha, cmdIns, cmdAlt, cmdElim, cmdSair, {0, 1}, {"Código", "Nome"});
    }
    // This editor's own controls, which the tests drive.
    QLineEdit *txtCod = new QLineEdit(this);
    QLineEdit *txtNome = new QLineEdit(this);
    QLineEdit *txtObs = new QLineEdit(this);
    QTableView *grelha = new QTableView(this);
    QPushButton *cmdIns = new QPushButton(this);
    QPushButton *cmdAlt = new QPushButton(this);
    QPushButton *cmdElim = new QPushButton(this);
    QPushButton *cmdSair = new QPushButton(this);
    // Lets a test check that a change is announced once, and that refused or cancelled work is not
    // announced.
    int anuncios = 0;

protected:
    // Takes the codes of the listed rows and asks for the next one under the parent: with 16030201
    // and 16030202 under 160302 it gives 16030203. When none is left it returns an empty string,
    // which the base answers with the semMaisCodigos message.
    QString proporCodigo(const QList<Registo> &linhas) override
    {
        QStringList c;
        for (const Registo &r : linhas)
            c << r.codigo;
        return RegrasEditores::ProximoSegmento(m_pai, c).value_or(QString());
    }
    void anunciaMudanca() override { ++anuncios; }
};

// Reads straight from the database, so the tests compare what was stored and not what the window
// shows. The QVariant keeps NULL apart from empty text, which the checks on obs need.
QVariant coluna(const QString &col, const QString &codlugar)
{
    return cnBDP().valor(QString("SELECT %1 FROM lugar WHERE codlugar = ?").arg(col), {codlugar});
}

}

// Each test function and each data row starts from a new database with the fixture's two places in
// parish 160302: 16030201 Vila, stored without the mark, and 16030202 *Casal-de-Cima, stored with
// it.
class TestEditorLista : public QObject {
    Q_OBJECT
private:
    BdpTeste *bdp = nullptr;

    // Registers the window before showing it, so that cleanup() can unload it through Janelas.
    // Tests must not delete the editor themselves.
    EditorTeste *abre(EditorLista::Politica p = {}, const QString &pai = "160302")
    {
        auto *e = new EditorTeste(p, pai);
        Janelas::regista(e);
        e->Mostrar();
        return e;
    }
    EditorLista::Politica marcada(Marca m = Marca::ProtegeEliminar)
    {
        EditorLista::Politica p;
        p.marca = m;
        return p;
    }
    // Gives the buttons in fixed order, insert, alter, delete, close, with "-" for a disabled one.
    // One comparison thus covers both captions and enabled states.
    static QStringList estadoBotoes(const EditorTeste *e)
    {
        QStringList r;
        for (QPushButton *b : {e->cmdIns, e->cmdAlt, e->cmdElim, e->cmdSair})
            r << (b->isEnabled() ? b->text() : "-");
        return r;
    }

private slots:
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
    }
    // The windows must be really destroyed before the database they work on, hence the forced
    // deferred deletions ahead of the delete.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
        bdp = nullptr;
    }

    // Follows one window through rest, insertion and alteration, cancelling both times, and checks
    // at the end that the stored row never changed.
    void tabelaDeEstados()
    {
        DialogosScript d;
        EditorTeste *e = abre(marcada());
        QCOMPARE(e->linhas(), 2);
        // The row is stored as *Casal-de-Cima; the list shows it without the mark.
        QCOMPARE(e->textoDaLinha(1, 1), QString("Casal-de-Cima"));
        QCOMPARE(e->codigoMostrado(), QString("16030201"));
        QCOMPARE(estadoBotoes(e), QStringList({"Inserir", "Alterar", "Eliminar", "Fechar"}));
        QVERIFY(e->grelha->isEnabled());
        QVERIFY(e->txtNome->isReadOnly());

        e->EscolheLinha(1);
        e->cmdIns->click();
        QCOMPARE(e->estado(), Estado::Inserindo);
        // While inserting, the insert button confirms and the alter button cancels. The list is
        // locked so the user cannot move to another row halfway, and the code stays read-only
        // because the editor proposes it.
        QCOMPARE(estadoBotoes(e), QStringList({"conf&Irmar", "cance&Lar", "-", "-"}));
        QVERIFY(!e->grelha->isEnabled());
        QVERIFY(!e->txtNome->isReadOnly());
        QVERIFY(e->txtCod->isReadOnly());
        QCOMPARE(e->txtCod->text(), QString("16030203"));
        QVERIFY(e->txtNome->text().isEmpty());
        // Cancelling goes back to the row shown before.
        e->cmdAlt->click();
        QCOMPARE(e->estado(), Estado::Repouso);
        QCOMPARE(e->codigoMostrado(), QString("16030202"));
        QCOMPARE(e->txtNome->text(), QString("Casal-de-Cima"));

        e->cmdAlt->click();
        // While altering, the roles move one button along: alter confirms and delete cancels. That
        // is why the cancelling click below is on cmdElim and removes nothing.
        QCOMPARE(estadoBotoes(e), QStringList({"-", "conf&Irmar", "cance&Lar", "-"}));
        e->txtNome->setText("Outro");
        // Cancelling an alteration shows the row as stored again.
        e->cmdElim->click();
        QCOMPARE(e->estado(), Estado::Repouso);
        QCOMPARE(e->txtNome->text(), QString("Casal-de-Cima"));
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(coluna("nomelugar", "16030202").toString(), QString("*Casal-de-Cima"));
    }

    // The parish 070601 has no places, so only inserting and closing are possible and the first
    // code proposed is 07060101. The captions at rest carry their shortcut letters because the
    // policy asks for them.
    void teclasEmRepousoEPaiVazio()
    {
        EditorLista::Politica p = marcada();
        p.teclasEmRepouso = true;
        EditorTeste *e = abre(p, "070601");
        QCOMPARE(estadoBotoes(e), QStringList({"&Inserir", "-", "-", "&Fechar"}));
        QVERIFY(e->txtNome->text().isEmpty());
        e->cmdIns->click();
        QCOMPARE(e->txtCod->text(), QString("07060101"));
    }

    // Runs the same insertion under both policies. The simple one returns to rest on the new row;
    // the continuous one at once offers the next code with an empty name.
    void insercaoSimplesVoltaAoRepousoContinuaSegue()
    {
        for (bool continua : {false, true}) {
            EditorLista::Politica p = marcada();
            p.insercaoContinua = continua;
            EditorTeste *e = abre(p);
            e->cmdIns->click();
            e->txtNome->setText("  Quinta do Outeiro ");
            e->cmdIns->click();
            // The outer spaces typed by the user are dropped and the mark is added in front. Notes
            // left empty are stored as NULL, not as empty text.
            QCOMPARE(coluna("nomelugar", "16030203").toString(), QString("*Quinta do Outeiro"));
            QVERIFY(coluna("obs", "16030203").isNull());
            QCOMPARE(coluna("prioridade", "16030203").toInt(), 0);
            QCOMPARE(e->linhas(), 3);
            if (continua) {
                QCOMPARE(e->estado(), Estado::Inserindo);
                QCOMPARE(e->txtCod->text(), QString("16030204"));
                QVERIFY(e->txtNome->text().isEmpty());
                // Cancelling the follow-up insertion shows the row just stored, so from here both
                // policies must show the same thing.
                e->cmdAlt->click();
            } else {
                QCOMPARE(e->estado(), Estado::Repouso);
            }
            QCOMPARE(e->codigoMostrado(), QString("16030203"));
            QCOMPARE(e->txtNome->text(), QString("Quinta do Outeiro"));
            e->Descarregar();
            QCOMPARE(e->anuncios, 1);
            // Without this the second pass would be offered 16030204 and the codes expected above
            // would not match.
            bdp->executa("DELETE FROM lugar WHERE codlugar = '16030203'");
        }
    }

    // ficaNaCaixa is what the name box holds after the refusal: a refused insertion empties it, a
    // refused alteration brings back the stored name without its mark.
    void nomeRecusado_data()
    {
        QTest::addColumn<bool>("inserir");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("ficaNaCaixa");
        QTest::newRow("vazio") << true << "  " << "nome?" << "";
        QTest::newRow("numero") << true << "123" << "nome?" << "";
        QTest::newRow("negativo") << true << "-3" << "nome?" << "";
        // A comma counts as a decimal separator here, so "1,5" is refused as a number just like
        // "123".
        QTest::newRow("decimal") << true << "1,5" << "nome?" << "";
        QTest::newRow("repetido") << true << "vila" << "repetido!" << "";
        // Differs from the stored *Casal-de-Cima by a leading space, by case and by the mark; none
        // of these makes the name a new one.
        QTest::newRow("repetido com marca") << true << " CASAL-DE-CIMA" << "repetido!" << "";
        QTest::newRow("alterar vazio") << false << "" << "nome alterado?" << "Casal-de-Cima";
        QTest::newRow("alterar para outro") << false << "Vila" << "repetido ao alterar!" << "Casal-de-Cima";
    }
    void nomeRecusado()
    {
        QFETCH(bool, inserir);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, ficaNaCaixa);
        DialogosScript d;
        EditorTeste *e = abre(marcada());
        e->EscolheLinha(1);
        (inserir ? e->cmdIns : e->cmdAlt)->click();
        e->txtNome->setText(nome);
        // The answer is queued before the click that opens the box. tudoUsado() then proves the
        // message did appear, and the box count that no other came with it.
        d.espera(plat::Resposta::Ok, mensagem);
        (inserir ? e->cmdIns : e->cmdAlt)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas.size(), 1);
        // A refusal leaves the editor in the state it was in, so the user can correct the name and
        // confirm again.
        QCOMPARE(e->estado(), inserir ? Estado::Inserindo : Estado::Alterando);
        QCOMPARE(e->txtNome->text(), ficaNaCaixa);
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM lugar").toInt(), 2);
        QCOMPARE(coluna("nomelugar", "16030202").toString(), QString("*Casal-de-Cima"));
    }

    // The counterpart of nomeRecusado(): Vila already exists in parish 160302 but is accepted in
    // 070601, and a row does not count as a duplicate of itself when only its notes change.
    void nomeAceite()
    {
        DialogosScript d;
        // The same name under another parish.
        EditorTeste *outra = abre(marcada(), "070601");
        outra->cmdIns->click();
        outra->txtNome->setText("Vila");
        outra->cmdIns->click();
        QCOMPARE(coluna("nomelugar", "07060101").toString(), QString("*Vila"));
        outra->Descarregar();
        // Its own name, only the observations changed; then emptied again.
        EditorTeste *e = abre(marcada());
        e->EscolheLinha(1);
        e->cmdAlt->click();
        e->txtObs->setText("junto à igreja");
        e->cmdAlt->click();
        QCOMPARE(coluna("obs", "16030202").toString(), QString("junto à igreja"));
        e->cmdAlt->click();
        e->txtObs->clear();
        e->cmdAlt->click();
        QVERIFY(coluna("obs", "16030202").isNull());
        QVERIFY(d.caixas.isEmpty());
    }

    // The mark travels as an int and is cast back in the test. The last column stays empty for the
    // first row because there the alteration is refused and nothing is written.
    void regrasDaMarca_data()
    {
        QTest::addColumn<int>("marca");
        QTest::addColumn<QString>("alterarSemMarca");   // message, or "" when allowed
        QTest::addColumn<bool>("eliminaSemMarca");
        QTest::addColumn<QString>("gravado");           // the unmarked row after an alteration
        QTest::newRow("protege tudo") << int(Marca::ProtegeTudo) << "Não é possível editar este registo!" << false << "";
        QTest::newRow("protege eliminar") << int(Marca::ProtegeEliminar) << "" << false << "*Vila Nova";
        QTest::newRow("livre") << int(Marca::Livre) << "" << true << "*Vila Nova";
        QTest::newRow("sem marca") << int(Marca::Nenhuma) << "" << true << "Vila Nova";
    }
    void regrasDaMarca()
    {
        QFETCH(int, marca);
        QFETCH(QString, alterarSemMarca);
        QFETCH(bool, eliminaSemMarca);
        QFETCH(QString, gravado);
        // Vila, the unmarked row under test, has sites below it; with them gone, the mark alone
        // decides what happens to it.
        bdp->executa("DELETE FROM sitio");
        DialogosScript d;
        EditorTeste *e = abre(marcada(Marca(marca)));
        QCOMPARE(e->codigoMostrado(), QString("16030201"));
        if (!alterarSemMarca.isEmpty())
            d.espera(plat::Resposta::Ok, alterarSemMarca);
        e->cmdAlt->click();
        if (alterarSemMarca.isEmpty()) {
            e->txtNome->setText("Vila Nova");
            e->cmdAlt->click();
            QCOMPARE(coluna("nomelugar", "16030201").toString(), gravado);
            // Under ProtegeEliminar and Livre the alteration has just added the mark. The unmarked
            // name is put back and the window opened anew, so that deletion is tried on an
            // unmarked row as the case requires.
            bdp->executa("UPDATE lugar SET nomelugar = 'Vila' WHERE codlugar = '16030201'");
            e->Descarregar();
            e = abre(marcada(Marca(marca)));
        } else {
            QCOMPARE(e->estado(), Estado::Repouso);
        }
        // Where deletion is allowed the editor asks first, and the answer No keeps the row; where
        // it is not, it refuses without asking. Either way two rows remain.
        if (eliminaSemMarca)
            d.espera(plat::Resposta::Nao, "Tem a certeza");
        else
            d.espera(plat::Resposta::Ok, "Não é possível eliminar este registo!");
        e->cmdElim->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM lugar").toInt(), 2);
    }

    // The confirmation comes first and the refusal after it, so each refused deletion needs two
    // queued answers. The Livre policy keeps the mark from getting in the way.
    void eliminaRecusadoEnquantoReferidoOuComFilhos()
    {
        DialogosScript d;
        EditorTeste *e = abre(marcada(Marca::Livre));
        // Vila has sites.
        d.espera(plat::Resposta::Sim, "Tem a certeza");
        d.espera(plat::Resposta::Ok, "tem 2 local(is) abaixo dele");
        e->cmdElim->click();
        // Casal-de-Cima is someone's birth place.
        bdp->executa("INSERT INTO individuo (nind, nome, localnasc, tipolocalnasc) VALUES (1, 'Ana', '16030202', 'l')");
        e->EscolheLinha(1);
        d.espera(plat::Resposta::Sim);
        d.espera(plat::Resposta::Ok, "há 1 registo(s) que fazem referência a ele");
        e->cmdElim->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM lugar").toInt(), 2);
        // Two refused deletions changed nothing, so there is nothing to announce.
        QCOMPARE(e->anuncios, 0);

        // Free of both: removed, and the row before it shown.
        bdp->executa("DELETE FROM individuo");
        d.espera(plat::Resposta::Sim);
        e->cmdElim->click();
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM lugar").toInt(), 1);
        QCOMPARE(e->codigoMostrado(), QString("16030201"));
        // Vila's sites are what blocked its deletion at the start; without them the last row can
        // go too, leaving the empty window checked next.
        bdp->executa("DELETE FROM sitio");
        d.espera(plat::Resposta::Sim);
        e->cmdElim->click();
        QCOMPARE(e->linhas(), 0);
        QVERIFY(e->txtCod->text().isEmpty());
        QCOMPARE(estadoBotoes(e), QStringList({"Inserir", "-", "-", "Fechar"}));
        // The numbering then starts again.
        e->cmdIns->click();
        QCOMPARE(e->txtCod->text(), QString("16030201"));
    }

    // The row is changed behind the window's back after the alteration began. Confirming must not
    // overwrite that change: the stored name stays *Casal, and the editor remains in alteration
    // with its message shown.
    void alteracaoDeLinhaMudadaEntretantoERecusada()
    {
        DialogosScript d;
        EditorTeste *e = abre(marcada());
        e->EscolheLinha(1);
        e->cmdAlt->click();
        bdp->executa("UPDATE lugar SET nomelugar = '*Casal' WHERE codlugar = '16030202'");
        e->txtNome->setText("Casal de Baixo");
        d.espera(plat::Resposta::Ok, "alterado ou eliminado entretanto");
        e->cmdAlt->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(coluna("nomelugar", "16030202").toString(), QString("*Casal"));
        QCOMPARE(e->estado(), Estado::Alterando);
    }

    // With 16030299 stored, no two-digit number follows, although 03 to 98 are free: gaps are not
    // filled. The insertion never starts and the row shown before stays in place.
    void numeracaoEsgotada()
    {
        DialogosScript d;
        bdp->executa("INSERT INTO lugar (codlugar, nomelugar, codparoquia) VALUES ('16030299', '*Fim', '160302')");
        EditorTeste *e = abre(marcada());
        d.espera(plat::Resposta::Ok, "sem mais!");
        e->cmdIns->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(e->estado(), Estado::Repouso);
        QCOMPARE(e->codigoMostrado(), QString("16030201"));
    }

    void fecharSoEmRepousoEAnunciaSoSeMudou()
    {
        EditorTeste *e = abre(marcada());
        QPointer<EditorTeste> p(e);
        e->cmdIns->click();
        // Called directly because the close button is disabled during an insertion and click() on
        // it would do nothing. The handler itself must also refuse to close outside the rest
        // state.
        e->cmdSair_Click();
        QVERIFY(Janelas::procura("frmTeste"));
        // Cancelling brings the editor back to rest, after which the close button works. Nothing
        // was stored, so closing announces nothing.
        e->cmdAlt->click();
        e->cmdSair->click();
        QVERIFY(!Janelas::procura("frmTeste"));
        QCOMPARE(e->anuncios, 0);
    }
};

QTEST_MAIN(TestEditorLista)
#include "tst_editorlista.moc"
