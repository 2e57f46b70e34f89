#pragma once
// "TROCO DO VALE COMPRA": how the change of a voucher that pays more than is due is given, with
// the buttons "Sem troco", "Pago em dinheiro" and "Novo vale compra". It has no border icons and
// ends only through one of them: Alt+F4 and Esc say "Escolha a opção de troco.". Accepted with the
// choice as the window's (property escolha, a TTrocoEscolhido). Rules: TTrocoValeCompra.
#include "invoicing/TrocoValeCompra.h"
#include "context/Escolha.h"

#include "ui/DialogoTrancado.h"

class QLabel;
class QPushButton;

class TFrmTrocoValeCompra : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(double dTroco READ troco WRITE setTroco)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(bool bDevolucao MEMBER bDevolucao)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmTrocoValeCompra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QVariant Escolha() const { return Janelas::Variante(m_escolha); }

    TCentavos dTroco;
    double troco() const { return dTroco.Reais(); }
    void setTroco(double v) { dTroco = TCentavos::DeReais(v); }
    int iCodCli = -1;
    bool bDevolucao = false;

    QLabel* LblTroco = nullptr;
    QPushButton* BtnSemTroco = nullptr;
    QPushButton* BtnPagoDinheiro = nullptr;
    QPushButton* BtnNovoVale = nullptr;

public slots:
    void FormShow();
    void BtnSemTrocoClick();
    void BtnPagoDinheiroClick();
    void BtnNovoValeClick();

protected:
    void showEvent(QShowEvent* e) override;
    void AvisaSaida() override;

private:
    TTrocoValeCompra logica();
    void conclui(const TTrocoValeCompra& t, bool bFecha);
    TDMPrincipal& m_p;
    std::optional<TTrocoEscolhido> m_escolha;
};
