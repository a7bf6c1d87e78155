#pragma once
// What the benchmarks share besides the synthetic BDP: the BDP to work on
// and the timing of the sqlite3 shell.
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
