/*
 * Supplies the benchmarks with a database to work on, with timings, and with waits that cannot
 * hang an unattended run. A synthetic database comes from GeraBDP through the shared connection,
 * which is closed again before the path is handed out. Timings are seconds from QElapsedTimer,
 * taken as a median of runs or from the start of an action. While it waits for the interface, the
 * code turns the event loop in slices of 5 ms, so that paints, timers and posted events get
 * delivered. A dialog, an overdue child process or a condition that does not come prints a message
 * to stderr and ends the process with code 1.
 */
#include "ApoioBench.h"
#include "GeradorBDP.h"
#include "core/LigacaoBDP.h"
#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

double TempoShell(const QString &bdp, const QString &script, int repeticoes)
{
    // The script goes through a file because the shell reads it as its standard input; the folder
    // and the file vanish when the function returns.
    QTemporaryDir dir;
    const QString ficheiro = dir.filePath("consultas.sql");
    QFile f(ficheiro);
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    QList<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QProcess p;
        p.setStandardInputFile(ficheiro);
        // The rows go to the null device, so the time covers the query and the shell's formatting
        // but no terminal or pipe.
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start("sqlite3", {bdp});
        // With false, a script that ends in an error does not stop the bench; a shell that
        // overruns LimiteFilho still does.
        EsperaProcesso(p, QStringLiteral("sqlite3"), LimiteFilho, false);
        tempos << t.nsecsElapsed() / 1e9;
    }
    std::sort(tempos.begin(), tempos.end());
    // Three runs give index 1, the middle one; four give index 2, the upper of the two middle
    // ones. At least one run is needed, as an empty list has no middle.
    return tempos[tempos.size() / 2];
}

QString BdpDoBench(const QString &dado, const QTemporaryDir &dir)
{
    if (!dado.isEmpty())
        return dado;
    const QString bdp = dir.filePath("sintetica.qmb");
    std::printf("A gerar BDP sintética (100000 indivíduos, 40000 famílias)...\n");
    GeraBDP(bdp, 100000, 40000);
    // GeraBDP leaves the shared connection open on the new file.
    cnBDP().fechar();
    return bdp;
}

double MemoriaMb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The colon keeps a field from matching a longer name that begins alike. A line "VmRSS: 204800
    // kB" leaves "204800" as its first piece, and 204800 / 1024 gives 200 MB. A field not found
    // answers 0.
    const QByteArray nome = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(nome.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString BdpEmCache(int individuos)
{
    // The generator's names change the figures: a new generation, a new name.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/cache");
    QDir().mkpath(pasta);
    const QString bdp = QStringLiteral("%1/sintetica-v2-%2.qmb").arg(pasta).arg(individuos);
    if (QFile::exists(bdp))
        return bdp;
    std::printf("A gerar BDP sintética (%d indivíduos, %d famílias) em %s...\n", individuos, individuos * 2 / 5,
                qPrintable(bdp));
    std::fflush(stdout);
    // Generated under a provisional name and renamed once complete and closed, so an interrupted
    // run leaves nothing that the exists() test above would take for a finished BDP. GeraBDP
    // deletes a leftover partial file before it starts.
    const QString parcial = bdp + QStringLiteral(".parcial");
    GeraBDP(parcial, individuos, individuos * 2 / 5);
    cnBDP().fechar();
    QFile::rename(parcial, bdp);
    return bdp;
}

void LargaDaCache(const QString &ficheiro)
{
    // Pages not yet written stay in the cache whatever the advice says, hence the fdatasync before
    // it. Offset 0 with length 0 covers the whole file. A journal or WAL that does not exist fails
    // to open and is passed over.
    for (const QString &f : {ficheiro, ficheiro + QStringLiteral("-journal"), ficheiro + QStringLiteral("-wal")}) {
        const int fd = ::open(QFile::encodeName(f).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Takes the list by value, so sorting leaves the caller's order alone. An even count answers the
// upper middle value: 1, 2, 3, 4 gives 3.
double Mediana(QList<double> l)
{
    if (l.isEmpty())
        return 0;
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

namespace {
// Times the painting of one window: the end of the first pass in which any
// of its widgets is painted (the pass ends at the first timer after it).
class VigiaPintura : public QObject {
public:
    VigiaPintura(const char *janela, const QElapsedTimer &t) : m_janela(janela), m_t(t) {}
    double pintada = -1;
    bool terminada = false;

protected:
    // Only watches: it returns false on every path, so each event still reaches its target.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (terminada)
            return false;
        // Until a timer event follows the first paint, each further paint of the window moves
        // pintada forward; the value left is that of the last paint in the pass.
        if (e->type() == QEvent::Timer && pintada >= 0) {
            terminada = true;
        } else if (e->type() == QEvent::Paint && o->isWidgetType()) {
            // A paint arrives at the widget being drawn, often a child, so the search climbs the
            // parents until it meets the window's name.
            for (QWidget *w = static_cast<QWidget *>(o); w; w = w->parentWidget())
                if (w->objectName() == QLatin1String(m_janela)) {
                    pintada = m_t.nsecsElapsed() / 1e9;
                    break;
                }
        }
        return false;
    }

private:
    // Neither the name nor the clock is owned: both must outlive the filter.
    const char *m_janela;
    const QElapsedTimer &m_t;
};
}

namespace {
// Notes the arrival of one posted event. Events of equal priority are delivered in posting order,
// so its arrival means that those queued before it have been handled.
class Sonda : public QObject {
public:
    bool chegou = false;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        chegou = true;
        return true;
    }
};
}

Tempos2 TempoAtePintarEPronta(const char *janela, const std::function<void()> &accao, double limite)
{
    QElapsedTimer t;
    VigiaPintura v(janela, t);
    // Installed on the application, the filter sees the events of every widget, including a window
    // that the action has yet to create.
    QCoreApplication::instance()->installEventFilter(&v);
    t.start();
    accao();
    // Both waits share one clock and one limit. If the first uses it up, the second does not turn
    // and pronta stays -1, even where a paint was seen but no timer followed it.
    while (!v.terminada && t.nsecsElapsed() < limite * 1e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::instance()->removeEventFilter(&v);
    Tempos2 r;
    r.pintada = v.pintada;
    Sonda s;
    QCoreApplication::postEvent(&s, new QEvent(QEvent::User));
    while (!s.chegou && t.nsecsElapsed() < limite * 1e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (s.chegou)
        r.pronta = t.nsecsElapsed() / 1e9;
    return r;
}

void AqueceCache(const QString &ficheiro)
{
    QFile f(ficheiro);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Reads blocks of 1 MiB and discards them; an empty block means the end of the file or a read
    // error.
    while (!f.read(1 << 20).isEmpty()) {
    }
}

QString CargaDaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // The first three fields are the averages; value() answers an empty text for a missing one
    // instead of failing.
    const QList<QByteArray> l = f.readAll().split(' ');
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(l.value(0)), QString::fromLatin1(l.value(1)),
                                          QString::fromLatin1(l.value(2)));
}

void SilenciaPlataforma()
{
    // Messages other than these two kinds still go to stderr. The handler replaces the one in
    // force for the whole process.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (!m.startsWith(QLatin1String("This plugin does not support")) && !m.startsWith(QLatin1String("QStandardPaths")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
}

namespace {
// The bench's executable, named in its messages.
QString NomeDoBench() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

// Each override ends in termina, which does not return; that is why those with a result have no
// return statement.
class DialogosDoBench : public plat::ServicoDialogos {
public:
    plat::Resposta caixa(const QString &texto, plat::Botoes, plat::Icone, const QString &titulo) override
    {
        termina(QStringLiteral("a mensagem \"%1\" (%2)").arg(texto, titulo));
    }
    QString abrirFicheiro(const plat::PedidoFicheiro &p) override
    {
        termina(QStringLiteral("o diálogo \"%1\"").arg(p.titulo));
    }
    QString guardarFicheiro(const plat::PedidoFicheiro &p) override
    {
        termina(QStringLiteral("o diálogo \"%1\"").arg(p.titulo));
    }
    int shellAbrir(const QString &alvo) override { termina(QStringLiteral("a abertura de %1").arg(alvo)); }
    void terminarPrograma() override { termina(QStringLiteral("o fim do programa")); }

private:
    [[noreturn]] static void termina(const QString &oQue)
    {
        // std::_Exit does not flush the standard streams, so figures already printed to a
        // redirected stdout would be lost without this.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: o programa pediu %s; sem ninguém para responder, o bench termina.\n",
                     qPrintable(NomeDoBench()), qPrintable(oQue));
        std::fflush(stderr);
        // Not std::exit: the dialog may come from a count's delivery or a
        // window's handler, with the interface's objects still on the stack.
        std::_Exit(1);
    }
};
}

void DialogosSemEcra()
{
    // Static, because the installed pointer has to stay valid until the process ends.
    static DialogosDoBench servico;
    plat::instalaServico(&servico);
}

bool EsperaProcesso(QProcess &p, const QString &nome, int limite, bool exigeSucesso)
{
    const QString app = NomeDoBench();
    if (!p.waitForStarted(-1)) {
        if (exigeSucesso) {
            std::fprintf(stderr, "%s: %s não arrancou: %s\n", qPrintable(app), qPrintable(nome),
                         qPrintable(p.errorString()));
            std::exit(1);
        }
        return false;
    }
    // waitForFinished also answers false for a process that has already ended, so the state tells
    // a real timeout from that case.
    if (!p.waitForFinished(limite * 1000) && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        std::fprintf(stderr, "%s: %s não acabou em %d s: terminado, e o bench com ele.\n", qPrintable(app),
                     qPrintable(nome), limite);
        std::exit(1);
    }
    // The exit code means something only after a normal exit, so a crash is tested apart and gets
    // its own message.
    if (exigeSucesso && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)) {
        if (p.exitStatus() == QProcess::NormalExit)
            std::fprintf(stderr, "%s: %s acabou com o código %d; o bench termina.\n", qPrintable(app),
                         qPrintable(nome), p.exitCode());
        else
            std::fprintf(stderr, "%s: %s caiu; o bench termina.\n", qPrintable(app), qPrintable(nome));
        std::exit(1);
    }
    // With exigeSucesso false this says only that the process started and ended; its exit code is
    // left to the caller.
    return true;
}

void EsperaAte(const std::function<bool()> &feito, const char *oQue, double limite)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds returns at once, without
    // turning the event loop. It runs on each turn and should be cheap.
    while (!feito()) {
        if (t.nsecsElapsed() > limite * 1e9) {
            std::fprintf(stderr, "%s: %s não chegou em %.0f s; o bench termina.\n",
                         qPrintable(NomeDoBench()), oQue, limite);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
