/*
 * Builds a Janela window that owns one named line edit.
 */
#include "core/frmIni.h"

frmIni::frmIni() : Janela(QStringLiteral("frmIni"))
{
    txtParoquia = new QLineEdit(this); txtParoquia->setObjectName("txtParoquia");
}
