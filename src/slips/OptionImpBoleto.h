#pragma once
// The outputs of one issue's slips ("BOLETO", TFrmOptionImpBoleto) without the window: the
// receivables sharing an instalment group (CM_COD_PARC), all selected at first, rebuilt from their
// issued slips at every action (the invoice's number in place of "[NUMERO]"); a registered
// agreement reminds, before print, PDF and e-mail, that its remittance must go first (message 6,
// which the user may silence); "Gerar Remessa" writes a numbered file of the selected slips
// (TCtrRemessas::GeraArquivo) and "Incluir na Remessa Diária" enrols them in the day's one.
// The e-mailed PDF is named by a zero-padded time stamp and a unique suffix, never replaces
// another file, and is removed once the e-mail dialog closes.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class TDUDuRozide;

class TOptionImpBoleto {
public:
    explicit TOptionImpBoleto(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    int iCodCli = -1;
    QString sCodParc, sEmail;

    struct TLinha {
        int iCodPgt = -1;
        QString sNossoNum, sParcela;
        QDate bomPara;
        TCentavos valor;
        bool bSelecionado = true;
    };
    QList<TLinha> linhas;
    QString sNossoNum; // the first selected slip of the last loading

    void Carrega();
    QList<int> Selecionados() const;
    // The selection check: "Nenhum BOLETO selecionado. ..." when none.
    bool TemSelecao();
    // The selected slips into the component; the governing settings row's key, -1 after a
    // refusal told (a slip whose issued row is gone, a value the bank refuses).
    int CarregaBoletos(TDUDuRozide& boleto);
    // The reminder of a registered row; false when the user declines.
    bool Lembrete(int iCodCfg, const QString& sForm);
    // The PDF of the selected slips at the path; false after a failure told. bLembra: the
    // reminder first (the window asks it before its file dialog, and passes false).
    bool SalvaPDF(const QString& sCaminho, const QString& sForm, bool bLembra = true);
    // The PDF for the e-mail in the installation's "BOLETOS" folder; empty after a failure told.
    QString PdfParaEmail(const QString& sForm);
    QString GeraRemessa(const std::function<QString(const QString&)>& sCaminho);
    int IncluiNaRemessa();

private:
    TDMPrincipal& m_p;
};
