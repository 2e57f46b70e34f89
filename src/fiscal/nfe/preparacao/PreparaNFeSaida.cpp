#include "fiscal/nfe/preparacao/PreparaNFeSaida.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QDialog>

#include <memory>

namespace PreparaNFeSaida {

bool Configurada(TDMPrincipal& p, QWidget* pai)
{
    if (NFeConfigurada(p.DBAUTO()))
        return true;
    p.Mensagens().Informacao(kNFeNaoConfigurada, kInformacao);
    Janelas::AbreModal(s("TFrmConfigDanfe"), p, pai);
    return false;
}

void Mostra(TDMPrincipal& p, QWidget* pai, const QString& sLista, bool bProd, bool bServ, int iCodCli,
            const std::function<void(TPrepNFe&)>& aoGerar)
{
    // The preparation window reached through its interface; it is freed when this ends.
    const std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), p, pai);
    IJanelaPrepNFe* prep = janela ? JanelaPrepNFe(janela.get()) : nullptr;
    if (!prep)
        return;
    TPrepNFe& doc = prep->Prep();
    doc.bDevolucao = false; // an exit document
    doc.sPadrao = s("SAÍDA");
    doc.iCodCli = iCodCli;
    if (prep->ProblemaIni() || !GeraLoteNFe(doc, sLista, true, bProd, bServ, iCodCli))
        return;
    if (aoGerar)
        aoGerar(doc);
    prep->CarregaQrys();
    janela->exec();
}

} // namespace PreparaNFeSaida
