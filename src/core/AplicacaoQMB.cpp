/*
 * Catches whatever an event handler throws, shows it with MostraErro and gives the event as not
 * handled, so that the event loop goes on.
 */
#include "core/AplicacaoQMB.h"
#include "core/MostraErro.h"

AplicacaoQMB::AplicacaoQMB(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("QMB"));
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
