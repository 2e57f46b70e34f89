#pragma once
// The frame of the small tax-settings windows (PIS and COFINS, IPI, the ICMS of NFC-e and SAT,
// fuel data): one row of a TLinhaTributo, in edit or insert from the moment the window shows.
// "Salvar" stores it and closes once it is stored; "Cancelar" drops the change and closes. How the
// other ways out behave is the window's (TFechamento): Esc and Alt+F4 may act as "Cancelar", and
// closing otherwise (the close box) may ask "Deseja salvar as alterações?" (Yes saves, and the
// window stays open when the row was not stored; No drops the change) or drop the change unasked.
#include <QDialog>
#include <QString>
#include <QVariant>

class QCloseEvent;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QWidget;
class TDMPrincipal;
class TLinhaTributo;

class TFrmTributoLinha : public QDialog {
    Q_OBJECT
public:
    struct TFechamento {
        bool bTeclasCancelam = true;   // Esc and Alt+F4 as "Cancelar"
        bool bPerguntaAoFechar = true; // the close box asks; else it drops the change
    };

    TFrmTributoLinha(TDMPrincipal& principal, QWidget* parent, TFechamento fechamento);

    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The product's read-only group "PRODUTO" (description, unit, codes, manufacturer), filled by
    // MostraProduto.
    QGroupBox* CriaGrupoProduto();
    void MostraProduto(int iCodEst);

    // A rate as the window shows it: "#0.00" (or the column's places), a typed text as typed.
    static QString TextoNumero(const QVariant& v, int iCasas = 2);
    // What a box hands the row: null for a blank box, else the text as typed.
    static QVariant ValorDaCaixa(const QLineEdit* e);

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void reject() override; // Esc

protected:
    virtual TLinhaTributo& linha() = 0;
    virtual void abre() = 0;   // reads the row (and whatever the window shows beside it)
    virtual void mostra() = 0; // the row into the controls
    virtual bool salva();      // the row's save, with the window's own part
    virtual void focaCampo(const QString& sCampo) { (void)sCampo; }
    virtual void focaInicio() {}
    // The buttons in a row at the bottom of the layout.
    QWidget* CriaBotoes();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    TDMPrincipal& m_p;

private:
    bool salvaMostrando();
    void sai(int resultado);

    TFechamento m_fechamento;
    bool m_abriu = false;
    bool m_saindo = false;
    QLineEdit* m_produto[6] = {};
};
