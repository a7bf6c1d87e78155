// Creation of a BDP with the full reference lists: the program's creation
// against the same rows loaded by the sqlite3 shell (one transaction of
// INSERTs from a .sql file). Prints both times and their ratio.
//
//   bench_criabdp [repetições]        (QMB_DATA_DIR chooses the data folder)
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Takes the list by value, so sorting leaves the caller's order alone. With an even count the
// upper of the two middle values is answered (index 2 of 4); an empty list gives 0.
double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

// Inner quotes are doubled, as SQL requires: D'Ouro becomes 'D''Ouro'. An empty value becomes '',
// not NULL.
QString literal(const QString &v) { return QLatin1Char('\'') + QString(v).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); }

// The creation as one SQL text for the shell: the table script and every
// data row as an INSERT, typed the way the program binds them.
QByteArray sqlDoShell(const QString &pasta, const QString &bdpDoPrograma)
{
    // Column types are read from the BDP the program has just built, so ConstroiBDP must have
    // finished on that file before this is called.
    QHash<QString, QHash<QString, bool>> numericas;   // table -> column -> is a number column
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tipos"));
        db.setDatabaseName(bdpDoPrograma);
        db.open();
        for (const FicheiroInicial &fi : FicheirosIniciais()) {
            QSqlQuery q(db);
            // Names are lowered here and again at the lookup below, so a data file's heading
            // matches its column whatever the case of either.
            q.prepare(QStringLiteral("SELECT lower(name), upper(type) FROM pragma_table_info(?)"));
            q.addBindValue(fi.tabela);
            q.exec();
            while (q.next()) {
                const QString t = q.value(1).toString();
                const bool texto = t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))
                                   || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("BLOB")) || t.isEmpty();
                // INT is looked for first, then the text markers: INTEGER and REAL count as
                // numbers, VARCHAR(50) and a column with no declared type as text.
                numericas[fi.tabela][q.value(0).toString()] = t.contains(QLatin1String("INT")) || !texto;
            }
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery alive on a connection being removed, hence the inner
    // block that destroys them first.
    QSqlDatabase::removeDatabase(QStringLiteral("tipos"));

    QString sql;
    QTextStream out(&sql);
    // A single transaction spares the shell a commit per row, which would otherwise dominate its
    // time.
    out << "BEGIN;\n";
    for (const QString &linha : LeLinhasWindows1252(GuiaoTabelas()))
        out << linha << ";\n";
    for (const FicheiroInicial &fi : FicheirosIniciais()) {
        const FicheiroDados f = LeFicheiroDados(QDir(pasta).filePath(fi.ficheiro));
        if (f.colunas.isEmpty())
            continue;
        // OR IGNORE skips a row that breaks a uniqueness rule instead of stopping the load; the
        // row counts compared at the end of main show any resulting difference.
        const QString cabeca =
            QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (").arg(fi.tabela, f.colunas.join(QStringLiteral(", ")));
        for (const LinhaDados &l : f.linhas) {
            QStringList valores;
            for (int j = 0; j < l.valores.size(); ++j) {
                const QString &v = l.valores[j];
                // A number goes in unquoted and trimmed (" 12 " gives 12) and a blank one as NULL.
                // A heading the table does not have yields false and is quoted as text. Values
                // pair with headings by position, so a row must not hold more values than there
                // are headings.
                if (numericas[fi.tabela].value(f.colunas[j].toLower()))
                    valores << (v.trimmed().isEmpty() ? QStringLiteral("NULL") : v.trimmed());
                else
                    valores << literal(v);
            }
            out << cabeca << valores.join(QStringLiteral(", ")) << ");\n";
        }
    }
    out << "COMMIT;\n";
    // The stream buffers its output; without the flush the end of the script could be absent from
    // sql.
    out.flush();
    return sql.toUtf8();
}

// Sums the rows of the tables that have an initial data file. A database that does not open, or a
// table that cannot be counted, adds 0 rather than raising an error.
qint64 contaLinhas(const QString &caminho)
{
    qint64 n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conta"));
        db.setDatabaseName(caminho);
        if (db.open()) {
            for (const FicheiroInicial &fi : FicheirosIniciais()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(fi.tabela)) && q.next())
                    n += q.value(0).toLongLong();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conta"));
    return n;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, so at least one run is
    // timed.
    const int repeticoes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QString pasta = qEnvironmentVariable("QMB_DATA_DIR");
    if (pasta.isEmpty())
        pasta = QStringLiteral(QMB_SOURCE_DATA_DIR);
    QTemporaryDir dir;

    try {
        QList<double> programa, shell;
        qint64 linhasPrograma = 0, linhasShell = 0;
        QByteArray sql;
        for (int i = 0; i < repeticoes; ++i) {
            // A new name per repetition makes each run create its file from nothing.
            const QString caminho = dir.filePath(QStringLiteral("programa%1.qmb").arg(i));
            QElapsedTimer t;
            t.start();
            ConstroiBDP(caminho, pasta);
            programa << t.nsecsElapsed() / 1e6;
            // The count and the script come from the first BDP alone, after its time has been
            // taken, so neither enters the measurement.
            if (i == 0) {
                linhasPrograma = contaLinhas(caminho);
                sql = sqlDoShell(pasta, caminho);
                QFile f(dir.filePath(QStringLiteral("carga.sql")));
                if (!f.open(QIODevice::WriteOnly) || f.write(sql) != sql.size()) {
                    std::fprintf(stderr, "não foi possível escrever carga.sql\n");
                    return 1;
                }
            }
        }
        for (int i = 0; i < repeticoes; ++i) {
            const QString caminho = dir.filePath(QStringLiteral("shell%1.qmb").arg(i));
            QProcess p;
            p.setStandardInputFile(dir.filePath(QStringLiteral("carga.sql")));
            QElapsedTimer t;
            t.start();
            // With -bail the shell stops at the first failing statement and exits non-zero, which
            // the next test catches. The time taken includes starting the process.
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), caminho});
            // A false answer from waitForFinished covers both a shell that could not be started
            // and one still running after two minutes.
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                std::fprintf(stderr, "sqlite3 falhou: %s\n", p.readAllStandardError().constData());
                return 1;
            }
            shell << t.nsecsElapsed() / 1e6;
            if (i == 0)
                linhasShell = contaLinhas(caminho);
        }
        // The shell's own start, for reference.
        QList<double> arranque;
        // This start-up time is printed beside the shell's median but not subtracted from it, nor
        // from the ratio.
        for (int i = 0; i < repeticoes; ++i) {
            QProcess p;
            QElapsedTimer t;
            t.start();
            p.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:"), QStringLiteral(".quit")});
            p.waitForFinished(30000);
            arranque << t.nsecsElapsed() / 1e6;
        }

        const double mp = mediana(programa), ms = mediana(shell);
        std::printf("Criação de uma BDP com as listas completas (%lld linhas de dados; mediana de %d)\n",
                    static_cast<long long>(linhasPrograma), repeticoes);
        std::printf("  programa (ConstroiBDP):      %8.1f ms\n", mp);
        std::printf("  shell sqlite3 (mesmas linhas): %6.1f ms  (arranque do sqlite3: %.1f ms)\n", ms,
                    mediana(arranque));
        std::printf("  razão programa / shell:      %8.2f  (objectivo: <= 2)\n", ms > 0 ? mp / ms : 0.0);
        // The times compare only if both sides loaded equally many rows; a difference makes the
        // exit status 1 although the figures have been printed.
        if (linhasShell != linhasPrograma) {
            std::printf("  AVISO: o shell carregou %lld linhas e o programa %lld\n",
                        static_cast<long long>(linhasShell), static_cast<long long>(linhasPrograma));
            return 1;
        }
    } catch (const ErroQMB &e) {
        std::fprintf(stderr, "Erro %d: %s\n", e.numero(), e.what());
        return 1;
    }
    return 0;
}
