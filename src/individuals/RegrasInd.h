#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// The rules of the individual's fields, with no widget: they take the texts
// the window holds and say what the window must do. The window applies them
// when a field is left and again when an insert or an alteration is
// confirmed.
namespace RegrasInd {

// Messages of the rules (information icon, title "TOLV - QMB").
inline const QString MsgNascMaiorObito = QStringLiteral(
    "Não é possível atribuir uma data de nascimento maior que uma data de óbito. Por favor, reveja os seus dados.");
inline const QString MsgObitoMenorNasc = QStringLiteral(
    "Não é possível atribuir uma data de óbito menor que uma data de nascimento ou de baptismo. Por favor, reveja "
    "os seus dados.");
inline const QString MsgIdade = QStringLiteral("Deve inserir uma idade válida!");

// The checks of a confirmation, in their order. The wording of the first
// six is the one users know, blanks included.
inline const QString MsgNomeIns = QStringLiteral("Deve inserir o nome do indivíduo antes de proceder ao seu registo!");
inline const QString MsgSexoIns = QStringLiteral("Deve especificar o sexo do indivíduo antes de proceder ao seu registo!");
inline const QString MsgTipoIns = QStringLiteral("Deve especificar o tipo do indivíduo antes de proceder ao seu registo!");
inline const QString MsgNomeAlt = QStringLiteral("Deve inserir o nome do indivíduo antes  de confirmar a alteração!");
inline const QString MsgSexoAlt = QStringLiteral("Deve especificar o sexo do indivíduo antes deconfirmar a alteração!");
inline const QString MsgTipoAlt = QStringLiteral("Deve especificar o tipo do indivíduo antes de confirmar a alteração!");
inline const QString MsgNind = QStringLiteral("O número do indivíduo deve ser um número inteiro maior que zero!");
inline const QString MsgNindExiste = QStringLiteral("Já existe um indivíduo com o número %1!");
inline const QString MsgDtNasc = QStringLiteral("A data de nascimento não é uma data válida (dd/mm/aaaa)!");
inline const QString MsgDtObito = QStringLiteral("A data de óbito não é uma data válida (dd/mm/aaaa)!");
inline const QString MsgDtIni = QStringLiteral("A data de início da observação não é uma data válida (dd/mm/aaaa)!");
inline const QString MsgDtFim = QStringLiteral("A data de fim da observação não é uma data válida (dd/mm/aaaa)!");
inline const QString MsgObsInvertida = QStringLiteral(
    "A data de início da observação não pode ser posterior à data de fim da observação!");

// Type codes the rules set or compare.
inline const QString TipoTemporario = QStringLiteral("T");

// A text is a date when it reads as a real dd/mm/yyyy day; an empty box
// ("", "__/__/____", blanks) is no date, nor is a half-typed one.
bool EData(const QString &texto);
// Empty box: "", "__/__/____" or only blanks and separators.
bool DataVazia(const QString &texto);

// The automatic type: the code to select, or "" to leave the type as it is.
enum class Origem { Nascimento, Obito };
QString NovoTipo(Origem origem, bool nascEData, bool obitoEData, const QString &tipoAnterior);

// What a date rule asks of the window.
struct EfeitoData {
    bool recusada = false;         // show `mensagem`, empty the box, focus it back
    QString mensagem;
    bool parou = false;            // the text is no date: only `fixa` (and, for the
                                   // birth, `interv` and the emptied start) apply
    bool fixa = false;             // "Data Fixa?" checked
    bool interv = false;           // birth: the participants button enabled
    bool limpaObservacao = false;  // birth: the start of the observation emptied
    QString observacao;            // otherwise the start (birth) or end (death) := this
    bool localPorOmissao = false;  // select the BDP's own parish as the place
    bool mudaIdade = false;        // the computed age label := `idade`
    QString idade;
    QString novoTipo;              // "" keeps the type
};

// Birth date rule: `anterior` is the text the birth box had when it got the
// focus. The age at death and the type are worked out only when the death
// box holds a whole date (a half-typed one is not an error here).
EfeitoData RegraNascimento(const QString &nasc, const QString &obito, const QString &anterior,
                           const QString &tipoAnterior);
// Death date rule: the death place is defaulted only for a death date typed
// into an empty box, as the birth place is.
EfeitoData RegraObito(const QString &nasc, const QString &obito, const QString &anterior,
                      const QString &tipoAnterior);

// What a "Data Fixa?" of the birth or of the death writes, in an insert and
// in an alteration alike: its box as checked, with a date or without one
// (the box shows again what was written).
int DataFixaAGravar(bool marcada, const QVariant &data);

// Testament / deed: at most one checked; "Testamento?" wins.
struct Testamento {
    bool testamento;
    bool escritura;
};
Testamento RegraTestamento(bool testamento, bool escritura);

// Age rule: blank, or an age (Numeros::LeIdade) from 0 to
// Numeros::IdadeMaxima.
bool IdadeValida(const QString &texto);
// The value an age box writes: NULL when blank, else the number; a text
// that is no such age stays as typed, for the rule to refuse (or, left
// untouched, to be written back as stored).
QVariant ValorIdade(const QString &texto);
// An individual's number (Numeros::LeNumeroRegisto).
std::optional<qint64> LeNind(const QString &texto);

// Index of the item of the BDP's own parish (kind F, code `codParoquia`)
// among place items, or -1.
int IndiceParoquia(const QStringList &itens, const QString &codParoquia);

// The checks of a confirmation that need no database.
enum class Campo { Nenhum, Nind, Nome, Sexo, Tipo, DtNasc, DtObito, Ini, Fim };
struct Recusa {
    Campo campo = Campo::Nenhum;
    QString mensagem;
    bool recusou() const { return campo != Campo::Nenhum; }
};
// Name, sex and type, in this order, with the insert's or the alteration's
// wording.
Recusa VerificaObrigatorios(bool insercao, const QString &nome, bool sexoEscolhido, const QString &tipo);
// Then, before anything is written: the number (insert), each date box
// holding a whole date or nothing, birth not after death, start of the
// observation not after its end. A comparison of two dates runs only when
// `editado` (by default every field) says one of them was edited: a stored
// inconsistency the user did not touch never blocks an alteration.
struct DatasInd {
    QString nasc, obito, ini, fim;
};
Recusa VerificaValores(bool insercao, const QString &nind, const DatasInd &d,
                       const std::function<bool(Campo)> &editado = {});

}
