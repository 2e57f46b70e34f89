#pragma once
// What the registers of card operators, brands and cards share: the card types, the names the
// lists offer, and the rows that copy a card (received payments, portfolio instalments), which
// a move or a rename rewrites.
#include "money/Linha.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TCadastro;
class TDMPrincipal;

// A register whose current row can be deleted after every use of it moved to another row of it
// ("transferir e apagar"): the window asks PodeTransferir, opens the register's picker without
// the row and with TextoTransferencia, and hands the choice to Transfere.
class ITransferencia {
public:
    virtual ~ITransferencia() = default;
    // False (its notice told) when there is no stored row to move, or a typed change to save first
    // was refused.
    virtual bool PodeTransferir() = 0;
    virtual QString TextoTransferencia() const = 0;
    // False when iNova is no other row, or the user declined.
    virtual bool Transfere(int iNova) = 0;
};

namespace Cartoes {

// "DÉBITO", "CRÉDITO", "PARCELA", "PIX" (a Pix taken through the machine or the payment
// institution registered as this entry: the NFC-e's payment 17 with its card group), "PIX ESTÁTICO"
// (the shop's fixed Pix code, paid into the account of this entry: payment 20) and "TRANSFERÊNCIA"
// (a bank transfer or a digital wallet into it: payment 18).
const QStringList& Tipos();
inline constexpr const char* kTipoPix = "PIX";
inline constexpr const char* kTipoPixEstatico = "PIX ESTÁTICO"; // UTF-8
inline constexpr const char* kTipoTransferencia = "TRANSFERÊNCIA"; // UTF-8
// A kind received whole on one day (the Pix kinds and the transfer).
bool RecebidoNumDia(const QString& sTipo);
// a to z as A to Z; every other character (accented letters too) as it is.
QString MaiusculasAZ(const QString& sTexto);
// The operators' and the brands' names, in order.
QStringList NomesOperadoras(TDMPrincipal& principal);
QStringList NomesBandeiras(TDMPrincipal& principal);

// The tables whose rows copy a card: TAB_PGT_VND and TAB_PGT_DPL.
const QStringList& TabelasPagamento();
// Sets these columns on the payments of each of those tables whose sColuna holds `valor`, on
// each table this database has with every column named; the sale payments go through their
// writer (money/PagamentosVenda.h). A refusal throws TErroBanco.
void AtualizaPagamentos(TDMPrincipal& principal, const TLinhaDinheiro& colunas, const QString& sColuna, const QVariant& valor);
// Whether a payment row holds the code in that column.
bool PagamentoUsa(TDMPrincipal& principal, const QString& sColuna, int iCodigo);

// ---- the steps every move shares ----
// A typed change saved first (an untouched pending row dropped), as moving off the row would; then
// whether a stored row is current, sVazia (caption "ERRO") told when none is, unless empty.
bool PodeTransferir(TDMPrincipal& principal, TCadastro& cadastro, const QString& sVazia);
// The columns of the row iNova of the register's table; empty when it is not another stored row
// than the current one (or a row is pending).
QVariantMap LinhaDestino(TDMPrincipal& principal, TCadastro& cadastro, int iNova, const QStringList& colunas);
// In one unit of work `atualiza` moves the uses and the current row is deleted; then sEvento is
// logged with "Origem:<old>;Destino:<new>", the rows read again and sAviso told (Informação).
void ConcluiTransferencia(TDMPrincipal& principal, TCadastro& cadastro, int iNova, const std::function<void()>& atualiza,
                          const QString& sEvento, const QString& sAviso);

} // namespace Cartoes
