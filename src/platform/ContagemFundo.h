#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// A count read off the interface thread: the statements run on a read-only
// connection of their own to the file, in a thread of their own, and the
// first that answers a number is the count. aoContar then runs in the
// thread that started it, from its event loop, unless the count was ended
// first. Ending it (destroying it, or paraTodas) interrupts the statement
// and joins the thread.
class ContagemFundo {
public:
    ContagemFundo(const QString &ficheiro, const QStringList &sql, std::function<void()> aoContar);
    ~ContagemFundo();
    ContagemFundo(const ContagemFundo &) = delete;
    ContagemFundo &operator=(const ContagemFundo &) = delete;

    // Waits for the count; nothing when it could not be read or was ended.
    std::optional<qint64> espera();

    // Ends every count still running (before the file they read is closed):
    // their aoContar never runs, and espera answers nothing.
    static void paraTodas();
    // The counts whose threads have not been joined yet.
    static int emCurso();

private:
    struct Estado;
    static std::optional<qint64> conta(Estado *e, const QString &ficheiro, const QStringList &sqls);
    void para();
    std::shared_ptr<Estado> m_estado;
    std::thread m_fio;
};
