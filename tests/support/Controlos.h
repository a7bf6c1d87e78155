#pragma once
// Finding a window's control by its name in tests; a missing control ends
// the test run at once, naming it.
#include <QWidget>
#include <QtGlobal>

template <class T> T *filho(QWidget *w, const QString &nome)
{
    T *t = w->findChild<T *>(nome);
    if (!t)
        qFatal("no control %s", qPrintable(nome));
    return t;
}
