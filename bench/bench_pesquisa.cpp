// Searches of individuals and families through the program's query
// builders, and the ancestry trees, next to the sqlite3 shell running the
// same SQL on the same file.
//
//   bench_pesquisa [ficheiro.qmb] [arvores=1000]
//
// Without a file, a synthetic BDP of 100,000 individuals and 40,000
// families is written to a temporary folder first; on that file the run is
// repeated after creating the indexes the searches want, to show their
// effect (a file given by the user is never changed).
#include "GeradorBDP.h"
#include "ApoioBench.h"
#include "app/AplicacaoQMB.h"
#include "core/Datas.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"
#include "families/PesquisaFam.h"
#include "individuals/PesquisaInd.h"
#include "results/ArvoreAscendentes.h"
#include "results/ModeloResultado.h"
#include "results/VistaArvore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

const char *const IndicesDesejados[] = {
    "CREATE INDEX IF NOT EXISTS ix_individuo_nome ON individuo (nome)",
    "CREATE INDEX IF NOT EXISTS ix_individuo_datanasc ON individuo (datanasc)",
    "CREATE INDEX IF NOT EXISTS ix_individuo_dataobito ON individuo (dataobito)",
    "CREATE INDEX IF NOT EXISTS ix_familia_datacasam ON familia (datacasam)",
};

// The statement with its parameters written as literals, for the shell
// (which takes no parameters and has no PT collation).
QString paraShell(const ConsultaSql &c)
{
    QString r;
    int i = 0;
    for (QChar ch : c.sql) {
        if (ch != u'?') {
            r += ch;
            continue;
        }
        const QVariant v = c.params.value(i++);
        if (v.typeId() == QMetaType::QString)
            r += u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            r += v.toString();
    }
    return r.replace(QStringLiteral("COLLATE PT"), QStringLiteral("COLLATE NOCASE")) + u';';
}

// Median seconds of building the query, reading every row it finds and
// filling the results window's grid model with them.
double tempoPrograma(const std::function<ConsultaSql()> &constroi, ModoResultado modo, int &linhas,
                     int repeticoes = 5)
{
    QList<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        const ConsultaSql c = constroi();
        Recordset rs;
        rs.open(c.sql, c.params);
        ModeloResultado grelha;
        grelha.preenche(modo, rs);
        linhas = grelha.rowCount();
        tempos << t.nsecsElapsed() / 1e9;
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

struct Pesquisa {
    const char *nome;
    std::function<ConsultaSql()> constroi;
    ModoResultado modo = ModoResultado::Individuos;
};

CriterioData intervalo(TipoData t, const QString &de, const QString &ate)
{
    return {t, QDate::fromString(de, Qt::ISODate), QDate::fromString(ate, Qt::ISODate)};
}

void corre(const QString &bdp, int arvores)
{
    if (!AbreBDP(bdp))
        std::exit(1);
    // Twenty years in the middle of the dates the file holds.
    auto meio = [](const char *sql) {
        const QDate a = Datas::DeIso(cnBDP().valor(QString::fromLatin1(sql).arg("MIN")));
        const QDate b = Datas::DeIso(cnBDP().valor(QString::fromLatin1(sql).arg("MAX")));
        const QDate m = a.addDays(a.daysTo(b) / 2);
        return std::pair{Datas::ParaIso(m), Datas::ParaIso(m.addYears(20).addDays(-1))};
    };
    const auto [n1, n2] = meio("SELECT %1(datanasc) FROM individuo");
    const auto [c1, c2] = meio("SELECT %1(datacasam) FROM familia");

    const QList<Pesquisa> pesquisas = {
        {"(a) nome \"%silva%\"", [] { CriteriosInd c; c.nome = "%silva%"; return ConsultaPesquisaInd(c); }},
        {"(b) nome \"joão da silva%\"", [] { CriteriosInd c; c.nome = "joão da silva%"; return ConsultaPesquisaInd(c); }},
        {"(c) nascimento em 20 anos", [&] { CriteriosInd c; c.data = intervalo(TipoData::Nascimento, n1, n2); return ConsultaPesquisaInd(c); }},
        {"(d) famílias por casamento em 20 anos", [&] { CriteriosFam c; c.data = intervalo(TipoData::Casamento, c1, c2); return ConsultaPesquisaFam(c); }, ModoResultado::Familias},
        // Not among the goals: the grouped shapes, for reference.
        {"indivíduos por casamento em 20 anos", [&] { CriteriosInd c; c.data = intervalo(TipoData::Casamento, c1, c2); return ConsultaPesquisaInd(c); }},
        {"indivíduos por 1.º filho em 20 anos", [&] { CriteriosInd c; c.data = intervalo(TipoData::PrimeiroFilho, n1, n2); return ConsultaPesquisaInd(c); }},
        {"famílias por 1.º filho em 20 anos", [&] { CriteriosFam c; c.data = intervalo(TipoData::PrimeiroFilho, n1, n2); return ConsultaPesquisaFam(c); }, ModoResultado::Familias},
    };
    struct R { double prog; int linhas; QString shell; };
    QList<R> rs;
    for (const Pesquisa &p : pesquisas) {
        R r;
        r.prog = tempoPrograma(p.constroi, p.modo, r.linhas);
        r.shell = paraShell(p.constroi());
        rs << r;
    }

    // (e) both trees of random individuals, built and drawn in a tree view.
    const qint64 total = cnBDP().valor("SELECT MAX(nind) FROM individuo").toLongLong();
    QRandomGenerator rnd(7);
    QList<std::tuple<QString, qint64, QVariant>> alvo;
    for (int i = 0; i < arvores; ++i) {
        const qint64 n = 1 + qint64(rnd.bounded(quint64(total)));
        QSqlQuery q = cnBDP().exec("SELECT nome, famorig FROM individuo WHERE nind = ?", {n});
        if (q.next())
            alvo << std::tuple{q.value(0).toString(), n, q.value(1)};
    }
    QTreeWidget vista;
    QElapsedTimer t;
    t.start();
    int nos = 0;
    for (const auto &[nome, n, famorig] : alvo) {
        const QVector<NoArvore> a = Arvores::DoResultado(nome, famorig);
        DesenhaArvore(&vista, a);
        const QVector<NoArvore> b = Arvores::DoIndividuo(nome, n, famorig);
        DesenhaArvore(&vista, b);
        nos += a.size() + b.size();
    }
    const double arv = t.nsecsElapsed() / 1e9;
    cnBDP().fechar();

    const double arranque = TempoShell(bdp, QStringLiteral("SELECT 1;"), 5);
    for (int i = 0; i < pesquisas.size(); ++i) {
        const double sh = std::max(1e-4, TempoShell(bdp, rs[i].shell, 5) - arranque);
        std::printf("  %-40s %6d linhas: programa %7.1f ms, shell %7.1f ms, razão %.2f (objectivos: <= 3, < 100 ms)\n",
                    pesquisas[i].nome, rs[i].linhas, rs[i].prog * 1e3, sh * 1e3, rs[i].prog / sh);
    }
    std::printf("  (e) %d pares de árvores (%d nós): %.3f ms por árvore (objectivo < 5 ms)\n", int(alvo.size()), nos,
                alvo.isEmpty() ? 0.0 : arv * 1e3 / (2 * alvo.size()));
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const bool sintetica = args.value(1).isEmpty();
    const QString bdp = BdpDoBench(args.value(1), dir);
    const int arvores = args.size() > 2 ? args[2].toInt() : 1000;
    std::printf("BDP: %s\n", qPrintable(bdp));
    std::printf("Com os índices do esquema:\n");
    corre(bdp, arvores);
    if (sintetica) {
        if (!AbreBDP(bdp))
            return 1;
        for (const char *s : IndicesDesejados)
            cnBDP().exec(QString::fromLatin1(s));
        cnBDP().exec("ANALYZE");
        cnBDP().fechar();
        std::printf("Com os índices que as pesquisas pedem:\n");
        corre(bdp, arvores);
    }
    return 0;
}
