#pragma once
// "CADASTRO DE TRIBUTAÇÃO - PRODUTOS": the three-page wizard (REGIME, SITUAÇÃO, PREENCHIMENTO)
// that writes one ICMS row of a product. The opener sets iCodEst and one mode: nothing (add a
// row), bEditando with sSitu (change that row: it is loaded as the window shows), bTodos (the
// standard row for every product) or bNovos with iCodEst -5 (the standard for new products).
// Rules: taxes/TributosIcms.h.
#include "taxes/TributosIcms.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDMPrincipal;

class TFrmCadTributosProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(bool bEditando MEMBER bEditando)
    Q_PROPERTY(bool bTodos MEMBER bTodos)
    Q_PROPERTY(bool bNovos MEMBER bNovos)
    Q_PROPERTY(QString sSitu MEMBER sSitu)
public:
    explicit TFrmCadTributosProd(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodEst = -1;
    bool bEditando = false;
    bool bTodos = false;
    bool bNovos = false;
    QString sSitu;
    int iPagina = 0;

    QTabWidget* PageControl1 = nullptr;
    QRadioButton* RadSimples = nullptr;
    QRadioButton* RadNormal = nullptr;
    QComboBox* CmbSimples = nullptr;
    QComboBox* CmbNormal = nullptr;
    QGroupBox* GrpCredito = nullptr; // "CRÉDITO ICMS"
    QGroupBox* GrpIcms = nullptr;    // "ICMS"
    QGroupBox* GrpIcmsSt = nullptr;  // "ICMS ST"
    QLineEdit* EdtAlqCred = nullptr;
    QComboBox* CmbModBcIcms = nullptr;
    QLineEdit* EdtPerReduBcIcms = nullptr;
    QLineEdit* EdtAlqIcms = nullptr;
    QLineEdit* EdtBcOpeProp = nullptr;
    QComboBox* CmbMotDeso = nullptr;
    QComboBox* CmbModBcSt = nullptr;
    QLineEdit* EdtPerReduSt = nullptr;
    QLineEdit* EdtPerAdiSt = nullptr;
    QLineEdit* EdtAlqSt = nullptr;
    QComboBox* CmbUfSt = nullptr;
    QLineEdit* EdtAlqInterna = nullptr;
    QLineEdit* EdtAlqOpePropria = nullptr;
    // IBS / CBS: the class chosen from the shipped table (its CST beside it), and the rates.
    QLineEdit* EdtCstIbsCbs = nullptr;
    QLineEdit* EdtCClassTrib = nullptr;
    QLabel* LblClassTrib = nullptr;
    QPushButton* BtnClassTrib = nullptr;
    QPushButton* BtnAliquotasIbsCbs = nullptr;
    QPushButton* BtnVoltar = nullptr;
    QPushButton* BtnAvancar = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;

    TributosIcms::TTributosIcms& Logica() { return m_logica; }
    // The row of the product with that code, its regime and code selected, on the fill-in page.
    void CarregaSituTrib(int iCodEstProd, const QString& sCodSitu);
    // The loaded row's values of that code into the fields.
    void CarregaValores(const QString& sCodSitu);
    // What the fields hold, and the fields set from it.
    TributosIcms::TCampos Campos() const;
    void MostraCampos(const TributosIcms::TCampos& c);
    // Whether the fill-in page shows the group (for tests: the window need not be on screen).
    bool GrupoVisivel(TributosIcms::TGrupo g) const;

public slots:
    void BtnAvancarClick();
    void BtnVoltarClick();
    void BtnConcluirClick();
    void BtnCancelarClick();
    void PageControl1Change(int indice);
    void BtnClassTribClick();
    void BtnAliquotasIbsCbsClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void vaiPara(int pagina);
    void mostraGrupos(const QString& sCodSitu);
    QComboBox* listaAtual() const;
    void focaCampo(const QString& sCampo);
    void concluiTodos();

    TDMPrincipal& m_p;
    TributosIcms::TTributosIcms m_logica;
    QMap<TributosIcms::TGrupo, QWidget*> m_grupos;
    bool m_mostrou = false;
    bool m_fechando = false;
};
