#pragma once
// A background count a test holds, so that what the windows do before "de N"
// arrives can be looked at.
#include "platform/ContagemFundo.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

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
    // Lets go with another program writing the file meanwhile: its write
    // waits for the held count's read of the file to end, and is committed
    // before this returns, so before the count is delivered. False when it
    // failed.
    bool largaComEscrita(const QString &ficheiro, const QString &sql)
    {
        bool feita = false;
        std::thread outro([&] {
            sqlite3 *h = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(ficheiro).constData(), &h, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK) {
                sqlite3_busy_timeout(h, 60000);
                feita = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            sqlite3_close(h);
        });
        larga();
        outro.join();
        return feita;
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    int m_fins = 0, m_presas = 0;
    bool m_largas = false;
};
