#pragma once
// The rules of the planned-receipt control ("CONTROLE DE RECEBIMENTOS PREVISTOS", window
// TFrmCtrPrevisto) over the "PRV" receivables, which carry no account: the list by customer,
// status ("Todos", "Pendentes", "Vencidos") and period with its total in cents, the customer's
// name as the grid shows it (a walk-in's from its invoice), receiving the planned amount of an
// invoice (through RecebimentoDocumento::AbrePrevisto) and the "bom para" and note of one row,
// each written with the payment's finance entry in one unit of work. A dialog left with Cancel
// writes nothing.
#include "receivables/CtrRecebimentos.h"
#include "posting/RecebimentoDocumento.h"

class TCtrPrevisto : public TCtrRecebimentos {
public:
    explicit TCtrPrevisto(TDMPrincipal& principal);

    // The two status boxes as Filtra leaves them: none ticked tells "É necessário selecionar
    // alguma opção de FILTRO." and ticks all; both ticked tick "Todos" (settled rows listed too);
    // "Todos" ticks both. There is no settled box: bBaixados ends false. True when it changed a box.
    static bool Normaliza(TFiltroRecebimentos& f, IMensagens& msg);

    // The list; NOMECLIENTE is the name the grid and the print show (150 characters at most).
    TConsultaRecebimentos Lista(const TFiltroRecebimentos& f) const;
    QSqlQuery AbreLista(const TFiltroRecebimentos& f) const;
    TCentavos Total(const TFiltroRecebimentos& f) const;

    // The row's new "bom para", with its finance entry. False when the row is gone.
    bool GravaBomPara(int iCodPgt, const QDate& data);

    // ---- the window's actions; iLinhas is the list's size ----
    // Double-click: the invoice's planned receipts received (an empty list is told).
    void Recebe(int iLinhas, int iCodFatura, const RecebimentoDocumento::Abre& abre);
    // "Alterar Bom para": the date dialog on the row's date; true when a new date was written.
    bool AlteraBomPara(int iLinhas, int iCodPgt, const QDate& atual, const RecebimentoDocumento::Escolhe& escolhe);
    // "Alterar observação": true with the note written in sObs.
    bool AlteraObservacao(int iLinhas, int iCodPgt, int iCodFatura, QString& sObs, const RecebimentoDocumento::Escolhe& escolhe);

    static QString SemLinhas();
};
