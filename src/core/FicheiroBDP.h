#pragma once
#include "platform/ErroQMB.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

// How the program holds a BDP file: its identity and version, the checks
// made when it is opened, the one writer at a time, the settings of every
// connection, and the safe placing of a new file (creation, backup) where
// an older one may have left the engine's journal behind.

// Stamped in the header of every BDP.
inline constexpr int IdAplicacaoBDP = 0x514D4231;   // "QMB1"
// Version of the schema this program writes; 0 is a BDP made before BDPs
// carried a version.
inline constexpr int VersaoEsquemaBDP = 2;
// Statements that stamp the identity and version on a database being
// written (run inside its transaction).
QStringList SqlIdentidadeBDP();

// Portuguese description of an engine result code (extended or primary);
// the engine's own text for codes without one.
QString DescricaoErroSqlite(int codigo, const QString &textoMotor);
ErroQMB ErroSqlite(int codigo, const QString &textoMotor);

// Settings of every connection to a BDP: rollback journal deleted at commit
// (never WAL, so the .qmb alone is the whole BDP), the folder synced when
// the journal is deleted at commit, no trigger ever run, the file's schema not trusted to call
// functions, cells checked as pages are read. Throws ErroQMB.
void ConfiguraLigacaoBDP(sqlite3 *h);

// Checks a BDP just opened: the engine's identity and version marks, the
// schema, every table and column of this version (for a BDP of this
// version), then, once the engine has brought in what a WAL held, the
// file's size against its header and the pages on the path to the first
// and last row of every table (cheap on any size). Throws ErroQMB with what
// the user can do.
void VerificaBDP(sqlite3 *h, const QString &caminho);
// What the BDP lacks of the tables and columns this version reads and
// writes (those the table script makes), in Portuguese words ("a tabela
// passaporte; a coluna obs da tabela individuo"); empty when nothing.
// Reads the schema, never the rows.
QString FaltasEsquemaBDP(sqlite3 *h);
// The refusal of a BDP that lacks them: with its path, the whole message;
// without, the reason alone, for a message that says the rest.
ErroQMB ErroEsquemaIncompleto(const QString &faltas, const QString &caminho = QString());
// The whole-file check (reads every page): before a backup.
void VerificaBDPCompleta(sqlite3 *h, const QString &caminho);
// The whole-file check of a BDP file as it stands, each index against its
// table's rows too, on a connection that cannot write and plays no journal
// or WAL in: what it finds wrong, empty when nothing. Made at an opening
// only after a crash, when nothing proves whose a journal is.
QString DanoSemJournal(const QString &bdp);

// Who holds a BDP open for writing, from the lock file beside it.
struct DonoBDP {
    QString utilizador;
    QString computador;
    qint64 pid = 0;
    QDateTime desde;
};
// The lock file beside the BDP's own file (symbolic links resolved).
QString CaminhoBloqueio(const QString &bdp);

// The lock file of the BDP the program has open: created when the BDP is
// opened, removed when it is closed. It appears with its whole text in one
// step that only one program can win, and its holder keeps the operating
// system's lock on it, and on the BDP file itself, while it runs: those
// locks, not a process number, tell whether the holder is alive, and the
// one on the BDP file holds under every name of the file (symbolic and hard
// links). A lock left by a program that ended on this computer is cleared;
// one that cannot be read, or one from another computer, is never removed
// here.
class BloqueioBDP {
public:
    BloqueioBDP() = default;
    ~BloqueioBDP() { liberta(); }
    BloqueioBDP(const BloqueioBDP &) = delete;
    BloqueioBDP &operator=(const BloqueioBDP &) = delete;

    // Throws ErroQMB naming who holds the BDP, or saying that its folder
    // takes no file.
    void adquire(const QString &bdp);
    void liberta();

    // Throws ErroQMB when another program holds the BDP, or when its lock
    // cannot be read (saying which file to delete if no program uses the
    // BDP). A lock left behind on this computer is removed on the way.
    static void verificaLivre(const QString &bdp);

private:
    // verificaLivre, but true when the BDP is held under another of its
    // names with no lock beside this one.
    static bool examina(const QString &bdp);
    QString m_ficheiro;
    qintptr m_descritor = -1;      // holds the system's lock on m_ficheiro
    qintptr m_descritorBDP = -1;   // holds it on the BDP file itself
    QByteArray m_identidade;
    QByteArray m_identidadeBDP;
};
// The refusals shown when another program holds the BDP, and when the lock
// file cannot be read and nothing else shows the BDP held. Only a lock whose
// holder may have ended (seguraAgora false: the BDP file itself is not
// locked) is named for deletion: the one given, or the one beside this name.
ErroQMB ErroBDPEmUso(const QString &bdp, const DonoBDP &dono, bool seguraAgora, const QString &bloqueio = {});
ErroQMB ErroBloqueioIlegivel(const QString &bdp);

// A BDP is opened for work only under its file's one name: the engine keeps
// its journal beside the name it was given, so a crash under one hard link
// (or a name the file is mounted under) would be undone wrongly under
// another. Throws ErroQMB saying so, naming the name whose unfinished
// changes wait beside it when one is known, and never advising a copy
// (symbolic links are resolved and need nothing).
void VerificaNomeUnico(const QString &bdp);
// The advice that ends a refusal a copy of the BDP would get round (a file
// or folder it may not write): the copy only where it would be whole. When
// changes not yet in the file lie beside it (a journal, a WAL), which a
// copy would not take, the other advice, and a word against copying.
QString ConselhoDeCopia(const QString &bdp, const QString &copia, const QString &semCopia);
// The name a BDP file was last opened under for work, kept per file in the
// user's configuration folder, and per name the file last opened under it
// and whether that work ended: after a crash, the journal beside a name is
// the work of that file alone. LembraNomeDeTrabalho is called before the
// engine first touches the file for work (it answers the name recorded,
// for TerminaTrabalho at the close); NomeDeTrabalho answers the name while
// it still names the same file.
QString LembraNomeDeTrabalho(const QString &bdp);
void TerminaTrabalho(const QString &nome);
QString NomeDeTrabalho(const QString &bdp);
// Before the engine opens a BDP, whether the journal or WAL a crash left
// beside a name would be played into the wrong file, or is missing from
// this one. Refused (ErroQMB naming that file and what to do): a file whose
// name holds another BDP's journal; a BDP renamed or moved since a crash
// left its journal beside the name it was last worked under (by its making
// time, found again when its number changed); and, where nothing proves
// whose a journal is (no making times, a file the record does not know
// while unfinished work's file is not at its name), a file that the
// whole-file check finds torn. A whole one needs nothing of a journal.
void VerificaNomeDeTrabalho(const QString &bdp);
// Tests: files' making times are taken as unknown, as on a file system that
// keeps none.
inline bool TesteSemNascimento = false;
// A BDP whose header says it keeps its changes in a rollback journal owns no
// -wal: one with commits beside it is another database's, which the engine
// would play into this one. Throws ErroQMB naming it; reads only the header.
void VerificaWalAlheio(const QString &bdp);
// An engine error met while a BDP is opened, as the user reads it: in
// Portuguese, the engine's own words as detail.
ErroQMB ErroAoAbrir(const QString &caminho, const ErroQMB &e);

// Checks a path that a new file is to take (creation, backup): not a name
// the engine uses for its own files, not a folder, not write-protected,
// not a BDP another program has open. Throws ErroQMB.
void VerificaDestino(const QString &destino);

// The engine's files that may lie beside a BDP (journal, WAL and its index),
// moved aside before a new file takes the BDP's name: left there, the
// engine would play them into the new file when it is first opened.
class CompanheirosAfastados {
public:
    explicit CompanheirosAfastados(const QString &destino);
    ~CompanheirosAfastados();   // puts them back unless descarta() ran
    void descarta();            // the new file is in place: they are removed
    CompanheirosAfastados(const CompanheirosAfastados &) = delete;
    CompanheirosAfastados &operator=(const CompanheirosAfastados &) = delete;

private:
    QList<QPair<QString, QString>> m_movidos;   // original name, aside name
};

// The checks of a document's destination (the individual sheet): besides
// VerificaDestino, not the open BDP under any name, nor any database file,
// whatever its name. Throws ErroQMB saying why.
void VerificaDestinoDocumento(const QString &destino);

// The checks of a backup's destination: besides VerificaDestino, a BDP
// is open and the destination is not that BDP's own file.
void VerificaDestinoCopia(const QString &destino);
// Copies the BDP open on cnBDP, whole, to a new file put in place safely
// (checked first, written by the engine into a temporary file beside the
// destination, which then takes the destination's name). Throws ErroQMB.
void CopiaBDP(const QString &destino);
// The whole-file check of the open BDP, then its copy written by the engine
// into an empty temporary file (removed on a failure). Throws ErroQMB.
void EscreveCopiaBDP(const QString &temporario);

// A write past the process's file-size limit fails with an error instead of
// ending the program.
void IgnoraLimiteFicheiro();
