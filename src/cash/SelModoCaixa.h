#pragma once
// The choice of how the shop uses its cash desk ("SELECIONE O MODO DE OPERAÇÃO"), asked by the
// first "Receber..." while the stored mode (CM_ENV_CAIXA) is "SELECIONAR": the mode is stored in
// the settings row and the main module's cash flags follow it at once, as the start derives them
// (TFrmFuncoes::VerificaConfigCaixa): automatic and manual keep the automatic register's code,
// no-cash forgets it; the automatic day is found again when needed.
#include <QString>

class TDMPrincipal;

enum class TModoOperacaoCaixa { Nenhum, Automatico, Manual, SemCaixa };

class TSelModoCaixa {
public:
    explicit TSelModoCaixa(TDMPrincipal& principal) : m_p(principal) {}

    // "AUTOMATICO", "QUESTIONAR", "SEMCAIXA"; empty for none.
    static QString Gravado(TModoOperacaoCaixa modo);
    // "Continuar": none chosen is refused with its notice; otherwise stored (committed) and the
    // flags set. True when stored.
    bool Continuar(TModoOperacaoCaixa modo);
    // The mode stored now, read afresh (trimmed).
    static QString ModoAtual(TDMPrincipal& principal);

private:
    TDMPrincipal& m_p;
};
