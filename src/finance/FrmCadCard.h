#pragma once
// "CADASTRO DE CARTÕES": the cards by brand in a grid "Bandeira", "Tipo de cartão", "Tarifa(%)",
// "Recebimento/dia" and "Operadora" (brand, type and operator chosen from lists); Down below the
// last row adds one. "Cadastro de Bandeiras" and "Cadastro de Operadoras" open those registers and
// read everything again; the grid's context menu deletes a card or moves its payments to another.
// It closes by "Fechar" or Esc only while no two cards share brand and type. Rules: TCadCard.
#include "finance/CadCard.h"
#include "finance/FrmCadastroTransferivel.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class TDelegadoEscolhaGrade;

class TFrmCadCard : public TFrmCadastroTransferivel {
    Q_OBJECT
public:
    explicit TFrmCadCard(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadCard& Logica() { return *m_logica; }

    QPushButton* BtnBandeiras = nullptr;  // "Cadastro de Bandeiras"
    QPushButton* BtnOperadoras = nullptr; // "Cadastro de Operadoras"
    QPushButton* BtnInstrucoes = nullptr;
    QLabel* LblComoPreencher = nullptr;   // "Recebimento/ dia  - como preencher"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Apagarcartao1 = nullptr;     // "Apagar cartão"
    QAction* ApagareTransferir1 = nullptr; // "Apagar e Transferir para outro cartão"

public slots:
    void BtnBandeirasClick();
    void BtnOperadorasClick();
    void Apagarcartao1Click();
    void ApagareTransferir1Click();
    void LblComoPreencherClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFrmCadCard(TDMPrincipal& principal, std::unique_ptr<TCadCard> logica, QWidget* parent);
    void releTudo();
    std::unique_ptr<TCadCard> m_logica;
    TDelegadoEscolhaGrade* m_bandeiras = nullptr;
    TDelegadoEscolhaGrade* m_operadoras = nullptr;
};
