#pragma once
// The financial chart's print: the picture of "ENTRADAS x SAÍDAS" with the year's receipts,
// expenses and balance by month, on the layout of the period chosen ("ImpEstatRecDesp" for the
// year, "...1Sem", "...2Sem" for a half, "...Mes" for a single month, which prints no table).
#include "statistics/GrafFinanceiro.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpEstatRecDesp {
public:
    explicit TFrmDMImpEstatRecDesp(TDMPrincipal& principal);
    ~TFrmDMImpEstatRecDesp();

    QString sAno, sMes, sCaminhoImagem;
    int iComboMes = 0;
    int iQtdCop = 0;
    std::array<GrafFinanceiro::TMesTabela, 12> meses{};

    QString Layout() const;
    // The monthly texts as the print writes them ("lblRJan" ... "lblSDez"), only those of the
    // layout's months.
    QVariantMap Textos() const;
    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
