// The NF-e of the orders and sales marked in the customer history ("Prepara Doc. Danfe"),
// plugged into the history when the library loads: the customers stand below the fiscal side.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "customers/HistCli.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QDialog>

#include <memory>

namespace {

bool preparaNFeDoHistorico(TDMPrincipal& p, QWidget* pai, const HistCli::TLote& lote, bool bProd, bool bServ, int iCodCli)
{
    if (!NFeConfigurada(p.DBAUTO())) {
        p.Mensagens().Informacao(kNFeNaoConfigurada, kInformacao);
        Janelas::AbreModal(s("TFrmConfigDanfe"), p, pai);
        return false;
    }
    // The preparation window reached through its interface; it is freed when this ends.
    const std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), p, pai);
    IJanelaPrepNFe* prep = janela ? JanelaPrepNFe(janela.get()) : nullptr;
    if (!prep)
        return true;
    prep->Prep().bDevolucao = false; // an exit document
    prep->Prep().sPadrao = s("SAÍDA");
    prep->Prep().iCodCli = iCodCli;
    if (prep->ProblemaIni())
        return true;
    if (!GeraLoteNFe(prep->Prep(), lote.sLista, true, bProd, bServ, iCodCli))
        return true;
    prep->CarregaQrys();
    janela->exec();
    return true;
}

struct TRegistroNFeDoHistorico {
    TRegistroNFeDoHistorico() { HistCli::RegistraPreparaNFe(preparaNFeDoHistorico); }
};
const TRegistroNFeDoHistorico kRegistroNFeDoHistorico;

} // namespace
