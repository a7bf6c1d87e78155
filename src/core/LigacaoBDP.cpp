#include "core/LigacaoBDP.h"
#include "platform/ContagemFundo.h"
#include "platform/FonteDados.h"
#include "platform/ErroQMB.h"
#include "core/TextoSql.h"
#include "core/LigaPlataforma.h"

#include <QFile>
#include <memory>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {
const char *const NomeLigacao = "cnBDP";

sqlite3 *handleSqlite(const QSqlDatabase &db)
{
    QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 **>(v.data());
    return nullptr;
}
}

QStringList MotorDoCondutor(const QSqlDatabase &db)
{
    QStringList r;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT sqlite_version(), sqlite_source_id()")) && q.next())
        r << q.value(0).toString() << q.value(1).toString();
    if (q.exec(QStringLiteral("PRAGMA compile_options")))
        while (q.next())
            r << q.value(0).toString();
    return r;
}

QStringList MotorLigado()
{
    QStringList r{QString::fromUtf8(sqlite3_libversion()), QString::fromUtf8(sqlite3_sourceid())};
    for (int i = 0; const char *opcao = sqlite3_compileoption_get(i); ++i)
        r << QString::fromUtf8(opcao);
    return r;
}

ErroQMB erroSql(const QSqlError &e)
{
    bool ok = false;
    int n = e.nativeErrorCode().toInt(&ok);
    if (!ok || n == 0)
        n = ErroQMB::Interno;
    QString texto = e.driverText();
    if (!e.databaseText().isEmpty())
        texto = e.databaseText();
    if (n == ErroQMB::Interno)
        return ErroQMB(n, texto);
    return ErroSqlite(n, texto);
}

LigacaoBDP &LigacaoBDP::instancia()
{
    static LigacaoBDP ligacao;
    static const bool ligada = (LigaPlataforma(), true);
    Q_UNUSED(ligada);
    return ligacao;
}

QSqlDatabase LigacaoBDP::db() const
{
    if (QSqlDatabase::contains(NomeLigacao))
        return QSqlDatabase::database(NomeLigacao, false);
    return QSqlDatabase::addDatabase("QSQLITE", NomeLigacao);
}

bool LigacaoBDP::aberta() const
{
    return QSqlDatabase::contains(NomeLigacao) && db().isOpen();
}

sqlite3 *LigacaoBDP::handle() const
{
    return aberta() ? handleSqlite(db()) : nullptr;
}

void LigacaoBDP::fechar()
{
    // Counts still reading the file on connections of their own end first.
    ContagemFundo::paraTodas();
    if (m_transaccoes > 0)
        ContagemFundo::retomaTodas();
    m_preparadas.clear();
    if (QSqlDatabase::contains(NomeLigacao)) {
        QSqlDatabase d = db();
        if (d.isOpen())
            d.close();
    }
    m_transaccoes = 0;
    m_leitura = false;
    // Closed by the engine: nothing of this work is left beside the name.
    TerminaTrabalho(m_nomeDeTrabalho);
    m_nomeDeTrabalho.clear();
    m_bloqueio.liberta();
}

void LigacaoBDP::abrir(const QString &caminho)
{
    fechar();
    QFileInfo fi(caminho);
    if (!caminho.isEmpty() && fi.isDir())
        throw ErroQMB(ErroQMB::NaoEBDP,
                      QStringLiteral("'%1' é uma pasta, não o ficheiro de uma BDP.").arg(caminho));
    if (caminho.isEmpty() || !fi.exists() || !fi.isFile())
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("O ficheiro '%1' não existe.").arg(caminho));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível ler o ficheiro '%1'.").arg(caminho));
    const QByteArray cabecalho = f.read(16);
    f.close();
    if (cabecalho != QByteArray("SQLite format 3\0", 16))
        throw ErroQMB(ErroQMB::NaoEBDP,
                      QStringLiteral("O ficheiro '%1' não é uma BDP.").arg(caminho));
    // Decided by the file, whatever its name: another program that holds it
    // is said first; then its other names, with where its unfinished
    // changes wait. No advice about the file comes before these.
    BloqueioBDP::verificaLivre(caminho);
    VerificaNomeUnico(caminho);
    // Before the engine reads the file, and before the name is remembered:
    // a journal beside another name or another file's beside this one, a
    // torn file whose journal nothing can prove, a -wal not the BDP's own.
    VerificaNomeDeTrabalho(caminho);
    VerificaWalAlheio(caminho);
    if (!fi.isWritable())
        throw ErroQMB(ErroQMB::SemEscrita,
                      QStringLiteral("O ficheiro '%1' está protegido contra escrita, e o QMB só abre uma BDP onde "
                                     "possa gravar o seu trabalho.\n")
                              .arg(caminho)
                          + ConselhoDeCopia(caminho,
                                            QStringLiteral("Retire a protecção do ficheiro, ou copie-o para uma pasta "
                                                           "sua e abra essa cópia."),
                                            QStringLiteral("Retire a protecção do ficheiro e abra-o de novo.")));
    // Where its journal will lie if this program ends in a commit, said
    // before the engine first writes to it (a WAL's commits are brought in
    // as it opens). A refusal before this point changes nothing.
    const QString nome = LembraNomeDeTrabalho(caminho);
    abrirLigacao(caminho, true);
    m_nomeDeTrabalho = nome;
}

void LigacaoBDP::criar(const QString &caminho)
{
    fechar();
    abrirLigacao(caminho, false);
}

void LigacaoBDP::abrirLigacao(const QString &caminho, bool verifica)
{
    // One program writes a BDP at a time; the lock also proves the folder
    // takes the engine's journal.
    m_bloqueio.adquire(caminho);
    QSqlDatabase d = db();
    d.setDatabaseName(caminho);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        ErroQMB e = erroSql(d.lastError());
        m_bloqueio.liberta();
        throw e;
    }
    m_caminho = caminho;
    m_transaccoes = 0;
    m_leitura = false;
    m_danificada = false;
    ++m_geracao;
    try {
        sqlite3 *h = handleSqlite(d);
        if (!h)
            throw ErroQMB(ErroQMB::Interno, QStringLiteral("O motor da base de dados não está disponível."));
        // This program's engine code runs on the driver's handle (and the
        // counts open the file with it): with two engines, each would hold
        // the file's locks unknown to the other. Asked before either reads it.
        if (testeMotorAlheio || MotorDoCondutor(d) != MotorLigado())
            throw ErroQMB(ErroQMB::Interno,
                          QStringLiteral("O QMB não abre nenhuma BDP nesta instalação: a biblioteca Qt com que foi "
                                         "instalado traz um motor de base de dados diferente do do programa, e "
                                         "trabalhar na BDP com os dois ao mesmo tempo poderia estragá-la. Reinstale o "
                                         "QMB, ou peça a quem o instalou que o construa com o motor de base de dados "
                                         "da biblioteca Qt."));
        sqlite3_extended_result_codes(h, 1);
        // A BDP refused at the checks is left as it was, a -wal included.
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Checked before anything can write to it.
        if (verifica)
            VerificaBDP(h, caminho);
        ConfiguraLigacaoBDP(h);
        RegistaFuncoesTexto(h);
        exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    } catch (const ErroQMB &e) {
        d.close();
        m_bloqueio.liberta();
        throw ErroAoAbrir(caminho, e);
    } catch (...) {
        d.close();
        m_bloqueio.liberta();
        throw;
    }
}

ErroQMB LigacaoBDP::erroDoMotor(const ErroQMB &e)
{
    const int codigo = e.numero() & 0xFF;
    if (codigo == SQLITE_CORRUPT)
        m_danificada = true;
    // A write that fails on the disk after the BDP or its folder was renamed
    // (the journal is no longer where the engine made it): said as a move,
    // as the engine itself says it where it looks first.
    if (codigo == SQLITE_IOERR) {
        int movida = 0;
        if (sqlite3 *h = handle();
            h && sqlite3_file_control(h, "main", SQLITE_FCNTL_HAS_MOVED, &movida) == SQLITE_OK && movida)
            return ErroSqlite(SQLITE_READONLY_DBMOVED, e.descricao());
    }
    return e;
}

void LigacaoBDP::beginTrans()
{
    if (!aberta())
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    if (m_transaccoes > 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Já existe uma transacção aberta."));
    // A write never runs inside a read: what was read stays valid, the
    // write takes its own lock. The program's own counts give way to it
    // until it ends, so that their reads never make it wait or fail.
    terminaLeitura();
    ContagemFundo::cedeTodas();
    try {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        ContagemFundo::retomaTodas();
        throw;
    }
    m_transaccoes = 1;
}

void LigacaoBDP::commitTrans()
{
    exec(QStringLiteral("COMMIT"));
    m_transaccoes = 0;
    ContagemFundo::retomaTodas();
}

void LigacaoBDP::rollbackTrans()
{
    if (m_transaccoes == 0)
        return;
    m_transaccoes = 0;
    ++m_geracao;
    if (aberta()) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const ErroQMB &) {
            // The engine may already have rolled back after a failed write.
        }
    }
    ContagemFundo::retomaTodas();
}

bool LigacaoBDP::iniciaLeitura()
{
    if (m_leitura || m_transaccoes > 0 || !aberta())
        return false;
    sqlite3 *h = handle();
    if (!h || !sqlite3_get_autocommit(h))
        return false;
    try {
        exec(QStringLiteral("BEGIN"));
    } catch (const ErroQMB &) {
        // Reads then go one by one, as without it.
        return false;
    }
    m_leitura = true;
    return true;
}

void LigacaoBDP::terminaLeitura() noexcept
{
    if (!m_leitura)
        return;
    m_leitura = false;
    sqlite3 *h = handle();
    if (!h || sqlite3_get_autocommit(h))
        return;
    // Nothing was written in it: ending it only releases the lock.
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

QSqlQuery LigacaoBDP::exec(const QString &sql, const QVariantList &params)
{
    if (!aberta())
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw erroSql(q.lastError());
    const QVariant v = q.result()->handle();
    sqlite3_stmt *st = v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0
                           ? *static_cast<sqlite3_stmt **>(const_cast<void *>(v.constData()))
                           : nullptr;
    const bool soLeitura = st && sqlite3_stmt_readonly(st);
    if (m_danificada && !soLeitura)
        throw ErroSqlite(SQLITE_CORRUPT, QString());
    // A write outside beginTrans does not run in a read transaction.
    if (m_leitura && !soLeitura)
        terminaLeitura();
    for (const QVariant &p : params)
        q.addBindValue(p);
    // A write on its own is its own transaction: the counts give way to it
    // as to beginTrans's.
    const bool cede = !soLeitura && m_transaccoes == 0;
    if (cede)
        ContagemFundo::cedeTodas();
    const bool feito = q.exec();
    if (cede)
        ContagemFundo::retomaTodas();
    if (!feito)
        throw erroDoMotor(erroSql(q.lastError()));
    return q;
}

QList<QVariantList> LigacaoBDP::linhas(const QString &sql, const QVariantList &params, QStringList *nomes)
{
    if (!aberta())
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    auto it = m_preparadas.find(sql);
    if (it == m_preparadas.end()) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw erroSql(q.lastError());
        const QVariant v = q.result()->handle();
        sqlite3_stmt *st = v.isValid() && qstrcmp(v.typeName(), "sqlite3_stmt*") == 0
                               ? *static_cast<sqlite3_stmt **>(const_cast<void *>(v.constData()))
                               : nullptr;
        if (!st || !sqlite3_stmt_readonly(st))
            throw ErroQMB(ErroQMB::Interno, QStringLiteral("Só uma leitura pode ficar preparada."));
        it = m_preparadas.insert(sql, q);
    }
    QSqlQuery &q = it.value();
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec()) {
        const ErroQMB e = erroSql(q.lastError());
        m_preparadas.erase(it);
        throw erroDoMotor(e);
    }
    QList<QVariantList> r;
    const QSqlRecord registo = q.record();
    const int colunas = registo.count();
    if (nomes)
        for (int c = 0; c < colunas; ++c)
            *nomes << registo.fieldName(c);
    while (q.next()) {
        QVariantList l;
        l.reserve(colunas);
        for (int c = 0; c < colunas; ++c)
            l << q.value(c);
        r << l;
    }
    // Reset, still prepared: no statement is left holding the file.
    q.finish();
    return r;
}

int LigacaoBDP::leTudo(const QString &sql, const QVariantList &params, QStringList &nomes, QList<QVariant> &valores)
{
    sqlite3 *h = handle();
    if (!h)
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    const auto falha = [&] {
        return erroDoMotor(ErroSqlite(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h))));
    };
    // A write goes through the driver (exec's checks, its end of a read
    // transaction).
    const auto peloCondutor = [&] {
        QSqlQuery q = exec(sql, params);
        return plat::leQuery(q, nomes, valores);
    };
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw falha();
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guarda(st, sqlite3_finalize);
    if (!st || !sqlite3_stmt_readonly(st) || sqlite3_bind_parameter_count(st) != params.size()) {
        guarda.reset();
        return peloCondutor();
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        int r = SQLITE_OK;
        if (v.isNull()) {
            r = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                r = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                r = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                r = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                r = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (r != SQLITE_OK)
            throw falha();
    }
    // The names and values as the driver gives them: a name without its
    // double quotes, a NULL as a null text.
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        nomes << QString::fromUtf8(sqlite3_column_name(st, i)).remove(u'"');
    int linhas = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                valores.append(QVariant(qlonglong(sqlite3_column_int64(st, i))));
                break;
            case SQLITE_FLOAT:
                valores.append(QVariant(sqlite3_column_double(st, i)));
                break;
            case SQLITE_NULL:
                valores.append(QVariant(QMetaType::fromType<QString>()));
                break;
            // The value's pointer is taken before its size, as the engine
            // asks: reading the size first may convert the value and leave
            // an earlier pointer dangling.
            case SQLITE_BLOB: {
                const auto *b = static_cast<const char *>(sqlite3_column_blob(st, i));
                valores.append(QVariant(QByteArray(b, sqlite3_column_bytes(st, i))));
                break;
            }
            default: {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                valores.append(QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, i))));
            }
            }
        }
        ++linhas;
    }
    if (rc != SQLITE_DONE)
        throw falha();
    return linhas;
}

int LigacaoBDP::executa(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    return q.numRowsAffected();
}

QVariant LigacaoBDP::valor(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return QVariant();
}
