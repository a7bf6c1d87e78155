/*
 * Holds one shared request for a place, made of the window that asks and the field it asks for.
 * Abre takes the request before it loads the picker, so a refusal returns nullptr with no picker
 * brought up. While it is pending, the picker's side can read it through Requerente, OrigemActual
 * and Receptor, and Termina ends it.
 */
#include "places/PedidoLocal.h"
#include "core/Locais.h"
#include "places/frmLocalizacao.h"
#include "platform/Pedido.h"

#include <QComboBox>

namespace PedidoLocal {

namespace {
// The window that asks waits disabled until the picker closes.
PedidoDe<short> &pedido()
{
    static PedidoDe<short> p(
        QStringLiteral("espera que escolha um local"), Menu, {}, [](const short &) { return true; },
        [](short &o) { o = Menu; });
    // The initialiser of this static runs once, on the first call, so the request is set up before
    // anyone uses it.
    static const bool ligado = [] {
        p.setAtende([]() -> Janela * { return Janelas::obter<frmLocalizacao>(); });
        p.setComo(Pedido::ComoEscolher);
        return true;
    }();
    (void)ligado;
    return p;
}
}

frmLocalizacao *Abre(Janela *quem, short origem)
{
    if (quem) {
        if (!pedido().Toma(quem, origem))
            return nullptr;
    } else {
        if (!pedido().livrePara(quem))
            return nullptr;
        // No window is recorded here, only the field, so OrigemActual answers for this opening and
        // not for an earlier one.
        pedido().Altera([origem](short &o) { o = origem; });
    }
    frmLocalizacao *p = Janelas::carregar<frmLocalizacao>();
    // A window that asks gets the work back as its request ends.
    if (quem) {
        p->setDevolveA(nullptr);
        p->Mostrar();
        p->Activar();
    } else {
        Janelas::AbreDoMenu(p);
    }
    return p;
}

Janela *Requerente() { return pedido().requerente(); }

short OrigemActual() { return pedido().dados(); }

// Also nullptr when the waiting window does not implement ReceptorLocal, so test the result before
// use.
ReceptorLocal *Receptor() { return dynamic_cast<ReceptorLocal *>(pedido().requerente()); }

void Termina() { pedido().Termina(true); }

void Selecciona(QComboBox *c, const QString &nome, const QString &tipo, const QString &codigo)
{
    if (!c || codigo.isEmpty())
        return;
    int escolha = -1;
    for (int i = 0; i < c->count() && escolha < 0; ++i) {
        // Type and code decide the match, not the name, so a renamed place still finds its item
        // instead of being added twice.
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
