/*
 * Declares the quick product dialog, which owns its rules object and keeps only a reference to
 * TDMPrincipal, so that object must outlive it. The controls are public pointers, null until the
 * constructor creates them, and belong to the dialog through Qt parentage. Values live in two
 * places, the controls and m_logica, and the private methods keep them in step.
 */
#pragma once
// "  CADASTRO RÁPIDO DE PRODUTO": a new product with the essential fields in one page, without the
// full product register. The opener reads iCodEst (the product saved last, -1 when none) after it
// closes. Rules: TCadProdRapido.
#include "products/CadProdRapido.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmCadRapidoProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    explicit TFrmCadRapidoProd(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodEst = -1;

    QLineEdit* EdtDescricao = nullptr;
    QComboBox* CmbUnidade = nullptr;
    QPlainTextEdit* MemAplicacao = nullptr;
    QComboBox* CmbProducao = nullptr;
    QPlainTextEdit* MemObs = nullptr;
    QComboBox* CmbFabricante = nullptr;
    QPushButton* BtnFabricante = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QPushButton* BtnGrupo = nullptr;
    QComboBox* CmbSubgrupo = nullptr;
    // Disabled text shown in place of CmbSubgrupo while no group is chosen.
    QLineEdit* EdtRequerGrupo = nullptr;
    QComboBox* CmbLocalizacao = nullptr;
    QPushButton* BtnLocalizacao = nullptr;
    QLineEdit* EdtMinima = nullptr;
    QLineEdit* EdtMaxima = nullptr;
    QLineEdit* EdtCodBarras = nullptr;
    QLineEdit* EdtCodFabricante = nullptr;
    QLineEdit* EdtCodLoja = nullptr;
    QLineEdit* EdtCodMontadora = nullptr;
    QLineEdit* EdtValCompra = nullptr;
    QLineEdit* EdtAcrescimo = nullptr;
    QLineEdit* EdtValVenda = nullptr;
    QComboBox* CmbTributacao = nullptr;
    // Mirrors CmbTributacao by index; the value is read from the other box.
    QComboBox* CmbTributacaoFiscal = nullptr;
    QLineEdit* EdtCST = nullptr;
    QLineEdit* EdtNCM = nullptr;
    QComboBox* CmbICMS = nullptr;
    QPushButton* BtnICMS = nullptr;
    QComboBox* CmbCSOSN = nullptr;
    QLineEdit* EdtPeso = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnFechar = nullptr;

    TCadProdRapido& Logica() { return m_logica; }

public slots:
    void BtnSalvarClick();
    void BtnNovoClick();
    void BtnFecharClick();
    void BtnFabricanteClick();
    void BtnGrupoClick();
    void BtnLocalizacaoClick();
    void BtnICMSClick();
    void CmbGrupoCloseUp();
    void EdtAcrescimoChange();

protected:
    // Watches the price boxes and two of the lists for focus and mouse events.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override; // Esc and the title bar close go through "Fechar"

private:
    void mostra();
    void paraLogica();
    void botoes();
    // Called for user edits; does nothing while mostra() fills the screen or when the record is
    // already pending.
    void alterado();
    void abre(const QString& classe);
    void carregaFabricantes();
    void carregaGrupos();
    void carregaSubgrupos();
    void carregaLocalizacoes();
    void carregaAliquotas();
    // Both checks return false when the rule refuses the text, and the event filter then returns
    // the focus to the box.
    bool saiValorCompra();
    bool saiAcrescimo();

    TDMPrincipal& m_p;
    TCadProdRapido m_logica;
    // True only while mostra() is running.
    bool m_mostrando = false;
};
