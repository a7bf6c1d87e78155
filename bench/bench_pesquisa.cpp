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
        {"(a) nome \"%silva%\"", ind([](CriteriosInd &c) { c.nome = "%silva%"; })},
        {"(b) nome \"joão da silva%\"", ind([](CriteriosInd &c) { c.nome = "joão da silva%"; })},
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

// The floor: the same SQL text and parameters on the engine's own
// interface, every column of every row read once.
class MotorNu {
public:
    explicit MotorNu(const QString &bdp)
    {
        if (sqlite3_open_v2(bdp.toUtf8().constData(), &m_h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "Não foi possível abrir %s\n", qPrintable(bdp));
            std::exit(1);
        }
        RegistaFuncoesTexto(m_h);
    }
    ~MotorNu() { sqlite3_close(m_h); }
    MotorNu(const MotorNu &) = delete;
    MotorNu &operator=(const MotorNu &) = delete;

    int corre(const ConsultaSql &c)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = c.sql.toUtf8();
        if (sqlite3_prepare_v2(m_h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_h));
            std::exit(1);
        }
        for (int i = 0; i < c.params.size(); ++i) {
            const QVariant &v = c.params[i];
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
        int linhas = 0;
        const int colunas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < colunas; ++i) {
                if (sqlite3_column_type(st, i) == SQLITE_INTEGER)
                    m_soma += quint64(sqlite3_column_int64(st, i));
                else if (const unsigned char *t = sqlite3_column_text(st, i))
                    m_soma += t[0] + quint64(sqlite3_column_bytes(st, i));
            }
            ++linhas;
        }
        sqlite3_finalize(st);
        return linhas;
    }

private:
    sqlite3 *m_h = nullptr;
    quint64 m_soma = 0;
};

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
    p.waitForFinished(-1);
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

// Runs this program again for one first search: "programa" or "motor",
// the BDP and the search's position; answers seconds and rows.
std::pair<double, int> primeiraNoutroProcesso(const char *lado, const QString &bdp, int i)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--primeira"), QString::fromLatin1(lado), bdp, QString::number(i)});
    p.waitForFinished(-1);
    const QList<QByteArray> r = p.readAllStandardOutput().trimmed().split(' ');
    return {r.value(0).toDouble(), r.value(1).toInt()};
}

int primeira(const char *lado, const QString &bdp, int i)
{
    double s = 0;
    int linhas = 0;
    if (qstrcmp(lado, "motor") == 0) {
        // Only the dates are read through the program's connection.
        if (!AbreBDP(bdp))
            return 1;
        const ConsultaSql c = pesquisas().value(i).constroi();
        cnBDP().fechar();
        QElapsedTimer t;
        t.start();
        MotorNu m(bdp);
        linhas = m.corre(c);
        s = t.nsecsElapsed() / 1e9;
    } else {
        if (!AbreBDP(bdp))
            return 1;
        const Pesquisa p = pesquisas().value(i);
        QElapsedTimer t;
        t.start();
        linhas = correPrograma(p);
        s = t.nsecsElapsed() / 1e9;
    }
    std::printf("%.6f %d\n", s, linhas);
    return 0;
}

bool correPesquisas(const QString &bdp)
{
    if (!AbreBDP(bdp))
        std::exit(1);
    const QList<Pesquisa> ps = pesquisas();
    MotorNu motor(bdp);
    struct R {
        QList<double> prog, base, progPrim, basePrim;
        int linhasProg = -1, linhasBase = -1;
        Shell shell;
    };
    QList<R> rs(ps.size());
    for (int i = 0; i < ps.size(); ++i) {
        R &r = rs[i];
        const ConsultaSql c = ps[i].constroi();
        // Untimed: each side's first run in this process.
        r.linhasProg = correPrograma(ps[i]);
        r.linhasBase = motor.corre(c);
        for (int k = 0; k < Quentes; ++k) {
            QElapsedTimer t;
            t.start();
            correPrograma(ps[i]);
            r.prog << t.nsecsElapsed() / 1e9;
            t.restart();
            motor.corre(ps[i].constroi());
            r.base << t.nsecsElapsed() / 1e9;
        }
        r.shell = tempoShell(bdp, c);
    }
    cnBDP().fechar();
    for (int i = 0; i < ps.size(); ++i)
        for (int k = 0; k < Primeiras; ++k) {
            const auto [p, lp] = primeiraNoutroProcesso("programa", bdp, i);
            const auto [b, lb] = primeiraNoutroProcesso("motor", bdp, i);
            rs[i].progPrim << p;
            rs[i].basePrim << b;
            if (lp != rs[i].linhasProg || lb != rs[i].linhasBase)
                rs[i].linhasBase = -2;
        }

    bool certo = true;
    std::printf("Medianas em ms: programa / motor com as funções do programa (razão); primeira pesquisa da sessão;"
                " shell (NOCASE, o seu LIKE).\n");
    for (int i = 0; i < ps.size(); ++i) {
        const R &r = rs[i];
        const double p = mediana(r.prog) * 1e3, b = mediana(r.base) * 1e3;
        const double pp = mediana(r.progPrim) * 1e3, bp = mediana(r.basePrim) * 1e3;
        std::printf("  %-40s %6d linhas: quente %7.1f / %6.1f (%.1fx), primeira %7.1f / %6.1f (%.1fx)", ps[i].nome,
                    r.linhasProg, p, b, p / b, pp, bp, pp / bp);
        if (r.shell.linhas == r.linhasProg)
            std::printf("; shell %.0f, primeira %.0f", r.shell.quente * 1e3, r.shell.primeira * 1e3);
        else
            std::printf("; shell: %d linhas", r.shell.linhas);
        std::printf("%s\n", ps[i].objectivo && (p / b > 3 || pp / bp > 3 || pp >= 100 || p >= 100) ? "  << fora dos objectivos" : "");
        if (r.linhasProg != r.linhasBase) {
            std::printf("  ERRO: o programa leu %d linhas, o motor %d (-2: variam entre processos)\n", r.linhasProg,
                        r.linhasBase);
            certo = false;
        }
    }
    std::printf("  Objectivos de (a) a (d): <= 3x o motor e < 100 ms, a primeira incluída.\n");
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
    if (args.value(1) == QLatin1String("--primeira"))
        return primeira(qPrintable(args.value(2)), args.value(3), args.value(4).toInt());
    if (args.value(1) == QLatin1String("--memoria"))
        return memoria(args.value(2), args.value(3));

    QTemporaryDir dir;
    const QString bdp = BdpDoBench(args.value(1), dir);
    const int n = args.size() > 2 ? args[2].toInt() : 1000;
    std::printf("BDP: %s\n", qPrintable(bdp));
    const bool certo = correPesquisas(bdp);
    arvores(bdp, n);

    QString grande = args.value(3);
    if (grande.isEmpty()) {
        grande = dir.filePath(QStringLiteral("grande.qmb"));
        std::printf("A gerar BDP sintética (1000000 indivíduos, 400000 famílias)...\n");
        GeraBDP(grande, 1000000, 400000);
        cnBDP().fechar();
    }
    std::printf("Memória (frmInd, frmResult):\n");
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memoria"), grande, QStringLiteral("josé%")});
    p.waitForFinished(-1);
    return certo && p.exitCode() == 0 ? 0 : 1;
}
