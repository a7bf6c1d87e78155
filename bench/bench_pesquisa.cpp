// Searches of individuals and families, like for like: the program (its
// query builders, its connection, the rows read into the results window's
// grid model) beside the same SQL text run on a bare connection to the
// engine with the program's text functions registered (case-folding LIKE
// and the PT collation; no Qt SQL, no copies), the floor the program is
// measured against. The sqlite3 shell runs it too, as an outside reference
// (its own LIKE and NOCASE in place of PT). Then the ancestry trees, and the
// memory of the program after a large result.
//
//   bench_pesquisa [ficheiro.qmb] [arvores=1000] [ficheiro-1M.qmb]
//
// Without the first file, a synthetic BDP of 100,000 individuals and 40,000
// families is written to a temporary folder; without the third, one of
// 1,000,000 individuals and 400,000 families (about two minutes). Neither
// file is changed.
//
// The first search of a session is timed in a new process each time (the
// program: the BDP opened, then the search; the floor: the connection
// opened, then the query); the warm figures are medians of runs alternating
// program and floor in one process.
#include "ApoioBench.h"
#include "MotorNu.h"
#include "GeradorBDP.h"
#include "app/AplicacaoQMB.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/TextoSql.h"
#include "families/PesquisaFam.h"
#include "individuals/PesquisaInd.h"
#include "individuals/frmInd.h"
#include "platform/Recordset.h"
#include "results/ArvoreAscendentes.h"
#include "results/ModeloResultado.h"
#include "results/VistaArvore.h"
#include "results/frmResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPixmapCache>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <sqlite3.h>

namespace {

constexpr int Quentes = 11;    // warm runs of each side
constexpr int Primeiras = 5;   // new processes for each first run
constexpr int Repeticoes = 10; // of the large result, for the memory

struct Pesquisa {
    const char *nome;
    std::function<ConsultaSql()> constroi;
    ModoResultado modo = ModoResultado::Individuos;
    bool objectivo = true;
    // The name typed in the individual window, for the searches also timed
    // through the windows.
    const char *nomeJanela = nullptr;
};

CriterioData intervalo(TipoData t, const QString &de, const QString &ate)
{
    return {t, QDate::fromString(de, Qt::ISODate), QDate::fromString(ate, Qt::ISODate)};
}

// The searches timed, on the open BDP: the dates are twenty years in the
// middle of those the file holds.
QList<Pesquisa> pesquisas()
{
    auto meio = [](const char *sql) {
        const QDate a = Datas::DeIso(cnBDP().valor(QString::fromLatin1(sql).arg("MIN")));
        const QDate b = Datas::DeIso(cnBDP().valor(QString::fromLatin1(sql).arg("MAX")));
        const QDate m = a.addDays(a.daysTo(b) / 2);
        return std::pair{Datas::ParaIso(m), Datas::ParaIso(m.addYears(20).addDays(-1))};
    };
    const auto [n1, n2] = meio("SELECT %1(datanasc) FROM individuo");
    const auto [c1, c2] = meio("SELECT %1(datacasam) FROM familia");
    auto ind = [](auto preenche) {
        return [preenche] { CriteriosInd c; preenche(c); return ConsultaPesquisaInd(c); };
    };
    auto fam = [](auto preenche) {
        return [preenche] { CriteriosFam c; preenche(c); return ConsultaPesquisaFam(c); };
    };
    const auto F = ModoResultado::Familias;
    const auto I = ModoResultado::Individuos;
    return {
        {"(a) nome \"%silva%\"", ind([](CriteriosInd &c) { c.nome = "%silva%"; }), I, true, "%silva%"},
        {"(b) nome \"joão da silva%\"", ind([](CriteriosInd &c) { c.nome = "joão da silva%"; }), I, true, "joão da silva%"},
        {"(b) nome \"álvaro%\"", ind([](CriteriosInd &c) { c.nome = "álvaro%"; }), I, true, "álvaro%"},
        {"(c) nascimento em 20 anos", ind([=](CriteriosInd &c) { c.data = intervalo(TipoData::Nascimento, n1, n2); })},
        {"(d) famílias por casamento em 20 anos", fam([=](CriteriosFam &c) { c.data = intervalo(TipoData::Casamento, c1, c2); }), F},
        // Not among the goals: the grouped shapes and a second name, for reference.
        {"indivíduos por casamento em 20 anos", ind([=](CriteriosInd &c) { c.data = intervalo(TipoData::Casamento, c1, c2); }), I, false},
        {"indivíduos por 1.º filho em 20 anos", ind([=](CriteriosInd &c) { c.data = intervalo(TipoData::PrimeiroFilho, n1, n2); }), I, false},
        {"famílias por 1.º filho em 20 anos", fam([=](CriteriosFam &c) { c.data = intervalo(TipoData::PrimeiroFilho, n1, n2); }), F, false},
        {"famílias, pai \"%silva%\"", fam([](CriteriosFam &c) { c.pai = "%silva%"; }), F, false},
    };
}

// The program's side: the query built, run on the program's connection,
// every row read into the results window's grid model.
int correPrograma(const Pesquisa &p)
{
    const ConsultaSql c = p.constroi();
    Recordset rs;
    rs.open(c.sql, c.params);
    ModeloResultado grelha;
    grelha.preenche(p.modo, rs);
    return grelha.rowCount();
}

double mediana(QList<double> l)
{
    if (l.isEmpty())
        return 0;
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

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

struct Shell {
    double primeira = 0, quente = 0;
    int linhas = -1;
};

// The shell runs the statement 1 + Quentes times in one process and times
// each itself (".timer", to the millisecond).
Shell tempoShell(const QString &bdp, const ConsultaSql &c)
{
    QString script = QStringLiteral(".headers off\n.mode list\n.timer on\n");
    for (int i = 0; i <= Quentes; ++i)
        script += paraShell(c) + u'\n';
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {bdp});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    EsperaProcesso(p, QStringLiteral("sqlite3"), LimiteFilho, false);
    static const QRegularExpression tempo(QStringLiteral("^Run Time: real ([0-9.]+)"));
    Shell r;
    QList<double> tempos;
    int linhas = 0;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n')) {
        const QRegularExpressionMatch m = tempo.match(QString::fromUtf8(l));
        if (m.hasMatch()) {
            if (tempos.isEmpty())
                r.linhas = linhas;
            tempos << m.captured(1).toDouble();
        } else if (!l.isEmpty()) {
            ++linhas;
        }
    }
    if (!tempos.isEmpty()) {
        r.primeira = tempos.takeFirst();
        r.quente = mediana(tempos);
    }
    return r;
}

// Runs this program again for one first search: "programa", "motor",
// "janela" (the confirm click to the results window painted) or
// "janelaquente" (the same, the median of several in one process), the BDP,
// the search's position, and whether the file is first dropped from the
// cache; answers seconds, rows and, through the window, the seconds until
// it answers input.
struct Primeira {
    double s = 0;
    int linhas = 0;
    double pronta = 0;
    // Pages touched for the first time during the search.
    long faltas = 0;
};

Primeira primeiraNoutroProcesso(const char *lado, const QString &bdp, int i, bool fria = false)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--primeira"), QString::fromLatin1(lado), bdp,
                                                      QString::number(i), fria ? QStringLiteral("fria") : QString()});
    EsperaProcesso(p, QStringLiteral("--primeira %1 %2%3").arg(QString::fromLatin1(lado)).arg(i).arg(fria ? " fria" : ""),
                   LimiteFilho);
    const QList<QByteArray> r = p.readAllStandardOutput().trimmed().split(' ');
    return {r.value(0).toDouble(), r.value(1).toInt(), r.value(2).toDouble(), r.value(3).toLong()};
}

// The individual window's search: "Localizar", the name typed, then the
// confirm click timed until the results window is painted and until it
// answers input; "Cancelar" on it goes back to the search form.
Primeira pesquisaNaJanela(frmInd *f, const QString &nome)
{
    QPushButton *loc = f->findChild<QPushButton *>(QStringLiteral("cmdLoc"));
    if (loc->text() == Comandos::Localizar)
        loc->click();
    f->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(nome);
    const Tempos2 s = TempoAtePintarEPronta("frmResult", [&] { loc->click(); });
    frmResult *r = Janelas::obter<frmResult>();
    const int linhas = r ? r->modelo()->rowCount() : -1;
    if (r) {
        r->findChild<QPushButton *>(QStringLiteral("cmdFechar"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return {s.pintada, linhas, s.pronta, 0};
}

// Pages this process touched for the first time so far (minor faults).
long Faltas()
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

int primeira(const char *lado, const QString &bdp, int i, bool fria)
{
    long faltas = 0;
    double s = 0, pronta = 0;
    int linhas = 0;
    if (qstrcmp(lado, "janela") == 0 || qstrcmp(lado, "janelaquente") == 0) {
        if (!AbreBDP(bdp))
            return 1;
        const Pesquisa p = pesquisas().value(i);
        frmInd *f = Janelas::carregar<frmInd>();
        f->Mostrar();
        // The click comes once the window answers, its count ("de N") in.
        QCoreApplication::processEvents();
        EsperaAte([&] { return !f->adoInd->recordset().contagemPendente(); }, "a contagem de frmInd (\"de N\")", 120);
        if (qstrcmp(lado, "janela") == 0) {
            if (fria)
                LargaDaCache(bdp);
            const Primeira r = pesquisaNaJanela(f, QString::fromUtf8(p.nomeJanela));
            s = r.s;
            linhas = r.linhas;
            pronta = r.pronta;
        } else {
            QList<double> ts, tp;
            linhas = pesquisaNaJanela(f, QString::fromUtf8(p.nomeJanela)).linhas;
            for (int k = 0; k < Quentes; ++k) {
                const Primeira r = pesquisaNaJanela(f, QString::fromUtf8(p.nomeJanela));
                ts << r.s;
                tp << r.pronta;
            }
            s = mediana(ts);
            pronta = mediana(tp);
        }
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cnBDP().fechar();
    } else if (qstrcmp(lado, "motor") == 0) {
        // Only the dates are read through the program's connection.
        if (!AbreBDP(bdp))
            return 1;
        const ConsultaSql c = pesquisas().value(i).constroi();
        cnBDP().fechar();
        // What that connection held goes back to the system: the engine's
        // connection starts on memory as fresh as a new session's, not on
        // pages the program's connection already touched.
        malloc_trim(0);
        if (fria)
            LargaDaCache(bdp);
        QElapsedTimer t;
        faltas = -Faltas();
        t.start();
        MotorNu m(bdp);
        linhas = m.corre(c.sql, c.params);
        s = t.nsecsElapsed() / 1e9;
        faltas += Faltas();
    } else {
        if (!AbreBDP(bdp))
            return 1;
        const Pesquisa p = pesquisas().value(i);
        if (fria)
            LargaDaCache(bdp);
        QElapsedTimer t;
        faltas = -Faltas();
        t.start();
        linhas = correPrograma(p);
        s = t.nsecsElapsed() / 1e9;
        faltas += Faltas();
    }
    std::printf("%.6f %d %.6f %ld\n", s, linhas, pronta, faltas);
    return 0;
}

// The searches at those positions (all when none is given).
bool correPesquisas(const QString &bdp, const QList<int> &escolhidas = {})
{
    if (!AbreBDP(bdp))
        std::exit(1);
    QList<Pesquisa> ps;
    QList<int> posicoes;
    for (int i = 0; i < pesquisas().size(); ++i)
        if (escolhidas.isEmpty() || escolhidas.contains(i)) {
            ps << pesquisas()[i];
            posicoes << i;
        }
    MotorNu motor(bdp);
    struct R {
        QList<double> prog, base, progPrim, basePrim, progFria, baseFria, janPrim, janFria, prontaPrim, prontaFria;
        QList<double> faltasProg, faltasBase;
        Primeira janQuente;
        int linhasProg = -1, linhasBase = -1;
        Shell shell;
    };
    QList<R> rs(ps.size());
    for (int i = 0; i < ps.size(); ++i) {
        R &r = rs[i];
        const ConsultaSql c = ps[i].constroi();
        // Untimed: each side's first run in this process.
        r.linhasProg = correPrograma(ps[i]);
        r.linhasBase = motor.corre(c.sql, c.params);
        for (int k = 0; k < Quentes; ++k) {
            QElapsedTimer t;
            t.start();
            correPrograma(ps[i]);
            r.prog << t.nsecsElapsed() / 1e9;
            t.restart();
            motor.corre(ps[i].constroi().sql, ps[i].constroi().params);
            r.base << t.nsecsElapsed() / 1e9;
        }
        r.shell = tempoShell(bdp, c);
    }
    cnBDP().fechar();
    // First of a session with the whole file in the cache (as after any
    // earlier use of it), then cold, the file dropped before each.
    for (int i = 0; i < ps.size(); ++i) {
        const int n = posicoes[i];
        for (bool fria : {false, true}) {
            if (!fria)
                AqueceCache(bdp);
            for (int k = 0; k < Primeiras; ++k) {
                const Primeira p = primeiraNoutroProcesso("programa", bdp, n, fria);
                const Primeira b = primeiraNoutroProcesso("motor", bdp, n, fria);
                (fria ? rs[i].progFria : rs[i].progPrim) << p.s;
                (fria ? rs[i].baseFria : rs[i].basePrim) << b.s;
                if (!fria) {
                    rs[i].faltasProg << p.faltas;
                    rs[i].faltasBase << b.faltas;
                }
                if (p.linhas != rs[i].linhasProg || b.linhas != rs[i].linhasBase)
                    rs[i].linhasBase = -2;
                if (ps[i].nomeJanela) {
                    const Primeira j = primeiraNoutroProcesso("janela", bdp, n, fria);
                    (fria ? rs[i].janFria : rs[i].janPrim) << j.s;
                    (fria ? rs[i].prontaFria : rs[i].prontaPrim) << j.pronta;
                    if (j.linhas != rs[i].linhasProg)
                        rs[i].linhasBase = -3;
                }
            }
        }
        if (ps[i].nomeJanela) {
            AqueceCache(bdp);
            rs[i].janQuente = primeiraNoutroProcesso("janelaquente", bdp, n);
        }
    }

    bool certo = true;
    std::printf("Carga da máquina (1, 5, 15 min): %s\n", qPrintable(CargaDaMaquina()));
    std::printf("Medianas em ms: programa / motor com as funções do programa (razão), quente, primeira pesquisa da"
                " sessão (o ficheiro na cache) e fria (o ficheiro fora da cache); do clique em confirmar (a janela"
                " pronta, \"de N\" lido) até frmResult pintada / a responder; shell (NOCASE, o seu LIKE).\n");
    for (int i = 0; i < ps.size(); ++i) {
        const R &r = rs[i];
        const double p = mediana(r.prog) * 1e3, b = mediana(r.base) * 1e3;
        const double pp = mediana(r.progPrim) * 1e3, bp = mediana(r.basePrim) * 1e3;
        const double pf = mediana(r.progFria) * 1e3, bf = mediana(r.baseFria) * 1e3;
        std::printf("  %-40s %6d linhas: quente %7.1f / %6.1f (%.1fx), primeira %7.1f / %6.1f (%.1fx), fria %7.1f / %6.1f (%.1fx)",
                    ps[i].nome, r.linhasProg, p, b, p / b, pp, bp, pp / bp, pf, bf, pf / bf);
        if (ps[i].nomeJanela)
            std::printf("\n  %-40s %6s         janela, pintada / pronta: quente %5.1f / %5.1f, primeira %5.1f / %5.1f,"
                        " fria %5.1f / %5.1f", "", "", r.janQuente.s * 1e3, r.janQuente.pronta * 1e3,
                        mediana(r.janPrim) * 1e3, mediana(r.prontaPrim) * 1e3, mediana(r.janFria) * 1e3,
                        mediana(r.prontaFria) * 1e3);
        std::printf("; páginas novas na primeira %.0f / %.0f", mediana(r.faltasProg), mediana(r.faltasBase));
        if (r.shell.linhas == r.linhasProg)
            std::printf("; shell %.0f, primeira %.0f", r.shell.quente * 1e3, r.shell.primeira * 1e3);
        else
            std::printf("; shell: %d linhas", r.shell.linhas);
        std::printf("%s\n", ps[i].objectivo && (p / b > 3 || pp / bp > 3) ? "  << fora dos objectivos" : "");
        if (r.linhasProg != r.linhasBase) {
            std::printf("  ERRO: o programa leu %d linhas, o motor %d (-2: variam entre processos, -3: a janela leu"
                        " outras)\n", r.linhasProg, r.linhasBase);
            certo = false;
        }
    }
    std::printf("  Objectivos de (a) a (d): <= 3x o motor, a primeira incluída (os tempos seguem a carga da máquina).\n");
    return certo;
}

void arvores(const QString &bdp, int n)
{
    if (!AbreBDP(bdp))
        std::exit(1);
    const qint64 total = cnBDP().valor("SELECT MAX(nind) FROM individuo").toLongLong();
    QRandomGenerator rnd(7);
    QList<std::tuple<QString, qint64, QVariant>> alvo;
    for (int i = 0; i < n; ++i) {
        const qint64 k = 1 + qint64(rnd.bounded(quint64(total)));
        QSqlQuery q = cnBDP().exec("SELECT nome, famorig FROM individuo WHERE nind = ?", {k});
        if (q.next())
            alvo << std::tuple{q.value(0).toString(), k, q.value(1)};
    }
    QTreeWidget vista;
    QElapsedTimer t;
    t.start();
    int nos = 0;
    for (const auto &[nome, k, famorig] : alvo) {
        const QVector<NoArvore> a = Arvores::DoResultado(nome, famorig);
        DesenhaArvore(&vista, a);
        const QVector<NoArvore> b = Arvores::DoIndividuo(nome, k, famorig);
        DesenhaArvore(&vista, b);
        nos += a.size() + b.size();
    }
    const double s = t.nsecsElapsed() / 1e9;
    cnBDP().fechar();
    std::printf("  (e) %d pares de árvores (%d nós): %.3f ms por árvore (objectivo < 5 ms)\n", int(alvo.size()), nos,
                alvo.isEmpty() ? 0.0 : s * 1e3 / (2 * alvo.size()));
}

// The program's memory in use on the heap (what it holds, unlike the
// resident figure, which keeps what the allocator has not given back).
double HeapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1048576.0;
}

// The search of the individual window, through its buttons, ten times and
// more: the resident memory with the results window showing each result.
int memoria(const QString &bdp, const QString &padrao)
{
    // The offscreen platform's notes on every window shown.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (!m.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    const double semBdp = MemoriaMb();
    if (!AbreBDP(bdp))
        return 1;
    frmInd *f = Janelas::carregar<frmInd>();
    f->Mostrar();
    QCoreApplication::processEvents();
    const double janela = MemoriaMb();
    QList<double> apos, heap;
    int linhas = 0;
    for (int i = 0; i <= Repeticoes; ++i) {
        if (f->findChild<QPushButton *>("cmdLoc")->text() == Comandos::Localizar)
            f->findChild<QPushButton *>("cmdLoc")->click();
        f->findChild<QLineEdit *>("txtNome")->setText(padrao);
        f->findChild<QPushButton *>("cmdLoc")->click();
        QCoreApplication::processEvents();
        frmResult *r = Janelas::obter<frmResult>();
        if (!r)
            return 1;
        linhas = r->modelo()->rowCount();
        apos << MemoriaMb();
        // The heap in use with the result shown, without what the drawing of
        // the windows keeps (Fusion's and the offscreen platform's images,
        // up to QPixmapCache's limit: Qt's, not the rows').
        if (i == 0 || i == Repeticoes) {
            QPixmapCache::clear();
            heap << HeapMb();
        }
        // Cancelar: back to the search form, for the next search.
        r->findChild<QPushButton *>(QStringLiteral("cmdFechar"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::printf("  pesquisa \"%s\", %d linhas, %s\n", qPrintable(padrao), linhas, qPrintable(bdp));
    std::printf("  residente: sem BDP %.1f MB; BDP aberta e frmInd %.1f MB; com o resultado %.1f MB (+%.1f, %.0f bytes"
                " por linha); depois de mais %d vezes %.1f MB (%+.1f); pico %.1f MB (objectivo < 150 MB, sem crescer)\n",
                semBdp, janela, apos[0], apos[0] - janela, (apos[0] - janela) * 1048576 / qMax(1, linhas), Repeticoes,
                apos.last(), apos.last() - apos[0], MemoriaMb("VmHWM"));
    std::printf("  residente a cada vez:");
    for (double m : apos)
        std::printf(" %.1f", m);
    std::printf(" MB\n  memória dinâmica em uso com o resultado, sem a cache de imagens do Qt (limite %d KB): "
                "%.1f MB à primeira, %.1f MB à última (%+.1f)\n",
                QPixmapCache::cacheLimit(), heap[0], heap[1], heap[1] - heap[0]);
    return 0;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    const QStringList args = app.arguments();
    SilenciaPlataforma();
    DialogosSemEcra();
    if (args.value(1) == QLatin1String("--primeira"))
        return primeira(qPrintable(args.value(2)), args.value(3), args.value(4).toInt(),
                        args.value(5) == QLatin1String("fria"));
    if (args.value(1) == QLatin1String("--memoria"))
        return memoria(args.value(2), args.value(3));

    const QString bdp = args.value(1).isEmpty() ? BdpEmCache(100000) : args.value(1);
    const int n = args.size() > 2 ? args[2].toInt() : 1000;
    std::printf("BDP: %s\n", qPrintable(bdp));
    const bool certo = correPesquisas(bdp);
    arvores(bdp, n);

    const QString grande = args.value(3).isEmpty() ? BdpEmCache(1000000) : args.value(3);
    // On the large BDP, the name prefixes: the key ranges read as much as they find.
    std::printf("BDP: %s\n", qPrintable(grande));
    const bool certoGrande = correPesquisas(grande, {1, 2});
    std::printf("Memória (frmInd, frmResult):\n");
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), grande, QStringLiteral("josé%")});
    EsperaProcesso(p, QStringLiteral("--memoria"), LimiteFilho);
    return certo && certoGrande && p.exitCode() == 0 ? 0 : 1;
}
