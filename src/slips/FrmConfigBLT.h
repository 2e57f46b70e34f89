#pragma once
// "CONFIGURAÇÕES DE BOLETO": one slip agreement at a time, in the groups "DADOS DA CONFIGURAÇÃO",
// "DADOS BANCÁRIOS", "DADOS DO CEDENTE" and "INFORMAÇÕES"; F2 first, F3 previous, F4 next, F5
// last, F6 new, F7 save, F8 cancel, Esc closes. Each edit is named after its column (CM_NOM_CFG
// ...) and limited to its width. "Gerar um boleto de Teste" saves its PDF and its remittance where
// the user picks. An empty table opens on a new row. Rules: TConfigBLT.
#include "slips/ConfigBlt.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TDUDuRozide;

class TFrmConfigBLT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigBLT(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmConfigBLT() override;

    QPushButton *BtnPrimeiro = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr, *BtnUltimo = nullptr;
    QPushButton *BtnNovo = nullptr, *BtnSalvar = nullptr, *BtnCancel = nullptr, *BtnApagar = nullptr;
    QPushButton *BtnPadrao = nullptr, *BtnAjuda = nullptr, *BtnComoFicara = nullptr, *BtnTeste = nullptr;
    QPushButton* BtnMassaCaixa = nullptr;
    QLabel* LblJuros = nullptr;
    QLabel* LblPerJuros = nullptr;

    // the editor of a column
    QWidget* Campo(const QString& sColuna) const { return m_campos.value(sColuna); }
    void DefineTexto(const QString& sColuna, const QString& sValor);
    // The row as the window shows it.
    Boletos::TLinha Linha() const;
    int iAtual = -1; // the row shown; -1 a new one
    QList<Boletos::TLinha> linhas;

    // Paths the save dialogs answer in tests (empty: ask the user).
    QString sCaminhoPDF, sCaminhoRemessa;
    // The draws of the Caixa test set in tests, 0 to 98 (empty: pseudo-random).
    std::function<int()> sorteio;

public slots:
    void BtnPrimeiroClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnUltimoClick();
    void BtnNovoClick();
    bool BtnSalvarClick();
    void BtnCancelClick();
    void BtnApagarClick();
    void BtnPadraoClick();
    void BtnAjudaClick();
    void BtnComoFicaraClick();
    void BtnTesteClick();
    void BtnMassaCaixaClick();
    void TrocaJuros();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void recarrega(int iCodMostrar);
    void mostra(const Boletos::TLinha& l);
    // The test slips' PDF and remittance, each after its notice, where the user picks.
    void salvaTeste(const Boletos::TLinha& cfg, const QString& sAvisoPdf, const QString& sAvisoRemessa);
    QString caminho(const QString& sFiltro, const QString& sProposto, const QString& sTeste);
    TDMPrincipal& m_p;
    TConfigBLT m_logica;
    QHash<QString, QWidget*> m_campos;
    Boletos::TLinha m_mostrada; // the row as last shown, to tell an unsaved change
    std::unique_ptr<TDUDuRozide> m_boleto;
};
