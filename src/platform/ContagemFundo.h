#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

struct sqlite3;

// A count read off the interface thread: the statements run on a read-only
// connection of their own to the file, in a thread of their own, and the
// first that answers is the count (every column of its row a number);
// several such are read one after another the same way, on the same read
// of the file. What is read, and the keys bound to it, is asked for each
// time the count starts (again, after a write), so that it reads the rows
// as they stand then. aoContar then runs in the
// thread that started it, from its event loop, unless the count was ended
// first. Ending it (destroying it, or paraTodas) is heard wherever the count
// stands, its statement stops and its thread is joined at once. The count
// gives way to the program's writes: cedeTodas stops every count, and
// retomaTodas reads each again, after aoRecomecar.
class ContagemFundo {
public:
    // The numbers of one row: those of the first of the statements that
    // answers (a row whose every column is a number), each statement with
    // the values bound to its parameters in order.
    struct Numero {
        QStringList sql;
        QList<qint64> valores;
    };
    // numeros is asked, in the thread that made the count, each time the
    // count starts.
    ContagemFundo(const QString &ficheiro, std::function<QList<Numero>()> numeros, std::function<void()> aoContar,
                  std::function<void()> aoRecomecar = {});
    ContagemFundo(const QString &ficheiro, const QStringList &sql, std::function<void()> aoContar,
                  std::function<void()> aoRecomecar = {});
    ~ContagemFundo();
    ContagemFundo(const ContagemFundo &) = delete;
    ContagemFundo &operator=(const ContagemFundo &) = delete;

    // Waits for the count: its numbers, in order; nothing when one could not
    // be read, the count was ended, or it is stopped while a write is under
    // way.
    std::optional<QList<qint64>> espera();

    // Ends every count still running (before the file they read is closed):
    // their aoContar never runs, and espera answers nothing.
    static void paraTodas();
    // Stops every count before the program writes the file (a count's read
    // would make the write wait, then fail): their threads are joined and
    // nothing they read is delivered. Counts made meanwhile wait too. Each
    // call is undone by one retomaTodas, which starts them all again.
    static void cedeTodas();
    static void retomaTodas();
    // The counts whose threads have not been joined yet.
    static int emCurso();

    // For tests: called at each point of a count's start, in its thread
    // (the count's connection given), and where an end was asked, in the
    // thread that asked it before it waits for the count's thread.
    enum class Ponto { Publicada, AntesDePreparar, AntesDePassar, FimPedido };
    static void defineEnsaio(std::function<void(Ponto, sqlite3 *)> f);

private:
    struct Estado;
    static std::optional<QList<qint64>> conta(Estado *e, const QString &ficheiro, const QList<Numero> &numeros);
    void inicia();
    void termina();
    void para();
    QString m_ficheiro;
    std::function<QList<Numero>()> m_numeros;
    std::function<void()> m_aoContar, m_aoRecomecar;
    std::shared_ptr<Estado> m_estado;
    std::thread m_fio;
    // Stopped by cedeTodas, to start again.
    bool m_cedida = false;
};
