#pragma once
// A card registered from the card receipt dialog without leaving it ("NOVO CARTÃO"): a new
// installation has no card and no operator, and the card register refuses a card one missing
// register at a time. The brand is chosen from the brands register (the common ones come with the
// base data), the type, fee and settlement days typed, the operator chosen or typed new with the
// account it pays into. A new operator is saved first through its register (TCadOperadora), then
// the card through its own (TCadCard), each with its register's rules and notices; a card refused
// leaves the new operator registered, to be chosen the next time.
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCartaoRapido {
public:
    explicit TCartaoRapido(TDMPrincipal& principal) : m_p(principal) {}

    QStringList Bandeiras() const;
    QStringList Operadoras() const;
    // The accounts an operator may pay into; the internal cash first when the shop has no other.
    QStringList Contas() const;
    // The settlement days a type starts with: "1;" a debit, "30;" a credit, "30;30;" parcels.
    static QString DiasPadrao(const QString& sTipo);
    // Whether the name (as the operators register keeps it, a to z in capitals) is a new operator.
    bool OperadoraNova(const QString& sOperadora) const;

    struct TDados {
        QString sBandeira;
        QString sTipo;
        QString sTarifa; // as typed, "2,5"
        QString sDias;
        QString sOperadora;
        QString sConta; // for a new operator
    };
    // Registers the operator when it is new, then the card. True when the card was stored; its key
    // in iCodCard.
    bool Cadastra(const TDados& d);
    int iCodCard = -1;

private:
    TDMPrincipal& m_p;
};
