#include "app/AplicacaoQMB.h"
#include "core/LigacaoBDP.h"
#include "app/frmQMB.h"

#include <QPointer>

int main(int argc, char **argv)
{
    AplicacaoQMB app(argc, argv);
    QPointer<frmQMB> principal = new frmQMB(app.arguments().mid(1));
    principal->show();
    Janelas::regista(principal);
    const int r = app.exec();
    // Ending the program runs no window's unload handler: every change is
    // already in the BDP; the connection is simply released.
    delete principal.data();
    cnBDP().fechar();
    return r;
}
