#include "platform/ContagemFundo.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <mutex>
#include <sqlite3.h>
#include <vector>

struct ContagemFundo::Estado {
    // Guards the handle against its closing while it is interrupted.
    std::mutex m;
    sqlite3 *h = nullptr;
    bool parar = false;
    std::optional<qint64> total;
    // Touched in the starting thread only.
    bool entregue = false;
};

namespace {
// Every count not yet joined; used from the interface thread only.
std::vector<ContagemFundo *> &registo()
{
    static std::vector<ContagemFundo *> r;
    return r;
}
}

ContagemFundo::ContagemFundo(const QString &ficheiro, const QStringList &sql, std::function<void()> aoContar)
    : m_estado(std::make_shared<Estado>())
{
    registo().push_back(this);
    // The delivery goes to the application object's thread, guarded by the
    // shared state: once the count is ended or read, it does nothing.
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    m_fio = std::thread([estado = m_estado, ficheiro, sql, aoContar = std::move(aoContar), app] {
        const std::optional<qint64> n = conta(estado.get(), ficheiro, sql);
        {
            std::lock_guard<std::mutex> g(estado->m);
            estado->total = n;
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

ContagemFundo::~ContagemFundo()
{
    m_estado->entregue = true;
    para();
}

void ContagemFundo::para()
{
    {
        std::lock_guard<std::mutex> g(m_estado->m);
        m_estado->parar = true;
        if (m_estado->h)
            sqlite3_interrupt(m_estado->h);
    }
    if (m_fio.joinable())
        m_fio.join();
    auto &r = registo();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::optional<qint64> ContagemFundo::espera()
{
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
    for (ContagemFundo *c : todas) {
        c->m_estado->entregue = true;
        c->para();
    }
}

int ContagemFundo::emCurso() { return int(registo().size()); }

std::optional<qint64> ContagemFundo::conta(Estado *e, const QString &ficheiro, const QStringList &sqls)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ficheiro).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(h);
        return std::nullopt;
    }
    {
        std::lock_guard<std::mutex> g(e->m);
        if (e->parar) {
            sqlite3_close(h);
            return std::nullopt;
        }
        e->h = h;
    }
    // A writer finishing its commit is waited for, as the program's own
    // connection waits.
    sqlite3_busy_timeout(h, 5000);
    std::optional<qint64> total;
    for (const QString &s : sqls) {
        const QByteArray sql = s.toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            total = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (total)
            break;
        std::lock_guard<std::mutex> g(e->m);
        if (e->parar)
            break;
    }
    std::lock_guard<std::mutex> g(e->m);
    e->h = nullptr;
    sqlite3_close(h);
    return total;
}
