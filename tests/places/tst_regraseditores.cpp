// Numbering and typed codes of the reference-list editors.
#include "places/RegrasEditores.h"

#include <QtTest>

using namespace RegrasEditores;

// Checks rules that work on plain strings, with no database or window: the codes already in use
// are passed in as lists, and the next code or the normalised typed one comes back. Where a
// function can refuse, it returns an empty optional, which the table-driven tests turn into an
// empty string to compare with the expected column.
class TestRegrasEditores : public QObject {
    Q_OBJECT
private slots:
    void nomesQueSaoNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        // Comma and point both serve as decimal sign, and blanks around the number, a sign or an
        // exponent are accepted.
        for (const char *n : {"12", "-3", "1,5", "2.5", " 7 ", "+4", "1e3"})
            QTest::newRow(n) << QString(n) << true;
        for (const char *n : {"", "Vila", "12a", "3 Casas", "1-2", "--3"})
            QTest::newRow(n) << QString(n) << false;
    }
    void nomesQueSaoNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QCOMPARE(PareceNumero(texto), numero);
    }

    void proximoSegmento_data()
    {
        QTest::addColumn<QStringList>("filhos");
        QTest::addColumn<QString>("esperado");   // "" = no room left
        QTest::newRow("sem filhos") << QStringList{} << "16030201";
        // The highest code counts, wherever it stands: 05 gives 06, and the free 03 and 04 are not
        // reused.
        QTest::newRow("o maior, nao o ultimo") << QStringList{"16030205", "16030201", "16030202"} << "16030206";
        QTest::newRow("dez") << QStringList{"16030209"} << "16030210";
        QTest::newRow("98") << QStringList{"16030298"} << "16030299";
        // Two digits end at 99, so the answer is no code rather than a longer one.
        QTest::newRow("99 esgota") << QStringList{"16030299"} << "";
    }
    void proximoSegmento()
    {
        QFETCH(QStringList, filhos);
        QFETCH(QString, esperado);
        QCOMPARE(ProximoSegmento("160302", filhos).value_or(QString()), esperado);
    }

    void proximaZonaSemZerosAEsquerda()
    {
        QCOMPARE(ProximaZona("XY", {}), QString("XY1"));
        QStringList dez;
        // Up to XY10, which as text sorts before XY2. A text maximum would be XY9 and propose
        // XY10, already taken; by number the next is XY11.
        for (int i = 1; i <= 10; ++i)
            dez << "XY" + QString::number(i);
        QCOMPARE(ProximaZona("XY", dez), QString("XY11"));
        QCOMPARE(ProximaZona("XY", {"XY1", "XY2", "XY5"}), QString("XY6"));
    }

    void proximoCodigoDeLista()
    {
        QCOMPARE(ProximoCodigoLista({}), QString("1"));
        // The same trap without a prefix: the text maximum is 7, the numeric one 10.
        QCOMPARE(ProximoCodigoLista({"1", "10", "2", "7"}), QString("11"));
        // Codes that are not whole numbers do not stop the numbering.
        QCOMPARE(ProximoCodigoLista({"T", "1", "3"}), QString("4"));
        // No 16-bit ceiling.
        QCOMPARE(ProximoCodigoLista({"32767"}), QString("32768"));
    }

    void codigosDigitados_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("segmento");
        QTest::newRow("5") << "5" << "05";
        QTest::newRow(" 5 ") << " 5 " << "05";
        QTest::newRow("05") << "05" << "05";
        QTest::newRow("12") << "12" << "12";
        QTest::newRow("99") << "99" << "99";
        // Zero is refused in either spelling, so typed segments run from 1 to 99.
        for (const char *m : {"", "0", "00", "123", "A", "-1", "1a", " "})
            QTest::newRow(m) << QString(m) << QString();
    }
    void codigosDigitados()
    {
        QFETCH(QString, texto);
        QFETCH(QString, segmento);
        QCOMPARE(SegmentoDigitado(texto).value_or(QString()), segmento);
    }

    void codigoDePais()
    {
        QCOMPARE(CodigoPaisDigitado("fr").value_or(QString()), QString("FR"));
        QCOMPARE(CodigoPaisDigitado(" De ").value_or(QString()), QString("DE"));
        // É takes two bytes in the source but is one character as a QString, so a length counted
        // in bytes would wrongly accept it.
        for (const char *m : {"", "F", "FRA", "F1", "12", "É"})
            QVERIFY2(!CodigoPaisDigitado(m), m);
    }
};

QTEST_MAIN(TestRegrasEditores)
#include "tst_regraseditores.moc"
