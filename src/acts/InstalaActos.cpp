#include "acts/InstalaActos.h"
#include "acts/frmIntervenientes.h"
#include "families/frmFam.h"
#include "individuals/AbreActos.h"
#include "individuals/frmInd.h"

namespace Actos {

void InstalaAberturas()
{
    AbreActos::Instala([](const QString &botao, Janela *abridor) {
        auto *ind = qobject_cast<frmInd *>(abridor);
        auto *fam = qobject_cast<frmFam *>(abridor);
        if (botao == QLatin1String("cmdInterv") && ind)
            frmIntervenientes::AbreBaptismo(ind);
        else if (botao == QLatin1String("cmdInt") && fam)
            frmIntervenientes::AbreCasamento(fam);
    });
}

}
