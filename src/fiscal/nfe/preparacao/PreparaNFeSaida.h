#pragma once
// The exit NF-e of a customer's orders and sales, made in the NF-e preparation window
// ("TFrmNovoPrepNFE", reached through IJanelaPrepNFe) and shown there: for the customer history's
// "Prepara Doc. Danfe" and for an invoice whose customer is identified by CNPJ.
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TPrepNFe;

namespace PreparaNFeSaida {

// Whether the NF-e is set up; when not, told so, and the settings window opened for it.
bool Configurada(TDMPrincipal& p, QWidget* pai);
// The document of the listed orders and sales (GeraLoteNFe's list) made and the window shown over
// it; aoGerar runs on the document once made, before the window loads it. Nothing is shown when
// the window finds a problem as it starts or the document is not made.
void Mostra(TDMPrincipal& p, QWidget* pai, const QString& sLista, bool bProd, bool bServ, int iCodCli,
            const std::function<void(TPrepNFe&)>& aoGerar = {});

} // namespace PreparaNFeSaida
