#include "core/FicheiroBDP.h"
#include "core/CriaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/Pastas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString nomeVisivel(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

const char *const SufixosMotor[] = {"-journal", "-wal", "-shm"};
const QString SufixoBloqueio = QStringLiteral(".bloqueio");

// The engine's own words stay out of the sentence, on a line of their own
// that the user can copy for whoever helps.
QString comPormenor(const QString &texto, const QString &pormenor)
{
    return pormenor.isEmpty() ? texto : texto + QStringLiteral("\n\nPormenor técnico: ") + pormenor;
}

ErroQMB erroDanificada(const QString &caminho, const QString &pormenor)
{
    return ErroQMB(ErroQMB::BDPDanificada,
                   comPormenor(QStringLiteral("A BDP %1 está danificada e não foi aberta para trabalho.\n"
                                              "Não a copie por cima das suas cópias de segurança. Abra a última "
                                              "cópia de segurança da BDP, ou guarde este ficheiro e peça ajuda "
                                              "para recuperar os dados.")
                                   .arg(nomeVisivel(caminho)),
                               pormenor));
}

// Another connection holds the file (a write being committed): not damage.
bool ocupada(int codigo) { return (codigo & 0xFF) == SQLITE_BUSY || (codigo & 0xFF) == SQLITE_LOCKED; }

ErroQMB erroOcupada(const QString &caminho, int codigo)
{
    return ErroQMB(codigo, QStringLiteral("A BDP %1 está a ser usada por outro programa; tente de novo dentro de "
                                          "momentos.")
                               .arg(nomeVisivel(caminho)));
}

// Runs one statement; its rows' first columns as text.
QStringList consulta(sqlite3 *h, const QString &sql, bool *falhou = nullptr, int *codigo = nullptr)
{
    QStringList linhas;
    sqlite3_stmt *st = nullptr;
    const QByteArray s = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, s.constData(), int(s.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            linhas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    const int ext = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(h);
    sqlite3_finalize(st);
    if (falhou)
        *falhou = rc != SQLITE_OK;
    if (codigo)
        *codigo = ext;
    if (rc != SQLITE_OK && !falhou)
        throw ErroSqlite(ext, QString::fromUtf8(sqlite3_errmsg(h)));
    return linhas;
}

// What the whole-file check (every page read, as before a backup) finds
// wrong; empty when nothing. *codigo: the engine's failure, if any. With
// the indexes, each index is also checked against its table's rows: a
// commit cut short often leaves them apart in pages that are each sound.
QString danoEncontrado(sqlite3 *h, int *codigo, bool indices = false)
{
    bool falhou = false;
    const QStringList r = consulta(
        h, indices ? QStringLiteral("PRAGMA integrity_check(1)") : QStringLiteral("PRAGMA quick_check(1)"), &falhou,
        codigo);
    if (falhou)
        return QString::fromUtf8(sqlite3_errmsg(h));
    return r.value(0) == QLatin1String("ok") ? QString() : r.value(0);
}

qint64 inteiro(sqlite3 *h, const QString &sql)
{
    const QStringList l = consulta(h, sql);
    return l.isEmpty() ? 0 : l.first().toLongLong();
}

// A database's tables and their columns, in lower case, read from its
// schema alone; only the tables named, when given: another table (one of a
// module this program lacks) is never read.
QMap<QString, QStringList> tabelasEColunas(sqlite3 *h, const QStringList &so = {})
{
    QString filtro;
    if (!so.isEmpty()) {
        QStringList literais;
        for (QString t : so)
            literais << QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        filtro = QStringLiteral(" AND lower(m.name) IN (%1)").arg(literais.join(QLatin1Char(',')));
    }
    const QStringList pares = consulta(h, QStringLiteral("SELECT lower(m.name) || '.' || lower(p.name) FROM "
                                                         "sqlite_master m, pragma_table_info(m.name) p "
                                                         "WHERE m.type = 'table'%1 ORDER BY m.name, p.cid")
                                              .arg(filtro));
    QMap<QString, QStringList> r;
    for (const QString &par : pares)
        r[par.section(u'.', 0, 0)] << par.section(u'.', 1);
    return r;
}

// The tables of a BDP and their columns, in lower case, as this version's
// table script makes them: all that the program reads and writes. It is the
// script that made every BDP of this version.
const QMap<QString, QStringList> &esquemaEsperado()
{
    static const QMap<QString, QStringList> esquema = [] {
        QFile f(GuiaoTabelas());
        if (!f.open(QIODevice::ReadOnly))
            qFatal("O guião das tabelas não foi incluído no programa.");
        sqlite3 *h = nullptr;
        sqlite3_open(":memory:", &h);
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (linha.trimmed().toUpper().startsWith("CREATE TABLE")
                && sqlite3_exec(h, linha.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("Guião das tabelas: %s", sqlite3_errmsg(h));
        const QMap<QString, QStringList> e = tabelasEColunas(h);
        sqlite3_close(h);
        return e;
    }();
    return esquema;
}

// Brings a BDP left in WAL mode back to its own rollback journal; the engine
// first passes the commits its -wal holds into the file. journal_mode
// answers with the mode in force.
void poeModoDeEscrita(sqlite3 *h)
{
    const QStringList modo = consulta(h, QStringLiteral("PRAGMA journal_mode = DELETE"));
    if (modo.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw ErroQMB(ErroQMB::BDPEmUso,
                      QStringLiteral("Não foi possível pôr a BDP no seu modo de escrita (está em modo %1); "
                                     "feche os outros programas que a tenham aberta e tente de novo.")
                          .arg(modo.value(0)));
}

QString aspas(const QString &nome)
{
    QString n = nome;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

qint64 esteProcesso() { return QCoreApplication::applicationPid(); }

QString esteUtilizador()
{
    QString u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty())
        u = qEnvironmentVariable("USER");
#ifdef Q_OS_UNIX
    if (u.isEmpty())
        if (const passwd *pw = getpwuid(getuid()))
            u = QString::fromLocal8Bit(pw->pw_name);
#endif
    return u.isEmpty() ? QStringLiteral("desconhecido") : u;
}

QString esteComputador() { return QSysInfo::machineHostName(); }

std::optional<DonoBDP> interpretaBloqueio(const QByteArray &texto)
{
    DonoBDP d;
    // Its writer ends it with a line end: a text without one is not whole.
    if (!texto.endsWith('\n'))
        return std::nullopt;
    const QStringList linhas = QString::fromUtf8(texto).split(QLatin1Char('\n'));
    if (linhas.value(0) != QLatin1String("QMB"))
        return std::nullopt;
    for (const QString &l : linhas) {
        const QString chave = l.section(QLatin1Char('='), 0, 0);
        const QString valor = l.section(QLatin1Char('='), 1);
        if (chave == QLatin1String("utilizador"))
            d.utilizador = valor;
        else if (chave == QLatin1String("computador"))
            d.computador = valor;
        else if (chave == QLatin1String("pid"))
            d.pid = valor.toLongLong();
        else if (chave == QLatin1String("desde"))
            d.desde = QDateTime::fromString(valor, Qt::ISODate);
    }
    if (d.pid <= 0 || d.computador.isEmpty())
        return std::nullopt;
    return d;
}

// The lock file opened by the program that holds it, or examined by another.
// Its holder keeps the operating system's exclusive lock on it while it
// runs; the system releases that lock however the program ends. The
// descriptor is never inherited by a program started from here, which would
// keep the lock alive after this one ended.
class FicheiroTrancado {
public:
    FicheiroTrancado() = default;
    ~FicheiroTrancado() { fecha(); }
    FicheiroTrancado(const FicheiroTrancado &) = delete;
    FicheiroTrancado &operator=(const FicheiroTrancado &) = delete;

    // A new file, failing when the name exists.
    bool cria(const QString &caminho)
    {
        fecha();
#ifdef Q_OS_UNIX
        m_d = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#elif defined(Q_OS_WIN)
        m_d = qintptr(CreateFileW(reinterpret_cast<const wchar_t *>(caminho.utf16()), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
#endif
        return aberto();
    }
    // An existing file; ausente() tells a missing file from one that could
    // not be opened.
    bool abre(const QString &caminho)
    {
        fecha();
#ifdef Q_OS_UNIX
        const QByteArray c = QFile::encodeName(caminho);
        // Writable where it can be (a lock over a network is taken on a
        // descriptor that may write); never waiting on a special file.
        m_d = ::open(c.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (m_d < 0)
            m_d = ::open(c.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        m_ausente = m_d < 0 && errno == ENOENT;
#elif defined(Q_OS_WIN)
        m_d = qintptr(CreateFileW(reinterpret_cast<const wchar_t *>(caminho.utf16()), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD e = GetLastError();
        m_ausente = !aberto() && (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND);
#endif
        return aberto();
    }
    bool aberto() const { return m_d != SemDescritor; }
    bool ausente() const { return m_ausente; }

    // The exclusive lock, without waiting: false while another holds it.
    bool tranca()
    {
#ifdef Q_OS_UNIX
        return ::flock(int(m_d), LOCK_EX | LOCK_NB) == 0;
#elif defined(Q_OS_WIN)
        // A byte far past the text: a locked range cannot be read there.
        OVERLAPPED ov{};
        ov.OffsetHigh = 1;
        return LockFileEx(HANDLE(m_d), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov);
#else
        return true;
#endif
    }

    // The lock on the BDP file itself, which every name of the file shares:
    // its holder takes it exclusive; a program that only looks takes it
    // shared for a moment. It never meets the engine's own locks (another
    // kind on Unix; a byte far past any data elsewhere).
    bool trancaBDP(bool exclusiva)
    {
#ifdef Q_OS_UNIX
        return ::flock(int(m_d), (exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#elif defined(Q_OS_WIN)
        OVERLAPPED ov{};
        ov.OffsetHigh = 0x40000000;
        return LockFileEx(HANDLE(m_d), (exclusiva ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &ov);
#else
        return true;
#endif
    }
    void destrancaBDP()
    {
#ifdef Q_OS_UNIX
        ::flock(int(m_d), LOCK_UN);
#elif defined(Q_OS_WIN)
        OVERLAPPED ov{};
        ov.OffsetHigh = 0x40000000;
        UnlockFileEx(HANDLE(m_d), 0, 1, 0, &ov);
#endif
    }

    QByteArray le()
    {
        QByteArray b(4096, Qt::Uninitialized);
#ifdef Q_OS_UNIX
        const qint64 n = ::pread(int(m_d), b.data(), size_t(b.size()), 0);
#elif defined(Q_OS_WIN)
        DWORD lidos = 0;
        const qint64 n = ReadFile(HANDLE(m_d), b.data(), DWORD(b.size()), &lidos, nullptr) ? qint64(lidos) : -1;
#else
        const qint64 n = -1;
#endif
        b.resize(n > 0 ? n : 0);
        return b;
    }

    bool escreve(const QByteArray &b)
    {
#ifdef Q_OS_UNIX
        if (::write(int(m_d), b.constData(), size_t(b.size())) != b.size())
            return false;
        return ::fsync(int(m_d)) == 0;
#elif defined(Q_OS_WIN)
        DWORD escritos = 0;
        return WriteFile(HANDLE(m_d), b.constData(), DWORD(b.size()), &escritos, nullptr)
               && escritos == DWORD(b.size()) && FlushFileBuffers(HANDLE(m_d));
#else
        return false;
#endif
    }

    // The file system's identity of the open file (empty when unknown).
    QByteArray identidade() const
    {
        QByteArray id;
#ifdef Q_OS_UNIX
        struct stat a{};
        if (::fstat(int(m_d), &a) == 0)
            id = QByteArray::number(quint64(a.st_dev)) + ':' + QByteArray::number(quint64(a.st_ino));
#elif defined(Q_OS_WIN)
        BY_HANDLE_FILE_INFORMATION a{};
        if (GetFileInformationByHandle(HANDLE(m_d), &a))
            id = QByteArray::number(quint64(a.dwVolumeSerialNumber)) + ':'
                 + QByteArray::number((quint64(a.nFileIndexHigh) << 32) | a.nFileIndexLow);
#endif
        return id;
    }
    // Whether the path still names this very file (not one put in its place
    // since it was opened).
    bool e(const QString &caminho) const
    {
        FicheiroTrancado outro;
        const QByteArray id = identidade();
        return !id.isEmpty() && outro.abre(caminho) && outro.identidade() == id;
    }

    // The descriptor passes to or from the BDP's lock, which keeps it for
    // as long as it holds the BDP.
    qintptr larga()
    {
        const qintptr d = m_d;
        m_d = SemDescritor;
        return d;
    }
    void adopta(qintptr d)
    {
        fecha();
        m_d = d;
    }
    void fecha()
    {
        const qintptr d = larga();
        if (d == SemDescritor)
            return;
#ifdef Q_OS_UNIX
        ::close(int(d));
#elif defined(Q_OS_WIN)
        CloseHandle(HANDLE(d));
#endif
    }

#ifdef Q_OS_WIN
    static constexpr qintptr SemDescritor = qintptr(-1);   // INVALID_HANDLE_VALUE
#else
    static constexpr qintptr SemDescritor = -1;
#endif

private:
    qintptr m_d = SemDescritor;
    bool m_ausente = false;
};

// The lock files this program holds, by identity: one of them met again
// (a new BDP created over the open one) is not another program's. Never
// destroyed: a lock still held when the program ends is released by the
// connection's own static, which may outlive any static made after it.
QList<QByteArray> &bloqueiosDestePrograma()
{
    static QList<QByteArray> *const l = new QList<QByteArray>;
    return *l;
}

// The file system's identity of the file a path names, links followed
// (empty when there is none).
QByteArray identidadeDe(const QString &caminho)
{
#ifdef Q_OS_UNIX
    struct stat a{};
    if (::stat(QFile::encodeName(caminho).constData(), &a) != 0)
        return {};
    return QByteArray::number(quint64(a.st_dev)) + ':' + QByteArray::number(quint64(a.st_ino));
#else
    FicheiroTrancado f;
    return f.abre(caminho) ? f.identidade() : QByteArray();
#endif
}

// The path of the file itself, symbolic links resolved: all names of a BDP
// reached through links share its lock file.
QString caminhoReal(const QString &bdp)
{
    const QString c = QFileInfo(bdp).canonicalFilePath();
    return c.isEmpty() ? bdp : c;
}

// Whether a process of this computer runs under the number.
bool processoVivo(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#elif defined(Q_OS_WIN)
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(h, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(h);
    return vivo;
#else
    return true;
#endif
}

// A second name for a file, failing when the name exists: the lock file
// appears with its whole text in one step.
enum class Ligacao { Feita, NomeOcupado, Impossivel };
Ligacao ligaSemSubstituir(const QString &origem, const QString &destino)
{
    std::error_code ec;
    std::filesystem::create_hard_link(CaminhoFs(origem), CaminhoFs(destino), ec);
    if (!ec)
        return Ligacao::Feita;
    return ec == std::errc::file_exists ? Ligacao::NomeOcupado : Ligacao::Impossivel;
}

// Whether two paths name one file: by their real paths (links and "..",
// resolved) and by the file system's own identity (hard links).
bool mesmoFicheiro(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb)
        return true;
    std::error_code ec;
    const bool igual = std::filesystem::equivalent(CaminhoFs(a), CaminhoFs(b), ec);
    return !ec && igual;
}

}

QStringList SqlIdentidadeBDP()
{
    return {QStringLiteral("PRAGMA application_id = %1").arg(IdAplicacaoBDP),
            QStringLiteral("PRAGMA user_version = %1").arg(VersaoEsquemaBDP)};
}

QString DescricaoErroSqlite(int codigo, const QString &textoMotor)
{
    // The engine no longer finds its file under the name it opened: nothing
    // is wrong with the file, which holds every confirmed change.
    if (codigo == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("A BDP foi movida ou mudou de nome (ela ou a sua pasta) enquanto estava aberta, e o QMB "
                              "já não a pode gravar pelo nome com que a abriu. O que foi confirmado antes ficou "
                              "guardado nela; o que ia gravar agora não foi gravado.\nFeche a BDP e abra-a pelo seu "
                              "novo nome.");
    switch (codigo & 0xFF) {
    case SQLITE_PERM:
        return QStringLiteral("Sem permissão para aceder ao ficheiro da BDP.");
    case SQLITE_BUSY:
        return QStringLiteral("A BDP está a ser usada por outro programa; tente de novo dentro de momentos.");
    case SQLITE_LOCKED:
        return QStringLiteral("A BDP está bloqueada por outra operação em curso.");
    case SQLITE_NOMEM:
        return QStringLiteral("Não há memória suficiente.");
    case SQLITE_READONLY:
        return QStringLiteral("Não é possível escrever na BDP: o ficheiro ou a sua pasta só permitem leitura.");
    case SQLITE_IOERR:
        return QStringLiteral("Erro de leitura ou escrita no disco.");
    case SQLITE_CORRUPT:
        return QStringLiteral("A BDP está danificada. Não continue a trabalhar nela: abra a última cópia de "
                              "segurança, ou guarde este ficheiro e peça ajuda para recuperar os dados.");
    case SQLITE_FULL:
        return QStringLiteral("O disco está cheio ou o ficheiro atingiu o tamanho máximo permitido.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o ficheiro da BDP.");
    case SQLITE_PROTOCOL:
        return QStringLiteral("Conflito no acesso à BDP por outro programa.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Um valor é demasiado grande para a BDP.");
    case SQLITE_NOTADB:
        return QStringLiteral("O ficheiro não é uma base de dados.");
    case SQLITE_CONSTRAINT: {
        // The engine's detail names the table and column concerned.
        const int i = textoMotor.indexOf(QLatin1Char(':'));
        const QString pormenor = i >= 0 ? textoMotor.mid(i + 1).trimmed() : textoMotor.trimmed();
        QString t = QStringLiteral("O valor não respeita uma regra da BDP");
        return pormenor.isEmpty() ? t + QLatin1Char('.') : t + QStringLiteral(" (") + pormenor + QStringLiteral(").");
    }
    default:
        return textoMotor;
    }
}

ErroQMB ErroSqlite(int codigo, const QString &textoMotor)
{
    return ErroQMB(codigo, DescricaoErroSqlite(codigo, textoMotor));
}

void ConfiguraLigacaoBDP(sqlite3 *h)
{
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    poeModoDeEscrita(h);
    consulta(h, QStringLiteral("PRAGMA synchronous = EXTRA"));
    consulta(h, QStringLiteral("PRAGMA cell_size_check = ON"));
}

void VerificaBDP(sqlite3 *h, const QString &caminho)
{
    bool falhou = false;
    int codigo = 0;
    const QStringList tabelas =
        consulta(h, QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"), &falhou, &codigo);
    if (falhou) {
        if ((codigo & 0xFF) == SQLITE_NOTADB)
            throw ErroQMB(ErroQMB::NaoEBDP, QStringLiteral("O ficheiro %1 não é uma BDP.").arg(nomeVisivel(caminho)));
        if (ocupada(codigo))
            throw erroOcupada(caminho, codigo);
        if ((codigo & 0xFF) == SQLITE_CORRUPT)
            throw erroDanificada(caminho, QString::fromUtf8(sqlite3_errmsg(h)));
        throw ErroSqlite(codigo, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    const qint64 id = inteiro(h, QStringLiteral("PRAGMA application_id"));
    const qint64 versao = inteiro(h, QStringLiteral("PRAGMA user_version"));
    if (id != 0 && id != IdAplicacaoBDP)
        throw ErroQMB(ErroQMB::NaoEBDP,
                      QStringLiteral("O ficheiro %1 é uma base de dados de outro programa, não uma BDP do QMB.")
                          .arg(nomeVisivel(caminho)));
    if (versao > VersaoEsquemaBDP)
        throw ErroQMB(ErroQMB::VersaoMaisRecente,
                      QStringLiteral("A BDP %1 foi gravada por uma versão mais recente do QMB (estrutura %2; este "
                                     "programa conhece até à %3) e não pode ser aberta por este programa.\n"
                                     "Instale a versão mais recente do QMB para trabalhar nela.")
                          .arg(nomeVisivel(caminho))
                          .arg(versao)
                          .arg(VersaoEsquemaBDP));

    const QStringList esperadas = esquemaEsperado().keys();
    if (!tabelas.contains(QLatin1String("individuo"))
        || std::none_of(esperadas.cbegin(), esperadas.cend(), [&](const QString &t) { return tabelas.contains(t); }))
        throw ErroQMB(ErroQMB::NaoEBDP, QStringLiteral("O ficheiro %1 não é uma BDP do QMB.").arg(nomeVisivel(caminho)));
    // An older BDP is checked once its upgrade has run.
    if (versao == VersaoEsquemaBDP)
        if (const QString faltas = FaltasEsquemaBDP(h); !faltas.isEmpty())
            throw ErroEsquemaIncompleto(faltas, caminho);

    // Commits left in a -wal are not in the file yet: the engine, which reads
    // them whole, brings them in before the file's size is judged.
    poeModoDeEscrita(h);

    // A file cut short or grown by a bad copy no longer matches the size its
    // header gives.
    const qint64 paginas = inteiro(h, QStringLiteral("PRAGMA page_count"));
    const qint64 tamanhoPagina = inteiro(h, QStringLiteral("PRAGMA page_size"));
    const qint64 tamanho = QFileInfo(caminho).size();
    if (tamanho < paginas * tamanhoPagina || tamanho % tamanhoPagina != 0)
        throw erroDanificada(caminho, QStringLiteral("O ficheiro tem %1 bytes e devia ter %2.")
                                          .arg(tamanho)
                                          .arg(paginas * tamanhoPagina));

    // The schema was read whole above; then every table's first and last
    // rows: the engine checks each page it reads on those paths. A bounded
    // cost whatever the size of the parish.
    QStringList extremos;
    for (const QString &t : tabelas)
        if (esquemaEsperado().contains(t))
            extremos << QStringLiteral("(SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(aspas(t));
    if (extremos.isEmpty())
        return;
    consulta(h, QStringLiteral("SELECT ") + extremos.join(QStringLiteral(", ")), &falhou, &codigo);
    if (falhou && ocupada(codigo))
        throw erroOcupada(caminho, codigo);
    if (falhou && (codigo & 0xFF) == SQLITE_CORRUPT)
        throw erroDanificada(caminho, QString::fromUtf8(sqlite3_errmsg(h)));
}

QString FaltasEsquemaBDP(sqlite3 *h)
{
    const QMap<QString, QStringList> &esperado = esquemaEsperado();
    const QMap<QString, QStringList> tem = tabelasEColunas(h, esperado.keys());
    QStringList semTabela, semColuna;
    for (auto t = esperado.cbegin(); t != esperado.cend(); ++t) {
        const auto tabela = tem.constFind(t.key());
        if (tabela == tem.cend()) {
            semTabela << t.key();
            continue;
        }
        QStringList colunas;
        for (const QString &c : t.value())
            if (!tabela->contains(c))
                colunas << c;
        if (!colunas.isEmpty())
            semColuna << (colunas.size() == 1 ? QStringLiteral("a coluna %2 da tabela %1")
                                              : QStringLiteral("as colunas %2 da tabela %1"))
                             .arg(t.key(), colunas.join(QStringLiteral(", ")));
    }
    QStringList partes;
    if (!semTabela.isEmpty())
        partes << (semTabela.size() == 1 ? QStringLiteral("a tabela %1") : QStringLiteral("as tabelas %1"))
                      .arg(semTabela.join(QStringLiteral(", ")));
    partes << semColuna;
    return partes.join(QStringLiteral("; "));
}

ErroQMB ErroEsquemaIncompleto(const QString &faltas, const QString &caminho)
{
    const QString razao = QStringLiteral("Falta-lhe %1, de que esta versão do QMB precisa para ler e gravar o seu "
                                         "trabalho.\nA BDP foi alterada fora do QMB. Guarde este ficheiro tal como "
                                         "está e peça ajuda para repor o que lhe falta.")
                              .arg(faltas);
    if (caminho.isEmpty())
        return ErroQMB(ErroQMB::NaoEBDP, razao);
    return ErroQMB(ErroQMB::NaoEBDP, QStringLiteral("A BDP %1 não foi aberta para trabalho; nada foi alterado nela.\n%2")
                                         .arg(nomeVisivel(caminho), razao));
}

void VerificaBDPCompleta(sqlite3 *h, const QString &caminho)
{
    int codigo = 0;
    const QString dano = danoEncontrado(h, &codigo);
    if (ocupada(codigo))
        throw erroOcupada(caminho, codigo);
    if (codigo != SQLITE_OK && (codigo & 0xFF) != SQLITE_CORRUPT)
        throw ErroSqlite(codigo, dano);
    if (!dano.isEmpty())
        throw ErroQMB(ErroQMB::BDPDanificada,
                      comPormenor(QStringLiteral("A cópia de segurança não foi feita: a verificação da BDP %1 "
                                                 "encontrou partes danificadas.\n"
                                                 "Não continue a trabalhar nesta BDP e não a copie por cima das suas "
                                                 "cópias de segurança. Feche-a e abra a última cópia de segurança, "
                                                 "ou guarde este ficheiro e peça ajuda para recuperar os dados.")
                                      .arg(nomeVisivel(caminho)),
                                  dano));
}

QString DanoSemJournal(const QString &bdp)
{
    const QString real = caminhoReal(bdp);
    const QByteArray uri = QUrl::fromLocalFile(real).toEncoded() + "?immutable=1";
    sqlite3 *h = nullptr;
    QString dano;
    if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        dano = QString::fromUtf8(sqlite3_errmsg(h));
    } else {
        int codigo = 0;
        dano = danoEncontrado(h, &codigo, true);
    }
    sqlite3_close(h);
    return dano;
}

QString CaminhoBloqueio(const QString &bdp) { return caminhoReal(bdp) + SufixoBloqueio; }

namespace {

QString dataVisivel(const QDateTime &d)
{
    return d.isValid() ? d.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QStringLiteral("data desconhecida");
}

// A lock file that may still be being written where the system makes it in
// place (a folder without hard links): empty, or begun but not ended.
bool aEscrever(const QByteArray &texto)
{
    return texto.isEmpty() || QByteArray("QMB\n").startsWith(texto) || texto.startsWith("QMB\n");
}

// Who the lock file names. A text still being written is read again for a
// moment before it is taken for one that cannot be read.
std::optional<DonoBDP> leDono(FicheiroTrancado &f)
{
    QByteArray texto = f.le();
    std::optional<DonoBDP> dono = interpretaBloqueio(texto);
    for (int i = 0; i < 10 && !dono && aEscrever(texto); ++i) {
        QThread::msleep(50);
        texto = f.le();
        dono = interpretaBloqueio(texto);
    }
    return dono;
}

// Whether another program holds the BDP file itself, under whatever name.
bool bdpSeguraPorOutro(const QString &real)
{
    FicheiroTrancado f;
    if (!f.abre(real))
        return false;
    return !f.trancaBDP(false);
}

// The BDP file itself is held by another program, and no lock file tells
// who (not written yet, already removed, or one that cannot be read).
ErroQMB erroAbertaNoutroPrograma(const QString &bdp)
{
    return ErroQMB(ErroQMB::BDPEmUso, QStringLiteral("A BDP %1 está aberta noutro programa QMB e não foi aberta aqui.\n"
                                                     "Feche-a nesse programa antes de a usar aqui.")
                                          .arg(nomeVisivel(bdp)));
}

// The BDP file is held by another program with no lock of a running holder
// beside this name: the holder is named when a lock it holds lies beside
// any name of the file in its folder (this one included: it may have
// appeared since).
ErroQMB erroSeguraPorOutro(const QString &bdp)
{
    const QString real = caminhoReal(bdp);
    const QByteArray id = identidadeDe(real);
    const QDir pasta = QFileInfo(real).absoluteDir();
    const QStringList nomes =
        pasta.entryList({QLatin1Char('*') + SufixoBloqueio}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : nomes) {
        const QString outro = pasta.filePath(n.chopped(SufixoBloqueio.size()));
        if (id.isEmpty() || identidadeDe(outro) != id)
            continue;
        // Only a lock whose holder runs: one left behind may lie beside it.
        FicheiroTrancado f;
        if (!f.abre(pasta.filePath(n)) || f.tranca())
            continue;
        if (const std::optional<DonoBDP> dono = interpretaBloqueio(f.le()))
            return ErroBDPEmUso(bdp, *dono, true, pasta.filePath(n));
    }
    return erroAbertaNoutroPrograma(bdp);
}

// The hidden files of a lock being taken, left by a program that ended
// while it took it: cleared when no program holds them and they were made
// on this computer (by their text, or, before it was written, by a process
// number that no longer runs here).
void limpaTemporariosDeBloqueio(const QString &ficheiro)
{
    const QFileInfo fi(ficheiro);
    const QRegularExpression forma(QStringLiteral("^\\.%1\\.(\\d+)\\.[0-9a-f]{8}$")
                                       .arg(QRegularExpression::escape(fi.fileName())));
    const QDir pasta = fi.absoluteDir();
    const QStringList nomes = pasta.entryList({QLatin1Char('.') + fi.fileName() + QStringLiteral(".*")},
                                              QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nomes) {
        const QRegularExpressionMatch m = forma.match(n);
        if (!m.hasMatch())
            continue;
        const QString caminho = pasta.filePath(n);
        FicheiroTrancado f;
        if (!f.abre(caminho) || !f.tranca())
            continue;
        const std::optional<DonoBDP> dono = interpretaBloqueio(f.le());
        const bool deste = dono ? dono->computador == esteComputador() : !processoVivo(m.captured(1).toLongLong());
        if (deste && f.e(caminho))
            QFile::remove(caminho);
    }
}

}

ErroQMB ErroBDPEmUso(const QString &bdp, const DonoBDP &dono, bool seguraAgora, const QString &bloqueio)
{
    const QString quem = QStringLiteral("A BDP %1 está aberta noutro programa QMB: utilizador %2, computador %3, desde %4.\n"
                                        "Feche-a nesse programa antes de a usar aqui.")
                             .arg(nomeVisivel(bdp), dono.utilizador, dono.computador, dataVisivel(dono.desde));
    // While its holder has the BDP file locked, the lock is no leftover.
    if (seguraAgora)
        return ErroQMB(ErroQMB::BDPEmUso, quem);
    return ErroQMB(ErroQMB::BDPEmUso,
                   quem + QStringLiteral(" Se esse programa já não estiver aberto, apague o ficheiro %1.")
                              .arg(nomeVisivel(bloqueio.isEmpty() ? CaminhoBloqueio(bdp) : bloqueio)));
}

ErroQMB ErroBloqueioIlegivel(const QString &bdp)
{
    return ErroQMB(ErroQMB::BDPEmUso,
                   QStringLiteral("A BDP %1 está marcada como aberta por outro programa, mas não foi possível ler no "
                                  "ficheiro %2 qual é, e a BDP não foi aberta.\n"
                                  "Se nenhum programa QMB tiver esta BDP aberta, em nenhum computador, apague o "
                                  "ficheiro %2 e tente de novo.")
                       .arg(nomeVisivel(bdp), nomeVisivel(CaminhoBloqueio(bdp))));
}

bool BloqueioBDP::examina(const QString &bdp)
{
    const QString real = caminhoReal(bdp);
    const QByteArray idBdp = identidadeDe(real);
    if (!idBdp.isEmpty() && bloqueiosDestePrograma().contains(idBdp))
        return false;
    const bool bdpSegura = bdpSeguraPorOutro(real);
    const QString ficheiro = CaminhoBloqueio(real);
    // A lock that says nothing of its holder, beside a BDP whose file its
    // holder has locked, is never to be deleted.
    auto ilegivel = [&] { return bdpSegura ? erroAbertaNoutroPrograma(bdp) : ErroBloqueioIlegivel(bdp); };
    FicheiroTrancado f;
    if (!f.abre(ficheiro)) {
        if (!f.ausente() || QFileInfo(ficheiro).isSymLink())   // a link to nothing is no lock either
            throw ilegivel();
        return bdpSegura;
    }
    if (bloqueiosDestePrograma().contains(f.identidade()))
        return false;
    const std::optional<DonoBDP> dono = leDono(f);
    // Its holder is running (or another program is looking at it this
    // very moment).
    const bool trancado = !f.tranca();
    if (trancado || bdpSegura) {
        if (dono && trancado)
            throw ErroBDPEmUso(bdp, *dono, bdpSegura);
        // A whole lock that nobody holds, beside a BDP held under another
        // name: left behind, and not the holder's.
        if (dono)
            return true;
        throw ilegivel();
    }
    // No program holds it. A lock that cannot be read, or one from another
    // computer (whose system's lock may not reach across the network), is
    // left for the user to judge.
    if (!dono)
        throw ErroBloqueioIlegivel(bdp);
    if (dono->computador != esteComputador())
        throw ErroBDPEmUso(bdp, *dono, false);
    // Left by a program that ended on this computer. Only the program that
    // holds its system lock removes it, and only while the name is still
    // that file's.
    QFile velho(ficheiro);
    if (f.e(ficheiro) && !velho.remove())
        throw ErroQMB(ErroQMB::SemEscrita,
                      QStringLiteral("A BDP %1 ficou marcada como aberta por um programa QMB que já terminou "
                                     "(utilizador %2, computador %3, desde %4), mas não foi possível apagar o "
                                     "ficheiro %5: %6.\nPeça ao utilizador %2, ou a quem administra esta pasta, "
                                     "que apague esse ficheiro, e tente de novo.")
                          .arg(nomeVisivel(bdp), dono->utilizador, dono->computador, dataVisivel(dono->desde),
                               nomeVisivel(ficheiro), velho.errorString()));
    return false;
}

void BloqueioBDP::verificaLivre(const QString &bdp)
{
    if (examina(bdp))
        throw erroSeguraPorOutro(bdp);
}

void BloqueioBDP::adquire(const QString &bdp)
{
    liberta();
    IgnoraLimiteFicheiro();
    const QString real = caminhoReal(bdp);
    const QString ficheiro = CaminhoBloqueio(real);
    const QFileInfo fi(ficheiro);
    const QByteArray texto = QStringLiteral("QMB\nutilizador=%1\ncomputador=%2\npid=%3\ndesde=%4\n")
                                 .arg(esteUtilizador(), esteComputador())
                                 .arg(esteProcesso())
                                 .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                                 .toUtf8();
    auto semPasta = [&] {
        return ErroQMB(ErroQMB::SemEscrita,
                       QStringLiteral("A pasta da BDP %1 não permite escrever, e o QMB só abre uma BDP onde "
                                      "possa gravar o seu trabalho.\n")
                               .arg(nomeVisivel(bdp))
                           + ConselhoDeCopia(bdp, QStringLiteral("Copie a BDP para uma pasta sua e abra essa cópia."),
                                             QStringLiteral("Peça a quem administra a pasta que lhe permita escrever "
                                                            "nela, e abra a BDP de novo por este nome.")));
    };
    // Locked, then written whole; on a failure nothing is left under the
    // name. A lock that the system cannot hold would tell no other program
    // that this one runs: the BDP is not opened then.
    auto preenche = [&](FicheiroTrancado &f, const QString &nome) {
        const bool trancado = f.tranca();
        if (trancado && f.escreve(texto))
            return;
        f.fecha();
        QFile::remove(nome);
        if (!trancado)
            throw ErroQMB(ErroQMB::SemEscrita,
                          QStringLiteral("A pasta da BDP %1 não permite trancar o ficheiro %2, com que o QMB garante "
                                         "que só um programa grava a BDP.\n")
                                  .arg(nomeVisivel(bdp), nomeVisivel(ficheiro))
                              + ConselhoDeCopia(bdp,
                                                QStringLiteral("Copie a BDP para uma pasta do seu computador e abra "
                                                               "essa cópia."),
                                                QStringLiteral("Peça ajuda a quem administra esta pasta.")));
        throw ErroQMB(ErroQMB::SemEscrita,
                      QStringLiteral("Não foi possível escrever na pasta da BDP %1.").arg(nomeVisivel(bdp)));
    };
    // The lock that all names of the file share (none yet for a BDP being
    // created).
    FicheiroTrancado doBdp;
    doBdp.abre(real);
    bool comOutroNome = false;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        if (tentativa > 0)
            QThread::msleep(20 + QRandomGenerator::global()->bounded(60));
        doBdp.destrancaBDP();
        comOutroNome = examina(bdp);
        if (comOutroNome || (doBdp.aberto() && !doBdp.trancaBDP(true)))
            continue;
        // No other program of this computer takes this lock now.
        limpaTemporariosDeBloqueio(ficheiro);

        // Written whole and locked under a name of its own, then given the
        // lock's name in one step that fails when another program won.
        const QString temporario = fi.absoluteDir().filePath(
            QStringLiteral(".%1.%2.%3")
                .arg(fi.fileName())
                .arg(esteProcesso())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        FicheiroTrancado f;
        if (!f.cria(temporario)) {
            if (QFileInfo::exists(temporario))
                continue;
            throw semPasta();
        }
        preenche(f, temporario);
        const Ligacao l = ligaSemSubstituir(temporario, ficheiro);
        QFile::remove(temporario);
        if (l == Ligacao::NomeOcupado)
            continue;
        if (l == Ligacao::Impossivel) {
            // A file system without links: the lock is created in place and
            // locked at once. A program that looks in between waits for its
            // text; it never removes a lock it cannot read.
            f.fecha();
            if (!f.cria(ficheiro)) {
                if (QFileInfo::exists(ficheiro))
                    continue;
                throw semPasta();
            }
            preenche(f, ficheiro);
        }
        m_ficheiro = ficheiro;
        m_identidade = f.identidade();
        m_identidadeBDP = doBdp.identidade();
        bloqueiosDestePrograma() << m_identidade;
        if (!m_identidadeBDP.isEmpty())
            bloqueiosDestePrograma() << m_identidadeBDP;
        m_descritor = f.larga();
        m_descritorBDP = doBdp.larga();
        return;
    }
    if (comOutroNome)
        throw erroSeguraPorOutro(bdp);
    throw ErroQMB(ErroQMB::BDPEmUso,
                  QStringLiteral("A BDP %1 está a ser aberta por outro programa neste momento (o ficheiro %2 "
                                 "apareceu entretanto). Tente de novo dentro de momentos.")
                      .arg(nomeVisivel(bdp), nomeVisivel(ficheiro)));
}

void BloqueioBDP::liberta()
{
    if (m_ficheiro.isEmpty())
        return;
    FicheiroTrancado f;
    f.adopta(m_descritor);
    m_descritor = FicheiroTrancado::SemDescritor;
    // Removed while still locked, so that no other program takes it for
    // one left behind and removes a new lock in its place.
    if (f.e(m_ficheiro))
        QFile::remove(m_ficheiro);
    bloqueiosDestePrograma().removeOne(m_identidade);
    f.fecha();
    // The BDP file's own lock goes last, once the engine has closed the file.
    FicheiroTrancado doBdp;
    doBdp.adopta(m_descritorBDP);
    m_descritorBDP = FicheiroTrancado::SemDescritor;
    if (!m_identidadeBDP.isEmpty())
        bloqueiosDestePrograma().removeOne(m_identidadeBDP);
    m_ficheiro.clear();
}

void VerificaDestino(const QString &destino)
{
    if (destino.trimmed().isEmpty())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Não foi indicado o ficheiro."));
    const QFileInfo fi(destino);
    for (const char *s : SufixosMotor)
        if (fi.fileName().endsWith(QLatin1String(s), Qt::CaseInsensitive))
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("O nome %1 termina em \"%2\", como os ficheiros que o motor da base de "
                                         "dados cria e apaga ao lado de uma BDP. Escolha outro nome.")
                              .arg(nomeVisivel(destino), QLatin1String(s)));
    if (fi.fileName().endsWith(SufixoBloqueio, Qt::CaseInsensitive))
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("O nome %1 termina em \"%2\", como os ficheiros com que o QMB marca uma BDP "
                                     "aberta. Escolha outro nome.")
                          .arg(nomeVisivel(destino), SufixoBloqueio));
    const QDir pasta = fi.absoluteDir();
    if (!pasta.exists())
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("A pasta %1 não existe.").arg(nomeVisivel(pasta.path())));
    if (!fi.exists())
        return;
    if (!fi.isFile())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("%1 não é um ficheiro.").arg(nomeVisivel(destino)));
    if (!fi.isWritable())
        throw ErroQMB(ErroQMB::SemEscrita,
                      QStringLiteral("O ficheiro %1 está protegido contra escrita e não pode ser substituído.")
                          .arg(nomeVisivel(destino)));
    BloqueioBDP::verificaLivre(destino);
}

CompanheirosAfastados::CompanheirosAfastados(const QString &destino)
{
    const QFileInfo fi(destino);
    for (const char *s : SufixosMotor) {
        const QString c = destino + QLatin1String(s);
        if (!QFileInfo(c).exists() && !QFileInfo(c).isSymLink())
            continue;
        const QString aparte = fi.absoluteDir().filePath(
            QStringLiteral(".%1%2.%3.antigo")
                .arg(fi.fileName(), QLatin1String(s))
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFile::rename(c, aparte))
            throw ErroQMB(ErroQMB::SemEscrita,
                          QStringLiteral("Não foi possível retirar o ficheiro %1, deixado por um programa que "
                                         "terminou sem fechar a BDP. Apague-o e tente de novo.")
                              .arg(nomeVisivel(c)));
        m_movidos << qMakePair(c, aparte);
    }
}

CompanheirosAfastados::~CompanheirosAfastados()
{
    for (const auto &m : std::as_const(m_movidos))
        QFile::rename(m.second, m.first);
}

void CompanheirosAfastados::descarta()
{
    for (const auto &m : std::as_const(m_movidos))
        QFile::remove(m.second);
    m_movidos.clear();
}

namespace {

#ifdef Q_OS_LINUX
// A path as the mount table writes it: blanks and backslashes in octal.
QByteArray semEscapes(const QByteArray &campo)
{
    QByteArray r;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (campo[i] == '\\' && i + 3 < campo.size()) {
            bool ok = false;
            const int c = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r += char(c);
                i += 3;
                continue;
            }
        }
        r += campo[i];
    }
    return r;
}
#endif

// The names under which the file is mounted by itself (a bind mount of the
// file over another name): each is one more name of the file.
QStringList montagensDoFicheiro(const QString &real)
{
    QStringList r;
#ifdef Q_OS_LINUX
    struct stat a{};
    if (::stat(QFile::encodeName(real).constData(), &a) != 0)
        return r;
    const int d = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (d < 0)
        return r;
    QByteArray tabela;
    char bloco[8192];
    for (ssize_t n; (n = ::read(d, bloco, sizeof bloco)) > 0;)
        tabela.append(bloco, n);
    ::close(d);
    for (const QByteArray &linha : tabela.split('\n')) {
        // A whole file system is mounted from its root; a file mounted by
        // itself shows its own path there.
        const QList<QByteArray> campos = linha.split(' ');
        if (campos.size() < 5 || campos[3] == "/")
            continue;
        const QByteArray ponto = semEscapes(campos[4]);
        struct stat b{};
        if (::stat(ponto.constData(), &b) == 0 && S_ISREG(b.st_mode) && b.st_dev == a.st_dev && b.st_ino == a.st_ino)
            r << QFile::decodeName(ponto);
    }
#else
    Q_UNUSED(real);
#endif
    return r;
}

// The engine's file beside a name that holds changes not in the BDP file
// yet (a hot journal, a WAL's commits); empty when there is none.
QString alteracoesPorPassar(const QString &nome)
{
    for (const QString &sufixo : {QStringLiteral("-journal"), QStringLiteral("-wal")})
        if (QFileInfo(nome + sufixo).size() > 0)
            return nome + sufixo;
    return {};
}

// Where the program keeps, per BDP file, the name it was last opened under
// for work, and per name, the file last opened under it for work and
// whether that work ended (in the user's configuration folder).
QString registoNomesDeTrabalho()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("/QMB/nomes-de-trabalho.ini");
}

// The record, when there is one.
std::unique_ptr<QSettings> registoExistente()
{
    const QString registo = registoNomesDeTrabalho();
    if (registo.isEmpty() || !QFileInfo::exists(registo))
        return nullptr;
    return std::make_unique<QSettings>(registo, QSettings::IniFormat);
}

QString chaveIdentidade(const QByteArray &id) { return QString::fromLatin1(id).replace(u':', u'-'); }

// A name's entry, in a group of its own, by a digest of the path: a path
// holds characters that the record's keys cannot.
const QString GrupoNomes = QStringLiteral("nomes");
QString chaveNome(const QString &real)
{
    return GrupoNomes + u'/'
           + QString::fromLatin1(QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// When the file was made, where the file system keeps it (empty where it
// does not): a file's number is given again to a new file once the old one
// is deleted, its making time is not.
QString nascimentoDe(const QString &caminho)
{
    if (TesteSemNascimento)
        return {};
#if defined(Q_OS_LINUX) && defined(STATX_BTIME)
    struct statx x{};
    if (::statx(AT_FDCWD, QFile::encodeName(caminho).constData(), 0, STATX_BTIME, &x) == 0
        && (x.stx_mask & STATX_BTIME))
        return QString::number(x.stx_btime.tv_sec) + u'.' + QString::number(x.stx_btime.tv_nsec);
#else
    Q_UNUSED(caminho);
#endif
    return {};
}

// A file as the record tells it apart: its number in its file system, and
// its making time where that is kept.
struct Ficheiro {
    QByteArray id;
    QString nascimento;
};
Ficheiro ficheiroEm(const QString &caminho) { return {identidadeDe(caminho), nascimentoDe(caminho)}; }

// Whether two files are one. Certain only by their making times; by the
// number alone, only likely: a number is given again once its file is
// deleted, and a FAT volume mounted again numbers its files anew.
enum class Identidade { Mesma, Outra, TalvezMesma, TalvezOutra };
Identidade compara(const Ficheiro &a, const Ficheiro &b)
{
    if (!a.nascimento.isEmpty() && !b.nascimento.isEmpty())
        return a.nascimento == b.nascimento ? Identidade::Mesma : Identidade::Outra;
    return !a.id.isEmpty() && a.id == b.id ? Identidade::TalvezMesma : Identidade::TalvezOutra;
}
bool talvezMesma(Identidade i) { return i == Identidade::Mesma || i == Identidade::TalvezMesma; }

// The work last done under a name: the file opened under it for work, and
// whether it was closed (nothing of it left beside the name).
struct Sessao {
    QString nome;
    Ficheiro ficheiro;
    bool terminada = false;
};
std::optional<Sessao> sessaoLida(const QStringList &v)
{
    if (v.size() < 4)
        return std::nullopt;
    return Sessao{v[0], {v[1].toLatin1(), v[2]}, v[3] == QLatin1String("terminada")};
}
QStringList valorSessao(const Sessao &s)
{
    return {s.nome, QString::fromLatin1(s.ficheiro.id), s.ficheiro.nascimento,
            s.terminada ? QStringLiteral("terminada") : QStringLiteral("aberta")};
}
std::optional<Sessao> sessaoDe(QSettings &s, const QString &nome)
{
    return sessaoLida(s.value(chaveNome(nome)).toStringList());
}

// The name recorded for the file f (by its number), whether or not it still
// names that file; *certo when the making times prove it is this file. A
// record made for an earlier file with the same number says nothing of it.
QString nomeRegistado(QSettings &s, const Ficheiro &f, bool *certo = nullptr)
{
    const QStringList r = s.value(chaveIdentidade(f.id)).toStringList();
    if (f.id.isEmpty() || r.isEmpty())
        return {};
    const Identidade i = compara({f.id, r.value(1)}, f);
    if (certo)
        *certo = i == Identidade::Mesma;
    return talvezMesma(i) ? r[0] : QString();
}

// What the engine's file beside a name holds, in words.
QString oQueGuarda(const QString &pendente)
{
    return pendente.endsWith(QLatin1String("-wal"))
               ? QStringLiteral("alterações já confirmadas que ainda não passaram para o ficheiro da BDP")
               : QStringLiteral("alterações que um programa deixou por terminar, e que o QMB desfaz quando abre a "
                                "BDP por esse nome");
}

// The BDP file f among the BDPs of a folder (not excluida); empty when not.
QString procuraBdp(const Ficheiro &f, const QString &pasta, const QString &excluida)
{
    for (const QFileInfo &fi : QDir(pasta).entryInfoList({QStringLiteral("*.qmb")}, QDir::Files)) {
        const QString c = fi.absoluteFilePath();
        if (c != excluida && talvezMesma(compara(f, ficheiroEm(c))))
            return c;
    }
    return {};
}

const QString NaoAberta = QStringLiteral("A BDP %1 não foi aberta para trabalho; nada foi alterado nela.\n");

// The journal beside the name is the work of the file last opened under it,
// which is not this one.
ErroQMB erroJournalDeOutra(const QString &bdp, const QString &real, const QString &pendente, const Sessao &dona)
{
    const QString outra = procuraBdp(dona.ficheiro, QFileInfo(real).absolutePath(), real);
    const QString onde = outra.isEmpty() ? QStringLiteral("que o QMB não encontrou nesta pasta")
                                         : QStringLiteral("que está agora em %1").arg(nomeVisivel(outra));
    const QString aOutra = outra.isEmpty() ? QStringLiteral("à outra BDP, quando a encontrar,")
                                           : QStringLiteral("à outra BDP (%1)").arg(nomeVisivel(outra));
    return ErroQMB(ErroQMB::BDPEmUso,
                   NaoAberta.arg(nomeVisivel(bdp))
                       + QStringLiteral("Ao lado dela está o ficheiro %1, com %2. Esse ficheiro não é desta BDP: é "
                                        "da BDP que foi aberta para trabalho com o nome %3 da última vez, %4. Aberta "
                                        "por este nome, esta BDP receberia as alterações da outra e ficaria "
                                        "estragada. Não apague esse ficheiro e não copie nenhuma das duas BDP: mude "
                                        "primeiro o nome desta BDP (não a apague), e abra-a pelo novo nome; depois "
                                        "dê %5 o nome %3 e abra-a por esse nome.")
                             .arg(nomeVisivel(pendente), oQueGuarda(pendente), nomeVisivel(real), onde, aOutra));
}

// The journal beside the name this BDP was last opened under is its own.
ErroQMB erroNomeAntigo(const QString &bdp, const QString &lembrado, const QString &pendente, bool ocupado)
{
    const QString conselho =
        ocupado ? QStringLiteral(". O nome %1 é agora de outro ficheiro: mude primeiro o nome desse ficheiro (não o "
                                 "apague); depois dê a esta BDP de novo o nome %1 e abra-a por esse nome.")
                : QStringLiteral(": dê-lhe de novo o nome %1 e abra-a por esse nome.");
    return ErroQMB(ErroQMB::BDPEmUso,
                   NaoAberta.arg(nomeVisivel(bdp))
                       + QStringLiteral("Da última vez foi aberta para trabalho com o nome %1, e ao lado desse nome "
                                        "está o ficheiro %2, com %3. Por outro nome, a BDP abriria estragada. Não "
                                        "apague esse ficheiro e não copie a BDP")
                             .arg(nomeVisivel(lembrado), nomeVisivel(pendente), oQueGuarda(pendente))
                       + conselho.arg(nomeVisivel(lembrado)));
}

// A torn BDP that may be the one whose journal lies beside another name:
// nothing proves it is. No journal lies beside its own name, so a copy of
// it is whole.
ErroQMB erroTalvezDela(const QString &bdp, const QStringList &nomes, const QString &dano)
{
    QStringList visiveis, pendentes;
    for (const QString &n : nomes) {
        visiveis << nomeVisivel(n);
        pendentes << nomeVisivel(alteracoesPorPassar(n));
    }
    return ErroQMB(
        ErroQMB::BDPEmUso,
        comPormenor(NaoAberta.arg(nomeVisivel(bdp))
                        + QStringLiteral("A verificação do ficheiro encontrou partes danificadas, como as deixa um "
                                         "programa que termina a meio de uma gravação. Um programa terminou assim com "
                                         "uma BDP aberta com o nome %1, e ao lado desse nome está o ficheiro %2, com "
                                         "as alterações que a poriam de novo inteira. O QMB não consegue saber se "
                                         "essa BDP é esta: o disco não guarda quando cada ficheiro foi criado, ou "
                                         "numerou os ficheiros de novo. Não apague esse ficheiro. Guarde primeiro uma "
                                         "cópia desta BDP noutra pasta (ao lado dela não há alterações por passar, e a "
                                         "cópia fica inteira). Depois, se esta "
                                         "é a BDP que foi aberta com o nome %1, dê-lhe de novo esse nome e abra-a por "
                                         "ele; se não é, abra a última cópia de segurança desta BDP, ou guarde este "
                                         "ficheiro e peça ajuda.")
                              .arg(visiveis.join(QStringLiteral(" ou ")), pendentes.join(QStringLiteral(", "))),
                    dano));
}

}

QString LembraNomeDeTrabalho(const QString &bdp)
{
    const QString registo = registoNomesDeTrabalho();
    const QString real = caminhoReal(bdp);
    const Ficheiro f = ficheiroEm(real);
    if (registo.isEmpty() || f.id.isEmpty())
        return {};
    QSettings s(registo, QSettings::IniFormat);
    const QString chave = chaveIdentidade(f.id);
    const QStringList valor{real, f.nascimento};
    const QStringList sessao = valorSessao({real, f, false});
    if (s.value(chave).toStringList() == valor && s.value(chaveNome(real)).toStringList() == sessao)
        return real;
    // Entries whose name holds nothing that a crash left say nothing, and a
    // file's entry says nothing either once its name holds another file:
    // cleared as the record grows.
    const QStringList chaves = s.allKeys();
    if (chaves.size() >= 400)
        for (const QString &c : chaves) {
            const QString nome = s.value(c).toStringList().value(0);
            if (alteracoesPorPassar(nome).isEmpty()
                && (c.startsWith(GrupoNomes + u'/') || chaveIdentidade(identidadeDe(nome)) != c))
                s.remove(c);
        }
    s.setValue(chave, valor);
    s.setValue(chaveNome(real), sessao);
    s.sync();
    return real;
}

void TerminaTrabalho(const QString &nome)
{
    if (nome.isEmpty())
        return;
    const auto s = registoExistente();
    if (!s)
        return;
    std::optional<Sessao> sessao = sessaoDe(*s, nome);
    if (!sessao || sessao->terminada)
        return;
    sessao->terminada = true;
    s->setValue(chaveNome(nome), valorSessao(*sessao));
}

QString NomeDeTrabalho(const QString &bdp)
{
    const auto s = registoExistente();
    if (!s)
        return {};
    const Ficheiro f = ficheiroEm(caminhoReal(bdp));
    const QString nome = nomeRegistado(*s, f);
    return !nome.isEmpty() && identidadeDe(nome) == f.id ? nome : QString();
}

void VerificaNomeDeTrabalho(const QString &bdp)
{
    const auto s = registoExistente();
    if (!s)
        return;
    const QString real = caminhoReal(bdp);
    const Ficheiro f = ficheiroEm(real);

    // What a crash left beside this name is the work of the file last opened
    // under it. When that is not this file (for certain, or likely and this
    // one is whole, so needs nothing put right), the engine would play it in.
    const QString aqui = alteracoesPorPassar(real);
    if (!aqui.isEmpty())
        if (const std::optional<Sessao> dona = sessaoDe(*s, real); dona && !dona->terminada) {
            const Identidade i = compara(dona->ficheiro, f);
            if (i == Identidade::Outra || (i == Identidade::TalvezOutra && DanoSemJournal(real).isEmpty()))
                throw erroJournalDeOutra(bdp, real, aqui, *dona);
        }

    // The name this file was last opened under, by its number; or, for a
    // file the record does not know (numbered anew), by its making time
    // among the work left unfinished whose file is no longer at its name.
    bool certo = false;
    QString lembrado = nomeRegistado(*s, f, &certo);
    QStringList porAcabar;
    if (lembrado.isEmpty()) {
        s->beginGroup(GrupoNomes);
        const QStringList chaves = s->childKeys();
        for (const QString &c : chaves) {
            const std::optional<Sessao> sessao = sessaoLida(s->value(c).toStringList());
            if (!sessao || sessao->terminada || sessao->nome == real || alteracoesPorPassar(sessao->nome).isEmpty()
                || talvezMesma(compara(sessao->ficheiro, ficheiroEm(sessao->nome))))
                continue;
            if (compara(sessao->ficheiro, f) == Identidade::Mesma) {
                lembrado = sessao->nome;
                certo = true;
                break;
            }
            porAcabar << sessao->nome;
        }
        s->endGroup();
    }
    if (!lembrado.isEmpty()) {
        // Still its name: what lies beside it is the engine's to put right.
        if (lembrado == real)
            return;
        const QString pendente = alteracoesPorPassar(lembrado);
        if (pendente.isEmpty())
            return;
        // The journal there is this file's unless a later file was opened
        // under the name, or this one's work there ended and another file
        // took the name since.
        const bool ocupado = QFileInfo::exists(lembrado);
        const std::optional<Sessao> dona = sessaoDe(*s, lembrado);
        if (dona ? !talvezMesma(compara(dona->ficheiro, f)) || (dona->terminada && ocupado) : ocupado)
            return;
        if (certo)
            throw erroNomeAntigo(bdp, lembrado, pendente, ocupado);
        porAcabar = {lembrado};
    }
    // Nothing proves whose that work is: a whole file needs nothing of it,
    // nor one whose own journal (not another file's, as above) lies beside
    // this name to put it right as it opens.
    if (porAcabar.isEmpty() || !aqui.isEmpty())
        return;
    if (const QString dano = DanoSemJournal(real); !dano.isEmpty())
        throw erroTalvezDela(bdp, porAcabar, dano);
}

void VerificaWalAlheio(const QString &bdp)
{
    const QString real = caminhoReal(bdp);
    const QString wal = real + QStringLiteral("-wal");
    // An empty one holds nothing to play in: the engine removes it when the
    // BDP goes back to its own journal.
    if (QFileInfo(wal).size() <= 0)
        return;
    QFile f(real);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Bytes 18 and 19 of the header: 1 in rollback mode, 2 in WAL mode.
    const QByteArray cabecalho = f.read(20);
    if (cabecalho.size() < 20 || cabecalho[18] != 1 || cabecalho[19] != 1)
        return;
    throw ErroQMB(ErroQMB::NaoEBDP,
                  QStringLiteral("A BDP %1 não foi aberta para trabalho; nada foi alterado nela.\n"
                                 "Ao lado dela está o ficheiro %2, que não é dela: a BDP não guarda as suas alterações "
                                 "num ficheiro desses, e o motor da base de dados passaria para ela as de outra base "
                                 "de dados (talvez uma cópia desta BDP), estragando-a. Não apague esse ficheiro e não "
                                 "copie a BDP: passe o ficheiro %2 para outra pasta e abra a BDP de novo.")
                      .arg(nomeVisivel(bdp), nomeVisivel(wal)));
}

ErroQMB ErroAoAbrir(const QString &caminho, const ErroQMB &e)
{
    const bool doMotor = e.numero() > 0 && e.numero() < ErroQMB::FicheiroInexistente;
    if (!doMotor || !DescricaoErroSqlite(e.numero(), QString()).isEmpty())
        return e;
    return ErroQMB(e.numero(),
                   comPormenor(QStringLiteral("A BDP %1 não foi aberta para trabalho; nada foi alterado nela.\n"
                                              "O motor da base de dados não conseguiu ler a estrutura da BDP, que "
                                              "pode ter sido alterada por outro programa. Guarde este ficheiro tal "
                                              "como está e peça ajuda.")
                                   .arg(nomeVisivel(caminho)),
                               e.descricao()));
}

QString ConselhoDeCopia(const QString &bdp, const QString &copia, const QString &semCopia)
{
    const QString pendente = alteracoesPorPassar(caminhoReal(bdp));
    if (pendente.isEmpty())
        return copia;
    return semCopia + QStringLiteral(" Não copie a BDP: ao lado dela está o ficheiro %1, com alterações que ainda "
                                     "não passaram para ela, e que uma cópia não levaria.")
                          .arg(nomeVisivel(pendente));
}

void VerificaNomeUnico(const QString &bdp)
{
    const QString real = caminhoReal(bdp);
    std::error_code ec;
    const std::uintmax_t ligacoes = std::filesystem::hard_link_count(CaminhoFs(real), ec);
    if (ec)
        return;
    const QStringList montagens = montagensDoFicheiro(real);
    const qint64 nomes = qint64(ligacoes) + montagens.size();
    if (nomes <= 1)
        return;
    QString texto = QStringLiteral("A BDP %1 tem %2 nomes no disco (ligações físicas para o mesmo ficheiro, ou o "
                                   "ficheiro montado sob outro nome) e não foi aberta para trabalho: o motor da base "
                                   "de dados guarda as alterações em curso ao lado do nome com que a BDP é aberta, e "
                                   "se o programa terminasse de repente, abri-la por outro nome estragá-la-ia.\n")
                        .arg(nomeVisivel(bdp))
                        .arg(nomes);
    const QString apague = montagens.isEmpty()
                               ? QStringLiteral("Apague os outros nomes do ficheiro")
                               : QStringLiteral("Apague os outros nomes do ficheiro (desmontando os que são "
                                                "montagens dele)");

    // Unfinished changes lie beside the name the engine was given: this one,
    // the one the BDP was last opened under for work, or another name of the
    // file that can be seen (beside this one, or mounted).
    const QByteArray id = identidadeDe(real);
    const QString lembrado = NomeDeTrabalho(real);
    QStringList candidatos{real};
    if (!lembrado.isEmpty())
        candidatos << lembrado;
    candidatos << montagens;
    const QFileInfo esta(real);
    for (const QFileInfo &fi : esta.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!fi.isSymLink() && fi.size() == esta.size() && identidadeDe(fi.absoluteFilePath()) == id)
            candidatos << fi.absoluteFilePath();
    candidatos.removeDuplicates();
    for (const QString &nome : std::as_const(candidatos)) {
        const QString pendente = alteracoesPorPassar(nome);
        if (pendente.isEmpty())
            continue;
        const QString o_que = oQueGuarda(pendente);
        texto += QStringLiteral("Ao lado do nome %1 está o ficheiro %2, com %3: não o apague e não copie a BDP. "
                                "%4, deixando só %1, e abra a BDP por esse nome.")
                     .arg(nomeVisivel(nome), nomeVisivel(pendente), o_que, apague);
        throw ErroQMB(ErroQMB::BDPEmUso, texto);
    }
    if (!lembrado.isEmpty())
        texto += QStringLiteral("Não copie a BDP. %1, deixando só %2, o nome com que a BDP foi aberta para trabalho "
                                "da última vez, e abra-a por esse nome.")
                     .arg(apague, nomeVisivel(lembrado));
    else
        texto += QStringLiteral("Não copie a BDP: se um programa terminou de repente com ela aberta, o que deixou por "
                                "terminar está ao lado do nome com que a usava, e o que copiasse ficaria estragado. "
                                "%1, deixando só o nome com que a BDP foi aberta para trabalho da última vez, e "
                                "abra-a por esse nome.")
                     .arg(apague);
    throw ErroQMB(ErroQMB::BDPEmUso, texto);
}

void VerificaDestinoDocumento(const QString &destino)
{
    if (QFileInfo::exists(destino)) {
        if (cnBDP().aberta() && mesmoFicheiro(cnBDP().caminho(), destino))
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("O ficheiro %1 é a própria BDP aberta e não pode ser substituído. Indique "
                                         "outro ficheiro.")
                              .arg(nomeVisivel(destino)));
        QFile f(destino);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroQMB(ErroQMB::SemEscrita,
                          QStringLiteral("Não foi possível ler o ficheiro %1, que não é substituído sem se saber o que "
                                         "é: %2. Indique outro ficheiro.")
                              .arg(nomeVisivel(destino), f.errorString()));
        if (f.read(16) == QByteArray("SQLite format 3\0", 16))
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("O ficheiro %1 é uma BDP (uma base de dados) e não pode ser substituído por "
                                         "um documento. Indique outro ficheiro.")
                              .arg(nomeVisivel(destino)));
    }
    VerificaDestino(destino);
}

void VerificaDestinoCopia(const QString &destino)
{
    if (!cnBDP().aberta())
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    if (cnBDP().emTransaccao())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("A BDP tem uma transacção em curso."));
    const QString origem = cnBDP().caminho();
    if (QFileInfo::exists(destino) && mesmoFicheiro(origem, destino))
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("A cópia de segurança não pode ser gravada sobre a própria BDP aberta (%1). "
                                     "Indique outro ficheiro.")
                          .arg(nomeVisivel(destino)));
    VerificaDestino(destino);
}

void EscreveCopiaBDP(const QString &temporario)
{
    try {
        // A damaged BDP is not copied over a good backup.
        VerificaBDPCompleta(cnBDP().handle(), cnBDP().caminho());
        // The engine writes a consistent copy of the open database itself.
        cnBDP().exec(QStringLiteral("VACUUM INTO ?"), {temporario});
    } catch (...) {
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
        throw;
    }
}

void CopiaBDP(const QString &destino)
{
    VerificaDestinoCopia(destino);
    const QString temporario = CriaFicheiroTemporario(destino);
    EscreveCopiaBDP(temporario);
    try {
        SubstituiFicheiro(temporario, destino);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}

void IgnoraLimiteFicheiro()
{
#ifdef Q_OS_UNIX
    static std::once_flag uma;
    std::call_once(uma, [] { std::signal(SIGXFSZ, SIG_IGN); });
#endif
}
