#pragma once
#include <QtGlobal>

// Removes family `nfamilia` and everything that refers to it:
//   - its children stay, with individuo.famorig set to NULL;
//   - its residences (residencia, tiporesid 'f') are deleted;
//   - the participants of its marriage (assistente, tipoacto 'c') are deleted;
//   - its spouse rows (familias) are deleted; the spouses stay;
//   - its own row (familia) is deleted.
// Runs inside the caller's transaction (it begins none) and throws ErroQMB on
// failure, so the caller's rollback leaves everything as it was.
void EliminaFamiliaEmCascata(qint64 nfamilia);
