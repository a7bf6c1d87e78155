// Reload of the reference lists: user rows and marks kept, a bad file
// refused with no change, each reload one transaction.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/ActualizaListas.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "app/frmQMB.h"
#include "Controlos.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <QAction>

#include <functional>
#include <sqlite3.h>

namespace {

// Handed to tabelas() to photograph the whole hierarchy of places, from country down to site,
// before and after a reload.
const QStringList TabelasLocais = {"pais", "zonapais", "distrito", "concelho", "paroquia", "lugar", "sitio"};

// A data folder with small Windows-1252 files.
class PastaDadosTeste {
public:
    // These rows are chosen against those of fixtureBdp: ES is new to the BDP, ZZ clashes with a
    // row of the user's, PT and 1603 carry a different priority, and profession 2 and code Filia 9
    // clash with rows starred in the BDP. Change one side and the expected strings of the tests
    // change too.
    PastaDadosTeste()
    {
        escreve("paises.dat", "codpais;nomepais;obs;prioridade\nPT;Portugal;;0\nES;Espanha;;0\nZZ;Zelândia;;0\n");
        escreve("zonas.dat", "codzona;nomezona;codpais;tipo;obs;prioridade\n");
        escreve("distrito.dat", "coddistrito;nomedistrito;codpais;obs;prioridade\n16;Viana do Castelo;PT;;0\n");
        escreve("concelho.dat", "codconcelho;nomeconcelho;coddistrito;obs;prioridade\n1603;Melgaço;16;;0\n");
        escreve("freguesia.dat", "codparoquia;nomeparoquia;codconcelho;obs;prioridade\n160301;Nova;1603;;1\n");
        escreve("lugares.dat", "codlugar;nomelugar;codparoquia;obs;prioridade\n");
        escreve("sitio.dat", "codsitio;nomesitio;codlugar;obs;prioridade\n");
        escreve("prof.dat", "codprof;profissao;obs\n1;lavrador agrícola;\n2;jornaleiro;\n5;pescador;\n");
        escreve("dados.dat", "categoria;codigo;descricao\nFilia;1;Legítimo\nFunPa;3;Pároco; encomendado\nFilia;9;Outro\n");
    }
    QString pasta() const { return m_dir.path(); }
    // Replaces the whole file. The text is encoded to Windows-1252 and written with no newline
    // translation, so line numbers in the expected messages can be counted from the "\n" in the
    // literal.
    void escreve(const QString &nome, const QString &texto)
    {
        QFile f(m_dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder cp("windows-1252");
        f.write(cp(texto));
    }
    void apaga(const QString &nome) { QFile::remove(m_dir.filePath(nome)); }

private:
    QTemporaryDir m_dir;
};

// The BDP before a reload. A user's row is marked either by utilizador = 1 (country ZZ) or by a
// leading "*" in its name (profession 2, code Filia 9, place 16030301). Country OL and profession
// 4 are in use by individual 1, while profession 3 and code TipIn X are neither marked nor used.
void fixtureBdp(BdpTeste &bdp)
{
    bdp.defineParoquia("160302", "Cristóval");
    bdp.executa({
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('PT', 'Portugal', 1)",
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('XY', 'Xilândia', 0)",
        "INSERT INTO pais (codpais, nomepais, prioridade, utilizador) VALUES ('ZZ', 'Terra Nova', 1, 1)",
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('OL', 'Reino Antigo', 0)",
        "INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('16', 'Viana', 'PT', 0)",
        "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('1603', 'Melgaço', '16', 1)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160301', 'Velha', '1603', 0)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160302', 'Cristóval', '1603', 2)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160303', 'Sem uso', '1603', 0)",
        "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('16030301', '*Casal', '160303', 1)",
        "INSERT INTO individuo (nind, nome, localnasc, tipolocalnasc) VALUES (1, 'Ana', 'OL', 'P')",
        "INSERT INTO profissao (codprof, profissao) VALUES (1, 'lavrador')",
        "INSERT INTO profissao (codprof, profissao) VALUES (2, '*ferreiro de prata')",
        "INSERT INTO profissao (codprof, profissao) VALUES (3, 'alfaiate')",
        "INSERT INTO profissao (codprof, profissao) VALUES (4, 'moleiro')",
        "INSERT INTO profissoes (nind, idprofissao, codprof) VALUES (1, 1, 4)",
        "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Filia', '1', 'Legitimo')",
        "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Filia', '9', '*Exposto')",
        "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('TipIn', 'X', 'Antigo')",
    });
}

// Flattens a result to one line per row with "|" between the values. NULL is spelled out so that
// it cannot be taken for an empty text: a code PT with a null remark reads "PT|NULL", with an
// empty one "PT|".
QString linhas(const QString &sql)
{
    QStringList l;
    QSqlQuery q = cnBDP().exec(sql);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        l << c.join('|');
    }
    return l.join('\n');
}

// Reads every column, so a change to a field no test names still shows. The fixed order makes two
// snapshots comparable as plain strings, whatever order the rows were written in.
QString tabelas(const QStringList &nomes)
{
    QString s;
    for (const QString &t : nomes)
        s += t + ":\n" + linhas("SELECT * FROM " + t + " ORDER BY 1, 2") + "\n";
    return s;
}

// A global because SQLite takes a plain C function as its hook. The hook must return 0: any other
// value turns the commit into a rollback.
int commits = 0;
int contaCommit(void *) { ++commits; return 0; }

// Commits the reload makes on cnBDP's connection.
int commitsDe(const std::function<void()> &f)
{
    // Qt's SQLite driver hands out its handle as a QVariant holding a sqlite3 pointer. constData()
    // gives the address of that pointer, hence the extra dereference. The connection has to be
    // open, and f must keep using this same one.
    const QVariant v = cnBDP().db().driver()->handle();
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
    commits = 0;
    // The hook also fires for a statement that writes outside an explicit transaction, since
    // SQLite commits it by itself. A count of 1 therefore shows that the reload's writes went
    // through together; two separate inserts would give 2.
    sqlite3_commit_hook(h, contaCommit, nullptr);
    f();
    sqlite3_commit_hook(h, nullptr, nullptr);
    return commits;
}

// A reload from a folder whose file is bad (or missing, when conteudo is
// empty) fails naming the file and line, and leaves the tables as they were.
void recusaSemMudar(const QString &ficheiro, const QString &conteudo, const QString &mensagem,
                    const std::function<void(const QString &)> &actualiza, const QStringList &nomes)
{
    BdpTeste bdp;
    fixtureBdp(bdp);
    PastaDadosTeste dados;
    if (conteudo.isEmpty())
        dados.apaga(ficheiro);
    else
        dados.escreve(ficheiro, conteudo);
    // Taken once the data folder is spoiled and just before the reload, so the comparison at the
    // end covers nothing but what the reload did.
    const QString antes = tabelas(nomes);
    try {
        actualiza(dados.pasta());
        // QFAIL returns from this helper, so a reload that wrongly succeeds is reported here and
        // the tables are not compared.
        QFAIL("a actualização devia falhar");
    } catch (const ErroQMB &e) {
        QVERIFY2(e.descricao().contains(mensagem), qPrintable(e.descricao()));
    }
    QCOMPARE(tabelas(nomes), antes);
}

}

class TestActualizaListas : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row: a reload must leave cnBDP outside a
    // transaction whether it finished or threw.
    void cleanup() { QVERIFY(!cnBDP().emTransaccao()); }

    void locaisActualizaOQueNaoEDoUtilizador()
    {
        BdpTeste bdp;
        fixtureBdp(bdp);
        PastaDadosTeste dados;
        // Seven files go into seven tables, yet one commit is expected, so that no other reader
        // can find new countries beside old parishes.
        QCOMPARE(commitsDe([&] { ActualizaLocais(dados.pasta()); }), 1);
        // PT keeps its mark; ES is new; the user's ZZ wins over the file's;
        // XY and OL, which the file lacks, stay.
        QCOMPARE(linhas("SELECT codpais, nomepais, prioridade FROM pais ORDER BY 1"),
                 QString("ES|Espanha|0\nOL|Reino Antigo|0\nPT|Portugal|1\nXY|Xilândia|0\nZZ|Terra Nova|1"));
        // The BDP had "Viana", unmarked, so the file's longer name replaces it.
        QCOMPARE(linhas("SELECT nomedistrito FROM distrito"), QString("Viana do Castelo"));
        // The file gives Melgaço priority 0 and the BDP has 1; the BDP's value stays, as it does
        // for PT.
        QCOMPARE(linhas("SELECT prioridade FROM concelho"), QString("1"));
        // A parish the user did not touch takes the file's name and keeps
        // the BDP's working-list mark; those the file lacks stay.
        QCOMPARE(linhas("SELECT codparoquia, nomeparoquia, prioridade FROM paroquia ORDER BY 1"),
                 QString("160301|Nova|0\n160302|Cristóval|2\n160303|Sem uso|0"));
        // lugares.dat holds just its header, so nothing is added and the starred place keeps its
        // name and priority.
        QCOMPARE(linhas("SELECT nomelugar, prioridade FROM lugar"), QString("*Casal|1"));
        // Counts the temporary tables and indexes of the connection: whatever the reload set up
        // for its work must be gone when it returns.
        QCOMPARE(linhas("SELECT count(*) FROM temp.sqlite_master"), QString("0"));
        // A file with no line at all brings nothing and leaves nothing behind.
        dados.escreve("sitio.dat", "");
        const QString antes = tabelas(TabelasLocais);
        // The other six files are the same as in the first reload, so this also shows that
        // repeating a reload changes nothing.
        ActualizaLocais(dados.pasta());
        QCOMPARE(tabelas(TabelasLocais), antes);
        QCOMPARE(linhas("SELECT count(*) FROM temp.sqlite_master"), QString("0"));
    }

    void locaisFicheiroMauNaoMudaNada_data()
    {
        QTest::addColumn<QString>("ficheiro");
        QTest::addColumn<QString>("conteudo");   // empty: the file is missing
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sitio.dat em falta") << "sitio.dat" << "" << "sitio.dat";
        // The short row has three fields under a header of five. The other files are good, so
        // whatever was read from them must not reach the tables either.
        QTest::newRow("linha curta no último") << "sitio.dat"
                                               << "codsitio;nomesitio;codlugar;obs;prioridade\n1;a;b\n"
                                               << "sitio.dat, linha 2";
        QTest::newRow("linha em branco") << "freguesia.dat"
                                         << "codparoquia;nomeparoquia;codconcelho;obs;prioridade\n160301;Nova;1603;;0\n\n"
                                         << "freguesia.dat, linha 3";
        QTest::newRow("coluna desconhecida") << "lugares.dat" << "codlugar;nomelugarx\n" << "lugares.dat, linha 1";
    }

    void locaisFicheiroMauNaoMudaNada()
    {
        QFETCH(QString, ficheiro);
        QFETCH(QString, conteudo);
        QFETCH(QString, mensagem);
        recusaSemMudar(ficheiro, conteudo, mensagem, ActualizaLocais, TabelasLocais);
    }

    void profissoes()
    {
        BdpTeste bdp;
        fixtureBdp(bdp);
        PastaDadosTeste dados;
        // Unlike the places, a profession that the file lacks is removed, unless the user marked
        // it or an individual still has it.
        QCOMPARE(commitsDe([&] { ActualizaProfissoes(dados.pasta()); }), 1);
        // The user's 2 stays over the file's; 3 went; 4 is still recorded.
        QCOMPARE(linhas("SELECT codprof, profissao FROM profissao ORDER BY 1"),
                 QString("1|lavrador agrícola\n2|*ferreiro de prata\n4|moleiro\n5|pescador"));
    }

    void profissoesFicheiroMauNaoMudaNada_data()
    {
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("em falta") << "" << "prof.dat";
        QTest::newRow("linha em branco") << "codprof;profissao;obs\n6;pastor;\n\n" << "prof.dat, linha 3";
        // codprof is a number, so "X" is refused where a text code would pass.
        QTest::newRow("código não numérico") << "codprof;profissao;obs\nX;pastor;\n" << "prof.dat, linha 2";
    }

    void profissoesFicheiroMauNaoMudaNada()
    {
        QFETCH(QString, conteudo);
        QFETCH(QString, mensagem);
        // The same steps as for the places, with the snapshot limited to the one table this reload
        // writes.
        recusaSemMudar("prof.dat", conteudo, mensagem, ActualizaProfissoes, {"profissao"});
    }

    void infoComplementar()
    {
        BdpTeste bdp;
        fixtureBdp(bdp);
        PastaDadosTeste dados;
        QCOMPARE(commitsDe([&] { ActualizaInfoComplementar(dados.pasta()); }), 1);
        // Filia 1 gains its accent, the starred Filia 9 stays over the file's "Outro", and the
        // unmarked TipIn X goes because the file lacks it. In "FunPa;3;Pároco; encomendado" the
        // third semicolon belongs to the description: the first two alone separate fields.
        QCOMPARE(linhas("SELECT categoria, codigo, descricao FROM infocomplementar ORDER BY 1, 2"),
                 QString("Filia|1|Legítimo\nFilia|9|*Exposto\nFunPa|3|Pároco; encomendado"));
    }

    void infoComplementarFicheiroMauNaoMudaNada_data()
    {
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QString>("mensagem");
        const QString cab = "categoria;codigo;descricao\n";
        QTest::newRow("em falta") << "" << "dados.dat";
        QTest::newRow("linha em branco") << cab + "Filia;1;a\n\n" << "dados.dat, linha 3";
        // A category code has five letters, as in "Filia"; "Fili" has four.
        QTest::newRow("categoria de quatro") << cab + "Fili;1;a\n" << "dados.dat, linha 2";
        // One semicolon is too few: the description starts after the second, even when it is
        // empty.
        QTest::newRow("sem ; depois do código") << cab + "Filia;1\n" << "dados.dat, linha 2";
        QTest::newRow("cabeçalho trocado") << "codigo;categoria;descricao\n" << "dados.dat, linha 1";
    }

    void infoComplementarFicheiroMauNaoMudaNada()
    {
        QFETCH(QString, conteudo);
        QFETCH(QString, mensagem);
        recusaSemMudar("dados.dat", conteudo, mensagem, ActualizaInfoComplementar, {"infocomplementar"});
    }

    // A reload tells how many rows of its files it left out because the
    // BDP already has their names where they would go.
    void menusDizemOQueDeixaram()
    {
        // Each inserted row has the name of a row in the files but another code: EP for ES, 9 for
        // 5, 7 for 3. The last two also differ in case and by the star, so both are ignored when
        // names are compared. Rows whose code the user already holds, such as ZZ, are not part of
        // the count.
        BdpTeste bdp;
        fixtureBdp(bdp);
        bdp.executa({"INSERT INTO pais (codpais, nomepais, utilizador) VALUES ('EP', 'Espanha', 1)",
                     "INSERT INTO profissao (codprof, profissao) VALUES (9, '*Pescador')",
                     "INSERT INTO infocomplementar VALUES ('FunPa', '7', '*pároco; encomendado')"});
        PastaDadosTeste dados;
        const QByteArray enviados = qgetenv("QMB_DATA_DIR");
        // The menus are given no folder, so the variable leads them to the test's files; it must
        // be set before they are triggered.
        qputenv("QMB_DATA_DIR", dados.pasta().toLocal8Bit());
        DialogosScript d;
        frmQMB f;
        // Answers are queued before trigger(), which runs the whole reload, boxes included, before
        // it returns.
        d.espera(plat::Resposta::Sim, "Deseja actualizar a lista de locais?");
        d.espera(plat::Resposta::Ok, "\n\n1 local(is) dos ficheiros de dados não foi/foram acrescentado(s)");
        filho<QAction>(f, "mnupais")->trigger();
        d.espera(plat::Resposta::Sim, "Deseja actualizar a lista de profissões?");
        d.espera(plat::Resposta::Ok, "1 profissão(ões) do ficheiro de dados não foi/foram acrescentada(s)");
        filho<QAction>(f, "mnuProf")->trigger();
        // No question comes first here: this menu reloads at once and shows one box.
        d.espera(plat::Resposta::Ok, "1 código(s) do ficheiro de dados não foi/foram acrescentado(s)");
        filho<QAction>(f, "mnuCategorias")->trigger();
        QVERIFY(d.tudoUsado());
        // ES was left out, so the user's EP is the one country with that name.
        QCOMPARE(linhas("SELECT codpais FROM pais WHERE nomepais = 'Espanha'"), QString("EP"));
        qputenv("QMB_DATA_DIR", enviados);
    }

    void menus()
    {
        BdpTeste bdp;
        fixtureBdp(bdp);
        PastaDadosTeste dados;
        qputenv("QMB_DATA_DIR", dados.pasta().toLocal8Bit());
        DialogosScript d;
        frmQMB f;
        // Professions are added to the places, as both menus are declined before the comparison.
        const QString antes = tabelas(TabelasLocais + QStringList{"profissao"});
        // No to either question changes nothing.
        d.espera(plat::Resposta::Nao, "Deseja actualizar a lista de locais?");
        filho<QAction>(f, "mnupais")->trigger();
        d.espera(plat::Resposta::Nao, "Deseja actualizar a lista de profissões?");
        filho<QAction>(f, "mnuProf")->trigger();
        QCOMPARE(tabelas(TabelasLocais + QStringList{"profissao"}), antes);

        // Another fragment of the same question: an expected text need be just part of the box's.
        d.espera(plat::Resposta::Sim, "acrescentou ou alterou nos editores");
        d.espera(plat::Resposta::Ok, "A actualização de locais foi concluída com êxito!");
        filho<QAction>(f, "mnupais")->trigger();
        QCOMPARE(d.caixas.last().titulo, QString("QMB"));
        QCOMPARE(linhas("SELECT count(*) FROM pais WHERE codpais = 'ES'"), QString("1"));

        // A failure is reported, with no success box.
        dados.apaga("prof.dat");
        // Yes is answered, then one error box is expected. A success box after it would be one
        // that no answer was queued for.
        d.espera(plat::Resposta::Sim, "profissões");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro");
        filho<QAction>(f, "mnuProf")->trigger();
        dados.apaga("dados.dat");
        d.espera(plat::Resposta::Ok, "dados.dat");
        filho<QAction>(f, "mnuCategorias")->trigger();
        QVERIFY(d.tudoUsado());
        qunsetenv("QMB_DATA_DIR");
    }

};

// Supplies main() with a QApplication, which frmQMB needs as a window. The include after it brings
// in the meta-object code, because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestActualizaListas)
#include "tst_actualizalistas.moc"
