#pragma once
// "Selecionar NF-e": the key of an earlier NF-e, chosen from the documents the system issued
// ("EMITIDA PELO SISTEMA") or read from an NF-e XML file ("ARQUIVO XML"). Opened by class name;
// the window ends with OK and the key as its choice (property escolha). Rules: SelNFe.h.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/nfe/preparacao/SelNFe.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class TGrupoPeriodo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TDMPrincipal;

class TFrmSelNFe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelNFe(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    // "EMITIDA PELO SISTEMA"
    QLineEdit* EdtDestinatario = nullptr;
    TGrupoPeriodo* Periodo = nullptr; // "Mês", "De" and "até"
    QComboBox *CmbStatus = nullptr, *CmbOperacao = nullptr;
    QTableView *GridNFe = nullptr, *GridDetalhes = nullptr;
    QStandardItemModel *QryCabNFE = nullptr, *QryDetalhes = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    // "ARQUIVO XML"
    QPushButton *BtnArquivo = nullptr, *BtnSelecionarXml = nullptr;
    QPlainTextEdit* MemoXML = nullptr;
    QLineEdit *EdtModelo = nullptr, *EdtSerie = nullptr, *EdtNumero = nullptr, *EdtChave = nullptr, *EdtNatOpe = nullptr,
              *EdtAmbiente = nullptr, *EdtFinalidade = nullptr, *EdtFormaPgt = nullptr, *EdtFrete = nullptr;
    QLineEdit *EdtBC = nullptr, *EdtICMS = nullptr, *EdtBCST = nullptr, *EdtST = nullptr, *EdtDesc = nullptr,
              *EdtSeg = nullptr, *EdtVFrete = nullptr, *EdtProd = nullptr, *EdtCOFINS = nullptr, *EdtPIS = nullptr,
              *EdtIPI = nullptr, *EdtII = nullptr, *EdtNF = nullptr, *EdtOutro = nullptr;

    // The key read from the file.
    QString sChaveNFE;
    // The key chosen; empty until one is.
    std::optional<QString> Chave() const { return m_chave; }
    QVariant Escolha() const { return Janelas::Variante(m_chave); }

public slots:
    void Filtra();
    void BtnSelecionarClick();
    void BtnArquivoClick();
    void BtnSelecionarXmlClick();
    // The file's checks, then its figures into the page; false when it was refused.
    bool CarregaArquivo(const QString& sCaminho);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraOrigens();
    int linhaAtual() const;
    SelNFe::TFiltro filtro() const;

    TDMPrincipal& m_p;
    QList<SelNFe::TDocumento> m_docs;
    std::optional<QString> m_chave;
};
