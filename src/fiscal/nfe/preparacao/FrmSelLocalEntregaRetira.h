#pragma once
// "SELECIONAR LOCAL": the delivery or pick-up places a document may name, with their registers.
// Opened by class name (Janelas::AbreModalEsmaecido("TFrmSelLocalEntregaRetira", ...)) with:
//   bLocRetirada (bool) pick-up places (all of them) when true; delivery places otherwise;
//   icodCli      (int)  the document's customer: above 0 lists that customer's delivery places;
//   iCodFor      (int)  the document's supplier: with no customer, lists its delivery places
//                       (0: the places of no supplier).
// The window ends with OK and the chosen place's key as its choice (property escolha: CM_COD_LOC
// of TAB_LOC_ENTRG, or CM_COD_RETIR of TAB_LOC_RETIR); closed otherwise, it chose none. "Novo"
// and "Alterar" open TFrmCadLocEntrega or
// TFrmCadLocRetirada (a new delivery place takes the document's party).
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/nfe/preparacao/LocaisNFe.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

class TFrmSelLocalEntregaRetira : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bLocRetirada MEMBER bLocRetirada)
    Q_PROPERTY(int icodCli MEMBER icodCli)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelLocalEntregaRetira(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelLocaisNFe Selecao;
    bool bLocRetirada = false;
    int icodCli = 0;
    int iCodFor = 0;

    QTableView* GridLocais = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    QVariant Escolha() const { return Janelas::Variante(Selecao.Escolha()); }

public slots:
    void Carrega();
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int linhaAtual() const;
    QString classeCadastro() const;

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
