#pragma once
// The NF-e of a stock entry ("Preparar Doc. NF-e (Entrada)" of the entries list) or of a return
// to a supplier ("Doc. Devolução (NFE - DANFE)" of the return window), after the window checked
// that one is selected. The source's document is the one its link row (TAB_CTR_DANFE) names:
// with none, the user confirms, since the source can no longer be deleted once it has one, and
// the document is made; with one, it is opened, and a cancelled one ("CN"; a return's also when
// denied, "DN") may be replaced by a new one. The preparation window is the fiscal side's, opened
// by class name ("TFrmNovoPrepNFE") and reached through IJanelaPrepNFe.
#include <QSqlDatabase>
#include <QString>

class QWidget;
class TDMPrincipal;

namespace PrepNFeEstoque {

enum class TFonte { Entrada, Devolucao };

// The source's document (the latest linked), 0 when there is none.
int Documento(const QSqlDatabase& db, TFonte fonte, int iCodigo);
// The number of the source's lines.
int Linhas(const QSqlDatabase& db, TFonte fonte, int iCodigo);
// The source released from its documents (their headers and link rows, CM_COD_NF or CM_COD_DEV
// -1): the old documents stay, no longer the source's. Inside the caller's unit of work.
void Desvincula(const QSqlDatabase& db, TFonte fonte, int iCodigo);

// Whether the NF-e settings let a document be made; if not, the user is told and the settings
// window opens over pai.
bool Configurada(TDMPrincipal& principal, QWidget* pai);

// The whole command for the selected source: its document made or opened, then shown modally
// over pai.
void Prepara(TDMPrincipal& principal, QWidget* pai, TFonte fonte, int iCodigo);

} // namespace PrepNFeEstoque
