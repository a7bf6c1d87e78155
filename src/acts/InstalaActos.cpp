/*
 * Hands AbreActos a single callback that turns the name of a pressed button and the window it sits
 * on into the opening of the matching acts window, passing along the individual or family shown
 * there.
 */
#include "acts/InstalaActos.h"
#include "acts/frmApadrinha.h"
#include "acts/frmFuneral.h"
#include "acts/frmIntervenientes.h"
#include "acts/frmLegados.h"
#include "acts/frmRituais.h"
#include "acts/frmRP.h"
#include "families/frmFam.h"
#include "individuals/AbreActos.h"
#include "individuals/frmInd.h"

namespace Actos {

void InstalaAberturas()
{
    AbreActos::Instala([](const QString &botao, Janela *abridor) {
        // At most one of the two casts succeeds, and each branch tests the one it needs. A button
        // name that is unknown, or that comes from the wrong kind of window, therefore opens
        // nothing.
        auto *ind = qobject_cast<frmInd *>(abridor);
        auto *fam = qobject_cast<frmFam *>(abridor);
        // The register buttons differ by letter: cmdRP0 opens "b", cmdRP1 opens "o", and the
        // family's cmdRP opens "c".
        if (botao == QLatin1String("cmdInterv") && ind)
            frmIntervenientes::AbreBaptismo(ind);
        else if (botao == QLatin1String("cmdInt") && fam)
            frmIntervenientes::AbreCasamento(fam);
        else if (botao == QLatin1String("cmdApadrinha") && ind)
            frmApadrinha::Abre(ind->nindMostrado(), ind->nomeMostrado(), ind);
        else if ((botao == QLatin1String("cmdRP0") || botao == QLatin1String("cmdRP1")) && ind)
            frmRP::Abre(botao.endsWith(u'0') ? QStringLiteral("b") : QStringLiteral("o"), ind->nindMostrado(), ind);
        else if (botao == QLatin1String("cmdCerFun") && ind)
            frmFuneral::Abre(ind->nindMostrado(), ind->nomeMostrado(), ind);
        else if (botao == QLatin1String("cmdLegProf") && ind && ind->nindMostrado() > 0)
            frmLegados::Abre(Dono{ind->nindMostrado(), QStringLiteral("i"), ind->nomeMostrado()}, ind);
        else if (botao == QLatin1String("cmdRMorte") && ind && ind->nindMostrado() > 0)
            frmRituais::Abre(Dono{ind->nindMostrado(), QStringLiteral("i"), ind->nomeMostrado()}, ind);
        else if (botao == QLatin1String("cmdRP") && fam)
            frmRP::Abre(QStringLiteral("c"), fam->familiaMostrada(), fam);
    });
}

}
