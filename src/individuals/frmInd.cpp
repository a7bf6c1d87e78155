#include "individuals/frmInd.h"

frmInd::frmInd() : Janela(QStringLiteral("frmInd"))
{
    adoInd = new AdoData("adoInd", this);
    cmdAtribuir = new QPushButton("a&Tribuir", this); cmdAtribuir->setObjectName("cmdAtribuir");
}
