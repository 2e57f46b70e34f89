#pragma once
// "CONTROLE DE CHEQUES": the cheques received, filtered by customer, status, period, bank,
// agency, destination, number and account, with their total; the grid's "Baixa" and "Fluxo",
// the marks, the bulk settle, cash-flow and deposit, the destinations (a supplier or a typed
// recipient) and their return, the account change, the data dialog, the prints and the CSV.
// Rules: TCtrChq; the frame: TFrmCtrRecebimentos.
#include "receivables/CtrChq.h"
#include "receivables/FrmCtrRecebimentos.h"

class QComboBox;
class QTimer;

class TFrmNovoCtrChq : public TFrmCtrRecebimentos {
    Q_OBJECT
public:
    explicit TFrmNovoCtrChq(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrChq Logica;

    QComboBox* CmbBanco = nullptr;
    QComboBox* CmbAgencia = nullptr;
    QLineEdit* EdtDestino = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    QComboBox* CmbBcoConta = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPushButton* BtnMarcar = nullptr; // "Marcar todos" / "Desmarcar todos"
    QMenu* MnuDepositar = nullptr;    // "Depositar marcados", one entry per account
    QTimer* TimerDeposito = nullptr;
    int iCodBcoDep = -1;

    // What the filter fields select now; the grid shows what they selected at the last listing.
    TFiltroCtrChq Filtro() const;
    // The cheques the grid shows, all of them or the marked ones: a field edited and not yet
    // applied changes nothing here, nor does a cheque another station added since the listing.
    QList<TLinhaCtrChq> Linhas(bool bMarcados);
    void MarcarTodos();
    void Imprimir(bool bDetalhada);
    // "Depositar marcados" into that account (after the timer, as the menu closes first).
    void Depositar(int iCodBco);

protected:
    bool lista() override;
    void inicia() override;
    void altera(int iLinha, const QString& sCampo, const QVariant& valor) override;
    void imprime(bool bDetalhada) override { Imprimir(bDetalhada); }
    void alteraDados() override;

private:
    void executa(const std::function<void()>& acao, bool bLimpaMarcas);
    void preencheContas();
    QSet<int> mostrados() const; // CM_COD_PGT of the grid's rows

    TFiltroCtrChq m_listado; // the filter the grid was listed with
};
