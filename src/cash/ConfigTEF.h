#pragma once
// The card terminal's set-up without its widgets (TFrmConfigTEF shows it): the shop's data at the
// card server (TAB_CFG_TEF, the first row), the terminals with their pin-pad ports and which one
// this PC holds (TAB_TERM_TEF and the binding file, TerminalTef.h), the mapping from the networks
// and brands the card server reports to the card registers (TAB_BND_TEF), the test of the bound
// terminal and the terminal's administrative functions.
//
// Every refusal tells why and changes nothing; every change is committed at once (a deleted
// terminal too, so it is never undone or made durable by some later unrelated commit).
#include <QList>
#include <QString>

class TDMPrincipal;

class TConfigTEF {
public:
    explicit TConfigTEF(TDMPrincipal& principal);

    struct TEmpresa {
        int iCod = -1; // -1 while the table has no row
        QString sIdLoja, sIp;
        bool bMult = false;
        // The card library keeps its trace (CM_TRACE_TEF): off unless the shop sets it, as the
        // trace can hold card data.
        bool bTrace = false;
    };
    struct TTerminal {
        int iCod = -1; // -1 for a new one
        QString sId, sPorta = QStringLiteral("COM1");
        bool bVinculado = false; // CM_VIN_CLO "S": bound to some PC
    };
    struct TBandeira {
        int iCod = -1;
        QString sTipo, sCodTef, sDescricao;
        int iCodCard = -1; // -1 none
    };
    struct TCartao {
        int iCod = -1;
        QString sTexto; // brand - kind
    };

    TEmpresa Empresa;
    QList<TTerminal> Terminais;
    QList<TBandeira> Bandeiras;
    QList<TCartao> Cartoes;
    // The window's shop data are being edited: the terminals' actions wait for them.
    bool bEditandoEmpresa = false;

    // On show: the installation folder made when missing, then everything read.
    void Abre();
    void AbreTerminais();
    void AbreBandeiras();

    // "Salvar" of "DADOS DA EMPRESA". False with the notice; bRecusaLoja when the store id was
    // refused (the window selects it).
    bool SalvaEmpresa(const TEmpresa& e, bool* bRecusaLoja = nullptr);

    enum class TAcaoTerminal { Criar, Alterar, Apagar };
    // Refused while the shop data are being edited (with the action's notice).
    bool PodeMexerTerminal(TAcaoTerminal acao);
    // "Salvar" of a new (iCod -1) or changed terminal; the port is stored upper-cased. False with
    // the notice; the terminal stays being edited.
    bool SalvaTerminal(TTerminal& t);
    // The actions on the terminal at iLinha (-1 none); true when done.
    bool Apaga(int iLinha);
    bool Vincula(int iLinha);
    bool Desvincula(int iLinha);
    // "Desvincular terminal desse computador" is enabled: the terminal is bound to this PC.
    bool PodeDesvincular(int iLinha) const;
    // "Testar configuração do terminal" and "TEF - Administrativo".
    bool Testa(int iLinha);
    bool TEFAdm(int iLinha);

    // The card register of a mapping row (-1 none), committed.
    void SalvaBandeira(int iCodBndTef, int iCodCard);

private:
    // The terminal at iLinha for an action: refused (told) while the shop data are being edited
    // or when there is none.
    bool terminalDaAcao(int iLinha, TAcaoTerminal acao, TTerminal& t);
    // The test's and the administrative call's refusals (told); false when it may go on.
    bool recusaAcao(int iLinha);

    TDMPrincipal& m_p;
};
