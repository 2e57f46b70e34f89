#pragma once
// The cards (TAB_CAD_CARD): a brand and a type ("DÉBITO", "CRÉDITO", "PARCELA"), the operator's
// fee in percent and the settlement days ("1;", "30;", "30;30;"), with the brand's and the
// operator's codes and the operator's account looked up from the names on save. Brand plus type
// is unique: a save that would repeat the pair is refused, and the register does not close while
// two cards share it (a brand move can make them). A brand or operator change, once confirmed,
// reaches the payments of the card in the unit of work of the save. "Apagar e Transferir para
// outro cartão" moves the card's payments to another card and deletes it, all or nothing.
#include "finance/Cartoes.h"
#include "ui/Cadastro.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCadCard : public ITransferencia {
public:
    explicit TCadCard(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The cards by brand name, with the operators' and brands' names offered; with no card at
    // all a new one is started. A card being typed stays as typed (TCadastro::Rele).
    void Abre();
    const QStringList& Operadoras() const { return m_operadoras; }
    const QStringList& Bandeiras() const { return m_bandeiras; }

    // The help text of the days column (the save's and the label's differ in one word).
    static QString AjudaDias(bool bDoRotulo);
    // The days as saved (a final ";" added), or an empty text with sRecusa set and sTitulo its
    // caption: too many or too few numbers for the type, or a piece that is no whole number.
    static QString NormalizaDias(const QString& sTipo, const QString& sDias, QString& sRecusa, QString& sTitulo);

    // Whether the window may close: a pending change is asked about, then no two cards may share
    // brand and type.
    bool Fecha();

    // "Apagar cartão": refused on an empty list and while payments use the card; otherwise
    // deleted at once. True when deleted.
    bool Apaga();
    // The move: the notice on an empty list; false then.
    bool PodeTransferir() override;
    QString TextoTransferencia() const override;
    // After the question naming both brands: the payments of the current card take iNova's card,
    // brand, type and operator, the card is deleted, "Transf Cartao" logged and the user told.
    // False when iNova is no other card or the answer was No.
    bool Transfere(int iNova) override;

    // The card's operator and brand when the edit began.
    int iCodOpe = -1, iCodBnd = -1;
    QString sOpe, sBnd;

private:
    QString antesDeSalvar();
    void aposGravar();
    bool repetido(const QString& sBandeira, const QString& sTipo, int iExceto);
    TDMPrincipal& m_p;
    TCadastro m_cad;
    QStringList m_operadoras, m_bandeiras;
    bool m_bTrocouBandeira = false, m_bTrocouOperadora = false;
};
