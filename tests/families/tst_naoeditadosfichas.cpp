// The individual and family windows write back, as stored, every column the
// user did not edit: passing through a box with the Tab key or typing again
// the text it shows runs no rule and changes nothing, a stored oddity the
// boxes cannot show survives an alteration of the notes, and a check that
// compares fields runs only when one of them was edited.
#include "../individuals/FixtureInd.h"
#include "Controlos.h"
#include "DialogosScript.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

namespace {

// Every row of the tables the two windows write, the notes left out.
QStringList fotografia()
{
    return BdpTeste::fotografia({"individuo", "familia", "familias"}, QStringLiteral("obs"));
}

QString notas(const char *tabela, const char *chave)
{
    QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT obs FROM %1 WHERE %2 = 1").arg(tabela, chave));
    return q.next() ? q.value(0).toString() : QString();
}

struct Ambiente {
    BdpTeste bdp;
    DialogosScript d;
    Ambiente()
    {
        codigosInd();
        bdp.executa({
            "INSERT INTO individuo (nind, nome, tipo, sexo) VALUES (1, 'Ana', '1', 'f'), (2, 'Rui', '1', 'm')",
            "INSERT INTO familia (nfamilia, sfamilia, tipocasal) VALUES (1, 1, '1')",
            "INSERT INTO familias (nfamilia, nind) VALUES (1, 1), (1, 2)",
        });
    }
    ~Ambiente()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One of the two windows, shown and active, so that keys move the focus.
struct Ficha {
    const char *tabela, *chave;
    QStringList caixasComRegra;   // the boxes a rule checks when they are left
    std::function<Janela *()> abre;
    std::function<bool(Janela *)> emConsulta;
};

QList<Ficha> fichas()
{
    return {
        {"individuo", "nind", {"mskDtNasc", "mskDtObito", "txtIdPai", "txtIdMae", "txtIdade"},
         [] {
             frmInd *f = Janelas::carregar<frmInd>();
             f->MostraIndividuo(1);
             return f;
         },
         [](Janela *f) { return static_cast<frmInd *>(f)->modo() == Modos::Cons; }},
        {"familia", "nfamilia", {"mskData", "mskini", "mskFim", "txtIdade1", "txtNC1", "txtIdade2", "txtNC2"},
         [] { return Janelas::carregar<frmFam>(); },
         [](Janela *f) { return static_cast<frmFam *>(f)->modo() == Modos::Cons; }},
    };
}

Janela *activa(Janela *j)
{
    j->Mostrar();
    QApplication::setActiveWindow(j->moldura());
    if (!QTest::qWaitForWindowActive(j->moldura()))
        qFatal("the window did not become active");
    return j;
}

// Puts the focus in a box (on its page when the window has pages).
void entra(QWidget *caixa)
{
    for (QWidget *w = caixa->parentWidget(); w; w = w->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(caixa))
                    t->setCurrentIndex(i);
    caixa->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(caixa->hasFocus());
}

// The user types again what a box shows, as keys, and leaves it with Tab.
void reescreve(QWidget *caixa)
{
    entra(caixa);
    if (auto *m = qobject_cast<MaskEdBox *>(caixa)) {
        const QString texto = m->Text();
        m->setCursorPosition(0);
        QString digitos;
        for (QChar c : texto)
            if (c.isDigit())
                digitos += c;
        QTest::keyClicks(m, digitos);
        QCOMPARE(m->Text(), texto);
    } else if (auto *l = qobject_cast<QLineEdit *>(caixa)) {
        const QString texto = l->text();
        l->selectAll();
        QTest::keyClicks(l, texto);
        QCOMPARE(l->text(), texto);
    }
    QTest::keyClick(caixa, Qt::Key_Tab);
}

enum class Accao { Notas, Tab, Reescreve };

}

class TestNaoEditadosFichas : public QObject {
    Q_OBJECT

private slots:
    // Stored values that are odd but legal × (the notes only; Tab through
    // every box with a rule; those boxes typed again as they show): the
    // alteration writes the notes and nothing else.
    void soAsNotasMudam_data()
    {
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QStringList>("guarda");
        QTest::addColumn<int>("accao");
        const QList<QPair<const char *, QStringList>> individuo = {
            {"nascimento vazio, início guardado", {"UPDATE individuo SET inicioobs = '1820-01-01' WHERE nind = 1"}},
            {"nascimento por fixar",
             {"UPDATE individuo SET datanasc = '1800-01-01', DnascFixa = 0, inicioobs = '1801-02-03' WHERE nind = 1"}},
            {"óbito por fixar",
             {"UPDATE individuo SET dataobito = '1850-06-01', dobitofixa = 0, fimobs = '1850-07-01' WHERE nind = 1"}},
            {"datas que a caixa não mostra",
             {"UPDATE individuo SET datanasc = '0000-01-01', DnascFixa = 1, dataobito = '0000-01-01', "
              "dobitofixa = 1 WHERE nind = 1"}},
            {"fixas sem data", {"UPDATE individuo SET DnascFixa = 1, dobitofixa = 1 WHERE nind = 1"}},
            {"nascimento depois do óbito",
             {"UPDATE individuo SET datanasc = '1850-01-01', DnascFixa = 1, dataobito = '1840-01-01', "
              "dobitofixa = 1 WHERE nind = 1"}},
            {"observação invertida",
             {"UPDATE individuo SET inicioobs = '1850-01-01', fimobs = '1840-01-01' WHERE nind = 1"}},
            {"testamento e escritura", {"UPDATE individuo SET testam = 1, escrit = 1 WHERE nind = 1"}},
        };
        const QList<QPair<const char *, QStringList>> familia = {
            {"casamento por fixar",
             {"UPDATE familia SET datacasam = '1830-05-05', dcasamfixa = 0, inicioobs = '1830-06-06'"}},
            {"casamento que a caixa não mostra", {"UPDATE familia SET datacasam = '0000-01-01', dcasamfixa = 1"}},
            {"fixa sem data", {"UPDATE familia SET dcasamfixa = 1"}},
            {"observação invertida", {"UPDATE familia SET inicioobs = '1850-01-01', fimobs = '1840-01-01'"}},
            {"situação e tipo em branco", {"UPDATE familia SET sfamilia = NULL, tipocasal = NULL"}},
        };
        QList<QPair<const char *, QStringList>> codigos;
        for (const char *c : {"2.5", "3000000000", "'abc'", "''"})
            codigos.append({c,
                            {QString("UPDATE individuo SET filiacao = %1, estadocivilpai = %1, estadocivilmae = %1, "
                                     "estadoobito = %1, sacramentos = %1, classparoquial = %1 WHERE nind = 1")
                                 .arg(c),
                             QString("UPDATE familia SET sfamilia = %1").arg(c),
                             QString("UPDATE familias SET estadocivil = %1").arg(c)}});
        const char *accoes[] = {"só as notas", "Tab", "reescritas"};
        for (int a = 0; a < 3; ++a) {
            for (const auto &[nome, sql] : individuo + codigos)
                QTest::addRow("indivíduo, %s, %s", nome, accoes[a]) << 0 << sql << a;
            for (const auto &[nome, sql] : familia + codigos)
                QTest::addRow("família, %s, %s", nome, accoes[a]) << 1 << sql << a;
        }
    }
    void soAsNotasMudam()
    {
        QFETCH(int, ficha);
        QFETCH(QStringList, guarda);
        QFETCH(int, accao);
        const Ficha fi = fichas()[ficha];
        Ambiente a;
        a.bdp.executa(guarda);
        const QStringList antes = fotografia();
        Janela *j = activa(fi.abre());
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY(!fi.emConsulta(j));
        if (Accao(accao) == Accao::Tab)
            for (const QString &c : fi.caixasComRegra) {
                entra(filho<QWidget>(j, c));
                QTest::keyClick(filho<QWidget>(j, c), Qt::Key_Tab);
            }
        else if (Accao(accao) == Accao::Reescreve)
            for (const QString &c : fi.caixasComRegra)
                reescreve(filho<QWidget>(j, c));
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText(QStringLiteral("nota nova"));
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
        QVERIFY(fi.emConsulta(j));
        QCOMPARE(fotografia(), antes);
        QCOMPARE(notas(fi.tabela, fi.chave), QStringLiteral("nota nova"));
    }

    // Each "Data Fixa?" shows its flag as stored, also beside a date its box
    // cannot show (none, or one before the calendar); Space on it is an
    // edit: the alteration writes the box as the window's rule gives it (the
    // individual's as checked; the family's only beside a marriage date,
    // which the one it cannot show still is), and shows what it wrote.
    void dataFixaMudadaSemData_data()
    {
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("fixa");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("escrita");
        const struct { int ficha; const char *caixa, *fixa, *data; } datas[] = {
            {0, "chkDtNasc", "DnascFixa", "datanasc"},
            {0, "chkDFixa", "dobitofixa", "dataobito"},
            {1, "chkDF", "dcasamfixa", "datacasam"},
        };
        for (const auto &d : datas)
            for (const char *guardada : {"NULL", "'0000-01-01'"})
                for (int antes : {1, 0}) {
                    const bool semData = d.ficha == 1 && guardada == QLatin1String("NULL");
                    QTest::addRow("%s, data %s, %s", d.fixa, guardada, antes ? "desmarcada" : "marcada")
                        << d.ficha << d.caixa << d.fixa << d.data << guardada << antes << (semData ? 0 : 1 - antes);
                }
    }
    void dataFixaMudadaSemData()
    {
        QFETCH(int, ficha);
        QFETCH(QString, caixa);
        QFETCH(QString, fixa);
        QFETCH(QString, data);
        QFETCH(QString, guardada);
        QFETCH(int, antes);
        QFETCH(int, escrita);
        const Ficha fi = fichas()[ficha];
        Ambiente a;
        a.bdp.executa({QString("UPDATE %1 SET %2 = %3, %4 = %5 WHERE %6 = 1")
                           .arg(fi.tabela, data, guardada, fixa).arg(antes).arg(fi.chave)});
        const auto guardado = [&](const QString &coluna) {
            return cnBDP().valor(QString("SELECT %1 FROM %2 WHERE %3 = 1").arg(coluna, fi.tabela, fi.chave));
        };
        const QVariant dataGuardada = guardado(data);
        Janela *j = activa(fi.abre());
        auto *c = filho<QCheckBox>(j, caixa);
        QCOMPARE(c->isChecked(), antes == 1);
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY(!fi.emConsulta(j));
        entra(c);
        QTest::keyClick(c, Qt::Key_Space);
        QCOMPARE(c->isChecked(), antes == 0);
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
        QVERIFY(fi.emConsulta(j));
        QCOMPARE(guardado(fixa).toInt(), escrita);
        QCOMPARE(guardado(data), dataGuardada);
        QCOMPARE(c->isChecked(), escrita == 1);
    }

    // "Data Fixa?" of the death and of the marriage, for each flag a BDP may
    // hold (one made without checks too), with a date and without: left
    // alone it is written back as stored (a Null as the no it shows); Space
    // on it writes the window's rule (the individual's as checked, the
    // family's only beside a date); after the confirmation the box shows
    // what was stored, any number but 0 ticked.
    void dataFixaGuardada_data()
    {
        QTest::addColumn<int>("ficha");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("fixa");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<QString>("dataGuardada");
        QTest::addColumn<bool>("troca");
        QTest::addColumn<QString>("escrita");
        const struct { int ficha; const char *caixa, *fixa, *data; } datas[] = {
            {0, "chkDFixa", "dobitofixa", "dataobito"},
            {1, "chkDF", "dcasamfixa", "datacasam"},
        };
        const struct { const char *sql; bool marcada; } flags[] = {
            {"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"4294967296", true}, {"NULL", false}};
        for (const auto &d : datas)
            for (const auto &f : flags)
                for (const char *dg : {"'1850-03-06'", "NULL"})
                    for (bool troca : {false, true}) {
                        const bool comData = dg[0] == '\'';
                        QString escrita = QLatin1String(f.sql) == QLatin1String("NULL") ? "0" : f.sql;
                        if (troca)
                            escrita = !f.marcada && (d.ficha == 0 || comData) ? "1" : "0";
                        QTest::addRow("%s %s, data %s, %s", d.fixa, f.sql, dg, troca ? "caixa trocada" : "intacta")
                            << d.ficha << d.caixa << d.fixa << d.data << f.sql << f.marcada << dg << troca << escrita;
                    }
    }
    void dataFixaGuardada()
    {
        QFETCH(int, ficha);
        QFETCH(QString, caixa);
        QFETCH(QString, fixa);
        QFETCH(QString, data);
        QFETCH(QString, guardada);
        QFETCH(bool, marcada);
        QFETCH(QString, dataGuardada);
        QFETCH(bool, troca);
        QFETCH(QString, escrita);
        const Ficha fi = fichas()[ficha];
        Ambiente a;
        a.bdp.executa({"PRAGMA ignore_check_constraints = ON",
                       QString("UPDATE %1 SET %2 = %3, %4 = %5 WHERE %6 = 1")
                           .arg(fi.tabela, data, dataGuardada, fixa, guardada, fi.chave)});
        const auto guardado = [&](const QString &coluna) {
            return cnBDP().valor(QString("SELECT quote(%1) FROM %2 WHERE %3 = 1").arg(coluna, fi.tabela, fi.chave)).toString();
        };
        QCOMPARE(guardado(fixa), guardada);
        Janela *j = activa(fi.abre());
        auto *c = filho<QCheckBox>(j, caixa);
        QCOMPARE(c->isChecked(), marcada);
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY(!fi.emConsulta(j));
        if (troca) {
            entra(c);
            QTest::keyClick(c, Qt::Key_Space);
        }
        filho<QPlainTextEdit>(j, "txtObs")->setPlainText(QStringLiteral("nota nova"));
        filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
        QVERIFY(fi.emConsulta(j));
        QCOMPARE(notas(fi.tabela, fi.chave), QStringLiteral("nota nova"));
        QCOMPARE(guardado(fixa), escrita);
        QCOMPARE(guardado(data), dataGuardada);
        QCOMPARE(c->isChecked(), escrita != QLatin1String("0"));
    }

    // An insert writes "Data Fixa?" by the same rule as an alteration,
    // whether its box was left as the window put it (ticked beside a date
    // typed, and beside none until the date box is left empty) or changed;
    // the new record then shows what was stored.
    void dataFixaNaInsercao_data()
    {
        QTest::addColumn<int>("ficha");
        QTest::addColumn<bool>("comData");
        QTest::addColumn<bool>("troca");
        QTest::addColumn<int>("escrita");
        for (int ficha : {0, 1})
            for (bool comData : {true, false})
                for (bool troca : {false, true})
                    QTest::addRow("%s, %s, %s", ficha ? "família" : "indivíduo", comData ? "com data" : "sem data",
                                  troca ? "caixa trocada" : "caixa como ficou")
                        << ficha << comData << troca << (troca || (ficha == 1 && !comData) ? 0 : 1);
    }
    void dataFixaNaInsercao()
    {
        QFETCH(int, ficha);
        QFETCH(bool, comData);
        QFETCH(bool, troca);
        QFETCH(int, escrita);
        const Ficha fi = fichas()[ficha];
        Ambiente a;
        Janela *j = activa(fi.abre());
        filho<QPushButton>(j, "cmdIns")->click();
        QVERIFY(!fi.emConsulta(j));
        const char *caixa = ficha == 0 ? "chkDFixa" : "chkDF";
        if (ficha == 0) {
            filho<QLineEdit>(j, "txtNome")->setText(QStringLiteral("Eva"));
            filho<QRadioButton>(j, "optSexo", 1)->setChecked(true);
        } else {
            filho<QLineEdit>(j, "txtSnind")->setText(QStringLiteral("1"));
        }
        if (comData) {
            auto *m = filho<MaskEdBox>(j, ficha == 0 ? "mskDtObito" : "mskData");
            entra(m);
            m->setCursorPosition(0);
            QTest::keyClicks(m, QStringLiteral("05061870"));
            QTest::keyClick(m, Qt::Key_Tab);
        }
        auto *c = filho<QCheckBox>(j, caixa);
        QVERIFY(c->isChecked());
        if (troca) {
            entra(c);
            QTest::keyClick(c, Qt::Key_Space);
        }
        filho<QPushButton>(j, "cmdIns")->click();
        QVERIFY2(a.d.caixas.isEmpty(), qPrintable(a.d.textos().join('|')));
        const QString fixa = ficha == 0 ? "dobitofixa" : "dcasamfixa";
        QCOMPARE(cnBDP().valor(QString("SELECT quote(%1) FROM %2 WHERE %3 = 3 - %4")
                                   .arg(fixa, fi.tabela, fi.chave).arg(ficha))
                     .toString(),
                 QString::number(escrita));
        // The individual window stays inserting: its cancel shows the one
        // just written.
        if (ficha == 0)
            filho<QPushButton>(j, "cmdAlt")->click();
        QVERIFY(fi.emConsulta(j));
        QCOMPARE(c->isChecked(), escrita == 1);
    }

    // A code its list lacks shows as it is stored, whatever it is.
    void codigoForaDaListaComoGuardado_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("fracção") << "2.5" << "código 2.5 (fora da lista)";
        QTest::newRow("além de 32 bits") << "3000000000" << "código 3000000000 (fora da lista)";
        QTest::newRow("texto") << "'abc'" << "código abc (fora da lista)";
    }
    void codigoForaDaListaComoGuardado()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        Ambiente a;
        a.bdp.executa({QString("UPDATE individuo SET filiacao = %1, estadocivilpai = %1, estadoobito = %1, "
                               "sacramentos = %1, classparoquial = %1 WHERE nind = 1")
                           .arg(guardado),
                       QString("UPDATE familia SET sfamilia = %1").arg(guardado),
                       QString("UPDATE familias SET estadocivil = %1").arg(guardado)});
        frmInd *i = Janelas::carregar<frmInd>();
        i->MostraIndividuo(1);
        for (const char *c : {"cmbFiliacao", "cmbECPai", "cmbEC", "cmbSacram", "cmbclass"})
            QCOMPARE(filho<QComboBox>(i, c)->currentText(), mostrado);
        frmFam *f = Janelas::carregar<frmFam>();
        for (const char *c : {"cmbSit", "cmbEC1", "cmbEC2"})
            QCOMPARE(filho<QComboBox>(f, c)->currentText(), mostrado);
    }
};

QTEST_MAIN(TestNaoEditadosFichas)
#include "tst_naoeditadosfichas.moc"
