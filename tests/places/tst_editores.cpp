// What each reference-list editor varies on the editor base: its messages,
// its numbering or typed codes, its duplicate scope, its deletes and the
// windows it opens.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "AbreEditor.h"
#include "FixtureLocais.h"
#include "core/AvisoListas.h"
#include "core/LigacaoBDP.h"
#include "ControlosEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Estado = EditorLista::Estado;

namespace {

// Counts the whole table and not just the rows of one parent, so a row saved under another parent
// is noticed too. The name is joined into the SQL, so pass a fixed table name.
int linhasDe(const QString &tabela) { return cnBDP().valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

// Finds a grid row by its code, because the order of the rows depends on the marks and names. It
// returns -1 when the code is not listed, which eliminacoes() uses to see that a row has gone.
int indiceDoCodigo(const EditorLista *e, const QString &codigo)
{
    for (int i = 0; i < e->linhas(); ++i)
        if (e->codigoDaLinha(i) == codigo)
            return i;
    return -1;
}

}

// The tests drive the editors through their buttons. The first click on cmdIns or cmdAlt starts
// the command and a second click on the same button confirms it; during an insertion cmdAlt gives
// it up. Message boxes are queued beforehand in a DialogosScript, and the test then checks that
// they all appeared. The database is new for each test and for each data row, so no row sees what
// another saved.
class TestEditores : public QObject {
    Q_OBJECT
private:
    // Owned by the test object: created in init() and deleted in cleanup().
    BdpTeste *bdp = nullptr;

private slots:
    // Qt Test calls this before each test function, and before each row of a table.
    void init()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
        // The gaps in the codes matter. Sacra has 1, 2 and 7, so the next is 8; the professions
        // have 1 and 120, so the next is 121. Foros gives municipality 0706 a second parish,
        // needed for the duplicate name checks. Both zones get type 1, so that a change to 2 can
        // be seen.
        bdp->executa({
            "INSERT INTO infocomplementar VALUES ('TipZo', '1', 'Região')",
            "INSERT INTO infocomplementar VALUES ('TipZo', '2', '*Província')",
            "INSERT INTO infocomplementar VALUES ('Sacra', '1', 'Baptismo')",
            "INSERT INTO infocomplementar VALUES ('Sacra', '2', 'Crisma')",
            "INSERT INTO infocomplementar VALUES ('Sacra', '7', '*Extrema-unção')",
            "INSERT INTO infocomplementar VALUES ('TipIn', 'T', 'Testemunha')",
            "INSERT INTO infocomplementar VALUES ('TipMi', '1', '*Missa cantada')",
            "INSERT INTO infocomplementar VALUES ('TipOf', '1', '*Ofício')",
            "INSERT INTO profissao VALUES (1, 'Lavrador', NULL)",
            "INSERT INTO profissao VALUES (120, '*Moleiro', NULL)",
            "UPDATE zonapais SET tipo = 1",
            "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho) VALUES ('070603', 'Foros', '0706')",
        });
    }
    // The order matters: the windows go first, then the database they read from.
    void cleanup()
    {
        Janelas::descarregarTodas();
        // Deferred deletions normally wait for the event loop, which does not run between tests.
        // This carries them out now, before the database is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
        bdp = nullptr;
    }

    void recusasEMensagens_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("inserir");
        QTest::addColumn<QString>("linha");    // row to alter
        QTest::addColumn<QString>("codigo");   // typed code (typed-code editors)
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        // Keeps each case on one line, with the arguments in the order of the columns. An empty
        // linha goes with an insertion, and an empty codigo means that nothing is typed in the
        // code box.
        auto r = [](const char *n, const char *ed, bool ins, const char *linha, const char *cod, const char *nome,
                    const char *msg) {
            QTest::newRow(n) << QString(ed) << ins << QString(linha) << QString(cod) << QString::fromUtf8(nome)
                             << QString::fromUtf8(msg);
        };
        r("lugar vazio", "frmLugares", true, "", "", "", "Deve inserir o nome do lugar!");
        // The fixture holds "*Casal-de-Cima": the comparison ignores both the case and the mark.
        r("lugar repetido", "frmLugares", true, "", "", "casal-de-cima", "A base de dados já contém um lugar com o nome que inseriu!");
        // A number is not taken as a name and gets the same message as an empty one.
        r("sitio numero", "frmSitios", true, "", "", "12", "Deve inserir o nome do sitio!");
        // The row being altered is 1603020102, and the name belongs to the other site of the same
        // place.
        r("sitio repetido", "frmSitios", false, "1603020102", "", "Castelo", "A base de dados já contém um sitio com o nome que inseriu!");
        r("zona numero", "frmZona", true, "", "", "-3", "Deve inserir um nome de uma zona de um país!");
        r("zona repetida", "frmZona", true, "", "", "NORTE", "A base de dados já contém uma zona com o nome que inseriu!");
        // The name is good and new, but the test never picks a type in the combo, so the type is
        // what is refused.
        r("zona sem tipo", "frmZona", true, "", "", "Leste", "Deve especificar o tipo de zona!");
        // One letter is too short: the code needs two.
        r("pais sem codigo", "frmPais", true, "", "F", "França", "Deve inserir o código do país (duas letras)!");
        // Matches the stored PT, so case does not make a code different.
        r("pais codigo repetido", "frmPais", true, "", "pt", "Lusitânia", "A base de dados já contém um país com o código que inseriu!");
        r("pais vazio", "frmPais", true, "", "FR", "", "Deve inserir um nome de país!");
        r("pais repetido", "frmPais", false, "ES", "", "portugal", "A base de dados já contém um país com o nome que inseriu!");
        r("descricao vazia", "frmInfo", true, "", "", " ", "Deve inserir uma descrição!");
        r("profissao vazia", "frmProfissao", true, "", "", "", "Deve inserir uma designação para a nova profisssão!");
        r("profissao vazia ao alterar", "frmProfissao", false, "1", "", "", "Deve inserir a designação da profissão!");
        r("profissao repetida com marca", "frmProfissao", true, "", "", "moleiro", "Essa profissão já existe!");
        r("distrito sem codigo", "frmDistritos", true, "", "", "Beja", "Deve inserir o código do distrito!");
        r("distrito codigo letra", "frmDistritos", true, "", "A", "Beja", "Deve inserir o código do distrito!");
        // " 7" is trimmed and padded to 07, the code of Évora. Without the padding the duplicate
        // would be missed.
        r("distrito codigo repetido", "frmDistritos", true, "", " 7", "Beja", "A base de dados já contém um distrito com o código que inseriu!");
        r("distrito numero", "frmDistritos", true, "", "2", "12", "Deve inserir o nome do distrito!");
        r("distrito repetido", "frmDistritos", true, "", "2", "évora", "A base de dados já contém um distrito com o nome que inseriu!");
        r("concelho tres digitos", "frmConcelhos", true, "", "123", "Arraiolos", "Deve inserir o código do concelho!");
        // "6" is padded to 06 and put after the district shown, 07, which gives the existing 0706.
        r("concelho codigo repetido", "frmConcelhos", true, "", "6", "Arraiolos", "A base de dados já contém um concelho com o código que inseriu!");
        r("concelho repetido no distrito", "frmConcelhos", true, "", "5", "montemor-o-novo", "A base de dados já contém um concelho com o nome que inseriu!");
        r("freguesia sem codigo", "frmFreguesias", true, "", "-1", "Cabrela", "Deve inserir o código da freguesia!");
        // "01" under municipality 0706 gives 070601, already in the fixture.
        r("freguesia codigo repetido", "frmFreguesias", true, "", "01", "Cabrela", "A base de dados já contém uma freguesia com o código que inseriu!");
        r("freguesia vazia", "frmFreguesias", true, "", "2", "", "Deve inserir o nome da paróquia!");
        r("freguesia vazia ao alterar", "frmFreguesias", false, "070601", "", "", "Deve inserir o nome da freguesia!");
        r("freguesia repetida no concelho", "frmFreguesias", true, "", "2", "foros", "A base de dados já contém uma freguesia com o nome que inseriu!");
        // The outer spaces are dropped before the comparison. The wording for an alteration
        // differs from the one for an insertion above.
        r("freguesia repetida ao alterar", "frmFreguesias", false, "070601", "", " Foros ", "Já existe uma freguesia na base de dados com o nome que inseriu!");
    }
    void recusasEMensagens()
    {
        QFETCH(QString, editor);
        QFETCH(bool, inserir);
        QFETCH(QString, linha);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        // Must exist before the editor opens, so that a box raised on opening also reaches it.
        DialogosScript d;
        EditorLista *e = abreEditor(editor);
        // Maps the editor to the table it writes. The last value also serves any name not listed,
        // so a new editor in the table above needs its own case here.
        const QString tabela = [&] {
            return editor == "frmInfo" ? QString("infocomplementar") : editor == "frmProfissao" ? QString("profissao")
                 : editor == "frmLugares" ? QString("lugar") : editor == "frmSitios" ? QString("sitio")
                 : editor == "frmZona" ? QString("zonapais") : editor == "frmPais" ? QString("pais")
                 : editor == "frmDistritos" ? QString("distrito") : editor == "frmConcelhos" ? QString("concelho")
                 : QString("paroquia");
        }();
        // Taken before the command, to prove at the end that nothing was stored.
        const int n = linhasDe(tabela);
        if (inserir) {
            controlos(e).cmdIns->click();
            // Editors that number by themselves have rows with an empty code, and their code box
            // is left as proposed.
            if (!codigo.isEmpty())
                controlos(e).txtCod->setText(codigo);
        } else {
            e->EscolheLinha(indiceDoCodigo(e, linha));
            // Also catches a code missing from the grid: the index would be -1 and the wrong row
            // would be altered.
            QCOMPARE(e->codigoMostrado(), linha);
            controlos(e).cmdAlt->click();
        }
        controlos(e).txtNome->setText(nome);
        // Queued before the click, because the box opens and is answered while the click is being
        // handled.
        d.espera(plat::Resposta::Ok, mensagem);
        (inserir ? controlos(e).cmdIns : controlos(e).cmdAlt)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(d.caixas[0].texto, mensagem);
        // After a refusal the command stays open, so the user can correct the text and confirm
        // again.
        QCOMPARE(e->estado(), inserir ? Estado::Inserindo : Estado::Alterando);
        QCOMPARE(linhasDe(tabela), n);
    }

    void codigoEGravacao_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("codigo");     // typed, or "" for a proposed code
        QTest::addColumn<QString>("nome");
        // The query joins the columns with "|" so that one text compares the code, the name and
        // the parent. Its first field is the code, which codigoEGravacao() takes out again.
        QTest::addColumn<QString>("sql");        // reads back code and name of the new row
        QTest::addColumn<QString>("esperado");
        // Three meanings: "" when the editor goes back to rest, "-" when it stays inserting with
        // an empty code box, and otherwise the code it proposes next.
        QTest::addColumn<QString>("seguinte");   // code proposed next, or "" when back at rest
        // Places 16030201 and 16030202 exist, so the next is 16030203. The name is stored with the
        // asterisk of a user's entry.
        QTest::newRow("lugar") << "frmLugares" << "" << "Quinta do Outeiro"
                               << "SELECT codlugar || '|' || nomelugar || '|' || codparoquia FROM lugar WHERE nomelugar LIKE '%Outeiro'"
                               << "16030203|*Quinta do Outeiro|160302" << "";
        // Unlike the place editor, this one stays inserting after a save and already proposes the
        // following code.
        QTest::newRow("sitio") << "frmSitios" << "" << "Eira"
                               << "SELECT codsitio || '|' || nomesitio || '|' || codlugar FROM sitio WHERE nomesitio = '*Eira'"
                               << "1603020103|*Eira|16030201" << "1603020104";
        // The numbers after XY are 1 and 12, so the new zone is 13: the highest plus one, compared
        // as numbers and without filling the gap. The final 2 is the type that the test picks.
        QTest::newRow("zona") << "frmZona" << "" << "Leste"
                              << "SELECT codzona || '|' || nomezona || '|' || codpais || '|' || tipo FROM zonapais WHERE nomezona = '*Leste'"
                              << "XY13|*Leste|XY|2" << "";
        // The typed code is stored in capitals, and the name gets no asterisk, as in the other
        // editors with typed codes.
        QTest::newRow("pais") << "frmPais" << "fr" << "França"
                              << "SELECT codpais || '|' || nomepais FROM pais WHERE codpais = 'FR'" << "FR|França" << "-";
        // Sacra has 1, 2 and 7: the new code is 8 and the gap at 3 is not filled.
        QTest::newRow("codigo") << "frmInfo" << "" << "Confirmação"
                                << "SELECT categoria || '|' || codigo || '|' || descricao FROM infocomplementar WHERE codigo = '8'"
                                << "Sacra|8|*Confirmação" << "9";
        QTest::newRow("profissao") << "frmProfissao" << "" << "abc"
                                   << "SELECT codprof || '|' || profissao FROM profissao WHERE codprof = 121"
                                   << "121|*abc" << "122";
        // "5" is padded to 05, and the country is PT although the test chose none.
        QTest::newRow("distrito") << "frmDistritos" << "5" << "Beja"
                                  << "SELECT coddistrito || '|' || nomedistrito || '|' || codpais FROM distrito WHERE nomedistrito = 'Beja'"
                                  << "05|Beja|PT" << "-";
        QTest::newRow("concelho") << "frmConcelhos" << "5" << "Arraiolos"
                                  << "SELECT codconcelho || '|' || nomeconcelho || '|' || coddistrito FROM concelho WHERE nomeconcelho = 'Arraiolos'"
                                  << "0705|Arraiolos|07" << "-";
        // The typed "5" becomes 05 after the code of the municipality shown, 0706.
        QTest::newRow("freguesia") << "frmFreguesias" << "5" << "Cabrela"
                                   << "SELECT codparoquia || '|' || nomeparoquia || '|' || codconcelho FROM paroquia WHERE nomeparoquia = 'Cabrela'"
                                   << "070605|Cabrela|0706" << "-";
    }
    void codigoEGravacao()
    {
        QFETCH(QString, editor);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QFETCH(QString, seguinte);
        DialogosScript d;
        EditorLista *e = abreEditor(editor);
        controlos(e).cmdIns->click();
        if (!codigo.isEmpty()) {
            QVERIFY(!controlos(e).txtCod->isReadOnly());
            controlos(e).txtCod->setText(codigo);
        } else {
            // A proposed code cannot be edited, which keeps the numbering in the hands of the
            // editor.
            QVERIFY(controlos(e).txtCod->isReadOnly());
        }
        // The zone editor refuses to save without a type. findData looks for the stored code 2,
        // not for the position in the list.
        if (auto *z = qobject_cast<frmZona *>(e))
            filho<QComboBox>(z, "cmbTipo")->setCurrentIndex(filho<QComboBox>(z, "cmbTipo")->findData(2));
        controlos(e).txtNome->setText(nome);
        controlos(e).cmdIns->click();
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(cnBDP().valor(sql).toString(), esperado);
        if (seguinte.isEmpty()) {
            QCOMPARE(e->estado(), Estado::Repouso);
            // Back at rest, the editor must stand on the row just saved and not on the one shown
            // before.
            QCOMPARE(e->codigoMostrado(), esperado.section('|', 0, 0));
        } else {
            // Ready for the next one.
            QCOMPARE(e->estado(), Estado::Inserindo);
            QCOMPARE(controlos(e).txtCod->text(), seguinte == "-" ? QString() : seguinte);
            QVERIFY(controlos(e).txtNome->text().isEmpty());
        }
    }

    void eliminacoes_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("preparacao");
        // Holds a piece of the message, enough to tell the reasons for a refusal apart.
        QTest::addColumn<QString>("recusa");   // "" = deleted
        // The two rows below XY are its zones XY1 and XY12.
        QTest::newRow("pais com zonas") << "frmPais" << "XY" << "" << "tem 2 local(is) abaixo dele";
        QTest::newRow("pais com distritos") << "frmPais" << "PT" << "" << "abaixo dele";
        // ES has nothing below it and could be deleted, as the next row shows. The record in
        // infopar is what protects it.
        QTest::newRow("pais da bdp") << "frmPais" << "ES" << "INSERT INTO infopar VALUES ('x', 'y', 'ES')" << "país da paróquia desta BDP";
        QTest::newRow("pais livre") << "frmPais" << "ES" << "" << "";
        // The reference is found by code and kind of place: XY12 with the kind Z.
        QTest::newRow("zona referida") << "frmZona" << "XY12"
            << "INSERT INTO residencia (numero, tiporesid, dataref, localresid, tipolocal) VALUES (1, 'i', '1800-01-01', 'XY12', 'Z')"
            << "fazem referência a ele";
        QTest::newRow("zona livre") << "frmZona" << "XY12" << "" << "";
        QTest::newRow("distrito com concelhos") << "frmDistritos" << "07" << "" << "abaixo dele";
        QTest::newRow("concelho com paroquias") << "frmConcelhos" << "0706" << "" << "abaixo dele";
        // This parish belongs to municipality 1603, which the editor from abreEditor() does not
        // list, so eliminacoes() opens one of its own for it.
        QTest::newRow("paroquia com lugares") << "frmFreguesias" << "160302" << "" << "abaixo dele";
        QTest::newRow("paroquia da bdp") << "frmFreguesias" << "070601" << "INSERT INTO infopar VALUES ('070601', 'C', 'PT')"
                                         << "é a paróquia desta BDP";
        QTest::newRow("paroquia livre") << "frmFreguesias" << "070601" << "" << "";
        // A number in sacramentos refers to a code of Sacra, so code 7 is in use.
        QTest::newRow("codigo em uso") << "frmInfo" << "7" << "INSERT INTO individuo (nind, sacramentos) VALUES (1, 7)"
                                       << "fazem referência a ele";
        // The same number 7, but in a field that does not refer to Sacra, so it must not block the
        // deletion.
        QTest::newRow("codigo livre") << "frmInfo" << "7" << "INSERT INTO individuo (nind, classparoquial) VALUES (1, 7)" << "";
        QTest::newRow("profissao em uso") << "frmProfissao" << "120" << "INSERT INTO profissoes (nind, idprofissao, codprof) VALUES (1, 1, 120)"
                                          << "Não é possível eliminar a profissão seleccionada, pois já existem registos relacionados!";
        QTest::newRow("profissao livre") << "frmProfissao" << "1" << "" << "";
    }
    void eliminacoes()
    {
        QFETCH(QString, editor);
        QFETCH(QString, linha);
        QFETCH(QString, preparacao);
        QFETCH(QString, recusa);
        if (!preparacao.isEmpty())
            bdp->executa(preparacao);
        DialogosScript d;
        // Both branches must have the same type, hence the cast to the base class inside the
        // lambda.
        EditorLista *e = editor == "frmFreguesias" && linha == "160302"
                             ? [] {
                                   auto *f = new frmFreguesias({{"1603", "Melgaço"}}, "1603");
                                   Janelas::regista(f);
                                   return static_cast<EditorLista *>(f);
                               }()
                             : abreEditor(editor);
        e->EscolheLinha(indiceDoCodigo(e, linha));
        QCOMPARE(e->codigoMostrado(), linha);
        const int n = e->linhas();
        // The question comes first and the reason for a refusal after the answer Sim, so the two
        // boxes are queued in that order.
        d.espera(plat::Resposta::Sim, "Tem a certeza que deseja eliminar este registo?");
        if (!recusa.isEmpty())
            d.espera(plat::Resposta::Ok, recusa);
        controlos(e).cmdElim->click();
        QVERIFY(d.tudoUsado());
        // A deletion takes away exactly one row and a refusal none. The next check makes sure that
        // it was the right one.
        QCOMPARE(e->linhas(), recusa.isEmpty() ? n - 1 : n);
        QCOMPARE(indiceDoCodigo(e, linha) >= 0, !recusa.isEmpty());
    }

    void tipoDeZonaNaGrelhaERefeitoPelaListaDeCodigos()
    {
        DialogosScript d;
        auto *z = static_cast<frmZona *>(abreEditor("frmZona"));
        // Marked names first, then the others; the type's description without its mark.
        QCOMPARE(z->textoDaLinha(0, 1), QString("Sul-Este"));
        QCOMPARE(z->textoDaLinha(1, 1), QString("Norte"));
        QCOMPARE(z->textoDaLinha(0, 2), QString("Região"));
        // The type can be chosen just while a command is open.
        QVERIFY(!filho<QComboBox>(z, "cmbTipo")->isEnabled());
        controlos(z).cmdAlt->click();
        QVERIFY(filho<QComboBox>(z, "cmbTipo")->isEnabled());
        // Chosen but not saved yet, which is what the refill of the combo below could lose.
        filho<QComboBox>(z, "cmbTipo")->setCurrentIndex(filho<QComboBox>(z, "cmbTipo")->findData(2));
        // A new zone type arrives while the zone is being altered: the choice stays.
        auto *info = static_cast<frmInfo *>(abreEditor("frmInfo"));
        info->EscolheCategoria("TipZo");
        controlos(info).cmdIns->click();
        // The zone types are 1 and 2, so the new one is 3.
        QCOMPARE(controlos(info).txtCod->text(), QString("3"));
        controlos(info).txtNome->setText("Comarca");
        controlos(info).cmdIns->click();
        // After the save the editor is still inserting, so cmdAlt ends that before the window is
        // closed. The closing is what makes the zone editor refill its combo.
        controlos(info).cmdAlt->click();
        controlos(info).cmdSair->click();
        // Three entries for the types 1, 2 and 3: the refill happened. The next line checks that
        // it kept the choice.
        QCOMPARE(filho<QComboBox>(z, "cmbTipo")->count(), 3);
        QCOMPARE(filho<QComboBox>(z, "cmbTipo")->currentData().toInt(), 2);
        controlos(z).cmdAlt->click();
        // The second click on cmdAlt saves, and XY12 now has the type chosen before the refill
        // instead of the initial 1.
        QCOMPARE(cnBDP().valor("SELECT tipo FROM zonapais WHERE codzona = 'XY12'").toInt(), 2);
        QVERIFY(d.caixas.isEmpty());
    }

    void listaDeCodigosAvisaAsCategoriasMudadasAoFechar()
    {
        DialogosScript d;
        // Created before the editor opens, so that no signal is missed.
        QSignalSpy aviso(&avisoListas(), &AvisoListas::codigosMudaram);
        auto *info = static_cast<frmInfo *>(abreEditor("frmInfo"));
        QCOMPARE(controlos(info).cmdIns->text(), QString("&Inserir"));
        // The category cannot change under a command.
        controlos(info).cmdIns->click();
        QVERIFY(!filho<QComboBox>(info, "cmbCat")->isEnabled());
        controlos(info).txtNome->setText("Unção");
        controlos(info).cmdIns->click();
        controlos(info).cmdAlt->click();
        QVERIFY(filho<QComboBox>(info, "cmbCat")->isEnabled());
        info->EscolheCategoria("TipIn");
        // A category with a code that is not a number still numbers.
        controlos(info).cmdIns->click();
        // The one code in TipIn is T, which counts for nothing in the numbering, so it starts at
        // 1.
        QCOMPARE(controlos(info).txtCod->text(), QString("1"));
        controlos(info).cmdAlt->click();
        // Unmarked codes are protected.
        QCOMPARE(info->codigoMostrado(), QString("T"));
        // The name "Testemunha" has no asterisk, so the first click on cmdAlt is refused instead
        // of starting the alteration.
        d.espera(plat::Resposta::Ok, "Não é possível alterar este registo!");
        controlos(info).cmdAlt->click();
        // Its close box is refused.
        info->close();
        QVERIFY(Janelas::procura("frmInfo"));
        // The change in Sacra was saved long before, but nothing is announced while the window is
        // open.
        QCOMPARE(aviso.count(), 0);
        controlos(info).cmdSair->click();
        // One signal, for Sacra. TipIn was opened and its insertion given up, so it is not
        // announced.
        QCOMPARE(aviso.count(), 1);
        QCOMPARE(aviso.at(0).at(0).toString(), QString("Sacra"));
        QVERIFY(d.tudoUsado());
    }

    void combosDeCodigosRefeitosMantemAEscolha()
    {
        DialogosScript d;
        // Parent of both combos: they are destroyed with it at the end of the test, before
        // cleanup() removes the database.
        QWidget dono;
        auto *sacram = new QComboBox(&dono);
        auto *outro = new QComboBox(&dono);
        RefazComboCodigos(sacram, "Sacra");
        RefazComboCodigos(outro, "TipZo");
        sacram->setCurrentIndex(sacram->findData(2));
        outro->setCurrentIndex(outro->findData(1));
        // Connected after the first fill: from here on the combo refills by itself when its
        // category is announced.
        LigaComboCodigos(sacram, "Sacra");
        LigaComboCodigos(outro, "TipZo");
        // Created after the first choice, so it counts just the changes that a refill causes.
        QSignalSpy mudou(sacram, &QComboBox::currentIndexChanged);
        auto *info = static_cast<frmInfo *>(abreEditor("frmInfo"));
        controlos(info).cmdIns->click();
        controlos(info).txtNome->setText("Unção");
        controlos(info).cmdIns->click();
        controlos(info).cmdAlt->click();
        controlos(info).cmdSair->click();
        // Sacra now has the codes 1, 2, 7 and 8, and the combo holds one entry more than its
        // codes. The new one comes last, shown with its mark.
        QCOMPARE(sacram->count(), 5);
        QCOMPARE(sacram->itemText(4), QString("*Unção"));
        QCOMPARE(sacram->currentData().toInt(), 2);
        QCOMPARE(sacram->currentText(), QString("Crisma"));
        // The refill must stay silent: code that reacts to this signal would take it for a choice
        // made by the user.
        QCOMPARE(mudou.count(), 0);
        // A category that did not change is left alone.
        QCOMPARE(outro->count(), 3);
        QCOMPARE(outro->currentData().toInt(), 1);
        // A code shown but gone from its list stays shown.
        bdp->executa("DELETE FROM infocomplementar WHERE categoria = 'Sacra' AND codigo = '2'");
        RefazComboCodigos(sacram, "Sacra");
        QCOMPARE(sacram->currentText(), QString("Crisma"));
        QCOMPARE(sacram->currentData().toInt(), 2);
        QVERIFY(d.caixas.isEmpty());
    }

    void listaDeCodigosSemCategorias()
    {
        bdp->executa("DELETE FROM categoria");
        DialogosScript d;
        // The box comes up while the window is opening, so it is queued before abreEditor().
        d.espera(plat::Resposta::Ok, "A base de dados não faz referência a categorias!\nContacte o suporte!");
        EditorLista *e = abreEditor("frmInfo");
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas[0].icone, plat::Icone::Critico);
        // abreEditor() still asks for Sacra after the message, and that must not turn the buttons
        // on again.
        QVERIFY(!controlos(e).cmdIns->isEnabled());
        QVERIFY(!controlos(e).cmdAlt->isEnabled());
    }

    void concelhosSemDistritos()
    {
        // Municipalities are listed by district, so without districts there is nothing to insert
        // them under.
        bdp->executa(QStringLiteral("DELETE FROM distrito"));
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Não é possível a edição de concelhos!\nRazão: Não existem registos de distritos.");
        auto *c = static_cast<frmConcelhos *>(abreEditor("frmConcelhos"));
        QVERIFY(d.tudoUsado());
        QVERIFY(!controlos(c).cmdIns->isEnabled());
        QVERIFY(!filho<QPushButton>(c, "cmdFreg")->isEnabled());
        // The way out must stay open when all else is off.
        QVERIFY(controlos(c).cmdSair->isEnabled());
    }

    void caminhosEntreEditores()
    {
        DialogosScript d;
        // Países -> Zonas opens the zone editor on the country shown.
        auto *p = static_cast<frmPais *>(abreEditor("frmPais"));
        // Moves to XY, so that the checks below prove that the zone editor takes the country shown
        // and not a default one.
        p->EscolheLinha(indiceDoCodigo(p, "XY"));
        filho<QPushButton>(p, "cmdZonas")->click();
        auto *z = Janelas::obter<frmZona>();
        QVERIFY(z);
        QCOMPARE(z->CodPai(), QString("XY"));
        QCOMPARE(z->caption(), QString("Zonas de XY - Xilândia"));
        filho<QPushButton>(p, "cmdDist")->click();
        QVERIFY(Janelas::obter<frmDistritos>());
        filho<QPushButton>(Janelas::obter<frmDistritos>(), "cmdConc")->click();
        // Concelhos -> Freguesias on the district's municipalities and the one shown.
        auto *c = Janelas::obter<frmConcelhos>();
        QVERIFY(c);
        // District 16 has one municipality, 1603, which is then shown without further choice.
        QVERIFY(c->EscolheDistrito("16"));
        QCOMPARE(c->codigoMostrado(), QString("1603"));
        // The parent combo and the button are off during a command.
        controlos(c).cmdIns->click();
        QVERIFY(!filho<QComboBox>(c, "cmbDist")->isEnabled());
        QVERIFY(!filho<QPushButton>(c, "cmdFreg")->isEnabled());
        // Gives up the insertion, which turns the button for the parishes on again for the next
        // click.
        controlos(c).cmdAlt->click();
        filho<QPushButton>(c, "cmdFreg")->click();
        auto *f = Janelas::obter<frmFreguesias>();
        QVERIFY(f);
        // One entry, because just the municipalities of district 16 are passed on; 0706 belongs to
        // 07.
        QCOMPARE(filho<QComboBox>(f, "cmbConc")->count(), 1);
        QCOMPARE(filho<QComboBox>(f, "cmbConc")->itemText(0), QString("Melgaço  -1603"));
        QCOMPARE(f->codigoMostrado(), QString("160302"));
        // Freguesias -> Localidades on the parish shown.
        filho<QPushButton>(f, "cmdLug")->click();
        auto *l = Janelas::obter<frmLugares>();
        QVERIFY(l);
        QCOMPARE(l->CodPai(), QString("160302"));
        QCOMPARE(l->caption(), QString("Localidades de Cristóval"));
        // Both places of the fixture, Vila and Casal-de-Cima, belong to this parish.
        QCOMPARE(l->linhas(), 2);
        QVERIFY(d.caixas.isEmpty());
    }
};

// Starts a QApplication, which widgets need. The .moc is included because the test class is
// declared in this .cpp.
QTEST_MAIN(TestEditores)
#include "tst_editores.moc"
