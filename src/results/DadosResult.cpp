/*
 * Reads dated entries for the results window, an individual's professions or a family's
 * residences, and returns them as display texts in date order, with an empty list when no row
 * matches.
 */
#include "results/DadosResult.h"

#include "core/Datas.h"
#include "core/Locais.h"
#include "platform/Recordset.h"

namespace DadosResult {

// The inner join leaves out a profession whose code has no row in profissao.
QVector<Entrada> Profissoes(qint64 nind)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT profissoes.dataref AS dataref, profissao.profissao AS profissao"
                           " FROM profissoes JOIN profissao ON profissoes.codprof = profissao.codprof"
                           " WHERE profissoes.nind = ? ORDER BY profissoes.dataref"),
            {nind});
    QVector<Entrada> r;
    for (; !rs.eof(); rs.moveNext())
        r.append({Datas::Resumo(rs.field(QStringLiteral("dataref"))), rs.field(QStringLiteral("profissao")).toString()});
    return r;
}

// The filter on 'f' is needed because the table is keyed by owner type as well as number.
QVector<Entrada> Residencias(qint64 nfamilia)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT dataref, localresid, tipolocal FROM residencia"
                           " WHERE numero = ? AND tiporesid = 'f' ORDER BY dataref"),
            {nfamilia});
    QVector<Entrada> r;
    for (; !rs.eof(); rs.moveNext())
        r.append({Datas::Resumo(rs.field(QStringLiteral("dataref"))),
                  NomeLocal(rs.field(QStringLiteral("localresid")), rs.field(QStringLiteral("tipolocal")))});
    return r;
}

}
