#include "fiscal/nfse/FrmCtrNFSeBetha.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfse/BethaCaixas.h"

REGISTRA_JANELA(TFrmCtrNFSeBetha);
REGISTRA_JANELA(TFrmCtrNFSeGinfes);

TFrmCtrNFSeBethaBase::TFrmCtrNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, bGinfes ? kListaNFSeGinfes : kListaNFSeBetha, pai)
{
    setObjectName(bGinfes ? s("FrmCtrNFSeGinfes") : s("FrmCtrNFSeBetha"));
    setWindowTitle(s("CONTROLE DE NFS-E"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeBetha>(principal, bGinfes, this);
        janelas = m_tela.get();
    }
    Familia = std::make_unique<TCtrNFSeBetha>(principal, Ctr, *janelas, bGinfes);
    // The list keeps the settings it opened with until it is opened again.
    CriaBarra(nullptr,
              [this](int k) {
                  Familia->Imprime(k);
                  return false;
              },
              [this](int k) { return Familia->Consulta(k); },
              [this](int k) {
                  Familia->Cancela(k);
                  return true;
              });
    resize(1000, 580);
}

TFrmCtrNFSeBethaBase::~TFrmCtrNFSeBethaBase() = default;

bool TFrmCtrNFSeBethaBase::Abre() { return Familia->Abertura(); }
