/*
 * Runs five statements on cnBDP with the same bound number; the familia row goes last, after the
 * rows that refer to it have been cleared or deleted.
 */
#include "core/CascataFamilia.h"
#include "core/LigacaoBDP.h"

void EliminaFamiliaEmCascata(qint64 nfamilia)
{
    const QVariantList p{nfamilia};
    auto &cn = cnBDP();
    cn.executa(QStringLiteral("UPDATE individuo SET famorig = NULL WHERE famorig = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM residencia WHERE tiporesid = 'f' AND numero = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM assistente WHERE tipoacto = 'c' AND entidade = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM familias WHERE nfamilia = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM familia WHERE nfamilia = ?"), p);
}
