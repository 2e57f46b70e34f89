#pragma once
// "PESQUISAR ORDEM DE SERVIÇO": service orders listed by period, status, customer and vehicle or
// plate; the one chosen is the window's choice (property escolha, a TDocumentoEscolhido).
// TFrmPesquisaDocumento is what it shares with the sale search TFrmPesquisarVenda.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "services/SelOS.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TFrmPesquisaDocumento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    TFrmPesquisaDocumento(TDMPrincipal& principal, TTipoDocumento tipo, QWidget* parent);
    ~TFrmPesquisaDocumento() override;

    TPesquisaDocumento& Pesquisa() { return *m_pesquisa; }
    QVariant Escolha() const { return Janelas::Variante(m_pesquisa->Escolha()); }
    // iCodCliSel (1: every customer) and sDatAnt are the search's and this window's fields.
    QString sDatAnt;

    // The status boxes, in TStatusFiltro's order ("Todas" first).
    QCheckBox* ChkTodas = nullptr;
    QCheckBox* ChkAberto = nullptr;     // "Em Aberto"
    QCheckBox* ChkCaixa = nullptr;      // "No Caixa"
    QCheckBox* ChkCanceladas = nullptr; // "Canceladas"
    QCheckBox* ChkCarteira = nullptr;   // "Em Carteira"
    QCheckBox* ChkFaturadas = nullptr;  // "Faturadas"
    QCheckBox* ChkQuitada = nullptr;    // "Quitada" / "Quitadas"
    QDateEdit* EdtDe = nullptr;
    QDateEdit* EdtAte = nullptr;
    QComboBox* CmbMes = nullptr;
    QRadioButton* RadEntrada = nullptr; // orders only: "Data de Entrada"
    QRadioButton* RadSaida = nullptr;   // "Data de Saída"
    QLineEdit* EdtVeiculo = nullptr;    // orders only: "VEÍCULO - PLACA"
    QRadioButton* RadVeiculo = nullptr;
    QRadioButton* RadPlaca = nullptr;
    QLineEdit* EdtCliente = nullptr;    // "CLIENTE"
    QPushButton* ImgCliente = nullptr;  // the customer search
    QPushButton* BtnTodos = nullptr;    // "Todos"
    QTableView* GridDocumentos = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void Filtra();
    void ChkStatusClick(int caixa, bool bMarcada);
    void EdtDeExit();
    void EdtAteExit();
    void CmbMesChange(int indice);
    void GridTitleClick(int coluna);
    void ImgClienteClick();
    void BtnTodosClick();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Sets the period from the server's date: on show for orders, on creation for sales.
    void IniciaPeriodo();

private:
    void mostraFiltros();
    TDMPrincipal& m_p;
    TTipoDocumento m_tipo;
    std::unique_ptr<TPesquisaDocumento> m_pesquisa;
    QList<QCheckBox*> m_caixas;
    bool m_mostrada = false;
    bool m_sincronizando = false;
};

class TFrmPesquisarOS : public TFrmPesquisaDocumento {
    Q_OBJECT
public:
    explicit TFrmPesquisarOS(TDMPrincipal& principal, QWidget* parent = nullptr);
};
