#pragma once
// "ADICIONAR APLICAÇÃO": the vehicles a product (bKit false) or a kit (bKit true) fits, iCodPK
// being its code. One maker is confirmed, then any models with their versions, engines, fuels,
// transmissions, colours and a range of model years; "Concluir" writes one TAB_APLICACAO row per
// combination, in one unit of work (AplicacoesVeiculo::Grava). Opened modally; writes itself.
#include "products/AplicacoesVeiculo.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDMPrincipal;

class TFrmAddAplicacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(bool bKit MEMBER bKit)
public:
    explicit TFrmAddAplicacao(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmAddAplicacao() override;

    int iCodPK = -1;
    bool bKit = false;
    int iAnoMax = 0;
    std::unique_ptr<AplicacoesVeiculo::TAplicacao> Aplicacao; // set when the maker is confirmed

    QGroupBox* GrpDono = nullptr;
    QLineEdit* EdtDono = nullptr;
    QComboBox* CmbMontadora = nullptr;
    QPushButton* BtnSelMontadora = nullptr; // "Selecionar"
    QComboBox* CmbModelo = nullptr;
    QPushButton* BtnAddModelo = nullptr;
    QListWidget* LstModelos = nullptr;     // popup "Remover modelo"
    QComboBox* CmbVersao = nullptr;
    QPushButton* BtnAddVersao = nullptr;
    QListWidget* LstVersoes = nullptr;     // popup "Remover versão"
    QListWidget *ChkMotor = nullptr, *ChkCombustivel = nullptr, *ChkTransmissao = nullptr, *ChkCor = nullptr;
    QComboBox* CmbAnoDe = nullptr;
    QComboBox* CmbAnoAte = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnSelMontadoraClick();
    void BtnAddModeloClick();
    void BtnAddVersaoClick();
    void RemoverModeloClick();
    void RemoverVersaoClick();
    void BtnConcluirClick();
    void reject() override; // "Cancelar"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void listaVersoes();
    void carregaVersoes();
    int modeloSelecionado() const;

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
