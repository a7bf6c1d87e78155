#include "core/FicheiroBDP.h"
#include "core/CriaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimeZone>

#include <filesystem>
#include <mutex>
#include <sqlite3.h>
#include <system_error>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pwd.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString nomeVisivel(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The BDP's tables that every window relies on (passaporte comes with the
// schema upgrade).
const char *const TabelasBDP[] = {
    "infopar", "individuo", "familia", "familias", "assistente", "residencia", "profissoes",
    "assinatura", "legadosprofanos", "rituaismorte", "pais", "zonapais", "distrito", "concelho",
    "paroquia", "lugar", "sitio", "infocomplementar", "categoria", "profissao"};

const char *const SufixosMotor[] = {"-journal", "-wal", "-shm"};
const QString SufixoBloqueio = QStringLiteral(".bloqueio");

ErroQMB erroDanificada(const QString &caminho, const QString &pormenor)
{
    return ErroQMB(ErroQMB::BDPDanificada,
                   QStringLiteral("A BDP %1 está danificada (%2) e não foi aberta para trabalho.\n"
                                  "Não a copie por cima das suas cópias de segurança. Abra a última cópia de "
                                  "segurança da BDP, ou guarde este ficheiro e peça ajuda para recuperar os dados.")
                       .arg(nomeVisivel(caminho), pormenor));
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

qint64 inteiro(sqlite3 *h, const QString &sql)
{
    const QStringList l = consulta(h, sql);
    return l.isEmpty() ? 0 : l.first().toLongLong();
}

QString aspas(const QString &nome)
{
    QString n = nome;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool processoVivo(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#elif defined(Q_OS_WIN)
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!p)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD estado = 0;
    const bool vivo = GetExitCodeProcess(p, &estado) && estado == STILL_ACTIVE;
    CloseHandle(p);
    return vivo;
#else
    Q_UNUSED(pid);
    return true;
#endif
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

std::optional<DonoBDP> leBloqueio(const QString &ficheiro)
{
    QFile f(ficheiro);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    DonoBDP d;
    const QStringList linhas = QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'));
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
    // journal_mode answers with the mode in force: a BDP left in WAL by
    // another program must come back to a rollback journal.
    const QStringList modo = consulta(h, QStringLiteral("PRAGMA journal_mode = DELETE"));
    if (modo.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw ErroQMB(ErroQMB::BDPEmUso,
                      QStringLiteral("Não foi possível pôr a BDP no seu modo de escrita (está em modo %1); "
                                     "feche os outros programas que a tenham aberta e tente de novo.")
                          .arg(modo.value(0)));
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
        throw erroDanificada(caminho, DescricaoErroSqlite(codigo, QString::fromUtf8(sqlite3_errmsg(h))));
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

    QStringList faltam;
    for (const char *t : TabelasBDP)
        if (!tabelas.contains(QLatin1String(t)))
            faltam << QString::fromLatin1(t);
    if (faltam.size() == int(std::size(TabelasBDP)) || !tabelas.contains(QLatin1String("individuo")))
        throw ErroQMB(ErroQMB::NaoEBDP, QStringLiteral("O ficheiro %1 não é uma BDP do QMB.").arg(nomeVisivel(caminho)));
    if (!faltam.isEmpty())
        throw ErroQMB(ErroQMB::NaoEBDP,
                      QStringLiteral("A BDP %1 está incompleta: falta(m) a(s) tabela(s) %2. Abra a última cópia de "
                                     "segurança da BDP.")
                          .arg(nomeVisivel(caminho), faltam.join(QStringLiteral(", "))));

    // A file cut short or grown by a bad copy no longer matches the size its
    // header gives.
    const qint64 paginas = inteiro(h, QStringLiteral("PRAGMA page_count"));
    const qint64 tamanhoPagina = inteiro(h, QStringLiteral("PRAGMA page_size"));
    const qint64 tamanho = QFileInfo(caminho).size();
    if (tamanho < paginas * tamanhoPagina || tamanho % tamanhoPagina != 0)
        throw erroDanificada(caminho, QStringLiteral("o ficheiro tem %1 bytes e devia ter %2")
                                          .arg(tamanho)
                                          .arg(paginas * tamanhoPagina));

    // The schema was read whole above; then every table's first and last
    // rows: the engine checks each page it reads on those paths. A bounded
    // cost whatever the size of the parish.
    QStringList extremos;
    for (const QString &t : tabelas)
        if (!t.startsWith(QLatin1String("sqlite_")))
            extremos << QStringLiteral("(SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(aspas(t));
    if (extremos.isEmpty())
        return;
    consulta(h, QStringLiteral("SELECT ") + extremos.join(QStringLiteral(", ")), &falhou, &codigo);
    if (falhou && (codigo & 0xFF) == SQLITE_CORRUPT)
        throw erroDanificada(caminho, DescricaoErroSqlite(codigo, QString::fromUtf8(sqlite3_errmsg(h))));
}

void VerificaBDPCompleta(sqlite3 *h, const QString &caminho)
{
    bool falhou = false;
    int codigo = 0;
    const QStringList r = consulta(h, QStringLiteral("PRAGMA quick_check(1)"), &falhou, &codigo);
    if (falhou || r.value(0) != QLatin1String("ok"))
        throw erroDanificada(caminho,
                             falhou ? DescricaoErroSqlite(codigo, QString::fromUtf8(sqlite3_errmsg(h))) : r.value(0));
}

QString CaminhoBloqueio(const QString &bdp) { return bdp + SufixoBloqueio; }

ErroQMB ErroBDPEmUso(const QString &bdp, const DonoBDP &dono)
{
    return ErroQMB(ErroQMB::BDPEmUso,
                   QStringLiteral("A BDP %1 está aberta noutro programa QMB: utilizador %2, computador %3, desde %4.\n"
                                  "Feche-a nesse programa antes de a usar aqui. Se esse programa já não estiver "
                                  "aberto, apague o ficheiro %5.")
                       .arg(nomeVisivel(bdp), dono.utilizador, dono.computador,
                            dono.desde.isValid() ? dono.desde.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                 : QStringLiteral("data desconhecida"),
                            nomeVisivel(CaminhoBloqueio(bdp))));
}

std::optional<DonoBDP> BloqueioBDP::outroDono(const QString &bdp)
{
    const QString ficheiro = CaminhoBloqueio(bdp);
    if (!QFileInfo::exists(ficheiro))
        return std::nullopt;
    const std::optional<DonoBDP> dono = leBloqueio(ficheiro);
    const bool aqui = dono && dono->computador == esteComputador();
    // An unreadable lock, or one of a program no longer running here, was
    // left by a crash.
    if (!dono || (aqui && (dono->pid == esteProcesso() || !processoVivo(dono->pid)))) {
        if (!dono || dono->pid != esteProcesso())
            QFile::remove(ficheiro);
        return std::nullopt;
    }
    return dono;
}

void BloqueioBDP::adquire(const QString &bdp)
{
    liberta();
    IgnoraLimiteFicheiro();
    const QString ficheiro = CaminhoBloqueio(bdp);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (std::optional<DonoBDP> dono = outroDono(bdp))
            throw ErroBDPEmUso(bdp, *dono);
        QFile f(ficheiro);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QString texto =
                QStringLiteral("QMB\nutilizador=%1\ncomputador=%2\npid=%3\ndesde=%4\n")
                    .arg(esteUtilizador(), esteComputador())
                    .arg(esteProcesso())
                    .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            const QByteArray b = texto.toUtf8();
            if (f.write(b) != b.size() || !f.flush()) {
                f.close();
                QFile::remove(ficheiro);
                throw ErroQMB(ErroQMB::SemEscrita,
                              QStringLiteral("Não foi possível escrever na pasta da BDP %1: %2")
                                  .arg(nomeVisivel(bdp), f.errorString()));
            }
            m_ficheiro = ficheiro;
            return;
        }
        if (!QFileInfo::exists(ficheiro))
            throw ErroQMB(ErroQMB::SemEscrita,
                          QStringLiteral("A pasta da BDP %1 não permite escrever, e o QMB só abre uma BDP onde "
                                         "possa gravar o seu trabalho.\nCopie a BDP para uma pasta sua e abra "
                                         "essa cópia.")
                              .arg(nomeVisivel(bdp)));
    }
    throw ErroQMB(ErroQMB::BDPEmUso, QStringLiteral("A BDP %1 está a ser aberta por outro programa.").arg(nomeVisivel(bdp)));
}

void BloqueioBDP::liberta()
{
    if (m_ficheiro.isEmpty())
        return;
    QFile::remove(m_ficheiro);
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
    if (std::optional<DonoBDP> dono = BloqueioBDP::outroDono(destino))
        throw ErroBDPEmUso(destino, *dono);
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

void CopiaBDP(const QString &destino)
{
    VerificaDestinoCopia(destino);
    // A damaged BDP is not copied over a good backup.
    VerificaBDPCompleta(cnBDP().handle(), cnBDP().caminho());

    const QString temporario = CriaFicheiroTemporario(destino);
    try {
        // The engine writes a consistent copy of the open database itself.
        cnBDP().exec(QStringLiteral("VACUUM INTO ?"), {temporario});
        SubstituiFicheiro(temporario, destino);
    } catch (...) {
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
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
