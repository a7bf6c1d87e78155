#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

// Shared steps of the dated-record windows' writes.
namespace DadosRegistos {

// Inside the write's transaction: the stored row (read by `sql`) must still
// be the one the window showed, column by column; otherwise the write is
// refused (ErroQMB RegistoMudou) and nothing is written.
void ConfereLinha(const QString &sql, const QVariantList &params, const LinhaGuardada &mostrada);
// Whether a stored value is still the one read before: Nulls alike, other
// values by their text.
bool MesmoValor(const QVariant &a, const QVariant &b);
// A write by key must change exactly one row; otherwise it is reported.
void UmaLinha(int alteradas);
// The number of an individual's next record of a table: the highest + 1,
// 1 for the first. Read inside the insert's transaction. The table and the
// column are the caller's fixed names.
// Deletes one record of an individual by its key column, checking that
// the owner is still the one the window took and that exactly one row went.
void EliminaDoIndividuo(const QString &tabela, const QString &coluna, const Dono &dono, const QVariant &chave);
qint64 ProximoNumero(const QString &tabela, const QString &coluna, qint64 nind);

}
