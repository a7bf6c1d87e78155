#pragma once
#include "core/Dono.h"
#include "platform/Janela.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui { class frmRP; }

// "Registos Paroquiais": the path of the document file of a baptism ("b")
// or a death ("o") of an individual, or of a family's marriage ("c"). A path
// chosen and not saved is work pending: the end of the session or of the
// BDP asks about it as about any unconfirmed record.
class frmRP : public Janela, public DetentorDono, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    frmRP();
    ~frmRP() override;

    // Opens on an owner's act, disabling the opener until "Cancelar" or
    // "Visualizar". An owner not stored yet is refused with a message. A
    // window open on another act gives way to this one, unless it holds a
    // path not saved (the user is told and it comes forward).
    static frmRP *Abre(const QString &tipo, qint64 dono, Janela *abridor);

    qint64 dono() const { return m_dono.numero; }
    QList<Dono> donosDetidos() const override { return {m_dono}; }
    bool temPorConfirmar() const override;

public slots:
    void cmdLoc_Click();
    void cmdG_Click(int indice);

private:
    // The form's indexed controls, in their order.
    std::array<QPushButton *, 3> cmdG() const;   // save, leave, view
    void sai();
    std::unique_ptr<Ui::frmRP> ui;
    Dono m_dono;
    QString m_guardado;   // the path as stored, to tell one chosen and not saved
};
