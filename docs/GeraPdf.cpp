// Renders a Markdown text of the documentation into a PDF, at build time:
//   qmb_gera_pdf texto.md saida.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Built and run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream erro(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        erro << "uso: qmb_gera_pdf texto.md saida.pdf\n";
        return 2;
    }
    QFile entrada(args[1]);
    if (!entrada.open(QIODevice::ReadOnly)) {
        erro << args[1] << ": " << entrada.errorString() << "\n";
        return 1;
    }
    const QString texto = QString::fromUtf8(entrada.readAll());
    // The document's title is its first heading.
    QString titulo = QFileInfo(args[1]).baseName();
    for (const QString &linha : texto.split(u'\n'))
        if (linha.startsWith(QLatin1String("# "))) {
            titulo = linha.mid(2).trimmed();
            break;
        }

    QTextDocument doc;
    QFont letra(QStringLiteral("DejaVu Serif"));
    letra.setStyleHint(QFont::Serif);
    letra.setPointSizeF(11);
    doc.setDefaultFont(letra);
    doc.setMarkdown(texto);

    const QString temporario = args[2] + QStringLiteral(".tmp");
    {
        QPdfWriter pdf(temporario);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("QMB"));
        pdf.setResolution(300);
        // The document adds a margin of its own inside the page's.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter));
        doc.print(&pdf);
    }
    QFile::remove(args[2]);
    if (QFileInfo(temporario).size() == 0 || !QFile::rename(temporario, args[2])) {
        QFile::remove(temporario);
        erro << args[2] << ": não foi possível escrever o PDF\n";
        return 1;
    }
    return 0;
}
