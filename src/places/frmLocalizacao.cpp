#include "places/frmLocalizacao.h"

frmLocalizacao::frmLocalizacao() : Janela(QStringLiteral("frmLocalizacao"))
{

}
