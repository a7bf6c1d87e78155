#pragma once
#include <QApplication>
#include <QGuiApplication>

// The hourglass pointer while a handler works; the normal pointer comes back
// on every way out, an exception included.
class Ampulheta {
public:
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};
