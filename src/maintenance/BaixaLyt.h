#pragma once
// The download of a ready-made catalogue (N.csv) from the maker's FTP account, folder
// "<base>/LayoutPc", for the catalogue import; and the pending import it leaves for the import
// window (TAB_AUX_IMPT, at most one row). The download runs on a worker and touches no database;
// the transfer's own time-outs end a server that stops answering, so it always ends with a report.
#include "maintenance/Ftp.h"

#include <QString>

class TDMPrincipal;

namespace BaixaLyt {

// The states the main window goes through ("LYT" asked, "LYTOK", "LYTFAIL").
inline const QString kPedido = QStringLiteral("LYT");
inline const QString kPronto = QStringLiteral("LYTOK");
inline const QString kFalha = QStringLiteral("LYTFAIL");

// The catalogue N fetched as sPasta/N.csv.new, then N.csv kept as N.csv.OLD and the new one made
// N.csv. conta's folder is the base one. False with the reason; N.csv untouched then.
bool Baixa(const QString& sNome, const QString& sPasta, TContaFtp conta, QString& erro,
           const Ftp::Progresso& progresso = {});

// The pending import replaced by one of that layout and file, in one transaction.
void RegistraImportacao(TDMPrincipal& p, const QString& sModelo, const QString& sArquivo);
// The pending import's layout and file; false when there is none.
bool Pendente(TDMPrincipal& p, QString& sModelo, QString& sArquivo);

} // namespace BaixaLyt
