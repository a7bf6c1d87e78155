#pragma once
// A background count a test holds, so that what the windows do before "de N"
// arrives can be looked at.
#include "platform/ContagemFundo.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

// Holds every background count with its read of the file begun, just
// before its statement runs, until let go or ended (whichever is asked).
class ContagemPresa {
public:
    ContagemPresa()
    {
        ContagemFundo::defineEnsaio([this](ContagemFundo::Ponto p, sqlite3 *h) {
            using P = ContagemFundo::Ponto;
            std::unique_lock<std::mutex> g(m_m);
            if (p == P::FimPedido) {
                ++m_fins;
                m_cv.notify_all();
            } else if (p == P::Publicada) {
                sqlite3_exec(h, "BEGIN; SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            } else if (p == P::AntesDePassar) {
                const int fins = m_fins;
                ++m_presas;
                m_cv.wait_for(g, std::chrono::seconds(10), [&] { return m_largas || m_fins != fins; });
                --m_presas;
            }
        });
    }
    ~ContagemPresa()
    {
        larga();
        ContagemFundo::defineEnsaio({});
    }
    bool presa()
    {
        std::lock_guard<std::mutex> g(m_m);
        return m_presas > 0;
    }
    void prende()
    {
        std::lock_guard<std::mutex> g(m_m);
        m_largas = false;
    }
    void larga()
    {
        std::lock_guard<std::mutex> g(m_m);
        m_largas = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    int m_fins = 0, m_presas = 0;
    bool m_largas = false;
};
