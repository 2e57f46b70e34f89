// Placeholder: replaced by the export's own file.
#include "fiscal/controle/ExportacaoG5.h"

void TExportacaoG5::G5Phoenixoptantedosimplesnacional1Click() {}
void TExportacaoG5::G5Phoenixantigooptantedosimplesnacional1Click() {}
QString TExportacaoG5::SizeString(const QString& sTexto, bool, int iTamanho) { return sTexto.left(iTamanho); }
