// How the program holds its BDP file: new files put in place beside a stale
// journal, one writer at a time, checks at open, the connection's settings,
// the engine's errors in Portuguese, and a write past the file-size limit.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/CriaBDP.h"
#include "core/EstruturaBDP.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "core/Pastas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString &caminho, const QByteArray &bytes, qint64 posicao = -1)
{
    QFile f(caminho);
    QVERIFY(f.open(posicao < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite));
    if (posicao >= 0)
        f.seek(posicao);
    f.write(bytes);
}

// Statements run on a file through a connection of the test's own (not
// cnBDP, whose settings are under test); the first column of the last row.
QString sqlDirecto(const QString &caminho, const QStringList &sql)
{
    sqlite3 *h = nullptr;
    sqlite3_open(QFile::encodeName(caminho).constData(), &h);
    QString ultimo;
    for (const QString &s : sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(s), sqlite3_errmsg(h));
        while (sqlite3_step(st) == SQLITE_ROW)
            ultimo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return ultimo;
}

// A BDP file with a parish and some individuals, closed.
QString criaBdp(const QString &pasta, const QString &nome = QStringLiteral("x.qmb"), int individuos = 3)
{
    const QString caminho = QDir(pasta).filePath(nome);
    BdpTeste::criaFicheiro(caminho);
    sqlDirecto(caminho, {"INSERT INTO infopar (cod, nome, pais) VALUES ('010101', 'Santa Maria', 'PT')",
                         QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO individuo (nind, nome, obs) SELECT i, 'Pessoa ' || i, "
                                 "hex(randomblob(200)) FROM n")
                             .arg(individuos)});
    return caminho;
}

// A genuine hot journal: a program writing to a database of its own is
// killed in mid-transaction, after the engine spilled changes to the file.
// Returns that journal's bytes.
QByteArray journalQuente(const QString &pasta)
{
    const QString outra = QDir(pasta).filePath("outra.db");
    sqlDirecto(outra, {"CREATE TABLE t (v BLOB)",
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO t SELECT randomblob(900) FROM n"});
    const pid_t filho = fork();
    if (filho == 0) {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(outra).constData(), &h);
        sqlite3_exec(h, "PRAGMA cache_size = 2; BEGIN; UPDATE t SET v = randomblob(900);", nullptr, nullptr, nullptr);
        _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    const QByteArray j = conteudo(outra + "-journal");
    QFile::remove(outra);
    QFile::remove(outra + "-journal");
    return j;
}

// A BDP that opens and passes the whole-file check, on a connection of the
// test's own.
bool bdpInteira(const QString &caminho)
{
    return sqlDirecto(caminho, {"PRAGMA quick_check"}) == "ok"
           && sqlDirecto(caminho, {"SELECT count(*) FROM infopar"}).toInt() >= 0;
}

QStringList ficheiros(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}

class TestFicheiroBDP : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { cnBDP().fechar(); }

    // Creation and backup onto a file with a journal left beside it by a
    // crashed program: the journal is not played into the new file.
    void journalAntigoAoLadoDoDestino_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("criação") << "criacao";
        QTest::newRow("cópia de segurança") << "copia";
    }
    void journalAntigoAoLadoDoDestino()
    {
        QFETCH(QString, operacao);
        QTemporaryDir dir;
        const QByteArray journal = journalQuente(dir.path());
        QVERIFY(journal.size() > 4096);
        const QString alvo = criaBdp(dir.path(), "alvo.qmb");
        escreve(alvo + "-journal", journal);
        escreve(alvo + "-wal", QByteArray(64, 'w'));

        if (operacao == "criacao") {
            ConstroiBDP(alvo, PastaDados());
        } else {
            const QString origem = criaBdp(dir.path(), "origem.qmb", 50);
            cnBDP().abrir(origem);
            CopiaBDP(alvo);
            cnBDP().fechar();
        }
        QVERIFY(!QFile::exists(alvo + "-journal"));
        QVERIFY(!QFile::exists(alvo + "-wal"));
        QVERIFY(bdpInteira(alvo));
        DialogosScript d;
        QVERIFY(AbreBDP(alvo));
        QVERIFY(d.caixas.isEmpty());
        cnBDP().fechar();
        QCOMPARE(ficheiros(dir.path()), operacao == "criacao" ? QStringList{"alvo.qmb"}
                                                              : (QStringList{"alvo.qmb", "origem.qmb"}));
    }

    void nomesDoMotorRecusadosComoDestino_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"x.qmb-journal", "x.qmb-wal", "X.QMB-SHM", "x.qmb.bloqueio"})
            QTest::newRow(n) << n;
    }
    void nomesDoMotorRecusadosComoDestino()
    {
        QFETCH(QString, nome);
        QTemporaryDir dir;
        const QString origem = criaBdp(dir.path(), "origem.qmb");
        cnBDP().abrir(origem);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, CopiaBDP(dir.filePath(nome)));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConstroiBDP(dir.filePath(nome), PastaDados()));
        QCOMPARE(ficheiros(dir.path()), (QStringList{"origem.qmb", "origem.qmb.bloqueio"}));
    }

    void segundoProgramaRecusadoEBloqueioAbandonadoLimpo()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QByteArray antes = conteudo(bdp);
        QProcess outro;   // stands for the other program, alive on this machine
        outro.start("sleep", {"60"});
        QVERIFY(outro.waitForStarted());
        escreve(CaminhoBloqueio(bdp), QString("QMB\nutilizador=maria\ncomputador=%1\npid=%2\n"
                                              "desde=2026-03-01T09:15:00Z\n")
                                          .arg(QSysInfo::machineHostName())
                                          .arg(outro.processId())
                                          .toUtf8());
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "maria");
            QVERIFY(!AbreBDP(bdp));
            QVERIFY(d.caixas[0].texto.contains(QSysInfo::machineHostName()));
            QVERIFY(d.caixas[0].texto.contains("01/03/2026"));
            QVERIFY(!cnBDP().aberta());
        }
        // Nor is the held file replaced by a creation or a backup.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConstroiBDP(bdp, PastaDados()));
        QCOMPARE(conteudo(bdp), antes);

        // The other program ends without removing its lock: it is cleared.
        outro.kill();
        QVERIFY(outro.waitForFinished());
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(conteudo(CaminhoBloqueio(bdp)).contains(QByteArray("pid=") + QByteArray::number(getpid())));
        cnBDP().fechar();
        QVERIFY(!QFile::exists(CaminhoBloqueio(bdp)));

        // A lock from another machine cannot be judged from here: it holds.
        escreve(CaminhoBloqueio(bdp), "QMB\nutilizador=rui\ncomputador=outra-maquina\npid=1\ndesde=2026-03-01T09:15:00Z\n");
        d.espera(plat::Resposta::Ok, "outra-maquina");
        QVERIFY(!AbreBDP(bdp));
    }

    void aberturaRecusada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("versão mais recente") << "recente" << "versão mais recente";
        QTest::newRow("base de outro programa") << "alheia" << "outro programa";
        QTest::newRow("SQLite sem tabelas da BDP") << "sqlite" << "não é uma BDP";
        QTest::newRow("falta uma tabela") << "incompleta" << "familias";
        QTest::newRow("página de lixo") << "lixo" << "danificada";
        QTest::newRow("ficheiro cortado") << "cortado" << "danificada";
        QTest::newRow("pasta chamada .qmb") << "pasta" << "é uma pasta";
        QTest::newRow("ficheiro só de leitura") << "soleitura" << "protegido contra escrita";
        QTest::newRow("pasta só de leitura") << "pastaleitura" << "não permite escrever";
    }
    void aberturaRecusada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        if ((caso == "soleitura" || caso == "pastaleitura") && geteuid() == 0)
            QSKIP("o administrador escreve em qualquer ficheiro");
        QTemporaryDir dir;
        QString bdp = criaBdp(dir.path(), "x.qmb", 300);
        if (caso == "recente")
            sqlDirecto(bdp, {QString("PRAGMA user_version = %1").arg(VersaoEsquemaBDP + 1)});
        else if (caso == "alheia")
            sqlDirecto(bdp, {"PRAGMA application_id = 12345"});
        else if (caso == "sqlite") {
            QFile::remove(bdp);
            sqlDirecto(bdp, {"CREATE TABLE clientes (nome TEXT)"});
        } else if (caso == "incompleta")
            sqlDirecto(bdp, {"DROP TABLE familias"});
        else if (caso == "lixo") {
            const int raiz = sqlDirecto(bdp, {"SELECT rootpage FROM sqlite_master WHERE name = 'individuo'"}).toInt();
            escreve(bdp, QByteArray(4096, '\xA5'), qint64(raiz - 1) * 4096);
        } else if (caso == "cortado")
            QVERIFY(QFile::resize(bdp, QFileInfo(bdp).size() - 4096));
        else if (caso == "pasta") {
            bdp = dir.filePath("pasta.qmb");
            QVERIFY(QDir().mkdir(bdp));
        } else if (caso == "soleitura")
            QVERIFY(QFile::setPermissions(bdp, QFileDevice::ReadOwner));
        else if (caso == "pastaleitura")
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray antes = conteudo(bdp);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, mensagem);
        QVERIFY(!AbreBDP(bdp));
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.caixas[0].texto.startsWith("Ocorreu o erro "));
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(conteudo(bdp), antes);   // nothing written, nothing upgraded
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!QFile::exists(CaminhoBloqueio(bdp)));
    }

    // A bad page away from the paths the open checks: SQLite's own report
    // of it is in Portuguese, and the backup refuses to copy the BDP.
    void paginaDanificadaNoMeio()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path(), "x.qmb", 2000);
        const QStringList folhas = sqlDirecto(bdp, {"SELECT group_concat(pageno) FROM (SELECT pageno FROM dbstat "
                                                    "WHERE name = 'individuo' AND pagetype = 'leaf' ORDER BY pageno)"})
                                       .split(',');
        QVERIFY(folhas.size() > 10);
        escreve(bdp, QByteArray(4096, '\xA5'), qint64(folhas[folhas.size() / 2].toInt() - 1) * 4096);
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        const QString copia = dir.filePath("copia.qmb");
        try {
            CopiaBDP(copia);
            QFAIL("a cópia de uma BDP danificada foi feita");
        } catch (const ErroQMB &e) {
            QVERIFY(e.descricao().contains("danificada"));
        }
        QVERIFY(!QFile::exists(copia));
        try {
            cnBDP().valor("SELECT count(*) FROM individuo WHERE obs LIKE '%x%'");
            QFAIL("a página danificada foi lida");
        } catch (const ErroQMB &e) {
            QCOMPARE(e.numero() & 0xFF, SQLITE_CORRUPT);
            QVERIFY(e.descricao().contains("danificada"));
        }
        // From then on nothing more is written to it; reading goes on.
        const QByteArray antes = conteudo(bdp);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, cnBDP().executa("UPDATE infopar SET nome = 'Outra'"));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, Transaccao());
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Santa Maria"));
        QCOMPARE(conteudo(bdp), antes);
    }

    void ligacaoComModoDeEscritaFixo()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        // Another tool left it in WAL mode, with a trigger of its own.
        sqlDirecto(bdp, {"PRAGMA journal_mode = WAL",
                         "CREATE TRIGGER muda AFTER UPDATE ON individuo BEGIN "
                         "UPDATE individuo SET nome = 'Trocado'; DELETE FROM infopar; END"});
        QCOMPARE(sqlDirecto(bdp, {"PRAGMA journal_mode"}), QString("wal"));
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QCOMPARE(cnBDP().valor("PRAGMA journal_mode").toString(), QString("delete"));
        QCOMPARE(cnBDP().valor("PRAGMA synchronous").toInt(), 3);   // EXTRA: the folder is synced too
        cnBDP().executa("UPDATE individuo SET nome = 'Ana' WHERE nind = 1");
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 2").toString(), QString("Pessoa 2"));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 1);
        cnBDP().fechar();
        QCOMPARE(ficheiros(dir.path()), QStringList{"x.qmb"});   // the .qmb alone is the whole BDP
        QCOMPARE(sqlDirecto(bdp, {"SELECT nome FROM individuo WHERE nind = 1"}), QString("Ana"));
    }

    // Another program holds the write lock for a moment: the transaction
    // waits for it at its start instead of failing half way.
    void transaccaoEsperaPorOutroEscritor()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        std::atomic<bool> comLock{false};
        std::thread outro([&] {
            sqlite3 *h = nullptr;
            sqlite3_open(QFile::encodeName(bdp).constData(), &h);
            sqlite3_exec(h, "BEGIN IMMEDIATE; INSERT INTO individuo (nind, nome) VALUES (100, 'Outro');", nullptr,
                         nullptr, nullptr);
            comLock = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        while (!comLock)
            std::this_thread::yield();
        try {
            Transaccao t;
            const int n = cnBDP().valor("SELECT max(nind) FROM individuo").toInt();
            cnBDP().executa("INSERT INTO individuo (nind, nome) VALUES (?, 'Nosso')", {n + 1});
            t.commit();
        } catch (const ErroQMB &e) {
            outro.join();
            QFAIL(qPrintable(e.descricao()));
        }
        outro.join();
        QCOMPARE(cnBDP().valor("SELECT nome FROM individuo WHERE nind = 101").toString(), QString("Nosso"));
    }

    void errosDoMotorEmPortugues()
    {
        for (int codigo : {SQLITE_BUSY, SQLITE_READONLY, SQLITE_CORRUPT, SQLITE_FULL, SQLITE_NOTADB, SQLITE_IOERR_WRITE})
            QVERIFY2(!DescricaoErroSqlite(codigo, "english text").contains("english"), qPrintable(QString::number(codigo)));
        QCOMPARE(DescricaoErroSqlite(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: individuo.nind"),
                 QString("O valor não respeita uma regra da BDP (individuo.nind)."));

        BdpTeste bdp;
        const int paginas = cnBDP().valor("PRAGMA page_count").toInt();
        cnBDP().exec(QString("PRAGMA max_page_count = %1").arg(paginas));
        DialogosScript d;
        d.espera(plat::Resposta::Ok);
        Trap([] {
            Transaccao t;
            cnBDP().exec("INSERT INTO individuo (nind, obs) SELECT 1000 + nind, hex(randomblob(4000)) FROM individuo "
                         "UNION ALL SELECT 1, hex(randomblob(40000))");
            t.commit();
        });
        QCOMPARE(d.caixas[0].texto, TextoErro(SQLITE_FULL, DescricaoErroSqlite(SQLITE_FULL, QString())));
        QVERIFY(!cnBDP().emTransaccao());
    }

    // A write past the process's file-size limit fails with a report; no
    // temporary file is left behind.
    void limiteDeTamanhoDeFicheiro()
    {
        QTemporaryDir dir;
        const QString origem = criaBdp(dir.path(), "origem.qmb", 2000);
        cnBDP().abrir(origem);
        rlimit antes{};
        getrlimit(RLIMIT_FSIZE, &antes);
        rlimit limite = antes;
        limite.rlim_cur = 256 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        bool copiaFalhou = false, criacaoFalhou = false;
        try {
            CopiaBDP(dir.filePath("copia.qmb"));
        } catch (const ErroQMB &) {
            copiaFalhou = true;
        }
        try {
            ConstroiBDP(dir.filePath("nova.qmb"), PastaDados());
        } catch (const ErroQMB &) {
            criacaoFalhou = true;
        }
        setrlimit(RLIMIT_FSIZE, &antes);
        QVERIFY(copiaFalhou);
        QVERIFY(criacaoFalhou);
        QCOMPARE(ficheiros(dir.path()), (QStringList{"origem.qmb", "origem.qmb.bloqueio"}));
    }
};

QTEST_MAIN(TestFicheiroBDP)
#include "tst_ficheirobdp.moc"
