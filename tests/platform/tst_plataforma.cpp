// The platform layer: data control and recordset, window list, masked date
// box, field locks.
#include "BdpTeste.h"
#include "ContagemPresa.h"
#include "DialogosScript.h"
#include "core/EstruturaBDP.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "platform/AdoData.h"
#include "platform/ContagemFundo.h"
#include "platform/FonteDados.h"
#include "platform/Janela.h"
#include "platform/ErroQMB.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "platform/RecordsetModel.h"
#include "core/Navegador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHBoxLayout>
#include <QtTest>
#include <QPushButton>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace {
class JanelaA : public Janela {
    Q_OBJECT
public:
    JanelaA() : Janela("JanelaA") {}
    int cargas = 0, descargas = 0;
protected:
    void Form_Load() override { ++cargas; }
    void Form_Unload() override { ++descargas; }
};
class JanelaB : public Janela {
    Q_OBJECT
public:
    JanelaB() : Janela("JanelaB") { setRecusaFecho(true); }
};
}

// The waits for a count, and the life of a held one: bounded, so that a
// count that never comes ends the test, but generous, so that a busy
// machine (the sanitizers, a parallel run) does not. What must not wait for
// a held count ends within SemEsperar, far below the held count's limit.
constexpr int EsperaContagem = 60000;
constexpr int LimiteRetida = 120000;
constexpr int SemEsperar = 20000;

// A background count held by the test: its query goes on while the count is
// held, keeping its read of the file, and ends with the rows of individuo
// once let go. Past the limit it fails, so that a wait for it ends a test
// rather than hanging it.
class ContagemRetida {
public:
    explicit ContagemRetida(int limiteMs = LimiteRetida) : m_limiteMs(limiteMs)
    {
        m_relogio.start();
        ContagemFundo::defineEnsaio([this](ContagemFundo::Ponto p, sqlite3 *h) {
            if (p == ContagemFundo::Ponto::Publicada)
                regista(h);
        });
    }
    void regista(sqlite3 *h)
    {
        sqlite3_create_function_v2(h, "retida", 0, SQLITE_UTF8, this, &ContagemRetida::retida, nullptr, nullptr,
                                   nullptr);
    }
    ~ContagemRetida() { ContagemFundo::defineEnsaio({}); }
    static QString sql()
    {
        return QStringLiteral("SELECT (SELECT COUNT(*) FROM individuo) + (SELECT COUNT(*) FROM (WITH RECURSIVE "
                              "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE retida()) SELECT x FROM c "
                              "WHERE x < 0))");
    }
    void larga() { m_larga = true; }
    // The count has its read of the file.
    bool aLer() const { return m_chamadas > 0; }

private:
    static void retida(sqlite3_context *c, int, sqlite3_value **)
    {
        auto *r = static_cast<ContagemRetida *>(sqlite3_user_data(c));
        if (r->m_relogio.elapsed() > r->m_limiteMs)
            sqlite3_result_error(c, "limite do ensaio", -1);
        else
            sqlite3_result_int(c, r->m_larga ? 0 : 1);
        ++r->m_chamadas;
    }
    const int m_limiteMs;
    QElapsedTimer m_relogio;
    std::atomic<bool> m_larga{false};
    std::atomic<int> m_chamadas{0};
};

// The individuals' keys in a data control of a window on the screen; the
// spy is there before the window shows, so that no count is missed.
struct ListaNoEcra {
    QWidget janela;
    AdoData *ado = new AdoData("adoChaves", &janela);
    QSignalSpy contada{ado, &AdoData::ContagemCompleta};
    ListaNoEcra()
    {
        ado->setOrigemChaves("individuo", "nind");
        ado->Refresh();
        janela.show();
    }
};

class TestPlataforma : public QObject {
    Q_OBJECT
private slots:
    // Browsing a table by its keys must behave as browsing the held rows of
    // the same list: every state after every move, the ends included, and
    // the count and position through a delete and rows written meanwhile.
    void chavesComoLinhasHeld()
    {
        BdpTeste bdp;
        for (int n : {2, 3, 5, 8, 13, 21})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        AdoData porChaves("adoChaves"), porLinhas("adoLinhas");
        porChaves.setOrigemChaves("individuo", "nind", "SELECT COUNT(*) FROM individuo");
        porLinhas.setRecordSource("SELECT nind FROM individuo ORDER BY nind");
        QSignalSpy movimentos(&porChaves, &AdoData::MoveComplete);
        porChaves.Refresh();
        porLinhas.Refresh();
        Recordset &k = porChaves.recordset(), &l = porLinhas.recordset();

        auto estado = [](Recordset &rs) {
            QString e = QString("%1/%2 bof=%3 eof=%4").arg(rs.posicao()).arg(rs.recordCount()).arg(rs.bof()).arg(rs.eof());
            if (!rs.semLinha())
                e += " nind=" + rs.field("nind").toString();
            return e;
        };
        using Passo = std::function<void(Recordset &)>;
        const QList<QPair<const char *, Passo>> passos = {
            {"seguinte", [](Recordset &r) { r.moveNext(); }},
            {"seguinte", [](Recordset &r) { r.moveNext(); }},
            {"último", [](Recordset &r) { r.moveLast(); }},
            {"após o último", [](Recordset &r) { r.moveNext(); }},
            {"ainda no fim", [](Recordset &r) { r.moveNext(); }},
            {"do fim para trás", [](Recordset &r) { r.movePrevious(); }},
            {"anterior", [](Recordset &r) { r.movePrevious(); }},
            {"primeiro", [](Recordset &r) { r.moveFirst(); }},
            {"antes do primeiro", [](Recordset &r) { r.movePrevious(); }},
            {"ainda no início", [](Recordset &r) { r.movePrevious(); }},
            {"do início para a frente", [](Recordset &r) { r.moveNext(); }},
            {"procura no meio", [](Recordset &r) { QVERIFY(r.find("nind", 8)); }},
            {"procura o actual", [](Recordset &r) { QVERIFY(r.find("nind", 8)); }},
            {"procura em vão", [](Recordset &r) { QVERIFY(!r.find("nind", 4)); }},
            {"procura o último", [](Recordset &r) { QVERIFY(r.find("nind", 21)); }},
            {"vai para a linha 3", [](Recordset &r) { r.moveTo(3); }},
            {"elimina o actual", [](Recordset &r) { r.retira(8); }},
            {"segue", [](Recordset &r) { r.moveNext(); }},
            {"elimina um anterior", [](Recordset &r) { r.retira(2); }},
            {"recua", [](Recordset &r) { r.movePrevious(); }},
            {"último", [](Recordset &r) { r.moveLast(); }},
            {"elimina o último", [](Recordset &r) { r.retira(21); }},
            {"recua do fim", [](Recordset &r) { r.movePrevious(); }},
        };
        QCOMPARE(estado(k), estado(l));
        for (const auto &[nome, passo] : passos) {
            if (QString(nome).startsWith("elimina")) {
                // The program deletes the row, then tells the list.
                const qint64 n = QString(nome) == "elimina o actual" ? 8 : QString(nome) == "elimina um anterior" ? 2 : 21;
                cnBDP().exec("DELETE FROM individuo WHERE nind = ?", {n});
            }
            passo(k);
            passo(l);
            QCOMPARE(estado(k), estado(l));
            if (QTest::currentTestFailed())
                qWarning() << "no passo" << nome;
        }
        QVERIFY(movimentos.count() >= passos.size() - 3);   // a delete moves nothing

        // Rows written meanwhile are counted again by the next refresh and
        // by a jump; the kept count is what is read.
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (40, 'y')");
        QVERIFY(k.find("nind", 40));
        QCOMPARE(k.recordCount(), 4);
        QCOMPARE(k.posicao(), 3);
        porChaves.Refresh();
        QCOMPARE(estado(k), "0/4 bof=0 eof=0 nind=3");

        // An empty table: BOF and EOF at once, and no row to read.
        cnBDP().exec("DELETE FROM individuo");
        porChaves.Refresh();
        QVERIFY(k.bof() && k.eof());
        QCOMPARE(k.recordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, k.field("nind"));
    }

    // Without a count statement the table's rows are counted.
    void chavesSemContagemDada()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        AdoData ado("adoChaves");
        ado.setOrigemChaves("individuo", "nind");
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 3);
        ado.recordset().moveLast();
        QCOMPARE(ado.recordset().posicao(), 2);
    }

    // A table whose keys span a large parish shows its first row without
    // counting: the count follows once the window is painted, or at once
    // when a move needs it; the ends and the position stay right.
    void contagemAdiada()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3, 500000})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        QWidget janela;
        AdoData *ado = new AdoData("adoChaves", &janela);
        ado->setOrigemChaves("individuo", "nind");
        QSignalSpy contada(ado, &AdoData::ContagemCompleta);
        ado->Refresh();
        Recordset &rs = ado->recordset();
        QVERIFY(rs.contagemPendente());
        QVERIFY(!rs.vazio() && !rs.bof() && !rs.eof());
        QCOMPARE(rs.posicao(), 0);
        QCOMPARE(rs.field("nind").toInt(), 1);
        QCoreApplication::processEvents();
        QVERIFY(rs.contagemPendente());   // not before the window is painted
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
        QVERIFY(!rs.contagemPendente());
        QCOMPARE(rs.recordCount(), 4);

        // A jump by row (moveTo) reads the count first; the steps, a jump
        // by key (find) and a delete leave it pending, and the position
        // follows when it is read, after a jump by key too.
        using Passo = std::function<void(Recordset &)>;
        struct Caso {
            QString esperado;
            bool lePrimeiro;
            Passo passo;
        };
        const QList<Caso> casos = {
            {"1/4 nind=2", false, [](Recordset &r) { r.moveNext(); }},
            {"3/4 nind=500000", false, [](Recordset &r) { r.moveLast(); }},
            {"-1/4 bof", false, [](Recordset &r) { r.movePrevious(); }},
            {"2/4 nind=3", false, [](Recordset &r) { r.moveLast(); r.movePrevious(); }},
            {"2/4 nind=3", true, [](Recordset &r) { r.moveTo(2); }},
            {"-1/4 eof", false, [](Recordset &r) { QVERIFY(!r.find("nind", 7)); }},
            {"2/4 nind=3", false, [](Recordset &r) { QVERIFY(r.find("nind", 3)); }},
            {"1/4 nind=2", false, [](Recordset &r) { r.find("nind", 3); r.movePrevious(); }},
            {"3/4 nind=500000", false, [](Recordset &r) { r.find("nind", 2); r.moveNext(); r.moveNext(); }},
            {"-1/4 bof", false, [](Recordset &r) { r.find("nind", 2); r.movePrevious(); r.movePrevious(); }},
            {"-1/4 eof", false, [](Recordset &r) { r.find("nind", 3); r.moveNext(); r.moveNext(); }},
            {"1/3 nind=3", false, [](Recordset &r) {
                 r.find("nind", 3);
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 2");
                 r.retira(2);
             }},
            {"2/3 nind=500000", false, [](Recordset &r) {
                 r.find("nind", 2);
                 r.moveNext();
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 3");
                 r.retira(3);
             }},
            {"2/3 nind=500000", false, [](Recordset &r) {
                 r.find("nind", 500000);
                 r.movePrevious();
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 3");
                 r.retira(3);
             }},
            {"1/3 nind=3", false, [](Recordset &r) {
                 r.find("nind", 2);
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 2");
                 r.retira(2);
             }},
            {"0/3 nind=2", false, [](Recordset &r) {
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 1");
                 r.retira(1);
             }},
            {"1/3 nind=3", false, [](Recordset &r) {
                 r.moveLast();
                 r.movePrevious();
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 1");
                 r.retira(1);
             }},
        };
        for (const auto &[esperado, lePrimeiro, passo] : casos) {
            for (int n : {1, 2, 3})
                cnBDP().exec("INSERT OR IGNORE INTO individuo (nind, nome) VALUES (?, 'x')", {n});
            rs.close();
            ado->Refresh();
            QVERIFY(rs.contagemPendente());
            passo(rs);
            QCOMPARE(rs.contagemPendente(), !lePrimeiro);
            QString e = QString("%1/%2").arg(rs.posicao()).arg(rs.recordCount());
            QVERIFY(!rs.contagemPendente());
            if (!rs.semLinha())
                e += " nind=" + rs.field("nind").toString();
            e += rs.bof() ? " bof" : rs.eof() ? " eof" : "";
            QCOMPARE(e, esperado);
        }

        // A small table is counted at once, as before.
        cnBDP().exec("DELETE FROM individuo WHERE nind = 500000");
        rs.close();
        ado->Refresh();
        QVERIFY(!rs.contagemPendente());
        QCOMPARE(rs.recordCount(), 2);
    }

    // The pending count of a large parish is read off the interface thread
    // once the window is painted: it arrives, the ends move as before while
    // it runs and after, a change made meanwhile is counted, and ending it
    // (the window closed, the rows read again, the BDP closed) stops and
    // joins its thread, leaving the BDP free.
    void contagemEmFundo()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3, 500000})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        // The count, slowed by a sequence read to nothing: running long
        // enough to be caught, or until it is ended.
        const auto contagemLenta = [](qint64 passos) {
            return QString("SELECT (SELECT COUNT(*) FROM individuo) + (SELECT COUNT(*) FROM (WITH RECURSIVE "
                           "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) SELECT x FROM c "
                           "WHERE x < 0))").arg(passos);
        };
        const auto abre = [&](QWidget &janela, const QString &contagem) {
            AdoData *ado = new AdoData("adoChaves", &janela);
            ado->setOrigemChaves("individuo", "nind", contagem);
            ado->Refresh();
            janela.show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&janela)); }();
            return ado;
        };
        const auto estado = [](Recordset &r) {
            QString e = QString("%1/%2").arg(r.posicao()).arg(r.recordCount());
            if (!r.semLinha())
                e += " nind=" + r.field("nind").toString();
            return e + (r.bof() ? " bof" : r.eof() ? " eof" : "");
        };

        {   // Arrives, once.
            QWidget janela;
            AdoData *ado = abre(janela, {});
            QSignalSpy contada(ado, &AdoData::ContagemCompleta);
            QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
            QVERIFY(!ado->recordset().contagemPendente());
            QCOMPARE(ado->recordset().recordCount(), 4);
            QCOMPARE(ContagemFundo::emCurso(), 0);
            QTest::qWait(20);
            QCOMPARE(contada.count(), 1);
        }

        // The moves while it runs (held by the test until they are made, so
        // that no load of the machine lets it end first), and the same after
        // it arrived.
        using Passo = std::function<void(Recordset &)>;
        const QList<QPair<QString, Passo>> casos = {
            {"0/4 nind=1", [](Recordset &r) { r.moveFirst(); }},
            {"1/4 nind=2", [](Recordset &r) { r.moveNext(); }},
            {"3/4 nind=500000", [](Recordset &r) { r.moveLast(); }},
            {"-1/4 bof", [](Recordset &r) { r.movePrevious(); }},
            {"-1/4 eof", [](Recordset &r) { r.moveLast(); r.moveNext(); }},
        };
        for (bool aCorrer : {true, false})
            for (const auto &[esperado, passo] : casos) {
                std::optional<ContagemRetida> retida;
                if (aCorrer)
                    retida.emplace();
                QWidget janela;
                AdoData *ado = abre(janela, aCorrer ? ContagemRetida::sql() : contagemLenta(1));
                QSignalSpy contada(ado, &AdoData::ContagemCompleta);
                Recordset &rs = ado->recordset();
                if (aCorrer) {
                    QTRY_VERIFY_WITH_TIMEOUT(retida->aLer(), EsperaContagem);
                    QCOMPARE(ContagemFundo::emCurso(), 1);
                    QVERIFY(rs.contagemPendente());
                } else {
                    QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
                }
                passo(rs);
                // The position is read with the count, so let go first.
                if (retida) {
                    QVERIFY(rs.contagemPendente());
                    retida->larga();
                }
                QCOMPARE(estado(rs), esperado);
                QTRY_COMPARE_WITH_TIMEOUT(ContagemFundo::emCurso(), 0, EsperaContagem);
                QVERIFY(!rs.contagemPendente());
                QCOMPARE(estado(rs), esperado);
            }

        {   // A row written while it runs is counted: the count, held with its
            // read of the file, gives way to the write and starts again; let
            // go, it brings the new row.
            ContagemRetida retida;
            QWidget janela;
            AdoData *ado = abre(janela, ContagemRetida::sql());
            QSignalSpy contada(ado, &AdoData::ContagemCompleta);
            QTRY_VERIFY_WITH_TIMEOUT(retida.aLer(), EsperaContagem);
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (4, 'x')");
            QCoreApplication::processEvents();
            QVERIFY(contada.isEmpty());
            QVERIFY(ado->recordset().contagemPendente());
            retida.larga();
            QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
            QCOMPARE(ado->recordset().recordCount(), 5);
            cnBDP().exec("DELETE FROM individuo WHERE nind = 4");
        }

        // Ended while it runs: a count that would take hours stops at once.
        const QList<QPair<QString, std::function<void(QWidget *&, AdoData *)>>> fins = {
            {"janela fechada", [](QWidget *&janela, AdoData *) { delete janela; janela = nullptr; }},
            {"linhas lidas de novo", [](QWidget *&, AdoData *ado) {
                 ado->recordset().close();
                 ado->Refresh();
             }},
            {"BDP fechada", [](QWidget *&, AdoData *) { cnBDP().fechar(); }},
        };
        for (const auto &[nome, fim] : fins) {
            if (!cnBDP().aberta())
                cnBDP().abrir(bdp.caminho());
            QWidget *janela = new QWidget;
            AdoData *ado = abre(*janela, contagemLenta(10000000000LL));
            QSignalSpy contada(ado, &AdoData::ContagemCompleta);
            QTRY_COMPARE(ContagemFundo::emCurso(), 1);
            fim(janela, ado);
            QVERIFY2(ContagemFundo::emCurso() == 0, qPrintable(nome));
            QCoreApplication::processEvents();
            QVERIFY2(contada.isEmpty() || !janela, qPrintable(nome));
            if (janela && cnBDP().aberta())
                QVERIFY2(ado->recordset().contagemPendente(), qPrintable(nome));
            delete janela;
            QCOMPARE(ContagemFundo::emCurso(), 0);
        }
        // Nothing holds the file: another connection writes it.
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "outra");
            d.setDatabaseName(bdp.caminho());
            QVERIFY(d.open());
            QSqlQuery q(d);
            QVERIFY(q.exec("BEGIN EXCLUSIVE"));
            QVERIFY(q.exec("COMMIT"));
            q = QSqlQuery();
            d.close();
        }
        QSqlDatabase::removeDatabase("outra");
        cnBDP().abrir(bdp.caminho());
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM individuo").toInt(), 4);
    }


    // The number of the row shown after a jump, or after ">|", is its own
    // when another program writes among the rows stepped while the count is
    // read: the count, held with its read of the file, meets a second
    // connection's delete or insert; once in, the position and "de N" are
    // what the rows say.
    void posicaoComEscritaDeOutroPrograma()
    {
        BdpTeste bdp;
        const auto poeLinhas = [] {
            Transaccao t;
            cnBDP().exec("DELETE FROM individuo");
            for (int n = 10; n <= 400; n += 10)
                cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (500000, 'x')");
            t.commit();
        };
        // The jump is made with the first count in, ">|" while it is
        // pending; the steps while the count that follows is read.
        struct Caso {
            QString nome;
            bool salto;
            qint64 mostrado;
            QString escrita;
        };
        const QList<Caso> casos = {
            {"salto > > >, apagada a seguinte ao salto", true, 130, "DELETE FROM individuo WHERE nind = 110"},
            {"salto > > >, inserida entre", true, 130, "INSERT INTO individuo (nind, nome) VALUES (115, 'x')"},
            {"salto > > >, inserida antes", true, 130, "INSERT INTO individuo (nind, nome) VALUES (5, 'x')"},
            {">| < < <, apagada a seguinte", false, 380, "DELETE FROM individuo WHERE nind = 390"},
            {">| < < <, inserida depois", false, 380, "INSERT INTO individuo (nind, nome) VALUES (395, 'x')"},
        };
        for (const Caso &c : casos) {
            const QByteArray nomeCaso = c.nome.toUtf8();
            const char *nome = nomeCaso.constData();
            poeLinhas();
            ContagemPresa presa;
            if (c.salto)
                presa.larga();
            ListaNoEcra lista;
            QVERIFY(QTest::qWaitForWindowExposed(&lista.janela));
            QSignalSpy &contada = lista.contada;
            Recordset &rs = lista.ado->recordset();
            if (c.salto) {
                QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
                presa.prende();
                QVERIFY(rs.find("nind", 100));
            } else {
                QTRY_VERIFY2_WITH_TIMEOUT(presa.presa(), nome, EsperaContagem);
                rs.moveLast();
            }
            QTRY_VERIFY2_WITH_TIMEOUT(presa.presa(), nome, EsperaContagem);
            for (int i = 0; i < 3; ++i) {
                if (c.salto)
                    rs.moveNext();
                else
                    rs.movePrevious();
            }
            QCOMPARE(rs.field("nind").toLongLong(), c.mostrado);
            QVERIFY2(rs.contagemPendente(), nome);
            QVERIFY2(presa.largaComEscrita(bdp.caminho(), c.escrita), nome);
            QTRY_VERIFY2_WITH_TIMEOUT(!rs.contagemPendente(), nome, EsperaContagem);
            QCOMPARE(rs.field("nind").toLongLong(), c.mostrado);
            const int antes = cnBDP().valor("SELECT COUNT(*) FROM individuo WHERE nind < ?", {c.mostrado}).toInt();
            const int total = cnBDP().valor("SELECT COUNT(*) FROM individuo").toInt();
            QCOMPARE(QString("%1 de %2").arg(rs.posicao() + 1).arg(rs.recordCount()),
                     QString("%1 de %2").arg(antes + 1).arg(total));
        }
    }

    // A jump on a large table with its count in reads only the rows on the
    // side of the row nearer an end: a few pages near either end, about
    // half the table in the middle, never the whole of it.
    void saltoLeOLadoMaisPerto()
    {
        BdpTeste bdp;
        {
            Transaccao t;
            const QString obs(400, QChar(u'o'));
            for (int n = 1; n <= 20001; ++n)
                cnBDP().exec("INSERT INTO individuo (nind, nome, obs) VALUES (?, 'x', ?)", {n, obs});
            t.commit();
        }
        const int paginasBdp = cnBDP().valor("PRAGMA page_count").toInt();
        // The pages each count's connection read from the file.
        std::atomic<int> paginas{0};
        ContagemFundo::defineEnsaio([&](ContagemFundo::Ponto p, sqlite3 *h) {
            if (p != ContagemFundo::Ponto::Publicada)
                return;
            paginas = 0;
            sqlite3_trace_v2(h, SQLITE_TRACE_PROFILE, [](unsigned, void *ctx, void *st, void *) {
                int lidas = 0, maximo = 0;
                sqlite3_db_status(sqlite3_db_handle(static_cast<sqlite3_stmt *>(st)), SQLITE_DBSTATUS_CACHE_MISS,
                                  &lidas, &maximo, 0);
                *static_cast<std::atomic<int> *>(ctx) = lidas;
                return 0;
            }, &paginas);
        });
        ListaNoEcra lista;
        QVERIFY(QTest::qWaitForWindowExposed(&lista.janela));
        QSignalSpy &contada = lista.contada;
        QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
        Recordset &rs = lista.ado->recordset();
        // The key, and the most of the BDP's pages its count may read.
        const QList<QPair<int, double>> saltos = {{10000, 0.6}, {15, 0.05}, {19990, 0.05}, {5000, 0.35}};
        for (const auto &[chave, parte] : saltos) {
            QVERIFY(rs.find("nind", chave));
            QVERIFY(rs.contagemPendente());
            contada.clear();
            QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
            QCOMPARE(rs.posicao(), chave - 1);
            QCOMPARE(rs.recordCount(), 20001);
            QVERIFY2(paginas > 0 && paginas < paginasBdp * parte,
                     qPrintable(QString("%1: %2 de %3 páginas").arg(chave).arg(paginas.load()).arg(paginasBdp)));
        }
        ContagemFundo::defineEnsaio({});
    }

    // An end is heard wherever it falls in the count's start (its handle
    // published, before its statement is prepared, before it steps): the
    // wait for its thread is short, and no count is delivered.
    void contagemParadaEmCadaPontoDoInicio()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        using P = ContagemFundo::Ponto;
        const QList<QPair<QString, P>> pontos = {
            {"publicada", P::Publicada}, {"antes de preparar", P::AntesDePreparar}, {"antes de passar", P::AntesDePassar}};
        const QList<QPair<QString, std::function<void(std::unique_ptr<ContagemFundo> &)>>> fins = {
            {"paraTodas", [](std::unique_ptr<ContagemFundo> &) { ContagemFundo::paraTodas(); }},
            {"destruida", [](std::unique_ptr<ContagemFundo> &c) { c.reset(); }},
        };
        for (const auto &[nomeFim, fim] : fins)
            for (const auto &[nomePonto, ponto] : pontos) {
                const QString caso = nomeFim + " " + nomePonto;
                // The count waits at the point until the end was asked.
                std::mutex m;
                std::condition_variable cv;
                bool chegou = false, pedido = false;
                ContagemRetida retida;
                ContagemFundo::defineEnsaio([&](P p, sqlite3 *h) {
                    if (p == P::Publicada)
                        retida.regista(h);
                    std::unique_lock<std::mutex> g(m);
                    if (p == ponto) {
                        chegou = true;
                        cv.notify_all();
                        cv.wait_for(g, std::chrono::seconds(5), [&] { return pedido; });
                    } else if (p == P::FimPedido) {
                        pedido = true;
                        cv.notify_all();
                    }
                });
                bool entregue = false;
                auto c = std::make_unique<ContagemFundo>(bdp.caminho(), QStringList{ContagemRetida::sql()},
                                                         [&] { entregue = true; });
                {
                    std::unique_lock<std::mutex> g(m);
                    QVERIFY2(cv.wait_for(g, std::chrono::milliseconds(EsperaContagem), [&] { return chegou; }),
                             qPrintable(caso));
                }
                QElapsedTimer t;
                t.start();
                fim(c);
                QVERIFY2(t.elapsed() < SemEsperar, qPrintable(QString("%1: %2 ms").arg(caso).arg(t.elapsed())));
                QCOMPARE(ContagemFundo::emCurso(), 0);
                QCoreApplication::processEvents();
                QVERIFY2(!entregue, qPrintable(caso));
                if (c)
                    QVERIFY2(!c->espera(), qPrintable(caso));
                ContagemFundo::defineEnsaio({});
            }
    }

    // A write of the user never waits on, nor fails because of, a count
    // that holds its read of the file past the busy timeout: the count
    // gives way to each write (in a transaction, committed or rolled back,
    // or on its own) and is read again after it, so "de N" comes right.
    void escritaNaoEsperaPelaContagem()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3, 500000})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        ContagemRetida retida;
        QWidget janela;
        AdoData *ado = new AdoData("adoChaves", &janela);
        ado->setOrigemChaves("individuo", "nind", ContagemRetida::sql());
        QSignalSpy contada(ado, &AdoData::ContagemCompleta);
        ado->Refresh();
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY_WITH_TIMEOUT(retida.aLer(), EsperaContagem);
        const QList<QPair<QString, std::function<void()>>> escritas = {
            {"transacção", [] {
                 Transaccao t;
                 cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (4, 'x')");
                 t.commit();
             }},
            {"escrita solta", [] { cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (5, 'x')"); }},
            {"eliminação", [] {
                 Transaccao t;
                 cnBDP().exec("DELETE FROM individuo WHERE nind = 1");
                 t.commit();
             }},
            {"desfeita", [] {
                 Transaccao t;
                 cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (6, 'x')");
             }},
        };
        for (const auto &[nome, escrita] : escritas) {
            QElapsedTimer t;
            t.start();
            try {
                escrita();
            } catch (const ErroQMB &e) {
                QFAIL(qPrintable(QString("%1: %2").arg(nome, e.descricao())));
            }
            QVERIFY2(t.elapsed() < SemEsperar, qPrintable(QString("%1: %2 ms").arg(nome).arg(t.elapsed())));
            QVERIFY2(ado->recordset().contagemPendente(), qPrintable(nome));
            QCOMPARE(ContagemFundo::emCurso(), 1);
        }
        QVERIFY(contada.isEmpty());
        retida.larga();
        QTRY_COMPARE_WITH_TIMEOUT(contada.count(), 1, EsperaContagem);
        QCOMPARE(ado->recordset().recordCount(), 5);
    }

    // ">" and ">|" answer while the count is still being read: the next row
    // needs no total, the last only the last key. The position and "de N"
    // follow with the count.
    void passosNaoEsperamPelaContagem()
    {
        BdpTeste bdp;
        for (int n : {1, 2, 3, 500000})
            cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (?, 'x')", {n});
        DialogosScript dialogos;
        QWidget janela;
        QPushButton prim(&janela), ant(&janela), seg(&janela), ult(&janela);
        const Navegador::Botoes botoes{&prim, &ant, &seg, &ult};
        AdoData *ado = new AdoData("adoChaves", &janela);
        ado->setOrigemChaves("individuo", "nind", ContagemRetida::sql());
        Recordset &rs = ado->recordset();
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        using P = Navegador::Passo;
        struct Caso {
            QString nome;
            QList<P> passos;
            QString mostrado, depois;
        };
        const QList<Caso> casos = {
            {">", {P::Seguinte}, "nind=2", "1/4"},
            {">>", {P::Seguinte, P::Seguinte}, "nind=3", "2/4"},
            {">|", {P::Ultimo}, "nind=500000", "3/4"},
            {">| <", {P::Ultimo, P::Anterior}, "nind=3", "2/4"},
            {">| >", {P::Ultimo, P::Seguinte}, "nind=500000", "3/4"},
            {">| < >", {P::Ultimo, P::Anterior, P::Seguinte}, "nind=500000", "3/4"},
            {"|<", {P::Ultimo, P::Primeiro}, "nind=1", "0/4"},
        };
        for (const Caso &c : casos) {
            ContagemRetida retida;
            rs.close();
            ado->Refresh();
            janela.update();
            QTRY_VERIFY2_WITH_TIMEOUT(retida.aLer(), qPrintable(c.nome), EsperaContagem);
            if (c.nome == ">| >")
                dialogos.espera(plat::Resposta::Ok, "próximo registo");
            QString mostrado;
            QElapsedTimer t;
            t.start();
            for (P p : c.passos)
                Navegador::Passa(p, rs, botoes,
                                 {[] { return true; }, [&] { mostrado = "nind=" + rs.field("nind").toString(); }});
            QVERIFY2(t.elapsed() < SemEsperar, qPrintable(QString("%1: %2 ms").arg(c.nome).arg(t.elapsed())));
            QVERIFY2(rs.contagemPendente(), qPrintable(c.nome));
            QCOMPARE(mostrado, c.mostrado);
            QCOMPARE(ContagemFundo::emCurso(), 1);
            retida.larga();
            QTRY_VERIFY2_WITH_TIMEOUT(!rs.contagemPendente(), qPrintable(c.nome), EsperaContagem);
            QCOMPARE(QString("%1/%2").arg(rs.posicao()).arg(rs.recordCount()), c.depois);
            QCOMPARE("nind=" + rs.field("nind").toString(), c.mostrado);
        }
        QVERIFY(dialogos.tudoUsado());
    }

    // The rows a recordset holds are read straight from the engine: the
    // same names, values and kinds of value as the driver's query gives,
    // for every kind of column and parameter, and the same errors. Where
    // the driver runs an engine of its own, no BDP opens, with one message
    // saying why, and nothing is left held.
    void leituraDirectaComoADoCondutor_data()
    {
        QTest::addColumn<bool>("motorAlheio");
        QTest::newRow("o mesmo motor") << false;
        QTest::newRow("outro motor no condutor") << true;
    }
    void leituraDirectaComoADoCondutor()
    {
        QFETCH(bool, motorAlheio);
        BdpTeste bdp;
        // Here Qt's driver runs the engine the program links.
        QCOMPARE(MotorDoCondutor(cnBDP().db()), MotorLigado());
        LigacaoBDP::testeMotorAlheio = motorAlheio;
        const auto repoe = qScopeGuard([] { LigacaoBDP::testeMotorAlheio = false; });
        if (motorAlheio) {
            cnBDP().fechar();
            const QByteArray antes = [&] {
                QFile f(bdp.caminho());
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            DialogosScript d;
            d.espera(plat::Resposta::Ok, "motor de base de dados diferente do do programa");
            QVERIFY(!AbreBDP(bdp.caminho()));
            QCOMPARE(d.caixas.size(), 1);
            QVERIFY(!cnBDP().aberta());
            QVERIFY(!QFile::exists(CaminhoBloqueio(bdp.caminho())));
            QFile f(bdp.caminho());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antes);
            return;
        }
        cnBDP().abrir(bdp.caminho());
        cnBDP().exec("CREATE TABLE t (i INTEGER, r REAL, x TEXT, b BLOB)");
        cnBDP().exec("INSERT INTO t VALUES (1, 2.5, 'Conceição', x'00ff'), (NULL, NULL, NULL, NULL), "
                     "(-9000000000, 0.0, '', x''), (3, 1e300, '\"aspas\" e ponto.', 'texto num blob')");
        const QList<QPair<QString, QVariantList>> casos = {
            {"SELECT * FROM t", {}},
            {"SELECT t.i, t.x AS \"nome.com.pontos\", i AS \"a\"\"b\", i + 1, x || ? AS junto FROM t WHERE i IS NULL OR i > ?",
             {"é", -1e10}},
            {"SELECT x FROM t WHERE x = ? OR i = ? OR i = ? OR r = ? OR b = ?",
             {QString("Conceição"), true, qlonglong(-9000000000), 2.5, QByteArray("\x00\xff", 2)}},
            {"SELECT i FROM t WHERE x = ? OR ? IS NULL", {QString("nada"), QVariant()}},
            {"SELECT COUNT(*), MAX(x), NULL FROM t WHERE 0", {}},
        };
        for (const auto &[sql, params] : casos) {
            QStringList nomesQ, nomesD;
            QList<QVariant> valQ, valD;
            QSqlQuery q = cnBDP().exec(sql, params);
            const int linhasQ = plat::leQuery(q, nomesQ, valQ);
            const int linhasD = cnBDP().leTudo(sql, params, nomesD, valD);
            QCOMPARE(linhasD, linhasQ);
            QCOMPARE(nomesD, nomesQ);
            QCOMPARE(valD.size(), valQ.size());
            for (int k = 0; k < valQ.size(); ++k) {
                QCOMPARE(valD[k].typeId(), valQ[k].typeId());
                QCOMPARE(valD[k].isNull(), valQ[k].isNull());
                QCOMPARE(valD[k], valQ[k]);
            }
        }
        // Errors as exec's; a write still runs.
        const auto erro = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const ErroQMB &e) {
                return e.numero();
            }
            return 0;
        };
        QStringList n;
        QList<QVariant> v;
        for (const QString &mau : {QString("SELECT nada FROM t"), QString("SELEC 1")})
            QCOMPARE(erro([&] { cnBDP().leTudo(mau, {}, n, v); }), erro([&] { cnBDP().exec(mau); }));
        QCOMPARE(cnBDP().leTudo("DELETE FROM t WHERE i = ?", {1}, n, v), 0);
        QCOMPARE(cnBDP().valor("SELECT COUNT(*) FROM t").toInt(), 3);
    }

    // A search result: its keys in its own order, stepped and shortened by a
    // delete like any list.
    void listaDeChaves()
    {
        BdpTeste bdp;
        AdoData ado("adoFiltro");
        ado.setListaChaves("nind", {30, 10, 20});
        ado.Refresh();
        Recordset &rs = ado.recordset();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.field("nind").toInt(), 30);
        rs.moveNext();
        QCOMPARE(rs.field("nind").toInt(), 10);
        QVERIFY(rs.find("nind", 20));
        QCOMPARE(rs.posicao(), 2);
        rs.retira(10);
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.posicao(), 1);
        QCOMPARE(rs.field("nind").toInt(), 20);
        rs.moveNext();
        QVERIFY(rs.eof());
        ado.setListaChaves("nind", {});
        ado.Refresh();
        QVERIFY(rs.bof() && rs.eof());
    }

    void controloDeDadosNavega()
    {
        BdpTeste bdp;
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (3, 'Carlos')",
                     "INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
                     "INSERT INTO individuo (nind, nome) VALUES (2, 'Bruno')"});
        AdoData ado("adoTeste");
        QSignalSpy movimentos(&ado, &AdoData::MoveComplete);
        ado.setRecordSource("SELECT nind, nome FROM individuo WHERE nind >= ? ORDER BY nind", {1});
        ado.Refresh();
        Recordset &rs = ado.recordset();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.field("NOME").toString(), QString("Ana"));
        rs.moveLast();
        QCOMPARE(rs.field("nind").toInt(), 3);
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.field("nome"));
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
        QVERIFY(rs.find("nind", 2));
        QCOMPARE(rs.field("nome").toString(), QString("Bruno"));
        QVERIFY(!rs.find("nind", 9));
        QVERIFY(rs.eof());
        QVERIFY(movimentos.count() >= 7);
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.field("inexistente"));

        // An empty result: BOF and EOF at once.
        ado.setRecordSource("SELECT nind FROM individuo WHERE nind > ?", {10});
        ado.Refresh();
        QVERIFY(rs.bof() && rs.eof());
        QCOMPARE(rs.recordCount(), 0);
    }

    void refrescarVeAsMudancas()
    {
        BdpTeste bdp;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        AdoData ado("adoTeste");
        ado.setRecordSource("SELECT nind, nome FROM individuo ORDER BY nind");
        ado.Refresh();
        ado.recordset().moveLast();
        ado.Refresh();   // nothing changed: back on the first row
        QCOMPARE(ado.recordset().posicao(), 0);
        QCOMPARE(ado.recordset().recordCount(), 1);

        // A write through the program's connection, even one rolled back.
        cnBDP().exec("INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')");
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 2);
        cnBDP().beginTrans();
        cnBDP().exec("UPDATE individuo SET nome = 'Outro' WHERE nind = 2");
        ado.Refresh();
        QCOMPARE(ado.recordset().valorEm(1, 1).toString(), QString("Outro"));
        cnBDP().rollbackTrans();
        ado.Refresh();
        QCOMPARE(ado.recordset().valorEm(1, 1).toString(), QString("Rui"));

        // A write by another connection to the same file.
        {
            QSqlDatabase outra = QSqlDatabase::addDatabase("QSQLITE", "outra");
            outra.setDatabaseName(bdp.caminho());
            QVERIFY(outra.open());
            QSqlQuery q(outra);
            QVERIFY(q.exec("INSERT INTO individuo (nind, nome) VALUES (3, 'Eva')"));
        }
        QSqlDatabase::removeDatabase("outra");
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 3);

        // Another record source.
        ado.setRecordSource("SELECT nind FROM individuo WHERE nind > ?", {1});
        ado.Refresh();
        QCOMPARE(ado.recordset().recordCount(), 2);
    }

    void actualizaLinhaActual()
    {
        BdpTeste bdp;
        bdp.executa("INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')");
        Recordset rs;
        rs.open("SELECT nind, nome, rpBapt FROM individuo ORDER BY nind");
        rs.setTabelaBase("individuo", {"nind"});
        rs.update({{"rpBapt", "c:/registos/o'neil 100%.pdf"}});
        QCOMPARE(rs.field("rpBapt").toString(), QString("c:/registos/o'neil 100%.pdf"));
        QCOMPARE(cnBDP().valor("SELECT rpBapt FROM individuo WHERE nind = 1").toString(),
                 QString("c:/registos/o'neil 100%.pdf"));
        // The row was deleted meanwhile: reported, not shown as success.
        cnBDP().exec("DELETE FROM individuo");
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.update({{"rpBapt", "x"}}));
        // Column names are never taken from outside as SQL.
        QVERIFY_THROWS_EXCEPTION(ErroQMB, rs.update({{"nome = 'x'; --", "x"}}));
    }

    void modeloDaGrelha()
    {
        BdpTeste bdp;
        bdp.executa({"INSERT INTO individuo (nind, nome) VALUES (1, 'Ana')",
                     "INSERT INTO individuo (nind, nome) VALUES (2, 'Rui')"});
        Recordset rs;
        rs.open("SELECT nind, nome FROM individuo ORDER BY nind");
        RecordsetModel m;
        m.setCabecalhos({"Número"});
        m.setRecordset(&rs);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QString("Rui"));
        QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Número"));
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("nome"));
    }

    void falhaNumControloVaiAoRelatorioDoPrograma()
    {
        // The connection reached, the BDP layer has handed the platform its
        // report: a failure inside a control's handler ends in MostraErro's
        // box and goes no further.
        cnBDP();
        DialogosScript d;
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        QVERIFY(!plat::Protege([] { throw ErroQMB(ErroQMB::Interno, "falhou"); }));
        QVERIFY(plat::Protege([] {}));
        QCOMPARE(d.caixas.size(), 1);
        QVERIFY(d.caixas[0].texto.endsWith("falhou"));
        QCOMPARE(d.caixas[0].titulo, QString("TOLV - QMB"));
        QVERIFY(d.tudoUsado());
    }

    void listaDeJanelas()
    {
        auto *a = Janelas::carregar<JanelaA>();
        QCOMPARE(a->cargas, 1);
        QVERIFY(!a->isVisible());   // loading does not show
        QCOMPARE(Janelas::carregar<JanelaA>(), a);
        QCOMPARE(a->cargas, 1);
        QVERIFY(!Janelas::obter<JanelaB>());   // reading never loads
        auto *b = Janelas::carregar<JanelaB>();
        QCOMPARE(Janelas::ultima(), b);
        QCOMPARE(Janelas::carregadas(), (QList<Janela *>{a, b}));

        // An opener disabled while its child is open, enabled when it unloads.
        a->setActiva(false);
        b->setAbridor(a);
        b->Mostrar();
        b->close();   // the close box is refused
        QVERIFY(Janelas::obter<JanelaB>());
        b->Descarregar();   // closes from code
        QVERIFY(!Janelas::obter<JanelaB>());
        QVERIFY(a->activa());

        Janelas::descarregarTodasExcepto("JanelaA");
        QCOMPARE(Janelas::carregadas(), QList<Janela *>{a});
        a->Mostrar();
        a->close();   // an ordinary window unloads by its close box
        QCOMPARE(a->descargas, 1);
        QVERIFY(Janelas::carregadas().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void caixaDeData_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazia") << "" << "__/__/____";
        QTest::newRow("completa") << "05/03/1850" << "05/03/1850";
        QTest::newRow("mascara vazia") << "__/__/____" << "__/__/____";
        QTest::newRow("meio escrita") << "12/0" << "12/0_/____";
    }
    void caixaDeData()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        MaskEdBox m;
        m.setText(entrada);
        QCOMPARE(m.Text(), texto);
        QCOMPARE(m.estaVazio(), texto == "__/__/____");
    }

    // A whole date typed into an empty box however it was entered: a click
    // at its end, a click in its middle, or the Tab key.
    void caixaVaziaEscreveDoInicio_data()
    {
        QTest::addColumn<int>("x");
        QTest::newRow("clique no fim") << -4;
        QTest::newRow("clique no meio") << 0;
        QTest::newRow("tabulador") << 1;
    }
    void caixaVaziaEscreveDoInicio()
    {
        QFETCH(int, x);
        QWidget janela;
        auto *antes = new QLineEdit(&janela);
        auto *m = new MaskEdBox(&janela);
        auto *l = new QHBoxLayout(&janela);
        l->addWidget(antes);
        l->addWidget(m);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        if (x == 1) {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        } else {
            QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(x < 0 ? m->width() + x : m->width() / 2, m->height() / 2));
        }
        QVERIFY(m->hasFocus());
        QTest::keyClicks(m, "20051876");
        QCOMPARE(m->Text(), QString("20/05/1876"));
        // A date in the box: the click places the cursor where it lands.
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(m->width() - 4, m->height() / 2));
        QVERIFY(m->cursorPosition() > 0);
    }

    void bloqueioDeCampos()
    {
        QLineEdit txt;
        QComboBox cmb;
        cmb.addItems({"a", "b"});
        QCheckBox chk;
        MaskEdBox msk;
        for (QWidget *w : std::initializer_list<QWidget *>{&txt, &cmb, &chk, &msk})
            BloqueiaCampo(w, true);
        QVERIFY(txt.isReadOnly() && txt.isEnabled());
        QVERIFY(cmb.isEnabled() && CampoBloqueado(&cmb));
        QVERIFY(!chk.isEnabled());
        QVERIFY(!msk.isEnabled());
        // A locked combo takes no keyboard input.
        cmb.setCurrentIndex(0);
        QTest::keyClick(&cmb, Qt::Key_Down);
        QCOMPARE(cmb.currentIndex(), 0);
        BloqueiaCampo(&cmb, false);
        QTest::keyClick(&cmb, Qt::Key_Down);
        QCOMPARE(cmb.currentIndex(), 1);
        PintaCampo(&txt, Modos::CorEdi);
        QCOMPARE(CorCampo(&txt), QColor(192, 192, 255));
    }

    // A locked combo is no stop of the tab order, and the focus it holds
    // when locked leaves it with Tab and Shift+Tab.
    void comboBloqueadoForaDoTab()
    {
        QWidget w;
        auto *l = new QHBoxLayout(&w);
        auto *antes = new QLineEdit, *depois = new QLineEdit;
        auto *cmb = new QComboBox;
        cmb->addItems({"a", "b"});
        for (QWidget *c : std::initializer_list<QWidget *>{antes, cmb, depois})
            l->addWidget(c);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        cmb->setFocus();
        BloqueiaCampo(cmb, true);
        QTest::keyClick(cmb, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), depois);
        QTest::keyClick(depois, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), antes);
        cmb->setFocus();
        QTest::keyClick(cmb, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), antes);
        QCOMPARE(cmb->currentIndex(), 0);
        BloqueiaCampo(cmb, false);
        QTest::keyClick(antes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cmb);
    }
};

QTEST_MAIN(TestPlataforma)
#include "tst_plataforma.moc"
