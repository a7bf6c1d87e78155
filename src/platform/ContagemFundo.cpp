#include "platform/ContagemFundo.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <vector>

struct ContagemFundo::Estado {
    // Guards the handle against its closing while it is interrupted.
    std::mutex m;
    sqlite3 *h = nullptr;
    // Read by the engine's progress and busy handlers as the count runs, so
    // that an end asked before its statement starts is still heard.
    std::atomic<bool> parar{false};
    std::optional<QList<qint64>> total;
    // The thread has done with the engine.
    bool acabou = false;
    std::condition_variable fim;
    // Touched in the starting thread only.
    bool entregue = false;
};

namespace {
std::function<void(ContagemFundo::Ponto, sqlite3 *)> &ensaio()
{
    static std::function<void(ContagemFundo::Ponto, sqlite3 *)> f;
    return f;
}
void marca(ContagemFundo::Ponto p, sqlite3 *h)
{
    if (ensaio())
        ensaio()(p, h);
}

// Every count not yet ended, and how many writes hold them stopped; used
// from the interface thread only.
std::vector<ContagemFundo *> &registo()
{
    static std::vector<ContagemFundo *> r;
    return r;
}
int cedencias = 0;

// A writer finishing its commit is waited for, as the program's own
// connection waits, in short sleeps so that an end is heard meanwhile.
constexpr int EsperaOcupada = 5000;
}

ContagemFundo::ContagemFundo(const QString &ficheiro, const QStringList &sql, std::function<void()> aoContar,
                             std::function<void()> aoRecomecar)
    : ContagemFundo(ficheiro, [sql] { return QList<Numero>{{sql, {}}}; }, std::move(aoContar), std::move(aoRecomecar))
{
}

ContagemFundo::ContagemFundo(const QString &ficheiro, std::function<QList<Numero>()> numeros,
                             std::function<void()> aoContar, std::function<void()> aoRecomecar)
    : m_ficheiro(ficheiro), m_numeros(std::move(numeros)), m_aoContar(std::move(aoContar)), m_aoRecomecar(std::move(aoRecomecar))
{
    registo().push_back(this);
    if (cedencias > 0)
        m_cedida = true;
    else
        inicia();
}

ContagemFundo::~ContagemFundo() { para(); }

void ContagemFundo::inicia()
{
    m_cedida = false;
    m_estado = std::make_shared<Estado>();
    // The delivery goes to the application object's thread, guarded by the
    // shared state: once the count is ended or read, it does nothing.
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    m_fio = std::thread([estado = m_estado, ficheiro = m_ficheiro, numeros = m_numeros(), aoContar = m_aoContar, app] {
        std::optional<QList<qint64>> n = conta(estado.get(), ficheiro, numeros);
        {
            std::lock_guard<std::mutex> g(estado->m);
            estado->total = std::move(n);
            estado->acabou = true;
            estado->fim.notify_all();
            if (estado->parar)
                return;
        }
        if (app)
            QMetaObject::invokeMethod(app, [estado, aoContar] {
                if (estado->entregue)
                    return;
                estado->entregue = true;
                aoContar();
            }, Qt::QueuedConnection);
    });
}

void ContagemFundo::termina()
{
    if (!m_estado)
        return;
    Estado &e = *m_estado;
    e.entregue = true;
    e.parar = true;
    marca(Ponto::FimPedido, nullptr);
    // The engine forgets an interrupt that comes while no statement runs,
    // and a single pass of a table's count is one step that no progress
    // handler sees: the interrupt is repeated until the thread is done.
    {
        std::unique_lock<std::mutex> g(e.m);
        while (!e.acabou) {
            if (e.h)
                sqlite3_interrupt(e.h);
            e.fim.wait_for(g, std::chrono::milliseconds(2));
        }
    }
    if (m_fio.joinable())
        m_fio.join();
}

void ContagemFundo::para()
{
    termina();
    auto &r = registo();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::optional<QList<qint64>> ContagemFundo::espera()
{
    if (m_cedida || !m_estado)
        return std::nullopt;
    m_estado->entregue = true;
    if (m_fio.joinable())
        m_fio.join();
    auto &r = registo();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    std::lock_guard<std::mutex> g(m_estado->m);
    return m_estado->parar ? std::nullopt : m_estado->total;
}

void ContagemFundo::paraTodas()
{
    const std::vector<ContagemFundo *> todas = registo();
    for (ContagemFundo *c : todas)
        c->para();
}

void ContagemFundo::cedeTodas()
{
    if (cedencias++ > 0)
        return;
    for (ContagemFundo *c : registo()) {
        c->termina();
        c->m_cedida = true;
    }
}

void ContagemFundo::retomaTodas()
{
    if (cedencias == 0 || --cedencias > 0)
        return;
    const std::vector<ContagemFundo *> todas = registo();
    for (ContagemFundo *c : todas) {
        if (!c->m_cedida)
            continue;
        if (c->m_aoRecomecar)
            c->m_aoRecomecar();
        c->inicia();
    }
}

int ContagemFundo::emCurso()
{
    return int(std::count_if(registo().begin(), registo().end(), [](ContagemFundo *c) { return !c->m_cedida; }));
}

void ContagemFundo::defineEnsaio(std::function<void(Ponto, sqlite3 *)> f) { ensaio() = std::move(f); }

std::optional<QList<qint64>> ContagemFundo::conta(Estado *e, const QString &ficheiro, const QList<Numero> &numeros)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ficheiro).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(h);
        return std::nullopt;
    }
    // The end is looked at every few steps of the statement, and between
    // the waits for a writer: an interrupt alone is lost when it falls
    // before the statement starts.
    sqlite3_progress_handler(h, 100, [](void *p) { return static_cast<Estado *>(p)->parar ? 1 : 0; }, e);
    sqlite3_busy_handler(h, [](void *p, int vezes) {
        if (static_cast<Estado *>(p)->parar || vezes >= EsperaOcupada)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }, e);
    {
        std::lock_guard<std::mutex> g(e->m);
        if (e->parar) {
            sqlite3_close(h);
            return std::nullopt;
        }
        e->h = h;
    }
    marca(Ponto::Publicada, h);
    // Several numbers are read in one read transaction: they describe the
    // same rows.
    const bool varios = numeros.size() > 1;
    if (varios)
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    QList<qint64> lidos;
    qsizetype respondidos = 0;
    for (const Numero &n : numeros) {
        QList<qint64> linha;
        for (const QString &s : n.sql) {
            if (e->parar)
                break;
            const QByteArray sql = s.toUtf8();
            sqlite3_stmt *st = nullptr;
            marca(Ponto::AntesDePreparar, h);
            if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
                for (int i = 0; i < n.valores.size(); ++i)
                    sqlite3_bind_int64(st, i + 1, n.valores[i]);
                if ((marca(Ponto::AntesDePassar, h), !e->parar) && sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st) && sqlite3_column_type(st, c) != SQLITE_NULL; ++c)
                        linha << sqlite3_column_int64(st, c);
                if (linha.size() < sqlite3_column_count(st))
                    linha.clear();
            }
            sqlite3_finalize(st);
            if (!linha.isEmpty())
                break;
        }
        if (linha.isEmpty())
            break;
        lidos << linha;
        ++respondidos;
    }
    if (varios)
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    std::lock_guard<std::mutex> g(e->m);
    e->h = nullptr;
    sqlite3_close(h);
    if (e->parar || respondidos != numeros.size())
        return std::nullopt;
    return lidos;
}
