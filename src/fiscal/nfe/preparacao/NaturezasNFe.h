#pragma once
// The natures of operation (TAB_NAT_OPE) and the stored texts of additional information for the
// tax authority (TAB_MSG_FISCO) that feed the NF-e header, without their windows.
//
// TCadNatOpe: a description is required, stored in capitals and may not repeat (the database's
// unique index keeps the same rule for two stations at once). TCadMsgFisco: a text is required.
// Keys come from each table's generator. A document keeps its own copy of either text, so
// deleting a row changes no document.
#include "ui/Cadastro.h"

#include <QString>

class TDMPrincipal;
class TPrepNFe;

class TCadNatOpe {
public:
    explicit TCadNatOpe(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir": the current stored row deleted and "Natureza da operação excluída com sucesso."
    // told; without one, "Nenhuma natureza de operação para ser excluída." and nothing deleted.
    bool Exclui();
    // The description of the current row, handed back by the picker; with none, "Nenhuma
    // natureza de operação selecionada para ser utilizada." and an empty text.
    QString Seleciona();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};

class TCadMsgFisco {
public:
    explicit TCadMsgFisco(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // Without a stored current row, "Nenhuma informação para ser excluída." and false.
    bool Exclui();
    // "Selecionar": the current text into the document's CM_INFO_AD_FISCO (an empty one takes it;
    // otherwise Yes appends it on a new line, No replaces). Refused while a change is pending, with
    // no row, or when the document may no longer be changed (its own guard speaks then).
    bool Seleciona(TPrepNFe& prep);

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};

namespace NaturezasNFe {
// The header keeps this many characters of a nature.
constexpr int kTamanhoNatureza = 100;
// The header's nature after a choice: the chosen one when the header has none, else appended after
// " / " (bAdiciona) or replacing it; cut to kTamanhoNatureza characters.
QString JuntaNatureza(const QString& sAtual, const QString& sEscolhida, bool bAdiciona);
// The choice applied to the document's header, asking add-or-replace when it has a nature already;
// false when the document may no longer be changed.
bool AplicaNatureza(TPrepNFe& prep, const QString& sEscolhida);
} // namespace NaturezasNFe
