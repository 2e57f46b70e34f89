#pragma once
// "RELATÓRIO DE MOVIMENTO DE CAIXA" on an ink printer (report ImpMovCaixa, or
// ImpMovCaixaDetalhado with each movement's invoice line): the list of the movement control as
// its window filtered it, with the register, the period, the kinds shown and the three totals.
// Each movement carries its own invoice's number, total and customer ("0", "0,00" and nothing
// without one). The caller fills the fields, the list's statement and values, and prints.
#include "reports/DadosRelatorio.h"

#include <QString>
#include <QVariantList>

#include <memory>

class TDMPrincipal;
class TRelatorio;

class TFrmDMImpMovCaixa {
public:
    explicit TFrmDMImpMovCaixa(TDMPrincipal& principal);
    ~TFrmDMImpMovCaixa();

    QString sTitulo;
    QString sDataPeriodo;
    QString sEntrada, sSaida, sSaldo;
    QString sCaixa;
    int iQtdCop = 1;
    bool bDetalhada = false;
    bool bTodos = false, bSuprimento = false, bCartao = false, bBoleto = false, bTroco = false, bSangria = false,
         bDinhero = false, bCheque = false, bDepTocTed = false;
    // The window's list: its statement and bound values.
    QString sSqlLista;
    QVariantList valoresLista;

    // The listed movements with movimento, NumeroFatura, Valor and Cliente.
    TDadosRelatorio QryMovCaixa();
    // The report with its rows and texts, ready for any output (null when the layout or the
    // rows cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints. Throws TErroImpressora when it cannot be shown.
    void Imprimir();
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
