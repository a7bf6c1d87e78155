#pragma once
#include "core/ModeloLocais.h"
#include "platform/Janela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace Ui { class frmLocalizacao; }

// The place picker "Localização": cascading combos narrow a place down from
// country to site, the list beside them is the working list of places, and
// "&Atribuir" hands the chosen place to the window that asked for it
// (PedidoLocal, with the field that asked), through its ReceptorLocal. Loaded
// afresh on every opening; closes only through its own buttons, and on
// unload gives the asking window the work back.
class frmLocalizacao : public Janela {
    Q_OBJECT
public:
    frmLocalizacao();
    ~frmLocalizacao() override;

    // Item data of the level combos: Qt::UserRole holds the segment number
    // (the zone number for zones, 0 for the blank item), RoleCodigo the
    // place's full code.
    static constexpr int RoleCodigo = Qt::UserRole + 1;

    // The chosen place as DeterminaLocal last worked it out.
    QString nomeEscolhido() const { return m_nome; }
    QString tipoEscolhido() const { return m_tipo; }
    QString codigoEscolhido() const { return m_codigo; }

    // For the windows that drive the picker (find-by-name, level editors):
    // selects an item of one of the level combos and runs its selection
    // behaviour, also when the item was already selected.
    void SeleccionaItem(QComboBox *combo, int indice);
    // Selects the place of that code in the level's box, as a click would; a
    // code not found leaves the box as it is.
    void EscolheNoNivel(ModeloLocais::Nivel nivel, const QString &codigo);
    // The index of the item of a place code in a level combo, or -1.
    static int IndicePorCodigo(const QComboBox *combo, const QString &codigo);
    // The full code of the selected item of a level combo ("" when none).
    static QString CodigoSeleccionado(const QComboBox *combo);
    // Reads the combo of a level again from its parent's code (after an
    // editor changed its rows), keeping the item that was selected.
    void RepreencheNivel(ModeloLocais::Nivel nivel);

public slots:
    void cmbPais_Click();
    void cmbZona_Click();
    void cmbDistrito_Click();
    void cmbConcelho_Click();
    void cmbParoquia_Click();
    void cmbLugar_Click();
    void cmbS_Click();
    void cmdGuardar_Click();
    void cmdRem_Click();
    void cmdAtribuir_Click();
    void cmdSair_Click();
    void cmdZ_Click();
    void cmdLug_Click();
    void cmdSit_Click();
    void cmdLoc_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent *e) override;

private:
    // The selection behaviour of each combo, without the error trap.
    void escolheuPais();
    void escolheuZona();
    void escolheuNivel(QComboBox *combo);
    // Selects an item without signals and runs its selection behaviour.
    void escolhe(QComboBox *combo, int indice);
    void encheNivel(QComboBox *combo, ModeloLocais::Nivel nivel, const QString &codigoPai);
    void DeterminaLocal();
    void adicionaNaLista(const QString &item);
    // Tells the loaded windows that take places that the places may have
    // changed.
    void repreencheJanelas();
    void abreFilha(Janela *filha, const QString &titulo);

    QString m_nome;
    QString m_tipo;
    QString m_codigo;
    bool m_posicionada = false;
    std::unique_ptr<Ui::frmLocalizacao> ui;
};
