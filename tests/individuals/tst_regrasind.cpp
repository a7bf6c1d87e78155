// The rules of the individual's fields, without a window: dates, the
// automatic type, testament and deed, ages, numbers, the confirmation checks.
#include "CasosDataFixa.h"
#include "core/Locais.h"
#include "individuals/RegrasInd.h"

#include <QtTest>

using namespace RegrasInd;

namespace {
// Text of a date mask with nothing typed. The tables use it for a missing date, and datas() pins
// that it counts as empty and is not a date.
const QString V = QStringLiteral("__/__/____");
}

// Qt Test runs a test slot once for each row of the table its _data slot fills, and QFETCH reads
// the columns by name and exact type. The two date rules return a struct with many fields, so
// their rows hold one line of text that resumo() builds from it. A change to that format therefore
// has to be made in the tables of both rules as well.
class TestRegrasInd : public QObject {
    Q_OBJECT
private slots:
    // "Data Fixa?" of the birth or the death is written as checked, with or
    // without a date, in an insert and in an alteration; a flag whose box
    // and date were not touched is written back as stored.
    void dataFixa_data() { CasosDataFixa::linhas(); }
    // The cases are shared: the function under test is passed in, so the same table can check
    // another window's version of the rule.
    void dataFixa() { CasosDataFixa::confere(DataFixaAGravar, "individuo"); }
    void dataFixaNaInsercao()
    {
        // sem is a default QVariant, which is null: a record with no date. The result must follow
        // the box alone, so each box value is tried with and without a date.
        const QVariant data = QStringLiteral("1850-03-06"), sem;
        QCOMPARE(DataFixaAGravar(true, data), 1);
        QCOMPARE(DataFixaAGravar(true, sem), 1);
        QCOMPARE(DataFixaAGravar(false, data), 0);
        QCOMPARE(DataFixaAGravar(false, sem), 0);
    }

    void tipo_data()
    {
        QTest::addColumn<int>("origem");   // 0 birth rule, 1 death rule
        QTest::addColumn<bool>("nasc");
        QTest::addColumn<bool>("obito");
        QTest::addColumn<QString>("anterior");
        // An empty novo means that the type is left as it is, not that it is blanked.
        QTest::addColumn<QString>("novo");
        // Birth rule with a death date.
        QTest::newRow("n+o 1") << 0 << true << true << "1" << "4";
        QTest::newRow("n+o 2") << 0 << true << true << "2" << "4";
        // The birth rule turns T into 4 when both dates exist; the death rule below leaves T
        // alone. That difference is why the origin is a column.
        QTest::newRow("n+o T") << 0 << true << true << "T" << "4";
        QTest::newRow("n+o blank T") << 0 << true << true << " T " << "4";
        // With both dates, 0 and empty are left alone, yet with a birth date alone the same two
        // values become 1.
        QTest::newRow("n+o 0") << 0 << true << true << "0" << "";
        QTest::newRow("n+o empty") << 0 << true << true << "" << "";
        QTest::newRow("n+o 4") << 0 << true << true << "4" << "";
        // Birth rule without a death date.
        QTest::newRow("n empty") << 0 << true << false << "" << "1";
        QTest::newRow("n 0") << 0 << true << false << "0" << "1";
        QTest::newRow("n T") << 0 << true << false << "T" << "1";
        QTest::newRow("n 1") << 0 << true << false << "1" << "";
        QTest::newRow("n 2") << 0 << true << false << "2" << "";
        QTest::newRow("n 4") << 0 << true << false << "4" << "";
        // A type the rule does not know is kept, so a code outside the list is not overwritten.
        QTest::newRow("n other") << 0 << true << false << "Q" << "";
        // Death rule.
        QTest::newRow("o 1") << 1 << true << true << "1" << "4";
        QTest::newRow("o 2") << 1 << true << true << "2" << "4";
        QTest::newRow("o T stays") << 1 << true << true << "T" << "";
        QTest::newRow("o 0") << 1 << true << true << "0" << "";
        // The death rule needs the birth date too: the same type 1 that becomes 4 two dates
        // together stays as it is here.
        QTest::newRow("o no birth") << 1 << false << true << "1" << "";
    }
    void tipo()
    {
        QFETCH(int, origem);
        QFETCH(bool, nasc);
        QFETCH(bool, obito);
        QFETCH(QString, anterior);
        QFETCH(QString, novo);
        QCOMPARE(NovoTipo(origem ? Origem::Obito : Origem::Nascimento, nasc, obito, anterior), novo);
    }

    void datas()
    {
        // 1852 is divisible by 4 and not by 100, so it has a 29 February; 1851 has none. The check
        // follows the calendar, not just the shape of the text.
        QVERIFY(EData("29/02/1852"));
        QVERIFY(!EData("29/02/1851"));
        QVERIFY(!EData("31/04/1850"));
        // A half-typed date is neither a date nor empty, as the last check of this slot shows.
        // Callers need both functions to tell the three states apart.
        QVERIFY(!EData("12/__/____"));
        QVERIFY(!EData(V));
        QVERIFY(!EData(""));
        QVERIFY(DataVazia(V));
        QVERIFY(DataVazia(""));
        QVERIFY(DataVazia("  /  /    "));
        QVERIFY(!DataVazia("12/__/____"));
    }

    void nascimento_data()
    {
        QTest::addColumn<QString>("nasc");
        QTest::addColumn<QString>("obito");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("tipoAnt");
        QTest::addColumn<QString>("esperado");   // summary of the effect
        // A half-typed birth date ends the rule just as an empty one does: both flags go to 0 and
        // the observation is cleared.
        QTest::newRow("no date") << "12/__/____" << V << V << "T" << "parou fixa=0 interv=0 limpa";
        QTest::newRow("empty") << V << V << V << "T" << "parou fixa=0 interv=0 limpa";
        QTest::newRow("new date") << "02/03/1850" << V << V << "T"
                                  << "obs=02/03/1850 fixa=1 interv=1 local idade= tipo=1";
        // A previous value of "" counts like the blank mask: this is a first date, so the default
        // place is asked for.
        QTest::newRow("new date, anterior empty text") << "02/03/1850" << V << "" << "T"
                                                       << "obs=02/03/1850 fixa=1 interv=1 local idade= tipo=1";
        // The previous value is a real date, so " local" is missing: correcting a date must not
        // replace a place already chosen. Type 1 without a death date needs no change either.
        QTest::newRow("corrected date keeps place") << "02/03/1850" << V << "01/03/1850" << "1"
                                                    << "obs=02/03/1850 fixa=1 interv=1 idade= tipo=";
        // Equal dates are accepted and give age 0, which is a real value and not the empty age of
        // the rows above.
        QTest::newRow("same day as death") << "01/01/1900" << "01/01/1900" << V << "T"
                                           << "obs=01/01/1900 fixa=1 interv=1 local idade=0 tipo=4";
        // The expected age is 50, as in 1900 - 1850, although on 1 January 1900 the birthday of 2
        // March has not come and just 49 years are complete.
        QTest::newRow("age at death") << "02/03/1850" << "01/01/1900" << V << "1"
                                      << "obs=02/03/1850 fixa=1 interv=1 local idade=50 tipo=4";
        // One day past the death is enough to refuse. The summary then holds the message alone,
        // with none of the other effects.
        QTest::newRow("after death") << "02/01/1900" << "01/01/1900" << V << "T"
                                     << "recusa " + MsgNascMaiorObito;
        // The unfinished death date counts as no death: T becomes 1 and not 4, and the age is
        // emptied instead of computed.
        QTest::newRow("half-typed death: no age, no error") << "02/03/1850" << "01/__/____" << V << "T"
                                                            << "obs=02/03/1850 fixa=1 interv=1 local idade= tipo=1";
    }
    void nascimento()
    {
        QFETCH(QString, nasc);
        QFETCH(QString, obito);
        QFETCH(QString, anterior);
        QFETCH(QString, tipoAnt);
        QFETCH(QString, esperado);
        QCOMPARE(resumo(RegraNascimento(nasc, obito, anterior, tipoAnt), true), esperado);
    }

    void obito_data()
    {
        QTest::addColumn<QString>("nasc");
        QTest::addColumn<QString>("obito");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("tipoAnt");
        QTest::addColumn<QString>("esperado");
        // 31 February has the right shape but is no date, so the rule stops. The summary of the
        // death rule shows neither interv nor limpa.
        QTest::newRow("no date") << V << "31/02/1900" << V << "T" << "parou fixa=0";
        QTest::newRow("death first keeps T") << V << "01/01/1900" << V << "T" << "obs=01/01/1900 fixa=1 local idade= tipo=";
        QTest::newRow("with birth, type 1") << "02/03/1850" << "01/01/1900" << V << "1"
                                             << "obs=01/01/1900 fixa=1 local idade=50 tipo=4";
        // T survives even with both dates, unlike in the birth rule, while the age is still worked
        // out.
        QTest::newRow("T with birth stays T") << "02/03/1850" << "01/01/1900" << V << "T"
                                              << "obs=01/01/1900 fixa=1 local idade=50 tipo=";
        QTest::newRow("corrected death keeps place") << "02/03/1850" << "01/01/1900" << "01/01/1899" << "4"
                                                     << "obs=01/01/1900 fixa=1 idade=50 tipo=";
        QTest::newRow("equal dates") << "01/01/1900" << "01/01/1900" << V << "1" << "obs=01/01/1900 fixa=1 local idade=0 tipo=4";
        // The mirror of the refusal in the birth rule: one day before the birth is already too
        // early, and the message is that of the death.
        QTest::newRow("before birth") << "02/03/1850" << "01/03/1850" << V << "1" << "recusa " + MsgObitoMenorNasc;
    }
    void obito()
    {
        QFETCH(QString, nasc);
        QFETCH(QString, obito);
        QFETCH(QString, anterior);
        QFETCH(QString, tipoAnt);
        QFETCH(QString, esperado);
        QCOMPARE(resumo(RegraObito(nasc, obito, anterior, tipoAnt), false), esperado);
    }

    void testamento()
    {
        // t and e are the two boxes as ticked, rt and re as the rule leaves them. With both ticked
        // the testament wins and the deed is cleared, so none of the four combinations ends with
        // both set.
        const struct {
            bool t, e, rt, re;
        } casos[] = {{false, false, false, false}, {true, false, true, false}, {false, true, false, true},
                     {true, true, true, false}};
        for (const auto &c : casos) {
            const Testamento r = RegraTestamento(c.t, c.e);
            QCOMPARE(r.testamento, c.rt);
            QCOMPARE(r.escritura, c.re);
        }
    }

    void idades_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QVariant>("valor");
        // A blank age is valid and gives a null value, which differs from the 0.0 of the next row.
        QTest::newRow("blank") << "  " << true << QVariant();
        QTest::newRow("zero") << "0" << true << QVariant(0.0);
        QTest::newRow("decimal point") << "12.5" << true << QVariant(12.5);
        // Outer spaces are dropped and the comma is read as a decimal point, so " 12,5 " gives
        // 12.5.
        QTest::newRow("decimal comma") << " 12,5 " << true << QVariant(12.5);
        // In refused rows the valor column is not used: idades() compares ValorIdade with the
        // typed text instead.
        QTest::newRow("negative") << "-1" << false << QVariant();
        QTest::newRow("letters") << "abc" << false << QVariant();
        QTest::newRow("exponent") << "1e2" << false << QVariant();
        QTest::newRow("hex") << "&H10" << false << QVariant();
        QTest::newRow("currency") << "12$" << false << QVariant();
        QTest::newRow("two points") << "1.2.3" << false << QVariant();
        QTest::newRow("oldest") << "130" << true << QVariant(130.0);
        // The limit applies to the fraction too: 130 passes, 130,5 does not.
        QTest::newRow("too old") << "130,5" << false << QVariant();
        QTest::newRow("32 bits") << "2147483647" << false << QVariant();
    }
    void idades()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(QVariant, valor);
        QCOMPARE(IdadeValida(texto), valida);
        // A refused text stays as typed, never some other number.
        QCOMPARE(ValorIdade(texto), valida ? valor : QVariant(texto));
    }

    void numeros()
    {
        QCOMPARE(LeNind("12"), std::optional<qint64>(12));
        QCOMPARE(LeNind(" 7 "), std::optional<qint64>(7));
        // Zero and negative numbers give an empty optional, the same result as text that is not a
        // number.
        QVERIFY(!LeNind("0"));
        QVERIFY(!LeNind("-3"));
        QVERIFY(!LeNind("12a"));
        QVERIFY(!LeNind("1.5"));
        QVERIFY(!LeNind(""));
        // This fits in a qint64 and is refused all the same. The largest signed 32-bit value,
        // checked next, is still accepted.
        QVERIFY(!LeNind("99999999999"));
        QCOMPARE(LeNind("2147483647"), std::optional<qint64>(2147483647));
    }

    void paroquia()
    {
        // The first entry is blank, as in a combo box. The place 16030201 comes before the parish
        // 160302 and starts with its code, so a search by prefix would stop at index 1 instead of
        // 3.
        const QStringList itens = {"  ", ItemLocal("Vila", "L", "16030201"), ItemLocal("Montemor-o-Novo", "C", "0706"),
                                   ItemLocal("Cristóval", "F", "160302"), ItemLocal("Outra", "F", "160303")};
        QCOMPARE(IndiceParoquia(itens, "160302"), 3);
        QCOMPARE(IndiceParoquia(itens, "0706"), -1);   // a municipality is not the parish
        // An empty code must not match the blank entry at index 0.
        QCOMPARE(IndiceParoquia(itens, ""), -1);
        QCOMPARE(IndiceParoquia(itens, "999999"), -1);
    }

    void obrigatorios_data()
    {
        QTest::addColumn<bool>("insercao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("sexo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("msg");
        const int nome = int(Campo::Nome), sexo = int(Campo::Sexo), tipo = int(Campo::Tipo);
        // Name, sex and type are all missing here and just the first is reported. The rows below
        // fill them in one by one to pin the order name, sex, type.
        QTest::newRow("ins nothing: name first") << true << "" << false << "" << nome << MsgNomeIns;
        QTest::newRow("ins blanks name") << true << "   " << true << "T" << nome << MsgNomeIns;
        QTest::newRow("ins no sex") << true << "Ana" << false << "" << sexo << MsgSexoIns;
        QTest::newRow("ins blank type") << true << "Ana" << true << "  " << tipo << MsgTipoIns;
        QTest::newRow("ins ok") << true << " Ana" << true << "T" << int(Campo::Nenhum) << "";
        // An alteration checks in the same order but has its own message texts.
        QTest::newRow("alt nothing") << false << "" << false << "" << nome << MsgNomeAlt;
        QTest::newRow("alt no sex") << false << "Ana" << false << "1" << sexo << MsgSexoAlt;
        QTest::newRow("alt blank type") << false << "Ana" << true << "" << tipo << MsgTipoAlt;
    }
    void obrigatorios()
    {
        QFETCH(bool, insercao);
        QFETCH(QString, nome);
        QFETCH(bool, sexo);
        QFETCH(QString, tipo);
        QFETCH(int, campo);
        QFETCH(QString, msg);
        const Recusa r = VerificaObrigatorios(insercao, nome, sexo, tipo);
        QCOMPARE(int(r.campo), campo);
        QCOMPARE(r.mensagem, msg);
    }
    void mensagensComoOsUtilizadoresConhecem()
    {
        // The two spaces here and the joined words below belong to the expected texts. Tidying
        // either message makes this test fail.
        QVERIFY(MsgNomeAlt.contains("indivíduo antes  de confirmar"));
        QVERIFY(MsgSexoAlt.contains("antes deconfirmar"));
    }

    void valores_data()
    {
        QTest::addColumn<bool>("insercao");
        QTest::addColumn<QString>("nind");
        QTest::addColumn<QStringList>("datas");   // birth, death, start, end
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("msg");
        const QStringList vazias{V, V, V, V};
        QTest::newRow("all empty") << true << "8" << vazias << int(Campo::Nenhum) << "";
        QTest::newRow("number not numeric") << true << "8a" << vazias << int(Campo::Nind) << MsgNind;
        QTest::newRow("number zero") << true << "0" << vazias << int(Campo::Nind) << MsgNind;
        // An alteration does not look at the number, so even an empty one passes.
        QTest::newRow("alteration ignores number") << false << "" << vazias << int(Campo::Nenhum) << "";
        QTest::newRow("impossible birth") << true << "8" << QStringList{"31/02/1850", V, V, V} << int(Campo::DtNasc)
                                          << MsgDtNasc;
        QTest::newRow("half death") << true << "8" << QStringList{V, "01/0_/____", V, V} << int(Campo::DtObito)
                                    << MsgDtObito;
        QTest::newRow("bad start") << true << "8" << QStringList{V, V, "99/99/9999", V} << int(Campo::Ini) << MsgDtIni;
        QTest::newRow("bad end") << false << "" << QStringList{V, V, V, "00/01/1900"} << int(Campo::Fim) << MsgDtFim;
        // Both the number and the birth date are bad; the number is reported because it is checked
        // first.
        QTest::newRow("number before dates") << true << "x" << QStringList{"31/02/1850", V, V, V} << int(Campo::Nind)
                                             << MsgNind;
        // Each date is valid alone and the pair is out of order by one day. The refusal points at
        // the death, not at the birth.
        QTest::newRow("death before birth") << false << "" << QStringList{"02/01/1900", "01/01/1900", V, V}
                                            << int(Campo::DtObito) << MsgObitoMenorNasc;
        QTest::newRow("start after end") << false << "" << QStringList{V, V, "02/01/1900", "01/01/1900"}
                                         << int(Campo::Ini) << MsgObsInvertida;
        // The period may start on the day of birth and end on the day of death: equal limits are
        // not an inversion.
        QTest::newRow("fine") << false << "" << QStringList{"01/01/1850", "01/01/1900", "01/01/1850", "01/01/1900"}
                              << int(Campo::Nenhum) << "";
    }
    void valores()
    {
        QFETCH(bool, insercao);
        QFETCH(QString, nind);
        QFETCH(QStringList, datas);
        QFETCH(int, campo);
        QFETCH(QString, msg);
        // The rows must hold four dates in the order birth, death, start, end, since they are
        // passed by position.
        const Recusa r = VerificaValores(insercao, nind, {datas[0], datas[1], datas[2], datas[3]});
        QCOMPARE(int(r.campo), campo);
        QCOMPARE(r.mensagem, msg);
    }

private:
    // Turns the effect into one comparable line. The optional parts appear just when the effect
    // asks for them, so " idade=" with nothing after it means that the age is emptied, while its
    // absence means that it is untouched. A first birth date of 02/03/1850 with type T reads
    // "obs=02/03/1850 fixa=1 interv=1 local idade= tipo=1".
    static QString resumo(const EfeitoData &e, bool nascimento)
    {
        if (e.recusada)
            return "recusa " + e.mensagem;
        // A stopped rule still sets the flags, so they are shown. The other fields are left out
        // because the tables expect nothing of them.
        if (e.parou) {
            QString s = QStringLiteral("parou fixa=%1").arg(int(e.fixa));
            if (nascimento)
                s += QStringLiteral(" interv=%1").arg(int(e.interv)) + (e.limpaObservacao ? " limpa" : "");
            return s;
        }
        QString s = "obs=" + e.observacao + QStringLiteral(" fixa=%1").arg(int(e.fixa));
        if (nascimento)
            s += QStringLiteral(" interv=%1").arg(int(e.interv));
        if (e.localPorOmissao)
            s += " local";
        if (e.mudaIdade)
            s += " idade=" + e.idade;
        return s + " tipo=" + e.novoTipo;
    }
};

// Runs with a QCoreApplication, enough because the rules create no widgets. The .moc is included
// because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestRegrasInd)
#include "tst_regrasind.moc"
