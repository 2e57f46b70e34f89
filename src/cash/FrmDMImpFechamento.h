#pragma once
// "Fechamento do Caixa" on an ink printer (report ImpFechamento): the closing twice on the page,
// each with the register, the opening and closing dates, the four counts as typed, the
// adjustments when there are any (bAjuste; otherwise their boxes stay masked) and the remark,
// under the company's trade name. The caller fills the fields and prints; the report opens in the
// print preview.
#include <QString>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpFechamento {
public:
    explicit TFrmDMImpFechamento(TDMPrincipal& principal);
    ~TFrmDMImpFechamento();

    QString sDataAbre, sDataFecha, sCaixa;
    QString sTotDin = QStringLiteral("0,00");
    QString sTotCart = QStringLiteral("0,00");
    QString sTotChq = QStringLiteral("0,00");
    QString sTotCarteira = QStringLiteral("0,00");
    bool bAjuste = false;
    QString sTotDinDif, sTotCartDif, sTotChqDif, sTotCarteiraDif;
    QString sObs;
    int iQtdCop = 1;

    // The report over the company row (TAB_CAD_AUT) with its texts and texts (null when the layout cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview set to iQtdCop copies (at least one), printed from there;
    // throws TErroImpressora when it cannot be laid out.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
