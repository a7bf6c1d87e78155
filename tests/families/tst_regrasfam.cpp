// Field rules of the family window that need no widget: numbers, ages,
// marriage counts, dates, the slots of the spouses, the spouse summary and
// the checks of a confirmation in their order.
#include "CasosDataFixa.h"
#include "families/RegrasFam.h"

#include <QtTest>

using namespace RegrasFam;

// A test with a _data partner runs once for each row of its table. In the tables of refusals an
// empty expected text means that the input is accepted.
class TestRegrasFam : public QObject {
    Q_OBJECT
private slots:
    // "Data Fixa?" writes 1 only beside a marriage date with the box ticked,
    // in an insert and in an alteration; a flag whose box and date were not
    // touched is written back as stored.
    void dataFixa_data() { CasosDataFixa::linhas(); }
    // The cases and their check are shared through CasosDataFixa; this window supplies its own
    // function and the name of its table.
    void dataFixa() { CasosDataFixa::confere(DataFixaAGravar, "familia"); }
    void dataFixaNaInsercao()
    {
        // Three states of the date: a stored one, a null value and a blank text. The last two must
        // both count as no date, so a ticked box beside them still gives 0.
        const QVariant data = QStringLiteral("1850-03-06"), sem, branca = QStringLiteral(" ");
        QCOMPARE(DataFixaAGravar(true, data), 1);
        QCOMPARE(DataFixaAGravar(true, sem), 0);
        QCOMPARE(DataFixaAGravar(true, branca), 0);
        QCOMPARE(DataFixaAGravar(false, data), 0);
        QCOMPARE(DataFixaAGravar(false, sem), 0);
    }

    // Ages at the marriage and numbers of marriages are kept whole: a
    // fraction is refused with its own message, never rounded.
    void idadesECasamentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("idade");       // the refusal; "" accepted
        QTest::addColumn<QString>("casamentos");
        const QString ok;
        // Blank input is accepted by both rules, because neither the age nor the number of
        // marriages has to be recorded.
        QTest::newRow("vazia") << "" << ok << ok;
        QTest::newRow("brancos") << "   " << ok << ok;
        // The limits show on both sides: ages run from 13 to 120 and marriages from 0 to 20. So 0
        // is refused as an age but is a valid count, and 21 is the reverse.
        QTest::newRow("0") << "0" << MsgIdade << ok;
        QTest::newRow("12") << "12" << MsgIdade << ok;
        QTest::newRow("13") << "13" << ok << ok;
        QTest::newRow("20") << "20" << ok << ok;
        QTest::newRow("21") << "21" << ok << MsgNumCasamInteiro;
        QTest::newRow("120") << "120" << ok << MsgNumCasamInteiro;
        QTest::newRow("121") << "121" << MsgIdade << MsgNumCasamInteiro;
        // For ages the range is judged before the fraction: 24,5 lies within 13 to 120 and gets
        // the whole-number message, while 1,5 and 12.99 get the range message. In particular 12.99
        // is not rounded up to 13. Comma and point both serve as the decimal sign.
        QTest::newRow("24,5") << "24,5" << MsgIdadeInteira << MsgNumCasamInteiro;
        QTest::newRow("25.5") << "25.5" << MsgIdadeInteira << MsgNumCasamInteiro;
        QTest::newRow("1,5") << "1,5" << MsgIdade << MsgNumCasamInteiro;
        // A fraction of zero is still a whole number, so 25,0 passes as an age and is later
        // expected as the number 25.
        QTest::newRow("25,0") << "25,0" << ok << MsgNumCasamInteiro;
        QTest::newRow("12.99") << "12.99" << MsgIdade << MsgNumCasamInteiro;
        QTest::newRow("texto") << "abc" << MsgIdade << MsgNumCasam;
        // A plain conversion to double would read 2e1 as 20, a valid age and a valid count.
        // Exponents, hexadecimal and currency signs are refused as text that is not a number.
        QTest::newRow("expoente") << "2e1" << MsgIdade << MsgNumCasam;
        QTest::newRow("hexa") << "0x1A" << MsgIdade << MsgNumCasam;
        QTest::newRow("moeda") << "25€" << MsgIdade << MsgNumCasam;
        QTest::newRow("negativa") << "-1" << MsgIdade << MsgNumCasam;
        QTest::newRow("com brancos") << " 18 " << ok << ok;
        // Reads as a number but does not fit in 64 bits, so it has to be refused by its size
        // before any conversion to an integer.
        QTest::newRow("enorme") << "100000000000000000000" << MsgIdade << MsgNumCasamInteiro;
    }
    void idadesECasamentos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, idade);
        QFETCH(QString, casamentos);
        // No refusal comes back as an empty optional; value_or turns it into the empty text that
        // the table uses for accepted input.
        QCOMPARE(RecusaIdade(texto).value_or(QString()), idade);
        QCOMPARE(RecusaNumCasam(texto).value_or(QString()), casamentos);
        // What is accepted is written whole; what is refused stays as typed.
        const QVariant vi = ValorIdade(texto), vc = ValorNumCasam(texto);
        // Blank input has to become a null value, not 0 or an empty text.
        if (texto.trimmed().isEmpty()) {
            QVERIFY(vi.isNull() && vc.isNull());
        } else {
            // Only an accepted number is converted: a refused one may not fit.
            const auto esperado = [&](const QString &recusa) {
                return recusa.isEmpty() ? QVariant(qint64(Numeros::LeDecimal(texto).value())) : QVariant(texto);
            };
            // The two fields are judged apart: for "21" the age is expected as the number 21,
            // while the count, refused, is expected as the text typed.
            QCOMPARE(vi, esperado(idade));
            QCOMPARE(vc, esperado(casamentos));
        }
    }

    // A stored number is shown in the form its box reads back; 0 and Null
    // mean not recorded.
    void textoDoConjuge()
    {
        QCOMPARE(TextoConjuge(QVariant()), QString());
        QCOMPARE(TextoConjuge(QVariant(qint64(0))), QString());
        QCOMPARE(TextoConjuge(QVariant(0.0)), QString());
        QCOMPARE(TextoConjuge(QVariant(qint64(25))), QStringLiteral("25"));
        // A stored fraction is shown with a decimal comma and not cut to 24, and a stored text
        // that is no number is shown unchanged.
        QCOMPARE(TextoConjuge(QVariant(24.5)), QStringLiteral("24,5"));
        QCOMPARE(TextoConjuge(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    }

    // Stricter than the ages: an individual's number takes digits only, with blanks around them
    // allowed. So "3.0" is refused although "25,0" passes as an age, and "12a" is not read as 12.
    void numerosDeIndividuo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("numero");   // 0: not a number of an individual
        QTest::newRow("simples") << "12" << qint64(12);
        QTest::newRow("brancos") << " 7 " << qint64(7);
        QTest::newRow("meio escrito") << "12a" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negativo") << "-3" << qint64(0);
        QTest::newRow("decimal") << "3.0" << qint64(0);
        QTest::newRow("vazio") << "" << qint64(0);
        QTest::newRow("plica") << "1'" << qint64(0);
    }
    void numerosDeIndividuo()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, numero);
        // Text that gives no number is folded into 0, the value expected in the refused rows.
        QCOMPARE(LeNumeroIndividuo(texto).value_or(0), numero);
    }

    void datas_data()
    {
        QTest::addColumn<QString>("texto");
        // The state travels as an int, a type that test data columns take without registering the
        // enumeration.
        QTest::addColumn<int>("estado");
        // Only the untouched mask and blank text count as empty. A half-written date or one of
        // zeros is invalid, so it cannot pass for a date left out.
        QTest::newRow("mascara vazia") << "__/__/____" << int(EstadoData::Vazia);
        QTest::newRow("em branco") << "" << int(EstadoData::Vazia);
        QTest::newRow("31/02/1890") << "31/02/1890" << int(EstadoData::Invalida);
        // The calendar is applied in full: 1888 is a leap year, but 1900, divisible by 100 and not
        // by 400, has no 29 February.
        QTest::newRow("29/02/1888") << "29/02/1888" << int(EstadoData::Valida);
        QTest::newRow("29/02/1900") << "29/02/1900" << int(EstadoData::Invalida);
        QTest::newRow("meio escrita") << "12/0_/____" << int(EstadoData::Invalida);
        QTest::newRow("00/00/0000") << "00/00/0000" << int(EstadoData::Invalida);
        QTest::newRow("01/01/1885") << "01/01/1885" << int(EstadoData::Valida);
    }
    void datas()
    {
        QFETCH(QString, texto);
        QFETCH(int, estado);
        QCOMPARE(int(ClassificaData(texto)), estado);
    }

    // A half-written date already counts as filled here, although datas expects the same text to
    // be an invalid date.
    void paroquiaSoQuandoADataEstavaVazia()
    {
        QVERIFY(ParoquiaPorOmissao(""));
        QVERIFY(ParoquiaPorOmissao("__/__/____"));
        QVERIFY(ParoquiaPorOmissao("  "));
        QVERIFY(!ParoquiaPorOmissao("01/01/1885"));
        QVERIFY(!ParoquiaPorOmissao("12/0_/____"));
    }

    // The letter's case does not matter for the father. The mother's slot takes both "f" and "d",
    // while a blank or null sex gives no slot.
    void slotPorSexo()
    {
        QCOMPARE(SlotPorSexo("m"), Slot::Pai);
        QCOMPARE(SlotPorSexo("M"), Slot::Pai);
        QCOMPARE(SlotPorSexo("f"), Slot::Mae);
        QCOMPARE(SlotPorSexo("d"), Slot::Mae);
        QCOMPARE(SlotPorSexo(""), Slot::Nenhum);
        QCOMPARE(SlotPorSexo(" "), Slot::Nenhum);
        QCOMPARE(SlotPorSexo(QVariant()), Slot::Nenhum);
    }

    void distribuicaoDosConjuges()
    {
        using L = DadosFam::LinhaConjuge;
        // Age and number of marriages default to null, so a row built without them can show
        // whether values leaked in from another row.
        auto linha = [](qint64 n, QVariant sexo, QVariant idade = {}, QVariant nc = {}) {
            L l;
            l.nind = n;
            l.sexo = sexo;
            l.idade = idade;
            l.numcasam = nc;
            return l;
        };
        // One spouse, either sex.
        Slots s = DistribuiConjuges({linha(1, "f")});
        QVERIFY(!s.pai && s.mae && s.mae->nind == 1);
        s = DistribuiConjuges({linha(1, "m"), linha(2, "d")});
        QVERIFY(s.pai && s.pai->nind == 1 && s.mae && s.mae->nind == 2);
        // Unknown sex or a missing individual: not shown.
        s = DistribuiConjuges({linha(1, QVariant()), linha(2, "f")});
        QVERIFY(!s.pai && s.mae && s.mae->nind == 2);
        // Three rows: only the first.
        s = DistribuiConjuges({linha(1, "m"), linha(2, "f"), linha(3, "f")});
        // The number of rows counts before their sex: the mother's slot stays empty although the
        // second row is a woman.
        QVERIFY(s.pai && s.pai->nind == 1 && !s.mae);
        // Two husbands: the second row whole, never mixed with the first's age.
        s = DistribuiConjuges({linha(1, "m", 30, 2), linha(2, "m")});
        // Both rows want the father's slot and the later one takes it. The 30 and the 2 of the
        // first row must go with it, or one man would be shown with another's age.
        QVERIFY(s.pai && s.pai->nind == 2);
        QVERIFY(s.pai->idade.isNull());
        QVERIFY(s.pai->numcasam.isNull());
        QVERIFY(!s.mae);
        s = DistribuiConjuges({});
        QVERIFY(!s.pai && !s.mae);
    }

    void resumoDoConjuge()
    {
        // Dates are given as year-month-day and shown as day/month/year. ResumoConjuge puts the
        // name in front, and DicaConjuge gives the same text without it.
        QCOMPARE(ResumoConjuge("João", "1860-01-01", "Lisboa", "1920-05-03"),
                 QString("João  -  DN: 01/01/1860 (Lisboa)  -  DO: 03/05/1920"));
        QCOMPARE(DicaConjuge("1860-01-01", "Lisboa", "1920-05-03"),
                 QString("DN: 01/01/1860 (Lisboa)  -  DO: 03/05/1920"));
        QCOMPARE(ResumoConjuge("Ana", QVariant(), QString(), QVariant()), QString("Ana  -  DN: ????  -  DO: ????"));
        QCOMPARE(DicaConjuge(QVariant(), QString(), "1900-12-31"), QString("DN: ????  -  DO: 31/12/1900"));
    }

    void verificacaoDaConfirmacao_data()
    {
        QTest::addColumn<QStringList>("campos");   // pnind snind sit tipo data ini fim id1 id2 nc1 nc2
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // A confirmation with nothing to refuse. Each field's position follows the order listed
        // above and is the index used by com and by the Entrada built in verificacaoDaConfirmacao.
        const QStringList bom{"1", "2", "Legítima", "7", "01/01/1885", "__/__/____", "__/__/____", "25", "20", "1", "1"};
        // Copies the good case and changes one field, so a row made this way has a single reason
        // to be refused.
        auto com = [&](int i, const QString &v) {
            QStringList c = bom;
            c[i] = v;
            return c;
        };
        QTest::newRow("tudo bem") << bom << QString() << QString();
        // The spouses come before the situation and the type.
        QStringList c = bom;
        // Spouses, situation and type are all missing at once, and the expected message shows
        // which check comes first. These three refusals name no field.
        c[0] = c[1] = "";
        c[2] = c[3] = "  ";
        QTest::newRow("sem conjuges") << c << MsgSemConjuges << QString();
        c = com(2, "  ");
        c[3] = "";
        QTest::newRow("sem situacao") << c << MsgSituacao << QString();
        QTest::newRow("sem tipo") << com(3, " ") << MsgTipo << QString();
        // Number 99 is not among the test's individuals. The next row shows that text which is no
        // number gets the same message as an unknown one.
        QTest::newRow("pai inexistente") << com(0, "99") << MsgPaiInexistente << "txtPnind";
        QTest::newRow("pai nao numero") << com(0, "1a") << MsgPaiInexistente << "txtPnind";
        QTest::newRow("mae inexistente") << com(1, "99") << MsgMaeInexistente << "txtSnind";
        // Individual 1 is a man, so he would fail the mother's sex check too; the expected message
        // shows that the same-person check comes first.
        QTest::newRow("mesmo individuo") << com(1, "1") << MsgMesmoIndividuo << "txtSnind";
        QTest::newRow("pai mulher") << com(0, "3") << MsgSexoPai << "txtPnind";
        QTest::newRow("mae homem") << com(1, "4") << MsgSexoMae << "txtSnind";
        // Individual 5 exists with an empty sex: that is a wrong sex for a mother, not a missing
        // person.
        QTest::newRow("mae sexo vazio") << com(1, "5") << MsgSexoMae << "txtSnind";
        QTest::newRow("mae sexo d") << com(1, "6") << QString() << QString();
        // One spouse is enough, so an empty father's number is neither looked up nor refused.
        QTest::newRow("so a mae") << com(0, "") << QString() << QString();
        QTest::newRow("data casamento") << com(4, "31/02/1890") << MsgData << "mskData";
        QTest::newRow("idade pai") << com(7, "12") << MsgIdade << "txtIdade1";
        QTest::newRow("casamentos pai") << com(9, "-1") << MsgNumCasam << "txtNC1";
        QTest::newRow("idade mae") << com(8, "abc") << MsgIdade << "txtIdade2";
        QTest::newRow("casamentos mae") << com(10, "x") << MsgNumCasam << "txtNC2";
        QTest::newRow("idade com fraccao") << com(7, "24,5") << MsgIdadeInteira << "txtIdade1";
        QTest::newRow("casamentos demais") << com(10, "21") << MsgNumCasamInteiro << "txtNC2";
        QTest::newRow("inicio obs") << com(5, "12/13/1890") << MsgData << "mskini";
        QTest::newRow("fim obs") << com(6, "3_/__/____") << MsgData << "mskFim";
        // Several faults: the first in the fixed order.
        c = com(7, "200");
        // The age of 200 and the date are both refused when alone; together only the date is
        // reported.
        c[4] = "99/99/9999";
        QTest::newRow("data antes da idade") << c << MsgData << "mskData";
    }
    // A number the user did not touch is not checked again.
    void intactosNaoSaoVerificados()
    {
        // Only the father is given, and the age and both counts are wrong: "abc" in txtIdade1,
        // "-1" in txtNC1 and "1,5" in txtNC2. Each check below hides what was reported so far to
        // bring out the next refusal.
        Entrada e{"1", "", "Legítima", "7", "__/__/____", "__/__/____", "__/__/____", "abc", "", "-1", "1,5"};
        // Every number is answered as a man, so the father passes and the checks go on to the ages
        // and counts.
        const auto sexo = [](qint64) -> std::optional<QString> { return QStringLiteral("m"); };
        QCOMPARE(VerificaConfirmacao(e, sexo)->campo, QStringLiteral("txtIdade1"));
        // Two fields are marked at once, so txtNC1 is passed over as well and the next refusal is
        // that of txtNC2.
        e.intactos = {"txtIdade1", "txtNC1"};
        QCOMPARE(VerificaConfirmacao(e, sexo)->campo, QStringLiteral("txtNC2"));
        e.intactos << "txtNC2";
        QVERIFY(!VerificaConfirmacao(e, sexo));
    }

    void verificacaoDaConfirmacao()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        Entrada e{campos[0], campos[1], campos[2], campos[3], campos[4], campos[5],
                  campos[6], campos[7], campos[8], campos[9], campos[10]};
        const QHash<qint64, QString> sexos{{1, "m"}, {2, "f"}, {3, "f"}, {4, "m"}, {5, ""}, {6, "d"}};
        // Stands in for the look-up of the sex. No value means that the individual does not exist,
        // which is kept apart from an existing one whose sex is empty.
        const auto r = VerificaConfirmacao(e, [&](qint64 n) -> std::optional<QString> {
            if (!sexos.contains(n))
                return std::nullopt;
            return sexos.value(n);
        });
        if (mensagem.isEmpty()) {
            // If a good case is refused, the message received is printed; the conditional keeps it
            // from being read when there is none.
            QVERIFY2(!r, r ? qPrintable(r->mensagem) : "");
        } else {
            QVERIFY(r);
            QCOMPARE(r->mensagem, mensagem);
            QCOMPARE(r->campo, campo);
        }
    }
};

// Runs without a GUI application, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TestRegrasFam)
#include "tst_regrasfam.moc"
