#include "ApoioBench.h"
#include "GeradorBDP.h"
#include "core/LigacaoBDP.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

double TempoShell(const QString &bdp, const QString &script, int repeticoes)
{
    QTemporaryDir dir;
    const QString ficheiro = dir.filePath("consultas.sql");
    QFile f(ficheiro);
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    QList<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QProcess p;
        p.setStandardInputFile(ficheiro);
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start("sqlite3", {bdp});
        p.waitForFinished(-1);
        tempos << t.nsecsElapsed() / 1e9;
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

QString BdpDoBench(const QString &dado, const QTemporaryDir &dir)
{
    if (!dado.isEmpty())
        return dado;
    const QString bdp = dir.filePath("sintetica.qmb");
    std::printf("A gerar BDP sintética (100000 indivíduos, 40000 famílias)...\n");
    GeraBDP(bdp, 100000, 40000);
    cnBDP().fechar();
    return bdp;
}

double MemoriaMb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray nome = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(nome.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
