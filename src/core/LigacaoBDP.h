#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include "platform/ErroQMB.h"
#include "core/FicheiroBDP.h"

struct sqlite3;

// The one connection of the program to the open BDP. Every statement and
// transaction runs on it; values always reach SQL as bound parameters.
class LigacaoBDP {
public:
    static LigacaoBDP &instancia();

    // Opens an existing BDP for writing. Never creates a file: a path that
    // does not exist, one that another program holds (said before anything
    // else about the file), one whose file has other names (hard links,
    // mounts), one renamed or moved since a crash left its journal beside
    // the name it was last opened under, one whose name holds another BDP's
    // journal, a torn one whose journal nothing can prove its own, one
    // beside a -wal not its own, one
    // the user may not write, a newer BDP, one that lacks a table or column
    // of this version and a file that is not a whole BDP are refused with an
    // ErroQMB, as is every BDP where Qt's driver runs another engine than
    // the one this program links: the program never mixes two engines on
    // one file. Remembers the name it was opened under.
    void abrir(const QString &caminho);
    // Opens (creating it) a database file for the creation of a new BDP.
    void criar(const QString &caminho);
    void fechar();
    bool aberta() const;
    QString caminho() const { return m_caminho; }
    QSqlDatabase db() const;
    // The engine's handle of the open connection (nullptr when closed).
    sqlite3 *handle() const;

    // Transactions, begun IMMEDIATE so that a busy BDP is waited for at the
    // start rather than failing midway. The count tells MostraErro whether
    // one is open.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool emTransaccao() const { return m_transaccoes > 0; }
    // A deferred read transaction, so that the reads of one step share one
    // file lock. Begun only when nothing is open (false otherwise); a write
    // transaction begun while it is open ends it first. It is not counted
    // as a transaction: MostraErro has nothing to roll back in it.
    bool iniciaLeitura();
    void terminaLeitura() noexcept;
    bool emLeitura() const { return m_leitura; }
    // Goes up at every rollback and every open: what SQLite's own change
    // counters do not show (a rollback undoes changes without counting).
    quint64 geracao() const { return m_geracao; }

    // Runs a statement with bound parameters; throws ErroQMB on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    // Every row of a read whose statement is kept prepared and re-bound at
    // each call: for the small reads every record step makes. The column
    // names too, when asked for.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &params = {}, QStringList *nomes = nullptr);
    // Every row of a read at once, the values as exec's query gives them,
    // read straight from the engine (its UTF-8 text converted once): the
    // column names, the values row after row; answers the rows. A statement
    // that writes goes through exec. Safe because a BDP opens only where
    // Qt's driver runs the very engine this program links.
    int leTudo(const QString &sql, const QVariantList &params, QStringList &nomes, QList<QVariant> &valores);
    // Tests: the next opens take the driver's engine for another one.
    static inline bool testeMotorAlheio = false;
    // Runs a write and returns the rows it changed.
    int executa(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant valor(const QString &sql, const QVariantList &params = {});

private:
    LigacaoBDP() = default;
    void abrirLigacao(const QString &caminho, bool verifica);
    // An engine error as it is thrown: a damaged page noted, and an I/O
    // error on a BDP no longer under its name said as the move it is.
    ErroQMB erroDoMotor(const ErroQMB &e);
    QString m_caminho;
    // The name the open BDP's work is recorded under (empty when created).
    QString m_nomeDeTrabalho;
    BloqueioBDP m_bloqueio;
    // The engine found a damaged page: nothing more is written to the BDP.
    bool m_danificada = false;
    int m_transaccoes = 0;
    bool m_leitura = false;
    QHash<QString, QSqlQuery> m_preparadas;
    quint64 m_geracao = 0;
};

// An engine as it describes itself: version, source id, build options.
// The one Qt's driver runs (asked through the driver's own statements) and
// the one this program links.
QStringList MotorDoCondutor(const QSqlDatabase &db);
QStringList MotorLigado();

inline LigacaoBDP &cnBDP() { return LigacaoBDP::instancia(); }

// Commits on commit(); rolls back when left without commit (an exception).
class Transaccao {
public:
    Transaccao() { cnBDP().beginTrans(); m_aberta = true; }
    ~Transaccao() { if (m_aberta && cnBDP().emTransaccao()) cnBDP().rollbackTrans(); }
    void commit() { cnBDP().commitTrans(); m_aberta = false; }
    Transaccao(const Transaccao &) = delete;
    Transaccao &operator=(const Transaccao &) = delete;
private:
    bool m_aberta = false;
};

// Holds a read transaction for its scope (see iniciaLeitura): a no-op when
// one is already open or a write is under way. Ends on every path.
class LeituraBDP {
public:
    LeituraBDP() { m_minha = cnBDP().iniciaLeitura(); }
    ~LeituraBDP() { termina(); }
    // Ends it early, before the program waits on the user.
    void termina() noexcept
    {
        if (m_minha)
            cnBDP().terminaLeitura();
        m_minha = false;
    }
    LeituraBDP(const LeituraBDP &) = delete;
    LeituraBDP &operator=(const LeituraBDP &) = delete;
private:
    bool m_minha = false;
};

// Builds an ErroQMB from a Qt SQL error (number = SQLite's result code).
class QSqlError;
ErroQMB erroSql(const QSqlError &e);
