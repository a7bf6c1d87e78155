#pragma once
#include <QList>
#include <QString>

// Reload of the reference lists of the open BDP from the initial-data files
// of a data folder, each in one transaction on cnBDP: the list is reloaded
// whole or not at all. Each throws ErroQMB, naming the file and line of a
// bad data file, with the BDP unchanged.

// The seven place tables. A row the user made or changed in an editor (the
// column utilizador, which every editor sets, or a name marked "*") stays
// as it is, and a file row with its key is skipped; the files update the
// other rows, keeping their working-list marks, and add the codes the BDP
// lacks. No row is deleted. A new code is not added when a row under the
// same parent already has its name (compared as the editors compare), nor
// is anything under it; gives how many rows were left out so.
int ActualizaLocais(const QString &pastaDados);
// For a BDP whose editors wrote no mark: marks as the user's (utilizador)
// every row of the seven place tables that the data files do not hold as
// it is, which a reload would otherwise rewrite. Runs inside the caller's
// transaction. A file that cannot be read marks every row of its table: a
// fault here can only keep a row.
void MarcaLocaisDiferentes(const QString &pastaDados);
// The profession list (prof.dat) and the code lists: the rows the user made
// or changed (their editors mark every name "*") stay, and a file row with
// the key of one of them is skipped. A profession still recorded for
// someone stays when the file no longer holds it.
// A new code whose name a profession of the BDP already bears is left out;
// gives how many were.
int ActualizaProfissoes(const QString &pastaDados);
// The code lists (dados.dat, read by position: see LeDadosInfo). A new code
// whose description a code of its category already bears is left out;
// gives how many were.
int ActualizaInfoComplementar(const QString &pastaDados);

// One row of dados.dat: five-character category, ";", the code up to the
// next ";", and the description (further ";" included).
struct LinhaInfo {
    QString categoria;
    QString codigo;
    QString descricao;
};
QList<LinhaInfo> LeDadosInfo(const QString &caminho);
