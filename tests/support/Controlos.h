#pragma once
// Finding a window's control by its name in tests; a missing control ends
// the test run at once, naming it and the window.
#include <QList>
#include <QObject>
#include <QVariant>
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

// One control of an array of controls sharing a name: named "nome(i)",
// "nome_i" as its form gives it, or "nome" with the property Index = i.
template <class T> T *filho(const QWidget *w, const QString &nome, int indice)
{
    const QString entreParenteses = QStringLiteral("%1(%2)").arg(nome).arg(indice);
    const QString comTraco = QStringLiteral("%1_%2").arg(nome).arg(indice);
    for (T *t : w->findChildren<T *>()) {
        const QString n = t->objectName();
        if (n == entreParenteses || n == comTraco || (n == nome && t->property("Index") == QVariant(indice)))
            return t;
    }
    qFatal("%s has no control %s(%d) of the expected kind", qPrintable(w->objectName()), qPrintable(nome), indice);
    return nullptr;
}

// The first n controls of such an array, in their order.
template <class T> QList<T *> filhos(const QWidget *w, const QString &nome, int n)
{
    QList<T *> l;
    for (int i = 0; i < n; ++i)
        l.append(filho<T>(w, nome, i));
    return l;
}
