// The one reader of typed numbers: one rule per kind of box.
#include "core/Numeros.h"

#include <QtTest>

using namespace Numeros;

// Pins how typed text becomes numbers and how stored numbers become text, with Qt Test running the
// private slots. Where a slot has a twin ending in _data, the twin's rows feed it one at a time,
// and its QFETCH names and types must match the columns. The readers return optionals, which the
// checks flatten with -1 standing for a refusal, so no row may expect -1 as a value that was read.
class TestNumeros : public QObject {
    Q_OBJECT
private slots:
    void regrasPorTipoDeCaixa_data()
    {
        // -1: refused. Each row reads the same text as a record number, a
        // count and an age.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("registo");
        QTest::addColumn<qint64>("contagem");
        QTest::addColumn<double>("idade");
        QTest::newRow("inteiro") << " 12 " << qint64(12) << qint64(12) << 12.0;
        // Zero is a valid count and age but not a record number, so record numbers start at 1.
        QTest::newRow("zero") << "0" << qint64(-1) << qint64(0) << 0.0;
        QTest::newRow("ponto") << "12.5" << qint64(-1) << qint64(-1) << 12.5;
        QTest::newRow("virgula") << "12,5" << qint64(-1) << qint64(-1) << 12.5;
        QTest::newRow("inteiro com fraccao") << "3.0" << qint64(-1) << qint64(-1) << 3.0;
        QTest::newRow("sinal menos") << "-3" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("sinal mais") << "+3" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("fraccao sem inteiro") << ".5" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("ponto final") << "12." << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("expoente") << "1e2" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("hexadecimal") << "0x1A" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("moeda") << "12€" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("milhares") << "1.000,5" << qint64(-1) << qint64(-1) << -1.0;
        // A dot before exactly three digits could be a thousands mark, so 1.500 is refused rather
        // than read as 1.5 or 1500. A comma there is a decimal mark, and four digits after a dot
        // are unambiguous.
        QTest::newRow("ponto e três algarismos") << "1.500" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("vírgula e três algarismos") << "1,500" << qint64(-1) << qint64(-1) << 1.5;
        QTest::newRow("ponto e quatro algarismos") << "1.5001" << qint64(-1) << qint64(-1) << 1.5001;
        QTest::newRow("vazio") << "  " << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("maximo") << "2147483647" << qint64(2147483647) << qint64(2147483647) << 2147483647.0;
        // One past the largest signed 32-bit value is refused even as an age, though a double
        // could hold it.
        QTest::newRow("alem de 32 bits") << "2147483648" << qint64(-1) << qint64(-1) << -1.0;
        QTest::newRow("enorme") << "99999999999999999999" << qint64(-1) << qint64(-1) << -1.0;
    }
    void regrasPorTipoDeCaixa()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, registo);
        QFETCH(qint64, contagem);
        QFETCH(double, idade);
        QCOMPARE(LeNumeroRegisto(texto).value_or(-1), registo);
        QCOMPARE(LeContagem(texto).value_or(-1), contagem);
        QCOMPARE(LeIdade(texto).value_or(-1), idade);
    }

    void idadeDentroDosLimitesDados()
    {
        // Both bounds are inclusive and apply to the unrounded value: 12,99 does not become 13,
        // and 120.5 is not cut to 120.
        QCOMPARE(LeIdade("13", 13, 120).value_or(-1), 13.0);
        QCOMPARE(LeIdade("120", 13, 120).value_or(-1), 120.0);
        QCOMPARE(LeIdade("12,99", 13, 120).value_or(-1), -1.0);
        QCOMPARE(LeIdade("120.5", 13, 120).value_or(-1), -1.0);
    }

    // What is shown of a stored number reads back as that number.
    void mostraNaFormaQueLe_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inteiro") << QVariant(qint64(30)) << "30";
        QTest::newRow("real inteiro") << QVariant(30.0) << "30";
        QTest::newRow("três casas") << QVariant(20.125) << "20,125";
        // The comma matters here: with a dot, this text would have the shape refused in the 1.500
        // row.
        QTest::newRow("ponto e três algarismos") << QVariant(1.234) << "1,234";
        QTest::newRow("pequeno") << QVariant(1e-7) << "0,0000001";
        // Expects the shortest digits that identify the double, not its exact expansion,
        // 99999999999999991611392.
        QTest::newRow("grande") << QVariant(1e23) << "100000000000000000000000";
        QTest::newRow("meio") << QVariant(12.5) << "12,5";
    }
    void mostraNaFormaQueLe()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, texto);
        QCOMPARE(TextoDe(guardado), texto);
        // QCOMPARE on doubles uses a relative tolerance, so even 1e-7 read back as 0 would fail.
        QCOMPARE(LeDecimal(texto).value_or(-1), guardado.toDouble());
    }

    void mostraComoGuardadoOQueNaoENumero()
    {
        QCOMPARE(TextoDe(QVariant()), QString());
        // A null QVariant of type double converts to 0, so null must be caught before conversion
        // or an empty value would show as 0.
        QCOMPARE(TextoDe(QVariant(QMetaType::fromType<double>())), QString());
        QCOMPARE(TextoDe(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
        QCOMPARE(TextoDe(QVariant(qint64(-1))), QStringLiteral("-1"));
        QCOMPARE(TextoDe(QVariant(-0.5)), QStringLiteral("-0,5"));
    }
};

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNumeros)
#include "tst_numeros.moc"
