#pragma once
// "VALES DOS PROFISSIONAIS": the three prints of the advances window. "Em branco" (layout
// ValesEmBranco) a receipt to fill in by hand; "Vale selecionado" (ValeSelecionado) the receipt of
// one advance with the professional's declaration and the amount in words; "Vales do mês" (Vales)
// the window's list with its month and total. The caller sets exactly one mode and the fields.
#include <QList>
#include <QString>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMLancVale {
public:
    explicit TFrmDMLancVale(TDMPrincipal& principal) : m_p(principal) {}

    bool bEmBranco = false, bSelecionado = false, bDoMes = false;
    int iCodFun = -1;
    int iCodVal = -1;
    QString sDataIni, sDataFim; // the month's first and last day, "dd/MM/yyyy"
    QString sValTot;            // the window's month total as shown
    bool bChkBoxMes = false;    // only the month and year: the period is printed, not covered
    int iMes2 = 0, iAno = 0;

    // "Eu, <nome>, declaro ter recebido ... na data de <data>.": the words empty when the amount
    // has none (extenso told the user why).
    QString Declaracao(const QString& sNome, double dValor, const QString& sData) const;

    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    QString layout() const;
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
};
