#pragma once
#include <QWidget>

// Loads the family window behind the wait window and shows it.
void CarregaFichasFamilia();
