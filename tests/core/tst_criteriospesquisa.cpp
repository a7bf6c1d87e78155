// The key range written in front of a name pattern: which leading text it
// covers, and that no character outside it folds onto the letters it uses.
#include "core/CriteriosPesquisa.h"

#include <QtTest>

class TestCriteriosPesquisa : public QObject {
    Q_OBJECT
private slots:
    void intervalosPrefixo_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("intervalos");
        QTest::newRow("acento para") << "JOÃO da silva%" << "jo..jp";
        QTest::newRow("sem curinga") << "Rui" << "rui..ruj";
        QTest::newRow("curinga no início") << "%silva" << "";
        QTest::newRow("um carácter") << "_rui" << "";
        QTest::newRow("k: duas grafias") << "Mark%" << "mark..marl|mar\u212a..mar\u212b";
        QTest::newRow("s no início") << "Silva%" << "silva..silvb|\u017filva..\u017filvb";
        QTest::newRow("segundo s para") << "Sousa" << "sou..sov|\u017fou..\u017fov";
        QTest::newRow("apóstrofo") << "d'a%" << "d'a..d'b";
        QTest::newRow("vazio") << "" << "";
    }
    void intervalosPrefixo()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, intervalos);
        QStringList r;
        for (const auto &[de, ate] : Pesquisa::IntervalosPrefixo(padrao))
            r << de + ".." + ate;
        QCOMPARE(r.join('|'), intervalos);
    }

    // The ranges are exact only while the one non-ASCII spelling they know
    // of 'k' and of 's' are the only characters that fold onto ASCII.
    void dobragemParaAscii()
    {
        QStringList achados;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString f = QString::fromUcs4(&c, 1).toCaseFolded();
            for (QChar q : f)
                if (q.unicode() < 0x80) {
                    achados << QString::number(uint(c), 16) + "=" + f;
                    break;
                }
        }
        QCOMPARE(achados, QStringList({"17f=s", "212a=k"}));
    }
};

QTEST_GUILESS_MAIN(TestCriteriosPesquisa)
#include "tst_criteriospesquisa.moc"
