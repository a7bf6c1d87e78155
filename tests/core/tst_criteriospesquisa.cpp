// The key range written in front of a name pattern: which leading text it
// covers, and that no character outside it folds onto the letters it uses.
#include "core/CriteriosPesquisa.h"

#include <QtTest>

class TestCriteriosPesquisa : public QObject {
    Q_OBJECT
private slots:
    void intervaloPrefixo_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::newRow("acento para") << "JOÃO da silva%" << "jo" << "jp";
        QTest::newRow("sem curinga") << "Rui" << "rui" << "ruj";
        QTest::newRow("curinga no início") << "%silva" << "" << "";
        QTest::newRow("um carácter") << "_rui" << "" << "";
        QTest::newRow("k para") << "Mark%" << "mar" << "mas";
        QTest::newRow("s no início") << "silva%" << "" << "";
        QTest::newRow("apóstrofo") << "d'a%" << "d'a" << "d'b";
        QTest::newRow("vazio") << "" << "" << "";
    }
    void intervaloPrefixo()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        const auto [d, a] = Pesquisa::IntervaloPrefixo(padrao);
        QCOMPARE(d, de);
        QCOMPARE(a, ate);
    }

    // The range is exact only while no other character folds onto a letter
    // the range keeps: every non-ASCII character folding to ASCII must be
    // one the range stops at ('k' and 's').
    void dobragemParaAscii()
    {
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString f = QString::fromUcs4(&c, 1).toCaseFolded();
            for (QChar q : f)
                if (q.unicode() < 0x80)
                    QVERIFY2(q == u'k' || q == u's', qPrintable(QString::number(uint(c), 16)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCriteriosPesquisa)
#include "tst_criteriospesquisa.moc"
