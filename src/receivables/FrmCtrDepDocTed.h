#pragma once
// "CONTROLE DE RECEBIMENTOS EM DEPÓSITO DOC. TED.": the deposit, DOC and TED receipts ("DEP")
// filtered by customer, status ("Todos", "Quitados", "Pendentes", "Vencidos"), period, account
// ("Banco/Conta", read again at each drop) and the number option (clear at every opening), with
// their total; the grid's "Baixa" and "Fluxo", the bulk settle and cash-flow marks of the whole
// list ("Opções"), the payment-data dialog (double-click or "Alterar Dados"), the normal and
// detailed prints and the CSV. Rules: TCtrDepDocTed; the frame: TFrmCtrRecebimentos.
#include "receivables/CtrDepDocTed.h"
#include "receivables/FrmCtrRecebimentos.h"

#include "context/Janelas.h"

#include <functional>

class QComboBox;

class TFrmCtrDepDocTed : public TFrmCtrRecebimentos {
    Q_OBJECT
public:
    explicit TFrmCtrDepDocTed(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrDepDocTed Logica;
    QComboBox* CmbBcoConta = nullptr;
    QLineEdit* EdtTotal = nullptr;

    // How the payment-data dialog is opened (by class name, this window dimmed).
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> Abre;

    TFiltroCtrDepDocTed Filtro() const;
    // "Banco/Conta" read again: "Todas", then every account's name; the choice kept when it is still there.
    void RecarregaContas();
    void MarcaBaixaTodos();
    void MarcaFluxoTodos();
    void Imprimir(bool bDetalhada);

protected:
    bool lista() override;
    void inicia() override;
    void altera(int iLinha, const QString& sCampo, const QVariant& valor) override;
    void imprime(bool bDetalhada) override { Imprimir(bDetalhada); }
    void alteraDados() override;
};
