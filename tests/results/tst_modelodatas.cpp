// The date-criteria dialog as a model: the options of each opener, the
// check at "OK", the criterion handed over, and who is enabled at each step.
#include "results/ModeloDatas.h"

#include <QtTest>

namespace {
const auto Ind = AberturaDatas::Individuo;
const auto Fam = AberturaDatas::Familia;
}

class TestModeloDatas : public QObject {
    Q_OBJECT
private slots:
    void opcoes()
    {
        for (int o = 0; o < 4; ++o) {
            QVERIFY(ModeloDatas::OpcaoPermitida(Ind, o));
            QCOMPARE(ModeloDatas::OpcaoPermitida(Fam, o), o == 1 || o == 3);
        }
        QVERIFY(!ModeloDatas::OpcaoPermitida(Ind, -1));
    }

    void validaECriterio_data()
    {
        QTest::addColumn<bool>("intervalo");
        QTest::addColumn<QString>("fixa");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<bool>("aceite");
        QTest::addColumn<QString>("criterio");   // "de..ate", or "" for none
        const QString v = Datas::MascaraVazia;
        QTest::newRow("nada") << false << v << v << v << true << "";
        QTest::newRow("intervalo vazio") << true << v << v << v << true << "";
        QTest::newRow("fixa") << false << "02/03/1800" << v << v << true << "1800-03-02..1800-03-02";
        QTest::newRow("fixa parcial") << false << "02/03/18__" << v << v << false << "";
        QTest::newRow("fixa impossível") << false << "31/02/1800" << v << v << false << "";
        QTest::newRow("intervalo") << true << v << "01/01/1780" << "31/12/1799" << true << "1780-01-01..1799-12-31";
        QTest::newRow("sem fim") << true << v << "01/01/1780" << v << false << "";
        QTest::newRow("sem início") << true << v << v << "31/12/1799" << false << "";
        QTest::newRow("fim parcial") << true << v << "01/01/1780" << "31/12/____" << false << "";
        QTest::newRow("um só dia") << true << v << "01/01/1780" << "01/01/1780" << true << "1780-01-01..1780-01-01";
        QTest::newRow("invertido") << true << v << "31/12/1800" << "01/01/1790" << false << "invertido";
    }
    void validaECriterio()
    {
        QFETCH(bool, intervalo);
        QFETCH(QString, fixa);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(bool, aceite);
        QFETCH(QString, criterio);
        EstadoDatas e{1, intervalo, fixa, de, ate};
        QCOMPARE(ModeloDatas::Valida(e).isEmpty(), aceite);
        if (!aceite) {
            QCOMPARE(ModeloDatas::Valida(e),
                     criterio == "invertido" ? ModeloDatas::MsgIntervaloInvertido : ModeloDatas::MsgDataInvalida);
            return;
        }
        const auto c = ModeloDatas::Criterio(e, Fam);
        QCOMPARE(c ? c->de.toString(Qt::ISODate) + ".." + c->ate.toString(Qt::ISODate) : QString(), criterio);
        if (c)
            QCOMPARE(c->tipo, TipoData::Casamento);
    }

    void fixaVenceIntervaloEMudaModo()
    {
        EstadoDatas e{0, true, "05/05/1805", "01/01/1780", "31/12/1799"};
        QCOMPARE(ModeloDatas::Criterio(e, Ind)->ate, QDate(1805, 5, 5));
        ModeloDatas::MudaModo(e, true);
        QCOMPARE(e.fixa, Datas::MascaraVazia);
        QCOMPARE(e.de, "01/01/1780");
        ModeloDatas::MudaModo(e, false);
        QCOMPARE(e.de, Datas::MascaraVazia);
        QCOMPARE(e.ate, Datas::MascaraVazia);
        // Birth and death dates are no criterion of a family search.
        e = {2, false, "05/05/1805", Datas::MascaraVazia, Datas::MascaraVazia};
        QVERIFY(!ModeloDatas::Criterio(e, Fam));
        QCOMPARE(ModeloDatas::Criterio(e, Ind)->tipo, TipoData::Obito);
    }

    // Who is enabled at each step, for each opener; the user is never left
    // with a searching window disabled once the dialog is gone or confirmed.
    void abridores()
    {
        for (AberturaDatas quem : {Ind, Fam}) {
            ControloDatas d;
            d.abre(quem);
            QVERIFY(d.carregado() && d.activo());
            QVERIFY(!d.janelaActiva(quem));
            QCOMPARE(d.estado.opcao, quem == Ind ? 0 : 1);
            d.estado.fixa = "01/01/18__";
            QCOMPARE(d.ok(), ModeloDatas::MsgDataInvalida);
            QVERIFY(d.activo() && !d.janelaActiva(quem));
            d.estado.fixa = "01/01/1800";
            QVERIFY(d.ok().isEmpty());
            QVERIFY(d.carregado() && !d.activo() && d.janelaActiva(quem));
            // Shown again: the choices are kept.
            d.abre(quem);
            QCOMPARE(d.estado.fixa, "01/01/1800");
            d.fecha();
            QVERIFY(!d.carregado() && d.janelaActiva(quem));
            d.abre(quem);
            QCOMPARE(d.estado.fixa, Datas::MascaraVazia);
            d.fecha();
        }
    }

    // Left loaded by a family search that was abandoned, then shown by the
    // individual window: "OK" enables the individual window, and every
    // option is offered again.
    void deixadoPelaFamilia()
    {
        ControloDatas d;
        d.abre(Fam);
        d.estado.opcao = 3;
        d.estado.fixa = "01/01/1800";
        QVERIFY(d.ok().isEmpty());
        d.abre(Ind);
        QVERIFY(d.opcaoActiva(0) && d.opcaoActiva(2));
        QCOMPARE(d.estado.opcao, 3);
        QVERIFY(!d.janelaActiva(Ind) && d.janelaActiva(Fam));
        QVERIFY(d.ok().isEmpty());
        QVERIFY(d.janelaActiva(Ind) && d.janelaActiva(Fam));
        const auto c = d.lePelaPesquisa(Ind);
        QVERIFY(c && c->tipo == TipoData::PrimeiroFilho);
        QVERIFY(!d.carregado());
        QVERIFY(!d.lePelaPesquisa(Ind));

        // A birth option left selected is moved to one the family offers.
        d.abre(Ind);
        d.estado.opcao = 0;
        d.abre(Fam);
        QCOMPARE(d.estado.opcao, 1);
        QVERIFY(d.janelaActiva(Ind) && !d.janelaActiva(Fam));
        d.fecha();
        QVERIFY(d.janelaActiva(Ind) && d.janelaActiva(Fam));
    }

    // The searching window reads the dialog once and unloads it; a family
    // reads only its own options.
    void leituraPelaPesquisa()
    {
        ControloDatas d;
        d.abre(Ind);
        d.estado.fixa = "01/01/1800";
        QVERIFY(d.ok().isEmpty());
        QVERIFY(!d.lePelaPesquisa(Fam));
        QVERIFY(!d.carregado());
        d.abre(Ind);
        QVERIFY(d.ok().isEmpty());
        QVERIFY(!d.lePelaPesquisa(Ind));
    }
};

QTEST_GUILESS_MAIN(TestModeloDatas)
#include "tst_modelodatas.moc"
