#pragma once

class QCoreApplication;

// Puts Qt's own texts (file dialogs, standard buttons, the text boxes'
// context menu) into European Portuguese: the program's own translation of
// them, searched first, over Debian's Brazilian Portuguese for the rest.
void InstalaTraducoesQt(QCoreApplication *app);
