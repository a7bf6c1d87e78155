#include "app/AplicacaoQMB.h"
#include "app/SplashForm.h"
#include "acts/InstalaActos.h"
#include "core/Espera.h"
#include "core/LigaPlataforma.h"
#include "core/MostraErro.h"
#include "app/Traducoes.h"

#include <QLocale>

AplicacaoQMB::AplicacaoQMB(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("QMB"));
    LigaPlataforma();
    // The individual and family windows open the acts windows through it.
    Actos::InstalaAberturas();
    // Long steps of the BDP layer show the wait window.
    Espera::instala([](const QString &m) { SplashForm::Mostrar()->setMensagem(m); }, [] { SplashForm::Descarregar(); });
    // The interface is in Portuguese, Qt's own dialogs and buttons included.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    InstalaTraducoesQt(this);
}

bool AplicacaoQMB::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        MostraErro(std::current_exception());
        return false;
    }
}
