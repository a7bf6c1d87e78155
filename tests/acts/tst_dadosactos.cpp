// The bequests and suffrages of an individual as their windows write them:
// the numbering, every column written, and an alteration refused (nothing
// written) once the stored row is no longer the one shown.
#include "BdpTeste.h"
#include "acts/DadosActos.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"

#include <QtTest>

#include <functional>

namespace {

struct Tabela {
    const char *nome;
    const char *chave;
    std::function<QList<LinhaGuardada>(qint64)> linhas;
    std::function<qint64(const Dono &, const LinhaGuardada &)> insere;
    std::function<void(const Dono &, const LinhaGuardada &, const LinhaGuardada &)> altera;
    std::function<void(const Dono &, const QVariant &)> elimina;
    LinhaGuardada primeira, segunda;   // every column a write takes
};

QList<Tabela> tabelas()
{
    return {
        {"legadosprofanos", "idlegprof", DadosActos::Legados,
         [](const Dono &d, const LinhaGuardada &c) { return DadosActos::InsereLegado(d, c); },
         [](const Dono &d, const LinhaGuardada &m, const LinhaGuardada &c) { DadosActos::AlteraLegado(d, m, c); },
         DadosActos::EliminaLegado,
         {{"nindherd", 2}, {"parentesco", 3}, {"bensmoveis", "a arca"}, {"bensraiz", "a vinha"}, {"obs", "nota"}},
         {{"nindherd", QVariant()}, {"parentesco", 1}, {"bensmoveis", QVariant()}, {"bensraiz", "o olival"},
          {"obs", QVariant()}}},
        {"rituaismorte", "idlegpio", DadosActos::Rituais, DadosActos::InsereRitual, DadosActos::AlteraRitual,
         DadosActos::EliminaRitual,
         {{"tipolegpio", "missa"}, {"tipo", 1}, {"quantidade", 3.0}, {"valorunit", 1.5}, {"tipomoeda", "Re"},
          {"destino", "a igreja"}, {"numpadres", 2.0}, {"valortotal", 4.5}, {"obs", "nota"}},
         {{"tipolegpio", "esmola"}, {"tipo", QVariant()}, {"quantidade", QVariant()}, {"valorunit", QVariant()},
          {"tipomoeda", "Es"}, {"destino", QVariant()}, {"numpadres", QVariant()}, {"valortotal", 10.0},
          {"obs", QVariant()}}},
    };
}

// The stored row holds what was written, column by column (numbers as
// numbers, Nulls as Nulls).
void confere(const LinhaGuardada &guardada, const LinhaGuardada &escrita)
{
    for (auto it = escrita.begin(); it != escrita.end(); ++it) {
        const QVariant g = guardada.value(it.key());
        QVERIFY2(g.isNull() == it.value().isNull(), qPrintable(it.key()));
        if (!g.isNull())
            QCOMPARE(g.toString(), it.value().toString());
    }
}

}

class TestDadosActos : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui'), (3, 'Eva')");
    }
    void cleanup() { delete bdp; }

    void escritas()
    {
        const Dono Ana = *Donos::Le(QStringLiteral("i"), 1);
        for (const Tabela &t : tabelas()) {
            QCOMPARE(t.insere(Ana, t.primeira), qint64(1));
            QCOMPARE(t.insere(Ana, t.segunda), qint64(2));
            QList<LinhaGuardada> l = t.linhas(Ana.numero);
            QCOMPARE(l.size(), 2);
            confere(l[0], t.primeira);
            confere(l[1], t.segunda);

            // The first row, changed into the second's values.
            t.altera(Ana, l[0], t.segunda);
            const LinhaGuardada alterada = t.linhas(Ana.numero)[0];
            QCOMPARE(alterada.value(t.chave).toLongLong(), qint64(1));
            confere(alterada, t.segunda);

            // What the window showed is stale now: refused, nothing written.
            try {
                t.altera(Ana, l[0], t.primeira);
                QFAIL(t.nome);
            } catch (const ErroQMB &e) {
                QCOMPARE(e.numero(), int(ErroQMB::RegistoMudou));
            }
            confere(t.linhas(Ana.numero)[0], t.segunda);

            // The number freed by a delete is taken again by the next insert.
            t.elimina(Ana, 2);
            QCOMPARE(t.insere(Ana, t.primeira), qint64(2));
            QCOMPARE(t.linhas(Ana.numero).size(), 2);
            QCOMPARE(t.linhas(3).size(), 0);
        }
    }
};

QTEST_MAIN(TestDadosActos)
#include "tst_dadosactos.moc"
