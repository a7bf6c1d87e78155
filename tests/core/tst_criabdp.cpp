// Creating a BDP from the table script and the initial-data files.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/Pastas.h"
#include "app/SplashForm.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so a comparison of
// contents does not by itself prove that the file exists.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as they come, with no encoding and no newline translation. The tests rely on
// this to place single Windows-1252 bytes and to choose between CRLF and LF.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A copy of the shipped data folder that a test may spoil, which PastaDados
// names while it lives.
class PastaDadosTeste {
public:
    // PastaDados() is asked before the variable is changed, while it still names the folder in
    // force; asked later, it would name the empty temporary one and nothing would be copied.
    PastaDadosTeste()
    {
        m_anterior = qgetenv("QMB_DATA_DIR");
        const QDir origem(PastaDados());
        for (const QString &f : origem.entryList({"*.dat"}, QDir::Files))
            QFile::copy(origem.filePath(f), m_dir.filePath(f));
        // A copy of the table script beside them, for the tests of the
        // script runner to spoil.
        QFile::copy(GuiaoTabelas(), guiao());
        // QFile::copy carries the source's permissions over, and a file compiled into the program
        // is read-only. Without this, escreve() could not open the copy.
        QFile::setPermissions(guiao(), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("QMB_DATA_DIR", m_dir.path().toLocal8Bit());
    }
    // Runs before the members are destroyed, so the variable stops naming the temporary folder
    // before QTemporaryDir removes it.
    ~PastaDadosTeste() { qputenv("QMB_DATA_DIR", m_anterior); }
    QString caminho(const QString &ficheiro) const { return m_dir.filePath(ficheiro); }
    QString pasta() const { return m_dir.path(); }
    QString guiao() const { return caminho(QStringLiteral("CriarTab.dat")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};

// Lower case and in alphabetical order, because the test compares it as a whole with a sorted
// query. A new table has to be put in its sorted place.
const QStringList TabelasBdp = {
    "assinatura", "assistente", "categoria", "concelho", "distrito", "familia", "familias",
    "individuo", "infocomplementar", "infopar", "legadosprofanos", "lugar", "pais", "paroquia",
    "passaporte", "profissao", "profissoes", "residencia", "rituaismorte", "sitio", "zonapais"};

}

class TestCriaBDP : public QObject {
    Q_OBJECT
private slots:
    // Closes the connection so that the next test starts without an open BDP, then delivers
    // pending deleteLater() calls, which would otherwise wait for an event loop.
    void cleanup()
    {
        cnBDP().fechar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void criaComOsFicheirosDistribuidos()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("nova.qmb");
        // Builds the file without opening it on cnBDP; the test does that itself further down.
        const QList<ResumoCarga> resumo = ConstroiBDP(caminho, PastaDados());
        // Hidden files are listed too, so a working copy or a journal left beside the new BDP
        // would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nova.qmb"});
        // Readable like any other new file of the user, not only by its owner.
        QFile comum(dir.filePath("comum"));
        QVERIFY(comum.open(QIODevice::WriteOnly));
        comum.close();
        // Compared with a file this same process has just made, so the check holds under whatever
        // default permissions the user has.
        QCOMPARE(QFile::permissions(caminho), QFile::permissions(comum.fileName()));
        comum.remove();

        cnBDP().abrir(caminho);
        QStringList tabelas;
        // Names are lowered before sorting, to match TabelasBdp however the script spells them.
        QSqlQuery q = cnBDP().exec("SELECT lower(name) FROM sqlite_master WHERE type = 'table' ORDER BY 1");
        while (q.next())
            tabelas << q.value(0).toString();
        QCOMPARE(tabelas, TabelasBdp);

        QCOMPARE(cnBDP().valor("SELECT count(*) FROM categoria").toInt(), 13);
        for (const char *cat : {"Filia", "TipIn", "EstCi", "Sacra", "ClaPa", "SitFa", "TipFa", "FunPa", "Paren",
                                "TipZo", "TipMi", "TipOf", "TipEs"}) {
            // Each of the 13 categories must exist once and have at least one code, since the
            // count above would not notice one category put in place of another.
            QVERIFY2(cnBDP().valor("SELECT count(*) FROM categoria WHERE codcat = ?", {cat}).toInt() == 1, cat);
            QVERIFY2(cnBDP().valor("SELECT count(*) FROM infocomplementar WHERE categoria = ?", {cat}).toInt() > 0, cat);
        }

        // Every row of every list, in the tables the files name.
        QCOMPARE(resumo.size(), 9);
        // The summary runs parallel to FicheirosIniciais(): entry i reports on file i. The row
        // count is taken afresh from the file and must agree with both the summary and the table.
        for (int i = 0; i < FicheirosIniciais().size(); ++i) {
            const FicheiroInicial &fi = FicheirosIniciais()[i];
            const int linhas = LeFicheiroDados(QDir(PastaDados()).filePath(fi.ficheiro)).linhas.size();
            // Guards the comparisons below, which an empty list would satisfy with 0 on every
            // side.
            QVERIFY(linhas > 0);
            QCOMPARE(resumo[i].tabela, fi.tabela);
            QCOMPARE(resumo[i].repetidas, 0);
            QCOMPARE(resumo[i].inseridas, linhas);
            QCOMPARE(cnBDP().valor(QString("SELECT count(*) FROM %1").arg(fi.tabela)).toInt(), linhas);
        }
        // A floor and not an exact figure; the loop has already compared the exact count with the
        // file.
        QVERIFY(cnBDP().valor("SELECT count(*) FROM paroquia").toInt() > 4000);

        // Codes stay text with their zeros, names decoded from Windows-1252,
        // numbers as numbers.
        QCOMPARE(cnBDP().valor("SELECT typeof(coddistrito) FROM distrito WHERE coddistrito = '01'").toString(),
                 QString("text"));
        QCOMPARE(cnBDP().valor("SELECT nomeconcelho FROM concelho WHERE codconcelho = '0101'").toString(),
                 QString("Águeda"));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM pais WHERE codpais = 'PT'").toInt(), 1);
        // A NULL has the type "null" in SQLite, so this also shows that no shipped parish lacks
        // its priority.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM paroquia WHERE typeof(prioridade) <> 'integer'").toInt(), 0);
        // A new BDP belongs to no parish yet.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 0);

        // The upgrade that runs on every open finds nothing to do.
        const QString antes = BdpTeste::esquema();
        cnBDP().fechar();
        DialogosScript d;
        QVERIFY(AbreBDP(caminho));
        QVERIFY(d.caixas.isEmpty());
        QCOMPARE(BdpTeste::esquema(), antes);
    }

    void leituraDosFicheirosDeDados()
    {
        PastaDadosTeste dados;
        // Columns in another order than the table's, an apostrophe, the
        // euro and "õ" in Windows-1252, an empty number, a repeated key.
        escreve(dados.caminho("paises.dat"),
                "prioridade;nomepais;codpais;obs\r\n"
                "1;Portugal;PT;\r\n"
                ";Costa d'Ouro \x80;GH;nota\r\n"
                "0;Cam" "\xF5" "es;CM;\r\n"
                "0;Repetido;PT;\r\n");
        escreve(dados.caminho("sitio.dat"), "");                      // no line at all
        escreve(dados.caminho("lugares.dat"), "codlugar;nomelugar;codparoquia;obs;prioridade\n"
                                              "01010101;S\xE3o Jo\xE3o;010101;;1");   // LF, no final line end
        QTemporaryDir dir;
        const QString caminho = dir.filePath("x.qmb");
        const QList<ResumoCarga> resumo = ConstroiBDP(caminho, dados.pasta());
        // Of the four rows, PT, GH and CM go in; the second PT repeats a key, so it is counted
        // apart and does not stop the creation.
        QCOMPARE(resumo[0].inseridas, 3);
        QCOMPARE(resumo[0].repetidas, 1);
        // A file without even a header is accepted as a list with no rows.
        QCOMPARE(resumo[6].inseridas, 0);

        cnBDP().abrir(caminho);
        // Ordered by code the rows come as CM, GH, PT, which is the order of the checks below.
        QSqlQuery q = cnBDP().exec("SELECT codpais, nomepais, obs, prioridade FROM pais ORDER BY codpais");
        QVERIFY(q.next());
        // The byte 0xF5 is "õ". In the literal above, the string is split after it because "e" is
        // a hexadecimal digit and would be read as part of the escape.
        QCOMPARE(q.value(1).toString(), QString("Camões"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("GH"));
        QCOMPARE(q.value(1).toString(), QString("Costa d'Ouro €"));
        QCOMPARE(q.value(2).toString(), QString("nota"));
        QVERIFY(q.value(3).isNull());                                   // empty number: no value
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QString("Portugal"));           // the first row of a key stays
        QCOMPARE(q.value(2).toString(), QString(""));                   // empty text stays text
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(!q.next());
        // The row is read although its line ends the file with no line break, and 0xE3 comes out
        // as "ã".
        QCOMPARE(cnBDP().valor("SELECT nomelugar FROM lugar").toString(), QString("São João"));
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM sitio").toInt(), 0);
    }

    void ficheiroMalFormado_data()
    {
        QTest::addColumn<QString>("ficheiro");
        QTest::addColumn<QByteArray>("bytes");   // empty: the file is removed
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("onde");

        QTest::newRow("linha curta") << "freguesia.dat"
                                     << QByteArray("codparoquia;nomeparoquia;codconcelho;obs;prioridade\r\n"
                                                   "010101;Agad\xE3o;0101;;0\r\n010102;Aguada;0101\r\n")
                                     << int(ErroQMB::LinhaInvalida) << "linha 3";
        // The closing semicolon starts a sixth, empty field where the header has five; extra
        // fields are refused even when they hold nothing.
        QTest::newRow("ponto e vírgula a mais") << "distrito.dat"
                                                << QByteArray("coddistrito;nomedistrito;codpais;obs;prioridade\r\n"
                                                              "01;Aveiro;PT;;0;\r\n")
                                                << int(ErroQMB::LinhaInvalida) << "linha 2";
        QTest::newRow("linha em branco no fim") << "lugares.dat"
                                                << QByteArray("codlugar;nomelugar;codparoquia;obs;prioridade\r\n"
                                                              "16030201;Vila;160302;;0\r\n\r\n")
                                                << int(ErroQMB::LinhaInvalida) << "linha 3";
        // 0x81 has no character assigned in Windows-1252, so the line cannot be decoded.
        QTest::newRow("byte que não é Windows-1252") << "prof.dat"
                                                     << QByteArray("codprof;profissao;obs\r\n1;lavrador;\r\n"
                                                                   "2;jorna\x81leiro;\r\n")
                                                     << int(ErroQMB::LinhaInvalida) << "linha 3";
        // Both bytes of the UTF-8 "í" are assigned in Windows-1252, as "Ã" and a soft hyphen.
        // Decoding alone would thus let the text through garbled; the row asks for it to be
        // refused.
        QTest::newRow("texto em UTF-8") << "dados.dat"
                                        << QByteArray("categoria;codigo;descricao\r\nFilia;1;Leg\xC3\xADtimo\r\n")
                                        << int(ErroQMB::LinhaInvalida) << "linha 2";
        // The zero byte is joined on as a QByteArray of its own, since one built from a plain
        // literal would end at it.
        QTest::newRow("carácter de controlo") << "zonas.dat"
                                              << QByteArray("codzona;nomezona;codpais;tipo;obs;prioridade\r\nBR1;Rio")
                                                     + QByteArray(1, '\0') + QByteArray(";BR;1;;0\r\n")
                                              << int(ErroQMB::LinhaInvalida) << "linha 2";
        // Column names cannot be bound as values in SQL, so they are part of the statement's text;
        // the stray ")" has to be refused while reading the header.
        QTest::newRow("nome de coluna inválido") << "concelho.dat"
                                                 << QByteArray("codconcelho;nomeconcelho);coddistrito\r\n"
                                                               "0101;\xC1gueda;01\r\n")
                                                 << int(ErroQMB::LinhaInvalida) << "linha 1";
        // A well-formed name this time, but the table has coddistrito and not distrito.
        QTest::newRow("coluna que a tabela não tem") << "concelho.dat"
                                                     << QByteArray("codconcelho;nomeconcelho;distrito\r\n"
                                                                   "0101;\xC1gueda;01\r\n")
                                                     << int(ErroQMB::LinhaInvalida) << "linha 1";
        // tipo is a numeric column, and "um" is a word. An empty field would be taken as no value
        // instead.
        QTest::newRow("número inválido") << "zonas.dat"
                                         << QByteArray("codzona;nomezona;codpais;tipo;obs;prioridade\r\n"
                                                       "BR1;Rio;BR;um;;0\r\n")
                                         << int(ErroQMB::LinhaInvalida) << "linha 2";
        // With the file removed there is no line to point at, so the error has its own number and
        // the text looked for is just the file name.
        QTest::newRow("ficheiro em falta") << "sitio.dat" << QByteArray() << int(ErroQMB::FicheiroInexistente)
                                           << "sitio.dat";
        QTest::newRow("script em falta") << "CriarTab.dat" << QByteArray() << int(ErroQMB::FicheiroInexistente)
                                         << "CriarTab.dat";
    }
    // Tries each bad file twice, over an existing BDP and at a free path: the first must keep its
    // bytes and the second must not come to exist.
    void ficheiroMalFormado()
    {
        QFETCH(QString, ficheiro);
        QFETCH(QByteArray, bytes);
        QFETCH(int, numero);
        QFETCH(QString, onde);
        QTemporaryDir dir;
        const QString existente = dir.filePath("velha.qmb");
        BdpTeste::criaFicheiro(existente);

        PastaDadosTeste dados;
        if (bytes.isEmpty())
            QVERIFY(QFile::remove(dados.caminho(ficheiro)));
        else
            escreve(dados.caminho(ficheiro), bytes);
        const QByteArray antes = conteudo(existente);
        for (const QString &alvo : {existente, dir.filePath("nova.qmb")}) {
            try {
                // The callback comes before an existing file is replaced. A bad data file has to
                // be found earlier than that, so reaching the callback is itself a failure. The
                // script is passed by path, as the one in the data folder is not used otherwise.
                ConstroiBDP(alvo, dados.pasta(), [] { QFAIL("não devia substituir"); }, dados.guiao());
                QFAIL("a criação devia falhar");
            } catch (const ErroQMB &e) {
                QCOMPARE(e.numero(), numero);
                QVERIFY2(e.descricao().contains(ficheiro), qPrintable(e.descricao()));
                QVERIFY2(e.descricao().contains(onde), qPrintable(e.descricao()));
            }
        }
        // The earlier BDP is untouched and nothing else was left behind.
        QCOMPARE(conteudo(existente), antes);
        // "nova.qmb" must be absent too: a failed creation leaves no half-made file at its target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velha.qmb"});
    }

    // Each row is one line put into a script that is otherwise good. The script's rule is one
    // valid instruction per line, so blank lines and comments are refused as well. COMMIT is valid
    // SQL, but would end the transaction the creation runs in.
    void scriptComLinhaMa_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("em branco") << QByteArray("");
        QTest::newRow("comentário") << QByteArray("-- tabelas");
        QTest::newRow("duas instruções") << QByteArray("CREATE TABLE a (x); CREATE TABLE b (y)");
        QTest::newRow("fim da transacção") << QByteArray("COMMIT");
        QTest::newRow("sintaxe") << QByteArray("CREAT TABLE a (x)");
    }
    void scriptComLinhaMa()
    {
        QFETCH(QByteArray, linha);
        PastaDadosTeste dados;
        QList<QByteArray> linhas = conteudo(dados.guiao()).split('\n');
        linhas.insert(2, linha + "\r");
        escreve(dados.guiao(), linhas.join('\n'));
        QTemporaryDir dir;
        try {
            ConstroiBDP(dir.filePath("x.qmb"), dados.pasta(), {}, dados.guiao());
            QFAIL("a criação devia falhar");
        } catch (const ErroQMB &e) {
            QCOMPARE(e.numero(), int(ErroQMB::LinhaInvalida));
            QVERIFY2(e.descricao().contains("CriarTab.dat, linha 3"), qPrintable(e.descricao()));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A table script left in the data folder (by an older installation, or
    // changed by hand) is not the one that makes a BDP: the one compiled into
    // the program, against which every opening checks, makes it whole, and
    // the new BDP opens for work.
    void scriptDaPastaDeDadosNaoConta()
    {
        PastaDadosTeste dados;
        QByteArray script = conteudo(dados.guiao());
        // Makes sure the removal below has something to remove; otherwise the test would pass with
        // an unchanged script.
        QVERIFY(script.contains(" alcunha TEXT,"));
        script.replace(" alcunha TEXT,", "");
        escreve(dados.guiao(), script);
        QTemporaryDir dir;
        const QString nova = dir.filePath("nova.qmb");
        // No script is passed here, in contrast to the tests that spoil one, so the creation has
        // to pick its own.
        ConstroiBDP(nova, dados.pasta());
        DialogosScript d;
        QVERIFY(AbreBDP(nova));
        QVERIFY2(d.caixas.isEmpty(), qPrintable(d.textos().join('\n')));
        // Were the column absent, the query itself would fail; with it, the result is empty
        // because a new BDP has no individuals.
        QVERIFY(cnBDP().linhas("SELECT alcunha FROM individuo").isEmpty());
    }

    void criaBdpPerguntaAntesDeSubstituir()
    {
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Agadão");
        DialogosScript d;

        // No: the file and the open BDP stay as they were.
        cnBDP().fechar();
        // The connection is closed around both readings of the file, so the bytes compared are
        // those of a BDP at rest.
        const QByteArray antes = conteudo(bdp.caminho());
        cnBDP().abrir(bdp.caminho());
        d.espera(plat::Resposta::Nao, "Essa BDP já existe! Deseja substituí-la?");
        QCOMPARE(CriaBDP(bdp.caminho()), ResultadoCriacao::Mantida);
        QCOMPARE(d.caixas[0].botoes, plat::Botoes::SimNao);
        QCOMPARE(d.caixas[0].icone, plat::Icone::Nenhum);
        // Declining must come before anything is closed: the user goes on working in the same BDP.
        QVERIFY(cnBDP().aberta());
        cnBDP().fechar();
        QCOMPARE(conteudo(bdp.caminho()), antes);

        // Yes over the open BDP's own file: its connection is closed and a
        // new BDP takes the file's place, with the old file's permissions.
        const auto permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(bdp.caminho(), permissoes));
        cnBDP().abrir(bdp.caminho());
        d.espera(plat::Resposta::Sim, "Essa BDP já existe!");
        QCOMPARE(CriaBDP(bdp.caminho()), ResultadoCriacao::Criada);
        QVERIFY(!cnBDP().aberta());
        // QFile::permissions also reports what the current user may do, in flags that
        // setPermissions was not given here. The mask removes that group, leaving owner, group and
        // others to compare.
        QCOMPARE(QFile::permissions(bdp.caminho()) & ~QFileDevice::Permissions(0x0F00), permissoes);
        // The wait window and the wait cursor must both be gone by the time CriaBDP returns, on
        // success as on failure.
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
        cnBDP().abrir(bdp.caminho());
        // The parish set at the start of the test is gone, which shows that the file was replaced
        // and not merely refilled.
        QCOMPARE(cnBDP().valor("SELECT count(*) FROM infopar").toInt(), 0);
        QVERIFY(cnBDP().valor("SELECT count(*) FROM paroquia").toInt() > 4000);
        QCOMPARE(QDir(bdp.pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"teste.qmb", "teste.qmb.bloqueio"}));
        QVERIFY(d.tudoUsado());
    }

    void criaBdpFalhadaDeixaTudoComoEstava()
    {
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Agadão");
        PastaDadosTeste dados;
        // The row has one field of five. CriaBDP is given no data folder, so it finds this file
        // through the variable that PastaDadosTeste set.
        escreve(dados.caminho("freguesia.dat"), "codparoquia;nomeparoquia;codconcelho;obs;prioridade\r\n010101\r\n");
        DialogosScript d;
        // Two boxes are expected in this order: the question, answered Yes, then the error.
        // Consent alone must not cost the user the old BDP.
        d.espera(plat::Resposta::Sim, "Essa BDP já existe!");
        d.espera(plat::Resposta::Ok, "Ocorreu o erro ");
        QCOMPARE(CriaBDP(bdp.caminho()), ResultadoCriacao::Falhou);
        QCOMPARE(d.caixas.size(), 2);
        QVERIFY(d.caixas[1].texto.contains("freguesia.dat, linha 2"));
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The BDP in use is still open and whole.
        QVERIFY(cnBDP().aberta());
        QCOMPARE(cnBDP().valor("SELECT nome FROM infopar").toString(), QString("Agadão"));
        QCOMPARE(QDir(bdp.pasta()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"teste.qmb", "teste.qmb.bloqueio"}));
    }

    void pastaInexistente()
    {
        try {
            // The data files are good and the target folder is what does not exist. The error has
            // the same number as an absent data file, and the folder is not created.
            ConstroiBDP("/nao/existe/nova.qmb", PastaDados());
            QFAIL("devia falhar");
        } catch (const ErroQMB &e) {
            QCOMPARE(e.numero(), int(ErroQMB::FicheiroInexistente));
        }
        QVERIFY(!QFile::exists("/nao/existe/nova.qmb"));
    }
};

// Supplies main() with an application object that has a GUI, which the wait window and the
// override cursor checked above depend on.
QTEST_MAIN(TestCriaBDP)
#include "tst_criabdp.moc"
