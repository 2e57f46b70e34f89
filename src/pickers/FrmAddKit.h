#pragma once
// "ADICIONAR KIT": the kits found by name and by the vehicle they apply to (a simple text or the
// attributes of one application row), the items and application lines of the kit selected.
// "Incluir KIT" (or Enter or a double click on the kit) hands every item to the document's
// IDestinoKit after the question and closes; a double click on an item hands that item alone.
// The opener says which document it is (bOS, bOrc, bOrcAvu, bVenda, bOrcVenda), whether only
// catalogue products are taken (bPcEstq, first read from the settings) and the document's vehicle
// (iCodCtrVec), whose attributes the specific filter starts with. The rules are TAddKit's.
#include "pickers/AddKit.h"

#include <QDialog>
#include <QList>
#include <QString>

class IDestinoKit;
class TDMPrincipal;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextEdit;

class TFrmAddKit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bOS MEMBER bOS)
    Q_PROPERTY(bool bOrc MEMBER bOrc)
    Q_PROPERTY(bool bOrcAvu MEMBER bOrcAvu)
    Q_PROPERTY(bool bVenda MEMBER bVenda)
    Q_PROPERTY(bool bOrcVenda MEMBER bOrcVenda)
    Q_PROPERTY(bool bPcEstq MEMBER bPcEstq)
    Q_PROPERTY(int iCodCtrVec MEMBER iCodCtrVec)
public:
    TFrmAddKit(TDMPrincipal& principal, QWidget* pai = nullptr);

    bool bOS = false;
    bool bOrc = false;
    bool bOrcAvu = false;
    bool bVenda = false;
    bool bOrcVenda = false;
    bool bPcEstq = false;
    int iCodCtrVec = -1;
    IDestinoKit* Destino = nullptr; // the document the items go to

    QLineEdit* EdtPesqKit = nullptr;
    QTabWidget* PageAplicacao = nullptr;
    QWidget* TabAplicSimples = nullptr;
    QWidget* TabAplicEspecifica = nullptr;
    QLineEdit* EdtPesqVec = nullptr;
    QCheckBox* ChkFiltroAplicSimples = nullptr;
    QCheckBox* chkMontadora = nullptr;
    QCheckBox* chkModelo = nullptr;
    QCheckBox* chkVersao = nullptr;
    QCheckBox* chkAno = nullptr;
    QCheckBox* chkMotor = nullptr;
    QCheckBox* chkCombustivel = nullptr;
    QCheckBox* chktransmissao = nullptr;
    QCheckBox* chkCor = nullptr;
    QComboBox* DbCmbMontadora = nullptr;
    QComboBox* DbCmbModelo = nullptr;
    QComboBox* DbCmbVersao = nullptr;
    QComboBox* cmbAno = nullptr;
    QComboBox* dbCmbMotor = nullptr;
    QComboBox* dbCmbcombustivel = nullptr;
    QComboBox* dbCmbTransmissao = nullptr;
    QComboBox* DbCmbCor = nullptr;
    QTableWidget* DbgridKit = nullptr;
    QTableWidget* DbGridItemKit = nullptr;
    QStackedWidget* StkAplicacao = nullptr;
    QTableWidget* dbGridAplicacao = nullptr;
    QTextEdit* DbRichAplic = nullptr;
    QCheckBox* ChkAtuValKit = nullptr; // "Atualizar valores dos produtos cadastrados no estoque ao incluir na OS."
    QPushButton* Btnkit = nullptr;     // "Novo KIT"
    QPushButton* BitBtn3 = nullptr;    // "Atualizar valores do KIT selecionado"
    QPushButton* BtnIncluirKit = nullptr;
    QPushButton* BtnIncluirItem = nullptr;
    QPushButton* BtnFechar = nullptr;

    // The filter as the controls stand.
    TFiltroKit FiltroAtual() const;
    void Filtra();
    void CarregaItens();
    // The whole kit selected; the window closes when it was handed on.
    void IncluiKit();
    // The item selected, alone; the window stays open.
    void IncluiItem();
    void BitBtn3Click();
    void BtnkitClick();

    // The attribute lists: "any" (-1) first, then the source's rows; the entry of the code given
    // is selected (the first when there is none).
    void CarregaCmbMontadora(int iSeleciona);
    void CarregaModelos(int iCodMontadora, int iSeleciona);
    void CarregaVersoes(int iCodMontadora, int iCodModelo, int iSeleciona);
    void CarregaMotores(int iSeleciona);
    void CarregaCombustiveis(int iSeleciona);
    void CarregaTransmissoes(int iSeleciona);
    void CarregaCores(int iSeleciona);
    void CarregaAnos(const QString& sAnoSel);
    void CarregaStorage();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    int kitAtual() const;
    void carregaLista(QComboBox* c, const QString& sql, const QVariantList& valores, const QString& sQualquer, int iSeleciona);

    TDMPrincipal& m_p;
    TAddKit m_logica;
    QList<TItemKit> m_itens;
    bool m_mostrada = false;
    bool m_carregando = false;
};
