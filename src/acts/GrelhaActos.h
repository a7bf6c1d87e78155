#pragma once
#include "core/RegistoMostrado.h"
#include "records/JanelaRegistos.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class Janela;
class frmInd;

namespace Actos {
// Fills a read-only whole-row grid: no lines at all (header included) when
// there are none; a first column given width 0 is hidden.
void PreencheGrelha(QTableWidget *g, const QStringList &cabecalhos, const QList<QStringList> &linhas,
                    bool primeiraOculta);
// Makes the individual window the picker of `codigo` for `espera`: this one
// waits disabled, the individual window comes up on `actual` (or on the one
// it showed) with "a&Tribuir" on. False when the individual window is busy
// (the user is told).
bool PedeIndividuo(Janela *espera, short codigo, qint64 actual);
// Unchecks a group of options, leaving none chosen.
void DesmarcaOpcoes(std::initializer_list<QRadioButton *> opcoes);
// The policy of the bequests and suffrages windows: the first row at
// opening, the row a command wrote after it, "&Alterar" and "&Eliminar" off
// without rows, no date box.
PoliticaRegistos PoliticaActos();

// The fields that show a participant's part in an act.
struct CamposParticipante {
    QRadioButton *padrinho, *testemunha;
    QCheckBox *falPai, *falMae;
    QComboBox *ec, *par1, *par2;
    QPlainTextEdit *obs;
};
void LimpaParticipante(const CamposParticipante &c);
// A row of assistente into the fields (kinship by the act's kind).
void MostraParticipante(const CamposParticipante &c, const LinhaGuardada &l, bool casamento);
// What a box of an individual's number gives to write: the number, Null
// when blank, the text itself when it is no whole number (a stored value
// shown as it is, so that emptying the box is an edit).
QVariant NumeroDaCaixa(const QString &texto);
// The code of a combo's chosen item; Null when none or blank.
QVariant CodigoDe(const QComboBox *c);
// Ends a pick that `codigos` started and that nobody answered.
void TerminaPedido(std::initializer_list<short> codigos);
// An acts window that unloads from the individual window's side: its pick
// ends, and the individual window is back on `nind` (unless it is in the
// middle of a command); it comes forward through the rule of who gets the
// work back, so one the user closed stays closed. The individual window,
// when loaded.
frmInd *VoltaAoIndividuo(std::initializer_list<short> codigos, qint64 nind);
}
