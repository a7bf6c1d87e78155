/*
 * Finds the folders the program reads from and converts Qt paths for the standard library;
 * applicationDirPath needs the application object to exist before it is called.
 */
#include "core/Pastas.h"
#include <QCoreApplication>
#include <QFile>

QString PastaDados()
{
    const QString env = qEnvironmentVariable("QMB_DATA_DIR");
    if (!env.isEmpty())
        return env;
    return PastaPrograma();
}

QString PastaPrograma()
{
    return QCoreApplication::applicationDirPath();
}

std::filesystem::path CaminhoFs(const QString &c)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(c.toStdWString());
#else
    const QByteArray b = QFile::encodeName(c);
    return std::filesystem::path(std::string(b.constData(), size_t(b.size())));
#endif
}
