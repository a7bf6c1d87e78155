#pragma once
#include <QString>

// Median seconds the sqlite3 shell takes to run a script on a BDP (start-up
// included: time "SELECT 1;" to subtract it).
double TempoShell(const QString &bdp, const QString &script, int repeticoes = 3);
