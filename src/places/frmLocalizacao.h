#pragma once
#include "platform/Janela.h"
#include "platform/AdoData.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Placeholder: the window is built in its own change.
class frmLocalizacao : public Janela {
    Q_OBJECT
public:
    frmLocalizacao();

};
