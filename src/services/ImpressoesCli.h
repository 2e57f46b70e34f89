#pragma once
// The launcher's customer print menu ("Impressões"): the blank record sheet, printed or saved as
// PDF, and the blank check lists by kind.
#include <QString>

class QWidget;
class TDMPrincipal;

namespace ImpressoesCli {
// The record sheet to the file the user chose: an existing file of the name that will be written
// is asked about ("Pergunta") and deleted on Yes (No stops, false); then the sheet is written and
// the result told under "Informação". True when the file is there.
bool SalvaFichaPDF(TDMPrincipal& principal, const QString& sEscolhido);
// The save dialog (SaveDlgPDF) proposing "Ficha de Cadastro"; empty when cancelled.
QString PedeArquivoFicha(QWidget* pai);
// The check-list kind of a launcher item ("Carro1" -> "TipoCarro"); empty for another name.
QString TipoDoItem(const QString& sItem);
} // namespace ImpressoesCli
