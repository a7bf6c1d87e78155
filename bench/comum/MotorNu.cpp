/*
 * Runs statements straight on SQLite, as a floor to compare the program with. Each call to corre
 * prepares, binds, steps through and finalizes its own statement on the connection that the
 * constructor opened. A database that does not open or a statement that does not prepare ends the
 * process.
 */
#include "MotorNu.h"
#include "core/FicheiroBDP.h"
#include "core/TextoSql.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

MotorNu::MotorNu(const QString &bdp, bool escrita)
{
    if (sqlite3_open_v2(bdp.toUtf8().constData(), &m_h, escrita ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "Não foi possível abrir %s\n", qPrintable(bdp));
        std::exit(1);
    }
    // Registered before any statement is prepared, since SQLite looks up functions and collations
    // at that point.
    RegistaFuncoesTexto(m_h);
    if (escrita)
        ConfiguraLigacaoBDP(m_h);
}

MotorNu::~MotorNu() { sqlite3_close(m_h); }

int MotorNu::corre(const QString &sqlTexto, const QVariantList &params)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = sqlTexto.toUtf8();
    if (sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_h));
        std::exit(1);
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        // SQLite numbers parameters from 1. Whatever is neither null nor text is bound as an
        // integer, so parameters should be of these three kinds.
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::QString) {
            // The bytes die with this branch, so SQLITE_TRANSIENT makes SQLite keep its own copy.
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
    }
    int linhas = 0;
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Adding to the sum makes SQLite decode every column.
        for (int i = 0; i < colunas; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_INTEGER)
                m_soma += quint64(sqlite3_column_int64(st, i));
            else if (const unsigned char *t = sqlite3_column_text(st, i))
                m_soma += t[0] + quint64(sqlite3_column_bytes(st, i));
        }
        ++linhas;
    }
    sqlite3_finalize(st);
    return linhas;
}
