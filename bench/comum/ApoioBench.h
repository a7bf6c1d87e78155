#pragma once
// What the benchmarks share besides the synthetic BDP: the BDP to work on
// and the timing of the sqlite3 shell.
#include <QList>
#include <QString>
#include <functional>
#include <QString>

// Median seconds the sqlite3 shell takes to run a script on a BDP (start-up
// included: time "SELECT 1;" to subtract it).
double TempoShell(const QString &bdp, const QString &script, int repeticoes = 3);

class QTemporaryDir;
// The BDP a benchmark works on: the path given, or else a synthetic BDP of
// 100,000 individuals and 40,000 families written into the folder.
QString BdpDoBench(const QString &dado, const QTemporaryDir &dir);

// Memory of this process in MB, from /proc/self/status: resident now
// (VmRSS) or at its peak (VmHWM).
double MemoriaMb(const char *campo = "VmRSS");

// A synthetic BDP of that many individuals (40% as many families), kept
// under build/bench/cache/ between runs: written the first time only (a
// million individuals take a few minutes).
QString BdpEmCache(int individuos);

// Drops the file (and its journal, if any) from the operating system's
// cache, so that the next reads come from the disk.
void LargaDaCache(const QString &ficheiro);

// Median of the values (0 when there are none).
double Mediana(QList<double> l);

// Reads the whole file, so that it is in the operating system's cache.
void AqueceCache(const QString &ficheiro);

// Seconds from the action's start until the window named `janela` (an
// object name) has been painted, the event loop running after the action
// (pintada; -1 when it is not painted within `limite` seconds), and until
// the interface answers (pronta): an event posted once the painting pass is
// over is delivered, after whatever the paint left queued before it, as a
// key the user pressed would be.
struct Tempos2 {
    double pintada = -1, pronta = -1;
};
Tempos2 TempoAtePintarEPronta(const char *janela, const std::function<void()> &accao, double limite = 60);
// The machine's load averages (1, 5 and 15 minutes), for the report.
QString CargaDaMaquina();

// Leaves out the offscreen platform's notes on every window shown.
void SilenciaPlataforma();

// The program's message boxes and file dialogs in a bench: on the offscreen
// platform no one can answer one, and it would wait for ever (a BDP another
// program holds open, say). Each is printed to stderr instead, and the run
// ends with exit code 1: a bench that met one is not timing what it should.
void DialogosSemEcra();

class QProcess;
// Waits for a process the bench started, at most `limite` seconds. One still
// running then is killed and the bench ends, with a message naming it. A
// child of the bench itself (exigeSucesso) that failed ends the bench too,
// its own message printed before. False when the program could not start.
bool EsperaProcesso(QProcess &p, const QString &nome, int limite, bool exigeSucesso = true);
// How long a child of a bench may take (a first search or window of a
// session on a cold million-individual BDP takes seconds).
constexpr int LimiteFilho = 600;

// Waits, the event loop running, until the condition holds; a wait past
// `limite` seconds ends the bench with a message saying what did not come.
void EsperaAte(const std::function<bool()> &feito, const char *oQue, double limite);
