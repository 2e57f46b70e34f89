#pragma once
// The print of an invoice's items without its payments, the cash document "ITENS DA FATURA",
// from the receiving window's "Imprimir itens da fatura".
//
//   TFrmDMImpItemFatura::ChamaImpressao(principal, iCodFatura, bItemAtualRecibo);
//
// The configured option is not used: the user is asked "Deseja imprimir os ITENS DA FATURA
// agora?" and only Yes prints. On the text models "Impressão detalhada?" is asked once and an
// invoice with a loose receipt prints the short layout whatever the answer; on "TINTA" the
// question is left out while the current item of the window's list is a loose receipt, and the
// report ImpItemFatura or ImpItemFaturaDetalhado opens in the print preview.
#include "invoicing/ImpFatura.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;

class TFrmDMImpItemFatura {
public:
    explicit TFrmDMImpItemFatura(TDMPrincipal& principal);
    ~TFrmDMImpItemFatura();

    int iCodFatura = -1;
    bool bDetalhada = false;

    // The whole print; true when something went to a printer. The invoice form asks its own
    // question (sPergunta: "Deseja imprimir os ITENS DA FATURA?").
    static bool ChamaImpressao(TDMPrincipal& principal, int iCodFatura, bool bItemAtualRecibo,
                               const QString& sPergunta = QString());

    // Reads the invoice; false when there is none. Throws TErroBanco.
    bool CarregaInfo();
    const TImpFatura& Dados() const { return m_dados; }
    bool DetalhadaNoTexto() const { return bDetalhada && !m_dados.TemRecibo(); }

    void ImprimirBob(TPrintGNRDialog& imp, int iColunas);
    QStringList BlocosBematech();
    QStringList BlocosDaruma();

    // The report of the layout bDetalhada chose (null when the layout cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The report in the print preview; throws TErroImpressora.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    TImpFatura m_dados;
    QString m_erro;
};
