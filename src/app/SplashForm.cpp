/*
 * Shows one borderless wait window while long work runs. Mostrar creates it when none is loaded,
 * and Form_Load starts its single-shot timer. The timer, Esc and a close request all lead to
 * setReadyToClose, which emits prontaParaFechar once per instance, and Descarregar drops the
 * window. g_intervalo is read at loading, so changing it affects only the next window loaded.
 */
#include "app/SplashForm.h"
#include "ui_SplashForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
// Becomes null by itself if the widget is destroyed some other way, so Mostrar() then builds a new
// one.
QPointer<SplashForm> g_splash;
int g_intervalo = 3000;

// The window's picture: an open register book.
QPixmap figura()
{
    QPixmap p(72, 72);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 0, 140), 2));
    g.setBrush(QColor(235, 235, 250));
    const QPointF esquerda[] = {{36, 22}, {8, 14}, {8, 56}, {36, 64}};
    const QPointF direita[] = {{36, 22}, {64, 14}, {64, 56}, {36, 64}};
    g.drawPolygon(esquerda, 4);
    g.drawPolygon(direita, 4);
    g.setPen(QPen(QColor(0, 0, 140), 1));
    for (int i = 0; i < 4; ++i) {
        // The two pages mirror each other, their lines dipping 5 pixels towards the fold: for i =
        // 3, from y 48 to y 53.
        g.drawLine(QPointF(13, 24 + 8 * i), QPointF(31, 29 + 8 * i));
        g.drawLine(QPointF(41, 29 + 8 * i), QPointF(59, 24 + 8 * i));
    }
    return p;
}
}

SplashForm::SplashForm()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ui(std::make_unique<Ui::SplashForm>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui->Image1->setPixmap(figura());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

SplashForm::~SplashForm() = default;

void SplashForm::Form_Load()
{
    ui->Label3->setText(TextoVersao());
    m_readyToClose = false;
    Timer1->setInterval(g_intervalo);
    Timer1->start();
    // The lower edge at the middle of the screen, centred across it.
    adjustSize();
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect ecra = s->geometry();
        // On a screen 1080 high starting at y 0, a window 200 high goes to y 540 - 200 = 340.
        move(ecra.left() + ecra.width() / 2 - width() / 2, ecra.top() + ecra.height() / 2 - frameGeometry().height());
    }
}

SplashForm *SplashForm::Mostrar()
{
    // A window hidden by Esc is still loaded, so it is only shown again: its ready flag stays set
    // and no new minimum time starts.
    if (!g_splash) {
        g_splash = new SplashForm();
        g_splash->Form_Load();
    }
    g_splash->show();
    g_splash->raise();
    g_splash->activateWindow();
    // Painted before the caller goes on; user input waits for the caller.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return g_splash;
}

SplashForm *SplashForm::instancia() { return g_splash; }

void SplashForm::Descarregar()
{
    if (!g_splash)
        return;
    SplashForm *s = g_splash;
    // Cleared before the deletion, so instancia() gives nullptr at once and a Mostrar() that comes
    // before deleteLater() takes effect builds a new window.
    g_splash = nullptr;
    s->Timer1->stop();
    s->hide();
    s->deleteLater();
}

void SplashForm::setIntervaloMinimo(int ms) { g_intervalo = ms < 0 ? 0 : ms; }
int SplashForm::intervaloMinimo() { return g_intervalo; }

QString SplashForm::TextoVersao()
{
    return QStringLiteral("Versão %1.%2.%3").arg(QMB_VERSION_MAJOR).arg(QMB_VERSION_MINOR).arg(QMB_VERSION_PATCH);
}

void SplashForm::setMensagem(const QString &texto)
{
    ui->lblEst->setText(texto);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashForm::Timer1_Timer()
{
    Timer1->stop();
    setReadyToClose();
}

void SplashForm::setReadyToClose()
{
    if (m_readyToClose)
        return;
    // Set before the signal, so that a slot asking ReadyToClose() already gets true.
    m_readyToClose = true;
    emit prontaParaFechar();
}

void SplashForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape) {
        e->ignore();
        return;
    }
    Timer1->stop();
    hide();
    setReadyToClose();
}

void SplashForm::closeEvent(QCloseEvent *e)
{
    // Closed by the system (there is no close box): the same as Esc.
    e->ignore();
    // An ignored close event leaves the widget open, so it is hidden by hand; the instance stays
    // loaded until Descarregar().
    Timer1->stop();
    hide();
    setReadyToClose();
}

void SplashForm::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 140), 1));
    // A 1-pixel outline reaches one pixel past the rectangle's width and height, hence the extra
    // -1 on the right and bottom. The inner frame lies 5 pixels inside the outer one on all sides.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawRect(rect().adjusted(5, 5, -6, -6));
}

EsperaSplash::EsperaSplash(const QString &mensagem)
{
    SplashForm::Mostrar()->setMensagem(mensagem);
}

// This body runs before m_ampulheta is destroyed, so the window is unloaded first.
EsperaSplash::~EsperaSplash() { SplashForm::Descarregar(); }
