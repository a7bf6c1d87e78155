#pragma once
#include <QString>

class LigacaoBDP;

// Opens the BDP at the path on cnBDP and brings its schema up to date.
// True once the connection is open, whatever the upgrade's outcome; false
// (after reporting the failure) when it could not be opened.
bool AbreBDP(const QString &caminho);
// The schema upgrade of the open BDP: guarded steps in one transaction;
// the first failure is reported and rolls every step back.
void ActualizaEstrutura();
// Whether a table / a column of a table exists; names match ignoring case.
bool ExisteTabela(const QString &tabela, LigacaoBDP &cn);
bool ExisteCampo(const QString &tabela, const QString &campo, LigacaoBDP &cn);
