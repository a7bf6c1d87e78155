#include "platform/AdoData.h"
#include "platform/FonteDados.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

AdoData::AdoData(const QString &nome, QWidget *parent) : QWidget(parent)
{
    setObjectName(nome);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto botao = [this, l](const QString &texto, const QString &dica) {
        auto *b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(dica);
        b->setAutoRaise(false);
        l->addWidget(b);
        return b;
    };
    m_primeiro = botao(QStringLiteral("|<"), QStringLiteral("Primeiro"));
    m_anterior = botao(QStringLiteral("<"), QStringLiteral("Anterior"));
    m_legenda = new QLabel(this);
    m_legenda->setAlignment(Qt::AlignCenter);
    m_legenda->setFrameShape(QFrame::Panel);
    m_legenda->setFrameShadow(QFrame::Sunken);
    l->addWidget(m_legenda, 1);
    m_seguinte = botao(QStringLiteral(">"), QStringLiteral("Seguinte"));
    m_ultimo = botao(QStringLiteral(">|"), QStringLiteral("Último"));

    // Moving past the ends stays on the first or the last row, as a
    // navigator bar does; no button waits for a count.
    connect(m_primeiro, &QToolButton::clicked, this, [this] { plat::Protege([&] { if (!m_rs.vazio()) m_rs.moveFirst(); }); });
    connect(m_ultimo, &QToolButton::clicked, this, [this] { plat::Protege([&] { if (!m_rs.vazio()) m_rs.moveLast(); }); });
    connect(m_anterior, &QToolButton::clicked, this, [this] {
        plat::Protege([&] {
            if (!m_rs.vazio() && !m_rs.bof() && !m_rs.naPrimeira())
                m_rs.movePrevious();
        });
    });
    connect(m_seguinte, &QToolButton::clicked, this, [this] {
        plat::Protege([&] {
            if (!m_rs.vazio() && !m_rs.eof() && !m_rs.naUltima())
                m_rs.moveNext();
        });
    });
    m_rs.aoMover = [this] {
        actualizaBotoes();
        // A jump leaves the count pending again.
        agendaContagem();
        emit MoveComplete();
    };
    actualizaBotoes();
}

void AdoData::setRecordSource(const QString &sql, const QVariantList &params)
{
    m_origem = Origem::Sql;
    m_sql = sql;
    m_params = params;
}

// The source's description stands in the SQL compared by Refresh, so that
// a change of source always reads again.
void AdoData::setOrigemChaves(const QString &tabela, const QString &chave, const QString &sqlContagem)
{
    m_origem = Origem::Tabela;
    m_tabela = tabela;
    m_chave = chave;
    m_sqlContagem = sqlContagem;
    m_sql = QStringLiteral("chaves:%1.%2:%3").arg(tabela, chave, sqlContagem);
    m_params.clear();
}

void AdoData::setListaChaves(const QString &chave, const QList<qint64> &chaves)
{
    m_origem = Origem::Lista;
    m_chave = chave;
    m_lista = chaves;
    m_sql = QStringLiteral("lista:%1").arg(chave);
    m_params = {QVariant::fromValue(chaves)};
    m_sqlLido.clear();
}

void AdoData::Refresh()
{
    // Another source is read anyway: the mark is taken only to tell whether
    // the same source has to be read again.
    const bool mesmaOrigem = m_rs.isOpen() && m_sql == m_sqlLido && m_params == m_paramsLidos;
    const QVariantList marca = mesmaOrigem ? plat::fonteDados().marcaDeAlteracao() : QVariantList();
    if (mesmaOrigem && marca == m_marcaLida) {
        m_rs.moveFirst();
        return;
    }
    if (m_origem == Origem::Tabela)
        m_rs.abreChaves(m_tabela, m_chave, m_sqlContagem);
    else if (m_origem == Origem::Lista)
        m_rs.abreLista(m_chave, m_lista);
    else
        m_rs.open(m_sql, m_params);
    m_sqlLido = m_sql;
    m_paramsLidos = m_params;
    m_marcaLida = marca;
    agendaContagem();
}

void AdoData::agendaContagem()
{
    if (!m_rs.contagemPendente() || m_rs.contandoEmFundo() || m_contagemAgendada)
        return;
    m_contagemAgendada = true;
    // A window not painted yet shows its row first; one on the screen
    // counts as soon as the event loop runs.
    QWidget *janela = parentWidget() ? parentWidget() : this;
    if (m_pintada && janela->isVisible())
        QTimer::singleShot(0, this, &AdoData::conta);
    else
        janela->installEventFilter(this);
}

void AdoData::conta()
{
    m_contagemAgendada = false;
    if (!m_rs.contagemPendente() || m_rs.contandoEmFundo())
        return;
    // Off the interface thread when the source offers its file, so that
    // the window answers at once; here otherwise.
    bool emFundo = false;
    plat::Protege([&] { emFundo = m_rs.contaEmFundo([this] { emit ContagemCompleta(); }); });
    if (emFundo)
        return;
    plat::Protege([&] { m_rs.completaContagem(); });
    emit ContagemCompleta();
}

bool AdoData::eventFilter(QObject *o, QEvent *e)
{
    // Once the window is on the screen with its row, the count.
    if (e->type() == QEvent::Paint) {
        o->removeEventFilter(this);
        m_pintada = true;
        QTimer::singleShot(0, this, &AdoData::conta);
    }
    return QWidget::eventFilter(o, e);
}

void AdoData::setCaption(const QString &c) { m_legenda->setText(c); }
QString AdoData::caption() const { return m_legenda->text(); }

void AdoData::actualizaBotoes()
{
    const bool temLinhas = !m_rs.vazio();
    m_primeiro->setEnabled(temLinhas);
    m_anterior->setEnabled(temLinhas);
    m_seguinte->setEnabled(temLinhas);
    m_ultimo->setEnabled(temLinhas);
}
