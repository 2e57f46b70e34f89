#pragma once
// "LEITURA DE ARQUIVO XML (NF-e)": the four-page wizard that turns a supplier's NF-e XML into a
// purchase entry. Settings and file (by path or by the DANFE barcode's key), the invoice's data,
// the sender and its supplier in the register, the staged products with their correspondents,
// then "Concluir". The pages are reached only through "Avançar" and "Anterior". The work is
// TImportaXml's; the opener (the entries list, the orders control) sets bComparaPedido and
// iCodPedido when the import starts from a purchase order.
#include "stock/ImportaXml.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;

class TFrmImportarXML : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bComparaPedido MEMBER bComparaPedido)
    Q_PROPERTY(int iCodPedido MEMBER iCodPedido)
    Q_PROPERTY(bool bImportou MEMBER bImportou)
public:
    explicit TFrmImportarXML(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmImportarXML() override;

    bool bComparaPedido = false;
    int iCodPedido = -1;
    bool bImportou = false; // an entry was written
    int iPagina = 0;

    // The DANFE barcode read by the scanner; a test answers it. Empty: cancelled.
    std::function<QString()> pedeCodigoBarras;

    TImportaXml& Logica() { return *m_imp; }

    QTabWidget* cxPageControl1 = nullptr;
    // Settings.
    QComboBox* CmbCodProd = nullptr;
    QLabel* LblCodProdUnico = nullptr;
    QComboBox* CmbCadCodProd = nullptr;
    QComboBox* CmbUsaEmi = nullptr;
    QCheckBox* ChkAtuCmp = nullptr;
    QCheckBox* ChkManValVnd = nullptr;
    QCheckBox* ChkEmbutir = nullptr;
    QCheckBox* ChkIpi = nullptr;
    QLineEdit* EdtDirCodBar = nullptr;
    QPushButton* BtnDirCodBar = nullptr;
    QPushButton* BtnSalvarCfg = nullptr;
    QLineEdit* EdtCaminho = nullptr;
    QPushButton* BtnAbrir = nullptr;
    QPushButton* BtnCodBarras = nullptr;
    QPushButton* BtnProc = nullptr;
    // Invoice.
    QLineEdit* EdtChave = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtNatOp = nullptr;
    QLineEdit* EdtAmbiente = nullptr;
    QLineEdit* EdtFinalidade = nullptr;
    QLineEdit* EdtFormaPgto = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtEmissao = nullptr;
    QDateEdit* EdtEntrada = nullptr;
    QLineEdit* EdtFrete = nullptr;
    QTableWidget* GrdTotais = nullptr;
    QPushButton* BtnCopiarChave = nullptr;
    QPushButton* BtnAnterior1 = nullptr;
    QPushButton* BtnAvancar1 = nullptr;
    // Sender.
    QTableWidget* GrdRemetente = nullptr;
    QLineEdit* EdtForCod = nullptr;
    QLineEdit* EdtForNome = nullptr;
    QLineEdit* EdtForCnpj = nullptr;
    QCheckBox* ChkNovoFornecedor = nullptr;
    QPushButton* BtnSelFornec = nullptr;
    QCheckBox* ChkAtualizaFornecedor = nullptr;
    QPushButton* BtnAnterior2 = nullptr;
    QPushButton* BtnAvancar2 = nullptr;
    // Products.
    QTableWidget* GrdItens = nullptr;
    QLineEdit* EdtCorrespondente = nullptr;
    QPushButton* BtnSelCorrespond = nullptr;
    QCheckBox* ChkItemAtuCmp = nullptr;
    QCheckBox* ChkItemManVnd = nullptr;
    QLineEdit* EdtApos = nullptr;
    QPushButton* BtnMargens = nullptr;
    QPushButton* BtnAnterior3 = nullptr;
    QPushButton* BtnConcluir = nullptr;

public slots:
    void BtnSalvarCfgClick();
    void BtnProcClick();        // "Avançar" of the settings: reading and staging
    void cxButton1Click();      // "Via código de Barras"
    void BtnAvancar1Click();
    void BtnAvancar2Click();
    void BtnSelFornecClick();
    void ChkNovoFornecedorClick();
    void BtnSelCorrespondClick();
    void BtnMargensClick();
    void BitBtn8Click();        // "Concluir"
    void BtnCopiarChaveClick();

private:
    void carregaCfg();
    bool cfgPendente() const;
    void cfgDosControles(TCfgImpXml& c) const;
    void vaiPara(int pagina);
    void mostraNFe();
    void mostraRemetente();
    void mostraItens();
    void mostraItemAtual();
    int linhaAtual() const;
    bool le(const QString& caminho);

    TDMPrincipal& m_p;
    std::unique_ptr<TImportaXml> m_imp;
    bool m_cfgEditada = false;
};
