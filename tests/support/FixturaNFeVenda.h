#pragma once
// Counter sales for the NF-e made from them (on FixturaNFe::BaseOrdem: its customer and products):
// the sale row, its lines with what was cancelled of them, and the totals the sale window writes.
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDMPrincipal;
class TPrepNFe;
class TTesteBanco;

namespace FixturaNFeVenda {

// A sale of iCodCli with that status and no line yet.
void Venda(TDMPrincipal& dm, int iCodVnd, int iCodCli, const QString& sStatus = QStringLiteral("EM ABERTO"));
// A line; iCodEst 0 writes NULL. Its value is qtd x unit as stored (the cancelled part included),
// dDesconto its own discount.
void ItemVenda(TDMPrincipal& dm, int iCodIte, int iCodVnd, int iCodEst, const QString& sCod, double dQtd, double dQtdCan, double dUni,
               double dDesconto = 0);
// The sale's discount (the lines' own plus the general one) and its total: the lines' values less
// that discount.
void FechaVenda(TDMPrincipal& dm, int iCodVnd, double dDescontoGeral);

// The rows of a query with those values bound, each as its columns joined by "|": null "-",
// decimals with two places.
QStringList Linhas(TTesteBanco& b, const QString& sql, const QVariantList& valores);
inline QStringList Linhas(TTesteBanco& b, const QString& sql, int iChave) { return Linhas(b, sql, QVariantList{iChave}); }
// The document's lines in key order, those columns of each as Linhas gives them.
QStringList LinhasDocumento(TTesteBanco& b, int iCodDanfe, const QString& sColunas);
// Expects nothing of a document to be left: no header, line or link row, the preparation on no
// document with its flags cleared, and the last message the error starting with sErro.
void NadaFicou(TTesteBanco& b, TPrepNFe& prep, const QString& sErro);

} // namespace FixturaNFeVenda
