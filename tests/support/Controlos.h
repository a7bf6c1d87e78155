#pragma once
// Finding a window's control by its name in tests; a missing control ends
// the test run at once, naming it and the window.
#include <QObject>
#include <QWidget>
#include <QtGlobal>

template <class T> T *filho(const QWidget *w, const QString &nome)
{
    T *t = w->findChild<T *>(nome);
    if (!t)
        qFatal("%s has no control %s of the expected kind", qPrintable(w->objectName()), qPrintable(nome));
    return t;
}

template <class T> T *filho(const QWidget &w, const QString &nome)
{
    return filho<T>(&w, nome);
}
