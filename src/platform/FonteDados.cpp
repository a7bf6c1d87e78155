#include "platform/FonteDados.h"
#include "platform/ErroQMB.h"

namespace plat {

namespace {
FonteDados *g_fonte = nullptr;

RelatorErro &relator()
{
    static RelatorErro r;
    return r;
}
}

void instalaFonteDados(FonteDados *fonte) { g_fonte = fonte; }

FonteDados &fonteDados()
{
    if (!g_fonte)
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma base de dados ligada."));
    return *g_fonte;
}

void instalaRelatorErro(RelatorErro r) { relator() = std::move(r); }

bool Protege(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        if (relator())
            relator()(std::current_exception());
        return false;
    }
}

}
