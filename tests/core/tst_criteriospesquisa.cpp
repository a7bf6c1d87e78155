// The key range written in front of a name pattern: which leading text it
// covers, and that no character outside it folds onto the letters it uses.
#include "core/CriteriosPesquisa.h"
#include "core/TextoSql.h"

#include <QtTest>

class TestCriteriosPesquisa : public QObject {
    Q_OBJECT
private slots:
    void intervalosPrefixo_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("intervalos");
        QTest::newRow("acento e letra") << "JOÃO d%" << "joão d..joão e|joÃo d..joÃo e|joa\u0303o d..joa\u0303o e";
        QTest::newRow("acento no início") << "Álvaro%"
                                          << "álvaro..álvarp|Álvaro..Álvarp|a\u0301lvaro..a\u0301lvarp|"
                                             "a\u0341lvaro..a\u0341lvarp";
        QTest::newRow("acento colado") << "Ze\u0301 P%" << "zé p..zé q|zÉ p..zÉ q|ze\u0301 p..ze\u0301 q|ze\u0341 p..ze\u0341 q";
        // Marks after the last letter of the literal would compose with it.
        QTest::newRow("acento antes do curinga") << "joã%" << "jo..jp";
        QTest::newRow("acento no fim do nome") << "Zé" << "zé..zê|zÉ..zÊ|ze\u0301..ze\u0302|ze\u0341..ze\u0342";
        QTest::newRow("letra sem decomposição") << "Weiß%" << "wei..wej";
        QTest::newRow("ß e letra") << "ßa%" << "ßa..ßb|ẞa..ẞb";
        QTest::newRow("dois acentos para") << "ǖb%" << "";
        QTest::newRow("ponto e vírgula") << "a;%" << "a;..a<|a\u037e..a\u037f";
        QTest::newRow("sem curinga") << "Rui" << "rui..ruj";
        QTest::newRow("curinga no início") << "%silva" << "";
        QTest::newRow("um carácter") << "_rui" << "";
        QTest::newRow("k: duas grafias") << "Mark%" << "mark..marl|mar\u212a..mar\u212b";
        QTest::newRow("s no início") << "Silva%" << "silva..silvb|\u017filva..\u017filvb";
        QTest::newRow("dois s") << "Sousa" << "sousa..sousb|sou\u017fa..sou\u017fb|\u017fousa..\u017fousb|\u017fou\u017fa..\u017fou\u017fb";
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

    // The spellings multiply: the ranges stop before the character that
    // would make them more than sixteen.
    void intervalosLimitados()
    {
        const auto r = Pesquisa::IntervalosPrefixo("Sá Sousa%");
        QCOMPARE(r.size(), 16);
        QCOMPARE(r[0].first + ".." + r[0].second, QString("sá sou..sá sov"));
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

    // Every character of Unicode that the LIKE reads as a character the
    // ranges know lies inside the ranges written for it, alone and, for an
    // accent, as its combining mark after any spelling of its letter.
    void grafiasCompletas()
    {
        const auto nocase = [](const QString &s) {
            std::string b = s.toStdString();
            for (char &c : b)
                if (c >= 'A' && c <= 'Z')
                    c = char(c + 32);
            return b;
        };
        const auto dentro = [&](const QString &nome, const QString &padrao) {
            const std::string n = nocase(nome);
            for (const auto &[de, ate] : Pesquisa::IntervalosPrefixo(padrao))
                if (nocase(de) <= n && n < nocase(ate))
                    return true;
            return false;
        };
        const auto um = [](char32_t c) { return QString::fromUcs4(&c, 1); };
        QMultiHash<char32_t, char32_t> lidoComo; // what the LIKE reads -> what is written
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QList<uint> f = um(c).toCaseFolded().normalized(QString::NormalizationForm_C).toUcs4();
            if (f.size() == 1 && (f[0] < 0x250 || (f[0] >= 0x300 && f[0] < 0x370)))
                lidoComo.insert(f[0], c);
        }
        QStringList faltas;
        int vistos = 0;
        for (auto it = lidoComo.cbegin(); it != lidoComo.cend(); ++it) {
            const QString padrao = um(it.key()) + QStringLiteral("b%");
            if (it.key() >= 0x300 || Pesquisa::IntervalosPrefixo(padrao).isEmpty())
                continue;
            ++vistos;
            const QString nome = um(it.value()) + u'b';
            QVERIFY(TextoLike(nome, padrao));
            if (!dentro(nome, padrao))
                faltas << QString::number(uint(it.value()), 16);
            // The same accent pasted as a combining mark.
            const QList<uint> d = um(it.key()).normalized(QString::NormalizationForm_D).toUcs4();
            if (d.size() != 2)
                continue;
            for (char32_t letra : lidoComo.values(d[0]))
                for (char32_t marca : lidoComo.values(d[1])) {
                    const QString colado = um(letra) + um(marca) + u'b';
                    QVERIFY(TextoLike(colado, padrao));
                    if (!dentro(colado, padrao))
                        faltas << QString::number(uint(letra), 16) + "+" + QString::number(uint(marca), 16);
                }
        }
        QVERIFY(vistos > 150);
        QCOMPARE(faltas.join(u' '), QString());
    }
};

QTEST_GUILESS_MAIN(TestCriteriosPesquisa)
#include "tst_criteriospesquisa.moc"
