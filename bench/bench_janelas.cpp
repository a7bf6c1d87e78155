// Opening the individual and family windows on parishes of 10,000 to
// 1,000,000 individuals, as the user waits for them: from the menu's
// command to the window painted on its first record, and to the window
// answering input; warm, first of a session (a new process, the file in the
// operating system's cache) and cold (the BDP's file dropped from that cache
// first). Beside each, the floor: a bare engine connection reading what the
// window reads to show that record. Then the record steps, the memory, and
// the delete of an individual on a copy written back to disk, beside the
// engine running the same statements on another copy; and an alteration
// confirmed at once, the count still pending, beside the same once the
// count is in, cold, on a copy. Last, a jump by number to the middle of
// the parish with the count in, until "N de M" follows.
//
//   bench_janelas [ficheiro.qmb ...] [--passos=300] [--so-confirmar] [--so-saltar]
//
// --so-confirmar times the confirmations alone, --so-saltar the jumps.
// Without files, the synthetic BDPs of 10,000, 100,000 and 1,000,000
// individuals kept under build/bench/cache/ (written the first time).
// No given file is changed: the deletes run on copies.
#include "ApoioBench.h"
#include "MotorNu.h"
#include "app/AplicacaoQMB.h"
#include "core/Comandos.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "families/DadosFam.h"
#include "families/frmFam.h"
#include "individuals/DadosInd.h"
#include "individuals/frmInd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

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
// record. Answers the seconds to the window painted, to the window
// answering input, and until the count (the position's "de N") followed;
// with a button given (">" or ">|"), it is pressed as soon as the window is
// ready, and premida is when that press was handled, from the command.
// Without esperaContagem it answers once the button was handled.
struct Abertura {
    double pintada = 0, pronta = 0, contada = 0, premida = 0;
};

Abertura abreJanela(const QString &janela, const char *botao = nullptr, bool esperaContagem = true)
{
    AdoData *ado = nullptr;
    QElapsedTimer t;
    t.start();
    const Tempos2 p = TempoAtePintarEPronta(qPrintable(janela), [&] {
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
    double premida = 0;
    if (botao) {
        QWidget *w = eInd(janela) ? static_cast<QWidget *>(Janelas::obter<frmInd>())
                                  : static_cast<QWidget *>(Janelas::obter<frmFam>());
        w->findChild<QPushButton *>(QString::fromLatin1(botao))->click();
        premida = t.nsecsElapsed() / 1e9;
    }
    if (!esperaContagem)
        return {p.pintada, p.pronta, 0, premida};
    while (ado->recordset().contagemPendente() && t.nsecsElapsed() < 60e9)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return {p.pintada, p.pronta, t.nsecsElapsed() / 1e9, premida};
}

// The buttons pressed at ready, besides none.
const char *const Botoes[] = {"cmdSeg", "cmdUlt"};

QWidget *janelaAberta(const QString &janela)
{
    return eInd(janela) ? static_cast<QWidget *>(Janelas::obter<frmInd>())
                        : static_cast<QWidget *>(Janelas::obter<frmFam>());
}

AdoData *listaDa(const QString &janela)
{
    return eInd(janela) ? Janelas::obter<frmInd>()->adoInd : Janelas::obter<frmFam>()->adoFam;
}

// An alteration as the user makes it: the window opened, ">" pressed as
// soon as it is ready, "&Alterar", a value typed (the name, or the
// family's notes), and the confirmation clicked, either at once, the count
// still pending ("de N" not shown yet), or once the count is in. Answers
// the seconds from the click until its handler returned, and whether the
// count was pending at the click.
std::pair<double, bool> confirma(const QString &janela, bool pendente)
{
    abreJanela(janela, "cmdSeg", !pendente);
    QWidget *w = janelaAberta(janela);
    AdoData *ado = listaDa(janela);
    const auto botao = [w](const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); };
    botao("cmdAlt")->click();
    const QString valor = QStringLiteral("Alterado %1").arg(QCoreApplication::applicationPid());
    if (eInd(janela))
        w->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(valor);
    else
        w->findChild<QPlainTextEdit *>(QStringLiteral("txtObs"))->setPlainText(valor);
    const bool estava = ado->recordset().contagemPendente();
    QElapsedTimer t;
    t.start();
    botao("cmdAlt")->click();
    const double s = t.nsecsElapsed() / 1e9;
    if (botao("cmdAlt")->text() != Comandos::Alterar) {
        std::fprintf(stderr, "bench_janelas: a alteração em %s não foi confirmada\n", qPrintable(janela));
        std::exit(1);
    }
    EsperaAte([&] { return !ado->recordset().contagemPendente(); }, "a contagem depois da alteração", 120);
    return {s, estava};
}

// A jump by number to the record in the middle of the parish, as another
// window asks for it, the window open with its count in: the seconds from
// the command until its handler returned (the record shown) and until
// "N de M" followed.
std::pair<double, double> salta(const QString &janela, bool fria, const QString &bdp)
{
    abreJanela(janela);
    AdoData *ado = listaDa(janela);
    const qint64 chave =
        cnBDP()
            .valor(eInd(janela) ? QStringLiteral("SELECT MAX(nind) / 2 FROM individuo")
                                : QStringLiteral("SELECT MAX(nfamilia) / 2 FROM familia"))
            .toLongLong();
    if (fria)
        LargaDaCache(bdp);
    QElapsedTimer t;
    t.start();
    if (eInd(janela))
        Janelas::obter<frmInd>()->MostraIndividuo(chave);
    else
        Janelas::obter<frmFam>()->MostraFamilia(chave);
    const double mostrado = t.nsecsElapsed() / 1e9;
    EsperaAte([&] { return !ado->recordset().contagemPendente(); }, "\"N de M\" depois do salto", 120);
    const double contado = t.nsecsElapsed() / 1e9;
    if (ado->recordset().field(0).toLongLong() != chave) {
        std::fprintf(stderr, "bench_janelas: o salto em %s não chegou ao registo %lld\n", qPrintable(janela),
                     chave);
        std::exit(1);
    }
    return {mostrado, contado};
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
// connection: the first and last keys, the code and place lists, the row;
// answers its seconds, and those with the table's count read after it.
std::pair<double, double> abreNoMotor(const QString &bdp, const QString &janela)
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
    const double registo = t.nsecsElapsed() / 1e9;
    m.corre(ind ? DadosInd::SqlContagem() : DadosFam::SqlContagem());
    return {registo, t.nsecsElapsed() / 1e9};
}

// A child process: "--programa" or "--motor", the BDP, the window, and
// "fria" to drop the file from the cache just before, then the button to
// press at ready, if any; one opening, first of its session. Prints the
// seconds: the program's to painted, ready, counted and the press handled;
// the engine's to the first record and to the count.
int filho(const QStringList &args)
{
    const QString lado = args.value(1), bdp = args.value(2), janela = args.value(3);
    const bool fria = args.value(4) == QLatin1String("fria");
    if (lado == QLatin1String("--confirmar")) {
        aqueceQt();
        if (!AbreBDP(bdp))
            return 1;
        if (fria)
            LargaDaCache(bdp);
        const auto [s, pendente] = confirma(janela, args.value(5) == QLatin1String("pendente"));
        std::printf("%.6f %d\n", s, int(pendente));
        fechaJanela(janela);
        cnBDP().fechar();
        return 0;
    }
    if (lado == QLatin1String("--saltar")) {
        aqueceQt();
        if (!AbreBDP(bdp))
            return 1;
        const auto [mostrado, contado] = salta(janela, fria, bdp);
        std::printf("%.6f %.6f\n", mostrado, contado);
        fechaJanela(janela);
        cnBDP().fechar();
        return 0;
    }
    if (lado == QLatin1String("--motor")) {
        if (fria)
            LargaDaCache(bdp);
        const auto [registo, contagem] = abreNoMotor(bdp, janela);
        std::printf("%.6f %.6f\n", registo, contagem);
        return 0;
    }
    aqueceQt();
    if (!AbreBDP(bdp))
        return 1;
    // Cold: what opening the BDP read is dropped too.
    if (fria)
        LargaDaCache(bdp);
    const QByteArray botao = args.value(5).toLatin1();
    const Abertura a = abreJanela(janela, botao.isEmpty() ? nullptr : botao.constData());
    std::printf("%.6f %.6f %.6f %.6f\n", a.pintada, a.pronta, a.contada, a.premida);
    fechaJanela(janela);
    cnBDP().fechar();
    return 0;
}

struct Tempos {
    QList<double> pintada, pronta, contada, motor, motorContagem;
    // The first ">" and ">|" pressed at ready, handled.
    QList<double> premida[2];
    void junta(const Abertura &a)
    {
        pintada << a.pintada;
        pronta << a.pronta;
        contada << a.contada;
    }
};

void noutroProcesso(const char *lado, const QString &bdp, const QString &janela, bool fria, Tempos &t,
                    int botao = -1)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args = {QString::fromLatin1(lado), bdp, janela, fria ? QStringLiteral("fria") : QStringLiteral("morna")};
    if (botao >= 0)
        args << QString::fromLatin1(Botoes[botao]);
    p.start(QCoreApplication::applicationFilePath(), args);
    EsperaProcesso(p, args.join(u' '), LimiteFilho);
    const QList<QByteArray> r = p.readAllStandardOutput().trimmed().split(' ');
    if (qstrcmp(lado, "--motor") == 0) {
        t.motor << r.value(0).toDouble();
        t.motorContagem << r.value(1).toDouble();
    } else if (botao >= 0) {
        t.premida[botao] << r.value(3).toDouble();
    } else {
        t.junta({r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble()});
    }
}

// The delete of an individual, each in its own transaction, on a copy of
// the BDP whose pages are already on the disk (so that a commit waits for
// its own writes only): the program's DadosInd::Elimina, and the engine
// running the very statements it ran (with their values) on a second copy.
struct Eliminacoes {
    QList<double> prog, motor;
};

QString copiaNoDisco(const QString &bdp, const QString &nome)
{
    const QString copia = QFileInfo(bdp).dir().filePath(nome);
    QFile::remove(copia);
    QFile::remove(copia + QStringLiteral("-journal"));
    if (!QFile::copy(bdp, copia))
        std::exit(1);
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    const int fd = ::open(QFile::encodeName(copia).constData(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
    return copia;
}

Eliminacoes elimina(const QString &bdp)
{
    constexpr int Quantos = 20;
    const QString copiaProg = copiaNoDisco(bdp, QStringLiteral("eliminar-programa.qmb"));
    const QString copiaMotor = copiaNoDisco(bdp, QStringLiteral("eliminar-motor.qmb"));
    Eliminacoes r;
    QList<QStringList> feitas;
    if (!AbreBDP(copiaProg))
        std::exit(1);
    // Individuals from the middle of the parish, with their families.
    const qint64 total = cnBDP().valor(QStringLiteral("SELECT MAX(nind) FROM individuo")).toLongLong();
    QStringList *atual = nullptr;
    sqlite3_trace_v2(cnBDP().handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *p, void *) {
        auto *l = *static_cast<QStringList **>(ctx);
        if (char *e = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
            if (l)
                *l << QString::fromUtf8(e);
            sqlite3_free(e);
        }
        return 0;
    }, &atual);
    for (qint64 n = total / 2; r.prog.size() < Quantos && n < total; n += 7) {
        feitas << QStringList();
        atual = &feitas.last();
        QElapsedTimer t;
        t.start();
        DadosInd::Elimina(n);
        r.prog << t.nsecsElapsed() / 1e9;
        atual = nullptr;
    }
    sqlite3_trace_v2(cnBDP().handle(), 0, nullptr, nullptr);
    cnBDP().fechar();
    {
        MotorNu m(copiaMotor, true);
        for (const QStringList &sqls : feitas) {
            QElapsedTimer t;
            t.start();
            for (const QString &sql : sqls)
                m.corre(sql);
            r.motor << t.nsecsElapsed() / 1e9;
        }
    }
    QFile::remove(copiaProg);
    QFile::remove(copiaMotor);
    return r;
}

// The alteration confirmed with the count pending and with it in, each in
// new processes, cold, on one copy of the BDP already on the disk;
// alternating, so that both meet the same disk.
struct Confirmacoes {
    // Per window: the count pending, then in.
    QList<double> t[2][2];
    // Confirmations meant to find the count pending that did not.
    int semPendente = 0;
};

Confirmacoes confirmacoes(const QString &bdp)
{
    Confirmacoes r;
    const QString copia = copiaNoDisco(bdp, QStringLiteral("confirmar.qmb"));
    const QStringList janelas = {QStringLiteral("frmInd"), QStringLiteral("frmFam")};
    for (int k = 0; k < Processos; ++k)
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 2; ++m) {
                QProcess p;
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                const QStringList args = {QStringLiteral("--confirmar"), copia, janelas[j], QStringLiteral("fria"),
                                          m == 0 ? QStringLiteral("pendente") : QStringLiteral("contada")};
                p.start(QCoreApplication::applicationFilePath(), args);
                EsperaProcesso(p, args.join(u' '), LimiteFilho);
                const QList<QByteArray> l = p.readAllStandardOutput().trimmed().split(' ');
                r.t[j][m] << l.value(0).toDouble();
                if (m == 0 && l.value(1).toInt() == 0)
                    ++r.semPendente;
            }
    QFile::remove(copia);
    return r;
}

// The jumps, each in a new process, the file in the cache ("morna") or
// dropped from it after the window's count ("fria"); alternating.
struct Saltos {
    // Per window and way: the record shown, "N de M".
    QList<double> mostrado[2][2], contado[2][2];
};

Saltos saltos(const QString &bdp)
{
    constexpr int Vezes = 7;
    Saltos r;
    const QStringList janelas = {QStringLiteral("frmInd"), QStringLiteral("frmFam")};
    AqueceCache(bdp);
    for (int k = 0; k < Vezes; ++k)
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 2; ++m) {
                QProcess p;
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                const QStringList args = {QStringLiteral("--saltar"), bdp, janelas[j],
                                          m == 0 ? QStringLiteral("morna") : QStringLiteral("fria")};
                p.start(QCoreApplication::applicationFilePath(), args);
                EsperaProcesso(p, args.join(u' '), LimiteFilho);
                const QList<QByteArray> l = p.readAllStandardOutput().trimmed().split(' ');
                r.mostrado[j][m] << l.value(0).toDouble();
                r.contado[j][m] << l.value(1).toDouble();
                if (m == 1)
                    AqueceCache(bdp);
            }
    return r;
}

QString minMedMax(const QList<double> &l)
{
    return QStringLiteral("%1 ms (%2-%3)")
        .arg(Mediana(l) * 1e3, 0, 'f', 1)
        .arg(*std::min_element(l.cbegin(), l.cend()) * 1e3, 0, 'f', 1)
        .arg(*std::max_element(l.cbegin(), l.cend()) * 1e3, 0, 'f', 1);
}

void escreveSaltos(const Saltos &s)
{
    const char *nomes[2] = {"frmInd", "frmFam"};
    const char *modos[2] = {"ficheiro em cache", "a frio"};
    for (int j = 0; j < 2; ++j)
        for (int m = 0; m < 2; ++m)
            std::printf("  %s salto ao registo do meio com a contagem lida (%s), medianas de %d (mín-máx): registo"
                        " mostrado %s, \"N de M\" %s\n",
                        nomes[j], modos[m], int(s.contado[j][m].size()), qPrintable(minMedMax(s.mostrado[j][m])),
                        qPrintable(minMedMax(s.contado[j][m])));
}

struct Resultado {
    QString bdp;
    int individuos = 0;
    Confirmacoes confirmar;
    // Per window: warm, first, cold.
    Tempos t[2][3];
    double passo[2] = {0, 0};
    double memSem = 0, memCom = 0;
    Eliminacoes eliminar;
    Saltos saltar;
};

Resultado mede(const QString &bdp, int passos)
{
    Resultado r;
    r.bdp = bdp;
    const QStringList janelas = {QStringLiteral("frmInd"), QStringLiteral("frmFam")};
    // First of a session, each in new processes, program and floor in turn:
    // the whole file in the cache first, as after any earlier use of it.
    // Then cold, the file dropped before each.
    for (int j = 0; j < 2; ++j) {
        AqueceCache(bdp);
        for (int k = 0; k < Processos; ++k) {
            noutroProcesso("--programa", bdp, janelas[j], false, r.t[j][1]);
            noutroProcesso("--motor", bdp, janelas[j], false, r.t[j][1]);
            for (int b = 0; b < 2; ++b)
                noutroProcesso("--programa", bdp, janelas[j], false, r.t[j][1], b);
        }
        for (int k = 0; k < Processos; ++k) {
            noutroProcesso("--programa", bdp, janelas[j], true, r.t[j][2]);
            noutroProcesso("--motor", bdp, janelas[j], true, r.t[j][2]);
            for (int b = 0; b < 2; ++b)
                noutroProcesso("--programa", bdp, janelas[j], true, r.t[j][2], b);
        }
    }

    // Warm: in this process, after one untimed opening.
    AqueceCache(bdp);
    aqueceQt();
    r.memSem = MemoriaMb();
    if (!AbreBDP(bdp))
        std::exit(1);
    r.individuos = cnBDP().valor(QStringLiteral("SELECT COUNT(*) FROM individuo")).toInt();
    for (int j = 0; j < 2; ++j) {
        abreJanela(janelas[j]);
        fechaJanela(janelas[j]);
        for (int k = 0; k < Quentes; ++k) {
            r.t[j][0].junta(abreJanela(janelas[j]));
            fechaJanela(janelas[j]);
            const auto [registo, contagem] = abreNoMotor(bdp, janelas[j]);
            r.t[j][0].motor << registo;
            r.t[j][0].motorContagem << contagem;
            for (int b = 0; b < 2; ++b) {
                r.t[j][0].premida[b] << abreJanela(janelas[j], Botoes[b]).premida;
                fechaJanela(janelas[j]);
            }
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
    r.eliminar = elimina(bdp);
    r.confirmar = confirmacoes(bdp);
    r.saltar = saltos(bdp);
    return r;
}

void escreveConfirmacoes(const Confirmacoes &c)
{
    const char *nomes[2] = {"frmInd", "frmFam"};
    for (int j = 0; j < 2; ++j)
        std::printf("  %s alteração confirmada a frio (\">\", \"&Alterar\", um valor, confirmar), medianas de %d: com a"
                    " contagem pendente %.1f ms (%.1f-%.1f), sem contagem pendente %.1f ms (%.1f-%.1f)\n",
                    nomes[j], int(c.t[j][0].size()), Mediana(c.t[j][0]) * 1e3,
                    *std::min_element(c.t[j][0].cbegin(), c.t[j][0].cend()) * 1e3,
                    *std::max_element(c.t[j][0].cbegin(), c.t[j][0].cend()) * 1e3, Mediana(c.t[j][1]) * 1e3,
                    *std::min_element(c.t[j][1].cbegin(), c.t[j][1].cend()) * 1e3,
                    *std::max_element(c.t[j][1].cbegin(), c.t[j][1].cend()) * 1e3);
    if (c.semPendente)
        std::printf("  (%d confirmações encontraram a contagem já lida)\n", c.semPendente);
}

QString razao(double p, double m) { return m > 0 ? QString::number(p / m, 'f', 1) + u'x' : QStringLiteral("-"); }

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    SilenciaPlataforma();
    DialogosSemEcra();
    QStringList args = app.arguments();
    if (args.value(1).startsWith(QLatin1String("--programa")) || args.value(1) == QLatin1String("--motor")
        || args.value(1) == QLatin1String("--confirmar") || args.value(1) == QLatin1String("--saltar"))
        return filho(args);

    int passos = 300;
    bool soConfirmar = false, soSaltar = false;
    QStringList bdps;
    for (const QString &a : args.mid(1)) {
        if (a.startsWith(QLatin1String("--passos=")))
            passos = a.mid(9).toInt();
        else if (a == QLatin1String("--so-confirmar"))
            soConfirmar = true;
        else if (a == QLatin1String("--so-saltar"))
            soSaltar = true;
        else
            bdps << a;
    }
    if (bdps.isEmpty())
        for (int n : {10000, 100000, 1000000})
            bdps << BdpEmCache(n);
    if (soConfirmar || soSaltar) {
        const QString carga = CargaDaMaquina();
        for (const QString &b : bdps) {
            std::printf("%s\n", qPrintable(b));
            std::fflush(stdout);
            if (soConfirmar)
                escreveConfirmacoes(confirmacoes(b));
            if (soSaltar)
                escreveSaltos(saltos(b));
        }
        std::printf("Carga da máquina (1, 5, 15 min): %s no início, %s no fim.\n", qPrintable(carga),
                    qPrintable(CargaDaMaquina()));
        return 0;
    }

    QList<Resultado> rs;
    const QString cargaAntes = CargaDaMaquina();
    for (const QString &b : bdps) {
        std::printf("A medir %s...\n", qPrintable(b));
        std::fflush(stdout);
        rs << mede(b, passos);
    }

    const char *nomes[2] = {"frmInd", "frmFam"};
    const char *modos[3] = {"quente", "primeira da sessão", "fria (ficheiro fora da cache)"};
    std::printf("\nCarga da máquina (1, 5, 15 min): %s no início, %s no fim.\n", qPrintable(cargaAntes),
                qPrintable(CargaDaMaquina()));
    std::printf("Abrir a janela no 1.º registo, medianas em ms, programa / motor (razão): do comando até pintada, e"
                " até responder (pronta); o motor lê o que a janela lê para o 1.º registo. \"de N\" (a contagem)"
                " aparece ao fim do tempo indicado; o motor a seguir lê a contagem.\n");
    for (const Resultado &r : rs) {
        std::printf("%d indivíduos (%s)\n", r.individuos, qPrintable(r.bdp));
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 3; ++m) {
                const Tempos &t = r.t[j][m];
                const double pi = Mediana(t.pintada) * 1e3, pr = Mediana(t.pronta) * 1e3,
                             c = Mediana(t.contada) * 1e3, mo = Mediana(t.motor) * 1e3,
                             mc = Mediana(t.motorContagem) * 1e3;
                std::printf("  %s %-30s pintada %6.1f / %5.1f (%s), pronta %6.1f / %5.1f (%s), \"de N\" %6.1f / %6.1f"
                            " (%s)\n",
                            nomes[j], modos[m], pi, mo, qPrintable(razao(pi, mo)), pr, mo, qPrintable(razao(pr, mo)), c,
                            mc, qPrintable(razao(c, mc)));
                const double se = Mediana(t.premida[0]) * 1e3, ul = Mediana(t.premida[1]) * 1e3;
                std::printf("  %s %-30s \">\" premido quando pronta, atendido %6.1f / %5.1f (%s), \">|\" %6.1f / %5.1f"
                            " (%s)%s\n",
                            nomes[j], "", se, mo, qPrintable(razao(se, mo)), ul, mo, qPrintable(razao(ul, mo)),
                            se >= 100 || ul >= 100 ? "  << fora do objectivo (< 100 ms)" : "");
            }
        std::printf("  passo \">\": frmInd %.3f ms, frmFam %.3f ms (objectivo < 1 ms)\n", r.passo[0] * 1e3,
                    r.passo[1] * 1e3);
        std::printf("  memória: sem BDP %.1f MB, com as duas janelas %.1f MB (+%.1f)\n", r.memSem, r.memCom,
                    r.memCom - r.memSem);
        const double ep = Mediana(r.eliminar.prog) * 1e3, em = Mediana(r.eliminar.motor) * 1e3;
        std::printf("  eliminar um indivíduo (cópia já no disco, %d vezes): %.2f / %.2f ms (%s) (objectivo < 5 ms)\n",
                    int(r.eliminar.prog.size()), ep, em, qPrintable(razao(ep, em)));
        escreveConfirmacoes(r.confirmar);
        escreveSaltos(r.saltar);
    }
    if (rs.size() > 1) {
        std::printf("Do mais pequeno ao maior, pronta (objectivo: <= 1.3x; < 100 ms a frio):\n");
        for (int j = 0; j < 2; ++j)
            for (int m = 0; m < 3; ++m) {
                const double a = Mediana(rs.first().t[j][m].pronta), b = Mediana(rs.last().t[j][m].pronta);
                std::printf("  %s %-30s %.1f -> %.1f ms (%.2fx)%s\n", nomes[j], modos[m], a * 1e3, b * 1e3,
                            a > 0 ? b / a : 0.0,
                            (m < 2 && b > 1.3 * a) || (m == 2 && b >= 0.1) ? "  << fora do objectivo" : "");
            }
    }
    return 0;
}
