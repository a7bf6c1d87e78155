#pragma once
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// The values a window's controls (text boxes, combos, check and option
// buttons) held when it showed a record, to tell later which of them the
// user changed and to put those back after the record is shown again.
class CamposEditados {
public:
    // Gives the changed controls their values back.
    void repoe() const;

private:
    friend class CamposVistos;
    struct Valor {
        QPointer<QWidget> campo;
        QVariant valor;
    };
    QList<Valor> m_valores;
};

class CamposVistos {
public:
    // Takes what the controls of `janela` hold now.
    void mostrou(QWidget *janela);
    void esquece() { m_valores.clear(); }
    // The controls whose value is no longer the one taken, with their value.
    CamposEditados editados() const;

private:
    struct Valor {
        QPointer<QWidget> campo;
        QVariant valor;
    };
    QList<Valor> m_valores;
};
