// Every window that alters a stored row writes back unchanged what it shows
// but cannot hold (a text longer than its box, a kind or a code its lists
// lack, a code 0 after a code-list refill) when another field is altered.
#include "../places/FixtureLocais.h"
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmLegados.h"
#include "acts/frmRituais.h"
#include "core/AvisoListas.h"
#include "core/LigacaoBDP.h"
#include "platform/MaskEdBox.h"
#include "records/frmAssinatura.h"
#include "records/frmPass.h"
#include "records/frmProf.h"
#include "records/frmResid.h"
#include "Controlos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

// The lengths are what matters, not the letters: 150 and 60 characters, and a path of 300, made of
// the 6 of "/docs/" and 294 more.
const QString Longo150 = QString(150, u'f');
const QString Longo60 = QString(60, u'n');
const QString Caminho300 = QStringLiteral("/docs/") + QString(294, u'd');

// One stored row and one alteration of it. linhas is run as SQL before the window opens, altera
// does all the work in the window, and consulta then yields a single value to compare with
// esperado, so a case may check several columns by joining them.
struct Caso {
    const char *nome;
    QStringList linhas;                    // the stored row(s)
    std::function<void(const Dono &)> altera;   // opens the window, alters another field, confirms
    QString consulta;                      // what must not change
    QString esperado;
};

// A dated-record window: "&Alterar", a new note, "&Confirmar".
template <class J> std::function<void(const Dono &)> notaNova(std::function<void(J *)> antes = {})
{
    // antes is captured by value because the returned function is called long after notaNova has
    // ended. It runs between opening the window and starting the alteration; left empty it tests
    // false and is skipped, since calling an empty std::function throws.
    return [antes](const Dono &d) {
        J *j = J::Abre(d, nullptr);
        if (antes)
            antes(j);
        j->cmdAlt_Click();
        QPlainTextEdit *obs = j->template findChild<QPlainTextEdit *>(QStringLiteral("txtObs"));
        obs->setPlainText(QStringLiteral("nota nova"));
        j->cmdAlt_Click();
        // On failure QCOMPARE returns from this lambda only. The failure is recorded, but the test
        // that called it goes on to its own checks.
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
    };
}

// Built anew on each call and in a fixed order, so the index chosen in the _data function means
// the same case in the test body.
QList<Caso> casos()
{
    const QString resid = QStringLiteral("INSERT INTO residencia (numero, tiporesid, dataref, datafixa, localresid, "
                                         "tipolocal, fonte) VALUES (1, 'i', '1850-03-05', 0, '16030201', 'L', '%1')");
    // Where columns are joined with ||, a single NULL makes the whole result NULL, so a column
    // wiped by the alteration fails the comparison as surely as one changed. Keeping datafixa at 0
    // beside a whole date also shows that the tick was not worked out again from the date.
    return {
        {"residência: fonte de 150",
         {resid.arg(Longo150)},
         notaNova<frmResid>(),
         "SELECT fonte || '|' || datafixa FROM residencia",
         Longo150 + "|0"},
        {"profissão: fonte de 150",
         {"INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador')",
          QString("INSERT INTO profissoes (nind, idprofissao, dataref, datafixa, codprof, fonte) "
                  "VALUES (1, 1, '1850-01-01', 0, 1, '%1')")
              .arg(Longo150)},
         notaNova<frmProf>(),
         "SELECT fonte || '|' || datafixa || '|' || codprof FROM profissoes",
         Longo150 + "|0|1"},
        {"assinatura: nível de 60, documento de 300",
         {QString("INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade, nivelassinatura, assinatura) "
                  "VALUES (1, 1, '1850-01-01', 0, 30, '%1', '%2')")
              .arg(Longo60, Caminho300)},
         notaNova<frmAssinatura>(),
         "SELECT nivelassinatura || '|' || assinatura || '|' || datafixa || '|' || idade FROM assinatura",
         Longo60 + "|" + Caminho300 + "|0|30"},
        {"passaporte: estatura fora dos itens",
         {"UPDATE individuo SET estatura = 'Muito alta', altura = 150 WHERE nind = 1"},
         [](const Dono &d) {
             // This window is driven by cmdE_Click for both opening and confirming, and it asks
             // before writing, so the case brings its own script with one Sim. The height goes
             // from 150 to 172 and is part of the result, which proves that the row was written
             // while the unlisted stature stayed.
             DialogosScript s;
             frmPass *j = frmPass::Abre(d);
             j->cmdE_Click();
             filho<QLineEdit>(j, "txtDados_1")->setText("172");
             s.espera(plat::Resposta::Sim);
             j->cmdE_Click();
             QVERIFY(s.tudoUsado());
         },
         "SELECT estatura || '|' || altura FROM individuo WHERE nind = 1",
         "Muito alta|172"},
        {"sufrágio de tipo desconhecido",
         {"INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('TipEs', '1', 'Pão')",
          "INSERT INTO rituaismorte (nind, idlegpio, tipolegpio, tipo, quantidade, tipomoeda) "
          "VALUES (1, 1, 'legado pio', 4, 2, 'Re')"},
         notaNova<frmRituais>(),
         "SELECT tipolegpio || '|' || tipo || '|' || quantidade || '|' || tipomoeda FROM rituaismorte",
         "legado pio|4|2|Re"},
        {"legado: parentesco 0 depois de refazer a lista",
         {"INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Paren', '3', 'Sobrinho')",
          "INSERT INTO legadosprofanos (nind, idlegprof, nindherd, parentesco) VALUES (1, 1, 2, 0)"},
         notaNova<frmLegados>([](frmLegados *) { emit avisoListas().codigosMudaram(QStringLiteral("Paren")); }),
         "SELECT parentesco FROM legadosprofanos",
         "0"},
    };
}

// A row changed meanwhile by another window (a column it shows), during an
// alteration of its notes.
struct CasoMudado {
    const char *nome;
    QStringList linhas;
    // Returns the base type, so that one test body can drive all five windows through the commands
    // and the state they share.
    std::function<JanelaRegistos *(const Dono &)> abre;
    QString entretanto;   // the change made meanwhile
    QString consulta;     // the changed column and the notes, after the alteration
    QString esperado;
};

QList<CasoMudado> casosMudados()
{
    // Each result joins the value put there by the other window and the new note, so the test
    // fails if either is lost. "PT|nota nova", for example, needs the place changed meanwhile and
    // the note typed here. The heir's column ends as NULL, hence the IFNULL: without it the joined
    // value would be NULL and the note could not be seen.
    return {
        {"residência",
         {"INSERT INTO residencia (numero, tiporesid, dataref, datafixa, localresid, tipolocal, fonte) "
          "VALUES (1, 'i', '1850-03-05', 0, '16030201', 'L', 'Rol')"},
         [](const Dono &d) { return frmResid::Abre(d, nullptr); },
         "UPDATE residencia SET localresid = 'PT', tipolocal = 'P'",
         "SELECT localresid || '|' || obs FROM residencia", "PT|nota nova"},
        {"profissão",
         {"INSERT INTO profissao (codprof, profissao) VALUES (1, 'Lavrador')",
          "INSERT INTO profissoes (nind, idprofissao, dataref, datafixa, codprof, fonte) "
          "VALUES (1, 1, '1850-01-01', 0, 1, 'Rol')"},
         [](const Dono &d) { return frmProf::Abre(d, nullptr); },
         "UPDATE profissoes SET dataref = '1851-02-02'",
         "SELECT dataref || '|' || obs FROM profissoes", "1851-02-02|nota nova"},
        {"assinatura",
         {"INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade) VALUES (1, 1, '1850-01-01', 0, 30)"},
         [](const Dono &d) { return frmAssinatura::Abre(d, nullptr); },
         "UPDATE assinatura SET dataref = '1851-02-02'",
         "SELECT dataref || '|' || obs FROM assinatura", "1851-02-02|nota nova"},
        {"sufrágio",
         {"INSERT INTO rituaismorte (nind, idlegpio, tipolegpio, quantidade) VALUES (1, 1, 'legado pio', 2)"},
         [](const Dono &d) { return frmRituais::Abre(d, nullptr); },
         "UPDATE rituaismorte SET valortotal = 9",
         "SELECT valortotal || '|' || obs FROM rituaismorte", "9|nota nova"},
        // The heir's delete takes him off the row.
        {"legado",
         {"INSERT INTO legadosprofanos (nind, idlegprof, nindherd) VALUES (1, 1, 2)"},
         [](const Dono &d) { return frmLegados::Abre(d, nullptr); },
         "UPDATE legadosprofanos SET nindherd = NULL",
         "SELECT IFNULL(nindherd, '-') || '|' || obs FROM legadosprofanos", "-|nota nova"},
    };
}

}

class TestNaoEditados : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test, including one that stopped at a failed check, so that no window stays
    // open for the next.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The refusal shows the row as stored now, keeps what was typed and
    // stays in the alteration, so that confirming again writes it.
    void linhaMudadaGuardaOEditado_data()
    {
        QTest::addColumn<int>("caso");
        const QList<CasoMudado> c = casosMudados();
        for (int i = 0; i < c.size(); ++i)
            QTest::newRow(c[i].nome) << i;
    }
    void linhaMudadaGuardaOEditado()
    {
        QFETCH(int, caso);
        const CasoMudado c = casosMudados()[caso];
        BdpTeste bdp;
        fixtureLocais(bdp);
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui')");
        bdp.executa(c.linhas);
        DialogosScript d;
        JanelaRegistos *j = c.abre(Dono{1, "i", "Ana"});
        const auto textoDaGrelha = [j] {
            QStringList t;
            const auto *g = j->findChild<QTableWidget *>();
            for (int c = 0; c < g->columnCount(); ++c)
                t << (g->item(0, c) ? g->item(0, c)->text() : QString());
            return t;
        };
        const QStringList antes = textoDaGrelha();
        j->cmdAlt_Click();
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText("nota nova");
        // The change comes after the alteration was opened, so the window still holds the old row
        // when it is confirmed. Made any earlier, there would be no conflict to detect.
        bdp.executa(c.entretanto);
        d.espera(plat::Resposta::Ok, "alterado entretanto");
        j->cmdAlt_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Alterando);
        QCOMPARE(filho<QPlainTextEdit>(j, "txtObs")->toPlainText(), "nota nova");
        // The grid must have taken in the other window's change although the notes box kept what
        // was typed. For the heir the box is checked too: his number has to be gone from it, or
        // the next confirmation would put him back.
        QVERIFY(textoDaGrelha() != antes);
        if (QString(c.nome) == "legado")
            QCOMPARE(filho<QLineEdit>(j, "txtNindH")->text(), "");
        // No new answer is queued: the row now matches what the window last read, so this
        // confirmation has to go through without a message.
        j->cmdAlt_Click();
        QVERIFY(d.tudoUsado());
        QCOMPARE(j->estado(), JanelaRegistos::Estado::Repouso);
        QCOMPARE(cnBDP().valor(c.consulta).toString(), c.esperado);
    }

    void naoEscreveOQueNaoMostra_data()
    {
        QTest::addColumn<int>("caso");
        const QList<Caso> c = casos();
        for (int i = 0; i < c.size(); ++i)
            QTest::newRow(c[i].nome) << i;
    }
    void naoEscreveOQueNaoMostra()
    {
        QFETCH(int, caso);
        const Caso c = casos()[caso];
        BdpTeste bdp;
        fixtureLocais(bdp);
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana'), (2, 'Rui')");
        bdp.executa(c.linhas);
        {
            // The script ends with this block, before the database is compared. A case may set up
            // a script of its own inside altera, as the passport one does.
            DialogosScript d;
            c.altera(Dono{1, "i", "Ana"});
            QVERIFY(d.tudoUsado());
        }
        QCOMPARE(cnBDP().valor(c.consulta).toString(), c.esperado);
        // Unloaded here and not left to cleanup, which runs after this function has returned and
        // bdp has been destroyed.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Passing through the date box of an alteration leaves "Data Fixa?" as
    // stored; editing the date makes it follow the date; unticking it alone
    // is written.
    void dataFixaSoComADataEditada()
    {
        BdpTeste bdp;
        fixtureLocais(bdp);
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        bdp.executa("INSERT INTO residencia (numero, tiporesid, dataref, datafixa, localresid, tipolocal) "
                    "VALUES (1, 'i', '1850-03-05', 0, '16030201', 'L')");
        DialogosScript d;
        frmResid *j = frmResid::Abre(Dono{1, "i", "Ana"}, nullptr);
        j->cmdAlt_Click();
        // The stored date is whole and its tick is 0. In an insertion leaving the box would set
        // the tick; here the date was not edited, so it must stay clear.
        j->aoSairData();   // tabbing past the date
        QVERIFY(!filho<QCheckBox>(j, "chkDF")->isChecked());
        filho<QLineEdit>(j, "txtFonte")->setText("Rol");
        j->cmdAlt_Click();
        QCOMPARE(cnBDP().valor("SELECT datafixa FROM residencia").toInt(), 0);
        j->cmdAlt_Click();
        filho<MaskEdBox>(j, "mskData")->setText("06/03/1850");
        j->aoSairData();
        QVERIFY(filho<QCheckBox>(j, "chkDF")->isChecked());
        j->cmdAlt_Click();
        // Date and tick are joined without a separator: 1850-03-06 followed by 1.
        QCOMPARE(cnBDP().valor("SELECT dataref || datafixa FROM residencia").toString(), "1850-03-061");
        // The box alone changed is an edit too.
        j->cmdAlt_Click();
        // click() acts as the user would and emits clicked, which setChecked does not. Only the
        // last digit of the stored pair may change, from 1 to 0, with the date left as it was.
        filho<QCheckBox>(j, "chkDF")->click();
        j->cmdAlt_Click();
        QCOMPARE(cnBDP().valor("SELECT dataref || datafixa FROM residencia").toString(), "1850-03-060");
        QVERIFY(d.tudoUsado());
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestNaoEditados)
#include "tst_naoeditados.moc"
