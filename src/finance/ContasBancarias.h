#pragma once
// What the registers and pickers of bank and cash accounts share: the account types, the
// accounts' names, and whether other rows use an account.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDMPrincipal;

namespace ContasBancarias {

// The internal cash: never deleted, always named so by the register.
constexpr int kCaixaInterno = 1;
inline const QString kNomeCaixaInterno = QStringLiteral("CAIXA INTERNO");

// The account types (TAB_TIP_BCO_CTA) by description: code and description.
QList<QPair<int, QString>> Tipos(TDMPrincipal& principal);
// The accounts' names (CM_NOME_CTA) in order, for the lists that choose an account by its name.
QStringList Nomes(TDMPrincipal& principal);
// The account of that name, -1 when there is none.
int CodigoPeloNome(TDMPrincipal& principal, const QString& sNome);
// Whether any row names the account: finance entries (its account or the other end, the opening
// balance included), transfers, card operators and cards, received payments and portfolio
// instalments, staff advances, payments and loans, older-model bills and the cash-bleed setting.
// A row pointing at a deleted account would drop out of every list that joins the accounts.
bool EmUso(TDMPrincipal& principal, int iCodBco);
// Whether a row of the table holds the code in the column; a table or column this database does
// not have (a part of the system not installed yet) holds none. Names are the code's own.
bool UsadoEm(TDMPrincipal& principal, const QString& sTabela, const QString& sColuna, int iCodigo);

} // namespace ContasBancarias
