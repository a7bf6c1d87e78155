#pragma once
#include "core/CriteriosPesquisa.h"
#include "core/Datas.h"

#include <QString>
#include <optional>

// The date-criteria dialog without its widgets: what its controls hold,
// which window opened it, which options that window allows, the check at
// "OK", and who is enabled at each step. The dialog mirrors this model.

// The searching window that showed the dialog.
enum class AberturaDatas { Individuo, Familia };

// What the dialog's controls hold.
struct EstadoDatas {
    int opcao = 0;            // selected date option (TipoData), -1 none
    bool intervalo = false;   // "Intervalo de Datas" instead of "Data Fixa"
    QString fixa = Datas::MascaraVazia;  // the fixed date box
    QString de = Datas::MascaraVazia;    // first day of the interval
    QString ate = Datas::MascaraVazia;   // last day of the interval
};

namespace ModeloDatas {

inline const QString MsgDataInvalida =
    QStringLiteral("Deve inserir uma data válida!\r\nUtilize o formato 'DD/MM/YYYY'");
inline const QString MsgIntervaloInvertido =
    QStringLiteral("A data final do intervalo é anterior à data inicial!\r\nIndique primeiro a data mais antiga.");

// The individual search takes every date; the family search only the
// marriage and the first child's birth.
bool OpcaoPermitida(AberturaDatas quem, int opcao);
// Choosing "Data Fixa" or "Intervalo de Datas" clears the other mode's boxes.
void MudaModo(EstadoDatas &e, bool intervalo);
// The criterion the dialog holds for a searching window: none when no
// allowed option is selected or nothing was typed; a fixed date wins over
// an interval. Throws ErroQMB on a date that is not complete (the check at
// "OK" keeps such a date from getting here).
std::optional<CriterioData> Criterio(const EstadoDatas &e, AberturaDatas quem);
// The check at "OK": an empty text when the dialog may close, else the
// message to show (a partial date, or an interval with one end empty).
QString Valida(const EstadoDatas &e);

}

// The dialog's life: loaded or not, enabled or not, its opener, and the
// enabled state of the two searching windows it disables and enables.
class ControloDatas {
public:
    // "Datas" of a searching window: loads a fresh dialog or brings back the
    // one kept after "OK" with its choices; the options follow the opener.
    void abre(AberturaDatas quem);
    // "OK": the check; when it passes the opener is enabled and the dialog
    // stays loaded, disabled. Returns the message of a failed check.
    QString ok();
    // "Cancelar" or the close box: the choices are lost, the opener enabled.
    void fecha();
    // The confirmation of a search: the criterion for that window, and the
    // dialog unloaded. Nothing when the dialog is not loaded.
    std::optional<CriterioData> lePelaPesquisa(AberturaDatas quem);

    bool carregado() const { return m_carregado; }
    bool activo() const { return m_activo; }
    AberturaDatas abridor() const { return m_abridor; }
    bool janelaActiva(AberturaDatas quem) const
    {
        return quem == AberturaDatas::Individuo ? m_indActiva : m_famActiva;
    }
    bool opcaoActiva(int opcao) const { return ModeloDatas::OpcaoPermitida(m_abridor, opcao); }

    EstadoDatas estado;

private:
    void activa(AberturaDatas quem, bool sim);
    bool m_carregado = false;
    bool m_activo = false;
    AberturaDatas m_abridor = AberturaDatas::Individuo;
    bool m_indActiva = true;
    bool m_famActiva = true;
};
