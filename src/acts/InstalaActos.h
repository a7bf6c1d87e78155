#pragma once

namespace Actos {
// Lets the individual and family windows open the acts windows.
void InstalaAberturas();
}
