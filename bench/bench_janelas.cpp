// Opening the individual and family windows on parishes of 10,000 to
// 1,000,000 individuals, as the user waits for them: from the menu's
// command to the window painted on its first record, warm, first of a
// session (a new process) and cold (the BDP's file dropped from the
// operating system's cache first). Beside each, the floor: a bare engine
// connection reading what the window reads to show that record. Then the
// record steps and the memory.
//
//   bench_janelas [ficheiro.qmb ...] [--passos=300]
//
// Without files, the synthetic BDPs of 10,000, 100,000 and 1,000,000
// individuals kept under build/bench/cache/ (written the first time).
// No file is changed.
#include "ApoioBench.h"
#include "MotorNu.h"
#include "app/AplicacaoQMB.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "families/DadosFam.h"
#include "families/frmFam.h"
#include "individuals/DadosInd.h"
#include "individuals/frmInd.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int Quentes = 7;    // openings in one process
constexpr int Processos = 5;  // new processes for each first and cold opening

// Queries a place combo's working list runs, one per level, and the code lists.
const char *const ListasLocais[] = {
    "SELECT codsitio, nomesitio FROM sitio WHERE prioridade <> 0",
    "SELECT codlugar, nomelugar FROM lugar WHERE prioridade <> 0",
    "SELECT codparoquia, nomeparoquia FROM paroquia WHERE prioridade <> 0",
    "SELECT codconcelho, nomeconcelho FROM concelho WHERE prioridade <> 0",
    "SELECT coddistrito, nomedistrito FROM distrito WHERE prioridade <> 0",
    "SELECT codzona, nomezona FROM zonapais WHERE prioridade <> 0",
    "SELECT codpais, nomepais FROM pais WHERE prioridade <> 0",
};
const char *const Categorias[] = {"TipIn", "EstCi", "Sacra", "ClaPa", "Filia", "SitFa", "TipFa"};

bool eInd(const QString &janela) { return janela == QLatin1String("frmInd"); }

// Qt's own first-use costs (style, fonts) are the main window's in the
// program, not the record window's: paid on a throwaway widget first.
void aqueceQt()
{
    QWidget aquecimento;
    auto *l = new QVBoxLayout(&aquecimento);
    l->addWidget(new QLineEdit);
    l->addWidget(new QComboBox);
    l->addWidget(new QTableView);
    l->addWidget(new QTabWidget);
    aquecimento.show();
    QCoreApplication::processEvents();
}

// The menu's command: the window loaded and shown, its list at the first
// record. Answers the seconds to the window painted, and the seconds until
// the count (the position's "de N") followed.
std::pair<double, double> abreJanela(const QString &janela)
{
    AdoData *ado = nullptr;
    QElapsedTimer t;
    t.start();
    const double pintada = TempoAtePintar(qPrintable(janela), [&] {
        if (eInd(janela)) {
            frmInd *w = Janelas::carregar<frmInd>();
            w->Mostrar();
            ado = w->adoInd;
        } else {
            frmFam *w = Janelas::carregar<frmFam>();
            w->Mostrar();
            ado = w->adoFam;
        }
        ado->Refresh();
        if (!ado->recordset().vazio())
            ado->recordset().moveFirst();
    });
    while (ado->recordset().contagemPendente() && t.nsecsElapsed() < 60e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return {pintada, t.nsecsElapsed() / 1e9};
}

void fechaJanela(const QString &janela)
{
    if (eInd(janela))
        Janelas::obter<frmInd>()->Descarregar();
    else
        Janelas::obter<frmFam>()->Descarregar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The floor: what the window reads to show its first record, on a bare
// connection: the first and last keys, the code and place lists, the row.
double abreNoMotor(const QString &bdp, const QString &janela)
{
    QElapsedTimer t;
    t.start();
    MotorNu m(bdp);
    const bool ind = eInd(janela);
    const QString tabela = QString::fromLatin1(ind ? DadosInd::TabelaLista : DadosFam::TabelaLista);
    const QString chave = QString::fromLatin1(ind ? DadosInd::ChaveLista : DadosFam::ChaveLista);
    m.corre(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 LIMIT 1").arg(tabela, chave));
    m.corre(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 DESC LIMIT 1").arg(tabela, chave));
    for (const char *s : ListasLocais)
        m.corre(QString::fromLatin1(s));
    for (const char *c : Categorias)
        m.corre(QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ?"), {QString::fromLatin1(c)});
    if (ind) {
        m.corre(DadosInd::SqlLinha(), {1});
        m.corre(DadosInd::SqlFamilias(), {1});
    } else {
        m.corre(QStringLiteral("SELECT * FROM familia WHERE nfamilia = ?"), {1});
        m.corre(QStringLiteral("SELECT fs.nind, i.sexo, fs.idade, fs.estadocivil, fs.numcasam FROM familias fs "
                               "LEFT JOIN individuo i ON i.nind = fs.nind WHERE fs.nfamilia = ?"), {1});
        m.corre(QStringLiteral("SELECT nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito FROM individuo "
                               "WHERE nind IN (SELECT nind FROM familias WHERE nfamilia = ?)"), {1});
        m.corre(DadosFam::SqlFilhos(), {1});
    }
    return t.nsecsElapsed() / 1e9;
}

// A child process: "--programa" or "--motor", the BDP, the window, and
// "fria" to drop the file from the cache just before; one opening, first
// of its session. Prints the seconds (and, for the program,
// those until the count followed).
int filho(const QStringList &args)
{
    const QString lado = args.value(1), bdp = args.value(2), janela = args.value(3);
    const bool fria = args.value(4) == QLatin1String("fria");
    if (lado == QLatin1String("--motor")) {
        if (fria)
            LargaDaCache(bdp);
        std::printf("%.6f 0\n", abreNoMotor(bdp, janela));
        return 0;
    }
    aqueceQt();
    if (!AbreBDP(bdp))
        return 1;
    // Cold: what opening the BDP read is dropped too.
    if (fria)
        LargaDaCache(bdp);
    const auto [pintada, contada] = abreJanela(janela);
    std::printf("%.6f %.6f\n", pintada, contada);
    fechaJanela(janela);
    cnBDP().fechar();
    return 0;
}

struct Tempos {
    QList<double> prog, contada, motor;
};

void noutroProcesso(const char *lado, const QString &bdp, const QString &janela, bool fria, Tempos &t)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(lado), bdp, janela, fria ? QStringLiteral("fria") : QStringLiteral("morna")});
    p.waitForFinished(-1);
    const QList<QByteArray> r = p.readAllStandardOutput().trimmed().split(' ');
    if (qstrcmp(lado, "--motor") == 0) {
        t.motor << r.value(0).toDouble();
    } else {
        t.prog << r.value(0).toDouble();
        t.contada << r.value(1).toDouble();
    }
}

struct Resultado {
    QString bdp;
    int individuos = 0;
    // Per window: warm, first, cold.
    Tempos t[2][3];
    double passo[2] = {0, 0};
    double memSem = 0, memCom = 0;
};

QString ms(const Tempos &t)
{
    return QStringLiteral("%1 / %2 ms (%3x), de N após %4")
        .arg(Mediana(t.prog) * 1e3, 0, 'f', 1)
        .arg(Mediana(t.motor) * 1e3, 0, 'f', 1)
        .arg(Mediana(t.motor) > 0 ? Mediana(t.prog) / Mediana(t.motor) : 0.0, 0, 'f', 1)
        .arg(Mediana(t.contada) * 1e3, 0, 'f', 0);
}

Resultado mede(const QString &bdp, int passos)
{
    Resultado r;
    r.bdp = bdp;
    const QStringList janelas = {QStringLiteral("frmInd"), QStringLiteral("frmFam")};
    // First of a session and cold, each in new processes, program and floor in turn.
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < Processos; ++k)
            for (bool fria : {false, true}) {
                noutroProcesso("--programa", bdp, janelas[j], fria, r.t[j][fria ? 2 : 1]);
                noutroProcesso("--motor", bdp, janelas[j], fria, r.t[j][fria ? 2 : 1]);
            }

    // Warm: in this process, after one untimed opening.
    aqueceQt();
    r.memSem = MemoriaMb();
    if (!AbreBDP(bdp))
        std::exit(1);
    r.individuos = cnBDP().valor(QStringLiteral("SELECT COUNT(*) FROM individuo")).toInt();
    for (int j = 0; j < 2; ++j) {
        abreJanela(janelas[j]);
        fechaJanela(janelas[j]);
        for (int k = 0; k < Quentes; ++k) {
            const auto [p, c] = abreJanela(janelas[j]);
            r.t[j][0].prog << p;
            r.t[j][0].contada << c;
            fechaJanela(janelas[j]);
            r.t[j][0].motor << abreNoMotor(bdp, janelas[j]);
        }
    }
    // Steps with the ">" button, both windows open.
    for (int j = 0; j < 2; ++j) {
        abreJanela(janelas[j]);
        QWidget *w = eInd(janelas[j]) ? static_cast<QWidget *>(Janelas::obter<frmInd>())
                                      : static_cast<QWidget *>(Janelas::obter<frmFam>());
        QPushButton *seguinte = w->findChild<QPushButton *>(QStringLiteral("cmdSeg"));
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < passos; ++i)
            seguinte->click();
        r.passo[j] = t.nsecsElapsed() / 1e9 / passos;
    }
    r.memCom = MemoriaMb();
    fechaJanela(janelas[1]);
    fechaJanela(janelas[0]);
    cnBDP().fechar();
    return r;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    SilenciaPlataforma();
    QStringList args = app.arguments();
    if (args.value(1).startsWith(QLatin1String("--programa")) || args.value(1) == QLatin1String("--motor"))
        return filho(args);

    int passos = 300;
    QStringList bdps;
    for (const QString &a : args.mid(1)) {
        if (a.startsWith(QLatin1String("--passos=")))
            passos = a.mid(9).toInt();
        else
            bdps << a;
    }
    if (bdps.isEmpty())
        for (int n : {10000, 100000, 1000000})
            bdps << BdpEmCache(n);

    QList<Resultado> rs;
    for (const QString &b : bdps) {
        std::printf("A medir %s...\n", qPrintable(b));
        std::fflush(stdout);
        rs << mede(b, passos);
    }

    const char *nomes[2] = {"frmInd", "frmFam"};
    const char *modos[3] = {"quente", "primeira da sessão", "fria (ficheiro fora da cache)"};
    std::printf("\nAbrir a janela no 1.º registo, do comando até pintada: programa / motor (razão), medianas; "
                "\"de N\" (a contagem) aparece depois, ao fim do tempo indicado.\n");
    for (const Resultado &r : rs) {
        std::printf("%d indivíduos (%s)\n", r.individuos, qPrintable(r.bdp));
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 3; ++m)
                std::printf("  %s %-30s %s\n", nomes[j], modos[m], qPrintable(ms(r.t[j][m])));
        std::printf("  passo \">\": frmInd %.3f ms, frmFam %.3f ms (objectivo < 1 ms)\n", r.passo[0] * 1e3,
                    r.passo[1] * 1e3);
        std::printf("  memória: sem BDP %.1f MB, com as duas janelas %.1f MB (+%.1f)\n", r.memSem, r.memCom,
                    r.memCom - r.memSem);
    }
    if (rs.size() > 1) {
        std::printf("Do mais pequeno ao maior (objectivo: <= 1.3x; < 100 ms a frio):\n");
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 3; ++m) {
                const double a = Mediana(rs.first().t[j][m].prog), b = Mediana(rs.last().t[j][m].prog);
                std::printf("  %s %-30s %.1f -> %.1f ms (%.2fx)%s\n", nomes[j], modos[m], a * 1e3, b * 1e3,
                            a > 0 ? b / a : 0.0,
                            (m < 2 && b > 1.3 * a) || (m == 2 && b >= 0.1) ? "  << fora do objectivo" : "");
            }
    }
    return 0;
}
