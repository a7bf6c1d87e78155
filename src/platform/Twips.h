#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

// Twips (1/1440 inch) to pixels: 15 twips a pixel at 96 dpi, scaled by the
// screen's logical dpi.
inline int TwipsParaPixeis(int twips)
{
    double dpi = 96.0;
    if (QScreen *s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInch();
    return int(std::lround(twips * dpi / 1440.0));
}
