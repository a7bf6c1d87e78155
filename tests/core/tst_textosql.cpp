// Name matching and sorting through SQL on the BDP connection: case never
// counts (accented letters too), accents do, names sort in Portuguese order.
#include "BdpTeste.h"
#include "core/LigacaoBDP.h"
#include "core/TextoSql.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// The position in this list becomes nind, from 1 for "Álvaro" to 13 for "Joana". Tests that order
// by nind or join neighbouring rows depend on it, so a name added or moved changes their expected
// results.
const QStringList Nomes = {"Álvaro", "Alvaro", "Zé", "ana", "Érica", "Eduardo", "Óscar", "olga", "Çarlos",
                           "Carlos", "Ana", "100%_certo", "Joana"};

void fixtureNomes()
{
    // Incremented before use, so numbering starts at 1.
    int n = 0;
    for (const QString &s : Nomes)
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, ?)", {++n, s});
}

// Keeps only the first column of each row, as text: a count comes back as the list {"2"}, and a
// query without rows as an empty list.
QStringList consulta(const QString &sql, const QVariantList &params = {})
{
    QStringList l;
    QSqlQuery q = cnBDP().exec(sql, params);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

}

class TestTextoSql : public QObject {
    Q_OBJECT
private slots:
    void like_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QStringList>("encontra");
        QTest::newRow("maiúsculas acentuadas") << "ÁLVARO" << QStringList{"Álvaro"};
        QTest::newRow("minúsculas acentuadas") << "álvaro" << QStringList{"Álvaro"};
        QTest::newRow("sem acento") << "ALVARO" << QStringList{"Alvaro"};
        QTest::newRow("cedilha") << "ÇARLOS" << QStringList{"Çarlos"};
        // "_" has to stand for one character and not one byte: "Á" takes two bytes in UTF-8 and is
        // still matched.
        QTest::newRow("um carácter") << "_lvaro" << QStringList{"Alvaro", "Álvaro"};
        QTest::newRow("prefixo") << "É%" << QStringList{"Érica"};
        QTest::newRow("no meio") << "%AN%" << QStringList{"Ana", "ana", "Joana"};
        // An "o" and, somewhere after it, a final "a": "olga" and "Joana" qualify. "Óscar" does
        // not, because its accented letter is not an "o" and it ends in "r".
        QTest::newRow("depois de um %") << "%o%a" << QStringList{"Joana", "olga"};
        // In "Álvaro" the accented first letter does not serve as the "a"; the match has to go on
        // to the one after the "v".
        QTest::newRow("recomeça depois de um %") << "%a%o" << QStringList{"Álvaro", "Alvaro", "Eduardo"};
        QTest::newRow("nada") << "Álvaros" << QStringList{};
        QTest::newRow("tudo") << "%" << Nomes;
    }
    void like()
    {
        QFETCH(QString, padrao);
        QFETCH(QStringList, encontra);
        BdpTeste bdp;
        fixtureNomes();
        QStringList achados = consulta("SELECT nome FROM individuo WHERE nome LIKE ?", {padrao});
        // The query has no ORDER BY, so both lists are sorted the same way before they are
        // compared.
        achados.sort();
        encontra.sort();
        QCOMPARE(achados, encontra);
    }

    // The folded pattern is kept per statement: a statement run again with
    // another pattern, and a pattern that changes from row to row, still
    // match each row against its own pattern.
    void padraoPorInstrucao()
    {
        BdpTeste bdp;
        fixtureNomes();
        // Prepared once, straight on the database, so that the same statement is executed three
        // times. Going through consulta would not show that the statement is reused.
        QSqlQuery q(cnBDP().db());
        q.prepare("SELECT nome FROM individuo WHERE nome LIKE ? ORDER BY nind");
        QStringList achados;
        // The expected list joins the three runs: "Álvaro" and "Alvaro" from the first pattern,
        // "Joana" from the second, "Érica" from the third. A pattern kept from an earlier run
        // would repeat the first names.
        for (const QString &p : {QStringLiteral("%VAR%"), QStringLiteral("J%"), QStringLiteral("é%")}) {
            q.addBindValue(p);
            QVERIFY(q.exec());
            while (q.next())
                achados << q.value(0).toString();
        }
        QCOMPARE(achados, QStringList({"Álvaro", "Alvaro", "Joana", "Érica"}));
        // Each name is kept when its last letter occurs in the name that follows it. "ana" stays
        // because "Érica" has an "a"; "Eduardo" drops out because "Óscar" has only the accented
        // letter, which is not an "o".
        QCOMPARE(consulta("SELECT a.nome FROM individuo a JOIN individuo b ON b.nind = a.nind + 1 "
                          "WHERE b.nome LIKE '%' || substr(a.nome, -1) || '%' ORDER BY a.nind"),
                 QStringList({"Álvaro", "ana", "Érica", "olga", "Çarlos", "100%_certo"}));
    }

    // An accent pasted as a combining mark after its letter is the same
    // accent as one typed on the letter, in the text and in the pattern.
    void acentoDecomposto_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<int>("encontrados");
        // An ordinary "e" followed by U+0301, the combining acute accent: five characters in
        // storage, four on screen.
        const QString decomposto = QStringLiteral("Jose\u0301");
        QTest::newRow("escrito") << "%José%" << 2;
        QTest::newRow("colado") << "%" + decomposto + "%" << 2;
        QTest::newRow("maiúsculas") << "JOSÉ" << 2;
        QTest::newRow("maiúsculas coladas") << "JOSE\u0301" << 2;
        // The letter with its mark counts as one character, so "_" covers both forms of the
        // accented letter.
        QTest::newRow("um carácter") << "jos_" << 2;
        QTest::newRow("o acento conta") << "Jose" << 0;
        // If the mark could be matched by itself, "Jose" plus one character would find the
        // decomposed row.
        QTest::newRow("nem a marca sozinha") << "Jose_" << 0;
    }
    void acentoDecomposto()
    {
        QFETCH(QString, padrao);
        QFETCH(int, encontrados);
        BdpTeste bdp;
        // Row 1 has the accent on the letter, row 2 the separate mark, and row 3 none, as the one
        // that must stay different.
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'José'), (2, ?), (3, 'Jose')",
                     {QStringLiteral("Jose\u0301")});
        // Row 3 is left out because "Jose" and "jos_" would match it rightly, which would blur the
        // counts for the two accented forms.
        QCOMPARE(consulta("SELECT nind FROM individuo WHERE nome LIKE ? AND nind < 3", {padrao}).size(), encontrados);
        QCOMPARE(TextoLike(QStringLiteral("Jose\u0301"), padrao), encontrados > 0);
        QCOMPARE(TextoLike(QStringLiteral("José"), padrao), encontrados > 0);
        // Equal for the collation and the checks outside SQL too.
        QCOMPARE(consulta("SELECT count(*) FROM individuo WHERE nome = ? COLLATE PT", {"JOSÉ"}), QStringList{"2"});
        QVERIFY(TextoIgual(QStringLiteral("JOSE\u0301"), "josé"));
        QCOMPARE(ComparaTextoPT(QStringLiteral("Jose\u0301"), "JOSÉ"), 0);
    }

    void likeComEscape()
    {
        BdpTeste bdp;
        fixtureNomes();
        // After "!" the percent sign and the underscore stand for themselves, so the pattern asks
        // for "%_" anywhere in the name.
        QCOMPARE(consulta("SELECT nome FROM individuo WHERE nome LIKE ? ESCAPE '!'", {"%!%!_%"}),
                 QStringList{"100%_certo"});
        QCOMPARE(consulta("SELECT nome FROM individuo WHERE nome LIKE ? ESCAPE '!'", {"%!%x%"}), QStringList{});
    }

    void igualdadeComColacao()
    {
        BdpTeste bdp;
        fixtureNomes();
        QCOMPARE(consulta("SELECT nome FROM individuo WHERE nome = ? COLLATE PT", {"ÁLVARO"}), QStringList{"Álvaro"});
        QCOMPARE(consulta("SELECT nome FROM individuo WHERE nome = ? COLLATE PT", {"óscar"}), QStringList{"Óscar"});
        QStringList anas = consulta("SELECT nome FROM individuo WHERE nome = ? COLLATE PT", {"ANA"});
        anas.sort();
        QCOMPARE(anas, QStringList({"Ana", "ana"}));
        // A space at the end counts: "Alvaro " is not equal to "Alvaro".
        QCOMPARE(consulta("SELECT count(*) FROM individuo WHERE nome = ? COLLATE PT", {"Alvaro "}),
                 QStringList{"0"});
    }

    // The collation of the connection (which keeps the keys of the names it
    // meets) sorts exactly as ComparaTextoPT, over many names that differ
    // only in case, accents and punctuation, sorted more than once.
    void ordemIgualAComparacao()
    {
        BdpTeste bdp;
        const QString letras = QStringLiteral("aAáÁàeEéÉ oOóÓçÇcC-'");
        // A fixed seed gives the same names on every run, so a failure can be repeated.
        QRandomGenerator rnd(3);
        QList<QPair<QString, int>> nomes;
        for (int n = 1; n <= 400; ++n) {
            QString s;
            // One to five characters from a small set, so that many names come out equal or nearly
            // equal, which is where an order goes wrong.
            for (int i = 0, t = 1 + int(rnd.bounded(5)); i < t; ++i)
                s += letras[int(rnd.bounded(letras.size()))];
            nomes << qMakePair(s, n);
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, ?)", {n, s});
        }
        // The stable sort leaves equal names in the order they were made, that is by number. This
        // matches the ", nind" that settles ties in the SQL.
        std::stable_sort(nomes.begin(), nomes.end(),
                         [](const auto &a, const auto &b) { return ComparaTextoPT(a.first, b.first) < 0; });
        QStringList esperado;
        for (const auto &p : nomes)
            esperado << QString::number(p.second);
        // The second pass sorts names the collation has already met, and must give the same order.
        for (int vez = 0; vez < 2; ++vez)
            QCOMPARE(consulta("SELECT nind FROM individuo ORDER BY nome COLLATE PT, nind"), esperado);
    }

    // Past the keys the collation keeps (100,000 names): they are let go and
    // made anew midway through a query, and every comparison still reads
    // both keys whole: one name compared with every other, on either side,
    // and a sort. On a bare connection of the engine.
    void comparacoesAlemDasChavesGuardadas()
    {
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &h), SQLITE_OK);
        // Closes the connection on the early returns of QCOMPARE too, not just at the end.
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guarda(h, sqlite3_close);
        // Functions and collations belong to one connection in SQLite, so this one must receive
        // its own before any statement names PT.
        RegistaFuncoesTexto(h);
        QCOMPARE(sqlite3_exec(h, "CREATE TABLE t (x TEXT); BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(h, "INSERT INTO t VALUES (?)", -1, &st, nullptr), SQLITE_OK);
        const QString letras = QStringLiteral("aAáÁeEéÉoOóÓçÇ");
        const QString fixo = QStringLiteral("é500");
        // Half as many again as the keys kept, and no two names equal, so the store has to
        // overflow during each of the queries.
        const int total = 150000;
        int menores = 0, maiores = 0;
        QRandomGenerator rnd(7);
        for (int n = 0; n < total; ++n) {
            // Distinct by the number, spread by the letters around it.
            const QString s = letras[int(rnd.bounded(letras.size()))] + QString::number(int(rnd.bounded(1000)))
                              + letras[int(rnd.bounded(letras.size()))] + QString::number(n);
            // The expected counts come from the comparison outside SQL, made while the rows are
            // generated, and serve as the reference for both queries.
            const int c = ComparaTextoPT(s, fixo);
            menores += c < 0;
            maiores += c > 0;
            const QByteArray u = s.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone at
            // the end of each turn of the loop.
            sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(st), SQLITE_DONE);
            // A statement has to be reset before new values can be bound to it for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        QCOMPARE(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        const QByteArray f = fixo.toUtf8();
        const auto conta = [&](const char *sql) {
            sqlite3_stmt *q = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &q, nullptr);
            sqlite3_bind_text(q, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
            // Without a row the result is -1, which no count can equal, so a statement that fails
            // shows up in the comparison.
            const int r = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
            sqlite3_finalize(q);
            return r;
        };
        QCOMPARE(conta("SELECT count(*) FROM t WHERE x < ? COLLATE PT"), menores);
        // The fixed name is now on the left, so the names counted are those greater than it.
        QCOMPARE(conta("SELECT count(*) FROM t WHERE ? COLLATE PT < x"), maiores);
        QCOMPARE(sqlite3_prepare_v2(h, "SELECT x FROM t ORDER BY x COLLATE PT", -1, &st, nullptr), SQLITE_OK);
        QStringList ordem;
        while (sqlite3_step(st) == SQLITE_ROW)
            ordem << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // Checked before the order, since a sort that stopped early could still be in order as far
        // as it went.
        QCOMPARE(ordem.size(), total);
        // Neighbours are enough to prove the whole order. The comparison is strictly less than 0
        // because the number at the end makes each name different.
        for (int i = 1; i < ordem.size(); ++i)
            QVERIFY2(ComparaTextoPT(ordem[i - 1], ordem[i]) < 0, qPrintable(ordem[i - 1] + " / " + ordem[i]));
    }

    void ordemPortuguesa()
    {
        BdpTeste bdp;
        fixtureNomes();
        // The pattern removes "100%_certo", leaving the twelve names that begin with a letter.
        const QStringList ordem = consulta("SELECT nome FROM individuo WHERE nome NOT LIKE '1%' "
                                           "ORDER BY nome COLLATE PT, nind");
        // Accented letters sort with their base letter, not after "Z".
        auto antes = [&](const char *a, const char *b) { return ordem.indexOf(a) < ordem.indexOf(b); };
        QVERIFY2(antes("Álvaro", "ana"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("Ana", "Carlos"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("Çarlos", "Eduardo"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("Eduardo", "Érica"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("Érica", "Joana"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("olga", "Óscar"), qPrintable(ordem.join(',')));
        QVERIFY2(antes("Óscar", "Zé"), qPrintable(ordem.join(',')));
        QCOMPARE(ordem.last(), QString("Zé"));
        // Names equal but for case stay together.
        QCOMPARE(qAbs(ordem.indexOf("Ana") - ordem.indexOf("ana")), 1);
    }

    void mesmasRegrasForaDoSql()
    {
        QVERIFY(TextoIgual("ÁLVARO", "álvaro"));
        QVERIFY(!TextoIgual("Alvaro", "Álvaro"));
        QVERIFY(TextoLike("Conceição", "%CEIÇÃO"));
        QVERIFY(!TextoLike("Conceicao", "%CEIÇÃO"));
        // By character code "É" comes after "F"; the negative result shows that it is ordered as
        // an "E".
        QVERIFY(ComparaTextoPT("Érica", "Fernando") < 0);
        QCOMPARE(ComparaTextoPT("ÉRICA", "érica"), 0);
    }
};

QTEST_MAIN(TestTextoSql)
#include "tst_textosql.moc"
