#pragma once
#include <QString>

class LigacaoBDP;

// Opens the BDP at the path on cnBDP and brings its schema up to date.
// True when the BDP is open and whole; false (after reporting the failure,
// with no BDP left open) when it could not be opened or upgraded.
bool AbreBDP(const QString &caminho);
// The schema upgrade of the open BDP: the steps above its schema version,
// in one transaction, after a copy of the older BDP is kept beside it. The
// first failure rolls every step back and is thrown as an ErroQMB that says
// so. A BDP already current is left untouched.
void ActualizaEstrutura();
// Where the upgrade keeps, whole, the residences of an older BDP that lack
// the individual, the kind or the date the current key needs.
inline const QString NomeResidenciasIncompletas = QStringLiteral("residencia_incompleta");
// Whether a table / a column of a table exists; names match ignoring case.
bool ExisteTabela(const QString &tabela, LigacaoBDP &cn);
bool ExisteCampo(const QString &tabela, const QString &campo, LigacaoBDP &cn);
