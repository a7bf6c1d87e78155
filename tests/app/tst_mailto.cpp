// The problem-report address: built from the fields, encoded so that every
// character survives the trip to the mail program.
#include "app/Mailto.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Decodes the fields of an address as a mail program does.
QMap<QString, QString> campos(const QString &endereco)
{
    QMap<QString, QString> m;
    const qsizetype q = endereco.indexOf(u'?');
    // With no "?" the map stays empty and value() later gives an empty string for every field,
    // which is what the row with both texts empty compares against.
    if (q < 0)
        return m;
    // The split on "&" and "=" must come before the decoding. In "Body=a%26b" the escaped "&" is
    // still inside its value here; decoded first, it would cut the message in two.
    for (const QString &par : endereco.mid(q + 1).split(u'&')) {
        const qsizetype igual = par.indexOf(u'=');
        m.insert(par.left(igual), QUrl::fromPercentEncoding(par.mid(igual + 1).toLatin1()));
    }
    return m;
}

}

// Qt Test pairs endereco with endereco_data by name and runs it once per row.
class TestMailto : public QObject {
    Q_OBJECT
private slots:
    void endereco_data()
    {
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("esperado");
        // Kept apart from corpo because line breaks do not come back as given: "a&b\n" returns as
        // "a&b\r\n".
        QTest::addColumn<QString>("corpoDescodificado");
        QTest::newRow("ambos vazios") << "" << "" << "mailto:apoio@exemplo.pt" << "";
        QTest::newRow("só assunto") << "Problemas" << "" << "mailto:apoio@exemplo.pt?Subject=Problemas" << "";
        QTest::newRow("só mensagem") << "" << "olá" << "mailto:apoio@exemplo.pt?Body=ol%C3%A1" << "olá";
        QTest::newRow("e comercial e quebra de linha")
            << "Problemas" << "a&b\n" << "mailto:apoio@exemplo.pt?Subject=Problemas&Body=a%26b%0D%0A" << "a&b\r\n";
        QTest::newRow("acentos") << "Sugestões" << "ç"
                                 << "mailto:apoio@exemplo.pt?Subject=Sugest%C3%B5es&Body=%C3%A7" << "ç";
        // A bare "#" would start the URL's fragment and end the message at "linha ".
        QTest::newRow("cardinal não corta a mensagem")
            << "" << "linha #2 fica" << "mailto:apoio@exemplo.pt?Body=linha%20%232%20fica" << "linha #2 fica";
        // The "%" itself becomes "%25", so one decoding gives back "100%41"; left bare, it would
        // arrive as "100A".
        QTest::newRow("percentagem fica literal") << "" << "100%41" << "mailto:apoio@exemplo.pt?Body=100%2541"
                                                  << "100%41";
        QTest::newRow("? = + reservados")
            << "a=b?" << "1+1=2" << "mailto:apoio@exemplo.pt?Subject=a%3Db%3F&Body=1%2B1%3D2" << "1+1=2";
        // An existing CR LF stays a single break, and a lone CR is widened to the pair.
        QTest::newRow("CR LF e CR sozinho") << "" << "a\r\nb\rc"
                                            << "mailto:apoio@exemplo.pt?Body=a%0D%0Ab%0D%0Ac" << "a\r\nb\r\nc";
    }

    void endereco()
    {
        QFETCH(QString, assunto);
        QFETCH(QString, corpo);
        QFETCH(QString, esperado);
        QFETCH(QString, corpoDescodificado);
        const QString e = EnderecoMailto("apoio@exemplo.pt", "", "", assunto, corpo);
        QCOMPARE(e, esperado);
        // The address is plain ASCII and a URL parser keeps every field whole.
        for (QChar c : e)
            QVERIFY(c.unicode() > 32 && c.unicode() < 127);
        // The loop above has already proved the text ASCII, so toLatin1() loses nothing.
        const QUrl url = QUrl::fromEncoded(e.toLatin1(), QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(url.fragment(), QString());
        const auto m = campos(e);
        // Compared with the raw input, so a row whose subject holds a line break would need a
        // decoded column of its own, as the body has.
        QCOMPARE(m.value("Subject"), assunto);
        QCOMPARE(m.value("Body"), corpoDescodificado);
    }

    void copiasNaOrdemCcBccAssuntoMensagem()
    {
        // The "@" is escaped in the copy fields but stays bare in the recipient, before the "?".
        QCOMPARE(EnderecoMailto("r@x.pt", "c@x.pt", "b@x.pt", "S", "M"),
                 QString("mailto:r@x.pt?CC=c%40x.pt&BCC=b%40x.pt&Subject=S&Body=M"));
        // Skipped fields leave no stray "&", and the first one present takes the "?".
        QCOMPARE(EnderecoMailto("r@x.pt", "", "b@x.pt", "", ""), QString("mailto:r@x.pt?BCC=b%40x.pt"));
    }

    void textoLongoSemLimite()
    {
        // Each "é" is two UTF-8 bytes, written %C3%A9, so the encoded body runs to 240000
        // characters.
        const QString longo(40000, u'é');
        const QString e = EnderecoMailto("r@x.pt", "", "", "", longo);
        QCOMPARE(campos(e).value("Body"), longo);
    }
};

QTEST_GUILESS_MAIN(TestMailto)
#include "tst_mailto.moc"
