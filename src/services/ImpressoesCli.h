#pragma once
// The launcher's customer print menu ("Impressões"): the blank record sheet and the customer
// lists ("Todos os clientes": all, active, inactive), printed or saved as PDF, and the blank check
// lists by kind.
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;

namespace ImpressoesCli {
// The record sheet to the file the user chose: an existing file of the name that will be written
// is asked about ("Pergunta") and deleted on Yes (No stops, false); then the sheet is written and
// the result told under "Informação". True when the file is there.
bool SalvaFichaPDF(TDMPrincipal& principal, const QString& sEscolhido);
// The same for any print of the menu: gera writes the file given and says whether it is there.
bool SalvaPDF(TDMPrincipal& principal, const QString& sEscolhido, const std::function<bool(const QString&)>& gera);
// The save dialog (SaveDlgPDF) proposing "Ficha de Cadastro"; empty when cancelled.
QString PedeArquivoFicha(QWidget* pai);
// The same dialog proposing that name.
QString PedeArquivoPDF(QWidget* pai, const QString& sProposto);

// The check-list kind of a launcher item ("Carro1" -> "TipoCarro"); empty for another name.
QString TipoDoItem(const QString& sItem);
} // namespace ImpressoesCli
