/*
 * Starts the application and its main window, runs the event loop, then unloads the windows.
 */
#include "core/AplicacaoQMB.h"
#include "core/frmQMB.h"

int main(int argc, char **argv)
{
    AplicacaoQMB app(argc, argv);
    frmQMB *principal = new frmQMB(app.arguments().mid(1));
    principal->show();
    Janelas::regista(principal);
    const int r = app.exec();
    Janelas::descarregarTodas();
    return r;
}
