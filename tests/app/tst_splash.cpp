// The wait window and the family-window loader.
#include "BdpTeste.h"
#include "DialogosScript.h"
#include "core/LigacaoBDP.h"
#include "app/CarregaJanelas.h"
#include "app/SplashForm.h"
#include "families/frmFam.h"
#include "Controlos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <QtTest>
#include <QLabel>

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        SplashForm::Descarregar();
        Janelas::descarregarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cnBDP().fechar();
        SplashForm::setIntervaloMinimo(3000);
    }

    void carregaEReutiliza()
    {
        QCOMPARE(SplashForm::intervaloMinimo(), 3000);
        SplashForm *s = SplashForm::Mostrar();
        QVERIFY(s->isWindow());
        QVERIFY(!s->parentWidget());   // its own top-level window, never in the main frame
        QVERIFY(s->isVisible());
        QCOMPARE(filho<QLabel>(s, "Label3")->text(), QString("Versão 1.0.6"));
        QCOMPARE(s->Timer1->interval(), 3000);
        QVERIFY(s->Timer1->isActive());
        QVERIFY(!s->ReadyToClose());
        // Lower edge at the middle of the screen, centred across it.
        const QRect ecra = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(s->frameGeometry().top() + s->frameGeometry().height(), ecra.top() + ecra.height() / 2);
        QVERIFY(qAbs(s->frameGeometry().center().x() - ecra.center().x()) <= 1);

        // A second user gets the same instance, and its state.
        QTest::keyClick(s, Qt::Key_Escape);
        QVERIFY(!s->isVisible());
        QVERIFY(s->ReadyToClose());
        QVERIFY(!s->Timer1->isActive());
        QCOMPARE(SplashForm::Mostrar(), s);
        QVERIFY(s->ReadyToClose());
        QTest::keyClick(s, Qt::Key_A);   // other keys do nothing
        QVERIFY(s->isVisible());

        // Unloaded and released: the next use is a fresh window.
        SplashForm::Descarregar();
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!SplashForm::Mostrar()->ReadyToClose());
    }

    void utilizadorQueNaoEsperaFechaLogo()
    {
        {
            EsperaSplash espera("A criar a BDP. Aguarde por favor ...");
            QVERIFY(SplashForm::instancia());
            QCOMPARE(filho<QLabel>(SplashForm::instancia(), "lblEst")->text(), QString("A criar a BDP. Aguarde por favor ..."));
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void familiaMostradaSoDepoisDoTempoMinimo()
    {
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Agadão");
        SplashForm::setIntervaloMinimo(60 * 60 * 1000);
        DialogosScript d;
        // A look inside the wait, once the family window is loaded: it is not
        // shown yet; then the minimum time is made to run out.
        bool visto = false, familiaVisivel = true, pronta = true;
        QString mensagem;
        noInteriorDaEspera([&](SplashForm *s, frmFam *f) {
            visto = true;
            familiaVisivel = f->visivel();
            pronta = s->ReadyToClose();
            mensagem = filho<QLabel>(s, "lblEst")->text();
            QCOMPARE(s->Timer1->interval(), 60 * 60 * 1000);
            s->Timer1->start(0);
        });
        CarregaFichasFamilia();
        QVERIFY(visto);
        QVERIFY(!familiaVisivel);
        QVERIFY(!pronta);
        QCOMPARE(mensagem, QString("A carregar fichas de família. Aguarde por favor ..."));
        frmFam *f = Janelas::obter<frmFam>();
        QVERIFY(f && f->visivel());
        QVERIFY(!SplashForm::instancia());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(d.caixas.isEmpty());
    }

    void escTerminaAEspera()
    {
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Agadão");
        SplashForm::setIntervaloMinimo(60 * 60 * 1000);
        DialogosScript d;
        bool escondida = false, pronta = false;
        noInteriorDaEspera([&](SplashForm *s, frmFam *) {
            QTest::keyClick(s, Qt::Key_Escape);
            escondida = !s->isVisible();
            pronta = s->ReadyToClose();
        });
        CarregaFichasFamilia();
        QVERIFY(escondida);
        QVERIFY(pronta);
        QVERIFY(Janelas::obter<frmFam>()->visivel());
        QVERIFY(!SplashForm::instancia());
    }

    void tempoMinimoCurto()
    {
        // With a short minimum the loader simply returns once it is over.
        BdpTeste bdp;
        bdp.defineParoquia("010101", "Agadão");
        SplashForm::setIntervaloMinimo(30);
        DialogosScript d;
        CarregaFichasFamilia();
        QVERIFY(Janelas::obter<frmFam>()->visivel());
        QVERIFY(!SplashForm::instancia());
    }

private:
    // Runs the probe once, inside the loader's wait: at the first turn of the
    // message loop that finds the family window loaded. Should the wait not
    // end, the wait window is unloaded after a while and the test fails.
    void noInteriorDaEspera(const std::function<void(SplashForm *, frmFam *)> &sonda)
    {
        auto *t = new QTimer(this);
        t->setInterval(0);
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        connect(t, &QTimer::timeout, this, [t, sonda, inicio] {
            SplashForm *s = SplashForm::instancia();
            frmFam *f = Janelas::obter<frmFam>();
            if (s && f) {
                t->stop();
                t->deleteLater();
                sonda(s, f);
            } else if (inicio->elapsed() > 60000) {
                t->stop();
                t->deleteLater();
                SplashForm::Descarregar();
                QFAIL("a espera não terminou");
            }
        });
        t->start();
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
