#pragma once
// The floor the program is measured against: a bare SQLite connection
// through its C interface, with the program's text functions registered
// (case-folding LIKE and the PT collation), every column of every row read
// once. No Qt SQL, no copies.
#include <QString>
#include <QVariantList>

struct sqlite3;

class MotorNu {
public:
    // Read-only; for writing, with the program's settings of its connection
    // (journal, synchronous writes, triggers off).
    explicit MotorNu(const QString &bdp, bool escrita = false);
    ~MotorNu();
    MotorNu(const MotorNu &) = delete;
    MotorNu &operator=(const MotorNu &) = delete;

    // Runs the statement with its parameters; answers the rows read.
    int corre(const QString &sql, const QVariantList &params = {});

private:
    sqlite3 *m_h = nullptr;
    quint64 m_soma = 0;
};
