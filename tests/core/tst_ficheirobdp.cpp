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
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSysInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <cstdlib>
#include <optional>

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// A program killed in the middle of a commit to the BDP, after the engine
// spilled changes into the file: the journal stays hot beside the name. By
// a QMB (peloQMB), the BDP was opened for work first, so its work is
// recorded as unfinished.
void escritaInterrompida(const QString &bdp, bool peloQMB = false)
{
    const pid_t filho = fork();
    if (filho == 0) {
        sqlite3 *h = nullptr;
        if (!peloQMB)
            sqlite3_open(QFile::encodeName(bdp).constData(), &h);
        else {
            try {
                cnBDP().abrir(bdp);
            } catch (const ErroQMB &) {
                _exit(2);
            }
            h = cnBDP().handle();
        }
        sqlite3_exec(h, "PRAGMA synchronous = EXTRA; PRAGMA cache_size = 2; BEGIN; "
                        "UPDATE individuo SET nome = 'Meio', obs = hex(randomblob(300));",
                     nullptr, nullptr, nullptr);
        raise(SIGKILL);
        _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    QVERIFY(WIFSIGNALED(estado));
    QVERIFY(QFile::exists(bdp + "-journal"));
}

// A file's number in its file system, as dev:ino.
QString numero(const QString &caminho)
{
    struct stat a{};
    if (::stat(QFile::encodeName(caminho).constData(), &a) != 0)
        return {};
    return QString("%1:%2").arg(quint64(a.st_dev)).arg(quint64(a.st_ino));
}

// Another tool puts the database in WAL mode and runs the statements
// (after "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"), then
// ends without closing it: its commits stay in the -wal. False when they
// failed.
bool walDeixadoPorOutraFerramenta(const QString &caminho, const QByteArray &sql)
{
    const pid_t filho = fork();
    if (filho == 0) {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(caminho).constData(), &h);
        const QByteArray tudo = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; " + sql;
        _exit(sqlite3_exec(h, tudo.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// A FAT volume in an image file, mounted with fusefat while it lives, and
// mounted again on demand (as a stick plugged in again); feito() false where
// the tools or the mount are missing.
class VolumeFat {
public:
    VolumeFat(const QString &imagem, const QString &ponto) : m_imagem(imagem), m_ponto(ponto)
    {
        const QString mkfs = QStandardPaths::findExecutable("mkfs.fat", {"/usr/sbin", "/sbin", "/usr/bin"});
        QFile f(imagem);
        if (mkfs.isEmpty() || QStandardPaths::findExecutable("fusefat").isEmpty() || !QDir().mkpath(ponto)
            || !f.open(QIODevice::WriteOnly) || !f.resize(64 << 20))
            return;
        f.close();
        QProcess p;
        p.start(mkfs, {"-F", "16", imagem});
        if (p.waitForFinished(30000) && p.exitCode() == 0)
            monta();
    }
    ~VolumeFat() { desmonta(); }
    bool feito() const { return m_montado; }
    void monta()
    {
        QProcess p;
        p.start("fusefat", {"-o", "rw+", m_imagem, m_ponto});
        // Mounted: the folder is another file system's root than its parent.
        struct stat ponto{}, pai{};
        m_montado = p.waitForFinished(30000) && p.exitCode() == 0
                    && ::stat(QFile::encodeName(m_ponto).constData(), &ponto) == 0
                    && ::stat(QFile::encodeName(m_ponto + "/..").constData(), &pai) == 0 && ponto.st_dev != pai.st_dev;
    }
    void desmonta()
    {
        if (m_montado)
            QProcess::execute("fusermount", {"-uz", m_ponto});
        m_montado = false;
    }

private:
    QString m_imagem, m_ponto;
    bool m_montado = false;
};

// The user's configuration in a folder of the test's own while it lives:
// nothing is remembered from before, nothing is left after.
class ConfiguracaoTemporaria {
public:
    ConfiguracaoTemporaria() : m_anterior(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    ~ConfiguracaoTemporaria() { qputenv("XDG_CONFIG_HOME", m_anterior); }
    // Where the program keeps the names the BDPs were last opened under.
    QString registo() const { return QDir(m_dir.path()).filePath("QMB/nomes-de-trabalho.ini"); }
    // The record as it would read had the file numbered 'de' (dev:ino)
    // had the number 'para' instead: a number given again, or a volume that
    // numbers its files anew.
    void daNumero(const QString &antigo, const QString &novo) const
    {
        QSettings s(registo(), QSettings::IniFormat);
        for (const QString &chave : s.allKeys()) {
            QStringList v = s.value(chave).toStringList();
            v.replaceInStrings(QRegularExpression("^" + antigo + "$"), novo);
            s.remove(chave);
            s.setValue(chave == QString(antigo).replace(':', '-') ? QString(novo).replace(':', '-') : chave, v);
        }
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};

// A file mounted over another name while it lives (only the administrator
// may mount).
class Montagem {
public:
    Montagem(const QString &origem, const QString &alvo) : m_alvo(QFile::encodeName(alvo))
    {
        m_feita = ::mount(QFile::encodeName(origem).constData(), m_alvo.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~Montagem()
    {
        if (m_feita)
            ::umount2(m_alvo.constData(), MNT_DETACH);
    }
    bool feita() const { return m_feita; }

private:
    QByteArray m_alvo;
    bool m_feita = false;
};

// A BDP that opens and passes the whole-file check, on a connection of the
// test's own.
bool bdpInteira(const QString &caminho)
{
    return sqlDirecto(caminho, {"PRAGMA quick_check"}) == "ok"
           && sqlDirecto(caminho, {"SELECT count(*) FROM infopar"}).toInt() >= 0;
}

// What the individuals of a BDP add up to: read before a crash, and again
// once the engine has put the BDP right.
const QString SomaIndividuos = "SELECT count(*) || ':' || sum(length(nome)) || ':' || "
                               "group_concat(substr(obs, 1, 4), '') FROM individuo";

// A BDP of 2,000 individuals, d1/x.qmb in the folder, with d2 beside it: the
// one a program is killed over in the middle of a commit. Empty when the
// folders could not be made.
QString criaBdpParaQueda(const QTemporaryDir &dir)
{
    if (!QDir(dir.path()).mkpath("d1") || !QDir(dir.path()).mkpath("d2"))
        return {};
    return criaBdp(dir.filePath("d1"), "x.qmb", 2000);
}

// The BDP opened for work and closed again: the name it was opened under is
// remembered.
bool abreParaTrabalho(const QString &bdp)
{
    DialogosScript d;
    const bool aberta = AbreBDP(bdp);
    cnBDP().fechar();
    return aberta;
}

// The BDP opened by the name given, after a crash: the engine's check and
// what its individuals add up to ("ok <soma>" when it is whole); empty when
// it does not open.
QString abertaDepoisDaQueda(const QString &bdp)
{
    DialogosScript d;
    if (!AbreBDP(bdp))
        return {};
    const QString r = cnBDP().valor("PRAGMA quick_check").toString() + ' ' + cnBDP().valor(SomaIndividuos).toString();
    cnBDP().fechar();
    return r;
}

// One individual written and confirmed on the open BDP, as a window does;
// false when the program reported a failure.
bool confirmaIndividuo(int nind)
{
    return Trap([nind] {
        Transaccao t;
        cnBDP().executa("INSERT INTO individuo (nind, nome) VALUES (?, 'Nova')", {nind});
        t.commit();
    });
}

QStringList ficheiros(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Another program with the BDP in an exclusive transaction (a write being
// committed), until it goes out of scope.
class TransaccaoExclusiva {
public:
    explicit TransaccaoExclusiva(const QString &caminho, const char *inicio = "BEGIN EXCLUSIVE")
    {
        sqlite3_open(QFile::encodeName(caminho).constData(), &m_h);
        if (sqlite3_exec(m_h, inicio, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s: %s", inicio, sqlite3_errmsg(m_h));
    }
    ~TransaccaoExclusiva()
    {
        sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_h);
    }

private:
    sqlite3 *m_h = nullptr;
};

// A lock file's text as the program writes it.
QByteArray textoBloqueio(const QString &utilizador, const QString &computador, qint64 pid)
{
    return QString("QMB\nutilizador=%1\ncomputador=%2\npid=%3\ndesde=2026-03-01T09:15:00Z\n")
        .arg(utilizador, computador)
        .arg(pid)
        .toUtf8();
}

// A process number that no process has any more.
qint64 pidTerminado()
{
    const pid_t p = fork();
    if (p == 0)
        _exit(0);
    waitpid(p, nullptr, 0);
    return p;
}

// Another program that holds a BDP: a child process keeping the operating
// system's lock on the lock file, as a running QMB does, until it ends.
class OutroPrograma {
public:
    explicit OutroPrograma(const QString &bloqueio)
    {
        int canal[2];
        if (pipe(canal) != 0)
            qFatal("pipe");
        const QByteArray c = QFile::encodeName(bloqueio);
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = ::open(c.constData(), O_RDONLY);
            const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? '1' : '0';
            if (::write(canal[1], &ok, 1) != 1)
                _exit(1);
            pause();
            _exit(0);
        }
        ::close(canal[1]);
        char ok = '0';
        if (::read(canal[0], &ok, 1) != 1 || ok != '1')
            qFatal("o outro programa não trancou %s", c.constData());
        ::close(canal[0]);
    }
    ~OutroPrograma() { termina(); }
    // Ends as a program that crashes: its lock file stays behind.
    void termina()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

// Another QMB that holds a BDP under the name given, until it ends.
class OutroQMB {
public:
    explicit OutroQMB(const QString &bdp)
    {
        int canal[2];
        if (pipe(canal) != 0)
            qFatal("pipe");
        if (pipe(m_fim) != 0)
            qFatal("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            ::close(m_fim[1]);
            char ok = '1';
            BloqueioBDP b;
            try {
                b.adquire(bdp);
            } catch (const ErroQMB &) {
                ok = '0';
            }
            if (::write(canal[1], &ok, 1) != 1)
                _exit(1);
            char c;
            if (::read(m_fim[0], &c, 1) != 0)   // until the test ends it
                _exit(1);
            b.liberta();
            _exit(0);
        }
        ::close(canal[1]);
        ::close(m_fim[0]);
        char ok = '0';
        if (::read(canal[0], &ok, 1) != 1 || ok != '1')
            qFatal("o outro QMB não abriu %s", qPrintable(bdp));
        ::close(canal[0]);
    }
    // Closes the BDP and ends, as the program does on leaving.
    ~OutroQMB()
    {
        ::close(m_fim[1]);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = 0;
    int m_fim[2] = {-1, -1};
};

// A file that cannot be opened for reading, even by the administrator: it
// stands for another user's private lock.
bool ficheiroQueNaoAbre(const QString &caminho)
{
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    qstrncpy(a.sun_path, QFile::encodeName(caminho).constData(), sizeof a.sun_path);
    const bool feito = bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return feito;
}

// A BDP in a folder that every user writes and where only a file's owner
// deletes it (under raiz), that every user may read and write.
QString bdpPartilhada(const QTemporaryDir &raiz)
{
    QFile::setPermissions(raiz.path(), QFile::Permissions(0x7755));
    const QString partilhada = QDir(raiz.path()).filePath("partilhada");
    QDir().mkdir(partilhada);
    chmod(QFile::encodeName(partilhada).constData(), 01777);
    const QString bdp = criaBdp(partilhada);
    chmod(QFile::encodeName(bdp).constData(), 0666);
    return bdp;
}

// Another user (nobody) does what is given: "aberta", or the refusal's text.
QString comoOutroUtilizador(const std::function<void()> &abre)
{
    int canal[2];
    if (pipe(canal) != 0)
        qFatal("pipe");
    const pid_t outro = fork();
    if (outro == 0) {
        QByteArray r = "aberta";
        if (setgid(65534) != 0 || setuid(65534) != 0)
            r = "sem utilizador";
        else {
            try {
                abre();
            } catch (const ErroQMB &e) {
                r = e.descricao().toUtf8();
            }
        }
        if (::write(canal[1], r.constData(), r.size()) != r.size())
            _exit(1);
        _exit(0);
    }
    ::close(canal[1]);
    QByteArray r;
    char b[512];
    for (ssize_t n; (n = ::read(canal[0], b, sizeof b)) > 0;)
        r.append(b, n);
    ::close(canal[0]);
    waitpid(outro, nullptr, 0);
    return QString::fromUtf8(r);
}

// Another user (nobody) takes the BDP's lock.
QString adquiridaPorOutroUtilizador(const QString &bdp)
{
    return comoOutroUtilizador([&] {
        BloqueioBDP b;
        b.adquire(bdp);
    });
}

// Every lock file under a folder, its subfolders too, relative to it.
QStringList bloqueiosEm(const QString &pasta)
{
    QStringList l;
    QDirIterator it(pasta, {"*.bloqueio", ".*.bloqueio.*"}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(pasta).relativeFilePath(it.next());
    l.sort();
    return l;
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

    // A lock whose holder still runs refuses the BDP, whatever process
    // number it names; once that program ends, its lock is cleared.
    void bloqueioDeProgramaQueCorre()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QByteArray antes = conteudo(bdp);
        const QString bloqueio = CaminhoBloqueio(bdp);
        // The number it names has ended (or been reused): only the system's
        // lock tells that its holder runs.
        escreve(bloqueio, textoBloqueio("maria", QSysInfo::machineHostName(), pidTerminado()));
        OutroPrograma outro(bloqueio);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "maria");
            QVERIFY(!AbreBDP(bdp));
            QVERIFY(d.caixas[0].texto.contains(QSysInfo::machineHostName()));
            QVERIFY(d.caixas[0].texto.contains("01/03/2026"));
            QVERIFY(d.caixas[0].texto.contains(QDir::toNativeSeparators(bloqueio)));
            QVERIFY(!cnBDP().aberta());
        }
        // Nor is the held file replaced by a creation or a backup.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConstroiBDP(bdp, PastaDados()));
        QCOMPARE(conteudo(bdp), antes);
        QVERIFY(conteudo(bloqueio).startsWith("QMB\nutilizador=maria\n"));

        // It ends without removing its lock: the lock is cleared and this
        // program holds the BDP, its lock whole and locked.
        outro.termina();
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(conteudo(bloqueio).contains(QByteArray("pid=") + QByteArray::number(getpid())));
        const int fd = ::open(QFile::encodeName(bloqueio).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(flock(fd, LOCK_EX | LOCK_NB), -1);
        ::close(fd);
        cnBDP().fechar();
        QVERIFY(!QFile::exists(bloqueio));
        QCOMPARE(ficheiros(dir.path()), QStringList{"x.qmb"});
    }

    // Programs that open one BDP at the same moment, over no lock or over
    // one left behind: exactly one of them holds it.
    void soUmProgramaGanha()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        for (bool abandonado : {false, true}) {
            if (abandonado)
                escreve(CaminhoBloqueio(bdp), textoBloqueio("maria", QSysInfo::machineHostName(), pidTerminado()));
            int partida[2], resultado[2];
            QVERIFY(pipe(partida) == 0 && pipe(resultado) == 0);
            QList<pid_t> programas;
            for (int i = 0; i < 6; ++i) {
                const pid_t p = fork();
                if (p == 0) {
                    ::close(partida[1]);
                    char c;
                    if (::read(partida[0], &c, 1) != 0)
                        _exit(2);
                    char ganhou = '0';
                    BloqueioBDP b;
                    try {
                        b.adquire(bdp);
                        ganhou = '1';
                    } catch (const ErroQMB &) {
                    }
                    if (::write(resultado[1], &ganhou, 1) != 1)
                        _exit(2);
                    pause();   // holds it until the test ends it
                    _exit(0);
                }
                programas << p;
            }
            ::close(partida[0]);
            ::close(partida[1]);   // all start at once
            ::close(resultado[1]);
            QByteArray r;
            char c;
            while (r.size() < programas.size() && ::read(resultado[0], &c, 1) == 1)
                r += c;
            ::close(resultado[0]);
            for (pid_t p : programas) {
                kill(p, SIGKILL);
                waitpid(p, nullptr, 0);
            }
            QCOMPARE(r.size(), programas.size());
            QCOMPARE(r.count('1'), 1);
            QCOMPARE(ficheiros(dir.path()), (QStringList{"x.qmb", "x.qmb.bloqueio"}));
        }
    }

    // Every symbolic link to one BDP file (relative or not, beside it or in
    // another folder) leads to one holder: while a program holds it under
    // any of them, it is refused under the others, naming that program.
    void outroNomeDaMesmaBdp()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        QVERIFY(QDir(dir.path()).mkdir("outra"));
        QCOMPARE(symlink("x.qmb", QFile::encodeName(dir.filePath("y.qmb")).constData()), 0);
        QCOMPARE(symlink("../x.qmb", QFile::encodeName(dir.filePath("outra/atalho.qmb")).constData()), 0);
        const QStringList nomes = {"x.qmb", "y.qmb", "outra/atalho.qmb"};
        for (const QString &dono : nomes) {
            OutroQMB outro(dir.filePath(dono));
            for (const QString &nome : nomes) {
                if (nome == dono)
                    continue;
                const QString caso = dono + " aberta; " + nome;
                DialogosScript d;
                d.espera(plat::Resposta::Ok);
                QVERIFY2(!AbreBDP(dir.filePath(nome)), qPrintable(caso));
                const QString texto = d.caixas.value(0).texto;
                QVERIFY2(texto.contains("computador " + QSysInfo::machineHostName()), qPrintable(caso + ": " + texto));
                QVERIFY2(!texto.contains("apague") && !texto.contains("outro nome"), qPrintable(caso + ": " + texto));
                QCOMPARE(bloqueiosEm(dir.path()), QStringList{"x.qmb.bloqueio"});
            }
        }
        QCOMPARE(bloqueiosEm(dir.path()), QStringList());
        DialogosScript d;
        QVERIFY(AbreBDP(dir.filePath("outra/atalho.qmb")));
        QCOMPARE(bloqueiosEm(dir.path()), QStringList{"x.qmb.bloqueio"});
    }

    // A BDP whose file has hard links is opened for work under none of its
    // names, held or not: the user is told why and advised to keep one name,
    // never to copy it; one made by an older version is not upgraded. The held file is
    // still never replaced by a creation, under any name, even past a lock
    // left behind beside another.
    void ligacoesFisicasRecusadas()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        sqlDirecto(bdp, {"PRAGMA user_version = 0"});
        QVERIFY(QDir(dir.path()).mkdir("outra"));
        QCOMPARE(link(QFile::encodeName(bdp).constData(), QFile::encodeName(dir.filePath("z.qmb")).constData()), 0);
        QCOMPARE(link(QFile::encodeName(bdp).constData(), QFile::encodeName(dir.filePath("outra/ligada.qmb")).constData()),
                 0);
        QCOMPARE(symlink("x.qmb", QFile::encodeName(dir.filePath("y.qmb")).constData()), 0);
        const QByteArray antes = conteudo(bdp);
        for (const char *nome : {"x.qmb", "z.qmb", "outra/ligada.qmb", "y.qmb"}) {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "3 nomes no disco (ligações físicas");
            QVERIFY2(!AbreBDP(dir.filePath(nome)), qPrintable(nome));
            QVERIFY2(d.caixas[0].texto.contains("Apague os outros nomes do ficheiro"), qPrintable(d.caixas[0].texto));
            QVERIFY2(!d.caixas[0].texto.contains("Copie"), qPrintable(d.caixas[0].texto));
            QVERIFY(!cnBDP().aberta());
        }
        QCOMPARE(ficheiros(dir.path()), (QStringList{"x.qmb", "y.qmb", "z.qmb"}));
        QCOMPARE(conteudo(bdp), antes);

        escreve(CaminhoBloqueio(bdp), textoBloqueio("maria", QSysInfo::machineHostName(), pidTerminado()));
        OutroQMB outro(dir.filePath("z.qmb"));
        try {
            ConstroiBDP(bdp, PastaDados());
            QFAIL("substituída");
        } catch (const ErroQMB &e) {
            QVERIFY2(e.descricao().contains("computador " + QSysInfo::machineHostName()), qPrintable(e.descricao()));
        }
        QCOMPARE(conteudo(bdp), antes);
    }

    // A program killed in the middle of a write leaves its journal beside
    // the name it used; a second name of the file is refused, and so is the
    // first while the second exists: nothing is written past the journal.
    // The refusal leads back to the journal, through the name the BDP was
    // last opened under for work (or another name beside it), never to a
    // copy. Followed, the advice loses nothing: with the second name gone,
    // the first opens and the journal undoes the unfinished write.
    void journalQuenteComOutroNome_data()
    {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("lembrado");
        QTest::newRow("noutra pasta") << "d2/y.qmb" << true;
        QTest::newRow("noutra pasta, nome de trabalho esquecido") << "d2/y.qmb" << false;
        QTest::newRow("na mesma pasta") << "d1/y.qmb" << false;
    }
    void journalQuenteComOutroNome()
    {
        QFETCH(QString, segundo);
        QFETCH(bool, lembrado);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString y = dir.filePath(segundo);
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        if (lembrado)
            QVERIFY(abreParaTrabalho(x));
        const QByteArray antes = conteudo(x);
        escritaInterrompida(x);
        const QByteArray aMeio = conteudo(x);
        QVERIFY(aMeio != antes);   // the file holds the unfinished write
        QCOMPARE(link(QFile::encodeName(x).constData(), QFile::encodeName(y).constData()), 0);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "ligações físicas");
            QVERIFY(!AbreBDP(y));
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-journal"));
            QVERIFY(!AbreBDP(x));
            QVERIFY(d.caixas[1].texto.contains("não copie a BDP"));
            const QString texto = d.caixas[0].texto;
            QVERIFY2(!texto.contains("Copie") && !texto.contains("cópia"), qPrintable(texto));
            if (lembrado || segundo.startsWith("d1/")) {
                QVERIFY2(texto.contains(QDir::toNativeSeparators(x + "-journal")), qPrintable(texto));
                QVERIFY2(texto.contains("deixando só " + QDir::toNativeSeparators(x)), qPrintable(texto));
            } else {
                QVERIFY2(texto.contains("o nome com que a BDP foi aberta para trabalho da última vez"), qPrintable(texto));
            }
        }
        QCOMPARE(conteudo(x), aMeio);
        QVERIFY(QFile::exists(x + "-journal"));
        QVERIFY(!QFile::exists(y + "-journal"));

        QVERIFY(QFile::remove(y));
        QCOMPARE(abertaDepoisDaQueda(x), "ok " + committed);
        QVERIFY(!QFile::exists(x + "-journal"));
    }

    // The file mounted over another name after a crash in the middle of a
    // commit: the mount point is another name of the file, refused as a hard
    // link is (under both names), and the journal is named; once unmounted,
    // the first name opens with every committed row.
    void ficheiroMontadoNoutroNome()
    {
        if (geteuid() != 0)
            QSKIP("só o administrador monta um ficheiro sob outro nome");
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString y = dir.filePath("d2/y.qmb");
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        QVERIFY(abreParaTrabalho(x));
        escritaInterrompida(x);
        const QByteArray aMeio = conteudo(x);
        escreve(y, QByteArray());
        {
            Montagem montagem(x, y);
            if (!montagem.feita())
                QSKIP("este sistema não deixa montar um ficheiro");
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "2 nomes no disco");
            QVERIFY(!AbreBDP(y));
            QVERIFY2(d.caixas[0].texto.contains(QDir::toNativeSeparators(x + "-journal")), qPrintable(d.caixas[0].texto));
            d.espera(plat::Resposta::Ok, "2 nomes no disco");
            QVERIFY(!AbreBDP(x));
            for (const auto &c : d.caixas)
                QVERIFY2(!c.texto.contains("Copie") && !c.texto.contains("cópia"), qPrintable(c.texto));
            QCOMPARE(conteudo(x), aMeio);
            QVERIFY(!QFile::exists(y + "-journal"));
        }
        DialogosScript d;
        QVERIFY(AbreBDP(x));
        QCOMPARE(cnBDP().valor(SomaIndividuos).toString(), committed);
    }

    // Another program holds the BDP, and a second name of the file is made
    // meanwhile: whatever name is opened, the refusal says first that the
    // BDP is open in another program, and never speaks of names or copies.
    void bdpSeguraComLigacaoFeitaDepois_data()
    {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("peloSegundo");
        QTest::newRow("na mesma pasta, pelo segundo nome") << "d1/y.qmb" << true;
        QTest::newRow("na mesma pasta, pelo primeiro") << "d1/y.qmb" << false;
        QTest::newRow("noutra pasta, pelo segundo nome") << "d2/y.qmb" << true;
        QTest::newRow("noutra pasta, pelo primeiro") << "d2/y.qmb" << false;
    }
    void bdpSeguraComLigacaoFeitaDepois()
    {
        QFETCH(QString, segundo);
        QFETCH(bool, peloSegundo);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("d1") && QDir(dir.path()).mkpath("d2"));
        const QString x = criaBdp(dir.filePath("d1"));
        const QString y = dir.filePath(segundo);
        OutroQMB outro(x);
        QCOMPARE(link(QFile::encodeName(x).constData(), QFile::encodeName(y).constData()), 0);
        const QByteArray antes = conteudo(x);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "está aberta noutro programa QMB");
        QVERIFY(!AbreBDP(peloSegundo ? y : x));
        const QString texto = d.caixas.value(0).texto;
        QVERIFY2(!texto.contains("nomes") && !texto.contains("Copie") && !texto.contains("cópia"), qPrintable(texto));
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(conteudo(x), antes);
    }

    // A BDP of this version, or one being upgraded, that lacks a table or a
    // column the program reads or writes is refused with one message in
    // Portuguese naming what is missing, and nothing in it changes.
    void colunaOuTabelaEmFalta_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("falta");
        QTest::newRow("individuo.obs") << QStringList{"ALTER TABLE individuo DROP COLUMN obs"} << "individuo" << "obs";
        QTest::newRow("individuo.datanasc")
            << QStringList{"DROP INDEX ix_individuo_datanasc", "ALTER TABLE individuo DROP COLUMN datanasc"}
            << "individuo" << "datanasc";
        QTest::newRow("tabela passaporte") << QStringList{"DROP TABLE passaporte"} << "passaporte" << "passaporte";
        QTest::newRow("versão anterior sem familia.obs")
            << QStringList{"ALTER TABLE familia DROP COLUMN obs", "PRAGMA user_version = 1"} << "familia" << "obs";
    }
    void colunaOuTabelaEmFalta()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, tabela);
        QFETCH(QString, falta);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        sqlDirecto(bdp, sql);
        const QByteArray antes = conteudo(bdp);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, falta);
        QVERIFY(!AbreBDP(bdp));
        QCOMPARE(d.caixas.size(), 1);
        const QString texto = d.caixas[0].texto;
        QVERIFY2(texto.contains("falta") || texto.contains("Falta"), qPrintable(texto));
        QVERIFY2(texto.contains(tabela), qPrintable(texto));
        QVERIFY2(!texto.contains("no such") && !texto.contains("column"), qPrintable(texto));
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(conteudo(bdp), antes);
    }

    // A BDP left in WAL mode with commits still in its -wal: the engine
    // brings them into the file before any check of its size, and the BDP
    // opens whole, back in its own journal mode, with no word of damage.
    // With a second name, the -wal is not touched before the refusal.
    void walComAlteracoesPorPassar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("um só nome") << "";
        QTest::newRow("com outro nome") << "outro nome";
        QTest::newRow("sem uma coluna") << "sem coluna";
    }
    void walComAlteracoesPorPassar()
    {
        QFETCH(QString, caso);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString bdp = criaBdp(dir.path());
        const QByteArray sql = QByteArray("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                          "INSERT INTO individuo (nind, nome, obs) SELECT 100 + i, 'Nova ' || i, "
                                          "hex(randomblob(2000)) FROM n;")
                               + (caso == "sem coluna" ? "ALTER TABLE individuo DROP COLUMN obs;" : "");
        QVERIFY(walDeixadoPorOutraFerramenta(bdp, sql));
        QVERIFY(QFileInfo(bdp + "-wal").size() > 100000);
        if (caso == "sem coluna") {
            // Refused before the engine's recovery: the -wal stays as it was.
            const QByteArray wal = conteudo(bdp + "-wal");
            const QByteArray antes = conteudo(bdp);
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "a coluna obs da tabela individuo");
            QVERIFY(!AbreBDP(bdp));
            QCOMPARE(conteudo(bdp + "-wal"), wal);
            QCOMPARE(conteudo(bdp), antes);
            return;
        }
        if (caso == "outro nome") {
            const QString y = dir.filePath("y.qmb");
            QCOMPARE(link(QFile::encodeName(bdp).constData(), QFile::encodeName(y).constData()), 0);
            const QByteArray wal = conteudo(bdp + "-wal");
            const QByteArray antes = conteudo(bdp);
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(bdp + "-wal"));
            QVERIFY(!AbreBDP(y));
            QVERIFY2(!d.caixas[0].texto.contains("Copie") && !d.caixas[0].texto.contains("cópia"),
                     qPrintable(d.caixas[0].texto));
            QCOMPARE(conteudo(bdp + "-wal"), wal);
            QCOMPARE(conteudo(bdp), antes);
            QVERIFY(QFile::remove(y));
        }
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QCOMPARE(d.caixas.size(), 0);
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 53);
        QCOMPARE(cnBDP().valor("PRAGMA journal_mode").toString(), QString("delete"));
        cnBDP().fechar();
        QCOMPARE(ficheiros(dir.path()), QStringList{"x.qmb"});
        QCOMPARE(sqlDirecto(bdp, {"SELECT count(*) FROM individuo"}).toInt(), 53);
    }

    // A BDP renamed or moved after a crash in the middle of a commit: the
    // journal that undoes the half-commit lies beside the name it was last
    // opened under for work. Opened by its new name it is refused, naming
    // that journal, and nothing changes (the record of that name included);
    // given its name back, it opens whole. Renamed with nothing left behind,
    // it opens under its new name.
    void journalQuenteNoNomeAntigo_data()
    {
        QTest::addColumn<QString>("novo");
        QTest::addColumn<bool>("interrompida");
        QTest::newRow("outro nome na mesma pasta") << "d1/y.qmb" << true;
        QTest::newRow("movida para outra pasta") << "d2/y.qmb" << true;
        QTest::newRow("sem escrita interrompida") << "d2/y.qmb" << false;
    }
    void journalQuenteNoNomeAntigo()
    {
        QFETCH(QString, novo);
        QFETCH(bool, interrompida);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString y = dir.filePath(novo);
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        QVERIFY(abreParaTrabalho(x));
        if (interrompida)
            escritaInterrompida(x);
        QVERIFY(QFile::rename(x, y));
        if (!interrompida) {
            DialogosScript d;
            QVERIFY(AbreBDP(y));
            QCOMPARE(cnBDP().valor(SomaIndividuos).toString(), committed);
            cnBDP().fechar();
            QCOMPARE(NomeDeTrabalho(y), y);
            return;
        }
        const QByteArray aMeio = conteudo(y);
        const QString registo = configuracao.registo();
        const QByteArray registado = conteudo(registo);
        QVERIFY(!registado.isEmpty());
        for (int vez = 0; vez < 2; ++vez) {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-journal"));
            QVERIFY(!AbreBDP(y));
            const QString texto = d.caixas[0].texto;
            QVERIFY2(texto.contains("dê-lhe de novo o nome " + QDir::toNativeSeparators(x)), qPrintable(texto));
            QVERIFY2(!texto.contains("Copie") && !texto.contains("cópia"), qPrintable(texto));
            QVERIFY(!cnBDP().aberta());
        }
        QCOMPARE(conteudo(y), aMeio);
        QCOMPARE(conteudo(registo), registado);
        QVERIFY(QFile::exists(x + "-journal"));
        QVERIFY(!QFile::exists(y + "-journal"));

        QVERIFY(QFile::rename(y, x));
        QCOMPARE(abertaDepoisDaQueda(x), "ok " + committed);
        QVERIFY(!QFile::exists(x + "-journal"));
    }

    // The record of the name last worked under speaks only of this file: a
    // name that now holds another file keeps its journal for that file (a
    // BDP of another program in the middle of a commit), and a record made
    // for an earlier file with the same number, deleted since, says nothing.
    // Either way the BDP opens under its new name and is recorded by it.
    void registoQueNaoEDesteFicheiro_data()
    {
        QTest::addColumn<bool>("outroFicheiroNoNome");
        QTest::newRow("o nome antigo é agora de outro ficheiro") << true;
        QTest::newRow("o número foi dado de novo") << false;
    }
    void registoQueNaoEDesteFicheiro()
    {
        QFETCH(bool, outroFicheiroNoNome);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdp(dir.path(), "x.qmb", 20);
        const QString y = dir.filePath("y.qmb");
        QVERIFY(abreParaTrabalho(x));
        if (!outroFicheiroNoNome) {
            // The record as an earlier file under the same number left it:
            // every entry that names the file gives another making time.
            QSettings s(configuracao.registo(), QSettings::IniFormat);
            if (s.childKeys().isEmpty() || s.value(s.childKeys().first()).toStringList().value(1).isEmpty())
                QSKIP("this file system keeps no time of making");
            const QString feito = s.value(s.childKeys().first()).toStringList().value(1);
            for (const QString &c : s.allKeys()) {
                QStringList v = s.value(c).toStringList();
                v.replaceInStrings(QRegularExpression("^" + QRegularExpression::escape(feito) + "$"), "1.0");
                s.setValue(c, v);
            }
        }
        QVERIFY(QFile::rename(x, y));
        if (outroFicheiroNoNome)
            criaBdp(dir.path(), "x.qmb", 5);
        escreve(x + "-journal", QByteArray(4096, 'j'));

        DialogosScript d;
        QVERIFY(AbreBDP(y));
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('\n')));
        cnBDP().fechar();
        QCOMPARE(NomeDeTrabalho(y), y);
        QVERIFY(QFile::exists(x + "-journal"));
    }

    // Two BDPs worked on, one of them (X, d1/x.qmb) killed by a QMB in the
    // middle of a commit, then their names changed: the journal beside
    // d1/x.qmb is X's alone. The file now at that name is refused, naming
    // the journal and where X is now; X under its new name is refused and
    // told to move that file off its old name first (without making times,
    // nothing proves it is X: refused as torn). Neither changes; the advice
    // followed gives each BDP its own rows.
    void journalDeOutraBdpNoNome_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("semNascimento");
        QTest::newRow("nomes trocados") << "troca" << false;
        QTest::newRow("a BDP posta de parte, a cópia de segurança no seu nome") << "copia" << false;
        QTest::newRow("nomes trocados, sem datas de criação") << "troca" << true;
    }
    void journalDeOutraBdpNoNome()
    {
        QFETCH(QString, caso);
        QFETCH(bool, semNascimento);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        TesteSemNascimento = semNascimento;
        const auto repoe = qScopeGuard([] { TesteSemNascimento = false; });
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        const QString velha = dir.filePath(caso == "troca" ? "d1/y.qmb" : "d1/x-velha.qmb");
        const QString outra = caso == "troca" ? criaBdp(dir.filePath("d1"), "y.qmb", 2007) : dir.filePath("d2/copia.qmb");
        if (caso == "troca")
            QVERIFY(abreParaTrabalho(outra));
        else
            QVERIFY(QFile::copy(x, outra));
        const QString somaOutra = sqlDirecto(outra, {SomaIndividuos});
        escritaInterrompida(x, true);
        if (caso == "troca") {
            const QString t = dir.filePath("d1/t.qmb");
            QVERIFY(QFile::rename(x, t) && QFile::rename(velha, x) && QFile::rename(t, velha));
        } else {
            QVERIFY(QFile::rename(x, velha) && QFile::copy(outra, x));
        }
        const QByteArray noNome = conteudo(x), aMeio = conteudo(velha), journal = conteudo(x + "-journal");
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-journal"));
            QVERIFY(!AbreBDP(x));
            QVERIFY2(d.caixas[0].texto.contains("está agora em " + QDir::toNativeSeparators(velha)),
                     qPrintable(d.caixas[0].texto));
            d.espera(plat::Resposta::Ok, semNascimento ? "encontrou partes danificadas"
                                                       : "é agora de outro ficheiro: mude primeiro o nome desse ficheiro");
            QVERIFY(!AbreBDP(velha));
            // A copy is advised only of a torn file with no journal beside it.
            for (const auto &c : d.caixas)
                QVERIFY2(c.texto.contains("partes danificadas") || (!c.texto.contains("Copie") && !c.texto.contains("cópia")),
                         qPrintable(c.texto));
        }
        QCOMPARE(conteudo(x), noNome);
        QCOMPARE(conteudo(velha), aMeio);
        QCOMPARE(conteudo(x + "-journal"), journal);

        const QString livre = dir.filePath("d1/livre.qmb");
        QVERIFY(QFile::rename(x, livre) && QFile::rename(velha, x));
        QCOMPARE(abertaDepoisDaQueda(x), "ok " + committed);
        QCOMPARE(abertaDepoisDaQueda(livre), "ok " + somaOutra);
    }

    // X worked under d1/x.qmb and was renamed with nothing left behind; then
    // another BDP worked under d1/x.qmb, was killed by a QMB in a commit and
    // moved away: the journal there is that later BDP's. X opens under its
    // new name with its own rows; the other is refused and, given the name
    // back, opens whole.
    void journalDeBdpPosteriorNoNome()
    {
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString y = dir.filePath("d1/y.qmb");
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        QVERIFY(abreParaTrabalho(x));
        QVERIFY(QFile::rename(x, y));
        criaBdp(dir.filePath("d1"), "x.qmb", 2007);
        const QString somaOutra = sqlDirecto(x, {SomaIndividuos});
        escritaInterrompida(x, true);
        const QString outra = dir.filePath("d2/x.qmb");
        QVERIFY(QFile::rename(x, outra));
        {
            DialogosScript d;
            QVERIFY(AbreBDP(y));
            QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('\n')));
            QCOMPARE(cnBDP().valor(SomaIndividuos).toString(), committed);
            cnBDP().fechar();
            d.espera(plat::Resposta::Ok, "dê-lhe de novo o nome " + QDir::toNativeSeparators(x));
            QVERIFY(!AbreBDP(outra));
        }
        QVERIFY(QFile::rename(outra, x));
        QCOMPARE(abertaDepoisDaQueda(x), "ok " + somaOutra);
    }

    // Where the file system keeps no making time, nothing proves whose a
    // journal beside an old name is. X (d1/x.qmb) killed by a QMB in a
    // commit, then: deleted, its number given to a new BDP; renamed; renamed
    // on a volume mounted again, which numbers it anew; or left in place on
    // that volume while another BDP is opened. A whole file opens with its
    // own rows and the journal untouched; a torn one is refused, naming the
    // journal and advising a copy first, and given its name back it opens
    // whole.
    void journalSemIdentidadeCerta_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("inteira");
        QTest::newRow("número dado a uma BDP nova") << "numero" << true;
        QTest::newRow("a mesma BDP com outro nome") << "nome" << false;
        QTest::newRow("volume montado de novo, a mesma BDP com outro nome") << "montagem" << false;
        QTest::newRow("volume montado de novo, outra BDP") << "montagem-outra" << true;
    }
    void journalSemIdentidadeCerta()
    {
        QFETCH(QString, caso);
        QFETCH(bool, inteira);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        TesteSemNascimento = true;
        const auto repoe = qScopeGuard([] { TesteSemNascimento = false; });
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        escritaInterrompida(x, true);
        const QString y = dir.filePath("d2/y.qmb");
        if (caso == "numero") {
            criaBdp(dir.filePath("d2"), "y.qmb", 2007);
            configuracao.daNumero(numero(x), numero(y));
            QVERIFY(QFile::remove(x));
        } else if (caso == "montagem-outra") {
            configuracao.daNumero(numero(x), "1:1");
            criaBdp(dir.filePath("d2"), "y.qmb", 2007);
        } else {
            QVERIFY(QFile::rename(x, y));
            if (caso == "montagem")
                configuracao.daNumero(numero(y), "1:1");
        }
        if (inteira) {
            const QString soma = sqlDirecto(y, {SomaIndividuos});
            QCOMPARE(abertaDepoisDaQueda(y), "ok " + soma);
            QVERIFY(QFile::exists(x + "-journal"));
            if (caso == "montagem-outra")
                QCOMPARE(abertaDepoisDaQueda(x), "ok " + committed);
            return;
        }
        const QByteArray aMeio = conteudo(y);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-journal"));
            QVERIFY(!AbreBDP(y));
            const QString texto = d.caixas[0].texto;
            QVERIFY2(texto.contains("Guarde primeiro uma cópia desta BDP") && texto.contains("partes danificadas"),
                     qPrintable(texto));
        }
        QCOMPARE(conteudo(y), aMeio);
        QVERIFY(QFile::rename(y, x));
        QCOMPARE(abertaDepoisDaQueda(x), "ok " + committed);
    }

    // A BDP on a FAT volume (fusefat: no making times, files numbered by
    // the mount) killed by a QMB in a commit; the volume is mounted again
    // and the BDP renamed. Opened by its new name it is refused as torn,
    // naming the journal beside its old name, and nothing changes; given
    // that name back, it opens whole. Skipped where the volume cannot be
    // made or mounted.
    void journalNumVolumeFatMontadoDeNovo()
    {
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        VolumeFat volume(dir.filePath("fat.img"), dir.filePath("m"));
        if (!volume.feito())
            QSKIP("não há fusefat e mkfs.fat, ou o volume FAT não pôde ser montado");
        const QString x = dir.filePath("m/x.qmb");
        QVERIFY(QFile::copy(criaBdp(dir.path(), "x.qmb", 2000), x));
        const QString committed = sqlDirecto(x, {SomaIndividuos});
        const QString outro = dir.filePath("m/outro.txt");
        escreve(outro, "o primeiro ficheiro lido depois de montado");
        escritaInterrompida(x, true);
        const QString antes = numero(x);
        volume.desmonta();
        volume.monta();
        QVERIFY(volume.feito());
        QVERIFY(QFileInfo(outro).size() > 0);   // takes the first number of this mount
        const QString y = dir.filePath("m/y.qmb");
        QVERIFY(QFile::rename(x, y));
        QVERIFY(numero(y) != antes);
        const QByteArray aMeio = conteudo(y);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-journal"));
            QVERIFY(!AbreBDP(y));
            QVERIFY2(d.caixas[0].texto.contains("partes danificadas"), qPrintable(d.caixas[0].texto));
        }
        QCOMPARE(conteudo(y), aMeio);
        // The engine cannot read a journal back whole through fusefat: the
        // BDP given its name back is taken off the volume with its journal.
        QVERIFY(QFile::rename(y, x));
        QVERIFY(QDir(dir.path()).mkdir("fora"));
        const QString fora = dir.filePath("fora/x.qmb");
        QVERIFY(QFile::copy(x, fora) && QFile::copy(x + "-journal", fora + "-journal"));
        QCOMPARE(abertaDepoisDaQueda(fora), "ok " + committed);
    }

    // A BDP another tool left in WAL mode, its commits only in its -wal; a
    // QMB opening it is stopped while the engine brings them into the file
    // (its next write past the file's size ends it), and the BDP is renamed.
    // Opened by its new name it is refused, naming the -wal beside the old
    // name; given that name back it opens with every commit.
    void paradoAPassarOWal()
    {
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString x = criaBdpParaQueda(dir);
        QVERIFY(!x.isEmpty());
        QVERIFY(walDeixadoPorOutraFerramenta(x, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                "WHERE i < 2000) INSERT INTO individuo (nind, nome, obs) SELECT "
                                                "5000 + i, 'Nova ' || i, hex(randomblob(400)) FROM n;"));
        QVERIFY(QFileInfo(x + "-wal").size() > 1000000);
        const pid_t filho = fork();
        if (filho == 0) {
            signal(SIGXFSZ, SIG_DFL);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = rlim_t(QFileInfo(x).size());
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                cnBDP().abrir(x);
            } catch (const ErroQMB &) {
            }
            raise(SIGKILL);
            _exit(0);
        }
        int estado = 0;
        waitpid(filho, &estado, 0);
        QVERIFY(WIFSIGNALED(estado));
        QVERIFY(QFileInfo(x + "-wal").size() > 1000000);
        const QString y = dir.filePath("d2/y.qmb");
        QVERIFY(QFile::rename(x, y));
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(x + "-wal"));
            QVERIFY(!AbreBDP(y));
            QVERIFY2(d.caixas[0].texto.contains("dê-lhe de novo o nome " + QDir::toNativeSeparators(x)),
                     qPrintable(d.caixas[0].texto));
        }
        QVERIFY(QFile::rename(y, x));
        DialogosScript d;
        QVERIFY(AbreBDP(x));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 4000);
        QCOMPARE(cnBDP().valor("PRAGMA quick_check").toString(), QString("ok"));
    }

    // A BDP in its own rollback mode beside a -wal that is not its own (a
    // sibling copy's, put in WAL mode by another tool, or an unrelated
    // database's): refused before the engine reads it, naming the -wal,
    // with nothing changed or deleted. With the -wal moved away, it opens
    // with its own rows and takes new ones; an empty -wal holds nothing and
    // is no obstacle.
    void walQueNaoEDaBdp_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::newRow("de uma cópia irmã") << "irmã";
        QTest::newRow("de outra BDP") << "outra";
        QTest::newRow("vazio") << "vazio";
    }
    void walQueNaoEDaBdp()
    {
        QFETCH(QString, origem);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        QVERIFY(QDir(dir.path()).mkpath("outra"));
        const QString bdp = criaBdp(dir.path(), "x.qmb", 30);
        const QString contagem = "SELECT count(*) || ':' || group_concat(substr(obs, 1, 6), '') FROM individuo";
        const QString proprias = sqlDirecto(bdp, {contagem});
        const QString wal = bdp + "-wal";
        if (origem == "vazio") {
            escreve(wal, QByteArray());
        } else {
            const QString irma = dir.filePath("outra/irma.qmb");
            if (origem == "irmã")
                QVERIFY(QFile::copy(bdp, irma));
            else
                criaBdp(dir.filePath("outra"), "irma.qmb", 5);
            QVERIFY(walDeixadoPorOutraFerramenta(
                irma, "DELETE FROM individuo; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                      "i < 50) INSERT INTO individuo (nind, nome, obs) SELECT 100 + i, 'Irmã ' || i, "
                      "hex(randomblob(500)) FROM n;"));
            QVERIFY(QFile::copy(irma + "-wal", wal));
        }
        if (origem != "vazio") {
            const QByteArray antes = conteudo(bdp);
            const QByteArray antesWal = conteudo(wal);
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(wal));
            QVERIFY(!AbreBDP(bdp));
            QCOMPARE(d.caixas.size(), 1);
            const QString texto = d.caixas[0].texto;
            QVERIFY2(texto.contains("não é dela") && texto.contains("não copie a BDP"), qPrintable(texto));
            QVERIFY2(!texto.contains("danificada"), qPrintable(texto));
            QCOMPARE(conteudo(bdp), antes);
            QCOMPARE(conteudo(wal), antesWal);
            QCOMPARE(ficheiros(dir.path()), (QStringList{"x.qmb", "x.qmb-wal"}));
            QVERIFY(QFile::rename(wal, dir.filePath("outra/guardado-wal")));
        }
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QCOMPARE(d.caixas.size(), 0);
        QCOMPARE(cnBDP().valor(contagem).toString(), proprias);
        QVERIFY(confirmaIndividuo(90));
        QCOMPARE(cnBDP().valor("PRAGMA quick_check").toString(), QString("ok"));
        cnBDP().fechar();
        // An empty one is left as it was: the engine never reads it.
        QCOMPARE(ficheiros(dir.path()), (origem == "vazio" ? QStringList{"x.qmb", "x.qmb-wal"} : QStringList{"x.qmb"}));
        QCOMPARE(sqlDirecto(bdp, {"SELECT count(*) FROM individuo"}).toInt(), 31);
    }

    // An object the program does not read (a virtual table of a module it
    // lacks, made by another tool) never blocks the opening; a table it
    // reads that the engine cannot read is refused in Portuguese, with the
    // engine's words as detail, and nothing changes.
    void tabelaDeModuloDesconhecido_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("abre");
        QTest::newRow("tabela a mais") << "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
                                          "('table', 'extra', 'extra', 0, "
                                          "'CREATE VIRTUAL TABLE extra USING modulo_inexistente(a)')"
                                       << true;
        QTest::newRow("tabela que o programa lê")
            << "UPDATE sqlite_master SET rootpage = 0, "
               "sql = 'CREATE VIRTUAL TABLE profissao USING modulo_inexistente(a)' WHERE name = 'profissao'"
            << false;
    }
    void tabelaDeModuloDesconhecido()
    {
        QFETCH(QString, sql);
        QFETCH(bool, abre);
        QTemporaryDir dir;
        ConfiguracaoTemporaria configuracao;
        const QString bdp = criaBdp(dir.path());
        sqlDirecto(bdp, {"PRAGMA writable_schema = ON", sql});
        const QByteArray antes = conteudo(bdp);
        DialogosScript d;
        if (abre) {
            QVERIFY(AbreBDP(bdp));
            QCOMPARE(d.caixas.size(), 0);
            QVERIFY(confirmaIndividuo(90));
            QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 4);
            return;
        }
        d.espera(plat::Resposta::Ok, "não foi aberta para trabalho");
        QVERIFY(!AbreBDP(bdp));
        QCOMPARE(d.caixas.size(), 1);
        const QString texto = d.caixas[0].texto;
        QVERIFY2(texto.contains("\n\nPormenor técnico: no such module: modulo_inexistente"),
                 qPrintable(texto));
        QVERIFY(!cnBDP().aberta());
        QCOMPARE(conteudo(bdp), antes);
    }

    // The BDP, or its folder, renamed while it is open: a confirmation says
    // so (not that the file may only be read), what was confirmed before is
    // in the file under its new name, and nothing of it is lost.
    // The folder renamed in the middle of a transaction: its commit is the
    // first write that fails, and it says the same from the first.
    void bdpMudadaDeNomeEnquantoAberta_data()
    {
        QTest::addColumn<bool>("pasta");
        QTest::addColumn<bool>("aMeio");
        QTest::newRow("o ficheiro") << false << false;
        QTest::newRow("a pasta") << true << false;
        QTest::newRow("a pasta, a meio de uma transacção") << true << true;
    }
    void bdpMudadaDeNomeEnquantoAberta()
    {
        QFETCH(bool, pasta);
        QFETCH(bool, aMeio);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("d1"));
        const QString bdp = criaBdp(dir.filePath("d1"));
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QVERIFY(Trap([] {
            Transaccao t;
            cnBDP().executa("INSERT INTO individuo (nind, nome) VALUES (500, 'Confirmada')");
            t.commit();
        }));
        const QString novo = pasta ? dir.filePath("d2/x.qmb") : dir.filePath("d1/z.qmb");
        const auto muda = [&] {
            if (pasta)
                QVERIFY(QDir(dir.path()).rename("d1", "d2"));
            else
                QVERIFY(QFile::rename(bdp, novo));
        };
        if (!aMeio)
            muda();
        d.espera(plat::Resposta::Ok, "mudou de nome");
        QVERIFY(!Trap([&] {
            Transaccao t;
            cnBDP().executa("INSERT INTO individuo (nind, nome) VALUES (501, 'Depois')");
            if (aMeio)
                muda();
            t.commit();
        }));
        QCOMPARE(d.caixas.size(), 1);
        const QString texto = d.caixas.value(0).texto;
        QVERIFY2(!texto.contains("só permitem leitura"), qPrintable(texto));
        QVERIFY2(texto.contains("abra-a pelo seu novo nome"), qPrintable(texto));
        cnBDP().fechar();
        QVERIFY(AbreBDP(novo));
        QCOMPARE(cnBDP().valor("SELECT group_concat(nind) FROM individuo WHERE nind >= 500").toString(), QString("500"));
        QCOMPARE(cnBDP().valor("PRAGMA quick_check").toString(), QString("ok"));
    }

    // A file or folder that this user may not write: working on a copy is
    // advised only where the copy would be whole; with changes beside the
    // BDP that are not in its file yet, the advice is another, and says not
    // to copy it.
    void copiaSoQuandoFicariaInteira_data()
    {
        QTest::addColumn<bool>("pasta");
        QTest::addColumn<bool>("journal");
        QTest::newRow("ficheiro protegido") << false << false;
        QTest::newRow("ficheiro protegido, com journal") << false << true;
        QTest::newRow("pasta protegida") << true << false;
        QTest::newRow("pasta protegida, com journal") << true << true;
    }
    void copiaSoQuandoFicariaInteira()
    {
        QFETCH(bool, pasta);
        QFETCH(bool, journal);
        if (geteuid() != 0)
            QSKIP("o teste abre a BDP como outro utilizador");
        QTemporaryDir raiz;
        QFile::setPermissions(raiz.path(), QFile::Permissions(0x7755));
        QVERIFY(QDir(raiz.path()).mkdir("d"));
        const QString bdp = criaBdp(raiz.filePath("d"), "x.qmb", 300);
        if (journal)
            escritaInterrompida(bdp);
        chmod(QFile::encodeName(bdp).constData(), pasta ? 0666 : 0644);
        const QString texto = comoOutroUtilizador([&] { cnBDP().abrir(bdp); });
        QVERIFY2(texto.contains(pasta ? "não permite escrever" : "protegido contra escrita"), qPrintable(texto));
        if (journal) {
            QVERIFY2(texto.contains("Não copie a BDP") && texto.contains(QDir::toNativeSeparators(bdp + "-journal")),
                     qPrintable(texto));
            QVERIFY2(!texto.contains("essa cópia"), qPrintable(texto));
        } else {
            QVERIFY2(texto.contains("essa cópia"), qPrintable(texto));
        }
    }

    // The BDP file held by another program whose lock file says nothing of
    // it (not written yet, removed already, another user's private file,
    // empty or garbled), or names it: the refusal says the BDP is open in
    // another program, names it only when the lock does, speaks of no other
    // name and never advises deleting the lock.
    void bdpSeguraNuncaMandaApagar_data()
    {
        QTest::addColumn<QString>("bloqueio");
        QTest::newRow("ainda sem ficheiro") << "ausente";
        QTest::newRow("ficheiro de outro utilizador") << "privado";
        QTest::newRow("vazio") << "vazio";
        QTest::newRow("lixo") << "lixo";
        QTest::newRow("inteiro") << "inteiro";
    }
    void bdpSeguraNuncaMandaApagar()
    {
        QFETCH(QString, bloqueio);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString ficheiro = CaminhoBloqueio(bdp);
        if (bloqueio == "privado")
            QVERIFY(ficheiroQueNaoAbre(ficheiro));
        else if (bloqueio == "vazio")
            escreve(ficheiro, QByteArray());
        else if (bloqueio == "lixo")
            escreve(ficheiro, QByteArray("\x01\xfe lixo\n"));
        else if (bloqueio == "inteiro")
            escreve(ficheiro, textoBloqueio("maria", QSysInfo::machineHostName(), 99));
        // The holder has the BDP file locked (and its lock file, when there
        // is one it can open).
        int canal[2];
        QVERIFY(pipe(canal) == 0);
        const pid_t outro = fork();
        if (outro == 0) {
            const int b = ::open(QFile::encodeName(bdp).constData(), O_RDWR);
            if (b < 0 || flock(b, LOCK_EX) != 0)
                _exit(1);
            const int l = ::open(QFile::encodeName(ficheiro).constData(), O_RDONLY);
            if (l >= 0 && flock(l, LOCK_EX) != 0)
                _exit(1);
            if (::write(canal[1], "1", 1) != 1)
                _exit(1);
            pause();
            _exit(0);
        }
        ::close(canal[1]);
        char c = 0;
        QCOMPARE(::read(canal[0], &c, 1), 1);
        ::close(canal[0]);
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "está aberta noutro programa QMB");
        const bool abriu = AbreBDP(bdp);
        QString criacao;
        try {
            ConstroiBDP(bdp, PastaDados());
        } catch (const ErroQMB &e) {
            criacao = e.descricao();
        }
        kill(outro, SIGKILL);
        waitpid(outro, nullptr, 0);
        QVERIFY(!abriu);
        for (const QString &t : {d.caixas.value(0).texto, criacao}) {
            QVERIFY2(t.contains("está aberta noutro programa QMB"), qPrintable(t));
            QVERIFY2(!t.contains("apague") && !t.contains("outro nome") && !t.contains("nenhum programa"), qPrintable(t));
            QCOMPARE(t.contains("maria"), bloqueio == "inteiro");
        }
        QCOMPARE(QFileInfo::exists(ficheiro) || QFileInfo(ficheiro).isSymLink(), bloqueio != "ausente");
    }

    // The hidden files of a lock being taken by a program killed meanwhile
    // are cleared at the next opening; those of a program still taking it,
    // or made on another computer, stay.
    void temporariosDeBloqueioAbandonados()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString morto = QString::number(pidTerminado());
        const QString base = dir.filePath(".x.qmb.bloqueio.");
        escreve(base + morto + ".0badf00d", textoBloqueio("maria", QSysInfo::machineHostName(), morto.toLongLong()));
        escreve(base + morto + ".00000001", QByteArray());
        escreve(base + morto + ".00000002", QByteArray("QMB\nutiliz"));
        escreve(base + "1.00000003", textoBloqueio("rui", "outra-maquina", 1));
        escreve(base + morto + ".00000004", textoBloqueio("ana", QSysInfo::machineHostName(), morto.toLongLong()));
        OutroPrograma aTomar(base + morto + ".00000004");
        escreve(dir.filePath(".x.qmb.bloqueio.notas"), "de outra pessoa");
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QCOMPARE(ficheiros(dir.path()), (QStringList{".x.qmb.bloqueio.1.00000003", ".x.qmb.bloqueio." + morto + ".00000004",
                                                      ".x.qmb.bloqueio.notas", "x.qmb", "x.qmb.bloqueio"}));
    }

    // A lock file being written in place (a folder without hard links) is
    // read again for a moment: the refusal names its holder and never
    // advises deleting it. One that stays unreadable while its holder has
    // the BDP is not to be deleted either.
    void bloqueioAEscreverNaoEIlegivel_data()
    {
        QTest::addColumn<int>("escreveApos");   // ms; -1: never
        QTest::addColumn<bool>("trancaBdp");
        QTest::addColumn<QString>("espera");
        QTest::newRow("escrito a seguir") << 150 << false << "computador";
        QTest::newRow("escrito a seguir, BDP trancada") << 150 << true << "computador";
        QTest::newRow("nunca escrito, BDP trancada") << -1 << true << "Feche-a nesse programa";
    }
    void bloqueioAEscreverNaoEIlegivel()
    {
        QFETCH(int, escreveApos);
        QFETCH(bool, trancaBdp);
        QFETCH(QString, espera);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QByteArray bloqueio = QFile::encodeName(CaminhoBloqueio(bdp));
        const QByteArray texto = textoBloqueio("maria", QSysInfo::machineHostName(), 99);
        int canal[2];
        QVERIFY(pipe(canal) == 0);
        const pid_t outro = fork();
        if (outro == 0) {
            // As a program creates its lock in place: created, locked, then
            // written.
            const int b = ::open(QFile::encodeName(bdp).constData(), O_RDWR);
            const int fd = ::open(bloqueio.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
            if (fd < 0 || flock(fd, LOCK_EX) != 0 || (trancaBdp && flock(b, LOCK_EX) != 0))
                _exit(1);
            if (::write(canal[1], "1", 1) != 1)
                _exit(1);
            if (escreveApos >= 0) {
                usleep(escreveApos * 1000);
                if (::write(fd, texto.constData(), texto.size()) != texto.size())
                    _exit(1);
            }
            pause();
            _exit(0);
        }
        ::close(canal[1]);
        char c = 0;
        QCOMPARE(::read(canal[0], &c, 1), 1);
        ::close(canal[0]);
        DialogosScript d;
        d.espera(plat::Resposta::Ok);
        const bool abriu = AbreBDP(bdp);
        kill(outro, SIGKILL);
        waitpid(outro, nullptr, 0);
        QVERIFY(!abriu);
        const QString t = d.caixas.value(0).texto;
        QVERIFY2(t.contains(espera), qPrintable(t));
        QVERIFY2(!t.contains("não foi possível ler") || escreveApos < 0, qPrintable(t));
        QVERIFY2(!t.contains("nenhum programa QMB"), qPrintable(t));
        QVERIFY(QFile::exists(CaminhoBloqueio(bdp)));
    }

    // A lock that cannot be cleared, a link to nothing or another user's
    // lock left in a shared folder, is named in the refusal.
    void bloqueioQueNaoSePodeTirar()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString bloqueio = CaminhoBloqueio(bdp);
        QCOMPARE(symlink("nada.bloqueio", QFile::encodeName(bloqueio).constData()), 0);
        {
            DialogosScript d;
            d.espera(plat::Resposta::Ok, QDir::toNativeSeparators(bloqueio));
            QVERIFY(!AbreBDP(bdp));
            QVERIFY(QFileInfo(bloqueio).isSymLink());
        }
        QVERIFY(QFile::remove(bloqueio));

        if (getuid() != 0)
            QSKIP("só o administrador faz aqui o papel de outro utilizador");
        // The lock was left by the administrator's program.
        QTemporaryDir raiz;
        const QString outraBdp = bdpPartilhada(raiz);
        const QString partilhada = QFileInfo(outraBdp).path();
        escreve(CaminhoBloqueio(outraBdp), textoBloqueio("root", QSysInfo::machineHostName(), pidTerminado()));
        const QString t = adquiridaPorOutroUtilizador(outraBdp);
        QVERIFY2(t.contains(QDir::toNativeSeparators(CaminhoBloqueio(outraBdp))) && t.contains("root"), qPrintable(t));
        QCOMPARE(ficheiros(partilhada), (QStringList{"x.qmb", "x.qmb.bloqueio"}));
    }

    // In a shared folder, a program whose files are private to its user
    // holds the BDP: another user, who cannot read its lock, is told that
    // the BDP is open in another program, and never to delete the lock.
    void bloqueioPrivadoDeOutroUtilizador()
    {
        if (getuid() != 0)
            QSKIP("só o administrador faz aqui o papel de outro utilizador");
        QTemporaryDir raiz;
        const QString bdp = bdpPartilhada(raiz);
        const QString partilhada = QFileInfo(bdp).path();
        const mode_t mascara = umask(077);
        OutroQMB dono(bdp);
        umask(mascara);
        QVERIFY(!QFile(CaminhoBloqueio(bdp)).permissions().testFlag(QFileDevice::ReadOther));
        const QString t = adquiridaPorOutroUtilizador(bdp);
        QVERIFY2(t.contains("está aberta noutro programa QMB"), qPrintable(t));
        QVERIFY2(!t.contains("apague") && !t.contains("não foi possível ler"), qPrintable(t));
        QCOMPARE(ficheiros(partilhada), (QStringList{"x.qmb", "x.qmb.bloqueio"}));
    }

    // A lock whose holder no longer runs is cleared even when the number it
    // names belongs to a running process; one from another computer cannot
    // be judged from here and holds.
    void bloqueioSemDonoVivo()
    {
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString bloqueio = CaminhoBloqueio(bdp);
        QProcess outro;   // a running process that holds no lock
        outro.start("sleep", {"60"});
        QVERIFY(outro.waitForStarted());
        escreve(bloqueio, textoBloqueio("maria", QSysInfo::machineHostName(), outro.processId()));
        DialogosScript d;
        QVERIFY(AbreBDP(bdp));
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(conteudo(bloqueio).contains(QByteArray("pid=") + QByteArray::number(getpid())));
        cnBDP().fechar();
        outro.kill();
        outro.waitForFinished();

        escreve(bloqueio, textoBloqueio("rui", "outra-maquina", 1));
        d.espera(plat::Resposta::Ok, "outra-maquina");
        QVERIFY(!AbreBDP(bdp));
        QVERIFY(QFile::exists(bloqueio));
    }

    // A lock that cannot be read, held or not, is never removed: the user
    // is told which file holds the BDP and how to clear it.
    void bloqueioIlegivelNuncaApagado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("comDono");
        for (bool dono : {false, true}) {
            const char *como = dono ? " (dono a correr)" : " (sem dono)";
            QTest::newRow(qPrintable(QString("vazio") + como)) << "vazio" << dono;
            QTest::newRow(qPrintable(QString("lixo") + como)) << "lixo" << dono;
        }
        QTest::newRow("que não se pode ler") << "ilegivel" << false;
    }
    void bloqueioIlegivelNuncaApagado()
    {
        QFETCH(QString, caso);
        QFETCH(bool, comDono);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString bloqueio = CaminhoBloqueio(bdp);
        if (caso == "vazio")
            escreve(bloqueio, QByteArray());
        else if (caso == "lixo")
            escreve(bloqueio, QByteArrayLiteral("\x01\xfe lixo \x00 sem forma\n"));
        else {
            QVERIFY(ficheiroQueNaoAbre(bloqueio));
        }
        QFile lido(bloqueio);
        QVERIFY(caso != "ilegivel" || !lido.open(QIODevice::ReadOnly));
        const QByteArray antes = conteudo(bloqueio);
        std::unique_ptr<OutroPrograma> outro;
        if (comDono)
            outro = std::make_unique<OutroPrograma>(bloqueio);

        DialogosScript d;
        d.espera(plat::Resposta::Ok, "apague o ficheiro " + QDir::toNativeSeparators(bloqueio));
        QVERIFY(!AbreBDP(bdp));
        QVERIFY(!cnBDP().aberta());
        QVERIFY(QFileInfo::exists(bloqueio));
        QCOMPARE(conteudo(bloqueio), antes);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, ConstroiBDP(bdp, PastaDados()));
        QVERIFY(QFileInfo::exists(bloqueio));
        QVERIFY(bdpInteira(bdp));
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
        QVERIFY(!d.caixas[0].texto.contains("danificada ("));   // the engine's words stay out of the sentence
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
            // What the backup found and what to do, in Portuguese; the
            // engine's report apart, to be copied for whoever helps.
            const QStringList partes = e.descricao().split("\n\nPormenor técnico: ");
            QCOMPARE(partes.size(), 2);
            QVERIFY(partes[0].contains("cópia de segurança não foi feita"));
            QVERIFY(partes[0].contains("danificada"));
            QVERIFY(!partes[0].contains("não foi aberta"));
            for (const char *motor : {"***", "Page", "btree", "database"})
                QVERIFY2(!partes[0].contains(motor), motor);
            QVERIFY(partes[1].contains("Page "));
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

    // Another program holding the file in an exclusive transaction: the BDP
    // is busy, not damaged, at the open and at the backup.
    void bdpOcupadaNaoEDanificada_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("abrir") << "abrir";
        QTest::newRow("cópia de segurança") << "copia";
    }
    void bdpOcupadaNaoEDanificada()
    {
        QFETCH(QString, operacao);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        const QString copia = dir.filePath("copia.qmb");
        DialogosScript d;
        if (operacao == "copia")
            QVERIFY(AbreBDP(bdp));
        {
            TransaccaoExclusiva outro(bdp);
            d.espera(plat::Resposta::Ok, "está a ser usada por outro programa; tente de novo");
            if (operacao == "abrir") {
                QVERIFY(!AbreBDP(bdp));
                QVERIFY(!cnBDP().aberta());
            } else {
                QVERIFY(!Trap([&] { CopiaBDP(copia); }));
                QVERIFY(cnBDP().aberta());
            }
            QCOMPARE(d.caixas.size(), 1);
            QVERIFY(!d.caixas[0].texto.contains("danificada"));
            QVERIFY(!d.caixas[0].texto.contains("cópia de segurança"));
        }
        // Tried again once the other program is done, it works.
        if (operacao == "abrir")
            QVERIFY(AbreBDP(bdp));
        else
            CopiaBDP(copia);
        QCOMPARE(ficheiros(dir.path()), operacao == "abrir" ? (QStringList{"x.qmb", "x.qmb.bloqueio"})
                                                            : (QStringList{"copia.qmb", "x.qmb", "x.qmb.bloqueio"}));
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

    // A program that ends with the BDP still open, however it ends, ends
    // cleanly and leaves no lock behind.
    void programaTerminaComBdpAberta_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("regressa de main") << "main";
        QTest::newRow("exit()") << "exit";
        QTest::newRow("sem objecto de aplicação") << "sem-aplicacao";
    }
    void programaTerminaComBdpAberta()
    {
        QFETCH(QString, modo);
        QTemporaryDir dir;
        const QString bdp = criaBdp(dir.path());
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--abre-e-termina", modo, bdp});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(QString("estado %1, código %2: %3")
                                .arg(p.exitStatus())
                                .arg(p.exitCode())
                                .arg(QString::fromLocal8Bit(p.readAllStandardError()))));
        QCOMPARE(ficheiros(dir.path()), QStringList{"x.qmb"});
        QVERIFY(bdpInteira(bdp));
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

// Run with "--abre-e-termina <modo> <bdp>", this program opens the BDP and
// ends while holding it, as a tool does that returns from main with a BDP
// open.
int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--abre-e-termina") == 0) {
        const QByteArray modo = argv[2];
        std::optional<QCoreApplication> app;
        if (modo != "sem-aplicacao")
            app.emplace(argc, argv);
        try {
            cnBDP().abrir(QFile::decodeName(argv[3]));
        } catch (const ErroQMB &) {
            return 3;
        }
        if (modo == "exit")
            std::exit(0);
        return 0;
    }
    QTest::Internal::callInitMain<TestFicheiroBDP>();
    QTEST_MAIN_SETUP()
    TestFicheiroBDP tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ficheirobdp.moc"
