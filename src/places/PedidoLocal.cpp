#include "places/PedidoLocal.h"
#include "core/Globais.h"
#include "core/Locais.h"
#include "places/frmLocalizacao.h"
#include "platform/Pedido.h"

#include <QComboBox>

namespace PedidoLocal {

namespace {
Pedido &pedido()
{
    static Pedido p(QStringLiteral("espera que escolha um local"), [] { OrigemLocal = Menu; });
    return p;
}
}

frmLocalizacao *Abre(Janela *quem, short origem)
{
    if (!pedido().livrePara(quem))
        return nullptr;
    if (quem) {
        pedido().Toma(quem);
        quem->setActiva(false);
    }
    OrigemLocal = origem;
    frmLocalizacao *p = Janelas::carregar<frmLocalizacao>();
    p->Mostrar();
    p->Activar();
    return p;
}

Janela *Requerente() { return pedido().requerente(); }

ReceptorLocal *Receptor() { return dynamic_cast<ReceptorLocal *>(pedido().requerente()); }

void Termina() { pedido().Termina(true); }

void Selecciona(QComboBox *c, const QString &nome, const QString &tipo, const QString &codigo)
{
    if (!c || codigo.isEmpty())
        return;
    int escolha = -1;
    for (int i = 0; i < c->count() && escolha < 0; ++i) {
        const RefLocal r = LeItemLocal(c->itemText(i));
        if (r.tipo == tipo && r.codigo == codigo)
            escolha = i;
    }
    if (escolha < 0) {
        c->addItem(ItemLocal(nome, tipo, codigo));
        escolha = c->count() - 1;
    }
    c->setCurrentIndex(escolha);
}

}
