#pragma once
#include <QLineEdit>

// The masked date box: mask "##/##/####" (day/month/year). Its text reads
// "__/__/____" when empty and keeps the blanks of a half-typed date.
class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget *parent = nullptr);
    static QString vazio() { return QStringLiteral("__/__/____"); }
    // The text with its blanks ("12/0_/____").
    QString Text() const;
    // Sets the text; an empty or unusable text empties the box.
    void setText(const QString &t);
    void limpa() { setText(QString()); }
    bool estaVazio() const { return Text() == vazio(); }

protected:
    // An empty box is typed into from its first position, however it is
    // entered (a click lands the cursor anywhere).
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};
