#pragma once
// "HISTÓRICO DO PROFISSIONAL" (TFrmHistFun): the lines a professional (or everyone) took part in,
// their commissions and totals, with the normal and detailed prints. The work is THistFun's.
#include "staff/HistFun.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TGrupoPeriodo;

class TFrmHistFun : public QDialog {
    Q_OBJECT
public:
    TFrmHistFun(TDMPrincipal& principal, QWidget* pai = nullptr);
    THistFun Logica;
    int iCodFun = 0; // 0: "TODOS"

    QLineEdit *EdtNome = nullptr, *EdtApelido = nullptr;
    QPushButton* ImgLocCli = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos"
    TGrupoPeriodo* Periodo = nullptr;
    QCheckBox* chkSemFiltro = nullptr;
    QCheckBox *ChkProd = nullptr, *ChkSv = nullptr, *chkAberto = nullptr, *ChkComissaoMaiorQZero = nullptr,
              *chkParticipacaoDireta = nullptr, *chkOcultarServTerceiro = nullptr, *chkIncNomeCli = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QRadioButton *RadBruto = nullptr, *RadLiq = nullptr;
    QLineEdit *EdtProd = nullptr, *EdtSv = nullptr;
    QTableWidget* DbGridHist = nullptr;
    QPushButton* BtnSalvaEmCSV = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    // The professional picker (TFrmSelProf); -1 when cancelled.
    std::function<int()> EscolheProfissional;
    // The PDF's path, the name proposed; empty when cancelled.
    std::function<QString(const QString&)> PedeCaminhoPDF;
    std::function<QString()> PedeCaminhoCSV;

    // The window's options as the list reads them.
    THistFun::TFiltro Filtro() const;
    const THistFun::TLista& Lista() const { return m_lista; }

public slots:
    void Filtra();
    void ImgLocCliClick();
    void cxButton1Click();
    void BtnSalvaEmCSVClick();
    void Imprimir1Click();
    void Salvarempdf1Click();
    void Sformasderecebimento1Click();
    void Comformasderecebimento1Click();
    void Semformasderecebimento1Click();
    void Comformasderecebimento2Click();

private:
    void carregaFun();
    THistFun::TImpressao impressao() const;
    bool confereDetalhado();
    void detalhado(bool bPdf, bool bPagamentos);
    TDMPrincipal& m_p;
    THistFun::TLista m_lista;
};
