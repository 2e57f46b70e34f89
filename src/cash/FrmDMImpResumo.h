#pragma once
// The day summary "RESUMO DO DIA" of one register and cash day: the opening amounts, what the
// register holds now by kind (cash, card, cheque, portfolio), the day's supplies and its bleeds.
// The closing window's "Resumo do dia" makes it for its register and day:
//
//   TFrmDMImpResumo resumo(principal);
//   resumo.iCodCaixa = iCodCxa;
//   resumo.iCodDiaCaixa = iCodDiaCxa;
//   resumo.ChamaImpressao();
//
// It prints as this PC is set to print "RESUMO DO DIA" (the cash print family): "NIMP" asks as
// "PERG" does, since a summary is never skipped without asking; "TINTA" shows the report
// ImpResumoDia with the configured copies (at least one); the rolls print the text at 32, 40, 48
// or 60 columns and the thermal printers the 48-column text, each copy. The totals are read when
// the summary is loaded, so they always agree with the supplies and bleeds it lists.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
struct TRotinasRecibo;

// What the summary shows.
struct TResumoDia {
    QString sCaixa;       // the register's description; empty when it is not open ('A')
    bool bTemDia = false; // the cash day row exists
    TCentavos iDinAbre, iCardAbre, iChqAbre;
    TCentavos iDinheiro, iCartao, iCheque, iCarteira; // TOTAIS EM CAIXA
    struct TMovimento {
        QDateTime data;
        QString sTipo; // REF, SDIN, SCAR, SCHQ
        TCentavos iValor;
    };
    QList<TMovimento> suprimentos; // REF, as the database returns them
    QList<TMovimento> sangrias;    // SDIN, SCAR, SCHQ by date
    QDateTime emissao;             // the server's, when the summary is loaded
};

class TFrmDMImpResumo {
public:
    explicit TFrmDMImpResumo(TDMPrincipal& principal);
    ~TFrmDMImpResumo();

    int iCodCaixa = -1;
    int iCodDiaCaixa = -1;
    int iQtdCop = 1; // copies of the report (1 when below 1)

    // Loads the data and prints as this PC is set to. True when something went to a printer.
    bool ChamaImpressao();
    // Reads the register, the day, the totals and the day's supplies and bleeds. Throws TErroBanco.
    void CarregaInfo();
    const TResumoDia& Resumo() const { return m_resumo; }

    TRotinasRecibo Rotinas();
    // One copy on the open roll printer of iColunas (32, 40, 48 or 60), the cut included.
    void ImpBobinaResumo(TPrintGNRDialog& imp, int iColunas);
    // The 48-column text of the thermal printers, lines ended by "\n".
    QStringList ImpBematechResumo();
    // The same text and the Daruma cut "\n\n\n<gui></gui>".
    QStringList ImpDaruma();
    // The report with its rows and texts (null when the layout cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview with iQtdCop copies. Throws TErroImpressora.
    void Imprimir();
    QString Erro() const { return m_erro; }

    // The bleed kind's word on the report: "SUPLEMENTO", "DINHEIRO", "CHEQUE", "CARTÃO", else the code.
    static QString TipoSangria(const QString& sTipo);

private:
    TDMPrincipal& m_p;
    TResumoDia m_resumo;
    QString m_erro;
};
