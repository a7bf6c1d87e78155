#include "core/SplashForm.h"
#include "families/frmFam.h"

// Placeholder until the wait window is built: loads and shows the family window.
void CarregaFichasFamilia()
{
    frmFam *f = Janelas::carregar<frmFam>();
    f->Mostrar();
}
