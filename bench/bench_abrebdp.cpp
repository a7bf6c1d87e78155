// Opening a large BDP with AbreBDP (connection, checks and schema upgrade),
// repeated on the same file; the median is printed.
//
//   bench_abrebdp [ficheiro.qmb] [repetições=21]
//
// Without a file, a synthetic BDP of 100,000 individuals and 40,000
// families is written to a temporary folder first.
#include "ApoioBench.h"
#include "GeradorBDP.h"
#include "app/AplicacaoQMB.h"
#include "core/EstruturaBDP.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacaoQMB app(argc, argv);
    DialogosSemEcra();
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString bdp = BdpDoBenchmark(args.size() > 1 ? args[1] : QString(), dir);
    const int repeticoes = std::max(1, args.size() > 2 ? args[2].toInt() : 21);
    // The first open may upgrade and stamp the file: not timed.
    if (!AbreBDP(bdp))
        return 1;
    cnBDP().fechar();

    std::vector<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        const bool ok = AbreBDP(bdp);
        tempos.push_back(t.nsecsElapsed() / 1e6);
        cnBDP().fechar();
        if (!ok)
            return 1;
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("BDP de %.1f MB: AbreBDP mediana %.2f ms (mín. %.2f, máx. %.2f, %d vezes)\n",
                QFileInfo(bdp).size() / 1e6, tempos[tempos.size() / 2], tempos.front(), tempos.back(), repeticoes);

    // Where the time goes: the lock file, the checks by the file and by the
    // engine, the upgrade's pass.
    auto mediana = [&](const std::function<void()> &f) {
        std::vector<double> t;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer r;
            r.start();
            f();
            t.push_back(r.nsecsElapsed() / 1e6);
        }
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    };
    const double bloqueio = mediana([&] {
        BloqueioBDP b;
        b.adquire(bdp + QStringLiteral(".medida"));
    });
    // What is decided by the file before the engine opens it: another
    // program holding it, its other names; and the record of the name it is
    // opened under, written at the opening and marked at the close.
    const double ficheiro = mediana([&] {
        BloqueioBDP::verificaLivre(bdp);
        VerificaNomeUnico(bdp);
    });
    const double registo = mediana([&] { TerminaTrabalho(LembraNomeDeTrabalho(bdp)); });
    // The checks that a crash's journal is not beside another name and that
    // no -wal lies beside a BDP that cannot own one.
    const double alheios = mediana([&] {
        VerificaNomeDeTrabalho(bdp);
        VerificaWalAlheio(bdp);
    });
    if (!AbreBDP(bdp))
        return 1;
    // Whether Qt's driver runs the engine this program links.
    const double motor = mediana([] {
        if (MotorDoCondutor(cnBDP().db()) != MotorLigado())
            std::exit(1);
    });
    const double verifica = mediana([&] { VerificaBDP(cnBDP().handle(), bdp); });
    const double colunas = mediana([&] { FaltasEsquemaBDP(cnBDP().handle()); });
    const double actualiza = mediana([] { ActualizaEstrutura(); });
    // Made at an opening only after a crash, when nothing proves whose a
    // journal is: every page read, every index against its table.
    const double completa = mediana([&] { DanoSemJournal(bdp); });
    cnBDP().fechar();
    std::printf("  ficheiro de bloqueio %.2f ms, dono e nomes do ficheiro %.2f ms, registo do nome de trabalho "
                "(abrir e fechar) %.2f ms, journal do nome antigo e -wal alheio %.3f ms, motor do condutor %.3f ms, "
                "verificações %.2f ms (das quais tabelas e colunas %.2f ms), actualização da estrutura %.2f ms; "
                "só depois de uma queda: verificação completa %.1f ms\n",
                bloqueio, ficheiro, registo, alheios, motor, verifica, colunas, actualiza, completa);
    return 0;
}
