// Dates on screen and in the BDP, ages, date summaries and the time window
// of PodeEstarVivo.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"

#include <QtTest>

namespace {
// A mask that names no real date comes back as an invalid QDate rather than an exception;
// calculaIdadeSemData relies on this to build a bad argument out of 31/02/1850.
QDate dm(const char *t) { return Datas::DeMascara(QString::fromLatin1(t)); }
}

// QtTest runs the slots in order of declaration and calls a test once for each row of the slot
// with the same name plus _data. Tests that need the BDP build their own BdpTeste and insert fixed
// numbers such as 1 or 7, so they count on starting without those individuals.
class TestDatas : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The US order puts the month first, so a summary that
    // followed the locale would turn 2 January 1800 around and fail the row expecting 02/01/1800.
    void initTestCase()
    {
        // Summaries must not follow the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Rows fall into three states: empty, a real date, or neither. The iso column is only read for
    // real dates, so the others leave it blank.
    void mascaras_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("iso");
        QTest::newRow("máscara vazia") << "__/__/____" << true << false << "";
        QTest::newRow("texto vazio") << "" << true << false << "";
        // Blanks between the slashes count as empty just as underscores do.
        QTest::newRow("brancos") << "  /  /    " << true << false << "";
        QTest::newRow("normal") << "05/01/1850" << false << true << "1850-01-05";
        QTest::newRow("31 de Fevereiro") << "31/02/1850" << false << false << "";
        QTest::newRow("31 de Abril") << "31/04/1850" << false << false << "";
        // Zeros are typed digits, so this mask is an impossible date and not an empty one.
        QTest::newRow("zeros") << "00/00/0000" << false << false << "";
        QTest::newRow("dia zero") << "00/01/1850" << false << false << "";
        QTest::newRow("mês 13") << "01/13/1850" << false << false << "";
        // Century years are leap only when divisible by 400: 1900 is not, 2000 is, and 1804 is an
        // ordinary leap year.
        QTest::newRow("29/02 de 1900") << "29/02/1900" << false << false << "";
        QTest::newRow("29/02 de 2000") << "29/02/2000" << false << true << "2000-02-29";
        QTest::newRow("29/02 de 1804") << "29/02/1804" << false << true << "1804-02-29";
        // One typed digit is enough to make the mask no longer empty, so an unfinished date is
        // refused instead of being stored as no date.
        QTest::newRow("meio escrita") << "12/0_/____" << false << false << "";
        QTest::newRow("sem ano") << "12/05/____" << false << false << "";
        QTest::newRow("ano curto") << "12/05/18__" << false << false << "";
        QTest::newRow("sem zeros") << "1/5/1850" << false << false << "";
        QTest::newRow("letras") << "ab/cd/efgh" << false << false << "";
    }
    void mascaras()
    {
        QFETCH(QString, texto);
        QFETCH(bool, vazia);
        QFETCH(bool, valida);
        QFETCH(QString, iso);
        QCOMPARE(Datas::Vazia(texto), vazia);
        QCOMPARE(Datas::Valida(texto), valida);
        // An empty mask must give a null value, not an empty string. A real date must survive the
        // round trip, 05/01/1850 to 1850-01-05 and back.
        if (vazia) {
            QVERIFY(Datas::MascaraParaIso(texto).isNull());
        } else if (valida) {
            QCOMPARE(Datas::MascaraParaIso(texto).toString(), iso);
            QCOMPARE(Datas::IsoParaMascara(iso), texto);
        } else {
            // Neither empty nor a date: refused before it reaches the BDP.
            QVERIFY_THROWS_EXCEPTION(ErroQMB, Datas::MascaraParaIso(texto));
        }
    }

    // Reading is lenient where writing is strict: a null, impossible or unreadable stored value
    // shows as the empty mask and does not throw.
    void lidasDaBdp()
    {
        QCOMPARE(Datas::IsoParaMascara(QVariant()), Datas::MascaraVazia);
        QCOMPARE(Datas::IsoParaMascara(QString("1850-02-30")), Datas::MascaraVazia);
        QCOMPARE(Datas::IsoParaMascara(QString("lixo")), Datas::MascaraVazia);
        // Years below 1000 keep their leading zero, since the mask has four places for the year.
        QCOMPARE(Datas::IsoParaMascara(QString("0850-01-05")), QString("05/01/0850"));
        // A summary of no date is an empty string, not the mask with its underscores.
        QCOMPARE(Datas::Resumo(QVariant()), QString());
        QCOMPARE(Datas::Resumo(QString("1850-01-05")), QString("05/01/1850"));
        QCOMPARE(Datas::ParaMascara(QDate()), Datas::MascaraVazia);
        QCOMPARE(Datas::ParaIso(QDate(1850, 1, 5)), QString("1850-01-05"));
    }

    // The expected ages are rounded to the nearest year, not counted in completed birthdays: 182
    // days give 0 and 183 give 1. Reversed dates give the same figure with a minus sign.
    void calculaIdade_data()
    {
        QTest::addColumn<QDate>("d1");
        QTest::addColumn<QDate>("d2");
        QTest::addColumn<int>("idade");
        // 1800 was not a leap year, so only 1804 and 1808 add a day: 3652 days, slightly under ten
        // average years. Truncating would give 9.
        QTest::newRow("dez anos, 3652 dias") << dm("01/01/1800") << dm("01/01/1810") << 10;
        QTest::newRow("mesma data") << dm("10/10/1850") << dm("10/10/1850") << 0;
        QTest::newRow("182 dias") << dm("01/01/1850") << dm("02/07/1850") << 0;
        QTest::newRow("183 dias") << dm("01/01/1850") << dm("03/07/1850") << 1;
        QTest::newRow("9 anos e 7 meses") << dm("01/01/1840") << dm("01/08/1849") << 10;
        QTest::newRow("9 anos e 5 meses") << dm("01/01/1840") << dm("01/06/1849") << 9;
        // No birthday has passed here, yet 365 days round to 1.
        QTest::newRow("29/02 a 28/02, 365 dias") << dm("29/02/1804") << dm("28/02/1805") << 1;
        QTest::newRow("fim de mês, 28 dias") << dm("31/01/1850") << dm("28/02/1850") << 0;
        QTest::newRow("100 anos com bissextos") << dm("01/03/1799") << dm("01/03/1899") << 100;
        QTest::newRow("ao contrário, 183 dias") << dm("03/07/1850") << dm("01/01/1850") << -1;
        QTest::newRow("ao contrário, 182 dias") << dm("02/07/1850") << dm("01/01/1850") << 0;
        QTest::newRow("ao contrário, dez anos") << dm("01/01/1810") << dm("01/01/1800") << -10;
    }
    void calculaIdade()
    {
        QFETCH(QDate, d1);
        QFETCH(QDate, d2);
        QFETCH(int, idade);
        // Catches a mistyped row here, before CalculaIdade throws on it.
        QVERIFY(d1.isValid() && d2.isValid());
        QCOMPARE(CalculaIdade(d1, d2), idade);
    }

    // One invalid date on either side is enough for the exception.
    void calculaIdadeSemData()
    {
        QVERIFY_THROWS_EXCEPTION(ErroQMB, CalculaIdade(QDate(), dm("01/01/1850")));
        QVERIFY_THROWS_EXCEPTION(ErroQMB, CalculaIdade(dm("01/01/1850"), dm("31/02/1850")));
    }

    // Birth takes the place of the start of observation, and death that of its end; the
    // observation dates appear only when the other is null. Each part brings its own two leading
    // spaces, so a lone part still begins with them.
    void datasIndividuo_data()
    {
        QTest::addColumn<QVariant>("nasc");
        QTest::addColumn<QVariant>("inicio");
        QTest::addColumn<QVariant>("obito");
        QTest::addColumn<QVariant>("fim");
        QTest::addColumn<QString>("resumo");
        const QVariant n;
        QTest::newRow("todas") << QVariant("1800-01-02") << QVariant("1801-01-01") << QVariant("1870-12-31")
                               << QVariant("1871-01-01") << "  DN: 02/01/1800  DO: 31/12/1870";
        QTest::newRow("início e óbito") << n << QVariant("1801-03-04") << QVariant("1870-12-31") << n
                                        << "  IO: 04/03/1801  DO: 31/12/1870";
        QTest::newRow("só fim") << n << n << n << QVariant("1871-01-01") << "  FO: 01/01/1871";
        QTest::newRow("só nascimento") << QVariant("1800-01-02") << n << n << n << "  DN: 02/01/1800";
        QTest::newRow("nenhuma") << n << n << n << n << "";
    }
    void datasIndividuo()
    {
        QFETCH(QVariant, nasc);
        QFETCH(QVariant, inicio);
        QFETCH(QVariant, obito);
        QFETCH(QVariant, fim);
        QFETCH(QString, resumo);
        BdpTeste bdp;
        cnBDP().exec("INSERT INTO individuo (nind, nome, datanasc, inicioobs, dataobito, fimobs) VALUES (1, 'A', ?, ?, ?, ?)",
                     {nasc, inicio, obito, fim});
        Recordset rs;
        rs.open("SELECT * FROM individuo WHERE nind = 1");
        QCOMPARE(DatasIndividuo(rs), resumo);
        // Past the only row there is no current record. That must throw, because an empty summary
        // would look like an individual without dates.
        rs.moveNext();
        QVERIFY_THROWS_EXCEPTION(ErroQMB, DatasIndividuo(rs));
    }

    // Each row sets a single date column, so one rule is tested at a time. Birth and death are
    // checked to the day against the reference date, but the outer bounds go by year: 1750-01-01
    // passes although it is over 100 years before 15/06/1850.
    void podeEstarVivo_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("vivo");
        // Reference date 15/06/1850: bounds 1750 and 1940.
        QTest::newRow("nasce no dia seguinte") << "datanasc" << "1850-06-16" << false;
        QTest::newRow("nasce no próprio dia") << "datanasc" << "1850-06-15" << true;
        QTest::newRow("nasce em 1750") << "datanasc" << "1750-01-01" << true;
        QTest::newRow("nasce em 1749") << "datanasc" << "1749-12-31" << false;
        // For the start of observation both bounds are exclusive, 1751 to 1939, and a start after
        // the reference date still passes.
        QTest::newRow("início em 1751") << "inicioobs" << "1751-01-01" << true;
        QTest::newRow("início em 1750") << "inicioobs" << "1750-12-31" << false;
        QTest::newRow("início em 1939") << "inicioobs" << "1939-12-31" << true;
        QTest::newRow("início em 1940") << "inicioobs" << "1940-01-01" << false;
        // For a death the upper bound is inclusive: all of 1940 passes.
        QTest::newRow("óbito em 1940") << "dataobito" << "1940-12-31" << true;
        QTest::newRow("óbito em 1941") << "dataobito" << "1941-01-01" << false;
        QTest::newRow("óbito na véspera") << "dataobito" << "1850-06-14" << false;
        QTest::newRow("óbito no próprio dia") << "dataobito" << "1850-06-15" << true;
        QTest::newRow("fim em 1750") << "fimobs" << "1750-06-01" << false;
        // Unlike a death, an end of observation before the reference date does not rule the person
        // out.
        QTest::newRow("fim em 1800") << "fimobs" << "1800-06-01" << true;
        QTest::newRow("fim em 1940") << "fimobs" << "1940-06-01" << false;
        QTest::newRow("sem datas") << "" << "" << true;
    }
    void podeEstarVivo()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, data);
        QFETCH(bool, vivo);
        BdpTeste bdp;
        DialogosScript d;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (7, 'A')");
        // The row without dates has no column name, so the individual stays as inserted, with
        // every date null.
        if (!coluna.isEmpty())
            cnBDP().exec(QStringLiteral("UPDATE individuo SET %1 = ? WHERE nind = 7").arg(coluna), {data});
        QCOMPARE(PodeEstarVivo(7, "15/06/1850"), vivo);
        QVERIFY(d.caixas.isEmpty());
    }

    void podeEstarVivoSoONascimentoDecide()
    {
        BdpTeste bdp;
        // Death in 1820 alone would give false for 1850; the accepted birth settles the answer
        // first.
        bdp.executa("INSERT INTO individuo (nind, nome, datanasc, dataobito) VALUES (7, 'A', '1800-01-01', '1820-01-01')");
        bdp.executa("INSERT INTO individuo (nind, nome, inicioobs, dataobito) VALUES (8, 'B', '1800-01-01', '1820-01-01')");
        QVERIFY(PodeEstarVivo(7, "15/06/1850"));
        QVERIFY(PodeEstarVivo(8, "15/06/1850"));      // the start of observation decides before the death
        QVERIFY(PodeEstarVivo(999, "15/06/1850"));    // no such individual
    }

    void podeEstarVivoDataReferenciaInvalida_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::newRow("vazia") << "";
        QTest::newRow("máscara vazia") << "__/__/____";
        QTest::newRow("31/02") << "31/02/1850";
        QTest::newRow("meio escrita") << "15/06/18__";
    }
    void podeEstarVivoDataReferenciaInvalida()
    {
        QFETCH(QString, ref);
        BdpTeste bdp;
        // With a valid 1850 reference this birth in 1900 would give false, so the true below can
        // only come from the error path.
        bdp.executa("INSERT INTO individuo (nind, nome, datanasc) VALUES (7, 'A', '1900-01-01')");
        DialogosScript d;
        // The reply has to be set up before the call, since the box opens while PodeEstarVivo is
        // running.
        d.espera(plat::Resposta::Ok, "Ocorreu o erro");
        QVERIFY(PodeEstarVivo(7, ref));
        QCOMPARE(d.caixas.size(), 1);
    }
};

QTEST_MAIN(TestDatas)
#include "tst_datas.moc"
