// The About box and the problem-report form, with the shell observed
// through the scripted dialogs.
#include "DialogosScript.h"
#include "app/Mailto.h"
#include "app/frmAcerca.h"
#include "app/frmMail.h"
#include "app/frmQMB.h"
#include "Controlos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <QAction>

// Follows the path from the frame's menu to the About box, from there to the message form, and on
// to the mailto address handed to the shell. DialogosScript stands in for the message boxes and
// the shell, so nothing is really opened.
class TestAcerca : public QObject {
    Q_OBJECT
private slots:
    // The support address is shared by the whole process: it is set before each test and reset in
    // cleanup.
    void init() { DefineEnderecoSuporte(QStringLiteral("apoio@exemplo.pt")); }
    void cleanup()
    {
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DefineEnderecoSuporte(QString());
    }

    void menuMostraVersaoEEndereco()
    {
        DialogosScript d;
        auto *f = new frmQMB();
        // The frame is built directly, so it has to be registered by hand to be counted and
        // unloaded with the other windows.
        Janelas::regista(f);
        filho<QAction>(f, "mnuAcerca")->trigger();
        frmAcerca *a = Janelas::obter<frmAcerca>();
        QVERIFY(a);
        QVERIFY(filho<QAction>(f, "mnuAcerca")->isEnabled());
        QCOMPARE(a->caption(), QString("Acerca de TOLV - QMB"));
        QCOMPARE(filho<QLabel>(a, "label")->text(), QString("Versão 1.0.6"));
        QCOMPARE(filho<QLabel>(a, "lblEmail")->text(), QString("apoio@exemplo.pt"));
        // A second choice of the menu shows the same box.
        filho<QAction>(f, "mnuAcerca")->trigger();
        // The two are the frame and a single About box.
        QCOMPARE(Janelas::carregadas().size(), 2);
    }

    // Sends a message with success: the form closes, no box appears and the About box becomes
    // active again.
    void enviarEntregaEnderecoAoShellEFecha()
    {
        DialogosScript d;
        frmAcerca *a = Janelas::carregar<frmAcerca>();
        a->Mostrar();
        filho<QPushButton>(a, "Command1")->click();
        frmMail *m = Janelas::obter<frmMail>();
        QVERIFY(m);
        // While the message form is open, the About box behind it is inactive.
        QVERIFY(!a->activa());
        QCOMPARE(filho<QLineEdit>(m, "txtTo")->text(), QString("apoio@exemplo.pt"));
        QVERIFY(filho<QLineEdit>(m, "txtTo")->isReadOnly());
        QCOMPARE(filho<QComboBox>(m, "cmbAssunto")->count(), 3);
        // The first of the three subjects is blank, so nothing is chosen for the user.
        QCOMPARE(filho<QComboBox>(m, "cmbAssunto")->currentText(), QString());
        filho<QComboBox>(m, "cmbAssunto")->setCurrentIndex(1);
        filho<QPlainTextEdit>(m, "txtBody")->setPlainText("O #2 falhou & parou\nfim");
        filho<QPushButton>(m, "cmdSend")->click();
        // The text is percent-encoded as UTF-8, so "õ" gives %C3%B5. A bare "#" would start a
        // fragment and a bare "&" another field, cutting the body short; they become %23 and %26.
        // The line feed becomes the pair %0D%0A that mailto expects.
        QCOMPARE(d.shellAberturas,
                 QStringList{"mailto:apoio@exemplo.pt?Subject=Sugest%C3%B5es&Body=O%20%232%20falhou%20%26%20parou%0D%0Afim"});
        QVERIFY(d.caixas.isEmpty());
        QVERIFY(!Janelas::obter<frmMail>());
        QVERIFY(a->activa());
    }

    // A failed send must not lose what was written: the same form, compared by pointer, stays open
    // with its text.
    void semProgramaDeCorreioAvisaEMantemFormulario()
    {
        DialogosScript d;
        // Has to be set before the send, which reads the outcome of the shell call.
        d.resultadoShell = plat::ShellSemPrograma;
        frmAcerca *a = Janelas::carregar<frmAcerca>();
        filho<QPushButton>(a, "Command1")->click();
        frmMail *m = Janelas::obter<frmMail>();
        filho<QPlainTextEdit>(m, "txtBody")->setPlainText("texto que não se perde");
        d.espera(plat::Resposta::Ok, "não tem um programa associado");
        filho<QPushButton>(m, "cmdSend")->click();
        QCOMPARE(d.shellAberturas.size(), 1);
        QCOMPARE(Janelas::obter<frmMail>(), m);
        QCOMPARE(filho<QPlainTextEdit>(m, "txtBody")->toPlainText(), QString("texto que não se perde"));
        QVERIFY(!a->activa());
        // Closing it by "Fechar" enables the About box again.
        filho<QPushButton>(m, "Command1")->click();
        QVERIFY(a->activa());
    }

    // Closes the window itself instead of pressing a button, since both ways out have to
    // reactivate the About box.
    void fecharPelaCaixaReactivaAcerca()
    {
        DialogosScript d;
        frmAcerca *a = Janelas::carregar<frmAcerca>();
        filho<QPushButton>(a, "Command1")->click();
        Janelas::obter<frmMail>()->close();
        QVERIFY(!Janelas::obter<frmMail>());
        QVERIFY(a->activa());
    }

    void semEnderecoConfiguradoNaoAbreMensagem()
    {
        // Replaces the address from init, and does so before the box is loaded, because the label
        // is checked straight after loading.
        DefineEnderecoSuporte(QStringLiteral(""));
        DialogosScript d;
        frmAcerca *a = Janelas::carregar<frmAcerca>();
        QCOMPARE(filho<QLabel>(a, "lblEmail")->text(), QString("(nenhum endereço de apoio configurado)"));
        d.espera(plat::Resposta::Ok, "nenhum endereço de apoio configurado");
        filho<QPushButton>(a, "Command1")->click();
        // The warning takes the place of the form: none is loaded, the shell is not called and the
        // About box is never left inactive.
        QVERIFY(!Janelas::obter<frmMail>());
        QVERIFY(d.shellAberturas.isEmpty());
        QVERIFY(a->activa());
    }
};

QTEST_MAIN(TestAcerca)
#include "tst_acerca.moc"
