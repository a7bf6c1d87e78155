#pragma once
#include "platform/Ampulheta.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui { class SplashForm; }

// The wait window: a small top-level window (never inside the main frame)
// with the program's name, its version and one line saying what the program
// is doing while a long step runs. One program-wide instance: the first
// Mostrar() loads it, Descarregar() unloads and releases it, so the next
// use gets a fresh one.
//
// It has a minimum display time, counted from its load, which only the
// family-window loader waits for; Esc ends the wait at once.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    // Shows the wait window, loading it first when it is not loaded (the
    // load handler runs only then), and paints it before returning.
    static SplashForm *Mostrar();
    ~SplashForm() override;
    // The loaded instance, or nullptr.
    static SplashForm *instancia();
    // Unloads and releases the instance (nothing when none is loaded).
    static void Descarregar();

    // Minimum display time in milliseconds (3000 unless set otherwise).
    static void setIntervaloMinimo(int ms);
    static int intervaloMinimo();

    // "Versão " + major + "." + minor + "." + revision.
    static QString TextoVersao();

    // Sets the message line and paints it.
    void setMensagem(const QString &texto);
    // True once the minimum time has passed or Esc was pressed.
    bool ReadyToClose() const { return m_readyToClose; }

    QTimer *Timer1 = nullptr;   // minimum display time

signals:
    // ReadyToClose has become true.
    void prontaParaFechar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    SplashForm();
    void Form_Load();
    void Timer1_Timer();
    void setReadyToClose();
    bool m_readyToClose = false;
    std::unique_ptr<Ui::SplashForm> ui;
};

// For the steps that do not wait for the minimum time (creating a BDP,
// copying it, loading the individual window): the hourglass and the wait
// window with a message while the guard lives, then the wait window
// unloaded and the normal pointer back, on every way out.
class EsperaSplash {
public:
    explicit EsperaSplash(const QString &mensagem);
    ~EsperaSplash();
    EsperaSplash(const EsperaSplash &) = delete;
    EsperaSplash &operator=(const EsperaSplash &) = delete;

private:
    Ampulheta m_ampulheta;
};
