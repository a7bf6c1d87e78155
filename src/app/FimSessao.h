#pragma once
#include <QString>

// Whether the session or the BDP may end while windows hold an insert or an
// alteration typed and not confirmed: decided here alone, for the main
// window's commands and for the backup dialog that ends the program.
namespace FimSessao {

// A new question begins ("Sair", Abrir, Criar BDP, the frame's close box):
// nothing is taken as accepted any more.
void Esquece();
// Asks about every window whose pending work was not accepted yet, all named
// in one question completed by `pergunta` (No by default; No brings the
// first forward and the answer is false). Yes accepts the work named, not
// the windows: work begun afterwards, in those windows or others, is asked
// about again.
bool PodeTerminar(const QString &pergunta);
// The same, asking "Deseja sair?".
bool PodeSair();
// Ends the program, unless work begun since the last question is kept.
void Sai();

}
