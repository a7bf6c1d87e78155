/*
 * Keeps the dated professions of an individual in profissoes, whose codprof points into the shared
 * list profissao. Profissoes gives both the window's rows and the entries that ProfissoesDe
 * shortens; Altera and Elimina take such a row back to find the stored one. Insere and Altera
 * write the code, never the name, which comes from the join.
 */
#include "records/DadosProf.h"
#include "records/DadosRegistos.h"
#include "core/Datas.h"
#include "core/LigacaoBDP.h"

namespace DadosProf {

namespace {
// The left join keeps an entry whose code is missing from profissao, with a null nomeprof. Both
// tables have a codprof, so conditions appended to this text use the alias p.
const QString Lista = QStringLiteral(
    "SELECT p.nind, p.idprofissao, p.dataref, p.datafixa, p.codprof, p.fonte, p.obs, f.profissao AS nomeprof "
    "FROM profissoes p LEFT JOIN profissao f ON f.codprof = p.codprof WHERE p.nind = ? ");
}

QList<LinhaGuardada> Profissoes(qint64 nind)
{
    return LeLinhasGuardadas(Lista + QStringLiteral("ORDER BY p.dataref"), {nind});
}

QList<QPair<int, QString>> ListaProfissoes()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT codprof, profissao FROM profissao"));
    // Every asterisk in the name is taken out, wherever it stands: *Moleiro becomes Moleiro.
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString().remove(QLatin1Char('*')));
    return r;
}

qint64 Insere(const Dono &dono, const Profissao &p)
{
    const qint64 nind = dono.numero;
    Transaccao t;
    Donos::Confere(dono);
    const qint64 id = DadosRegistos::ProximoNumero(QStringLiteral("profissoes"), QStringLiteral("idprofissao"), nind);
    cnBDP().executa(QStringLiteral("INSERT INTO profissoes (nind, idprofissao, dataref, datafixa, codprof, fonte, obs) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {nind, id, p.dataref, p.datafixa ? 1 : 0, p.codprof, p.fonte, p.obs});
    t.commit();
    return id;
}

void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Profissao &p)
{
    const qint64 nind = dono.numero;
    const QVariant id = mostrada.value(QStringLiteral("idprofissao"));
    LinhaGuardada conferir = mostrada;
    // ConfereLinha walks the columns of the row it is given, so without nomeprof a profession
    // renamed in the list does not stop the change, while a different codprof still does.
    conferir.remove(QStringLiteral("nomeprof"));   // the list's name is not the row's
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::ConfereLinha(Lista + QStringLiteral("AND p.idprofissao = ?"), {nind, id}, conferir);
    DadosRegistos::UmaLinha(cnBDP().executa(
        QStringLiteral("UPDATE profissoes SET dataref = ?, datafixa = ?, codprof = ?, fonte = ?, obs = ? "
                       "WHERE nind = ? AND idprofissao = ?"),
        {p.dataref, p.datafixa ? 1 : 0, p.codprof, p.fonte, p.obs, nind, id}));
    t.commit();
}

void Elimina(const Dono &dono, const LinhaGuardada &mostrada)
{
    DadosRegistos::EliminaDoIndividuo(QStringLiteral("profissoes"), QStringLiteral("idprofissao"), dono,
                                      mostrada.value(QStringLiteral("idprofissao")));
}

QList<Resumo> ProfissoesDe(qint64 nind)
{
    QList<Resumo> r;
    for (const LinhaGuardada &l : Profissoes(nind))
        r << Resumo{Datas::Resumo(l.value(QStringLiteral("dataref"))),
                    l.value(QStringLiteral("nomeprof")).toString()};
    return r;
}

}
