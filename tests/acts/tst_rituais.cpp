// The suffrages window: what an insert needs, the number boxes, the type
// list of each kind, and the row written.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/RegrasRituais.h"
#include "acts/frmRituais.h"
#include "core/LigacaoBDP.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using plat::Resposta;

// Checks the rules in RegrasRituais directly with tables of values, then drives frmRituais click
// by click against a new database and compares the row it wrote.
class TestRituais : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;
    // Gives one string per row of rituaismorte for the person n, by idlegpio. In SQL a NULL
    // operand makes a whole || chain NULL, so IFNULL puts a visible marker in each column that may
    // be blank. This also tells a stored NULL from a stored empty text.
    static QStringList sufragios(qint64 n)
    {
        QStringList r;
        QSqlQuery q = cnBDP().exec("SELECT idlegpio||' '||tipolegpio||' '||IFNULL(tipo,'-')||' '||IFNULL(quantidade,'-')||' '"
                                   "||IFNULL(valorunit,'-')||' '||tipomoeda||' '||IFNULL(numpadres,'-')||' '||"
                                   "IFNULL(valortotal,'-')||' '||IFNULL(destino,'NULL') FROM rituaismorte "
                                   "WHERE nind = ? ORDER BY idlegpio",
                                   {n});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private slots:
    // Runs before each test function and again before each data row, so no test sees rows left by
    // another. Two types go in for TipMi and one for TipEs, and the list counts below depend on
    // that.
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('TipMi', '1', 'Cantada'), "
            "('TipMi', '2', 'Rezada'), ('TipEs', '1', 'Pão')"});
    }
    // The windows go first, then the deletions they deferred are carried out, since no event loop
    // runs between tests. The database object goes last, so that it is still there while the
    // windows are destroyed.
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // Each accepted row fills one argument alone, which shows that any one of the four is enough.
    void aceitaInsercao_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("vu");
        QTest::addColumn<QString>("vt");
        QTest::addColumn<bool>("aceite");
        // Spaces count as blank, in the type as well as in the unit value.
        QTest::newRow("nada") << "  " << "" << " " << "" << false;
        QTest::newRow("tipo") << "Cantada" << "" << "" << "" << true;
        QTest::newRow("quantidade") << "" << "3" << "" << "" << true;
        QTest::newRow("valor unitário") << "" << "" << "2" << "" << true;
        QTest::newRow("valor total") << "" << "" << "" << "6" << true;
    }
    void aceitaInsercao()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, q);
        QFETCH(QString, vu);
        QFETCH(QString, vt);
        QFETCH(bool, aceite);
        QCOMPARE(RegrasRituais::InsercaoAceite(tipo, q, vu, vt), aceite);
    }

    // There are three outcomes: a number, an accepted blank, and a refusal.
    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");   // invalid: refused
        // A QVariant built from a type alone is valid but null, so this row expects an accepted
        // blank and not a refusal.
        QTest::newRow("branco") << "  " << QVariant(QMetaType::fromType<double>());
        QTest::newRow("inteiro") << " 12 " << QVariant(12.0);
        QTest::newRow("vírgula") << "2,5" << QVariant(2.5);
        QTest::newRow("ponto") << "2.5" << QVariant(2.5);
        QTest::newRow("negativo") << "-1" << QVariant();
        QTest::newRow("texto") << "dez" << QVariant();
        // With three digits after the point the text could mean 1500 or 1.5, so it is refused,
        // while "2.5" above is taken as a decimal.
        QTest::newRow("milhar ambíguo") << "1.500" << QVariant();
        // The maximum is itself accepted; the next row goes past it by a half and is refused.
        QTest::newRow("máximo") << "100000" << QVariant(100000.0);
        QTest::newRow("além do máximo") << "100000,5" << QVariant();
        QTest::newRow("enorme") << "99999999999999999999999" << QVariant();
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        const auto v = RegrasRituais::ValorDeNumero(texto, RegrasRituais::MaximoQuantidade);
        QCOMPARE(v.has_value(), valor.isValid());
        // isNull() is also true for the invalid variant of a refused row, so v is tested first to
        // keep from reading an empty optional.
        if (v && valor.isNull())
            QVERIFY(v->isNull());
        else if (v)
            QCOMPARE(v->toDouble(), valor.toDouble());
    }

    // An insert starts as a mass; the kind switches the types (an office has
    // none: the list keeps only its blank); the row goes in with Nulls for
    // blanks; a bad number is refused at confirmation.
    void insereEAltera()
    {
        DialogosScript d;
        auto *j = frmRituais::Abre(Dono{1, "i", "Ana"}, nullptr);
        QCOMPARE(filho<QTableWidget>(j, "dtgRit")->rowCount(), 0);
        // The first press only starts the insertion; the second one confirms it.
        j->cmdIns_Click();
        QVERIFY(filho<QRadioButton>(j, "optLeg", 0)->isChecked());
        QCOMPARE(filho<QComboBox>(j, "cmbTipo")->count(), 3);
        // The answer must be queued before the press, because the box opens inside the click.
        d.espera(Resposta::Ok, "Não inseriu informação necessária");
        j->cmdIns_Click();
        filho<QRadioButton>(j, "optLeg", 1)->click();
        // Only the blank is left here, against the blank plus two types of a mass.
        QCOMPARE(filho<QComboBox>(j, "cmbTipo")->count(), 1);
        filho<QRadioButton>(j, "optLeg", 0)->click();
        filho<QComboBox>(j, "cmbTipo")->setCurrentIndex(filho<QComboBox>(j, "cmbTipo")->findText("Rezada"));
        filho<QLineEdit>(j, "txtQ")->setText("3");
        filho<QLineEdit>(j, "txtVU")->setText("-2");
        d.espera(Resposta::Ok, "valor monetário válido");
        j->cmdIns_Click();
        // The refusal empties the box but keeps the insertion open, so the corrected value can be
        // confirmed with one more press.
        QVERIFY(filho<QLineEdit>(j, "txtVU")->text().isEmpty());
        filho<QLineEdit>(j, "txtVU")->setText("1,5");
        filho<QComboBox>(j, "cmbMoeda", 1)->setCurrentIndex(2);
        // Choosing in the second currency box moves the first one too: both show the one tipomoeda
        // of the row.
        QCOMPARE(filho<QComboBox>(j, "cmbMoeda", 0)->currentText(), "Reis");
        j->cmdIns_Click();
        // The type is stored by its code, so "Rezada" gives 2. The "1,5" typed comes back as 1.5,
        // and the three boxes left blank give "-", "-" and "NULL".
        QCOMPARE(sufragios(1), QStringList{"1 missa 2 3 1.5 Re - - NULL"});

        j->cmdAlt_Click();
        filho<QRadioButton>(j, "optLeg", 2)->click();
        filho<QComboBox>(j, "cmbTipo")->setCurrentIndex(filho<QComboBox>(j, "cmbTipo")->findText("Pão"));
        filho<QLineEdit>(j, "txtQ")->clear();
        filho<QLineEdit>(j, "txtVTotal")->setText("10");
        filho<QPlainTextEdit>(j, "txtDest")->setPlainText("os pobres");
        j->cmdAlt_Click();
        // The same idlegpio 1 shows that the row was updated, not added. The cleared quantity
        // became NULL, the untouched unit value stayed 1.5, and code 1 is now "Pão" from the TipEs
        // list.
        QCOMPARE(sufragios(1), QStringList{"1 esmola 1 - 1.5 Re - 10 os pobres"});
        QCOMPARE(filho<QTableWidget>(j, "dtgRit")->item(0, 1)->text(), "esmola");
        QVERIFY(filho<QRadioButton>(j, "optLeg", 2)->isChecked());
        QCOMPARE(filho<QComboBox>(j, "cmbTipo")->currentText(), "Pão");
        // Fails if a scripted answer was left over, that is, if an expected box never opened.
        QVERIFY(d.tudoUsado());
    }
};

QTEST_MAIN(TestRituais)
#include "tst_rituais.moc"
