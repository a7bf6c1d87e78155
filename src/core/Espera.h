#pragma once
#include "platform/Ampulheta.h"

#include <QString>
#include <functional>

// The wait around a long step of the BDP layer (creating a BDP): the
// hourglass while the guard lives and, when the program has installed one,
// its wait window with a message, unloaded on every way out.
class Espera {
public:
    explicit Espera(const QString &mensagem);
    ~Espera();
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

    // How the program shows and unloads its wait window; empty functions
    // show nothing but the hourglass.
    static void instala(std::function<void(const QString &)> mostra, std::function<void()> fecha);

private:
    Ampulheta m_ampulheta;
};
