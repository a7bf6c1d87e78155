// Opening a BDP and the schema upgrade.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/EstruturaBDP.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An old BDP: infopar without pais, residencia with idresidencia and its own
// key, no passaporte, individuo and familia as the table script makes them
// less the later columns, the place tables without the editors' mark.
void criaBdpAntiga(const QString &caminho, bool residenciaDuplicada = false, bool colunaPropria = false)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "antiga");
    db.setDatabaseName(caminho);
    QVERIFY(db.open());
    QSqlQuery q(db);
    const QStringList sql = {
        "CREATE TABLE InfoPar (cod TEXT, nome TEXT)",
        "INSERT INTO InfoPar VALUES ('010101', 'Paróquia Velha')",
        "CREATE TABLE Residencia (idresidencia INTEGER PRIMARY KEY, numero INTEGER, tiporesid TEXT, dataref TEXT, "
        "datafixa INTEGER, localresid TEXT, tipolocal TEXT, fonte TEXT, obs TEXT)",
        "CREATE INDEX ix_res ON Residencia (idresidencia, numero)",
        "INSERT INTO Residencia VALUES (1, 5, 'i', '1850-01-02', 1, '010101', 'F', 'livro', NULL)",
        "INSERT INTO Residencia VALUES (2, 5, 'i', '1851-01-02', 0, '010101', 'F', NULL, 'obs')",
    };
    for (const QString &s : sql)
        QVERIFY2(q.exec(s), qPrintable(s));
    // The other tables as the table script makes them.
    static const QRegularExpression criaTabela("^CREATE TABLE (\\w+) ", QRegularExpression::CaseInsensitiveOption);
    for (const QString &s : BdpTeste::scriptTabelas()) {
        const QString t = criaTabela.match(s).captured(1).toLower();
        // The place tables as they were before the editors' mark.
        if (!t.isEmpty() && !QStringList{"infopar", "residencia", "passaporte"}.contains(t))
            QVERIFY2(q.exec(QString(s).remove(", utilizador INTEGER DEFAULT 0")), qPrintable(s));
    }
    // Without the columns that came later.
    for (const char *c : {"cFisicas", "escrit", "estatura", "altura", "rpBapt", "rpObi"})
        QVERIFY2(q.exec(QString("ALTER TABLE individuo DROP COLUMN %1").arg(c)), c);
    QVERIFY(q.exec("ALTER TABLE familia DROP COLUMN rpCas"));
    QVERIFY(q.exec("INSERT INTO individuo (nind, nome) VALUES (5, 'José')"));
    if (residenciaDuplicada) {
        // One that says something else on the same date, one repeated whole.
        QVERIFY(q.exec("INSERT INTO Residencia VALUES (3, 5, 'i', '1850-01-02', 1, '020202', 'F', 'registo', NULL)"));
        QVERIFY(q.exec("INSERT INTO Residencia VALUES (4, 5, 'i', '1851-01-02', 0, '010101', 'F', NULL, 'obs')"));
    }
    if (colunaPropria) {
        // A column the upgrade does not know, added by the BDP's owner.
        QVERIFY(q.exec("ALTER TABLE Residencia ADD COLUMN \"nota do \"\"autor\"\"\" TEXT"));
        QVERIFY(q.exec("UPDATE Residencia SET \"nota do \"\"autor\"\"\" = 'n' || idresidencia"));
    }
    db.close();
    q = QSqlQuery();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("antiga");
}

// Statements run on the BDP at the path through a connection of their own,
// as another program would write it before this one opens it.
void executaEm(const QString &caminho, const QStringList &sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "outra");
        db.setDatabaseName(caminho);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &s : sql)
            QVERIFY2(q.exec(s), qPrintable(s));
    }
    QSqlDatabase::removeDatabase("outra");
}

QStringList colunas(const QString &tabela)
{
    QStringList l;
    QSqlQuery q = cnBDP().exec("SELECT name FROM pragma_table_info(?)", {tabela});
    while (q.next())
        l << q.value(0).toString().toLower();
    return l;
}

}

class TestEstrutura : public QObject {
    Q_OBJECT
private slots:
    // The references a delete clears and the columns the searches filter
    // on are found through an index, in an upgraded BDP as in a new one.
    void indicesDeReferenciasEPesquisas()
    {
        auto usaIndice = [](const QString &sql) {
            QSqlQuery q = cnBDP().exec("EXPLAIN QUERY PLAN " + sql, {1});
            QVERIFY(q.next());
            QVERIFY2(q.value(3).toString().contains("INDEX"), qPrintable(sql + ": " + q.value(3).toString()));
        };
        auto verifica = [&] {
            usaIndice("SELECT nind FROM individuo WHERE nome = ?");
            for (const char *col : {"primpadrebapt", "segpadrebapt", "primpadreobito", "testamenteiro"})
                usaIndice(QString("UPDATE individuo SET %1 = NULL WHERE %1 = ?").arg(col));
            for (const char *col : {"datanasc", "dataobito"})
                usaIndice(QString("SELECT nind FROM individuo WHERE %1 = ?").arg(col));
            usaIndice("SELECT nfamilia FROM familia WHERE datacasam = ?");
        };

        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "antes-da-actualizacao");
        QVERIFY(AbreBDP(caminho));
        verifica();
        cnBDP().fechar();

        BdpTeste nova;
        verifica();
    }

    // A BDP runs only the steps above its own version: a current one is left
    // as it is, one of the previous version gets the later step (and its copy
    // kept beside it) and no earlier one.
    void passosSoAcimaDaVersao()
    {
        BdpTeste b;
        b.executa("DROP INDEX ix_individuo_nome");
        const QString antes = BdpTeste::esquema();
        cnBDP().fechar();
        QVERIFY(AbreBDP(b.caminho()));
        QCOMPARE(BdpTeste::esquema(), antes);
        cnBDP().fechar();

        BdpTeste v1;
        v1.executa(QString("PRAGMA user_version = %1").arg(VersaoEsquemaBDP - 1));
        for (const char *t : {"pais", "zonapais", "distrito", "concelho", "paroquia", "lugar", "sitio"})
            v1.executa(QString("ALTER TABLE %1 DROP COLUMN utilizador").arg(t));
        v1.executa("DROP INDEX ix_individuo_nome");
        cnBDP().fechar();
        DialogosScript d;
        d.espera(plat::Resposta::Ok, QString("teste-antes-da-actualizacao-v%1.qmb").arg(VersaoEsquemaBDP - 1));
        QVERIFY(AbreBDP(v1.caminho()));
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), VersaoEsquemaBDP);
        for (const char *t : {"pais", "zonapais", "distrito", "concelho", "paroquia", "lugar", "sitio"})
            QVERIFY2(colunas(t).contains("utilizador"), t);
        QVERIFY(!BdpTeste::esquema().contains("ix_individuo_nome"));
        cnBDP().fechar();
    }

    void upgradeDeBdpAntiga()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        const QString copia = dir.filePath("antiga-antes-da-actualizacao-v0.qmb");
        DialogosScript d;
        d.espera(plat::Resposta::Ok, copia);
        QVERIFY(AbreBDP(caminho));
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), VersaoEsquemaBDP);
        QCOMPARE(cnBDP().valor("PRAGMA application_id").toInt(), IdAplicacaoBDP);
        QVERIFY(colunas("infopar").contains("pais"));
        QVERIFY(cnBDP().valor("SELECT pais FROM infopar").isNull());
        QVERIFY(!colunas("residencia").contains("idresidencia"));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM residencia").toInt(), 2);
        QCOMPARE(cnBDP().valor("SELECT obs FROM residencia WHERE dataref = '1851-01-02'").toString(), QString("obs"));
        // The new key refuses a second residence of one owner on one date.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, cnBDP().exec(
            "INSERT INTO residencia (numero, tiporesid, dataref) VALUES (5, 'i', '1850-01-02')"));
        QVERIFY(ExisteTabela("passaporte", cnBDP()));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, cnBDP().exec("INSERT INTO passaporte (nind, npass) VALUES (1, 1), (1, 1)"));
        for (const char *c : {"cfisicas", "escrit", "estatura", "altura", "rpbapt", "rpobi"})
            QVERIFY2(colunas("individuo").contains(c), c);
        QVERIFY(colunas("familia").contains("rpcas"));
        for (const char *t : {"pais", "zonapais", "distrito", "concelho", "paroquia", "lugar", "sitio"})
            QVERIFY2(colunas(t).contains("utilizador"), t);
        QVERIFY(!cnBDP().emTransaccao());

        // Running it again changes nothing and keeps no second copy.
        const QString antes = BdpTeste::esquema();
        ActualizaEstrutura();
        QCOMPARE(BdpTeste::esquema(), antes);
        cnBDP().fechar();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"antiga-antes-da-actualizacao-v0.qmb", "antiga.qmb"}));

        // The copy is the BDP as it was.
        cnBDP().abrir(copia);
        QVERIFY(!colunas("infopar").contains("pais"));
        QVERIFY(colunas("residencia").contains("idresidencia"));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), 0);
        cnBDP().fechar();
    }

    void reconstrucaoDeResidenciaGuardaColunasQueNaoConhece()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho, false, true);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "antes-da-actualizacao");
        QVERIFY(AbreBDP(caminho));
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(!colunas("residencia").contains("idresidencia"));
        QSqlQuery q = cnBDP().exec("SELECT dataref, \"nota do \"\"autor\"\"\", fonte FROM residencia ORDER BY dataref");
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
        QCOMPARE(linhas, (QStringList{"1850-01-02|n1|livro", "1851-01-02|n2|"}));
        cnBDP().fechar();
    }

    // A failed upgrade leaves nothing changed and no BDP open for work; the
    // copy kept before it stays, and a second try that fails the same way
    // keeps no other. The engine's words stand apart from the sentence.
    void passoQueFalhaDesfazTodos()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        executaEm(caminho, {"CREATE VIEW Passaporte AS SELECT nind FROM Individuo"});
        const QString copia = dir.filePath("antiga-antes-da-actualizacao-v0.qmb");
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "não foi aberta para trabalho");
            QVERIFY(!AbreBDP(caminho));
            QCOMPARE(d.caixas.size(), 1);
            const QString texto = d.caixas[0].texto;
            QVERIFY(texto.startsWith("Ocorreu o erro "));
            QVERIFY(texto.contains(QDir::toNativeSeparators(copia)));
            const qsizetype pormenor = texto.indexOf("\n\nPormenor técnico: ");
            QVERIFY2(pormenor > 0 && texto.indexOf("already exists") > pormenor, qPrintable(texto));
            QVERIFY2(!texto.left(pormenor).contains("Passaporte"), qPrintable(texto));
            QVERIFY(!cnBDP().aberta());
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                     (QStringList{"antiga-antes-da-actualizacao-v0.qmb", "antiga.qmb"}));
        }
        QVERIFY(AbreBDPSemUpgrade(caminho));
        QVERIFY(!colunas("infopar").contains("pais"));         // step 1 rolled back
        QVERIFY(colunas("residencia").contains("idresidencia"));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), 0);
        cnBDP().fechar();
    }

    // Residences that the new key refuses (one individual, one kind, one
    // date) are joined: a row repeated whole goes, what another says that
    // the first does not goes into its notes, and the report names whose.
    void residenciasRepetidasJuntadas()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho, true);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "n.º 5 (José)");
        QVERIFY(AbreBDP(caminho));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), VersaoEsquemaBDP);
        QSqlQuery q = cnBDP().exec("SELECT dataref, localresid, fonte, obs FROM residencia ORDER BY dataref");
        QStringList linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()}
                          .join('|');
        QCOMPARE(linhas, (QStringList{"1850-01-02|010101|livro|Outra residência do mesmo tipo na mesma data, juntada a "
                                      "esta ao actualizar a BDP: local: 020202; fonte: registo.",
                                      "1851-01-02|010101||obs"}));
        cnBDP().fechar();
    }

    // A family's residences are joined and kept apart as an individual's
    // are, and the report names the family by its spouses, never the
    // individual of the same number; the note names the other place too.
    void residenciasDeFamiliaJuntadasEAParte()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        executaEm(caminho, {"INSERT INTO Individuo (nind, nome) VALUES (1, 'Valentim Pires'), (2, 'Caetano Lopes'), "
                            "(3, 'Felícia Dias')",
                            "INSERT INTO Familia (nfamilia) VALUES (1)",
                            "INSERT INTO familias (nfamilia, nind) VALUES (1, 2), (1, 3)",
                            "INSERT INTO paroquia (codparoquia, nomeparoquia) VALUES ('020202', 'Vila Velha')",
                            "INSERT INTO Residencia VALUES (20, 1, 'f', '1860-01-01', 1, '010101', 'F', 'rol', NULL)",
                            "INSERT INTO Residencia VALUES (21, 1, 'f', '1860-01-01', 1, '020202', 'F', 'rol', NULL)",
                            "INSERT INTO Residencia VALUES (22, 1, 'f', NULL, 0, '010101', 'F', 'sem data', NULL)"});
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "As residências repetidas destas famílias foram juntadas numa só, e o que as "
                                     "outras diziam de diferente ficou nas observações: n.º 1 (Caetano Lopes e "
                                     "Felícia Dias).");
        QVERIFY(AbreBDP(caminho));
        const QString texto = d.caixas.value(0).texto;
        QVERIFY2(!texto.contains("Valentim") && !texto.contains("indivíduo n.º 1")
                     && !texto.contains("destes indivíduos"),
                 qPrintable(texto));
        QVERIFY2(texto.contains("1 residência(s)") && texto.contains("São de: família n.º 1 (Caetano Lopes e Felícia Dias)."),
                 qPrintable(texto));
        QCOMPARE(cnBDP().valor("SELECT obs FROM residencia WHERE numero = 1 AND tiporesid = 'f'").toString(),
                 QString("Outra residência do mesmo tipo na mesma data, juntada a esta ao actualizar a BDP: "
                         "local: Vila Velha (020202)."));
        QCOMPARE(cnBDP().valor("SELECT fonte FROM residencia_incompleta").toString(), QString("sem data"));
        cnBDP().fechar();
    }

    // Residences without the individual, the kind or the date cannot enter
    // the current key: the BDP still opens, they are kept whole apart and
    // the report says whose they are.
    void residenciasIncompletasGuardadasAParte()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho, true);
        executaEm(caminho, {"INSERT INTO Residencia VALUES (10, 5, NULL, '1852-01-02', 0, '010101', 'F', 'sem tipo', NULL)",
                            "INSERT INTO Residencia VALUES (11, 5, 'i', NULL, 0, NULL, NULL, 'sem data', NULL)",
                            "INSERT INTO Residencia VALUES (12, NULL, 'i', '1853-01-02', 0, NULL, NULL, 'de ninguém', NULL)",
                            "INSERT INTO Residencia VALUES (13, NULL, 'i', '1853-01-02', 0, NULL, NULL, 'de ninguém', NULL)"});
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "São de: indivíduo n.º 5 (José), n.º 5 de tipo desconhecido.");
        QVERIFY(AbreBDP(caminho));
        QVERIFY2(d.caixas[0].texto.contains("4 residência(s)"), qPrintable(d.caixas[0].texto));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), VersaoEsquemaBDP);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM residencia").toInt(), 2);
        QCOMPARE(cnBDP().valor("SELECT group_concat(fonte, '|') FROM (SELECT fonte FROM residencia_incompleta "
                               "ORDER BY idresidencia)").toString(),
                 QString("sem tipo|sem data|de ninguém|de ninguém"));
        cnBDP().fechar();
    }

    // A copy stopped half way (the program killed) leaves a name that looks
    // kept but is empty, and a hidden partial copy: the next upgrade clears
    // them and keeps its copy under the plain name.
    void copiaInterrompidaNaoFicaComoGuardada()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        const QString copia = dir.filePath("antiga-antes-da-actualizacao-v0.qmb");
        for (const QString &n : {QString("antiga-antes-da-actualizacao-v0.qmb"),
                                 QString(".antiga-antes-da-actualizacao-v0.qmb.0123abcd.tmp-journal"),
                                 QString(".antiga-antes-da-actualizacao-v0 (2).qmb.89abcdef.tmp"),
                                 QString(".outra.qmb.01234567.tmp")}) {
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile parcial(dir.filePath(".antiga-antes-da-actualizacao-v0.qmb.0123abcd.tmp"));
        QVERIFY(parcial.open(QIODevice::WriteOnly));
        parcial.write(conteudo(caminho).left(1024));
        parcial.close();
        DialogosScript d;
        d.espera(plat::Resposta::Ok);
        QVERIFY(AbreBDP(caminho));
        QVERIFY2(d.caixas[0].texto.endsWith(":\n" + QDir::toNativeSeparators(copia)), qPrintable(d.caixas[0].texto));
        cnBDP().fechar();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".outra.qmb.01234567.tmp", "antiga-antes-da-actualizacao-v0.qmb", "antiga.qmb"}));
        QVERIFY(AbreBDPSemUpgrade(copia));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), 0);
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 5").toString(), QString("José"));
        cnBDP().fechar();
    }

    // The upgrade cannot write while another program holds the file: the
    // BDP is closed, the user told to try again.
    void actualizacaoDeBdpOcupadaFechaABdp()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        sqlite3 *outro = nullptr;
        sqlite3_open(QFile::encodeName(caminho).constData(), &outro);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray antes = conteudo(caminho);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "tente de novo");
        QVERIFY(!AbreBDP(caminho));
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QVERIFY(d.caixas[0].texto.contains("não foi aberta para trabalho"));
        QVERIFY(!d.caixas[0].texto.contains("danificada"));
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(conteudo(caminho), antes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"antiga-antes-da-actualizacao-v0.qmb", "antiga.qmb"}));
    }

    // A second old BDP of the same name never replaces the copy kept before
    // the first one's upgrade.
    void copiaAntesDaActualizacaoNuncaSubstituida()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "antiga-antes-da-actualizacao-v0.qmb");
            QVERIFY(AbreBDP(caminho));
            cnBDP().fechar();
        }
        const QString primeira = dir.filePath("antiga-antes-da-actualizacao-v0.qmb");
        const QByteArray copiaPrimeira = conteudo(primeira);
        // Another old BDP put in its place, with its own individual.
        QVERIFY(QFile::remove(caminho));
        criaBdpAntiga(caminho);
        QVERIFY(AbreBDPSemUpgrade(caminho));
        cnBDP().exec("UPDATE Individuo SET nome = 'Segunda' WHERE nind = 5");
        cnBDP().fechar();

        const QString segunda = dir.filePath("antiga-antes-da-actualizacao-v0 (2).qmb");
        DialogosScript d;
        d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(segunda));
        QVERIFY(AbreBDP(caminho));
        cnBDP().fechar();
        QCOMPARE(conteudo(primeira), copiaPrimeira);
        QVERIFY(AbreBDPSemUpgrade(segunda));
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 5").toString(), QString("Segunda"));
        QCOMPARE(cnBDP().valor("PRAGMA user_version").toInt(), 0);
        cnBDP().fechar();
    }

    void bdpActualPassaSemMudancas()
    {
        BdpTeste bdp;
        const QString antes = BdpTeste::esquema();
        DialogosScript d;
        ActualizaEstrutura();
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(BdpTeste::esquema(), antes);
    }

    void testesDeEsquemaIgnoramMaiusculas()
    {
        BdpTeste bdp;
        bdp.executa("CREATE TABLE TabelaMista (CampoGrande TEXT)");
        QVERIFY(ExisteTabela("InfoPar", cnBDP()));
        QVERIFY(ExisteTabela("tabelamista", cnBDP()));
        QVERIFY(!ExisteTabela("semtabela", cnBDP()));
        QVERIFY(ExisteCampo("Individuo", "CFISICAS", cnBDP()));
        QVERIFY(ExisteCampo("TABELAMISTA", "campogrande", cnBDP()));
        QVERIFY(!ExisteCampo("individuo", "campogrande", cnBDP()));
    }

    void caminhoInexistenteOuNaoBdp_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("inexistente") << QByteArray();
        QTest::newRow("texto") << QByteArray("isto não é uma base de dados\n");
        QTest::newRow("vazio") << QByteArray("");
    }
    void caminhoInexistenteOuNaoBdp()
    {
        QFETCH(QByteArray, conteudo);
        QTemporaryDir dir;
        const QString caminho = dir.filePath("x.qmb");
        if (QTest::currentDataTag() != QByteArray("inexistente")) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        BdpTeste outra;   // a BDP open before: closed by the attempt
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        QVERIFY(!AbreBDP(caminho));
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(!cnBDP().aberta());
        if (QTest::currentDataTag() == QByteArray("inexistente"))
            QVERIFY(!QFile::exists(caminho));   // never creates an empty BDP
        else
            QCOMPARE(QFileInfo(caminho).size(), qint64(conteudo.size()));
    }

private:
    static bool AbreBDPSemUpgrade(const QString &c)
    {
        cnBDP().abrir(c);
        return cnBDP().aberta();
    }
};

QTEST_MAIN(TestEstrutura)
#include "tst_estrutura.moc"
