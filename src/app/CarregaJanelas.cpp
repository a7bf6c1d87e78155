#include "app/CarregaJanelas.h"
#include "app/SplashForm.h"
#include "families/frmFam.h"

#include <QEventLoop>
#include <QPointer>

void CarregaFichasFamilia()
{
    struct Fecha {
        ~Fecha() { SplashForm::Descarregar(); }
    } fecha;
    QPointer<SplashForm> espera = SplashForm::Mostrar();
    espera->setMensagem(QStringLiteral("A carregar fichas de família. Aguarde por favor ..."));
    QPointer<frmFam> fam;
    {
        Ampulheta ampulheta;
        fam = Janelas::carregar<frmFam>();
    }
    // The message loop keeps running (timer, Esc, repainting, other
    // windows) until the minimum time has passed or Esc was pressed. A
    // command run meanwhile may unload the wait window or the family window.
    if (espera && !espera->ReadyToClose()) {
        QEventLoop ciclo;
        QObject::connect(espera, &SplashForm::prontaParaFechar, &ciclo, &QEventLoop::quit);
        QObject::connect(espera, &QObject::destroyed, &ciclo, &QEventLoop::quit);
        ciclo.exec();
    }
    if (fam && !fam->aDescarregar())
        fam->Mostrar();
}
