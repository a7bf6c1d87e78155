#pragma once
// "Data Fixa?" beside its date in the individual and family windows, with no
// screen: a stored flag and date as a window shows them, what the user does,
// and the flag written, for the rule of each window. The windows' own
// tests drive the same cases through their boxes.
#include "core/RegistoMostrado.h"

#include <QVariant>
#include <QtTest>

namespace CasosDataFixa {

// What the user does in an alteration. A date typed or emptied runs the
// date's rule, which ticks or unticks the box.
enum class Gesto { Nada, TrocaCaixa, EscreveData, EscreveDataEDesmarca, ApagaData, ApagaDataEMarca };

using Regra = int (*)(bool marcada, const QVariant &data);

// The flag the alteration writes: the window's fields are the date, the flag
// as the rule gives it and the box (`mostrada` when shown), before and after
// the gesture.
inline QVariant escrita(Regra regra, const QVariant &guardada, bool mostrada, const QVariant &data, Gesto g)
{
    bool caixa = mostrada;
    QVariant naCaixa = data;
    const auto campos = [&] {
        return LinhaGuardada{{QStringLiteral("data"), naCaixa},
                             {QStringLiteral("fixa"), regra(caixa, naCaixa)},
                             {QStringLiteral("caixa"), caixa ? 1 : 0}};
    };
    RegistoMostrado r;
    r.mostrou({{QStringLiteral("data"), data}, {QStringLiteral("fixa"), guardada}}, campos);
    switch (g) {
    case Gesto::Nada: break;
    case Gesto::TrocaCaixa: caixa = !caixa; break;
    case Gesto::EscreveData: naCaixa = QStringLiteral("1851-07-08"); caixa = true; break;
    case Gesto::EscreveDataEDesmarca: naCaixa = QStringLiteral("1851-07-08"); caixa = false; break;
    case Gesto::ApagaData: naCaixa = QVariant(); caixa = false; break;
    case Gesto::ApagaDataEMarca: naCaixa = QVariant(); caixa = true; break;
    }
    return r.aEscrever(campos(), {QStringLiteral("fixa")},
                       {{QStringLiteral("data"), QStringLiteral("fixa"), QStringLiteral("caixa"), regra}})
        .value(QStringLiteral("fixa"));
}

// The stored flags a BDP may hold (one made without checks too) and whether
// the box shows each ticked: any number but 0, as SQL reads it.
struct Guardada {
    const char *nome;
    QVariant valor;
    bool marcada;
};
inline const QList<Guardada> &guardadas()
{
    static const QList<Guardada> g = {{"0", 0, false},
                                      {"1", 1, true},
                                      {"2", 2, true},
                                      {"-1", -1, true},
                                      {"4294967296", qint64(4294967296), true},
                                      {"Null", QVariant(), false}};
    return g;
}

// The rows: the stored flag and date, the gesture, and the flag written in
// the individual window (as checked) and in the family's (only beside a
// date). Untouched, a flag is written back as stored (a Null as the no its
// box shows).
inline void linhas()
{
    QTest::addColumn<QVariant>("guardada");
    QTest::addColumn<bool>("mostrada");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("gesto");
    QTest::addColumn<QVariant>("individuo");
    QTest::addColumn<QVariant>("familia");
    const QVariant data = QStringLiteral("1850-03-06"), sem;
    for (const auto &[nome, g, marcada] : guardadas()) {
        const QVariant intacta = g.isNull() ? QVariant(0) : g;
        const QVariant trocada = marcada ? 0 : 1;
        QTest::addRow("%s, com data, intacta", nome) << g << marcada << data << int(Gesto::Nada) << intacta << intacta;
        QTest::addRow("%s, sem data, intacta", nome) << g << marcada << sem << int(Gesto::Nada) << intacta << intacta;
        QTest::addRow("%s, com data, caixa trocada", nome)
            << g << marcada << data << int(Gesto::TrocaCaixa) << trocada << trocada;
        QTest::addRow("%s, sem data, caixa trocada", nome)
            << g << marcada << sem << int(Gesto::TrocaCaixa) << trocada << QVariant(0);
        QTest::addRow("%s, data escrita", nome) << g << marcada << sem << int(Gesto::EscreveData) << QVariant(1) << QVariant(1);
        QTest::addRow("%s, data escrita e desmarcada", nome)
            << g << marcada << sem << int(Gesto::EscreveDataEDesmarca) << QVariant(0) << QVariant(0);
        QTest::addRow("%s, data apagada", nome) << g << marcada << data << int(Gesto::ApagaData) << QVariant(0) << QVariant(0);
        QTest::addRow("%s, data apagada e marcada", nome)
            << g << marcada << data << int(Gesto::ApagaDataEMarca) << QVariant(1) << QVariant(0);
    }
}

// One row checked for a window's rule: the box shows the stored flag as
// expected, and the alteration writes what the window's column (`janela`:
// "individuo" or "familia") expects.
inline void confere(Regra regra, const char *janela)
{
    QFETCH(QVariant, guardada);
    QFETCH(bool, mostrada);
    QFETCH(QVariant, data);
    QFETCH(int, gesto);
    const QVariant esperada = *static_cast<QVariant *>(QTest::qData(janela, qMetaTypeId<QVariant>()));
    QCOMPARE(SimGuardado(guardada), mostrada);
    QCOMPARE(escrita(regra, guardada, mostrada, data, Gesto(gesto)), esperada);
}

}
