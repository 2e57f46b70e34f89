#pragma once
// The parties of a counter sale or a sales quote, without the widgets: the customer (defined at any status but
// "CANCELADA", transferred, removed back to the counter customer), the seller, the customer's
// representative, the deliverer and the delivery charge. A customer change moves the payments,
// their finance entries, the change entries and the invoices that hold the sale with it, in the
// same unit of work as the sale row, so a sale is never left apart from its money; a quote has
// no money, so only its row changes, through its edit and change guard. The texts and the guards
// where the quote differs are the record's (TVenda::TextosPartes and its virtual steps). The pickers
// are opened by class name and return their choice.
#include "core/Mensagens.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TVenda;

class TPartesVenda {
public:
    TPartesVenda(TDMPrincipal& principal, TVenda& venda);

    // How the customer finder is opened by class name (its reply); by default dimmed over pai.
    std::function<Janelas::TResposta(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // How a picker that returns its choice is opened by class name (invalid for none); by default
    // Janelas::AbreEscolhaEsmaecido over pai.
    std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)> EscolheJanela;
    // A blocked customer the user may release (TFrmCliBloq); true when released.
    std::function<bool(int iCodCli)> LiberaClienteBloqueado;
    // The window's "Salvar" of a sale in progress (false when it did not save).
    std::function<bool()> Salva;
    QWidget* pai = nullptr;
    QString sCampoFoco; // "EdtPesq" after No to the save question

    // ---- the customer ----------------------------------------------------------------------------
    bool DefineCliente();    // "Definir"
    bool TransfereCliente(); // "Transferir para outro Cliente" (right 134)
    bool RemoveCliente();    // "Remover cliente da venda" (right 134)
    // The sale and its money to customer iCodCli in one unit of work (throws TErroBanco).
    void PassaAoCliente(int iCodCli, const QString& sNome, int iCodRep);

    // ---- seller, representative, deliverer, delivery charge ---------------------------------------
    bool SelecionaVendedor();
    bool VendedorPorCodigo(const QString& sTexto); // code + Enter
    bool RemoveVendedor();
    bool SelecionaRepresentante();
    bool RemoveRepresentante();
    bool SelecionaEntregador();
    bool EntregadorPorCodigo(const QString& sTexto);
    bool RemoveEntregador();
    // "Definir valor da entrega": a prompt left with Esc keeps the charge as it was.
    bool DefineTaxaEntrega();

private:
    Janelas::TResposta abre(const QString& sClasse, const Janelas::Propriedades& props);
    // The code a picker chose, 0 for none.
    int escolhe(const QString& sClasse, const Janelas::Propriedades& props);
    bool guardaTransferencia(const QString& sPergunta);
    int escolheCliente(const QString& sBloqueado);
    // The row to that customer, with its money on a sale; false (after the notice) when refused.
    bool mudaCliente(int iCodCli, const QString& sNome, int iCodRep);
    void registraTransferencia(int iDe, int iPara);
    bool grava(const char* coluna, const QVariant& valor, bool bReabre = false);
    // A party taken off the sale (coluna back to -1) after sPergunta; with none set, sNenhum as a
    // notice of that kind.
    bool tiraParte(const char* coluna, TTipoMensagem tipoNenhum, const QString& sNenhum, const QString& sPergunta, bool bReabre = false);
    // A code typed for a party: false when empty or without a sale, with a notice when not a number.
    bool leCodigo(const QString& sTexto, int& cod);

    TDMPrincipal& m_p;
    TVenda& m_v;
};
