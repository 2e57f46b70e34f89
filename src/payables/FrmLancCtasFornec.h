#pragma once
// "ENTRADA DE PRODUTOS - CONTA A PAGAR": the bills of one purchase entry in the older accounts
// table, edited in the grid one row at a time (each save checked and committed), split into
// instalments with "Lançar pagamento" and deleted with "Excluir pagamento". The opener sets
// iCodNF before showing it. Closing saves a pending row and stamps the entry's supplier and
// number on its bills.
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class TDelegadoEscolhaGrade;
class TLancCtasFornec;

class TFrmLancCtasFornec : public TFrmCadastroGrade {
    Q_OBJECT
    Q_PROPERTY(int iCodNF MEMBER iCodNF)
public:
    explicit TFrmLancCtasFornec(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmLancCtasFornec() override;

    int iCodNF = -1;

    QLineEdit* EdtTotalEntrada = nullptr;  // "Total da Entrada"
    QLineEdit* EdtTotalLancado = nullptr;  // "Total Lançado"
    QLineEdit* EdtDividaRestante = nullptr; // "Dívida restante"
    QPushButton* BtnLancarPagamento = nullptr; // "Lançar pagamento"
    QPushButton* BtnExcluirPagamento = nullptr; // "Excluir pagamento"
    QMenu* PopupMenu1 = nullptr;
    QAction* LancarPagamento1 = nullptr;
    QAction* ExcluirPagamento1 = nullptr;

    TLancCtasFornec& Logica() { return *m_logica; }

public slots:
    void BtnLancarPagamentoClick();
    void BtnExcluirClick() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFrmLancCtasFornec(TDMPrincipal& principal, std::unique_ptr<TLancCtasFornec> logica, QWidget* pai);
    void mostraTotais();

    std::unique_ptr<TLancCtasFornec> m_logica;
    TDelegadoEscolhaGrade* m_bancos = nullptr;
    bool m_aberta = false;
};
