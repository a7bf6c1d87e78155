#pragma once
// The controls every reference-list editor shares, found by their names in
// the window's form (the name box and the list are named per window).
#include "Controlos.h"

#include <QAbstractItemView>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

struct ControlosEditor {
    QLineEdit *txtCod;
    QLineEdit *txtNome;
    QLineEdit *txtObs;   // nullptr in the windows without observations
    QAbstractItemView *grelha;
    QPushButton *cmdIns;
    QPushButton *cmdAlt;
    QPushButton *cmdElim;
    QPushButton *cmdSair;
};

inline ControlosEditor controlos(const QWidget *w)
{
    static const QHash<QString, QString> listas = {
        {"frmPais", "dtPais"},       {"frmDistritos", "dtDist"}, {"frmConcelhos", "dtgConc"},
        {"frmFreguesias", "dtFreg"}, {"frmLugares", "dtgLug"},   {"frmSitios", "dtSit"},
        {"frmZona", "dtgZona"},      {"frmInfo", "dtgInfo"},     {"frmProfissao", "lstProf"},
    };
    const QString janela = w->objectName();
    if (!listas.contains(janela))
        qFatal("%s is not a reference-list editor", qPrintable(janela));
    return {filho<QLineEdit>(w, "txtCod"),
            filho<QLineEdit>(w, janela == "frmProfissao" ? "txtDes" : "txtNome"),
            w->findChild<QLineEdit *>("txtObs"),
            filho<QAbstractItemView>(w, listas.value(janela)),
            filho<QPushButton>(w, "cmdIns"),
            filho<QPushButton>(w, "cmdAlt"),
            filho<QPushButton>(w, "cmdElim"),
            filho<QPushButton>(w, "cmdSair")};
}
