// Stored numbers that a window shows but would not take from the user (a
// fraction of three places, a sign, an exponent, a text, a value beyond the
// box's range) are shown in a form the window reads back and are written
// back unchanged when another field is altered; a refused field never costs
// the stored value.
#include "BdpTeste.h"
#include "Controlos.h"
#include "DialogosScript.h"
#include "acts/frmRituais.h"
#include "core/LigacaoBDP.h"
#include "families/RegrasFam.h"
#include "families/frmFam.h"
#include "individuals/RegrasInd.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "records/RegrasRegistos.h"
#include "records/frmAssinatura.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Held at namespace scope so that the lambdas below can use it without capturing it.
const Dono Ana{1, QStringLiteral("i"), QStringLiteral("Ana")};

// A window that alters one stored row: how it opens an alteration, how it
// confirms, and its number boxes.
struct JanelaTestada {
    const char *nome;
    // One call of arg replaces every %1, so all the number columns, and with them all the boxes
    // listed in caixas, hold the same value. That is why a single expected text serves for each of
    // them.
    QString guarda;   // stores the row, every number column given %1
    std::function<QWidget *()> abreAlteracao;
    std::function<void(QWidget *)> confirma;
    std::function<bool(QWidget *)> emRepouso;
    QStringList caixas;
};

// A dated-record window, whose "&Alterar" is `alterar`.
template <class J>
JanelaTestada registos(const char *nome, const QString &guarda, const QStringList &caixas, const char *alterar)
{
    // The button's name is passed in because the windows do not agree on it, cmdAlt in one and
    // cmdA in the other. The same button opens and confirms, and the lambdas keep only the
    // pointer, so it must be a string literal. The cast to J holds for a window that came from
    // abreAlteracao of the same entry.
    return {nome, guarda,
            [alterar] {
                J *j = J::Abre(Ana, nullptr);
                filho<QPushButton>(j, alterar)->click();
                return j;
            },
            [alterar](QWidget *j) { filho<QPushButton>(j, alterar)->click(); },
            [](QWidget *j) { return static_cast<J *>(j)->estado() == JanelaRegistos::Estado::Repouso; }, caixas};
}

QList<JanelaTestada> janelas()
{
    // The order is relied upon: the _data functions below name a window by its index, 0
    // assinatura, 1 sufrágio, 2 indivíduo, 3 família. The first two store a new row; the last two
    // update rows that Ambiente has already inserted, and would change nothing without it. The
    // família update touches both spouses, hence its four boxes.
    return {
        registos<frmAssinatura>("assinatura",
                                "INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade) "
                                "VALUES (1, 1, '1850-01-01', 0, %1)",
                                {"txtIdade"}, "cmdAlt"),
        registos<frmRituais>("sufrágio",
                             "INSERT INTO rituaismorte (nind, idlegpio, tipolegpio, quantidade, valorunit, tipomoeda, "
                             "numpadres, valortotal, destino) VALUES (1, 1, 'missa', %1, %1, 'Re', %1, %1, '" +
                                 QString(150, u'd') + "')",
                             {"txtQ", "txtVU", "txtNP", "txtVTotal"}, "cmdA"),
        {"indivíduo", "UPDATE individuo SET idadepai = %1, idademae = %1, idadeobito = %1 WHERE nind = 1",
         [] {
             frmInd *f = Janelas::carregar<frmInd>();
             f->MostraIndividuo(1);
             filho<QPushButton>(f, "cmdAlt")->click();
             return f;
         },
         [](QWidget *f) { filho<QPushButton>(f, "cmdAlt")->click(); },
         [](QWidget *f) { return static_cast<frmInd *>(f)->modo() == Modos::Cons; },
         {"txtIdPai", "txtIdMae", "txtIdade"}},
        {"família", "UPDATE familias SET idade = %1, numcasam = %1 WHERE nfamilia = 1",
         [] {
             // No family is picked here, unlike the individual above: Ambiente stores just one,
             // and the test works on what the window has loaded.
             frmFam *f = Janelas::carregar<frmFam>();
             filho<QPushButton>(f, "cmdAlt")->click();
             return f;
         },
         [](QWidget *f) { filho<QPushButton>(f, "cmdAlt")->click(); },
         [](QWidget *f) { return static_cast<frmFam *>(f)->modo() == Modos::Cons; },
         {"txtIdade1", "txtNC1", "txtIdade2", "txtNC2"}},
    };
}

// Every row of the tables these windows write, the column `fora` left out.
QStringList fotografia(const QString &fora = QString())
{
    // Covers tables a given window should not touch as well as its own, so a stray write elsewhere
    // shows up too.
    return BdpTeste::fotografia({"individuo", "assinatura", "rituaismorte", "familia", "familias"}, fora);
}

struct Ambiente {
    BdpTeste bdp;
    Ambiente()
    {
        bdp.executa({
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('TipIn', '1', 'Nascido'), "
            "('SitFa', '1', 'Legítima'), ('TipFa', '1', 'Casamento conhecido')",
            "INSERT INTO individuo (nind, nome, tipo, sexo) VALUES (1, 'Ana', '1', 'f'), (2, 'Rui', '1', 'm')",
            "INSERT INTO familia (nfamilia, sfamilia, tipocasal) VALUES (1, 1, '1')",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 1), (1, 2)",
        });
    }
    // A destructor's body runs before its members are destroyed, so the windows and their pending
    // deletions are dealt with while bdp still exists. This also holds when a failed check leaves
    // the test early.
    ~Ambiente()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}

class TestValoresGuardados : public QObject {
    Q_OBJECT

private slots:
    // A stored number is shown as the window reads it back, and an
    // alteration of the notes writes every column back unchanged.
    void alterarOutroCampoNaoMudaONumero_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        // Each pair is the SQL literal stored and the text expected in the box. The decimal point
        // becomes a comma, and exponents are written out: 1e-7 as 0,0000001 and 1e23 as a 1 with
        // 23 zeros. 'abc' is text in a number column, and 200000 is more than txtQ accepts when
        // typed. Seven values over four windows give 28 rows.
        const QList<QPair<QString, QString>> valores = {
            {"20.125", "20,125"}, {"-1", "-1"},   {"1.234", "1,234"}, {"1e-7", "0,0000001"},
            {"1e23", "100000000000000000000000"}, {"'abc'", "abc"},   {"200000", "200000"},
        };
        const QList<JanelaTestada> j = janelas();
        for (int i = 0; i < j.size(); ++i)
            for (const auto &[guardado, mostrado] : valores)
                QTest::addRow("%s %s", j[i].nome, qPrintable(guardado)) << i << guardado << mostrado;
    }
    void alterarOutroCampoNaoMudaONumero()
    {
        QFETCH(int, janela);
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        const JanelaTestada jt = janelas()[janela];
        Ambiente a;
        a.bdp.executa(jt.guarda.arg(guardado));
        // Taken after the row is stored and before the window opens. obs is left out because it is
        // the one column meant to change.
        const QStringList antes = fotografia(QStringLiteral("obs"));
        DialogosScript d;
        QWidget *w = jt.abreAlteracao();
        for (const QString &c : jt.caixas) {
            QCOMPARE(filho<QLineEdit>(w, c)->text(), mostrado);
            // Passing through the box checks nothing.
            QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
            // Sent straight to the box and handled before the call returns, so the test does not
            // need an active window or real keyboard focus.
            QCoreApplication::sendEvent(filho<QLineEdit>(w, c), &sai);
        }
        filho<QPlainTextEdit>(w, "txtObs")->setPlainText(QStringLiteral("nota nova"));
        jt.confirma(w);
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QVERIFY(jt.emRepouso(w));
        QCOMPARE(fotografia(QStringLiteral("obs")), antes);
        // Without this the comparison above would also pass if nothing had been written at all.
        QVERIFY(fotografia().join('\n').contains(QStringLiteral("'nota nova'")));
    }

    // Other stored values a window cannot show or hold (a code missing from
    // its list, a place of an unknown kind, a text longer than its box, a
    // text of blanks) survive an alteration of the notes too.
    void alterarOutroCampoNaoMudaOQueNaoMostra_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("guarda");
        const QString longo = QString(300, u'x');
        // The long text goes into two columns through the one %1. The other two hold only blanks
        // and only a line break, which must not come back trimmed or as NULL.
        QTest::newRow("assinatura") << 0 << QString("UPDATE assinatura SET nivelassinatura = '%1', funcao = '%1', "
                                                    "fonte = '  ', assina = char(13, 10)").arg(longo);
        QTest::newRow("sufrágio") << 1 << QStringLiteral("UPDATE rituaismorte SET tipo = 4, tipomoeda = 'Xx', "
                                                          "tipolegpio = 'legado pio', destino = '  '");
        QTest::newRow("indivíduo") << 2 << QString("UPDATE individuo SET filiacao = 99, estadocivilpai = 98, "
                                                   "sacramentos = 97, classparoquial = 0, titulo = '%1', causa = '  ', "
                                                   "localnasc = '999', tipolocalnasc = 'Q' WHERE nind = 1").arg(longo);
        QTest::newRow("família") << 3 << QStringLiteral("UPDATE familia SET localcasam = '160302', tipolocalcasam = NULL, "
                                                        "tipocasal = 'ZZ', sfamilia = 0");
    }
    void alterarOutroCampoNaoMudaOQueNaoMostra()
    {
        QFETCH(int, janela);
        QFETCH(QString, guarda);
        const JanelaTestada jt = janelas()[janela];
        Ambiente a;
        // jt.guarda goes first: for assinatura and sufrágio it inserts the very row that guarda
        // then changes. 19 is a number the boxes accept, so only the other columns are put to the
        // test.
        a.bdp.executa({jt.guarda.arg(QStringLiteral("19")), guarda,
                       "UPDATE familias SET estadocivil = 9 WHERE nind = 1"});
        const QStringList antes = fotografia(QStringLiteral("obs"));
        DialogosScript d;
        QWidget *w = jt.abreAlteracao();
        filho<QPlainTextEdit>(w, "txtObs")->setPlainText(QStringLiteral("nota nova"));
        jt.confirma(w);
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('|')));
        QVERIFY(jt.emRepouso(w));
        QCOMPARE(fotografia(QStringLiteral("obs")), antes);
    }

    // A typed value refused at the confirmation (no number, beyond the
    // box's range, a fraction where whole numbers are kept) gives the box
    // back what it showed: confirming again writes the stored value, never
    // NULL.
    void recusaNaoCustaOGuardado_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const QList<JanelaTestada> j = janelas();
        auto linha = [&](int i, const char *caixa, const char *texto, const QString &mensagem) {
            QTest::addRow("%s %s %s", j[i].nome, caixa, texto) << i << QString::fromLatin1(caixa)
                                                                << QString::fromLatin1(texto) << mensagem;
        };
        const QString idade = QStringLiteral("Deve inserir uma idade válida!");
        linha(0, "txtIdade", "abc", idade);
        linha(0, "txtIdade", "131", idade);
        // The same 200000 is kept when it is already stored, as the first test shows; the limit
        // applies to what the user types.
        linha(1, "txtQ", "200000", QStringLiteral("O número não pode passar de 100000!"));
        linha(1, "txtVU", "-1", QStringLiteral("Deve inserir um valor monetário válido!"));
        // A point is refused with a hint to use the comma, so 1.500 is taken neither as one and a
        // half nor as fifteen hundred.
        linha(1, "txtNP", "1.500", QStringLiteral("Use a vírgula"));
        linha(1, "txtVTotal", "abc", QStringLiteral("Deve inserir um valor monetário válido!"));
        linha(2, "txtIdPai", "abc", RegrasInd::MsgIdade);
        linha(2, "txtIdMae", "131", RegrasInd::MsgIdade);
        linha(2, "txtIdade", "2147483647", RegrasInd::MsgIdade);
        linha(3, "txtIdade1", "24,5", RegrasFam::MsgIdadeInteira);
        linha(3, "txtNC1", "21", RegrasFam::MsgNumCasamInteiro);
        linha(3, "txtIdade2", "abc", RegrasFam::MsgIdade);
        linha(3, "txtNC2", "1,5", RegrasFam::MsgNumCasamInteiro);
    }
    void recusaNaoCustaOGuardado()
    {
        QFETCH(int, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const JanelaTestada jt = janelas()[janela];
        Ambiente a;
        a.bdp.executa(jt.guarda.arg(QStringLiteral("19")));
        // Nothing is left out this time: the only edit is refused, so the second confirmation has
        // to leave even the notes as they were.
        const QStringList antes = fotografia();
        DialogosScript d;
        QWidget *w = jt.abreAlteracao();
        filho<QLineEdit>(w, caixa)->setText(texto);
        d.espera(plat::Resposta::Ok, mensagem);
        jt.confirma(w);
        QVERIFY(d.tudoUsado());
        // The refusal has to come from the field's own check. A message with "erro" in it would
        // mean that the value got as far as the write and failed there.
        QVERIFY(!d.caixas.last().texto.contains(QStringLiteral("erro")));
        QVERIFY(!jt.emRepouso(w));
        QCOMPARE(filho<QLineEdit>(w, caixa)->text(), QStringLiteral("19"));
        // The box shows 19 again, so this confirmation must pass without a second message. Had the
        // refused box been left empty, a NULL would show up in the comparison with antes.
        jt.confirma(w);
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(jt.emRepouso(w));
        QCOMPARE(fotografia(), antes);
    }

    // An impossible date typed in an alteration is refused, at the
    // confirmation or on leaving the box, and the box shows the stored date
    // again: confirming again keeps it, never writes NULL over it.
    void dataRecusadaNaoCustaAGuardada_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<bool>("sai");
        QTest::addColumn<QString>("mensagem");
        const QList<JanelaTestada> j = janelas();
        auto linha = [&](int i, const char *caixa, const char *mostrada, bool sai, const QString &mensagem) {
            QTest::addRow("%s %s %s", j[i].nome, caixa, sai ? "ao sair" : "ao confirmar")
                << i << QString::fromLatin1(caixa) << QString::fromLatin1(mostrada) << sai << mensagem;
        };
        // mostrada has to match what is stored for that box: for assinatura the date comes from
        // the row in janelas(), for the others from the updates in the test body. This box is
        // tried both ways, at the confirmation and on leaving it.
        linha(0, "mskData", "01/01/1850", false, RegrasRegistos::MsgData);
        linha(0, "mskData", "01/01/1850", true, RegrasRegistos::MsgData);
        linha(2, "mskDtNasc", "02/03/1840", false, RegrasInd::MsgDtNasc);
        linha(2, "mskDtObito", "04/05/1900", false, RegrasInd::MsgDtObito);
        linha(2, "mskini", "02/03/1840", false, RegrasInd::MsgDtIni);
        linha(2, "mskFim", "04/05/1900", false, RegrasInd::MsgDtFim);
        linha(3, "mskData", "06/07/1870", false, RegrasFam::MsgData);
        linha(3, "mskini", "06/07/1870", true, RegrasFam::MsgData);
        linha(3, "mskFim", "08/09/1890", true, RegrasFam::MsgData);
    }
    void dataRecusadaNaoCustaAGuardada()
    {
        QFETCH(int, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, mostrada);
        QFETCH(bool, sai);
        QFETCH(QString, mensagem);
        const JanelaTestada jt = janelas()[janela];
        Ambiente a;
        // The windows' own rows are stored first and the dates added after. The days and months
        // differ, 1840-03-02 being shown as 02/03/1840, so a mask that swapped them would fail.
        a.bdp.executa({jt.guarda.arg(QStringLiteral("19")),
                       "UPDATE individuo SET datanasc = '1840-03-02', dataobito = '1900-05-04', "
                       "inicioobs = '1840-03-02', fimobs = '1900-05-04' WHERE nind = 1",
                       "UPDATE familia SET datacasam = '1870-07-06', dcasamfixa = 1, inicioobs = '1870-07-06', "
                       "fimobs = '1890-09-08'"});
        const QStringList antes = fotografia();
        DialogosScript d;
        QWidget *w = jt.abreAlteracao();
        auto *m = filho<MaskEdBox>(w, caixa);
        QCOMPARE(m->Text(), mostrada);
        m->setText(QStringLiteral("31/02/1850"));
        d.espera(plat::Resposta::Ok, mensagem);
        // Leaving the box refuses the date by itself, without a confirmation, so on this path the
        // click further down is the first one. On the other path it is the second, after a refusal
        // that must keep the alteration open.
        if (sai) {
            QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(m, &saida);
        } else {
            jt.confirma(w);
            QVERIFY(!jt.emRepouso(w));
        }
        QVERIFY(d.tudoUsado());
        QCOMPARE(m->Text(), mostrada);
        jt.confirma(w);
        // One box in all: the date put back is valid, so the last confirmation raises no further
        // message. If it does, the texts are printed with the failure.
        QVERIFY2(d.caixas.size() == 1, qPrintable(d.textos().join('|')));
        QVERIFY(jt.emRepouso(w));
        QCOMPARE(fotografia(), antes);
    }
};

QTEST_MAIN(TestValoresGuardados)
#include "tst_valoresguardados.moc"
