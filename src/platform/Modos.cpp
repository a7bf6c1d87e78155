/*
 * Colours fields and locks them against input, keeping the state of each field in dynamic
 * properties on the widget itself. BloqueiaCampo picks the means of locking by widget type and
 * records the result in "qmbBloqueado". CampoBloqueado reads that property back, and so does the
 * event filter that combo boxes share, which is why the filter can stay installed after a combo is
 * unlocked.
 */
#include "platform/Modos.h"
#include "platform/MaskEdBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Swallows the input of a locked combo box.
class FiltroBloqueio : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The lock is read at each event, so unlocking needs no removal of the filter.
        if (!o->property("qmbBloqueado").toBool())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Tab and Shift+Tab still leave it.
            const int k = static_cast<QKeyEvent *>(e)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab;
        }
        // Painting, resizing and the rest pass through, so a locked combo still draws itself.
        default:
            return false;
        }
    }
};

// One instance serves every combo, since it holds no state of its own.
FiltroBloqueio *filtro()
{
    static FiltroBloqueio *f = new FiltroBloqueio();
    return f;
}

}

void PintaFiltro(QWidget *banner, bool emPesquisa)
{
    QPalette p = banner->palette();
    p.setColor(QPalette::Window, emPesquisa ? Modos::CorFiltroPesquisa : Modos::CorFiltroNormal);
    p.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(p);
    // Without this a plain widget would not paint the palette's Window colour behind its contents.
    banner->setAutoFillBackground(true);
}

void PintaCampo(QWidget *campo, const QColor &cor)
{
    // Repainting a field with its own colour would only cost a re-polish.
    if (campo->property("qmbCor").value<QColor>() == cor)
        return;
    // Remembers the last colour for the test above. A palette changed elsewhere does not update
    // it, so colours should be changed through here.
    campo->setProperty("qmbCor", cor);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Button, cor);
    campo->setPalette(p);
    campo->setAutoFillBackground(true);
    // A non-editable combo paints its face with the style's button, which
    // ignores the palette: only a style sheet colours it.
    if (auto *cb = qobject_cast<QComboBox *>(campo); cb && !cb->isEditable())
        cb->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(cor.name()));
}

// Reads the Base role, one of the two that PintaCampo sets, so it also answers for fields never
// painted by it.
QColor CorCampo(const QWidget *campo)
{
    return campo->palette().color(QPalette::Base);
}

void BloqueiaCampo(QWidget *campo, bool bloqueado)
{
    // MaskEdBox must be tested before QLineEdit: it derives from it and would otherwise become
    // read-only instead of disabled.
    if (qobject_cast<MaskEdBox *>(campo) || qobject_cast<QAbstractButton *>(campo)) {
        campo->setEnabled(!bloqueado);
    } else if (auto *le = qobject_cast<QLineEdit *>(campo)) {
        le->setReadOnly(bloqueado);
    } else if (auto *te = qobject_cast<QTextEdit *>(campo)) {
        te->setReadOnly(bloqueado);
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(campo)) {
        pe->setReadOnly(bloqueado);
    } else if (auto *cb = qobject_cast<QComboBox *>(campo)) {
        // Guards against installing the filter again at each call; the property is never reset.
        if (!cb->property("qmbFiltro").toBool()) {
            cb->installEventFilter(filtro());
            cb->setProperty("qmbFiltro", true);
        }
        // The inner line edit receives its own events, which the combo's filter does not see, so
        // it is locked separately.
        if (cb->isEditable() && cb->lineEdit())
            cb->lineEdit()->setReadOnly(bloqueado);
        // A locked combo is no stop of the tab order.
        if (!cb->property("qmbFoco").isValid())
            cb->setProperty("qmbFoco", int(cb->focusPolicy()));
        // The original policy was saved once, on the first call. Saving it at each call would
        // store NoFocus when an already locked combo is locked again, and unlocking could not
        // bring the focus back.
        cb->setFocusPolicy(bloqueado ? Qt::NoFocus : Qt::FocusPolicy(cb->property("qmbFoco").toInt()));
    } else {
        campo->setEnabled(!bloqueado);
    }
    campo->setProperty("qmbBloqueado", bloqueado);
}

bool CampoBloqueado(const QWidget *campo)
{
    // A field never given to BloqueiaCampo has no such property, which reads as false.
    return campo->property("qmbBloqueado").toBool();
}
