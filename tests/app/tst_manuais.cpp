// The manual and the tutorial are rendered by the build beside the program,
// and F1 hands the manual to the shell.
#include "DialogosScript.h"
#include "core/Pastas.h"
#include "app/frmQMB.h"
#include "Controlos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <QAction>

class TestManuais : public QObject {
    Q_OBJECT
private slots:
    void pdfsProduzidos_data()
    {
        QTest::addColumn<QString>("ficheiro");
        // A lower bound, so the documents can grow without touching the test.
        QTest::addColumn<int>("paginasMinimas");
        QTest::newRow("manual") << "mnlQMB.pdf" << 4;
        QTest::newRow("tutorial") << "tutQMB.pdf" << 2;
    }

    void pdfsProduzidos()
    {
        QFETCH(QString, ficheiro);
        QFETCH(int, paginasMinimas);
        // The variable must name the folder holding the PDFs; unset, the test fails instead of
        // being skipped.
        const QString pasta = qEnvironmentVariable("QMB_PROGRAM_DIR");
        QVERIFY2(!pasta.isEmpty(), "QMB_PROGRAM_DIR");
        QFile f(QDir(pasta).filePath(ficheiro));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // Trimmed because a line break may follow the end marker.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Pages with text on them: a font is embedded.
        const qsizetype paginas = QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page\\b"));
        // The \b in the pattern keeps "/Type /Pages", the page tree node, out of the count. Only
        // page objects stored uncompressed can match.
        QVERIFY2(paginas >= paginasMinimas, qPrintable(QString::number(paginas)));
        // As a prefix this also matches /FontFile2 and /FontFile3.
        QVERIFY(pdf.contains("/FontFile"));
    }

    void f1AbreOManual()
    {
        // Declared before the form, so it exists while the form is built and is destroyed after
        // it.
        DialogosScript d;
        frmQMB q;
        // The shortcut is checked as a property and the action is then triggered directly, so no
        // key press or window focus is needed.
        QCOMPARE(filho<QAction>(q, "mnuComo")->shortcut(), QKeySequence(Qt::Key_F1));
        filho<QAction>(q, "mnuComo")->trigger();
        filho<QAction>(q, "mnuTut")->trigger();
        // Comparing whole lists also checks the order and that each action opened exactly one
        // file.
        QCOMPARE(d.shellAberturas, (QStringList{QDir(PastaPrograma()).filePath("mnlQMB.pdf"),
                                                QDir(PastaPrograma()).filePath("tutQMB.pdf")}));
    }
};

QTEST_MAIN(TestManuais)
#include "tst_manuais.moc"
