// The funeral, participants and priests windows write back, as stored,
// every value the user did not touch: a number or code no box can show as
// it is, text with line breaks or special blanks, blank texts, a role or a
// kinship column the window does not show. Altering one other field
// changes that field's column and nothing else.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "acts/frmFuneral.h"
#include "acts/frmIntervenientes.h"
#include "core/LigacaoBDP.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using plat::Resposta;

namespace {

// Stores awkward rows, alters one field through a window, and compares the whole table before and
// after. casos pairs each stored row with a closure that opens the window, makes the change and
// confirms it; soMudaOCampoAlterado runs the closure between two calls of fotografia and lets just
// the named column differ. The closures do nothing when built, so the row can be stored before the
// window reads it. The remaining tests check refused lengths, how unlisted codes are shown, and a
// newly given priest.
const QString Longo300 = QString(300, u'm');

// Every column of every row of a table, as SQLite quotes it (type and value).
QStringList fotografia(const QString &tabela)
{
    // The column names come from the database itself, so a column added to the table later is
    // compared without any change here. The table name is put into the text because SQLite cannot
    // bind an identifier as a parameter.
    QStringList colunas;
    QSqlQuery info = cnBDP().exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabela), {});
    while (info.next())
        colunas << info.value(1).toString();
    // Each part yields name and value, as in igreja=NULL or primpadreobito=2.5; a text 2.5 would
    // come out in quotes and so count as different. quote() turns Null into the word NULL, which
    // keeps the || chain from becoming Null.
    QStringList partes;
    for (const QString &c : colunas)
        partes << QStringLiteral("'%1=' || quote(%1)").arg(c);
    QStringList linhas;
    // The columns are joined with the control character 1F, which none of the cases stores, so
    // split gives one entry per column even when a text holds line breaks. Ordering by rowid lets
    // the two photographs be compared index by index.
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(partes.join(QStringLiteral(" || '\x1f' || ")), tabela), {});
    while (q.next())
        linhas += q.value(0).toString().split(u'\x1f');
    return linhas;
}

// A missing text stops here, before setCurrentIndex(-1) could clear the combo. QVERIFY returns
// from this helper alone: the failure is recorded, but the caller carries on.
void escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
}

// The funeral of Ana: "&Editar", one field altered, "conf&Irmar".
std::function<void(DialogosScript &)> funeral(std::function<void(frmFuneral *)> altera)
{
    // altera is captured by value, since the parameter is gone by the time the closure runs. The
    // last check catches a refused confirmation, which would leave the edit open.
    return [altera](DialogosScript &) {
        frmFuneral *j = frmFuneral::Abre(1, QStringLiteral("Ana"), nullptr);
        j->cmdE_Click();
        altera(j);
        j->cmdE_Click();
        QVERIFY(!j->emEdicao());
    };
}
// The cases with odd numbers alter the church, and those with odd texts alter the function, so the
// field edited is never one whose preservation is being tested.
void igrejaNova(frmFuneral *j) { filho<QPlainTextEdit>(j, "txtIgreja")->setPlainText(QStringLiteral("Sé nova")); }
void funcaoNova(frmFuneral *j) { escolhe(filho<QComboBox>(j, "cmbFuncao"), QStringLiteral("Coadjutor")); }

// The window of an act: 2 the baptism of Ana, 1 the marriage of family 1.
frmIntervenientes *abreActo(short acto)
{
    return acto == 1 ? frmIntervenientes::Abre(1, 1, QString(), QStringLiteral("10/06/1900"))
                     : frmIntervenientes::Abre(2, 1, QStringLiteral("Ana"), QStringLiteral("02/05/1880"));
}

// The participant shown of an act: "&Alterar", one field altered,
// "conf&Irmar".
std::function<void(DialogosScript &)> participante(short acto, std::function<void(frmIntervenientes *)> altera)
{
    // The case has stored the table's one participant, so that is the row shown on opening.
    // click() does nothing on a disabled button, and the state would then still be Repouso; it is
    // the later check for a changed column that would fail.
    return [acto, altera](DialogosScript &) {
        frmIntervenientes *j = abreActo(acto);
        filho<QPushButton>(j, "cmdAlt")->click();
        altera(j);
        filho<QPushButton>(j, "cmdAlt")->click();
        QCOMPARE(j->estado(), frmIntervenientes::Estado::Repouso);
    };
}
void notaNova(frmIntervenientes *j) { filho<QPlainTextEdit>(j, "txtObs")->setPlainText(QStringLiteral("nota nova")); }
void estadoNovo(frmIntervenientes *j) { escolhe(filho<QComboBox>(j, "cmbEC"), QStringLiteral("Solteiro")); }

// The priests of an act: "edi&Tar", the first priest's function altered,
// "&Conf./Canc." answered Yes.
std::function<void(DialogosScript &)> padres(short acto)
{
    return [acto](DialogosScript &d) {
        frmIntervenientes *j = abreActo(acto);
        filho<QPushButton>(j, "cmdE")->click();
        escolhe(filho<QComboBox>(j, "cmbFuncP1"), QStringLiteral("Coadjutor"));
        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        d.espera(Resposta::Sim, QStringLiteral("confirmar as alterações"));
        filho<QPushButton>(j, "cmdE")->click();
        QVERIFY(!j->padresEmEdicao());
    };
}

// One row of the test. The first entry points to a string literal, so it outlives the list casos
// returns.
struct Caso {
    const char *nome;
    QStringList linhas;                              // what is stored
    std::function<void(DialogosScript &)> altera;   // opens, alters one field, confirms
    QString tabela;
    QString coluna;                                  // the one column that changes
};

// Each case adds one bracketed group of twelve values, in exactly this column order.
const QString Participante = QStringLiteral(
    "INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, falecidomae, "
    "parentbapt, parentnoivo, parentnoiva, obs) VALUES ");

// SQLite lets a number column hold values that an int cannot: 2.5 would lose its fraction,
// 3000000000 is above the 32-bit maximum of 2147483647, and 'abc' would convert to 0. A window
// that saved what it had converted, instead of leaving the column alone, would alter the row and
// fail its case.
QList<Caso> casos()
{
    // Texts have the same trouble with QPlainTextEdit, which gives back CR LF as a plain line feed
    // and a no-break space as an ordinary one. Reading an untouched box and saving the result
    // would therefore change the column.
    return {
        {"funeral: padre e função 2.5",
         {"UPDATE individuo SET primpadreobito = 2.5, funcprimpobito = 2.5 WHERE nind = 1"},
         funeral(igrejaNova), "individuo", "igreja"},
        {"funeral: padre 'abc', função 3000000000",
         {"UPDATE individuo SET primpadreobito = 'abc', funcprimpobito = 3000000000 WHERE nind = 1"},
         funeral(igrejaNova), "individuo", "igreja"},
        {"funeral: função 'abc', padre ''",
         {"UPDATE individuo SET primpadreobito = '', funcprimpobito = 'abc' WHERE nind = 1"},
         funeral(igrejaNova), "individuo", "igreja"},
        {"funeral: quebras CR LF e CR, espaço rijo, U+2028",
         {QString("UPDATE individuo SET mortalha = 'a' || char(13, 10) || 'b', igreja = 'c' || char(13) || 'd', "
                  "enterro = 'e' || char(160) || 'f' || char(8232) || 'g' WHERE nind = 1")},
         funeral(funcaoNova), "individuo", "funcprimpobito"},
        {"funeral: textos '' e dois brancos",
         {"UPDATE individuo SET mortalha = '', igreja = '  ', enterro = ' ' WHERE nind = 1"},
         funeral(funcaoNova), "individuo", "funcprimpobito"},
        {"funeral: mortalha, igreja e enterro de 300",
         {QString("UPDATE individuo SET mortalha = '%1', igreja = '%1', enterro = '%1' WHERE nind = 1").arg(Longo300)},
         funeral(funcaoNova), "individuo", "funcprimpobito"},

        {"participante: tipo 'P', estado civil 2.5, parentesco 3000000000",
         {Participante + "('1880-05-02', 1, 2, 'P', 'b', 2.5, 0, 1, 3000000000, NULL, NULL, NULL)"},
         participante(2, notaNova), "assistente", "obs"},
        {"participante: tipo 'x', estado civil 'abc', pai falecido Null",
         {Participante + "('1880-05-02', 1, 2, 'x', 'b', 'abc', NULL, NULL, 2.5, NULL, NULL, 'velha')"},
         participante(2, notaNova), "assistente", "obs"},
        {"participante: tipo Null, parentnoivo e parentnoiva num baptismo",
         {Participante + "('1880-05-02', 1, 2, NULL, 'b', NULL, 0, 0, NULL, 1, 2, NULL)"},
         participante(2, notaNova), "assistente", "obs"},
        {"participante: sem indivíduo",
         {Participante + "('1880-05-02', 1, NULL, 'p', 'b', NULL, 0, 0, NULL, NULL, NULL, NULL)"},
         participante(2, notaNova), "assistente", "obs"},
        {"participante: indivíduo 2.5",
         {Participante + "('1880-05-02', 1, 2.5, 'p', 'b', NULL, 0, 0, NULL, NULL, NULL, NULL)"},
         participante(2, notaNova), "assistente", "obs"},
        {"participante: parentbapt num casamento",
         {Participante + "('1900-06-10', 1, 2, 'p', 'c', NULL, 0, 0, 1, 2.5, 'abc', NULL)"},
         participante(1, notaNova), "assistente", "obs"},
        {"participante: notas com CR LF, espaço rijo e U+2028",
         {Participante + "('1880-05-02', 1, 2, 't', 'b', NULL, 0, 0, NULL, NULL, NULL, "
                         "'a' || char(13, 10) || 'b' || char(13) || 'c' || char(160) || char(8232))"},
         participante(2, estadoNovo), "assistente", "estadocivil"},
        {"participante: notas ''",
         {Participante + "('1880-05-02', 1, 2, 't', 'b', NULL, 0, 0, NULL, NULL, NULL, '')"},
         participante(2, estadoNovo), "assistente", "estadocivil"},
        {"participante: notas de dois brancos",
         {Participante + "('1880-05-02', 1, 2, 't', 'b', NULL, 0, 0, NULL, NULL, NULL, '  ')"},
         participante(2, estadoNovo), "assistente", "estadocivil"},

        {"padres do baptismo: segundo 2.5 com função 'abc'",
         {"UPDATE individuo SET primpadrebapt = 7, funcprimpbapt = 1, segpadrebapt = 2.5, funcsegpbapt = 'abc' "
          "WHERE nind = 1"},
         padres(2), "individuo", "funcprimpbapt"},
        {"padres do baptismo: função sem padre",
         {"UPDATE individuo SET primpadrebapt = 7, funcprimpbapt = 1, segpadrebapt = NULL, funcsegpbapt = 2 "
          "WHERE nind = 1"},
         padres(2), "individuo", "funcprimpbapt"},
        {"padres do baptismo: segundo '' com função 3000000000",
         {"UPDATE individuo SET primpadrebapt = 7, funcprimpbapt = NULL, segpadrebapt = '', funcsegpbapt = 3000000000 "
          "WHERE nind = 1"},
         padres(2), "individuo", "funcprimpbapt"},
        {"padres do casamento: segundo 'abc' com função 2.5",
         {"UPDATE familia SET primpadrecasam = 7, funcprimpcasam = 1, segpadrecasam = 'abc', funcsegpcasam = 2.5 "
          "WHERE nfamilia = 1"},
         padres(1), "familia", "funcprimpcasam"},
    };
}

}

class TestNaoEditadosActos : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

private slots:
    void init()
    {
        bdp = new BdpTeste;
        bdp->executa(QStringList{
            "INSERT INTO individuo (nind, nome, datanasc, dataobito) VALUES (1, 'Ana', '1880-05-02', '1950-01-01'), "
            "(2, 'Rui', '1850-01-01', NULL), (7, 'Padre Zé', '1830-01-01', NULL)",
            "INSERT INTO familia (nfamilia, datacasam) VALUES (1, '1900-06-10')",
            "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Paren', '1', 'Tio'), "
            "('Paren', '2', 'Avô'), ('EstCi', '1', 'Solteiro'), ('FunPa', '1', 'Pároco'), ('FunPa', '2', 'Coadjutor')"});
    }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete bdp;
    }

    // A row carries just an index, and the test builds the list again to look it up. That works
    // because casos returns the same order on each call.
    void soMudaOCampoAlterado_data()
    {
        QTest::addColumn<int>("caso");
        const QList<Caso> c = casos();
        for (int i = 0; i < c.size(); ++i)
            QTest::newRow(c[i].nome) << i;
    }
    void soMudaOCampoAlterado()
    {
        QFETCH(int, caso);
        const Caso c = casos()[caso];
        bdp->executa(c.linhas);
        // Taken after the case's own rows are stored, so any difference found later comes from the
        // window.
        const QStringList antes = fotografia(c.tabela);
        {
            DialogosScript d;
            c.altera(d);
            QVERIFY(d.tudoUsado());
        }
        const QStringList depois = fotografia(c.tabela);
        // Equal sizes show that no row was added or lost, and keep depois[i] within range below.
        QCOMPARE(depois.size(), antes.size());
        // The equals sign makes the prefix match the full column name, not a longer name that
        // begins the same way.
        const QString alterada = c.coluna + QLatin1Char('=');
        bool mudou = false;
        for (int i = 0; i < antes.size(); ++i) {
            if (antes[i].startsWith(alterada))
                mudou = mudou || antes[i] != depois[i];
            else
                QCOMPARE(depois[i], antes[i]);
        }
        // Without this, a window that saved nothing at all would pass.
        QVERIFY2(mudou, qPrintable(c.coluna));
    }

    // A text the user makes too long is refused by a plain message, with
    // no error number; the edit stays open with what was typed, and a text
    // stored longer than its box is written back untouched meanwhile.
    void textoEditadoLongoRecusado()
    {
        bdp->executa(QString("UPDATE individuo SET igreja = '%1' WHERE nind = 1").arg(Longo300));
        DialogosScript d;
        frmFuneral *j = frmFuneral::Abre(1, "Ana", nullptr);
        j->cmdE_Click();
        auto *mort = filho<QPlainTextEdit>(j, "txtMort");
        // One character over the limit is refused and the column stays Null; exactly 100, tried
        // further down, is accepted.
        mort->setPlainText(QString(101, u'x'));
        d.espera(Resposta::Ok, "A mortalha leva até 100 caracteres!");
        j->cmdE_Click();
        QVERIFY(!d.caixas.last().texto.contains("erro"));
        QVERIFY(j->emEdicao());
        QCOMPARE(mort->toPlainText(), QString(101, u'x'));
        QVERIFY(cnBDP().valor("SELECT mortalha IS NULL FROM individuo WHERE nind = 1").toBool());
        mort->setPlainText(QString(100, u'x'));
        j->cmdE_Click();
        QVERIFY(!j->emEdicao());
        QCOMPARE(cnBDP().valor("SELECT mortalha || '|' || igreja FROM individuo WHERE nind = 1").toString(),
                 QString(100, u'x') + "|" + Longo300);
        QVERIFY(d.tudoUsado());
    }

    // A code no list holds is shown as stored, never rounded or wrapped.
    void codigosMostradosComoGuardados()
    {
        // Cut to 2, the function would show as Coadjutor, which the row does not say; 3000000000
        // forced into 32 bits would become -1294967296.
        bdp->executa(QStringList{"UPDATE individuo SET funcprimpobito = 2.5 WHERE nind = 1",
                                 Participante + "('1880-05-02', 1, 2, 'p', 'b', 3000000000, 0, 0, 'abc', NULL, NULL, NULL)"});
        DialogosScript d;
        frmFuneral *f = frmFuneral::Abre(1, "Ana", nullptr);
        QCOMPARE(filho<QComboBox>(f, "cmbFuncao")->currentText(), "código 2.5 (fora da lista)");
        frmIntervenientes *j = abreActo(2);
        QCOMPARE(filho<QComboBox>(j, "cmbEC")->currentText(), "código 3000000000 (fora da lista)");
        QCOMPARE(filho<QComboBox>(j, "cmbPar1")->currentText(), "código abc (fora da lista)");
    }

    // A priest given where none was shown takes the function chosen with
    // him, not a function stored without a priest.
    void padreNovoLevaAFuncaoEscolhida()
    {
        // Function 2 is stored with no priest beside it. Once priest 7 arrives and no function is
        // chosen, the pair is written as 7 and Null: keeping the old 2 would give him a function
        // nobody picked. When the pair is not touched, the case "função sem padre" expects that 2
        // to stay.
        bdp->executa("UPDATE individuo SET segpadrebapt = NULL, funcsegpbapt = 2 WHERE nind = 1");
        DialogosScript d;
        frmIntervenientes *j = frmIntervenientes::Abre(2, 1, "Ana", "02/05/1880");
        filho<QPushButton>(j, "cmdE")->click();
        j->RecebeIndividuo(4, 7, "Padre Zé");
        d.espera(Resposta::Sim);
        filho<QPushButton>(j, "cmdE")->click();
        QCOMPARE(cnBDP().valor("SELECT segpadrebapt || '|' || IFNULL(funcsegpbapt, '-') FROM individuo WHERE nind = 1")
                     .toString(),
                 "7|-");
        QVERIFY(d.tudoUsado());
    }
};

QTEST_MAIN(TestNaoEditadosActos)
#include "tst_naoeditadosactos.moc"
