// Opening the individual and family windows on a large parish and stepping
// through their records, next to the sqlite3 shell running the same browse
// and row queries on the same file.
//
//   bench_janelas [ficheiro.qmb] [passos=1000]
//
// Without a file, a synthetic BDP of 100,000 individuals and 40,000
// families is written to a temporary folder first. A given file is copied
// first: the deletes timed here leave it as it was.
#include "ApoioBench.h"
#include "GeradorBDP.h"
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
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace {

// Queries a place combo's working list runs, one per level.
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

// The bound parameter written as a literal: the shell takes no parameters.
// Only numbers of our own choosing go in.
QString comNumero(QString sql, qint64 n)
{
    return sql.replace(u'?', QString::number(n)) + u';';
}

QList<qint64> primeiros(const QString &sqlLista, int n)
{
    QList<qint64> l;
    QSqlQuery q = cnBDP().exec(sqlLista);
    while (l.size() < n && q.next())
        l << q.value(0).toLongLong();
    return l;
}

struct Medida {
    double abrir = 0, passos = 0;
};

// What DadosInd::Elimina runs, for the shell (the family links of the
// synthetic BDP's individuals are cleared the same way, by key).
QString eliminaNoShell(qint64 n)
{
    static const char *const sql[] = {
        "DELETE FROM residencia WHERE tiporesid = 'i' AND numero = ?",
        "DELETE FROM profissoes WHERE nind = ?",
        "DELETE FROM legadosprofanos WHERE nind = ?",
        "DELETE FROM rituaismorte WHERE nind = ?",
        "DELETE FROM assinatura WHERE nind = ?",
        "DELETE FROM assistente WHERE tipoacto = 'b' AND entidade = ?",
        "DELETE FROM assistente WHERE nind = ?",
        "DELETE FROM passaporte WHERE nind = ?",
        "SELECT nfamilia FROM familias WHERE nind = ?",
        "DELETE FROM familias WHERE nind = ?",
        "UPDATE individuo SET primpadrebapt = NULL, funcprimpbapt = NULL WHERE primpadrebapt = ?",
        "UPDATE individuo SET segpadrebapt = NULL, funcsegpbapt = NULL WHERE segpadrebapt = ?",
        "UPDATE individuo SET primpadreobito = NULL, funcprimpobito = NULL WHERE primpadreobito = ?",
        "UPDATE individuo SET testamenteiro = NULL WHERE testamenteiro = ?",
        "UPDATE familia SET primpadrecasam = NULL, funcprimpcasam = NULL WHERE primpadrecasam = ?",
        "UPDATE familia SET segpadrecasam = NULL, funcsegpcasam = NULL WHERE segpadrecasam = ?",
        "UPDATE legadosprofanos SET nindherd = NULL WHERE nindherd = ?",
        "DELETE FROM individuo WHERE nind = ?",
    };
    QString s = QStringLiteral("BEGIN;");
    for (const char *x : sql)
        s += comNumero(QString::fromLatin1(x), n);
    return s + QStringLiteral("COMMIT;");
}

void relata(const char *nome, const Medida &prog, const Medida &shell, int passos)
{
    std::printf("%s\n", nome);
    std::printf("  abrir no 1.º registo: programa %.1f ms, shell %.1f ms, razão %.2f (objectivo < 100 ms, o mesmo em qualquer paróquia)\n",
                prog.abrir * 1e3, shell.abrir * 1e3, shell.abrir > 0 ? prog.abrir / shell.abrir : 0.0);
    std::printf("  %d passos: programa %.1f ms (%.3f ms/passo, objectivo < 1), shell %.1f ms, razão %.2f\n", passos,
                prog.passos * 1e3, prog.passos * 1e3 / passos, shell.passos * 1e3,
                shell.passos > 0 ? prog.passos / shell.passos : 0.0);
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    QString bdp = args.size() > 1 ? args[1] : QString();
    const int passos = args.size() > 2 ? args[2].toInt() : 1000;
    if (bdp.isEmpty()) {
        bdp = dir.filePath("sintetica.qmb");
        std::printf("A gerar BDP sintética (100000 indivíduos, 40000 famílias)...\n");
        GeraBDP(bdp, 100000, 40000);
        cnBDP().fechar();
    } else {
        const QString copia = dir.filePath("copia.qmb");
        if (!QFile::copy(bdp, copia))
            return 1;
        bdp = copia;
    }

    // Qt's own first-use costs (style, fonts) are not the windows': pay them
    // on a throwaway widget first.
    {
        QWidget aquecimento;
        auto *l = new QVBoxLayout(&aquecimento);
        l->addWidget(new QLineEdit);
        l->addWidget(new QComboBox);
        l->addWidget(new QTableView);
        l->addWidget(new QTabWidget);
        aquecimento.show();
        app.processEvents();
    }
    const double memSemBdp = MemoriaMb();

    if (!AbreBDP(bdp))
        return 1;

    const QList<qint64> inds = primeiros(DadosInd::SqlLista(), passos + 1);
    const QList<qint64> fams = primeiros(DadosFam::SqlLista(), passos + 1);
    // Individuals to delete, from the middle of the parish.
    const qint64 total = cnBDP().valor(QStringLiteral("SELECT MAX(nind) FROM individuo")).toLongLong();
    QList<qint64> aEliminar;
    for (qint64 n = total / 2; aEliminar.size() < 20 && n < total; n += 7)
        aEliminar << n;
    // The same again without waiting for the disk at each commit: what the
    // delete itself costs.
    QList<qint64> aEliminarSemSync;
    for (qint64 n = total / 3; aEliminarSemSync.size() < 20 && n < total; n += 7)
        aEliminarSemSync << n;

    // Program: the individual window.
    Medida pInd, pFam, sInd, sFam;
    {
        QElapsedTimer t;
        t.start();
        frmInd *w = Janelas::carregar<frmInd>();
        w->Mostrar();
        w->adoInd->Refresh();
        w->adoInd->recordset().moveFirst();
        app.processEvents();
        pInd.abrir = t.nsecsElapsed() / 1e9;
        t.restart();
        QPushButton *seguinte = w->findChild<QPushButton *>("cmdSeg");
        for (int i = 0; i < passos; ++i)
            seguinte->click();
        pInd.passos = t.nsecsElapsed() / 1e9;
    }
    {
        QElapsedTimer t;
        t.start();
        frmFam *w = Janelas::carregar<frmFam>();
        w->Mostrar();
        w->adoFam->Refresh();
        w->adoFam->recordset().moveFirst();
        app.processEvents();
        pFam.abrir = t.nsecsElapsed() / 1e9;
        t.restart();
        QPushButton *seguinte = w->findChild<QPushButton *>("cmdSeg");
        for (int i = 0; i < passos; ++i)
            seguinte->click();
        pFam.passos = t.nsecsElapsed() / 1e9;
    }
    const double memJanelas = MemoriaMb();
    Janelas::obter<frmFam>()->Descarregar();
    Janelas::obter<frmInd>()->Descarregar();

    // Deleting individuals, each in its own transaction.
    double eliminar = 0;
    {
        QElapsedTimer t;
        t.start();
        for (qint64 n : aEliminar)
            DadosInd::Elimina(n);
        eliminar = t.nsecsElapsed() / 1e9 / aEliminar.size();
    }
    double eliminarSemSync = 0;
    {
        cnBDP().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        QElapsedTimer t;
        t.start();
        for (qint64 n : aEliminarSemSync)
            DadosInd::Elimina(n);
        eliminarSemSync = t.nsecsElapsed() / 1e9 / aEliminarSemSync.size();
    }
    cnBDP().fechar();

    // The shell: the same browse list, code and place lists, and row queries.
    QString comum;
    for (const char *s : ListasLocais)
        comum += QString::fromLatin1(s) + u';';
    for (const char *c : Categorias)
        comum += QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = '%1';").arg(c);
    auto linhaInd = [](qint64 n) { return comNumero(DadosInd::SqlLinha(), n) + comNumero(DadosInd::SqlFamilias(), n); };
    auto linhaFam = [](qint64 n) {
        return comNumero(QStringLiteral("SELECT * FROM familia WHERE nfamilia = ?"), n)
            + comNumero(QStringLiteral("SELECT fs.nind, i.sexo, fs.idade, fs.estadocivil, fs.numcasam FROM familias fs "
                                       "LEFT JOIN individuo i ON i.nind = fs.nind WHERE fs.nfamilia = ?"), n)
            + comNumero(QStringLiteral("SELECT nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito FROM individuo "
                                       "WHERE nind IN (SELECT nind FROM familias WHERE nfamilia = ?)"), n)
            + comNumero(DadosFam::SqlFilhos(), n);
    };
    const double arranque = TempoShell(bdp, QStringLiteral("SELECT 1;"));
    // The shell reads what the program now reads on opening: the first key
    // and the count.
    auto abertura = [](const char *tabela, const char *chave) {
        return QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 LIMIT 1;SELECT COUNT(*) FROM %1;")
            .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave));
    };
    QString s = abertura(DadosInd::TabelaLista, DadosInd::ChaveLista) + comum + linhaInd(inds.value(0));
    sInd.abrir = std::max(0.0, TempoShell(bdp, s) - arranque);
    s.clear();
    for (int i = 1; i <= passos && i < inds.size(); ++i)
        s += linhaInd(inds[i]);
    sInd.passos = std::max(0.0, TempoShell(bdp, s) - arranque);
    s = abertura(DadosFam::TabelaLista, DadosFam::ChaveLista) + comum + linhaFam(fams.value(0));
    sFam.abrir = std::max(0.0, TempoShell(bdp, s) - arranque);
    s.clear();
    for (int i = 1; i <= passos && i < fams.size(); ++i)
        s += linhaFam(fams[i]);
    sFam.passos = std::max(0.0, TempoShell(bdp, s) - arranque);

    // The shell deletes others (the program's are gone), from the same part.
    s.clear();
    for (qint64 n : aEliminar)
        s += eliminaNoShell(n + 1);
    const double sEliminar = std::max(0.0, TempoShell(bdp, s, 1) - arranque) / aEliminar.size();
    s = QStringLiteral("PRAGMA synchronous = OFF;");
    for (qint64 n : aEliminarSemSync)
        s += eliminaNoShell(n + 1);
    const double sEliminarSemSync = std::max(0.0, TempoShell(bdp, s, 1) - arranque) / aEliminarSemSync.size();

    std::printf("BDP: %s (arranque do shell %.1f ms, descontado)\n", qPrintable(bdp), arranque * 1e3);
    relata("frmInd", pInd, sInd, passos);
    relata("frmFam", pFam, sFam, passos);
    std::printf("memória: sem BDP %.1f MB, com as duas janelas abertas %.1f MB (+%.1f MB, objectivo <= 15)\n",
                memSemBdp, memJanelas, memJanelas - memSemBdp);
    std::printf("eliminar um indivíduo: programa %.2f ms, shell %.2f ms, razão %.2f (objectivo < 5 ms)\n",
                eliminar * 1e3, sEliminar * 1e3, sEliminar > 0 ? eliminar / sEliminar : 0.0);
    std::printf("  sem esperar pelo disco: programa %.2f ms, shell %.2f ms, razão %.2f\n", eliminarSemSync * 1e3,
                sEliminarSemSync * 1e3, sEliminarSemSync > 0 ? eliminarSemSync / sEliminarSemSync : 0.0);
    return 0;
}
