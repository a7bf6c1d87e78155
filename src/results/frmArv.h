#pragma once
#include "platform/Janela.h"

#include <QVariant>
#include <memory>

namespace Ui {
class frmArv;
}

// Which tree the tree window draws.
enum class TipoArvore { Individuo, Conjuge };

// The tree window: an individual with parents and grandparents, or a
// spouse with his or her parents. Its opener is disabled while it is open
// and enabled again when it closes (close box).
class frmArv : public Janela {
    Q_OBJECT
public:
    frmArv();
    ~frmArv() override;

    // Shows the window for a root (number, name as the opener shows it, and,
    // for an individual, the family of origin), disables the opener and
    // draws the tree.
    static frmArv *Abre(TipoArvore tipo, const QString &nind, const QString &nome, const QVariant &famorig,
                        Janela *abridor);

    TipoArvore tipo() const { return m_tipo; }
    // Rebuilds the tree from what the window was given.
    void PreencheArv();

private:
    std::unique_ptr<Ui::frmArv> ui;
    TipoArvore m_tipo = TipoArvore::Individuo;
    QVariant m_famorig;
};
