#include "app/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstalaTraducoesQt(QCoreApplication *app)
{
    // Debian ships Qt's texts in Brazilian Portuguese only: closer than
    // English for whatever the program's own translation leaves out.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *qt = new QTranslator(app);
    if (qt->load(QStringLiteral("qtbase_pt_PT"), pasta) || qt->load(QStringLiteral("qtbase_pt_BR"), pasta))
        QCoreApplication::installTranslator(qt);
    // Installed last, so searched first.
    auto *nossa = new QTranslator(app);
    if (nossa->load(QStringLiteral(":/traducoes/qt_qmb_pt_PT.qm")))
        QCoreApplication::installTranslator(nossa);
}
