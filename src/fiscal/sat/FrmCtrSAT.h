#pragma once
// "CONTROLE DE SAT CF-e": the CF-e of a period ("Mês", "De", "até") and situation ("Todos",
// "Emitidos", "Cancelados", "Preparados") with their total, "Imprimir CF-e", "Salvar em PDF",
// "Enviar CF-e por e-mail", "Cancelar  último CF-e", "Configurações", "Gerar arquivo", "Extrair
// LOG", "Imprimir Relação", "Salvar em *. CSV", "Instruções" and "Fechar"; the grid's menu saves
// one row's XML or prints it; a double click opens the CF-e in its preparation window. Rules:
// TCtrSAT, the report TFrmDMImpCtrSAT.
#include <QDate>
#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QMenu;
class QToolButton;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmCtrSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrSAT(TDMPrincipal& principal, QWidget* parent = nullptr);

    QDateEdit *EdtDe = nullptr, *EdtAte = nullptr;
    QComboBox* CmbSituacao = nullptr;
    QLineEdit* EdtDestinatario = nullptr;
    QLabel* LblTotal = nullptr;
    QTableWidget* Grid = nullptr;
    QComboBox* CmbMes = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnSalvarPDF = nullptr, *BtnEmail = nullptr, *BtnCancelar = nullptr,
                *BtnConfiguracoes = nullptr, *BtnFechar = nullptr, *BtnGerarArquivo = nullptr, *BtnExtrairLog = nullptr,
                *BtnImprimirRelacao = nullptr, *BtnCSV = nullptr;
    QToolButton* BtnInstrucoes = nullptr;
    QMenu* PopGrid = nullptr; // "Salvar *.XML do SAT CF-e", "... do CANCELAMENTO ...", "Imprimir"
    // The paths and the typed address, as the save and folder dialogs and the input box give
    // them; a test sets them before the click and no dialog opens.
    QString sCaminhoPDF, sEmailDigitado, sPastaArquivos, sCaminhoXml, sCaminhoLog, sCaminhoCSV;
    // The list's report made for "Imprimir Relação"; by default its preview. A test looks at it
    // instead (a PDF of it, say).
    std::function<void(class TFrmDMImpCtrSAT&)> MostraRelacao;

    void Filtra();
    int CodSelecionado() const; // the selected row's CF-e, -1 for none
    QList<int> Listados() const { return m_chaves; }

public slots:
    void BtnImprimirClick();
    void BtnSalvarPDFClick();
    // The drop-down's entries: 0 the customer's SPED address, 1 the company's, 2 one typed.
    void EmailClick(int iDestino);
    void BtnCancelarClick();
    void BtnConfiguracoesClick();
    void GridDblClick();
    void MesChange(int iMes); // 0 January .. 11 December
    void DataEditada(QDateEdit* campo);
    void BtnGerarArquivoClick();
    void BtnExtrairLogClick();
    void BtnImprimirRelacaoClick();
    void BtnCSVClick();
    void SalvaXmlClick(bool bCancelamento);

private:
    TDMPrincipal& m_p;
    QList<int> m_chaves;
    qint64 m_total = 0; // the list's total, in cents
    static QString TextoTotal(qint64 centavos);
    QDate m_deAnterior, m_ateAnterior; // the period of the last filter, given back after a bad date
    QString m_sSituacaoAplicada, m_sDestinatarioAplicado; // the rest of the last filter
    // The list of that filter into the grid.
    void lista(const QDate& de, const QDate& ate, const QString& sSituacao, const QString& sDestinatario);
};
