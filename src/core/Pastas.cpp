#include "core/Pastas.h"
#include <QCoreApplication>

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
