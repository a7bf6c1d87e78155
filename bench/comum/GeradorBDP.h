#pragma once
#include <QString>

// Writes a synthetic BDP for benchmarks: the current schema from the table
// script, a few places on the working list, and the given number of
// individuals and families with plausible dates, places, spouses and
// children, all through the program's connection in one transaction.
void GeraBDP(const QString &caminho, int individuos, int familias, quint32 semente = 1);
