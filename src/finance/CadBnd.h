#pragma once
// The card brands (TAB_CAD_BND): a name (upper case, without "-", unique), the NFC-e brand code
// ("99" for a new brand), the SAT acquirer and its CNPJ (the core's rule: digits, or an alphanumeric one's capitals). A rename,
// once confirmed, reaches the copies of the name in cards and payments in the unit of work of the
// save. "Excluir e transferir pagamentos para outra bandeira" moves the brand's cards and payments
// to another brand and deletes it, all or nothing.
#include "finance/Cartoes.h"
#include "ui/Cadastro.h"

#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

class TCadBnd : public ITransferencia {
public:
    explicit TCadBnd(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The NFC-e brand codes with their texts ("01 - VISA" ...).
    static const QList<QPair<QString, QString>>& BandeirasNFCe();
    // The acquirers (TAB_CREDNC_CARTAO): code and name, by code.
    const QList<QPair<QString, QString>>& Credenciadoras() const { return m_credenciadoras; }
    void Abre();

    // The acquirer chosen in the list: an existing brand under edit without a CNPJ takes the
    // acquirer's.
    bool DefineCredenciadora(const QString& sCodCrednc);

    // "Excluir bandeira": refused on an empty list and while a card or a payment uses the brand;
    // otherwise deleted at once. True when deleted.
    bool Exclui();
    // The move: the notice on an empty list; false then (a refused save of a pending row too).
    bool PodeTransferir() override;
    QString TextoTransferencia() const override;
    // Cards and payments of the current brand take iNova's code and name, the brand is deleted,
    // "Transf Bandeira" logged and the user told. False when iNova is no other brand.
    bool Transfere(int iNova) override;

    QString sBnd; // the name when the edit began

private:
    QString antesDeSalvar();
    void aposGravar();
    TDMPrincipal& m_p;
    TCadastro m_cad;
    QList<QPair<QString, QString>> m_credenciadoras;
    bool m_bRenomeou = false;
};
