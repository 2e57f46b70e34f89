#pragma once
// The prints of the counter-sales control lists. TFrmDMImpCtrVnd: "RELATÓRIO DE VENDAS" (report
// ImpCtrVnd) or, with bOrcamento, "RELATÓRIO DE ORÇAMENTOS DE VENDAS" (ImpCtrOrcVnd): the rows of
// the list's own statement, the totals as the window shows them and a mark for each status shown.
// TFrmDMImpCtrEntregadores: "RELATÓRIO DE ENTREGAS" (ImpCtrEntregador), with the commission box
// only for one deliverer. The caller fills the fields and the list's statement, then prints.
#include "reports/DadosRelatorio.h"

#include <QString>
#include <QVariantList>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrVnd {
public:
    explicit TFrmDMImpCtrVnd(TDMPrincipal& principal);
    ~TFrmDMImpCtrVnd();

    bool bOrcamento = false;
    QString sIni, sFim;
    QString sQtd, sPecas, sEntregas, sSubtotal, sDesc, sGeral;
    QString sSituacao;
    QString sCliente;
    bool bEmAberto = false, bEmCarteira = false, bFaturadas = false, bCanceladas = false, bQuitada = false, bNoCaixa = false;
    bool bTodas = false; // quotes: every status
    QString sSqlLista;
    QVariantList valoresLista;

    // The report ready for any output; null with Erro() when it cannot be made.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints; false with Erro().
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};

class TFrmDMImpCtrEntregadores {
public:
    explicit TFrmDMImpCtrEntregadores(TDMPrincipal& principal);
    ~TFrmDMImpCtrEntregadores();

    QString sIni, sFim;
    QString sNomeCli, sNomeEntregador;
    QString sQtdEntregas, sValorEntregas, sComissaoEntregas, sPorcentEntregas, sTotalComissao;
    int iQtdCop = 1; // 0 or less prints one
    QString sSqlLista;
    QVariantList valoresLista;

    // The listed sales with their commission (comissao) worked out in cents.
    TDadosRelatorio QryVnd();
    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
