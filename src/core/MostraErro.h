#pragma once
#include <QString>
#include <exception>
#include <functional>

class ErroQMB;

// The common error report: rolls back the transaction left open on cnBDP,
// if there is one; then "Ocorreu o erro " + number + CRLF + description,
// information icon, title "TOLV - QMB".
void MostraErro(const ErroQMB &erro);
// Inside a catch block: reports the exception being handled.
void MostraErro(std::exception_ptr erro = std::current_exception());
// The text the report shows.
QString TextoErro(int numero, const QString &descricao);

// Runs a handler with its error trap: any failure ends in MostraErro and
// never reaches the event loop. Returns false when the handler failed.
bool Trap(const std::function<void()> &handler);
