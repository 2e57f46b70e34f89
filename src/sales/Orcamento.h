#pragma once
// The sales-quote record: a TAB_VND_BAL row of kind "ORÇAMENTO", shown and changed by the same
// rules as the counter sale (TVenda) with the quote's differences. A new quote has no situation
// and is valid until the server date plus CM_VALID_ORC days (1 for a negative setting, 0 for
// none); "Salvar" numbers it from GEN_NUM_ORC, never asks for a named customer and writes "FEZ
// ORÇAMENTO". Its change guard refuses a row that became a sale (here or at another station, then
// the last quote is shown), a closed status and an expired validity; the validity change is the
// one way past the last. A row marked in TAB_CTR_EFT_VND (OrcamentoConversao.h) is never posted as
// a quote again. The quote's lines are "OC": a quote holds no stock. Its customer, representative
// and deliverer change the row alone (there is no money to follow), each behind the change guard.
#include "sales/Venda.h"

#include <QDate>

class TItensVenda;

class TOrcamento : public TVenda {
public:
    explicit TOrcamento(TDMPrincipal& principal);

    // Set by the validity change: the next change guard skips the expiry test.
    bool bAltValidade = false;

    bool PodeAlterarVenda(int iCodVnd) override;
    bool PodeDefinirCliente() override;
    bool ClienteLevaDinheiro() const override { return false; }
    bool PodeMudarEntregador(bool bRemover, bool& bReabre) override;
    bool Posta() override;
    bool Salva() override;

    // The last quote (of the customer while the filter is on), or none shown: false.
    bool VaiParaUltimo();
    // "Esse orçamento já foi efetivado ...": the notice, the last quote shown.
    void OrcJaEfetivado();

    // "Alterar válidade do orçamento": the guard (expiry skipped), right 141, the date asked
    // ("DATA"); any date is taken, a past one too. False when nothing changed.
    bool AlteraValidade();
    // "Cancelar orçamento" (right 155) and "Reabrir orçamento" (right 156): the status moved by
    // a conditional update from the status the decision was made on, with its audit line.
    bool CancelaOrcamento();
    bool ReabreOrcamento();
    // "Atualizar valor dos produtos": every line of a catalogue product takes its price of the
    // quote's table again, in one unit of work; a line whose product is gone keeps its value.
    bool AtualizaValores(TItensVenda& itens);

    static constexpr int kTelaValidade = 141;
    static constexpr int kTelaCancelar = 155;
    static constexpr int kTelaReabrir = 156;

protected:
    QVariant SituacaoNova() const override { return QVariant(); }
    QVariant ValidadeNova() override;
};
