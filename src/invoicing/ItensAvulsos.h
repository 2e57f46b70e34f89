#pragma once
// Loose items ("itens avulsos"): charges an invoice carries besides its documents, picked from a
// small register with a suggested value.
// - TCadItemAvulso, the register TAB_ITEM_AVULSO ("CADASTRO DE ITENS AVULSOS"): a description
//   that is never blank nor another item's (upper-cased before the comparison, so "taxa" and
//   "TAXA" are one item; the database holds the rule too: UNQ_ITEM_AVULSO_DES) and a value.
// - TAddItemAvulso, the pick ("ADICIONAR ITEM AVULSO"): the items containing the typed text;
//   choosing one asks its value (the item's as suggestion; a value left with Esc adds nothing,
//   0 only after a confirmation) and returns the item with the value given (the value also in
//   the main module's dValorInformado, as the value prompt leaves it).
// - ItensAvulsos::AdicionaNaFatura, the invoice's "Item Avulso": screen right 237, the pick
//   window by class name, and the "AVULSO" item with the invoice's totals in one unit of work.
// The invoice item copies the description and the value, so a later change of the register
// never touches an invoice.
#include "core/Dinheiro.h"
#include "ui/Cadastro.h"

#include <QMetaType>
#include <QString>
#include <QVector>

#include <optional>

class QWidget;
class TDMPrincipal;

class TCadItemAvulso {
public:
    explicit TCadItemAvulso(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Apagar" and "Excluir item": "Nenhum item cadastrado para ser apagado." without a row,
    // otherwise "Deseja apagar esse item?" and, on Yes, the deletion. True when deleted.
    bool Apaga();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
};

class TAddItemAvulso {
public:
    explicit TAddItemAvulso(TDMPrincipal& principal) : m_p(principal) {}
    struct TItem {
        int iCodItem = 0;
        QString sDescricao;
        TCentavos dValor;
    };
    // The items whose description contains the trimmed text (every item when it is blank), by
    // description.
    void Abre(const QString& sPesquisa);
    const QVector<TItem>& Itens() const { return m_itens; }
    // "Selecionar", a double click or Enter on that row: true when the window is to close with
    // the item chosen, its value the one given.
    bool Seleciona(int iLinha);
    // The item chosen with the value given; empty until one is.
    std::optional<TItem> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    QVector<TItem> m_itens;
    std::optional<TItem> m_escolha;
};
Q_DECLARE_METATYPE(TAddItemAvulso::TItem)

namespace ItensAvulsos {

inline constexpr int kTelaItemAvulso = 237;

// Adds the loose item to the invoice: the "AVULSO" item (no document, not from the portfolio)
// and the invoice's subtotal and total, one unit of work. The item's key; throws TErroBanco.
int InsereNaFatura(TDMPrincipal& principal, int iCodFatura, const QString& sDescricao, TCentavos dValor);

// The invoice's "Item Avulso": the right of screen 237 unless bSemDireito (a loose invoice's
// "Adicionar"), the pick window over `janela`, and the item of the choice. The item's key, -1
// when nothing was added.
int AdicionaNaFatura(TDMPrincipal& principal, QWidget* janela, int iCodFatura, bool bSemDireito = false);

} // namespace ItensAvulsos
