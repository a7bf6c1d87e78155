#pragma once
#include "core/ProtocoloPesquisa.h"
#include "individuals/Atribuir.h"
#include "platform/Janela.h"

#include <QPointer>

// A window of no kind that holds a request for a test, for as long as it
// lives: a search of another window under way, or a pick it waits on.
struct OutraJanela {
    QPointer<Janela> j;
    explicit OutraJanela(const QString &caption = QStringLiteral("Outra")) : j(new Janela(QStringLiteral("frmOutra")))
    {
        j->setCaption(caption);
        Janelas::regista(j);
    }
    ~OutraJanela()
    {
        if (j)
            j->Descarregar();
    }
    OutraJanela(const OutraJanela &) = delete;
    OutraJanela &operator=(const OutraJanela &) = delete;
    void pesquisa() { ProtocoloPesquisa::EmCurso().Toma(j, ProtocoloPesquisa::Fase::Formulario); }
    void fimDaPesquisa() { ProtocoloPesquisa::EmCurso().Termina(false); }
};
