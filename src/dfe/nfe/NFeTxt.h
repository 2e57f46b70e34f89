#pragma once
// The NF-e TXT import layout (versions 1.10, 2.00 and 3.10): one line per record, keyed by the
// identifier of the writer's group that selects it ("<C05>"), then the record name and its fields,
// each an element name closed by "¨" and separated by "|". The writer's generator fills the
// fields while it writes the XML (TGerador::gtNivel, gtCampo, gtAjustarRegistros).
#include <QString>
#include <QStringList>

// The layout lines of the version ("1.10", "2.00", "3.10"), in upper case; none for any other
// version (3.00, 4.00 ...), so that no TXT is made for them.
QStringList CarregarLayoutTXT(const QString& Versao);
// Appends one line, in upper case.
void IncluirLinhaLayout(const QString& Linha, QStringList& Layout);
