#pragma once
// The payments control (TFrmCtrPgtFun, "CONTROLE DE PAGAMENTOS DOS PROFISSIONAIS") and its print
// (TFrmDMImpCtrPgtFun, layout CtrPgtFuncionarios): the posted payments of a period, of all
// professionals or one, with their total, read once so that the grid, the total and the print
// are the same rows.
#include "core/Dinheiro.h"
#include "reports/DadosRelatorio.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TDMPrincipal;
class TGrupoPeriodo;
class TRelatorio;

class TCtrPgtFun {
public:
    explicit TCtrPgtFun(TDMPrincipal& principal) : m_p(principal) {}
    int iCodFun = -1; // -1: every professional
    QDate dataIni, dataFim;
    bool bIgnoraPeriodo = false;

    struct TPagamento {
        int iCodPgt = -1;
        QString sProfissional;
        QDate data;
        QString sDescricao;
        TCentavos total;
    };
    struct TLista {
        QList<TPagamento> pagamentos; // by professional code, then date
        TCentavos total;
    };
    TLista Filtra() const;
    // The print's rows: the list's, with "CM_NOM_FUN", "CM_DAT_PGT", "CM_DES_PGT", "CM_TOT_PGT".
    static TDadosRelatorio Dados(const TLista& l);
    // The PDF of the list (the path's case kept, ".pdf" added once); true when the file is there.
    bool GerarPDF(const QString& sCaminho, QString& erro) const;
    // The same report in the print preview.
    bool Imprimir(QString& erro, QWidget* pai = nullptr) const;

private:
    bool prepara(TRelatorio& r) const;
    TDMPrincipal& m_p;
};

class TFrmCtrPgtFun : public QDialog {
    Q_OBJECT
public:
    TFrmCtrPgtFun(TDMPrincipal& principal, QWidget* pai = nullptr);
    TCtrPgtFun Logica;
    QLineEdit* EdtProfissional = nullptr; // "TODOS" or the name
    QPushButton* ImgSelProf = nullptr;
    QPushButton* BtnTodos = nullptr;
    // The period: the month box CmbBoxMes, "De", "Até" and "Ignorar período" (ui's period group).
    TGrupoPeriodo* Periodo = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    QDateEdit* datapickini = nullptr;
    QDateEdit* Datapickfim = nullptr;
    QCheckBox* chkignora = nullptr;
    QTableWidget* DbGridHist = nullptr; // "Profissional", "Data", "Descrição", "Total R$"
    QTableWidget* GrdLanc = nullptr;    // the selected payment's entries
    QLabel* lblTotPago = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnEmail = nullptr; // "Enviar por e-mail"
    QPushButton* BtnCsv = nullptr;
    std::function<int()> EscolheProfissional;
    std::function<QString()> PedeCaminhoPDF;
    std::function<QString()> PedeCaminhoCSV;
public slots:
    void Filtra();
    void BtnImprimirClick();
    void BtnPdfClick();
    // The list as a PDF of this station's own, attached (fixed) to the e-mail window of the
    // kind tpCtrPgtFun without a customer; the file goes once the window closes.
    void BtnEmailClick();
    void BtnCsvClick();

private:
    // The entries of the payment on that row of the list; none for no row.
    void mostraLancamentos(int linha);
    TDMPrincipal& m_p;
    TCtrPgtFun::TLista m_lista;
};
