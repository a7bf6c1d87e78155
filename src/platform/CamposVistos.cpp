/*
 * Remembers what a window's input controls hold and finds those that differ later, so that edits
 * survive showing the record again. The order matters: mostrou once the record is shown, editados
 * before it is shown again, and repoe afterwards. valorDe and poe are a pair: the form in which
 * one reads a control's value is the form the other expects.
 */
#include "platform/CamposVistos.h"
#include "platform/MaskEdBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A combo's choice is its text and its item's data: a refill may move it.
QVariant valorDe(const QWidget *w)
{
    // Tested before QLineEdit, so that a mask box is read through its own Text(); poe keeps the
    // same order.
    if (const auto *m = qobject_cast<const MaskEdBox *>(w))
        return m->Text();
    if (const auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return QVariantList{c->currentText(), c->currentIndex() < 0 ? QVariant() : c->currentData()};
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isChecked();
    return {};
}

bool eCampo(const QWidget *w)
{
    // The box inside a combo or a spin box is part of it.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    // Plain push buttons hold no value and are left out.
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isCheckable();
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QComboBox *>(w);
}

void poe(QWidget *w, const QVariant &v)
{
    if (auto *m = qobject_cast<MaskEdBox *>(w)) {
        m->setText(v.toString());
    } else if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->setText(v.toString());
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(v.toString());
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(v.toString());
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        const QVariantList l = v.toList();
        const QString texto = l.value(0).toString();
        const QVariant dados = l.value(1);
        // Data is tried first, but the item must also bear the same text. For a saved "Norte" with
        // data 4, a refilled list where 4 is now "Sul" fails the test, and "Norte" is looked up by
        // text.
        int i = dados.isValid() && !dados.isNull() ? c->findData(dados) : -1;
        if (i < 0 || c->itemText(i) != texto)
            i = c->findText(texto);
        if (i < 0 && !texto.isEmpty()) {
            // An item the refill of the record dropped (one the user brought).
            c->addItem(texto, dados);
            i = c->count() - 1;
        }
        // An empty text that matches no item leaves i at -1, which clears the choice.
        c->setCurrentIndex(i);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setChecked(v.toBool());
    }
}

}

void CamposVistos::mostrou(QWidget *janela)
{
    m_valores.clear();
    for (QWidget *w : janela->findChildren<QWidget *>())
        if (eCampo(w))
            m_valores.append({w, valorDe(w)});
}

CamposEditados CamposVistos::editados() const
{
    CamposEditados e;
    // The QPointer is null once its control has been destroyed; such entries are skipped. What is
    // kept is the value held now, not the one first taken.
    for (const Valor &v : m_valores)
        if (v.campo && valorDe(v.campo) != v.valor)
            e.m_valores.append({v.campo, valorDe(v.campo)});
    return e;
}

void CamposEditados::repoe() const
{
    // Option buttons ticked last: ticking one unticks the others of its group.
    const auto marcado = [](const Valor &v) { return v.valor.typeId() == QMetaType::Bool && v.valor.toBool(); };
    // If the user moved the tick from A to B, the saved values are A false and B true. Qt ignores
    // unticking the ticked button of an exclusive group, so the first pass leaves A as it is;
    // ticking B in the second clears it.
    for (bool marcados : {false, true})
        for (const Valor &v : m_valores)
            if (v.campo && marcado(v) == marcados)
                poe(v.campo, v.valor);
}
