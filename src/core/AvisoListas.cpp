#include "core/AvisoListas.h"

AvisoListas &AvisoListas::instancia()
{
    static AvisoListas a;
    return a;
}
