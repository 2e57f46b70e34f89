#pragma once
// What the registers and pickers of bank and cash accounts share: the account types, the
// accounts' names, and whether other rows use an account.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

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
// Every column that holds an account code: table and column.
const QList<QPair<QString, QString>>& Usos();
// Whether any row names the account: finance entries (its account or the other end, the opening
// balance included), transfers, card operators and cards, received payments and portfolio
// instalments, staff advances, payments and loans, older-model bills and the cash-bleed setting.
// A row pointing at a deleted account would drop out of every list that joins the accounts.
bool EmUso(TDMPrincipal& principal, int iCodBco);
// Whether a row of the table holds the code in the column; a table or column this database does
// not have (a part of the system not installed yet) holds none. Names are the code's own.
bool UsadoEm(TDMPrincipal& principal, const QString& sTabela, const QString& sColuna, int iCodigo);

// Moving every use of an account to another and deleting it ("Transferir e Apagar" of both
// account registers): the engine's backup of the database under BeforeTransfBco.CDB first (a
// failed copy stops the move), then every column of Usos() moved from the old code to the new one
// and the old account deleted in one unit of work, so a refused statement leaves every row and the
// account as they were; "Transf Bco/Cta" logged, the closing notice, and the program ends.
class TTransfereConta {
public:
    explicit TTransfereConta(TDMPrincipal& principal);
    std::function<bool(const QString& sArquivo, QString& erro)> FazBackup;
    std::function<void()> FimDoPrograma; // unset: the event loop is left
    static QString ArquivoBackup();
    // False (told) when iNova is no other account, the copy failed or a statement was refused.
    bool Executa(int iAntiga, int iNova);

private:
    TDMPrincipal& m_p;
};

} // namespace ContasBancarias
