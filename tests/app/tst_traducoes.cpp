// Qt's own dialogs and menus in European Portuguese.
#include "app/Traducoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Words of the Brazilian texts that European Portuguese says otherwise.
const QStringList Brasileiro = {"rquivo", "Salvar", "xcluir", "Selecionar", "Renomear", "Exibição", "Meu computador"};

// findChildren searches the whole widget tree, so texts inside nested panels are found as well.
// The result is a flat list with duplicates kept; callers ask whether it contains a text, not
// where.
QStringList textos(QWidget *w)
{
    QStringList l;
    for (QLabel *x : w->findChildren<QLabel *>())
        l << x->text();
    for (QAbstractButton *x : w->findChildren<QAbstractButton *>())
        l << x->text() << x->toolTip();
    for (QAction *x : w->findChildren<QAction *>())
        l << x->text();
    // Column titles are painted by the header from its model, so no label holds them; they are
    // asked for section by section.
    for (QHeaderView *h : w->findChildren<QHeaderView *>())
        if (h->model())
            for (int i = 0; i < h->model()->columnCount(); ++i)
                l << h->model()->headerData(i, h->orientation()).toString();
    l.removeAll(QString());
    return l;
}

// Takes over the menu and deletes it, so the texts are copied first. Separators are left out,
// which lets a caller compare entries by position. A text such as "&Desfazer", a tab and "Ctrl+Z"
// gives "&Desfazer".
QStringList textosMenu(QMenu *m)
{
    QStringList l;
    for (QAction *a : m->actions())
        if (!a->isSeparator())
            l << a->text().section(u'\t', 0, 0);   // without the shortcut
    delete m;
    return l;
}

// The match is case-sensitive, which is why some words lack their first letter: "rquivo" finds
// both "Arquivo" and "arquivo".
void semBrasileiro(const QStringList &l)
{
    for (const QString &t : l)
        for (const QString &b : Brasileiro)
            QVERIFY2(!t.contains(b), qPrintable(t));
}

}

class TestTraducoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstalaTraducoesQt(qApp); }

    void dialogoDeFicheiros()
    {
        QFileDialog d(nullptr, "TOLV - QMB", QDir::tempPath(), "BDP - QMB (*.qmb)");
        // A native dialog has no Qt child widgets for textos() to search.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList l = textos(&d);
        for (const char *t : {"&Nome do ficheiro:", "Ficheiros do tipo:", "Procurar em:", "&Guardar", "Cancelar",
                              "Nome", "Tamanho", "Data de modificação"})
            QVERIFY2(l.contains(QString::fromUtf8(t)), t);
        semBrasileiro(l);
        // The accept button follows the mode, so the texts are read again after the switch from
        // saving to opening.
        d.setAcceptMode(QFileDialog::AcceptOpen);
        QVERIFY(textos(&d).contains("&Abrir"));
    }

    void menusDeContextoDasCaixasDeTexto()
    {
        QLineEdit linha;
        const QStringList l = textosMenu(linha.createStandardContextMenu());
        // Compares just the leading seven entries; whatever Qt adds after them is left to
        // semBrasileiro.
        QCOMPARE(l.mid(0, 7), (QStringList{"&Desfazer", "&Refazer", "Cor&tar", "&Copiar", "Co&lar", "Eliminar",
                                           "Seleccionar tudo"}));
        semBrasileiro(l);
        QPlainTextEdit texto;
        semBrasileiro(textosMenu(texto.createStandardContextMenu()));
    }

    void botoesPadrao()
    {
        QMessageBox m(QMessageBox::NoIcon, "t", "t",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
        QCOMPARE(m.button(QMessageBox::Yes)->text(), QString("&Sim"));
        QCOMPARE(m.button(QMessageBox::No)->text(), QString("&Não"));
        QCOMPARE(m.button(QMessageBox::Cancel)->text(), QString("Cancelar"));
        QCOMPARE(m.button(QMessageBox::Save)->text(), QString("Guardar"));
    }
};

QTEST_MAIN(TestTraducoes)
#include "tst_traducoes.moc"
