// Opening a BDP and the schema upgrade.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An old BDP: infopar without pais, residencia with idresidencia and its own
// key, no passaporte, individuo and familia without the later columns.
void criaBdpAntiga(const QString &caminho, bool residenciaDuplicada = false)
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
        "CREATE TABLE Individuo (nind INTEGER PRIMARY KEY, nome TEXT)",
        "INSERT INTO Individuo VALUES (5, 'José')",
        "CREATE TABLE Familia (nfamilia INTEGER PRIMARY KEY)",
    };
    for (const QString &s : sql)
        QVERIFY2(q.exec(s), qPrintable(s));
    if (residenciaDuplicada)
        QVERIFY(q.exec("INSERT INTO Residencia VALUES (3, 5, 'i', '1850-01-02', 0, NULL, NULL, NULL, NULL)"));
    db.close();
    q = QSqlQuery();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("antiga");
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
    // The kept counts: filled by the upgrade, kept by every write (the
    // program's or another's), left alone by a second upgrade and rebuilt
    // when a trigger went missing. The references a delete clears are
    // found through an index, in a new BDP as in an upgraded one.
    void contagensEIndicesDeReferencias()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        DialogosScript d;
        QVERIFY(AbreBDP(caminho));
        QVERIFY(d.caixas.isEmpty());
        auto conta = [](const char *t) {
            return cnBDP().valor("SELECT linhas FROM contagem WHERE tabela = ?", {QString(t)}).toInt();
        };
        QCOMPARE(conta("individuo"), 1);
        QCOMPARE(conta("familia"), 0);
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (6, 'Ana'), (7, 'Rui')");
        cnBDP().exec("DELETE FROM individuo WHERE nind = 5");
        cnBDP().exec("INSERT INTO familia (nfamilia) VALUES (1)");
        QCOMPARE(conta("individuo"), 2);
        QCOMPARE(conta("familia"), 1);
        ActualizaEstrutura();
        QCOMPARE(conta("individuo"), 2);
        cnBDP().exec("DROP TRIGGER tr_individuo_elimina");
        cnBDP().exec("DELETE FROM individuo WHERE nind = 6");
        ActualizaEstrutura();
        QCOMPARE(conta("individuo"), 1);
        QVERIFY(d.caixas.isEmpty());
        cnBDP().fechar();

        BdpTeste nova;
        for (const char *col : {"primpadrebapt", "segpadrebapt", "primpadreobito", "testamenteiro"}) {
            QSqlQuery q = cnBDP().exec(QString("EXPLAIN QUERY PLAN UPDATE individuo SET %1 = NULL WHERE %1 = ?").arg(col), {1});
            QVERIFY(q.next());
            QVERIFY2(q.value(3).toString().contains("INDEX"), qPrintable(q.value(3).toString()));
        }
    }

    void upgradeDeBdpAntiga()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho);
        DialogosScript d;
        QVERIFY(AbreBDP(caminho));
        QVERIFY(d.caixas.isEmpty());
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
        QVERIFY(!cnBDP().emTransaccao());

        // Running it again changes nothing.
        const QString antes = BdpTeste::esquema();
        ActualizaEstrutura();
        QCOMPARE(BdpTeste::esquema(), antes);
        cnBDP().fechar();
    }

    void passoQueFalhaDesfazTodos()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("antiga.qmb");
        criaBdpAntiga(caminho, true);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        QVERIFY(AbreBDP(caminho));   // the open counts; the upgrade is undone
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(!colunas("infopar").contains("pais"));         // step 1 rolled back
        QVERIFY(colunas("residencia").contains("idresidencia"));
        QVERIFY(!ExisteTabela("passaporte", cnBDP()));
        QVERIFY(!cnBDP().emTransaccao());
        // Later work on the connection is committed normally.
        cnBDP().exec("INSERT INTO Individuo (nind, nome) VALUES (6, 'Ana')");
        cnBDP().fechar();
        QVERIFY(AbreBDPSemUpgrade(caminho));
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 6").toString(), QString("Ana"));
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
        QCOMPARE(StrConexao, caminho);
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
