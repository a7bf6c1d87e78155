// The error report and the code-list combo procedures.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/Combos.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Notes, as each box shows, whether the BDP's write lock is still held.
class DialogosNaTransaccao : public DialogosScript {
public:
    // One entry is added per box, in the order the boxes appear, so the list also tells how many
    // boxes were shown.
    QList<bool> comTransaccao;
    // The state is noted before the base class gives the scripted answer, so it is what held at
    // the moment the user would start waiting.
    plat::Resposta caixa(const QString &texto, plat::Botoes botoes, plat::Icone icone,
                         const QString &titulo) override
    {
        // Two sources are asked: the connection's own flag and SQLite itself, whose autocommit is
        // off while a transaction is open. Either one makes the entry true, so a flag cleared
        // ahead of the real rollback would still show.
        comTransaccao << (cnBDP().emTransaccao() || !sqlite3_get_autocommit(cnBDP().handle()));
        return DialogosScript::caixa(texto, botoes, icone, titulo);
    }
};

}

class TestPartilhados : public QObject {
    Q_OBJECT
private slots:
    void relatorioDeErroComNumeroNegativo()
    {
        DialogosScript d;
        // The answer is queued first, because the box is raised inside MostraErro and takes its
        // reply from the script.
        d.espera(plat::Resposta::Ok);
        MostraErro(ErroQMB(-2147217900, "Erro de sintaxe"));
        QCOMPARE(d.caixas.size(), 1);
        QCOMPARE(d.caixas[0].texto, QString("Ocorreu o erro -2147217900\r\nErro de sintaxe"));
        QCOMPARE(d.caixas[0].titulo, QString("TOLV - QMB"));
        QCOMPARE(d.caixas[0].icone, plat::Icone::Informacao);
        QCOMPARE(d.caixas[0].botoes, plat::Botoes::Ok);
    }

    void semErroPendenteNaoMostraNada()
    {
        DialogosScript d;
        // An empty exception_ptr means no exception is pending. No answer is queued, since no box
        // should ask for one.
        MostraErro(std::exception_ptr());
        QVERIFY(d.caixas.isEmpty());
    }

    void erroDaBdpTrazCodigoSqlite()
    {
        BdpTeste bdp;
        DialogosScript d;
        // The line break after the 1 pins the code: without it the same words would also begin the
        // report of error 19.
        d.espera(plat::Resposta::Ok, "Ocorreu o erro 1\r\n");   // SQLITE_ERROR
        // Trap catches what the lambda throws, reports it through the box and returns false, so
        // the error does not reach the test function.
        QVERIFY(!Trap([] { cnBDP().exec("SELECT * FROM tabela_que_nao_existe"); }));
    }

    void falhaNumaTransaccaoNaoDeixaNada()
    {
        BdpTeste bdp;
        DialogosNaTransaccao d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        // The second INSERT throws, so commitTrans is not reached and the transaction has to be
        // ended by the error path, not by this code.
        const bool ok = Trap([] {
            cnBDP().beginTrans();
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'Repetida')");   // key violation
            cnBDP().commitTrans();
        });
        QVERIFY(!ok);
        QVERIFY(!cnBDP().emTransaccao());
        // Rolled back before the box waits for the user.
        QCOMPARE(d.comTransaccao, QList<bool>{false});
        // The first INSERT was valid by itself; a count of 0 shows it was undone along with the
        // repeated one.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 0);
        // Later work is committed normally.
        Transaccao t;
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')");
        t.commit();
        // Only Rui is counted. A 2 here would mean that Ana had survived the failed transaction
        // and been committed with him.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 1);
    }

    void leituraTerminaEmQualquerCaminho()
    {
        BdpTeste bdp;
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        // An error inside: the read ends with the scope, nothing is left for
        // MostraErro to roll back, and a write after it works.
        QVERIFY(!Trap([] {
            // The read lasts as long as this object. The failing exec leaves the scope by
            // exception, so it is the destructor that has to end the read.
            LeituraBDP l;
            QVERIFY(cnBDP().emLeitura());
            QVERIFY(!cnBDP().emTransaccao());
            cnBDP().exec("SELECT * FROM tabela_que_nao_existe");
        }));
        QVERIFY(!cnBDP().emLeitura());
        {
            Transaccao t;
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
            t.commit();
        }
        // Nested: only the outer one ends it.
        {
            LeituraBDP fora;
            {
                // The inner object's end must not close the read that the outer one still relies
                // on, which is why emLeitura is asked between the two closing braces.
                LeituraBDP dentro;
            }
            QVERIFY(cnBDP().emLeitura());
        }
        QVERIFY(!cnBDP().emLeitura());
        // Inside a write it does nothing, and leaves the write open.
        {
            Transaccao t;
            {
                LeituraBDP l;
                // With a write already open no read is begun, so the destructor of l has nothing
                // to end and the write survives it.
                QVERIFY(!cnBDP().emLeitura());
            }
            QVERIFY(cnBDP().emTransaccao());
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')");
            t.commit();
        }
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 2);
    }

    void escritaDentroDeUmaLeituraTerminaALeitura()
    {
        BdpTeste bdp;
        {
            LeituraBDP l;
            // A query runs first, so the write below meets a read that has really been used.
            QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 0);
            // A write transaction begun inside: the read ends first, the
            // write is committed or rolled back on its own.
            {
                Transaccao t;
                QVERIFY(!cnBDP().emLeitura());
                // This scope ends without commit, so the row is rolled back: the next count is 0,
                // and the same key 1 can be inserted again further down.
                cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
            }
            QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 0);
            {
                Transaccao t;
                cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
                t.commit();
            }
        }
        {
            // A lone write outside beginTrans does not land in the read either.
            LeituraBDP l;
            // The exec alone ends the read and stores the row. The empty begin and rollback after
            // it would take Rui away if his row were still waiting in an open transaction; the
            // final count of 2 shows it was not.
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')");
            QVERIFY(!cnBDP().emLeitura());
            cnBDP().beginTrans();
            cnBDP().rollbackTrans();
        }
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM individuo").toInt(), 2);
        QVERIFY(!cnBDP().emTransaccao());
    }

    void preencheCombo()
    {
        BdpTeste bdp;
        // The values go in as categoria, codigo, descricao, the names the queries below use.
        bdp.executa({"INSERT INTO infocomplementar VALUES ('EstCi', '1', 'Solteiro')",
                     "INSERT INTO infocomplementar VALUES ('EstCi', '2', 'Casado')",
                     "INSERT INTO infocomplementar VALUES ('TipIn', 'T', 'Temporário')",
                     "INSERT INTO infocomplementar VALUES ('Filia', 'x', 'Mau código')"});
        QComboBox c;
        Recordset rs;
        rs.open("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY codigo", {"Nada"});
        // A leftover item shows that filling clears the combo first, even when the query brings no
        // row.
        c.addItem("antigo");
        PreencheCombo(&c, rs, 1, 0);
        QCOMPARE(c.count(), 0);   // no row: no blank item either

        rs.open("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY codigo", {"EstCi"});
        // The numbers are column positions in the recordset: 1 (descricao) gives the text, 0
        // (codigo) the item data.
        PreencheCombo(&c, rs, 1, 0);
        // Two rows make three items, because a blank one goes in front: Casado, the second row,
        // sits at index 2.
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.itemText(0), QString("  "));
        QCOMPARE(c.itemText(2), QString("Casado"));
        QCOMPARE(ItemData(&c, 2), 2);

        // The same column for text and data: the codes themselves, data 0.
        rs.open("SELECT codigo FROM infocomplementar WHERE categoria = ?", {"TipIn"});
        // Here the code "T" is not a number, yet no error comes: with equal columns it serves as
        // text alone.
        PreencheCombo(&c, rs, 0, 0);
        QCOMPARE(c.count(), 2);
        QCOMPARE(c.itemText(1), QString("T"));
        QCOMPARE(ItemData(&c, 1), 0);

        // A code that is not a whole number is an error for the caller.
        rs.open("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ?", {"Filia"});
        QVERIFY_THROWS_EXCEPTION(ErroQMB, PreencheCombo(&c, rs, 1, 0));
    }

    void seleccionaPorItemData()
    {
        QComboBox c;
        c.addItem("  ", 0);
        c.addItem("Solteiro", 1);
        c.addItem("Casado", 2);
        c.setCurrentIndex(1);
        QCOMPARE(SeleccionaPorItemData(&c, 0), 0);   // code 0 is the blank item
        QCOMPARE(SeleccionaPorItemData(&c, 2), 2);
        // A missing code returns -1 and does not clear the choice, so the index 2 set by the call
        // before is still current.
        QCOMPARE(SeleccionaPorItemData(&c, 9), -1);
        QCOMPARE(c.currentIndex(), 2);                // left as it was
    }

    void seleccionaPorTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("exacto") << "Lavrador" << 1;
        // The asterisk in front is not part of the name looked for, so this finds the same item as
        // the plain text.
        QTest::newRow("com asterisco") << "*Lavrador" << 1;
        // The item holds spaces on both sides, and they are ignored in the comparison.
        QTest::newRow("item com espaços") << "Sapateiro" << 2;
        QTest::newRow("outra caixa") << "lavrador" << -1;
        // Blank text selects nothing, although item 0 is itself blank.
        QTest::newRow("em branco") << "   " << -1;
        QTest::newRow("inexistente") << "Moleiro" << -1;
    }
    void seleccionaPorTexto()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        QComboBox c;
        c.addItems({"  ", "Lavrador", "  Sapateiro  "});
        // A known start at 0 lets the last check tell a miss, which must leave 0, from a hit,
        // which must move the index.
        c.setCurrentIndex(0);
        QCOMPARE(SeleccionaPorTexto(&c, texto), esperado);
        QCOMPARE(c.currentIndex(), esperado < 0 ? 0 : esperado);
    }

    void seleccaoAvisaOCombo()
    {
        QComboBox c;
        c.addItem("  ", 0);
        c.addItem("Casado", 2);
        // The spy is attached after the items are added, because the first item put in an empty
        // combo becomes current and would be counted as well.
        QSignalSpy spy(&c, &QComboBox::currentIndexChanged);
        SeleccionaPorItemData(&c, 2);
        QCOMPARE(spy.count(), 1);
    }

    void descricaoInfo()
    {
        BdpTeste bdp;
        bdp.executa("INSERT INTO infocomplementar VALUES ('TipZo', '1', 'Estado')");
        QCOMPARE(DescricaoInfo("TipZo", "1"), QString("Estado"));
        QCOMPARE(DescricaoInfo("TipZo", "2"), QString());
        // The whole string is compared as a code, quotes included. No stored codigo equals it, so
        // the result is empty and not "Estado".
        QCOMPARE(DescricaoInfo("TipZo", "1' OR '1'='1"), QString());
    }

    void abreFicheiro_data()
    {
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inexistente") << 2 << "Não foi possível encontrar o ficheiro!";
        QTest::newRow("memória") << 8 << "Memória insuficiente!\r\nFeche algumas aplicações!";
        QTest::newRow("sem programa") << 31 << "Este tipo de ficheiro não tem um programa associado!";
        // A result without a text of its own gets the general message with the number appended,
        // here 5.
        QTest::newRow("outro") << 5 << "Erro inesperado!5";
        // An empty mensagem stands for no box: no answer is queued and no text may be recorded.
        QTest::newRow("sucesso") << 42 << "";
    }
    void abreFicheiro()
    {
        QFETCH(int, resultado);
        QFETCH(QString, mensagem);
        DialogosScript d;
        d.resultadoShell = resultado;
        if (!mensagem.isEmpty())
            d.espera(plat::Resposta::Ok);
        AbreFicheiro("/algures/doc.pdf");
        QCOMPARE(d.shellAberturas, QStringList{"/algures/doc.pdf"});
        QCOMPARE(d.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The guard also protects the index, since on success the list of boxes is empty.
        if (!mensagem.isEmpty())
            QCOMPARE(d.caixas[0].icone, plat::Icone::Nenhum);
    }

    void abreFicheiroSemCaminhoNaoFazNada()
    {
        DialogosScript d;
        AbreFicheiro(QString());
        QVERIFY(d.shellAberturas.isEmpty());
    }
};

// The combos are widgets, so this program needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestPartilhados)
#include "tst_partilhados.moc"
