// Writes a synthetic BDP: bench_gera_bdp <ficheiro.qmb> [indivíduos] [famílias]
#include "GeradorBDP.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: %s ficheiro.qmb [individuos=100000] [familias=40000]\n", argv[0]);
        // Status 2 marks wrong usage, 1 a failed generation.
        return 2;
    }
    // The defaults apply only when an argument is absent: text that is not a number becomes 0 and
    // is passed on as such.
    const int ind = a.size() > 2 ? a[2].toInt() : 100000;
    const int fam = a.size() > 3 ? a[3].toInt() : 40000;
    QElapsedTimer t;
    t.start();
    try {
        GeraBDP(a[1], ind, fam);
    } catch (const ErroQMB &e) {
        std::fprintf(stderr, "erro %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    // Closed before the clock is read, so the printed time includes the closing.
    cnBDP().fechar();
    std::printf("%d indivíduos e %d famílias em %lld ms\n", ind, fam, t.elapsed());
    return 0;
}
