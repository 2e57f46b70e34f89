#include "fiscal/nfse/FrmCtrNFSeSigCorp.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

REGISTRA_JANELA(TFrmCtrNFSeSigCorp);

TFrmCtrNFSeSigCorp::TFrmCtrNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, kListaNFSeSigCorp, pai)
{
    setObjectName(s("FrmCtrNFSeSigCorp"));
    setWindowTitle(s("CONTROLE DE NFS-E SIGCORP"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    Familia = std::make_unique<TCtrNFSeSigCorp>(principal, Ctr, *janelas);
    // New settings, the password among them, apply at once.
    CriaBarra(
        [this] { Familia->CriaCliente(); },
        [this](int k) {
            Familia->Imprime(k);
            return false;
        },
        [this](int k) { return Familia->Consulta(k); }, [this](int k) { return Familia->Cancela(k); });
    resize(1000, 580);
}

TFrmCtrNFSeSigCorp::~TFrmCtrNFSeSigCorp() = default;

bool TFrmCtrNFSeSigCorp::Abre()
{
    // The client is made again from what the settings hold after the checks, whatever their end.
    const bool bAberta = Ctr.Abertura();
    Familia->CriaCliente();
    return bAberta;
}
