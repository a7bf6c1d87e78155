/*
 * Keeps the two installed functions in function-local statics and calls one when an Espera is
 * made, the other when it is destroyed, skipping an empty one.
 */
#include "core/Espera.h"

namespace {
std::function<void(const QString &)> &mostra()
{
    static std::function<void(const QString &)> f;
    return f;
}
std::function<void()> &fecha()
{
    static std::function<void()> f;
    return f;
}
}

void Espera::instala(std::function<void(const QString &)> m, std::function<void()> f)
{
    mostra() = std::move(m);
    fecha() = std::move(f);
}

Espera::Espera(const QString &mensagem)
{
    if (mostra())
        mostra()(mensagem);
}

Espera::~Espera()
{
    if (fecha())
        fecha()();
}
