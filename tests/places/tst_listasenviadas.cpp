// The place and code-list editors and the reload of the shipped lists, on a
// BDP of the program's own creation (the 4,260 shipped parishes).
#include "DialogosScript.h"
#include "core/ActualizaListas.h"
#include "core/CriaBDP.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/ModeloLocais.h"
#include "core/Pastas.h"
#include "places/frmConcelhos.h"
#include "places/frmDistritos.h"
#include "places/frmFreguesias.h"
#include "places/frmInfo.h"
#include "places/frmProfissao.h"
#include "places/frmLugares.h"
#include "places/frmPais.h"
#include "places/frmSitios.h"
#include "places/frmZona.h"
#include "ControlosEditor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using ModeloLocais::Nivel;

namespace {

// Every column of one row, or "" when there is none.
QString linha(Nivel n, const QString &codigo)
{
    const auto &d = ModeloLocais::Def(n);
    QSqlQuery q = cnBDP().exec(QString("SELECT * FROM %1 WHERE %2 = ?").arg(d.tabela, d.colCodigo), {codigo});
    if (!q.next())
        return QString();
    QStringList c;
    for (int i = 0; i < q.record().count(); ++i)
        c << q.record().fieldName(i) + "=" + (q.value(i).isNull() ? QString("NULL") : q.value(i).toString());
    return c.join('|');
}

// The editor of a level, open on the parent of the shipped rows used here.
EditorLista *abreEditor(Nivel n)
{
    EditorLista *e = nullptr;
    switch (n) {
    case Nivel::Pais: e = new frmPais(); break;
    case Nivel::Zona: e = new frmZona("BR"); break;
    case Nivel::Distrito: e = new frmDistritos(); break;
    case Nivel::Concelho: e = new frmConcelhos(); break;   // starts on Aveiro (01)
    case Nivel::Paroquia: e = new frmFreguesias({{"0101", "Águeda"}}, "0101"); break;
    case Nivel::Lugar: e = new frmLugares("160302"); break;
    case Nivel::Sitio: e = new frmSitios("16030201"); break;
    }
    Janelas::regista(e);
    e->Mostrar();
    return e;
}

EditorLista *regista(EditorLista *e)
{
    Janelas::regista(e);
    e->Mostrar();
    return e;
}

// A parish or municipality editor on the rows under one parent.
EditorLista *editorNoPai(Nivel n, const QString &pai)
{
    if (n == Nivel::Paroquia)
        return regista(new frmFreguesias({{pai, "?"}}, pai));
    auto *c = static_cast<frmConcelhos *>(regista(new frmConcelhos()));
    c->EscolheDistrito(pai);
    return c;
}

void escolhe(EditorLista *e, const QString &codigo)
{
    for (int i = 0; i < e->linhas(); ++i)
        if (e->codigoDaLinha(i) == codigo)
            e->EscolheLinha(i);
    QCOMPARE(e->codigoMostrado(), codigo);
}

}

class TestListasEnviadas : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_criada;   // a BDP of the program's own creation, kept as made

private slots:
    void initTestCase()
    {
        m_criada = m_dir.filePath("criada.qmb");
        ConstroiBDP(m_criada, PastaDados());
    }
    void init()
    {
        const QString caminho = m_dir.filePath("teste.qmb");
        QFile::remove(caminho);
        QVERIFY(QFile::copy(m_criada, caminho));
        cnBDP().abrir(caminho);
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cnBDP().emTransaccao());
        cnBDP().fechar();
    }

    // What the user did in an editor (or with the picker's working list)
    // is found as the user left it after the reload, run twice.
    void trabalhoDoUtilizadorFica_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("accao");    // novo / nome / obs / marca
        QTest::addColumn<QString>("codigo");   // typed code when new, the shipped row otherwise
        QTest::addColumn<QString>("texto");
        struct Caso { Nivel n; const char *nome, *novo, *nomeNovo, *alterado; };
        // The place editor can neither alter nor mark-less rename a shipped
        // place: its user rows are the new ones.
        const Caso casos[] = {
            {Nivel::Pais, "pais", "XK", "Terra Nova", "ES"},
            {Nivel::Zona, "zona", "", "Amazónia", "BR1"},
            {Nivel::Distrito, "distrito", "50", "Ilha Nova", "01"},
            {Nivel::Concelho, "concelho", "50", "Concelho Novo", "0101"},
            {Nivel::Paroquia, "freguesia", "50", "Freguesia Nova", "010105"},
            {Nivel::Lugar, "lugar", "", "Quinta Nova", ""},
            {Nivel::Sitio, "sitio", "", "Eira Nova", "1603020102"},
        };
        for (const Caso &c : casos) {
            QTest::addRow("%s acrescentado", c.nome) << int(c.n) << "novo" << QString(c.novo) << QString(c.nomeNovo);
            if (*c.alterado) {
                QTest::addRow("%s renomeado", c.nome) << int(c.n) << "nome" << QString(c.alterado) << "(corrigido)";
                QTest::addRow("%s com notas", c.nome) << int(c.n) << "obs" << QString(c.alterado) << "visto no livro 3";
            }
        }
        QTest::addRow("pais na lista de trabalho") << int(Nivel::Pais) << "marca" << "FR" << "";
        QTest::addRow("freguesia na lista de trabalho") << int(Nivel::Paroquia) << "marca" << "010105" << "";
        QTest::addRow("lugar na lista de trabalho") << int(Nivel::Lugar) << "marca" << "16030203" << "";
    }
    void trabalhoDoUtilizadorFica()
    {
        QFETCH(int, nivel);
        QFETCH(QString, accao);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        const Nivel n = Nivel(nivel);
        const auto &d = ModeloLocais::Def(n);
        DialogosScript dialogos;
        QString chave = codigo;
        if (accao == "marca") {
            QCOMPARE(ModeloLocais::DefinePrioridade(n, codigo, 1), 1);
        } else {
            EditorLista *e = abreEditor(n);
            if (accao == "novo") {
                controlos(e).cmdIns->click();
                if (!codigo.isEmpty())
                    controlos(e).txtCod->setText(codigo);
                controlos(e).txtNome->setText(texto);
                if (auto *z = qobject_cast<frmZona *>(e))
                    filho<QComboBox>(z, "cmbTipo")->setCurrentIndex(0);
                controlos(e).cmdIns->click();
                if (e->estado() == EditorLista::Estado::Inserindo)
                    controlos(e).cmdAlt->click();   // the editors that go on inserting
                chave = cnBDP().valor(QString("SELECT %1 FROM %2 WHERE replace(%3, '*', '') = ?")
                                          .arg(d.colCodigo, d.tabela, d.colNome), {texto}).toString();
                QVERIFY(!chave.isEmpty());
            } else {
                escolhe(e, codigo);
                controlos(e).cmdAlt->click();
                if (accao == "nome")
                    controlos(e).txtNome->setText(controlos(e).txtNome->text() + " " + texto);
                else
                    controlos(e).txtObs->setText(texto);
                controlos(e).cmdAlt->click();
            }
            QCOMPARE(e->estado(), EditorLista::Estado::Repouso);
            QVERIFY2(dialogos.caixas.isEmpty(), qPrintable(dialogos.caixas.value(0).texto));
        }
        const QString deixada = linha(n, chave);
        QVERIFY(deixada.contains(accao == "obs" ? texto : accao == "marca" ? QString("prioridade=1") : texto));
        ActualizaLocais(PastaDados());
        QCOMPARE(linha(n, chave), deixada);
        ActualizaLocais(PastaDados());
        QCOMPARE(linha(n, chave), deixada);
        // Nothing else moved: the reload of an untouched BDP is no change.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM paroquia").toInt(), 4260 + (accao == "novo" && n == Nivel::Paroquia));
    }

    // A BDP of the version whose editors wrote no mark: what its user
    // changed in the country, district, municipality and parish editors
    // (and the zone, place and site editors, which marked names "*") is
    // marked once by the upgrade and survives every reload; the rows as
    // shipped stay unmarked, for the reloads to update.
    void actualizacaoMarcaOTrabalhoAntigo()
    {
        const QList<Nivel> niveis = {Nivel::Pais, Nivel::Zona, Nivel::Distrito, Nivel::Concelho,
                                     Nivel::Paroquia, Nivel::Lugar, Nivel::Sitio};
        for (Nivel n : niveis)
            cnBDP().executa(QString("ALTER TABLE %1 DROP COLUMN utilizador").arg(ModeloLocais::Def(n).tabela));
        cnBDP().executa("PRAGMA user_version = 1");
        struct Mudanca { Nivel n; const char *codigo, *coluna, *valor; };
        const Mudanca mudancas[] = {
            {Nivel::Pais, "AD", "nomepais", "Andorra (Principado)"},
            {Nivel::Pais, "ES", "obs", "notas de Espanha"},
            {Nivel::Pais, "FR", "nomepais", "FRANÇA"},   // letter case is a change too
            {Nivel::Zona, "BR1", "nomezona", "*Rio"},
            {Nivel::Distrito, "01", "nomedistrito", "Aveiro (distrito)"},
            {Nivel::Distrito, "02", "obs", "notas de Beja"},
            {Nivel::Concelho, "1603", "nomeconcelho", "Melgaço (vila)"},
            {Nivel::Concelho, "1601", "obs", "notas dos Arcos"},
            {Nivel::Paroquia, "160302", "nomeparoquia", "Castro Laboreiro (serra)"},
            {Nivel::Paroquia, "160301", "obs", "notas de Alvaredo"},
            {Nivel::Lugar, "16030201", "nomelugar", "*Vila Nova"},
            {Nivel::Sitio, "1603020101", "obs", "notas do castelo"},
        };
        for (const Mudanca &m : mudancas) {
            const auto &d = ModeloLocais::Def(m.n);
            QCOMPARE(cnBDP().executa(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(d.tabela, m.coluna, d.colCodigo),
                                     {QString(m.valor), QString(m.codigo)}),
                     1);
        }
        // A place the user added, which the files do not hold.
        cnBDP().executa("INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho) VALUES ('160399', 'Nova', '1603')");

        DialogosScript d;
        d.espera(plat::Resposta::Ok);   // the upgrade's notice
        ActualizaEstrutura();
        QVERIFY(d.tudoUsado());
        ActualizaLocais(PastaDados());
        ActualizaLocais(PastaDados());
        for (const Mudanca &m : mudancas) {
            const auto &def = ModeloLocais::Def(m.n);
            const QString sql = QString("SELECT %1 FROM %2 WHERE %3 = ?").arg("%1", def.tabela, def.colCodigo);
            QCOMPARE(cnBDP().valor(sql.arg(m.coluna), {QString(m.codigo)}).toString(), QString(m.valor));
            QCOMPARE(cnBDP().valor(sql.arg("utilizador"), {QString(m.codigo)}).toInt(), 1);
        }
        QCOMPARE(linha(Nivel::Paroquia, "160399").section('|', 1, 1), QString("nomeparoquia=Nova"));
        // Only those rows were marked.
        int marcadas = 0;
        for (Nivel n : niveis)
            marcadas += cnBDP().valor(QString("SELECT count(*) FROM %1 WHERE utilizador <> 0").arg(ModeloLocais::Def(n).tabela)).toInt();
        QCOMPARE(marcadas, int(std::size(mudancas)) + 1);
    }

    // A shipped row the user deleted and added again under another code,
    // and a name that a newer data folder ships where the user already
    // added it, are not added a second time by a reload, nor what lies
    // under such a row; the reload tells how many rows it left out.
    void recargaNaoRepeteNomes()
    {
        for (const char *sql : {
                 "DELETE FROM pais WHERE codpais = 'AE'",
                 "INSERT INTO pais (codpais, nomepais, utilizador) VALUES ('EA', 'Emirados Árabes Unidos', 1)",
                 "DELETE FROM paroquia WHERE codparoquia = '160305'",
                 "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, utilizador) VALUES ('160378', 'Cristoval', '1603', 1)",
                 // Castro Laboreiro with its six places and two sites.
                 "DELETE FROM sitio WHERE codlugar LIKE '160302%'",
                 "DELETE FROM lugar WHERE codparoquia = '160302'",
                 "DELETE FROM paroquia WHERE codparoquia = '160302'",
                 "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, utilizador) VALUES ('160379', 'castro laboreiro', '1603', 1)",
                 "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, utilizador) VALUES ('160350', 'Nova Freguesia', '1603', 1)",
                 "INSERT INTO lugar (codlugar, nomelugar, codparoquia, utilizador) VALUES ('16030107', '*Quinta Nova', '160301', 1)",
             })
            cnBDP().executa(sql);
        // A newer data folder: the user's two names, and one new place.
        QTemporaryDir novos;
        const QDir enviados(PastaDados());
        for (const QString &f : enviados.entryList(QDir::Files))
            QVERIFY(QFile::copy(enviados.filePath(f), QDir(novos.path()).filePath(f)));
        auto junta = [&](const char *ficheiro, const QByteArray &linhas) {
            QFile f(QDir(novos.path()).filePath(ficheiro));
            QVERIFY(f.open(QIODevice::Append));
            f.write(linhas);   // the files end their last line
        };
        junta("freguesia.dat", "160398; NOVA FREGUESIA ;1603;;0\r\n");
        junta("lugares.dat", "16030199;Quinta Nova;160301;;0\r\n16030198;Quinta Velha;160301;;0\r\n");

        const int deixados = 1 + 1 + (1 + 6 + 2) + 1 + 1;
        QCOMPARE(ActualizaLocais(novos.path()), deixados);
        QCOMPARE(ActualizaLocais(novos.path()), deixados);
        for (const auto &[n, codigo] : QList<QPair<Nivel, QString>>{
                 {Nivel::Pais, "AE"}, {Nivel::Paroquia, "160305"}, {Nivel::Paroquia, "160302"},
                 {Nivel::Lugar, "16030201"}, {Nivel::Sitio, "1603020101"}, {Nivel::Paroquia, "160398"},
                 {Nivel::Lugar, "16030199"}})
            QVERIFY2(linha(n, codigo).isEmpty(), qPrintable(codigo));
        QVERIFY(linha(Nivel::Lugar, "16030198").contains("nomelugar=Quinta Velha"));
        QCOMPARE(ActualizaLocais(PastaDados()), 1 + 1 + (1 + 6 + 2));
    }

    // The profession and code lists leave out in the same way a code the
    // user deleted and added again under another code.
    void recargaNaoRepeteCodigos()
    {
        for (const char *sql : {
                 "DELETE FROM profissao WHERE codprof = 3",
                 "INSERT INTO profissao (codprof, profissao) VALUES (109, '*cavador')",
                 "DELETE FROM infocomplementar WHERE categoria = 'Sacra' AND codigo = '2'",
                 "INSERT INTO infocomplementar VALUES ('Sacra', '19', '*CONFISSÃO')",
             })
            cnBDP().executa(sql);
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(ActualizaProfissoes(PastaDados()), 1);
            QCOMPARE(ActualizaInfoComplementar(PastaDados()), 1);
        }
        QCOMPARE(cnBDP().valor("SELECT group_concat(codprof) FROM profissao WHERE profissao LIKE '%cavador'").toString(),
                 QString("109"));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infocomplementar WHERE categoria = 'Sacra' AND codigo = '2'").toInt(), 0);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infocomplementar WHERE categoria = 'Sacra' AND codigo = '3'").toInt(), 1);
    }

    // Names repeat across the shipped lists ("Barrô" 010105 and 181302,
    // "Lagoa" 0806 and 4201): a name is unique under its parent only, and
    // a row keeps its own name.
    void nomesUnicosSoNoPai_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QString>("codigo");     // typed number to insert, or the row to alter
        QTest::addColumn<QString>("nome");       // "" keeps the name and types notes
        QTest::addColumn<QString>("mensagem");   // "" when accepted
        const int F = int(Nivel::Paroquia), C = int(Nivel::Concelho);
        const QString dupF = "A base de dados já contém uma freguesia com o nome que inseriu!";
        QTest::newRow("notas em Barrô 010105") << F << "0101" << "010105" << "" << "";
        QTest::newRow("notas em Barrô 181302") << F << "1813" << "181302" << "" << "";
        QTest::newRow("notas em Lagoa 0806") << C << "08" << "0806" << "" << "";
        QTest::newRow("notas em Calheta 4501") << C << "45" << "4501" << "" << "";
        QTest::newRow("terceiro Barrô noutro concelho") << F << "0102" << "50" << "Barrô" << "";
        QTest::newRow("Lagoa noutro distrito") << C << "01" << "50" << "Lagoa" << "";
        QTest::newRow("Barrô no mesmo concelho") << F << "0101" << "50" << "barrô" << dupF;
        QTest::newRow("Agadão passa a Barrô") << F << "0101" << "010101" << "Barrô"
                                              << "Já existe uma freguesia na base de dados com o nome que inseriu!";
        QTest::newRow("Lagoa no mesmo distrito") << C << "08" << "50" << "LAGOA"
                                                 << "A base de dados já contém um concelho com o nome que inseriu!";
    }
    void nomesUnicosSoNoPai()
    {
        QFETCH(int, nivel);
        QFETCH(QString, pai);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        const Nivel n = Nivel(nivel);
        DialogosScript d;
        EditorLista *e = editorNoPai(n, pai);
        const bool inserir = codigo.size() == 2;
        if (inserir) {
            controlos(e).cmdIns->click();
            controlos(e).txtCod->setText(codigo);
        } else {
            escolhe(e, codigo);
            controlos(e).cmdAlt->click();
        }
        if (nome.isEmpty())
            controlos(e).txtObs->setText("notas do utilizador");
        else
            controlos(e).txtNome->setText(nome);
        if (!mensagem.isEmpty())
            d.espera(plat::Resposta::Ok, mensagem);
        (inserir ? controlos(e).cmdIns : controlos(e).cmdAlt)->click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(d.caixas.size(), mensagem.isEmpty() ? 0 : 1);
        const auto &def = ModeloLocais::Def(n);
        const QString sql = QString("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 = ?").arg(def.tabela, def.colPai, def.colNome);
        if (nome.isEmpty())
            QVERIFY(linha(n, codigo).contains("obs=notas do utilizador"));
        else
            QCOMPARE(cnBDP().valor(sql, {pai, nome}).toInt(), 1);   // the new one, or the one there already
    }

    // Two editors of one parent propose the same code: the second to
    // confirm is told and given a fresh code, and a new "Inserir" numbers
    // from the BDP, not from the list it read.
    void codigoTomadoNoutraJanela_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("proposto");   // what both propose ("" for typed codes)
        QTest::addColumn<QString>("seguinte");   // B's new proposal
        QTest::newRow("lugar") << "frmLugares" << "16030207" << "16030208";
        QTest::newRow("sitio") << "frmSitios" << "1603020103" << "1603020104";
        QTest::newRow("zona") << "frmZona" << "BR9" << "BR10";
        QTest::newRow("codigo") << "frmInfo" << "9" << "10";
        QTest::newRow("profissao") << "frmProfissao" << "108" << "109";
        QTest::newRow("freguesia digitada") << "frmFreguesias" << "" << "";
    }
    void codigoTomadoNoutraJanela()
    {
        QFETCH(QString, editor);
        QFETCH(QString, proposto);
        QFETCH(QString, seguinte);
        auto abre = [&]() -> EditorLista * {
            if (editor == "frmLugares") return regista(new frmLugares("160302"));
            if (editor == "frmSitios") return regista(new frmSitios("16030201"));
            if (editor == "frmZona") return regista(new frmZona("BR"));
            if (editor == "frmInfo") return regista(new frmInfo());   // on ClaPa, codes 1 to 8
            if (editor == "frmProfissao") return regista(new frmProfissao());
            return editorNoPai(Nivel::Paroquia, "0101");
        };
        auto preenche = [&](EditorLista *e, const QString &nome) {
            if (proposto.isEmpty())
                controlos(e).txtCod->setText("50");
            controlos(e).txtNome->setText(nome);
            if (auto *z = qobject_cast<frmZona *>(e))
                filho<QComboBox>(z, "cmbTipo")->setCurrentIndex(0);
        };
        DialogosScript d;
        EditorLista *a = abre();
        EditorLista *b = abre();
        controlos(a).cmdIns->click();
        controlos(b).cmdIns->click();
        QCOMPARE(controlos(a).txtCod->text(), proposto.isEmpty() ? QString() : proposto);
        QCOMPARE(controlos(b).txtCod->text(), controlos(a).txtCod->text());
        preenche(a, "Nome da janela A");
        controlos(a).cmdIns->click();
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.caixas.value(0).texto));

        preenche(b, "Nome da janela B");
        d.espera(plat::Resposta::Ok, proposto.isEmpty() ? QString("A base de dados já contém uma freguesia com o código que inseriu!")
                                                        : QString("O código %1 foi entretanto dado a outro registo").arg(proposto));
        controlos(b).cmdIns->click();
        QVERIFY(d.tudoUsado());
        QVERIFY(!d.caixas.last().texto.contains("Ocorreu o erro"));
        QCOMPARE(b->estado(), EditorLista::Estado::Inserindo);
        if (proposto.isEmpty())
            return;
        QCOMPARE(controlos(b).txtCod->text(), seguinte);
        QCOMPARE(controlos(b).txtNome->text(), QString("Nome da janela B"));
        // Cancelled and begun again, it proposes the fresh code too.
        controlos(b).cmdAlt->click();
        controlos(b).cmdIns->click();
        QCOMPARE(controlos(b).txtCod->text(), seguinte);
        preenche(b, "Nome da janela B");
        controlos(b).cmdIns->click();
        QCOMPARE(d.caixas.size(), 1);
        int i = 0;
        while (i < b->linhas() && b->codigoDaLinha(i) != seguinte)
            ++i;
        QVERIFY(b->textoDaLinha(i, 1).endsWith("Nome da janela B"));
    }

    // A name is one line: line breaks pasted into it become spaces.
    void nomeNumaLinha()
    {
        DialogosScript d;
        EditorLista *l = regista(new frmLugares("160302"));
        controlos(l).cmdIns->click();
        controlos(l).txtNome->setText("linha1\nlinha2");
        controlos(l).cmdIns->click();
        QCOMPARE(cnBDP().valor("SELECT nomelugar FROM lugar WHERE codlugar = '16030207'").toString(),
                 QString("*linha1 linha2"));
        EditorLista *f = editorNoPai(Nivel::Paroquia, "0101");
        escolhe(f, "010101");
        controlos(f).cmdAlt->click();
        controlos(f).txtNome->setText("Agadão\r\n(corrigido)\u2029");
        controlos(f).cmdAlt->click();
        QCOMPARE(cnBDP().valor("SELECT nomeparoquia FROM paroquia WHERE codparoquia = '010101'").toString(),
                 QString("Agadão (corrigido)"));
        QVERIFY(d.caixas.isEmpty());
    }

    // Cancelling an insert shows the first row in the place, zone and
    // country editors, and the row shown before in the site editor.
    void cancelarInsercao_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("primeira");
        QTest::newRow("lugar") << "frmLugares" << true;
        QTest::newRow("zona") << "frmZona" << true;
        QTest::newRow("pais") << "frmPais" << true;
        QTest::newRow("sitio") << "frmSitios" << false;
    }
    void cancelarInsercao()
    {
        QFETCH(QString, editor);
        QFETCH(bool, primeira);
        EditorLista *e = regista(editor == "frmLugares" ? static_cast<EditorLista *>(new frmLugares("160302"))
                                 : editor == "frmZona"  ? static_cast<EditorLista *>(new frmZona("BR"))
                                 : editor == "frmPais"  ? static_cast<EditorLista *>(new frmPais())
                                                        : static_cast<EditorLista *>(new frmSitios("16030201")));
        e->EscolheLinha(1);
        const QString antes = e->codigoMostrado();
        QCOMPARE(antes, e->codigoDaLinha(1));
        controlos(e).cmdIns->click();
        controlos(e).cmdAlt->click();
        QCOMPARE(e->estado(), EditorLista::Estado::Repouso);
        QCOMPARE(e->codigoMostrado(), primeira ? e->codigoDaLinha(0) : antes);
        QCOMPARE(controlos(e).txtCod->text(), e->codigoMostrado());
    }

    // The code-list editor shows a category on its last code.
    void categoriaNoUltimoCodigo()
    {
        auto *i = static_cast<frmInfo *>(regista(new frmInfo()));
        QCOMPARE(i->codigoMostrado(), QString("8"));   // ClaPa, codes 1 to 8
        QVERIFY(i->EscolheCategoria("Sacra"));
        QVERIFY(i->linhas() > 1);
        QCOMPARE(i->codigoMostrado(), i->codigoDaLinha(i->linhas() - 1));
        QCOMPARE(controlos(i).txtCod->text(), i->codigoMostrado());
    }
};

QTEST_MAIN(TestListasEnviadas)
#include "tst_listasenviadas.moc"
