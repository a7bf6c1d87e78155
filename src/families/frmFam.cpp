#include "families/frmFam.h"

frmFam::frmFam() : Janela(QStringLiteral("frmFam"))
{
    adoFam = new AdoData("adoFam", this);
}
