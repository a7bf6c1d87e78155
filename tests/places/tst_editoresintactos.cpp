// The reference-list editors write back, exactly as stored, every value
// the user did not touch: a stored value that the window cannot show, hold
// or would refuse, when one other field of its row is altered (or nothing,
// where the window has no other field), leaves every column as it was.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "AbreEditor.h"
#include "FixtureLocais.h"
#include "core/LigacaoBDP.h"
#include "ControlosEditor.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QtTest>

namespace {

// One editor, the stored row it is tried on and where that row lives.
struct Editor {
    // The class name the window is opened by; editor() finds the entry through it, so each must
    // appear in the table once.
    const char *janela;
    const char *tabela;
    const char *colCodigo;
    const char *colNome;
    // Identifies the test row in its table. colunas() and cleanup() select by this code alone, so
    // it must not be one that the fixture's own rows use.
    const char *codigo;
    const char *insercao;   // the row, with %1 the name and %2 the notes
    bool marca;             // names carry the user mark "*"
    // False where the window offers no notes to alter. The name cases then confirm without
    // touching a field, and frmProfissao still gets its notes cases, since its table stores them.
    bool obsAlteravel;
};

// An entry without %2 in its insertion, such as frmInfo, gets no notes cases. The codes of places
// lie under parents such as 160302 or 0706, which have to exist beforehand.
const Editor Editores[] = {
    {"frmLugares", "lugar", "codlugar", "nomelugar", "16030209",
     "INSERT INTO lugar (codlugar, nomelugar, codparoquia, obs) VALUES ('16030209', %1, '160302', %2)", true, true},
    {"frmSitios", "sitio", "codsitio", "nomesitio", "1603020109",
     "INSERT INTO sitio (codsitio, nomesitio, codlugar, obs) VALUES ('1603020109', %1, '16030201', %2)", true, true},
    {"frmZona", "zonapais", "codzona", "nomezona", "XY9",
     "INSERT INTO zonapais (codzona, nomezona, codpais, tipo, obs) VALUES ('XY9', %1, 'XY', 1, %2)", true, true},
    {"frmPais", "pais", "codpais", "nomepais", "ZZ",
     "INSERT INTO pais (codpais, nomepais, obs) VALUES ('ZZ', %1, %2)", false, true},
    {"frmDistritos", "distrito", "coddistrito", "nomedistrito", "50",
     "INSERT INTO distrito (coddistrito, nomedistrito, codpais, obs) VALUES ('50', %1, 'PT', %2)", false, true},
    {"frmConcelhos", "concelho", "codconcelho", "nomeconcelho", "0750",
     "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, obs) VALUES ('0750', %1, '07', %2)", false, true},
    {"frmFreguesias", "paroquia", "codparoquia", "nomeparoquia", "070650",
     "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, obs) VALUES ('070650', %1, '0706', %2)", false,
     true},
    {"frmInfo", "infocomplementar", "codigo", "descricao", "9",
     "INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES ('Sacra', '9', %1)", true, false},
    {"frmProfissao", "profissao", "codprof", "profissao", "130",
     "INSERT INTO profissao (codprof, profissao, obs) VALUES (130, %1, %2)", true, false},
};

// The reference points into the constant table, so it stays valid for the whole run. An unknown
// window aborts the run through qFatal, which is why no value is returned after the loop.
const Editor &editor(const QString &janela)
{
    for (const Editor &e : Editores)
        if (janela == QLatin1String(e.janela))
            return e;
    qFatal("no editor %s", qPrintable(janela));
}

// Every column of the row, each as an SQL literal (type included).
QMap<QString, QString> colunas(const Editor &ed)
{
    // The column names come from the table itself, so a column added later is compared too without
    // changing this test.
    QStringList nomes;
    QSqlQuery t = cnBDP().exec(QString("PRAGMA table_info(%1)").arg(ed.tabela));
    while (t.next())
        nomes << t.value(1).toString();
    QStringList citadas;
    for (const QString &n : nomes)
        citadas << QString("quote(%1)").arg(n);
    // SQLite's quote() keeps NULL, '' and '1' apart from each other and from the number 1, which a
    // plain read as text would blur. The code is bound, while table and column names have to be
    // pasted in.
    QSqlQuery q = cnBDP().exec(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(citadas.join(", "), ed.tabela, ed.colCodigo),
                               {QString(ed.codigo)});
    QMap<QString, QString> r;
    if (q.next())
        for (int i = 0; i < nomes.size(); ++i)
            r.insert(nomes[i], q.value(i).toString());
    // Empty when no row has the code; the caller checks for that, since comparing an empty map
    // would prove nothing.
    return r;
}

// Doubles inner apostrophes, so that D'Ouro becomes 'D''Ouro'. The copy is needed because
// replace() changes the string it is called on.
QString literal(const QString &texto) { return "'" + QString(texto).replace("'", "''") + "'"; }

}

class TestEditoresIntactos : public QObject {
    Q_OBJECT
    BdpTeste *bdp = nullptr;

private slots:
    // Runs once: all cases share this database, and cleanup() only takes out the rows they add.
    // The extra rows give the zone types and the categories something to list.
    void initTestCase()
    {
        bdp = new BdpTeste;
        fixtureLocais(*bdp);
        bdp->executa({"INSERT INTO infocomplementar VALUES ('TipZo', '1', 'Região')",
                      "INSERT INTO infocomplementar VALUES ('TipZo', '2', '*Província')",
                      "INSERT INTO infocomplementar VALUES ('Sacra', '1', 'Baptismo')"});
    }
    void cleanup()
    {
        // The windows are unloaded and their pending deletions carried out before the rows go, so
        // no editor is left open on a row that disappears.
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A transaction still open here means an editor left a write unfinished. The check returns
        // at once, so the rows are then not deleted.
        QVERIFY(!cnBDP().emTransaccao());
        // Each case's row goes; the rest of the BDP serves the next one.
        for (const Editor &e : Editores)
            cnBDP().executa(QString("DELETE FROM %1 WHERE %2 = ?").arg(e.tabela, e.colCodigo), {QString(e.codigo)});
    }
    void cleanupTestCase() { delete bdp; }

    // Builds three groups: odd names with the notes altered, odd notes with the name altered, and
    // odd zone types with the notes altered. With nine editors that makes 81, 56 and 7 cases.
    void valorGuardadoFica_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("insercao");   // the stored row
        QTest::addColumn<QString>("accao");      // obs / nome / nada: what the user alters
        QTest::addColumn<QString>("coluna");     // the column that alteration writes

        // Names the boxes show otherwise than stored, or the checks refuse.
        const QStringList nomes = {"Adro *velho", "Rua\r\nNova", "Rua\rNova", "Eira\u00A0Velha", "Casal\u2028Novo",
                                   " Vila ", "123", "", "  "};
        // Notes a box would rewrite.
        const QStringList notas = {"nota\r\nlinha", "nota\rlinha", "", "  ", "a\u00A0b", "a\u2028b", " margem "};
        for (const Editor &e : Editores) {
            const QString sql = QString::fromLatin1(e.insercao);
            const bool comNotas = sql.contains("%2");
            const QString nome = e.marca ? "*Nome" : "Nome";
            for (const QString &n : nomes) {
                // For marked tables the stored text gets a leading mark, so "Adro *velho" is
                // stored as '*Adro *velho' and only the first asterisk is the mark. The empty name
                // becomes a lone '*'.
                const QString guardado = literal(e.marca ? "*" + n : n);
                const bool outro = e.obsAlteravel;
                // Percent encoding keeps line breaks and special spaces visible and distinct in
                // the case name: "Rua\rNova" shows as Rua%0DNova. Two-argument arg() fills both
                // places in one pass.
                QTest::addRow("%s nome %s", e.janela, qPrintable(guardado.toUtf8().toPercentEncoding(" *'")))
                    << e.janela << (comNotas ? sql.arg(guardado, "'nota'") : sql.arg(guardado)) << (outro ? "obs" : "nada")
                    << (outro ? "obs" : "");
            }
            if (!comNotas)
                continue;
            // Here the name itself is ordinary, so the only unusual value is the note, which must
            // survive while the name is replaced.
            for (const QString &o : notas)
                QTest::addRow("%s notas %s", e.janela, qPrintable(literal(o).toUtf8().toPercentEncoding(" '")))
                    << e.janela << sql.arg(literal(nome), literal(o)) << "nome" << e.colNome;
        }
        // Zone types no list holds, or none.
        const QString zona = QString::fromLatin1(editor("frmZona").insercao).arg("'*Zona'", "'nota'");
        // The row is first inserted with type 1 and then updated, joined by "; " because
        // valorGuardadoFica() splits the text there into separate statements. No stored name or
        // note may therefore contain that pair of characters.
        for (const char *tipo : {"2.5", "3000000000", "'abc'", "NULL", "''", "'  '", "-1"})
            QTest::addRow("frmZona tipo %s", tipo)
                << "frmZona" << zona + QString("; UPDATE zonapais SET tipo = %1 WHERE codzona = 'XY9'").arg(tipo)
                << "obs" << "obs";
    }
    // Stores the row, alters one field through the window as a user would, and compares the row's
    // columns before and after as SQL literals.
    void valorGuardadoFica()
    {
        QFETCH(QString, janela);
        QFETCH(QString, insercao);
        QFETCH(QString, accao);
        QFETCH(QString, coluna);
        bdp->executa(insercao.split("; "));
        const Editor &ed = editor(janela);
        const QMap<QString, QString> antes = colunas(ed);
        QVERIFY(!antes.isEmpty());

        DialogosScript d;
        EditorLista *e = abreEditor(janela);
        // The row is looked up by code because its position depends on the other rows and their
        // order. The comparison after the loop fails if the window never listed it.
        for (int i = 0; i < e->linhas(); ++i)
            if (e->codigoDaLinha(i) == ed.codigo)
                e->EscolheLinha(i);
        QCOMPARE(e->codigoMostrado(), QString(ed.codigo));
        // The same button serves twice: the first click starts the alteration, the second confirms
        // it.
        controlos(e).cmdAlt->click();
        QCOMPARE(e->estado(), EditorLista::Estado::Alterando);
        if (accao == "obs")
            controlos(e).txtObs->setText("nota nova");
        else if (accao == "nome")
            controlos(e).txtNome->setText("Nome novo");
        controlos(e).cmdAlt->click();
        // No answer was scripted, so any message box means the editor refused a value the user
        // never touched. value(0) gives an empty box when the list has none, so building the text
        // is harmless.
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.caixas.value(0).texto));
        QCOMPARE(e->estado(), EditorLista::Estado::Repouso);

        const QMap<QString, QString> depois = colunas(ed);
        if (accao == "obs")
            QCOMPARE(depois.value(coluna), QString("'nota nova'"));
        else if (accao == "nome")
            QCOMPARE(depois.value(coluna), ed.marca ? QString("'*Nome novo'") : QString("'Nome novo'"));
        // The altered column was checked above. With nothing altered, coluna is empty and matches
        // no column, so the whole row except utilizador is compared.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            if (it.key() != coluna && it.key() != "utilizador")
                QVERIFY2(depois.value(it.key()) == it.value(),
                         qPrintable(QString("%1: %2 -> %3").arg(it.key(), it.value(), depois.value(it.key()))));
        // Confirming writes the user even when no field was altered. The expected 1 has no quotes,
        // so it must be stored as a number, not as text.
        if (antes.contains("utilizador"))
            QCOMPARE(depois.value("utilizador"), QString("1"));
    }
};

QTEST_MAIN(TestEditoresIntactos)
#include "tst_editoresintactos.moc"
