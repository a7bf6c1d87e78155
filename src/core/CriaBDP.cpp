/*
 * Builds a new BDP beside its target and puts it in place by a rename. ConstroiBDP creates a
 * temporary file, and in one transaction runs the table script, loads the initial-data files and
 * runs the SqlIdentidadeBDP statements; SubstituiFicheiro renames the file only after the commit
 * and the closing of the connection. Both the script and the data files are read through
 * LeLinhasWindows1252, which checks each byte, and LeFicheiroDados checks the shape of a data file
 * before a row of it is inserted. A fault on the way throws, and LimpaTemporario removes the
 * unfinished file.
 */
#include "core/CriaBDP.h"
#include "core/Pastas.h"
#include "platform/ErroQMB.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "core/Espera.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QRandomGenerator>

#include <cmath>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The compiled-in script is named by its file name alone.
QString nomeVisivel(const QString &caminho)
{
    return caminho.startsWith(QLatin1String(":/")) ? QFileInfo(caminho).fileName() : QDir::toNativeSeparators(caminho);
}

ErroQMB erroLinha(const QString &caminho, int linha, const QString &texto)
{
    return ErroQMB(ErroQMB::LinhaInvalida,
                   QStringLiteral("Ficheiro %1, linha %2: %3").arg(nomeVisivel(caminho)).arg(linha).arg(texto));
}

// Windows-1252 characters of the bytes 0x80-0x9F; 0 where the code page
// defines none.
const char16_t Cp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// True when the line has a byte of 0x80 or above and decodes whole as UTF-8. Plain ASCII is the
// same in both encodings and gives false. For "á", Windows-1252 has the byte 0xE1, which is not
// valid UTF-8 by itself, so the line is accepted; UTF-8 has 0xC3 0xA1, and the line is refused.
bool eUtf8ComAcentos(QByteArrayView bytes)
{
    bool alto = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            alto = true;
            break;
        }
    if (!alto)
        return false;
    // Stateless makes a sequence cut off at the end count as an error. Otherwise the decoder would
    // wait for more bytes, and a Windows-1252 line ending in "á" would pass for UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The call gives a lazy object, and the decoding happens when it becomes a QString. The
    // variable is needed for hasError() to mean anything, though its text is not read.
    const QString s = utf8(bytes);
    return !utf8.hasError();
}

QString decodificaLinha(const QString &caminho, int numero, QByteArrayView bytes)
{
    // Text written as UTF-8 by mistake decodes as valid but wrong
    // Windows-1252 ("Ã¡" for "á"): refuse it rather than load garbled names.
    if (eUtf8ComAcentos(bytes))
        throw erroLinha(caminho, numero,
                        QStringLiteral("o texto está codificado em UTF-8; os ficheiros de dados são Windows-1252."));
    QString s;
    s.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Tab is the one control character let through. A carriage return in the middle of a line
        // is refused here too, since the reader strips just one at the end. Positions in the
        // messages count bytes from 1.
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            throw erroLinha(caminho, numero,
                            QStringLiteral("carácter de controlo 0x%1 na posição %2.")
                                .arg(b, 2, 16, QLatin1Char('0')).arg(i + 1));
        // Only 0x80-0x9F need the table: 0x80 is index 0 and gives U+20AC, while 0x81 is index 1,
        // holds 0 and is refused. From 0xA0 up the byte value is already the Unicode value.
        if (b >= 0x80 && b < 0xA0) {
            const char16_t c = Cp1252Alto[b - 0x80];
            if (c == 0)
                throw erroLinha(caminho, numero,
                                QStringLiteral("o byte 0x%1 na posição %2 não é um carácter Windows-1252.")
                                    .arg(b, 2, 16, QLatin1Char('0')).arg(i + 1));
            s.append(QChar(c));
        } else {
            s.append(QChar(b));
        }
    }
    return s;
}

bool eIdentificador(const QString &nome)
{
    // ASCII letters, digits and underscore only. The names go between double quotes into the
    // INSERT statement, so a quote or a space in a header must not get that far.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

// Makes a rename in the folder survive a power cut.
void sincronizaPasta(const QString &pasta)
{
#ifdef Q_OS_UNIX
    // A rename is recorded in the folder and not in the file, so it is the folder that is synced.
    // One that cannot be opened is passed over, as the file already has its name by then.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(pasta);
#endif
}

// The file's contents reach the disk before its name does.
void gravaNoDisco(const QString &ficheiro)
{
#ifdef Q_OS_UNIX
    // fsync writes out the file's data whichever descriptor wrote it, so a read-only one will do.
    // Without this a power cut after the rename could leave the final name on an incomplete file.
    const int fd = ::open(QFile::encodeName(ficheiro).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(ficheiro);
#endif
}

// A database file of its own, opened by path for the creation (not cnBDP).
class BaseNova {
public:
    explicit BaseNova(const QString &caminho)
    {
        const int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &m_h,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(m_h, 1);
            try {
                ConfiguraLigacaoBDP(m_h);
            } catch (...) {
                // A constructor that throws does not get its destructor run, so the handle has to
                // be closed here.
                sqlite3_close_v2(m_h);
                throw;
            }
            return;
        }
        // SQLite normally gives a handle even when the opening fails, and the message lives in it:
        // it must be read before the close. Without a handle, erro() reports lack of memory.
        ErroQMB e = erro();
        sqlite3_close_v2(m_h);
        m_h = nullptr;
        throw e;
    }
    ~BaseNova() { sqlite3_close_v2(m_h); }   // an open transaction rolls back
    BaseNova(const BaseNova &) = delete;
    BaseNova &operator=(const BaseNova &) = delete;

    sqlite3 *h() const { return m_h; }
    ErroQMB erro() const
    {
        if (!m_h)
            return ErroQMB(ErroQMB::Interno, QStringLiteral("Sem memória para a base de dados."));
        return ErroSqlite(sqlite3_extended_errcode(m_h), QString::fromUtf8(sqlite3_errmsg(m_h)));
    }
    QString mensagem() const { return erro().descricao(); }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw erro();
    }

private:
    sqlite3 *m_h = nullptr;
};

// For colunasDaTabela, which is given a bare handle and not a BaseNova.
ErroQMB erroSqlite(sqlite3 *h)
{
    return ErroQMB(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
}

// Owns one prepared statement and finalizes it on leaving the scope, also when an exception
// passes. The pointer is public so that sqlite3_prepare_v2 can write into it; finalizing a null
// one does nothing.
class Instrucao {
public:
    Instrucao() = default;
    ~Instrucao() { sqlite3_finalize(st); }
    Instrucao(const Instrucao &) = delete;
    Instrucao &operator=(const Instrucao &) = delete;
    sqlite3_stmt *st = nullptr;
};

// Tells a repeated key from the other broken constraints, such as a Null where none is allowed,
// which stay errors. It needs the extended code: the plain SQLITE_CONSTRAINT matches neither
// value.
bool eChaveRepetida(int rc)
{
    return rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE;
}

// Runs the table script: every line one complete statement, in file order.
// A blank line, a comment or a line with two statements is an error, as is
// a statement that would end the creation's transaction.
void ExecutaScript(BaseNova &db, const QString &script)
{
    const QStringList linhas = LeLinhasWindows1252(script);
    // Blank lines are kept by the reader, so index i is line i + 1 of the script in every message.
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray sql = linhas[i].toUtf8();
        Instrucao ins;
        const char *resto = nullptr;
        // Compiles only the first statement of the line and leaves in resto what follows its
        // semicolon. A blank line or a lone comment compiles to no statement at all, with no
        // error, hence the two checks after this.
        if (sqlite3_prepare_v2(db.h(), sql.constData(), int(sql.size()), &ins.st, &resto) != SQLITE_OK)
            throw erroLinha(script, i + 1, db.mensagem());
        if (!ins.st)
            throw erroLinha(script, i + 1, QStringLiteral("a linha não contém nenhuma instrução SQL."));
        if (resto && !QByteArray(resto).trimmed().isEmpty())
            throw erroLinha(script, i + 1, QStringLiteral("a linha contém mais de uma instrução SQL."));
        int rc;
        // Rows that a statement gives are dropped, but it must be stepped to its end to have its
        // whole effect.
        while ((rc = sqlite3_step(ins.st)) == SQLITE_ROW) {
        }
        // A row of the script that repeats a key is passed over, as in the data files.
        if (rc != SQLITE_DONE && !eChaveRepetida(sqlite3_extended_errcode(db.h())))
            throw erroLinha(script, i + 1, db.mensagem());
        // Autocommit is off while a transaction is open, so the caller must have begun one. Were a
        // COMMIT in the script let through, the statements after it would be committed one by one
        // and no longer undone together.
        if (sqlite3_get_autocommit(db.h()))
            throw erroLinha(script, i + 1, QStringLiteral("a instrução termina a transacção da criação."));
    }
}

enum class Afinidade { Texto, Inteiro, Numero };

// The order of the tests matters: "INT" wins wherever it stands in the type. VARCHAR(30) gives
// Texto, INTEGER gives Inteiro, and REAL or DATE fall through to Numero. The result decides how
// CarregaFicheiroDados treats an empty value and a fraction.
Afinidade afinidade(const QString &tipoDeclarado)
{
    // SQLite's rules for a column's affinity from its declared type.
    const QString t = tipoDeclarado.toUpper();
    if (t.contains(QLatin1String("INT")))
        return Afinidade::Inteiro;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT"))
        || t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return Afinidade::Texto;
    return Afinidade::Numero;
}

// Declared columns of a table (lower-case name -> affinity).
QHash<QString, Afinidade> colunasDaTabela(sqlite3 *h, const QString &tabela)
{
    QHash<QString, Afinidade> colunas;
    Instrucao ins;
    // For a table that does not exist this gives no rows and no error, so the result is empty;
    // CarregaFicheiroDados takes that as a missing table.
    if (sqlite3_prepare_v2(h, "SELECT name, type FROM pragma_table_info(?1)", -1, &ins.st, nullptr) != SQLITE_OK)
        throw erroSqlite(h);
    const QByteArray t = tabela.toUtf8();
    sqlite3_bind_text(ins.st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(ins.st)) == SQLITE_ROW) {
        const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ins.st, 0)));
        const QString tipo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ins.st, 1)));
        // Lower case because SQLite's column names ignore case; whoever looks a name up must lower
        // it too.
        colunas.insert(nome.toLower(), afinidade(tipo));
    }
    if (rc != SQLITE_DONE)
        throw erroSqlite(h);
    return colunas;
}

}

// Reads and checks the shape of the whole file, then inserts its rows through one prepared
// statement. It begins no transaction: a bad value throws with the earlier rows already inserted,
// so the caller must hold one, as ConstroiBDP does. An empty file adds nothing and is no error.
ResumoCarga CarregaFicheiroDados(sqlite3 *h, const QString &caminho, const QString &tabela)
{
    ResumoCarga resumo;
    resumo.tabela = tabela;
    const FicheiroDados f = LeFicheiroDados(caminho);
    if (f.colunas.isEmpty())
        return resumo;

    const QHash<QString, Afinidade> daTabela = colunasDaTabela(h, tabela);
    if (daTabela.isEmpty())
        throw erroLinha(caminho, 1, QStringLiteral("a tabela %1 não existe na BDP.").arg(tabela));
    // These three lists run parallel to the header: column j has its kind in tipos[j] and is
    // parameter j + 1. For the table pais, a header "a;b" gives INSERT INTO "pais" ("a", "b")
    // VALUES (?1, ?2).
    QList<Afinidade> tipos;
    QStringList nomes, marcas;
    for (int j = 0; j < f.colunas.size(); ++j) {
        const QString &c = f.colunas[j];
        // Columns are matched by name, so the file may hold them in any order and leave some out;
        // those take the table's default.
        auto it = daTabela.constFind(c.toLower());
        if (it == daTabela.constEnd())
            throw erroLinha(caminho, 1, QStringLiteral("a tabela %1 não tem a coluna %2.").arg(tabela, c));
        tipos << *it;
        nomes << QLatin1Char('"') + c + QLatin1Char('"');
        marcas << QStringLiteral("?%1").arg(j + 1);
    }
    // Only names checked above and the table chosen by the program go into
    // the statement; every value is a bound parameter.
    const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))
                               .toUtf8();
    Instrucao ins;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &ins.st, nullptr) != SQLITE_OK)
        throw erroLinha(caminho, 1, QString::fromUtf8(sqlite3_errmsg(h)));

    for (const LinhaDados &l : f.linhas) {
        for (int j = 0; j < l.valores.size(); ++j) {
            const QString &v = l.valores[j];
            // In a text column the value goes in as it stands, spaces included, and an empty one
            // is an empty text and not Null.
            if (tipos[j] == Afinidade::Texto) {
                const QByteArray b = v.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is gone before the
                // statement runs.
                sqlite3_bind_text(ins.st, j + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                continue;
            }
            // A number column: an empty value is no value, anything else
            // must be a number.
            const QString t = v.trimmed();
            if (t.isEmpty()) {
                sqlite3_bind_null(ins.st, j + 1);
                continue;
            }
            bool ok = false;
            // Whole numbers are tried first, so that a large one is stored exactly and not rounded
            // through a double.
            const qlonglong n = t.toLongLong(&ok);
            if (ok) {
                sqlite3_bind_int64(ins.st, j + 1, n);
                continue;
            }
            const double d = tipos[j] == Afinidade::Numero ? t.toDouble(&ok) : 0.0;
            if (!ok || !std::isfinite(d))
                throw erroLinha(caminho, l.numero,
                                QStringLiteral("o valor \"%1\" da coluna %2 não é um número.").arg(v, f.colunas[j]));
            sqlite3_bind_double(ins.st, j + 1, d);
        }
        const int rc = sqlite3_step(ins.st);
        if (rc == SQLITE_DONE) {
            ++resumo.inseridas;
        } else if (eChaveRepetida(sqlite3_extended_errcode(h))) {
            // The failed insert undoes just its own row and leaves the transaction open, so the
            // loading goes on.
            ++resumo.repetidas;   // a row repeating a key is skipped
        } else {
            throw erroLinha(caminho, l.numero, QString::fromUtf8(sqlite3_errmsg(h)));
        }
        // A statement must be reset before it runs again. The bound values survive the reset, but
        // LeFicheiroDados has checked that each line has one value per column, so each parameter
        // is bound anew for the next row.
        sqlite3_reset(ins.st);
    }
    return resumo;
}

namespace {

// Loads the nine initial-data files, in order, into the new database.
QList<ResumoCarga> PreencheBDP(BaseNova &db, const QString &pasta)
{
    QList<ResumoCarga> resumo;
    for (const FicheiroInicial &fi : FicheirosIniciais())
        resumo << CarregaFicheiroDados(db.h(), QDir(pasta).filePath(fi.ficheiro), fi.tabela);
    return resumo;
}

// Removes the temporary file (and a journal beside it) unless it was kept.
struct LimpaTemporario {
    QString caminho;
    ~LimpaTemporario()
    {
        // An empty path means that there is nothing to remove.
        if (caminho.isEmpty())
            return;
        QFile::remove(caminho);
        QFile::remove(caminho + QStringLiteral("-journal"));
    }
};

}

// The order here is the order in which PreencheBDP loads. An entry needs both its file in the data
// folder and its table in the script: if either is missing, the creation stops with an error.
const QList<FicheiroInicial> &FicheirosIniciais()
{
    static const QList<FicheiroInicial> lista = {
        {QStringLiteral("paises.dat"), QStringLiteral("pais")},
        {QStringLiteral("zonas.dat"), QStringLiteral("zonapais")},
        {QStringLiteral("distrito.dat"), QStringLiteral("distrito")},
        {QStringLiteral("concelho.dat"), QStringLiteral("concelho")},
        {QStringLiteral("freguesia.dat"), QStringLiteral("paroquia")},
        {QStringLiteral("lugares.dat"), QStringLiteral("lugar")},
        {QStringLiteral("sitio.dat"), QStringLiteral("sitio")},
        {QStringLiteral("prof.dat"), QStringLiteral("profissao")},
        {QStringLiteral("dados.dat"), QStringLiteral("infocomplementar")},
    };
    return lista;
}

QStringList LeLinhasWindows1252(const QString &caminho)
{
    QFileInfo fi(caminho);
    if (!fi.exists() || !fi.isFile())
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("O ficheiro %1 não existe.").arg(nomeVisivel(caminho)));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível ler o ficheiro %1: %2").arg(nomeVisivel(caminho), f.errorString()));
    const QByteArray dados = f.readAll();
    // readAll() gives no sign of a failure halfway, so the error state is asked for; otherwise a
    // cut file could pass for a short one.
    if (f.error() != QFileDevice::NoError)
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível ler o ficheiro %1: %2").arg(nomeVisivel(caminho), f.errorString()));

    QStringList linhas;
    qsizetype inicio = 0;
    int numero = 0;
    // Text after the last line break counts as a line, and a final line break adds no empty one.
    // For the four bytes of "a\r\nb", fim is 2 and the "\r" is cut, giving "a"; inicio becomes 3,
    // no further break is found, fim is 4 and the second line is "b".
    while (inicio < dados.size()) {
        qsizetype fim = dados.indexOf('\n', inicio);
        if (fim < 0)
            fim = dados.size();
        qsizetype n = fim - inicio;
        if (n > 0 && dados[inicio + n - 1] == '\r')
            --n;
        linhas << decodificaLinha(caminho, ++numero, QByteArrayView(dados.constData() + inicio, n));
        inicio = fim + 1;
    }
    return linhas;
}

// The first line names the columns and the others hold values parted by ";". There is no quoting,
// so a value cannot contain a ";". A file without any line gives no columns, which the caller must
// allow for.
FicheiroDados LeFicheiroDados(const QString &caminho)
{
    FicheiroDados f;
    f.caminho = caminho;
    const QStringList linhas = LeLinhasWindows1252(caminho);
    if (linhas.isEmpty())
        return f;
    for (const QString &nome : linhas.first().split(u';')) {
        const QString c = nome.trimmed();
        if (!eIdentificador(c))
            throw erroLinha(caminho, 1,
                            QStringLiteral("o cabeçalho tem um nome de coluna inválido: \"%1\".").arg(nome));
        // Compared without case, as SQLite does, so "Nome;nome" is refused here with a clear
        // message.
        for (const QString &outra : std::as_const(f.colunas))
            if (outra.compare(c, Qt::CaseInsensitive) == 0)
                throw erroLinha(caminho, 1, QStringLiteral("o cabeçalho repete a coluna %1.").arg(c));
        f.colunas << c;
    }
    f.linhas.reserve(linhas.size() - 1);
    for (int i = 1; i < linhas.size(); ++i) {
        LinhaDados l;
        l.numero = i + 1;
        l.valores = linhas[i].split(u';');
        // A blank line splits into one empty value, so it is refused too unless the file has a
        // single column.
        if (l.valores.size() != f.colunas.size())
            throw erroLinha(caminho, l.numero,
                            QStringLiteral("a linha tem %1 valor(es) e o cabeçalho tem %2 coluna(s).")
                                .arg(l.valores.size())
                                .arg(f.colunas.size()));
        f.linhas << l;
    }
    return f;
}

// Creates an empty file in the folder of the final name, so that the later rename or hard link
// stays inside one file system. The caller owns the file and must remove or rename it. For
// "casa.bdp" and the random number 42 the name is ".casa.bdp.0000002a.tmp".
QString CriaFicheiroTemporario(const QString &nomeFinal)
{
    IgnoraLimiteFicheiro();
    const QFileInfo fi(nomeFinal);
    const QDir pasta = fi.absoluteDir();
    // Asks for reading and writing by everybody; on Unix the process's umask narrows this, as for
    // an ordinary new file.
    const auto todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                       | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = pasta.filePath(QStringLiteral(".%1.%2.tmp")
                                                .arg(fi.fileName())
                                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile f(nome);
        // NewOnly fails when the name exists, so the check and the creation are one step and two
        // processes cannot get the same file.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, todos))
            return nome;
        // A name already taken is worth another try with a new number; with another cause, such as
        // a folder without write permission, trying again would not help.
        if (QFileInfo::exists(nome))
            continue;
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível criar um ficheiro na pasta %1: %2")
                          .arg(nomeVisivel(pasta.path()), f.errorString()));
    }
    throw ErroQMB(ErroQMB::Interno,
                  QStringLiteral("Não foi possível criar um ficheiro temporário na pasta %1.").arg(nomeVisivel(pasta.path())));
}

// Puts the finished file in the place of destino, replacing one that is there. The connection that
// wrote temporario must be closed first. On failure it throws and leaves temporario for the caller
// to remove.
void SubstituiFicheiro(const QString &temporario, const QString &destino)
{
    std::error_code ec;
    // A replaced file keeps who may read and write it.
    const auto estado = std::filesystem::status(CaminhoFs(destino), ec);
    // A failure to copy the permissions does not stop the replacement: the rename below overwrites
    // ec.
    if (!ec && std::filesystem::is_regular_file(estado))
        std::filesystem::permissions(CaminhoFs(temporario), estado.permissions(), ec);
    gravaNoDisco(temporario);
    // A journal left beside the destination belongs to the file being
    // replaced; the engine must never play it into the new one.
    CompanheirosAfastados companheiros(destino);
    std::filesystem::rename(CaminhoFs(temporario), CaminhoFs(destino), ec);
    if (ec)
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível gravar o ficheiro %1: %2")
                          .arg(nomeVisivel(destino), QString::fromLocal8Bit(ec.message().c_str())));
    // Reached only once the new file holds the name; when the rename fails, companheiros is
    // destroyed without this call.
    companheiros.descarta();
    sincronizaPasta(QFileInfo(destino).absolutePath());
}

// Unlike SubstituiFicheiro, does not replace an existing file: when the name is taken it gives
// false, and temporario stays for the caller to deal with.
bool DaNomeNovo(const QString &temporario, const QString &destino)
{
    gravaNoDisco(temporario);
    CompanheirosAfastados companheiros(destino);
    std::error_code ec;
    // Making a hard link fails when the name exists, so looking and taking are a single step; a
    // rename would replace the other file without a word.
    std::filesystem::create_hard_link(CaminhoFs(temporario), CaminhoFs(destino), ec);
    if (ec == std::errc::file_exists)
        return false;
    if (!ec) {
        // Both names now stand for the same file, so removing this one leaves the contents under
        // destino.
        QFile::remove(temporario);
    } else {
        // A file system without hard links: the name is looked at, then
        // taken.
        const QFileInfo fi(destino);
        // exists() follows links, so a link whose target is gone would look like a free name
        // without the second test.
        if (fi.exists() || fi.isSymLink())
            return false;
        // Link failures of other kinds come here as well; when their cause also stops the rename,
        // this is where it is reported.
        std::filesystem::rename(CaminhoFs(temporario), CaminhoFs(destino), ec);
        if (ec)
            throw ErroQMB(ErroQMB::SemEscrita,
                          QStringLiteral("Não foi possível gravar o ficheiro %1: %2")
                              .arg(nomeVisivel(destino), QString::fromLocal8Bit(ec.message().c_str())));
    }
    companheiros.descarta();
    sincronizaPasta(QFileInfo(destino).absolutePath());
    return true;
}

QString GuiaoTabelas()
{
    // The ":/" prefix is a Qt resource compiled into the program, so the script is not looked for
    // in the data folder.
    return QStringLiteral(":/estrutura/CriarTab.dat");
}

// The file at caminho is not touched until the new one is complete, so a fault in the script or in
// the data leaves the old BDP in place. Gives one summary per data file, in loading order.
QList<ResumoCarga> ConstroiBDP(const QString &caminho, const QString &pastaDados,
                               const std::function<void()> &antesDeSubstituir, const QString &guiao)
{
    if (caminho.trimmed().isEmpty())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Não foi indicado o ficheiro da nova BDP."));
    VerificaDestino(caminho);

    // The new BDP is built beside the target under a name of its own.
    LimpaTemporario limpa;
    // Held by limpa from the start, so that any exception from here on removes the file. It is
    // empty, which SQLite takes as a new database.
    limpa.caminho = CriaFicheiroTemporario(caminho);

    QList<ResumoCarga> resumo;
    {
        // The block closes the connection before the rename. On an exception db is destroyed
        // before limpa, so the transaction is rolled back and the file closed before it is
        // removed.
        BaseNova db(limpa.caminho);
        db.exec("BEGIN");
        ExecutaScript(db, guiao);
        resumo = PreencheBDP(db, pastaDados);
        // Run inside the same transaction, so that a committed file has its tables, its rows and
        // these statements' effect together.
        for (const QString &s : SqlIdentidadeBDP())
            db.exec(s.toUtf8().constData());
        db.exec("COMMIT");
    }

    // Called as late as possible and only when a file is about to be replaced: a failed build has
    // then not cost the caller anything, such as its open connection.
    if (QFileInfo::exists(caminho) && antesDeSubstituir)
        antesDeSubstituir();
    SubstituiFicheiro(limpa.caminho, caminho);
    // The temporary name is gone, as its file is now the BDP; emptying the path leaves limpa
    // nothing to remove.
    limpa.caminho.clear();
    return resumo;
}

ResultadoCriacao CriaBDP(const QString &caminho)
{
    try {
        // Asked before any work: an answer other than yes ends here, with neither the file nor the
        // open connection touched.
        if (QFileInfo::exists(caminho)
            && plat::MsgBox(QStringLiteral("Essa BDP já existe! Deseja substituí-la?"), plat::Botoes::SimNao,
                            plat::Icone::Nenhum) != plat::Resposta::Sim)
            return ResultadoCriacao::Mantida;
        // Made after the question, and destroyed on leaving the try block, so it is gone before
        // the catch below shows an error.
        Espera espera(QStringLiteral("A criar a BDP. Aguarde por favor ..."));
        // The BDP being replaced may be the open one: its connection goes
        // before the new file takes its place, and only then.
        ConstroiBDP(caminho, PastaDados(), [] { cnBDP().fechar(); });
        return ResultadoCriacao::Criada;
    } catch (...) {
        MostraErro(std::current_exception());
        return ResultadoCriacao::Falhou;
    }
}
