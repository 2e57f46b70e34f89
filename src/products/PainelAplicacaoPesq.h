#pragma once
// The product finder's vehicle application tabs: "Aplicação simples" (the application lines'
// text) and "Aplicação específica" (maker, model, version, year, engine, fuel, colour and
// transmission, each with its box). The document's vehicle fills both when the finder opens;
// every change the user makes asks for the search again (Mudou). The condition is
// AplicacoesVeiculo::Condicao over Filtro().
#include "products/AplicacoesVeiculo.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TDMPrincipal;

class TPainelAplicacaoPesq : public QWidget {
    Q_OBJECT
public:
    explicit TPainelAplicacaoPesq(TDMPrincipal& principal, QWidget* pai = nullptr);

    QTabWidget* PgAplicacao = nullptr; // 0 simple, 1 specific
    // "Aplicação simples"
    QLineEdit* EdtPesqVec = nullptr;
    QCheckBox* ChkAtivaFiltro = nullptr;      // "Ativar esse filtro"
    QCheckBox* ChkPrimeiraPalavra = nullptr;  // "Trazer veículo apenas com a primeira palavra."
    // "Aplicação específica"
    QComboBox *CmbMontadora = nullptr, *CmbModelo = nullptr, *CmbVersao = nullptr, *CmbAno = nullptr;
    QComboBox *CmbMotor = nullptr, *CmbCombustivel = nullptr, *CmbCor = nullptr, *CmbTransmissao = nullptr;
    QCheckBox *ChkMontadora = nullptr, *ChkModelo = nullptr, *ChkVersao = nullptr, *ChkAno = nullptr;
    QCheckBox *ChkMotor = nullptr, *ChkCombustivel = nullptr, *ChkCor = nullptr, *ChkTransmissao = nullptr;

    // The check boxes whose state the finder keeps between openings.
    static QStringList NomesGuardados();
    // The pre-fill of both tabs (sVec: the vehicle's text; iCodCtrVec: the customer vehicle).
    void Preenche(const QString& sVec, int iCodCtrVec);
    TFiltroAplicacao Filtro() const;

signals:
    void Mudou();

private:
    void carregaMontadoras(int iCod);
    void carregaModelos(int iMontadora, int iCod);
    void carregaVersoes(int iMontadora, int iModelo, int iCod);
    void carregaAnos(const QString& sAno);
    void primeiraPalavra();

    TDMPrincipal& m_p;
};
