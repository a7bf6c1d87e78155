#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Creation of a new BDP from the table script CriarTab.dat, compiled into
// the program, and the nine initial-data files of the data folder.
//
// A new BDP is built whole under a temporary name in the target's folder, in
// one transaction, and only then takes the target's name: a creation that
// fails leaves any earlier file untouched and no half-made BDP behind.

// One initial-data file and the table it fills.
struct FicheiroInicial {
    QString ficheiro;
    QString tabela;
};
// The nine initial-data files, in load order.
const QList<FicheiroInicial> &FicheirosIniciais();

// The table script: one copy, compiled in. It makes every new BDP, and
// every opening checks a BDP's tables and columns against it, so a BDP this
// version made always holds what this version reads and writes.
QString GuiaoTabelas();

// The lines of a Windows-1252 text file, without their line ends (CRLF or
// LF; a final line end does not make an empty last line). A missing file
// throws FicheiroInexistente; a byte that is not Windows-1252 text, or a
// file that is really UTF-8, throws LinhaInvalida naming the file and line.
QStringList LeLinhasWindows1252(const QString &caminho);

// An initial-data file read and checked: the header's column names (plain
// identifiers) and every row with its line number, each with as many values
// as the header has columns. Throws ErroQMB naming the file and the line.
struct LinhaDados {
    int numero = 0;        // line number in the file (the header is line 1)
    QStringList valores;
};
struct FicheiroDados {
    QString caminho;
    QStringList colunas;   // empty for a file with no line at all
    QList<LinhaDados> linhas;
};
FicheiroDados LeFicheiroDados(const QString &caminho);

// Rows of one data file that went into the new BDP.
struct ResumoCarga {
    QString tabela;
    int inseridas = 0;
    int repetidas = 0;     // rows skipped because they repeat a key
};

// Loads one initial-data file into a table of an open database, as the
// creation does: the header names the columns, every value is bound as a
// parameter, a row repeating a key is skipped. Runs inside whatever
// transaction the caller holds; throws ErroQMB naming the file and the line.
struct sqlite3;
ResumoCarga CarregaFicheiroDados(sqlite3 *h, const QString &caminho, const QString &tabela);

// Builds a whole BDP at the path from the table script and the data files
// of the folder, with no question and no window; throws ErroQMB on the first
// failure, leaving the path as it was. antesDeSubstituir runs right before
// the new file takes the place of an existing one. The script is always
// GuiaoTabelas(); only the script runner's own tests give another.
QList<ResumoCarga> ConstroiBDP(const QString &caminho, const QString &pastaDados,
                               const std::function<void()> &antesDeSubstituir = {},
                               const QString &guiao = GuiaoTabelas());

// Makes a new empty file with a name of its own in the folder, beside the
// file nomeFinal is to become, with the permissions of any new file of the
// user; returns its path. Throws ErroQMB when the folder takes no file.
QString CriaFicheiroTemporario(const QString &nomeFinal);

// Gives a finished temporary file the destination's name in one step (an
// existing destination is replaced only then, and its permissions pass to
// the new file) and makes the change durable.
// Throws ErroQMB when it cannot.
void SubstituiFicheiro(const QString &temporario, const QString &destino);

// Gives a finished temporary file a name that no file has, in one step that
// never replaces one: false (the temporary left as it is) when the name is
// taken. Durable as SubstituiFicheiro. Throws ErroQMB when it cannot.
bool DaNomeNovo(const QString &temporario, const QString &destino);

enum class ResultadoCriacao {
    Criada,    // a new BDP is at the path
    Mantida,   // a file was there and the user kept it
    Falhou     // nothing was created; the failure has been reported
};

// The "Criar BDP" command's creation: asks before replacing an existing file
// (then closing cnBDP before the new file takes its place), shows the wait
// window while it builds, and reports its own failures with MostraErro.
ResultadoCriacao CriaBDP(const QString &caminho);
