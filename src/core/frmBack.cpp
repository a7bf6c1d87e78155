/*
 * Builds a Janela window with one hidden label as its child.
 */
#include "core/frmBack.h"

frmBack::frmBack() : Janela(QStringLiteral("frmBack"))
{
    lblTipo = new QLabel(this); lblTipo->setObjectName("lblTipo"); lblTipo->hide();
}
