#pragma once
#include "places/PedidoLocal.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

class frmQMB;
namespace Ui { class frmIni; }

// The open/create dialog: the user chooses the BDP file (opened, or created
// and opened, as soon as it is chosen) and names the parish it studies; OK
// writes the parish into infopar and makes the BDP the one the program
// works on, in the mode it is opened with ("a" open, "c" create). It closes
// only through its own buttons.
class frmIni : public Janela, public ReceptorLocal {
    Q_OBJECT
public:
    frmIni();
    ~frmIni() override;

    // Loads and shows the dialog in mode `modo` ("a" open, "c" create).
    static frmIni *Abre(const QString &modo);
    QString modo() const { return m_modo; }

    // The parish chosen in the place picker.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override;

    plat::PedidoFicheiro cd;              // the file dialog's request

    void cmdLoc_Click();
    void Command1_Click();
    void cmdOk_Click();
    void cmdC_Click();

private:
    void actualizaBotoes();
    void fechaBdpNaoMostrada();
    static frmQMB *principal();
    QString m_modo;
    std::unique_ptr<Ui::frmIni> ui;
};
