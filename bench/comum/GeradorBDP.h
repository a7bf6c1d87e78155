#pragma once
#include <QString>

// Writes a synthetic BDP for benchmarks: the current schema from the table
// script, a few places on the working list, and the given number of
// individuals and families with plausible dates, places, spouses and
// children, all through the program's connection in one transaction.
void GeraBDP(const QString &caminho, int individuos, int familias, quint32 semente = 1);

class QTemporaryDir;
// The BDP a benchmark works on: the path given, or else a synthetic BDP of
// 100,000 individuals and 40,000 families written into the folder.
QString BdpDoBenchmark(const QString &indicada, const QTemporaryDir &pasta);
