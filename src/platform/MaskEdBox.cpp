/*
 * A date box over QLineEdit's input mask, whose blanks show as "_". Each handler lets QLineEdit
 * place the cursor first and then moves it to the start if the box is empty; the other order would
 * lose the move.
 */
#include "platform/MaskEdBox.h"

MaskEdBox::MaskEdBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    setMaxLength(10);
}

void MaskEdBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (estaVazio())
        setCursorPosition(0);
}

void MaskEdBox::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (estaVazio())
        setCursorPosition(0);
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    // A selection made by dragging is kept, since moving the cursor would clear it.
    if (estaVazio() && !hasSelectedText())
        setCursorPosition(0);
}

QString MaskEdBox::Text() const
{
    // displayText() keeps the mask's blanks, which text() would leave out.
    QString t = displayText();
    if (t.size() != 10)
        t = vazio();
    return t;
}

// Hides QLineEdit's non-virtual setText, so a call through a QLineEdit pointer skips this
// filtering. Separators are dropped: "12/0_/____" is first reduced to "120_____".
void MaskEdBox::setText(const QString &t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit() || c == u'_')
            d += c;
    if (t.trimmed().isEmpty() || t == vazio())
        d.clear();
    QLineEdit::setText(d.replace(u'_', u' '));
}
