#include "app/AplicacaoQMB.h"
#include "app/SplashForm.h"
#include "core/Espera.h"
#include "core/LigaPlataforma.h"
#include "core/MostraErro.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

AplicacaoQMB::AplicacaoQMB(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("QMB"));
    LigaPlataforma();
    // Long steps of the BDP layer show the wait window.
    Espera::instala([](const QString &m) { SplashForm::Mostrar()->setMensagem(m); }, [] { SplashForm::Descarregar(); });
    // The interface is in Portuguese, Qt's own dialogs and buttons included.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Debian ships Qt's texts in Brazilian Portuguese only: closer than English.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *traducao = new QTranslator(this);
    if (traducao->load(QStringLiteral("qtbase_pt"), pasta) || traducao->load(QStringLiteral("qtbase_pt_BR"), pasta))
        installTranslator(traducao);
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
